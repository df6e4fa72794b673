#include "storage/SafeSave.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"

namespace {

// QSaveFile's temporary name: the target's name, ".", six ASCII letters.
constexpr int SuffixLength = 7;

bool HasTempSuffix(const QString& fileName) {
    const qsizetype n = fileName.size();
    if (n <= SuffixLength || fileName[n - SuffixLength] != QLatin1Char('.')) return false;
    for (qsizetype i = n - SuffixLength + 1; i < n; ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    }
    return true;
}

// Whether the file was last changed at least olderThanSecs ago. A time in the
// future (another computer's clock) counts as recent.
bool Untouched(const QFileInfo& info, qint64 olderThanSecs) {
    if (olderThanSecs <= 0) return true;
    const QDateTime changed = info.lastModified();
    return changed.isValid() && changed.secsTo(QDateTime::currentDateTime()) >= olderThanSecs;
}

}  // namespace

namespace SafeSave {

bool IsTempOf(const QString& fileName, const QString& targetName) {
    return !targetName.isEmpty() && fileName.size() == targetName.size() + SuffixLength &&
           fileName.startsWith(targetName) && HasTempSuffix(fileName);
}

bool IsStaleTempName(const QString& fileName) {
    if (!HasTempSuffix(fileName)) return false;
    const QString target = fileName.chopped(SuffixLength);
    static const char* const Registries[] = {"teachers", "students", "adminpass"};
    for (const char* r : Registries)
        if (target == QLatin1String(r)) return true;
    static const char* const Extensions[] = {".d", ".v", ".g", ".jpg", ".mp3", ".sv", ".sva", ".pac"};
    for (const char* e : Extensions) {
        const QLatin1String ext(e);
        if (target.size() > ext.size() && target.endsWith(ext)) return true;
    }
    return false;
}

bool Commit(QSaveFile& f) {
    // Not committed, the temporary file goes with f; errorString() names the
    // failed write.
    return f.flush() && f.commit();
}

void RemoveStaleTempFiles(const QString& target, qint64 olderThanSecs) {
    const QFileInfo info(target);
    const QString name = info.fileName();
    if (name.isEmpty()) return;
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (IsTempOf(it.fileName(), name) && Untouched(it.fileInfo(), olderThanSecs))
            QFile::remove(it.filePath());
    }
}

void RemoveStaleTempFiles(const QStringList& targets, qint64 olderThanSecs) {
    QHash<QString, QSet<QString>> byFolder;
    for (const QString& target : targets) {
        const QFileInfo info(target);
        if (!info.fileName().isEmpty()) byFolder[info.absolutePath()].insert(info.fileName());
    }
    for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
        QDirIterator it(folder.key(), QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            if (name.size() > SuffixLength && HasTempSuffix(name) && folder->contains(name.chopped(SuffixLength)) &&
                Untouched(it.fileInfo(), olderThanSecs))
                QFile::remove(it.filePath());
        }
    }
}

bool Busy(int err) { return err == EBUSY || err == ETXTBSY; }

namespace {

// Runs op until it succeeds, fails otherwise than by a busy file, or about a
// second has passed; 0 or the last errno.
template <class Op>
int WhileBusy(Op op) {
    const QDeadlineTimer deadline(1000);
    for (int pause = 1;; pause = std::min(pause * 2, 20)) {
        if (op() == 0) return 0;
        const int err = errno;
        if (!Busy(err) || deadline.hasExpired()) return err;
        QThread::msleep(pause);
    }
}

}  // namespace

int RemoveClosed(const QByteArray& path) {
    const int err = WhileBusy([&] { return ::unlink(path.constData()); });
    return err == ENOENT ? 0 : err;
}

int RenameClosed(const QByteArray& from, const QByteArray& to) {
    return WhileBusy([&] { return ::rename(from.constData(), to.constData()); });
}

namespace {
const QLatin1String StagingPrefix(".staging-");
constexpr int StagingSuffixLength = 6;
}  // namespace

QString StagingFolderTemplate() {
    return GetGlobalPath() + QLatin1Char('/') + StagingPrefix + QString(StagingSuffixLength, QLatin1Char('X'));
}

bool IsStagingFolderName(const QString& folderName) {
    if (folderName.size() != StagingPrefix.size() + StagingSuffixLength || !folderName.startsWith(StagingPrefix))
        return false;
    for (qsizetype i = StagingPrefix.size(); i < folderName.size(); ++i) {
        const char16_t c = folderName[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    }
    return true;
}

void WriteStaged(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        throw TStorageError(path, QStringLiteral("Не удалось записать файл"), f.errorString());
    // The disk starts on it now, while the next files are made, so the flush
    // at the end has little left to wait for.
    ::sync_file_range(f.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    f.close();
    if (f.error() != QFileDevice::NoError)
        throw TStorageError(path, QStringLiteral("Не удалось записать файл"), f.errorString());
}

void FlushStaging(const QString& folder) {
    // One flush of the file system instead of one per file: a file system
    // writes back all of its files at the cost of about one of them.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    const QString reason = ok ? QString() : QString::fromLocal8Bit(::strerror(errno));
    if (fd >= 0) ::close(fd);
    if (!ok) throw TStorageError(folder, QStringLiteral("Не удалось записать файлы на диск"), reason);
}

}  // namespace SafeSave

int SweepStaleTempFiles(qint64 olderThanSecs) {
    const QString root = GetGlobalPath();
    if (!QFileInfo(root).isDir()) return 0;
    int removed = 0;
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : folders)
        if (SafeSave::IsStagingFolderName(f.fileName()) && !f.isSymLink() &&
            Untouched(f, olderThanSecs) && QDir(f.filePath()).removeRecursively())
            ++removed;
    // Symbolic links are not followed: only the storage root's own tree is swept.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (SafeSave::IsStaleTempName(it.fileName()) && !it.fileInfo().isSymLink() &&
            Untouched(it.fileInfo(), olderThanSecs) && QFile::remove(it.filePath()))
            ++removed;
    }
    return removed;
}
