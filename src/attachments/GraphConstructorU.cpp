/*
 * A fixed-size dialog edits a slide's chart table in a 4 × 10 grid, with a colour panel above each
 * value column. FormShow copies the colours and cells from the TGraph into the dialog. OKGBClick
 * first commits any open cell edit and clears the corner cell. It then rewrites each value cell as
 * a number text of FLocale, stores grid and colours back into the TGraph, redraws the chart and
 * applies the colours. Clicks on the panels reach ColorLine1Click through eventFilter.
 */
#include "GraphConstructorU.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "controls/DialogKit.h"
#include "controls/DialogLook.h"
#include "attachments/GraphChart.h"
#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"

namespace {

// Grid cell (c, r) maps to Data[c + 1][r + 1]; column 0 holds the category labels and row 0 the
// series names.
constexpr int GridCols = 4;
constexpr int GridRows = 10;
constexpr TColor clHeaderCell = 0x646400;
constexpr TColor clValueCell = 0x3E3E00;
// Dynamic property on each colour panel that holds its TColor, read back by PanelColor.
const char* const PanelColorProperty = "panelColor";

// Header cells (row 0 or column 0) dark teal in white bold, value cells
// darker in white regular; the text at two pixels in from the top left.
class TGraphCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        // Row 0 and column 0 are header cells; this covers the corner cell as well.
        const bool header = index.row() == 0 || index.column() == 0;
        p->save();
        p->fillRect(opt.rect, ToQColor(header ? clHeaderCell : clValueCell));
        // The selection tint is painted over the cell colour at alpha 110, so the header/value
        // difference still shows through.
        if (opt.state & QStyle::State_Selected) {
            QColor sel = ToQColor(clControlNormal);
            sel.setAlpha(110);
            p->fillRect(opt.rect, sel);
        }
        p->setFont(ThemeFont(13, header));
        p->setPen(Qt::white);
        const QRect r = opt.rect.adjusted(2, 2, -2, 0);
        p->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        // The editor matches the painted font, bold in header cells.
        e->setFont(ThemeFont(13, index.row() == 0 || index.column() == 0));
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, ToQColor(clEditBackground));
        pal.setColor(QPalette::Text, Qt::white);
        e->setPalette(pal);
        return e;
    }
};

// The grid, able to hand an open cell edit back to its cell: the themed
// buttons take no focus, so pressing OK would otherwise lose what was typed.
class TGraphGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    void CommitEdit() {
        // Only acts while a cell editor is open.
        if (state() != EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            // commitData writes the editor's text into the item before closeEditor removes the
            // editor.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

}  // namespace

TGraphConstructorF::TGraphConstructorF(TGraph* graph, TGraphChart* chart, QWidget* parent)
    : TFormDialog(parent), FGraph(graph), FChart(chart) {
    setObjectName(QStringLiteral("GraphConstructorF"));
    setWindowTitle(QStringLiteral("Конструктор графиков"));
    setFixedSize(641, 376);

    GraphL = new QLabel(QStringLiteral("Конструктор графиков"), this);
    GraphL->setObjectName(QStringLiteral("GraphL"));
    GraphL->setGeometry(24, 14, 600, 26);
    GraphL->setAlignment(Qt::AlignCenter);
    DialogLook::StyleLabel(GraphL);

    // Pointers to the members let the loop below store each panel it creates.
    QFrame** panels[] = {&ColorLine1, &ColorLine2, &ColorLine3};
    // The grid starts at x = 24 with 150 px columns, so these lefts sit just inside columns 1 to
    // 3.
    const int lefts[] = {176, 328, 480};
    for (int i = 0; i < 3; ++i) {
        auto* p = new QFrame(this);
        p->setObjectName(QStringLiteral("ColorLine%1").arg(i + 1));
        p->setGeometry(lefts[i], 43, 138, 23);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setLineWidth(1);
        p->setAutoFillBackground(true);
        p->setCursor(Qt::PointingHandCursor);
        // Panel clicks go to eventFilter.
        p->installEventFilter(this);
        *panels[i] = p;
    }

    GraphSG = new TGraphGrid(GridRows, GridCols, this);
    GraphSG->setObjectName(QStringLiteral("GraphSG"));
    // 600 × 220 is exactly 4 × 150 by 10 × 22, so every cell shows with both scroll bars off.
    GraphSG->setGeometry(24, 80, 600, 220);
    GraphSG->horizontalHeader()->hide();
    GraphSG->verticalHeader()->hide();
    GraphSG->horizontalHeader()->setMinimumSectionSize(1);
    GraphSG->verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < GridCols; ++c) GraphSG->setColumnWidth(c, 150);
    for (int r = 0; r < GridRows; ++r) GraphSG->setRowHeight(r, 22);
    GraphSG->setFrameShape(QFrame::NoFrame);
    GraphSG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GraphSG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GraphSG->setGridStyle(Qt::DotLine);
    GraphSG->setSelectionMode(QAbstractItemView::ContiguousSelection);
    GraphSG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    GraphSG->setItemDelegate(new TGraphCellDelegate(GraphSG));
    GraphSG->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; background: %2; }")
                               .arg(ToQColor(clTeal).name(), ToQColor(clValueCell).name()));
    // Every cell gets an item up front; SetCell dereferences item() without a check and relies on
    // this.
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridCols; ++c) GraphSG->setItem(r, c, new QTableWidgetItem);

    OKGB = DialogLook::Button(this, "OKGB", QStringLiteral("ОК"), {26, 320, 272, 32});
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), {336, 320, 288, 32});
    connect(OKGB, &TGButton::clicked, this, &TGraphConstructorF::OKGBClick);
    connect(CancelGB, &TGButton::clicked, this, &TGraphConstructorF::CancelGBClick);
}

