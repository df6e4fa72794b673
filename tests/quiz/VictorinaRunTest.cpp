#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "board/Board.h"
#include "catalogue/Catalogue.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaRun.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "storage/VictorinaAnswers.h"
#include "WindowParts.h"

namespace {

const QString Teacher = QStringLiteral("Иванова");
const QString Tema = QStringLiteral("Физика");
const QString Podtema = QStringLiteral("Оптика");
const QString Quiz = QStringLiteral("Физика/Оптика");
const QDateTime Begin(QDate(2026, 3, 5), QTime(14, 7, 9));
const QString Summary = QStringLiteral("Поздравляем! Вы ответили на все вопросы викторины.\r\n");
const QString TimeUp = QStringLiteral("Отведенное на прохождение викторины время закончилось");

// Marks or right answers by variant number, e.g. Flags({1, 3}).
std::array<bool, 6> Flags(std::initializer_list<int> numbers) {
    std::array<bool, 6> f{};
    for (int n : numbers) f[n] = true;
    return f;
}

// A student logged in and in the quiz catalogue of a 1000 x 700 window; the
// teacher is registry entry 1, the student entry 1. The attempt's clock is
// `now`; the run's timers are fired by calling their handlers.
class VictorinaRunTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    TMainF w;
    QDateTime now = Begin;

    TVictorinaRun& run() { return *RunOf(w); }
    const TStudentVictorina& attempt() { return RunOf(w)->Attempt(); }

    void SetUp() override {
        LessonOf(w)->Teachers().List.append({QStringLiteral("Петрова"), QStringLiteral("Химия"), QString()});
        LessonOf(w)->Teachers().List.append({Teacher, Tema, QString()});
        LessonOf(w)->Students().List.append({QStringLiteral("Сидоров"), QStringLiteral("2"), QStringLiteral("8Б")});
        LessonOf(w)->Students().List.append({QStringLiteral("Петров"), QStringLiteral("1"), QStringLiteral("7А")});
        RunOf(w)->Attempt().Clock = [this] { return now; };
        w.resize(1000, 700);
        w.show();
        LessonOf(w)->SetStudent(LessonOf(w)->Students().List[1]);
        LessonOf(w)->SetMode(mStudentVictorina);
    }

