// The results grid under the main menu's dimming layer in the real main
// window: the grid tints its own colours and the layer leaves it out, a press
// on it closes the menu. Result files in a temporary storage root, the
// scripted dialog kit, offscreen painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ScriptedDialogs.h"
#include "StoredResults.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "controls/Colors.h"
#include "quiz/StatGrid.h"
#include "WindowFixture.h"
#include "WindowParts.h"

namespace {

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

class ResultsUnderMenuTest : public WindowTest {
protected:
    ScopedDialogs& dlg = dialogs;

    void SetUp() override {
        WindowTest::SetUp();
        RegisterResultsPeople(*LessonOf(w));
    }
    void Enter() { LessonOf(w)->SetMode(mTeacherVictorinaStat); }

    QStringList Column(int c) const {
        QStringList out;
        for (int r = 1; r < ResultsOf(w)->Table.RowCount(); ++r) out << ResultsOf(w)->Table.Cell(c, r);
        return out;
    }
    QPoint HeaderCentre(int column) const {
        QHeaderView* h = Part<TStatGrid>(w, "StatSG")->horizontalHeader();
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }
    QImage Grab() { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A point of grid cell (column, row) in window coordinates, right of
    // its text.
    QPoint CellPoint(int column, int row) const {
        const QRect r = Part<TStatGrid>(w, "StatSG")->CellRect(column, row);
        return Part<TStatGrid>(w, "StatSG")->mapTo(&w, QPoint(r.right() - 4, r.center().y()));
    }
};

// ---- tint under the dimming layer -----------------------------------------------------

TEST_F(ResultsUnderMenuTest, GridTintsUnderTheMenuAndIsBackExactlyAfterIt) {
    StoreThreeResults(root);
    Enter();
    ASSERT_EQ(ResultsOf(w)->Table.RowCount(), 4);
    const QPoint ordinary = CellPoint(1, 2);  // row 1 is the current one
    const QPoint header = CellPoint(3, 0);
    const QPoint below = Part<TStatGrid>(w, "StatSG")->mapTo(&w, QPoint(Part<TStatGrid>(w, "StatSG")->width() / 2, Part<TStatGrid>(w, "StatSG")->height() - 30));
    const QRect gridRect = Part<TStatGrid>(w, "StatSG")->geometry();
    const QImage before = Grab();
    EXPECT_EQ(before.pixel(ordinary), Rgb(0x3E3E00));
    EXPECT_EQ(before.pixel(below), Rgb(0x3E3E00));
    EXPECT_EQ(before.pixel(header), Rgb(0x808000));

    MenuOf(w)->MenuGBClick();
    ASSERT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());
    const QImage dimmed = Grab();
    // the grid blends its own colours and the layer leaves it out: no double darkening
    EXPECT_EQ(dimmed.pixel(ordinary), Rgb(0x0D0D00));
    EXPECT_EQ(dimmed.pixel(below), Rgb(0x0D0D00));
    EXPECT_EQ(dimmed.pixel(header), Rgb(0x1C1C00));
    // everything else is under the layer: the top bar's left end, the tool
    // column and the results tool buttons included
    const QPoint covered[] = {{3, 3},
                              {30, 30},
                              {250, 30},
                              Button(w, "ToolStatGB")->geometry().center(),
                              Button(w, "ToolResultDeleteGB")->geometry().center(),
                              {30, 400},
                              {Label(w, "StatL")->geometry().center()},
                              {gridRect.left() - 1, gridRect.top() + 50},
                              {gridRect.left() + 50, gridRect.bottom() + 3}};
    for (const QPoint& p : covered) {
        const QColor a = before.pixelColor(p), b = dimmed.pixelColor(p);
        const auto dark = [](int v) { return v * 55 / 255.0; };
        EXPECT_NEAR(b.red(), dark(a.red()), 1.0) << p.x() << "," << p.y();
        EXPECT_NEAR(b.green(), dark(a.green()), 1.0) << p.x() << "," << p.y();
        EXPECT_NEAR(b.blue(), dark(a.blue()), 1.0) << p.x() << "," << p.y();
    }
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    MenuOf(w)->MenuHide(false);
    const QImage after = Grab();
    EXPECT_EQ(after.pixel(ordinary), Rgb(0x3E3E00));
    EXPECT_EQ(after.pixel(below), Rgb(0x3E3E00));
    EXPECT_EQ(after.copy(gridRect), before.copy(gridRect));
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Colors(), TStringGridColors{});
}

