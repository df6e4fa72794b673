#pragma once

// The page layout of a printed grid, computed before anything is painted:
// which rows go on which page, at what height, and where each column lies on
// paper. All positions are in the printer's device pixels.
//
// The title takes the top of the first page; rows start below it at
// PrintFirstRowY, and at PrintNextPageY on every further page (the header
// row is printed once, on the first page). Each row is as high as its
// tallest word-wrapped cell; rows are PrintRowGap apart. After a row, a new
// page begins when fewer than PrintBottomReserve pixels would remain below
// it; a row that would still run past the bottom of the page starts the next
// page instead. No page is left empty.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

constexpr int PrintTitleHeight = 100;
constexpr int PrintFirstRowY = 150;
constexpr int PrintNextPageY = 50;
constexpr int PrintRowGap = 30;
constexpr int PrintBottomReserve = 200;
constexpr int PrintCellPadding = 30;  // kept free at the right of each cell
constexpr int PrintCellHeight = 1000;

// The height the word-wrapped text takes in rect, with the bold (header) or
// regular font: what the printer's DrawText returns for it.
using TCellMeasure = std::function<int(const QString& text, const QRect& rect, bool bold)>;

// One row placed on a page: its index in the grid (0 = header), top, height.
struct TPrintedRow {
    int Row = 0;
    int Y = 0;
    int Height = 0;
};

struct TGridPrintLayout {
    QList<int> ColumnLeft;   // X of each column
    QList<int> ColumnWidth;  // width on paper, the padding included
    QList<QList<TPrintedRow>> Pages;

    // Where a column's text of a row at y is drawn.
    QRect CellRect(int column, int y) const {
        return QRect(ColumnLeft[column], y, ColumnWidth[column] - PrintCellPadding, PrintCellHeight);
    }
    // Where the title is drawn on the first page.
    static QRect TitleRect(const QSize& page) { return QRect(0, 0, page.width(), PrintTitleHeight); }
};

// Lays out gridRows (the header row first) whose columns are
// screenColWidths wide on a grid gridWidth wide, on pages of size page.
// Columns keep their share of the grid's width, starting at 5 per cent of
// the page width.
TGridPrintLayout LayoutPrintGrid(const QList<QStringList>& gridRows, const QList<int>& screenColWidths,
                                 int gridWidth, const QSize& page, const TCellMeasure& measure);
