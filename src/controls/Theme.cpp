/*
 * Builds the program's font and sets a widget's text and background colours through its palette,
 * turning colour references into QColor.
 */
#include "controls/Theme.h"

#include <QPalette>
#include <QWidget>

#include "controls/Colors.h"

QFont ThemeFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Segoe UI"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void SetTextColor(QWidget* w, TColor text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ToQColor(text));
    w->setPalette(pal);
}

void SetLabelColors(QWidget* w, TColor text, TColor background, bool opaque) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ToQColor(text));
    pal.setColor(QPalette::Window, ToQColor(background));
    w->setPalette(pal);
    // With opaque false the Window colour is stored but not filled, so the parent shows through
    // behind the text.
    w->setAutoFillBackground(opaque);
}
