#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "controls/Colors.h"
#include "app/MainMenuU.h"
#include "app/MainU.h"
#include "ScriptedDialogs.h"
#include "controls/Shapes.h"
#include "TempRoot.h"
#include "controls/gbutton.h"
#include "quiz/StatGrid.h"

namespace {

// A main window that records the menu actions it is asked to run.
class RecordingMainF : public TMainF {
public:
    QStringList Ran;
    void ShowTeacherLoginDlg() override { Ran << QStringLiteral("ShowTeacherLoginDlg"); }
    void ShowStudentLoginDlg() override { Ran << QStringLiteral("ShowStudentLoginDlg"); }
    void ShowTeacherAddDlg() override { Ran << QStringLiteral("ShowTeacherAddDlg"); }
    void ShowTeacherEditDlg() override { Ran << QStringLiteral("ShowTeacherEditDlg"); }
    void ShowStudentAddDlg() override { Ran << QStringLiteral("ShowStudentAddDlg"); }
    void ShowStudentEditDlg() override { Ran << QStringLiteral("ShowStudentEditDlg"); }
    void ShowImportPackageDlg() override { Ran << QStringLiteral("ShowImportPackageDlg"); }
    void ShowExportPackageDlg() override { Ran << QStringLiteral("ShowExportPackageDlg"); }
};

class MainMenuTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    RecordingMainF w;
    TMainMenu* m = nullptr;
    void SetUp() override {
        w.resize(1280, 700);
        w.show();
        m = w.Menu;
    }
    void Become(TUserType userType, TMode mode, const QString& teacher = QString()) {
        if (userType == utTeacher)
            w.SetTeacher(TTeacher{teacher, QString(), QString()});
        else if (userType == utStudent)
            w.SetStudent(TStudent{});
        else
            w.SwitchTo(w.Mode(), utNone);
        w.SetMode(mode);
    }
    QStringList Texts() const {
        QStringList out;
        for (int i = 0; i < m->MenuTV->topLevelItemCount(); ++i) out << m->MenuTV->topLevelItem(i)->text(0);
        return out;
    }
    int Row(const QString& text) const {
        for (int i = 0; i < m->MenuTV->topLevelItemCount(); ++i)
            if (m->MenuTV->topLevelItem(i)->text(0) == text) return i;
        return -1;
    }
    // The middle of an entry's row, in the list's viewport.
    int RowY(const QString& text) const {
        return m->MenuTV->visualItemRect(m->MenuTV->topLevelItem(Row(text))).center().y();
    }
    void OpenMenu() { m->MenuGBClick(); }
    void Choose(const QString& text) {
        ASSERT_GE(Row(text), 0) << text.toStdString();
        m->MenuTVMouseDown(RowY(text));
    }
};

struct EntriesCase {
    TUserType userType;
    const char* teacher;
    std::vector<const char*> texts;
};

class MenuEntriesTest : public MainMenuTest, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(MenuEntriesTest, EntriesFollowTheUser) {
    Become(GetParam().userType, mNone, QString::fromUtf8(GetParam().teacher));
    QStringList expected;
    for (const char* t : GetParam().texts) expected << QString::fromUtf8(t);
    EXPECT_EQ(Texts(), expected);
}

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

