#pragma once
// Types and constants of the drawing board.

#include <QString>

#include "TypesU.h"

// Paint tools.
constexpr int ptManual = 0;
constexpr int ptBrush = 1;
constexpr int ptEraser = 2;
constexpr int ptLine = 3;
constexpr int ptVector = 4;
constexpr int ptRectangle = 5;
constexpr int ptFillRectangle = 6;
constexpr int ptEllipse = 7;
constexpr int ptFillEllipse = 8;

// The current tool, pen colour and pen width.
struct TPaintTool {
    int Tool = ptBrush;
    TColor Color = 0x403226;
    int Size = 10;
};

// Areas of a floating object under the mouse (handles).
constexpr int posNone = 0;
constexpr int posLT = 1;
constexpr int posT = 2;
constexpr int posRT = 3;
constexpr int posL = 4;
constexpr int posR = 5;
constexpr int posLB = 6;
constexpr int posB = 7;
constexpr int posRB = 8;
constexpr int posCenter = 9;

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
constexpr TColor clGreen = 0x008000;

// The glyph on the colour button; it is drawn in the pen colour.
inline const QString ColorSymbl = QStringLiteral("⬤");

// Horizontal drag needed on a swipe surface to turn a slide.
constexpr int SwipeDistance = 80;
