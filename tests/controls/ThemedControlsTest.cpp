/*
 * Checks the themed controls and the rounding they use. A button can toggle, and its fill, picture
 * and text colours follow its state. A scroll bar keeps its values in range, jumps on a press
 * beside the grip and moves in whole steps while dragged. A progress bar serves as a slider whose
 * value is rounded from the mouse position. Each test hosts the control in a shown widget, drives
 * it with QTest mouse events or sent enter and leave events, and reads the painted colours by
 * grabbing the widget.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "controls/Colors.h"
#include "controls/ImageList.h"
#include "controls/Rounding.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "controls/gscrollbar.h"

namespace {

// grab renders the widget into a pixmap, so pt is in the widget's own coordinates.
QColor PixelAt(QWidget& w, QPoint pt) { return w.grab().toImage().pixelColor(pt); }

// ---- rounding ---------------------------------------------------------------

struct RoundCase {
    double x;
    int expected;
};
class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};
// Only exact halves go to the even neighbour (2.5 to 2, -1.5 to -2); other values round to the
// nearest integer (0.8 to 1, -0.6 to -1).
TEST_P(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(GetParam().x), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{0.8, 1}, RoundCase{0.4, 0}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{-0.6, -1}));

// ---- button -------------------------------------------------------------------

class ButtonTest : public ::testing::Test {
protected:
    QWidget host;
    // Parented to host, which deletes it; a fresh button per test.
    TGButton* b = new TGButton(&host);
    void SetUp() override {
        host.resize(200, 200);
        // 40 x 40, so the point (20, 20) used by the tests is its middle in its own coordinates.
        b->setGeometry(10, 10, 40, 40);
        host.show();
    }
};

// With down fixing, each click flips Down before clicked is emitted, so the handler sees true on
// the first click and false on the second.
TEST_F(ButtonTest, ToggleFlipsDownBeforeTheClickHandler) {
    b->SetDownFixing(true);
    QList<bool> seen;
    QObject::connect(b, &TGButton::clicked, [&] { seen << b->Down(); });
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(seen, QList<bool>{true});
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    EXPECT_FALSE(b->Down());
}

// A release at (80, 80), outside the 40 x 40 button, clears Pressed but emits no second click.
TEST_F(ButtonTest, PlainButtonDoesNotToggleAndClicksOnlyWhenReleasedOverIt) {
    QSignalSpy spy(b, &TGButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(b->Down());
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(b->Pressed());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(spy.count(), 1);
}

// SetRadius keeps any value; painting clamps it, here to 30 on this 30 x 30 button and to 0 for a
// negative radius, which is why Radius is read after grab.
TEST_F(ButtonTest, RadiusIsClampedWhenPaintedAndKept) {
    b->resize(30, 30);
    b->SetRadius(100);
    b->grab();
    EXPECT_EQ(b->Radius(), 30);
    b->SetRadius(-5);
    b->grab();
    EXPECT_EQ(b->Radius(), 0);
}

// Down shows only on a toggle. A hover over a toggled-down button shows the focused colour, a
// press shows down again, and once up the normal brush is used. Disabled shows silver whatever the
// brush.
TEST_F(ButtonTest, FillFollowsTheState) {
    const QPoint mid(20, 20);
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(clControlNormal));
    b->SetDownFixing(true);
    b->SetDown(true);
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(clControlDown));
    // a toggled-down button under the mouse shows the focused colours
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(b, &enter);
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(clControlFocused));
    QTest::mousePress(b, Qt::LeftButton, {}, mid);
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(clControlDown));
    QTest::mouseRelease(b, Qt::LeftButton, {}, mid);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->Focused());
    b->SetColorNormalBrush(0x0000FF);
    b->SetDown(false);
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(0x0000FF));
    b->setEnabled(false);
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(clSilver));
}

// Hiding and showing again clears the hover, so the button paints at rest instead of keeping the
// focused colour.
TEST_F(ButtonTest, HiddenUnderTheMouseItShowsAtRestWhenShownAgain) {
    const QPoint mid(20, 20);
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(b, &enter);
    ASSERT_TRUE(b->Focused());
    host.hide();  // its dialog closes while the mouse is over it
    host.show();
    EXPECT_FALSE(b->Focused());
    EXPECT_EQ(PixelAt(*b, mid), ToQColor(clControlNormal));
}

// The fill of a button at rest: only a toggle button shows its down state.
struct RestFillCase {
    bool downFixing;
    bool down;
    TColor expected;
};
class ButtonRestFillTest : public ::testing::TestWithParam<RestFillCase> {};
// Down set without down fixing leaves the normal fill; only {true, true} shows clControlDown.
TEST_P(ButtonRestFillTest, DownShowsOnlyOnAToggle) {
    QWidget host;
    host.resize(100, 100);
    auto* b = new TGButton(&host);
    b->setGeometry(10, 10, 40, 40);
    host.show();
    b->SetDownFixing(GetParam().downFixing);
    b->SetDown(GetParam().down);
    EXPECT_EQ(PixelAt(*b, QPoint(20, 20)), ToQColor(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(States, ButtonRestFillTest,
                         ::testing::Values(RestFillCase{false, true, clControlNormal},
                                           RestFillCase{true, true, clControlDown},
                                           RestFillCase{true, false, clControlNormal},
                                           RestFillCase{false, false, clControlNormal}));

// A disabled button ignores the press and the hover alike.
TEST_F(ButtonTest, DisabledButtonNeitherTogglesNorHighlights) {
    b->SetDownFixing(true);
    b->setEnabled(false);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(b->Pressed());
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(b, &enter);
    EXPECT_FALSE(b->Focused());
}

// A 10 x 10 picture in a 40 x 40 button starts at (40 - 10) / 2 = 15, so x = 14 is the fill.
// Disabled without a disabled list, the picture is greyed, with equal red and green. With a
// disabled list, its picture is drawn unchanged.
TEST_F(ButtonTest, PictureIsCentredAndGreyedWhenDisabledWithoutADisabledList) {
    TImageList il(10, 10);
    QPixmap red(10, 10);
    red.fill(Qt::red);
    il.Add(red);
    b->SetImages(&il);
    b->SetImageIndex(0);
    EXPECT_EQ(PixelAt(*b, QPoint(20, 20)), QColor(Qt::red));
    EXPECT_EQ(PixelAt(*b, QPoint(14, 20)), ToQColor(clControlNormal));  // left of (40 - 10) div 2
    b->setEnabled(false);
    const QColor greyed = PixelAt(*b, QPoint(20, 20));
    EXPECT_NE(greyed, QColor(Qt::red));
    EXPECT_EQ(greyed.red(), greyed.green());  // grey
    TImageList dis(10, 10);
    QPixmap blue(10, 10);
    blue.fill(Qt::blue);
    dis.Add(blue);
    b->SetImagesDisabled(&dis);
    EXPECT_EQ(PixelAt(*b, QPoint(20, 20)), QColor(Qt::blue));
    b->SetImageIndex(1);  // out of range: no picture
    // With no picture, the disabled silver fill shows through.
    EXPECT_EQ(PixelAt(*b, QPoint(20, 20)), ToQColor(clSilver));
}

TEST_F(ButtonTest, DisabledTextUsesTheDisabledPen) {
    b->resize(120, 40);
    b->SetText(QStringLiteral("ЖЖЖЖЖ"));
    b->SetColorDisabledPen(0x0000FF);  // red
    b->setEnabled(false);
    const QImage img = b->grab().toImage();
    int red = 0, white = 0;
    // Counts pixels in the body: the disabled pen must draw over 20 reddish ones, and no
    // near-white pixel other than the silver fill may remain.
    for (int y = 8; y < 32; ++y)  // inside the rounded body
        for (int x = 20; x < 100; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60) ++red;
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && c != ToQColor(clSilver)) ++white;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(white, 0);
}

// The button's accessible name is its tooltip until it has text, then the text. A toggled-down
// button is both checkable and checked. The scroll bar reports the scroll-bar role, and the
// progress bar reports the slider role, named by its tooltip.
TEST_F(ButtonTest, AccessibleRoleAndName) {
    b->setToolTip(QStringLiteral("Меню"));
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->role(), QAccessible::Button);
    EXPECT_EQ(ai->text(QAccessible::Name), QStringLiteral("Меню"));
    b->SetText(QStringLiteral("OK"));
    EXPECT_EQ(ai->text(QAccessible::Name), QStringLiteral("OK"));
    b->SetDownFixing(true);
    b->SetDown(true);
    EXPECT_TRUE(ai->state().checkable);
    EXPECT_TRUE(ai->state().checked);

    TGScrollBar sb(&host);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&sb)->role(), QAccessible::ScrollBar);
    TGProgressBar pb(&host);
    pb.setToolTip(QStringLiteral("Громкость"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&pb)->role(), QAccessible::Slider);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&pb)->text(QAccessible::Name),
              QStringLiteral("Громкость"));
}

// ---- scroll bar ---------------------------------------------------------------

TEST(ScrollBarSetters, ClampAsDocumented) {
    // Lowering Max below Position pulls Position down, a negative Max becomes 0, Position stays
    // within 0..Max, and the grip size stays within 10..100.
    TGScrollBar sb;
    sb.SetPosition(4);
    sb.SetMax(2);
    EXPECT_EQ(sb.Position(), 2);
    sb.SetMax(-3);
    EXPECT_EQ(sb.Max(), 0);
    EXPECT_EQ(sb.Position(), 0);
    sb.SetMax(5);
    sb.SetPosition(9);
    EXPECT_EQ(sb.Position(), 5);
    sb.SetPosition(-1);
    EXPECT_EQ(sb.Position(), 0);
    sb.SetGripPersent(5);
    EXPECT_EQ(sb.GripPersent(), 10);
    sb.SetGripPersent(150);
    EXPECT_EQ(sb.GripPersent(), 100);
    TGProgressBar pb;
    pb.SetProgress(150);  // not clamped when set by the program
    EXPECT_EQ(pb.Progress(), 150);
}

class ScrollBarTest : public ::testing::TestWithParam<TGScrollBarOrientation> {
protected:
    QWidget host;
    TGScrollBar* sb = new TGScrollBar(&host);
    bool vertical() const { return GetParam() == sboVertical; }
    // a point at distance d along the bar, in its middle across
    QPoint At(int d) const { return vertical() ? QPoint(7, d) : QPoint(d, 7); }
    // A bar 100 long, 15 thick, with an 80 percent grip: the grip is 80 px and the free track 20
    // px. With Max 4 a step is 5 px, and position 2 puts the grip at 10..90.
    void SetUp() override {
        host.resize(200, 200);
        sb->SetOrientation(GetParam());
        sb->resize(vertical() ? QSize(15, 100) : QSize(100, 15));
        sb->SetGripPersent(80);
        sb->SetMax(4);
        sb->SetPosition(2);
        host.show();
    }
    int GripStart() const { return vertical() ? sb->GripRect().y() : sb->GripRect().x(); }
    int GripEnd() const {
        return vertical() ? sb->GripRect().y() + sb->GripRect().height()
                          : sb->GripRect().x() + sb->GripRect().width();
    }
};

// With Max 0 the grip fills the whole bar.
TEST_P(ScrollBarTest, GripSpansTenToNinety) {
    EXPECT_EQ(GripStart(), 10);
    EXPECT_EQ(GripEnd(), 90);
    sb->SetMax(0);
    EXPECT_EQ(sb->GripRect(), QRect(0, 0, sb->width(), sb->height()));
}

// A press before the grip shares the 10 px there among the 2 positions below; a press after it
// shares the 10 px after among the 2 above. The mouseDown handler already sees the new position,
// and a jump starts no drag.
TEST_P(ScrollBarTest, PressesBesideTheGripJump) {
    QList<int> seen;
    QObject::connect(sb, &TGScrollBar::mouseDown, [&] { seen << sb->Position(); });
    QTest::mousePress(sb, Qt::LeftButton, {}, At(5));
    QTest::mouseRelease(sb, Qt::LeftButton, {}, At(5));
    EXPECT_EQ(sb->Position(), 1);  // round(5 / (10 / 2))
    sb->SetPosition(2);
    QTest::mousePress(sb, Qt::LeftButton, {}, At(95));
    QTest::mouseRelease(sb, Qt::LeftButton, {}, At(95));
    EXPECT_EQ(sb->Position(), 3);  // 2 + round(5 / (10 / 2))
    EXPECT_EQ(seen, (QList<int>{1, 3}));  // the handler sees the new position
    EXPECT_FALSE(sb->Changing());
}

// A press on the grip starts a drag of 5 px a step. The move is measured from a start point, and
// each change of position moves that start point to the mouse, while a move that changes nothing
// leaves it, so 54 gives 0.8, one step, and 58 is 4 px from 54, one more.
TEST_P(ScrollBarTest, DragMovesInWholeSteps) {
    QTest::mousePress(sb, Qt::LeftButton, {}, At(50));
    EXPECT_TRUE(sb->Changing());
    QTest::mouseMove(sb, At(54));  // 4 / (20 / 4) = 0.8
    EXPECT_EQ(sb->Position(), 3);
    QTest::mouseMove(sb, At(56));  // 2 px: 0.4, keeps the start point
    EXPECT_EQ(sb->Position(), 3);
    QTest::mouseMove(sb, At(58));  // 4 px from the start point
    EXPECT_EQ(sb->Position(), 4);
    QTest::mouseMove(sb, At(99));  // beyond Max: clamped
    EXPECT_EQ(sb->Position(), 4);
    QTest::mouseRelease(sb, Qt::LeftButton, {}, At(99));
    EXPECT_FALSE(sb->Changing());
}

// A press exactly on the grip's border counts as neither on the grip nor beside it.
TEST_P(ScrollBarTest, PressOnTheGripEdgeNeitherDragsNorJumps) {
    QTest::mousePress(sb, Qt::LeftButton, {}, At(10));
    EXPECT_FALSE(sb->Changing());
    EXPECT_EQ(sb->Position(), 2);
}

// Hovering over the grip focuses the bar, moving beside it unfocuses it, and a disabled bar
// ignores a press.
TEST_P(ScrollBarTest, HoverAndDisabled) {
    QTest::mouseMove(sb, At(50));
    EXPECT_TRUE(sb->Focused());
    QTest::mouseMove(sb, At(5));
    EXPECT_FALSE(sb->Focused());
    sb->setEnabled(false);
    QTest::mousePress(sb, Qt::LeftButton, {}, At(5));
    EXPECT_EQ(sb->Position(), 2);
}

// Dragged from 50: 0 is 10 steps back, clamped to 0; 100 is 10 steps on, clamped to 4; -1, 101 and
// beyond are outside the bar and leave position 2.
TEST_P(ScrollBarTest, DragReachesBothEndsButNotBeyondTheBar) {
    // From the grip's middle at 50, one step is 5 pixels: both ends of the bar
    // still count, a pixel beyond them leaves the position.
    const struct {
        int to;
        int expected;
    } drags[] = {{-1, 2}, {101, 2}, {-40, 2}, {140, 2}, {0, 0}, {100, 4}};
    for (const auto& d : drags) {
        sb->SetPosition(2);
        QTest::mousePress(sb, Qt::LeftButton, {}, At(50));
        QTest::mouseMove(sb, At(d.to));
        EXPECT_EQ(sb->Position(), d.expected) << "dragged to " << d.to;
        QTest::mouseRelease(sb, Qt::LeftButton, {}, At(d.to));
    }
    sb->SetPosition(2);
    QTest::mousePress(sb, Qt::LeftButton, {}, At(50));
    QTest::mouseMove(sb, At(140));
    // The move to 140 changed nothing, so 54 is still measured from 50.
    QTest::mouseMove(sb, At(54));  // the start point is still 50: one step
    EXPECT_EQ(sb->Position(), 3);
    QTest::mouseRelease(sb, Qt::LeftButton, {}, At(54));
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScrollBarTest, ::testing::Values(sboVertical, sboHorizontal));

// A press that does not land inside the bar (it reaches the bar while another
// mouse button holds the grip) leaves the position alone, also where the
// stretch before or after the grip is empty.
struct PressOutsideCase {
    const char* name;
    TGScrollBarOrientation orientation;
    int length;
    int gripPersent;
    int max;
    int position;
    int along;  // the press, along the bar
    int across;  // and across it (the bar is 15 thick)
    bool holdGrip;  // the left button holds the grip first
    int expected;
};
class ScrollBarPressOutsideTest : public ::testing::TestWithParam<PressOutsideCase> {};
// The right-button press is the one checked, optionally while the left button holds the grip. In
// ShortTrackAfter the 10 px bar ends before 12, in BesideTheBar 20 is beyond the 15 px thickness,
// and InsideStillJumps shows that a press inside the bar before the grip still jumps, to 1.
TEST_P(ScrollBarPressOutsideTest, LeavesThePosition) {
    const PressOutsideCase& c = GetParam();
    const bool vertical = c.orientation == sboVertical;
    // Maps a point along and across the bar to widget coordinates for either orientation.
    auto at = [&](int along, int across) {
        return vertical ? QPoint(across, along) : QPoint(along, across);
    };
    QWidget host;
    host.resize(200, 200);
    auto* sb = new TGScrollBar(&host);
    sb->SetOrientation(c.orientation);
    sb->resize(vertical ? QSize(15, c.length) : QSize(c.length, 15));
    sb->SetGripPersent(c.gripPersent);
    sb->SetMax(c.max);
    sb->SetPosition(c.position);
    host.show();
    if (c.holdGrip) {
        const QRect g = sb->GripRect();
        QTest::mousePress(sb, Qt::LeftButton, {}, g.center());
        ASSERT_TRUE(sb->Changing());
    }
    QTest::mousePress(sb, Qt::RightButton, {}, at(c.along, c.across));
    EXPECT_EQ(sb->Position(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarPressOutsideTest,
    ::testing::Values(
        PressOutsideCase{"FullGripBefore", sboVertical, 100, 100, 4, 2, -5, 7, false, 2},
        PressOutsideCase{"FullGripAfter", sboVertical, 100, 100, 4, 2, 105, 7, false, 2},
        PressOutsideCase{"FullGripAfterHorizontal", sboHorizontal, 100, 100, 4, 2, 105, 7, false, 2},
        PressOutsideCase{"FullGripHeld", sboVertical, 100, 100, 4, 2, -5, 7, true, 2},
        PressOutsideCase{"ShortTrackAfter", sboVertical, 10, 80, 100, 99, 12, 7, false, 99},
        PressOutsideCase{"BeforeTheBar", sboVertical, 100, 80, 4, 2, -5, 7, true, 2},
        PressOutsideCase{"AfterTheBar", sboHorizontal, 100, 80, 4, 2, 105, 7, true, 2},
        PressOutsideCase{"BesideTheBar", sboVertical, 100, 80, 4, 2, 5, 20, false, 2},
        PressOutsideCase{"InsideStillJumps", sboVertical, 100, 80, 4, 2, 5, 7, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- slider -----------------------------------------------------------------

class SliderTest : public ::testing::Test {
protected:
    QWidget host;
    TGProgressBar* pb = new TGProgressBar(&host);
    void SetUp() override {
        host.resize(200, 100);
        // 100 x 32: the knob is 32 x 32, so it travels 68 px, and at progress 0 its centre is x =
        // 16.
        pb->setGeometry(0, 0, 100, 32);
        host.show();
    }
};

// A press at 50 is beside the knob at 0..32: the knob centres there, (50 - 16) * 100 / 68 = 50,
// and no drag starts. At 99 the value 122 is clamped to 100.
TEST_F(SliderTest, PressBesideTheKnobCentresItUnderTheMouse) {
    EXPECT_EQ(pb->KnobRect(), QRect(0, 0, 32, 32));
    QList<int> seen;
    QObject::connect(pb, &TGProgressBar::mouseDown, [&] { seen << pb->Progress(); });
    QTest::mousePress(pb, Qt::LeftButton, {}, QPoint(50, 16));
    EXPECT_EQ(pb->Progress(), 50);  // round((50 - 16) * 100 / 68)
    EXPECT_EQ(seen, QList<int>{50});
    EXPECT_FALSE(pb->Changing());
    QTest::mouseRelease(pb, Qt::LeftButton, {}, QPoint(50, 16));
    QTest::mousePress(pb, Qt::LeftButton, {}, QPoint(99, 16));
    EXPECT_EQ(pb->Progress(), 100);  // clamped
    QTest::mouseRelease(pb, Qt::LeftButton, {}, QPoint(99, 16));
}

// At progress 50 the knob starts at 0.5 * 68 = 34. A press on the knob starts a drag without
// changing the value, and moves then set it from the mouse's x. After release, hovering over the
// knob, now at 0..32, focuses the slider.
TEST_F(SliderTest, DragOfTheKnobFollowsTheMouse) {
    pb->SetProgress(50);
    EXPECT_EQ(pb->KnobRect(), QRect(34, 0, 32, 32));
    QTest::mousePress(pb, Qt::LeftButton, {}, QPoint(50, 16));
    EXPECT_TRUE(pb->Changing());
    EXPECT_EQ(pb->Progress(), 50);
    QTest::mouseMove(pb, QPoint(33, 16));  // (33 - 16) * 100 / 68 = 25
    EXPECT_EQ(pb->Progress(), 25);
    QTest::mouseMove(pb, QPoint(-40, 16));
    EXPECT_EQ(pb->Progress(), 0);
    QTest::mouseRelease(pb, Qt::LeftButton, {}, QPoint(0, 16));
    EXPECT_FALSE(pb->Changing());
    QTest::mouseMove(pb, QPoint(16, 16));
    EXPECT_TRUE(pb->Focused());
}

// Progress from a press beside the knob, or from a drag of the knob, on the
// 100 x 32 slider: round((X - 16) x 100 / 68), halves to even, clamped.
struct SliderCase {
    int progress;  // before: places the knob
    bool drag;     // press on the knob, then move to X
    int x;
    int expected;
};
class SliderPositionTest : public ::testing::TestWithParam<SliderCase> {};
// A drag first presses the knob's centre. A plain press must land outside the knob, border
// excluded by StrictlyInside, or it would start a drag instead.
TEST_P(SliderPositionTest, ProgressIsRoundedFromX) {
    const SliderCase& c = GetParam();
    QWidget host;
    host.resize(200, 100);
    auto* pb = new TGProgressBar(&host);
    pb->setGeometry(0, 0, 100, 32);
    host.show();
    pb->SetProgress(c.progress);
    if (c.drag) {
        QTest::mousePress(pb, Qt::LeftButton, {}, pb->KnobRect().center());
        ASSERT_TRUE(pb->Changing());
        QTest::mouseMove(pb, QPoint(c.x, 16));
    } else {
        ASSERT_FALSE(StrictlyInside(pb->KnobRect(), QPoint(c.x, 16)));
        QTest::mousePress(pb, Qt::LeftButton, {}, QPoint(c.x, 16));
    }
    EXPECT_EQ(pb->Progress(), c.expected);
    QTest::mouseRelease(pb, Qt::LeftButton, {}, QPoint(c.x, 16));
}
INSTANTIATE_TEST_SUITE_P(Cases, SliderPositionTest,
                         ::testing::Values(SliderCase{100, false, 20, 6},  // 5.88, not 5
                                           SliderCase{0, false, 52, 53},   // 52.94
                                           SliderCase{0, false, 51, 51},   // 51.47
                                           SliderCase{0, false, 84, 100},
                                           SliderCase{100, false, 10, 0},  // below 0: clamped
                                           SliderCase{50, true, 20, 6},
                                           SliderCase{50, true, 52, 53}));

// Disabled, a press at 80 leaves the value at 0.
TEST_F(SliderTest, DisabledIgnoresTheMouse) {
    pb->setEnabled(false);
    QTest::mousePress(pb, Qt::LeftButton, {}, QPoint(80, 16));
    EXPECT_EQ(pb->Progress(), 0);
}

}  // namespace
