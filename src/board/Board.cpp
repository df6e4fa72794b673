/*
 * Runs the main window's drawing board on top of the inherited paint surface. Mouse events on the
 * board control become either strokes on the bitmap or swipes that emit PrevSlideRequested or
 * NextSlideRequested. A floating text or picture object can be placed and then stamped into the
 * bitmap on double-click. Every tool, colour, size or floating-object change ends in
 * SetToolPaintToolDownAndCursor, which signals ToolsChanged and sets the cursor. Clearing and
 * loading a picture take an undo snapshot with MakeScreenshot first, and undo runs only while
 * PaintScreenshot is set. Files are read and written as JPEG, and failures are reported through
 * the dialog kit.
 */
#include "board/Board.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSaveFile>

#include "board/BoardLogic.h"
#include "board/BoardWidgets.h"
#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/DialogKit.h"
#include "controls/MenuLayer.h"
#include "board/InsertTextU.h"
#include "board/SetToolSizeU.h"
#include "controls/Shapes.h"
#include "controls/TextPaint.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/SafeSave.h"

namespace {

// Shared by the open-picture and save dialogs; the readers below also force the "jpg" format, so
// every file the board touches is JPEG.
const QString JpgFilter = QStringLiteral("Файл JPG|*.jpg");
const QString JpgExt = QStringLiteral(".jpg");

}  // namespace

// The board control and both floating objects are children of window and start hidden; the window
// or the session shows them later.
TBoard::TBoard(TBoardHost& host, const TLesson& lesson, TMenuLayer& layer, TSlideSession& session, QWidget* window)
    : QObject(window), FHost(host), FLesson(lesson), FLayer(layer), FSession(session), FWindow(window) {
    setObjectName(QStringLiteral("Board"));
    PaintBox = new TPaintBox(this, window);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->hide();
    // The false/true argument tells the two floating objects apart: false for the picture one,
    // true for the text one.
    InsertImageI = new TInsertObject(this, false, window);
    InsertImageI->setObjectName(QStringLiteral("InsertImageI"));
    // This size only holds until ShowInsertImageDialog(true) gives the object its real geometry.
    InsertImageI->resize(90, 90);
    InsertImageI->hide();
    InsertTextI = new TInsertObject(this, true, window);
    InsertTextI->setObjectName(QStringLiteral("InsertTextI"));
    InsertTextI->resize(58, 58);
    InsertTextI->hide();

    // The two dialogs are made when first opened.
    SetToolSizeF.SetMaker([this, window] { return new TSetToolSizeF(&PaintTool, window); });
    InsertTextF.SetMaker([window] { return new TInsertTextF(window); });
}

TBoard::~TBoard() = default;

// HideInsertObjects may ask whether to cancel a floating object; if the answer is not yes, the
// object is stamped into the drawing before the board hides.
void TBoard::LeaveMode() {
    HideInsertObjects();
    SetShown(false);
}

// The two checks are independent, so a mode that matched both would end with the manual tool.
void TBoard::EnterMode(TMode m) {
    // The free board comes up empty with the brush; the catalogues turn
    // their slides with the manual tool.
    if (m == mPaint) {
        FSession.ShowNone();
        TakeTool(ptBrush);
    }
    if (IsManagementMode(m)) TakeTool(ptManual);
}

void TBoard::FormCreate() {
    // The brush with size 10 is the start-up tool; the colour is also copied to the text object so
    // new text takes the pen colour.
    PaintTool = TPaintTool{ptBrush, 0x403226, 10};
    PaintBackgroundColor = clWhite;
    PaintPrevBitmap = QImage();
    InsertTextI->FontColor = PaintTool.Color;
}

// ---- paint tools ----------------------------------------------------------------

bool TBoard::BoardMode() const {
    // Only these modes let the board be cleared, undone or given placed objects; the other entry
    // points return early outside them.
    const TMode mode = FLesson.Mode();
    return mode == mPaint || mode == mTeacherDemonstration || mode == mTeacherVictorina;
}

