/*
 * Checks LayoutPrintGrid, which places the header and the rows of a text grid on printer pages,
 * sizing each column from its share and each row from its tallest cell, as measured through a
 * TCellMeasure callback. The tests pass TextIsHeight so that cell texts fix the heights, then
 * compare the pages' row, Y and height values. They pin down the layout rules: the first page
 * starts at Y 150 and later ones at 50, rows are 30 apart, and a page closes when less than 200
 * would stay below its last row.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "quiz/GridPrintLayout.h"

namespace {

// One-column grids whose cell texts are the heights the cells take.
QList<QStringList> Heights(const QList<int>& heights) {
    QList<QStringList> rows;
    for (int h : heights) rows << QStringList{QString::number(h)};
    return rows;
}

// Returns the cell text read as a number, so a test sets each cell's height just by writing it.
const TCellMeasure TextIsHeight = [](const QString& text, const QRect&, bool) { return text.toInt(); };

// Row, Y and height of every placed row, page by page.
QList<QList<QList<int>>> Placement(const TGridPrintLayout& l) {
    QList<QList<QList<int>>> pages;
    for (const auto& page : l.Pages) {
        QList<QList<int>> rows;
        for (const TPrintedRow& r : page) rows << QList<int>{r.Row, r.Y, r.Height};
        pages << rows;
    }
    return pages;
}

TEST(GridPrintLayout, ColumnsKeepTheirShareOfThePageFromFivePerCent) {
    const QList<QStringList> rows{{"h1", "h2"}, {"a", "b"}};
    QList<std::tuple<QString, QRect, bool>> measured;
    const TGridPrintLayout l =
        LayoutPrintGrid(rows, {150, 205}, 1000, QSize(3000, 2000), [&](const QString& t, const QRect& r, bool bold) {
            measured.append({t, r, bold});
            return 40;
        });
    // The expected widths are 150 and 205 thousandths of the 3000-wide page, that is 450 and 615,
    // placed side by side from x 150.
    EXPECT_EQ(l.ColumnLeft, (QList<int>{150, 600}));
    EXPECT_EQ(l.ColumnWidth, (QList<int>{450, 615}));
    // the cells are measured in the rectangles they are drawn in, the header bold
    ASSERT_EQ(measured.size(), 4);
    // Cells are measured 30 narrower than their columns. The header at Y 150 is bold, and the data
    // row follows at 150 + 40 + 30 = 220.
    EXPECT_EQ(measured[0], std::make_tuple(QString("h1"), QRect(150, 150, 420, 1000), true));
    EXPECT_EQ(measured[1], std::make_tuple(QString("h2"), QRect(600, 150, 585, 1000), true));
    EXPECT_EQ(measured[2], std::make_tuple(QString("a"), QRect(150, 220, 420, 1000), false));
    EXPECT_EQ(measured[3], std::make_tuple(QString("b"), QRect(600, 220, 585, 1000), false));
    EXPECT_EQ(TGridPrintLayout::TitleRect(QSize(3000, 2000)), QRect(0, 0, 3000, 100));
    // a row is as high as its tallest cell
    const TGridPrintLayout tall =
        LayoutPrintGrid({{"40", "90"}, {"70", "10"}}, {100, 100}, 1000, QSize(3000, 2000), TextIsHeight);
    // The header is 90 high, its tallest cell, so the next row starts at 150 + 90 + 30 = 270.
    EXPECT_EQ(Placement(tall), (QList<QList<QList<int>>>{{{0, 150, 90}, {1, 270, 70}}}));
}

TEST(GridPrintLayout, AGridTallerThanAPageContinuesFromTheTopWithoutTheHeader) {
    QList<int> heights(80, 100);
    // Row 17 is 260 high instead of 100; it falls on the second page, and the checks below still
    // hold there.
    heights[17] = 260;  // a wrapped row
    const int pageHeight = 2000;
    const TGridPrintLayout l = LayoutPrintGrid(Heights(heights), {500}, 1000, QSize(1500, pageHeight), TextIsHeight);
    ASSERT_GT(l.Pages.size(), 3);
    int next = 0;
    for (int p = 0; p < l.Pages.size(); ++p) {
        const auto& page = l.Pages[p];
        ASSERT_FALSE(page.isEmpty()) << "page " << p;
        // The first page starts below the title at 150, and each later page restarts at 50 with no
        // header row.
        EXPECT_EQ(page[0].Y, p == 0 ? 150 : 50) << "page " << p;
        for (int i = 0; i < page.size(); ++i) {
            EXPECT_EQ(page[i].Row, next++) << "page " << p;  // every row once, in order
            EXPECT_EQ(page[i].Height, heights[page[i].Row]);
            EXPECT_LE(page[i].Y + page[i].Height, pageHeight) << "row " << page[i].Row;
            if (i > 0) {
                // Consecutive rows on a page are separated by a gap of 30.
                EXPECT_EQ(page[i].Y, page[i - 1].Y + page[i - 1].Height + 30);
            }
        }
        // a page ends when less than 200 would stay below its last row
        if (p + 1 < l.Pages.size()) {
            EXPECT_LT(pageHeight, page.last().Y + page.last().Height + 200) << "page " << p;
        }
    }
    EXPECT_EQ(next, heights.size());
    // first page: rows at 150, 280, ... down to 1710, where 1710 + 100 + 200 > 2000
    EXPECT_EQ(l.Pages[0].size(), 13);
    EXPECT_EQ(l.Pages[0].last().Y, 1710);
}

TEST(GridPrintLayout, PageBreakEdges) {
    const struct {
        const char* what;
        int pageHeight;
        QList<int> heights;
        QList<QList<QList<int>>> pages;
    } cases[] = {
        {"exactly 200 left below a row: the page goes on", 1000, {100, 520, 50},
         {{{0, 150, 100}, {1, 280, 520}, {2, 830, 50}}}},
        {"one pixel less: the next row starts a page", 1000, {100, 521, 50},
         {{{0, 150, 100}, {1, 280, 521}}, {{2, 50, 50}}}},
        {"the last row near the bottom leaves no empty page", 1000, {100, 600}, {{{0, 150, 100}, {1, 280, 600}}}},
        {"a row that ends exactly at the bottom stays on its page", 1000, {100, 100, 590},
         {{{0, 150, 100}, {1, 280, 100}, {2, 410, 590}}}},
        {"a row that would run past the bottom starts the next page", 1000, {100, 100, 700, 50},
         {{{0, 150, 100}, {1, 280, 100}}, {{2, 50, 700}, {3, 780, 50}}}},
        {"a row taller than any page gets a page of its own", 1000, {100, 1200, 50},
         {{{0, 150, 100}}, {{1, 50, 1200}}, {{2, 50, 50}}}},
        {"header only", 1000, {40}, {{{0, 150, 40}}}},
        {"no rows, no pages", 1000, {}, {}},
    };
    // For example, with a 1000-high page the second row ends at 280 + 520 = 800, which leaves
    // exactly 200 below it, so the third row stays. A 521-high row leaves 199, and the next row
    // moves to a new page at Y 50.
    for (const auto& c : cases) {
        const TGridPrintLayout l = LayoutPrintGrid(Heights(c.heights), {500}, 1000, QSize(1500, c.pageHeight),
                                                   TextIsHeight);
        EXPECT_EQ(Placement(l), c.pages) << c.what;
    }
}

}  // namespace
