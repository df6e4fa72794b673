/*
 * TPaintBox shows the board's Bitmap and hands every mouse event, in bitmap coordinates, to the
 * board's PaintBox handlers. TInsertObject shows a floating text or picture with a dotted frame
 * and hands its mouse events to the board's InsertImageI and InsertText handlers. Apart from
 * painting, neither widget changes anything itself.
 */
#include "board/BoardWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "board/Board.h"
#include "board/BoardTypes.h"
#include "controls/Colors.h"
#include "controls/Theme.h"

TPaintBox::TPaintBox(TBoard* board, QWidget* parent) : QWidget(parent), FBoard(board) {
    // Each paint fills its whole rectangle, with either bitmap or frame colour, so Qt need not
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void TPaintBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect r = e->rect();
    p.drawImage(r.topLeft(), FBoard->Bitmap, r);
    // What the bitmap does not cover shows the frame's colour.
    const QRect img(QPoint(0, 0), FBoard->Bitmap.size());
    // For example, with an 800x600 bitmap in a 1000x600 box, a full repaint fills the strip at x
    // 800..999.
    const QRegion rest = QRegion(r).subtracted(QRegion(img));
    for (const QRect& x : rest) p.fillRect(x, ToQColor(clWindowBackground));
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
    FBoard->PaintBoxMouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // A press keeps the mouse; leaving the board's rectangle ends the stroke
    // just as leaving it without a press does.
    if (!rect().contains(p) && (FBoard->PaintFlag || FBoard->SlidingFlag)) {
        FBoard->PaintBoxMouseLeave();
        return;
    }
    FBoard->PaintBoxMouseMove(e->modifiers(), p);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    FBoard->PaintBoxMouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt delivers the second press of a double click only as this event, so it is forwarded as a
    // press before the double click, keeping presses and releases paired for the board.
    FBoard->PaintBoxMouseDown(e->button(), e->modifiers(), e->position().toPoint());
    FBoard->PaintBoxDblClick();
}

void TPaintBox::leaveEvent(QEvent*) { FBoard->PaintBoxMouseLeave(); }

// ---- floating object ----------------------------------------------------------

TInsertObject::TInsertObject(TBoard* board, bool isText, QWidget* parent)
    : QWidget(parent), FBoard(board), FIsText(isText) {
    // Tracking sends move events without a button held, so the board's move handler also sees
    // hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void TInsertObject::BitmapChanged() {
    if (Transparent) {
        FShown = Bitmap.convertToFormat(QImage::Format_ARGB32);
        // Only the RGB bits are compared, so a key-coloured pixel matches whatever its alpha is
        // and is made fully transparent.
        const QRgb key = ToQColor(TransparentKeyColor).rgb() & 0xFFFFFF;
        for (int y = 0; y < FShown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(FShown.scanLine(y));
            for (int x = 0; x < FShown.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
        }
    } else {
        FShown = Bitmap;
    }
    update();
}

void TInsertObject::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (FIsText) {
        p.drawImage(0, 0, FShown);
    } else if (!Picture.isNull() && width() > 0 && height() > 0) {
        // The picture is scaled to fit and centred: a 400x200 picture in a 300x300 object is drawn
        // at 300x150, placed at (0, 75).
        const QSize s = Picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect t((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(t, Picture);
    }
    QPen pen(ToQColor(clTeal), 3, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The 3-pixel dotted frame is inset by one pixel so it stays inside the widget, drawn over the
    // content.
    p.drawRect(QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)));
}

void TInsertObject::mousePressEvent(QMouseEvent* e) {
    FBoard->InsertImageIMouseDown(this, e->position().toPoint());
}

void TInsertObject::mouseMoveEvent(QMouseEvent* e) {
    FBoard->InsertImageIMouseMove(this, e->position().toPoint());
}

void TInsertObject::mouseReleaseEvent(QMouseEvent*) { FBoard->InsertImageIMouseUp(this); }

void TInsertObject::mouseDoubleClickEvent(QMouseEvent*) {
    if (FIsText)
        FBoard->InsertTextIDblClick();
    else
        FBoard->InsertImageIDblClick();
}

void TInsertObject::leaveEvent(QEvent*) { FBoard->InsertImageIMouseLeave(this); }

void TInsertObject::resizeEvent(QResizeEvent*) {
    // Only a text object reports its resize to the board.
    if (FIsText) FBoard->InsertTextIResize();
}
