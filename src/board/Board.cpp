#include "Board.h"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSaveFile>

#include "BoardLogic.h"
#include "BoardWidgets.h"
#include "Colors.h"
#include "DialogKit.h"
#include "InsertTextU.h"
#include "MainU.h"
#include "SetToolSizeU.h"
#include "Shapes.h"
#include "TextPaint.h"
#include "gbutton.h"

namespace {

const QString JpgFilter = QStringLiteral("Файл JPG|*.jpg");
const QString JpgExt = QStringLiteral(".jpg");

}  // namespace

TBoard::TBoard(TMainF* mainF) : QObject(mainF), MainF(mainF) {
    setObjectName(QStringLiteral("Board"));
    PaintBox = new TPaintBox(this, mainF);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->hide();
    InsertImageI = new TInsertObject(this, false, mainF);
    InsertImageI->setObjectName(QStringLiteral("InsertImageI"));
    InsertImageI->resize(90, 90);
    InsertImageI->hide();
    InsertTextI = new TInsertObject(this, true, mainF);
    InsertTextI->setObjectName(QStringLiteral("InsertTextI"));
    InsertTextI->resize(58, 58);
    InsertTextI->hide();

    UndoAction = new QAction(mainF);
    UndoAction->setObjectName(QStringLiteral("UndoAction"));
    UndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    UndoAction->setShortcutContext(Qt::WindowShortcut);
    mainF->addAction(UndoAction);
    connect(UndoAction, &QAction::triggered, this, &TBoard::UndoActionExecute);

    SetToolSizeF = new TSetToolSizeF(&PaintTool, mainF);
    InsertTextF = new TInsertTextF(mainF);
}

TBoard::~TBoard() = default;

void TBoard::FormCreate() {
    PaintTool = TPaintTool{ptBrush, 0x403226, 10};
    PaintBackgroundColor = clWhite;
    PaintPrevBitmap = QImage();
    InsertTextI->FontColor = PaintTool.Color;

    TMainF* m = MainF;
    struct ToolButton {
        TGButton* b;
        int tool;
        const char* glyph;
        const char* hint;
    };
    const ToolButton tools[] = {
        {m->ToolPaintManualGB, ptManual, "☝", "Ручной режим перелистывания слайдов"},
        {m->ToolPaintBrushGB, ptBrush, "✎", "Инструмент \"кисть\""},
        {m->ToolPaintEraserGB, ptEraser, "⌫", "Инструмент \"ластик\""},
        {m->ToolPaintLineGB, ptLine, "╱", "Инструмент \"линия\""},
        {m->ToolPaintVectorGB, ptVector, "↗", "Интрумент \"стрелка\""},
        {m->ToolPaintRectangleGB, ptRectangle, "□", "Инструмент \"прямоугольник без заливки\""},
        {m->ToolPaintFillRectangleGB, ptFillRectangle, "■", "Инструмент \"прямоугольник с заливкой\""},
        {m->ToolPaintEllipseGB, ptEllipse, "○", "Инструмент \"эллипс без заливки\""},
        {m->ToolPaintFillEllipseGB, ptFillEllipse, "●", "Инструмент \"эллипс с заливкой\""},
    };
    for (const ToolButton& t : tools) {
        t.b->SetText(QString::fromUtf8(t.glyph));
        t.b->setToolTip(QString::fromUtf8(t.hint));
        t.b->SetDownFixing(true);
        t.b->SetRadius(10);
        const int tool = t.tool;
        connect(t.b, &TGButton::clicked, this, [this, tool] { SelectTool(tool); });
    }
    struct PlainButton {
        TGButton* b;
        const char* glyph;
        const char* hint;
        void (TBoard::*handler)();
        bool downFixing;
    };
    const PlainButton plain[] = {
        {m->ToolPaintImageGB, "▧", "Вставить изображение", &TBoard::ToolPaintImageGBClick, true},
        {m->ToolPaintTextGB, "T", "Вставить текст", &TBoard::ToolPaintTextGBClick, true},
        {m->ToolPaintNewGB, "☐", "Очистить область рисования", &TBoard::ToolPaintNewGBClick, false},
        {m->ToolPaintNewPicGB, "▣", "Очистить и создать на основе файла изображения",
         &TBoard::ToolPaintNewPicGBClick, false},
        {m->ToolSaveGB, "⇩", "Сохранить в файл", &TBoard::ToolSaveGBClick, false},
        {m->ToolPrintGB, "▤", "Распечатать", &TBoard::ToolPrintGBClick, false},
        {m->ToolPaintUndoGB, "↶", "Отменить последнее действие", &TBoard::ToolPaintUndoGBClick, false},
        {m->ToolPaintColorGB, nullptr, "Цвет линии/текста", &TBoard::ToolPaintColorGBClick, false},
        {m->ToolPaintSizeGB, nullptr, "Толщина линий", &TBoard::ToolPaintSizeGBClick, false},
    };
    for (const PlainButton& p : plain) {
        if (p.glyph) p.b->SetText(QString::fromUtf8(p.glyph));
        p.b->setToolTip(QString::fromUtf8(p.hint));
        p.b->SetDownFixing(p.downFixing);
        p.b->SetRadius(10);
        connect(p.b, &TGButton::clicked, this, p.handler);
    }
    m->ToolPaintColorGB->SetText(ColorSymbl);
    QFont f = m->ToolPaintColorGB->font();
    f.setPixelSize(19);
    f.setBold(true);
    m->ToolPaintColorGB->setFont(f);
    m->ToolPaintSizeGB->SetText(QStringLiteral("5"));
}

