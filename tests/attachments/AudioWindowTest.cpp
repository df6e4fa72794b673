#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "AudioTestSupport.h"
#include "PartsByName.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "attachments/AudioBox.h"
#include "attachments/AudioPlayerU.h"
#include "controls/Shapes.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "session/Lesson.h"

namespace {

const QString FakePlayer = QStringLiteral(LEKTAVIA_FAKE_PLAYER);

// The audio box with its track button in a tool column, on a plain
// 1280 x 700 window, and the lesson whose mode it leaves as the window wires
// it. The rig plays the slide area's part: it places the box over a slide's
// frame and shows it.
class TAudioRig {
public:
    static constexpr int TopBarHeight = 60;
    const QRect Frame{120, 100, 1040, 480};  // a slide's frame under its caption

    TLesson Lesson;
    QWidget Window;
    TToolColumn* Column = nullptr;  // the window's children
    TAudioBox* Box = nullptr;

    TAudioRig() {
        Window.resize(1280, 700);
        Column = new TToolColumn(&Window, TopBarHeight);
        Box = new TAudioBox(&Window);
        Box->MakeTools(*Column);
        QObject::connect(&Lesson, &TLesson::Leaving, Box, &TAudioBox::LeaveMode);
        QObject::connect(&Lesson, &TLesson::Leaving, Column, &TToolColumn::Hide);
    }
    // The box of an audio slide, as the slide area places and shows it.
    void ShowBox() {
        Box->SetMusicBoxPosition(Frame);
        Box->SetMusicBoxVisible(true);
    }
};

// The box (offscreen) whose player is the recording fake player with the
// real probe; the player's tools are taken when the box is made. The box's
// clock is driven by hand.
class AudioWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TTestTracks::Get().Ready()) << "ffmpeg and ffprobe are needed"; }

    TAudioRig& Rig() {
        if (!rig) {
            rig = std::make_unique<TAudioRig>();
            rig->Window.show();
        }
        return *rig;
    }
    QWidget& Window() { return Rig().Window; }
    TAudioBox* Audio() { return Rig().Box; }
    // What the slide view does for an audio slide in lecture management.
    void ShowAudioSlide(const QString& track) {
        Rig().Lesson.SetMode(mTeacherDemonstration);
        Rig().ShowBox();
        Audio()->LoadMP3(track);
        // The clock is driven by hand (Ticks): its own second, which would
        // come while a test waits for the player on a busy machine, never
        // reaches the box. Whether it runs, and how often, is still seen.
        Audio()->MusicTimer->blockSignals(true);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Audio()->MusicTimerTimer();
    }
    void Click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }
    int PlayImage() { return Button(Window(), "MusicPlayGB")->ImageIndex(); }
    QString TimeLabel() { return Label(Window(), "MusicTimeL")->text(); }

    TempRoot root;
    ScopedDialogs dlg;
    TPlayerLog log;
    ScopedAudioTools tools{TAudioTools{FakePlayer, TTestTracks::Get().Probe()}};
    const QString track = TTestTracks::Get().Long();  // 200 s
    std::unique_ptr<TAudioRig> rig;
};

