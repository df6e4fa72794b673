#pragma once
// The system's font configuration (dozens of files to parse) is loaded on a
// thread of its own while the application object and the window's top bar
// are made; the first text the window paints needs it. Join before showing the
// window: then the font database finds the configuration loaded.

#include <thread>

class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    void Join();

private:
    std::thread FThread;
};
