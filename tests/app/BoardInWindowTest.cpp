#include <gtest/gtest.h>

#include <QImage>

#include "BoardDrive.h"
#include "WindowFixture.h"

namespace {

// The board in the main window, in the free-drawing mode at 1280 x 700: the
// board is 1220 x 640 at (60, 60). What meets here is the window's: its
// resizing of the free board, and a swipe on the board in the window's modes
// and slide work.
class BoardInWindowTest : public WindowTest {
protected:
    TBoard* b = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        b = BoardOf(w);
        Enter(mPaint);
    }
    void Drag(QPoint from, QPoint to) { DragOnBoard(*b, from, to); }
    void PlaceText(const QString& text, int size, bool transparent) {
        PlaceTextOnBoard(*b, dialogs, text, size, transparent);
    }
    TColor At(int x, int y) const { return BoardPixel(*b, x, y); }
};

struct SwipeWindowCase {
    TMode mode;
    bool making;
    TPaintToolType tool;
    int dx;
    int prevs;
    int nexts;
};

class SwipeWindowTest : public BoardInWindowTest, public ::testing::WithParamInterface<SwipeWindowCase> {};

TEST_P(SwipeWindowTest, TurnsSlidesOnlyInTeacherModes) {
    const SwipeWindowCase c = GetParam();
    Enter(c.mode);
    if (c.making) StartMaking(w);
    b->PaintTool.Tool = c.tool;
    int prevs = 0, nexts = 0;
    QObject::connect(b, &TBoard::PrevSlideRequested, [&] { ++prevs; });
    QObject::connect(b, &TBoard::NextSlideRequested, [&] { ++nexts; });
    const QImage before = b->Bitmap.copy();
    b->PaintBoxMouseDown(Qt::LeftButton, {}, {400, 300});
    b->PaintBoxMouseMove({}, {400 + c.dx, 320});
    b->PaintBoxMouseUp(Qt::LeftButton, {}, {400 + c.dx, 320});
    EXPECT_EQ(prevs, c.prevs);
    EXPECT_EQ(nexts, c.nexts);
    EXPECT_FALSE(b->SlidingFlag);
    if (c.tool == ptManual) {
        EXPECT_EQ(b->Bitmap, before);  // a swipe never draws
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeWindowTest,
    ::testing::Values(SwipeWindowCase{mTeacherDemonstration, false, ptManual, -79, 0, 0},
                      SwipeWindowCase{mTeacherDemonstration, false, ptManual, -80, 0, 1},
                      SwipeWindowCase{mTeacherVictorina, false, ptManual, 80, 1, 0},
                      SwipeWindowCase{mTeacherVictorina, false, ptManual, 79, 0, 0},
                      SwipeWindowCase{mTeacherDemonstration, true, ptManual, -200, 0, 0},
                      SwipeWindowCase{mPaint, false, ptManual, -200, 0, 0},
                      SwipeWindowCase{mPaint, false, ptManual, 200, 0, 0},
                      SwipeWindowCase{mTeacherDemonstration, false, ptBrush, -200, 0, 0}));

// The free board through a smaller window and back: nothing drawn is lost,
// the board shows the part that fits, and undo still works.
TEST_F(BoardInWindowTest, ShrinkingTheWindowKeepsTheWholeDrawing) {
    auto shown = [&](int x, int y) { return FromQColor(b->PaintBox->grab().toImage().pixelColor(x, y)); };
    const TColor ink = b->PaintTool.Color;
    w.resize(1400, 900);  // board 1340 x 840
    Drag({10, 420}, {1330, 420});  // across the whole board
    Drag({10, 830}, {1330, 830});  // along its bottom
    Drag({1250, 10}, {1250, 830});  // at the far right, undone below
    ASSERT_EQ(At(1325, 420), ink);
    ASSERT_EQ(At(1250, 100), ink);

    w.resize(1000, 700);  // the smallest window: board 940 x 640
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 60, 940, 640));
    EXPECT_EQ(shown(900, 420), ink);
    EXPECT_EQ(At(1325, 420), ink);
    EXPECT_EQ(At(1325, 830), ink);
    EXPECT_EQ(At(1250, 100), ink);

    emit Button(w, "ToolPaintUndoGB")->clicked();  // the last stroke goes, the rest stays
    EXPECT_EQ(At(1250, 100), clWhite);
    EXPECT_EQ(At(1325, 420), ink);
    EXPECT_EQ(At(1325, 830), ink);

    // drawing in the small window, then clearing it and undoing the clear
    Drag({100, 100}, {600, 100});
    emit Button(w, "ToolPaintNewGB")->clicked();
    EXPECT_EQ(shown(300, 100), clWhite);
    emit Button(w, "ToolPaintUndoGB")->clicked();
    EXPECT_EQ(At(300, 100), ink);
    EXPECT_EQ(At(1325, 830), ink);

    w.resize(1400, 900);
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 60, 1340, 840));
    EXPECT_EQ(shown(1325, 420), ink);
    EXPECT_EQ(shown(1325, 830), ink);
    EXPECT_EQ(shown(300, 100), ink);
    EXPECT_EQ(shown(1250, 100), clWhite);
    // a larger window than ever before: the new area is background
    w.resize(1500, 1000);
    EXPECT_EQ(shown(1325, 830), ink);
    EXPECT_EQ(shown(1400, 900), clWhite);
}

TEST_F(BoardInWindowTest, NewTextIsCentredOnTheShownPartOfALargerPicture) {
    w.resize(1400, 900);
    w.resize(1000, 700);  // the picture stays 1340 x 840, the board shows 940 x 640
    PlaceText(QStringLiteral("Текст"), 12, true);
    EXPECT_EQ(b->InsertTextI->geometry(), QRect(60 + 235, 60 + 160, 470, 320));
}

}  // namespace
