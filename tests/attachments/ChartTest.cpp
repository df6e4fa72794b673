/*
 * Checks the bar-chart pipeline end to end: BuildChartData reads a TGraph grid into categories and
 * series, ChartCellValue parses cells by the locale's decimal separator, GraphCAxisList1MarkToText
 * wraps axis labels, TGraphChart draws, dims, colours and saves the chart, and TGraphConstructorF
 * edits the grid and redraws. In the grid, row 1 holds category labels from column 2 and column 1
 * holds series names from row 2. Only cells under both a label and a name become bars. DrawGraph
 * returns an error only when a cell does not convert, so a falsy result means success.
 */
#include <gtest/gtest.h>

#include <QBarSet>
#include <QDir>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QTemporaryDir>
#include <QValueAxis>

#include "RecordingDimmer.h"
#include "ScriptedDialogs.h"
#include "attachments/ChartColors.h"
#include "attachments/ChartLogic.h"
#include "attachments/GraphChart.h"
#include "attachments/GraphConstructorU.h"
#include "controls/Colors.h"
#include "controls/ShadowTint.h"
#include "storage/StorageError.h"

namespace {

// The Russian locale writes decimals with a comma; the C locale uses a point.
const QLocale Comma(QLocale::Russian, QLocale::Russia);
const QLocale Point(QLocale::C);

// Labels in rows 1 and 3 of the label column and a name only above the
// second series column.
TGraph GappedTable() {
    // Data is indexed [row][column]. The expectations below show category index = column − 2 and
    // series number = row − 1, so Data[1][4] is category 2 and row 3 is series 2.
    TGraph g;
    g.Data[1][2] = QStringLiteral("Январь");
    g.Data[1][4] = QStringLiteral("Март");
    g.Data[3][1] = QStringLiteral("Выручка");
    g.Data[3][2] = QStringLiteral("4");
    g.Data[3][3] = QStringLiteral("99");  // under an empty label: not shown
    g.Data[3][4] = QStringLiteral("7");
    g.Data[2][2] = QStringLiteral("5");   // series without a name: not shown
    return g;
}

// A chart laid out at a slide-like size.
struct ShownChart {
    TGraphChart chart;
    ShownChart() {
        // 900 x 500 is also the size the saved JPEG must have.
        chart.resize(900, 500);
        chart.show();
    }
    // Tests that measure geometry call this after DrawGraph, before reading positions or label
    // lines.
    void Settle() { chart.Settle(); }
};

// Bars are drawn with the translucent BarAlpha, so expected colours need the same alpha to compare
// equal.
QColor Bar(TColor c) {
    QColor q = ToQColor(c);
    q.setAlpha(TGraphChart::BarAlpha);
    return q;
}

// ---- the table ---------------------------------------------------------------

TEST(ChartData, NamedSeriesAndLabelledCategoriesOnly) {
    const TChartData d = BuildChartData(GappedTable(), Comma);
    ASSERT_FALSE(d.Error);
    EXPECT_EQ(d.Categories, (QList<TChartCategory>{{0, QStringLiteral("Январь")}, {2, QStringLiteral("Март")}}));
    ASSERT_EQ(d.Series.size(), 1);
    EXPECT_EQ(d.Series[0].Number, 2);
    EXPECT_EQ(d.Series[0].Title, QStringLiteral("Выручка"));
    EXPECT_EQ(d.Series[0].Color, TGraph().ColorLine2);
    // Each bar pairs a category index with its value. The 99 in column 3 has no label above it and
    // gives no bar.
    EXPECT_EQ(d.Series[0].Bars, (QList<TChartBar>{{0, 4.0}, {2, 7.0}}));
}

TEST(ChartData, TableWithoutNamesShowsNothing) {
    TGraph g = GappedTable();
    // With its only series name cleared, the table yields no categories either, not just no
    // series.
    g.Data[3][1].clear();
    const TChartData d = BuildChartData(g, Comma);
    EXPECT_TRUE(d.Categories.isEmpty());
    EXPECT_TRUE(d.Series.isEmpty());
}

TEST(ChartCellValue, ConvertsWithTheDecimalSeparatorInUse) {
    struct Case {
        const char* text;
        const QLocale* locale;
        std::optional<double> value;
    } cases[] = {
        {"", &Comma, 0.0},       {"   ", &Comma, 0.0},     {"12,5", &Comma, 12.5},
        {"-3", &Comma, -3.0},    {" 7 ", &Comma, 7.0},     {",5", &Comma, 0.5},
        {"12.5", &Point, 12.5},  {"12.5", &Comma, {}},     {"12,5", &Point, {}},
        {"1 000", &Comma, {}},   {"1e5", &Point, {}},      {"abc", &Comma, {}},
        {"-", &Comma, {}},       {"1,2,3", &Comma, {}},
    };
    // Empty or blank cells read as 0 and surrounding spaces are trimmed. Group separators,
    // exponents, a lone sign, a second separator or the other locale's separator give no value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChartCellValue(QString::fromUtf8(c.text), *c.locale), c.value);
    }
}

