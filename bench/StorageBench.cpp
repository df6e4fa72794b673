// Package export/import of a 300 MB catalogue and reading 20,000 result files,
// each measured in the same run against a plain copy (or plain read) of the
// same bytes. Every benchmark reports vs_floor (its time over the floor's) and
// peak_rss_mb (the process's peak resident memory during the benchmark).
//
// A computer lab on one storage root: 30 programs (processes) ending attempts
// begun in the same second at once, until all 30 result files are on disk,
// against the same 30 processes writing the same files with plain atomic
// saves under names of their own; and one change of a registry of 5,000
// students under its lock (the file read again, changed, written), against
// writing the same registry whole without lock or reading; and the same
// change after another program registered a student.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"

#include "storage/GlobalPath.h"
#include "storage/Package.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::PeakRssMb;
using BenchSupport::ResetPeakRss;
using BenchSupport::Seconds;

constexpr qint64 MiB = 1 << 20;

void CopyBytes(const QString& from, QFile& to, QByteArray& buffer) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) std::abort();
    qint64 got;
    while ((got = in.read(buffer.data(), buffer.size())) > 0)
        if (to.write(buffer.constData(), got) != got) std::abort();
}

// One temporary storage root with a teacher catalogue of about 300 MB.
struct Catalogue {
    QTemporaryDir dir;
    QStringList files;  // relative to the teacher folder
    qint64 bytes = 0;

    QString Root() const { return dir.path() + "/source"; }
    QString Teacher(const QString& name) const { return Root() + "/teacher/" + name; }
    QString Pac() const { return dir.path() + "/catalogue.pac"; }

    Catalogue() {
        SetGlobalPathOverride(Root());
        std::mt19937_64 rnd(42);
        QByteArray block(MiB, '\0');
        for (qsizetype i = 0; i + 8 <= block.size(); i += 8) {
            const quint64 v = rnd();
            memcpy(block.data() + i, &v, 8);
        }
        int serial = 0;
        const auto put = [&](const QString& rel, qint64 size) {
            const QString path = Teacher("A") + "/" + rel;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            for (qint64 left = size; left > 0; left -= MiB) {
                block[0] = char(++serial);  // no two blocks alike
                f.write(block.constData(), std::min(left, MiB));
            }
            files << rel;
            bytes += size;
        };
        // 4 topics x 2 subtopics x (5 mp3 of 6 MiB, 15 jpg of 512 KiB, 20 slides).
        for (int t = 0; t < 4; ++t) {
            for (int s = 0; s < 2; ++s) {
                const QString folder = QStringLiteral("Тема %1/Подтема %2/").arg(t).arg(s);
                for (int i = 0; i < 5; ++i) put(folder + QStringLiteral("Трек %1.d.mp3").arg(i), 6 * MiB);
                for (int i = 0; i < 15; ++i) put(folder + QStringLiteral("Слайд %1.d.jpg").arg(i), MiB / 2);
                for (int i = 0; i < 20; ++i) {
                    const QString rel = folder + QStringLiteral("Слайд %1.d").arg(i);
                    QFile f(Teacher("A") + "/" + rel);
                    f.open(QIODevice::WriteOnly);
                    f.write(QStringLiteral("2\r\n1\r\nТекст слайда %1\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n")
                                .arg(i)
                                .toUtf8());
                    files << rel;
                    bytes += f.size();
                }
            }
        }
    }
    ~Catalogue() { SetGlobalPathOverride(QString()); }
};

Catalogue& TheCatalogue() {
    static Catalogue c;
    return c;
}

// The floor of export: every catalogue file copied into one file.
// With sync, the copy is also flushed to the disk, as the package writer does.
double FloorConcatenate(const Catalogue& c, bool sync) {
    const QString out = c.dir.path() + "/floor.bin";
    QByteArray buffer(MiB, '\0');
    const auto t0 = Clock::now();
    {
        QFile to(out);
        if (!to.open(QIODevice::WriteOnly)) std::abort();
        for (const QString& rel : c.files) CopyBytes(c.Teacher("A") + "/" + rel, to, buffer);
        if (sync && (!to.flush() || ::fdatasync(to.handle()) != 0)) std::abort();
    }
    const auto t1 = Clock::now();
    QFile::remove(out);
    return Seconds(t0, t1);
}

