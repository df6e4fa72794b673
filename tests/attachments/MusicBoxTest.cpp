/*
 * Tests TMusicBox, the audio box, as it drives a TAudioPlayer that runs the player program named
 * by the LEKTAVIA_FAKE_PLAYER build macro, while the real probe measures track lengths. Each
 * fixture test loads the 200-second track, blocks the box clock's own signal and advances time
 * only through ClockTick, so every position is a whole, known second. Player starts are read back
 * through TPlayerLog, which waits for the n-th start and returns its process id and arguments.
 * ProcessGone then confirms that an earlier player process has ended after a pause, seek, volume
 * change, end of track or reload.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "AudioTestSupport.h"
#include "attachments/AudioPlayerU.h"
#include "attachments/MusicBox.h"

namespace {

// Every TAudioPlayer in the fixture runs this program as its media player, so the command lines it
// receives can be checked.
const QString FakePlayerExe = QStringLiteral(LEKTAVIA_FAKE_PLAYER);

// The audio box over the fake player and the real probe, loaded with the
// 200-second track. The clock is driven by hand, one ClockTick() per second.
class MusicBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp ends the test before the body runs and prints the reason, so a
        // machine without the tools fails clearly instead of failing on every label.
        ASSERT_TRUE(TTestTracks::Get().Ready()) << "ffmpeg and ffprobe are needed";
        Box.LoadMP3(Track);
        // Only the test's ticks count: the clock's own second, which would
        // come while a test waits for the player on a busy machine, never
        // reaches the box.
        Box.Clock().blockSignals(true);
    }
    // Each ClockTick advances the box by one second, as the checks show: 30 ticks give "00:30".
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Box.ClockTick();
    }
    // Plays from the box's clock and checks the start's command line.
    TPlayerStart ExpectStart(size_t count, int volume, int seek) {
        // The returned start is the count-th one since the fixture began, so a later call with
        // count 2 checks the restart and not the first launch.
        const TPlayerStart s = Log.WaitForStarts(count);
        // With seek 0 PlayerArgs builds a command line with no seek argument, which is what a
        // start from the beginning must produce.
        EXPECT_EQ(s.Args, PlayerArgs(volume, Track, seek));
        return s;
    }

    // Members are built in declaration order: Player must come before Box, because Box is
    // constructed with a reference to it.
    const QString Track = TTestTracks::Get().Long();
    TPlayerLog Log;
    // The probe is what gives the loaded track its length on LoadMP3, before anything has played.
    TAudioPlayer Player{TAudioTools{FakePlayerExe, TTestTracks::Get().Probe()}};
    TMusicBox Box{Player};
};

TEST_F(MusicBoxTest, LoadedTrackIsReadyAtItsStart) {
    EXPECT_EQ(Box.SlideMP3FileName(), Track);
    EXPECT_TRUE(Box.ControlsEnabled());
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piReady);
    // 03:20 is the 200-second length as minutes and seconds.
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:00 / 03:20"));
    EXPECT_FALSE(Box.ClockRunning());
    EXPECT_EQ(Player.Volume(), 80);  // the volume bar's value
    EXPECT_FALSE(Player.IsPlaying());
}

TEST_F(MusicBoxTest, FirstStartPassesNoSeek) {
    Box.PlayClick();
    ExpectStart(1, 80, 0);
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piPlaying);
    EXPECT_TRUE(Box.ClockRunning());
}

TEST_F(MusicBoxTest, PauseAt30AndPlayAgainRestartsAt30) {
    Box.PlayClick();
    const TPlayerStart first = ExpectStart(1, 80, 0);
    // 30 of 200 seconds is 15 percent, the value checked for PositionProgress below.
    Ticks(30);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:30 / 03:20"));
    EXPECT_EQ(Box.PositionProgress(), 15);

    // Pausing ends the player process rather than suspending it, and keeps the box's position at
    // second 30.
    Box.PlayClick();  // pause
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_FALSE(Box.ClockRunning());
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piReady);
    EXPECT_EQ(Box.CurrentTime(), 30);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:30 / 03:20"));

    Box.PlayClick();
    // Resuming always launches a new player process that is told to start at the kept second.
    ExpectStart(2, 80, 30);
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piPlaying);
    Ticks(1);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:31 / 03:20"));
}

TEST_F(MusicBoxTest, SeekToHalfWhilePlayingRestartsAtSecond100) {
    Box.PlayClick();
    const TPlayerStart first = ExpectStart(1, 80, 0);
    Ticks(5);
    // SeekTo takes a percentage of the length: 50 % of 200 s is second 100. While playing it
    // restarts the player there and the clock keeps running.
    Box.SeekTo(50);
    EXPECT_EQ(Box.CurrentTime(), 100);
    EXPECT_EQ(Box.PositionProgress(), 50);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("01:40 / 03:20"));
    ExpectStart(2, 80, 100);
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_TRUE(Box.ClockRunning());

    Box.SeekTo(0);  // back to the start: no "-ss" at all
    ExpectStart(3, 80, 0);
}

TEST_F(MusicBoxTest, SeekWhilePausedOrBeforeTheFirstStartMovesOnlyTheClock) {
    // Before the track was ever started, its length measured on loading is used.
    Box.SeekTo(25);
    EXPECT_EQ(Box.CurrentTime(), 50);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:50 / 03:20"));
    EXPECT_EQ(Player.PlayerProcessId(), 0);

    Box.PlayClick();
    ExpectStart(1, 80, 50);
    Box.PlayClick();  // pause
    // While paused, a seek only moves the clock; the stored second is what the next PlayClick
    // passes to the player.
    Box.SeekTo(50);
    EXPECT_EQ(Box.CurrentTime(), 100);
    EXPECT_EQ(Player.PlayerProcessId(), 0);
    Box.PlayClick();
    ExpectStart(2, 80, 100);
}

TEST_F(MusicBoxTest, VolumeWhilePlayingAt40RestartsAt40) {
    Box.PlayClick();
    const TPlayerStart first = ExpectStart(1, 80, 0);
    Ticks(40);
    // A volume change while playing restarts the player at the current second (40) with the new
    // volume.
    Box.ChangeVolume(30);
    ExpectStart(2, 30, 40);
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_EQ(Box.CurrentTime(), 40);
    EXPECT_TRUE(Box.ClockRunning());
}

TEST_F(MusicBoxTest, VolumeWhilePausedWaitsForTheNextStart) {
    Box.PlayClick();
    ExpectStart(1, 80, 0);
    Ticks(40);
    Box.PlayClick();  // pause
    // While paused the new volume is only kept; no process starts until the next PlayClick.
    Box.ChangeVolume(60);
    EXPECT_EQ(Player.PlayerProcessId(), 0);
    EXPECT_FALSE(Player.IsPlaying());
    Box.PlayClick();
    ExpectStart(2, 60, 40);
}

TEST_F(MusicBoxTest, EndOfTrackStopsTheBoxAndTheNextPlayStartsOver) {
    Box.PlayClick();
    const TPlayerStart first = ExpectStart(1, 80, 0);
    // After exactly 200 ticks the box sits at the end, 100 %, with the clock still running; it
    // stops only on the tick that passes the length.
    Ticks(200);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("03:20 / 03:20"));
    EXPECT_EQ(Box.PositionProgress(), 100);
    EXPECT_TRUE(Box.ClockRunning());

    // The 201st tick stops the box: the player process ends, the position returns to 0 and the
    // length shown is cleared to 00:00.
    Ticks(1);
    EXPECT_FALSE(Box.ClockRunning());
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piStopped);
    EXPECT_EQ(Box.CurrentTime(), 0);
    EXPECT_EQ(Box.PositionProgress(), 0);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:00 / 00:00"));
    EXPECT_TRUE(ProcessGone(first.Pid));

    Box.PlayClick();
    // After the end, the next play starts from the beginning again, with no seek argument.
    ExpectStart(2, 80, 0);
}

TEST_F(MusicBoxTest, FileNameWithSpacesAndQuotesIsOneArgument) {
    // The name holds spaces, double quotes and single quotes; the check is that it reaches the
    // player as one unsplit argument.
    const QString odd = TTestTracks::Get().Dir() + QStringLiteral("/my track \"one\" 'two'.mp3");
    // QFile::copy does not overwrite an existing file, so a copy left from an earlier run is
    // removed first.
    QFile::remove(odd);
    ASSERT_TRUE(QFile::copy(Track, odd));
    Box.LoadMP3(odd);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:00 / 03:20"));  // the probe found it
    Box.PlayClick();
    const TPlayerStart s = Log.WaitForStarts(1);
    EXPECT_EQ(s.Args, PlayerArgs(80, odd));
    EXPECT_EQ(Player.Duration(), 200);
}

TEST_F(MusicBoxTest, MissingTrackLeavesTheBoxWithoutTrack) {
    Box.PlayClick();
    const TPlayerStart first = ExpectStart(1, 80, 0);
    // Loading a missing file while playing stops the running player and leaves the box with no
    // track, its controls disabled.
    Box.LoadMP3(TTestTracks::Get().Dir() + QStringLiteral("/none.mp3"));
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_EQ(Box.SlideMP3FileName(), QString());
    EXPECT_FALSE(Box.ControlsEnabled());
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piStopped);
    EXPECT_EQ(Box.TimeLabel(), QStringLiteral("00:00 / 00:00"));

    // Without a track PlayClick starts nothing and the image stays stopped.
    Box.PlayClick();
    EXPECT_EQ(Player.PlayerProcessId(), 0);
    EXPECT_EQ(Box.PlayImage(), TMusicBox::piStopped);
}

TEST_F(MusicBoxTest, SignalsCarryTheClockAndTheState) {
    // QSignalSpy records the arguments of every emission, read back below by emission and argument
    // index.
    QSignalSpy position(&Box, &TMusicBox::PositionChanged);
    QSignalSpy state(&Box, &TMusicBox::StateChanged);
    Box.PlayClick();
    ExpectStart(1, 80, 0);
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state.at(0).at(0).value<TMusicBox::TPlayImage>(), TMusicBox::piPlaying);
    EXPECT_TRUE(state.at(0).at(2).toBool());
    // Starting emits StateChanged once but no PositionChanged; positions are reported only by
    // ticks.
    EXPECT_EQ(position.count(), 0);  // nothing moved yet

    // One PositionChanged per tick, carrying the second, the rounded percentage and the label.
    Ticks(3);
    ASSERT_EQ(position.count(), 3);
    EXPECT_EQ(position.at(2).at(0).toInt(), 3);
    EXPECT_EQ(position.at(2).at(1).toInt(), 2);  // 1.5 % rounds to the even 2
    EXPECT_EQ(position.at(2).at(2).toString(), QStringLiteral("00:03 / 03:20"));
}

TEST_F(MusicBoxTest, IntroPlaysAtFullVolumeUntilTheFirstStop) {
    // The intro is played at volume 100 although the volume bar holds 80, and it does not run the
    // box clock.
    Box.PlayIntro(TTestTracks::Get().Short());
    const TPlayerStart s = Log.WaitForStarts(1);
    EXPECT_EQ(s.Args, PlayerArgs(100, TTestTracks::Get().Short()));
    EXPECT_FALSE(Box.ClockRunning());
    Box.MusicStop();
    EXPECT_TRUE(ProcessGone(s.Pid));

    // A missing intro file starts no process.
    Box.PlayIntro(TTestTracks::Get().Dir() + QStringLiteral("/intro.mp3"));  // not there
    EXPECT_EQ(Player.PlayerProcessId(), 0);
}

// No player program: the box shows no lengths, the play button shows playing
// for one clock second, then the box is stopped. Nothing asks or reports.
TEST(MusicBoxWithoutPlayer, PlayFallsBackToStoppedOnTheNextTick) {
    ASSERT_TRUE(TTestTracks::Get().Ready());
    // Empty tools mean no player and no probe, so the loaded track's length is unknown and shown
    // as 00:00 while the controls stay enabled.
    TAudioPlayer player(TAudioTools{});
    TMusicBox box(player);
    box.LoadMP3(TTestTracks::Get().Long());
    EXPECT_EQ(box.TimeLabel(), QStringLiteral("00:00 / 00:00"));
    EXPECT_TRUE(box.ControlsEnabled());

    // The image shows playing even though no process started; the next tick finds nothing playing
    // and puts the box into the stopped state.
    box.PlayClick();
    EXPECT_EQ(box.PlayImage(), TMusicBox::piPlaying);
    EXPECT_FALSE(player.IsPlaying());
    box.ClockTick();
    EXPECT_EQ(box.PlayImage(), TMusicBox::piStopped);
    EXPECT_FALSE(box.ClockRunning());
    EXPECT_EQ(box.TimeLabel(), QStringLiteral("00:00 / 00:00"));

    box.PlayIntro(TTestTracks::Get().Short());
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