TEST(ChartData, ValueThatDoesNotConvertStopsWithTheCellNamed) {
    TGraph g;
    g.Data[1][2] = QStringLiteral("A");
    g.Data[1][3] = QStringLiteral("B");
    g.Data[1][4] = QStringLiteral("C");
    g.Data[2][1] = QStringLiteral("Первый");
    g.Data[2][2] = QStringLiteral("1");
    g.Data[2][3] = QStringLiteral("2");
    g.Data[3][1] = QStringLiteral("Второй");
    g.Data[3][2] = QStringLiteral("3");
    g.Data[3][3] = QStringLiteral("12.5");  // written under a decimal point
    g.Data[4][1] = QStringLiteral("Третий");

    // Row 2's empty cell in column 4 reads as 0, so series 1 has three bars. Series 2 stops at the
    // bad cell, and row 4 is never reached.
    const TChartData d = BuildChartData(g, Comma);
    ASSERT_TRUE(d.Error);
    EXPECT_EQ(d.Error->Series, 2);
    // Position is the category index: column 3 − 2 = 1.
    EXPECT_EQ(d.Error->Position, 1);
    ASSERT_EQ(d.Series.size(), 2);
    EXPECT_EQ(d.Series[0].Bars.size(), 3);
    EXPECT_EQ(d.Series[1].Bars, (QList<TChartBar>{{0, 3.0}}));

    // The message must name the graph, the bad text, the series and the category label, so the
    // user can find the cell.
    const QString msg = ChartValueErrorText(QStringLiteral("Продажи"), *d.Error);
    for (const char* part : {"Продажи", "12.5", "Второй", "B"})
        EXPECT_TRUE(msg.contains(QString::fromUtf8(part))) << msg.toStdString();

    // the chart keeps what was drawn before the cell and goes on working
    ShownChart shown;
    const auto err = shown.chart.DrawGraph(g, Comma);
    ASSERT_TRUE(err);
    // BarValue takes a series number and a category index. The empty cell was drawn as a zero bar,
    // not skipped.
    EXPECT_EQ(shown.chart.BarValue(1, 2), 0.0);
    EXPECT_EQ(shown.chart.BarValue(2, 0), 3.0);
    EXPECT_EQ(shown.chart.BarValue(2, 1), std::nullopt);
    EXPECT_EQ(shown.chart.BarSet(3), nullptr);
    // The same table under the point locale converts fully, and the chart replaces the partial
    // drawing.
    EXPECT_FALSE(shown.chart.DrawGraph(g, Point));
    EXPECT_EQ(shown.chart.BarValue(2, 1), 12.5);
}

// ---- label wrapping --------------------------------------------------------------

TEST(ChartLabelWrap, BreaksAtSpacesToFitOneCategory) {
    // every character 10 pixels wide, a category 80 wide
    const auto width = [](const QString& s) { return int(s.size()) * 10; };
    // At 10 pixels a character, "один два" is exactly 80 wide and still splits, while "два три" at
    // 70 stays whole. A word longer than the room gets a line of its own, and empty text gives one
    // empty line.
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"Март", {"Март"}},
        {"один два три", {"один", "два три"}},
        {"аб абвгд", {"аб", "абвгд"}},  // a word exactly as wide as the room left goes on
        {"Средняя температура воздуха", {"Средняя", "температура", "воздуха"}},
        {"абв электроэнцефалограмма где", {"абв", "электроэнцефалограмма", "где"}},
        {"электроэнцефалограмма где", {"электроэнцефалограмма", "где"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The third argument is the measuring function, so wrapping can be tested without fonts.
        EXPECT_EQ(GraphCAxisList1MarkToText(QString::fromUtf8(c.text), 80, width), c.lines);
    }
}

