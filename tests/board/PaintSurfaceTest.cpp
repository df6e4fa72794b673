#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "controls/Colors.h"
#include "board/PaintSurface.h"

namespace {

constexpr TColor Ink = 0x2010C0;  // a red pen

// A 400 x 300 board, cleared, with a red pen.
class SurfaceTest : public ::testing::Test {
protected:
    TPaintSurface s;
    void SetUp() override {
        s.DrawClear(QSize(400, 300));
        s.PaintTool = TPaintTool{ptBrush, Ink, 4};
    }
    void Stroke(TPaintToolType tool, QPoint from, std::initializer_list<QPoint> moves) {
        s.PaintTool.Tool = tool;
        s.StartStroke(from);
        for (QPoint p : moves) s.PaintMouseMove(p);
        s.PaintFlag = false;
    }
    TColor At(int x, int y) const { return FromQColor(s.Bitmap.pixelColor(x, y)); }
    bool IsInk(int x, int y) const { return At(x, y) == Ink; }
    bool IsWhite(int x, int y) const { return At(x, y) == clWhite; }
};

TEST_F(SurfaceTest, ClickWithoutMovementDrawsNothingButTakesTheSnapshot) {
    Stroke(ptBrush, {10, 10}, {{100, 10}});
    const QImage afterFirst = s.Bitmap.copy();
    Stroke(ptRectangle, {200, 200}, {});  // press and release, no move
    EXPECT_EQ(s.Bitmap, afterFirst);
    EXPECT_TRUE(s.PaintScreenshot);
    // Undo now restores the board as it was at the click: the first stroke stays.
    EXPECT_TRUE(s.Undo(QSize(400, 300)));
    EXPECT_EQ(s.Bitmap, afterFirst);
}

TEST_F(SurfaceTest, SecondUndoDoesNothing) {
    Stroke(ptBrush, {10, 50}, {{300, 50}});
    const QImage afterFirst = s.Bitmap.copy();
    Stroke(ptBrush, {10, 150}, {{300, 150}});
    EXPECT_TRUE(s.Undo(QSize(400, 300)));
    EXPECT_EQ(s.Bitmap, afterFirst);
    EXPECT_FALSE(s.PaintScreenshot);
    EXPECT_FALSE(s.Undo(QSize(400, 300)));
    EXPECT_EQ(s.Bitmap, afterFirst);
}

TEST_F(SurfaceTest, BrushDrawsEachSegmentWithThePen) {
    s.PaintTool.Size = 10;
    Stroke(ptBrush, {20, 20}, {{120, 20}, {120, 120}});
    EXPECT_TRUE(IsInk(70, 20));
    EXPECT_TRUE(IsInk(70, 24));
    EXPECT_TRUE(IsWhite(70, 27));
    EXPECT_TRUE(IsInk(120, 70));
    EXPECT_TRUE(IsWhite(70, 70));
}

TEST_F(SurfaceTest, EraserIsThirtyPixelsWideAndWhiteWhateverThePen) {
    s.Bitmap.fill(Qt::black);
    s.PaintTool.Size = 3;
    Stroke(ptEraser, {50, 100}, {{250, 100}});
    EXPECT_TRUE(IsWhite(150, 100));
    EXPECT_TRUE(IsWhite(150, 100 - 14));
    EXPECT_TRUE(IsWhite(150, 100 + 14));
    EXPECT_EQ(At(150, 100 - 17), clBlack);
    EXPECT_EQ(At(150, 100 + 17), clBlack);
    for (int y = 80; y < 120; ++y) EXPECT_NE(At(150, y), Ink) << y;
}

TEST_F(SurfaceTest, RubberBandKeepsOnlyTheLastShape) {
    Stroke(ptLine, {20, 20}, {{380, 20}, {20, 280}});
    EXPECT_TRUE(IsWhite(200, 20));  // the first position is gone
    EXPECT_TRUE(IsInk(20, 150));
}

TEST_F(SurfaceTest, VerticalArrowsHaveTheirHeadAtTheEnd) {
    s.PaintTool.Size = 6;
    // arms of 30 px at 45 degrees: ends 21 px back and 21 px to either side
    Stroke(ptVector, {200, 250}, {{200, 50}});
    EXPECT_TRUE(IsInk(200 - 21, 50 + 21));
    EXPECT_TRUE(IsInk(200 + 21, 50 + 21));
    EXPECT_TRUE(IsInk(200 - 10, 50 + 10));
    EXPECT_TRUE(IsWhite(200 - 21, 250 - 21));  // nothing at the start
    EXPECT_TRUE(IsWhite(200 - 10, 50 - 10));   // nor beyond the tip

    s.DrawClear(QSize(400, 300));
    Stroke(ptVector, {200, 50}, {{200, 250}});
    EXPECT_TRUE(IsInk(200 - 21, 250 - 21));
    EXPECT_TRUE(IsInk(200 + 21, 250 - 21));
    EXPECT_TRUE(IsWhite(200 - 21, 50 + 21));
}

TEST_F(SurfaceTest, ArrowOfNoLengthGetsNoHead) {
    // Back at the start the arrow has no direction: it leaves what a line of
    // no length leaves, and nothing of the head from before.
    s.PaintTool.Size = 6;
    Stroke(ptLine, {200, 150}, {{200, 80}, {200, 150}});
    const QImage line = s.Bitmap.copy();
    s.DrawClear(QSize(400, 300));
    Stroke(ptVector, {200, 150}, {{200, 80}, {200, 150}});
    EXPECT_EQ(s.Bitmap, line);
}

TEST_F(SurfaceTest, RightToLeftArrowHasItsHeadAtTheLeft) {
    s.PaintTool.Size = 4;
    Stroke(ptVector, {300, 150}, {{100, 150}});
    // arms of 20 px at 45 degrees: ends at (100 + 14, 150 +- 14)
    EXPECT_TRUE(IsInk(110, 160));
    EXPECT_TRUE(IsInk(110, 140));
    EXPECT_TRUE(IsWhite(290, 160));
    EXPECT_TRUE(IsWhite(290, 140));
}

struct ArmCase {
    int size;
    int d;  // truncated 5 x size x cos 45
};

class ArrowArmTest : public SurfaceTest, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(ArrowArmTest, ArmsAreFiveTimesThePenSize) {
    s.PaintTool.Size = GetParam().size;
    const int d = GetParam().d;
    Stroke(ptVector, {20, 150}, {{300, 150}});
    // Arm ends at (300 - d, 150 +- d), the pen still covering them.
    EXPECT_TRUE(IsInk(300 - d, 150 + d));
    EXPECT_TRUE(IsInk(300 - d, 150 - d));
    const int beyond = d + GetParam().size / 2 + 3;
    EXPECT_TRUE(IsWhite(300 - beyond, 150 + beyond));
    EXPECT_TRUE(IsWhite(300 - beyond, 150 - beyond));
    // Nothing to the right of the tip but the round pen end.
    EXPECT_TRUE(IsWhite(300 + GetParam().size / 2 + 2, 150));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArrowArmTest,
                         ::testing::Values(ArmCase{2, 7}, ArmCase{4, 14}, ArmCase{10, 35}));

TEST_F(SurfaceTest, SlopedArrowDrawsItsArmsToTheirExactEnds) {
    s.PaintTool.Size = 1;
    Stroke(ptVector, {100, 100}, {{200, 50}});
    // arms end at (196, 49) and (199, 54); rounding would have given (195, 48) and (198, 55)
    EXPECT_TRUE(IsInk(196, 49));
    EXPECT_TRUE(IsInk(199, 54));
    EXPECT_TRUE(IsWhite(195, 48));
    EXPECT_TRUE(IsWhite(198, 55));
    EXPECT_TRUE(IsWhite(199, 55));
}

TEST_F(SurfaceTest, FilledRectangleHasNoOutlineButFilledEllipseHasOne) {
    s.PaintTool.Size = 20;
    Stroke(ptFillRectangle, {100, 100}, {{200, 180}});
    EXPECT_TRUE(IsInk(100, 140));
    EXPECT_TRUE(IsInk(199, 140));
    EXPECT_TRUE(IsWhite(200, 140));  // right edge excluded
    EXPECT_TRUE(IsWhite(95, 140));   // no pen around it
    EXPECT_TRUE(IsWhite(150, 95));

    s.DrawClear(QSize(400, 300));
    Stroke(ptFillEllipse, {100, 100}, {{200, 180}});
    EXPECT_TRUE(IsInk(150, 140));
    EXPECT_TRUE(IsInk(95, 140));  // the 20 px pen straddles the ellipse
    EXPECT_TRUE(IsInk(150, 95));
    EXPECT_TRUE(IsWhite(105, 105));  // the corner of the box stays outside
}

TEST_F(SurfaceTest, OutlinedShapesAreHollow) {
    // A one-pixel outline from (10, 10) to (50, 40) runs from pixel 10 to 49
    // across and from 10 to 39 down: the far corner is left out.
    s.PaintTool.Size = 1;
    Stroke(ptRectangle, {10, 10}, {{50, 40}});
    EXPECT_TRUE(IsInk(10, 10));
    EXPECT_TRUE(IsInk(49, 39));
    EXPECT_TRUE(IsInk(49, 10));
    EXPECT_TRUE(IsInk(10, 39));
    EXPECT_TRUE(IsWhite(50, 40));
    EXPECT_TRUE(IsWhite(50, 39));
    EXPECT_TRUE(IsWhite(49, 40));
    EXPECT_TRUE(IsWhite(30, 25));
    s.DrawClear(QSize(400, 300));

    s.PaintTool.Size = 4;
    Stroke(ptRectangle, {100, 100}, {{200, 180}});
    EXPECT_TRUE(IsInk(100, 140));
    EXPECT_TRUE(IsWhite(150, 140));
    s.DrawClear(QSize(400, 300));
    Stroke(ptEllipse, {200, 180}, {{100, 100}});  // corners in any order
    EXPECT_TRUE(IsInk(100, 140));
    EXPECT_TRUE(IsWhite(150, 140));
}

TEST_F(SurfaceTest, DrawingIsNotAntialiased) {
    s.PaintTool.Size = 7;
    Stroke(ptLine, {10, 10}, {{390, 290}});
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const TColor c = At(x, y);
            ASSERT_TRUE(c == Ink || c == clWhite) << x << "," << y;
        }
}

