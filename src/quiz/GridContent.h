#pragma once
// What a results-mode grid shows: the texts of its cells (row 0 the header)
// and the mark of its active header cell. The grid (quiz/StatGrid.h) only
// paints what its content holds and forwards header clicks; the results and
// statistics table and the question analysis table are such contents.

#include <QString>

class TGridContent {
public:
    virtual ~TGridContent() = default;

    // The triangle in a header cell: none, sorted ascending or descending,
    // or grouped by.
    enum class THeaderMark { None, Up, Down, Group };

    virtual int ColumnCount() const = 0;
    // Grid rows: the header and the data rows.
    virtual int RowCount() const = 0;
    // The text of a grid cell (row 0 is the header); empty outside.
    virtual QString Cell(int column, int row) const = 0;
    virtual THeaderMark HeaderMark(int column) const = 0;
    // A data cell shown on a green ground (a right variant).
    virtual bool Highlighted(int /*column*/, int /*row*/) const { return false; }

protected:
    TGridContent() = default;
    TGridContent(const TGridContent&) = default;
    TGridContent& operator=(const TGridContent&) = default;
};