TEST(ChartLabelWrap, LongAxisLabelLinesFitTheCategoryWidth) {
    TGraph g;
    // Nine labelled columns make each category narrow enough that the long label in column 3 must
    // wrap.
    for (int c = 2; c <= 10; ++c) g.Data[1][c] = QStringLiteral("Кат %1").arg(c);
    g.Data[1][3] = QStringLiteral("Средняя температура воздуха за весь месяц наблюдений");
    g.Data[2][1] = QStringLiteral("Ряд");
    ShownChart shown;
    ASSERT_FALSE(shown.chart.DrawGraph(g, Comma));
    shown.Settle();
    const QStringList lines = shown.chart.AxisLabelLines(1);
    ASSERT_GT(lines.size(), 1);
    // Joining the lines with single spaces must give the label back, so wrapping only breaks at
    // spaces and drops nothing.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), g.Data[1][3]);
    // The check measures with the axis's label font, which is the width the wrapping has to fit.
    const QFontMetrics fm(shown.chart.chart()->axes(Qt::Horizontal).first()->labelsFont());
    // a line wider than the category is a single word
    for (const QString& l : lines)
        EXPECT_TRUE(fm.horizontalAdvance(l) <= shown.chart.CategoryWidth() || !l.contains(QLatin1Char(' ')))
            << l.toStdString();
    // At least one line must hold two words, so wrapping packs words rather than breaking at every
    // space. Which pair ends up together depends on the font.
    EXPECT_TRUE(lines.contains(QStringLiteral("весь месяц")) || lines.contains(QStringLiteral("за весь")) ||
                lines.contains(QStringLiteral("за весь месяц")))
        << lines.join(QLatin1Char('|')).toStdString();
}

// ---- the chart --------------------------------------------------------------------

TEST(GraphChart, GappedTableGivesOneSeriesWithBarsAtZeroAndTwo) {
    ShownChart shown;
    TGraph g = GappedTable();
    // Series 2 takes its colour from ColorLine2.
    g.ColorLine2 = 0x0000FF;
    ASSERT_FALSE(shown.chart.DrawGraph(g, Comma));
    EXPECT_EQ(shown.chart.BarSet(1), nullptr);
    EXPECT_EQ(shown.chart.BarSet(3), nullptr);
    ASSERT_NE(shown.chart.BarSet(2), nullptr);
    EXPECT_EQ(shown.chart.BarSet(2)->label(), QStringLiteral("Выручка"));
    EXPECT_EQ(shown.chart.BarSet(2)->color(), Bar(0x0000FF));
    EXPECT_EQ(shown.chart.BarValue(2, 0), 4.0);
    // Category 1 has no label, so the 99 in that column is not drawn.
    EXPECT_EQ(shown.chart.BarValue(2, 1), std::nullopt);
    EXPECT_EQ(shown.chart.BarValue(2, 2), 7.0);
    EXPECT_EQ(shown.chart.AxisLabelLines(0), QStringList{QStringLiteral("Январь")});
    // The unlabelled category still takes a slot on the axis, with no text.
    EXPECT_TRUE(shown.chart.AxisLabelLines(1).isEmpty());
    EXPECT_EQ(shown.chart.AxisLabelLines(2), QStringList{QStringLiteral("Март")});
    // only the shown series is in the legend
    QStringList legend;
    // Only visible markers are counted, so series that are not shown cannot appear in the legend
    // list.
    for (QLegendMarker* m : shown.chart.chart()->legend()->markers())
        if (m->isVisible()) legend << m->label();
    EXPECT_EQ(legend, QStringList{QStringLiteral("Выручка")});

    // drawing another table replaces everything
    TGraph other;
    // Column 5 and row 4 become category 3 and series 3. Nothing from the gapped table may remain.
    other.Data[1][5] = QStringLiteral("Один");
    other.Data[4][1] = QStringLiteral("Третий");
    other.Data[4][5] = QStringLiteral("2");
    ASSERT_FALSE(shown.chart.DrawGraph(other, Comma));
    EXPECT_EQ(shown.chart.BarSet(2), nullptr);
    EXPECT_EQ(shown.chart.BarValue(3, 3), 2.0);
    EXPECT_EQ(shown.chart.ListChartSource(), (QList<TChartCategory>{{3, QStringLiteral("Один")}}));
}