// ---- paint tools ----------------------------------------------------------------

bool TBoard::BoardMode() const {
    const int mode = MainF->Mode;
    return mode == mPaint || mode == mTeacherDemonstration || mode == mTeacherVictorina;
}

int TBoard::ViewedAttachment() const {
    // The free board shows no slide, whatever slide was looked at before.
    if (MainF->Mode == mPaint) return tiNone;
    if (MainF->SlideMaking) return NewSlideTypeInteraktiv ? NewSlideTypeInteraktiv() : tiNone;
    return SlideTypeInteraktiv ? SlideTypeInteraktiv() : tiNone;
}

bool TBoard::ObjectFloating() const { return !InsertImageI->isHidden() || !InsertTextI->isHidden(); }

void TBoard::Refresh(const QRect& r) {
    if (r.isNull())
        PaintBox->update();
    else
        PaintBox->update(r);
}

void TBoard::PaintBoxMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
    if (PaintTool.Tool == ptManual || ViewedAttachment() == tiGraph) {
        SlidingFlag = true;
        SlidingStartPos = pos;
        return;
    }
    if (ObjectFloating()) return;
    if (ViewedAttachment() == tiImage || MainF->Mode == mPaint) StartStroke(pos);
}

void TBoard::PaintBoxMouseMove(Qt::KeyboardModifiers, QPoint pos) {
    if (!PaintFlag) return;
    const QRect dirty = PaintMouseMove(pos);
    if (!dirty.isEmpty()) PaintBox->update(dirty);
}

void TBoard::PaintBoxMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
    PaintFlag = false;
    if (!SlidingFlag) return;
    const int mode = MainF->Mode;
    if ((mode == mTeacherVictorina || mode == mTeacherDemonstration) && !MainF->SlideMaking &&
        !MainF->SlideEditing &&
        (PaintTool.Tool == ptManual ||
         (SlideHasFileName && SlideHasFileName() && SlideTypeInteraktiv &&
          SlideTypeInteraktiv() == tiGraph)))
        EvaluateSwipeAt(pos.x());
    SlidingFlag = false;
}

void TBoard::PaintBoxMouseLeave() {
    PaintFlag = false;
    SlidingFlag = false;
}

void TBoard::EvaluateSwipeAt(int x) {
    switch (EvaluateSwipe(SlidingStartPos.x(), x)) {
        case TSwipe::Prev:
            emit MainF->SlidePrevGB->clicked();
            break;
        case TSwipe::Next:
            emit MainF->SlideNextGB->clicked();
            break;
        case TSwipe::None:
            break;
    }
}

void TBoard::MusicBoxPMouseDown(QPoint pos) {
    if (MenuHideNow) MenuHideNow();
    SlidingFlag = true;
    SlidingStartPos = pos;
}

void TBoard::MusicBoxPMouseUp(QPoint pos) {
    if (!SlidingFlag) return;
    const int mode = MainF->Mode;
    if ((mode == mTeacherVictorina || mode == mTeacherDemonstration) && !MainF->SlideMaking &&
        !MainF->SlideEditing)
        EvaluateSwipeAt(pos.x());
    SlidingFlag = false;
}

void TBoard::DrawClear() {
    TPaintSurface::DrawClear(PaintBox->size());
    PaintBox->update();
}

