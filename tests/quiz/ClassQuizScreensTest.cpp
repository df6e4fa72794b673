// The class quiz's screens: what they show, laid out without widgets; the
// projector and the student's screen on a plain window with a lesson, the
// other side played by the class quiz logic on the same temporary root.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "quiz/ClassQuizProjector.h"
#include "quiz/ClassQuizScreens.h"
#include "quiz/ClassQuizStudentView.h"
#include "quiz/VictorinaLogic.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"

namespace {

// The teacher's name in the class quiz info, in the folders the fixture saves slides under, and in
// the student's list of class quizzes.
const QString Teacher = QStringLiteral("Иванова");

// Gives text only to the variants in filled and marks only those in right; the rest keep their
// defaults. For example, Question("?", {1, 2, 4}, {2}) leaves variant 3 empty with one right
// answer, 2.
TQuestion Question(const QString& text, const QList<int>& filled, const QList<int>& right) {
    TQuestion q;
    q.Text = text;
    for (int v : filled) q.Variants[v] = QStringLiteral("вариант %1").arg(v);
    for (int v : right) q.GoodAnswer[v] = true;
    return q;
}

// Three questions with 2, 4 and 3 filled variants and right answers 1, 3 and 2. It takes 20
// seconds a question and belongs to teacher ID 0, so the student view's countdown starts at 0:20.
TClassQuizInfo Quiz() {
    TClassQuizInfo i;
    i.TeacherID = 0;
    i.TeacherName = Teacher;
    i.TemaPodtema = QStringLiteral("Физика/Оптика");
    i.Seconds = 20;
    i.Questions << Question(QStringLiteral("Свет — это волна?"), {1, 2}, {1})
                << Question(QStringLiteral("Что больше?"), {1, 2, 3, 4}, {3})
                << Question(QStringLiteral("Последний"), {1, 2, 3}, {2});
    // These names are the ones ProjectorTest::SetUp builds from "q%1" plus the ".v" extension when
    // it saves the same questions as slides.
    for (int q = 0; q < i.Questions.size(); ++q) i.Questions[q].SlideFileName = QStringLiteral("q%1.v").arg(q);
    return i;
}

// A single mark for one variant. Variants are numbered 1 to 5 and index 0 is never set by the
// tests, so v must lie in 0..5.
std::array<bool, 6> Marks(int v) {
    std::array<bool, 6> m{};
    m[v] = true;
    return m;
}

// Pixels of colour c inside r of the image.
int Pixels(const QImage& img, const QRect& r, TColor c) {
    // Only the RGB part is compared (masked with 0xFFFFFF below), so the grabbed image's alpha
    // channel has no effect on the count.
    const QRgb want = ToQColor(c).rgb();
    int n = 0;
    // QRect's bottom() and right() are inclusive, hence the <=. The rectangle is clamped to the
    // image, so a 30-pixel strip starting at y = 690 in a 700-pixel image counts rows 690 to 699
    // only.
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    return n;
}

}  // namespace

// ---- the teacher's settings ---------------------------------------------------------

