// The question analysis of one quiz over a school year: 20,000 attempts of 20
// questions each, every result with its answers beside it. The analysis (its
// answers read, the rows computed) against a plain read of the same answer
// files' bytes in the same run (vs_floor); and one new attempt arriving while
// the analysis is open: the look at the result folder, the new result and its
// answers read, the rows computed again (update_ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/time.h>

#include <random>

#include "BenchSupport.h"

#include "quiz/QuestionAnalysis.h"
#include "storage/GlobalPath.h"
#include "storage/Users.h"
#include "storage/VictorinaAnswers.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;

constexpr int AttemptCount = 20000;
constexpr int QuestionsPerAttempt = 20;
const QString Quiz = QStringLiteral("Физика/Оптика");

// Writes one attempt of a student as a result file and its answers.
void WriteAttempt(const QString& folder, const QString& name, int student, std::mt19937& rnd) {
    TVictorinaAnswers a;
    a.ResultName = name + QStringLiteral(".sv");
    a.StudentID = student;
    a.TeacherID = 0;
    a.TemaPodtema = Quiz;
    a.BeginTime = QStringLiteral("2025-01-01 10-00-00");
    a.EndTime = QStringLiteral("2025-01-01 10-20-00");
    const int skill = int(rnd() % 100);
    for (int q = 0; q < QuestionsPerAttempt; ++q) {
        TAnsweredQuestion x;
        x.Slide = QStringLiteral("Вопрос %1.v").arg(q + 1);
        x.Text = QStringLiteral("Какой из ответов на вопрос номер %1 о преломлении света верен?").arg(q + 1);
        for (int v = 1; v <= 4; ++v) x.Variants[v] = QStringLiteral("Вариант ответа %1").arg(v);
        x.GoodAnswer[1 + q % 4] = true;
        x.Finished = rnd() % 50 != 0;
        if (x.Finished) {
            if (int(rnd() % 100) < skill)
                x.Answers = x.GoodAnswer;
            else
                x.Answers[1 + int(rnd() % 4)] = true;
        }
        x.Seconds = double(rnd() % 900) / 10.0;
        a.Questions.append(x);
    }
    const QString result = folder + QLatin1Char('/') + a.ResultName;
    QFile f(result);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(QStringLiteral("%1\r\n0\r\n%2\r\n%3\r\n20\r\n%4\r\n%5\r\n")
                .arg(student)
                .arg(Quiz, a.EndTime)
                .arg(QuestionsPerAttempt)
                .arg(a.GoodAnswerCount())
                .toUtf8());
    f.close();
    QFile c(TVictorinaAnswers::CompanionOf(result));
    if (!c.open(QIODevice::WriteOnly)) std::abort();
    c.write(a.ToJson());
}

struct Year {
    QTemporaryDir dir;
    TStudents students;
    TVictorinaResults results;

    QString Root() const { return dir.path() + "/source"; }
    QString Folder() const { return Root() + "/student"; }

    Year() {
        std::mt19937 rnd(11);
        for (int i = 0; i < 600; ++i)
            students.List.append({QStringLiteral("Ученик %1").arg(i), QString::number(1 + i % 2),
                                  QStringLiteral("%1А").arg(5 + i % 7)});
        QDir().mkpath(Folder());
        for (int i = 0; i < AttemptCount; ++i)
            WriteAttempt(Folder(),
                         QDateTime(QDate(2024, 9, 1), QTime(8, 0)).addSecs(qint64(i) * 797).toString("yyyy-MM-dd hh-mm-ss"),
                         int(rnd() % 600), rnd);
        SetGlobalPathOverride(Root());
        results.LoadVictorinaResults(students, 0);
        SetGlobalPathOverride(QString());
        if (results.Count() != AttemptCount) std::abort();
    }
};

Year& TheYear() {
    static Year y;
    return y;
}

// The floor: the answer files of the results read whole, plainly.
double FloorReadAnswers(const TVictorinaResults& results) {
    const auto t0 = Clock::now();
    qint64 total = 0;
    for (const TVictorinaFile& r : results.VictorinaFiles) {
        QFile f(TVictorinaAnswers::CompanionOf(r.FileName));
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        total += f.readAll().size();
    }
    benchmark::DoNotOptimize(total);
    return Seconds(t0, Clock::now());
}

void BM_QuestionAnalysis(benchmark::State& state) {
    Year& y = TheYear();
    FloorReadAnswers(y.results);  // the page cache warmed for both
    double subject = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += FloorReadAnswers(y.results);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        TQuestionAnalysisFeed feed;
        feed.SetFilter({Quiz, QString(), QString()});
        feed.Update(y.results);
        const QList<TQuestionStat> rows = feed.Analysis().Rows();
        subject += Seconds(t0, Clock::now());
        if (rows.size() != QuestionsPerAttempt || feed.Analysis().AttemptsWithAnswers() != AttemptCount)
            state.SkipWithError("the analysis lost attempts");
    }
    const double n = double(state.iterations());
    state.counters["ms"] = subject / n * 1000.0;
    state.counters["floor_ms"] = floor / n * 1000.0;
    state.counters["vs_floor"] = subject / floor;
}

void AgeFolder(const QString& folder) {
    timeval t[2];
    gettimeofday(&t[0], nullptr);
    t[0].tv_sec -= 60;
    t[1] = t[0];
    if (::utimes(QFile::encodeName(folder).constData(), t) != 0) std::abort();
}

// One attempt ends on some computer of the lab while the analysis is open:
// the open view's look at the result folder finds it, reads it and its
// answers, and computes the rows again.
void BM_QuestionAnalysisLiveUpdate(benchmark::State& state) {
    Year& y = TheYear();
    SetGlobalPathOverride(y.Root());
    TVictorinaResults results;
    results.LoadVictorinaResults(y.students, 0);
    TQuestionAnalysisFeed feed;
    feed.SetFilter({Quiz, QString(), QString()});
    feed.Update(results);
    AgeFolder(y.Folder());
    results.UpdateVictorinaResults(y.students, 0);
    std::mt19937 rnd(5);
    double update = 0, resultsPart = 0, feedPart = 0, rowsPart = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteAttempt(y.Folder(), QStringLiteral("2030-01-01 00-00-00 (%1)").arg(++n), int(rnd() % 600), rnd);
        AgeFolder(y.Folder());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const bool looked = results.UpdateVictorinaResults(y.students, 0);
        const auto t1 = Clock::now();
        const bool changed = looked && feed.Update(results);
        const auto t2 = Clock::now();
        const QList<TQuestionStat> rows = feed.Analysis().Rows();
        const auto t3 = Clock::now();
        update += Seconds(t0, t3);
        resultsPart += Seconds(t0, t1);
        feedPart += Seconds(t1, t2);
        rowsPart += Seconds(t2, t3);
        benchmark::DoNotOptimize(rows.data());
        if (!changed || feed.Analysis().AttemptsWithAnswers() != AttemptCount + n)
            state.SkipWithError("the new attempt was missed");
    }
    for (int i = 1; i <= n; ++i) TVictorinaResults::Delete(y.Folder() + QStringLiteral("/2030-01-01 00-00-00 (%1).sv").arg(i));
    const double per = 1000.0 / double(state.iterations());
    state.counters["update_ms"] = update * per;
    // Its parts: the results' look at the folder, the analysis, the rows.
    state.counters["results_ms"] = resultsPart * per;
    state.counters["analysis_ms"] = feedPart * per;
    state.counters["rows_ms"] = rowsPart * per;
    SetGlobalPathOverride(QString());
}

}  // namespace

BENCHMARK(BM_QuestionAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_QuestionAnalysisLiveUpdate)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