TEST_F(ResultsUnderMenuTest, LayerLeavesOutOnlyTheVisiblePartOfTheGrid) {
    Enter();
    const QRect g = Part<TStatGrid>(w, "StatSG")->geometry();
    // a control stacked over the grid's top-left corner stays covered
    QWidget over(&w);
    over.setGeometry(g.left(), g.top(), 100, 100);
    over.show();
    over.raise();
    MenuOf(w)->MenuGBClick();
    const QRegion mask = MenuOf(w)->ShadowBGRA->mask();
    EXPECT_TRUE(mask.contains(g.topLeft() + QPoint(50, 50)));
    EXPECT_FALSE(mask.contains(g.topLeft() + QPoint(150, 150)));
    EXPECT_TRUE(mask.contains(QPoint(5, 5)));
    // a resize moves the grid while the layer is up: the cut-out follows it
    w.resize(1400, 900);
    const QRect g2 = Part<TStatGrid>(w, "StatSG")->geometry();
    ASSERT_EQ(g2.bottom(), 900 - 11);
    EXPECT_FALSE(MenuOf(w)->ShadowBGRA->mask().contains(QPoint(g2.left() + 150, g2.bottom() - 5)));
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->mask().contains(QPoint(g2.left() + 150, g2.bottom() + 5)));
    MenuOf(w)->MenuHide(false);
}

TEST_F(ResultsUnderMenuTest, AGridHiddenWhileDimmedComesBackInItsOwnColours) {
    Enter();
    MenuOf(w)->MenuGBClick();
    LessonOf(w)->SetMode(mNone);  // as a dialog run from the menu may switch the mode
    MenuOf(w)->MenuHide(false);
    Enter();
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Colors(), TStringGridColors{});
}

// With the menu open the grid shows through the layer; a press on it closes
// the menu and then acts as usual, the wheel alone is held back.
enum class DimmedInput { ResultsHeader, StatisticsHeader, Row, Wheel };

struct DimmedCase {
    const char* name;
    DimmedInput input;
};

class DimmedGridTest : public ResultsUnderMenuTest, public ::testing::WithParamInterface<DimmedCase> {};

TEST_P(DimmedGridTest, APressClosesTheMenuAndActsTheWheelIsHeldBack) {
    const DimmedInput input = GetParam().input;
    StoreThreeResults(root);
    for (int i = 0; i < 40; ++i)  // more rows than the grid shows
        StoreResult(root, {i % 3, "Химия/Соли", qPrintable(QStringLiteral("2025-04-01 10-%1-00").arg(i, 2, 10, QChar('0'))),
               9, 12, i % 12});
    Enter();
    if (input == DimmedInput::StatisticsHeader) emit Button(w, "ToolStatGB")->clicked();
    MenuOf(w)->MenuGBClick();
    ASSERT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());

    QWidget* target = nullptr;
    QPoint at;  // in the window
    if (input == DimmedInput::Row) {
        at = CellPoint(3, 3);
        target = Part<TStatGrid>(w, "StatSG")->viewport();
    } else {
        QWidget* header = Part<TStatGrid>(w, "StatSG")->horizontalHeader()->viewport();
        at = header->mapTo(&w, HeaderCentre(input == DimmedInput::Wheel ? 3 : 2));
        target = input == DimmedInput::Wheel ? Part<TStatGrid>(w, "StatSG")->viewport() : header;
        if (input == DimmedInput::Wheel) at = CellPoint(3, 5);
    }
    // the press lands where the mouse is: on the grid, not on the layer
    ASSERT_EQ(w.childAt(at), target);
    const QPoint p = target->mapFrom(&w, at);
    if (input == DimmedInput::Wheel) {
        QWheelEvent e(QPointF(p), QPointF(target->mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        EXPECT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());  // the menu stays open
        EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->verticalScrollBar()->value(), 0);
        MenuOf(w)->MenuHide(false);
        QApplication::sendEvent(target, &e);  // undimmed, the same wheel scrolls
        EXPECT_GT(Part<TStatGrid>(w, "StatSG")->verticalScrollBar()->value(), 0);
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, p);
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_EQ(MenuOf(w)->MenuPanel, nullptr);
    switch (input) {
        case DimmedInput::ResultsHeader:  // the first click on a column: descending
            EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 2);
            EXPECT_FALSE(ResultsOf(w)->Table.StatSortUp);
            EXPECT_EQ(Column(2).first(), QStringLiteral("7Б"));
            break;
        case DimmedInput::StatisticsHeader:  // grouped by quiz
            EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 2);
            EXPECT_EQ(Column(0).size(), 2);
            break;
        default:
            EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 3);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, DimmedGridTest,
                         ::testing::Values(DimmedCase{"ResultsHeader", DimmedInput::ResultsHeader},
                                           DimmedCase{"StatisticsHeader", DimmedInput::StatisticsHeader},
                                           DimmedCase{"Row", DimmedInput::Row},
                                           DimmedCase{"Wheel", DimmedInput::Wheel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