QString TGraphConstructorF::Cell(int col, int row) const {
    const QTableWidgetItem* it = GraphSG->item(row, col);
    // An empty string if a cell has no item.
    return it ? it->text() : QString();
}

void TGraphConstructorF::SetCell(int col, int row, const QString& text) {
    GraphSG->item(row, col)->setText(text);
}

TColor TGraphConstructorF::PanelColor(const QFrame* panel) const {
    // Colour 0 for a null panel.
    return panel ? panel->property(PanelColorProperty).value<TColor>() : 0;
}

void TGraphConstructorF::SetPanelColor(QFrame* panel, TColor c) {
    panel->setProperty(PanelColorProperty, QVariant::fromValue(c));
    QPalette pal = panel->palette();
    // Paints the panel, since it fills its background from the Window role.
    pal.setColor(QPalette::Window, ToQColor(c));
    panel->setPalette(pal);
}

void TGraphConstructorF::FormShow() {
    // With no table the grid and panels keep their initial contents.
    if (!FGraph) return;
    SetPanelColor(ColorLine1, FGraph->ColorLine1);
    SetPanelColor(ColorLine2, FGraph->ColorLine2);
    SetPanelColor(ColorLine3, FGraph->ColorLine3);
    for (int c = 0; c < GridCols; ++c)
        for (int r = 0; r < GridRows; ++r) SetCell(c, r, FGraph->Data[c + 1][r + 1]);
}

// Handles all three panels, which eventFilter passes in. The colour changes only if the dialog is
// accepted, and the panel's current colour is passed to it.
void TGraphConstructorF::ColorLine1Click(QFrame* panel) {
    if (!panel) return;
    TColor c = PanelColor(panel);
    if (Dialogs().ShowStandartColorDialog(c, false)) SetPanelColor(panel, c);
}

void TGraphConstructorF::OKGBClick() {
    // An edit still open would otherwise be lost, because the buttons take no focus.
    static_cast<TGraphGrid*>(GraphSG)->CommitEdit();
    SetCell(0, 0, QString());
    // Skips row 0 and column 0, so names and labels are kept as typed. Only value cells go through
    // GoodParametrValue with FLocale's decimal point.
    for (int c = 1; c < GridCols; ++c)
        for (int r = 1; r < GridRows; ++r)
            SetCell(c, r, TGraph::GoodParametrValue(Cell(c, r), FLocale.decimalPoint()));
    // Colours are read once and used both for the table and for the chart.
    const TColor colors[] = {PanelColor(ColorLine1), PanelColor(ColorLine2), PanelColor(ColorLine3)};
    if (FGraph) {
        for (int c = 0; c < GridCols; ++c)
            for (int r = 0; r < GridRows; ++r) FGraph->Data[c + 1][r + 1] = Cell(c, r);
        FGraph->ColorLine1 = colors[0];
        FGraph->ColorLine2 = colors[1];
        FGraph->ColorLine3 = colors[2];
    }
    if (FChart) {
        // every value is a number text of FLocale now, so drawing cannot stop
        if (FGraph) FChart->DrawGraph(*FGraph, FLocale);
        FChart->SetBarSeriesColors(colors[0], colors[1], colors[2]);
    }
    done(mrOK);
}

void TGraphConstructorF::CancelGBClick() { done(mrCancel); }

bool TGraphConstructorF::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Only the three colour panels are matched; a left release on one of them is consumed
        // here.
        for (QFrame* p : {ColorLine1, ColorLine2, ColorLine3})
            if (o == p) {
                ColorLine1Click(p);
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}
