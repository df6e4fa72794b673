/*
 * Tests TTreeScrollCoupling, which drives a separate TGScrollBar from a QTreeWidget. The bar's Max
 * is the number of display rows that do not fit, and a position scrolls the tree so that this row
 * is on top. Wheel notches move a number of rows set by a divisor. Expanding a row either keeps
 * the place or goes back to the top. A shared updating flag blocks syncing in both directions. The
 * free helpers that count visible rows and their pixel heights are checked too.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "controls/TreeScroll.h"
#include "controls/gscrollbar.h"

namespace {

// A borderless tree 120 px high with 24 px rows (five fit) beside its bar.
class TreeScrollTest : public ::testing::Test {
protected:
    QWidget host;
    QTreeWidget* tv = new QTreeWidget(&host);
    TGScrollBar* sb = new TGScrollBar(&host);
    // Passed to the coupling by reference, so a test can set it and watch the coupling hold still.
    bool updating = false;
    std::unique_ptr<TTreeScrollCoupling> coupling;

    void SetUp() override {
        host.resize(300, 300);
        tv->setFrameShape(QFrame::NoFrame);
        tv->setHeaderHidden(true);
        tv->setGeometry(0, 0, 200, 120);
        sb->setGeometry(200, 0, 15, 120);
        host.show();
    }
    // A new coupling is made in each test because the wheel divisor and keepPlace differ. With
    // divisor 120 a 120-delta notch moves one row; with 30 it moves four.
    void Couple(int wheelDivisor, bool keepPlace) {
        coupling = std::make_unique<TTreeScrollCoupling>(tv, sb, updating, wheelDivisor, keepPlace);
    }
    QTreeWidgetItem* Row(const QString& text, QTreeWidgetItem* parent = nullptr) {
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv);
        it->setText(0, text);
        // Rows are fixed at 24 px, so exactly five fit in the 120 px viewport.
        it->setSizeHint(0, QSize(100, 24));
        return it;
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i) Row(QString::number(i));
    }
    // The item at (5, 5) is the topmost visible row; an empty string means the tree shows nothing
    // there.
    QString TopText() const { return tv->itemAt(5, 5) ? tv->itemAt(5, 5)->text(0) : QString(); }
    void Wheel(int delta) {
        // The delta is vertical only. A negative delta scrolls down, as in the wheel test.
        QWheelEvent e(QPointF(10, 10), tv->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tv->viewport(), &e);
    }
};

TEST_F(TreeScrollTest, CountsDisplayRowsAndHeights) {
    Couple(120, true);
    Fill(3);
    auto* a = tv->topLevelItem(0);
    Row("a1", a);
    auto* a2 = Row("a2", a);
    Row("a2x", a2);
    Row("b1", tv->topLevelItem(1));
    // Only expanded rows count. Collapsed there are three top-level rows. Expanding a adds a1 and
    // a2, giving 5. Expanding a2 adds a2x, giving 6.
    EXPECT_EQ(GetTotalNodeCount(tv), 3);
    a->setExpanded(true);
    EXPECT_EQ(GetTotalNodeCount(tv), 5);
    a2->setExpanded(true);  // a, a1, a2, a2x, 1, 2
    EXPECT_EQ(GetTotalNodeCount(tv), 6);
    // a's height covers itself and its visible descendants, a1, a2 and a2x: 4 × 24 px.
    EXPECT_EQ(GetTotalNodeHeight(tv, a), 4 * 24);
    EXPECT_EQ(GetTotalVisibleHeight(tv), 6 * 24);
    // 120 px / 24 px gives 5 rows that fit.
    EXPECT_EQ(GetTotalVisibleNodeCount(tv, 24), 5);
    // The display row after a2x, the deepest last row under a, is the next top-level item, not a
    // sibling.
    EXPECT_EQ(NextDisplayRow(tv, tv->topLevelItem(0)->child(1)->child(0)), tv->topLevelItem(1));
}

TEST_F(TreeScrollTest, BarFollowsTheContent) {
    Couple(120, true);
    coupling->UpdateTreeViewScrollBar();  // empty tree
    EXPECT_EQ(sb->Max(), 0);
    EXPECT_EQ(sb->Position(), 0);
    Fill(4);  // everything fits
    coupling->UpdateTreeViewScrollBar();
    EXPECT_EQ(sb->Max(), 0);
    // When nothing overflows, the grip fills the whole 15 × 120 bar.
    EXPECT_EQ(sb->GripRect(), QRect(0, 0, 15, 120));
    Fill(6);  // ten rows, five fit: 120 of 240 px shown
    coupling->UpdateTreeViewScrollBar();
    // Max = 10 rows − 5 that fit = 5. The grip share is 120 / 240 px = 50 %.
    EXPECT_EQ(sb->Max(), 5);
    EXPECT_EQ(sb->GripPersent(), 50);
    // The coupling sets the flag only while it works and clears it again before returning.
    EXPECT_FALSE(updating);
}

TEST_F(TreeScrollTest, PositionScrollsByDisplayRows) {
    Couple(120, true);
    Fill(10);
    coupling->UpdateTreeViewScrollBar();
    coupling->SetTreeViewScrollPosition(3);
    EXPECT_EQ(sb->Position(), 3);
    EXPECT_EQ(TopText(), QStringLiteral("3"));
    // Any position past Max is clamped to it, and the tree scrolls to match.
    coupling->SetTreeViewScrollPosition(99);  // clamped to Max
    EXPECT_EQ(sb->Position(), 5);
    EXPECT_EQ(TopText(), QStringLiteral("5"));
    coupling->SetTreeViewScrollPosition(0);
    EXPECT_EQ(TopText(), QStringLiteral("0"));
}

TEST_F(TreeScrollTest, GuardStopsBothDirections) {
    Couple(120, true);
    Fill(10);
    coupling->UpdateTreeViewScrollBar();
    // With the flag set, SetTreeViewScrollPosition leaves the bar at 0. Below,
    // UpdateTreeViewScrollBar keeps Max at 5 even though there are now 20 rows.
    updating = true;
    coupling->SetTreeViewScrollPosition(3);
    EXPECT_EQ(sb->Position(), 0);
    Fill(10);
    coupling->UpdateTreeViewScrollBar();
    EXPECT_EQ(sb->Max(), 5);
    updating = false;
}

TEST_F(TreeScrollTest, WheelStepsPerNotch) {
    Couple(30, false);  // the slide list: four rows a notch
    Fill(20);
    coupling->UpdateTreeViewScrollBar();
    // 20 rows − 5 that fit = 15.
    EXPECT_EQ(sb->Max(), 15);
    // Divisor 30: one notch of 120 is 120 / 30 = 4 rows down.
    Wheel(-120);
    EXPECT_EQ(sb->Position(), 4);
    EXPECT_EQ(TopText(), QStringLiteral("4"));
    Wheel(60);  // half a notch: two rows back
    EXPECT_EQ(sb->Position(), 2);

    // A second coupling on the same tree and bar. TreeWheel is called on it directly, so only its
    // divisor of 120 applies: one notch moves from 2 to 3, and a delta of 100 stays under a notch
    // and moves nothing.
    TTreeScrollCoupling treeCoupling(tv, sb, updating, 120, true);  // the topic tree: one row
    treeCoupling.TreeWheel(-120);
    EXPECT_EQ(sb->Position(), 3);
    treeCoupling.TreeWheel(-100);  // less than a notch: nothing
    EXPECT_EQ(sb->Position(), 3);
}

TEST_F(TreeScrollTest, BarPressAndDragScrollTheTree) {
    Couple(120, true);
    Fill(10);
    // At position 0 the grip takes the top 60 px, so a press at y 110 lands below it and pages
    // down. The tree's top row must then match the bar's new position.
    coupling->UpdateTreeViewScrollBar();  // grip 60 px at 0..60
    QTest::mousePress(sb, Qt::LeftButton, {}, QPoint(7, 110));  // after the grip
    EXPECT_EQ(TopText(), QString::number(sb->Position()));
    EXPECT_GT(sb->Position(), 0);
    QTest::mouseRelease(sb, Qt::LeftButton, {}, QPoint(7, 110));
}

TEST_F(TreeScrollTest, ExpandKeepsPlaceOrReturnsToTop) {
    Couple(120, true);
    Fill(10);
    // Item 8 gets a hidden child. Expanding it adds an 11th display row, so Max becomes 6.
    Row("x", tv->topLevelItem(8));
    coupling->UpdateTreeViewScrollBar();
    coupling->SetTreeViewScrollPosition(4);
    tv->topLevelItem(8)->setExpanded(true);  // the tree keeps its place
    EXPECT_EQ(sb->Max(), 6);
    EXPECT_EQ(sb->Position(), 4);
    EXPECT_EQ(TopText(), QStringLiteral("4"));

    // The first coupling is destroyed before the keepPlace-false one is made. Its Max of 6 is
    // still on the bar, so position 4 is accepted. Collapsing then sends both the bar and the tree
    // back to the top.
    coupling.reset();
    Couple(30, false);  // the list returns to the top
    coupling->SetTreeViewScrollPosition(4);
    tv->topLevelItem(8)->setExpanded(false);
    EXPECT_EQ(sb->Position(), 0);
    EXPECT_EQ(TopText(), QStringLiteral("0"));
}

TEST_F(TreeScrollTest, ResizeUpdatesTheBar) {
    Couple(120, true);
    Fill(10);
    coupling->UpdateTreeViewScrollBar();
    EXPECT_EQ(sb->Max(), 5);
    // At 240 px all ten 24 px rows fit. Max drops to 0 on the resize itself, with no explicit
    // update call.
    tv->resize(200, 240);
    EXPECT_EQ(sb->Max(), 0);
}

}  // namespace