// The floor of import: every catalogue file copied to a file of its own.
double FloorCopyFiles(const Catalogue& c, bool sync) {
    const QString base = c.dir.path() + "/floorcopy";
    QByteArray buffer(MiB, '\0');
    const auto t0 = Clock::now();
    for (const QString& rel : c.files) {
        const QString target = base + "/" + rel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile to(target);
        if (!to.open(QIODevice::WriteOnly)) std::abort();
        CopyBytes(c.Teacher("A") + "/" + rel, to, buffer);
        if (sync && (!to.flush() || ::fdatasync(to.handle()) != 0)) std::abort();
    }
    const auto t1 = Clock::now();
    QDir(base).removeRecursively();
    return Seconds(t0, t1);
}

void Report(benchmark::State& state, double subject, double floor, qint64 bytes, double syncedFloor = 0) {
    state.counters["vs_floor"] = subject / floor;
    if (syncedFloor > 0) state.counters["vs_synced_floor"] = subject / syncedFloor;
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.SetBytesProcessed(bytes * state.iterations());
}

void BM_PackageExport(benchmark::State& state) {
    Catalogue& c = TheCatalogue();
    SetGlobalPathOverride(c.Root());
    FloorConcatenate(c, false);  // warm the page cache for both
    ResetPeakRss();
    double subject = 0, floor = 0, synced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += FloorConcatenate(c, false);
        synced += FloorConcatenate(c, true);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        TPackage::ExportPac("A", c.Pac());
        subject += Seconds(t0, Clock::now());
    }
    Report(state, subject, floor, c.bytes, synced);
}

void BM_PackageImport(benchmark::State& state) {
    Catalogue& c = TheCatalogue();
    SetGlobalPathOverride(c.Root());
    if (!QFileInfo::exists(c.Pac())) TPackage::ExportPac("A", c.Pac());
    ResetPeakRss();
    double subject = 0, floor = 0, synced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += FloorCopyFiles(c, false);
        synced += FloorCopyFiles(c, true);
        QDir(c.Teacher("B")).removeRecursively();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        TPackage::ImportPac("B", c.Pac());
        subject += Seconds(t0, Clock::now());
    }
    Report(state, subject, floor, c.bytes, synced);
}

// 20,000 result files of three teachers in one storage root.
struct Results {
    QTemporaryDir dir;
    TStudents students;
    qint64 bytes = 0;
    QString Folder() const { return dir.path() + "/source/student"; }
    Results() {
        QDir().mkpath(Folder());
        for (int i = 0; i < 300; ++i)
            students.List.append({QStringLiteral("Ученик %1").arg(i), QString::number(i % 2 + 1),
                                  QStringLiteral("%1А").arg(5 + i % 7)});
        for (int i = 0; i < 20000; ++i) {
            const QDateTime begin = QDateTime(QDate(2024, 9, 1), QTime(8, 0)).addSecs(i * 97);
            QFile f(Folder() + "/" + begin.toString("yyyy-MM-dd hh-mm-ss") + ".sv");
            f.open(QIODevice::WriteOnly);
            f.write(QStringLiteral("%1\r\n%2\r\nФизика/Оптика %3\r\n%4\r\n%5\r\n10\r\n%6\r\n")
                        .arg(i % 300)
                        .arg(i % 3)
                        .arg(i % 12)
                        .arg(begin.addSecs(600).toString("yyyy-MM-dd hh-mm-ss"))
                        .arg(i % 31)
                        .arg(i % 11)
                        .toUtf8());
            bytes += f.size();
        }
    }
};

void BM_LoadVictorinaResults(benchmark::State& state) {
    static Results r;
    SetGlobalPathOverride(r.dir.path() + "/source");
    BenchSupport::FloorReadFiles(r.Folder());  // warm the page cache for both
    ResetPeakRss();
    double subject = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += BenchSupport::FloorReadFiles(r.Folder());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        TVictorinaResults results;
        results.LoadVictorinaResults(r.students, 1);
        subject += Seconds(t0, Clock::now());
        if (results.Count() == 0) state.SkipWithError("no results read");
    }
    Report(state, subject, floor, r.bytes);
    SetGlobalPathOverride(QString());
}