void TBoard::SetToolPaintToolDownAndCursor() {
    TMainF* m = MainF;
    TGButton* radio[] = {m->ToolPaintManualGB,       m->ToolPaintBrushGB,     m->ToolPaintEraserGB,
                         m->ToolPaintLineGB,         m->ToolPaintVectorGB,    m->ToolPaintRectangleGB,
                         m->ToolPaintFillRectangleGB, m->ToolPaintEllipseGB,   m->ToolPaintFillEllipseGB,
                         m->ToolPaintImageGB,        m->ToolPaintTextGB};
    for (TGButton* b : radio) b->SetDown(false);
    PaintBox->setCursor(Qt::CrossCursor);
    m->ToolPaintColorGB->SetFontColor(PaintTool.Color);
    m->ToolPaintSizeGB->SetText(QString::number(PaintTool.Size));
    if (!InsertImageI->isHidden()) {
        m->ToolPaintImageGB->SetDown(true);
    } else if (!InsertTextI->isHidden()) {
        m->ToolPaintTextGB->SetDown(true);
    } else if (PaintTool.Tool >= ptManual && PaintTool.Tool <= ptFillEllipse) {
        radio[PaintTool.Tool]->SetDown(true);
        if (PaintTool.Tool == ptManual) PaintBox->setCursor(Qt::PointingHandCursor);
    }
}

void TBoard::SelectTool(int tool) {
    HideInsertObjects();
    PaintTool.Tool = tool;
    SetToolPaintToolDownAndCursor();
}

void TBoard::ToolPaintNewGBClick() {
    HideInsertObjects();
    if (!BoardMode()) return;
    // Clearing is a board change like any other: one undo brings the drawing back.
    MakeScreenshot();
    ResetToFrame();
    DrawClear();
    PaintScreenshot = true;
}

void TBoard::ToolPaintUndoGBClick() {
    HideInsertObjects();
    if (!BoardMode() || !PaintScreenshot) return;
    Undo(PaintBox->size());
    // Undoing a clear puts a loaded picture back in its place in the frame.
    const QRect frame = MainF->PaintBoxP->geometry();
    if (Bitmap.size() != PaintBox->size() && Bitmap.width() <= frame.width() &&
        Bitmap.height() <= frame.height())
        PaintBox->setGeometry(FitBoardInFrame(frame, Bitmap.size()));
    PaintBox->update();
}

void TBoard::UndoActionExecute() {
    if (!MainF->ToolPaintUndoGB->isHidden()) ToolPaintUndoGBClick();
}

void TBoard::ToolPaintColorGBClick() {
    TColor c = PaintTool.Color;
    if (!Dialogs().ShowStandartColorDialog(c, true)) return;
    PaintTool.Color = c;
    InsertTextI->FontColor = c;
    if (!InsertTextI->isHidden()) RedrawInsertText();
    SetToolPaintToolDownAndCursor();
}

void TBoard::ToolPaintSizeGBClick() {
    if (Dialogs().ShowModalForm(SetToolSizeF, true) == mrOK) PaintTool.Size = SetToolSizeF->Tag();
    SetToolPaintToolDownAndCursor();
}

void TBoard::FormMouseWheel(int WheelDelta, QPoint globalPos) {
    TGButton* b = MainF->ToolPaintSizeGB;
    if (b->isHidden()) return;
    if (!b->geometry().contains(MainF->mapFromGlobal(globalPos))) return;
    PaintTool.Size = qBound(MINTOOLSIZE, PaintTool.Size + WheelDelta / 90, MAXWHEELTOOLSIZE);
    SetToolPaintToolDownAndCursor();
}

// ---- placed text and pictures ------------------------------------------------------

void TBoard::ToolPaintTextGBClick() {
    if (!InsertTextI->isHidden()) {
        InsertTextIDblClick();
        return;
    }
    HideInsertObjects();
    InsertTextF->TextM->clear();
    ShowInsertTextDialog(true);
}

void TBoard::ToolPaintImageGBClick() {
    HideInsertObjects();
    ShowInsertImageDialog(true);
}

void TBoard::ShowInsertTextDialog(bool resize) {
    if (!BoardMode()) return;
    if (Dialogs().ShowModalForm(InsertTextF, true) == mrOK) {
        QFont f = MainF->font();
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
            InsertTextI->Bitmap = QImage(MainF->PaintBoxP->size(), QImage::Format_RGB32);
        }
        InsertTextI->show();
        RedrawInsertText();
    }
    SetToolPaintToolDownAndCursor();
}