TEST_F(AudioWindowTest, BoxFillsTheSlideFrameWithItsControlsInside) {
    ShowAudioSlide(track);
    QWidget& m = Window();
    const QRect box = Shape(m, "MusicBoxP")->geometry();
    EXPECT_EQ(box, Rig().Frame);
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
    QWidget& m = Window();
    EXPECT_EQ(PlayImage(), 0);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 03:20"));
    EXPECT_TRUE(Button(m, "MusicPlayGB")->isEnabled());

    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart first = log.WaitForStarts(1);
    EXPECT_EQ(first.Args, PlayerArgs(80, track));
    EXPECT_EQ(PlayImage(), 1);
    EXPECT_TRUE(Audio()->MusicTimer->isActive());
    EXPECT_EQ(Audio()->MusicTimer->interval(), 1000);

    Ticks(3);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:03 / 03:20"));
    EXPECT_EQ(Part<TGProgressBar>(m, "MusicPositionGPB")->Progress(), 2);  // 1.5 % rounds to the even 2

    Click(Button(m, "MusicPlayGB"));  // pause
    EXPECT_TRUE(ProcessGone(first.Pid));
    EXPECT_EQ(PlayImage(), 0);
    EXPECT_FALSE(Audio()->MusicTimer->isActive());
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:03 / 03:20"));

    Click(Button(m, "MusicPlayGB"));  // on from the clock's second
    const TPlayerStart second = log.WaitForStarts(2);
    EXPECT_EQ(second.Args, PlayerArgs(80, track, 3));

    Audio()->MusicStop();
    EXPECT_TRUE(ProcessGone(second.Pid));
    EXPECT_EQ(PlayImage(), 2);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 00:00"));
    EXPECT_EQ(Part<TGProgressBar>(m, "MusicPositionGPB")->Progress(), 0);
    EXPECT_FALSE(Audio()->MusicTimer->isActive());
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

TEST_F(AudioWindowTest, PressingTheBarsWhilePlayingRestartsThePlayer) {
    ShowAudioSlide(track);
    QWidget& m = Window();
    Click(Button(m, "MusicPlayGB"));
    log.WaitForStarts(1);
    Ticks(40);

    // The position bar pressed in its middle: the clock jumps there.
    TGProgressBar* pos = Part<TGProgressBar>(m, "MusicPositionGPB");
    QTest::mousePress(pos, Qt::LeftButton, {}, QPoint(pos->width() / 2, pos->height() / 2));
    const int p = pos->Progress();
    EXPECT_GT(p, 40);
    EXPECT_LT(p, 60);
    const int second = Audio()->AudioPlayerCurrentTime();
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
    QWidget& m = Window();
    EXPECT_TRUE(Audio()->SlideMP3FileName().isEmpty());
    EXPECT_EQ(PlayImage(), 2);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 00:00"));
    for (QWidget* c : {static_cast<QWidget*>(Button(m, "MusicPlayGB")), static_cast<QWidget*>(Part<TGProgressBar>(m, "MusicPositionGPB")),
                       static_cast<QWidget*>(Part<TGProgressBar>(m, "MusicVolumeGPB")), static_cast<QWidget*>(Label(m, "MusicTimeL"))})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // A track chosen afterwards brings the controls back.
    Audio()->LoadMP3(track);
    EXPECT_TRUE(Button(m, "MusicPlayGB")->isEnabled());
    EXPECT_EQ(PlayImage(), 0);
}

TEST_F(AudioWindowTest, LeavingTheModeStopsTheMusic) {
    ShowAudioSlide(track);
    QWidget& m = Window();
    Click(Button(m, "MusicPlayGB"));
    const TPlayerStart s = log.WaitForStarts(1);
    Ticks(5);

    Rig().Lesson.SetMode(mPaint);
    EXPECT_TRUE(ProcessGone(s.Pid));
    EXPECT_FALSE(Audio()->MusicPlaying());
    EXPECT_FALSE(Audio()->MusicTimer->isActive());
    EXPECT_FALSE(Shape(m, "MusicBoxP")->isVisible());
    EXPECT_EQ(Audio()->AudioPlayerCurrentTime(), 0);
}

TEST_F(AudioWindowTest, ChoosingATrackLoadsItIntoTheBox) {
    ShowAudioSlide(QString());
    QWidget& m = Window();
    dlg.FileAnswers.push_back(std::nullopt);  // cancelled: nothing changes
    Button(m, "ToolMusicGB")->show();
    Click(Button(m, "ToolMusicGB"));
    EXPECT_TRUE(Audio()->SlideMP3FileName().isEmpty());

    dlg.FileAnswers.push_back(track);
    Click(Button(m, "ToolMusicGB"));
    EXPECT_EQ(dlg.FileFilters, QStringList(2, QStringLiteral("Файл MP3|*.mp3")));
    EXPECT_EQ(dlg.FileProposals.last(), QString());
    EXPECT_EQ(Audio()->SlideMP3FileName(), track);
    EXPECT_EQ(TimeLabel(), QStringLiteral("00:00 / 03:20"));
    EXPECT_TRUE(Button(m, "MusicPlayGB")->isEnabled());
    EXPECT_TRUE(log.Starts().empty());
}

}  // namespace
