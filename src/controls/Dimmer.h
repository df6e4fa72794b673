#pragma once

// The window's dimming, as the parts that dim it or look at it see it: a
// modal window dims the window while it is open, and the chart shows the
// arrow while the window is dimmed. The menu's dimming layer implements it.
class TDimmer {
public:
    virtual ~TDimmer() = default;
    // Dims the window (true) or brings it back (false); nested calls keep it
    // dimmed until the last one is brought back.
    virtual void Dim(bool on) = 0;
    // The window is dimmed (a panel is open or a modal window dims).
    virtual bool Dimmed() const = 0;
};
