#pragma once
// The common look of the borderless dialogs (pen size, placed text, slide
// kind and text, graph constructor).

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRect>

#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"

namespace DialogLook {

inline void StyleLabel(QLabel* l) {
    l->setFont(BoldFont(13));
    SetTextColor(l, clWhite);
}

inline void StyleEdit(QLineEdit* e) {
    e->setFont(BoldFont(13));
    e->setAlignment(Qt::AlignCenter);
    e->setFrame(false);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, ToQColor(clEditBackground));
    pal.setColor(QPalette::Text, Qt::white);
    e->setPalette(pal);
}

inline TGButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& g) {
    auto* b = new TGButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(g);
    b->SetRadius(16);
    b->SetText(text);
    return b;
}

// Teal background with a one-pixel black frame around the client area.
inline void PaintFrame(QPainter& p, const QRect& r) {
    p.fillRect(r, ToQColor(clTeal));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace DialogLook