struct TSettingsCase {
    // Used as the test's name suffix, with spaces turned into underscores.
    const char* Name;
    // The dialog's two fields as typed: seconds per question, then yes or no for showing counts
    // while a question is open.
    QStringList Values;
    // Whether ParseClassQuizSettings should accept Values; Seconds and Show are only checked when
    // this is true.
    bool Good;
    int Seconds;
    bool Show;
};
// One test runs per TSettingsCase below.
class ClassQuizSettings : public ::testing::TestWithParam<TSettingsCase> {};
TEST_P(ClassQuizSettings, SecondsFrom10To300AndAYesOrNo) {
    TClassQuizSettings s;
    // A sentinel outside 10..300. A rejected input must leave it as it was, which shows that a
    // failed parse writes nothing.
    s.Seconds = -1;
    const QString error = ParseClassQuizSettings(GetParam().Values, s);
    // An empty error string means the input was accepted.
    EXPECT_EQ(error.isEmpty(), GetParam().Good) << error.toStdString();
    if (GetParam().Good) {
        EXPECT_EQ(s.Seconds, GetParam().Seconds);
        EXPECT_EQ(s.ShowCounts, GetParam().Show);
    } else {
        EXPECT_EQ(s.Seconds, -1);  // untouched
    }
}
// The cases cover both inclusive bounds (10 and 300), just outside them (9 and 301), a capitalised
// "Да", padding spaces, a word instead of a number, a third answer to the yes/no field, and no
// fields at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassQuizSettings,
    ::testing::Values(TSettingsCase{"defaults", ClassQuizSettingsDefaults(), true, 30, true},
                      TSettingsCase{"least", {"10", "нет"}, true, 10, false},
                      TSettingsCase{"most", {"300", "Да"}, true, 300, true},
                      TSettingsCase{"spaces", {" 45 ", " нет "}, true, 45, false},
                      TSettingsCase{"too short", {"9", "да"}, false, 0, false},
                      TSettingsCase{"too long", {"301", "да"}, false, 0, false},
                      TSettingsCase{"not a number", {"тридцать", "да"}, false, 0, false},
                      TSettingsCase{"neither yes nor no", {"30", "может"}, false, 0, false},
                      TSettingsCase{"nothing", {}, false, 0, false}),
    [](const auto& i) {
        // Test names may hold only letters, digits and underscores, so "too short" becomes
        // "too_short".
        std::string n = i.param.Name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// ---- the projector's layout -----------------------------------------------------------

class ProjectorLayoutSizes : public ::testing::TestWithParam<QSize> {};
TEST_P(ProjectorLayoutSizes, LargeTypeNothingOverlapsEverythingInside) {
    const QSize s = GetParam();
    const TProjectorLayout l = ProjectorLayout(s);
    // Every rectangle of the layout must lie within the projector's own area.
    const QRect area(QPoint(0, 0), s);
    // Readable from the back of a room: large type, growing with the screen.
    EXPECT_GE(l.QuestionPx, ProjectorMinQuestionPx);
    EXPECT_GE(l.VariantPx, ProjectorMinVariantPx);
    // The question's type must grow with the height: at 1020 pixels high it is at least 63 px.
    EXPECT_GE(l.QuestionPx, s.height() / 16);
    // With integer division this holds exactly when VariantPx is at least 8. For example, 8 gives
    // 12 >= 12, while 7 gives 10 >= 11 and fails.
    EXPECT_GE(l.VariantPx * 3 / 2, l.VariantPx + 4);
    // Six fixed parts plus a row and a bar for each of five variants, 16 rectangles in all. In the
    // failure message, indices from 6 on alternate between a variant row and its bar.
    QList<QRect> parts{l.Caption, l.Status, l.Countdown, l.Question, l.NextButton, l.EndButton};
    for (int v = 1; v <= 5; ++v) parts << l.Variant[v] << l.Bar[v];
    for (const QRect& r : parts) EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width();
    // Each pair is checked once (i < j): 120 pairs for 16 rectangles.
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].intersects(parts[j])) << i << " and " << j;
    // A variant's row holds a line of its type.
    for (int v = 1; v <= 5; ++v) EXPECT_GE(l.Variant[v].height(), l.VariantPx);
    // Room for at least two lines of the question's type.
    EXPECT_GE(l.Question.height(), 2 * l.QuestionPx);
}
// 1280 x 640 is the size the projector gets in ProjectorTest; the other two are a narrower and a
// larger screen.
INSTANTIATE_TEST_SUITE_P(Sizes, ProjectorLayoutSizes,
                         ::testing::Values(QSize(1000, 640), QSize(1280, 640), QSize(1920, 1020)));

// ---- the variants on the projector ----------------------------------------------------