// Every pixel a rubber-band move changes lies inside the rectangle the move
// returns for repainting, for every shape tool and pen size: the screen shows
// only what is repainted.
struct RepaintCase {
    TPaintToolType tool;
    int size;
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << "tool " << c.tool << ", size " << c.size; }

class RepaintRectTest : public SurfaceTest, public ::testing::WithParamInterface<RepaintCase> {};

// The bounds of the pixels that differ between two boards of the same size
// and lie outside r; empty when there are none.
QRect ChangedOutside(const QImage& before, const QImage& after, const QRect& r) {
    QRect n;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x)
            if (a[x] != b[x] && !r.contains(x, y)) n |= QRect(x, y, 1, 1);
    }
    return n;
}

TEST_P(RepaintRectTest, ReturnedRectangleCoversEveryChangedPixel) {
    const RepaintCase c = GetParam();
    s.PaintTool = TPaintTool{c.tool, Ink, c.size};
    struct Drag {
        QPoint from;
        std::vector<QPoint> moves;
    };
    const Drag drags[] = {
        // the thin ellipse that left pixels behind, then back over the start
        {{320, 220}, {{40, 216}, {318, 221}, {320, 220}, {330, 222}}},
        // growing, shrinking to nothing, crossing the start both ways
        {{200, 150}, {{330, 240}, {205, 152}, {200, 150}, {60, 40}, {201, 60}, {199, 290}, {390, 151}}},
        // flat and narrow shapes, and one running off the board
        {{100, 100}, {{300, 101}, {101, 280}, {100, 99}, {99, 100}, {-50, 350}, {120, 110}}},
    };
    for (const Drag& d : drags) {
        s.StartStroke(d.from);
        for (QPoint p : d.moves) {
            const QImage before = s.Bitmap.copy();
            const QRect dirty = s.PaintMouseMove(p);
            const QRect outside = ChangedOutside(before, s.Bitmap, dirty);
            ASSERT_TRUE(outside.isNull())
                << "changed outside: " << outside.x() << "," << outside.y() << " " << outside.width() << "x"
                << outside.height() << "; move from " << d.from.x() << "," << d.from.y() << " to " << p.x() << "," << p.y()
                << ", returned " << dirty.x() << "," << dirty.y() << " " << dirty.width() << "x" << dirty.height();
        }
        s.PaintFlag = false;
    }
}

