#pragma once
// The program's look, kept in one place: the palette, the fonts and the way
// labels take their colours.

#include <QFont>

#include "storage/TypesU.h"

class QWidget;

// The palette (colour references 0x00BBGGRR).
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clWindowBackground = 0x585800;
constexpr TColor clControlNormal = 0xA4A400;
constexpr TColor clControlFocused = 0x646400;
constexpr TColor clControlDown = 0x3E3E00;
constexpr TColor clEditBackground = 0x646400;
constexpr TColor clHighlightText = 0xFFFDBF;

// The program's typeface at a size in pixels.
QFont ThemeFont(int pixelSize, bool bold = false);
inline QFont BoldFont(int pixelSize) { return ThemeFont(pixelSize, true); }

// Gives a label (or any widget showing text) its text colour.
void SetTextColor(QWidget* w, TColor text);
// Text and background colours; opaque fills the background.
void SetLabelColors(QWidget* w, TColor text, TColor background, bool opaque);