TEST(ProjectorVariantsTest, BarsWhileOpenOnlyWhenAskedRightOnesGreenOnReveal) {
    // Variants 1, 2 and 4 are filled and only 2 is right, so the third variant is empty.
    const TQuestion q = Question(QStringLiteral("?"), {1, 2, 4}, {2});
    // Indexed by variant number: three students chose variant 1 and one chose variant 2. Four
    // answers in all, which is passed as the total below.
    const std::array<int, 6> counts{0, 3, 1, 0, 0, 0};
    struct TCase {
        TClassPhase Phase;
        bool ShowCounts;
        bool Bars;
        bool Green;
    };
    // An open question shows bars only when counts were asked for. At the reveal the bars show
    // whatever the setting, and the right variant turns green.
    for (const TCase& c : {TCase{TClassPhase::Question, false, false, false},
                           TCase{TClassPhase::Question, true, true, false},
                           TCase{TClassPhase::Reveal, false, true, true}}) {
        // The label differs for each case, since ShowCounts adds only 0 or 1.
        SCOPED_TRACE(int(c.Phase) * 10 + c.ShowCounts);
        const QList<TProjectorVariant> rows = ProjectorVariants(q, counts, 4, c.Phase, c.ShowCounts);
        ASSERT_EQ(rows.size(), 3);  // the empty third variant is left out
        // The letter comes from the variant's own number and not from the row: the third row is
        // variant 4, so it gets "D".
        EXPECT_EQ(rows[0].Text, QStringLiteral("A. вариант 1"));
        EXPECT_EQ(rows[2].Text, QStringLiteral("D. вариант 4"));
        for (const TProjectorVariant& r : rows) {
            EXPECT_EQ(r.ShowBar, c.Bars);
            EXPECT_EQ(r.Right, c.Green && r.Variant == 2);
            EXPECT_EQ(r.Colour, r.Right ? clGreen : clWhite);
        }
        // Share is count over the total, 3/4 and 1/4. It is set even in the case where no bar is
        // drawn.
        EXPECT_DOUBLE_EQ(rows[0].Share, 0.75);
        EXPECT_DOUBLE_EQ(rows[1].Share, 0.25);
        EXPECT_EQ(rows[0].Count, 3);
    }
    // Nobody answered: no bar has length.
    for (const TProjectorVariant& r : ProjectorVariants(q, {}, 0, TClassPhase::Reveal, true))
        EXPECT_DOUBLE_EQ(r.Share, 0.0);
}

TEST(ClassQuizEndLinesTest, ScoresFromTheBestDownAndTheWorstQuestionsNoNames) {
    TClassQuizFigures f;
    // Pairs of score and number of students: one student scored 0, three scored 2 and two scored
    // 3.
    f.ScoreStudents = {{0, 1}, {2, 3}, {3, 2}};
    f.ShareRight = {0.9, 0.2, 0.5};
    // Question indices, worst first; the lines below keep this order and number each question from
    // 1.
    f.Worst = {1, 2, 0};
    const TClassQuizInfo info = Quiz();
    // The lines run from the highest score down, whatever order ScoreStudents holds; 3 is the
    // number of questions in the "из" part.
    EXPECT_EQ(ClassQuizScoreLines(f, 3),
              (QStringList{QStringLiteral("3 из 3 верных — учеников: 2"), QStringLiteral("2 из 3 верных — учеников: 3"),
                           QStringLiteral("0 из 3 верных — учеников: 1")}));
    // Each line takes its text from info and turns the share into a whole percent, for example 0.2
    // into 20%.
    EXPECT_EQ(ClassQuizWorstLines(f, info),
              (QStringList{QStringLiteral("Вопрос 2: Что больше? — верно 20%"),
                           QStringLiteral("Вопрос 3: Последний — верно 50%"),
                           QStringLiteral("Вопрос 1: Свет — это волна? — верно 90%")}));
    // 75 seconds reads as 1:15; a negative time reads as 0:00.
    EXPECT_EQ(ClassQuizCountdown(75), QStringLiteral("1:15"));
    EXPECT_EQ(ClassQuizCountdown(-3), QStringLiteral("0:00"));
}