TEST_F(MainMenuTest, EntriesCarryPicturesActionsAndTargets) {
    Become(utTeacher, mTeacherVictorina, QStringLiteral("Иванов"));
    struct Expect {
        const char* text;
        int picture;
        const char* action;
        TMode mode;
        TUserType userType;
    };
    const Expect all[] = {
        {"Доска для свободного рисования", 2, "", mPaint, utTeacher},
        {"Управление лекциями", 5, "", mTeacherDemonstration, utTeacher},
        {"Управление викторинами", 6, "", mTeacherVictorina, utTeacher},
        {"Управление результатами викторин", 7, "", mTeacherVictorinaStat, utTeacher},
        {"Редактирование профиля", 8, "ShowTeacherEditDlg", mTeacherVictorina, utTeacher},
        {"Добавить нового учителя", 9, "ShowTeacherAddDlg", mTeacherVictorina, utTeacher},
        {"Добавить ученика", 10, "ShowStudentAddDlg", mTeacherVictorina, utTeacher},
        {"Загрузить лекции из пакета", 11, "ShowImportPackageDlg", mTeacherVictorina, utTeacher},
        {"Выгрузить лекции в пакет", 11, "ShowExportPackageDlg", mTeacherVictorina, utTeacher},
        {"Завершить работу учителя", 13, "", mNone, utNone},
        {"Закрыть программу", 1, "CloseProgramm", mNone, utNone},
    };
    for (const Expect& e : all) {
        const QTreeWidgetItem* item = m->MenuTV->topLevelItem(Row(QString::fromUtf8(e.text)));
        ASSERT_NE(item, nullptr) << e.text;
        const std::optional<TMenuNodeData> d = TMainMenu::Data(item);
        ASSERT_TRUE(d);
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), e.picture) << e.text;
        EXPECT_EQ(d->Action, QString::fromUtf8(e.action)) << e.text;
        EXPECT_EQ(d->Mode, e.mode) << e.text;
        EXPECT_EQ(d->UserType, e.userType) << e.text;
    }
    Become(utNone, mNone);
    const std::optional<TMenuNodeData> login = TMainMenu::Data(m->MenuTV->topLevelItem(Row(QStringLiteral("Авторизация учителя"))));
    EXPECT_EQ(login->Action, QStringLiteral("ShowTeacherLoginDlg"));
    EXPECT_EQ(m->MenuTV->topLevelItem(Row(QStringLiteral("Авторизация ученика")))->data(0, Qt::UserRole + 1).toInt(), 3);
}

TEST_F(MainMenuTest, OpensAtTheRightEdgeOverTheDimmingLayer) {
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
    QTest::mouseClick(w.MenuGB, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(m->MainMenuPanel->geometry(), QRect(980, 0, 300, 700));
    EXPECT_FALSE(m->ShadowBGRA->isHidden());
    EXPECT_EQ(m->ShadowBGRA->geometry(), QRect(0, 0, 1280, 700));
    EXPECT_EQ(m->MenuPanel, m->MainMenuPanel);
    EXPECT_EQ(m->MenuAnimationMode, amNone);
    // the panel lies above the layer, the layer above everything else
    const auto kids = w.children();
    EXPECT_GT(kids.indexOf(static_cast<QObject*>(m->MainMenuPanel)), kids.indexOf(static_cast<QObject*>(m->ShadowBGRA)));
    EXPECT_GT(kids.indexOf(static_cast<QObject*>(m->ShadowBGRA)), kids.indexOf(static_cast<QObject*>(w.MenuP)));
    EXPECT_GT(kids.indexOf(static_cast<QObject*>(m->ShadowBGRA)), kids.indexOf(static_cast<QObject*>(w.MenuGB)));
    // the user box sits in the panel
    EXPECT_EQ(w.UserTypeL->text(), QStringLiteral("ГОСТЬ"));
    EXPECT_TRUE(m->MainMenuPanel->isAncestorOf(w.UserTypeL));
}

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

TEST_F(MainMenuTest, HoverAndChoiceNeedTheRowStrictly) {
    OpenMenu();
    const QRect first = m->MenuTV->visualItemRect(m->MenuTV->topLevelItem(0));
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
    EXPECT_EQ(w.Mode(), mNone);
    EXPECT_TRUE(w.Ran.isEmpty());
    // opening again clears the highlight
    m->MenuHide(false);
    OpenMenu();
    EXPECT_EQ(m->MenuTV->currentItem(), nullptr);
}

TEST_F(MainMenuTest, ClickOnAnEntryThroughTheMouse) {
    OpenMenu();
    const QPoint at(30, RowY(QStringLiteral("Доска для свободного рисования")));
    QTest::mouseClick(m->MenuTV->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w.Mode(), mPaint);
    EXPECT_EQ(w.UserType(), utNone);
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(m->ShadowBGRA->isHidden());
}

TEST_F(MainMenuTest, LoginFromTheBoardReturnsToNeutralThenRunsTheAction) {
    Become(utNone, mPaint);
    OpenMenu();
    Choose(QStringLiteral("Авторизация учителя"));
    EXPECT_EQ(w.Mode(), mNone);
    EXPECT_EQ(w.Ran, QStringList{QStringLiteral("ShowTeacherLoginDlg")});
    OpenMenu();
    Choose(QStringLiteral("Авторизация ученика"));
    EXPECT_EQ(w.Ran.last(), QStringLiteral("ShowStudentLoginDlg"));
}

struct ActionCase {
    TUserType userType;
    const char* teacher;
    const char* entry;
    const char* action;
};
class MenuActionTest : public MainMenuTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MenuActionTest, ProfileAddAndPackageEntriesRunOverTheCurrentMode) {
    const TMode mode = GetParam().userType == utStudent ? mStudentVictorina : mTeacherDemonstration;
    Become(GetParam().userType, mode, QString::fromUtf8(GetParam().teacher));
    OpenMenu();
    Choose(QString::fromUtf8(GetParam().entry));
    EXPECT_EQ(w.Ran, QStringList{QString::fromUtf8(GetParam().action)});
    EXPECT_EQ(w.Mode(), mode);
    EXPECT_EQ(w.UserType(), GetParam().userType);
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MenuActionTest,
    ::testing::Values(ActionCase{utTeacher, "Иванов", "Редактирование профиля", "ShowTeacherEditDlg"},
                      ActionCase{utTeacher, "Иванов", "Добавить нового учителя", "ShowTeacherAddDlg"},
                      ActionCase{utTeacher, "admin", "Добавить нового учителя", "ShowTeacherAddDlg"},
                      ActionCase{utTeacher, "Иванов", "Добавить ученика", "ShowStudentAddDlg"},
                      ActionCase{utTeacher, "Иванов", "Загрузить лекции из пакета", "ShowImportPackageDlg"},
                      ActionCase{utTeacher, "Иванов", "Выгрузить лекции в пакет", "ShowExportPackageDlg"},
                      ActionCase{utStudent, "", "Редактирование профиля", "ShowStudentEditDlg"}));

