#pragma once

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
class TGScrollBar;

// Display rows of a tree view: the top-level nodes and the children of
// expanded nodes.
int GetTotalNodeHeight(const QTreeWidget* tv, QTreeWidgetItem* node);
int GetTotalVisibleHeight(const QTreeWidget* tv);
int GetTotalNodeCount(const QTreeWidget* tv);
int GetTotalVisibleNodeCount(const QTreeWidget* tv, int defaultItemHeight);
// The display row after node: its first child when expanded, else its next
// sibling, else the next sibling of the nearest ancestor that has one.
QTreeWidgetItem* NextDisplayRow(const QTreeWidget* tv, QTreeWidgetItem* node);

// Couples a tree view (its own scroll bars off) with a themed scroll bar
// whose Position counts display rows. One re-entrance guard, shared by all
// pairs of a window, keeps the two from calling each other back while they
// are being brought into line.
class TTreeScrollCoupling : public QObject {
    Q_OBJECT
public:
    // wheelDivisor: wheel delta per row (30: four rows a notch, 120: one).
    // keepPlace: collapse and expand keep the tree's place instead of
    // returning it to the top.
    TTreeScrollCoupling(QTreeWidget* tv, TGScrollBar* sb, bool& updating, int wheelDivisor,
                        bool keepPlace, QObject* parent = nullptr);

    QTreeWidget* Tree() const { return FTree; }
    TGScrollBar* Bar() const { return FBar; }
    // Row height assumed for an empty tree.
    int DefaultItemHeight = 24;

    void UpdateTreeViewScrollBar();
    void SetTreeViewScrollPosition(int position);

    // The handlers, public so that the window and tests can call them.
    void BarMouseDown();
    void BarMouseMove(Qt::MouseButtons buttons);
    void TreeWheel(int delta);
    void TreeCollapsedOrExpanded();
    void TreeResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* FTree;
    TGScrollBar* FBar;
    bool& FUpdatingScrollBar;
    int FWheelDivisor;
    bool FKeepPlace;
};
