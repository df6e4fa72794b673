/*
 * Draws and drives the themed scroll bar. The track fills the control; the grip is GripPersent per
 * cent of the bar's length along its orientation and sits in proportion to Position over 0..Max. A
 * press on the grip starts a drag, and move events turn it into whole-step changes of Position,
 * measured from the last point that produced a step. A press elsewhere on the bar jumps Position
 * in proportion toward the press, and release ends the drag. The setters keep Position within
 * 0..Max, and the press and move handlers change state, emit their signal, then repaint.
 */
#include "controls/gscrollbar.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/Colors.h"
#include "controls/Rounding.h"

TGScrollBar::TGScrollBar(QWidget* parent) : TGControl(parent) {
    resize(15, 100);
    setMouseTracking(true);
}

void TGScrollBar::SetOrientation(TGScrollBarOrientation o) {
    if (o == FOrientation) return;
    FOrientation = o;
    update();
}

void TGScrollBar::SetMax(int m) {
    // A negative Max becomes 0, which leaves a grip covering the whole control.
    if (m < 0) m = 0;
    if (m == FMax) return;
    FMax = m;
    // Lowering Max pulls Position down with it, so the grip never sits past the track's end.
    if (FPosition > FMax) FPosition = FMax;
    update();
}

void TGScrollBar::SetPosition(int p) {
    p = qBound(0, p, FMax);
    if (p == FPosition) return;
    FPosition = p;
    update();
}

void TGScrollBar::SetGripPersent(int g) {
    g = qBound(10, g, 100);
    if (g == FGripPersent) return;
    FGripPersent = g;
    update();
}

// Example: vertical, height 100 and GripPersent 80 give an 80-pixel grip with 20 pixels of travel.
int TGScrollBar::GripLength() const { return RoundHalfEven(Length() * FGripPersent / 100.0); }

QRect TGScrollBar::GripRect() const {
    // With no range there is nowhere to move, so the grip fills the control and the division below
    // never sees Max 0.
    if (FMax == 0) return QRect(0, 0, width(), height());
    const int g = GripLength();
    // Example: length 100, grip 80, Position 2 of Max 4 give start round(20 * 2 / 4) = 10.
    const int s = RoundHalfEven(double(Length() - g) * FPosition / FMax);
    if (FOrientation == sboVertical) return QRect(0, s, width(), g);
    return QRect(s, 0, g, height());
}

bool TGScrollBar::InsideGrip(QPoint pt) const { return StrictlyInside(GripRect(), pt); }

void TGScrollBar::paintEvent(QPaintEvent*) {
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TColorPair track = enabled ? DownPair() : DisabledPair();
    // The radius is the track's thickness, which Qt limits to half the rectangle, giving fully
    // round ends.
    const double tr = qMin(width(), height());
    p.setPen(QPen(ToQColor(track.Pen), 1));
    p.setBrush(ToQColor(track.Brush));
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), tr, tr);

    const TColorPair grip =
        !enabled ? DisabledPair() : (FFocused || FChanging) ? FocusedPair() : NormalPair();
    const QRect g = GripRect();
    const double gr = qMin(g.width(), g.height());
    p.setPen(QPen(ToQColor(grip.Pen), 1));
    p.setBrush(ToQColor(grip.Brush));
    p.drawRoundedRect(QRectF(g).adjusted(0.5, 0.5, -0.5, -0.5), gr, gr);
}

void TGScrollBar::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (isEnabled()) {
        if (InsideGrip(pt)) {
            FChanging = true;
            FStartPoint = pt;
        } else {
            FChanging = false;
            const QRect g = GripRect();
            const bool vertical = FOrientation == sboVertical;
            const int c = vertical ? pt.y() : pt.x();
            const int t = vertical ? g.y() : g.x();
            const int b = vertical ? g.y() + g.height() : g.x() + g.width();
            const int L = vertical ? height() : width();
            // A press can arrive from outside the bar while another button holds
            // the grip; only a press on the bar jumps. Where the stretch before or
            // after the grip is empty there is nothing to map.
            if (rect().contains(pt)) {
                // Example: vertical, height 100, Max 4, Position 2, grip from y 10 to 90. A press
                // at y 5 gives round(5 / (10 / 2)) = 1. A press at y 95, with 10 pixels after the
                // grip and 2 steps left, gives 2 + round(5 / (10 / 2)) = 3.
                if (c < t && FPosition > 0 && t > 0) {
                    // the stretch before the grip maps onto 0..Position
                    FPosition = RoundHalfEven(c / (double(t) / FPosition));
                } else if (c > b && FMax - FPosition > 0 && L - b > 0) {
                    // the stretch after the grip maps onto the remaining range
                    FPosition += RoundHalfEven((c - b) / (double(L - b) / (FMax - FPosition)));
                }
            }
            // Keeps the jump within 0..Max whatever the rounding produced.
            FPosition = qBound(0, FPosition, FMax);
        }
    }
    e->accept();
    emit mouseDown(e->button(), e->buttons(), pt);
    update();
}

void TGScrollBar::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (isEnabled()) {
        if (FChanging) {
            int d = 0;
            const int g = GripLength();
            const bool vertical = FOrientation == sboVertical;
            const int c = vertical ? pt.y() : pt.x();
            const int start = vertical ? FStartPoint.y() : FStartPoint.x();
            const int L = vertical ? height() : width();
            // Steps are counted only while the pointer is within the bar's length and the grip has
            // room to travel. A move past either end adds nothing, so the grip stops there.
            if (c >= 0 && c <= L && FMax != 0 && g < L)
                d = RoundHalfEven((c - start) / (double(L - g) / FMax));
            if (d != 0) {
                FPosition += d;
                // The start point moves only when a step is taken, so small moves add up until
                // they pass half a step.
                FStartPoint = pt;
            }
            FPosition = qBound(0, FPosition, FMax);
        } else {
            // Without a drag, movement only tracks whether the mouse is over the grip.
            FFocused = InsideGrip(pt);
        }
    }
    e->accept();
    emit mouseMove(e->buttons(), pt);
    update();
}

void TGScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    emit mouseUp(e->button(), e->position().toPoint());
    // FChanging is cleared after the signal, so a mouseUp handler still sees the drag.
    FChanging = false;
}
