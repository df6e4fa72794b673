// A school year of quiz results, 20,000 result files of one teacher: loading
// them into the results view (and five years, 100,000 files, whose load is
// also set against the load of 20,000 in the same run: vs_20000), sorting the view by each column (a header
// click) and grouping the statistics by class, subgroup and quiz. Sorting and
// grouping are measured in the same run against a plain std::sort of the same
// column's strings (vs_floor); loading against a plain read of the files.
// The look at the result folder that the open results view makes every few
// seconds (results of the other computers of a lab): with the folder as it
// was, against one plain look at the folder; with one new result, against a
// plain readdir of the folder and a read of the new file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"

#include "quiz/ResultsLogic.h"
#include "storage/GlobalPath.h"
#include "storage/Users.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;

constexpr int ResultCount = 20000;

struct Year {
    const int count;
    QTemporaryDir dir;
    TStudents students;
    TVictorinaResults results;

    QString Root() const { return dir.path() + "/source"; }
    QString Folder() const { return Root() + "/student"; }

    explicit Year(int resultCount) : count(resultCount) {
        std::mt19937 rnd(7);
        const QStringList surnames{"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Волков",
                                   "Соколов", "Лебедев", "Козлов", "Новиков", "Морозов", "Егоров", "Павлов",
                                   "Степанов", "Николаев", "Орлов", "Андреев", "Макаров", "Захаров"};
        const QStringList names{"Александр", "Мария", "Дмитрий", "Анна", "Иван", "Елена", "Пётр",
                                "Ольга", "Сергей", "Татьяна", "Артём", "Юлия", "Никита", "Софья", "Кирилл"};
        for (int i = 0; i < 600; ++i)
            students.List.append({surnames[int(rnd() % surnames.size())] + ' ' + names[int(rnd() % names.size())] +
                                      QStringLiteral(" %1").arg(i),
                                  QString::number(1 + rnd() % 2),
                                  QString::number(5 + rnd() % 7) + QStringList{"А", "Б", "В"}[int(rnd() % 3)]});
        QDir().mkpath(Folder());
        for (int i = 0; i < count; ++i) {
            const QDateTime begin = QDateTime(QDate(2024, 9, 1), QTime(8, 0)).addSecs(qint64(i) * 797);
            const int quiz = int(rnd() % 40);
            const int questions = 5 + quiz % 11;
            QFile f(Folder() + "/" + begin.toString("yyyy-MM-dd hh-mm-ss") + ".sv");
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            f.write(QStringLiteral("%1\r\n0\r\nТема %2/Подтема %3\r\n%4\r\n%5\r\n%6\r\n%7\r\n")
                        .arg(rnd() % 600)
                        .arg(quiz / 4)
                        .arg(quiz % 4)
                        .arg(begin.addSecs(60 * (1 + rnd() % 30)).toString("yyyy-MM-dd hh-mm-ss"))
                        .arg(rnd() % 31)
                        .arg(questions)
                        .arg(rnd() % (questions + 1))
                        .toUtf8());
        }
        SetGlobalPathOverride(Root());
        results.LoadVictorinaResults(students, 0);
        SetGlobalPathOverride(QString());
        if (results.Count() != count) std::abort();
    }
};

Year& TheYear() {
    static Year y(ResultCount);
    return y;
}

Year& FiveYears() {
    static Year y(5 * ResultCount);
    return y;
}

// The floor: a plain std::sort of a copy of the column's strings, in load order.
double FloorSort(const QList<TVictorinaFile>& results, int column) {
    std::vector<QString> keys;
    keys.reserve(size_t(results.size()));
    for (const TVictorinaFile& f : results) keys.push_back(ResultRow(f)[column]);
    const auto t0 = Clock::now();
    std::sort(keys.begin(), keys.end());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(keys.data());
    return Seconds(t0, t1);
}

void Report(benchmark::State& state, double subject, double floor) {
    const double n = double(state.iterations());
    state.counters["ms"] = subject / n * 1000.0;
    state.counters["floor_ms"] = floor / n * 1000.0;
    state.counters["vs_floor"] = subject / floor;
}

// Reading the files and showing the results view (sorted by name).
double LoadAndShow(benchmark::State& state, const Year& y) {
    SetGlobalPathOverride(y.Root());
    const auto t0 = Clock::now();
    TVictorinaResults results;
    results.LoadVictorinaResults(y.students, 0);
    TStatTable table;
    table.ShowResultsView(results);
    const double took = Seconds(t0, Clock::now());
    if (table.RowCount() != y.count + 1) state.SkipWithError("results lost");
    return took;
}

void BM_LoadResults(benchmark::State& state) {
    Year& y = state.range(0) == ResultCount ? TheYear() : FiveYears();
    const bool large = y.count > ResultCount;
    BenchSupport::FloorReadFiles(y.Folder());  // warm the page cache for both
    if (large) BenchSupport::FloorReadFiles(TheYear().Folder());
    double subject = 0, floor = 0, small = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += BenchSupport::FloorReadFiles(y.Folder());
        if (large) small += LoadAndShow(state, TheYear());
        state.ResumeTiming();
        subject += LoadAndShow(state, y);
    }
    Report(state, subject, floor);
    if (large) state.counters["vs_20000"] = subject / small;
    SetGlobalPathOverride(QString());
}

