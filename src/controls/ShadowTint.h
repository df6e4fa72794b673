#pragma once

#include <QColor>

#include "storage/TypesU.h"

// The dimming layer: black at opacity 200 of 255. Windowed controls that
// cannot lie under it (the results grid, the chart) blend their own colours
// with it instead, and the layer leaves them uncovered.
constexpr TColor ShadowColor = 0x000000;
constexpr int ShadowOpacity = 200;

// A colour as it looks under the dimming layer.
TColor ShadowBlend(TColor c);

// ---- results grid ------------------------------------------------------------

// The results grid's colours: the four grid colour globals, the grid's
// background and line colour, and whether it may show scroll bars.
struct TStringGridColors {
    TColor SGFontColor = 0xFFFFFF;
    TColor SGColor = 0x3E3E00;
    TColor SGHeaderColor = 0x808000;
    TColor SGSelectColor = 0xA4A400;
    TColor Background = 0x3E3E00;
    TColor GridLine = 0x808000;
    bool ScrollBars = true;
    bool operator==(const TStringGridColors&) const = default;
};

// The defaults (not shown) or their dimmed blends without scroll bars (shown).
TStringGridColors ShadowStringGridColors(bool shown);
