#include <gtest/gtest.h>

#include <QBarSet>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>

#include "AudioTestSupport.h"
#include "SampleGraph.h"
#include "SendMouse.h"
#include "WindowFixture.h"
#include "attachments/GraphConstructorU.h"
#include "controls/ShadowTint.h"

namespace {

const QString FakePlayer = QStringLiteral(LEKTAVIA_FAKE_PLAYER);
const QLocale Comma(QLocale::Russian, QLocale::Russia);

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

// The scripted kit of the chart cases, dimming the window around its forms and
// file dialogs as the program's own kit does; the fixture's kit answers again
// once it is gone.
class DimmingDialogs : public TScriptedDialogs {
public:
    DimmingDialogs(TMainF& window, TDialogKit& after) : FWindow(window), FAfter(after) { SetDialogKit(this); }
    ~DimmingDialogs() override { SetDialogKit(&FAfter); }
    DimmingDialogs(const DimmingDialogs&) = delete;
    DimmingDialogs& operator=(const DimmingDialogs&) = delete;

    TModalResult ShowModalForm(QDialog* F, bool ShadowBackground) override {
        Dim(true, ShadowBackground);
        const TModalResult r = TScriptedDialogs::ShowModalForm(F, ShadowBackground);
        Dim(false, ShadowBackground);
        return r;
    }
    bool ShowStandartDialog(TFileDialogKind D, const QString& ext, const QString& filter,
                            QString& name, bool ShadowBackground) override {
        Dim(true, ShadowBackground);
        const bool ok = TScriptedDialogs::ShowStandartDialog(D, ext, filter, name, ShadowBackground);
        Dim(false, ShadowBackground);
        return ok;
    }

private:
    TMainF& FWindow;
    TDialogKit& FAfter;
    void Dim(bool on, bool wanted) {
        if (wanted) MenuOf(FWindow)->DimForModal(on);
    }
};

// The chart in the window managing lectures, where it meets the slide view,
// the menu's dimming layer, the window's resizing, the quiz run and the
// board's swipe; a stored chart slide to show in it.
class ChartInWindowTest : public WindowTest {
protected:
    DimmingDialogs dlg{w, dialogs};
    TSlide slide;

