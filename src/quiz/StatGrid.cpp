/*
 * Shows a TGridContent in a QTableView without copying its texts. A thin model reads cells on
 * demand, with content row 0 as the header and content row r as model row r-1. Every cell, data
 * and header alike, is painted by StatSGDrawCell from the colours stored by SetColors: the ground,
 * grid lines, selection, highlight and the sort or grouping triangle. The data cells go through
 * the delegate and the header through TStatGridHeader::paintEvent. A change in the content reaches
 * the view only through Refresh, which resizes the model and keeps the selected row.
 */
#include "quiz/StatGrid.h"

#include <QAbstractTableModel>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyledItemDelegate>

#include "controls/Colors.h"
#include "controls/Theme.h"

// ---- model: the table's data rows -------------------------------------------------

class TStatGridModel : public QAbstractTableModel {
public:
    // FRows starts at 0, so the first Refresh inserts every data row.
    TStatGridModel(const TGridContent& table, QObject* parent)
        : QAbstractTableModel(parent), FTable(table), FColumns(table.ColumnCount()) {}

    // A flat table: no index has children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : FColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // Model row 0 is content row 1, since content row 0 is the header.
        return FTable.Cell(index.column(), index.row() + 1);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
        // Only the horizontal header has texts; the vertical one is hidden by the grid.
        return FTable.Cell(section, 0);
    }

    // Follows the table's row count by inserting or removing rows at the
    // end, so the view keeps its column widths, then repaints everything.
    void Refresh() {
        // Example: with content RowCount 5 there are 4 data rows. Coming from 2, rows 2 to 3 are
        // inserted; coming from 6, rows 4 to 5 are removed.
        const int rows = FTable.RowCount() - 1;
        if (rows > FRows) {
            beginInsertRows({}, FRows, rows - 1);
            FRows = rows;
            endInsertRows();
        } else if (rows < FRows) {
            beginRemoveRows({}, rows, FRows - 1);
            FRows = rows;
            endRemoveRows();
        }
        const int columns = FTable.ColumnCount();
        // A change of column count resets the model, which also resets column widths.
        if (columns != FColumns) {
            beginResetModel();
            FColumns = columns;
            endResetModel();
        }
        // Texts can change without the count changing, after a re-sort for instance, so every cell
        // and header is reported changed. The guards avoid index(-1, …) on an empty table.
        if (FRows > 0 && FColumns > 0) emit dataChanged(index(0, 0), index(FRows - 1, FColumns - 1));
        if (FColumns > 0) emit headerDataChanged(Qt::Horizontal, 0, FColumns - 1);
    }

private:
    const TGridContent& FTable;
    int FRows = 0;
    int FColumns = 0;
};

// ---- delegate: data cells through the grid's routine ---------------------------------

namespace {

class TStatGridDelegate : public QStyledItemDelegate {
public:
    explicit TStatGridDelegate(TStatGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        // The +1 again maps the model row to the content row. save and restore keep the font, pen
        // and clip set for one cell from reaching the next.
        FGrid->StatSGDrawCell(*p, index.column(), index.row() + 1, option.rect);
        p->restore();
    }

private:
    TStatGrid* FGrid;
};

QPen LinePen(TColor c, Qt::PenStyle style) {
    QPen pen(ToQColor(c));
    // Width 0 is Qt's cosmetic pen: one device pixel whatever the transform.
    pen.setWidth(0);
    pen.setStyle(style);
    return pen;
}

// A highlighted cell: its ground half green, so it darkens with the grid's
// colours under the dimming layer.
TColor HighlightColor(TColor ground) {
    // Each channel is the integer mean of the two colours, for example 201 and 0 give 100.
    const QColor g = ToQColor(ground), green = ToQColor(clGreen);
    return FromQColor(QColor((g.red() + green.red()) / 2, (g.green() + green.green()) / 2,
                             (g.blue() + green.blue()) / 2));
}

}  // namespace

// ---- the grid ----------------------------------------------------------------------

