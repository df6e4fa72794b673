/*
 * Draws a slide's table as a grouped bar chart of three fixed series and can render it as an image
 * or a JPEG file. DrawGraph replaces all bars, fixes the value axis range and number format, and
 * resets the cached label width. UpdateAxisLabels then rebuilds the wrapped bottom-axis labels,
 * and it runs again whenever the category width changes. The middle series rides the visible
 * category axis, while each outer series rides a hidden value axis whose shifted range (set by
 * SetAxisRanges) places its bars. Picture and SaveToJpeg call Settle first, so labels and layout
 * agree before capture.
 */
#include "GraphChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QImageWriter>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QSaveFile>
#include <QValueAxis>
#include <cmath>

#include "controls/Colors.h"
#include "controls/Dimmer.h"
#include "attachments/ChartColors.h"
#include "controls/Theme.h"
#include "storage/StorageError.h"
#include "storage/SafeSave.h"

namespace {

// The axis label of a category position. Labels of the axis must differ from
// each other; labels typed twice, and the gaps, are told apart by invisible
// zero-width spaces.
QString LabelHtml(const QStringList& lines, int position) {
    // Each line is HTML-escaped before joining with <br>, so typed markup shows as text. Position
    // p gets p + 1 zero-width spaces: position 0 gets one and position 2 gets three, so two empty
    // gap labels still differ.
    QStringList escaped;
    for (const QString& l : lines) escaped << l.toHtmlEscaped();
    return QStringLiteral("<div align=\"center\">%1%2</div>")
        .arg(escaped.join(QStringLiteral("<br>")), QString(position + 1, QChar(0x200B)));
}

}  // namespace

TGraphChart::TGraphChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("GraphC"));
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(ToQColor(clWindowBackground));
    setRubberBand(QChartView::NoRubberBand);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);

    // The chart owns all axes, series and sets created below, since each one is parented to it.
    QChart* c = chart();
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(10, 10, 10, 10));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setPlotAreaBackgroundVisible(true);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setLocalizeNumbers(true);

    FLeftAxis = new QValueAxis(c);
    FLeftAxis->setLabelsFont(ThemeFont(13, true));
    FLeftAxis->setMinorTickCount(0);
    FLeftAxis->setTitleFont(ThemeFont(13, true));
    c->addAxis(FLeftAxis, Qt::AlignLeft);

    FBottomAxis = new QCategoryAxis(c);
    FBottomAxis->setLabelsFont(ThemeFont(13, true));
    FBottomAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    FBottomAxis->setMinorTickCount(0);
    FBottomAxis->setTruncateLabels(false);
    c->addAxis(FBottomAxis, Qt::AlignBottom);

    // Index 1 is series 2, which carries the visible category axis; indexes 0 and 2 each get a
    // hidden value axis of their own.
    for (int i = 0; i < 3; ++i) {
        auto* series = new QBarSeries(c);
        series->setObjectName(QStringLiteral("GraphCBarSeries%1").arg(i + 1));
        // the chart gives each of its three bar series a third of a category
        series->setBarWidth(BarWidth * 3);
        auto* set = new QBarSet(QString(), series);
        set->setPen(Qt::NoPen);
        series->append(set);
        c->addSeries(series);
        series->attachAxis(FLeftAxis);
        if (i == 1) {
            series->attachAxis(FBottomAxis);
            FSeriesAxes[i] = FBottomAxis;
        } else {
            // A hidden x axis with a shifted range moves the outer series to
            // exactly their offset.
            auto* axis = new QValueAxis(c);
            axis->setVisible(false);
            c->addAxis(axis, Qt::AlignBottom);
            series->attachAxis(axis);
            FSeriesAxes[i] = axis;
        }
        // Series start hidden, and BarSet returns null until DrawGraph shows them.
        series->setVisible(false);
        FSeries[i] = series;
        FSets[i] = set;
    }

    QLegend* legend = c->legend();
    legend->setVisible(true);
    legend->setAlignment(Qt::AlignBottom);
    legend->setBackgroundVisible(true);
    legend->setFont(ThemeFont(13, false));
    legend->setMarkerShape(QLegend::MarkerShapeRectangle);
    // Legend markers start hidden, and DrawGraph shows only those of drawn series.
    for (QLegendMarker* m : legend->markers()) m->setVisible(false);

    ApplyChartColors(c, TChartColors{});
    ApplyBarColors();
    SetAxisRanges();

    // Queued, so the relabel runs from the event loop after the current layout pass instead of
    // inside it.
    connect(c, &QChart::plotAreaChanged, this, [this] { UpdateAxisLabels(); }, Qt::QueuedConnection);
}