    void SetUp() override {
        WindowTest::SetUp();
        ChartBoxOf(w)->SetNumberLocale(Comma);
        LessonOf(w)->SetTeacher(TTeacher{QStringLiteral("Иванова"), QString(), QStringLiteral("физика")});
        LessonOf(w)->SetMode(mTeacherDemonstration);
        slide = Stored(QStringLiteral("Успеваемость"), ThreeSeriesGraph());
    }
    // A chart slide written to the catalogue with its table.
    TSlide Stored(const QString& name, const TGraph& g) {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = QStringLiteral("Итоги");
        s.Name = name;
        s.TypeInteraktiv = tiGraph;
        s.Text = QStringLiteral("Средний балл трёх классов по месяцам");
        s.SaveToFile(LessonOf(w)->Teacher().TeacherName, s.Tema, s.Podtema, s.Name, s.GetExtension());
        g.SaveToFile(s.FileName + QStringLiteral(".g"));
        return s;
    }
    // The slide as the catalogue shows its selection.
    void Show(const TSlide& s) {
        SessionOf(w)->SelectPlace(s.Tema, s.Podtema);
        SessionOf(w)->SelectSlide(s.Name);
    }
    QColor Bar(TColor c) const {
        QColor q = ToQColor(c);
        q.setAlpha(TGraphChart::BarAlpha);
        return q;
    }
};

// The slide view puts the chart under the slide's caption and shows the
// chart's tool set alone in the tool column.
TEST_F(ChartInWindowTest, ChartStandsUnderTheCaptionWithOnlyTheGraphToolSet) {
    Show(slide);
    EXPECT_FALSE(ChartOf(w)->isHidden());
    EXPECT_EQ(ChartOf(w)->y(), Shape(w, "MenuP")->height() + Label(w, "SlideNameL")->height() + 5);
    for (TGButton* b : {Button(w, "ToolGraphGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}) EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(Button(w, "ToolPaintBrushGB")->isHidden());
    EXPECT_EQ(ChartBoxOf(w)->Categories().size(), 4);
}

TEST_F(ChartInWindowTest, StudentSeesTheChartWithoutTools) {
    LessonOf(w)->SetMode(mStudentVictorina);
    Show(slide);
    EXPECT_FALSE(ChartOf(w)->isHidden());
    EXPECT_TRUE(Button(w, "ToolGraphGB")->isHidden());
    EXPECT_EQ(ChartBoxOf(w)->Categories().size(), 4);
}

TEST_F(ChartInWindowTest, ChartShownUnderAnOpenMenuIsDimmedAndComesBack) {
    MenuOf(w)->DimForModal(true);
    Show(slide);
    EXPECT_TRUE(ChartOf(w)->Shaded());
    EXPECT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_EQ(ChartOf(w)->BarSet(1)->color(), Bar(ShadowBlend(0xA4A400)));
    MenuOf(w)->DimForModal(false);
    EXPECT_FALSE(ChartOf(w)->Shaded());
    EXPECT_EQ(ChartOf(w)->BarSet(1)->color(), Bar(0xA4A400));
    EXPECT_EQ(ChartBoxOf(w)->SeriesColor(1), 0xA4A400u);
}

// The constructor through the graph tool button: typed values, a new colour,
// OK, and the window's dimming lifted afterwards.
TEST_F(ChartInWindowTest, ConstructorOkGivesNewColoursOnceTheDimmingIsLifted) {
    Show(slide);
    QFile f(slide.FileName + QStringLiteral(".g"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray fileBefore = f.readAll();
    f.close();

    bool dimmedBehind = false;
    dlg.ColorAnswers = {TColor(0x0000FF)};
    dlg.OnModalForm = [&](QDialog* d) {
        auto* form = qobject_cast<TGraphConstructorF*>(d);
        if (!form) return int(mrCancel);
        dimmedBehind = ChartOf(w)->Shaded() && !MenuOf(w)->ShadowBGRA->isHidden();
        form->show();  // fills grid and panels
        EXPECT_EQ(form->Cell(1, 0), QStringLiteral("5 «А»"));
        QTest::mouseClick(form->ColorLine2, Qt::LeftButton);
        // typed into series 2 at the first category, and a cell emptied
        form->GraphSG->setCurrentCell(1, 2);
        QTest::keyClick(form->GraphSG, Qt::Key_1);  // opens the cell's editor with it
        auto* editor = form->GraphSG->findChild<QLineEdit*>();
        if (!editor) return int(mrCancel);
        QTest::keyClicks(editor, QStringLiteral("2.5"));
        form->SetCell(3, 2, QString());
        QTest::mouseClick(form->OKGB, Qt::LeftButton);
        form->hide();
        return form->result();
    };
    emit Button(w, "ToolGraphGB")->clicked();

    ASSERT_EQ(dlg.Forms.size(), 1);
    EXPECT_EQ(dlg.Forms[0], ChartBoxOf(w)->Constructor());
    EXPECT_TRUE(dimmedBehind);
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_FALSE(ChartOf(w)->Shaded());
    EXPECT_EQ(ChartOf(w)->BarSet(2)->color(), Bar(0x0000FF));
    EXPECT_EQ(ChartBoxOf(w)->SeriesColor(2), 0x0000FFu);
    EXPECT_EQ(ChartOf(w)->BarSet(1)->color(), Bar(0xA4A400));
    EXPECT_EQ(ChartBoxOf(w)->Table().ColorLine2, 0x0000FFu);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[3][2], QStringLiteral("12,5"));
    EXPECT_EQ(ChartOf(w)->BarValue(2, 0), 12.5);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[4][3], QStringLiteral("0"));
    EXPECT_EQ(ChartOf(w)->BarValue(3, 1), 0.0);
    // the table file is written only when the slide is saved
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fileBefore);
}

// The window lays a slide out again on every resize: what the constructor
// changed stays while the slide is made or edited, and is written by the save
// button; viewing the slide again reads its file.
TEST_F(ChartInWindowTest, ConstructorChangesStayUntilSavedOrLeft) {
    auto construct = [&](const QString& value) {
        dlg.OnModalForm = [value](QDialog* d) {
            auto* form = qobject_cast<TGraphConstructorF*>(d);
            if (!form) return int(mrCancel);
            form->FormShow();
            form->SetCell(1, 1, value);
            form->OKGBClick();
            return form->result();
        };
        emit Button(w, "ToolGraphGB")->clicked();
    };
    // a new slide starts from an empty table, not from the one on screen
    Show(slide);
    TSlide fresh;
    fresh.ClearAndSetType(stDemonstration);
    fresh.Tema = slide.Tema;
    fresh.TypeInteraktiv = tiGraph;
    fresh.Name = QStringLiteral("Новый");
    SessionOf(w)->StartMaking(fresh);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data, TGraph().Data);
    EXPECT_TRUE(ChartBoxOf(w)->Categories().isEmpty());
    construct(QStringLiteral("3"));
    w.resize(1200, 700);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("3"));

    // editing: changed, resized, saved
    Show(slide);
    StartEditing(w);
    construct(QStringLiteral("7"));
    w.resize(1280, 700);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("7"));
    EXPECT_EQ(ChartOf(w)->BarValue(1, 0), 7.0);
    TGraph stored;
    stored.LoadFromFile(slide.FileName + QStringLiteral(".g"));
    EXPECT_EQ(stored.Data[2][2], QStringLiteral("12,5"));  // not written yet
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_FALSE(SessionOf(w)->Editing());
    stored.LoadFromFile(slide.FileName + QStringLiteral(".g"));
    EXPECT_EQ(stored.Data[2][2], QStringLiteral("7"));

