// One computer of a class quiz, without windows: the teacher's program or one
// student's, on a storage root shared with the others.
//
//   class_quiz_actor ROOT teacher TEACHER_ID QUIZ STUDENTS [key=value ...]
//       makes the class quiz of the teacher's quiz QUIZ ("topic/subtopic"),
//       prints "folder NAME", waits until STUDENTS joined (at most 30 s;
//       "joined N"), then puts every question before the class: "open Q",
//       and once closed (every one answered, or by hand after close=MS)
//       "count Q K V1 V2 V3 V4 V5" (answers counted, marks per variant);
//       after reveal=MS the next. Then it ends the quiz, waits for the
//       results and prints "wrote STUDENT" for each result it wrote,
//       "scores S:N ..." and "worst Q ...", and "done".
//       die=Q: kills itself (SIGKILL) die_ms after opening question Q.
//   class_quiz_actor ROOT student STUDENT_ID TEACHER_ID [key=value ...]
//       finds the running class quiz of the teacher, joins it ("joined"),
//       answers each question after a random moment of at most answer=MS:
//       the right variants when (STUDENT + Q) % 3 != 0, else variant A
//       flipped ("saw Q T" when it appears, "answered Q T" when given; T
//       the clock in milliseconds since the epoch); at the end "end ended|interrupted FILE"
//       (FILE "-" when the teacher's program wrote the result).
//       late=Q: joins only once question Q is open. die=Q: kills itself
//       (SIGKILL) on seeing question Q, before answering.
// Both first print "ready" and wait for the line "go T" on the input, then
// until the clock reads T (milliseconds since the epoch), so that all begin
// at one instant. poll=MS and stale=MS set how often the files are looked at
// and when a silent teacher's program counts as gone. A storage error ends
// it with status 1.
#include <signal.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "quiz/ClassQuizLogic.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/Users.h"

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void WaitForGo() {
    std::string line;
    std::getline(std::cin, line);
    const qint64 at = QByteArray::fromStdString(line).mid(3).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < at) {
    }
}

QMap<QString, int> Options(const QStringList& args, int from) {
    QMap<QString, int> o;
    for (int i = from; i < args.size(); ++i) {
        const int eq = args[i].indexOf(QLatin1Char('='));
        if (eq > 0) o.insert(args[i].left(eq), args[i].mid(eq + 1).toInt());
    }
    return o;
}

void Timing(TClassQuizTiming& t, const QMap<QString, int>& o) {
    t.PollMs = o.value(QStringLiteral("poll"), t.PollMs);
    t.StaleMs = o.value(QStringLiteral("stale"), t.StaleMs);
    t.ResultGraceMs = o.value(QStringLiteral("grace"), t.ResultGraceMs);
}

