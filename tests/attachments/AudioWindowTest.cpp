#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "AudioTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "attachments/AudioBox.h"
#include "attachments/AudioPlayerU.h"
#include "board/Board.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideView.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "WindowParts.h"

namespace {

const QString FakePlayer = QStringLiteral(LEKTAVIA_FAKE_PLAYER);

// Gives the window's player the tools for the life of the object.
class ScopedAudioTools {
public:
    explicit ScopedAudioTools(const TAudioTools& tools) { SetAudioToolsOverride(&tools); }
    ~ScopedAudioTools() { SetAudioToolsOverride(nullptr); }
    ScopedAudioTools(const ScopedAudioTools&) = delete;
    ScopedAudioTools& operator=(const ScopedAudioTools&) = delete;
};

// The main window (1280 x 700, offscreen) whose player is the recording fake
// player with the real probe. The box's clock is driven by hand.
class AudioWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TTestTracks::Get().Ready()) << "ffmpeg and ffprobe are needed"; }

    TMainF& Window() {
        if (!w) {
            w = std::make_unique<TMainF>();
            w->resize(1280, 700);
            w->show();
        }
        return *w;
    }
    // What the slide view does for an audio slide in lecture management.
    void ShowAudioSlide(const QString& track) {
        TMainF& m = Window();
        LessonOf(m)->SetMode(mTeacherDemonstration);
        SlideFrameOf(m).PlaceSlideBox(tiMusic);
        SlideFrameOf(m).ShowSlideBox(tiMusic, true);
        AudioOf(m)->LoadMP3(track);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) AudioOf(Window())->MusicTimerTimer();
    }
    void Click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }
    int PlayImage() { return Button(Window(), "MusicPlayGB")->ImageIndex(); }
    QString TimeLabel() { return Label(Window(), "MusicTimeL")->text(); }

    TempRoot root;
    ScopedDialogs dlg;
    TPlayerLog log;
    ScopedAudioTools tools{TAudioTools{FakePlayer, TTestTracks::Get().Probe()}};
    const QString track = TTestTracks::Get().Long();  // 200 s
    std::unique_ptr<TMainF> w;
};

TEST_F(AudioWindowTest, BoxFillsTheSlideFrameWithItsControlsInside) {
    ShowAudioSlide(track);
    TMainF& m = Window();
    const QRect box = Shape(m, "MusicBoxP")->geometry();
    EXPECT_EQ(box, Shape(m, "PaintBoxP")->geometry());
    EXPECT_EQ(Button(m, "MusicPlayGB")->geometry(),
              QRect((box.width() - 150) / 2 + box.x(), (box.height() - 150) / 2 + box.y(), 150, 150));
    const QRect volume = Part<TGProgressBar>(m, "MusicVolumeGPB")->geometry();
    EXPECT_EQ(volume.width(), 100);
    EXPECT_EQ(volume.x(), box.x() + box.width() - 125);
    EXPECT_EQ(volume.bottom() + 1, box.bottom() + 1 - 25);
    const QRect position = Part<TGProgressBar>(m, "MusicPositionGPB")->geometry();
    EXPECT_EQ(position.x(), box.x() + 25);
    EXPECT_EQ(position.width(), box.width() - 175);
    EXPECT_EQ(position.y(), volume.y());
    EXPECT_EQ(Label(m, "MusicTimeL")->x(), box.x() + 25);
    EXPECT_EQ(Label(m, "MusicTimeL")->geometry().bottom() + 1, position.y() - 10);
    for (QWidget* c : {static_cast<QWidget*>(Shape(m, "MusicBoxP")), static_cast<QWidget*>(Button(m, "MusicPlayGB")),
                       static_cast<QWidget*>(Part<TGProgressBar>(m, "MusicPositionGPB")), static_cast<QWidget*>(Part<TGProgressBar>(m, "MusicVolumeGPB")),
                       static_cast<QWidget*>(Label(m, "MusicTimeL"))})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_EQ(Part<TGProgressBar>(m, "MusicVolumeGPB")->Progress(), 80);
}

