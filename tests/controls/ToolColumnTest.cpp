/*
 * Tests TToolColumn, a column of tool buttons placed under a 60 px top bar. Show lays out a set of
 * buttons and the column's own Save and Print buttons in groups split by Gap items, and hides
 * every button not in the set. Save and Print call the target passed with the latest Show. Append
 * adds a button under the set on screen, or shows it alone. SetBottomStrip shortens the column
 * while the strip is visible, and Place lays it out again after the strip changes.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include "controls/Shapes.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"

namespace {

// Each call is written as "<name> save" or "<name> print" into one shared list, so a test can
// check which target got a click and in what order.
struct RecordingTarget : TToolFileTarget {
    QString Name;
    QStringList& Log;
    RecordingTarget(const char* name, QStringList& log) : Name(QString::fromLatin1(name)), Log(log) {}
    void SaveToFile() override { Log << Name + QStringLiteral(" save"); }
    void Print() override { Log << Name + QStringLiteral(" print"); }
};

class ToolColumnTest : public ::testing::Test {
protected:
    QWidget window;
    TToolColumn* column = nullptr;
    TGButton* a = nullptr;
    TGButton* b = nullptr;
    // Declared before board and grid, which hold a reference to it, so it is built first and
    // destroyed last.
    QStringList log;
    RecordingTarget board{"board", log};
    RecordingTarget grid{"grid", log};
    // Save and Print are created by the column itself, so the test finds them by object name
    // anywhere under the window.
    TGButton* Column(const char* name) { return window.findChild<TGButton*>(QString::fromLatin1(name)); }
    void SetUp() override {
        window.resize(1280, 700);
        // With 60 the panel starts at y 60 and fills the rest of the 700 px window, so it is 640
        // px high.
        column = new TToolColumn(&window, 60);
        a = column->NewButton("ToolAGB", QStringLiteral("A"), QStringLiteral("a"), {});
        b = column->NewButton("ToolBGB", QStringLiteral("B"), QStringLiteral("b"), {});
    }
};

TEST_F(ToolColumnTest, ASetIsLaidOutInGroupsAndHidesTheRest) {
    column->Show({a, TToolItem::Save, TToolItem::Gap, TToolItem::Print}, &board);
    EXPECT_TRUE(column->Shown());
    EXPECT_EQ(window.findChild<TFilledRect*>("ToolsP")->geometry(), QRect(0, 60, 60, 640));
    // 10 below the top bar, 3 within a group, 10 between groups
    EXPECT_EQ(a->geometry(), QRect(16, 70, 30, 30));
    // Save follows a in the same group: 70 + 30 + 3 = 103.
    EXPECT_EQ(Column("ToolSaveGB")->y(), 103);
    // The Gap starts a new group: 103 + 30 + 10 = 143.
    EXPECT_EQ(Column("ToolPrintGB")->y(), 143);
    EXPECT_TRUE(b->isHidden());

    // A second Show replaces the whole set, and the new set starts again at y 70.
    column->Show({b}, &grid);
    EXPECT_TRUE(a->isHidden());
    EXPECT_TRUE(Column("ToolSaveGB")->isHidden());
    EXPECT_EQ(b->y(), 70);
    column->Hide();
    EXPECT_FALSE(column->Shown());
    EXPECT_TRUE(b->isHidden());
}

// Each click goes to the target of the Show that came before it, not to the target that was
// current when the buttons were made.
TEST_F(ToolColumnTest, SaveAndPrintServeThePartThatShowedItsSet) {
    column->Show({a, TToolItem::Save, TToolItem::Print}, &board);
    emit Column("ToolSaveGB")->clicked();
    column->Show({TToolItem::Save, TToolItem::Print, b}, &grid);
    emit Column("ToolPrintGB")->clicked();
    emit Column("ToolSaveGB")->clicked();
    EXPECT_EQ(log, (QStringList{"board save", "grid print", "grid save"}));
}

TEST_F(ToolColumnTest, AnAppendedButtonStandsUnderTheSetOrAlone) {
    TGButton* c = column->NewButton("ToolCGB", QStringLiteral("C"), QStringLiteral("c"), {});
    column->Show({a, TToolItem::Save}, &board);
    column->Append(c);
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(c->y(), 103 + 30 + 10);  // a group of its own under the save button
    EXPECT_FALSE(a->isHidden());
    // No set on screen: the column shows with it alone.
    column->Hide();
    column->Append(c);
    EXPECT_TRUE(column->Shown());
    EXPECT_EQ(c->y(), 70);
    EXPECT_TRUE(a->isHidden());
    // Appended twice, it stays where it is.
    column->Append(c);
    EXPECT_EQ(c->y(), 70);
    // The next set shown drops it.
    column->Show({b}, &grid);
    EXPECT_TRUE(c->isHidden());
}

// The strip starts at y 650, so the column runs from 60 to 650, which is 590 px. Once the strip is
// hidden and Place runs, it reaches the window bottom again, 640 px.
TEST_F(ToolColumnTest, EndsAboveTheStripWhileItShows) {
    QWidget strip(&window);
    strip.setGeometry(0, 650, 1280, 50);
    column->SetBottomStrip(&strip);
    column->Show({a}, &board);
    EXPECT_EQ(window.findChild<TFilledRect*>("ToolsP")->height(), 590);
    strip.hide();
    column->Place();
    EXPECT_EQ(window.findChild<TFilledRect*>("ToolsP")->height(), 640);
}

}  // namespace