// ---- a lab on one storage root -------------------------------------------------

constexpr int LabPrograms = 30;

// Forks n programs that each wait for the start, then run write(i) and end;
// returns the seconds from the start until the last one ended (its file on
// disk). A program that fails ends the benchmark.
double RunAtOnce(int n, const std::function<void(int)>& write) {
    int go[2];
    if (::pipe(go) != 0) std::abort();
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0) std::abort();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 1) std::_Exit(3);
            try {
                write(i);
            } catch (...) {
                std::_Exit(1);
            }
            std::_Exit(0);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    const std::string all(size_t(n), 'g');
    const auto t0 = Clock::now();
    if (::write(go[1], all.data(), all.size()) != ssize_t(all.size())) std::abort();
    for (pid_t pid : children) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
    }
    const auto t1 = Clock::now();
    ::close(go[1]);
    return Seconds(t0, t1);
}

QStringList ResultLines(int student) {
    return {QString::number(student),
            QStringLiteral("0"),
            QStringLiteral("Физика/Оптика"),
            QStringLiteral("2025-03-05 14-10-00"),
            QStringLiteral("3"),
            QStringLiteral("10"),
            QStringLiteral("7")};
}

// 30 attempts begun in the same second end at once, each in a program of its
// own: every file takes its name exclusively (" (2)" ... " (30)").
void BM_LabAttemptsAtOnce(benchmark::State& state) {
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/source");
    const QString folder = root + QStringLiteral("/student");
    SetGlobalPathOverride(root);
    QDir().mkpath(folder);
    const QDateTime begin(QDate(2025, 3, 5), QTime(14, 7, 9));
    double subject = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += RunAtOnce(LabPrograms, [&](int i) {
            TextFile::WriteLines(folder + QStringLiteral("/плоский %1.sv").arg(i), ResultLines(i));
        });
        if (QDir(folder).entryList(QDir::Files).size() != LabPrograms) std::abort();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        state.ResumeTiming();
        subject += RunAtOnce(LabPrograms, [&](int i) {
            TStudentVictorina attempt;
            attempt.Clock = [begin] { return begin; };
            attempt.BeginTime = begin;
            attempt.StudentID = i;
            attempt.TeacherID = 0;
            attempt.Tema = QStringLiteral("Физика");
            attempt.Podtema = QStringLiteral("Оптика");
            attempt.EndVictorina();
        });
        state.PauseTiming();
        if (QDir(folder).entryList(QDir::Files).size() != LabPrograms)
            state.SkipWithError("results lost");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        state.ResumeTiming();
    }
    state.counters["vs_floor"] = subject / floor;
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1000.0;
    state.counters["ms"] = subject / double(state.iterations()) * 1000.0;
    SetGlobalPathOverride(QString());
}

// One change of a registry of 5,000 students under its lock: a student's
// record replaced in place (back and forth, so the file keeps its size),
// against writing the whole registry without lock or reading (the save the
// program made before the lock). 0: the file as this program last wrote it
// (one teacher registering a class); 1: replaced by another program since,
// so it is read again (the floor is that program's save).
// The floor of both: the registry's lines saved as a registry's save writes
// them (leftovers left to the sweep), without lock or reading.
void SaveRegistryPlainly(const QString& file, const QStringList& lines) {
    TextFile::WriteBytes(file, TextFile::JoinLines(lines), TextFile::TLeftovers::LeftToSweep);
}

// Renames the first student to renamedName, or back when it already is: the
// change the registry benchmarks time.
bool ToggleFirstName(TStudents& students, const TStudent& first, const QString& renamedName, bool renamed) {
    const QString& from = renamed ? renamedName : first.StudentName;
    const QString& to = renamed ? first.StudentName : renamedName;
    return students.ReplaceAndSave(from, first.StudentGroup, first.StudentClass, to, first.StudentGroup,
                                   first.StudentClass);
}

