// A rubber-band move on a full HD board (what the previous shape covered
// restored from the snapshot, then the shape drawn) against the floor: a plain
// copy of a full HD image. Both are timed in the same loop; vs_floor is their
// ratio.
//
// The same on a 4K board (3840 x 2160), against a plain copy of a 4K image: a
// 400 x 300 rectangle moved about (small), and one covering the whole board
// (full).

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>

#include "board/BoardLogic.h"
#include "board/PaintSurface.h"

namespace {

using Clock = std::chrono::steady_clock;

// Moves the shape started on s to posAt(i) at each step, timing the move and a
// plain copy of an image of the board's size, and reports both and their ratio.
template <class PosAt>
void TimeMovesAgainstCopy(benchmark::State& state, TPaintSurface& s, QSize board, PosAt posAt) {
    QImage floorSrc(board, QImage::Format_RGB32);
    floorSrc.fill(Qt::white);
    QImage floorDst(board, QImage::Format_RGB32);

    double moveNs = 0, floorNs = 0;
    int i = 0;
    for (auto _ : state) {
        const QPoint pos = posAt(i++);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(s.PaintMouseMove(pos));
        const auto t1 = Clock::now();
        CopyPixels(floorDst, floorSrc);
        benchmark::DoNotOptimize(floorDst.constBits());
        const auto t2 = Clock::now();
        moveNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        floorNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["move_us"] = moveNs / n / 1000.0;
    state.counters["floor_us"] = floorNs / n / 1000.0;
    state.counters["vs_floor"] = moveNs / floorNs;
}

void BM_RubberBandMove(benchmark::State& state) {
    TPaintSurface s;
    s.DrawClear(QSize(1920, 1080));
    s.PaintTool = TPaintTool{TPaintToolType(state.range(0)), 0x403226, 10};
    s.StartStroke(QPoint(300, 200));
    TimeMovesAgainstCopy(state, s, QSize(1920, 1080),
                         [](int i) { return QPoint(1200 + (i & 63), 700 + ((i >> 3) & 31)); });
}

BENCHMARK(BM_RubberBandMove)
    ->ArgName("tool")
    ->Arg(ptLine)
    ->Arg(ptVector)
    ->Arg(ptRectangle)
    ->Arg(ptFillRectangle)
    ->Arg(ptEllipse)
    ->Arg(ptFillEllipse)
    ->Unit(benchmark::kMicrosecond);

enum ShapeExtent { SmallShape = 0, WholeBoard = 1 };

void BM_RubberBand4K(benchmark::State& state, ShapeExtent extent) {
    const QSize board(3840, 2160);
    TPaintSurface s;
    s.DrawClear(board);
    s.PaintTool = TPaintTool{ptRectangle, 0x403226, 10};
    const bool whole = extent == WholeBoard;
    const QPoint start = whole ? QPoint(0, 0) : QPoint(1700, 900);
    s.StartStroke(start);
    TimeMovesAgainstCopy(state, s, board, [&](int i) {
        // The far corner wanders a few pixels, as a hand does.
        const QPoint wobble(i & 7, (i >> 3) & 3);
        return whole ? QPoint(board.width() - 1, board.height() - 1) - wobble : start + QPoint(400, 300) - wobble;
    });
}

BENCHMARK_CAPTURE(BM_RubberBand4K, small, SmallShape)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RubberBand4K, full, WholeBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
