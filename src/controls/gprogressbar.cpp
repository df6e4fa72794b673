/*
 * Draws and drives the themed slider. The band spans the middle half of the height, and the round
 * knob is as wide as the control is high. The knob's left edge runs from 0 to width minus height
 * as Progress runs from 0 to 100. A press on the knob starts a drag (FChanging) that move events
 * turn into Progress; a press beside it sets Progress at once, and release ends the drag. The
 * press and move handlers first change state, then emit their signal, then repaint.
 */
#include "controls/gprogressbar.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/Colors.h"
#include "controls/Rounding.h"
#include "controls/gscrollbar.h"

TGProgressBar::TGProgressBar(QWidget* parent) : TGControl(parent) {
    resize(100, 32);
    setMouseTracking(true);
}

void TGProgressBar::SetProgress(int p) {
    if (p == FProgress) return;
    FProgress = p;
    update();
}

QRect TGProgressBar::KnobRect() const {
    // Example: width 132, height 32 and Progress 50 give k = round(100 * 0.5) = 50, so the knob
    // spans x 50 to 82.
    const int k = RoundHalfEven(double(width() - height()) * FProgress / 100.0);
    return QRect(k, 0, height(), height());
}

void TGProgressBar::ProgressFromX(int x) {
    const int kw = height();
    // a slider no wider than its knob has nowhere to move it
    if (width() - kw <= 0) return;
    // The inverse of KnobRect, with the knob centred on x. Example: width 132, height 32, x 66
    // gives (66 - 16) * 100 / 100 = 50. An x left of half a knob clamps to 0.
    FProgress = qBound(0, RoundHalfEven(double(x - kw / 2) * 100.0 / (width() - kw)), 100);
}

void TGProgressBar::paintEvent(QPaintEvent*) {
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TColorPair track = enabled ? DownPair() : DisabledPair();
    // The band runs from a quarter to three quarters of the height. Its radius equals its full
    // thickness, which Qt limits to half the rectangle, so the ends come out fully round.
    const int top = RoundHalfEven(height() * 0.25);
    const int bottom = RoundHalfEven(3 * height() * 0.25);
    const double r = bottom - top;
    p.setPen(QPen(ToQColor(track.Pen), 1));
    p.setBrush(ToQColor(track.Brush));
    // The half-pixel offset puts the 1-pixel pen on pixel centres so the antialiased edge stays
    // crisp.
    p.drawRoundedRect(QRectF(0.5, top + 0.5, width() - 1, bottom - top - 1), r, r);

    const TColorPair knob =
        !enabled ? DisabledPair() : (FFocused || FChanging) ? FocusedPair() : NormalPair();
    p.setPen(QPen(ToQColor(knob.Pen), 1));
    p.setBrush(ToQColor(knob.Brush));
    p.drawEllipse(QRectF(KnobRect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TGProgressBar::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (isEnabled()) {
        // StrictlyInside leaves out the knob's border, so a press exactly on its edge counts as
        // beside the knob and jumps.
        if (StrictlyInside(KnobRect(), pt)) {
            FChanging = true;
        } else {
            FChanging = false;
            ProgressFromX(pt.x());
        }
    }
    e->accept();
    emit mouseDown(e->button(), e->buttons(), pt);
    update();
}

void TGProgressBar::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (isEnabled()) {
        if (FChanging)
            ProgressFromX(pt.x());
        else
            FFocused = StrictlyInside(KnobRect(), pt);
    }
    e->accept();
    emit mouseMove(e->buttons(), pt);
    update();
}

void TGProgressBar::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    emit mouseUp(e->button(), e->position().toPoint());
    // FChanging is cleared after the signal, so a mouseUp handler still sees Changing() true after
    // a drag.
    FChanging = false;
}
