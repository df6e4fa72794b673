/*
 * Widget tests of the drawing board inside a real window. TBoardRig builds the tool column, the
 * board, its tool set, a lesson and a slide session, and takes the window's part through the
 * TBoardHost, TMenuLayer and TSlidePresenter interfaces. Mode changes travel through TLesson's
 * Leaving and Entered signals, wired in the rig's constructor, so a test only sets a mode and the
 * column, board and session react. Dialogs are scripted through ScopedDialogs: queued file, colour
 * and yes-or-no answers and OnModalForm callbacks stand in for the user, and every shown message
 * is collected. Tests then drive the board by mouse events, button clicks or its handlers and
 * check pixels, geometry, tool state and undo.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "BoardDrive.h"
#include "IdleSlideParts.h"
#include "PartsByName.h"
#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "TempRoot.h"
#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/BoardLogic.h"
#include "board/BoardTools.h"
#include "board/BoardWidgets.h"
#include "board/InsertTextU.h"
#include "board/SetToolSizeU.h"
#include "controls/Colors.h"
#include "controls/MenuLayer.h"
#include "controls/Shapes.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"

namespace {

// The board with its tool set in a tool column, on a plain 1280 x 700 window,
// with the lesson and the slide session it works with. The rig plays the
// window's side: the board's frame (1220 x 640 at (60, 60) beside the column
// and under the top bar, as the free board has it), the menu over the board,
// and the slide view, which puts the free board or a picture slide on screen
// with the board's tool set. The chart, the audio box and the quiz are idle.
class TBoardRig : public TBoardHost, public TMenuLayer, public TSlidePresenter {
public:
    // With TToolColumn::Width this puts the frame at (60, 60), 1280 - 60 = 1220 wide and 700 - 60
    // = 640 high.
    static constexpr int TopBarHeight = 60;

    QRect Frame{TToolColumn::Width, TopBarHeight, 1280 - TToolColumn::Width, 700 - TopBarHeight};
    // Set by HideMenuNow and ShowLeftPanelNow and read by Dimmed; tests also set it directly to
    // open a menu.
    bool MenuOpen = false;  // a panel over the dimming layer

    TLesson Lesson;
    TSlideSession Session{Lesson};
    TIdleSlideChart Chart;
    TIdleSlideAudio Audio;
    TIdleSlideQuiz Quiz;
    QWidget Window;
    // Created with Window as their parent, so Qt deletes them along with Window.
    TToolColumn* Column = nullptr;  // the window's children
    TBoard* Board = nullptr;
    TBoardTools* Tools = nullptr;

    TBoardRig() {
        Window.resize(1280, 700);
        Column = new TToolColumn(&Window, TopBarHeight);
        // The rig is handed in both as the host and as the presenter; FormCreate runs before the
        // tool set is built around the board.
        Board = new TBoard(*this, Lesson, *this, Session, &Window);
        Board->FormCreate();
        Tools = new TBoardTools(*Board, Lesson, Session, *Column, &Window);
        // Plugs the session's views; the fifth entry is left null.
        Session.Plug({this, Board, &Chart, &Audio, nullptr, &Quiz});
        // A mode entered as the window enters it: the column and the board
        // leave, the board takes its tool for the mode, and the catalogue
        // modes start with an empty shown record.
        QObject::connect(&Lesson, &TLesson::Leaving, Column, &TToolColumn::Hide);
        QObject::connect(&Lesson, &TLesson::Leaving, Board, &TBoard::LeaveMode);
        QObject::connect(&Lesson, &TLesson::Entered, Board, &TBoard::EnterMode);
        // In the catalogue modes the session starts over with an empty record: the victorina type
        // for mTeacherVictorina, demonstration for the others.
        QObject::connect(&Lesson, &TLesson::Entered, &Session, [this](TMode m) {
            if (IsManagementMode(m)) Session.Reset(m == mTeacherVictorina ? stVictorina : stDemonstration);
        });
    }

    // The window's side.
    QRect BoardFrame() const override { return Frame; }
    // Runs from the top bar to the bottom of the window across the frame's width, so it does not
    // follow a test's change to the frame's top or height.
    QRect SlideArea() const override { return QRect(Frame.left(), TopBarHeight, Frame.width(), Window.height() - TopBarHeight); }
    void HideMenuNow() override { MenuOpen = false; }
    void ShowLeftPanelNow(QWidget*) override { MenuOpen = true; }
    bool Dimmed() const override { return MenuOpen; }
    // The slide view's: the free board, or a picture slide, on the reset
    // board with the board's tool set (a picture slide's in the catalogue
    // modes only); any other slide leaves the board off screen.
    void ShowSlide(const TSlide* s) override {
        // The board is hidden and its floating objects settled before anything is shown, so a
        // slide that is not a board leaves it off screen.
        Column->Hide();
        Board->SettleObjects();
        Board->SetShown(false);
        const TMode mode = Lesson.Mode();
        // With a slide only a picture slide shows the board; with no slide only the free-drawing
        // mode does.
        const bool board = s ? s->TypeInteraktiv == tiImage : mode == mPaint;
        if (!board) return;
        // Tools come with the free board, and with a picture slide only in the catalogue modes.
        if (!s || IsManagementMode(mode)) Tools->ShowTools(*Board);
        Board->SetShown(true);
        Board->Reset();
    }
    void ReplaceSlide(const TSlide&) override {}
};

// The free-drawing mode: the board is 1220 x 640 at (60, 60).
class BoardWindowTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    TBoardRig rig;
    QWidget& w = rig.Window;
    TBoard* b = rig.Board;
    QTemporaryDir dir;

    // Each test starts on the free board in a shown window.
    void SetUp() override {
        w.show();
        Enter(mPaint);
    }
    void Enter(TMode mode) { rig.Lesson.SetMode(mode); }
    // A stored lecture slide with this attachment, selected in the catalogue.
    void ShowSlideWith(int attachment) {
        rig.Lesson.SetTeacher(TTeacher{QStringLiteral("Иванова"), QString(), QStringLiteral("физика")});
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = QStringLiteral("Тема");
        s.Name = QStringLiteral("Слайд %1").arg(attachment);
        s.TypeInteraktiv = attachment;
        s.SaveToFile(rig.Lesson.Teacher().TeacherName, s.Tema, s.Podtema, s.Name, s.GetExtension());
        rig.Session.SelectPlace(s.Tema, s.Podtema);
        ASSERT_TRUE(rig.Session.SelectSlide(s.Name));
    }
    // Drag and At take board coordinates, those of the paint box and its bitmap, not window
    // coordinates.
    void Drag(QPoint from, QPoint to) { DragOnBoard(*b, from, to); }
    // Places a text through the text dialog.
    void PlaceText(const QString& text, int size, bool transparent) {
        PlaceTextOnBoard(*b, dlg, text, size, transparent);
    }
    // Writes a solid picture of one colour as JPEG into the temporary folder and returns its path
    // for a queued file answer.
    QString Jpeg(QSize size, Qt::GlobalColor color, const QString& name) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(color);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
    TColor At(int x, int y) const { return BoardPixel(*b, x, y); }
};

TEST_F(BoardWindowTest, FreeBoardFillsItsFrameAndStartsWithTheBrush) {
    // Entering mPaint makes the paint box cover the whole frame, with a white bitmap of the same
    // size, the brush at size 10 and a cross cursor.
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 60, 1220, 640));
    EXPECT_EQ(b->Bitmap.size(), QSize(1220, 640));
    EXPECT_EQ(At(600, 300), clWhite);
    EXPECT_EQ(b->PaintTool.Tool, ptBrush);
    EXPECT_TRUE(Button(w, "ToolPaintBrushGB")->Down());
    EXPECT_FALSE(Button(w, "ToolPaintLineGB")->Down());
    EXPECT_EQ(Button(w, "ToolPaintSizeGB")->Text(), QStringLiteral("10"));
    EXPECT_EQ(Button(w, "ToolPaintVectorGB")->toolTip(), QStringLiteral("Интрумент \"стрелка\""));
    EXPECT_EQ(b->PaintBox->cursor().shape(), Qt::CrossCursor);
}

TEST_F(BoardWindowTest, ToolButtonsActAsOneRadioGroup) {
    // Emitting clicked stands for a click; choosing one tool releases all the others, like radio
    // buttons.
    emit Button(w, "ToolPaintLineGB")->clicked();
    EXPECT_EQ(b->PaintTool.Tool, ptLine);
    EXPECT_TRUE(Button(w, "ToolPaintLineGB")->Down());
    EXPECT_FALSE(Button(w, "ToolPaintBrushGB")->Down());
    emit Button(w, "ToolPaintManualGB")->clicked();
    EXPECT_TRUE(Button(w, "ToolPaintManualGB")->Down());
    EXPECT_FALSE(Button(w, "ToolPaintLineGB")->Down());
    EXPECT_EQ(b->PaintBox->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(BoardWindowTest, DraggingOnTheBoardDraws) {
    Drag({100, 100}, {300, 100});
    // A drag paints along its path in the pen's colour, and PaintFlag is cleared on release.
    EXPECT_EQ(At(200, 100), 0x403226u);
    EXPECT_FALSE(b->PaintFlag);
    // Pressing and releasing on the same point leaves no dot.
    Drag({100, 200}, {100, 200});  // a click
    EXPECT_EQ(At(100, 200), clWhite);
}

TEST_F(BoardWindowTest, LeavingTheBoardEndsTheStroke) {
    SendMouse(b->PaintBox, QEvent::MouseButtonPress, {100, 100});
    SendMouse(b->PaintBox, QEvent::MouseMove, {200, 100});
    QEvent leave(QEvent::Leave);
    // A Leave event while the button is down ends the stroke, so the later move paints nothing.
    QApplication::sendEvent(b->PaintBox, &leave);
    SendMouse(b->PaintBox, QEvent::MouseMove, {200, 300});
    EXPECT_EQ(At(150, 100), 0x403226u);
    EXPECT_EQ(At(200, 250), clWhite);
    EXPECT_FALSE(b->PaintFlag);
}

TEST_F(BoardWindowTest, MovingOutOfTheBoardWithTheButtonHeldEndsTheStroke) {
    SendMouse(b->PaintBox, QEvent::MouseButtonPress, {100, 100});
    // Moving outside the paint box with the button held also ends the stroke.
    SendMouse(b->PaintBox, QEvent::MouseMove, {-5, 100});
    SendMouse(b->PaintBox, QEvent::MouseMove, {100, 300});
    EXPECT_FALSE(b->PaintFlag);
    EXPECT_EQ(At(100, 200), clWhite);
}

TEST_F(BoardWindowTest, AudioBoxAndChartSwipeWithAnyTool) {
    int prevs = 0, nexts = 0;
    QObject::connect(b, &TBoard::PrevSlideRequested, [&] { ++prevs; });
    QObject::connect(b, &TBoard::NextSlideRequested, [&] { ++nexts; });
    Enter(mTeacherDemonstration);
    b->PaintTool.Tool = ptBrush;
    rig.MenuOpen = true;  // a press on the audio box closes the open menu
    // In demonstration mode the audio box area swipes whatever the tool: 300 to 220 is 80 pixels
    // and gives Next, and pressing there also closes the open menu.
    b->MusicBoxPMouseDown({300, 10});
    EXPECT_FALSE(rig.MenuOpen);
    b->MusicBoxPMouseUp({220, 90});
    EXPECT_EQ(nexts, 1);
    b->MusicBoxPMouseDown({300, 10});
    // 300 to 379 is only 79 pixels, so no Prev.
    b->MusicBoxPMouseUp({379, 10});
    EXPECT_EQ(prevs, 0);
    // While the shown slide is being edited, swiping is refused and SlidingFlag is not set.
    rig.Session.StartEditingShown();  // not while a slide is edited
    b->MusicBoxPMouseDown({300, 10});
    b->MusicBoxPMouseUp({100, 10});
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(b->SlidingFlag);
}

TEST_F(BoardWindowTest, TeacherModesDrawOnlyOnAPictureSlide) {
    Enter(mTeacherDemonstration);
    // The frame moves to a picture slide's place and ResetToFrame applies it before the slides are
    // shown.
    rig.Frame = QRect(120, 100, 1040, 480);  // a picture slide's frame under its caption
    b->ResetToFrame();
    b->DrawClear();
    b->PaintTool.Tool = ptBrush;
    ShowSlideWith(tiNone);
    // On a slide with no attachment a press neither draws nor swipes.
    b->PaintBoxMouseDown(Qt::LeftButton, {}, {50, 50});
    EXPECT_FALSE(b->PaintFlag);
    ShowSlideWith(tiGraph);  // a chart slide is a swipe surface
    b->PaintBoxMouseDown(Qt::LeftButton, {}, {50, 50});
    EXPECT_FALSE(b->PaintFlag);
    // On a chart slide the press begins a swipe instead of a stroke, and the Leave call below ends
    // it before the next slide.
    EXPECT_TRUE(b->SlidingFlag);
    b->PaintBoxMouseLeave();
    ShowSlideWith(tiImage);
    b->PaintBoxMouseDown(Qt::LeftButton, {}, {50, 50});
    EXPECT_TRUE(b->PaintFlag);
}

TEST_F(BoardWindowTest, FreeBoardDrawsWhateverSlideWasShownBefore) {
    Enter(mTeacherDemonstration);
    ShowSlideWith(tiGraph);
    Enter(mPaint);
    // The free board draws even though a chart slide was the last one shown in the catalogue.
    b->PaintBoxMouseDown(Qt::LeftButton, {}, {50, 50});
    EXPECT_TRUE(b->PaintFlag);
    EXPECT_FALSE(b->SlidingFlag);
}

TEST_F(BoardWindowTest, DrawingIsRefusedWhileAnObjectFloats) {
    PlaceText(QStringLiteral("Привет"), 20, true);
    ASSERT_FALSE(b->InsertTextI->isHidden());
    const QImage before = b->Bitmap.copy();
    b->PaintScreenshot = false;
    // While a text floats the drag changes nothing and no undo snapshot is taken, so
    // PaintScreenshot stays false.
    Drag({10, 10}, {300, 10});
    EXPECT_EQ(b->Bitmap, before);
    EXPECT_FALSE(b->PaintScreenshot);
}

TEST_F(BoardWindowTest, WheelOverTheSizeButtonGoesUpTo200) {
    // The buttons leave the wheel to the window.
    auto wheel = [&](QWidget* over, int delta) {
        const QPoint local = over->geometry().center();
        QWheelEvent e(QPointF(local), w.mapToGlobal(QPointF(local)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    wheel(Button(w, "ToolPaintSizeGB"), 120);
    EXPECT_EQ(b->PaintTool.Size, 11);
    for (int i = 0; i < 3; ++i) wheel(Button(w, "ToolPaintSizeGB"), 9000);
    EXPECT_EQ(b->PaintTool.Size, 200);
    EXPECT_EQ(Button(w, "ToolPaintSizeGB")->Text(), QStringLiteral("200"));
    wheel(Button(w, "ToolPaintColorGB"), -9000);  // not over the size button
    EXPECT_EQ(b->PaintTool.Size, 200);
    // -89 is less than one step and is dropped, not rounded up.
    wheel(Button(w, "ToolPaintSizeGB"), -89);  // less than one step
    EXPECT_EQ(b->PaintTool.Size, 200);
    // Scrolling down stops at the floor of 1.
    for (int i = 0; i < 3; ++i) wheel(Button(w, "ToolPaintSizeGB"), -9000);
    EXPECT_EQ(b->PaintTool.Size, 1);
}

TEST_F(BoardWindowTest, SizeDialogShowsAtMost100) {
    b->PaintTool.Size = 150;
    QString shown;
    // The size edit allows at most 100, so a size of 150 is shown as 100 and OK stores it.
    dlg.OnModalForm = [&](QDialog* f) {
        f->show();  // as the modal run shows it
        shown = b->SetToolSizeF->ToolSizeE->text();
        f->hide();
        return int(mrOK);
    };
    b->ToolPaintSizeGBClick();
    EXPECT_EQ(shown, QStringLiteral("100"));
    EXPECT_EQ(b->PaintTool.Size, 100);
    EXPECT_EQ(Button(w, "ToolPaintSizeGB")->Text(), QStringLiteral("100"));

    dlg.OnModalForm = [&](QDialog* f) {
        f->show();
        // Cancel discards the raised value and keeps the size at 100.
        b->SetToolSizeF->ToolSizeUpGBClick();
        f->hide();
        return int(mrCancel);
    };
    b->ToolPaintSizeGBClick();
    EXPECT_EQ(b->PaintTool.Size, 100);
}

TEST_F(BoardWindowTest, SizeEditForcesItsValueInto1To100) {
    TSetToolSizeF* f = b->SetToolSizeF;
    // Tag follows the edit's text clamped to 1..100: "00" becomes 1 and "150" becomes 100, and the
    // edit's text is rewritten to match.
    f->ToolSizeE->setText(QStringLiteral("7"));
    EXPECT_EQ(f->Tag(), 7);
    f->ToolSizeE->setText(QStringLiteral("00"));
    EXPECT_EQ(f->Tag(), 1);
    EXPECT_EQ(f->ToolSizeE->text(), QStringLiteral("1"));
    f->ToolSizeE->setText(QStringLiteral("150"));
    EXPECT_EQ(f->Tag(), 100);
    EXPECT_EQ(f->ToolSizeE->text(), QStringLiteral("100"));
    // Emptied text keeps the last Tag of 100.
    f->ToolSizeE->setText(QString());
    EXPECT_EQ(f->Tag(), 100);
    f->ToolSizeDownGBClick();
    EXPECT_EQ(f->Tag(), 99);
    // A wheel of -24000 is 200 steps down and stops at 1, and the down button cannot go lower.
    f->ToolSizeEMouseWheel(-120 * 200);
    EXPECT_EQ(f->Tag(), 1);
    f->ToolSizeDownGBClick();
    EXPECT_EQ(f->Tag(), 1);
}

TEST_F(BoardWindowTest, TextSizeEditForcesItsValueInto1To200) {
    TInsertTextF* f = b->InsertTextF;
    // The text size edit clamps to 1..200 the same way, and its up button stops at 200.
    f->TextSizeE->setText(QStringLiteral("0"));
    EXPECT_EQ(f->TextSize(), 1);
    f->TextSizeE->setText(QStringLiteral("300"));
    EXPECT_EQ(f->TextSize(), 200);
    EXPECT_EQ(f->TextSizeE->text(), QStringLiteral("200"));
    f->TextSizeUpGBClick();
    EXPECT_EQ(f->TextSize(), 200);
}

TEST_F(BoardWindowTest, ColourChoiceChangesThePen) {
    // Each colour answer serves one dialog; std::nullopt is a cancelled dialog and the pen keeps
    // its colour.
    dlg.ColorAnswers.push_back(TColor(0x00FF00));
    emit Button(w, "ToolPaintColorGB")->clicked();
    EXPECT_EQ(b->PaintTool.Color, 0x00FF00u);
    EXPECT_EQ(Button(w, "ToolPaintColorGB")->FontColor(), 0x00FF00u);  // the button shows the pen colour
    dlg.ColorAnswers.push_back(std::nullopt);
    emit Button(w, "ToolPaintColorGB")->clicked();
    EXPECT_EQ(b->PaintTool.Color, 0x00FF00u);
}

TEST_F(BoardWindowTest, EmptyTextIsRefusedByTheDialog) {
    b->InsertTextF->TextM->clear();
    b->InsertTextF->setResult(0);
    // With empty text OK shows the message and the result stays 0, so the dialog is not accepted.
    b->InsertTextF->OKGBClick();
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Поле текста пустое")});
    EXPECT_EQ(b->InsertTextF->result(), 0);
}

TEST_F(BoardWindowTest, NewTextIsHalfTheBoardAndCentred) {
    PlaceText(QStringLiteral("Текст"), 12, true);
    // The new text gets half the 1220 x 640 frame, 610 x 320, centred at offsets 305 and 160; the
    // text button stays down instead of the brush.
    EXPECT_EQ(b->InsertTextI->geometry(), QRect(60 + 305, 60 + 160, 610, 320));
    EXPECT_TRUE(Button(w, "ToolPaintTextGB")->Down());
    EXPECT_FALSE(Button(w, "ToolPaintBrushGB")->Down());
    // the text button re-edits the floating text
    b->InsertTextI->setGeometry(100, 100, 200, 100);
    // Pressing the text button while a text floats edits that text in place: its geometry is kept
    // and no question is asked.
    PlaceText(QStringLiteral("Другой"), 12, true);
    EXPECT_EQ(b->InsertTextI->geometry(), QRect(100, 100, 200, 100));
    EXPECT_TRUE(dlg.Calls.isEmpty());  // no cancel question
}

TEST_F(BoardWindowTest, CancelledTextDialogCreatesNothing) {
    // A cancelled dialog creates no object and gives the brush back.
    dlg.OnModalForm = [](QDialog*) { return int(mrCancel); };
    b->ToolPaintTextGBClick();
    EXPECT_TRUE(b->InsertTextI->isHidden());
    EXPECT_FALSE(Button(w, "ToolPaintTextGB")->Down());
    EXPECT_TRUE(Button(w, "ToolPaintBrushGB")->Down());
}

TEST_F(BoardWindowTest, TransparentTextFixedOnADarkPictureShowsOnlyTheLetters) {
    b->Bitmap.fill(Qt::black);
    b->PaintTool.Color = clWhite;
    PlaceText(QStringLiteral("ЖЖЖ ЖЖЖ\nЖЖЖ"), 40, true);
    const QRect r = b->InsertTextI->geometry().translated(-b->PaintBox->pos());
    // A double click stamps the floating text onto the bitmap. The scan checks every second pixel:
    // each changed one lies inside the text's box and is a grey, so the transparent text left no
    // background and no coloured fringe.
    b->PaintBoxDblClick();
    EXPECT_TRUE(b->InsertTextI->isHidden());
    int letters = 0;
    for (int y = 0; y < b->Bitmap.height(); y += 2)
        for (int x = 0; x < b->Bitmap.width(); x += 2) {
            const QColor c = b->Bitmap.pixelColor(x, y);
            if (c == QColor(Qt::black)) continue;
            ASSERT_TRUE(r.contains(x, y)) << x << "," << y;
            ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;  // white on black only
            ++letters;
        }
    EXPECT_GT(letters, 100);
    // undo removes the fixed text
    b->ToolPaintUndoGBClick();
    QImage black(b->Bitmap.size(), b->Bitmap.format());
    black.fill(Qt::black);
    EXPECT_EQ(b->Bitmap, black);
}

TEST_F(BoardWindowTest, TextWithBackgroundFillsItsBox) {
    b->Bitmap.fill(Qt::black);
    b->InsertTextF->SetBackgroundColor(clGreen);
    PlaceText(QStringLiteral("Ж"), 20, false);
    const QRect r = b->InsertTextI->geometry().translated(-b->PaintBox->pos());
    b->PaintBoxDblClick();
    // Text with a background fills its whole box with that colour, and the pixels just outside
    // stay black.
    EXPECT_EQ(At(r.left(), r.top()), clGreen);
    EXPECT_EQ(At(r.right(), r.bottom()), clGreen);
    EXPECT_EQ(At(r.left() - 1, r.top()), clBlack);
    EXPECT_EQ(At(r.right() + 1, r.bottom()), clBlack);
}

TEST_F(BoardWindowTest, AnotherToolWhileTextFloatsAsksAndNoFixesTheText) {
    PlaceText(QStringLiteral("ЖЖЖ"), 30, true);
    // Answering No to the question stamps the text onto the bitmap and then switches to the line
    // tool; undo removes the stamped text.
    dlg.No();
    emit Button(w, "ToolPaintLineGB")->clicked();
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Отменить вставку объекта?"));
    EXPECT_TRUE(b->InsertTextI->isHidden());
    EXPECT_EQ(b->PaintTool.Tool, ptLine);
    EXPECT_TRUE(Button(w, "ToolPaintLineGB")->Down());
    QImage white(b->Bitmap.size(), b->Bitmap.format());
    white.fill(Qt::white);
    EXPECT_NE(b->Bitmap, white);
    b->ToolPaintUndoGBClick();
    EXPECT_EQ(b->Bitmap, white);
}

TEST_F(BoardWindowTest, AnsweringYesDropsTheObject) {
    PlaceText(QStringLiteral("ЖЖЖ"), 30, true);
    // Answering Yes drops the floating text and the board is cleared.
    dlg.Yes();
    b->ToolPaintNewGBClick();
    EXPECT_TRUE(b->InsertTextI->isHidden());
    QImage white(b->Bitmap.size(), b->Bitmap.format());
    white.fill(Qt::white);
    EXPECT_EQ(b->Bitmap, white);
}

TEST_F(BoardWindowTest, PictureIsPlacedMovedResizedAndFixed) {
    dlg.FileAnswers.push_back(Jpeg({1600, 400}, Qt::red, QStringLiteral("wide.jpg")));
    b->ToolPaintImageGBClick();
    TInsertObject* o = b->InsertImageI;
    ASSERT_FALSE(o->isHidden());
    // The picture is placed by FitInsertImage in the board's frame.
    EXPECT_EQ(o->geometry(), FitInsertImage(QRect(60, 60, 1220, 640), {1600, 400}));
    EXPECT_TRUE(Button(w, "ToolPaintImageGB")->Down());

    o->setGeometry(200, 200, 100, 100);
    // the right edge: 51 is reachable, 50 is not
    b->InsertImageIMouseMove(o, {95, 50});
    EXPECT_EQ(b->MovingAndResizeCursorPosition, posR);
    EXPECT_EQ(o->cursor().shape(), Qt::SizeHorCursor);
    b->InsertImageIMouseDown(o, {95, 50});
    b->InsertImageIMouseMove(o, {45, 50});
    EXPECT_EQ(o->width(), 100);
    b->InsertImageIMouseMove(o, {46, 50});
    EXPECT_EQ(o->width(), 51);
    b->InsertImageIMouseUp(o);
    // the middle moves it
    b->InsertImageIMouseMove(o, {25, 50});
    EXPECT_EQ(b->MovingAndResizeCursorPosition, posCenter);
    b->InsertImageIMouseDown(o, {25, 50});
    // From the centre, a move of (10, 10) shifts the object by the same amount and keeps its size.
    b->InsertImageIMouseMove(o, {35, 60});
    EXPECT_EQ(o->geometry(), QRect(210, 210, 51, 100));
    b->InsertImageIMouseUp(o);
    b->InsertImageIMouseLeave(o);
    EXPECT_EQ(b->MovingAndResizeCursorPosition, posNone);

    // The object's window position minus the paint box's (60, 60) is (200, 100) on the board.
    o->setGeometry(260, 160, 400, 200);  // board (200, 100, 400, 200)
    b->PaintBoxDblClick();
    EXPECT_TRUE(o->isHidden());
    // 1600 x 400 in 400 x 200: 400 x 100, centred vertically
    const QColor red = b->Bitmap.pixelColor(400, 200);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_EQ(At(400, 145), clWhite);
    EXPECT_NE(At(400, 155), clWhite);
    EXPECT_EQ(At(400, 255), clWhite);
}

struct LoadCase {
    QSize picture;
    QRect board;
};

// Runs the board fixture once per LoadCase, with the same pictures and board rectangles as
// FitBoardTest.
class LoadPictureTest : public BoardWindowTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadPictureTest, BoardTakesThePictureProportionsInItsFrame) {
    rig.Frame = QRect(60, 60, 800, 600);
    // The drag gives the board content for the loaded picture to replace.
    Drag({10, 10}, {100, 100});
    dlg.FileAnswers.push_back(Jpeg(GetParam().picture, Qt::blue, QStringLiteral("pic.jpg")));
    b->ToolPaintNewPicGBClick();
    // The loaded picture gives the board its own proportions, centred in the 800 x 600 frame.
    EXPECT_EQ(b->PaintBox->geometry(), GetParam().board);
    EXPECT_EQ(b->Bitmap.size(), GetParam().board.size());
    EXPECT_LT(b->Bitmap.pixelColor(b->Bitmap.width() / 2, b->Bitmap.height() / 2).red(), 40);
    // clearing gives the board its frame back
    b->ToolPaintNewGBClick();
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 60, 800, 600));
}

TEST_P(LoadPictureTest, UndoBringsBackTheDrawingThePictureReplaced) {
    rig.Frame = QRect(60, 60, 800, 600);
    // ResizeToFrame applies the new frame before the drawing, so the undo below has the 800 x 600
    // board to return to.
    b->ResizeToFrame();
    Drag({10, 10}, {100, 100});
    const QImage drawn = b->Bitmap.copy();
    dlg.FileAnswers.push_back(Jpeg(GetParam().picture, Qt::blue, QStringLiteral("pic.jpg")));
    b->ToolPaintNewPicGBClick();
    ASSERT_EQ(b->PaintBox->geometry(), GetParam().board);
    // Undo brings back both the replaced drawing and the board's geometry.
    b->ToolPaintUndoGBClick();
    EXPECT_EQ(b->Bitmap, drawn);
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 60, 800, 600));
}

INSTANTIATE_TEST_SUITE_P(Pictures, LoadPictureTest,
                         ::testing::Values(LoadCase{{1600, 400}, QRect(60, 260, 800, 200)},
                                           LoadCase{{400, 1600}, QRect(385, 60, 150, 600)}));

TEST_F(BoardWindowTest, UnreadablePictureIsReportedAndTheBoardIsKept) {
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    rig.Frame = QRect(60, 60, 800, 600);
    // a board of a loaded picture's proportions, drawn on
    dlg.FileAnswers.push_back(Jpeg(QSize(1600, 400), Qt::white, QStringLiteral("pic.jpg")));
    b->ToolPaintNewPicGBClick();
    ASSERT_EQ(b->PaintBox->geometry(), QRect(60, 260, 800, 200));
    Drag({10, 10}, {100, 100});
    const QImage drawn = b->Bitmap.copy();
    ASSERT_NE(At(50, 50), clWhite);

    dlg.FileAnswers.push_back(path);
    b->ToolPaintNewPicGBClick();
    // An unreadable file gives one message naming it and changes neither the bitmap nor the
    // board's geometry.
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("broken.jpg")));
    EXPECT_EQ(b->Bitmap, drawn);
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 260, 800, 200));
    // the drag can still be undone
    EXPECT_TRUE(b->PaintScreenshot);
    b->ToolPaintUndoGBClick();
    EXPECT_EQ(At(50, 50), clWhite);
}

TEST_F(BoardWindowTest, SavesTheBoardAsJpegWhateverTheExtension) {
    Drag({10, 10}, {300, 300});
    const QString path = dir.filePath(QStringLiteral("board.png"));
    dlg.FileAnswers.push_back(path);
    emit Button(w, "ToolSaveGB")->clicked();
    // One proposal and one filter are offered; the file is written as JPEG even under a .png name.
    EXPECT_EQ(dlg.FileProposals, QStringList{QStringLiteral("Изображение")});
    EXPECT_EQ(dlg.FileFilters, QStringList{QStringLiteral("Файл JPG|*.jpg")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first bytes are compared with the JPEG signature, whatever the extension.
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));
    f.close();
    const QImage back(path, "JPG");
    EXPECT_EQ(back.size(), QSize(1220, 640));
    // encoded at quality 75
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QImageWriter writer(&expected, "jpg");
    writer.setQuality(75);
    ASSERT_TRUE(writer.write(b->Bitmap));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == expected.data());
    f.close();
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Файл \"board.png\" сохранен.")});

    // A cancelled file dialog shows no second message.
    dlg.FileAnswers.push_back(std::nullopt);  // cancelled: nothing more
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dlg.Messages.size(), 1);
}

TEST_F(BoardWindowTest, UnwritablePathIsReportedNotSaved) {
    dlg.FileAnswers.push_back(dir.filePath(QStringLiteral("no/such/folder/x.jpg")));
    emit Button(w, "ToolSaveGB")->clicked();
    ASSERT_EQ(dlg.Messages.size(), 1);
    // A path in a missing folder gives a message, but not the success one.
    EXPECT_FALSE(dlg.Messages[0].contains(QStringLiteral("сохранен.")));
}

TEST_F(BoardWindowTest, PrintsTheBoardOnOneLandscapePage) {
    b->Bitmap.fill(Qt::black);
    const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
    // PrintToPdf makes the scripted print dialog send the page to this PDF file.
    dlg.PrintToPdf(pdf);
    emit Button(w, "ToolPrintGB")->clicked();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(b->Printer()->pageLayout().orientation(), QPageLayout::Landscape);

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The page check needs pdftoppm; without it the test is skipped after the landscape check.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QProcess proc;
    // Renders the page at 20 dpi to one PNG so pixels can be sampled.
    proc.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
    // the 1220 x 640 board fills the width; the bottom quarter stays blank
    EXPECT_LT(page.pixelColor(page.width() / 2, page.height() / 3).lightness(), 60);
    EXPECT_LT(page.pixelColor(page.width() * 9 / 10, page.height() / 3).lightness(), 60);
    EXPECT_GT(page.pixelColor(page.width() / 2, page.height() * 19 / 20).lightness(), 200);
}

TEST_F(BoardWindowTest, CancelledPrintDialogPrintsNothing) {
    // A print dialog answering false prints nothing and shows no message.
    dlg.OnPrint = [](QPrinter*) { return false; };
    emit Button(w, "ToolPrintGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

TEST_F(BoardWindowTest, CtrlZUndoesOnlyWhileTheUndoButtonShows) {
    // The undo action carries Ctrl+Z, but triggering it does nothing while the undo button is
    // hidden.
    EXPECT_EQ(Part<QAction>(w, "UndoAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Drag({10, 10}, {300, 10});
    const QImage drawn = b->Bitmap.copy();
    Button(w, "ToolPaintUndoGB")->hide();
    Part<QAction>(w, "UndoAction")->trigger();
    EXPECT_EQ(b->Bitmap, drawn);
    Button(w, "ToolPaintUndoGB")->show();
    Part<QAction>(w, "UndoAction")->trigger();
    EXPECT_EQ(At(150, 10), clWhite);
}

TEST_F(BoardWindowTest, CtrlZKeyReachesTheUndo) {
    // A key click reaches the shortcut only in an active window, so the test waits for activation
    // first.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Drag({10, 10}, {300, 10});
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(150, 10), clWhite);
    Drag({10, 10}, {300, 10});
    Button(w, "ToolPaintUndoGB")->hide();
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(At(150, 10), clWhite);
}

TEST_F(BoardWindowTest, ClearingCanBeUndone) {
    Drag({10, 10}, {1200, 600});
    const QImage drawn = b->Bitmap.copy();
    emit Button(w, "ToolPaintNewGB")->clicked();
    EXPECT_EQ(At(600, 300), clWhite);
    EXPECT_EQ(At(1190, 590), clWhite);
    // Undo goes back one level only: the second click leaves the drawing as it is.
    emit Button(w, "ToolPaintUndoGB")->clicked();
    EXPECT_EQ(b->Bitmap, drawn);
    emit Button(w, "ToolPaintUndoGB")->clicked();  // one level: the second does nothing
    EXPECT_EQ(b->Bitmap, drawn);
}

TEST_F(BoardWindowTest, UndoingAClearPutsALoadedPictureBackInItsPlace) {
    rig.Frame = QRect(60, 60, 800, 600);
    dlg.FileAnswers.push_back(Jpeg({1600, 400}, Qt::blue, QStringLiteral("pic.jpg")));
    b->ToolPaintNewPicGBClick();
    ASSERT_EQ(b->PaintBox->geometry(), QRect(60, 260, 800, 200));
    Drag({10, 10}, {700, 150});
    const QImage drawn = b->Bitmap.copy();
    emit Button(w, "ToolPaintNewGB")->clicked();
    // Clearing gives the board its whole frame back.
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 60, 800, 600));
    emit Button(w, "ToolPaintUndoGB")->clicked();
    EXPECT_EQ(b->Bitmap, drawn);
    // Undoing the clear restores the bitmap and the loaded picture's smaller geometry together.
    EXPECT_EQ(b->PaintBox->geometry(), QRect(60, 260, 800, 200));
}

TEST_F(BoardWindowTest, UndoAndClearDoNothingOutsideTheBoardModes) {
    Drag({10, 10}, {300, 10});
    const QImage drawn = b->Bitmap.copy();
    // In mTeacherVictorinaStat undo and clear are ignored, and the undo snapshot is kept.
    Enter(mTeacherVictorinaStat);
    b->ToolPaintUndoGBClick();
    b->ToolPaintNewGBClick();
    EXPECT_EQ(b->Bitmap, drawn);
    EXPECT_TRUE(b->PaintScreenshot);
}

TEST_F(BoardWindowTest, ModeSwitchSettlesAFloatingText) {
    PlaceText(QStringLiteral("ЖЖЖ"), 30, true);
    dlg.Yes();
    // Leaving the mode asks once about the floating text; Yes drops it, and the board itself is
    // hidden.
    Enter(mNone);
    EXPECT_EQ(dlg.Calls.size(), 1);
    EXPECT_TRUE(b->InsertTextI->isHidden());
    EXPECT_TRUE(b->PaintBox->isHidden());
}

// Writes a picture of the board to the file named by LEKTAVIA_BOARD_SHOT.
}  // namespace
