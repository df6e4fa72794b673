#pragma once

#include "controls/Modes.h"
#include "storage/Users.h"

// What the quiz run needs from the window that hosts it. The main window
// implements it; the run never sees the window's own class. The questions go
// on screen through the slide session. Questions and messages go through the
// dialog kit (Dialogs()).
class TVictorinaHost {
public:
    virtual ~TVictorinaHost() = default;

    // The window's current mode; the run acts only in mStudentVictorina.
    virtual TMode Mode() const = 0;
    // Leaves the run for mode m: the window is rebuilt for it, which stops the
    // clock and hides the quiz strip (the run's TimerStop and
    // SetVictorinaControlsVisible(false)).
    virtual void SetMode(TMode m) = 0;
    // The logged-in student, as the student registry knows them.
    virtual const TStudent& Student() const = 0;
};
