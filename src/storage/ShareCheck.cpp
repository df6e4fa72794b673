/*
 * Finds out which file operations a shared storage root keeps, so that programs on several
 * computers do not overwrite each other's work there. ProbeShareRules makes three hidden probe
 * files in the folder, tries an exclusive create, hard links, a no-replace rename, a replace by
 * rename and a removal on them, and then removes them. The mount table's file system type then
 * overrides the exclusive create for a client known to lack it. MissingForSharing turns the result
 * into Russian phrases, and CheckShareRules throws with them.
 */
#include "storage/ShareCheck.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "storage/SafeSave.h"
#include "storage/StorageError.h"

namespace {

// A probe file's name: hidden, never a name the program stores.
QByteArray ProbeBase(const QString& folder) {
    // The three probe files add "a", "b" and "c" to this name.
    QString name = folder + QStringLiteral("/.lektavia-probe-");
    for (int i = 0; i < 8; ++i) {
        const int r = int(QRandomGenerator::system()->bounded(36));
        // r from 0 to 25 gives a letter and 26 to 35 a digit: r = 30 gives '4'.
        name += QLatin1Char(char(r < 26 ? 'a' + r : '0' + r - 26));
    }
    return QFile::encodeName(name);
}

// Makes path exclusively, holding one byte, closed; 0 or the errno.
int CreateExclusive(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const bool written = ::write(fd, "1", 1) == 1;
    // errno is kept before close can change it; a short write that set no errno reports EIO.
    const int err = errno;
    return ::close(fd) == 0 && written ? 0 : (err ? err : EIO);
}

bool Exists(const QByteArray& path) { return ::access(path.constData(), F_OK) == 0; }

// Mount points in the mount table escape blanks and the like as \ooo.
QString Unescaped(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "\040" becomes byte 32, a space; a backslash without three more characters after it, or
        // followed by non-octal ones, is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int c = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(c);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QFile::decodeName(out);
}

}  // namespace

QString FileSystemTypeOf(const QString& path) {
    // A symbolic link is resolved to the real path, so it matches the mount points; a missing path
    // gives an empty result.
    const QString where = QFileInfo(path).canonicalFilePath();
    if (where.isEmpty()) return QString();
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) return QString();
    QString best;
    QString type;
    // "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw"
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // The optional fields vary in number, so the type is found as the field after "-".
        const qsizetype dash = f.indexOf("-");
        if (f.size() < 5 || dash < 0 || dash + 1 >= f.size()) continue;
        const QString mount = Unescaped(f[4]);
        // The appended '/' keeps "/mnt/a" from holding "/mnt/ab".
        const bool holds = where == mount || mount == QLatin1String("/") ||
                           where.startsWith(mount + QLatin1Char('/'));
        // The last of equal mount points is the one on top.
        if (holds && mount.size() >= best.size()) {
            best = mount;
            type = QString::fromUtf8(f[dash + 1]);
        }
    }
    return type;
}

TShareRules ProbeShareRules(const QString& folder) {
    TShareRules rules;
    const QByteArray base = ProbeBase(folder);
    const QByteArray a = base + "a", b = base + "b", c = base + "c";
    if (const int err = CreateExclusive(a))
        throw TStorageError(folder, QStringLiteral("Не удалось записать файл в папке"),
                            QString::fromLocal8Bit(std::strerror(err)));
    // A second exclusive create of the existing a must be refused.
    rules.ExclusiveCreate = CreateExclusive(a) != 0;
    if (::link(a.constData(), b.constData()) == 0) {
        // The second link onto the now-taken b must fail.
        rules.Link = ::link(a.constData(), b.constData()) != 0;
        ::unlink(b.constData());
    }
    if (CreateExclusive(c) == 0) {
        // c must stay when a is taken and move to the free b; then it goes back to c for the
        // replace test.
        if (::renameat2(AT_FDCWD, c.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) != 0 &&
            Exists(c) &&
            ::renameat2(AT_FDCWD, c.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) {
            rules.RenameNoReplace = true;
            ::rename(b.constData(), c.constData());
        }
        // The replace counts only when c is gone afterwards.
        rules.ReplaceByRename = ::rename(c.constData(), a.constData()) == 0 && !Exists(c);
    }
    rules.RemoveClosed = ::unlink(a.constData()) == 0 && !Exists(a);
    // ENOENT counts as success, so files already gone pass; failures are ignored.
    for (const QByteArray& p : {a, b, c}) SafeSave::RemoveClosed(p);
    const QString type = FileSystemTypeOf(folder);
    if (type == QLatin1String("fuse.smbnetfs")) {
        rules.ExclusiveCreate = false;
        rules.NotExclusiveClient = QStringLiteral("smbnetfs");
    }
    return rules;
}

QStringList MissingForSharing(const TShareRules& r) {
    QStringList missing;
    if (!r.NotExclusiveClient.isEmpty())
        missing << QStringLiteral("отказывать в создании файла, который уже есть (клиент %1 создает "
                                  "файл заново, даже если его только что создал другой компьютер)")
                       .arg(r.NotExclusiveClient);
    else if (!r.ExclusiveCreate)
        missing << QStringLiteral("отказывать в создании файла, который уже есть");
    if (!r.RemoveClosed) missing << QStringLiteral("удалять закрытый файл");
    if (!r.ReplaceByRename) missing << QStringLiteral("заменять файл переименованием");
    // Without a link or a no-replace rename, a name is reserved by exclusive create and then
    // replaced, which needs both of those rules.
    if (!r.Link && !r.RenameNoReplace && !(r.ExclusiveCreate && r.ReplaceByRename))
        missing << QStringLiteral("переименовывать файл, не заменяя чужой");
    return missing;
}

void CheckShareRules(const QString& root) {
    const QStringList missing = MissingForSharing(ProbeShareRules(root));
    if (missing.isEmpty()) return;
    throw TStorageError(
        root, QStringLiteral("В этой папке компьютеры могут затереть записи друг друга"),
        QStringLiteral("Файловая система этой папки не умеет ") + missing.join(QStringLiteral("; ")) +
            QStringLiteral(".\nПодключите общую папку по SMB клиентом ядра (cifs) с обычными "
                           "параметрами, по NFS или через sshfs с параметром dir_cache=no."));
}
