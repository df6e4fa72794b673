// Start-up: the time from launching the program to its first painted window,
// with a full school on disk (500 teachers, 5,000 students, 20,000 result
// files), against a minimal Qt Widgets window started the same way: a window
// with one line of text (vs_floor), and for comparison one with no text at all
// (vs_empty_window), which never loads a font. started_ms is the time until
// the whole window is built and the start is over.
//
// The program takes no arguments and no settings, so it is started the
// portable way: a copy of the executable in a temporary folder with the
// storage root "source" beside it. Every program runs on the offscreen
// platform and ends right after its first paint (LEKTAVIA_EXIT_AFTER_FIRST_PAINT,
// the measurement hook of src/app/main.cpp), so launch to exit is launch to the
// first painted window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "storage/GlobalPath.h"
#include "storage/Password.h"
#include "storage/Users.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int TeacherCount = 500;
constexpr int StudentCount = 5000;
constexpr int ResultCount = 20000;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "start-up bench: %s\n", what);
    std::abort();
}

// Copies an executable into folder (made), keeping it executable.
QString CopyProgram(const QString& from, const QString& folder) {
    if (!QDir().mkpath(folder)) Fail("cannot make a folder");
    const QString to = folder + "/" + QFileInfo(from).fileName();
    if (!QFile::copy(from, to)) Fail("cannot copy a program");
    QFile::setPermissions(to, QFile::permissions(from));
    return to;
}

struct School {
    QTemporaryDir dir;
    QString program;
    QString floor;

    School() {
        if (!dir.isValid()) Fail("no temporary folder");
        program = CopyProgram(QStringLiteral(LEKTAVIA_EXE), dir.path() + "/school");
        floor = CopyProgram(QStringLiteral(FLOOR_EXE), dir.path() + "/floor");
        const QString root = dir.path() + "/school/source";
        SetGlobalPathOverride(root);
        std::mt19937 rnd(11);
        // Registries as the program writes them: every password hashed (one
        // hash, with its salt, stands for all; hashing 500 would take minutes).
        const QString stored = Password::Hash(QStringLiteral("пароль"));
        TTeachers teachers;
        for (int i = 0; i < TeacherCount; ++i) {
            teachers.List.append({QStringLiteral("Учитель %1").arg(i), QStringLiteral("Предмет %1").arg(i % 17), stored});
            if (!QDir().mkpath(JoinPath({root, "teacher", teachers.List.back().TeacherName, "Тема"})))
                Fail("cannot make a teacher folder");
        }
        teachers.Save();
        TStudents students;
        for (int i = 0; i < StudentCount; ++i)
            students.List.append({QStringLiteral("Ученик %1").arg(i), QString::number(1 + i % 2),
                                  QString::number(5 + i % 7) + QStringList{"А", "Б", "В"}[i % 3]});
        students.Save();
        const QString results = JoinPath({root, "student"});
        QDir().mkpath(results);
        for (int i = 0; i < ResultCount; ++i) {
            const QDateTime begin = QDateTime(QDate(2024, 9, 1), QTime(8, 0)).addSecs(qint64(i) * 797);
            const int questions = 5 + int(rnd() % 11);
            QFile f(results + "/" + begin.toString("yyyy-MM-dd hh-mm-ss") + ".sv");
            if (!f.open(QIODevice::WriteOnly)) Fail("cannot write a result");
            f.write(QStringLiteral("%1\r\n%2\r\nТема/Подтема %3\r\n%4\r\n%5\r\n%6\r\n%7\r\n")
                        .arg(rnd() % StudentCount)
                        .arg(rnd() % TeacherCount)
                        .arg(rnd() % 4)
                        .arg(begin.addSecs(60 * (1 + rnd() % 30)).toString("yyyy-MM-dd hh-mm-ss"))
                        .arg(rnd() % 31)
                        .arg(questions)
                        .arg(rnd() % (questions + 1))
                        .toUtf8());
        }
        SetGlobalPathOverride(QString());
    }
};

School& TheSchool() {
    static School s;
    return s;
}

// Seconds from launch to exit after the first paint (or, with hook
// "LEKTAVIA_EXIT_WHEN_STARTED", after the whole start).
double Launch(const QString& program, const QStringList& args = {},
              const char* hook = "LEKTAVIA_EXIT_AFTER_FIRST_PAINT") {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(QString::fromLatin1(hook), "1");
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const auto t0 = Clock::now();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Fail("a program did not start and paint");
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Each iteration starts the two floor windows and the program, in turn; the
// reported time is the program's, the ratios those of the sums.
void BM_StartupToFirstPaint(benchmark::State& state) {
    School& s = TheSchool();
    const QStringList empty{QStringLiteral("--empty")};
    Launch(s.floor);  // warm the file cache for all
    Launch(s.floor, empty);
    Launch(s.program);
    double program = 0, floor = 0, emptyWindow = 0, started = 0;
    for (auto _ : state) {
        floor += Launch(s.floor);
        emptyWindow += Launch(s.floor, empty);
        const double p = Launch(s.program);
        program += p;
        state.SetIterationTime(p);
        state.PauseTiming();
        started += Launch(s.program, {}, "LEKTAVIA_EXIT_WHEN_STARTED");
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["vs_floor"] = program / floor;
    state.counters["vs_empty_window"] = program / emptyWindow;
    state.counters["floor_ms"] = 1000.0 * floor / n;
    state.counters["empty_window_ms"] = 1000.0 * emptyWindow / n;
    state.counters["started_ms"] = 1000.0 * started / n;
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
