#pragma once

#include <QRect>

#include "controls/Modes.h"

// What the drawing board needs from the window that hosts it. The main window
// implements it; the board never sees the window's own class. Questions and
// file dialogs go through the dialog kit (Dialogs()).
class TBoardHost {
public:
    virtual ~TBoardHost() = default;

    // The window's current mode.
    virtual TMode Mode() const = 0;
    // A slide is being made (it is shown instead of the stored one) or the
    // shown slide is being edited: the board draws on it and does not turn
    // slides.
    virtual bool MakingSlide() const = 0;
    virtual bool EditingSlide() const = 0;
    // The attachment type (tiNone .. tiMusic) of the shown slide and of the
    // slide being made; whether the shown slide is stored in a file.
    virtual int ShownSlideAttachment() const = 0;
    virtual int NewSlideAttachment() const = 0;
    virtual bool ShownSlideStored() const = 0;
    // The frame the board fills, in window coordinates.
    virtual QRect BoardFrame() const = 0;
    // The window area a printout of the shown slide covers: from the slide's
    // name down to the bottom of the window.
    virtual QRect SlideArea() const = 0;
    // Hides an open menu panel at once (before a file dialog opens).
    virtual void HideMenuNow() = 0;
};