void BM_RegistryChangeLocked(benchmark::State& state) {
    const bool elsewhere = state.range(0) == 1;
    QTemporaryDir dir;
    SetGlobalPathOverride(dir.path() + QStringLiteral("/source"));
    TStudents students;
    for (int i = 0; i < 5000; ++i)
        students.List.append({QStringLiteral("Ученик Школьный %1").arg(i),
                              QString::number(i % 2 + 1), QStringLiteral("%1А").arg(5 + i % 7)});
    students.Save();
    students = TStudents();
    students.Load();
    const QString file = TStudents::FileName();
    const QString plain = elsewhere ? file : file + QStringLiteral("-unlocked");
    const TStudent first = students.GetById(0);
    const QString renamedName = first.StudentName + QStringLiteral(" 2");
    QStringList lines;
    for (const TStudent& s : students.List)
        lines << s.StudentName << s.StudentGroup << s.StudentClass;
    double subject = 0, floor = 0;
    bool renamed = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The floor: the registry as it now is, written whole.
        lines[0] = renamed ? renamedName : first.StudentName;
        const auto f0 = Clock::now();
        SaveRegistryPlainly(plain, lines);
        floor += Seconds(f0, Clock::now());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const bool changed = ToggleFirstName(students, first, renamedName, renamed);
        subject += Seconds(t0, Clock::now());
        if (!changed) state.SkipWithError("the change was not made");
        renamed = !renamed;
    }
    state.counters["vs_floor"] = subject / floor;
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1000.0;
    state.counters["ms"] = subject / double(state.iterations()) * 1000.0;
    SetGlobalPathOverride(QString());
}

// The same change after another program of the lab registered a student:
// it wrote the file whole, one record longer, so every change here comes
// after the file grew. Against writing the whole registry (as it then is)
// without lock or reading: the file that only grew is read on from where
// this program last knew it.
void BM_RegistryChangeAfterOther(benchmark::State& state) {
    QTemporaryDir dir;
    SetGlobalPathOverride(dir.path() + QStringLiteral("/source"));
    TStudents students;
    for (int i = 0; i < 5000; ++i)
        students.List.append({QStringLiteral("Ученик Школьный %1").arg(i),
                              QString::number(i % 2 + 1), QStringLiteral("%1А").arg(5 + i % 7)});
    students.Save();
    students = TStudents();
    students.Load();
    TStudents other;
    other.Load();
    const QString plain = TStudents::FileName() + QStringLiteral("-unlocked");
    const TStudent first = students.GetById(0);
    const QString renamedName = first.StudentName + QStringLiteral(" 2");
    double subject = 0, floor = 0;
    bool renamed = false;
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!other.AddAndSave(QStringLiteral("Новенький %1").arg(serial++), QStringLiteral("1"),
                              QStringLiteral("5А")))
            state.SkipWithError("the other program's registration was not made");
        // The floor: the registry as the change leaves it, written whole.
        QStringList lines;
        lines.reserve(other.Count() * 3);
        for (const TStudent& s : other.List) lines << s.StudentName << s.StudentGroup << s.StudentClass;
        lines[0] = renamed ? first.StudentName : renamedName;
        const auto f0 = Clock::now();
        SaveRegistryPlainly(plain, lines);
        floor += Seconds(f0, Clock::now());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const bool changed = ToggleFirstName(students, first, renamedName, renamed);
        subject += Seconds(t0, Clock::now());
        if (!changed || students.Count() != other.Count())
            state.SkipWithError("the change was not made on what the other program wrote");
        renamed = !renamed;
    }
    state.counters["vs_floor"] = subject / floor;
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1000.0;
    state.counters["ms"] = subject / double(state.iterations()) * 1000.0;
    SetGlobalPathOverride(QString());
}

}  // namespace

BENCHMARK(BM_LabAttemptsAtOnce)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_RegistryChangeLocked)
    ->ArgName("elsewhere")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->UseRealTime();
BENCHMARK(BM_RegistryChangeAfterOther)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_PackageExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PackageImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadVictorinaResults)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