// A shape dragged over a drawn board leaves nothing of its earlier positions:
// after every move the board equals the drawing with only the last shape drawn
// on it from scratch.
TEST_P(RepaintRectTest, MovedShapeLeavesNoTraceOnADrawnBoard) {
    const RepaintCase c = GetParam();
    // Sloped strokes in another colour across the whole board, and a filled
    // block: a wrong part brought back from the snapshot shows.
    {
        QPainter p(&s.Bitmap);
        p.fillRect(QRect(90, 90, 40, 200), QColor(0x40, 0x80, 0xC0));
        p.setPen(QPen(QColor(0x30, 0xA0, 0x40), 9));
        for (int y = 5; y < 300; y += 23) p.drawLine(0, y, 399, y + 40);
    }
    const QImage drawn = s.Bitmap.copy();
    s.PaintTool = TPaintTool{c.tool, Ink, c.size};
    const QPoint from(200, 150);
    const QPoint moves[] = {{330, 240}, {205, 152}, {200, 150}, {60, 40},  {201, 60}, {199, 290},
                            {390, 151}, {40, 216},  {-50, 350}, {120, 110}, {399, 0}, {210, 160}};
    s.StartStroke(from);
    for (QPoint m : moves) {
        s.PaintMouseMove(m);
        TPaintSurface fresh;
        fresh.Bitmap = drawn.copy();
        fresh.PaintTool = s.PaintTool;
        fresh.StartStroke(from);
        fresh.PaintMouseMove(m);
        const QRect differ = ChangedOutside(fresh.Bitmap, s.Bitmap, QRect());
        ASSERT_TRUE(differ.isNull()) << "traces at " << differ.x() << "," << differ.y() << " " << differ.width()
                                     << "x" << differ.height() << " after the move to " << m.x() << "," << m.y();
    }
}

std::vector<RepaintCase> AllShapesAndSizes() {
    std::vector<RepaintCase> out;
    for (int tool = ptLine; tool <= ptFillEllipse; ++tool)
        for (int size = 1; size <= 25; ++size) out.push_back({TPaintToolType(tool), size});
    return out;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndSizes, RepaintRectTest, ::testing::ValuesIn(AllShapesAndSizes()));

TEST_F(SurfaceTest, DrawClearTakesTheControlSizeAndEndsUndo) {
    Stroke(ptBrush, {10, 10}, {{100, 10}});
    s.DrawClear(QSize(120, 80));
    EXPECT_EQ(s.Bitmap.size(), QSize(120, 80));
    EXPECT_FALSE(s.PaintScreenshot);
    EXPECT_TRUE(IsWhite(50, 10));
    EXPECT_FALSE(s.Undo(QSize(120, 80)));
}

}  // namespace
