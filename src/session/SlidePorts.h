#pragma once
// What the slide session works with. Each interface is implemented by the
// object that owns the thing (the board, the chart box, the audio box, the
// catalogue list, the quiz run, the slide view); the main window only plugs
// them into the session. None of them knows the others.

#include <QImage>
#include <QString>

#include "controls/Modes.h"

class TSlide;

// Who the session works for: the mode and the teacher whose catalogue folder
// holds the slides (the lesson).
class TSessionHost {
public:
    virtual ~TSessionHost() = default;
    virtual TMode Mode() const = 0;
    virtual QString TeacherName() const = 0;
};

// Puts a slide on screen: its title, its text and variants and its attachment
// between them.
class TSlidePresenter {
public:
    virtual ~TSlidePresenter() = default;
    // Clears the slide area and shows the slide; without a slide the area
    // stays empty (the free board in the free-drawing mode).
    virtual void ShowSlide(const TSlide* slide) = 0;
    // Places the captions and the attachment again around the slide, keeping
    // the board's picture (a renamed slide may take another line).
    virtual void ReplaceSlide(const TSlide& slide) = 0;
};

// The drawing board as the slide on screen needs it.
class TSlideBoard {
public:
    virtual ~TSlideBoard() = default;
    // Settles a floating placed text or picture into the picture (it may ask),
    // or drops it without asking.
    virtual void SettleObjects() = 0;
    virtual void DropObjects() = 0;
    // The board takes its frame's bounds and is cleared.
    virtual void Reset() = 0;
    virtual int Height() const = 0;
    // Loads a stored JPEG picture onto the reset board, fitted into the frame;
    // an unreadable file is reported and the board stays cleared.
    virtual void LoadPicture(const QString& path) = 0;
    // The board's picture at its current size, and putting a picture back
    // onto the reset board, fitted into the frame.
    virtual QImage Picture() const = 0;
    virtual void PutPicture(const QImage& picture) = 0;
    // The tool in use is kept and the brush taken (making or editing begins),
    // or the kept tool comes back (it ends); the tool buttons follow.
    virtual void KeepTool() = 0;
    virtual void RestoreTool() = 0;
};

// The chart of a chart slide.
class TSlideChart {
public:
    virtual ~TSlideChart() = default;
    // The slide's table read from slideFile + ".g" (none when slideFile is
    // empty) and drawn; a failure is said once while it stays on screen.
    virtual void ShowTable(const QString& slideFile, const QString& slideName) = 0;
    // Writes the table as slideFile + ".g"; throws TStorageError.
    virtual void SaveTable(const QString& slideFile) = 0;
    // Writes the chart as shown as a JPEG file; throws TStorageError.
    virtual void WritePicture(const QString& path) = 0;
    virtual bool Visible() const = 0;
};

// The audio box.
class TSlideAudio {
public:
    virtual ~TSlideAudio() = default;
    // Puts a track into the box (empty: none).
    virtual void LoadMP3(const QString& path) = 0;
    // Stops the sound; the box shows its start.
    virtual void MusicStop() = 0;
    // The track in the box: the slide's own or one chosen while making or
    // editing; empty when there is none.
    virtual QString SlideMP3FileName() const = 0;
    // A player process runs (the slide's track or the start-up jingle).
    virtual bool MusicPlaying() const = 0;
};

// The catalogue's slide list: the slides of the chosen topic or subtopic.
class TSlideList {
public:
    virtual ~TSlideList() = default;
    // The selected entry (-1: none), the number of entries and an entry's text.
    virtual int ListIndex() const = 0;
    virtual int ListCount() const = 0;
    virtual QString ListText(int index) const = 0;
    // Selects an entry, which loads and shows its slide.
    virtual void SelectListIndex(int index) = 0;
    // Rebuilds the list of a topic or subtopic; its first entry is shown.
    virtual void LoadList(const QString& tema, const QString& podtema) = 0;
    // Edits the slide's text (and variants) in place; true when confirmed.
    virtual bool EditTextAndVariants(TSlide& slide) = 0;
};

// A student's quiz run: the strip under a question while the student answers
// (mode mStudentVictorina), and the attempt the catalogue button interrupts.
class TSlideQuiz {
public:
    virtual ~TSlideQuiz() = default;
    virtual void ShowVictorinaControls(bool visible) = 0;
    // Variant button i (1..5): shown for a filled variant of the question,
    // else released and hidden.
    virtual void SetVictorinaVariantButton(int i, bool shown) = 0;
    // The answer strip's colour and pause for the question's state.
    virtual void ShowVictorinaAnswerState() = 0;
    virtual void SetVictorinaVariantButtonsPosition() = 0;
    // The question on screen (from 0) and the number of questions.
    virtual int QuestionIndex() const = 0;
    virtual int QuestionCount() const = 0;
    // An attempt runs; interrupting it ends and stores it, and the window goes
    // to mode next.
    virtual bool Running() const = 0;
    virtual void Interrupt(TMode next) = 0;
};
