#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "AudioTestSupport.h"
#include "WindowFixture.h"

namespace {

const QString FakePlayer = QStringLiteral(LEKTAVIA_FAKE_PLAYER);

// The players of the window are the recording fake player with the real
// probe: set before the window makes its audio box.
struct TFakePlayerFirst {
    TPlayerLog log;
    ScopedAudioTools tools{TAudioTools{FakePlayer, TTestTracks::Get().Probe()}};
};

// The audio box in the main window (1280 x 700, offscreen), where it meets
// the window's start, its menus, the slide view and the board's swipe. The
// box's clock is driven by hand.
class AudioInWindowTest : public TFakePlayerFirst, public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TTestTracks::Get().Ready()) << "ffmpeg and ffprobe are needed";
        WindowTest::SetUp();
    }

    TMainF& Window() { return w; }
    // What the slide view does for an audio slide in lecture management.
    void ShowAudioSlide(const QString& track) {
        Enter(mTeacherDemonstration);
        SlideFrameOf(w).PlaceSlideBox(tiMusic);
        SlideFrameOf(w).ShowSlideBox(tiMusic, true);
        AudioOf(w)->LoadMP3(track);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) AudioOf(w)->MusicTimerTimer();
    }
    void Click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }
    int PlayImage() { return Button(w, "MusicPlayGB")->ImageIndex(); }
    QString TimeLabel() { return Label(w, "MusicTimeL")->text(); }

    TScriptedDialogs& dlg = dialogs;
    const QString track = TTestTracks::Get().Long();  // 200 s
};

// Without a player program: set before the window makes its audio box.
struct TNoPlayerFirst {
    ScopedAudioTools none{TAudioTools{}};
};

class AudioWindowWithoutPlayer : public TNoPlayerFirst, public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TTestTracks::Get().Ready());
        WindowTest::SetUp();
    }
    TScriptedDialogs& dlg = dialogs;
};

// The menu and catalogue buttons stop a playing track: the box comes back to
// its start, as wherever the music stops.
class PanelButtonStopsTest : public AudioInWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PanelButtonStopsTest, APlayingTrackStopsAndTheBoxShowsItsStart) {
    ShowAudioSlide(track);
    TMainF& m = Window();
    Click(Button(m, "MusicPlayGB"));
    log.WaitForStarts(1);
    Ticks(7);
    TGProgressBar* pos = Part<TGProgressBar>(m, "MusicPositionGPB");  // sought to the middle
    const QPoint middle(pos->width() / 2, pos->height() / 2);
    QTest::mousePress(pos, Qt::LeftButton, {}, middle);
    log.WaitForStarts(2);
    QTest::mouseRelease(pos, Qt::LeftButton, {}, middle);
    TGProgressBar* vol = Part<TGProgressBar>(m, "MusicVolumeGPB");  // and quieter
    const QPoint low(vol->height() / 2 + 3, vol->height() / 2);
    QTest::mousePress(vol, Qt::LeftButton, {}, low);
    const TPlayerStart last = log.WaitForStarts(3);
    QTest::mouseRelease(vol, Qt::LeftButton, {}, low);
    ASSERT_GT(pos->Progress(), 0);
    ASSERT_NE(TimeLabel(), QStringLiteral("00:00 / 00:00"));

