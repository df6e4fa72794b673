#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

// Loading the configuration twice at once is safe (the library keeps one and
// drops the other), only wasteful: Join keeps the window from asking first.
TFontWarmUp::TFontWarmUp() : FThread([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp() { Join(); }

void TFontWarmUp::Join() {
    if (FThread.joinable()) FThread.join();
}
