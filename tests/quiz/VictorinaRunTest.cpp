// The quiz run on a plain window with the lesson and the slide session; the
// window's side is played by the rig. Its meeting with the other parts in the
// main window (the slide view, the board, the menu and catalogue buttons, the
// results) is tests/app/QuizInWindowTest.cpp.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include "IdleSlideParts.h"
#include "QuizAttempt.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "controls/MenuLayer.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaRun.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "storage/VictorinaAnswers.h"

namespace {

using namespace QuizAttempt;

// The slide area as the session reaches it: the name of every question put
// on screen, in order.
struct TQuestionScreen : TSlidePresenter {
    QStringList Shown;
    void ShowSlide(const TSlide* s) override { Shown << (s ? s->Name : QString()); }
    void ReplaceSlide(const TSlide&) override {}
};

// The window's side: a plain window of 1000 x 700 holds the strip; the
// lesson's mode switch takes the strip off screen as the window wires it; the
// menu layer has nothing open; the board's tool taken for the questions is
// counted from the run's signal.
class TQuizRig : public TMenuLayer {
public:
    TLesson Lesson;
    QWidget Window;
    TQuestionScreen Screen;
    TIdleSlideAudio Audio;
    TSlideSession Session{Lesson};
    TVictorinaRun* Run = nullptr;
    int QuestionsBegun = 0;

    TQuizRig() {
        Window.resize(1000, 700);
        Run = new TVictorinaRun(Lesson, *this, Session, &Window);
        Session.Plug({&Screen, nullptr, nullptr, &Audio, nullptr, Run});
        QObject::connect(&Lesson, &TLesson::Leaving, Run, &TVictorinaRun::LeaveMode);
        QObject::connect(Run, &TVictorinaRun::QuestionsBegin, [this] { ++QuestionsBegun; });
    }
    void HideMenuNow() override {}
    void ShowLeftPanelNow(QWidget*) override {}
    bool Dimmed() const override { return false; }
};

// A student logged in and in the quiz catalogue; the teacher is registry
// entry 1, the student entry 1. The attempt's clock is `now`; the run's
// timers are fired by calling their handlers.
class VictorinaRunTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    TQuizRig rig;
    THand hand{*rig.Run};
    QDateTime now = Begin;

    TVictorinaRun& run() { return *rig.Run; }
    const TStudentVictorina& attempt() { return rig.Run->Attempt(); }

    void SetUp() override {
        RegisterAndLogIn(rig.Lesson);
        run().Attempt().Clock = [this] { return now; };
        rig.Window.show();
        rig.Lesson.SetMode(mStudentVictorina);
    }