// ---- the projector on a plain window ----------------------------------------------------

// A teacher logged in to quiz management on a plain 1280 x 700 window with a
// lesson, a tool column and the projector; a student's program played by the
// logic on the same root. The clocks are the test's.
class ProjectorTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    QWidget window;
    TLesson lesson;
    TClassQuizProjector* projector = nullptr;
    TClassQuizStudent student;
    // Two clocks with far-apart starting values, one for each side. Pass moves both by the same
    // amount.
    qint64 tTeacher = 500000, tStudent = 7;

    void SetUp() override {
        window.resize(1280, 700);
        lesson.Teachers().List.append({Teacher, QStringLiteral("Физика"), QString()});
        lesson.Students().List.append({QStringLiteral("Петров"), QStringLiteral("1"), QStringLiteral("7А")});
        // The 60 matches the projector's top edge of 60 checked below, the height left free for
        // the tool column.
        projector = new TClassQuizProjector(lesson, &window, 60);
        projector->Now = [this] { return tTeacher; };
        student.Now = [this] { return tStudent; };
        // Connected before any SetMode call, so each mode change below reaches the projector.
        QObject::connect(&lesson, &TLesson::Leaving, projector, &TClassQuizProjector::LeaveMode);
        QObject::connect(&lesson, &TLesson::Entered, projector, &TClassQuizProjector::EnterMode);
        window.show();
        lesson.SetTeacher(lesson.Teachers().List[0]);
        lesson.SetMode(mTeacherVictorina);
        const TClassQuizInfo info = Quiz();
        // Only Физика/Оптика gets slides in this fixture, so Химия has no questions, which the
        // no-questions test relies on.
        for (int q = 0; q < info.Questions.size(); ++q) {
            TSlide s;
            s.ClearAndSetType(stVictorina);
            s.Text = info.Questions[q].Text;
            s.Variants = info.Questions[q].Variants;
            s.GoodAnswer = info.Questions[q].GoodAnswer;
            s.SaveToFile(Teacher, QStringLiteral("Физика"), QStringLiteral("Оптика"), QStringLiteral("q%1").arg(q),
                         QStringLiteral(".v"));
        }
    }
    // The teacher's side polls first and the student's second. A student's answer written before
    // Pass is therefore counted in the same Pass, and the question the teacher opens reaches the
    // student in the same Pass too.
    void Pass(qint64 ms) {
        tTeacher += ms;
        tStudent += ms;
        projector->Quiz()->Poll();
        student.Poll();
    }
    // Renders the projector into an image, for counting pixels against the layout's rectangles.
    QImage Shot() { return projector->grab().toImage(); }
};

