// A school year of quiz results, 20,000 result files of one teacher: loading
// them into the results view, sorting the view by each column (a header
// click) and grouping the statistics by class, subgroup and quiz. Sorting and
// grouping are measured in the same run against a plain std::sort of the same
// column's strings (vs_floor); loading against a plain read of the files.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>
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
    QTemporaryDir dir;
    TStudents students;
    TVictorinaResults results;

    QString Root() const { return dir.path() + "/source"; }
    QString Folder() const { return Root() + "/student"; }

    Year() {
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
        for (int i = 0; i < ResultCount; ++i) {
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
        if (results.Count() != ResultCount) std::abort();
    }
};

Year& TheYear() {
    static Year y;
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
void BM_LoadResults(benchmark::State& state) {
    Year& y = TheYear();
    SetGlobalPathOverride(y.Root());
    BenchSupport::FloorReadFiles(y.Folder());  // warm the page cache for both
    double subject = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += BenchSupport::FloorReadFiles(y.Folder());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        TVictorinaResults results;
        results.LoadVictorinaResults(y.students, 0);
        TStatTable table;
        table.ShowResultsView(results);
        subject += Seconds(t0, Clock::now());
        if (table.RowCount() != ResultCount + 1) state.SkipWithError("results lost");
    }
    Report(state, subject, floor);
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

}  // namespace

BENCHMARK(BM_LoadResults)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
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
