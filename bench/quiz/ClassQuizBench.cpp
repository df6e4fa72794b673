// A class quiz's propagation through the files of a local storage root: the
// teacher's program here, 30 students' programs (class_quiz_actor) looking at
// the state file every poll interval. Per question, from the teacher's "next
// question" to each student's program seeing it, and from each answer given
// to the teacher's program counting it (the same computer's clock on both
// sides). Reported: the 95th percentiles of both (p95_next_ms,
// p95_answer_ms) and the larger of them less the poll interval
// (p95_over_poll_ms), and that larger one against the poll interval, the
// least a look every interval can promise (vs_poll).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "quiz/ClassQuizLogic.h"
#include "storage/GlobalPath.h"
#include "storage/Slide.h"
#include "storage/Users.h"

namespace {

constexpr int Students = 30;
constexpr int Questions = 5;
constexpr int PollMs = 250;

double P95(std::vector<qint64> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))]);
}

void BM_ClassQuizPropagation(benchmark::State& state) {
    std::vector<qint64> next, answer;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/source");
        QDir().mkpath(root);
        SetGlobalPathOverride(root);
        TTeachers teachers;
        teachers.AddAndSave(QStringLiteral("Иванов"), QStringLiteral("Физика"), QStringLiteral("p"));
        for (int i = 0; i < Questions; ++i) {
            TSlide s;
            s.ClearAndSetType(stVictorina);
            s.Text = QStringLiteral("Вопрос %1").arg(i);
            s.Variants[1] = QStringLiteral("да");
            s.Variants[2] = QStringLiteral("нет");
            s.GoodAnswer[1] = true;
            s.SaveToFile(QStringLiteral("Иванов"), QStringLiteral("Физика"), QString(), QStringLiteral("q%1").arg(i),
                         QStringLiteral(".v"));
        }
        TClassQuizTeacher t;
        t.Timing.PollMs = PollMs;
        if (!t.Start(teachers, 0, QStringLiteral("Физика"))) state.SkipWithError("no quiz");
        t.Run();
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int s = 0; s < Students; ++s) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral(CLASS_QUIZ_ACTOR),
                     {root, QStringLiteral("student"), QString::number(s), QStringLiteral("0"),
                      QStringLiteral("poll=%1").arg(PollMs), QStringLiteral("answer=2000")});
            ps.push_back(std::move(p));
        }
        for (auto& p : ps) {
            while (!p->canReadLine() && p->waitForReadyRead(30000)) {
            }
            p->readLine();
            p->write("go 0\n");
            p->waitForBytesWritten(30000);
        }
        auto until = [](const std::function<bool()>& done, int ms) {
            QElapsedTimer c;
            c.start();
            while (!done() && c.elapsed() < ms) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QThread::msleep(1);
            }
        };
        until([&] { return t.Joined().size() >= Students; }, 60000);
        std::map<std::pair<int, int>, qint64> counted;  // (question, student) -> when counted
        std::map<int, qint64> opened;
        QObject::connect(&t, &TClassQuizTeacher::Changed, [&] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            for (int q = 0; q < Questions; ++q)
                for (int s : t.Answers(q).keys()) counted.emplace(std::make_pair(q, s), now);
        });
        while (true) {
            const qint64 at = QDateTime::currentMSecsSinceEpoch();
            if (!t.NextQuestion()) break;
            opened[t.Question()] = at;
            until([&] { return t.Phase() == TClassPhase::Reveal; }, 60000);
        }
        t.End();
        until([&] { return t.ResultsSettled(); }, 60000);
        for (auto& p : ps) {
            p->waitForFinished(30000);
            for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = l.split(' ');
                if (f.size() != 3) continue;
                const int q = f[1].toInt();
                const qint64 when = f[2].toLongLong();
                if (f[0] == "saw" && opened.count(q)) next.push_back(when - opened[q]);
                if (f[0] == "answered") {
                    const int s = int(&p - &ps[0]);
                    const auto it = counted.find({q, s});
                    if (it != counted.end()) answer.push_back(it->second - when);
                }
            }
        }
        SetGlobalPathOverride(QString());
    }
    const double pn = P95(next), pa = P95(answer);
    state.counters["p95_next_ms"] = pn;
    state.counters["p95_answer_ms"] = pa;
    state.counters["p95_over_poll_ms"] = std::max(pn, pa) - PollMs;
    state.counters["vs_poll"] = std::max(pn, pa) / PollMs;
    state.counters["samples"] = double(std::min(next.size(), answer.size()));
}

}  // namespace

BENCHMARK(BM_ClassQuizPropagation)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
