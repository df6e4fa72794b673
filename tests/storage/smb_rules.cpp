// A file system with the rules of an SMB file server, for the lab tests on a
// machine that has no such server: loaded into the lab's programs with
// LD_PRELOAD, it refuses what an SMB server refuses, whatever the folder.
//  - A file that any program of the lab has open is neither deleted nor
//    renamed, nor replaced by a rename ("Device or resource busy").
//  - There are no hard links, no rename that never replaces, and no unnamed
//    temporary files.
// The programs of the lab are those started with the folder
// LEKTAVIA_SMB_RULES_DIR in their environment: each leaves its process id
// there, and a file counts as open when one of them holds it.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

const char* GroupDir() {
    const char* d = std::getenv("LEKTAVIA_SMB_RULES_DIR");
    return d && *d ? d : nullptr;
}

// Whether a process of the lab has the file (device, inode) open.
bool OpenInLab(dev_t dev, ino_t ino) {
    const char* group = GroupDir();
    if (!group) return false;
    DIR* pids = ::opendir(group);
    if (!pids) return false;
    bool open = false;
    while (!open) {
        const dirent* p = ::readdir(pids);
        if (!p) break;
        if (p->d_name[0] < '0' || p->d_name[0] > '9') continue;
        char fdDir[300];
        std::snprintf(fdDir, sizeof fdDir, "/proc/%s/fd", p->d_name);
        DIR* fds = ::opendir(fdDir);
        if (!fds) continue;
        while (const dirent* f = ::readdir(fds)) {
            if (f->d_name[0] == '.') continue;
            struct stat st;
            if (::fstatat(::dirfd(fds), f->d_name, &st, 0) == 0 && st.st_dev == dev && st.st_ino == ino) {
                open = true;
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(pids);
    return open;
}

bool Busy(int dirfd, const char* path) {
    struct stat st;
    return ::fstatat(dirfd, path, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           OpenInLab(st.st_dev, st.st_ino);
}

int Refuse(int err) {
    errno = err;
    return -1;
}

struct TRegister {
    char path[4096] = {};
    TRegister() {
        if (const char* group = GroupDir()) {
            std::snprintf(path, sizeof path, "%s/%d", group, int(::getpid()));
            const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
    ~TRegister() {
        if (path[0]) ::unlink(path);
    }
} Registered;

bool Tmpfile(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

}  // namespace

extern "C" {

int unlink(const char* path) {
    if (Busy(AT_FDCWD, path)) return Refuse(EBUSY);
    return Next<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    if (!(flags & AT_REMOVEDIR) && Busy(dirfd, path)) return Refuse(EBUSY);
    return Next<int (*)(int, const char*, int)>("unlinkat")(dirfd, path, flags);
}

int rename(const char* from, const char* to) {
    if (Busy(AT_FDCWD, from) || Busy(AT_FDCWD, to)) return Refuse(EBUSY);
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (Busy(fromDir, from) || Busy(toDir, to)) return Refuse(EBUSY);
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (flags != 0) return Refuse(EINVAL);
    return renameat(fromDir, from, toDir, to);
}

int link(const char*, const char*) { return Refuse(EPERM); }

int linkat(int, const char*, int, const char*, int) { return Refuse(EPERM); }

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    if (Tmpfile(flags)) return Refuse(EOPNOTSUPP);
    return Next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    if (Tmpfile(flags)) return Refuse(EOPNOTSUPP);
    return Next<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    if (Tmpfile(flags)) return Refuse(EOPNOTSUPP);
    return Next<int (*)(int, const char*, int, ...)>("openat")(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    if (Tmpfile(flags)) return Refuse(EOPNOTSUPP);
    return Next<int (*)(int, const char*, int, ...)>("openat64")(dirfd, path, flags, mode);
}

}  // extern "C"
