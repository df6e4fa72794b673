#pragma once

#include <csignal>
#include <sys/resource.h>

// The process may write no file beyond limit bytes while this lives: a full
// disk or a spent quota, on any file system. A write past it fails instead of
// ending the process.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) {
        FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        const rlimit capped{limit, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = SIG_DFL;
};
