#pragma once

class QWidget;

// The window's panels over the dimming layer (the main menu at the right
// edge, the catalogue at the left), as the subsystems under them see them.
class TMenuLayer {
public:
    virtual ~TMenuLayer() = default;
    // Hides an open panel at once, with its dimming layer.
    virtual void HideMenuNow() = 0;
    // Opens a panel at the left edge over the dimming layer, at once.
    virtual void ShowLeftPanelNow(QWidget* panel) = 0;
    // The dimming layer is up (a panel is open or a modal window dims).
    virtual bool Dimmed() const = 0;
};