int TBoard::ViewedAttachment() const {
    // The free board shows no slide, whatever slide was looked at before.
    if (FLesson.Mode() == mPaint) return tiNone;
    return FSession.OnScreen().TypeInteraktiv;
}

bool TBoard::ObjectFloating() const { return !InsertImageI->isHidden() || !InsertTextI->isHidden(); }

void TBoard::Refresh(const QRect& r) {
    if (r.isNull())
        PaintBox->update();
    else
        PaintBox->update(r);
}

void TBoard::PaintBoxMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
    // In the manual tool, or over a chart slide, a press starts a swipe instead of a stroke.
    if (PaintTool.Tool == ptManual || ViewedAttachment() == tiGraph) {
        SlidingFlag = true;
        SlidingStartPos = pos;
        return;
    }
    // While an object floats, presses on the board do nothing; the object has to be stamped or
    // dropped first.
    if (ObjectFloating()) return;
    // Strokes start only on an image slide or on the free board.
    if (ViewedAttachment() == tiImage || FLesson.Mode() == mPaint) StartStroke(pos);
}

void TBoard::PaintBoxMouseMove(Qt::KeyboardModifiers, QPoint pos) {
    if (!PaintFlag) return;
    // PaintMouseMove returns the area the stroke touched, so only that rectangle is repainted; an
    // empty one means nothing changed.
    const QRect dirty = PaintMouseMove(pos);
    if (!dirty.isEmpty()) PaintBox->update(dirty);
}

void TBoard::PaintBoxMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
    // Any release ends a stroke; a swipe is judged only when the press started one.
    PaintFlag = false;
    if (!SlidingFlag) return;
    const TMode mode = FLesson.Mode();
    const TSlide& shown = FSession.Shown();
    // A swipe turns slides only in a management mode while the session is not working, and only
    // with the manual tool or a shown chart slide that has a file.
    if (IsManagementMode(mode) && !FSession.Working() &&
        (PaintTool.Tool == ptManual || (!shown.FileName.isEmpty() && shown.TypeInteraktiv == tiGraph)))
        EvaluateSwipeAt(pos.x());
    SlidingFlag = false;
}

// Leaving the control cancels both a stroke and a swipe, so a later release cannot finish them.
void TBoard::PaintBoxMouseLeave() {
    PaintFlag = false;
    SlidingFlag = false;
}

void TBoard::EvaluateSwipeAt(int x) {
    switch (EvaluateSwipe(SlidingStartPos.x(), x)) {
        case TSwipe::Prev:
            emit PrevSlideRequested();
            break;
        case TSwipe::Next:
            emit NextSlideRequested();
            break;
        case TSwipe::None:
            break;
    }
}

// The audio box always swipes, whatever the tool; the menu is hidden first so it does not cover
// the slide.
void TBoard::MusicBoxPMouseDown(QPoint pos) {
    FLayer.HideMenuNow();
    SlidingFlag = true;
    SlidingStartPos = pos;
}

void TBoard::MusicBoxPMouseUp(QPoint pos) {
    if (!SlidingFlag) return;
    const TMode mode = FLesson.Mode();
    // Unlike the board control, no tool or slide type is checked here.
    if (IsManagementMode(mode) && !FSession.Working())
        EvaluateSwipeAt(pos.x());
    SlidingFlag = false;
}

void TBoard::DrawClear() {
    // The bitmap is cleared to the control's current size, so callers set the geometry before
    // calling this.
    TPaintSurface::DrawClear(PaintBox->size());
    PaintBox->update();
}

void TBoard::SetToolPaintToolDownAndCursor() {
    // The window shows the tool on its buttons; the board sets its cursor.
    emit ToolsChanged();
    // The same check as ObjectFloating.
    const bool floating = !InsertImageI->isHidden() || !InsertTextI->isHidden();
    // The pointing hand appears only with the manual tool and nothing floating; otherwise the
    // cross shows.
    PaintBox->setCursor(!floating && PaintTool.Tool == ptManual ? Qt::PointingHandCursor
                                                                : Qt::CrossCursor);
}