TStatGrid::TStatGrid(const TGridContent& table, QWidget* parent)
    : QTableView(parent), FTable(table), FModel(new TStatGridModel(table, this)) {
    setObjectName(QStringLiteral("StatSG"));
    // The custom header is installed before setModel, so it is the one that gets the model.
    setHorizontalHeader(new TStatGridHeader(this));
    setModel(FModel);
    setItemDelegate(new TStatGridDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setFont(ThemeFont(12));
    verticalHeader()->hide();
    // Every row is RowHeight tall, and the header matches it.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setFixedHeight(RowHeight);
    horizontalHeader()->setMinimumSectionSize(10);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(true);
    // Clicks are only forwarded; what a click means is up to the content's owner.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TStatGrid::HeaderClicked);
    // Default colours until the owner sets the dimmed or normal ones.
    SetColors(TStringGridColors{});
}

TStatGrid::~TStatGrid() = default;

void TStatGrid::SetColors(const TStringGridColors& colors) {
    // StatSGDrawCell reads FColors at paint time, which is why both viewports are repainted below.
    FColors = colors;
    QPalette pal = palette();
    // The area below the last row and right of the last column takes the background colour.
    pal.setColor(QPalette::Base, ToQColor(colors.Background));
    pal.setColor(QPalette::Window, ToQColor(colors.Background));
    pal.setColor(QPalette::Text, ToQColor(colors.SGFontColor));
    setPalette(pal);
    viewport()->setPalette(pal);
    const Qt::ScrollBarPolicy policy = colors.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TStatGrid::Refresh() {
    // Read before the model changes, because removing rows can move or clear the current index.
    const int row = Row();
    FModel->Refresh();
    const int rows = FTable.RowCount();
    // Example: old row 8 and new RowCount 5 give row 4. No selection (0) becomes row 1, and with
    // no data rows nothing is selected.
    if (rows <= 1)
        setCurrentIndex(QModelIndex());
    else
        SetRow(row < 1 ? 1 : std::min(row, rows - 1));
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

int TStatGrid::Row() const {
    const QModelIndex i = currentIndex();
    // 0 means nothing is selected; data rows count from 1.
    return i.isValid() ? i.row() + 1 : 0;
}

void TStatGrid::SetRow(int row) {
    // The header row and rows past the end clear the selection.
    if (row < 1 || row >= FTable.RowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    // Keeps the current column, or column 0 when there is none (column -1).
    const int column = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(FModel->index(row - 1, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QRect TStatGrid::CellRect(int column, int row) const {
    // Grid widget coordinates: the viewport's offset is added, and row 0 lies on the header.
    const int x = columnViewportPosition(column) + viewport()->x();
    if (row == 0) return QRect(x, horizontalHeader()->y(), columnWidth(column), horizontalHeader()->height());
    return QRect(x, rowViewportPosition(row - 1) + viewport()->y(), columnWidth(column), rowHeight(row - 1));
}

void TStatGrid::StatSGDrawCell(QPainter& p, int column, int row, const QRect& rect) const {
    const TStringGridColors& c = FColors;
    // R and B lie one past the cell. The fill and outline start one pixel above and left of the
    // cell, so neighbouring cells share their grid lines.
    const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(), B = rect.top() + rect.height();
    // The outline runs one pixel left of and above the cell: the grid lines.
    const QRect outline(L - 1, T - 1, R - L, B - T);
    const auto box = [&](TColor fill, const QPen& pen) {
        p.fillRect(QRect(L - 1, T - 1, R - L + 1, B - T + 1), ToQColor(fill));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(outline);
    };
    QFont f = font();
    f.setBold(row == 0);
    p.setFont(f);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString text = FTable.Cell(column, row);
    // Text sits 2 pixels in from the cell's top-left corner; the baseline is placed at that top
    // plus the font's ascent.
    const QPoint textAt(L + 2, T + 2);
    // A text longer than its cell is hidden by the next cell, which is
    // painted after it; past the last column it is cut at the cell's edge.
    const auto drawTextAt = [&](QPoint at) {
        p.save();
        p.setClipRect(QRect(L - 1, T - 1, R - L + 1, B - T + 1), Qt::IntersectClip);
        p.setPen(ToQColor(c.SGFontColor));
        p.drawText(at.x(), at.y() + p.fontMetrics().ascent(), text);
        p.restore();
    };

    // The selected row's ground covers every column because row is compared with Row() for each
    // cell. A highlight shows only outside the selection.
    if (row == 0) {
        box(c.SGHeaderColor, LinePen(c.SGColor, Qt::SolidLine));
    } else if (row == Row()) {
        box(c.SGSelectColor, LinePen(c.GridLine, Qt::DotLine));
    } else if (FTable.Highlighted(column, row)) {
        box(HighlightColor(c.SGColor), LinePen(c.GridLine, Qt::DotLine));
    } else {
        box(c.SGColor, LinePen(c.GridLine, Qt::DotLine));
    }
    // Only header cells carry a mark.
    const TGridContent::THeaderMark mark = row == 0 ? FTable.HeaderMark(column) : TGridContent::THeaderMark::None;
    if (mark == TGridContent::THeaderMark::None) {
        drawTextAt(textAt);
        return;
    }

    // The active header cell: the sort or grouping column, with its triangle.
    box(c.SGSelectColor, LinePen(c.SGColor, Qt::SolidLine));
    QPolygon tri;
    // Group points right. Up has its base on top and its tip below, and the last case is the
    // reverse. Each shape sits in the first 12 pixels of the cell.
    if (mark == TGridContent::THeaderMark::Group)
        tri << QPoint(L + 2, T + 4) << QPoint(L + 12, T + 10) << QPoint(L + 2, T + 14);
    else if (mark == TGridContent::THeaderMark::Up)
        tri << QPoint(L + 2, T + 4) << QPoint(L + 12, T + 4) << QPoint(L + 8, T + 14);
    else
        tri << QPoint(L + 2, T + 14) << QPoint(L + 12, T + 14) << QPoint(L + 8, T + 4);
    p.setPen(LinePen(c.SGFontColor, Qt::SolidLine));
    p.setBrush(ToQColor(c.SGFontColor));
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
    // The text moves to 16 pixels in so it clears the triangle.
    drawTextAt(QPoint(L + 16, T + 2));
}

// ---- header ------------------------------------------------------------------------

TStatGridHeader::TStatGridHeader(TStatGrid* grid) : QHeaderView(Qt::Horizontal, grid), FGrid(grid) {
    // A resized column moves the texts that run on past their cells: the
    // whole row is painted again, not only the columns from it on.
    connect(this, &QHeaderView::sectionResized, viewport(), [this] { viewport()->update(); });
}

void TStatGridHeader::paintEvent(QPaintEvent*) {
    // Every cell, whatever part needs painting: a header text may run on
    // past its cell, and a partial repaint must show it the same way.
    QPainter p(viewport());
    // The background fill covers the strip past the last section.
    p.fillRect(viewport()->rect(), ToQColor(FGrid->Colors().Background));
    for (int i = 0; i < count(); ++i) {
        const QRect r(sectionViewportPosition(i), 0, sectionSize(i), height());
        // Sections of zero width (hidden ones) are skipped.
        if (r.width() <= 0) continue;
        p.save();
        FGrid->StatSGDrawCell(p, i, 0, r);
        p.restore();
    }
}
