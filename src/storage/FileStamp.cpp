#include "storage/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>

namespace {

qint64 Ms(const struct statx_timestamp& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; }

}  // namespace

TFileStamp TFileStamp::Of(const QString& path) {
    TFileStamp s;
    s.Known = true;
    // A network file system answers from its client's cache for a while;
    // another computer's change of the shared file must show at once, so the
    // look goes to the server (a local file system has nothing to fetch).
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_FORCE_SYNC,
                STATX_SIZE | STATX_MTIME | STATX_CTIME, &st) != 0) {
        s.Racy = false;
        return s;
    }
    s.Exists = true;
    s.Size = qint64(st.stx_size);
    s.Modified = Ms(st.stx_mtime);
    s.Changed = Ms(st.stx_ctime);
    // A time ahead of the clock (another computer's) is as racy as a recent
    // one. Only the content's time counts: every write here replaces the
    // file, which sets both.
    s.Racy = QDateTime::currentMSecsSinceEpoch() - s.Modified < GranularityMs;
    return s;
}

bool TFileStamp::Unchanged(const TFileStamp& now) const {
    return Known && !Racy && now.Known && Exists == now.Exists && Size == now.Size &&
           Modified == now.Modified && Changed == now.Changed;
}
