#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class TAudioPlayer;

// What the audio box of a music slide shows and does, without the widgets: the
// loaded track, the one-second clock of the elapsed time, the position and
// volume bars' values, the time label and the play button's picture. The box
// widget forwards its clicks and drags here and redraws on the two signals.
//
// The clock is the box's own timer (ClockInterval ms); its handler ClockTick()
// is public so that it can also be driven by hand.
class TMusicBox : public QObject {
    Q_OBJECT
public:
    // Picture of the play button (index in its image list).
    enum TPlayImage { piReady = 0, piPlaying = 1, piStopped = 2 };
    Q_ENUM(TPlayImage)

    static constexpr int ClockInterval = 1000;
    static constexpr int InitialVolume = 80;

    explicit TMusicBox(TAudioPlayer& player, QObject* parent = nullptr);

    TAudioPlayer& Player() const { return FPlayer; }
    // Full path of the track in the box; empty when there is none.
    QString SlideMP3FileName() const { return FSlideMP3FileName; }
    // Elapsed whole seconds shown by the box.
    int CurrentTime() const { return FCurrentTime; }
    // Position bar, 0..100.
    int PositionProgress() const { return FPositionProgress; }
    // Volume bar, 0..100.
    int VolumeProgress() const { return FVolumeProgress; }
    // "elapsed / total", e.g. "01:40 / 03:20".
    QString TimeLabel() const { return FTimeLabel; }
    TPlayImage PlayImage() const { return FPlayImage; }
    // Play button, both bars and the label are usable (false: no track).
    bool ControlsEnabled() const { return FControlsEnabled; }
    bool ClockRunning() const { return FClock.isActive(); }
    // The clock's timer (the window's MusicTimer).
    QTimer& Clock() { return FClock; }

    // Puts a track into the box, ready at its start; a missing file (or an empty
    // name) leaves the box without a track, its controls disabled.
    void LoadMP3(const QString& filename);
    // The play button: plays from the clock's second, or pauses keeping the clock.
    void PlayClick();
    // One clock second: advances the clock, or stops the box at the track's end.
    void ClockTick();
    // The position bar was pressed or dragged to progress (0..100): the clock
    // moves there, and a playing track restarts there.
    void SeekTo(int progress);
    // The volume bar was pressed or dragged to progress (0..100): a playing track
    // restarts where it was with the new volume; otherwise the next start uses it.
    void ChangeVolume(int progress);
    // Stops the sound and the clock; the box shows 00:00 / 00:00.
    void MusicStop();
    // The start-up jingle: played at full volume when the file exists, without
    // the clock. Any MusicStop ends it.
    void PlayIntro(const QString& fileName);

signals:
    // The clock, the position bar or the time label changed.
    void PositionChanged(int currentTime, int progress, const QString& timeLabel);
    // The play button's picture, the controls' enabled state or the clock's
    // running state changed.
    void StateChanged(TMusicBox::TPlayImage image, bool controlsEnabled, bool clockRunning);

private:
    void SetMusicTimeLabel(int ct, int dur);
    void SetClockRunning(bool running);
    // Length used to turn a bar position into seconds.
    int SeekDuration() const;
    // Emits the signals for whatever changed since the last call.
    void Publish();

    TAudioPlayer& FPlayer;
    QTimer FClock;

    QString FSlideMP3FileName;
    int FLoadedDuration = 0;  // length measured when the track was loaded
    int FCurrentTime = 0;
    int FPositionProgress = 0;
    int FVolumeProgress = InitialVolume;
    QString FTimeLabel = QStringLiteral("00:00 / 00:00");
    TPlayImage FPlayImage = piReady;
    bool FControlsEnabled = true;

    // Last values sent out.
    int FShownTime = 0;
    int FShownProgress = 0;
    QString FShownLabel = FTimeLabel;
    TPlayImage FShownImage = FPlayImage;
    bool FShownEnabled = FControlsEnabled;
    bool FShownClock = false;
};
