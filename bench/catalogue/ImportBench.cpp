// Importing a lecture of 100 pages as slides for a 1920 x 1080 board frame,
// against the floor: the same pages drawn with QPdfDocument and saved as JPEG
// files (quality 75) in a plain loop, in the same run. The import does more
// than the floor only in what a slide needs beyond its picture: the page's
// first line of text, the slide file, the white ground under the page, and
// gathering the files aside and moving them in at the end.
//
// vs_floor is the ratio of the wall-clock times, taken in turns (floor then
// import, import then floor, ...) so that other work on the machine and the
// order fall on both alike; vs_floor_cpu is the ratio of the processor time
// of this thread.
// peak_rss_mb is the process's peak resident memory during the imports alone
// (the peak is reset before each). The same lecture at 500 pages (one run)
// shows that it stays flat however many pages a file has: one page is in
// memory at a time.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <ctime>
#include <fstream>
#include <random>
#include <string>

#include "BenchSupport.h"

#include "catalogue/LectureImport.h"
#include "storage/GlobalPath.h"
#include "storage/Tema.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::PeakRssMb;
using BenchSupport::ResetPeakRss;
using BenchSupport::Seconds;

const QSize Frame(1920, 1080);

// A lecture: 16:9 pages with a title, a few lines of text, a chart of bars and
// a photograph-like picture (a gradient with grain).
void WriteLecture(const QString& path, int pageCount) {
    std::mt19937 rnd(7);
    QImage photo(480, 320, QImage::Format_RGB32);
    {
        QPainter p(&photo);
        QLinearGradient g(0, 0, 480, 320);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(220, 170, 60));
        p.fillRect(photo.rect(), g);
    }
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int n = int(rnd() % 21) - 10;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    QPdfWriter w(path);
    w.setResolution(72);
    w.setPageLayout(QPageLayout(QPageSize(QSizeF(960, 540), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter p(&w);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(36);
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(20);
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0) w.newPage();
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(title);
        p.setPen(Qt::black);
        p.drawText(QPointF(48, 70), QStringLiteral("Лекция 7. Электрический ток, часть %1").arg(i + 1));
        p.setFont(body);
        for (int k = 0; k < 8; ++k)
            p.drawText(QPointF(60, 130 + 34 * k),
                       QStringLiteral("• Закон Ома для участка цепи: I = U / R, пример %1.%2").arg(i + 1).arg(k + 1));
        for (int b = 0; b < 6; ++b) {
            const double h = 40 + double(rnd() % 140);
            p.fillRect(QRectF(60 + 50 * b, 500 - h, 36, h), QColor::fromHsv(int(rnd() % 360), 160, 200));
        }
        p.drawImage(QRectF(560, 150, 360, 240), photo);
    }
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Times {
    double wall = 0;
    double cpu = 0;
};

template <class F>
void Measure(Times& into, F&& work) {
    const double c0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    work();
    into.wall += Seconds(t0, Clock::now());
    into.cpu += ThreadCpuSeconds() - c0;
}

// The floor: every page drawn at the frame's size and saved as a JPEG file.
void RenderAndSave(const QString& pdf, const QString& out) {
    QDir().mkpath(out);
    QPdfDocument doc;
    if (doc.load(pdf) != QPdfDocument::Error::None) std::abort();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QImage img = doc.render(i, Frame);
        if (!img.save(out + QStringLiteral("/%1.jpg").arg(i), "JPG", 75)) std::abort();
    }
}

void BM_ImportPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lecture.pdf"));
    WriteLecture(pdf, int(state.range(0)));
    const QString root = dir.filePath(QStringLiteral("source"));
    SetGlobalPathOverride(root);
    const TImportTarget target{QStringLiteral("A"), QStringLiteral("Физика"), QString(), Frame};
    TTema::Add(target.Teacher, target.Tema, QString());
    const QString floorOut = dir.filePath(QStringLiteral("floor"));
    RenderAndSave(pdf, floorOut);  // warms the caches for both
    Times subject, floor;
    double peak = 0;
    qint64 bytes = 0;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(floorOut).removeRecursively();
        TTema::Delete(target.Teacher, target.Tema, QString());
        TTema::Add(target.Teacher, target.Tema, QString());
        const bool floorFirst = turn++ % 2 == 0;
        if (floorFirst) Measure(floor, [&] { RenderAndSave(pdf, floorOut); });
        ResetPeakRss();
        state.ResumeTiming();
        Measure(subject, [&] {
            TPdfPages pages(pdf, QStringLiteral("lecture.pdf"));
            QList<TImportPage> list;
            for (int i = 0; i < pages.Count(); ++i)
                list << TImportPage{i, ImportedSlideName(QStringLiteral("lecture"), i + 1, pages.Count())};
            if (!WriteImportedSlides(pages, list, target)) std::abort();
        });
        state.PauseTiming();
        peak = std::max(peak, PeakRssMb());
        if (!floorFirst) Measure(floor, [&] { RenderAndSave(pdf, floorOut); });
        bytes = 0;
        for (const QFileInfo& f : QDir(TTema::Path(target.Teacher, target.Tema, QString())).entryInfoList(QDir::Files))
            bytes += f.size();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["vs_floor"] = subject.wall / floor.wall;
    state.counters["vs_floor_cpu"] = subject.cpu / floor.cpu;
    state.counters["import_ms"] = subject.wall / n * 1000.0;
    state.counters["floor_ms"] = floor.wall / n * 1000.0;
    state.counters["peak_rss_mb"] = peak;
    state.counters["slides_mb"] = double(bytes) / (1024.0 * 1024.0);
    SetGlobalPathOverride(QString());
}

}  // namespace

BENCHMARK(BM_ImportPdf)->ArgName("pages")->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_ImportPdf)->ArgName("pages")->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