    // The quiz chosen in the list (as the catalogue names it) and its start
    // confirmed.
    void Start(const QString& teacher = Teacher, const QString& podtema = Podtema) {
        dialogs.Yes();
        Choose(teacher, podtema);
    }
    void Choose(const QString& teacher = Teacher, const QString& podtema = Podtema) {
        const QString quiz = podtema.isEmpty() ? Tema : Tema + '/' + podtema;
        run().StartVictorina(teacher, quiz, quiz);
    }
    // The menu button (next mNone) or the catalogue button (next the quiz
    // mode) pressed during the attempt, as the session takes it.
    TSlideSession::TQuizLeft Leave(TMode next) { return rig.Session.LeaveForPanel(next); }
    QString Current() { return hand.Current(); }
    void Mark(int v) { hand.Mark(v); }
    void Next() { hand.Next(); }
    void Tick(int times = 1) { hand.Tick(times); }
    void Answer(bool right) { hand.Answer(right); }
    QStringList Asked() { return QuizAttempt::Asked(dialogs); }
    void ExpectMessage() { dialogs.No(); }  // the one-button message's OK
    QStringList ResultFiles() { return QuizAttempt::ResultFiles(root); }
    QByteArray Result(const QString& begin = QStringLiteral("2026-03-05 14-07-09")) {
        return QuizAttempt::Result(root, begin);
    }
};
TEST_F(VictorinaRunTest, StartAsksAndShowsTheFirstQuestionWithTheClockAtZero) {
    ThreeQuestions();
    Start();
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("Начать викторину \"Физика/Оптика\"?")});
    ASSERT_TRUE(attempt().Begining);
    EXPECT_EQ(attempt().Count(), 3);
    EXPECT_EQ(attempt().Index, 0);
    EXPECT_EQ(attempt().StudentID, 1);
    EXPECT_EQ(attempt().TeacherID, 1);
    EXPECT_TRUE(run().VictorinaTimer->isActive());
    EXPECT_EQ(run().VictorinaTimer->interval(), 1000);
    EXPECT_EQ(run().VictorinaTimerGB->Text(), QStringLiteral("00:00"));
    EXPECT_EQ(rig.QuestionsBegun, 1);  // the board takes the manual tool
    // the strip: the bottom 50 pixels, the clock on the left, "ДАЛЕЕ" on the right
    EXPECT_FALSE(run().VictorinaP->isHidden());
    EXPECT_EQ(run().VictorinaP->geometry(), QRect(0, 650, 1000, 50));
    EXPECT_EQ(run().VictorinaP->BrushColor(), clTeal);
    EXPECT_EQ(run().VictorinaTimerGB->geometry(), QRect(10, 660, 300, 30));
    EXPECT_EQ(run().VictorinaNextGB->geometry(), QRect(690, 660, 300, 30));
    EXPECT_EQ(run().VictorinaNextGB->Text(), QStringLiteral("ДАЛЕЕ"));
    EXPECT_EQ(run().VictorinaNextGB->toolTip(), QStringLiteral("Перейти к следующему вопросу"));
    EXPECT_TRUE(run().VictorinaNextGB->isEnabled());
    EXPECT_FALSE(run().VictorinaNextSlideTimer->isActive());
    // the question goes on screen once, numbered by the run
    EXPECT_EQ(rig.Screen.Shown, QStringList{Current()});
    EXPECT_EQ(run().QuestionIndex(), 0);
    EXPECT_EQ(run().QuestionCount(), 3);
    Tick(75);
    EXPECT_EQ(run().VictorinaTimerGB->Text(), QStringLiteral("01:15"));
}

struct StartRefusedCase {
    const char* name;
    TMode mode;
    bool asked;
};

class StartRefusedTest : public VictorinaRunTest, public ::testing::WithParamInterface<StartRefusedCase> {};

