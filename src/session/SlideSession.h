#pragma once

#include <QObject>
#include <QString>

#include "session/SlidePorts.h"
#include "storage/Slide.h"

// The slide on screen and the work on it. The session owns the slide record
// the catalogue selection shows (also the one edited), the slide being made,
// the chart table of the slide on screen, the making and editing state and
// the name the edited slide had when editing began. The catalogue, the slide
// view, the board, the chart and audio boxes and the quiz run read it here;
// what changes it goes through the operations below, and what happened is
// announced by the signals.
//
// The session does not draw: a slide is put on screen by its presenter (the
// slide view), and the board, chart, audio box, catalogue list and quiz strip
// are reached through the small interfaces of SlidePorts.h, plugged in once by
// the window that owns them all.
class TSlideSession : public QObject {
    Q_OBJECT
public:
    explicit TSlideSession(TSessionHost& host, QObject* parent = nullptr);

    struct TPorts {
        TSlidePresenter* Presenter = nullptr;
        TSlideBoard* Board = nullptr;
        TSlideChart* Chart = nullptr;
        TSlideAudio* Audio = nullptr;
        TSlideList* List = nullptr;
        TSlideQuiz* Quiz = nullptr;
    };
    void Plug(const TPorts& ports) { FPorts = ports; }
    const TPorts& Ports() const { return FPorts; }

    // ---- state ----------------------------------------------------------------------
    // The slide of the catalogue selection; also the slide edited.
    const TSlide& Shown() const { return FShown; }
    // The slide being made.
    const TSlide& Made() const { return FMade; }
    bool Making() const { return FMaking; }
    bool Editing() const { return FEditing; }
    bool Working() const { return FMaking || FEditing; }
    // The edited slide's name when editing began.
    const QString& OldName() const { return FOldName; }
    // The slide being made while making, else the shown slide.
    const TSlide& OnScreen() const { return FMaking ? FMade : FShown; }

    // ---- showing ----------------------------------------------------------------------
    // The catalogue's topic (empty podtema) or subtopic was selected: the
    // shown record takes it, with no slide name.
    void SelectPlace(const QString& tema, const QString& podtema);
    // The slide of that name in the selected topic or subtopic is read from
    // its file and shown. False when the file cannot be read: that is said
    // and the slide area is cleared.
    bool SelectSlide(const QString& name);
    // Puts a slide on screen (a quiz question), or clears the slide area; the
    // shown record stays as it is.
    void Show(const TSlide& s);
    void ShowNone();
    // A catalogue mode is entered: no slide work, the shown record emptied
    // for the catalogue's kind of slide.
    void Reset(TSlideType type);
    // The previous and next slide of the catalogue list (the buttons, and a
    // swipe on the board, the chart or the audio box).
    void Prev();
    void Next();
    // The menu and catalogue buttons before their panel opens: the sound
    // stops, and a student's running quiz attempt is interrupted when the
    // student says so ("Вы не завершили викторину. Прервать?"), the window
    // going to mode next.
    enum class TQuizLeft { NoQuiz, Interrupted, Stayed };
    TQuizLeft LeaveForPanel(TMode next);

    // ---- making and editing -----------------------------------------------------------------
    // Making begins with a new slide record; the tool in use is kept.
    void StartMaking(const TSlide& made);
    // Editing of the shown slide as it stands.
    void StartEditingShown();
    // Editing of the slide of that name in the selected topic or subtopic,
    // read again from its file. A slide whose file cannot be read is not
    // opened (that is said): false.
    bool StartEditing(const QString& name);
    // The same for the catalogue's selected slide.
    bool StartEditing();
    // Writes the shown slide's file and its attachment file. Nothing of an
    // earlier version is lost when a write fails: every file written is put
    // back as it was and the error (TStorageError) is passed on.
    void SaveShown();
    // Saves the slide being made or edited as the save button does, a placed
    // text or picture still floating settled into the picture first; the
    // saved slide becomes the shown one and is put on screen once, after
    // SlideSaved has let the catalogue list it. False when it stays open: its
    // name is taken or a file could not be written (both said to the user).
    bool SaveWork();
    // The save button: saves the work, and the sound stops.
    void Save();
    // The cancel button: asks "Отменить изменения?"; "Да" drops the work and
    // shows the slide as stored.
    void Cancel();
    // Before something drops the slide being made or edited (the window
    // closes, another mode or user, a package comes in) the user is asked
    // "Сохранить изменения слайда?": "Да" saves it, "Нет" drops it, "Отмена"
    // keeps it on screen. True when the caller may go on: nothing was being
    // made or edited, or it was saved or dropped.
    bool SettleWork();
    // The slide's name and its text and variants, changed while making or
    // editing.
    void Rename();
    void ChangeText();

    // ---- the save command's slide branches ----------------------------------------------------
    // The chart as a JPEG picture, and a copy of the slide's audio track.
    void SaveChartPicture();
    void SaveAudioCopy();

signals:
    // A slide was put on screen (null: the slide area cleared).
    void SlideShown(const TSlide* slide);
    // Making (making true) or editing began; it ended, saved or dropped.
    void WorkStarted(bool making);
    void WorkEnded();
    // The slide being made or edited was saved and its work ended; oldName is
    // the name the edited slide had before (empty for a slide made). It is
    // the shown slide now, and is put on screen right after.
    void SlideSaved(const TSlide& slide, const QString& oldName);

private:
    TSessionHost& FHost;
    TPorts FPorts;
    TSlide FShown;
    TSlide FMade;
    bool FMaking = false;
    bool FEditing = false;
    QString FOldName;

    bool ManagementMode() const;
    void Begin(bool making);
    // Work ends: the flags drop and the kept board tool comes back.
    void End();
    void StopSound();
    // Writes a slide record to its files (SaveShown).
    void SaveSlide(TSlide& s);
    // Reads the slide of the record's topic, subtopic and name from its file;
    // false (said) when it cannot be read.
    bool Reload(TSlide& s);
};
