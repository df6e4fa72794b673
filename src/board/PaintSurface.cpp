#include "board/PaintSurface.h"

#include <QPainter>
#include <QPainterPath>

#include "board/BoardLogic.h"
#include "controls/Colors.h"

void TPaintSurface::MakeScreenshot() {
    if (PaintPrevBitmap.size() != Bitmap.size() || PaintPrevBitmap.format() != Bitmap.format())
        PaintPrevBitmap = QImage(Bitmap.size(), Bitmap.format());
    if (!Bitmap.isNull()) CopyPixels(PaintPrevBitmap, Bitmap);
    PaintScreenshot = true;
}

void TPaintSurface::DrawClear(QSize controlSize) {
    PaintScreenshot = false;
    if (Bitmap.size() != controlSize) Bitmap = QImage(controlSize, QImage::Format_RGB32);
    Bitmap.fill(ToQColor(PaintBackgroundColor));
}

void TPaintSurface::Resize(QSize controlSize) {
    if (Bitmap.isNull()) {
        DrawClear(controlSize);
        return;
    }
    // A picture only ever grows: a smaller control shows the part that fits,
    // and a larger one shows it all again. The snapshot is kept the same way.
    auto grown = [&](const QImage& img) {
        const QSize size = img.size().expandedTo(controlSize);
        if (size == img.size()) return img;
        QImage out(size, QImage::Format_RGB32);
        out.fill(ToQColor(PaintBackgroundColor));
        QPainter p(&out);
        p.drawImage(0, 0, img);
        return out;
    };
    Bitmap = grown(Bitmap);
    if (PaintScreenshot) PaintPrevBitmap = grown(PaintPrevBitmap);
}

void TPaintSurface::StartStroke(QPoint p) {
    PaintFlag = true;
    PaintStartPos = p;
    if (PaintTool.Tool == ptBrush || PaintTool.Tool == ptEraser) PaintBrushPosition = PaintStartPos;
    FShapeRect = QRect();
    MakeScreenshot();
}

namespace {

QPen ToolPen(TColor color, int width) {
    return QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The rectangle with corners a and b, right and bottom edges excluded.
QRect Corners(QPoint a, QPoint b) {
    const int l = qMin(a.x(), b.x()), r = qMax(a.x(), b.x());
    const int t = qMin(a.y(), b.y()), bt = qMax(a.y(), b.y());
    return QRect(l, t, r - l, bt - t);
}

// The ellipse inscribed in r as a path. Drawn as a path, a one-pixel pen
// stays inside r; the painter's own one-pixel ellipse runs far past the ends
// of a flat ellipse. Wider pens give the same pixels either way.
QPainterPath EllipsePath(const QRect& r) {
    QPainterPath path;
    path.addEllipse(QRectF(r));
    return path;
}

}  // namespace

QRect TPaintSurface::PaintMouseMove(QPoint pos) {
    if (Bitmap.isNull()) return QRect();
    const int tool = PaintTool.Tool;
    if (tool == ptBrush || tool == ptEraser) {
        const int width = tool == ptEraser ? EraserSize : PaintTool.Size;
        const TColor color = tool == ptEraser ? PaintBackgroundColor : PaintTool.Color;
        QPainter p(&Bitmap);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(ToolPen(color, width));
        p.drawLine(PaintBrushPosition, pos);
        const int m = width / 2 + 2;
        const QRect dirty = QRect(PaintBrushPosition, pos).normalized().adjusted(-m, -m, m, m);
        PaintBrushPosition = pos;
        return dirty;
    }
    if (tool < ptLine || tool > ptFillEllipse) return QRect();

    // Rubber band: what the previous shape covered comes back from the
    // snapshot (the rest of the board never left it), then the new shape.
    if (PaintPrevBitmap.size() == Bitmap.size()) CopyPixels(Bitmap, PaintPrevBitmap, FShapeRect);
    QPainter p(&Bitmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(ToolPen(PaintTool.Color, PaintTool.Size));
    const QRect box = Corners(PaintStartPos, pos);
    switch (tool) {
        case ptLine:
            p.drawLine(PaintStartPos, pos);
            break;
        case ptVector:
            p.drawLine(PaintStartPos, pos);
            DrawVector(p, PaintStartPos, pos, PaintTool.Size);
            break;
        case ptRectangle:
            p.drawRect(box.adjusted(0, 0, -1, -1));
            break;
        case ptFillRectangle:
            if (!box.isEmpty()) p.fillRect(box, ToQColor(PaintTool.Color));
            break;
        case ptEllipse:
            p.drawPath(EllipsePath(box.adjusted(0, 0, -1, -1)));
            break;
        case ptFillEllipse:
            p.setBrush(ToQColor(PaintTool.Color));
            p.drawPath(EllipsePath(box.adjusted(0, 0, -1, -1)));
            break;
        default:
            break;
    }
    int m = PaintTool.Size / 2 + 2;
    if (tool == ptVector) m += 5 * PaintTool.Size;
    const QRect shape = box.adjusted(-m, -m, m + 1, m + 1);
    const QRect dirty = shape.united(FShapeRect);
    FShapeRect = shape;
    return dirty;
}

bool TPaintSurface::Undo(QSize controlSize) {
    if (!PaintScreenshot) return false;
    // A snapshot larger than the control (a board kept through a smaller
    // window) comes back whole, pixel for pixel.
    DrawClear(controlSize.expandedTo(PaintPrevBitmap.size()));
    DrawBitmap(Bitmap, PaintPrevBitmap, true);
    return true;
}
