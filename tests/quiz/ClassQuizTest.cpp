// The class quiz's files and its teacher's and students' programs in one
// process, on a temporary root, their clocks in the test's hands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TempRoot.h"
#include "quiz/ClassQuizLogic.h"
#include "storage/ClassQuiz.h"
#include "storage/Users.h"
#include "storage/Victorina.h"
#include "storage/VictorinaAnswers.h"

namespace {

// Builds the shared quiz: teacher 3, ten seconds per question and three questions whose variants
// are 1 "да" and 2 "нет". Variant 1 is right for questions 0 and 2, and variant 2 for question 1,
// so Marks(1) scores on question 0 and Marks(2) scores on question 1.
TClassQuizInfo Quiz() {
    TClassQuizInfo i;
    i.TeacherID = 3;
    i.TeacherName = QStringLiteral("Иванов");
    i.TemaPodtema = QStringLiteral("Физика/Оптика");
    i.Seconds = 10;
    for (int q = 0; q < 3; ++q) {
        TQuestion t;
        t.SlideFileName = QStringLiteral("q%1.v").arg(q);
        t.Text = QStringLiteral("Вопрос %1").arg(q);
        t.Variants[1] = QStringLiteral("да");
        t.Variants[2] = QStringLiteral("нет");
        t.GoodAnswer[q == 1 ? 2 : 1] = true;
        i.Questions << t;
    }
    return i;
}

// Sets only slot v of the six marks; v must lie in 0..5, or the write falls outside the array.
std::array<bool, 6> Marks(int v) {
    std::array<bool, 6> m{};
    m[v] = true;
    return m;
}

}  // namespace

// Everything read back from another computer's files is checked.
struct TBytesCase {
    // Used as the generated test's name suffix, with spaces turned into underscores.
    const char* Name;
    QByteArray Bytes;
    // The result FromBytes is expected to return for Bytes.
    bool Valid;
};

