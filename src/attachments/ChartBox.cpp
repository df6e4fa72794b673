/*
 * Holds the slide's chart table, plus a chart widget and a constructor form that are children of
 * the window and made on first need. Both are tracked through QPointer, so one the window deletes
 * is made again when next needed. Calls that only adjust the chart (Lower, Shadow,
 * SetVisible(false)) act only once it exists; calls that need it (Chart, SetGeometry, drawing,
 * Categories) create it. The dimmer and locale are stored, so a chart made later still gets them.
 * Drawing failures go through ReportOnce, and an event filter on the chart's viewport turns mouse
 * presses and releases into Pressed and Released.
 */
#include "attachments/ChartBox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include "attachments/GraphChart.h"
#include "attachments/GraphConstructorU.h"
#include "controls/DialogKit.h"
#include "controls/gbutton.h"
#include "storage/StorageError.h"

TChartBox::TChartBox(QWidget* window) : QObject(window), FWindow(window) {
    setObjectName(QStringLiteral("ChartBox"));
}

// The chart and the constructor belong to the window.
TChartBox::~TChartBox() = default;

TGraphChart* TChartBox::Chart() { return MadeChart(); }

// This is const so that Categories and SeriesColor can use it; FChart is mutable, and the
// const_cast is needed to install the filter and emit. If the window deletes the chart, a new one
// is made and ChartMade is emitted again.
TGraphChart* TChartBox::MadeChart() const {
    if (FChart) return FChart;
    auto* chart = new TGraphChart(FWindow);  // objectName "GraphC"
    chart->hide();
    chart->lower();  // behind the captions and buttons around it
    // A swipe over the chart turns the slides, as over the board.
    auto* self = const_cast<TChartBox*>(this);
    chart->viewport()->installEventFilter(self);
    // The arrow over the chart while the window is dimmed.
    chart->SetDimmer(FDimmer);
    if (FLocale) chart->SetNumberLocale(*FLocale);
    FChart = chart;
    emit self->ChartMade(chart);
    return chart;
}

void TChartBox::SetGeometry(const QRect& r) { Chart()->setGeometry(r); }

void TChartBox::SetVisible(bool b) {
    // Hiding before first use does nothing, so no chart is made just to be hidden.
    if (b || Made()) Chart()->setVisible(b);
}

bool TChartBox::Visible() const { return Made() && !FChart->isHidden(); }

void TChartBox::Lower() {
    if (Made()) FChart->lower();
}

void TChartBox::Shadow(bool shown) {
    if (Made()) FChart->ShadowChart(shown);
}

void TChartBox::SetDimmer(const TDimmer* dimmer) {
    FDimmer = dimmer;
    if (Made()) FChart->SetDimmer(FDimmer);
}

void TChartBox::SetNumberLocale(const QLocale& locale) {
    FLocale = locale;
    if (Made()) FChart->SetNumberLocale(locale);
    if (FConstructor) FConstructor->SetLocale(locale);
}

void TChartBox::ShowTable(const QString& slideFile, const QString& slideName) {
    // Clearing first keeps the previous slide's table from showing on a slide without a table
    // file. The failures are collected so that a read error and a value error come in one message.
    FTable.Clear();
    QStringList failures;
    if (!slideFile.isEmpty()) {
        try {
            // A read that throws leaves whatever was read in FTable, and that part is still drawn
            // below.
            FTable.LoadFromFile(slideFile + QStringLiteral(".g"));
        } catch (const TStorageError& e) {
            failures << e.Message();
        }
    }
    if (const std::optional<TChartValueError> error = Chart()->DrawGraph(FTable))
        failures << ChartValueErrorText(slideName, *error);
    ReportOnce(failures.join(QLatin1Char('\n')));
}

void TChartBox::SaveTable(const QString& slideFile) {
    FTable.SaveToFile(slideFile + QStringLiteral(".g"));
}

void TChartBox::WritePicture(const QString& path) { Chart()->SaveToJpeg(path); }

bool TChartBox::DrawGraph(const TGraph& g, const QString& slideName) {
    const std::optional<TChartValueError> error = Chart()->DrawGraph(g);
    ReportOnce(error ? ChartValueErrorText(slideName, *error) : QString());
    return !error;
}

void TChartBox::ReportOnce(const QString& text) {
    // A shown slide is drawn again on every resize: its failure is said once.
    if (!text.isEmpty() && text != FErrorShown) Dialogs().ShowMessage(text);
    // Stored even when empty, so after a clean draw the same failure is said again if it comes
    // back.
    FErrorShown = text;
}

const QList<TChartCategory>& TChartBox::Categories() const { return MadeChart()->ListChartSource(); }

TColor TChartBox::SeriesColor(int series) const { return MadeChart()->ChBarSeriesColor(series); }

TGraphConstructorF* TChartBox::Constructor() {
    if (!FConstructor) {
        // The constructor gets the box's own table and the chart, so its edits change FTable
        // directly.
        FConstructor = new TGraphConstructorF(&FTable, Chart(), FWindow);
        if (FLocale) FConstructor->SetLocale(*FLocale);
    }
    return FConstructor;
}

void TChartBox::ShowConstructor() { Dialogs().ShowModalForm(Constructor(), true); }

bool TChartBox::eventFilter(QObject* watched, QEvent* event) {
    if (FChart && watched == FChart->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            emit Pressed(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonRelease)
            emit Released(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    // The event is passed on, not consumed, so the chart still gets its mouse input.
    return QObject::eventFilter(watched, event);
}

void TChartBox::MakeTools(TToolColumn& column) {
    FColumn = &column;
    FToolGB = column.NewButton("ToolGraphGB", QStringLiteral("▥"), QStringLiteral("Конструктор интерактивного графика"),
                               {QStringLiteral("office-chart-bar")});
    connect(FToolGB, &TGButton::clicked, this, &TChartBox::ShowConstructor);
}

void TChartBox::ShowTools(TToolFileTarget& target) {
    // Shows nothing until MakeTools has set the column.
    if (FColumn) FColumn->Show({FToolGB, TToolItem::Save, TToolItem::Print}, &target);
}