TEST_F(ProjectorTest, WaitingRoomQuestionRevealAndEnd) {
    // 30 seconds a question, with counts hidden while a question is open.
    ASSERT_TRUE(projector->Begin(QStringLiteral("Физика/Оптика"), {30, false}));
    EXPECT_EQ(lesson.Mode(), mTeacherClassQuiz);
    ASSERT_FALSE(projector->isHidden());
    // The window is 700 high; below the 60-pixel column that leaves 640.
    EXPECT_EQ(projector->geometry(), QRect(0, 60, 1280, 640));
    TClassQuizTeacher& quiz = *projector->Quiz();
    EXPECT_EQ(quiz.Info().Seconds, 30);
    EXPECT_FALSE(quiz.Info().ShowCounts);
    EXPECT_EQ(quiz.Phase(), TClassPhase::Waiting);
    EXPECT_FALSE(projector->NextGB->isHidden());
    EXPECT_EQ(projector->EndGB->Text(), QStringLiteral("Завершить"));

    // The waiting room: a student joins.
    ASSERT_TRUE(student.Join(quiz.Folder(), 0, QStringLiteral("Петров")));
    Pass(10);
    EXPECT_EQ(quiz.Joined().size(), 1);

    // The first question: the student sees it; no green before the reveal.
    QTest::mouseClick(projector->NextGB, Qt::LeftButton);
    Pass(10);
    EXPECT_EQ(quiz.Phase(), TClassPhase::Question);
    EXPECT_EQ(student.Question(), 0);
    // The questions come in the order the teacher's program read them.
    const TQuestion& first = quiz.Info().Questions[0];
    int right = 0, wrong = 0;
    // Of variants 1 and 2, v becomes right if GoodAnswer marks it and wrong otherwise. The assert
    // below needs both kinds.
    for (int v = 1; v <= 2; ++v) (first.GoodAnswer[v] ? right : wrong) = v;
    ASSERT_TRUE(right > 0 && wrong > 0);
    // The layout is recomputed from the projector's size, so the rectangles match what it drew.
    const TProjectorLayout l = ProjectorLayout(projector->size());
    EXPECT_EQ(Pixels(Shot(), l.Variant[right], clGreen), 0);
    // Counts hidden while answers come in: no bar drawn.
    EXPECT_EQ(Pixels(Shot(), l.Bar[1], clTeal), 0);

    // The one student answers: the question is revealed, the right one green,
    // a bar per variant.
    ASSERT_TRUE(student.Answer(Marks(right)));
    Pass(10);
    // The only joined student has answered, so the reveal comes without waiting for the 30
    // seconds.
    EXPECT_EQ(quiz.Phase(), TClassPhase::Reveal);
    const QImage revealed = Shot();
    EXPECT_GT(Pixels(revealed, l.Variant[right], clGreen), 100);
    EXPECT_EQ(Pixels(revealed, l.Variant[wrong], clGreen), 0);
    // The one answer went to the right variant, so its bar is full and green, while the wrong
    // variant's bar stays teal.
    EXPECT_GT(Pixels(revealed, l.Bar[right], clGreen), 100);  // its bar, full: the one answer
    EXPECT_GT(Pixels(revealed, l.Bar[wrong], clTeal), 100);   // an empty bar

    // "Завершить": the end figures; then "Закрыть" goes back to quiz management.
    QTest::mouseClick(projector->EndGB, Qt::LeftButton);
    // The click ends the quiz at once, with no Pass needed.
    EXPECT_EQ(quiz.Phase(), TClassPhase::Ended);
    EXPECT_TRUE(projector->NextGB->isHidden());
    EXPECT_EQ(projector->EndGB->Text(), QStringLiteral("Закрыть"));
    // One student with a score of 1: the first question answered right and the others never
    // opened.
    EXPECT_EQ(quiz.Figures().ScoreStudents.value(1), 1);
    QTest::mouseClick(projector->EndGB, Qt::LeftButton);
    EXPECT_EQ(lesson.Mode(), mTeacherVictorina);
    EXPECT_TRUE(projector->isHidden());
}

TEST_F(ProjectorTest, CountsShowWhileOpenWhenAsked) {
    // This time counts are shown while the question is open.
    ASSERT_TRUE(projector->Begin(QStringLiteral("Физика/Оптика"), {30, true}));
    ASSERT_TRUE(student.Join(projector->Quiz()->Folder(), 0, QStringLiteral("Петров")));
    Pass(10);
    QTest::mouseClick(projector->NextGB, Qt::LeftButton);
    Pass(10);
    const TProjectorLayout l = ProjectorLayout(projector->size());
    // The bar is drawn while the question is still open, and no variant is green yet.
    EXPECT_GT(Pixels(Shot(), l.Bar[1], clTeal), 100);
    EXPECT_EQ(Pixels(Shot(), l.Variant[1], clGreen), 0);
}

