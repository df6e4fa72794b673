/*
 * Keeps the state of a music slide's audio box and drives a TAudioPlayer: track, elapsed seconds,
 * position and volume bars, time label and play picture. Each action method changes this state,
 * talks to the player and ends with Publish. Publish compares two groups of values against those
 * it last sent and emits PositionChanged or StateChanged only for the group that changed. The
 * one-second timer calls ClockTick, which advances the clock until the player's duration is
 * reached.
 */
#include "attachments/MusicBox.h"

#include <QFileInfo>

#include "attachments/AudioPlayerU.h"
#include "controls/Rounding.h"

TMusicBox::TMusicBox(TAudioPlayer& player, QObject* parent) : QObject(parent), FPlayer(player) {
    FClock.setInterval(ClockInterval);
    connect(&FClock, &QTimer::timeout, this, &TMusicBox::ClockTick);
}

void TMusicBox::LoadMP3(const QString& filename) {
    // The empty check comes first; QFileInfo is then checked for an existing regular file.
    if (!filename.isEmpty() && QFileInfo(filename).isFile()) {
        FSlideMP3FileName = filename;
        FControlsEnabled = true;
        FPlayer.SetVolume(FVolumeProgress);
        SetClockRunning(false);
        FCurrentTime = 0;
        FPositionProgress = 0;
        FLoadedDuration = FPlayer.GetAudioDuration(FSlideMP3FileName);
        SetMusicTimeLabel(0, FLoadedDuration);
        FPlayImage = piReady;
        Publish();
    } else {
        FSlideMP3FileName.clear();
        FLoadedDuration = 0;
        FControlsEnabled = false;
        // MusicStop publishes the cleared state, including the disabled controls.
        MusicStop();
    }
}

void TMusicBox::PlayClick() {
    if (FSlideMP3FileName.isEmpty()) {
        MusicStop();
        return;
    }
    // Toggles on the player's own playing state, not on FPlayImage.
    if (FPlayer.IsPlaying()) {
        FPlayer.Pause();
        SetClockRunning(false);
        FPlayImage = piReady;
    } else {
        // Seeks before starting so playback resumes at the clock's second, after a pause or a
        // seek.
        FPlayer.SetPosition(FCurrentTime);
        FPlayer.Play(FSlideMP3FileName);
        SetClockRunning(true);
        FPlayImage = piPlaying;
    }
    Publish();
}

void TMusicBox::ClockTick() {
    const int duration = FPlayer.Duration();
    // A track whose duration is 0, or a clock that has reached the end, stops on this tick.
    if (duration > FCurrentTime) {
        ++FCurrentTime;
        // Rounds half to even. For example, 50 s of 200 gives 25.
        FPositionProgress = RoundHalfEven(FCurrentTime * 100.0 / duration);
        SetMusicTimeLabel(FCurrentTime, duration);
        Publish();
    } else {
        MusicStop();  // the track has ended
    }
}

int TMusicBox::SeekDuration() const {
    // Until the box's track has been started once, the player still holds the
    // length of whatever it played before; the length measured on loading is
    // the one that belongs to the track on screen.
    return FPlayer.FileName() == FSlideMP3FileName ? FPlayer.Duration() : FLoadedDuration;
}

void TMusicBox::SeekTo(int progress) {
    const int duration = SeekDuration();
    FPositionProgress = progress;
    // 40 % of a 200 s track gives 80 s. The player is sought even when not playing, so the next
    // PlayClick starts there.
    FCurrentTime = RoundHalfEven(progress * double(duration) / 100.0);
    FPlayer.SetPosition(FCurrentTime);
    SetMusicTimeLabel(FCurrentTime, duration);
    Publish();
}

void TMusicBox::ChangeVolume(int progress) {
    FVolumeProgress = progress;
    // The clock's second is handed to the player before the volume changes, and only while
    // playing.
    if (FPlayer.IsPlaying())
        FPlayer.SetStartPosition(FCurrentTime);
    FPlayer.SetVolume(progress);
    Publish();
}

void TMusicBox::MusicStop() {
    if (FPlayer.IsPlaying())
        FPlayer.Stop();
    SetClockRunning(false);
    FCurrentTime = 0;
    FPositionProgress = 0;
    // The label is reset to 0 / 0, not to the track length.
    SetMusicTimeLabel(0, 0);
    FPlayImage = piStopped;
    Publish();
}

void TMusicBox::PlayIntro(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return;
    // Leaves the box state, the clock and the signals untouched.
    FPlayer.SetVolume(100);
    FPlayer.Play(fileName);
}

void TMusicBox::SetMusicTimeLabel(int ct, int dur) {
    FTimeLabel = FormatTime(ct) + QStringLiteral(" / ") + FormatTime(dur);
}

void TMusicBox::SetClockRunning(bool running) {
    if (running)
        FClock.start();
    else
        FClock.stop();
}

void TMusicBox::Publish() {
    if (FCurrentTime != FShownTime || FPositionProgress != FShownProgress || FTimeLabel != FShownLabel) {
        FShownTime = FCurrentTime;
        FShownProgress = FPositionProgress;
        FShownLabel = FTimeLabel;
        emit PositionChanged(FCurrentTime, FPositionProgress, FTimeLabel);
    }
    // The clock state is read from the timer itself, so a start or stop since the last Publish is
    // caught.
    const bool clock = FClock.isActive();
    if (FPlayImage != FShownImage || FControlsEnabled != FShownEnabled || clock != FShownClock) {
        FShownImage = FPlayImage;
        FShownEnabled = FControlsEnabled;
        FShownClock = clock;
        emit StateChanged(FPlayImage, FControlsEnabled, clock);
    }
}