TEST_F(AudioWindowTest, PlayPauseAndStopThroughThePlayButton) {
    ShowAudioSlide(track);
    TMainF& m = Window();
    EXPECT_EQ(PlayImage(), 0);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 03:20"));
    EXPECT_TRUE(Button(m, "MusicPlayGB")->isEnabled());

    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart first = log.WaitForStarts(1);
    EXPECT_EQ(first.Args, PlayerArgs(80, track));
    EXPECT_EQ(PlayImage(), 1);
    EXPECT_TRUE(AudioOf(m)->MusicTimer->isActive());
    EXPECT_EQ(AudioOf(m)->MusicTimer->interval(), 1000);

    Ticks(3);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:03 / 03:20"));
    EXPECT_EQ(Part<TGProgressBar>(m, "MusicPositionGPB")->Progress(), 2);  // 1.5 % rounds to the even 2

    Click(Button(m, "MusicPlayGB"));  // pause
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_EQ(PlayImage(), 0);
    EXPECT_FALSE(AudioOf(m)->MusicTimer->isActive());
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:03 / 03:20"));

    Click(Button(m, "MusicPlayGB"));  // on from the clock's second
    const TPlayerStart second = log.WaitForStarts(2);
    EXPECT_EQ(second.Args, PlayerArgs(80, track, 3));

    AudioOf(m)->MusicStop();
    EXPECT_TRUE(ProcessGone(second.Pid));
    EXPECT_EQ(PlayImage(), 2);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 00:00"));
    EXPECT_EQ(Part<TGProgressBar>(m, "MusicPositionGPB")->Progress(), 0);
    EXPECT_FALSE(AudioOf(m)->MusicTimer->isActive());
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

TEST_F(AudioWindowTest, PressingTheBarsWhilePlayingRestartsThePlayer) {
    ShowAudioSlide(track);
    TMainF& m = Window();
    Click(Button(m, "MusicPlayGB"));
    log.WaitForStarts(1);
    Ticks(40);

    // The position bar pressed in its middle: the clock jumps there.
    TGProgressBar* pos = Part<TGProgressBar>(m, "MusicPositionGPB");
    QTest::mousePress(pos, Qt::LeftButton, {}, QPoint(pos->width() / 2, pos->height() / 2));
    const int p = pos->Progress();
    EXPECT_GT(p, 40);
    EXPECT_LT(p, 60);
    const int second = AudioOf(m)->AudioPlayerCurrentTime();
    EXPECT_EQ(second, p * 2);  // a 200-second track: 1 % is 2 seconds
    EXPECT_EQ(log.WaitForStarts(2).Args, PlayerArgs(80, track, second));
    QTest::mouseRelease(pos, Qt::LeftButton, {}, QPoint(pos->width() / 2, pos->height() / 2));
    EXPECT_EQ(TimeLabel(), FormatTime(second) + QStringLiteral(" / 03:20"));

    // The volume bar pressed near its left end: same second, new volume.
    TGProgressBar* vol = Part<TGProgressBar>(m, "MusicVolumeGPB");
    QTest::mousePress(vol, Qt::LeftButton, {}, QPoint(vol->height() / 2 + 3, vol->height() / 2));
    const int v = vol->Progress();
    EXPECT_LT(v, 80);
    EXPECT_EQ(log.WaitForStarts(3).Args, PlayerArgs(v, track, second));
    QTest::mouseRelease(vol, Qt::LeftButton, {}, QPoint(vol->height() / 2 + 3, vol->height() / 2));
    EXPECT_EQ(PlayImage(), 1);
}

TEST_F(AudioWindowTest, SlideWithoutItsTrackDisablesTheBox) {
    ShowAudioSlide(root.Path(QStringLiteral("gone.mp3")));
    TMainF& m = Window();
    EXPECT_TRUE(AudioOf(m)->SlideMP3FileName().isEmpty());
    EXPECT_EQ(PlayImage(), 2);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 00:00"));
    for (QWidget* c : {static_cast<QWidget*>(Button(m, "MusicPlayGB")), static_cast<QWidget*>(Part<TGProgressBar>(m, "MusicPositionGPB")),
                       static_cast<QWidget*>(Part<TGProgressBar>(m, "MusicVolumeGPB")), static_cast<QWidget*>(Label(m, "MusicTimeL"))})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // A track chosen afterwards brings the controls back.
    AudioOf(m)->LoadMP3(track);
    EXPECT_TRUE(Button(m, "MusicPlayGB")->isEnabled());
    EXPECT_EQ(PlayImage(), 0);
}

TEST_F(AudioWindowTest, LeavingTheModeStopsTheMusic) {
    ShowAudioSlide(track);
    TMainF& m = Window();
    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart s = log.WaitForStarts(1);
    Ticks(5);

    LessonOf(m)->SetMode(mPaint);
    EXPECT_TRUE(ProcessGone(s.Pid));
    EXPECT_FALSE(AudioOf(m)->MusicPlaying());
    EXPECT_FALSE(AudioOf(m)->MusicTimer->isActive());
    EXPECT_FALSE(Shape(m, "MusicBoxP")->isVisible());
    EXPECT_EQ(AudioOf(m)->AudioPlayerCurrentTime(), 0);
}

// The menu and catalogue buttons stop a playing track: the box comes back to
// its start, as wherever the music stops.
class PanelButtonStopsTest : public AudioWindowTest, public ::testing::WithParamInterface<bool> {};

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

TEST_F(AudioWindowTest, SwipeOverTheBoxTurnsSlidesInManagementModes) {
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

TEST_F(AudioWindowTest, ChoosingATrackLoadsItIntoTheBox) {
    ShowAudioSlide(QString());
    TMainF& m = Window();
    dlg.FileAnswers.push_back(std::nullopt);  // cancelled: nothing changes
    Button(m, "ToolMusicGB")->show();
    Click(Button(m, "ToolMusicGB"));
    EXPECT_TRUE(AudioOf(m)->SlideMP3FileName().isEmpty());

    dlg.FileAnswers.push_back(track);
    Click(Button(m, "ToolMusicGB"));
    EXPECT_EQ(dlg.FileFilters, QStringList(2, QStringLiteral("Файл MP3|*.mp3")));
    EXPECT_EQ(dlg.FileProposals.last(), QString());
    EXPECT_EQ(AudioOf(m)->SlideMP3FileName(), track);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 03:20"));
    EXPECT_TRUE(Button(m, "MusicPlayGB")->isEnabled());
    EXPECT_TRUE(log.Starts().empty());
}

// An audio slide stored on disk, shown by the slide view in lecture
// management: the teacher "Учитель", topic "Музыка", slide "Гимн".
class AudioSlideTest : public AudioWindowTest {
protected:
    void SetUp() override {
        AudioWindowTest::SetUp();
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
TEST_F(AudioWindowTest, IntroPlaysOnceAtStartUp) {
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

TEST_F(AudioWindowTest, NoIntroWithoutTheFile) {
    Window();
    QTest::qWait(300);
    EXPECT_TRUE(log.Starts().empty());
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

// Without a player program nothing is measured or started and nothing is
// said: the button shows playing for one clock second, then stopped.
TEST(AudioWindowWithoutPlayer, FailsQuietly) {
    ASSERT_TRUE(TTestTracks::Get().Ready());
    TempRoot root;
    ScopedDialogs dlg;
    ScopedAudioTools none{TAudioTools{}};
    QDir().mkpath(root.Root());
    ASSERT_TRUE(QFile::copy(TTestTracks::Get().Short(), root.Path(QStringLiteral("intro.mp3"))));
    TMainF m;
    m.resize(1280, 700);
    m.show();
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