TEST_F(ProjectorTest, LeavingTheModeEndsTheClassQuizForTheStudents) {
    ASSERT_TRUE(projector->Begin(QStringLiteral("Физика/Оптика"), {30, true}));
    ASSERT_TRUE(student.Join(projector->Quiz()->Folder(), 0, QStringLiteral("Петров")));
    QTest::mouseClick(projector->NextGB, Qt::LeftButton);
    Pass(10);
    ASSERT_EQ(student.Question(), 0);
    // Leaving the class quiz mode ends it on the teacher's side at once.
    lesson.SetMode(mTeacherDemonstration);
    EXPECT_TRUE(projector->isHidden());
    EXPECT_EQ(projector->Quiz()->Phase(), TClassPhase::Ended);
    Pass(10);
    // The student learns of the end only on its next poll.
    EXPECT_EQ(student.EndReason(), TClassQuizStudent::TEnd::Ended);
}

TEST_F(ProjectorTest, AQuizWithoutQuestionsIsSaidAndNothingStarts) {
    // Answers the message that the quiz has no questions.
    dialogs.Yes();
    EXPECT_FALSE(projector->Begin(QStringLiteral("Химия"), {30, true}));
    EXPECT_EQ(lesson.Mode(), mTeacherVictorina);
    ASSERT_EQ(dialogs.Calls.size(), 1);
    EXPECT_EQ(dialogs.Calls[0].Caption, ClassQuizNoQuestionsMessage());
    // No class quiz was set up on the root.
    EXPECT_TRUE(ListClassQuizzes().isEmpty());
}

// ---- the start button --------------------------------------------------------------------

TEST_F(ProjectorTest, TheDialogAsksAgainUntilTheSettingsAreGood) {
    TSlideSession session(lesson);
    TToolColumn column(&window, 60);
    TClassQuizStartButton start(lesson, session, column, *projector);
    session.SelectPlace(QStringLiteral("Физика"), QStringLiteral("Оптика"));
    // The first answer, 5 seconds, is below the range of 10 to 300, so a message follows and the
    // dialog is asked again.
    dialogs.Yes({QStringLiteral("5"), QStringLiteral("да")});
    dialogs.Yes();  // the message
    dialogs.Yes({QStringLiteral("45"), QStringLiteral("нет")});
    start.ClassQuizGBClick();
    ASSERT_EQ(dialogs.Calls.size(), 3);
    EXPECT_EQ(dialogs.Calls[0].Caption, QStringLiteral("Провести викторину с классом"));
    EXPECT_EQ(dialogs.Calls[0].Values, ClassQuizSettingsDefaults());
    EXPECT_FALSE(dialogs.Calls[0].NameFilter);
    EXPECT_EQ(dialogs.Calls[1].Caption, QStringLiteral("Время на вопрос: от 10 до 300 секунд"));
    // The repeated dialog shows the rejected values as typed, not the defaults.
    EXPECT_EQ(dialogs.Calls[2].Values, (QStringList{QStringLiteral("5"), QStringLiteral("да")}));  // as typed
    ASSERT_EQ(lesson.Mode(), mTeacherClassQuiz);
    EXPECT_EQ(projector->Quiz()->Info().Seconds, 45);
    EXPECT_FALSE(projector->Quiz()->Info().ShowCounts);
    EXPECT_EQ(projector->Quiz()->Info().TemaPodtema, QStringLiteral("Физика/Оптика"));
}

TEST_F(ProjectorTest, CancelledDialogStartsNothing) {
    TSlideSession session(lesson);
    TToolColumn column(&window, 60);
    TClassQuizStartButton start(lesson, session, column, *projector);
    session.SelectPlace(QStringLiteral("Физика"), QStringLiteral("Оптика"));
    // The settings dialog is cancelled.
    dialogs.No();
    start.ClassQuizGBClick();
    EXPECT_EQ(lesson.Mode(), mTeacherVictorina);
    EXPECT_TRUE(ListClassQuizzes().isEmpty());
}

