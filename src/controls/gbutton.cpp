#include "gbutton.h"

#include <QMouseEvent>
#include <QPainter>

#include "Colors.h"

TGButton::TGButton(QWidget* parent) : QWidget(parent) { resize(32, 32); }

void TGButton::SetText(const QString& s) {
    if (s == FText) return;
    FText = s;
    update();
}

void TGButton::SetRadius(int r) {
    if (r == FRadius) return;
    FRadius = r;
    update();
}

void TGButton::SetDown(bool d) {
    if (d == FDown) return;
    FDown = d;
    update();
}

void TGButton::SetDownFixing(bool d) {
    if (d == FDownFixing) return;
    FDownFixing = d;
    update();
}

void TGButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TColor c = !isEnabled() ? clSilver : (FClick || (FDown && FDownFixing)) ? clControlDown
                                                                               : clControlNormal;
    p.setPen(ToQColor(c));
    p.setBrush(ToQColor(c));
    p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), FRadius, FRadius);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, FText);
}

void TGButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    FClick = true;
    if (FDownFixing) FDown = !FDown;
    update();
}

void TGButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !FClick) return;
    FClick = false;
    update();
    if (rect().contains(e->position().toPoint())) emit clicked();
}