void TBoard::SelectTool(TPaintToolType tool) {
    // A button press settles a floating object first, which may ask the user; TakeTool leaves it
    // alone.
    HideInsertObjects();
    TakeTool(tool);
}

void TBoard::TakeTool(TPaintToolType tool) {
    PaintTool.Tool = tool;
    SetToolPaintToolDownAndCursor();
}

void TBoard::KeepTool() {
    // Saves the tool and takes the brush; a second KeepTool before RestoreTool would save ptBrush,
    // since the brush is already taken by then.
    FKeptTool = PaintTool.Tool;
    TakeTool(ptBrush);
}

void TBoard::RestoreTool() { TakeTool(FKeptTool); }

TBoardToolsShown TBoard::ToolsShown() const {
    TBoardToolsShown t;
    t.Tool = PaintTool.Tool;
    t.Color = PaintTool.Color;
    t.Size = PaintTool.Size;
    // Down stays dTool when nothing floats; the picture wins if both objects are shown.
    if (!InsertImageI->isHidden())
        t.Down = TBoardToolsShown::dImage;
    else if (!InsertTextI->isHidden())
        t.Down = TBoardToolsShown::dText;
    return t;
}

void TBoard::Reset() {
    // The geometry goes back to the frame first because DrawClear sizes the bitmap to the control.
    ResetToFrame();
    DrawClear();
}

int TBoard::Height() const { return PaintBox->height(); }

void TBoard::SetShown(bool shown) { PaintBox->setVisible(shown); }

void TBoard::ToolPaintNewGBClick() {
    HideInsertObjects();
    if (!BoardMode()) return;
    // Clearing is a board change like any other: one undo brings the drawing back.
    MakeScreenshot();
    // A loaded picture may have shrunk the control, so it is reset to the frame before clearing
    // and the blank board fills the whole frame.
    ResetToFrame();
    DrawClear();
    PaintScreenshot = true;
}

void TBoard::ToolPaintUndoGBClick() {
    HideInsertObjects();
    if (!BoardMode() || !PaintScreenshot) return;
    // Undo restores the snapshot, which may differ in size from the control when a clear or a
    // picture load came between.
    Undo(PaintBox->size());
    // Undoing a clear puts a loaded picture back in its place in the frame;
    // undoing a loaded picture gives a drawing larger than it the whole frame.
    const QRect frame = FHost.BoardFrame();
    if (Bitmap.size() != PaintBox->size()) {
        // Example: with an 800x600 frame, a 400x300 snapshot fits, and FitBoardInFrame gives the
        // control the whole 800x600 frame, because the proportions match.
        if (Bitmap.width() <= frame.width() && Bitmap.height() <= frame.height())
            PaintBox->setGeometry(FitBoardInFrame(frame, Bitmap.size()));
        else
            ResetToFrame();
    }
    PaintBox->update();
}

void TBoard::ToolPaintColorGBClick() {
    TColor c = PaintTool.Color;
    // Cancelling the colour dialog leaves the pen, the text colour and the buttons as they were.
    if (!Dialogs().ShowStandartColorDialog(c, true)) return;
    PaintTool.Color = c;
    InsertTextI->FontColor = c;
    // A floating text is redrawn at once in the new colour.
    if (!InsertTextI->isHidden()) RedrawInsertText();
    SetToolPaintToolDownAndCursor();
}

void TBoard::ToolPaintSizeGBClick() {
    // The dialog's Tag carries the chosen size; the buttons are refreshed even after a cancel.
    if (Dialogs().ShowModalForm(SetToolSizeF, true) == mrOK) PaintTool.Size = SetToolSizeF->Tag();
    SetToolPaintToolDownAndCursor();
}

