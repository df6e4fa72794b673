/*
 * Drives a tree view from a separate themed scroll bar whose position counts display rows rather
 * than pixels. The free functions walk the display rows in order through NextDisplayRow and add up
 * their heights or count them. The coupling uses them to set the bar's maximum and grip size. When
 * the bar moves, it walks that many rows down and sets the tree's hidden scroll bar, which counts
 * one row per step. An event filter on the viewport brings in wheel and resize events. A shared
 * flag keeps one update from starting another while it runs.
 */
#include "controls/TreeScroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

#include "controls/Rounding.h"
#include "controls/gscrollbar.h"

namespace {

// A node's own row height (the visual rectangle exists for every display
// row, also outside the viewport).
int RowHeight(const QTreeWidget* tv, QTreeWidgetItem* node) {
    return tv->visualItemRect(node).height();
}

// Restores a flag when the scope ends, also on an exception.
struct TGuard {
    bool& Flag;
    explicit TGuard(bool& f) : Flag(f) { Flag = true; }
    ~TGuard() { Flag = false; }
};

}  // namespace

int GetTotalNodeHeight(const QTreeWidget* tv, QTreeWidgetItem* node) {
    int h = RowHeight(tv, node);
    // A collapsed node counts only its own row, whatever children it has.
    if (node->isExpanded())
        for (int i = 0; i < node->childCount(); ++i) h += GetTotalNodeHeight(tv, node->child(i));
    return h;
}

int GetTotalVisibleHeight(const QTreeWidget* tv) {
    int h = 0;
    for (int i = 0; i < tv->topLevelItemCount(); ++i) h += GetTotalNodeHeight(tv, tv->topLevelItem(i));
    return h;
}

QTreeWidgetItem* NextDisplayRow(const QTreeWidget* tv, QTreeWidgetItem* node) {
    if (node->isExpanded() && node->childCount() > 0) return node->child(0);
    // Climbs from node through its ancestors until one has a next sibling; past the last top-level
    // row the result is null.
    for (QTreeWidgetItem* n = node; n; n = n->parent()) {
        QTreeWidgetItem* parent = n->parent();
        const int idx = parent ? parent->indexOfChild(n) : tv->indexOfTopLevelItem(n);
        const int count = parent ? parent->childCount() : tv->topLevelItemCount();
        if (idx + 1 < count) return parent ? parent->child(idx + 1) : tv->topLevelItem(idx + 1);
    }
    return nullptr;
}

int GetTotalNodeCount(const QTreeWidget* tv) {
    int n = 0;
    // topLevelItem(0) is null for an empty tree, so the count is 0.
    for (QTreeWidgetItem* node = tv->topLevelItem(0); node; node = NextDisplayRow(tv, node)) ++n;
    return n;
}

int GetTotalVisibleNodeCount(const QTreeWidget* tv, int defaultItemHeight) {
    // Every row is taken to be as high as the first top-level one: a 240-pixel viewport with
    // 24-pixel rows holds 10.
    int rh = tv->topLevelItemCount() > 0 ? RowHeight(tv, tv->topLevelItem(0)) : defaultItemHeight;
    if (rh <= 0) rh = defaultItemHeight;
    return rh > 0 ? tv->viewport()->height() / rh : 0;
}

TTreeScrollCoupling::TTreeScrollCoupling(QTreeWidget* tv, TGScrollBar* sb, bool& updating,
                                         int wheelDivisor, bool keepPlace, QObject* parent)
    : QObject(parent),
      FTree(tv),
      FBar(sb),
      FUpdatingScrollBar(updating),
      FWheelDivisor(wheelDivisor),
      FKeepPlace(keepPlace) {
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    FTree->viewport()->installEventFilter(this);
    connect(FTree, &QTreeWidget::itemCollapsed, this, [this] { TreeCollapsedOrExpanded(); });
    connect(FTree, &QTreeWidget::itemExpanded, this, [this] { TreeCollapsedOrExpanded(); });
    connect(FBar, &TGScrollBar::mouseDown, this, [this] { BarMouseDown(); });
    connect(FBar, &TGScrollBar::mouseMove, this,
            [this](Qt::MouseButtons buttons, QPoint) { BarMouseMove(buttons); });
}