// The bars of each colour as drawn, in scene coordinates inside the plot.
QList<QRectF> DrawnBars(TGraphChart& chart, const QColor& color) {
    // Collects visible rectangles in the series colour that lie inside the plot. The 1-pixel
    // margin absorbs rounding, and the height test drops flat rectangles.
    QList<QRectF> out;
    const QRectF plot = chart.chart()->plotArea();
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* r = qgraphicsitem_cast<QGraphicsRectItem*>(item);
        if (!r || !r->isVisible() || r->brush().color() != color) continue;
        const QRectF sr = r->mapRectToScene(r->rect());
        if (sr.height() > 1 && plot.adjusted(-1, -1, 1, 1).contains(sr)) out << sr;
    }
    return out;
}

TEST(GraphChart, BarsStandAtTheirOffsetsAQuarterOfACategoryWide) {
    ShownChart shown;
    TGraph g;
    g.Data[1][3] = QStringLiteral("Один");
    g.Data[1][4] = QStringLiteral("Два");
    const TColor colors[] = {0x0000FF, 0x00FF00, 0xFF0000};
    g.ColorLine1 = colors[0];
    g.ColorLine2 = colors[1];
    g.ColorLine3 = colors[2];
    for (int r = 2; r <= 4; ++r) {
        g.Data[r][1] = QStringLiteral("Ряд %1").arg(r - 1);
        g.Data[r][3] = QStringLiteral("5");
        g.Data[r][4] = QStringLiteral("8");
    }
    ASSERT_FALSE(shown.chart.DrawGraph(g, Comma));
    shown.Settle();
    const QRectF plot = shown.chart.chart()->plotArea();
    // Two labelled categories share the plot width. With a 400-wide category, series 1's first bar
    // is centred at left + (0.5 − 0.3) * 400 = left + 80 and is 100 wide.
    const double category = plot.width() / 2;
    const double offsets[] = {-0.3, 0, 0.3};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s + 1);
        QList<QRectF> bars = DrawnBars(shown.chart, Bar(colors[s]));
        ASSERT_EQ(bars.size(), 2);
        std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(bars[k].center().x(), plot.left() + (k + 0.5 + offsets[s]) * category, 1.5);
            EXPECT_NEAR(bars[k].width(), 0.25 * category, 1.5);
        }
        // Values 5 and 8 give heights in a ratio of 1.6 only if bars rise from a zero baseline.
        EXPECT_NEAR(bars[1].height() / bars[0].height(), 8.0 / 5.0, 0.02);
    }
}

TEST(GraphChart, ScaleIncludesZeroAndTheValues) {
    ShownChart shown;
    TGraph g;
    g.Data[1][2] = QStringLiteral("A");
    g.Data[1][3] = QStringLiteral("B");
    g.Data[2][1] = QStringLiteral("Ряд");
    g.Data[2][2] = QStringLiteral("-3");
    g.Data[2][3] = QStringLiteral("12,5");
    ASSERT_FALSE(shown.chart.DrawGraph(g, Comma));
    // The scale must reach the negative value as well as the largest one.
    EXPECT_LE(shown.chart.LeftAxis()->min(), -3);
    EXPECT_GE(shown.chart.LeftAxis()->max(), 12.5);
}

TEST(GraphChart, DimmingTintsAndRestoresTheSeriesColours) {
    ShownChart shown;
    ASSERT_FALSE(shown.chart.DrawGraph(GappedTable(), Comma));
    const TColor c2 = TGraph().ColorLine2;
    shown.chart.ShadowChart(true);
    // A second ShadowChart(true) must not blend twice. The colour below is one ShadowBlend of the
    // base.
    shown.chart.ShadowChart(true);
    EXPECT_EQ(shown.chart.BarSet(2)->color(), Bar(ShadowBlend(c2)));
    EXPECT_EQ(shown.chart.chart()->backgroundBrush().color(), ToQColor(ShadowBlend(0x585800)));
    // a slide drawn under the open menu is dimmed at once
    ASSERT_FALSE(shown.chart.DrawGraph(GappedTable(), Comma));
    EXPECT_EQ(shown.chart.BarSet(2)->color(), Bar(ShadowBlend(c2)));
    shown.chart.ShadowChart(false);
    // Undimming restores the base colours, not a blend of the dimmed ones.
    EXPECT_EQ(shown.chart.BarSet(2)->color(), Bar(c2));
    EXPECT_EQ(shown.chart.chart()->backgroundBrush().color(), ToQColor(0x585800));
}