void TBoard::ToolPaintSizeWheel(int WheelDelta) {
    // The integer division makes one 120-unit notch change the size by 1 and ignores deltas under
    // 90. Example: size 10 and delta 240 give 240/90 = 2, so the size becomes 12, clamped to
    // MINTOOLSIZE..MAXWHEELTOOLSIZE.
    PaintTool.Size = qBound(MINTOOLSIZE, PaintTool.Size + WheelDelta / 90, MAXWHEELTOOLSIZE);
    SetToolPaintToolDownAndCursor();
}

// ---- placed text and pictures ------------------------------------------------------

void TBoard::ToolPaintTextGBClick() {
    // A second press while text floats reopens the dialog to edit that text in place, without
    // re-centring it.
    if (!InsertTextI->isHidden()) {
        InsertTextIDblClick();
        return;
    }
    HideInsertObjects();
    // New text starts from an empty editor and is centred, because resize is true.
    InsertTextF->TextM->clear();
    ShowInsertTextDialog(true);
}

void TBoard::ToolPaintImageGBClick() {
    HideInsertObjects();
    ShowInsertImageDialog(true);
}

void TBoard::ShowInsertTextDialog(bool resize) {
    if (!BoardMode()) return;
    // On OK the font is the window font with the dialog's size, bold, italic and underline; a
    // cancel leaves any floating text unchanged.
    if (Dialogs().ShowModalForm(InsertTextF, true) == mrOK) {
        QFont f = FWindow->font();
        f.setPointSize(InsertTextF->TextSize());
        f.setBold(InsertTextF->TextBoldGB->Down());
        f.setItalic(InsertTextF->TextItalicGB->Down());
        f.setUnderline(InsertTextF->TextUnderlineGB->Down());
        InsertTextI->TextFont = f;
        InsertTextI->FontColor = PaintTool.Color;
        if (resize) {
            // Centred on the part of the picture the board shows.
            InsertTextI->setGeometry(
                FitInsertText(PaintBox->geometry(), Bitmap.size().boundedTo(PaintBox->size())));
            // The bitmap is made at full frame size so the text object can grow up to the frame
            // without a new allocation.
            InsertTextI->Bitmap = QImage(FHost.BoardFrame().size(), QImage::Format_RGB32);
        }
        InsertTextI->show();
        RedrawInsertText();
    }
    // Runs after a cancel too, so the buttons always show the current floating state.
    SetToolPaintToolDownAndCursor();
}

void TBoard::ShowInsertImageDialog(bool resize) {
    if (!BoardMode()) return;
    // The menu is hidden before the file dialog opens over the board.
    FLayer.HideMenuNow();
    QString fn;
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::OpenPicture, JpgExt, JpgFilter, fn, true))
        return;
    QImageReader reader(fn, "jpg");
    const QImage pic = reader.read();
    // The message gives the file name and the reader's error; the floating object keeps its
    // previous picture and place.
    if (pic.isNull()) {
        Dialogs().ShowMessage(
            QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                .arg(QFileInfo(fn).fileName(), RussianSystemError(reader.errorString())));
        return;
    }
    InsertImageI->Picture = pic;
    InsertImageI->show();
    InsertImageI->update();
    SetToolPaintToolDownAndCursor();
    // The geometry is set only for a new object; a picture swapped in by double-click keeps the
    // box it had.
    if (resize) InsertImageI->setGeometry(FitInsertImage(FHost.BoardFrame(), pic.size()));
}

namespace {

// Paints the lines one below the other into r; lines starting at or below its
// bottom are left out.
void PaintLines(QPainter& p, const QStringList& lines, const QRect& r) {
    // h adds up the heights DrawText reports, so each line is laid out below the previous one.
    int h = 0;
    for (const QString& line : lines) {
        // Once h reaches the rectangle's height, the remaining lines are skipped.
        if (r.height() > h) h += DrawText(p, line, QRect(r.left(), r.top() + h, r.width(), r.height() - h));
    }
}

}  // namespace