TEST_P(StartRefusedTest, NothingStarts) {
    ThreeQuestions();
    rig.Lesson.SetMode(GetParam().mode);
    if (GetParam().asked) dialogs.No();
    Choose();
    EXPECT_EQ(Asked().size(), GetParam().asked ? 1 : 0);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(attempt().Index, -1);
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_TRUE(rig.Screen.Shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartRefusedTest,
                         ::testing::Values(StartRefusedCase{"AnsweredNo", mStudentVictorina, true},
                                           StartRefusedCase{"OutsideTheQuizMode", mNone, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VariantsCase {
    const char* name;
    QList<int> filled;
    const char* letters;
    QList<int> lefts;
};

class VariantButtonsTest : public VictorinaRunTest, public ::testing::WithParamInterface<VariantsCase> {};

TEST_P(VariantButtonsTest, ShowTheFilledVariantsByTheirLetterCentredInTheStrip) {
    Question(QStringLiteral("q"), GetParam().filled, Flags({1}));
    Start();
    EXPECT_EQ(hand.Shown(), QString::fromLatin1(GetParam().letters));
    EXPECT_EQ(hand.Lefts(), GetParam().lefts);
    for (int v = 1; v <= 5; ++v) {
        TGButton* b = run().VariantGB[v];
        EXPECT_EQ(b->size(), QSize(30, 30));
        if (b->isHidden()) continue;
        EXPECT_EQ(b->y(), 660);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(b->Down());
        EXPECT_TRUE(b->DownFixing());
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, VariantButtonsTest,
                         ::testing::Values(VariantsCase{"OneTwoFour", {1, 2, 4}, "ABD", {440, 480, 520}},
                                           VariantsCase{"AllFive", {1, 2, 3, 4, 5}, "ABCDE",
                                                        {400, 440, 480, 520, 560}},
                                           VariantsCase{"TwoAndFive", {2, 5}, "BE", {460, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    std::array<bool, 6> good;
    QList<int> marks;
    TColor strip;
};

class AnswerTest : public VictorinaRunTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, StoresTheMarksAndShowsTheAnswerForTwoSeconds) {
    Question(QStringLiteral("q"), {1, 2, 3, 4}, GetParam().good);
    Start();
    for (int v : GetParam().marks) Mark(v);
    Next();
    const TAnswer& a = attempt().StudentAnswers[0];
    EXPECT_TRUE(a.Finished);
    for (int v = 1; v <= 5; ++v) EXPECT_EQ(a.Answers[v], GetParam().marks.contains(v)) << v;
    EXPECT_EQ(run().VictorinaP->BrushColor(), GetParam().strip);
    EXPECT_EQ(run().VictorinaP->PenColor(), GetParam().strip);
    // the answer is shown: nothing can be pressed, the clock shows disabled and counts on
    EXPECT_FALSE(run().VictorinaNextGB->isEnabled());
    EXPECT_FALSE(run().VictorinaTimerGB->isEnabled());
    for (int v = 1; v <= 4; ++v) {
        EXPECT_FALSE(run().VariantGB[v]->isEnabled());
        EXPECT_EQ(run().VariantGB[v]->Down(), a.Answers[v]);
    }
    EXPECT_TRUE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(run().VictorinaNextSlideTimer->isActive());
    EXPECT_EQ(run().VictorinaNextSlideTimer->interval(), 2000);
    // the disabled button takes no second answer
    QTest::mouseClick(run().VariantGB[1], Qt::LeftButton);
    run().VictorinaNextGBClick();
    EXPECT_EQ(attempt().StudentAnswers[0].Answers, a.Answers);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(AnswerCase{"NoMarksWhereOneIsRight", Flags({2}), {}, 0x0000C6},
                      AnswerCase{"NoMarksWhereNoneIsRight", Flags({}), {}, 0x008000},
                      AnswerCase{"AllRightMarks", Flags({1, 3}), {1, 3}, 0x008000},
                      AnswerCase{"OneRightMarkMissing", Flags({1, 3}), {1}, 0x0000C6},
                      AnswerCase{"OneWrongMarkMore", Flags({1, 3}), {1, 2, 3}, 0x0000C6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictorinaRunTest, TheLastAnswerEndsWithTheSummaryAndTheStoredResult) {
    ThreeQuestions();
    Question(QStringLiteral("лекция"), {}, {});  // a quiz folder may hold demonstration slides too
    QFile::rename(root.Path(QStringLiteral("teacher/Иванова/Физика/Оптика/лекция.v")),
                  root.Path(QStringLiteral("teacher/Иванова/Физика/Оптика/лекция.d")));
    Start();
    ASSERT_EQ(attempt().Count(), 3);
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(attempt().Index, i);
        order << Current();
        EXPECT_EQ(run().VictorinaP->BrushColor(), clTeal);
        Answer(Current() != QStringLiteral("q2"));  // q2 answered wrong
        Tick(40);
        if (i == 2) {
            now = Begin.addSecs(3 * 60 + 6);
            ExpectMessage();
        }
        run().VictorinaNextSlideTimerTimer();
        EXPECT_FALSE(run().VictorinaNextSlideTimer->isActive());
        if (i < 2) {
            EXPECT_FALSE(run().VariantGB[1]->Down());
            EXPECT_TRUE(run().VictorinaNextGB->isEnabled());
            EXPECT_TRUE(run().VictorinaTimerGB->isEnabled());
        }
    }
    order.sort();
    EXPECT_EQ(order, (QStringList{"q1", "q2", "q3"}));
    EXPECT_EQ(rig.Lesson.Mode(), mNone);
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_TRUE(run().VictorinaNextGB->isHidden());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_EQ(Asked().last(), Summary + QStringLiteral("Время прохождения викторины: 3 мин\r\n"
                                                       "Вы ответили верно на 2 из 3"));
    EXPECT_EQ(ResultFiles(), QStringList{QStringLiteral("2026-03-05 14-07-09.sv")});
    EXPECT_EQ(Result(), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-10-15\r\n3\r\n3\r\n2\r\n"));
}

// The answers are kept beside the result: each question as shown, what was
// marked, whether it was answered and how long it was open; an interruption
// keeps the open question's time too, and a resize (the question shown
// again) does not restart it.
TEST_F(VictorinaRunTest, TheAnswersAreKeptBesideTheResult) {
    ThreeQuestions();
    Start();
    std::array<std::array<bool, 6>, 3> marked{};
    const int secondsOpen[] = {5, 10, 7};
    for (int i = 0; i < 3; ++i) {
        now = now.addSecs(secondsOpen[i] - 3);
        run().ShowVictorina();  // shown again (a resize), its time running on
        now = now.addSecs(3);
        if (i == 2) break;
        Answer(i == 0);
        marked[i] = attempt().StudentAnswers[i].Answers;
        now = now.addSecs(2);  // the pause after the answer is not the question's time
        run().VictorinaNextSlideTimerTimer();
    }
    run().Interrupt(mNone);
    const QString result = root.Path(QStringLiteral("student/2026-03-05 14-07-09.sv"));
    TVictorinaFile stored;
    stored.FileName = result;
    stored.StudentID = 1;
    stored.TemaPodtema = QStringLiteral("Физика/Оптика");
    stored.EndTime = now.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    stored.QuestionCount = 3;
    stored.GoodAnswerCount = attempt().GetGoodAnswerCount();
    TVictorinaAnswers answers;
    ASSERT_EQ(TVictorinaAnswers::Read(stored, answers), TVictorinaAnswers::TRead::Read);
    ASSERT_EQ(answers.Questions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TAnsweredQuestion& q = answers.Questions[i];
        const QString name = QFileInfo(attempt().Questions[i].SlideFileName).completeBaseName();
        EXPECT_EQ(q.Slide, name + QStringLiteral(".v"));
        EXPECT_EQ(q.Text, QStringLiteral("Вопрос ") + name);
        EXPECT_EQ(q.Variants[1], QStringLiteral("вариант 1"));
        EXPECT_EQ(q.GoodAnswer, attempt().Questions[i].GoodAnswer);
        EXPECT_EQ(q.Finished, i < 2);
        EXPECT_EQ(q.Answers, marked[i]);
        EXPECT_DOUBLE_EQ(q.Seconds, secondsOpen[i]);
    }
    EXPECT_TRUE(answers.Questions[0].Right());
    EXPECT_FALSE(answers.Questions[1].Right());
}

TEST_F(VictorinaRunTest, AQuizInTheTopicItselfIsStoredUnderTheTopicAlone) {
    Question(QStringLiteral("q"), {1, 2}, Flags({1}), QString());
    Start(Teacher, QString());
    EXPECT_EQ(Asked().first(), QStringLiteral("Начать викторину \"Физика\"?"));
    Answer(true);
    now = Begin.addSecs(30);
    ExpectMessage();
    run().VictorinaNextSlideTimerTimer();
    EXPECT_EQ(Asked().last(), Summary + QStringLiteral("Время прохождения викторины: 0 мин\r\n"
                                                       "Вы ответили верно на 1 из 1"));
    EXPECT_EQ(Result(), QByteArray("1\r\n1\r\nФизика\r\n2026-03-05 14-07-39\r\n0\r\n1\r\n1\r\n"));
}

TEST_F(VictorinaRunTest, TheClockCutsTheQuizOffAt31Minutes) {
    ThreeQuestions();
    Start();
    Answer(true);  // the pause runs when the time is up
    run().VictorinaNextSlideTimerTimer();
    Answer(false);
    Tick(1859);
    EXPECT_EQ(run().VictorinaTimerGB->Text(), QStringLiteral("30:59"));
    EXPECT_TRUE(attempt().Begining);
    EXPECT_EQ(rig.Lesson.Mode(), mStudentVictorina);
    EXPECT_TRUE(ResultFiles().isEmpty());

    now = Begin.addSecs(31 * 60 + 2);
    ExpectMessage();
    Tick();
    EXPECT_EQ(run().VictorinaTimerGB->Text(), QStringLiteral("31:00"));
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(rig.Lesson.Mode(), mNone);
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_EQ(Asked().last(), TimeUp);
    // one right, one wrong, one never shown (it has a right variant)
    const QByteArray stored("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-38-11\r\n31\r\n3\r\n1\r\n");
    EXPECT_EQ(Result(), stored);

    // the pause that was running when the time ran out only disables itself
    const int asked = Asked().size();
    run().VictorinaNextSlideTimerTimer();
    EXPECT_FALSE(run().VictorinaNextSlideTimer->isActive());
    EXPECT_EQ(attempt().Index, 1);
    EXPECT_EQ(rig.Lesson.Mode(), mNone);
    EXPECT_EQ(Asked().size(), asked);
    EXPECT_EQ(Result(), stored);
}

// The catalogue button ends the attempt and goes back to the quiz catalogue,
// the mode the quiz ran in; the menu button leaves it (the next mode the
// session is given).
class InterruptedPauseTest : public VictorinaRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InterruptedPauseTest, ThePauseTimerFiringAfterAnInterruptionOnlyDisablesItself) {
    const bool catalogueButton = GetParam();
    ThreeQuestions();
    Start();
    Answer(true);
    ASSERT_TRUE(run().VictorinaNextSlideTimer->isActive());
    now = Begin.addSecs(65);
    dialogs.Yes();
    EXPECT_EQ(Leave(catalogueButton ? mStudentVictorina : mNone), TSlideSession::TQuizLeft::Interrupted);
    EXPECT_EQ(rig.Lesson.Mode(), catalogueButton ? mStudentVictorina : mNone);
    const QByteArray stored("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-08-14\r\n1\r\n3\r\n1\r\n");
    ASSERT_EQ(Result(), stored);
    const int asked = Asked().size();
    const TMode mode = rig.Lesson.Mode();

    run().VictorinaNextSlideTimerTimer();
    EXPECT_FALSE(run().VictorinaNextSlideTimer->isActive());
    EXPECT_EQ(attempt().Index, 0);
    EXPECT_EQ(rig.Lesson.Mode(), mode);
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_EQ(Asked().size(), asked);
    EXPECT_EQ(Result(), stored);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InterruptedPauseTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Catalogue" : "Menu"); });

// The last answer's pause or the time-out ending the attempt while the
// interruption question is open: the attempt is stored once, as it ended, and
// its end message follows the question's answer.
struct EndBeneathCase {
    const char* name;
    bool catalogueButton;
    bool timeOut;
    bool interrupt;  // the question answered Yes
    TMode modeAfter;
    TSlideSession::TQuizLeft left;  // what the button is told: it opens its panel after an interruption only
};

class EndBeneathTheQuestionTest : public VictorinaRunTest,
                                  public ::testing::WithParamInterface<EndBeneathCase> {};

TEST_P(EndBeneathTheQuestionTest, TheEndMessageFollowsTheAnswer) {
    const EndBeneathCase& e = GetParam();
    const QString question = Interruption;
    ThreeQuestions();
    Start();
    Answer(true);
    run().VictorinaNextSlideTimerTimer();
    if (e.timeOut) {
        Tick(1859);  // the second question open at 30:59
    } else {
        Answer(true);
        run().VictorinaNextSlideTimerTimer();
        Answer(true);  // the last one: its pause runs
    }
    now = Begin.addSecs(200);
    int askedBeneath = -1;
    dialogs.WhileOpen = [&](const TScriptedDialogs::Call& call) {
        if (call.Caption != question) return;
        if (e.timeOut)
            Tick();
        else
            run().VictorinaNextSlideTimerTimer();
        askedBeneath = Asked().size();
        now = Begin.addSecs(300);  // the answer comes later
    };
    e.interrupt ? dialogs.Yes() : dialogs.No();
    ExpectMessage();
    const TSlideSession::TQuizLeft left = Leave(e.catalogueButton ? mStudentVictorina : mNone);

    EXPECT_EQ(askedBeneath, 2);  // nothing more while the question was open
    const QString end = e.timeOut ? TimeUp
                                  : Summary + QStringLiteral("Время прохождения викторины: 3 мин\r\n"
                                                             "Вы ответили верно на 3 из 3");
    EXPECT_EQ(Asked(), (QStringList{QStringLiteral("Начать викторину \"Физика/Оптика\"?"), question, end}));
    EXPECT_TRUE(dialogs.CustomAnswers.empty());
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(rig.Lesson.Mode(), e.modeAfter);
    EXPECT_EQ(left, e.left);
    EXPECT_EQ(ResultFiles(), QStringList{QStringLiteral("2026-03-05 14-07-09.sv")});
    EXPECT_EQ(Result(), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-10-29\r\n3\r\n3\r\n") +
                            (e.timeOut ? "1\r\n" : "3\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndBeneathTheQuestionTest,
    ::testing::Values(EndBeneathCase{"PauseUnderTheMenuNo", false, false, false, mNone,
                                     TSlideSession::TQuizLeft::Stayed},
                      EndBeneathCase{"PauseUnderTheMenuYes", false, false, true, mNone,
                                     TSlideSession::TQuizLeft::Interrupted},
                      EndBeneathCase{"TimeOutUnderTheMenuNo", false, true, false, mNone,
                                     TSlideSession::TQuizLeft::Stayed},
                      EndBeneathCase{"PauseUnderTheCatalogueYes", true, false, true, mStudentVictorina,
                                     TSlideSession::TQuizLeft::Interrupted},
                      EndBeneathCase{"TimeOutUnderTheCatalogueNo", true, true, false, mNone,
                                     TSlideSession::TQuizLeft::Stayed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictorinaRunTest, AQuizWithoutQuestionsIsSaidAndStoresNothing) {
    // a teacher folder whose name is not in the registry finds no quiz folder
    Question(QStringLiteral("q"), {1, 2}, Flags({1}));
    TTema::Add(QStringLiteral("Неизвестная"), Tema, Podtema);
    dialogs.Yes();
    ExpectMessage();
    Choose(QStringLiteral("Неизвестная"));
    EXPECT_EQ(Asked().last(), QStringLiteral("В викторине \"Физика/Оптика\" нет вопросов"));
    EXPECT_FALSE(attempt().Begining);
    EXPECT_FALSE(run().Running());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_EQ(rig.Lesson.Mode(), mStudentVictorina);
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("student"))));
    // the menu then opens without a question
    const int asked = Asked().size();
    EXPECT_EQ(Leave(mNone), TSlideSession::TQuizLeft::NoQuiz);
    EXPECT_EQ(Asked().size(), asked);
}

// A quiz deleted or renamed on another computer after the student's list was
// shown: said as such, and nothing starts.
TEST_F(VictorinaRunTest, AQuizGoneElsewhereIsSaid) {
    Question(QStringLiteral("q"), {1, 2}, Flags({1}));
    ASSERT_TRUE(QDir(root.Path(QStringLiteral("teacher/") + Teacher + QLatin1Char('/') + Tema))
                    .removeRecursively());
    dialogs.Yes();
    ExpectMessage();
    Choose();
    EXPECT_EQ(Asked().last(), QStringLiteral("Викторина \"Физика/Оптика\" не найдена: ее удалили "
                                             "или переименовали на другом компьютере."));
    EXPECT_FALSE(attempt().Begining);
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("student"))));
}

TEST_F(VictorinaRunTest, AResultThatCannotBeWrittenIsSaidByItsName) {
    Question(QStringLiteral("q"), {1, 2}, Flags({1}));
    root.Put(QStringLiteral("student"), "a file where the result folder belongs");
    Start();
    Answer(true);
    ExpectMessage();
    run().VictorinaNextSlideTimerTimer();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("2026-03-05 14-07-09.sv")))
        << dialogs.Messages[0].toStdString();
    // the student still learns the score, and the window leaves the quiz
    EXPECT_TRUE(Asked().last().startsWith(Summary));
    EXPECT_EQ(rig.Lesson.Mode(), mNone);
}

}  // namespace
