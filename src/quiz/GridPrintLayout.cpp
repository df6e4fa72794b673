/*
 * Computes where a printed grid's columns lie and which rows go on which page, in device pixels
 * and before anything is painted, so that printing only draws at the places given.
 */
#include "quiz/GridPrintLayout.h"

#include <algorithm>

#include "controls/Rounding.h"

TGridPrintLayout LayoutPrintGrid(const QList<QStringList>& gridRows, const QList<int>& screenColWidths,
                                 int gridWidth, const QSize& page, const TCellMeasure& measure) {
    TGridPrintLayout out;
    // The screen widths are scaled to the page width; a zero gridWidth makes every column zero
    // wide. With a page 3000 wide and a grid 1000 wide, a 200-pixel column becomes 600, and the
    // first starts at 150.
    const double scale = gridWidth > 0 ? double(page.width()) / gridWidth : 0.0;
    int x = RoundHalfEven(page.width() * 0.05);
    for (int w : screenColWidths) {
        const int dx = RoundHalfEven(w * scale);
        out.ColumnLeft << x;
        out.ColumnWidth << dx;
        x += dx;
    }
    if (gridRows.isEmpty()) return out;

    out.Pages.append(QList<TPrintedRow>());
    int y = PrintFirstRowY;
    for (int r = 0; r < gridRows.size(); ++r) {
        const QStringList& cells = gridRows[r];
        int h = 0;
        // A row is as high as its tallest wrapped cell, and the header row is measured bold.
        for (int c = 0; c < out.ColumnLeft.size(); ++c)
            h = std::max(h, measure(cells.value(c), out.CellRect(c, y), r == 0));
        // A row that would run past the bottom goes to the next page, unless
        // it is the first on its page and could not fit on any.
        if (!out.Pages.last().isEmpty() && y + h > page.height()) {
            out.Pages.append(QList<TPrintedRow>());
            y = PrintNextPageY;
        }
        out.Pages.last().append({r, y, h});
        // After the last row no break is checked, so no empty page follows it.
        if (r + 1 == gridRows.size()) break;
        // On a page 2000 high, a row at 1700 that is 150 high leaves less than the reserve (2000 <
        // 2050), so the next row starts a new page at PrintNextPageY.
        if (page.height() < y + h + PrintBottomReserve) {
            out.Pages.append(QList<TPrintedRow>());
            y = PrintNextPageY;
        } else {
            y += h + PrintRowGap;
        }
    }
    return out;
}
