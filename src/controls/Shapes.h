#pragma once

#include <QPainter>
#include <QWidget>

#include "controls/Colors.h"
#include "controls/Theme.h"

// A filled rectangle with an outline (a "shape" panel): fill and pen colours
// are colour references.
class TFilledRect : public QWidget {
public:
    explicit TFilledRect(QWidget* parent = nullptr) : QWidget(parent) {}

    TColor BrushColor() const { return FBrush; }
    TColor PenColor() const { return FPen; }
    void SetBrushColor(TColor c) { FBrush = c; update(); }
    void SetPenColor(TColor c) { FPen = c; update(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(ToQColor(FPen));
        p.setBrush(ToQColor(FBrush));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    TColor FBrush = clWhite;
    TColor FPen = clBlack;
};
