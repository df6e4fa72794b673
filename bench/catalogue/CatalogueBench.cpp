// Listing a topic of 300 picture slides (1600 x 1200 JPEG each) with their
// thumbnails, against the floor: decoding the same 300 pictures in full, one
// after another, in the same run. vs_floor is the ratio of the processor time
// this thread spent on each: both are pure decoding work on one thread, and on
// a machine busy with other work the wall-clock ratio (vs_floor_wall, also
// reported) swings with whatever else runs during either half.
//
// Two kinds of picture: a board drawing (gradient, shapes, strokes) with a
// photograph pasted over a quarter of it, and a photograph whose grain covers
// the whole frame. Grain makes the compressed data large, and reading that
// data is work a reduced decode cannot skip, so the second is the harder case.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <random>

#include "BenchSupport.h"

#include "catalogue/CatalogueLogic.h"
#include "storage/GlobalPath.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;

constexpr int SlideCount = 300;

enum PictureKind { BoardWithPhoto = 0, GrainyPhoto = 1 };

QByteArray MakeJpeg(int seed, PictureKind kind) {
    std::mt19937 rnd(seed);
    QImage img(1600, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, 1200);
    sky.setColorAt(0, QColor::fromHsv(int(rnd() % 360), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(int(rnd() % 360), 200, 90));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(int(rnd() % 360), 150, 200, 160));
        p.drawEllipse(QPointF(rnd() % 1600, rnd() % 1200), 20 + rnd() % 200, 20 + rnd() % 150);
    }
    for (int i = 0; i < 40; ++i) {
        p.setPen(QPen(QColor::fromHsv(int(rnd() % 360), 255, 120), 3 + rnd() % 20, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(rnd() % 1600, rnd() % 1200), QPointF(rnd() % 1600, rnd() % 1200));
    }
    p.end();
    const QRect grain = kind == GrainyPhoto ? img.rect() : QRect(800, 0, 800, 600);
    for (int y = grain.top(); y <= grain.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = grain.left(); x <= grain.right(); ++x) {
            const int n = int(rnd() % 17) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 75);
    return bytes;
}

// A storage root whose teacher "A" has a topic of 300 picture slides.
struct PictureTopic {
    QTemporaryDir dir;
    QStringList pictures;
    double meanKb = 0;
    QString Root() const { return dir.path() + "/source"; }
    explicit PictureTopic(PictureKind kind) {
        const QString folder = Root() + QStringLiteral("/teacher/A/Картины");
        QDir().mkpath(folder);
        QList<QByteArray> jpegs;
        for (int i = 0; i < 10; ++i) jpegs << MakeJpeg(i, kind);
        const QByteArray slide = QStringLiteral("2\r\n1\r\nТекст\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n").toUtf8();
        for (int i = 0; i < SlideCount; ++i) {
            const QString base = folder + QStringLiteral("/Слайд %1.d").arg(i, 3, 10, QLatin1Char('0'));
            QFile s(base);
            if (!s.open(QIODevice::WriteOnly) || s.write(slide) != slide.size()) std::abort();
            QFile j(base + ".jpg");
            if (!j.open(QIODevice::WriteOnly)) std::abort();
            j.write(jpegs[i % jpegs.size()]);
            meanKb += jpegs[i % jpegs.size()].size() / 1024.0 / SlideCount;
            pictures << base + ".jpg";
        }
    }
};

// Time on the wall and on this thread's processor clock.
struct Times {
    double wall = 0;
    double cpu = 0;
    Times& operator+=(const Times& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

template <class F>
Times Measure(F&& work) {
    const double c0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    work();
    return {Seconds(t0, Clock::now()), ThreadCpuSeconds() - c0};
}

// The floor: each picture read whole into memory, as the list reads it, and
// decoded at full size.
void DecodeAll(const QStringList& pictures) {
    for (const QString& path : pictures) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage img = reader.read();
        if (img.size() != QSize(1600, 1200)) std::abort();
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_ListPictureSlides(benchmark::State& state) {
    static PictureTopic topics[2] = {PictureTopic(BoardWithPhoto), PictureTopic(GrainyPhoto)};
    PictureTopic& topic = topics[state.range(0)];
    SetGlobalPathOverride(topic.Root());
    DecodeAll(topic.pictures);  // warm the page cache for both
    Times subject, floor;
    for (auto _ : state) {
        state.PauseTiming();
        floor += Measure([&] { DecodeAll(topic.pictures); });
        state.ResumeTiming();
        TListContent list;
        subject += Measure([&] {
            list = LoadListEntries(QStringLiteral("A"), QStringLiteral("Картины"), QString(), mTeacherDemonstration);
        });
        if (list.Entries.size() != SlideCount || list.Thumbnails.size() != SlideCount)
            state.SkipWithError("not every slide listed");
    }
    const double n = double(state.iterations());
    state.counters["vs_floor"] = subject.cpu / floor.cpu;
    state.counters["vs_floor_wall"] = subject.wall / floor.wall;
    state.counters["list_ms"] = subject.wall / n * 1000.0;
    state.counters["floor_ms"] = floor.wall / n * 1000.0;
    state.counters["picture_kb"] = topic.meanKb;
    SetGlobalPathOverride(QString());
}

}  // namespace

BENCHMARK(BM_ListPictureSlides)->ArgName("grainy")->Arg(BoardWithPhoto)->Arg(GrainyPhoto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