    Click(GetParam() ? static_cast<QWidget*>(Button(m, "MenuNavigationGB")) : static_cast<QWidget*>(Button(m, "MenuGB")));
    EXPECT_TRUE(ProcessGone(last.Pid));
    EXPECT_FALSE(AudioOf(m)->MusicPlaying());
    EXPECT_EQ(PlayImage(), 2);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 00:00"));
    EXPECT_EQ(pos->Progress(), 0);
    EXPECT_EQ(AudioOf(m)->AudioPlayerCurrentTime(), 0);
    EXPECT_FALSE(AudioOf(m)->MusicTimer->isActive());
    EXPECT_EQ(MenuOf(m)->MenuPanel, GetParam() ? CatalogueOf(m)->NavidationMenuPanel : MenuOf(m)->MainMenuPanel);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PanelButtonStopsTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Catalogue" : "Menu"); });

TEST_F(AudioInWindowTest, SwipeOverTheBoxTurnsSlidesInManagementModes) {
    ShowAudioSlide(track);
    TMainF& m = Window();
    QSignalSpy next(BoardOf(m), &TBoard::NextSlideRequested);
    QSignalSpy prev(BoardOf(m), &TBoard::PrevSlideRequested);
    const QPoint start(400, 100);  // in the box, clear of its controls
    QTest::mousePress(Shape(m, "MusicBoxP"), Qt::LeftButton, {}, start);
    QTest::mouseRelease(Shape(m, "MusicBoxP"), Qt::LeftButton, {}, start - QPoint(80, 0));
    EXPECT_EQ(next.count(), 1);
    QTest::mousePress(Shape(m, "MusicBoxP"), Qt::LeftButton, {}, start);
    QTest::mouseRelease(Shape(m, "MusicBoxP"), Qt::LeftButton, {}, start + QPoint(79, 0));  // too short
    EXPECT_EQ(prev.count(), 0);

    StartEditing(m);  // an edited slide does not turn
    QTest::mousePress(Shape(m, "MusicBoxP"), Qt::LeftButton, {}, start);
    QTest::mouseRelease(Shape(m, "MusicBoxP"), Qt::LeftButton, {}, start + QPoint(200, 0));
    EXPECT_EQ(prev.count(), 0);
}

// An audio slide stored on disk, shown by the slide view in lecture
// management: the teacher "Учитель", topic "Музыка", slide "Гимн".
class AudioSlideTest : public AudioInWindowTest {
protected:
    void SetUp() override {
        AudioInWindowTest::SetUp();
        TMainF& m = Window();
        LessonOf(m)->SetTeacher(TTeacher{QStringLiteral("Учитель"), QStringLiteral("Музыка"), QString()});
        LessonOf(m)->SetMode(mTeacherDemonstration);
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = QStringLiteral("Музыка");
        s.Name = QStringLiteral("Гимн");
        s.TypeInteraktiv = tiMusic;
        s.Text = QStringLiteral("Послушайте");
        s.SaveToFile(QStringLiteral("Учитель"), s.Tema, s.Podtema, s.Name, s.GetExtension());
        slideTrack = s.FileName + QStringLiteral(".mp3");
        ASSERT_TRUE(QFile::copy(track, slideTrack));
        SessionOf(m)->SelectPlace(s.Tema, s.Podtema);
        ASSERT_TRUE(SessionOf(m)->SelectSlide(s.Name));
    }
    QString slideTrack;
};

TEST_F(AudioSlideTest, ShowingTheSlideLoadsItsTrackAndPagingStopsIt) {
    TMainF& m = Window();
    EXPECT_EQ(AudioOf(m)->SlideMP3FileName(), slideTrack);
    EXPECT_TRUE(Shape(m, "MusicBoxP")->isVisible());
    EXPECT_TRUE(Button(m, "ToolMusicGB")->isVisible());
    EXPECT_EQ(Shape(m, "MusicBoxP")->geometry(), Shape(m, "PaintBoxP")->geometry());
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 03:20"));

    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart s = log.WaitForStarts(1);
    EXPECT_EQ(s.Args, PlayerArgs(80, slideTrack));
    Ticks(2);
    SessionOf(m)->Next();
    EXPECT_TRUE(ProcessGone(s.Pid));
    EXPECT_EQ(PlayImage(), 2);
}

TEST_F(AudioSlideTest, SaveCommandWritesACopyOfTheSlidesTrack) {
    TMainF& m = Window();
    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart s = log.WaitForStarts(1);
    const QString copy = root.Outside() + QStringLiteral("/copy.mp3");
    dlg.FileAnswers.push_back(copy);
    Click(Button(m, "ToolSaveGB"));
    EXPECT_TRUE(ProcessGone(s.Pid));  // stopped before the file dialog
    EXPECT_EQ(dlg.FileFilters, QStringList{QStringLiteral("Файл MP3|*.mp3")});
    EXPECT_EQ(dlg.FileProposals, QStringList{QFileInfo(slideTrack).fileName()});
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Файл \"copy.mp3\" сохранен.")});
    EXPECT_EQ(QFileInfo(copy).size(), QFileInfo(track).size());
}

