// The quiz run in the real main window, where it meets the other parts: the
// slide view shows its questions, the board takes the manual tool, the menu
// and catalogue buttons interrupt it, the catalogue's quiz list starts it, the
// window's resize lays it out, and the teacher's results list its attempt.
// The run's own rules are tests/quiz/VictorinaRunTest.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "QuizAttempt.h"
#include "WindowFixture.h"
#include "WindowParts.h"
#include "storage/Victorina.h"

namespace {

using namespace QuizAttempt;

// A student logged in and in the quiz catalogue of a 1000 x 700 window; the
// teacher is registry entry 1, the student entry 1. The attempt's clock is
// `now`; the run's timers are fired by calling their handlers.
class QuizInWindowTest : public WindowTest {
protected:
    QDateTime now = Begin;
    THand hand{*RunOf(w)};

    TVictorinaRun& run() { return *RunOf(w); }
    const TStudentVictorina& attempt() { return RunOf(w)->Attempt(); }

    void SetUp() override {
        RegisterAndLogIn(*LessonOf(w));
        run().Attempt().Clock = [this] { return now; };
        WindowTest::SetUp();
        w.resize(1000, 700);
        Enter(mStudentVictorina);
    }
    // The quiz chosen in the list and its start confirmed.
    void Start() {
        dialogs.Yes();
        emit CatalogueOf(w)->VictorinaChosen(Teacher, Tema, Podtema, Quiz);
    }
    // The quiz double-clicked in the student's quiz list, as the mouse does it.
    void DoubleClickInList(const QString& entry) {
        Enter(mStudentVictorina);  // the catalogue is read again, with the quizzes made since
        QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
        ASSERT_FALSE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
        const QList<QTreeWidgetItem*> found = CatalogueOf(w)->ListTV->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        CatalogueOf(w)->ListTV->setCurrentItem(found[0]);
        QWidget* viewport = CatalogueOf(w)->ListTV->viewport();
        const QPointF at = CatalogueOf(w)->ListTV->visualItemRect(found[0]).center();
        QMouseEvent e(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
    QString Current() { return hand.Current(); }
    void Answer(bool right) { hand.Answer(right); }
    QStringList Asked() { return QuizAttempt::Asked(dialogs); }
    void ExpectMessage() { dialogs.No(); }  // the one-button message's OK
    QStringList Lines(const char* label) {
        return Label(w, label)->text().split(QRegularExpression(QStringLiteral("\r?\n")));
    }
};

TEST_F(QuizInWindowTest, TheStartedQuizShowsItsNumberedQuestionWithTheManualTool) {
    ThreeQuestions();
    Start();
    ASSERT_TRUE(attempt().Begining);
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
    // the slide view shows the question with its number
    EXPECT_FALSE(Label(w, "SlideNameL")->isHidden());
    EXPECT_EQ(Lines("SlideNameL"),
              (QStringList{QStringLiteral("Физика / Оптика / ") + Current(), QStringLiteral("1 / 3")}));
    EXPECT_EQ(run().VictorinaP->geometry(), QRect(0, 650, 1000, 50));
}

struct VariantLinesCase {
    const char* name;
    QList<int> filled;
    const char* letters;
};

class VariantLinesTest : public QuizInWindowTest, public ::testing::WithParamInterface<VariantLinesCase> {};

// The variant lines under the question carry the letters of the buttons.
TEST_P(VariantLinesTest, UnderTheQuestionCarryTheButtonsLetters) {
    Question(QStringLiteral("q"), GetParam().filled, Flags({1}));
    Start();
    EXPECT_EQ(hand.Shown(), QString::fromLatin1(GetParam().letters));
    QStringList lines{QStringLiteral("Вопрос q")};
    for (int v : GetParam().filled) lines << QStringLiteral("%1. вариант %2").arg(QChar(u'A' + v - 1)).arg(v);
    EXPECT_EQ(Lines("SlideTextAndVariantsL"), lines);
}

INSTANTIATE_TEST_SUITE_P(Questions, VariantLinesTest,
                         ::testing::Values(VariantLinesCase{"OneTwoFour", {1, 2, 4}, "ABD"},
                                           VariantLinesCase{"AllFive", {1, 2, 3, 4, 5}, "ABCDE"},
                                           VariantLinesCase{"TwoAndFive", {2, 5}, "BE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizInWindowTest, TheTeachersResultsModeListsTheAttempt) {
    ThreeQuestions();
    Start();
    for (int i = 0; i < 3; ++i) {
        Answer(true);
        if (i == 2) ExpectMessage();
        run().VictorinaNextSlideTimerTimer();
    }
    LessonOf(w)->SetTeacher(LessonOf(w)->Teachers().List[1]);
    Enter(mTeacherVictorinaStat);
    ASSERT_EQ(ResultsOf(w)->Results().Count(), 1);
    const TVictorinaFile& r = ResultsOf(w)->Results().VictorinaFiles[0];
    EXPECT_EQ(r.StudentName, QStringLiteral("Петров"));
    EXPECT_EQ(r.StudentClass, QStringLiteral("7А"));
    EXPECT_EQ(r.TemaPodtema, Quiz);
    EXPECT_EQ(r.QuestionCount, 3);
    EXPECT_EQ(r.GoodAnswerCount, 3);
}

TEST_F(QuizInWindowTest, TheMenuButtonAsksBeforeItInterrupts) {
    ThreeQuestions();
    Start();
    Answer(true);
    run().VictorinaNextSlideTimerTimer();

    dialogs.No();
    QTest::mouseClick(Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_EQ(Asked().last(), Interruption);
    EXPECT_TRUE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mStudentVictorina);
    EXPECT_EQ(MenuOf(w)->MenuPanel, nullptr);
    EXPECT_TRUE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(ResultFiles(root).isEmpty());

    now = Begin.addSecs(2 * 60);
    dialogs.Yes();
    QTest::mouseClick(Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
    EXPECT_EQ(MenuOf(w)->MenuPanel, MenuOf(w)->MainMenuPanel);  // the menu opens as usual
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    // stored with the one answer given
    EXPECT_EQ(Result(root), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-09-09\r\n2\r\n3\r\n1\r\n"));
}

// The last answer's pause ending the attempt while the interruption question
// of a button is open: the main menu opens after a Yes to its own button
// only.
struct EndBeneathButtonCase {
    const char* name;
    bool catalogueButton;
    bool interrupt;
    bool menuOpens;
};

class EndBeneathButtonTest : public QuizInWindowTest,
                             public ::testing::WithParamInterface<EndBeneathButtonCase> {};

TEST_P(EndBeneathButtonTest, TheMenuOpensAfterAYesToItsOwnButtonOnly) {
    const EndBeneathButtonCase& e = GetParam();
    ThreeQuestions();
    Start();
    for (int i = 0; i < 2; ++i) {
        Answer(true);
        run().VictorinaNextSlideTimerTimer();
    }
    Answer(true);  // the last one: its pause runs
    dialogs.WhileOpen = [&](const TScriptedDialogs::Call& call) {
        if (call.Caption == Interruption) run().VictorinaNextSlideTimerTimer();
    };
    e.interrupt ? dialogs.Yes() : dialogs.No();
    ExpectMessage();
    QTest::mouseClick(e.catalogueButton ? Button(w, "MenuNavigationGB") : Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(MenuOf(w)->MenuPanel, e.menuOpens ? MenuOf(w)->MainMenuPanel : nullptr);
    EXPECT_TRUE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, EndBeneathButtonTest,
                         ::testing::Values(EndBeneathButtonCase{"MenuNo", false, false, false},
                                           EndBeneathButtonCase{"MenuYes", false, true, true},
                                           EndBeneathButtonCase{"CatalogueYes", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizInWindowTest, TheCatalogueButtonAsksBeforeItInterruptsAndGoesBackToTheQuizList) {
    ThreeQuestions();
    Start();
    Answer(false);
    run().VictorinaNextSlideTimerTimer();

    dialogs.No();
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    EXPECT_EQ(Asked().last(), Interruption);
    EXPECT_TRUE(attempt().Begining);
    EXPECT_TRUE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
    EXPECT_TRUE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(ResultFiles(root).isEmpty());

    now = Begin.addSecs(40);
    dialogs.Yes();
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mStudentVictorina);  // back in the quiz catalogue
    EXPECT_TRUE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
    EXPECT_EQ(CatalogueOf(w)->ListTV->findItems(Quiz, Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_EQ(Result(root), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-07-49\r\n0\r\n3\r\n0\r\n"));
    // the next press opens the catalogue as usual
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    EXPECT_FALSE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
}

TEST_F(QuizInWindowTest, ADoubleClickInTheQuizListStartsTheRun) {
    ThreeQuestions();
    dialogs.Yes();
    DoubleClickInList(Quiz);
    EXPECT_TRUE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("Начать викторину \"Физика/Оптика\"?")});
    ASSERT_TRUE(attempt().Begining);
    EXPECT_EQ(attempt().Count(), 3);
    EXPECT_EQ(attempt().TeacherID, 1);
    EXPECT_EQ(attempt().StudentID, 1);
    EXPECT_FALSE(run().VictorinaP->isHidden());
    EXPECT_TRUE(run().VictorinaTimer->isActive());
}

TEST_F(QuizInWindowTest, ResizingInTheCatalogueBeforeAnyRunShowsNothing) {
    ThreeQuestions();
    w.resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(1200, 800));
    EXPECT_TRUE(run().VictorinaP->isHidden());
    for (int v = 1; v <= 5; ++v) EXPECT_TRUE(run().VariantGB[v]->isHidden());
    EXPECT_TRUE(Label(w, "SlideNameL")->isHidden());
    EXPECT_EQ(attempt().Index, -1);
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("student"))));
}

TEST_F(QuizInWindowTest, ResizingDuringARunLaysTheQuestionOutAgainInItsState) {
    Question(QStringLiteral("q"), {1, 2, 4}, Flags({4}));
    Question(QStringLiteral("r"), {1, 2}, Flags({1}));
    Start();
    const int firstIndex = attempt().Index;
    hand.Mark(1);  // set, not yet confirmed
    w.resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(run().VictorinaP->geometry(), QRect(0, 750, 1200, 50));
    EXPECT_EQ(run().VictorinaNextGB->pos(), QPoint(890, 760));
    EXPECT_EQ(run().VictorinaTimerGB->pos(), QPoint(10, 760));
    const bool three = Current() == QStringLiteral("q");
    EXPECT_EQ(hand.Lefts(), three ? QList<int>({540, 580, 620}) : QList<int>({560, 600}));
    EXPECT_TRUE(run().VariantGB[1]->Down());  // the student's mark stays
    EXPECT_EQ(attempt().Index, firstIndex);

    hand.Next();
    const TColor answered = run().VictorinaP->BrushColor();
    w.resize(1100, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(run().VictorinaP->geometry(), QRect(0, 710, 1100, 50));
    EXPECT_EQ(run().VictorinaP->BrushColor(), answered);
    EXPECT_FALSE(run().VictorinaNextGB->isEnabled());
    EXPECT_TRUE(run().VariantGB[1]->Down());
    EXPECT_TRUE(run().VictorinaNextSlideTimer->isActive());
    run().VictorinaNextSlideTimerTimer();
    EXPECT_EQ(attempt().Index, 1);
    EXPECT_FALSE(run().VariantGB[1]->Down());  // the next question starts released
}

}  // namespace
