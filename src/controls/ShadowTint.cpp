/*
 * Computes how colours look under the dimming layer, either one colour or the results grid's whole
 * colour set, by blending each with the layer's colour at the layer's opacity.
 */
#include "controls/ShadowTint.h"

#include "controls/TextPaint.h"

TColor ShadowBlend(TColor c) { return BlendColors(c, ShadowColor, ShadowOpacity); }

TStringGridColors ShadowStringGridColors(bool shown) {
    TStringGridColors c;
    // Not shown: the plain defaults with scroll bars on, so the result compares equal to a
    // default-built set.
    if (!shown) return c;
    c.SGFontColor = ShadowBlend(c.SGFontColor);
    c.SGColor = ShadowBlend(c.SGColor);
    c.SGHeaderColor = ShadowBlend(c.SGHeaderColor);
    c.SGSelectColor = ShadowBlend(c.SGSelectColor);
    c.Background = ShadowBlend(c.Background);
    c.GridLine = ShadowBlend(c.GridLine);
    c.ScrollBars = false;
    return c;
}