TEST_F(AudioSlideTest, SavingAnEditedSlideStoresTheTrackChosenForIt) {
    TMainF& m = Window();
    const QString chosen = TTestTracks::Get().Short();
    StartEditing(m);
    dlg.FileAnswers.push_back(chosen);
    Click(Button(m, "ToolMusicGB"));
    EXPECT_EQ(AudioOf(m)->SlideMP3FileName(), chosen);
    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart s = log.WaitForStarts(1);

    SessionOf(m)->SaveShown();
    EXPECT_TRUE(ProcessGone(s.Pid));
    EXPECT_EQ(QFileInfo(slideTrack).size(), QFileInfo(chosen).size());
}

// "intro.mp3" in the storage root plays once, at full volume, after the
// window is up; without it nothing plays.
TEST_F(AudioInWindowTest, IntroPlaysOnceAtStartUp) {
    const QString intro = root.Path(QStringLiteral("intro.mp3"));
    QDir().mkpath(root.Root());
    ASSERT_TRUE(QFile::copy(TTestTracks::Get().Short(), intro));
    TMainF& m = Window();
    EXPECT_FALSE(AudioOf(m)->MusicPlaying());  // not before the window is up and painted
    const TPlayerStart s = log.WaitForStarts(1);
    EXPECT_EQ(s.Args, PlayerArgs(100, intro));
    EXPECT_TRUE(AudioOf(m)->MusicPlaying());
    EXPECT_FALSE(AudioOf(m)->MusicTimer->isActive());
    m.hide();
    m.show();
    QTest::qWait(200);
    EXPECT_EQ(log.Starts().size(), 1u);

    LessonOf(m)->SetMode(mPaint);  // a mode switch ends it
    EXPECT_TRUE(ProcessGone(s.Pid));
}

TEST_F(AudioInWindowTest, NoIntroWithoutTheFile) {
    Window();
    QTest::qWait(300);
    EXPECT_TRUE(log.Starts().empty());
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

// Without a player program nothing is measured or started and nothing is
// said: the button shows playing for one clock second, then stopped.
TEST_F(AudioWindowWithoutPlayer, FailsQuietly) {
    QDir().mkpath(root.Root());
    ASSERT_TRUE(QFile::copy(TTestTracks::Get().Short(), root.Path(QStringLiteral("intro.mp3"))));
    TMainF& m = w;
    QTest::qWait(100);
    EXPECT_FALSE(AudioOf(m)->MusicPlaying());

    LessonOf(m)->SetMode(mTeacherDemonstration);
    SlideFrameOf(m).PlaceSlideBox(tiMusic);
    SlideFrameOf(m).ShowSlideBox(tiMusic, true);
    AudioOf(m)->LoadMP3(TTestTracks::Get().Long());
    EXPECT_EQ(Label(m, "MusicTimeL")->text(), QStringLiteral("00:00 / 00:00"));
    QTest::mouseClick(Button(m, "MusicPlayGB"), Qt::LeftButton, {}, Button(m, "MusicPlayGB")->rect().center());
    EXPECT_EQ(Button(m, "MusicPlayGB")->ImageIndex(), 1);
    EXPECT_FALSE(AudioOf(m)->MusicPlaying());
    AudioOf(m)->MusicTimerTimer();
    EXPECT_EQ(Button(m, "MusicPlayGB")->ImageIndex(), 2);
    EXPECT_FALSE(AudioOf(m)->MusicTimer->isActive());
    EXPECT_TRUE(dlg.Messages.isEmpty());
    EXPECT_TRUE(dlg.Calls.isEmpty());
}

}  // namespace
