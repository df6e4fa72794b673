/*
 * Stateless geometry and pixel helpers for the board: arrowhead arms, swipe classification,
 * hit-testing of a floating object's grab handles and drag resizing, fast pixel copies,
 * proportional picture scaling, and rectangles that fit a board, a floating object or a printout
 * into an area. Each function works only on the sizes, points and images passed to it. DrawVector
 * builds on ArrowArms, and DrawBitmap on CopyPixels.
 */
#include "board/BoardLogic.h"

#include <QPainter>
#include <cmath>
#include <cstring>

#include "board/BoardTypes.h"

// Each arm is 5*size long, about 45 degrees off the shaft, pointing back from the tip. Example:
// (0,0) to (10,0) with size 2 gives theta 0, a = 45 degrees, L = 10, deltas 7 and 7 after
// truncation, so the arms end at (3,7) and (3,-7).
std::optional<std::pair<QPoint, QPoint>> ArrowArms(QPoint nachalo, QPoint konec, int size) {
    const int x1 = nachalo.x(), y1 = nachalo.y(), x2 = konec.x(), y2 = konec.y();
    if (nachalo == konec) return std::nullopt;  // no direction: the arrow is a dot
    const long double pi = 3.14159265358979323846264338327950288L;
    // A vertical shaft takes the formula's limit: the slope is infinite, so the
    // angle is a right angle, with the sign of the direction (y grows downwards).
    const long double theta = x1 == x2 ? (y1 < y2 ? pi / 2 : -pi / 2)
                                       : std::atan((long double)(y1 - y2) / (long double)(x1 - x2));
    // A shaft pointing left uses 135 degrees so the arms still point back along it.
    const long double b = x1 > x2 ? pi / 180 * 135 : pi / 180 * 45;
    const long double a = b - theta;
    const int L = 5 * size;
    // trunc rounds toward zero, so arm ends can land a pixel short of the exact angle.
    const int deltaX = int(std::trunc(L * std::cos(a)));
    const int deltaY = int(std::trunc(L * std::sin(a)));
    const QPoint first(x2 - deltaX, y2 + deltaY);
    if (x1 > x2) return std::make_pair(first, QPoint(x2 + deltaY, y2 + deltaX));
    return std::make_pair(first, QPoint(x2 - deltaY, y2 - deltaX));
}

void DrawVector(QPainter& can, QPoint nachalo, QPoint konec, int size) {
    const auto arms = ArrowArms(nachalo, konec, size);
    if (!arms) return;
    can.drawLine(konec, arms->first);
    can.drawLine(konec, arms->second);
}

TSwipe EvaluateSwipe(int startX, int releaseX) {
    // A rightward drag of at least SwipeDistance asks for the previous slide, a leftward one for
    // the next; exactly SwipeDistance counts, and anything shorter is None.
    if (releaseX - startX >= SwipeDistance) return TSwipe::Prev;
    if (startX - releaseX >= SwipeDistance) return TSwipe::Next;
    return TSwipe::None;
}

THandle HandleAt(QSize object, QPoint p) {
    const int W = object.width(), H = object.height(), m = HandleMargin;
    const int x = p.x(), y = p.y();
    // Points outside the object give posNone; corners are tested before edges, so the corner
    // squares win over the edge bands.
    if (x < 0 || y < 0 || x >= W || y >= H) return posNone;
    if (x < m && y < m) return posLT;
    if (x > W - m && y > H - m) return posRB;
    if (x > W - m && y < m) return posRT;
    if (x < m && y > H - m) return posLB;
    if (x < m) return posL;
    if (x > W - m) return posR;
    if (y < m) return posT;
    if (y > H - m) return posB;
    return posCenter;
}

QRect MoveAndResize(const QRect& g, THandle handle, QPoint s, QSize startSize, QPoint mouse) {
    // The centre moves the box by the offset from the press point. The left and top sides apply
    // that offset to the current geometry, while the right and bottom sides are set from the size
    // at the press plus the offset. A side changes only if the result stays above MinDraggedSide.
    int left = g.x(), top = g.y(), width = g.width(), height = g.height();
    const int dx = mouse.x() - s.x(), dy = mouse.y() - s.y();
    if (handle == posCenter) {
        left += dx;
        top += dy;
    }
    if (handle == posLT || handle == posL || handle == posLB) {
        if (width - dx > MinDraggedSide) {
            left += dx;
            width -= dx;
        }
    }
    if (handle == posRT || handle == posR || handle == posRB) {
        if (startSize.width() + dx > MinDraggedSide) width = startSize.width() + dx;
    }
    if (handle == posLT || handle == posT || handle == posRT) {
        if (height - dy > MinDraggedSide) {
            top += dy;
            height -= dy;
        }
    }
    if (handle == posLB || handle == posB || handle == posRB) {
        if (startSize.height() + dy > MinDraggedSide) height = startSize.height() + dy;
    }
    return QRect(left, top, width, height);
}

void CopyPixels(QImage& dst, const QImage& src) {
    // Identical size and format allow one memcpy of the whole buffer; otherwise Source mode makes
    // the painter replace pixels, including alpha, rather than blend them.
    if (dst.size() == src.size() && dst.format() == src.format()) {
        std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
        return;
    }
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, src);
}