// Every part of the chart takes the colours: both axes and the legend too.
TEST(ChartColors, AxesAndLegendDimAndComeBack) {
    // Undimmed colours are exactly the default-constructed set.
    EXPECT_EQ(ShadowChartColors(false), TChartColors{});
    ShownChart shown;
    ASSERT_FALSE(shown.chart.DrawGraph(GappedTable(), Comma));
    for (const bool dimmed : {true, false}) {
        SCOPED_TRACE(dimmed ? "dimmed" : "undimmed");
        const TChartColors c = ShadowChartColors(dimmed);
        EXPECT_EQ(c.AxisLabels, dimmed ? ShadowBlend(0xFFFFFF) : TColor(0xFFFFFF));
        // ApplyChartColors must reach every axis, the legend, the plot area and the frame. Each is
        // checked against the same TChartColors.
        ApplyChartColors(shown.chart.chart(), c);
        const QList<QAbstractAxis*> axes = shown.chart.chart()->axes(Qt::Horizontal | Qt::Vertical);
        ASSERT_FALSE(axes.isEmpty());
        for (QAbstractAxis* axis : axes) {
            EXPECT_EQ(axis->linePenColor(), ToQColor(c.AxisTicks));
            EXPECT_EQ(axis->gridLineColor(), ToQColor(c.AxisGrid));
            EXPECT_EQ(axis->labelsColor(), ToQColor(c.AxisLabels));
        }
        QLegend* legend = shown.chart.chart()->legend();
        EXPECT_EQ(legend->brush().color(), ToQColor(c.LegendBackground));
        EXPECT_EQ(legend->labelColor(), ToQColor(c.LegendFont));
        EXPECT_EQ(legend->pen().color(), ToQColor(c.LegendFrame));
        EXPECT_EQ(shown.chart.chart()->plotAreaBackgroundBrush().color(), ToQColor(c.Background));
        EXPECT_EQ(shown.chart.chart()->backgroundPen().color(), ToQColor(c.Frame));
    }
}

TEST(GraphChart, CursorIsTheArrowOnlyUnderTheMenu) {
    // The arrow shows while the chart is dimmed under a menu; otherwise the hand shows.
    EXPECT_EQ(GraphCCursor(true), Qt::ArrowCursor);
    EXPECT_EQ(GraphCCursor(false), Qt::PointingHandCursor);
    TGraphChart chart;
    TRecordingDimmer dimmer;
    dimmer.On = true;
    chart.SetDimmer(&dimmer);
    // On each move the chart asks the dimmer again, so toggling On between moves changes the
    // cursor.
    chart.GraphCMouseMove();
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::ArrowCursor);
    dimmer.On = false;
    chart.GraphCMouseMove();
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(GraphChart, PictureIsSavedAsJpegOfTheChartSize) {
    QTemporaryDir dir;
    ShownChart shown;
    ASSERT_FALSE(shown.chart.DrawGraph(GappedTable(), Comma));
    const QString fn = dir.filePath(QStringLiteral("График.jpg"));
    // The file is written at the widget's size, 900 x 500.
    shown.chart.SaveToJpeg(fn);
    QImageReader reader(fn);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(900, 500));
    // the window colour fills the top right corner, within JPEG loss
    const QColor corner = img.pixelColor(img.width() - 12, 12);
    EXPECT_NEAR(corner.red(), 0x00, 12);
    EXPECT_NEAR(corner.green(), 0x58, 12);
    EXPECT_NEAR(corner.blue(), 0x58, 12);

    const QString bad = dir.filePath(QStringLiteral("нет/такой/папки.jpg"));
    // A missing folder makes SaveToJpeg throw TStorageError carrying the requested file name.
    try {
        shown.chart.SaveToJpeg(bad);
        ADD_FAILURE() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), bad);
    }
}

// ---- the constructor ----------------------------------------------------------------

struct Constructor : ::testing::Test {
    // Scripted dialogs answer the form's colour pickers in order from ColorAnswers.
    ScopedDialogs dialogs;
    TGraph graph = GappedTable();
    ShownChart shown;
    // The form keeps pointers to graph and shown.chart, so both members must be declared above it.
    TGraphConstructorF form{&graph, &shown.chart};
    void SetUp() override {
        form.SetLocale(Comma);
        // The locale is set before FormShow so values come out with the comma.
        form.FormShow();
    }
};

