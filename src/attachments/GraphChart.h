#pragma once

#include <QChartView>
#include <QImage>
#include <QLocale>
#include <QStringList>
#include <array>
#include <optional>

#include "attachments/ChartLogic.h"
#include "storage/Graph.h"

class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QValueAxis;
class TDimmer;

// The slide chart: a grouped bar chart of up to three series over up to nine
// categories, white on the window colour, with a legend of the series names.
// Series 1 and 3 stand 30 % of a category left and right of series 2, every
// bar a quarter of a category wide. Unlabelled categories between labelled
// ones stay as gaps on the bottom axis.
class TGraphChart : public QChartView {
    Q_OBJECT
public:
    static constexpr double BarWidth = 0.25;
    static constexpr double BarOffset = 0.30;
    // Transparency 100 of 255 on every bar.
    static constexpr int BarAlpha = 255 - 100;

    explicit TGraphChart(QWidget* parent = nullptr);

    // The number format the value texts are read with (the user's, unless set).
    void SetNumberLocale(const QLocale& locale) { FLocale = locale; }
    const QLocale& NumberLocale() const { return FLocale; }

    // Fills the chart from g, converting the values with the decimal separator
    // of locale. When a value does not convert, drawing stops there, what was
    // drawn stays on the chart and the cell comes back (ChartValueErrorText
    // turns it into the message for the user).
    std::optional<TChartValueError> DrawGraph(const TGraph& g, const QLocale& locale);
    std::optional<TChartValueError> DrawGraph(const TGraph& g) { return DrawGraph(g, FLocale); }

    // The categories on the bottom axis (position and label as typed).
    const QList<TChartCategory>& ListChartSource() const { return FSource; }
    // The series as drawn, series 1..3: null when not shown.
    QBarSet* BarSet(int series) const;
    QBarSeries* BarSeries(int series) const;
    // The height of the bar of series at a category position; nullopt when
    // the series is hidden or has no bar there.
    std::optional<double> BarValue(int series, int position) const;
    // The lines of the bottom-axis label at a category position, as shown.
    QStringList AxisLabelLines(int position) const;
    QValueAxis* LeftAxis() const { return FLeftAxis; }

    // Breaks a category label into lines that fit the width of one category
    // in the axis label font.
    QStringList GraphCAxisList1MarkToText(const QString& AText) const;
    // Width in pixels of one category on the bottom axis.
    int CategoryWidth() const;
    // Re-wraps the bottom-axis labels for the current size; true when they
    // changed.
    bool UpdateAxisLabels();
    // Lays the chart out for its current size with the labels wrapped for it.
    void Settle();

    // The undimmed colours of the three series. Setting them also colours the
    // bars (dimmed while the chart is dimmed), so undimming later shows them.
    TColor ChBarSeriesColor(int series) const;
    void SetBarSeriesColors(TColor c1, TColor c2, TColor c3);
    // Darkens the chart under the dimming layer or brings it back.
    void ShadowChart(bool shown);
    bool Shaded() const { return FShaded; }

    // The window's dimming, which the cursor follows (none: never dimmed).
    void SetDimmer(const TDimmer* dimmer) { FDimmer = dimmer; }
    void GraphCMouseMove();

    // The chart rendered at its current size.
    QImage Picture();
    // Writes Picture() as a JPEG file (quality 75), replacing an existing
    // one; throws TStorageError naming the file when it cannot be written.
    void SaveToJpeg(const QString& FileName);

signals:
    // Presses and releases on the chart, for the slide swipe.
    void MouseDown(QMouseEvent* e);
    void MouseUp(QMouseEvent* e);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ApplyBarColors();
    void SetAxisRanges();

    std::array<QBarSeries*, 3> FSeries{};
    std::array<QBarSet*, 3> FSets{};
    std::array<QValueAxis*, 3> FSeriesAxes{};  // x axes; the middle one is the visible one
    QCategoryAxis* FBottomAxis = nullptr;
    QValueAxis* FLeftAxis = nullptr;
    QList<TChartCategory> FSource;
    std::array<QList<TChartBar>, 3> FBars;
    TChartSpan FSpan;
    std::array<TColor, 3> FColors{0xA4A400, 0x808000, 0x808000};
    bool FShaded = false;
    bool FRelabelling = false;
    int FLabelWidth = -1;
    const TDimmer* FDimmer = nullptr;
    QLocale FLocale = QLocale::system();
};
