#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Sends a left-button press, move (button held) or release at p, in target's
// coordinates, straight to target.
inline void SendMouse(QWidget* target, QEvent::Type type, QPoint p) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}