QBarSet* TGraphChart::BarSet(int series) const {
    // Null for numbers outside 1..3 and for series that the last DrawGraph did not show.
    if (series < 1 || series > 3 || !FSeries[series - 1]->isVisible()) return nullptr;
    return FSets[series - 1];
}

QBarSeries* TGraphChart::BarSeries(int series) const {
    return series >= 1 && series <= 3 ? FSeries[series - 1] : nullptr;
}

// Only positions listed in FBars count; the zero-height filler bars at gap positions give nullopt.
// The set index equals the position because DrawGraph fills from position 0.
std::optional<double> TGraphChart::BarValue(int series, int position) const {
    if (!BarSet(series)) return std::nullopt;
    for (const TChartBar& b : FBars[series - 1])
        if (b.Position == position) return FSets[series - 1]->at(position);
    return std::nullopt;
}

std::optional<TChartValueError> TGraphChart::DrawGraph(const TGraph& g, const QLocale& locale) {
    const TChartData data = BuildChartData(g, locale);
    FSource = data.Categories;
    FSpan = ChartSpan(FSource);
    for (int i = 0; i < 3; ++i) {
        // Every series is emptied and hidden first, so a series missing from the new data stays
        // off.
        FSets[i]->remove(0, FSets[i]->count());
        FSeries[i]->setVisible(false);
        FBars[i].clear();
    }
    chart()->setLocale(locale);

    // Both bounds start at 0, so the value axis always includes zero, even when every value is
    // positive.
    double lo = 0, hi = 0;
    for (const TChartSeries& s : data.Series) {
        const int i = s.Number - 1;
        FColors[i] = s.Color;
        FSets[i]->setLabel(s.Title);
        // Bars stand at their category position; the positions before and
        // between them hold invisible empty bars.
        QList<qreal> values(FSpan.Count() > 0 ? FSpan.Last + 1 : 0, 0.0);
        for (const TChartBar& b : s.Bars) {
            values[b.Position] = b.Value;
            lo = qMin(lo, b.Value);
            hi = qMax(hi, b.Value);
        }
        FSets[i]->append(values);
        FBars[i] = s.Bars;
        FSeries[i]->setVisible(true);
    }
    for (int i = 0; i < 3; ++i)
        for (QLegendMarker* m : chart()->legend()->markers(FSeries[i]))
            m->setVisible(FSeries[i]->isVisible());

    // Covers both the no-bar case and the all-equal case; for example, 0..0 becomes 0..1 so the
    // axis has a range.
    if (hi == lo) hi = lo + 1;
    FLeftAxis->setRange(lo, hi);
    FLeftAxis->applyNiceNumbers();
    // as many decimals as the step between the marks needs
    const double step = (FLeftAxis->max() - FLeftAxis->min()) / qMax(1, FLeftAxis->tickCount() - 1);
    // The decimals are ceil(-log10(step)), kept within 0..6. A step of 0.2 gives ceil(0.70) = 1,
    // and a step of 5 gives 0. The tiny subtraction keeps an exact power of ten such as 0.1 at one
    // decimal when log10 comes out a hair high.
    const int decimals = step > 0 ? qBound(0, int(std::ceil(-std::log10(step) - 1e-9)), 6) : 0;
    FLeftAxis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    SetAxisRanges();
    ApplyBarColors();
    // Resetting the cached width forces UpdateAxisLabels to rebuild even when the width has not
    // changed.
    FLabelWidth = -1;
    UpdateAxisLabels();
    return data.Error;
}

void TGraphChart::SetAxisRanges() {
    // With no categories all three ranges are -0.5..0.5.
    const double first = FSpan.Count() > 0 ? FSpan.First : 0;
    const double last = FSpan.Count() > 0 ? FSpan.Last : 0;
    // The chart itself sets the three bar series a third of a category apart
    // (-1/3, 0, +1/3); the hidden axes move them on to -30 % and +30 %.
    const double shift[] = {-BarOffset + 1.0 / 3, 0, BarOffset - 1.0 / 3};
    for (int i = 0; i < 3; ++i) FSeriesAxes[i]->setRange(first - 0.5 - shift[i], last + 0.5 - shift[i]);
}

int TGraphChart::CategoryWidth() const {
    // Dividing by at least 1 keeps an empty chart from dividing by zero. For example, 600 px of
    // plot over 4 categories gives 150.
    const int count = qMax(1, FSpan.Count());
    return qRound(chart()->plotArea().width() / count);
}

QStringList TGraphChart::GraphCAxisList1MarkToText(const QString& AText) const {
    const QFontMetrics fm(FBottomAxis->labelsFont());
    // a little room between neighbouring labels
    const int full = qMax(1, CategoryWidth() - 6);
    return ::GraphCAxisList1MarkToText(AText, full,
                                       [&fm](const QString& s) { return fm.horizontalAdvance(s); });
}