// A header click in the results view: the rows sorted by one column.
void BM_SortResults(benchmark::State& state) {
    const int column = int(state.range(0));
    TStatTable table;
    table.ShowResultsView(TheYear().results);
    double subject = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += FloorSort(TheYear().results.VictorinaFiles, column);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        table.HeaderClick(column);
        subject += Seconds(t0, Clock::now());
        benchmark::DoNotOptimize(table.Row(0).constData());
    }
    Report(state, subject, floor);
}

// A header click in the statistics view: the results grouped by one column,
// against sorting that column's strings of all results.
void BM_GroupResults(benchmark::State& state) {
    const int column = int(state.range(0));
    const int resultsColumn = column == 0 ? 2 : column == 1 ? 3 : 4;  // class, subgroup, quiz
    TStatTable table;
    table.ShowStatisticsView(TheYear().results);
    double subject = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += FloorSort(TheYear().results.VictorinaFiles, resultsColumn);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        table.HeaderClick(column);
        subject += Seconds(t0, Clock::now());
        if (table.RowCount() < 2) state.SkipWithError("no groups");
    }
    state.counters["groups"] = table.RowCount() - 1;
    Report(state, subject, floor);
}

// Sets the folder's times a minute back: a folder left alone for a while, as
// the look finds it between two results.
void AgeFolder(const QString& folder) {
    timeval t[2];
    gettimeofday(&t[0], nullptr);
    t[0].tv_sec -= 60;
    t[1] = t[0];
    if (::utimes(QFile::encodeName(folder).constData(), t) != 0) std::abort();
}

// The floor of a look at an unchanged folder: one plain look at it.
double FloorLook(const QString& folder) {
    const auto t0 = Clock::now();
    const QFileInfo info(folder);
    benchmark::DoNotOptimize(info.lastModified());
    return Seconds(t0, Clock::now());
}

// The floor of a look that finds one new file: the folder's entries read
// plainly (readdir, names kept as they come) and that file read.
double FloorListAndRead(const QString& folder, const QString& file) {
    const auto t0 = Clock::now();
    std::vector<std::string> names;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d) std::abort();
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    benchmark::DoNotOptimize(f.readAll());
    benchmark::DoNotOptimize(names.data());
    return Seconds(t0, Clock::now());
}

// The look of the open results view at the folder (every few seconds):
// 0, nothing new; 1, one new result; 2, one new result and the view refilled
// (sorted by name), which is all the window does on it (its floor adds a
// plain sort of the name column). The second argument is the number of
// result files in the folder.
void BM_LiveCheck(benchmark::State& state) {
    const int kind = int(state.range(0));
    Year& y = state.range(1) == ResultCount ? TheYear() : FiveYears();
    SetGlobalPathOverride(y.Root());
    TVictorinaResults results;
    results.LoadVictorinaResults(y.students, 0);
    TStatTable table;
    table.ShowResultsView(results);
    AgeFolder(y.Folder());
    results.UpdateVictorinaResults(y.students, 0);
    double subject = 0, floor = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString file;
        if (kind > 0) {
            file = y.Folder() + QStringLiteral("/2030-01-01 00-00-00 (%1).sv").arg(++n);
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            f.write("7\r\n0\r\nТема 1/Подтема 1\r\n2030-01-01 00-10-00\r\n10\r\n8\r\n5\r\n");
            f.close();
            AgeFolder(y.Folder());
        }
        floor += kind == 0 ? FloorLook(y.Folder()) : FloorListAndRead(y.Folder(), file);
        // Refilling the view sorts it again: a plain sort of the name column too.
        if (kind == 2) floor += FloorSort(results.VictorinaFiles, 1);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const bool changed = results.UpdateVictorinaResults(y.students, 0);
        if (changed && kind == 2) table.ShowResults(results);
        subject += Seconds(t0, Clock::now());
        if (changed != (kind > 0)) state.SkipWithError("the look missed the folder's state");
    }
    for (int i = 1; i <= n; ++i)
        QFile::remove(y.Folder() + QStringLiteral("/2030-01-01 00-00-00 (%1).sv").arg(i));
    if (kind == 2 && table.RowCount() != y.count + n + 1) state.SkipWithError("results lost");
    Report(state, subject, floor);
    SetGlobalPathOverride(QString());
}

}  // namespace

BENCHMARK(BM_LiveCheck)
    ->ArgNames({"new", "files"})
    ->ArgsProduct({{0, 1, 2}, {ResultCount}})
    ->Args({0, 5 * ResultCount})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();
BENCHMARK(BM_LoadResults)->Arg(ResultCount)->Arg(5 * ResultCount)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SortResults)->ArgName("column")->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_GroupResults)->ArgName("by")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