void CopyPixels(QImage& dst, const QImage& src, const QRect& r) {
    // The rectangle is clipped to both images, so parts outside either one are ignored.
    const QRect part = r.intersected(dst.rect()).intersected(src.rect());
    if (part.isEmpty()) return;
    // Same-format 32-bit images are copied row by row, 4 bytes per pixel, starting at the clipped
    // left edge.
    if (dst.format() == src.format() && dst.depth() == 32) {
        const size_t left = size_t(part.left()) * 4;
        const size_t bytes = size_t(part.width()) * 4;
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(dst.scanLine(y) + left, src.constScanLine(y) + left, bytes);
        return;
    }
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(part.topLeft(), src, part);
}

void DrawBitmap(QImage& dst, const QImage& src, bool resize) {
    if (src.isNull() || src.width() <= 0 || src.height() <= 0) return;
    QRect t(0, 0, dst.width(), dst.height());
    if (resize) {
        if (dst.width() <= 0 || dst.height() <= 0) return;
        const double rd = double(dst.width()) / dst.height();
        const double rs = double(src.width()) / src.height();
        // When dst is relatively wider than src, dst's height is kept and its width follows src;
        // otherwise the width is kept. Example: 800x600 into src 1000x500 gives 800x400.
        if (rd >= rs)
            t = QRect(0, 0, RoundHalfEven(double(dst.height()) * src.width() / src.height()),
                      dst.height());
        else
            t = QRect(0, 0, dst.width(),
                      RoundHalfEven(double(dst.width()) * src.height() / src.width()));
        const QImage::Format f = dst.isNull() ? QImage::Format_RGB32 : dst.format();
        // dst is reallocated, keeping its format and filled white, only when the fitted size
        // differs.
        if (t.size() != dst.size()) {
            dst = QImage(t.size(), f);
            dst.fill(Qt::white);
        }
    }
    if (dst.isNull()) return;
    // A same-size picture is copied directly, after converting its format if needed, without
    // scaling.
    if (src.size() == t.size()) {
        CopyPixels(dst, src.format() == dst.format() ? src : src.convertToFormat(dst.format()));
        return;
    }
    // A scaled picture is filtered, not sampled, so photos keep smooth edges.
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(t, src);
}

QRect FitBoardInFrame(const QRect& frame, QSize bitmap) {
    const int Lp = frame.x(), Tp = frame.y(), Wp = frame.width(), Hp = frame.height();
    const int Wb = bitmap.width(), Hb = bitmap.height();
    // Empty or zero sizes leave the frame as it is.
    if (Wp <= 0 || Hp <= 0 || Wb <= 0 || Hb <= 0) return frame;
    const double rP = double(Wp) / Hp, rB = double(Wb) / Hb;
    // A wider bitmap spans the frame's width and is centred vertically; otherwise it spans the
    // height and is centred horizontally. Example: frame (0,0,800,600), bitmap 800x400 gives
    // (0,100,800,400).
    if (rP < rB) {
        const double h = double(Hb) * Wp / Wb;
        return QRect(Lp, RoundHalfEven((Hp - h) * 0.5) + Tp, Wp, RoundHalfEven(h));
    }
    const double w = double(Wb) * Hp / Hb;
    return QRect(RoundHalfEven((Wp - w) * 0.5) + Lp, Tp, RoundHalfEven(w), Hp);
}

QRect FitInsertImage(const QRect& frame, QSize picture) {
    const int Wp = frame.width(), Hp = frame.height();
    // Sides of at least 1 keep the divisions below from dividing by zero.
    const int Wi = qMax(1, picture.width()), Hi = qMax(1, picture.height());
    int width, height;
    // The object gets half the frame's height, or half its width for a relatively wider picture,
    // and is centred. Example: frame 800x600, picture 400x200 gives (200,200,400,200).
    if (Hp > 0 && double(Wp) / Hp >= double(Wi) / Hi) {
        height = Hp / 2;
        width = RoundHalfEven(double(Wi) * height / Hi);
    } else {
        width = Wp / 2;
        height = RoundHalfEven(double(Hi) * width / Wi);
    }
    return QRect((Wp - width) / 2 + frame.x(), (Hp - height) / 2 + frame.y(), width, height);
}

QRect FitInsertText(const QRect& board, QSize bitmap) {
    const int Wb = bitmap.width(), Hb = bitmap.height();
    // Half the shown bitmap's size, centred on it. Example: board at (10,20), 800x600 gives
    // (210,170,400,300).
    const int width = Wb / 2, height = Hb / 2;
    return QRect((Wb - width) / 2 + board.x(), (Hb - height) / 2 + board.y(), width, height);
}

QRect PrintTarget(QSize page, QSize picture) {
    const int Wpg = page.width(), Hpg = page.height();
    const int Wc = picture.width(), Hc = picture.height();
    // Any empty size gives an empty target, and nothing is drawn.
    if (Wpg <= 0 || Hpg <= 0 || Wc <= 0 || Hc <= 0) return QRect();
    if (double(Wpg) / Hpg >= double(Wc) / Hc)
        return QRect(0, 0, RoundHalfEven(double(Hpg) * Wc / Hc), Hpg);
    return QRect(0, 0, Wpg, RoundHalfEven(double(Wpg) * Hc / Wc));
}