// Runs the event loop until done() holds, looking every few milliseconds.
bool Until(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

int Teacher(const QStringList& args) {
    const int teacherId = args[3].toInt();
    const QString quiz = args[4];
    const int students = args[5].toInt();
    const QMap<QString, int> o = Options(args, 6);
    TTeachers teachers;
    teachers.Load();
    TClassQuizTeacher t;
    Timing(t.Timing, o);
    Say(QStringLiteral("ready"));
    WaitForGo();
    if (!t.Start(teachers, teacherId, quiz)) return 1;
    t.Run();
    Say(QStringLiteral("folder ") + t.Folder().Name());
    Until([&] { return t.Joined().size() >= students; }, 30000);
    Say(QStringLiteral("joined %1").arg(t.Joined().size()));
    const int closeMs = o.value(QStringLiteral("close"), 20000);
    const int revealMs = o.value(QStringLiteral("reveal"), 100);
    const int die = o.value(QStringLiteral("die"), -1);
    while (t.NextQuestion()) {
        const int q = t.Question();
        Say(QStringLiteral("open %1").arg(q));
        if (q == die) {
            Until([] { return false; }, o.value(QStringLiteral("die_ms"), 500));
            ::raise(SIGKILL);
        }
        if (!Until([&] { return t.Phase() == TClassPhase::Reveal; }, closeMs)) t.CloseQuestion();
        const std::array<int, 6> c = t.VariantCounts();
        Say(QStringLiteral("count %1 %2 %3 %4 %5 %6 %7")
                .arg(q)
                .arg(t.Answered())
                .arg(c[1])
                .arg(c[2])
                .arg(c[3])
                .arg(c[4])
                .arg(c[5]));
        Until([] { return false; }, revealMs);
    }
    t.End();
    Until([&] { return t.ResultsSettled(); }, 60000);
    for (int s : t.WrittenForStudents()) Say(QStringLiteral("wrote %1").arg(s));
    const TClassQuizFigures f = t.Figures();
    QStringList scores, worst;
    for (auto it = f.ScoreStudents.constBegin(); it != f.ScoreStudents.constEnd(); ++it)
        scores << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    for (int q : f.Worst) worst << QString::number(q);
    Say(QStringLiteral("scores ") + scores.join(QLatin1Char(' ')));
    Say(QStringLiteral("worst ") + worst.join(QLatin1Char(' ')));
    Say(QStringLiteral("done"));
    return 0;
}

int Student(const QStringList& args) {
    const int me = args[3].toInt();
    const int teacherId = args[4].toInt();
    const QMap<QString, int> o = Options(args, 5);
    const int late = o.value(QStringLiteral("late"), -1);
    const int die = o.value(QStringLiteral("die"), -1);
    const int answerMs = o.value(QStringLiteral("answer"), 300);
    TClassQuizFinder finder;
    Timing(finder.Timing, o);
    Say(QStringLiteral("ready"));
    WaitForGo();
    TClassQuizFolder folder;
    const bool found = Until(
        [&] {
            for (const TClassQuizEntry& e : finder.Poll()) {
                if (e.Info.TeacherID != teacherId) continue;
                TClassState s;
                if (late >= 0 && (e.Folder.ReadState(s) != TClassQuizFolder::TReadState::Read ||
                                  s.Phase != TClassPhase::Question || s.Question < late))
                    continue;
                folder = e.Folder;
                return true;
            }
            QThread::msleep(finder.Timing.PollMs);
            return false;
        },
        60000);
    if (!found) return 3;
    TClassQuizStudent st;
    Timing(st.Timing, o);
    int acted = -1;
    QObject::connect(&st, &TClassQuizStudent::Changed, [&] {
        const int q = st.Question();
        if (q < 0 || q == acted || !st.CanAnswer()) return;
        acted = q;
        Say(QStringLiteral("saw %1 %2").arg(q).arg(QDateTime::currentMSecsSinceEpoch()));
        if (q == die) ::raise(SIGKILL);
        const int delay = int(QRandomGenerator::global()->bounded(answerMs + 1));
        QTimer::singleShot(delay, &st, [&st, q, me] {
            if (st.Question() != q) return;
            std::array<bool, 6> marks = st.Info().Questions[q].GoodAnswer;
            if ((me + q) % 3 == 0) marks[1] = !marks[1];
            if (st.Answer(marks))
                Say(QStringLiteral("answered %1 %2").arg(q).arg(QDateTime::currentMSecsSinceEpoch()));
        });
    });
    if (!st.Join(folder, me, QStringLiteral("Ученик %1").arg(me))) return 4;
    Say(QStringLiteral("joined"));
    st.Run();
    Until([&] { return st.EndReason() != TClassQuizStudent::TEnd::Running; }, 600000);
    Say(QStringLiteral("end %1 %2")
            .arg(st.EndReason() == TClassQuizStudent::TEnd::Interrupted ? QStringLiteral("interrupted")
                                                                        : QStringLiteral("ended"))
            .arg(st.ResultFile().isEmpty() ? QStringLiteral("-") : st.ResultFile()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: class_quiz_actor ROOT teacher|student ...\n");
        return 2;
    }
    SetGlobalPathOverride(args[1]);
    try {
        if (args[2] == QLatin1String("teacher") && args.size() >= 6) return Teacher(args);
        if (args[2] == QLatin1String("student")) return Student(args);
    } catch (const TStorageError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