// ---- the student's screen ------------------------------------------------------------------

// A student logged in to the quiz mode on a plain window with the class quiz
// screen; the teacher's program played by the logic on the same root.
class StudentViewTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    QWidget window;
    TLesson lesson;
    TClassQuizStudentView* view = nullptr;
    TClassQuizTeacher teacher;
    // Again far-apart starting values for the two sides' clocks.
    qint64 tTeacher = 99999, tStudent = 3;

    void SetUp() override {
        window.resize(1000, 700);
        lesson.Students().List.append({QStringLiteral("Сидоров"), QStringLiteral("1"), QStringLiteral("7А")});
        lesson.Students().List.append({QStringLiteral("Петров"), QStringLiteral("1"), QStringLiteral("7А")});
        view = new TClassQuizStudentView(lesson, &window, 60);
        view->Now = [this] { return tStudent; };
        teacher.Now = [this] { return tTeacher; };
        QObject::connect(&lesson, &TLesson::Leaving, view, &TClassQuizStudentView::LeaveMode);
        window.show();
        lesson.SetStudent(lesson.Students().List[1]);
        lesson.SetMode(mStudentVictorina);
        // The teacher's side starts before the student joins, so the quiz is in its waiting room.
        teacher.Start(Quiz());
    }
    // Passing false leaves the teacher's side unpolled, which stands for a program that has
    // stopped; the view's clock still moves.
    void Pass(qint64 ms, bool teacherToo = true) {
        tTeacher += ms;
        tStudent += ms;
        if (teacherToo) teacher.Poll();
        // The view has no class quiz logic until it has joined.
        if (view->Quiz()) view->Quiz()->Poll();
    }
    void JoinFromList() {
        // Entries are listed per teacher name, each with the teacher's name and the quiz's
        // TemaPodtema.
        const QStringList entries = view->Entries(Teacher);
        ASSERT_EQ(entries, QStringList{QStringLiteral("Викторина с классом: Иванова — Физика/Оптика")});
        ASSERT_TRUE(view->Join(entries[0]));
    }
};

TEST_F(StudentViewTest, WaitQuestionAnswerLockedThenGreenOrRed) {
    // Only Иванова has a class quiz running.
    EXPECT_TRUE(view->Entries(QStringLiteral("Петрова")).isEmpty());  // another teacher's list
    JoinFromList();
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->Screen().Message, QStringLiteral("Ожидайте начала викторины"));
    EXPECT_TRUE(view->AnswerGB->isHidden());
    Pass(10);
    ASSERT_EQ(teacher.Joined().size(), 1);
    EXPECT_EQ(teacher.Joined()[0].StudentID, 1);

    // The question comes when the teacher moves on, with its own countdown.
    teacher.NextQuestion();
    Pass(10);
    EXPECT_EQ(view->Screen().Message, QStringLiteral("Свет — это волна?"));
    EXPECT_FALSE(view->VariantGB[1]->isHidden());
    EXPECT_FALSE(view->VariantGB[2]->isHidden());
    EXPECT_TRUE(view->VariantGB[3]->isHidden());
    EXPECT_TRUE(view->AnswerGB->isEnabled());
    EXPECT_EQ(view->TimerGB->Text(), QStringLiteral("0:20"));
    // Five seconds with only the student's clock moving; the view's own timer redraws the
    // countdown.
    Pass(5000, false);
    QTest::qWait(300);  // the screen's own tick
    EXPECT_EQ(view->TimerGB->Text(), QStringLiteral("0:15"));
    EXPECT_EQ(view->StripColour(), clTeal);

    // Marked and confirmed: locked.
    QTest::mouseClick(view->VariantGB[1], Qt::LeftButton);
    QTest::mouseClick(view->AnswerGB, Qt::LeftButton);
    EXPECT_TRUE(view->Quiz()->Answered(0));
    EXPECT_FALSE(view->AnswerGB->isEnabled());
    EXPECT_FALSE(view->VariantGB[1]->isEnabled());
    EXPECT_TRUE(view->VariantGB[1]->Down());
    // Revealed (every one answered): green.
    Pass(10);
    ASSERT_EQ(view->Quiz()->Phase(), TClassPhase::Reveal);
    EXPECT_EQ(view->StripColour(), clGreen);
    // Counts green pixels in a 30-pixel strip near the bottom edge of the view.
    EXPECT_GT(Pixels(view->grab().toImage(), QRect(0, view->height() - 40, view->width(), 30), clGreen), 1000);

    // The next question starts released; a wrong answer turns it red.
    teacher.NextQuestion();
    Pass(10);
    EXPECT_FALSE(view->VariantGB[1]->Down());
    EXPECT_TRUE(view->AnswerGB->isEnabled());
    QTest::mouseClick(view->VariantGB[1], Qt::LeftButton);
    QTest::mouseClick(view->AnswerGB, Qt::LeftButton);
    Pass(10);
    // Variant 1 is wrong for the second question, whose right variant is 3.
    EXPECT_EQ(view->StripColour(), clVictorinaWrong);

    // The end: the summary, the result written by this program.
    dialogs.Yes();
    teacher.End();
    Pass(10);
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(view->Quiz()->ResultFile().isEmpty());
    ASSERT_FALSE(dialogs.Calls.isEmpty());
    // One right of three: the first answer right, the second wrong, and the third question never
    // opened.
    EXPECT_EQ(dialogs.Calls.last().Caption, VictorinaSummary(view->Quiz()->Attempt().GetTimeVictorina(), 1, 3));
}

