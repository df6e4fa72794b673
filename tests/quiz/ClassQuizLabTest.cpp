// A class quiz in a computer lab: the teacher's program and each student's
// are programs of their own (class_quiz_actor) on one storage root, started
// at one instant.
//
// The root is a temporary folder (in memory where there is such a file
// system). LEKTAVIA_LAB_MOUNTS, folders separated by ":", each a mount of one
// shared folder (tools/lab-sshfs.sh mounts this machine twice over sshfs),
// puts it there instead: the programs take turns at the mounts, as the
// computers of a lab go through client caches of their own.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>
#include <vector>

#include "storage/ClassQuiz.h"
#include "storage/GlobalPath.h"
#include "storage/Slide.h"
#include "storage/Users.h"
#include "storage/Victorina.h"
#include "storage/VictorinaAnswers.h"

namespace {

QStringList Mounts() {
    return qEnvironmentVariable("LEKTAVIA_LAB_MOUNTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString ScratchBase() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

// Right variants of the questions of each quiz, by quiz.
const std::map<QString, QList<std::array<bool, 6>>> Quizzes = {
    {QStringLiteral("Физика/Оптика"),
     {{false, true, false, false, false, false},
      {false, false, true, true, false, false},
      {false, false, false, false, false, true}}},
    {QStringLiteral("Химия"), {{false, false, true, false, false, false}, {false, true, true, false, false, false}}},
};

// The shared root with two teachers and their quizzes.
class ClassRoot {
public:
    ClassRoot() {
        const QStringList mounts = Mounts();
        FDir = std::make_unique<QTemporaryDir>((mounts.isEmpty() ? ScratchBase() : mounts[0]) +
                                               QStringLiteral("/lektavia-class-XXXXXX"));
        const QString name = QFileInfo(FDir->path()).fileName();
        if (mounts.isEmpty()) FViews << FDir->path() + QStringLiteral("/source");
        for (const QString& m : mounts) FViews << m + QLatin1Char('/') + name + QStringLiteral("/source");
        QDir().mkpath(FViews[0]);
        SetGlobalPathOverride(FViews[0]);
        TTeachers t;
        t.AddAndSave(QStringLiteral("Иванов"), QStringLiteral("Физика"), QStringLiteral("p"));
        t.AddAndSave(QStringLiteral("Петрова"), QStringLiteral("Химия"), QStringLiteral("p"));
        for (const auto& [quiz, rights] : Quizzes) {
            const QString teacher = quiz.contains('/') ? QStringLiteral("Иванов") : QStringLiteral("Петрова");
            for (int i = 0; i < rights.size(); ++i) {
                TSlide s;
                s.ClearAndSetType(stVictorina);
                s.Text = QStringLiteral("Вопрос %1").arg(i + 1);
                for (int v = 1; v <= 5; ++v) s.Variants[v] = QStringLiteral("Вариант %1").arg(v);
                s.GoodAnswer = rights[i];
                const int sep = quiz.indexOf('/');
                s.SaveToFile(teacher, sep < 0 ? quiz : quiz.left(sep), sep < 0 ? QString() : quiz.mid(sep + 1),
                             QStringLiteral("q%1").arg(i), QStringLiteral(".v"));
            }
        }
    }
    ~ClassRoot() { SetGlobalPathOverride(QString()); }
    QString For(int i) const { return FViews[i % FViews.size()]; }

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QStringList FViews;
};

struct Program {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    QStringList lines;
    qint64 endedAt = -1;  // ms after the start, by the test's clock
    QStringList With(const QString& head) const {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(head + QLatin1Char(' '))) out << l.mid(head.size() + 1);
        return out;
    }
};

// Starts the programs, lets them go at one instant, and waits for every one
// to end, noting when each did.
std::vector<Program> RunClass(const ClassRoot& root, const QList<QStringList>& args) {
    std::vector<Program> programs(args.size());
    for (int i = 0; i < args.size(); ++i) {
        programs[i].p->setProgram(QStringLiteral(CLASS_QUIZ_ACTOR));
        programs[i].p->setArguments(QStringList{root.For(i)} + args[i]);
        programs[i].p->start();
    }
    for (Program& pr : programs) {
        while (!pr.p->canReadLine() && pr.p->waitForReadyRead(30000)) {
        }
        EXPECT_EQ(pr.p->readLine().trimmed(), QByteArray("ready"));
    }
    const QByteArray go = "go " + QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 300) + "\n";
    for (Program& pr : programs) {
        pr.p->write(go);
        EXPECT_TRUE(pr.p->waitForBytesWritten(30000));
    }
    QElapsedTimer clock;
    clock.start();
    for (bool running = true; running && clock.elapsed() < 120000;) {
        running = false;
        for (Program& pr : programs) {
            if (pr.endedAt >= 0) continue;
            if (pr.p->state() == QProcess::NotRunning || pr.p->waitForFinished(5)) pr.endedAt = clock.elapsed();
            else running = true;
        }
    }
    for (Program& pr : programs) {
        EXPECT_GE(pr.endedAt, 0) << "a program did not end";
        if (pr.endedAt < 0) pr.p->kill();
        pr.p->waitForFinished(5000);
        for (const QByteArray& l : pr.p->readAllStandardOutput().split('\n'))
            if (!l.isEmpty()) pr.lines << QString::fromUtf8(l);
    }
    return programs;
}

QStringList Teacher(int id, const QString& quiz, int students, const QStringList& more = {}) {
    return QStringList{QStringLiteral("teacher"), QString::number(id), quiz, QString::number(students),
                       QStringLiteral("poll=50"), QStringLiteral("grace=3000")} +
           more;
}

QStringList Student(int id, int teacher, const QStringList& more = {}) {
    return QStringList{QStringLiteral("student"), QString::number(id), QString::number(teacher),
                       QStringLiteral("poll=50")} +
           more;
}

// What the actor answers: right when (student + question) % 3 != 0.
bool AnswersRight(int student, int q) { return (student + q) % 3 != 0; }

// The results of a teacher, by student, each with its companion read.
std::map<int, std::pair<TVictorinaFile, TVictorinaAnswers>> Results(int teacher) {
    TStudents none;
    TVictorinaResults r;
    r.LoadVictorinaResults(none, teacher);
    std::map<int, std::pair<TVictorinaFile, TVictorinaAnswers>> out;
    for (const TVictorinaFile& f : r.VictorinaFiles) {
        TVictorinaAnswers a;
        EXPECT_EQ(TVictorinaAnswers::Read(f, a), TVictorinaAnswers::TRead::Read) << f.FileName.toStdString();
        EXPECT_EQ(out.count(f.StudentID), 0u) << "two results of student " << f.StudentID;
        out[f.StudentID] = {f, a};
    }
    return out;
}

bool OneExited(const Program& p) { return p.p->exitStatus() == QProcess::NormalExit && p.p->exitCode() == 0; }

}  // namespace