void TBoard::ShowInsertImageDialog(bool resize) {
    if (!BoardMode()) return;
    if (MenuHideNow) MenuHideNow();
    QString fn;
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::OpenPicture, JpgExt, JpgFilter, fn, true))
        return;
    QImageReader reader(fn, "jpg");
    const QImage pic = reader.read();
    if (pic.isNull()) {
        Dialogs().ShowMessage(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                                  .arg(QFileInfo(fn).fileName(), reader.errorString()));
        return;
    }
    InsertImageI->Picture = pic;
    InsertImageI->show();
    InsertImageI->update();
    SetToolPaintToolDownAndCursor();
    if (resize) InsertImageI->setGeometry(FitInsertImage(MainF->PaintBoxP->geometry(), pic.size()));
}

namespace {

// Paints the lines one below the other into r; lines starting at or below its
// bottom are left out.
void PaintLines(QPainter& p, const QStringList& lines, const QRect& r) {
    int h = 0;
    for (const QString& line : lines) {
        if (r.height() > h) h += DrawText(p, line, QRect(r.left(), r.top() + h, r.width(), r.height() - h));
    }
}

}  // namespace

void TBoard::RedrawInsertText() {
    TInsertObject* t = InsertTextI;
    if (t->Bitmap.isNull()) t->Bitmap = QImage(MainF->PaintBoxP->size(), QImage::Format_RGB32);
    const bool transparent = InsertTextF->TransparentGB->Down();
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
        PaintLines(p, InsertTextF->Lines(), QRect(0, 0, t->width(), t->height()));
    }
    t->BitmapChanged();
}

void TBoard::HideInsertObjects() {
    if (ObjectFloating()) {
        if (Dialogs().CustomMessageDlg(QStringLiteral("Отменить вставку объекта?")) == mrYes) {
            InsertImageI->hide();
            InsertTextI->hide();
            SetToolPaintToolDownAndCursor();
        } else {
            PaintBoxDblClick();
        }
        return;
    }
    InsertImageI->hide();
    InsertTextI->hide();
    SetToolPaintToolDownAndCursor();
}

void TBoard::PaintBoxDblClick() {
    const QPoint board = PaintBox->pos();
    if (!InsertImageI->isHidden()) {
        MakeScreenshot();
        const QRect r = InsertImageI->geometry().translated(-board);
        QImage tmp(r.size(), QImage::Format_RGB32);
        tmp.fill(Qt::white);
        DrawBitmap(tmp, InsertImageI->Picture, true);
        {
            QPainter p(&Bitmap);
            p.drawImage((r.width() - tmp.width()) / 2 + r.left(), (r.height() - tmp.height()) / 2 + r.top(), tmp);
        }
        InsertImageI->hide();
        SetToolPaintToolDownAndCursor();
        HideInsertObjects();
        PaintBox->update();
    } else if (!InsertTextI->isHidden()) {
        MakeScreenshot();
        const QRect r = InsertTextI->geometry().translated(-board);
        {
            QPainter p(&Bitmap);
            p.setFont(InsertTextI->TextFont);
            p.setPen(ToQColor(InsertTextI->FontColor));
            if (!InsertTextF->TransparentGB->Down()) p.fillRect(r, ToQColor(InsertTextF->BackgroundColor()));
            PaintLines(p, InsertTextF->Lines(), r);
        }
        InsertTextI->hide();
        SetToolPaintToolDownAndCursor();
        HideInsertObjects();
        PaintBox->update();
    }
}

void TBoard::InsertTextIDblClick() {
    MovingAndResizeFlag = false;
    InsertTextI->setCursor(Qt::ArrowCursor);
    ShowInsertTextDialog(false);
}

void TBoard::InsertImageIDblClick() {
    MovingAndResizeFlag = false;
    InsertImageI->setCursor(Qt::ArrowCursor);
    ShowInsertImageDialog(false);
}

void TBoard::InsertImageIMouseDown(TInsertObject* obj, QPoint pos) {
    MovingAndResizeFlag = true;
    MovingAndResizeStartPos = pos;
    MovingAndResizeStartSize = QPoint(obj->width(), obj->height());
}

void TBoard::InsertImageIMouseUp(TInsertObject*) { MovingAndResizeFlag = false; }

void TBoard::InsertImageIMouseLeave(TInsertObject* obj) {
    obj->setCursor(Qt::ArrowCursor);
    MovingAndResizeCursorPosition = posNone;
}