TEST_F(StudentViewTest, ALateJoinerStartsAtTheCurrentQuestion) {
    // The teacher opens question 0, closes it and opens question 1, all before the student joins.
    teacher.NextQuestion();
    Pass(10);
    teacher.CloseQuestion();
    teacher.NextQuestion();
    Pass(10);
    JoinFromList();
    Pass(10);
    EXPECT_EQ(view->Quiz()->Question(), 1);
    EXPECT_EQ(view->Screen().Message, QStringLiteral("Что больше?"));
    EXPECT_TRUE(view->AnswerGB->isEnabled());
    EXPECT_FALSE(view->VariantGB[4]->isHidden());
}

TEST_F(StudentViewTest, TeacherGoneEndsWithTheInterruptedMessage) {
    JoinFromList();
    teacher.NextQuestion();
    Pass(10);
    QTest::mouseClick(view->VariantGB[1], Qt::LeftButton);
    QTest::mouseClick(view->AnswerGB, Qt::LeftButton);
    // The teacher's program stops: no heartbeat for 15 seconds.
    dialogs.Yes();
    // Sixteen seconds without the teacher's side polling is longer than the 15 seconds without a
    // heartbeat after which the student's side gives up.
    for (int i = 0; i < 16; ++i) Pass(1000, false);
    EXPECT_EQ(view->Quiz()->EndReason(), TClassQuizStudent::TEnd::Interrupted);
    EXPECT_TRUE(view->isHidden());
    ASSERT_FALSE(dialogs.Calls.isEmpty());
    EXPECT_EQ(dialogs.Calls.last().Caption, QStringLiteral("Викторина с классом прервана"));
    EXPECT_FALSE(view->Quiz()->ResultFile().isEmpty());  // what was answered is kept
}

TEST_F(StudentViewTest, LeavingTheModeLeavesTheClassQuiz) {
    JoinFromList();
    teacher.NextQuestion();
    Pass(10);
    // Leaving the mode ends the student's part with no dialog, unlike an end or an interruption.
    lesson.SetMode(mPaint);
    EXPECT_EQ(view->Quiz()->EndReason(), TClassQuizStudent::TEnd::Left);
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(dialogs.Calls.isEmpty());
}
