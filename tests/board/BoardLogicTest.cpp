/*
 * Tests the board's pure geometry and drawing helpers: swipe detection, handle areas and move or
 * resize of floating objects, scaling pictures into images, frames and print pages, half-even
 * rounding, arrow heads and word-wrapped text. Most are table-driven parametrised tests whose
 * cases sit on exact boundaries, such as 79 against 80 pixels of drag or a width of 50 against 51,
 * so a one-pixel change in a helper fails them. DrawBitmap is also used to shape the image whose
 * size FitBoardInFrame then places. TextWrapTest draws with a fixed-width font on a white image
 * and checks which regions received ink.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cfenv>

#include "board/BoardLogic.h"
#include "board/BoardTypes.h"
#include "controls/Colors.h"
#include "controls/TextPaint.h"

namespace {

// One drag along one axis: the press coordinate, the release coordinate and the swipe it must
// give.
struct SwipeCase {
    int start;
    int release;
    TSwipe expected;
};

class SwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTest, NeedsEightyPixels) {
    EXPECT_EQ(EvaluateSwipe(GetParam().start, GetParam().release), GetParam().expected);
}

// From 300, a move of 80 or more towards smaller values gives Next (220, 100) and towards larger
// values gives Prev (380); 79 either way (221, 379) or no move gives None.
INSTANTIATE_TEST_SUITE_P(Drags, SwipeTest,
                         ::testing::Values(SwipeCase{300, 221, TSwipe::None},
                                           SwipeCase{300, 220, TSwipe::Next},
                                           SwipeCase{300, 100, TSwipe::Next},
                                           SwipeCase{300, 379, TSwipe::None},
                                           SwipeCase{300, 380, TSwipe::Prev},
                                           SwipeCase{300, 300, TSwipe::None}));

struct HandleCase {
    QPoint p;
    THandle handle;
};

class HandleTest : public ::testing::TestWithParam<HandleCase> {};

// An object of 100 x 80; the handle band is 15 pixels wide.
TEST_P(HandleTest, AreaUnderTheMouse) { EXPECT_EQ(HandleAt(QSize(100, 80), GetParam().p), GetParam().handle); }

// The left and top bands cover 0..14 and the right and bottom bands start at 86 and 66; a point in
// two bands is a corner, in one an edge, in neither the centre, and x = 100 lies outside the
// 100-wide object.
INSTANTIATE_TEST_SUITE_P(
    Areas, HandleTest,
    ::testing::Values(HandleCase{{14, 14}, posLT}, HandleCase{{0, 0}, posLT}, HandleCase{{15, 14}, posT},
                      HandleCase{{14, 15}, posL}, HandleCase{{86, 14}, posRT}, HandleCase{{85, 14}, posT},
                      HandleCase{{86, 66}, posRB}, HandleCase{{99, 79}, posRB}, HandleCase{{14, 66}, posLB},
                      HandleCase{{50, 66}, posB}, HandleCase{{86, 40}, posR}, HandleCase{{15, 15}, posCenter},
                      HandleCase{{85, 65}, posCenter}, HandleCase{{50, 40}, posCenter},
                      HandleCase{{85, 66}, posB}, HandleCase{{86, 65}, posR},
                      HandleCase{{100, 40}, posNone}));

// The centre handle moves by the mouse delta with no clamp: press (50, 50) to (-150, 60) is (-200,
// +10), so the left goes from 100 to -100 and the top to 110.
TEST(MoveAndResizeTest, CentreMovesWithoutLimit) {
    const QRect g(100, 100, 200, 100);
    EXPECT_EQ(MoveAndResize(g, posCenter, {50, 50}, g.size(), {-150, 60}), QRect(-100, 110, 200, 100));
}

struct ResizeCase {
    THandle handle;
    QPoint mouse;  // press at (s) below
    QRect expected;
};

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

// An object of 100 x 100 at (100, 100); pressed at its corner area points.
TEST_P(ResizeTest, StopsAboveFiftyPixels) {
    const QRect g(100, 100, 100, 100);
    const THandle h = GetParam().handle;
    // The press point lies in the handle's own area: x is 5 for left handles and 95 otherwise, y
    // is 5 for top handles and 95 otherwise.
    const QPoint s(h == posL || h == posLT || h == posLB ? 5 : 95, h == posT || h == posLT || h == posRT ? 5 : 95);
    EXPECT_EQ(MoveAndResize(g, h, s, g.size(), GetParam().mouse), GetParam().expected);
}

// A move that would leave a side of 50 or less is refused for that axis only, which keeps its old
// value; for posRB (95, 95) to (145, 45) the width grows to 150 while the height of 50 is refused
// and stays 100; for posLT (5, 5) to (-15, -25) the left and top move by -20 and -30, giving 120 x
// 130 at (80, 70).
INSTANTIATE_TEST_SUITE_P(
    Edges, ResizeTest,
    ::testing::Values(
        // right edge: 95 -> 46 leaves 51, 95 -> 45 would leave 50
        ResizeCase{posR, {46, 95}, QRect(100, 100, 51, 100)},
        ResizeCase{posR, {45, 95}, QRect(100, 100, 100, 100)},
        ResizeCase{posR, {195, 95}, QRect(100, 100, 200, 100)},
        // left edge: 5 -> 54 leaves 51, 5 -> 55 would leave 50
        ResizeCase{posL, {54, 95}, QRect(149, 100, 51, 100)},
        ResizeCase{posL, {55, 95}, QRect(100, 100, 100, 100)},
        ResizeCase{posT, {5, 54}, QRect(100, 149, 100, 51)},
        ResizeCase{posB, {95, 45}, QRect(100, 100, 100, 100)},
        // a corner moves both ways, each part on its own
        ResizeCase{posRB, {145, 45}, QRect(100, 100, 150, 100)},
        ResizeCase{posLT, {-15, -25}, QRect(80, 70, 120, 130)}));

// With true the destination takes the source's proportions inside its own size: 1600 x 400 in 800
// x 600 scales by 0.5 to 800 x 200, and 400 x 1600 is limited by the height, 0.375, giving 150 x
// 600.
TEST(DrawBitmapTest, ResizeKeepsTheSourceProportions) {
    QImage src(1600, 400, QImage::Format_RGB32);
    src.fill(Qt::red);
    QImage dst(800, 600, QImage::Format_RGB32);
    DrawBitmap(dst, src, true);
    EXPECT_EQ(dst.size(), QSize(800, 200));
    EXPECT_EQ(dst.pixelColor(400, 100), QColor(Qt::red));

    QImage tall(400, 1600, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    QImage dst2(800, 600, QImage::Format_RGB32);
    DrawBitmap(dst2, tall, true);
    EXPECT_EQ(dst2.size(), QSize(150, 600));

    QImage dst3(800, 600, QImage::Format_RGB32);
    // With false the source is stretched, so the tall blue picture covers even the top-right
    // corner.
    DrawBitmap(dst3, tall, false);  // stretched over the whole destination
    EXPECT_EQ(dst3.size(), QSize(800, 600));
    EXPECT_EQ(dst3.pixelColor(790, 10), QColor(Qt::blue));
}

TEST(DrawBitmapTest, EmptySourceLeavesTheDestination) {
    QImage dst(10, 10, QImage::Format_RGB32);
    dst.fill(Qt::white);
    // A null source leaves the destination's size alone.
    DrawBitmap(dst, QImage(), true);
    EXPECT_EQ(dst.size(), QSize(10, 10));
}

TEST(DrawBitmapTest, ScaledPictureIsSmoothed) {
    // a black and a white pixel stretched over 200 x 100: a gradient between them
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixelColor(0, 0, Qt::black);
    src.setPixelColor(1, 0, Qt::white);
    QImage dst(200, 100, QImage::Format_RGB32);
    DrawBitmap(dst, src, false);
    // Every middle pixel lies strictly between black and white and brightness rises from left to
    // right, which a nearest-pixel scale would not give.
    for (int x = 70; x <= 130; ++x) {
        const int v = dst.pixelColor(x, 50).red();
        EXPECT_GT(v, 0) << x;
        EXPECT_LT(v, 255) << x;
    }
    EXPECT_LT(dst.pixelColor(80, 50).red(), dst.pixelColor(120, 50).red());
}

TEST(DrawBitmapTest, SameSizeIsCopiedPixelForPixel) {
    QImage src(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.setPixel(x, y, qRgb((x * 37 + y) & 0xFF, (y * 53) & 0xFF, ((x ^ y) * 11) & 0xFF));
    QImage dst(64, 48, QImage::Format_RGB32);
    dst.fill(Qt::white);
    DrawBitmap(dst, src, true);
    EXPECT_EQ(dst, src);
}

struct FitCase {
    QSize picture;
    QRect board;
};

class FitBoardTest : public ::testing::TestWithParam<FitCase> {};

// FitBoardInFrame centres the bitmap's size in the 800 x 600 frame at (60, 60): 800 x 200 goes to
// top 60 + 200 = 260, 150 x 600 to left 60 + 325 = 385, and 400 x 300 already has the frame's
// shape and fills it.
TEST_P(FitBoardTest, BoardIsCentredInTheFrame) {
    const QRect frame(60, 60, 800, 600);
    QImage bmp(frame.size(), QImage::Format_RGB32);
    QImage pic(GetParam().picture, QImage::Format_RGB32);
    pic.fill(Qt::black);
    DrawBitmap(bmp, pic, true);
    EXPECT_EQ(FitBoardInFrame(frame, bmp.size()), GetParam().board);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FitBoardTest,
                         ::testing::Values(FitCase{{1600, 400}, QRect(60, 260, 800, 200)},
                                           FitCase{{400, 1600}, QRect(385, 60, 150, 600)},
                                           FitCase{{400, 300}, QRect(60, 60, 800, 600)}));

TEST(FitInsertTest, PictureTakesHalfTheLimitingSide) {
    // frame 800 x 600: a wide picture is limited by the width, a tall one by the height
    EXPECT_EQ(FitInsertImage(QRect(60, 60, 800, 600), QSize(1600, 400)), QRect(60 + 200, 60 + 250, 400, 100));
    EXPECT_EQ(FitInsertImage(QRect(60, 60, 800, 600), QSize(300, 600)), QRect(60 + 325, 60 + 150, 150, 300));
    // a wide picture in a frame of other proportions: 400 x 160
    EXPECT_EQ(FitInsertImage(QRect(0, 0, 800, 600), QSize(5, 2)).size(), QSize(400, 160));
    // Half of 801 x 601 is 400.5 x 300.5 and the offsets are 200.5 and 150.5; each half lands on
    // its even neighbour, 400, 300, 200 and 150.
    EXPECT_EQ(FitInsertText(QRect(60, 60, 801, 601), QSize(801, 601)), QRect(60 + 200, 60 + 150, 400, 300));
}

TEST(PrintTargetTest, KeepsProportionsFromTheTopLeft) {
    // The picture is scaled to fit the page from the top-left corner: 200 x 400 scales by 2.5 to
    // 500 x 1000, and 1220 x 640 scales by 1400 / 1220 to a height of 734.4, rounded to 734.
    EXPECT_EQ(PrintTarget(QSize(1400, 1000), QSize(200, 400)), QRect(0, 0, 500, 1000));  // tall: right part blank
    EXPECT_EQ(PrintTarget(QSize(1400, 1000), QSize(1220, 640)), QRect(0, 0, 1400, 734));
    // Halves go to the even neighbour: 2.5 to 2 and 3.5 to 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

// The board rounds the same way as every other control, whatever rounding
// mode the floating-point unit was left in by other code.
TEST(BoardRoundingTest, HalfPixelOffsetsGoToTheEvenNeighbourInAnyRoundingMode) {
    // The mode is restored right after the two calls, so only FitBoardInFrame runs in the changed
    // mode and the checks and later tests do not.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TONEAREST}) {
        std::fesetround(mode);
        // a picture one row too low for the frame: the half-pixel offset rounds to 0
        const QRect r = FitBoardInFrame(QRect(0, 0, 800, 600), QSize(800, 599));
        // a tall picture: the left offset of 49.5 rounds to 50
        const QRect t = FitBoardInFrame(QRect(0, 0, 400, 602), QSize(1, 2));
        std::fesetround(saved);
        EXPECT_EQ(r, QRect(0, 0, 800, 599)) << mode;
        EXPECT_EQ(t, QRect(50, 0, 301, 602)) << mode;
    }
}

// The name labels the case in test names and failure output; the two arms may come back in either
// order.
struct ArmsCase {
    const char* name;
    QPoint from, to;
    int size;
    QPoint arm1, arm2;  // in either order
};

// gtest prints a parameter through this overload, so a failing case shows its name instead of raw
// bytes.
void PrintTo(const ArmsCase& c, std::ostream* os) { *os << c.name; }

class ArrowArmsTest : public ::testing::TestWithParam<ArmsCase> {};

// Arms 5 x size long at 45 degrees either side of the shaft, pointing back
// from the tip, offsets truncated towards zero (size 1: 3.54 -> 3, 4.74 -> 4).
TEST_P(ArrowArmsTest, EndsAreExact) {
    const ArmsCase& c = GetParam();
    const auto arms = ArrowArms(c.from, c.to, c.size);
    ASSERT_TRUE(arms.has_value());
    const bool same = arms->first == c.arm1 && arms->second == c.arm2;
    const bool swapped = arms->first == c.arm2 && arms->second == c.arm1;
    EXPECT_TRUE(same || swapped) << arms->first.x() << "," << arms->first.y() << "  "
                                 << arms->second.x() << "," << arms->second.y();
}

// For size 3 the arm is 15 long, and 15 x 0.707 = 10.6 truncates to 10, giving (190, 90) and (190,
// 110) for Right3; for Down10, 50 x 0.707 = 35.4 gives 35; DownByOne3 shows that a shaft one pixel
// long still gives a full head, since only its direction counts.
INSTANTIATE_TEST_SUITE_P(
    Directions, ArrowArmsTest,
    ::testing::Values(
        ArmsCase{"UpRight1", {100, 100}, {200, 50}, 1, {196, 49}, {199, 54}},
        ArmsCase{"UpRight3", {100, 100}, {200, 50}, 3, {186, 46}, {196, 64}},
        ArmsCase{"DownRight1", {100, 100}, {150, 200}, 1, {151, 196}, {146, 199}},
        ArmsCase{"DownRight3", {100, 100}, {150, 200}, 3, {154, 186}, {136, 196}},
        ArmsCase{"DownLeft1", {200, 50}, {100, 100}, 1, {104, 101}, {101, 96}},
        ArmsCase{"DownLeft3", {200, 50}, {100, 100}, 3, {114, 104}, {104, 86}},
        ArmsCase{"UpLeft1", {150, 200}, {100, 100}, 1, {99, 104}, {104, 101}},
        ArmsCase{"UpLeft3", {150, 200}, {100, 100}, 3, {96, 114}, {114, 104}},
        ArmsCase{"Right1", {100, 100}, {200, 100}, 1, {197, 97}, {197, 103}},
        ArmsCase{"Right3", {100, 100}, {200, 100}, 3, {190, 90}, {190, 110}},
        ArmsCase{"Left1", {200, 100}, {100, 100}, 1, {103, 103}, {103, 97}},
        ArmsCase{"Left3", {200, 100}, {100, 100}, 3, {110, 110}, {110, 90}},
        ArmsCase{"Down1", {100, 100}, {100, 200}, 1, {97, 197}, {103, 197}},
        ArmsCase{"Down3", {100, 100}, {100, 200}, 3, {90, 190}, {110, 190}},
        ArmsCase{"Down10", {100, 100}, {100, 300}, 10, {65, 265}, {135, 265}},
        ArmsCase{"DownByOne3", {100, 100}, {100, 101}, 3, {90, 91}, {110, 91}},
        ArmsCase{"Up1", {100, 200}, {100, 100}, 1, {97, 103}, {103, 103}},
        ArmsCase{"Up3", {100, 200}, {100, 100}, 3, {90, 110}, {110, 110}},
        ArmsCase{"Up10", {100, 300}, {100, 100}, 10, {65, 135}, {135, 135}}),
    [](const ::testing::TestParamInfo<ArmsCase>& i) { return std::string(i.param.name); });

// With equal ends there is no direction, so no head is returned.
TEST(ArrowArmsTest, ArrowOfNoLengthHasNoHead) {
    EXPECT_FALSE(ArrowArms({100, 200}, {100, 200}, 3).has_value());
}

// Word wrapping on an image with a fixed-width font.
class TextWrapTest : public ::testing::Test {
protected:
    QImage img{400, 200, QImage::Format_RGB32};
    QFont font{QStringLiteral("DejaVu Sans Mono")};
    int cw = 0, th = 0;
    // cw is the width of one character and th the height of one line; all expected sizes and ink
    // regions are multiples of them.
    void SetUp() override {
        img.fill(Qt::white);
        font.setPixelSize(20);
        QPainter p(&img);
        p.setFont(font);
        cw = p.fontMetrics().horizontalAdvance(QLatin1Char('a'));
        th = p.fontMetrics().height();
    }
    // DrawText returns the height the text used, which the tests compare with multiples of th.
    int Draw(const QString& s, const QRect& r) {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        return DrawText(p, s, r);
    }
    // True when any pixel in r, both edges included, differs from white.
    bool Inked(const QRect& r) const {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white)) return true;
        return false;
    }
};

// An empty string still takes the height of one line.
TEST_F(TextWrapTest, EmptyStringUsesOneLine) { EXPECT_EQ(Draw(QString(), QRect(0, 0, 100, 100)), th); }

TEST_F(TextWrapTest, WordsWrapAtTheRightEdge) {
    // "aaa " takes 4 characters; three of them fit a line of 13 characters only when tw < w.
    const QRect r(10, 10, 13 * cw, 150);
    // "aaa bbb ccc " is 12 characters, under 13, but adding "ddd" would make 15, so "ddd" starts
    // the second line.
    EXPECT_EQ(Draw(QStringLiteral("aaa bbb ccc ddd"), r), 2 * th);
    EXPECT_TRUE(Inked(QRect(10, 10 + th, cw, th)));  // "ddd" starts the second line
    EXPECT_FALSE(Inked(QRect(10 + 13 * cw, 0, 400 - 10 - 13 * cw, 200)));
}

// A 10-character word in a 5-character box is drawn once, clipped at the right edge, yet the
// returned height counts a second line.
TEST_F(TextWrapTest, LongWordIsCutAndCountsAnExtraLine) {
    const QRect r(0, 0, 5 * cw, 150);
    EXPECT_EQ(Draw(QStringLiteral("aaaaaaaaaa"), r), 2 * th);
    EXPECT_TRUE(Inked(QRect(0, 0, 5 * cw, th)));
    EXPECT_FALSE(Inked(QRect(5 * cw, 0, 400 - 5 * cw, 200)));  // clipped
    EXPECT_FALSE(Inked(QRect(0, th, 400, 200 - th)));          // drawn once, on the first line
}

TEST_F(TextWrapTest, TwoSpacesMakeASpaceWord) {
    const QRect r(0, 0, 8 * cw, 150);
    // "ab " (3) + " " (1) + "cd" (2) = 6 < 8: one line
    EXPECT_EQ(Draw(QStringLiteral("ab  cd"), r), th);
    // Ink at columns 4 and 5 shows "cd" starts after both spaces, so the second space was kept as
    // a word of its own.
    EXPECT_TRUE(Inked(QRect(4 * cw, 0, 2 * cw, th)));
}

}  // namespace