TEST_F(MainMenuTest, ChoosingTheCurrentModeSwitchesNothing) {
    Become(utTeacher, mTeacherDemonstration, QStringLiteral("Иванов"));
    OpenMenu();
    const QTreeWidgetItem* before = m->MenuTV->topLevelItem(0);
    Choose(QStringLiteral("Управление лекциями"));
    EXPECT_EQ(w.Mode(), mTeacherDemonstration);
    EXPECT_EQ(m->MenuTV->topLevelItem(0), before);  // not rebuilt: no mode switch
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_TRUE(w.Ran.isEmpty());
}

TEST_F(MainMenuTest, LoggingOutShowsTheGuest) {
    Become(utTeacher, mTeacherDemonstration, QStringLiteral("Иванов"));
    EXPECT_EQ(w.UserTypeL->text(), QStringLiteral("УЧИТЕЛЬ"));
    OpenMenu();
    Choose(QStringLiteral("Завершить работу учителя"));
    EXPECT_EQ(w.Mode(), mNone);
    EXPECT_EQ(w.UserType(), utNone);
    EXPECT_EQ(w.UserTypeL->text(), QStringLiteral("ГОСТЬ"));
    EXPECT_EQ(Texts().size(), 4);
}

TEST_F(MainMenuTest, CloseProgramReturnsToTheGuestFirst) {
    Become(utStudent, mStudentVictorina);
    OpenMenu();
    Choose(QStringLiteral("Закрыть программу"));
    EXPECT_EQ(w.Mode(), mNone);
    EXPECT_EQ(w.UserType(), utNone);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainMenuTest, RunningQuizAsksBeforeTheMenuOpens) {
    bool running = true;
    int ended = 0, stopped = 0;
    m->VictorinaRunning = [&] { return running; };
    m->EndVictorina = [&] { ++ended; running = false; };
    m->MusicStop = [&] { ++stopped; };
    Become(utStudent, mStudentVictorina);

    dialogs.No();
    OpenMenu();
    ASSERT_EQ(dialogs.Calls.size(), 1);
    EXPECT_EQ(dialogs.Calls[0].Caption, QStringLiteral("Вы не завершили викторину. Прервать?"));
    EXPECT_EQ(dialogs.Calls[0].Buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    EXPECT_TRUE(m->MainMenuPanel->isHidden());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(w.Mode(), mStudentVictorina);

    dialogs.Yes();
    OpenMenu();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(w.Mode(), mNone);
    EXPECT_FALSE(m->MainMenuPanel->isHidden());
}

TEST_F(MainMenuTest, PlayingAudioStopsFirst) {
    int stopped = 0;
    m->MusicPlaying = [] { return true; };
    m->MusicStop = [&] { ++stopped; };
    OpenMenu();
    EXPECT_EQ(stopped, 1);
}

TEST_F(MainMenuTest, SlidingInAndOutInStepsOfTwenty) {
    m->MenuShow(m->MainMenuPanel, true, true);
    EXPECT_EQ(m->MainMenuPanel->x(), 1280);
    EXPECT_EQ(m->MenuAnimationMode, amShow);
    EXPECT_TRUE(w.MenuAnimTimer->isActive());
    int ticks = 0;
    while (m->MenuAnimationMode == amShow && ticks < 100) {
        m->MenuAnimTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 16);  // 15 steps of 20 px, then the stop
    EXPECT_EQ(m->MainMenuPanel->x(), 980);
    EXPECT_FALSE(w.MenuAnimTimer->isActive());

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

TEST_F(MainMenuTest, LeftPanelSlidesFromTheLeftEdge) {
    QWidget pan(&w);
    pan.resize(400, 100);
    pan.hide();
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
    w.resize(1400, 900);
    EXPECT_EQ(pan.geometry(), QRect(0, 0, 400, 900));
    m->MenuHide(false);  // the catalogue panel closes first
    EXPECT_TRUE(pan.isHidden());
    m->NavidationMenuPanel = nullptr;
}

TEST_F(MainMenuTest, ResizePinsTheOpenPanelAndTheLayer) {
    OpenMenu();
    w.resize(1400, 900);
    EXPECT_EQ(m->MainMenuPanel->geometry(), QRect(1100, 0, 300, 900));
    EXPECT_EQ(m->ShadowBGRA->geometry(), QRect(0, 0, 1400, 900));
}

TEST_F(MainMenuTest, SelfTintingGridIsDarkenedNotCoveredAndRestoredExactly) {
    w.StatSG->setGeometry(100, 100, 400, 300);
    w.StatSG->show();
    w.ShadowStringGrid(false);
    const TStringGridColors normal = w.StatSG->Colors();
    OpenMenu();
    EXPECT_EQ(w.StatSG->Colors().SGColor, 0x0D0D00u);
    EXPECT_EQ(w.StatSG->Colors().SGFontColor, 0x373737u);
    EXPECT_EQ(w.StatSG->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // the layer leaves the grid out, so it is not darkened twice
    EXPECT_FALSE(m->ShadowBGRA->mask().contains(QPoint(200, 200)));
    EXPECT_TRUE(m->ShadowBGRA->mask().contains(QPoint(50, 50)));
    m->MenuHide(false);
    EXPECT_EQ(w.StatSG->Colors(), normal);
    EXPECT_EQ(w.StatSG->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    w.StatSG->hide();
    OpenMenu();
    EXPECT_TRUE(m->ShadowBGRA->mask().isEmpty());  // no mask: the whole area is covered
}

TEST_F(MainMenuTest, TopBarButtonsHavePictures) {
    EXPECT_EQ(w.MenuGB->ImageIndex(), 0);
    EXPECT_EQ(w.MenuNavigationGB->ImageIndex(), 1);
    EXPECT_EQ(w.MenuGB->Radius(), 20);
    EXPECT_EQ(m->MenuIL.Count(), 20);
    EXPECT_EQ(m->UsersIL.Count(), 3);
    EXPECT_EQ(m->MenuIL.Width(), 20);
    EXPECT_EQ(m->UsersIL.Width(), 80);
    EXPECT_EQ(m->MainMemuBackGB->ImageIndex(), 19);
    EXPECT_EQ(m->MainMemuBackGB->toolTip(), QStringLiteral("Скрыть меню"));
}

}  // namespace