void TBoard::RedrawInsertText() {
    TInsertObject* t = InsertTextI;
    // The bitmap is allocated at frame size only if no earlier call made it.
    if (t->Bitmap.isNull()) t->Bitmap = QImage(FHost.BoardFrame().size(), QImage::Format_RGB32);
    const bool transparent = InsertTextF->TransparentGB->Down();
    // With transparency on, the background is the key colour instead of the dialog's background
    // colour.
    const TColor bg = transparent ? TransparentKeyColor : InsertTextF->BackgroundColor();
    t->Transparent = transparent;
    t->Bitmap.fill(ToQColor(bg));
    {
        QPainter p(&t->Bitmap);
        p.fillRect(QRect(0, 0, t->width(), t->height()), ToQColor(bg));
        QFont f = t->TextFont;
        // Letters over the key colour must not blend with it.
        f.setStyleStrategy(transparent ? QFont::NoAntialias : QFont::PreferDefault);
        p.setFont(f);
        p.setPen(ToQColor(t->FontColor));
        // The text is laid out in the object's current size, so a resize changes the wrapping (see
        // InsertTextIResize).
        PaintLines(p, InsertTextF->Lines(), QRect(0, 0, t->width(), t->height()));
    }
    t->BitmapChanged();
}

void TBoard::HideInsertObjects() {
    // With something floating, the user is asked; yes drops the object, and any other answer
    // stamps it.
    if (ObjectFloating()) {
        if (Dialogs().CustomMessageDlg(QStringLiteral("Отменить вставку объекта?")) == mrYes) {
            InsertImageI->hide();
            InsertTextI->hide();
            SetToolPaintToolDownAndCursor();
        } else {
            // PaintBoxDblClick hides the object and then calls back here, where the quiet branch
            // runs, so there is no loop.
            PaintBoxDblClick();
        }
        return;
    }
    InsertImageI->hide();
    InsertTextI->hide();
    SetToolPaintToolDownAndCursor();
}

void TBoard::DropInsertObjects() {
    InsertImageI->hide();
    InsertTextI->hide();
    SetToolPaintToolDownAndCursor();
}

void TBoard::PaintBoxDblClick() {
    // Object geometries are in window coordinates; subtracting the control's position gives
    // coordinates on the board control.
    const QPoint board = PaintBox->pos();
    if (!InsertImageI->isHidden()) {
        MakeScreenshot();
        const QRect r = InsertImageI->geometry().translated(-board);
        // The picture is fitted into the object's box with its proportions kept. Example: a
        // 200x100 box and a 400x400 picture give a 100x100 white image to draw on.
        QImage tmp(r.size(), QImage::Format_RGB32);
        tmp.fill(Qt::white);
        DrawBitmap(tmp, InsertImageI->Picture, true);
        {
            QPainter p(&Bitmap);
            // The fitted picture is centred in the box; in the example it lands 50 pixels right of
            // the box's left edge.
            p.drawImage((r.width() - tmp.width()) / 2 + r.left(), (r.height() - tmp.height()) / 2 + r.top(), tmp);
        }
        InsertImageI->hide();
        SetToolPaintToolDownAndCursor();
        // Both objects are hidden by now, so this only refreshes tools and cursor, with no
        // question.
        HideInsertObjects();
        PaintBox->update();
    } else if (!InsertTextI->isHidden()) {
        MakeScreenshot();
        const QRect r = InsertTextI->geometry().translated(-board);
        {
            QPainter p(&Bitmap);
            p.setFont(InsertTextI->TextFont);
            p.setPen(ToQColor(InsertTextI->FontColor));
            // Opaque text stamps its background rectangle; transparent text stamps the letters
            // alone.
            if (!InsertTextF->TransparentGB->Down()) p.fillRect(r, ToQColor(InsertTextF->BackgroundColor()));
            PaintLines(p, InsertTextF->Lines(), r);
        }
        InsertTextI->hide();
        SetToolPaintToolDownAndCursor();
        HideInsertObjects();
        PaintBox->update();
    }
}