void TTreeScrollCoupling::UpdateTreeViewScrollBar() {
    if (FUpdatingScrollBar) return;
    TGuard guard(FUpdatingScrollBar);
    if (FTree->topLevelItemCount() == 0) {
        FBar->SetPosition(0);
        FBar->SetMax(0);
        return;
    }
    // Every update puts the bar and the tree back at the top; TreeCollapsedOrExpanded puts back
    // the old place when keepPlace is set.
    FBar->SetPosition(0);
    const int h = FTree->viewport()->height();
    const int H = GetTotalVisibleHeight(FTree);
    if (h < H) {
        // Example: 30 display rows with 10 fitting gives a maximum of 20, the first row shown when
        // the last one reaches the bottom.
        FBar->SetMax(GetTotalNodeCount(FTree) - GetTotalVisibleNodeCount(FTree, DefaultItemHeight));
        // Example: viewport 240, rows 720 high in all: the grip takes 33 percent.
        FBar->SetGripPersent(RoundHalfEven(h * 100.0 / H));
        FTree->scrollToItem(FTree->topLevelItem(0), QAbstractItemView::PositionAtTop);
    } else {
        FBar->SetMax(0);
    }
}

void TTreeScrollCoupling::SetTreeViewScrollPosition(int position) {
    if (FUpdatingScrollBar) return;
    // The position is clamped to 0..Max before the guard is set; the flag check above already
    // stops nested calls.
    FBar->SetPosition(qBound(0, position, FBar->Max()));
    TGuard guard(FUpdatingScrollBar);
    QTreeWidgetItem* node = FTree->topLevelItem(0);
    if (!node) return;
    // Walks Position rows down from the first; at the last display row it stops, so a short tree
    // ends on its last row.
    for (int i = 0; i < FBar->Position(); ++i) {
        QTreeWidgetItem* next = NextDisplayRow(FTree, node);
        if (!next) break;
        node = next;
    }
    // rows counted from the top: the view scrolls one row per step
    int row = 0;
    // In ScrollPerItem mode the tree's own scroll bar value is a row index, so the row count from
    // the top is the value it needs.
    for (QTreeWidgetItem* n = FTree->topLevelItem(0); n && n != node; n = NextDisplayRow(FTree, n)) ++row;
    FTree->verticalScrollBar()->setValue(row);
}

void TTreeScrollCoupling::BarMouseDown() {
    if (FUpdatingScrollBar) return;
    SetTreeViewScrollPosition(FBar->Position());
}

void TTreeScrollCoupling::BarMouseMove(Qt::MouseButtons buttons) {
    if (FUpdatingScrollBar || !(buttons & Qt::LeftButton)) return;
    SetTreeViewScrollPosition(FBar->Position());
}

void TTreeScrollCoupling::TreeWheel(int delta) {
    // Example: delta 120 with divisor 30 moves 4 rows; a positive delta moves toward the top.
    SetTreeViewScrollPosition(FBar->Position() - delta / FWheelDivisor);
}

void TTreeScrollCoupling::TreeCollapsedOrExpanded() {
    if (!FKeepPlace) {
        UpdateTreeViewScrollBar();
        return;
    }
    // The position is read before the update resets it to 0, then applied again and clamped to the
    // new maximum.
    const int pos = FBar->Position();
    UpdateTreeViewScrollBar();
    SetTreeViewScrollPosition(pos);
}

void TTreeScrollCoupling::TreeResized() { UpdateTreeViewScrollBar(); }

bool TTreeScrollCoupling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FTree->viewport() && event->type() == QEvent::Wheel) {
        TreeWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // The wheel event is used up here so the tree does not scroll by itself apart from the
        // bar.
        event->accept();
        return true;
    }
    // A resize is acted on but still passed on to the base filter.
    if (watched == FTree->viewport() && event->type() == QEvent::Resize) TreeResized();
    return QObject::eventFilter(watched, event);
}