class ClassStateBytes : public ::testing::TestWithParam<TBytesCase> {};
// Beat is preset to 77 so that a rejected input can be shown to leave the target state unchanged.
TEST_P(ClassStateBytes, OnlyWholeStatesOfThisVersionAreRead) {
    TClassState s;
    s.Beat = 77;
    const bool ok = TClassState::FromBytes(GetParam().Bytes, s);
    EXPECT_EQ(ok, GetParam().Valid);
    if (!ok) {
        EXPECT_EQ(s.Beat, 77);  // untouched
    }
}
// Valid states have exactly five lines in order and may end lines in CRLF. A state is refused when
// it is empty, cut short or carries version 2, and also for an unknown phase, for phase question
// with question -1, for a negative beat, for a question index far past the quiz, for a trailing
// extra line and for 600 bytes of junk.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassStateBytes,
    ::testing::Values(
        TBytesCase{"question", "lektavia-class-state 1\nphase question\nquestion 2\nopened 3\nbeat 9\n", true},
        TBytesCase{"waiting", "lektavia-class-state 1\nphase waiting\nquestion -1\nopened 0\nbeat 0\n", true},
        TBytesCase{"crlf", "lektavia-class-state 1\r\nphase reveal\r\nquestion 0\r\nopened 1\r\nbeat 4\r\n", true},
        TBytesCase{"empty", "", false},
        TBytesCase{"cut", "lektavia-class-state 1\nphase question\nquestion 2\n", false},
        TBytesCase{"other version", "lektavia-class-state 2\nphase waiting\nquestion -1\nopened 0\nbeat 0\n", false},
        TBytesCase{"unknown phase", "lektavia-class-state 1\nphase over\nquestion 0\nopened 0\nbeat 0\n", false},
        TBytesCase{"open without question", "lektavia-class-state 1\nphase question\nquestion -1\nopened 0\nbeat 0\n",
                   false},
        TBytesCase{"negative beat", "lektavia-class-state 1\nphase waiting\nquestion -1\nopened 0\nbeat -4\n", false},
        TBytesCase{"huge question", "lektavia-class-state 1\nphase question\nquestion 99999\nopened 0\nbeat 0\n",
                   false},
        TBytesCase{"extra line", "lektavia-class-state 1\nphase waiting\nquestion -1\nopened 0\nbeat 0\nx 1\n", false},
        TBytesCase{"too long", QByteArray(600, 'a'), false}),
    [](const auto& i) {
        // gtest parameter names may hold only letters, digits and underscores, so the spaces in
        // case names are replaced.
        std::string n = i.param.Name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

class ClassAnswerBytes : public ::testing::TestWithParam<TBytesCase> {};
// An empty file or one without its closing "end" line is not an answer yet. Marks must be distinct
// letters in ascending order, F is refused, and msecs must be a number.
TEST_P(ClassAnswerBytes, AnAnswerOnItsWayOrDamagedIsNoAnswer) {
    TClassAnswer a;
    EXPECT_EQ(TClassAnswer::FromBytes(GetParam().Bytes, a), GetParam().Valid);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassAnswerBytes,
    ::testing::Values(TBytesCase{"marks", "marks AC\nmsecs 1200\nend\n", true},
                      TBytesCase{"none marked", "marks \nmsecs 0\nend\n", true},
                      TBytesCase{"reserved empty", "", false},
                      TBytesCase{"without end", "marks A\nmsecs 10\n", false},
                      TBytesCase{"letter twice", "marks AA\nmsecs 1\nend\n", false},
                      TBytesCase{"unordered", "marks CA\nmsecs 1\nend\n", false},
                      TBytesCase{"sixth variant", "marks F\nmsecs 1\nend\n", false},
                      TBytesCase{"bad time", "marks A\nmsecs x\nend\n", false}),
    [](const auto& i) {
        std::string n = i.param.Name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Folder and Student hold the expected results of IsFolderName and IsStudentName for Name.
struct TNameCase {
    const char* Name;
    bool Folder;
    bool Student;
};
class ClassNames : public ::testing::TestWithParam<TNameCase> {};
// A folder name looks like "3-20250305-140709-abcDEF": a shorter tail or any path prefix is
// refused. A student name is a plain decimal without a sign or leading zero; "..", "1/2", ten
// digits and the empty name are refused.
TEST_P(ClassNames, OnlyTheFixedFormsArePathParts) {
    EXPECT_EQ(TClassQuizFolder::IsFolderName(QString::fromUtf8(GetParam().Name)), GetParam().Folder);
    EXPECT_EQ(TClassQuizFolder::IsStudentName(QString::fromUtf8(GetParam().Name)), GetParam().Student);
}
INSTANTIATE_TEST_SUITE_P(Cases, ClassNames,
                         ::testing::Values(TNameCase{"3-20250305-140709-abcDEF", true, false},
                                           TNameCase{"0", false, true}, TNameCase{"17", false, true},
                                           TNameCase{"017", false, false}, TNameCase{"-1", false, false},
                                           TNameCase{"..", false, false}, TNameCase{"1/2", false, false},
                                           TNameCase{"3-20250305-140709-abc", false, false},
                                           TNameCase{"../3-20250305-140709-abcDEF", false, false},
                                           TNameCase{"1234567890", false, false}, TNameCase{"", false, false}));

// Create names the folder after the quiz's teacher, and ReadInfo must return a quiz equal to the
// one written.
TEST(ClassQuizFiles, QuizFileReadsBackEqualAndTheFolderNamesWhoseItIs) {
    TempRoot root;
    const TClassQuizFolder f = TClassQuizFolder::Create(Quiz(), QDateTime::currentDateTime());
    ASSERT_TRUE(f.IsValid());
    EXPECT_EQ(f.TeacherID(), 3);
    TClassQuizInfo back;
    ASSERT_TRUE(f.ReadInfo(back));
    EXPECT_TRUE(back == Quiz());
    // A quiz file claiming another teacher than its folder is not trusted.
    TClassQuizInfo other = Quiz();
    // The folder name still says teacher 3, so ReadInfo refuses the quiz file once it claims
    // teacher 4.
    other.TeacherID = 4;
    QFile q(f.Path() + QStringLiteral("/quiz"));
    ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
    q.write(other.ToJson());
    q.close();
    EXPECT_FALSE(f.ReadInfo(back));
}

// Join, Answer and ClaimResult each create their file once. A second call reports Taken and leaves
// the first content in place, so Joined still shows "Петя" and ReadAnswer still returns a.
TEST(ClassQuizFiles, JoinAnswerAndClaimAreMadeOnceAndNeverReplaced) {
    TempRoot root;
    const TClassQuizFolder f = TClassQuizFolder::Create(Quiz(), QDateTime::currentDateTime());
    EXPECT_EQ(f.Join({5, QStringLiteral("Петя")}), TClassQuizFolder::TCreate::Created);
    EXPECT_EQ(f.Join({5, QStringLiteral("Вася")}), TClassQuizFolder::TCreate::Taken);
    EXPECT_EQ(f.Joined(), (QList<TClassJoin>{{5, QStringLiteral("Петя")}}));
    TClassAnswer a{Marks(1), 1500}, b{Marks(2), 10};
    EXPECT_EQ(f.Answer(0, 5, a), TClassQuizFolder::TCreate::Created);
    EXPECT_EQ(f.Answer(0, 5, b), TClassQuizFolder::TCreate::Taken);
    TClassAnswer back;
    ASSERT_TRUE(f.ReadAnswer(0, 5, back));
    EXPECT_EQ(back, a);
    EXPECT_EQ(f.ClaimResult(5, false), TClassQuizFolder::TCreate::Created);
    EXPECT_EQ(f.ClaimResult(5, true), TClassQuizFolder::TCreate::Taken);
    // Foreign names in the folders are passed over.
    root.Put(QStringLiteral("class/") + f.Name() + QStringLiteral("/joined/../x"), "name a\nend\n");
    root.Put(QStringLiteral("class/") + f.Name() + QStringLiteral("/joined/abc"), "name a\nend\n");
    root.Put(QStringLiteral("class/") + f.Name() + QStringLiteral("/joined/7"), QByteArray(5000, 'x'));
    EXPECT_EQ(f.Joined().size(), 1);
    // Student 5's answer is the only entry listed for question 0.
    EXPECT_EQ(f.AnswerNames(0), QStringList{QStringLiteral("5")});
}

// Folders of ended class quizzes go after a while, those of a teacher's
// program that stopped after an hour, running ones stay.
TEST(ClassQuizFiles, OldFoldersAreCleanedUp) {
    TempRoot root;
    const QDateTime now = QDateTime::currentDateTime();
    const TClassQuizFolder running = TClassQuizFolder::Create(Quiz(), now);
    const TClassQuizFolder ended = TClassQuizFolder::Create(Quiz(), now);
    TClassState s;
    s.Phase = TClassPhase::Ended;
    ended.WriteState(s);
    // A folder whose name is not a class-quiz name must survive every cleanup pass below.
    QDir().mkpath(TClassQuizFolder::ClassFolder() + QStringLiteral("/not-a-class-quiz"));
    // After 60 s both folders stay. After 11 minutes the ended one is gone. After 61 minutes the
    // running one, which has had no heartbeat since it was created, is gone as well.
    struct {
        qint64 later;
        QStringList left;
    } cases[] = {{60, {running.Name(), ended.Name()}},
                 {11 * 60, {running.Name()}},
                 {61 * 60, {}}};
    for (const auto& c : cases) {
        CleanOldClassQuizzes(now.addSecs(c.later));
        QStringList left;
        for (const TClassQuizFolder& f : ListClassQuizzes()) left << f.Name();
        QStringList want = c.left;
        want.sort();
        left.sort();
        // The offset in seconds is added to a failure message to tell the cases apart.
        EXPECT_EQ(left, want) << c.later;
    }
    EXPECT_TRUE(QDir(TClassQuizFolder::ClassFolder() + QStringLiteral("/not-a-class-quiz")).exists());
}

// The teacher's and two students' programs in one process, each with a
// clock of its own (none agrees with another).
class ClassQuizRun : public ::testing::Test {
protected:
    TempRoot root;
    // The three clocks start far apart, so the programs can work together only if none compares
    // its time with another's.
    qint64 tTeacher = 1000000, tA = 5, tB = 99999999;
    TClassQuizTeacher teacher;
    TClassQuizStudent a, b;

    void SetUp() override {
        teacher.Now = [this] { return tTeacher; };
        a.Now = [this] { return tA; };
        b.Now = [this] { return tB; };
        // Two seconds: the teacher waits this long after End for a student to claim its own
        // result, which the late-joiner test spends exactly.
        teacher.Timing.ResultGraceMs = 2000;
        teacher.Start(Quiz());
    }
    // Moves all clocks forward by the same amount, then polls the teacher first and the students
    // after it.
    void Pass(qint64 ms) {
        tTeacher += ms;
        tA += ms;
        tB += ms;
        teacher.Poll();
        a.Poll();
        b.Poll();
    }
};

TEST_F(ClassQuizRun, QuestionsOpenCloseOnAllAnsweredAndResultsAreWrittenByTheStudents) {
    ASSERT_TRUE(a.Join(teacher.Folder(), 1, QStringLiteral("Аня")));
    ASSERT_TRUE(b.Join(teacher.Folder(), 2, QStringLiteral("Боря")));
    // A poll lets the teacher see both joins; no question is open yet, so the students report -1.
    Pass(10);
    EXPECT_EQ(teacher.Joined().size(), 2);
    EXPECT_EQ(a.Question(), -1);
    ASSERT_TRUE(teacher.NextQuestion());
    Pass(10);
    EXPECT_EQ(a.Question(), 0);
    EXPECT_TRUE(a.Answer(Marks(1)));
    // An answer file is created only once, so a second answer to the same question is refused.
    EXPECT_FALSE(a.Answer(Marks(2)));  // locked
    Pass(10);
    // One of two joined students has answered, so the question stays open.
    EXPECT_EQ(teacher.Answered(), 1);
    EXPECT_EQ(teacher.Phase(), TClassPhase::Question);
    EXPECT_TRUE(b.Answer(Marks(2)));
    Pass(10);
    EXPECT_EQ(teacher.Phase(), TClassPhase::Reveal);  // every one answered
    EXPECT_EQ(teacher.VariantCounts()[1], 1);
    EXPECT_EQ(teacher.VariantCounts()[2], 1);
    EXPECT_EQ(a.Phase(), TClassPhase::Reveal);
    // Question 0 is right on variant 1: Аня marked 1 and Боря marked 2.
    EXPECT_TRUE(a.Right(0));
    EXPECT_FALSE(b.Right(0));
    // Question 1 runs out: the teacher's program closes it by its own clock.
    ASSERT_TRUE(teacher.NextQuestion());
    Pass(10);
    // 9010 ms into the ten-second question, Аня can still answer; after 1000 ms more her program
    // refuses answers. The teacher's program stays in Question until CloseGraceMs more has passed
    // on its own clock.
    Pass(9000);
    EXPECT_TRUE(a.CanAnswer());
    Pass(1000);
    EXPECT_FALSE(a.CanAnswer());  // own countdown over
    EXPECT_EQ(teacher.Phase(), TClassPhase::Question);
    Pass(teacher.Timing.CloseGraceMs);
    EXPECT_EQ(teacher.Phase(), TClassPhase::Reveal);
    teacher.End();
    Pass(10);
    Pass(10);
    // Each student claimed and wrote its own result after End, so the teacher wrote none.
    EXPECT_TRUE(teacher.ResultsSettled());
    EXPECT_TRUE(teacher.WrittenForStudents().isEmpty());
    for (TClassQuizStudent* s : {&a, &b}) {
        EXPECT_EQ(s->EndReason(), TClassQuizStudent::TEnd::Ended);
        ASSERT_FALSE(s->ResultFile().isEmpty());
        EXPECT_TRUE(QFile::exists(TVictorinaAnswers::CompanionOf(s->ResultFile())));
    }
    EXPECT_EQ(a.Attempt().GetGoodAnswerCount(), 1);
    const TClassQuizFigures f = teacher.Figures();
    // One student scored 0 and one scored 1. In Worst, question 0, the only one anyone got right,
    // comes last.
    EXPECT_EQ(f.ScoreStudents, (QMap<int, int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(f.Worst, (QList<int>{1, 2, 0}));
}

TEST_F(ClassQuizRun, SilentTeacherEndsTheStudentWhoKeepsItsAnswers) {
    ASSERT_TRUE(a.Join(teacher.Folder(), 1, QStringLiteral("Аня")));
    teacher.NextQuestion();
    Pass(10);
    EXPECT_TRUE(a.Answer(Marks(1)));
    // The teacher's program stops: its heartbeat no longer moves.
    for (int i = 0; i < 14; ++i) {
        tA += 1000;
        a.Poll();
    }
    EXPECT_EQ(a.EndReason(), TClassQuizStudent::TEnd::Running);
    tA += 1000;
    a.Poll();
    EXPECT_EQ(a.EndReason(), TClassQuizStudent::TEnd::Interrupted);
    EXPECT_EQ(a.EndMessage(), QStringLiteral("Викторина с классом прервана"));
    ASSERT_FALSE(a.ResultFile().isEmpty());
    // The answer given before the interruption is kept and scored in her result.
    EXPECT_EQ(a.Attempt().GetGoodAnswerCount(), 1);
}

TEST_F(ClassQuizRun, TeacherWritesTheResultOfAStudentWhoseProgramIsGoneAndALateJoinerStartsAtTheOpenQuestion) {
    ASSERT_TRUE(a.Join(teacher.Folder(), 1, QStringLiteral("Аня")));
    teacher.NextQuestion();
    Pass(10);
    EXPECT_TRUE(a.Answer(Marks(1)));
    Pass(10);
    teacher.NextQuestion();
    // Боря joins while question 1 is open and starts at it at once, without waiting for a poll.
    ASSERT_TRUE(b.Join(teacher.Folder(), 2, QStringLiteral("Боря")));
    EXPECT_EQ(b.Question(), 1);
    EXPECT_TRUE(b.Answer(Marks(2)));
    // Student a's program is gone from here on: it is polled no more.
    tTeacher += 12000;
    teacher.Poll();
    teacher.End();
    tB += 10;
    b.Poll();
    // Аня has not claimed her result, and her grace period of ResultGraceMs has not run out on the
    // teacher's clock yet.
    EXPECT_FALSE(teacher.ResultsSettled());  // a has its moment to claim
    tTeacher += 2000;
    teacher.Poll();
    // Two thousand ms later the teacher writes Аня's result itself, and only hers.
    ASSERT_TRUE(teacher.ResultsSettled());
    EXPECT_EQ(teacher.WrittenForStudents(), QList<int>{1});
    TStudents none;
    TVictorinaResults r;
    r.LoadVictorinaResults(none, 3);
    ASSERT_EQ(r.Count(), 2);
    // Both results score one. Question 0 is marked finished only in Аня's file and question 1 only
    // in Боря's, each being the question that student answered.
    for (const TVictorinaFile& v : r.VictorinaFiles) {
        TVictorinaAnswers ans;
        ASSERT_EQ(TVictorinaAnswers::Read(v, ans), TVictorinaAnswers::TRead::Read);
        EXPECT_EQ(v.GoodAnswerCount, 1);
        EXPECT_EQ(ans.Questions[0].Finished, v.StudentID == 1);
        EXPECT_EQ(ans.Questions[1].Finished, v.StudentID == 2);
    }
}

TEST_F(ClassQuizRun, FinderListsRunningQuizzesNotEndedOrSilentOnes) {
    TClassQuizFinder finder;
    qint64 t = 0;
    finder.Now = [&t] { return t; };
    // The finder runs on a clock of its own that starts at 0; the teacher's fresh folder is listed
    // at once.
    QList<TClassQuizEntry> l = finder.Poll();
    ASSERT_EQ(l.size(), 1);
    // The caption joins the teacher's name and TemaPodtema after a fixed prefix.
    EXPECT_EQ(ClassQuizCaption(l[0].Info), QStringLiteral("Викторина с классом: Иванов — Физика/Оптика"));
    // Fifteen seconds on the finder's clock without a new heartbeat are enough to drop the quiz.
    t += 15000;  // no heartbeat since
    EXPECT_TRUE(finder.Poll().isEmpty());
    Pass(1000);  // a beat
    EXPECT_EQ(finder.Poll().size(), 1);
    teacher.End();
    // An ended quiz is dropped at once, without waiting for a timeout.
    EXPECT_TRUE(finder.Poll().isEmpty());
}