// 30 students and their teacher, started at one instant: every answer is
// counted by the teacher's program, every student's own program writes its
// result and answers, and the end figures agree with them.
TEST(ClassQuizLab, ThirtyStudentsEveryAnswerCountedEveryResultWritten) {
    ClassRoot root;
    const QString quiz = QStringLiteral("Физика/Оптика");
    QList<QStringList> args{Teacher(0, quiz, 30)};
    for (int s = 0; s < 30; ++s) args << Student(s, 0);
    const std::vector<Program> pr = RunClass(root, args);
    for (const Program& p : pr) ASSERT_TRUE(OneExited(p)) << p.p->readAllStandardError().toStdString();

    const QStringList counts = pr[0].With(QStringLiteral("count"));
    ASSERT_EQ(counts.size(), 3);
    for (const QString& c : counts) EXPECT_EQ(c.section(' ', 1, 1), QStringLiteral("30")) << c.toStdString();
    EXPECT_TRUE(pr[0].With(QStringLiteral("wrote")).isEmpty());
    for (int s = 0; s < 30; ++s) {
        const QStringList end = pr[s + 1].With(QStringLiteral("end"));
        ASSERT_EQ(end.size(), 1);
        EXPECT_TRUE(end[0].startsWith(QStringLiteral("ended "))) << end[0].toStdString();
        EXPECT_NE(end[0], QStringLiteral("ended -"));
    }
    const auto results = Results(0);
    ASSERT_EQ(results.size(), 30u);
    std::map<int, int> scores;
    for (const auto& [s, r] : results) {
        int right = 0;
        for (int q = 0; q < 3; ++q) {
            EXPECT_TRUE(r.second.Questions[q].Finished) << s << " " << q;
            EXPECT_EQ(r.second.Questions[q].Right(), AnswersRight(s, q)) << s << " " << q;
            right += AnswersRight(s, q);
        }
        EXPECT_EQ(r.first.GoodAnswerCount, right);
        EXPECT_EQ(r.first.TemaPodtema, quiz);
        ++scores[right];
    }
    QStringList expected;
    for (const auto& [score, n] : scores) expected << QStringLiteral("%1:%2").arg(score).arg(n);
    EXPECT_EQ(pr[0].With(QStringLiteral("scores")), QStringList{expected.join(' ')});
}