    // viewing: a change not saved is gone when the slide is shown again
    construct(QStringLiteral("1"));
    Show(slide);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("7"));
}

TEST_F(ChartInWindowTest, ValueThatDoesNotConvertIsSaidOnceNamingTheSlide) {
    TGraph g = ThreeSeriesGraph();
    g.Data[2][3] = QStringLiteral("много");  // series 1, second category
    const TSlide bad = Stored(QStringLiteral("Сломанный график"), g);
    Show(bad);
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("\"Сломанный график\"")));
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("много")));
    // drawing stopped there: the first bar stays, nothing after it
    EXPECT_EQ(ChartOf(w)->BarValue(1, 0), 12.5);
    EXPECT_EQ(ChartOf(w)->BarValue(1, 1), std::nullopt);
    EXPECT_EQ(ChartOf(w)->BarSet(2), nullptr);
    EXPECT_FALSE(ChartOf(w)->isHidden());

    // the window redraws the slide on resizing: no second message
    Show(bad);
    w.resize(1200, 700);
    EXPECT_EQ(dlg.Messages.size(), 1);
    // another slide in between: coming back says it again
    Show(slide);
    Show(bad);
    EXPECT_EQ(dlg.Messages.size(), 2);
}

TEST_F(ChartInWindowTest, StudentIsToldWhichQuestionsChartFailed) {
    TGraph g = ThreeSeriesGraph();
    g.Data[3][2] = QStringLiteral("x");
    const TSlide bad = Stored(QStringLiteral("Вопрос 2.1"), g);
    LessonOf(w)->SetMode(mStudentVictorina);
    RunOf(w)->Attempt().Questions = {TQuestion{bad.FileName, {}, {}, {}}};
    RunOf(w)->Attempt().Index = 0;
    SessionOf(w)->Show(bad);  // the question's own record, not Slide
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("\"Вопрос 2.1\""))) << dlg.Messages[0].toStdString();
}

TEST_F(ChartInWindowTest, CursorAndSwipeOverTheChart) {
    Show(slide);
    QWidget* vp = ChartOf(w)->viewport();
    SendMouse(vp, QEvent::MouseMove, {300, 200});
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    MenuOf(w)->DimForModal(true);
    SendMouse(vp, QEvent::MouseMove, {310, 200});
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    MenuOf(w)->DimForModal(false);

    QSignalSpy next(BoardOf(w), &TBoard::NextSlideRequested);
    QSignalSpy prev(BoardOf(w), &TBoard::PrevSlideRequested);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {320, 210});  // 80 to the left
    EXPECT_EQ(next.count(), 1);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {479, 200});  // short of 80
    EXPECT_EQ(prev.count(), 0);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {480, 200});
    EXPECT_EQ(prev.count(), 1);
    // not while the slide is being edited
    StartEditing(w);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {200, 200});
    EXPECT_EQ(next.count(), 1);
}

}  // namespace
