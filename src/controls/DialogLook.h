#pragma once
// The common look of the borderless dialogs (pen size, placed text, slide
// kind and text, graph constructor).

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QScreen>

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

// Places a dialog in the middle of its screen (the one its parent window is
// on), as every dialog of the program stands; called when it is shown.
inline void CentreOnScreen(QWidget* dialog) {
    const QWidget* parent = dialog->parentWidget();
    const QScreen* screen = parent ? parent->screen() : dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                 area.y() + (area.height() - dialog->height()) / 2);
}

// Teal background with a one-pixel black frame around the client area.
inline void PaintFrame(QPainter& p, const QRect& r) {
    p.fillRect(r, ToQColor(clTeal));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace DialogLook

// The frame of the borderless form dialogs: each opening refills the controls
// (FormShow) and, unless made with centred false, puts the dialog in the middle
// of its screen; the ground is teal with a black line round it.
class TFormDialog : public QDialog {
public:
    explicit TFormDialog(QWidget* parent = nullptr, bool centred = true) 
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FCentred(centred) {}
    virtual void FormShow() = 0;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        FormShow();
        if (FCentred) DialogLook::CentreOnScreen(this);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DialogLook::PaintFrame(p, rect());
    }

private:
    bool FCentred;
};