// Ends any drag and reopens the text dialog without re-centring, so the text keeps its place and
// size.
void TBoard::InsertTextIDblClick() {
    MovingAndResizeFlag = false;
    InsertTextI->setCursor(Qt::ArrowCursor);
    ShowInsertTextDialog(false);
}

// Picks another picture for the same box; resize is false, so the geometry stays.
void TBoard::InsertImageIDblClick() {
    MovingAndResizeFlag = false;
    InsertImageI->setCursor(Qt::ArrowCursor);
    ShowInsertImageDialog(false);
}

void TBoard::InsertImageIMouseDown(TInsertObject* obj, QPoint pos) {
    MovingAndResizeFlag = true;
    MovingAndResizeStartPos = pos;
    // The press point and the size at the press are the base that MoveAndResize measures the drag
    // from; the handle was chosen on hover.
    MovingAndResizeStartSize = QPoint(obj->width(), obj->height());
}

void TBoard::InsertImageIMouseUp(TInsertObject*) { MovingAndResizeFlag = false; }

void TBoard::InsertImageIMouseLeave(TInsertObject* obj) {
    obj->setCursor(Qt::ArrowCursor);
    // After leaving, a press made before the next hover move has handle posNone, and MoveAndResize
    // then leaves the geometry unchanged.
    MovingAndResizeCursorPosition = posNone;
}

namespace {

// Opposite corners share a diagonal cursor, opposite edges share a straight one, and the centre
// gets the move cursor.
Qt::CursorShape HandleCursor(THandle handle) {
    switch (handle) {
        case posLT:
        case posRB:
            return Qt::SizeFDiagCursor;
        case posRT:
        case posLB:
            return Qt::SizeBDiagCursor;
        case posT:
        case posB:
            return Qt::SizeVerCursor;
        case posL:
        case posR:
            return Qt::SizeHorCursor;
        case posCenter:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

void TBoard::InsertImageIMouseMove(TInsertObject* obj, QPoint pos) {
    // Without a press, moving only tracks which handle is under the pointer and shows its cursor.
    if (!MovingAndResizeFlag) {
        MovingAndResizeCursorPosition = HandleAt(obj->size(), pos);
        obj->setCursor(HandleCursor(MovingAndResizeCursorPosition));
        return;
    }
    const QRect g = MoveAndResize(obj->geometry(), MovingAndResizeCursorPosition, MovingAndResizeStartPos,
                                  QSize(MovingAndResizeStartSize.x(), MovingAndResizeStartSize.y()), pos);
    // The object is moved only when the geometry really changes; the board is repainted so the
    // area the object left is redrawn.
    if (g != obj->geometry()) obj->setGeometry(g);
    PaintBox->update();
}

void TBoard::InsertTextIResize() {
    // Hidden text is not redrawn; it is drawn when next shown.
    if (!InsertTextI->isHidden()) RedrawInsertText();
}

// ---- board pictures and printing ------------------------------------------------------

void TBoard::ResetToFrame() { PaintBox->setGeometry(FHost.BoardFrame()); }

void TBoard::ResizeToFrame() {
    ResetToFrame();
    // Resize adapts the surface to the new control size; the control is set to the frame first so
    // the size is the frame's.
    Resize(PaintBox->size());
    PaintBox->update();
}

void TBoard::LoadBitmap(const QImage& bmp) {
    // With resize on, the bitmap takes the picture's proportions inside its current size. Example:
    // an 800x600 bitmap and a 1000x500 picture give an 800x400 bitmap; FitBoardInFrame then places
    // it at y=100 in an 800x600 frame.
    DrawBitmap(Bitmap, bmp, true);
    PaintBox->setGeometry(FitBoardInFrame(FHost.BoardFrame(), Bitmap.size()));
    PaintBox->update();
}

bool TBoard::LoadPic(const QString& filename, bool undoable) {
    // The picture is decoded before the board is touched: a broken file
    // leaves the drawing (and its undo snapshot) as it was.
    QImageReader reader(filename, "jpg");
    const QImage img = reader.read();
    if (img.isNull()) {
        Dialogs().ShowMessage(
            QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                .arg(QFileInfo(filename).fileName(), RussianSystemError(reader.errorString())));
        return false;
    }
    // The snapshot holds the drawing from before the clear, so one undo brings it back.
    if (undoable) MakeScreenshot();
    // The control goes to the frame and the bitmap is cleared so LoadBitmap fits the picture into
    // the full frame size.
    ResetToFrame();
    DrawClear();
    LoadBitmap(img.convertToFormat(QImage::Format_RGB32));
    // A load that is not undoable also turns undo off, so the slide picture cannot be swapped for
    // an older drawing.
    PaintScreenshot = undoable;
    return true;
}

void TBoard::ToolPaintNewPicGBClick() {
    HideInsertObjects();
    QString fn;
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::OpenPicture, JpgExt, JpgFilter, fn, true)) return;
    // The mode is checked after the dialog, so outside board modes a chosen file is ignored.
    if (!BoardMode()) return;
    // The teacher's drawing gives way to the picture: one undo brings it back.
    LoadPic(fn, true);
}

bool TBoard::SaveBoardJpeg(const QString& path) {
    // QSaveFile writes to a temporary file; the target is replaced only when the write is
    // committed.
    QSaveFile f(path);
    QString error;
    if (f.open(QIODevice::WriteOnly)) {
        QImageWriter w(&f, "jpg");
        w.setQuality(75);
        if (w.write(Bitmap)) {
            // A commit failure is reported with the file's own error text.
            if (SafeSave::Commit(f)) return true;
            error = RussianSystemError(f.errorString());
        } else {
            error = RussianSystemError(w.errorString());
            // The half-written temporary file is discarded, and the old target stays.
            f.cancelWriting();
        }
    } else {
        error = RussianSystemError(f.errorString());
    }
    // Every failure path ends in this single message, which carries the error collected above.
    Dialogs().ShowMessage(
        QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QFileInfo(path).fileName(), error));
    return false;
}

