/*
 * Checks the audio layer in two parts: pure helpers (time text, reading the probe's output) driven
 * by case tables, and the player itself, which starts, measures and ends external programs. The
 * AudioPlayerTest fixture fails any test whose test tracks are missing. Its TPlayerLog records
 * each start of the fake player, so tests wait for a given number of starts and then check with
 * ProcessGone that a process has ended. ToolLookupTest builds a temporary tree of copied fake
 * programs to show which folder the tool lookup prefers.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include "AudioTestSupport.h"
#include "attachments/AudioPlayerU.h"

namespace {

const QString FakePlayer = QStringLiteral(LEKTAVIA_FAKE_PLAYER);

// Minutes are not capped at 60 or at two digits: 3600 s gives "60:00" and 6001 s gives 100 min 1
// s, "100:01".
TEST(FormatTime, MinutesAndSecondsWithTwoDigitsAtLeast) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {125, "02:05"}, {3600, "60:00"}, {6001, "100:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.seconds), QLatin1String(c.text)) << c.seconds;
}

// The first line is trimmed and read as a number with a point, then rounded: "184.752000" gives
// 185, and the tie "184.5" goes to the even 184. Anything unreadable, or anything that rounds to
// zero or below, gives 120. A huge value is clamped to the int maximum rather than wrapping.
TEST(ParseProbeDuration, FirstLineWithAPointRoundedHalfToEvenElse120) {
    const struct {
        const char* output;
        int seconds;
    } cases[] = {
        {"184.752000\n", 185},
        {"184.5\n", 184},         // halves go to the even neighbour
        {"185.5\n", 186},
        {" 42.4 \r\n", 42},       // trimmed, CR LF accepted
        {"12.0\n99.0\n", 12},     // only the first line counts
        {"", 120},                // no output
        {"N/A\n", 120},
        {"1,5\n", 120},           // a comma is not the decimal separator here
        {"0.000000\n", 120},
        {"0.4\n", 120},           // rounds to 0
        {"-3\n", 120},
        {"inf\n", 120},
        {"1e12\n", 2147483647},   // absurd lengths stay in range
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseProbeDuration(QByteArray(c.output)), c.seconds) << c.output;
}

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TTestTracks::Get().Ready()) << "ffmpeg and ffprobe are needed"; }
    TAudioTools Tools() const { return {FakePlayer, TTestTracks::Get().Probe()}; }
    TPlayerLog Log;
};

TEST_F(AudioPlayerTest, RealProbeReadsAPointWhateverTheNumberFormat) {
    // Under the German locale the decimal point is a comma. The probe's "184.xx" must still be
    // read with a point, and the check after the call shows the default locale is not changed on
    // the way.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TAudioPlayer player(Tools());
    const int seconds = player.GetAudioDuration(TTestTracks::Get().Short());
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));  // left as it was
    QLocale::setDefault(before);

    EXPECT_EQ(seconds, 185);
    EXPECT_EQ(FormatTime(seconds), QStringLiteral("03:05"));
}

TEST_F(AudioPlayerTest, ProbeWithoutAnAnswerGives120) {
    // The fake player, used as a probe, is the case that never answers.
    const QString hangingProbe = FakePlayer;  // prints nothing and does not end
    const struct {
        const char* what;
        QString probe;
        QString file;
    } cases[] = {
        {"missing track", TTestTracks::Get().Probe(), TTestTracks::Get().Dir() + QStringLiteral("/none.mp3")},
        {"no probe program", QString(), TTestTracks::Get().Short()},
        {"probe that hangs", hangingProbe, TTestTracks::Get().Short()},
    };
    for (const auto& c : cases) {
        TAudioPlayer player({FakePlayer, c.probe});
        // The wait limits keep each failing case, the hanging probe included, under the 3 s
        // checked below; every case falls back to 120.
        player.SetWaitLimits(300, 1000);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(player.GetAudioDuration(c.file), 120) << c.what;
        EXPECT_LT(t.elapsed(), 3000) << c.what;
    }
}

// With no player at all, the duration is 0, not the 120 fallback, and Play starts nothing.
TEST_F(AudioPlayerTest, WithoutAPlayerNothingIsMeasuredOrStarted) {
    TAudioPlayer player(TAudioTools{QString(), TTestTracks::Get().Probe()});
    EXPECT_EQ(player.PlayerType(), QString());
    EXPECT_EQ(player.GetAudioDuration(TTestTracks::Get().Short()), 0);
    player.Play(TTestTracks::Get().Short());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Duration(), 0);
    EXPECT_EQ(player.PlayerProcessId(), 0);
}

// Starting a second track ends the first process before it, so no two players overlap; the
// durations 200 and 185 come from the real probe.
TEST_F(AudioPlayerTest, StopEndsThePlayerAndOnlyOneRunsAtATime) {
    TAudioPlayer player(Tools());
    EXPECT_EQ(player.PlayerType(), QStringLiteral("ffmpeg"));
    EXPECT_EQ(player.Volume(), 50);
    player.Play(TTestTracks::Get().Long());
    const TPlayerStart first = Log.WaitForStarts(1);
    EXPECT_EQ(first.Args, PlayerArgs(50, TTestTracks::Get().Long()));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Duration(), 200);

    player.Play(TTestTracks::Get().Short());
    const TPlayerStart second = Log.WaitForStarts(2);
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_EQ(player.Duration(), 185);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(ProcessGone(second.Pid));
}

TEST_F(AudioPlayerTest, HungPlayerIsKilledAfterTheTimeLimit) {
    // The environment switch makes the fake player ignore a normal stop. With a 300 ms stop limit,
    // Stop has to kill it well within 2 s.
    qputenv("LEKTAVIA_FAKE_PLAYER_HANG", "1");
    TAudioPlayer player(Tools());
    player.SetWaitLimits(5000, 300);
    player.Play(TTestTracks::Get().Long());
    const TPlayerStart start = Log.WaitForStarts(1);
    QElapsedTimer t;
    t.start();
    player.Stop();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(ProcessGone(start.Pid));
}

TEST_F(AudioPlayerTest, DestroyingThePlayerStopsIt) {
    qint64 pid = 0;
    {
        TAudioPlayer player(Tools());
        player.Play(TTestTracks::Get().Long());
        pid = Log.WaitForStarts(1).Pid;
    }
    EXPECT_TRUE(ProcessGone(pid));
}

// A folder with "libs/<name>" programs beside a pretend executable, and a
// folder on a pretend search path.
class ToolLookupTest : public ::testing::Test {
protected:
    void Put(const QString& dir, const QString& name) {
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(FakePlayer, path));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
    QString AppDir() const { return FDir.filePath(QStringLiteral("app")); }
    QString Libs() const { return AppDir() + QStringLiteral("/libs"); }
    QString OnPath() const { return FDir.filePath(QStringLiteral("bin")); }
    QTemporaryDir FDir;
};

// The libs folder beside the executable wins over the search path for ffplay. The ffprobe in libs
// is not executable, so the probe is taken from the path.
TEST_F(ToolLookupTest, LibsBesideTheExecutableFirstThenThePath) {
    Put(Libs(), QStringLiteral("ffplay"));
    Put(OnPath(), QStringLiteral("ffplay"));
    Put(OnPath(), QStringLiteral("ffprobe"));
    // A non-executable file in libs does not count.
    QFile plain(Libs() + QStringLiteral("/ffprobe"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const TAudioTools tools = FindAudioTools(AppDir(), {OnPath()});
    EXPECT_EQ(tools.Player, Libs() + QStringLiteral("/ffplay"));
    EXPECT_EQ(tools.Probe, OnPath() + QStringLiteral("/ffprobe"));
}

// When neither place has the tools, both paths are empty and the player reports no type.
TEST_F(ToolLookupTest, NeitherGivesAPlayerWithoutType) {
    QDir().mkpath(OnPath());
    const TAudioTools tools = FindAudioTools(AppDir(), {OnPath()});
    EXPECT_TRUE(tools.Player.isEmpty());
    EXPECT_TRUE(tools.Probe.isEmpty());
    EXPECT_EQ(TAudioPlayer(tools).PlayerType(), QString());
}

}  // namespace
