// A stand-in for the command-line media player in tests. It appends one line to
// the file named by LEKTAVIA_FAKE_PLAYER_LOG: its process id, then each
// argument, all separated by tabs. Then it stays alive until it is terminated
// (at most a minute, so a crashed test leaves nothing behind).
// With LEKTAVIA_FAKE_PLAYER_HANG=1 it ignores the request to end and has to be
// killed, like a hung player.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* hang = std::getenv("LEKTAVIA_FAKE_PLAYER_HANG");
    if (hang && std::strcmp(hang, "1") == 0)
        std::signal(SIGTERM, SIG_IGN);

    if (const char* logPath = std::getenv("LEKTAVIA_FAKE_PLAYER_LOG")) {
        std::string line = std::to_string(static_cast<long>(getpid()));
        for (int i = 1; i < argc; ++i) {
            line += '\t';
            line += argv[i];
        }
        line += '\n';
        // One write of the whole line, so lines of several players never mix.
        const int fd = open(logPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
            close(fd);
        }
    }

    for (int i = 0; i < 600; ++i)
        usleep(100 * 1000);
    return 0;
}
