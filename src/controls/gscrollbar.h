#pragma once

#include <QPoint>
#include <QRect>

#include "controls/gcontrol.h"

enum TGScrollBarOrientation { sboHorizontal = 0, sboVertical = 1 };

// The themed scroll bar: a rounded track with a rounded grip. A press beside
// the grip jumps the position, a drag of the grip moves it in whole steps.
// The control's own handling runs before its signals, so a handler reads the
// updated Position.
class TGScrollBar : public TGControl {
    Q_OBJECT
public:
    explicit TGScrollBar(QWidget* parent = nullptr);

    TGScrollBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TGScrollBarOrientation o);
    int Max() const { return FMax; }
    // Negative becomes 0; a Position above the new Max is lowered to it.
    void SetMax(int m);
    int Position() const { return FPosition; }
    // Clamped to 0..Max.
    void SetPosition(int p);
    int GripPersent() const { return FGripPersent; }
    // Clamped to 10..100.
    void SetGripPersent(int g);

    // A drag of the grip is in progress.
    bool Changing() const { return FChanging; }
    // The grip in the control's coordinates (left, top, right, bottom as a QRect
    // with exclusive right and bottom, see GripRect()).
    QRect GripRect() const;

    QSize sizeHint() const override { return {15, 100}; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, QPoint pos);
    void mouseUp(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int Length() const { return FOrientation == sboVertical ? height() : width(); }
    int GripLength() const;
    bool InsideGrip(QPoint pt) const;

    TGScrollBarOrientation FOrientation = sboVertical;
    int FMax = 4;
    int FPosition = 0;
    int FGripPersent = 80;
    bool FChanging = false;
    QPoint FStartPoint;
};

// Whether pt lies strictly inside r, r given by its left, top and its
// exclusive right and bottom (x() + width(), y() + height()).
inline bool StrictlyInside(const QRect& r, QPoint pt) {
    return pt.x() > r.x() && pt.x() < r.x() + r.width() && pt.y() > r.y() &&
           pt.y() < r.y() + r.height();
}