    // A quiz slide of the teacher; variants given by number are filled.
    void Question(const QString& name, const QList<int>& filled, std::array<bool, 6> good,
                  const QString& podtema = Podtema) {
        TSlide s;
        s.ClearAndSetType(stVictorina);
        s.Name = name;
        s.Text = QStringLiteral("Вопрос ") + name;
        for (int v : filled) s.Variants[v] = QStringLiteral("вариант %1").arg(v);
        s.GoodAnswer = good;
        s.SaveToFile(Teacher, Tema, podtema, name, QStringLiteral(".v"));
    }
    // Three questions; right answers: q1 B, q2 A and C, q3 D.
    void ThreeQuestions() {
        Question(QStringLiteral("q1"), {1, 2, 3}, Flags({2}));
        Question(QStringLiteral("q2"), {1, 2, 3, 4, 5}, Flags({1, 3}));
        Question(QStringLiteral("q3"), {1, 2, 4}, Flags({4}));
    }
    // The quiz chosen in the list and its start confirmed.
    void Start(const QString& teacher = Teacher, const QString& podtema = Podtema) {
        dialogs.Yes();
        emit CatalogueOf(w)->VictorinaChosen(teacher, Tema, podtema, podtema.isEmpty() ? Tema : Tema + '/' + podtema);
    }
    // The quiz double-clicked in the student's quiz list, as the mouse does it.
    void DoubleClickInList(const QString& entry) {
        LessonOf(w)->SetMode(mStudentVictorina);  // the catalogue is read again, with the quizzes made since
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
    // The name of the question on screen.
    QString Current() {
        return QFileInfo(attempt().Questions[attempt().Index].SlideFileName).completeBaseName();
    }
    void Mark(int v) { QTest::mouseClick(run().VariantGB[v], Qt::LeftButton); }
    void Next() { QTest::mouseClick(run().VictorinaNextGB, Qt::LeftButton); }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) run().VictorinaTimerTimer();
    }
    QString Shown() {
        QString letters;
        for (int v = 1; v <= 5; ++v)
            if (!run().VariantGB[v]->isHidden()) letters += run().VariantGB[v]->Text();
        return letters;
    }
    QList<int> Lefts() {
        QList<int> out;
        for (int v = 1; v <= 5; ++v)
            if (!run().VariantGB[v]->isHidden()) out << run().VariantGB[v]->x();
        return out;
    }
    // The texts of the questions and messages of the generic dialog, in order.
    QStringList Asked() {
        QStringList out;
        for (const auto& c : dialogs.Calls) out << c.Caption;
        return out;
    }
    void ExpectMessage() { dialogs.No(); }  // the one-button message's OK
    QStringList ResultFiles() {
        return QDir(root.Path(QStringLiteral("student"))).entryList({QStringLiteral("*.sv")}, QDir::Files);
    }
    QByteArray Result(const QString& begin = QStringLiteral("2026-03-05 14-07-09")) {
        return root.Get(QStringLiteral("student/") + begin + QStringLiteral(".sv"));
    }
    // Answers the question on screen with its right or a wrong set of marks.
    void Answer(bool right) {
        const std::array<bool, 6> good = attempt().Questions[attempt().Index].GoodAnswer;
        for (int v = 1; v <= 5; ++v)
            if (good[v] == right && !run().VariantGB[v]->isHidden()) Mark(v);
        Next();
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
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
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
    // the slide view shows the question with its number
    EXPECT_FALSE(Label(w, "SlideNameL")->isHidden());
    EXPECT_EQ(Label(w, "SlideNameL")->text().split(QRegularExpression(QStringLiteral("\r?\n"))),
              (QStringList{QStringLiteral("Физика / Оптика / ") + Current(), QStringLiteral("1 / 3")}));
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
    LessonOf(w)->SetMode(GetParam().mode);
    if (GetParam().asked) dialogs.No();
    emit CatalogueOf(w)->VictorinaChosen(Teacher, Tema, Podtema, Quiz);
    EXPECT_EQ(Asked().size(), GetParam().asked ? 1 : 0);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(attempt().Index, -1);
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(run().VictorinaP->isHidden());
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
    EXPECT_EQ(Shown(), QString::fromLatin1(GetParam().letters));
    EXPECT_EQ(Lefts(), GetParam().lefts);
    // the variant lines under the question carry the same letters
    QStringList lines{QStringLiteral("Вопрос q")};
    for (int v : GetParam().filled) lines << QStringLiteral("%1. вариант %2").arg(QChar(u'A' + v - 1)).arg(v);
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text().split(QRegularExpression(QStringLiteral("\r?\n"))), lines);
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
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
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
        w.resize(1000 + i, 700);  // shown again, its time running on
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

TEST_F(VictorinaRunTest, TheTeachersResultsModeListsTheAttempt) {
    ThreeQuestions();
    Start();
    for (int i = 0; i < 3; ++i) {
        Answer(true);
        if (i == 2) ExpectMessage();
        run().VictorinaNextSlideTimerTimer();
    }
    LessonOf(w)->SetTeacher(LessonOf(w)->Teachers().List[1]);
    LessonOf(w)->SetMode(mTeacherVictorinaStat);
    ASSERT_EQ(ResultsOf(w)->Results().Count(), 1);
    const TVictorinaFile& r = ResultsOf(w)->Results().VictorinaFiles[0];
    EXPECT_EQ(r.StudentName, QStringLiteral("Петров"));
    EXPECT_EQ(r.StudentClass, QStringLiteral("7А"));
    EXPECT_EQ(r.TemaPodtema, Quiz);
    EXPECT_EQ(r.QuestionCount, 3);
    EXPECT_EQ(r.GoodAnswerCount, 3);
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
    EXPECT_EQ(LessonOf(w)->Mode(), mStudentVictorina);
    EXPECT_TRUE(ResultFiles().isEmpty());

    now = Begin.addSecs(31 * 60 + 2);
    ExpectMessage();
    Tick();
    EXPECT_EQ(run().VictorinaTimerGB->Text(), QStringLiteral("31:00"));
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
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
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
    EXPECT_EQ(Asked().size(), asked);
    EXPECT_EQ(Result(), stored);
}

