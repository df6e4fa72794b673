/*
 * Tests the main menu widget: which entries each user sees, what each entry runs and where it
 * leads, how the side panel and the dimming layer open, slide and close, and how a running quiz or
 * audio is settled before the menu opens. The first fixture puts the menu on a bare window with a
 * fake host that stands in for the lesson, the quiz and the audio, and records each dialog or
 * close operation by name together with the mode in force when it ran. The second fixture finds
 * the menu inside the real main window and checks the wiring to dialogs, the resizing and the
 * tinting there.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "IdleSlideParts.h"
#include "app/MainMenu.h"
#include "session/Lesson.h"
#include "app/MainU.h"
#include "controls/Colors.h"
#include "controls/gbutton.h"
#include "quiz/ResultsView.h"
#include "quiz/StatGrid.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "WindowFixture.h"
#include "WindowParts.h"

namespace {

// A window as the menu sees it: the lesson's mode and user (a switch to
// another mode or user rebuilds the entries, as the window wires it) and the
// quiz and audio state.
class FakeMenuHost : public TMainMenuHost, public TIdleSlideAudio, public TIdleSlideQuiz {
public:
    // Filled in by SetUp once the menu has been built.
    TMainMenu* Menu = nullptr;
    TLesson Lesson;
    bool StayWithSlide = false;  // the user keeps a slide being made or edited
    bool Quiz = false;
    bool Playing = false;
    // Counts calls to Interrupt, so a test can tell whether a running quiz was ended.
    int Ended = 0;
    // Counts calls to MusicStop, whether they come from opening the menu or from ending a quiz.
    int Stopped = 0;
    // Each TintSelfTinted argument, in call order: the menu opening gives true and hiding gives
    // false.
    QList<bool> Tints;

    TMode Mode() const { return Lesson.Mode(); }
    TUserType UserType() const { return Lesson.UserType(); }
    // Returning false is how the host refuses a switch; StayingWithTheSlideRunsNothing relies on
    // this, because a refusal also stops the entry's operation.
    bool SettleSlideWork() override { return !StayWithSlide; }
    void SetMode(TMode m) { Lesson.SetMode(m); }
    // The quiz run and the audio box, as the session reaches them.
    bool Running() const override { return Quiz; }
    // Ends the quiz and moves the lesson to the mode the menu asks for, so a later Mode() check
    // shows where the interruption led.
    void Interrupt(TMode next) override {
        ++Ended;
        Quiz = false;
        SetMode(next);
    }
    bool MusicPlaying() const override { return Playing; }
    void MusicStop() override {
        ++Stopped;
        Playing = false;
    }

    void TintSelfTinted(bool dark) override { Tints << dark; }
};

// The menu on a bare window of 1280 x 700, its operations recorded by name
// with the mode in force when each ran.
class MainMenuTest : public ::testing::Test {
protected:
    // Scripted answers for dialogs; it records each dialog's caption and buttons in Calls and each
    // file filter in FileFilters.
    ScopedDialogs dialogs;
    // Paired with ranIn by index: entry i of ran ran in mode i of ranIn.
    QStringList ran;
    QList<TMode> ranIn;
    FakeMenuHost host;
    // Shares the host's lesson, so host has to be declared, and so built, before session.
    TSlideSession session{host.Lesson};
    // Declared after host and session so it is destroyed first; the menu is the window's child and
    // goes with it while the host and session it refers to still exist.
    QWidget window;
    TMainMenu* m = nullptr;

    void SetUp() override {
        window.resize(1280, 700);
        // The host fills the fourth and sixth slots, the audio and quiz roles it implements; every
        // other slot is null.
        session.Plug({nullptr, nullptr, nullptr, &host, nullptr, &host});
        // Parented to window, which owns and deletes it.
        m = new TMainMenu(&window, host, host.Lesson, session);
        // Connected before anything can be chosen, so no emission goes unrecorded.
        Record();
        host.Menu = m;
        // As the window wires it: a mode entered rebuilds the entries.
        QObject::connect(&host.Lesson, &TLesson::Entered, m, &TMainMenu::MenuCreate);
        // The first build has to be explicit, because no mode has been entered yet to emit
        // Entered.
        m->MenuCreate();
        window.show();
    }
    // The entries that open a dialog or close the program, recorded by name.
    void Record() {
        // Connects one menu signal to a lambda that appends the name and the current mode; the
        // menu is the context object, so the connection goes away with the menu.
        const auto rec = [this](void (TMainMenu::*chosen)(), const char* name) {
            QObject::connect(m, chosen, m, [this, name] {
                ran << QString::fromLatin1(name);
                ranIn << host.Mode();
            });
        };
        rec(&TMainMenu::TeacherLoginChosen, "TeacherLogin");
        rec(&TMainMenu::StudentLoginChosen, "StudentLogin");
        rec(&TMainMenu::TeacherAddChosen, "TeacherAdd");
        rec(&TMainMenu::TeacherEditChosen, "TeacherEdit");
        rec(&TMainMenu::StudentAddChosen, "StudentAdd");
        rec(&TMainMenu::StudentEditChosen, "StudentEdit");
        rec(&TMainMenu::ImportPackageChosen, "ImportPackage");
        rec(&TMainMenu::ExportPackageChosen, "ExportPackage");
        rec(&TMainMenu::CloseProgramChosen, "CloseProgram");
    }
    // Replaces the whole lesson state in one Change call: the given mode and user type, a teacher
    // carrying only a name, and an empty student.
    void Become(TUserType userType, TMode mode, const QString& teacher = QString()) {
        host.Lesson.Change({true, mode, true, userType, TTeacher{teacher, QString(), QString()}, TStudent{}});
    }
    QStringList Texts() const {
        QStringList out;
        for (int i = 0; i < m->MenuTV->topLevelItemCount(); ++i) out << m->MenuTV->topLevelItem(i)->text(0);
        return out;
    }
    // Gives -1 when no entry has that text, so callers check the result before using it as an
    // index.
    int Row(const QString& text) const {
        for (int i = 0; i < m->MenuTV->topLevelItemCount(); ++i)
            if (m->MenuTV->topLevelItem(i)->text(0) == text) return i;
        return -1;
    }
    // The middle of an entry's row, in the list's viewport.
    int RowY(const QString& text) const {
        return m->MenuTV->visualItemRect(m->MenuTV->topLevelItem(Row(text))).center().y();
    }
    // Calls the menu button's handler directly and skips the button widget.
    void OpenMenu() { m->MenuGBClick(); }
    void Choose(const QString& text) {
        ASSERT_GE(Row(text), 0) << text.toStdString();
        // The handler takes only a y in the viewport, so the middle of the row is enough to pick
        // it.
        m->MenuTVMouseDown(RowY(text));
    }
};

struct EntriesCase {
    TUserType userType;
    const char* teacher;
    std::vector<const char*> texts;
};

class MenuEntriesTest : public MainMenuTest, public ::testing::WithParamInterface<EntriesCase> {};

// Mode mNone keeps the mode from shaping the list, so only the user type and teacher name decide
// the entries.
TEST_P(MenuEntriesTest, EntriesFollowTheUser) {
    Become(GetParam().userType, mNone, QString::fromUtf8(GetParam().teacher));
    QStringList expected;
    for (const char* t : GetParam().texts) expected << QString::fromUtf8(t);
    EXPECT_EQ(Texts(), expected);
}

// A guest sees 4 entries, a teacher named as in the second case 11 and a student 5. The teacher
// named "admin" sees only 3, while "Admin" gets the full teacher list, so the name comparison is
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Users, MenuEntriesTest,
    ::testing::Values(
        EntriesCase{utNone, "", {"Доска для свободного рисования", "Авторизация ученика", "Авторизация учителя",
                                 "Закрыть программу"}},
        EntriesCase{utTeacher, "Иванов", {"Доска для свободного рисования", "Управление лекциями",
                                          "Управление викторинами", "Управление результатами викторин",
                                          "Редактирование профиля", "Добавить нового учителя", "Добавить ученика",
                                          "Загрузить лекции из пакета", "Выгрузить лекции в пакет",
                                          "Завершить работу учителя", "Закрыть программу"}},
        EntriesCase{utTeacher, "admin", {"Добавить нового учителя", "Завершить работу учителя", "Закрыть программу"}},
        // only the exact name is the administrator
        EntriesCase{utTeacher, "Admin", {"Доска для свободного рисования", "Управление лекциями",
                                         "Управление викторинами", "Управление результатами викторин",
                                         "Редактирование профиля", "Добавить нового учителя", "Добавить ученика",
                                         "Загрузить лекции из пакета", "Выгрузить лекции в пакет",
                                         "Завершить работу учителя", "Закрыть программу"}},
        EntriesCase{utStudent, "", {"Доска для свободного рисования", "Принять участие в викторине",
                                    "Редактирование профиля", "Завершить работу ученика", "Закрыть программу"}}));

TEST_F(MainMenuTest, EntriesCarryPicturesOperationsAndTargets) {
    // The mode is mTeacherVictorina, so the entries that only run an operation carry that mode as
    // their target, while the switching entries carry their own.
    Become(utTeacher, mTeacherVictorina, QStringLiteral("Иванов"));
    struct Expect {
        const char* text;
        int picture;
        const char* operation;  // empty: the entry only switches
        TMode mode;
        TUserType userType;
    };
    // Each row gives the picture index stored in Qt::UserRole + 1, the name the entry's operation
    // records, and its target mode and user type. The teacher logout entry, for example, runs
    // nothing and leads to mNone with utNone, while the close entry also leads there and records
    // CloseProgram. Import and export share picture 11.
    const Expect all[] = {
        {"Доска для свободного рисования", 2, "", mPaint, utTeacher},
        {"Управление лекциями", 5, "", mTeacherDemonstration, utTeacher},
        {"Управление викторинами", 6, "", mTeacherVictorina, utTeacher},
        {"Управление результатами викторин", 7, "", mTeacherVictorinaStat, utTeacher},
        {"Редактирование профиля", 8, "TeacherEdit", mTeacherVictorina, utTeacher},
        {"Добавить нового учителя", 9, "TeacherAdd", mTeacherVictorina, utTeacher},
        {"Добавить ученика", 10, "StudentAdd", mTeacherVictorina, utTeacher},
        {"Загрузить лекции из пакета", 11, "ImportPackage", mTeacherVictorina, utTeacher},
        {"Выгрузить лекции в пакет", 11, "ExportPackage", mTeacherVictorina, utTeacher},
        {"Завершить работу учителя", 13, "", mNone, utNone},
        {"Закрыть программу", 1, "CloseProgram", mNone, utNone},
    };
    // What an entry runs: the name its operation records, empty for none.
    const auto operation = [this](const TMenuNodeData& d) {
        // Cleared first, so only what this one entry emits is counted.
        ran.clear();
        // An entry that only switches modes has no Run, and then nothing is recorded.
        if (d.Run) d.Run();
        // Several emissions would be joined with commas, so an entry that emitted twice would fail
        // the comparison instead of passing.
        return ran.isEmpty() ? QString() : ran.join(QLatin1Char(','));
    };
    for (const Expect& e : all) {
        const QTreeWidgetItem* item = m->MenuTV->topLevelItem(Row(QString::fromUtf8(e.text)));
        ASSERT_NE(item, nullptr) << e.text;
        const std::optional<TMenuNodeData> d = TMainMenu::Data(item);
        ASSERT_TRUE(d);
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), e.picture) << e.text;
        EXPECT_EQ(operation(*d), QString::fromUtf8(e.operation)) << e.text;
        EXPECT_EQ(d->Mode, e.mode) << e.text;
        EXPECT_EQ(d->UserType, e.userType) << e.text;
    }
    // Only a guest sees the login entries, so the user changes and the list is rebuilt through
    // Entered before they are looked up.
    Become(utNone, mNone);
    const std::optional<TMenuNodeData> login = TMainMenu::Data(m->MenuTV->topLevelItem(Row(QStringLiteral("Авторизация учителя"))));
    EXPECT_EQ(operation(*login), QStringLiteral("TeacherLogin"));
    EXPECT_EQ(m->MenuTV->topLevelItem(Row(QStringLiteral("Авторизация ученика")))->data(0, Qt::UserRole + 1).toInt(), 3);
}

// Both the back button and a click on the dimming layer close the panel. Each hides the panel and
// the layer, and after the first close MenuPanel is reset to null.
TEST_F(MainMenuTest, BackButtonAndLayerClickClose) {
    OpenMenu();
    QTest::mouseClick(m->MainMemuBackGB, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
    EXPECT_EQ(m->MenuPanel, nullptr);
    OpenMenu();
    QTest::mouseClick(m->ShadowBGRA, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
    m->MenuHide(false);  // nothing open: nothing happens
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
}

// Opening tints the self-tinted controls dark once and hiding restores them once, with no extra
// calls between.
TEST_F(MainMenuTest, TheLayerTintsTheSelfTintedControlsWhileItIsUp) {
    OpenMenu();
    EXPECT_EQ(host.Tints, QList<bool>{true});
    m->MenuHide(false);
    EXPECT_EQ(host.Tints, (QList<bool>{true, false}));
}

// Hover and click both need the y strictly inside a row. With rows 40 high, a y exactly on the
// line between row 0 and row 1, or on row 0's top edge, selects nothing, while one pixel either
// side selects the row on that side.
TEST_F(MainMenuTest, HoverAndChoiceNeedTheRowStrictly) {
    OpenMenu();
    const QRect first = m->MenuTV->visualItemRect(m->MenuTV->topLevelItem(0));
    // The boundary arithmetic below depends on this row height.
    ASSERT_EQ(first.height(), 40);
    const int boundary = first.top() + 40;  // between the first and the second row
    m->MenuTVMouseMove(boundary);
    EXPECT_EQ(m->MenuTV->currentItem(), nullptr);
    m->MenuTVMouseMove(first.top());  // the first row's top edge
    EXPECT_EQ(m->MenuTV->currentItem(), nullptr);
    m->MenuTVMouseMove(boundary + 1);
    EXPECT_EQ(m->MenuTV->currentItem(), m->MenuTV->topLevelItem(1));
    m->MenuTVMouseMove(boundary - 1);
    EXPECT_EQ(m->MenuTV->currentItem(), m->MenuTV->topLevelItem(0));

    m->MenuTVMouseDown(boundary);  // between rows: nothing, the panel stays
    m->MenuTVMouseDown(1000);      // below the rows
    EXPECT_FALSE(m->MainMenuPanel->isHidden());
    EXPECT_EQ(host.Mode(), mNone);
    EXPECT_TRUE(ran.isEmpty());
    // opening again clears the highlight
    m->MenuHide(false);
    OpenMenu();
    // The highlight from the hover above was on row 0, so null here shows that opening resets the
    // current item.
    EXPECT_EQ(m->MenuTV->currentItem(), nullptr);
}

// Goes through a real mouse click on the viewport rather than the handler. A guest choosing the
// drawing board moves to mPaint, stays utNone and closes the panel and the layer.
TEST_F(MainMenuTest, ClickOnAnEntryThroughTheMouse) {
    OpenMenu();
    const QPoint at(30, RowY(QStringLiteral("Доска для свободного рисования")));
    QTest::mouseClick(m->MenuTV->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(host.Mode(), mPaint);
    EXPECT_EQ(host.UserType(), utNone);
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
}

// From the drawing board, a login entry first switches back to mNone and only then emits its
// signal, which is why ranIn holds mNone and not mPaint.
TEST_F(MainMenuTest, LoginFromTheBoardReturnsToNeutralThenRunsTheOperation) {
    Become(utNone, mPaint);
    OpenMenu();
    Choose(QStringLiteral("Авторизация учителя"));
    EXPECT_EQ(host.Mode(), mNone);
    EXPECT_EQ(ran, QStringList{QStringLiteral("TeacherLogin")});
    EXPECT_EQ(ranIn, QList<TMode>{mNone});
    OpenMenu();
    Choose(QStringLiteral("Авторизация ученика"));
    EXPECT_EQ(ran.last(), QStringLiteral("StudentLogin"));
}

struct ActionCase {
    TUserType userType;
    const char* teacher;
    const char* entry;
    const char* operation;
};
class MenuActionTest : public MainMenuTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MenuActionTest, ProfileAddAndPackageEntriesRunOverTheCurrentMode) {
    // A student is put in mStudentVictorina and everyone else in mTeacherDemonstration. The check
    // below shows that these entries leave the mode and user unchanged while still closing the
    // panel.
    const TMode mode = GetParam().userType == utStudent ? mStudentVictorina : mTeacherDemonstration;
    Become(GetParam().userType, mode, QString::fromUtf8(GetParam().teacher));
    OpenMenu();
    Choose(QString::fromUtf8(GetParam().entry));
    EXPECT_EQ(ran, QStringList{QString::fromUtf8(GetParam().operation)});
    EXPECT_EQ(host.Mode(), mode);
    EXPECT_EQ(host.UserType(), GetParam().userType);
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MenuActionTest,
    ::testing::Values(ActionCase{utTeacher, "Иванов", "Редактирование профиля", "TeacherEdit"},
                      ActionCase{utTeacher, "Иванов", "Добавить нового учителя", "TeacherAdd"},
                      ActionCase{utTeacher, "admin", "Добавить нового учителя", "TeacherAdd"},
                      ActionCase{utTeacher, "Иванов", "Добавить ученика", "StudentAdd"},
                      ActionCase{utTeacher, "Иванов", "Загрузить лекции из пакета", "ImportPackage"},
                      ActionCase{utTeacher, "Иванов", "Выгрузить лекции в пакет", "ExportPackage"},
                      ActionCase{utStudent, "", "Редактирование профиля", "StudentEdit"}));

// Choosing the mode already in force enters nothing. Item 0 is still the same object afterwards,
// which shows the list was not rebuilt through Entered.
TEST_F(MainMenuTest, ChoosingTheCurrentModeSwitchesNothing) {
    Become(utTeacher, mTeacherDemonstration, QStringLiteral("Иванов"));
    OpenMenu();
    const QTreeWidgetItem* before = m->MenuTV->topLevelItem(0);
    Choose(QStringLiteral("Управление лекциями"));
    EXPECT_EQ(host.Mode(), mTeacherDemonstration);
    EXPECT_EQ(m->MenuTV->topLevelItem(0), before);  // not rebuilt: no mode switch
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(ran.isEmpty());
}

// Staying with a slide being made or edited refuses the switch: the entry's
// operation does not run either.
TEST_F(MainMenuTest, StayingWithTheSlideRunsNothing) {
    // With the slide kept, even the close entry records nothing and the mode and user stay as they
    // were, although the panel still closes.
    Become(utTeacher, mTeacherDemonstration, QStringLiteral("Иванов"));
    host.StayWithSlide = true;
    OpenMenu();
    Choose(QStringLiteral("Закрыть программу"));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(host.Mode(), mTeacherDemonstration);
    EXPECT_EQ(host.UserType(), utTeacher);
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
}

// The close entry first moves to mNone as a guest and then emits CloseProgram, so the recorded
// mode is mNone.
TEST_F(MainMenuTest, CloseProgramReturnsToTheGuestFirst) {
    Become(utStudent, mStudentVictorina);
    OpenMenu();
    Choose(QStringLiteral("Закрыть программу"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("CloseProgram")});
    EXPECT_EQ(ranIn, QList<TMode>{mNone});
    EXPECT_EQ(host.UserType(), utNone);
}

// While a quiz runs, opening the menu asks first. Answering no leaves the panel hidden and the
// quiz going. Answering yes ends the quiz once, leads to mNone and opens the panel.
TEST_F(MainMenuTest, RunningQuizAsksBeforeTheMenuOpens) {
    host.Quiz = true;
    Become(utStudent, mStudentVictorina);

    // Queues the answer for the next dialog, which OpenMenu raises.
    dialogs.No();
    OpenMenu();
    ASSERT_EQ(dialogs.Calls.size(), 1);
    EXPECT_EQ(dialogs.Calls[0].Caption, QStringLiteral("Вы не завершили викторину. Прервать?"));
    EXPECT_EQ(dialogs.Calls[0].Buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_EQ(host.Ended, 0);
    EXPECT_EQ(host.Mode(), mStudentVictorina);

    dialogs.Yes();
    OpenMenu();
    EXPECT_EQ(host.Ended, 1);
    // MusicStop was called once here even though Playing was false from the start.
    EXPECT_EQ(host.Stopped, 1);
    EXPECT_EQ(host.Mode(), mNone);
    EXPECT_FALSE(m->MainMenuPanel->isHidden());
}

// Audio that is playing is stopped once before the panel opens, with no question asked.
TEST_F(MainMenuTest, PlayingAudioStopsFirst) {
    host.Playing = true;
    OpenMenu();
    EXPECT_EQ(host.Stopped, 1);
}

// The panel is 300 wide and starts at x 1280. Each 50 ms tick moves it 20 px, so it needs 15 ticks
// to reach 980 and one more tick that finds it in place and stops the timer, 16 in all. Hiding
// takes the same count in the other direction.
TEST_F(MainMenuTest, SlidingInAndOutInStepsOfTwenty) {
    EXPECT_EQ(m->MenuAnimTimer->objectName(), QStringLiteral("MenuAnimTimer"));
    EXPECT_EQ(m->MenuAnimTimer->interval(), 50);
    m->MenuShow(m->MainMenuPanel, true, true);
    EXPECT_EQ(m->MainMenuPanel->x(), 1280);
    EXPECT_EQ(m->MenuAnimationMode, amShow);
    EXPECT_TRUE(m->MenuAnimTimer->isActive());
    int ticks = 0;
    // The cap of 100 ticks keeps a broken animation from looping forever.
    while (m->MenuAnimationMode == amShow && ticks < 100) {
        m->MenuAnimTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 16);  // 15 steps of 20 px, then the stop
    EXPECT_EQ(m->MainMenuPanel->x(), 980);
    EXPECT_FALSE(m->MenuAnimTimer->isActive());

    m->MenuHide(true);
    EXPECT_EQ(m->MenuAnimationMode, amHide);
    ticks = 0;
    while (m->MenuAnimationMode == amHide && ticks < 100) {
        m->MenuAnimTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 16);
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
    EXPECT_EQ(m->MenuPanel, nullptr);
}

// A left panel 400 wide starts at -400 and needs 20 steps of 20 px to reach 0, plus the stopping
// tick, 21 ticks in all. It ends stretched to the window's height of 700.
TEST_F(MainMenuTest, LeftPanelSlidesFromTheLeftEdge) {
    QWidget pan(&window);
    pan.resize(400, 100);
    pan.hide();
    // The menu has to know this is the left panel. It is reset at the end because pan is a local
    // that is destroyed when the test returns.
    m->NavidationMenuPanel = &pan;
    m->MenuShow(&pan, true, false);
    EXPECT_EQ(pan.x(), -400);
    int ticks = 0;
    while (m->MenuAnimationMode == amShow && ticks < 100) {
        m->MenuAnimTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 21);
    EXPECT_EQ(pan.geometry(), QRect(0, 0, 400, 700));
    m->MenuHide(false);  // the catalogue panel closes first
    EXPECT_TRUE(pan.isHidden());
    m->NavidationMenuPanel = nullptr;
}

// ---- the menu in the main window ------------------------------------------------------

class MenuInWindowTest : public WindowTest {
protected:
    TMainMenu* m = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        // The real main window builds the menu under the object name "MainMenu"; SetUp stops the
        // test if it is not there.
        m = w.findChild<TMainMenu*>(QStringLiteral("MainMenu"));
        ASSERT_NE(m, nullptr);
    }
    // Records a non-fatal failure when the child is missing but still returns null, so the caller
    // decides whether to go on.
    template <class T>
    T* Find(const char* name) const {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Opens the menu and clicks the middle of the first row with that text, or records a failure
    // when none has it.
    void Choose(const QString& text) {
        m->MenuGBClick();
        for (int i = 0; i < m->MenuTV->topLevelItemCount(); ++i)
            if (m->MenuTV->topLevelItem(i)->text(0) == text)
                return m->MenuTVMouseDown(m->MenuTV->visualItemRect(m->MenuTV->topLevelItem(i)).center().y());
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
};

// In the real window the button opens the panel at once: it is already at x 980 with the animation
// mode back to amNone.
TEST_F(MenuInWindowTest, OpensAtTheRightEdgeOverTheDimmingLayer) {
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
    QTest::mouseClick(Find<TGButton>("MenuGB"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(m->MainMenuPanel->geometry(), QRect(980, 0, 300, 700));
    EXPECT_FALSE(m->ShadowBGRA->isHidden());
    EXPECT_EQ(m->ShadowBGRA->geometry(), QRect(0, 0, 1280, 700));
    EXPECT_EQ(m->MenuPanel, m->MainMenuPanel);
    EXPECT_EQ(m->MenuAnimationMode, amNone);
    // the panel lies above the layer, the layer above everything else
    const auto kids = w.children();
    // Index in the parent's children list follows stacking order, so a higher index means the
    // widget lies higher.
    EXPECT_GT(kids.indexOf(static_cast<QObject*>(m->MainMenuPanel)), kids.indexOf(static_cast<QObject*>(m->ShadowBGRA)));
    EXPECT_GT(kids.indexOf(static_cast<QObject*>(m->ShadowBGRA)), kids.indexOf(Find<QWidget>("MenuP")));
    EXPECT_GT(kids.indexOf(static_cast<QObject*>(m->ShadowBGRA)), kids.indexOf(Find<QWidget>("MenuGB")));
    // the user box sits in the panel
    QLabel* userType = Find<QLabel>("UserTypeL");
    EXPECT_EQ(userType->text(), QStringLiteral("ГОСТЬ"));
    EXPECT_TRUE(m->MainMenuPanel->isAncestorOf(userType));
}

// Each entry that opens a dialog opens its own.
struct WindowEntryCase {
    TUserType userType;
    const char* entry;
    // The caption decides which dialog the test scripts: empty means the package file dialog.
    const char* caption;  // the generic dialog's; empty: the package file dialog
};
// Lets gtest print a readable name and entry for a failing case.
void PrintTo(const WindowEntryCase& c, std::ostream* os) { *os << c.userType << " " << c.entry; }

class MenuEntryDialogTest : public MenuInWindowTest, public ::testing::WithParamInterface<WindowEntryCase> {};

TEST_P(MenuEntryDialogTest, TheWindowWiresEachEntryToItsDialog) {
    // The user is set first, and SetMode(mNone) then rebuilds the entries for that user.
    if (GetParam().userType == utTeacher)
        LessonOf(w)->SetTeacher(TTeacher{QStringLiteral("Иванов"), QString(), QString()});
    else if (GetParam().userType == utStudent)
        LessonOf(w)->SetStudent(TStudent{QStringLiteral("Петя"), QStringLiteral("1"), QStringLiteral("7А")});
    LessonOf(w)->SetMode(mNone);  // the entries follow the user
    const QString caption = QString::fromUtf8(GetParam().caption);
    // The package entries open the file dialog, which gets a cancelled answer; every other entry
    // gets a no to its generic dialog.
    if (caption.isEmpty())
        dialogs.FileAnswers.push_back(std::nullopt);
    else
        dialogs.No();
    Choose(QString::fromUtf8(GetParam().entry));
    // Each entry opens only its own dialog: the package path records the filter and raises no
    // generic dialog, and the other path shows the reverse.
    if (caption.isEmpty()) {
        EXPECT_EQ(dialogs.FileFilters, QStringList{QStringLiteral("Файл пакета PAC|*.pac")});
        EXPECT_TRUE(dialogs.Calls.isEmpty());
    } else {
        ASSERT_EQ(dialogs.Calls.size(), 1);
        EXPECT_EQ(dialogs.Calls[0].Caption, caption);
        EXPECT_TRUE(dialogs.FileFilters.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MenuEntryDialogTest,
    ::testing::Values(WindowEntryCase{utNone, "Авторизация учителя", "Авторизация учителя"},
                      WindowEntryCase{utNone, "Авторизация ученика", "Авторизация ученика"},
                      WindowEntryCase{utTeacher, "Редактирование профиля", "Редактирование профиля учителя"},
                      WindowEntryCase{utTeacher, "Добавить нового учителя", "Добавление учителя"},
                      WindowEntryCase{utTeacher, "Добавить ученика", "Добавление ученика"},
                      WindowEntryCase{utTeacher, "Загрузить лекции из пакета", ""},
                      WindowEntryCase{utTeacher, "Выгрузить лекции в пакет", ""},
                      WindowEntryCase{utStudent, "Редактирование профиля", "Редактирование профиля ученика"}));

// Logging out shows the guest in the user box and rebuilds the list to the guest's 4 entries.
TEST_F(MenuInWindowTest, LoggingOutShowsTheGuest) {
    LessonOf(w)->SetTeacher(TTeacher{QStringLiteral("Иванов"), QString(), QString()});
    LessonOf(w)->SetMode(mTeacherDemonstration);
    QLabel* userType = Find<QLabel>("UserTypeL");
    EXPECT_EQ(userType->text(), QStringLiteral("УЧИТЕЛЬ"));
    Choose(QStringLiteral("Завершить работу учителя"));
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
    EXPECT_EQ(LessonOf(w)->UserType(), utNone);
    EXPECT_EQ(userType->text(), QStringLiteral("ГОСТЬ"));
    EXPECT_EQ(m->MenuTV->topLevelItemCount(), 4);
}

// Closing from a student session goes to a guest in mNone and then hides the whole window.
TEST_F(MenuInWindowTest, CloseProgramReturnsToTheGuestFirst) {
    LessonOf(w)->SetStudent(TStudent{});
    LessonOf(w)->SetMode(mStudentVictorina);
    Choose(QStringLiteral("Закрыть программу"));
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
    EXPECT_EQ(LessonOf(w)->UserType(), utNone);
    EXPECT_FALSE(w.isVisible());
}

// The window pins the open panel, at its side, and the layer to its new size.
TEST_F(MenuInWindowTest, ResizePinsTheOpenPanelAndTheLayer) {
    struct Case {
        bool right;
        QRect after;
    };
    // After growing to 1400 x 900, the right panel keeps its width of 300 at x 1100 = 1400 - 300,
    // and the left panel stays at x 0 with width 400. Both take the full height of 900.
    for (const Case& c : {Case{true, QRect(1100, 0, 300, 900)}, Case{false, QRect(0, 0, 400, 900)}}) {
        w.resize(1280, 700);
        // Made fresh in each pass and unhooked from the menu at the end of the pass, before it
        // goes out of scope.
        QWidget left(&w);
        left.resize(400, 100);
        left.hide();
        QWidget* pan = c.right ? m->MainMenuPanel : &left;
        m->NavidationMenuPanel = &left;
        if (c.right)
            m->MenuGBClick();
        else
            m->MenuShow(&left, false, false);
        w.resize(1400, 900);
        EXPECT_EQ(pan->geometry(), c.after) << c.right;
        EXPECT_EQ(m->ShadowBGRA->geometry(), QRect(0, 0, 1400, 900));
        m->MenuHide(false);
        m->NavidationMenuPanel = nullptr;
    }
}

// While the menu is up, a visible grid darkens itself and hides its vertical scroll bar, and the
// layer's mask leaves the grid's rectangle out. Point 200,200 lies in the grid at 100..500 by
// 100..400 and is left uncovered, while 50,50 lies outside it and is covered.
TEST_F(MenuInWindowTest, SelfTintingGridIsDarkenedNotCoveredAndRestoredExactly) {
    TStatGrid* grid = Find<TStatGrid>("StatSG");
    grid->setGeometry(100, 100, 400, 300);
    grid->show();
    // The grid is put in its untinted state first, so the snapshot below is the one to compare
    // against.
    Find<TResultsView>("ResultsView")->ShadowStringGrid(false);
    const TStringGridColors normal = grid->Colors();
    m->MenuGBClick();
    EXPECT_EQ(grid->Colors().SGColor, 0x0D0D00u);
    EXPECT_EQ(grid->Colors().SGFontColor, 0x373737u);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // the layer leaves the grid out, so it is not darkened twice
    EXPECT_FALSE(m->ShadowBGRA->mask().contains(QPoint(200, 200)));
    EXPECT_TRUE(m->ShadowBGRA->mask().contains(QPoint(50, 50)));
    m->MenuHide(false);
    // The colors after hiding must equal the snapshot exactly.
    EXPECT_EQ(grid->Colors(), normal);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    grid->hide();
    m->MenuGBClick();
    // With the grid hidden there is nothing to leave out, so the mask is empty and the layer
    // covers its whole area.
    EXPECT_TRUE(m->ShadowBGRA->mask().isEmpty());  // no mask: the whole area is covered
}

TEST_F(MenuInWindowTest, TopBarButtonsHavePictures) {
    TGButton* menuGB = Find<TGButton>("MenuGB");
    EXPECT_EQ(menuGB->ImageIndex(), 0);
    EXPECT_EQ(Find<TGButton>("MenuNavigationGB")->ImageIndex(), 1);
    EXPECT_EQ(menuGB->Radius(), 20);
    // The back button uses picture 19 of the 20-picture menu list, the last index.
    EXPECT_EQ(m->MenuIL.Count(), 20);
    EXPECT_EQ(m->UsersIL.Count(), 3);
    EXPECT_EQ(m->MenuIL.Width(), 20);
    EXPECT_EQ(m->UsersIL.Width(), 80);
    EXPECT_EQ(m->MainMemuBackGB->ImageIndex(), 19);
    EXPECT_EQ(m->MainMemuBackGB->toolTip(), QStringLiteral("Скрыть меню"));
}

}  // namespace