// A student's program killed in the middle of a question: the others go on,
// and the teacher's program writes the killed one's result from the answer
// it gave. A student who joins late starts at the question then open.
TEST(ClassQuizLab, KilledStudentGetsItsResultFromTheTeacherAndLateJoinerStartsAtTheOpenQuestion) {
    ClassRoot root;
    QList<QStringList> args{Teacher(0, QStringLiteral("Физика/Оптика"), 5, {QStringLiteral("close=2500")})};
    for (int s = 0; s < 4; ++s) args << Student(s, 0);
    args << Student(4, 0, {QStringLiteral("die=1")});
    args << Student(5, 0, {QStringLiteral("late=1")});
    const std::vector<Program> pr = RunClass(root, args);
    for (int i : {0, 1, 2, 3, 4, 6}) ASSERT_TRUE(OneExited(pr[i])) << i;
    EXPECT_EQ(pr[5].p->exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(pr[0].With(QStringLiteral("wrote")), QStringList{QStringLiteral("4")});
    const QStringList counts = pr[0].With(QStringLiteral("count"));
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts[0].section(' ', 1, 1), QStringLiteral("5"));  // 0..4
    EXPECT_EQ(counts[1].section(' ', 1, 1), QStringLiteral("5"));  // 0..3 and the late one
    EXPECT_EQ(counts[2].section(' ', 1, 1), QStringLiteral("5"));
    const auto results = Results(0);
    ASSERT_EQ(results.size(), 6u);
    // The killed one: its first answer kept, the rest unanswered.
    const TVictorinaAnswers& killed = results.at(4).second;
    EXPECT_TRUE(killed.Questions[0].Finished);
    EXPECT_EQ(killed.Questions[0].Right(), AnswersRight(4, 0));
    EXPECT_FALSE(killed.Questions[1].Finished);
    EXPECT_FALSE(killed.Questions[2].Finished);
    // The late one: from question 1 on.
    const TVictorinaAnswers& late = results.at(5).second;
    EXPECT_FALSE(late.Questions[0].Finished);
    EXPECT_TRUE(late.Questions[1].Finished);
    EXPECT_TRUE(late.Questions[2].Finished);
    EXPECT_EQ(pr[6].With(QStringLiteral("end")).value(0).section(' ', 0, 0), QStringLiteral("ended"));
}

// The teacher's program killed in the middle of a question: every student's
// program ends within 20 s, saying so, with its result written.
TEST(ClassQuizLab, KilledTeacherEveryStudentEndsWithinTwentySecondsWithItsResult) {
    ClassRoot root;
    QList<QStringList> args{Teacher(0, QStringLiteral("Физика/Оптика"), 6, {QStringLiteral("die=1")})};
    for (int s = 0; s < 6; ++s) args << Student(s, 0);
    const std::vector<Program> pr = RunClass(root, args);
    EXPECT_EQ(pr[0].p->exitStatus(), QProcess::CrashExit);
    for (int s = 0; s < 6; ++s) {
        ASSERT_TRUE(OneExited(pr[s + 1])) << s;
        const QStringList end = pr[s + 1].With(QStringLiteral("end"));
        ASSERT_EQ(end.size(), 1);
        EXPECT_TRUE(end[0].startsWith(QStringLiteral("interrupted "))) << end[0].toStdString();
        EXPECT_NE(end[0], QStringLiteral("interrupted -"));
        EXPECT_LT(pr[s + 1].endedAt - pr[0].endedAt, 20000) << s;
    }
    const auto results = Results(0);
    ASSERT_EQ(results.size(), 6u);
    for (const auto& [s, r] : results) {
        EXPECT_TRUE(r.second.Questions[0].Finished) << s;
        EXPECT_EQ(r.second.Questions[0].Right(), AnswersRight(s, 0)) << s;
    }
}

// Two teachers' class quizzes at once on one root: each student is in the
// one of its teacher, and nothing mixes.
TEST(ClassQuizLab, TwoClassQuizzesAtOnceNeverMix) {
    ClassRoot root;
    QList<QStringList> args{Teacher(0, QStringLiteral("Физика/Оптика"), 4),
                            Teacher(1, QStringLiteral("Химия"), 4)};
    for (int s = 0; s < 8; ++s) args << Student(s, s % 2);
    const std::vector<Program> pr = RunClass(root, args);
    for (const Program& p : pr) ASSERT_TRUE(OneExited(p));
    EXPECT_EQ(pr[0].With(QStringLiteral("count")).size(), 3);
    EXPECT_EQ(pr[1].With(QStringLiteral("count")).size(), 2);
    for (int t : {0, 1}) {
        for (const QString& c : pr[t].With(QStringLiteral("count"))) EXPECT_EQ(c.section(' ', 1, 1), "4");
        const auto results = Results(t);
        ASSERT_EQ(results.size(), 4u);
        for (const auto& [s, r] : results) {
            EXPECT_EQ(s % 2, t);
            EXPECT_EQ(r.second.Questions.size(), t == 0 ? 3 : 2);
        }
    }
    EXPECT_NE(pr[0].With(QStringLiteral("folder")), pr[1].With(QStringLiteral("folder")));
}
