#pragma once
// Types and constants of the drawing board.

#include <QString>

#include "controls/Theme.h"

// Paint tools.
enum TPaintToolType : int {
    ptManual = 0,
    ptBrush = 1,
    ptEraser = 2,
    ptLine = 3,
    ptVector = 4,
    ptRectangle = 5,
    ptFillRectangle = 6,
    ptEllipse = 7,
    ptFillEllipse = 8,
};

// The current tool, pen colour and pen width.
struct TPaintTool {
    TPaintToolType Tool = ptBrush;
    TColor Color = 0x403226;
    int Size = 10;
};

// Areas of a floating object under the mouse (handles).
enum THandle : int {
    posNone = 0,
    posLT = 1,
    posT = 2,
    posRT = 3,
    posL = 4,
    posR = 5,
    posLB = 6,
    posB = 7,
    posRB = 8,
    posCenter = 9,
};

// Width of the handle band along the edges of a floating object.
constexpr int HandleMargin = 15;
// A drag never leaves a floating object this small or smaller.
constexpr int MinDraggedSide = 50;

// Pen width limits of the size dialog; the wheel over the size button goes further.
constexpr int MINTOOLSIZE = 1;
constexpr int MAXTOOLSIZE = 100;
constexpr int MAXWHEELTOOLSIZE = 200;
// Font size limits (points) of placed text.
constexpr int MINTEXTSIZE = 1;
constexpr int MAXTEXTSIZE = 200;

// The eraser is always this wide.
constexpr int EraserSize = 30;
// Background pixels of a transparent placed text carry this key colour.
constexpr TColor TransparentKeyColor = 0xFF00FE;

// The glyph on the colour button; it is drawn in the pen colour.
inline const QString ColorSymbl = QStringLiteral("⬤");

// Horizontal drag needed on a swipe surface to turn a slide.
constexpr int SwipeDistance = 80;