void TBoard::ToolSaveGBClick() {
    HideInsertObjects();
    // The suggested file name in the save dialog.
    QString fn = QStringLiteral("Изображение");
    if (Dialogs().ShowStandartDialog(TFileDialogKind::SavePicture, JpgExt, JpgFilter, fn, true) &&
        SaveBoardJpeg(fn))
        Dialogs().ShowMessage(QStringLiteral("Файл \"%1\" сохранен.").arg(QFileInfo(fn).fileName()));
}

QPrinter* TBoard::Printer() {
    // The printer is created on first use and kept, so print-dialog settings persist between print
    // commands.
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return FPrinter.get();
}

void TBoard::ToolPrintGBClick() {
    HideInsertObjects();
    QPrinter* printer = Printer();
    if (Dialogs().ShowStandartPrintDialog(printer, false)) PrintSlide(printer);
}

void TBoard::PrintSlide(QPrinter* printer) {
    printer->setPageOrientation(QPageLayout::Landscape);
    QRect c;
    // The free board prints the control's area; other modes print the slide area the host reports.
    if (FLesson.Mode() == mPaint) {
        c = PaintBox->geometry();
    } else {
        c = FHost.SlideArea();
    }
    // The print uses a grab of what the window shows in that area, so floating controls inside the
    // area appear in it too.
    const QImage bmp = FWindow->grab(c).toImage().convertToFormat(QImage::Format_RGB888);
    QPainter p;
    if (!p.begin(printer)) {
        Dialogs().ShowMessage(QStringLiteral("Не удалось начать печать"));
        return;
    }
    // The image is scaled to the page with its proportions kept, anchored at the top left.
    // Example: a 4000x3000 page and an 800x400 grab give a 4000x2000 target.
    const QRect target = PrintTarget(QSize(printer->width(), printer->height()), bmp.size());
    p.drawImage(target, bmp);
    p.end();
}
