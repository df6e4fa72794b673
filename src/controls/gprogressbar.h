#pragma once

#include <QPoint>
#include <QRect>

#include "controls/gcontrol.h"

// The themed slider: a rounded band with a round knob. A press beside the
// knob centres the knob under the mouse; a drag of the knob follows it.
// Progress runs 0..100 when set by the mouse. The control's own handling
// runs before its signals, so a handler reads the updated Progress.
class TGProgressBar : public TGControl {
    Q_OBJECT
public:
    explicit TGProgressBar(QWidget* parent = nullptr);

    int Progress() const { return FProgress; }
    // Stored as given, without clamping.
    void SetProgress(int p);

    bool Changing() const { return FChanging; }
    QRect KnobRect() const;

    QSize sizeHint() const override { return {100, 32}; }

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
    void ProgressFromX(int x);

    int FProgress = 0;
    bool FChanging = false;
};