TEST_F(VictorinaRunTest, TheMenuButtonAsksBeforeItInterrupts) {
    ThreeQuestions();
    Start();
    Answer(true);
    run().VictorinaNextSlideTimerTimer();

    dialogs.No();
    QTest::mouseClick(Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_EQ(Asked().last(), QStringLiteral("Вы не завершили викторину. Прервать?"));
    EXPECT_TRUE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mStudentVictorina);
    EXPECT_EQ(MenuOf(w)->MenuPanel, nullptr);
    EXPECT_TRUE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(ResultFiles().isEmpty());

    now = Begin.addSecs(2 * 60);
    dialogs.Yes();
    QTest::mouseClick(Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
    EXPECT_EQ(MenuOf(w)->MenuPanel, MenuOf(w)->MainMenuPanel);  // the menu opens as usual
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    // stored with the one answer given
    EXPECT_EQ(Result(), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-09-09\r\n2\r\n3\r\n1\r\n"));
}

// The catalogue button ends the attempt and goes back to the quiz catalogue,
// the mode the quiz ran in; the menu button leaves it.
class InterruptedPauseTest : public VictorinaRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InterruptedPauseTest, ThePauseTimerFiringAfterAnInterruptionOnlyDisablesItself) {
    const bool catalogueButton = GetParam();
    ThreeQuestions();
    Start();
    Answer(true);
    ASSERT_TRUE(run().VictorinaNextSlideTimer->isActive());
    now = Begin.addSecs(65);
    dialogs.Yes();
    QTest::mouseClick(catalogueButton ? Button(w, "MenuNavigationGB") : Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_EQ(LessonOf(w)->Mode(), catalogueButton ? mStudentVictorina : mNone);
    const QByteArray stored("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-08-14\r\n1\r\n3\r\n1\r\n");
    ASSERT_EQ(Result(), stored);
    const int asked = Asked().size();
    const TMode mode = LessonOf(w)->Mode();

    run().VictorinaNextSlideTimerTimer();
    EXPECT_FALSE(run().VictorinaNextSlideTimer->isActive());
    EXPECT_EQ(attempt().Index, 0);
    EXPECT_EQ(LessonOf(w)->Mode(), mode);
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
};

class EndBeneathTheQuestionTest : public VictorinaRunTest,
                                  public ::testing::WithParamInterface<EndBeneathCase> {};

TEST_P(EndBeneathTheQuestionTest, TheEndMessageFollowsTheAnswer) {
    const EndBeneathCase& e = GetParam();
    const QString question = QStringLiteral("Вы не завершили викторину. Прервать?");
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
    QTest::mouseClick(e.catalogueButton ? Button(w, "MenuNavigationGB") : Button(w, "MenuGB"), Qt::LeftButton);

    EXPECT_EQ(askedBeneath, 2);  // nothing more while the question was open
    const QString end = e.timeOut ? TimeUp
                                  : Summary + QStringLiteral("Время прохождения викторины: 3 мин\r\n"
                                                             "Вы ответили верно на 3 из 3");
    EXPECT_EQ(Asked(), (QStringList{QStringLiteral("Начать викторину \"Физика/Оптика\"?"), question, end}));
    EXPECT_TRUE(dialogs.CustomAnswers.empty());
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), e.modeAfter);
    // the main menu opens after a Yes to its own button only
    EXPECT_EQ(MenuOf(w)->MenuPanel, e.interrupt && !e.catalogueButton ? MenuOf(w)->MainMenuPanel : nullptr);
    EXPECT_EQ(ResultFiles(), QStringList{QStringLiteral("2026-03-05 14-07-09.sv")});
    EXPECT_EQ(Result(), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-10-29\r\n3\r\n3\r\n") +
                            (e.timeOut ? "1\r\n" : "3\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndBeneathTheQuestionTest,
    ::testing::Values(EndBeneathCase{"PauseUnderTheMenuNo", false, false, false, mNone},
                      EndBeneathCase{"PauseUnderTheMenuYes", false, false, true, mNone},
                      EndBeneathCase{"TimeOutUnderTheMenuNo", false, true, false, mNone},
                      EndBeneathCase{"PauseUnderTheCatalogueYes", true, false, true, mStudentVictorina},
                      EndBeneathCase{"TimeOutUnderTheCatalogueNo", true, true, false, mNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictorinaRunTest, TheCatalogueButtonAsksBeforeItInterruptsAndGoesBackToTheQuizList) {
    ThreeQuestions();
    Start();
    Answer(false);
    run().VictorinaNextSlideTimerTimer();

    dialogs.No();
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    EXPECT_EQ(Asked().last(), QStringLiteral("Вы не завершили викторину. Прервать?"));
    EXPECT_TRUE(attempt().Begining);
    EXPECT_TRUE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
    EXPECT_TRUE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(ResultFiles().isEmpty());

    now = Begin.addSecs(40);
    dialogs.Yes();
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    EXPECT_FALSE(attempt().Begining);
    EXPECT_EQ(LessonOf(w)->Mode(), mStudentVictorina);  // back in the quiz catalogue
    EXPECT_TRUE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
    EXPECT_EQ(CatalogueOf(w)->ListTV->findItems(Quiz, Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_EQ(Result(), QByteArray("1\r\n1\r\nФизика/Оптика\r\n2026-03-05 14-07-49\r\n0\r\n3\r\n0\r\n"));
    // the next press opens the catalogue as usual
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    EXPECT_FALSE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
}

TEST_F(VictorinaRunTest, ADoubleClickInTheQuizListStartsTheRun) {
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

TEST_F(VictorinaRunTest, ResizingInTheCatalogueBeforeAnyRunShowsNothing) {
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

TEST_F(VictorinaRunTest, ResizingDuringARunLaysTheQuestionOutAgainInItsState) {
    Question(QStringLiteral("q"), {1, 2, 4}, Flags({4}));
    Question(QStringLiteral("r"), {1, 2}, Flags({1}));
    Start();
    const int firstIndex = attempt().Index;
    Mark(1);  // set, not yet confirmed
    w.resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(run().VictorinaP->geometry(), QRect(0, 750, 1200, 50));
    EXPECT_EQ(run().VictorinaNextGB->pos(), QPoint(890, 760));
    EXPECT_EQ(run().VictorinaTimerGB->pos(), QPoint(10, 760));
    const bool three = Current() == QStringLiteral("q");
    EXPECT_EQ(Lefts(), three ? QList<int>({540, 580, 620}) : QList<int>({560, 600}));
    EXPECT_TRUE(run().VariantGB[1]->Down());  // the student's mark stays
    EXPECT_EQ(attempt().Index, firstIndex);

    Next();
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

TEST_F(VictorinaRunTest, AQuizWithoutQuestionsIsSaidAndStoresNothing) {
    // a teacher folder whose name is not in the registry finds no quiz folder
    Question(QStringLiteral("q"), {1, 2}, Flags({1}));
    TTema::Add(QStringLiteral("Неизвестная"), Tema, Podtema);
    dialogs.Yes();
    ExpectMessage();
    emit CatalogueOf(w)->VictorinaChosen(QStringLiteral("Неизвестная"), Tema, Podtema, Quiz);
    EXPECT_EQ(Asked().last(), QStringLiteral("В викторине \"Физика/Оптика\" нет вопросов"));
    EXPECT_FALSE(attempt().Begining);
    EXPECT_FALSE(RunOf(w)->Running());
    EXPECT_FALSE(run().VictorinaTimer->isActive());
    EXPECT_TRUE(run().VictorinaP->isHidden());
    EXPECT_EQ(LessonOf(w)->Mode(), mStudentVictorina);
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("student"))));
    // the menu then opens without a question
    QTest::mouseClick(Button(w, "MenuGB"), Qt::LeftButton);
    EXPECT_EQ(MenuOf(w)->MenuPanel, MenuOf(w)->MainMenuPanel);
}

// A quiz deleted or renamed on another computer after the student's list was
// shown: said as such, and nothing starts.
TEST_F(VictorinaRunTest, AQuizGoneElsewhereIsSaid) {
    Question(QStringLiteral("q"), {1, 2}, Flags({1}));
    ASSERT_TRUE(QDir(root.Path(QStringLiteral("teacher/") + Teacher + QLatin1Char('/') + Tema))
                    .removeRecursively());
    dialogs.Yes();
    ExpectMessage();
    emit CatalogueOf(w)->VictorinaChosen(Teacher, Tema, Podtema, Quiz);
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
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
}

}  // namespace
