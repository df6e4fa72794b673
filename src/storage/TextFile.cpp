#include "storage/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "storage/FileStamp.h"
#include "storage/SafeSave.h"
#include "storage/StorageError.h"

namespace {

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Whether a file has the name now, asked of the server: a network file
// system's client may still think a name another computer just took is free,
// and may say that it was taken by another error than EEXIST.
bool Taken(const QString& path) { return TFileStamp::Of(path).Exists; }

// The temporary file of target: its name, "." and six letters (what
// SafeSave recognises as a leftover), created exclusively and holding bytes,
// flushed to the disk. Empty, with errno set, when it could not be written.
QString WriteTemp(const QString& target, const QByteArray& bytes) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = target + QLatin1Char('.');
        for (int i = 0; i < 6; ++i) {
            const int r = int(QRandomGenerator::system()->bounded(52));
            name += QLatin1Char(char(r < 26 ? 'a' + r : 'A' + r - 26));
        }
        const QByteArray path = QFile::encodeName(name);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return QString();
        }
        qsizetype done = 0;
        bool ok = true;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += n;
        }
        ok = ok && ::fdatasync(fd) == 0;
        const int err = errno;
        ok = ::close(fd) == 0 && ok;
        if (ok) return name;
        ::unlink(path.constData());
        errno = err;
        return QString();
    }
    errno = EEXIST;
    return QString();
}

TextFile::TNewFileWay& FirstWay() {
    static TextFile::TNewFileWay way = TextFile::TNewFileWay::Link;
    return way;
}

// The errors by which a file system says it has no such operation (as
// opposed to refusing this one).
bool Unsupported(int err) {
    return err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP || err == EINVAL ||
           err == EXDEV || err == EMLINK;
}

}  // namespace

namespace TextFile {

QStringList SplitLines(const QByteArray& bytes) {
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    // Decoded as one text, keeping every further U+FEFF: only the file's own
    // mark is skipped, not a mark that begins a value (QString::fromUtf8 would
    // drop one at the start of each line it decodes).
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decode(data);
    QStringList lines;
    // A registry of thousands of lines is read at every start: the list is
    // sized once instead of growing line by line.
    lines.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

void TLineJoiner::Add(const QString& line) {
    // A file whose first value begins with U+FEFF gets a mark of its own, which
    // the reader skips; otherwise the value would lose its first character.
    if (FFirst && line.startsWith(QChar(0xFEFF))) FBytes += "\xEF\xBB\xBF";
    FFirst = false;
    FBytes += line.toUtf8();
    FBytes += "\r\n";
}

QByteArray JoinLines(const QStringList& lines) {
    TLineJoiner out;
    for (const QString& line : lines) out.Add(line);
    return out.Take();
}

QByteArray ReadBytes(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw TStorageError(fileName, QStringLiteral("Не удалось открыть файл"), f.errorString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw TStorageError(fileName, QStringLiteral("Не удалось прочитать файл"), f.errorString());
    return bytes;
}

QStringList ReadLines(const QString& fileName) { return SplitLines(ReadBytes(fileName)); }

void WriteBytes(const QString& fileName, const QByteArray& bytes, TLeftovers leftovers) {
    // A file server with the rules of SMB replaces no file that another
    // program is reading at that moment: the write is made again a little
    // later, for about a second.
    const QDeadlineTimer deadline(1000);
    for (int pause = 1;; pause = std::min(pause * 2, 20)) {
        QSaveFile f(fileName);
        if (!f.open(QIODevice::WriteOnly)) {
            // The folders are made only when the file cannot be made without
            // them: on a share every look at them is a round trip to the
            // server.
            if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
                throw TStorageError(fileName, QStringLiteral("Не удалось создать папку для файла"));
            if (!f.open(QIODevice::WriteOnly))
                throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"), f.errorString());
        }
        errno = 0;
        if (f.write(bytes) == bytes.size() && SafeSave::Commit(f)) break;
        if (!SafeSave::Busy(errno) || deadline.hasExpired())
            throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"), f.errorString());
        QThread::msleep(pause);
    }
    if (leftovers == TLeftovers::Remove) SafeSave::RemoveStaleTempFiles(fileName);
}

void WriteLines(const QString& fileName, const QStringList& lines) {
    WriteBytes(fileName, JoinLines(lines));
}

void SetFirstNewFileWay(TNewFileWay way) { FirstWay() = way; }

QString WriteNewLines(const std::function<QString(int)>& nameFor, const QStringList& lines) {
    return WriteNewBytes(nameFor, JoinLines(lines));
}

QString WriteNewBytes(const std::function<QString(int)>& nameFor, const QByteArray& bytes, int names) {
    const QString first = nameFor(1);
    if (!QDir().mkpath(QFileInfo(first).absolutePath()))
        throw TStorageError(first, QStringLiteral("Не удалось создать папку для файла"));
    const QString temp = WriteTemp(first, bytes);
    if (temp.isEmpty())
        throw TStorageError(first, QStringLiteral("Не удалось записать файл"), SystemError(errno));
    const QByteArray tempPath = QFile::encodeName(temp);
    TNewFileWay how = FirstWay();
    int err = 0;
    // A folder of many thousands of results still ends here: names are free
    // long before the bound.
    for (int n = 1; n <= names; ++n) {
        const QString candidate = nameFor(n);
        const QByteArray path = QFile::encodeName(candidate);
        // A look first spares the attempts at names long taken; the step
        // below is what decides.
        if (Taken(candidate)) continue;
        if (how == TNewFileWay::Link) {
            if (::link(tempPath.constData(), path.constData()) == 0) {
                SafeSave::RemoveClosed(tempPath);
                return candidate;
            }
            err = errno;
            // Some file systems say a taken name otherwise than by EEXIST.
            if (err == EEXIST || Taken(candidate)) continue;
            if (!Unsupported(err)) break;
            how = TNewFileWay::RenameNoReplace;
        }
        if (how == TNewFileWay::RenameNoReplace) {
            if (::renameat2(AT_FDCWD, tempPath.constData(), AT_FDCWD, path.constData(),
                            RENAME_NOREPLACE) == 0)
                return candidate;
            err = errno;
            if (err == EEXIST || Taken(candidate)) continue;
            if (!Unsupported(err)) break;
            how = TNewFileWay::ReserveThenReplace;
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            err = errno;
            if (err == EEXIST || Taken(candidate)) continue;
            break;
        }
        ::close(fd);
        // The name is ours: the whole content replaces the empty file (which
        // a reader elsewhere, taking it for a result on its way, may hold
        // open for a moment).
        err = SafeSave::RenameClosed(tempPath, path);
        if (err == 0) return candidate;
        SafeSave::RemoveClosed(path);
        break;
    }
    SafeSave::RemoveClosed(tempPath);
    throw TStorageError(first, QStringLiteral("Не удалось записать файл"),
                        err ? SystemError(err) : QString());
}

}  // namespace TextFile
