#pragma once

#include <QRect>

// What the drawing board needs from the window that hosts it. The main window
// implements it; the board never sees the window's own class. The slide on
// screen and the work on it are the slide session's, the mode the lesson's.
// Questions and file dialogs go through the dialog kit (Dialogs()).
class TBoardHost {
public:
    virtual ~TBoardHost() = default;

    // The frame the board fills, in window coordinates.
    virtual QRect BoardFrame() const = 0;
    // The window area a printout of the shown slide covers: from the slide's
    // name down to the bottom of the window.
    virtual QRect SlideArea() const = 0;
};
