#pragma once

#include <QString>

#include "controls/Modes.h"

class TSlide;

// What the quiz run needs from the window that hosts it. The main window
// implements it; the run never sees the window's own class. Questions and
// messages go through the dialog kit (Dialogs()).
class TVictorinaHost {
public:
    virtual ~TVictorinaHost() = default;

    // The window's current mode; the run acts only in mStudentVictorina.
    virtual TMode Mode() const = 0;
    // Leaves the run for mode m: the window is rebuilt for it, which stops the
    // clock and hides the quiz strip (the run's TimerStop and
    // SetVictorinaControlsVisible(false)).
    virtual void LeaveVictorinaTo(TMode m) = 0;
    // The logged-in student's name, as the student registry knows it.
    virtual QString VictorinaStudentName() const = 0;
    // Shows a question with the slide view; the run then sets up its strip.
    virtual void ShowVictorinaSlide(const TSlide& slide) = 0;
    // Puts the board's tool to the manual tool while a quiz runs.
    virtual void SetVictorinaPaintTool() = 0;
    // Hides an open menu panel at once.
    virtual void HideMenuNow() = 0;
};
