#pragma once

// The results grid: a string grid whose header row and data rows are all
// painted by one routine (StatSGDrawCell) in the grid's current colours; it
// shows a TGridContent (the results or statistics table, the question
// analysis). Those colours darken while the dimming layer is up, since a
// windowed control cannot lie under the layer and tints itself instead.

#include <QHeaderView>
#include <QTableView>

#include "controls/ShadowTint.h"
#include "quiz/GridContent.h"

class TStatGridModel;

class TStatGrid : public QTableView {
    Q_OBJECT
public:
    // The grid shows table; it reads it whenever it paints.
    TStatGrid(const TGridContent& table, QWidget* parent);
    ~TStatGrid() override;

    static constexpr int RowHeight = 24;

    // The colours cells are painted in (SGFontColor, SGColor, SGHeaderColor,
    // SGSelectColor), the background and line colour, and whether scroll
    // bars may show.
    const TStringGridColors& Colors() const { return FColors; }
    void SetColors(const TStringGridColors& colors);

    // Takes the table's content after it changed. The current row and the
    // column widths stay (the current row moves to the last one when the
    // grid got shorter; the first data row is current when there was none).
    void Refresh();

    // The grid row that is current: 0 (the header) when no data row is.
    int Row() const;
    void SetRow(int row);

    // Paints one cell: column, grid row (0 = header), cell rectangle.
    void StatSGDrawCell(QPainter& p, int column, int row, const QRect& rect) const;

    // The rectangle of a cell in the grid's own coordinates.
    QRect CellRect(int column, int row) const;

signals:
    // A click on header cell column.
    void HeaderClicked(int column);

private:
    const TGridContent& FTable;
    TStatGridModel* FModel;
    TStringGridColors FColors;
};

// The header row of the grid, painted by the grid's cell routine.
class TStatGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TStatGridHeader(TStatGrid* grid);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TStatGrid* FGrid;
};
