#pragma once
// What the benchmarks share: the clock, and the plain read of a folder's files
// that stands as the floor of every benchmark that reads stored files.
#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace BenchSupport {

// Starts a fresh peak-memory window (Linux: resets VmHWM to the current RSS).
inline void ResetPeakRss() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

// The peak resident memory since the last reset, in MiB; -1 where unknown.
inline double PeakRssMb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Reads every file of the folder whole, as plainly as it can be done.
inline double FloorReadFiles(const QString& folder) {
    const auto t0 = Clock::now();
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        total += f.readAll().size();
    }
    benchmark::DoNotOptimize(total);
    return Seconds(t0, Clock::now());
}

}  // namespace BenchSupport
