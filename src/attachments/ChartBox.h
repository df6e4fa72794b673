#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>

#include "controls/ToolColumn.h"
#include "session/SlidePorts.h"
#include "attachments/ChartLogic.h"
#include "storage/Graph.h"
#include "storage/TypesU.h"

class QWidget;
class TGButton;
class TDimmer;
class TGraphChart;
class TGraphConstructorF;

// The chart box of the main window: the slide chart, its table and its table
// constructor; the chart and the constructor are children of the window and
// made the first time they are used. The box keeps the chart table of the
// slide on screen (the one made or edited included), reads it from the
// slide's table file, draws it, says a bad table once
// while it stays on screen and keeps the number format the values are read
// with. The window places the box, shows it, dims it with the rest of the
// window and shows the chart's tool buttons; it wires the swipe signals.
class TChartBox : public QObject, public TSlideChart, public TToolSet {
    Q_OBJECT
public:
    // window: the parent of the chart and of its constructor.
    explicit TChartBox(QWidget* window);
    ~TChartBox() override;

    // ---- the chart ---------------------------------------------------------
    // Made on first use: objectName "GraphC", hidden, lowered, the swipe
    // filter on its viewport.
    TGraphChart* Chart();
    bool Made() const { return !FChart.isNull(); }
    // Window coordinates; makes the chart.
    void SetGeometry(const QRect& r);
    // Hiding never makes the chart.
    void SetVisible(bool b);
    // Made and not hidden.
    bool Visible() const override;
    // Behind the captions and buttons around it; nothing when not made.
    void Lower();
    // Darkens (shown) or undarkens the chart; nothing when not made.
    void Shadow(bool shown);
    // The window's dimming, which the chart's cursor follows; given to the
    // chart when made.
    void SetDimmer(const TDimmer* dimmer);
    // The number format of the values; also to the chart and the constructor
    // once made.
    void SetNumberLocale(const QLocale& locale);

    // ---- the table ---------------------------------------------------------
    // The chart table of the slide on screen, as read or as the constructor
    // changed it.
    const TGraph& Table() const { return FTable; }
    // A chart slide shown: the table is cleared, read from slideFile + ".g"
    // when slideFile is not empty, and drawn. A slide without a table file
    // shows an empty chart; a table that cannot be read shows what was read
    // of it. A table file that cannot be read and a value that does not
    // convert are said in one message (the value naming slideName), once
    // while the same failure stays on screen: the window draws a shown slide
    // again on every resize.
    void ShowTable(const QString& slideFile, const QString& slideName) override;
    // Writes the table as slideFile + ".g"; throws TStorageError.
    void SaveTable(const QString& slideFile) override;
    // Writes the chart as shown as a JPEG; throws TStorageError.
    void WritePicture(const QString& path) override;
    // Draws g; false (and the once-only message) when a value does not convert.
    bool DrawGraph(const TGraph& g, const QString& slideName);
    // The categories on the bottom axis.
    const QList<TChartCategory>& Categories() const;
    // The undimmed colour of a series, 1..3.
    TColor SeriesColor(int series) const;

    // ---- the constructor ---------------------------------------------------
    // The graph tool button: the constructor over the dimmed window. The
    // form applies its changes itself on OK.
    void ShowConstructor();

    // ---- the tool column -----------------------------------------------------
    // Makes the constructor's button in column.
    void MakeTools(TToolColumn& column);
    // The constructor's button, the save and print buttons serving target.
    void ShowTools(TToolFileTarget& target) override;
    // A mode is left: the chart goes (never made for it).
    void LeaveMode() { SetVisible(false); }
    // Made on first use (with the chart it redraws).
    TGraphConstructorF* Constructor();
    bool ConstructorMade() const { return !FConstructor.isNull(); }

signals:
    // Once, when the chart is made (the window registers it with the dimming layer).
    void ChartMade(TGraphChart* chart);
    // Presses and releases on the chart's viewport, in its coordinates: the slide swipe.
    void Pressed(QPoint pos);
    void Released(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TToolColumn* FColumn = nullptr;
    TGButton* FToolGB = nullptr;
    TGraphChart* MadeChart() const;
    void ReportOnce(const QString& text);

    QWidget* FWindow;
    TGraph FTable;
    // Children of the window: the box forgets one the window has deleted.
    mutable QPointer<TGraphChart> FChart;
    QPointer<TGraphConstructorF> FConstructor;
    std::optional<QLocale> FLocale;
    const TDimmer* FDimmer = nullptr;
    QString FErrorShown;  // the failure last said, while its slide shows
};
