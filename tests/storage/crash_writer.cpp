// The child of the crash-safety test: writes generations of files below a
// storage root until it is killed.
//   crash_writer ROOT TRIAL FIRST-GENERATION
// Prints "ready" once it is about to write, and each finished generation's
// number; a write error ends it with status 1.
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "CrashWorkload.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash_writer ROOT TRIAL FIRST-GENERATION\n");
        return 2;
    }
    SetGlobalPathOverride(QString::fromLocal8Bit(argv[1]));
    const int trial = std::atoi(argv[2]);
    qint64 g = std::atoll(argv[3]);
    CrashWorkload::TWriter writer(trial);
    std::printf("ready\n");
    std::fflush(stdout);
    // Ends on its own after a while should the kill never come.
    for (int n = 0; n < 2000; ++n, ++g) {
        try {
            writer.Write(g);
        } catch (const TStorageError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(g));
        std::fflush(stdout);
    }
    return 0;
}
