#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

#include "controls/ImageList.h"
#include "controls/ToolColumn.h"
#include "session/SlidePorts.h"

class QLabel;
class QTimer;
class QWidget;
class TAudioPlayer;
class TFilledRect;
class TGButton;
class TGProgressBar;
class TMusicBox;

// The audio box of the main window: the player, the box's logic (TMusicBox)
// and its controls, which are children of the window and placed in window
// coordinates: the box MusicBoxP, the play button, the position and volume
// bars and the time label. The window places the box over the slide area,
// shows or hides it, and wires its music tool button and the swipe signals.
// Files are chosen through the dialog kit.
class TAudioBox : public QObject, public TSlideAudio, public TToolSet {
    Q_OBJECT
public:
    // Creates the player (its tools found beside the executable, then on the
    // PATH) and the controls, hidden, as children of window.
    explicit TAudioBox(QWidget* window);
    ~TAudioBox() override;

    TAudioPlayer& AudioPlayer() const { return *FPlayer; }
    TMusicBox& Box() const { return *FBox; }

    // ---- controls ------------------------------------------------------------
    TFilledRect* MusicBoxP = nullptr;
    TGButton* MusicPlayGB = nullptr;
    TGProgressBar* MusicPositionGPB = nullptr;
    TGProgressBar* MusicVolumeGPB = nullptr;
    QLabel* MusicTimeL = nullptr;
    QTimer* MusicTimer = nullptr;  // the box's one-second clock
    // Play button pictures, 110 x 110: 0 ready to play, 1 playing, 2 stopped.
    TImageList GMusicBoxIL{110, 110};

    // ---- state ---------------------------------------------------------------
    // Full path of the track in the box (the slide's or the one just chosen);
    // empty when there is none.
    QString SlideMP3FileName() const override;
    // Elapsed whole seconds on the box's clock.
    int AudioPlayerCurrentTime() const;
    // A player process was started and not stopped (the jingle counts).
    bool MusicPlaying() const override;

    // ---- operations ----------------------------------------------------------
    // Puts a track into the box, ready at its start; a missing file or an empty
    // name leaves the box without a track, its controls disabled.
    void LoadMP3(const QString& filename) override;
    // Play, or pause keeping the clock (the play button's click).
    void MusicPlayGBClick();
    // Stops the sound and the clock; the box shows 00:00 / 00:00.
    void MusicStop() override;
    // One clock second (MusicTimer's tick).
    void MusicTimerTimer();
    // Places the box over frame (window coordinates) and its controls inside.
    void SetMusicBoxPosition(const QRect& frame);
    void SetMusicBoxVisible(bool b);
    void EnableMusicButtons(bool en);
    // The music tool button: stops the sound and lets the user choose an mp3
    // file, which the box then holds (the slide keeps it once it is saved).
    void ToolMusicGBClick();

    // ---- the tool column and the mode -------------------------------------------
    // Makes the track button in column.
    void MakeTools(TToolColumn& column);
    // The track button and the save button serving target.
    void ShowTools(TToolFileTarget& target) override;
    // A mode is left: the sound stops, the box goes.
    void LeaveMode();
    // The start-up jingle: played at full volume when the file exists.
    void PlayIntro(const QString& fileName);

signals:
    // The mouse was pressed or released on the box itself (not on its
    // controls), in box coordinates: the slide swipe.
    void BoxPressed(QPoint pos);
    void BoxReleased(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TToolColumn* FColumn = nullptr;
    TGButton* FToolGB = nullptr;
    void MusicPositionGPBMouseDown();
    void MusicPositionGPBMouseMove(Qt::MouseButtons buttons);
    void MusicVolumeGPBMouseDown();
    void MusicVolumeGPBMouseMove(Qt::MouseButtons buttons);

    std::unique_ptr<TAudioPlayer> FPlayer;
    std::unique_ptr<TMusicBox> FBox;
};

// Draws the play button's three pictures into il (110 x 110).
void FillMusicBoxImages(TImageList& il);
