/*
 * Helpers for pictures drawn in code: DrawnPicture makes a transparent pixmap and hands the
 * caller's draw function a painter with a white round pen and no brush, and that function can use
 * Polyline paths and DrawPlus.
 */
#include "controls/DrawnPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtMath>

QPainterPath Polyline(std::initializer_list<QPointF> points, bool closed) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    if (closed) path.closeSubpath();
    return path;
}

QPixmap DrawnPicture(int w, int h, const std::function<void(QPainter&)>& draw) {
    qreal dpr = 1;
    // The ratio starts at 1, so with no screens or only unscaled ones the pixmap is 1:1; screens
    // at 1 and 2 give 2.
    for (const QScreen* s : QGuiApplication::screens()) dpr = qMax(dpr, s->devicePixelRatio());
    // A 22 x 22 picture at ratio 1.5 needs 33 x 33 device pixels; qCeil rounds a fractional size
    // up.
    QPixmap pm(qCeil(w * dpr), qCeil(h * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return pm;
}

void DrawPlus(QPainter& p, double cx, double cy, double r) {
    p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
    p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
}
