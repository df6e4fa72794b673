#pragma once

#include <QString>
#include <QWidget>

#include "controls/Theme.h"

// What the themed controls share: the eight colour properties, the free text
// TagString, the "mouse is over it" flag and the accessibility interface
// (role and name: the control's text, else its hint).
class TGControl : public QWidget {
    Q_OBJECT
public:
    explicit TGControl(QWidget* parent = nullptr);

    TColor ColorNormalBrush() const { return FColorNormalBrush; }
    TColor ColorNormalPen() const { return FColorNormalPen; }
    TColor ColorFocusedBrush() const { return FColorFocusedBrush; }
    TColor ColorFocusedPen() const { return FColorFocusedPen; }
    TColor ColorDownBrush() const { return FColorDownBrush; }
    TColor ColorDownPen() const { return FColorDownPen; }
    TColor ColorDisabledBrush() const { return FColorDisabledBrush; }
    TColor ColorDisabledPen() const { return FColorDisabledPen; }
    void SetColorNormalBrush(TColor c) { SetColor(FColorNormalBrush, c); }
    void SetColorNormalPen(TColor c) { SetColor(FColorNormalPen, c); }
    void SetColorFocusedBrush(TColor c) { SetColor(FColorFocusedBrush, c); }
    void SetColorFocusedPen(TColor c) { SetColor(FColorFocusedPen, c); }
    void SetColorDownBrush(TColor c) { SetColor(FColorDownBrush, c); }
    void SetColorDownPen(TColor c) { SetColor(FColorDownPen, c); }
    void SetColorDisabledBrush(TColor c) { SetColor(FColorDisabledBrush, c); }
    void SetColorDisabledPen(TColor c) { SetColor(FColorDisabledPen, c); }

    // Free text for the program; it does not change the look.
    QString TagString() const { return FTagString; }
    void SetTagString(const QString& s) { FTagString = s; }

    // Mouse over the control (or over its grip or knob).
    bool Focused() const { return FFocused; }

    // The text that names the control for accessibility tools.
    virtual QString AccessibleText() const;

protected:
    struct TColorPair {
        TColor Brush;
        TColor Pen;
    };
    TColorPair NormalPair() const { return {FColorNormalBrush, FColorNormalPen}; }
    TColorPair FocusedPair() const { return {FColorFocusedBrush, FColorFocusedPen}; }
    TColorPair DownPair() const { return {FColorDownBrush, FColorDownPen}; }
    TColorPair DisabledPair() const { return {FColorDisabledBrush, FColorDisabledPen}; }

    void leaveEvent(QEvent* e) override;
    // A control hidden under the mouse (its dialog closed) gets no leave
    // event: it forgets the mouse so it shows at rest when shown again.
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    // Tells accessibility tools that the name changed.
    void NameChanged();

    bool FFocused = false;

private:
    void SetColor(TColor& field, TColor c) {
        if (field == c) return;
        field = c;
        update();
    }

    TColor FColorNormalBrush = clControlNormal;
    TColor FColorNormalPen = clControlNormal;
    TColor FColorFocusedBrush = clControlFocused;
    TColor FColorFocusedPen = clControlFocused;
    TColor FColorDownBrush = clControlDown;
    TColor FColorDownPen = clControlDown;
    TColor FColorDisabledBrush = clSilver;
    TColor FColorDisabledPen = clGray;
    QString FTagString;
};