namespace {

Qt::CursorShape HandleCursor(int handle) {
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
    if (!MovingAndResizeFlag) {
        MovingAndResizeCursorPosition = HandleAt(obj->size(), pos);
        obj->setCursor(HandleCursor(MovingAndResizeCursorPosition));
        return;
    }
    const QRect g = MoveAndResize(obj->geometry(), MovingAndResizeCursorPosition, MovingAndResizeStartPos,
                                  QSize(MovingAndResizeStartSize.x(), MovingAndResizeStartSize.y()), pos);
    if (g != obj->geometry()) obj->setGeometry(g);
    PaintBox->update();
}

void TBoard::InsertTextIResize() {
    if (!InsertTextI->isHidden()) RedrawInsertText();
}

// ---- board pictures and printing ------------------------------------------------------

void TBoard::ResetToFrame() { PaintBox->setGeometry(MainF->PaintBoxP->geometry()); }

void TBoard::ResizeToFrame() {
    ResetToFrame();
    Resize(PaintBox->size());
    PaintBox->update();
}

void TBoard::LoadBitmap(const QImage& bmp) {
    DrawBitmap(Bitmap, bmp, true);
    PaintBox->setGeometry(FitBoardInFrame(MainF->PaintBoxP->geometry(), Bitmap.size()));
    PaintBox->update();
}

bool TBoard::LoadPic(const QString& filename) {
    // The picture is decoded before the board is touched: a broken file
    // leaves the drawing (and its undo snapshot) as it was.
    QImageReader reader(filename, "jpg");
    const QImage img = reader.read();
    if (img.isNull()) {
        Dialogs().ShowMessage(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                                  .arg(QFileInfo(filename).fileName(), reader.errorString()));
        return false;
    }
    ResetToFrame();
    DrawClear();
    LoadBitmap(img.convertToFormat(QImage::Format_RGB32));
    return true;
}

void TBoard::ToolPaintNewPicGBClick() {
    HideInsertObjects();
    QString fn;
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::OpenPicture, JpgExt, JpgFilter, fn, true)) return;
    if (!BoardMode()) return;
    LoadPic(fn);
}

bool TBoard::SaveBoardJpeg(const QString& path) {
    QSaveFile f(path);
    QString error;
    if (f.open(QIODevice::WriteOnly)) {
        QImageWriter w(&f, "jpg");
        w.setQuality(75);
        if (w.write(Bitmap)) {
            if (f.commit()) return true;
            error = f.errorString();
        } else {
            error = w.errorString();
            f.cancelWriting();
        }
    } else {
        error = f.errorString();
    }
    Dialogs().ShowMessage(
        QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QFileInfo(path).fileName(), error));
    return false;
}

void TBoard::ToolSaveGBClick() {
    const int mode = MainF->Mode;
    // Without a board or a slide on screen the button belongs to the results view.
    if (mode != mPaint && MainF->SlideNameL->isHidden()) return;
    const int ti = SlideTypeInteraktiv ? SlideTypeInteraktiv() : tiNone;
    if (ti == tiImage || mode == mPaint) {
        HideInsertObjects();
        QString fn = QStringLiteral("Изображение");
        if (Dialogs().ShowStandartDialog(TFileDialogKind::SavePicture, JpgExt, JpgFilter, fn, true) &&
            SaveBoardJpeg(fn))
            Dialogs().ShowMessage(QStringLiteral("Файл \"%1\" сохранен.").arg(QFileInfo(fn).fileName()));
    }
    if (ti == tiGraph && SaveChartPicture) SaveChartPicture();
    if (ti == tiMusic && SaveAudioCopy) SaveAudioCopy();
}

QPrinter* TBoard::Printer() {
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return FPrinter.get();
}

void TBoard::ToolPrintGBClick() {
    // Without a board or a slide on screen the button belongs to the results view.
    if (MainF->Mode != mPaint && MainF->SlideNameL->isHidden()) return;
    HideInsertObjects();
    QPrinter* printer = Printer();
    if (Dialogs().ShowStandartPrintDialog(printer, false)) PrintSlide(printer);
}

void TBoard::PrintSlide(QPrinter* printer) {
    printer->setPageOrientation(QPageLayout::Landscape);
    QRect c;
    if (MainF->Mode == mPaint) {
        c = PaintBox->geometry();
    } else {
        const QLabel* l = MainF->SlideNameL;
        c = QRect(l->x(), l->y(), l->width(), MainF->height() - l->y());
    }
    const QImage bmp = MainF->grab(c).toImage().convertToFormat(QImage::Format_RGB888);
    QPainter p;
    if (!p.begin(printer)) {
        Dialogs().ShowMessage(QStringLiteral("Не удалось начать печать"));
        return;
    }
    const QRect target = PrintTarget(QSize(printer->width(), printer->height()), bmp.size());
    p.drawImage(target, bmp);
    p.end();
}
