/*
 * Gives every themed control its shared behaviour. The first control constructed installs one
 * accessibility factory for the whole process. The factory picks the three themed classes by class
 * name and wraps them in one interface: its name comes from AccessibleText, its value is a scroll
 * bar's Position or a slider's Progress, and its state marks a DownFixing button as checkable. The
 * event overrides clear the mouse-over flag on leave and hide and repaint when the enabled state
 * changes. They also send a name-changed accessibility event when the tool tip changes, since the
 * tool tip is the default name.
 */
#include "controls/gcontrol.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <mutex>

#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "controls/gscrollbar.h"

namespace {

// Role and name of a themed control for accessibility tools.
class TGControlAccessible : public QAccessibleWidget {
public:
    TGControlAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override {
        // The factory builds this interface only for TGButton, TGScrollBar and TGProgressBar, so
        // object() is always a TGControl here.
        auto* c = static_cast<const TGControl*>(object());
        if (t == QAccessible::Name) return c->AccessibleText();
        if (t == QAccessible::Value) {
            if (auto* sb = qobject_cast<const TGScrollBar*>(object())) return QString::number(sb->Position());
            if (auto* pb = qobject_cast<const TGProgressBar*>(object())) return QString::number(pb->Progress());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (auto* b = qobject_cast<const TGButton*>(object())) {
            // Only a DownFixing button reports checkable. Pressed needs both flags, so it always
            // equals checked and a plain button never reads as pressed.
            if (b->DownFixing()) {
                s.checkable = true;
                s.checked = b->Down();
            }
            s.pressed = b->Down() && b->DownFixing();
        }
        return s;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt asks the factory about any object. Returning null leaves that object to the other
    // factories or the default interface.
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TGButton"))
        return new TGControlAccessible(static_cast<QWidget*>(object), QAccessible::Button);
    if (className == QLatin1String("TGScrollBar"))
        return new TGControlAccessible(static_cast<QWidget*>(object), QAccessible::ScrollBar);
    if (className == QLatin1String("TGProgressBar"))
        return new TGControlAccessible(static_cast<QWidget*>(object), QAccessible::Slider);
    return nullptr;
}

}  // namespace

TGControl::TGControl(QWidget* parent) : QWidget(parent) {
    static std::once_flag once;
    // call_once installs the factory exactly once, however many controls are built.
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

QString TGControl::AccessibleText() const { return toolTip(); }

void TGControl::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    FFocused = false;
    update();
}

void TGControl::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    FFocused = false;
}

void TGControl::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) update();
}

bool TGControl::event(QEvent* e) {
    // AccessibleText defaults to the tool tip, so a new tool tip is a new accessible name.
    if (e->type() == QEvent::ToolTipChange) NameChanged();
    return QWidget::event(e);
}

void TGControl::NameChanged() {
    // No event is built while no accessibility client is listening.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent ev(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
}