TEST_F(Constructor, ShowsTheTableAndPanelColours) {
    // Cell(r, c) shows Data[r + 1][c + 1]: Cell(0, 1) is the label in Data[1][2], and Cell(2, 3)
    // is Data[3][4].
    EXPECT_EQ(form.Cell(0, 1), QStringLiteral("Январь"));
    EXPECT_EQ(form.Cell(2, 0), QStringLiteral("Выручка"));
    EXPECT_EQ(form.Cell(2, 3), QStringLiteral("7"));
    EXPECT_EQ(form.PanelColor(form.ColorLine3), graph.ColorLine3);
    EXPECT_EQ(form.ColorLine2->palette().color(QPalette::Window), ToQColor(graph.ColorLine2));
}

TEST_F(Constructor, OkCleansValuesIntoNumbersAndDrawsThem) {
    // OK accepts "12.5" and rewrites it with the comma. Empty and unparsable cells become "0", and
    // the corner cell (0, 0) is not kept.
    form.SetCell(2, 1, QStringLiteral("12.5"));
    form.SetCell(2, 3, QString());
    form.SetCell(3, 1, QStringLiteral("abc"));
    form.SetCell(0, 0, QStringLiteral("x"));
    form.OKGBClick();
    EXPECT_EQ(form.result(), mrOK);
    EXPECT_EQ(form.Cell(2, 1), QStringLiteral("12,5"));
    EXPECT_EQ(graph.Data[3][2], QStringLiteral("12,5"));
    EXPECT_EQ(graph.Data[3][4], QStringLiteral("0"));
    EXPECT_EQ(graph.Data[4][2], QStringLiteral("0"));
    EXPECT_EQ(graph.Data[2][10], QStringLiteral("0"));  // under an empty label too
    EXPECT_EQ(graph.Data[1][1], QString());
    EXPECT_EQ(graph.Data[1][3], QString());  // labels are taken as typed
    // OK also redraws the chart from the cleaned table.
    EXPECT_EQ(shown.chart.BarValue(2, 0), 12.5);
    EXPECT_EQ(shown.chart.BarValue(2, 2), 0.0);
}

TEST_F(Constructor, NewColoursStayAfterTheUndimming) {
    ASSERT_FALSE(shown.chart.DrawGraph(graph, Comma));
    shown.chart.ShadowChart(true);  // the dimming behind the dialog
    // The second answer is a cancelled picker, which must leave that panel's colour alone.
    dialogs.ColorAnswers = {TColor(0x0000FF), std::nullopt};
    form.ColorLine1Click(form.ColorLine2);
    form.ColorLine1Click(form.ColorLine3);  // cancelled: unchanged
    EXPECT_EQ(form.PanelColor(form.ColorLine2), 0x0000FFu);
    EXPECT_EQ(form.PanelColor(form.ColorLine3), graph.ColorLine3);
    const TColor old3 = graph.ColorLine3;
    const TColor bck = graph.ColorBck;
    form.OKGBClick();
    // Undimming after OK must bring back the newly chosen colour, not the one saved when dimming
    // began.
    shown.chart.ShadowChart(false);
    EXPECT_EQ(shown.chart.BarSet(2)->color(), Bar(0x0000FF));
    // ChBarSeriesColor gives the base colour without the bar alpha.
    EXPECT_EQ(shown.chart.ChBarSeriesColor(2), 0x0000FFu);
    EXPECT_EQ(graph.ColorLine2, 0x0000FFu);
    EXPECT_EQ(graph.ColorLine3, old3);
    EXPECT_EQ(graph.ColorBck, bck);
}

TEST_F(Constructor, CancelLeavesTheTable) {
    const auto before = graph.Data;
    form.SetCell(2, 1, QStringLiteral("55"));
    dialogs.ColorAnswers = {TColor(0x0000FF)};
    form.ColorLine1Click(form.ColorLine1);
    // Edits and picked colours live only in the form until OK, so Cancel leaves the graph
    // untouched.
    form.CancelGBClick();
    EXPECT_EQ(form.result(), mrCancel);
    EXPECT_EQ(graph.Data, before);
    EXPECT_EQ(graph.ColorLine1, TGraph().ColorLine1);
}

}  // namespace