// The first category at that position is used; an empty list means a gap.
QStringList TGraphChart::AxisLabelLines(int position) const {
    for (const TChartCategory& c : FSource)
        if (c.Position == position) return GraphCAxisList1MarkToText(c.Label);
    return {};
}

bool TGraphChart::UpdateAxisLabels() {
    // Stops a call made while labels are being rebuilt from starting a second rebuild.
    if (FRelabelling) return false;
    const int width = CategoryWidth();
    // Unchanged width means the wrapping would come out the same, so nothing is rebuilt and false
    // tells Settle it can stop.
    if (width == FLabelWidth) return false;
    FRelabelling = true;
    FLabelWidth = width;
    for (const QString& l : FBottomAxis->categoriesLabels()) FBottomAxis->remove(l);
    if (FSpan.Count() > 0) {
        // Category p spans p - 0.5 to p + 0.5, so each label centres on its bar group, matching
        // the ranges SetAxisRanges gives the hidden axes.
        FBottomAxis->setStartValue(FSpan.First - 0.5);
        for (int p = FSpan.First; p <= FSpan.Last; ++p) {
            QStringList lines;
            for (const TChartCategory& c : FSource)
                if (c.Position == p) lines = GraphCAxisList1MarkToText(c.Label);
            FBottomAxis->append(LabelHtml(lines, p), p + 0.5);
        }
    }
    FRelabelling = false;
    return true;
}

TColor TGraphChart::ChBarSeriesColor(int series) const {
    // Colour 0 for series numbers outside 1..3.
    return series >= 1 && series <= 3 ? FColors[series - 1] : 0;
}

void TGraphChart::SetBarSeriesColors(TColor c1, TColor c2, TColor c3) {
    FColors = {c1, c2, c3};
    ApplyBarColors();
}

void TGraphChart::ApplyBarColors() {
    for (int i = 0; i < 3; ++i) {
        // The same colour with BarAlpha is used for fill and border, so bars show no outline of a
        // different shade.
        QColor c = ToQColor(FShaded ? ShadowBlend(FColors[i]) : FColors[i]);
        c.setAlpha(BarAlpha);
        FSets[i]->setColor(c);
        FSets[i]->setBorderColor(c);
    }
}

void TGraphChart::ShadowChart(bool shown) {
    // The flag is set before ApplyBarColors, which reads it to choose the blended colour.
    FShaded = shown;
    ApplyBarColors();
    ApplyChartColors(chart(), ShadowChartColors(shown));
}

void TGraphChart::GraphCMouseMove() {
    // A null dimmer counts as not dimmed.
    viewport()->setCursor(GraphCCursor(FDimmer && FDimmer->Dimmed()));
}

void TGraphChart::mouseMoveEvent(QMouseEvent* e) {
    GraphCMouseMove();
    QChartView::mouseMoveEvent(e);
}

void TGraphChart::mousePressEvent(QMouseEvent* e) {
    // The base handler runs first; the signal then hands the same event to listeners.
    QChartView::mousePressEvent(e);
    emit MouseDown(e);
}

void TGraphChart::mouseReleaseEvent(QMouseEvent* e) {
    QChartView::mouseReleaseEvent(e);
    emit MouseUp(e);
}

void TGraphChart::resizeEvent(QResizeEvent* e) {
    QChartView::resizeEvent(e);
    UpdateAxisLabels();
}

// A settled chart keeps the same category width after a round, and UpdateAxisLabels returns false.
void TGraphChart::Settle() {
    // New labels change the room the axes take, and so the width of a
    // category; a few rounds settle it.
    grab();
    // At most four rounds; each one flushes pending layout requests, lays out legend and chart,
    // then rewraps.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        chart()->legend()->layout()->activate();
        chart()->layout()->activate();
        if (!UpdateAxisLabels()) break;
    }
}

QImage TGraphChart::Picture() {
    Settle();
    // RGB32 drops the alpha channel before the image goes to JPEG.
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TGraphChart::SaveToJpeg(const QString& FileName) {
    const QImage img = Picture();
    // QSaveFile writes to a temporary file, so a failed save leaves any existing file as it was.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly)) throw TStorageError(FileName, f.errorString());
    QImageWriter w(&f, "jpg");
    w.setQuality(75);
    if (!w.write(img)) {
        // Discards the partial temporary file before throwing.
        f.cancelWriting();
        throw TStorageError(FileName, w.errorString());
    }
    if (!SafeSave::Commit(f)) throw TStorageError(FileName, f.errorString());
}
