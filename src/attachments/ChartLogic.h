#pragma once
// What the slide chart shows, worked out from a chart table without any window:
// the categories along the bottom, the bars of each series, the conversion of
// the value texts and the wrapping of long category labels.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "storage/Graph.h"

// One shown category: its position 0..8 (cell c of the label row is c - 2)
// and its label.
struct TChartCategory {
    int Position = 0;
    QString Label;
    bool operator==(const TChartCategory&) const = default;
};

// One bar of a series.
struct TChartBar {
    int Position = 0;
    double Value = 0;
    bool operator==(const TChartBar&) const = default;
};

// A series that has a name: number 1..3, legend text, colour and its bars at
// the shown categories.
struct TChartSeries {
    int Number = 0;
    QString Title;
    TColor Color = 0;
    QList<TChartBar> Bars;
};

// A value text that is not a number under the decimal separator in use.
struct TChartValueError {
    int Series = 0;      // 1..3
    int Position = 0;    // category position 0..8
    QString SeriesName;  // as typed
    QString Label;       // category label
    QString Text;        // the value text that did not convert
};

struct TChartData {
    // Categories of the first named series: one per non-empty label.
    QList<TChartCategory> Categories;
    // Named series in order 1..3. When a value does not convert, the series
    // before it are complete, the failing one keeps the bars before the cell,
    // and the later ones are missing.
    QList<TChartSeries> Series;
    std::optional<TChartValueError> Error;
};

// The number of a value cell: an empty cell (or spaces only) is 0; otherwise
// an optional minus, digits and at most one decimal separator of locale, no
// group separators. nullopt when the text is not such a number.
std::optional<double> ChartCellValue(const QString& text, const QLocale& locale);

// The chart contents of g: a series is shown only when it has a name, a
// category only when it has a label; the labels come with the first named
// series, so a table without names shows no categories either.
TChartData BuildChartData(const TGraph& g, const QLocale& locale);

// The message that a chart could not be drawn, naming the slide and the cell.
QString ChartValueErrorText(const QString& slideName, const TChartValueError& e);

// The positions the bottom axis spans: from the first to the last shown
// category; unlabelled positions in between stay as empty gaps. {0, -1} when
// nothing is shown.
struct TChartSpan {
    int First = 0;
    int Last = -1;
    int Count() const { return Last >= First ? Last - First + 1 : 0; }
};
TChartSpan ChartSpan(const QList<TChartCategory>& categories);

// Breaks a category label into lines no wider than full (as measured by
// width): words end at spaces and are measured with their trailing space; a
// word that does not fit the rest of a line starts the next one; a single
// word wider than full stays alone on its line. Lines come back without
// trailing spaces; an empty label gives one empty line.
QStringList GraphCAxisList1MarkToText(const QString& AText, int full,
                                      const std::function<int(const QString&)>& width);

// The chart's cursor: the arrow while the menu's dimming layer is shown,
// otherwise the pointing hand.
Qt::CursorShape GraphCCursor(bool shadowVisible);
