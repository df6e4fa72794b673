#include "storage/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>

namespace {

qint64 Ns(const struct statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

TFileStamp TFileStamp::Of(const QString& path) {
    TFileStamp s;
    s.Known = true;
    // A network file system answers from its client's cache for a while;
    // another computer's change of the shared file must show at once, so the
    // look goes to the server (a local file system has nothing to fetch).
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_FORCE_SYNC,
                STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_INO, &st) != 0) {
        s.Racy = false;
        return s;
    }
    s.Exists = true;
    s.Size = qint64(st.stx_size);
    s.Modified = Ns(st.stx_mtime);
    s.Changed = Ns(st.stx_ctime);
    s.Inode = st.stx_ino;
    // A time ahead of the clock (another computer's) is as recent as any.
    const bool recent = QDateTime::currentMSecsSinceEpoch() - s.Modified / 1000000 < GranularityMs;
    const bool wholeSeconds = st.stx_mtime.tv_nsec == 0;
    s.Racy = recent && (wholeSeconds || S_ISDIR(st.stx_mode));
    return s;
}

bool TFileStamp::Unchanged(const TFileStamp& now) const {
    return Known && !Racy && now.Known && Exists == now.Exists && Size == now.Size &&
           Modified == now.Modified && Changed == now.Changed && Inode == now.Inode;
}
