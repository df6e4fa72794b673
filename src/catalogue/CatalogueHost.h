#pragma once

#include <QSize>
#include <QString>

#include "controls/Modes.h"

class QWidget;
class TSlide;
class TGraph;

// What the catalogue panel needs from the window that hosts it. The main
// window implements it; the catalogue never sees the window's own class.
// Questions and messages go through the dialog kit (Dialogs()).
class TCatalogueHost {
public:
    virtual ~TCatalogueHost() = default;

    // The window's current mode (the board asks the same).
    virtual TMode Mode() const = 0;
    // A slide is being made or the shown one edited: the catalogue is inert.
    virtual bool MakingSlide() const = 0;
    virtual bool EditingSlide() const = 0;
    // Hides an open menu panel at once, with its dimming layer.
    virtual void HideMenuNow() = 0;

    // The logged-in teacher, whose folder the catalogue shows.
    virtual QString CatalogueTeacherName() const = 0;
    // The slide of the catalogue's selection, the slide being made, and the
    // chart table of the slide being made.
    virtual TSlide& CatalogueSlide() = 0;
    virtual TSlide& CatalogueNewSlide() = 0;
    virtual TGraph& CatalogueSlideGraph() = 0;
    // Set while a tree view and its scroll bar are being brought into line;
    // the window keeps one for all of them.
    virtual bool& CatalogueUpdatingScrollBar() = 0;

    // Opens the panel at the left edge over the dimming layer, at once.
    virtual void ShowCataloguePanel(QWidget* panel) = 0;
    // Shows a slide, or clears the slide view.
    virtual void ShowCatalogueSlide(const TSlide& s) = 0;
    virtual void ShowCatalogueSlideNone() = 0;
    // Starts making a new slide (making) or editing the shown one: sets the
    // flags, keeps the drawing tool aside and takes the brush.
    virtual void BeginSlideWork(bool making) = 0;
    // The size of the board frame of a picture slide at the window's present
    // size; imported pages are fitted into it.
    virtual QSize ImportFrameSize() = 0;
    // The name the slide had before editing began.
    virtual void SetSlideOldName(const QString& name) = 0;

    // The audio stops when it plays, the box back at its start.
    virtual void StopAudio() = 0;
    // A student's quiz attempt is running; interrupting it ends and stores
    // it, returns to the quiz catalogue and stops the audio.
    virtual bool QuizRunning() const = 0;
    virtual void InterruptQuiz() = 0;
};
