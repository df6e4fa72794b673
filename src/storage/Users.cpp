#include "storage/Users.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "storage/GlobalPath.h"
#include "storage/Password.h"
#include "storage/SafeSave.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

int& LockWait() {
    static int ms = RegistryLockWaitMs;
    return ms;
}

int& LockStale() {
    static int ms = RegistryLockStaleMs;
    return ms;
}

// What this program last read or wrote of a registry file: its bytes and
// the records they hold, while they end with a whole record.
template <class R>
struct TKnownFile {
    QByteArray& Bytes;
    QList<R>& Records;
};

// A file that ends with a whole record (the only kind this program and its
// kin write) can be read on from its end when it grows.
template <class R>
void Remember(TKnownFile<R> known, const QByteArray& bytes, qsizetype lines, const QList<R>& records) {
    const bool whole = !bytes.isEmpty() && bytes.endsWith('\n') && lines == records.size() * 3;
    known.Bytes = whole ? bytes : QByteArray();
    known.Records = whole ? records : QList<R>();
}

// The registry file's bytes now; a missing file is an empty registry,
// anything else that is there must read.
QByteArray FileBytes(const QString& file) {
    return QFileInfo::exists(file) ? TextFile::ReadBytes(file) : QByteArray();
}

// The records that bytes, the registry file as it is now, hold. A file that
// only grew since it was last read or written here, every byte known still in
// its place (another program of the lab registered someone: it wrote the file
// whole, the old records first; or a file written again as it was), is
// parsed from where the known bytes end, the known records taken over and
// extended (in place, when whoever held them too, the registry's list, has
// let go of them first); any other is parsed whole. known becomes what was
// read.
template <class R, class Parse>
QList<R> RecordsOf(const QByteArray& bytes, TKnownFile<R> known, Parse parse) {
    const qsizetype old = known.Bytes.size();
    // The end of what was known is a line's end, so the rest begins a line;
    // a byte-order mark there is a value's first character, which only a
    // whole read keeps.
    if (old > 0 && bytes.size() >= old &&
        std::memcmp(bytes.constData(), known.Bytes.constData(), size_t(old)) == 0 &&
        !QByteArrayView(bytes).sliced(old).startsWith("\xEF\xBB\xBF")) {
        const QStringList added = TextFile::SplitLines(bytes.sliced(old));
        const qsizetype lines = known.Records.size() * 3 + added.size();
        QList<R> records = std::move(known.Records);
        records.append(parse(added));
        Remember(known, bytes, lines, records);
        return records;
    }
    const QStringList lines = TextFile::SplitLines(bytes);
    QList<R> records = parse(lines);
    Remember(known, bytes, lines.size(), records);
    return records;
}

// Reads the registry file into list (and known) as RecordsOf does; a failed
// read throws and leaves both as they were.
template <class R, class Parse>
void ReadInto(const QString& file, QList<R>& list, TKnownFile<R> known, Parse parse) {
    const QByteArray bytes = FileBytes(file);
    // The records known are extended, not copied, when the file grew.
    list = QList<R>();
    list = RecordsOf(bytes, known, parse);
}

// A registry value is one line of its file and records are found by position:
// a line break inside a value would shift every later record, so it becomes a
// space.
QString OneLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

QList<TTeacher> TeachersOf(const QStringList& lines) {
    QList<TTeacher> out;
    out.reserve(lines.size() / 3);
    for (qsizetype r = 0; r + 2 < lines.size(); r += 3)
        out.append({lines[r], lines[r + 1], lines[r + 2]});
    return out;
}

// The file's bytes; plain passwords are hashed in the records on the way.
QByteArray BytesOf(QList<TTeacher>& list) {
    TextFile::TLineJoiner out;
    for (TTeacher& t : list) {
        if (!Password::IsHashed(t.TeacherPass)) t.TeacherPass = Password::Hash(t.TeacherPass);
        out.Add(t.TeacherName);
        out.Add(t.TacherSubject);
        out.Add(t.TeacherPass);
    }
    return out.Take();
}

QList<TStudent> StudentsOf(const QStringList& lines) {
    QList<TStudent> out;
    out.reserve(lines.size() / 3);
    for (qsizetype r = 0; r + 2 < lines.size(); r += 3)
        out.append({lines[r], lines[r + 1], lines[r + 2]});
    return out;
}

QByteArray BytesOf(const QList<TStudent>& list) {
    TextFile::TLineJoiner out;
    for (const TStudent& s : list) {
        out.Add(s.StudentName);
        out.Add(s.StudentGroup);
        out.Add(s.StudentClass);
    }
    return out.Take();
}

QByteArray BytesOf(QList<TStudent>& list) { return BytesOf(std::as_const(list)); }

// What a lock file holds, in QLockFile's own form: the holder's process id
// and program, this computer's host name, machine id and boot id.
QByteArray LockFileContent() {
    static const QByteArray rest = [] {
        QByteArray exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toUtf8();
        if (exe.endsWith(" (deleted)")) exe.chop(10);
        return QFileInfo(QString::fromUtf8(exe)).fileName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n';
    }();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + rest;
}

// Whether a lock, as its file read, was left by a program that is gone:
// one of this computer whose process is no longer there (or is another
// program now), or one from before this computer last started. Whether a
// program of another computer is there cannot be seen from here: its lock
// goes stale by its age only.
bool HolderGone(const QByteArray& content) {
    const QList<QByteArray> f = content.split('\n');
    if (f.size() < 5) return false;  // still being written, or not of this form
    bool ok = false;
    const qint64 pid = f[0].toLongLong(&ok);
    if (!ok || pid <= 0) return false;
    const QByteArray machine = QSysInfo::machineUniqueId();
    const bool here = f[3].isEmpty() || machine.isEmpty()
                          ? f[2] == QSysInfo::machineHostName().toUtf8()
                          : f[3] == machine;
    if (!here) return false;
    if (!f[4].isEmpty() && f[4] != QSysInfo::bootUniqueId()) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    // The process id taken by another program since.
    QByteArray exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).toUtf8();
    if (exe.endsWith(" (deleted)")) exe.chop(10);
    return !exe.isEmpty() && !f[1].isEmpty() && QFileInfo(QString::fromUtf8(exe)).fileName().toUtf8() != f[1];
}

QByteArray ReadLockBytes(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return n > 0 ? QByteArray(buf, n) : QByteArray();
}

// The lock of one registry, held for the life of the object: the file
// "<registry>.lock" beside it, in QLockFile's form, made by an exclusive
// create and closed at once. Nothing of the lock stays open while it is held:
// a file server with the rules of SMB deletes no file that anyone has open,
// so a lock kept open could be neither released nor taken over.
//
// A held lock is looked at (one look at the server) until it goes; its file is
// read only once the lock has been there a while, so that the holder's
// release of a lock held for milliseconds never meets a reader. A lock left
// by a program that is gone (HolderGone; from another computer, once it is
// older than the stale bound) is taken over: whoever makes the claim file
// "<registry>.lock.takeover" (exclusively, again) removes it, after making
// sure that it is still the one found stale, and removes its claim; a claim
// left by a program killed in those milliseconds is removed when it is older
// than ClaimStaleMs. So no takeover ever removes a lock made afresh, and none
// leaves a file behind.
class TRegistryLock {
public:
    explicit TRegistryLock(const QString& file)
        : FPath(QFile::encodeName(file + QStringLiteral(".lock"))),
          FClaim(FPath + ".takeover") {
        // A change holds the lock for milliseconds: it is tried again after a
        // few.
        const QDeadlineTimer deadline(LockWait());
        bool folderMade = false;
        int refusedInARow = 0;
        for (;;) {
            if (TakeFree()) return;
            // A network file system may say that another computer made the
            // file at the same moment by another error than EEXIST: a lock
            // that is there is held, whatever the error said.
            const int err = errno;
            // The folder is made only when the lock cannot be made without it:
            // on a share every look at it is a round trip to the server.
            if (err == ENOENT && !folderMade) {
                if (!QDir().mkpath(QFileInfo(file).absolutePath()))
                    throw TStorageError(file, QStringLiteral("Не удалось создать папку для файла"));
                folderMade = true;
                continue;
            }
            const TFileStamp held = TFileStamp::Of(QFile::decodeName(FPath));
            // What will not pass is said at once; a network file system's
            // passing failure (an input/output error while another computer
            // takes the lock) is tried again while there is time. A create
            // that lost the race for the lock to another computer's can be
            // refused by what looks lasting (sshfs says "Operation not
            // permitted"), and the winner's change may be over by this look:
            // such an error is believed when it comes again at once.
            if (!held.Exists && Lasting(err)) {
                if (++refusedInARow >= 3) Refuse(file, err);
                continue;
            }
            refusedInARow = 0;
            if (held.Exists && Stale(held)) TakeOver(held);
            if (deadline.hasExpired()) {
                if (!held.Exists && err != EEXIST) Refuse(file, err);
                throw TStorageBusyError(file);
            }
            QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
        }
    }
    ~TRegistryLock() { SafeSave::RemoveClosed(FPath); }
    TRegistryLock(const TRegistryLock&) = delete;
    TRegistryLock& operator=(const TRegistryLock&) = delete;

private:
    // How long a lock is there before its file is read to see whose it is.
    static constexpr qint64 LookAfterMs = 100;
    // How old a claim is when it counts as left behind.
    static constexpr qint64 ClaimStaleMs = 3000;

    // Makes the lock file when there is none; false (errno EEXIST when it is
    // held) otherwise.
    bool TakeFree() {
        const int fd = ::open(FPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        const QByteArray content = LockFileContent();
        const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
        const int err = errno ? errno : EIO;
        if (::close(fd) == 0 && written) return true;
        SafeSave::RemoveClosed(FPath);
        errno = err == EEXIST ? EIO : err;
        return false;
    }

    static qint64 AgeMs(const TFileStamp& s) {
        return QDateTime::currentMSecsSinceEpoch() - s.Modified / 1000000;
    }

    // Whether the held lock, as stamped, is stale. What its file said is
    // kept with the stamp, so each lock is read once.
    bool Stale(const TFileStamp& held) {
        const qint64 age = AgeMs(held);
        if (age >= LockStale()) {
            FJudged = held;
            FJudgedContent = ReadLockBytes(FPath);
            return true;
        }
        if (age < LookAfterMs) return false;
        if (!(FJudged.Known && FJudged.Modified == held.Modified && FJudged.Size == held.Size &&
              FJudged.Inode == held.Inode)) {
            FJudged = held;
            FJudgedContent = ReadLockBytes(FPath);
        }
        return HolderGone(FJudgedContent);
    }

    // Removes the stale lock found (FJudged) under the claim, when it is
    // still that lock.
    void TakeOver(const TFileStamp& held) {
        const int fd = ::open(FClaim.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const TFileStamp claim = TFileStamp::Of(QFile::decodeName(FClaim));
            if (claim.Exists && AgeMs(claim) >= ClaimStaleMs) SafeSave::RemoveClosed(FClaim);
            return;
        }
        ::close(fd);
        const TFileStamp now = TFileStamp::Of(QFile::decodeName(FPath));
        if (now.Exists && now.Modified == held.Modified && now.Size == held.Size &&
            ReadLockBytes(FPath) == FJudgedContent)
            SafeSave::RemoveClosed(FPath);
        SafeSave::RemoveClosed(FClaim);
        FJudged = TFileStamp();
    }

    static bool Lasting(int err) {
        return err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT ||
               err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG;
    }
    [[noreturn]] static void Refuse(const QString& file, int err) {
        throw TStorageError(file, QStringLiteral("Не удалось записать файл"),
                            err == EACCES || err == EROFS ? QStringLiteral("Permission denied")
                            : err ? QString::fromLocal8Bit(std::strerror(err))
                                  : QString());
    }

    QByteArray FPath;
    QByteArray FClaim;
    TFileStamp FJudged;
    QByteArray FJudgedContent;
};

// One change of a registry file under its lock (see Users.h). list and stamp
// become what the file holds: what was written, or, when nothing was or the
// write failed, what was read. A failed read leaves them as they were.
template <class R, class Parse>
bool ChangeLocked(const QString& file, QList<R>& list, TFileStamp& stamp, TKnownFile<R> known,
                  const std::function<bool(QList<R>&)>& change, Parse parse) {
    // Nothing is created until something is saved: with no folder for the
    // file there is no file, and a change that finds nothing to do on an
    // empty registry leaves the disk alone (the lock would need the folder).
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir()) {
        QList<R> none;
        if (!change(none)) {
            list.clear();
            stamp = TFileStamp::Of(file);
            Remember(known, QByteArray(), 0, none);
            return false;
        }
    }
    TRegistryLock lock(file);
    const TFileStamp read = TFileStamp::Of(file);
    // Unchanged since this registry last read or wrote it (the usual case: one
    // teacher registering a class), what is in memory is what the file holds.
    if (!stamp.Unchanged(read)) ReadInto(file, list, known, parse);
    stamp = read;
    // The change is made on the records themselves, not on a copy of thousands
    // of them. Should it fail, they become what the file holds again: parsed
    // from its bytes, known while it ends with a whole record; the records of
    // any other file are copied first.
    QList<R> records = std::move(list);
    known.Records = QList<R>();
    const bool copied = known.Bytes.isEmpty();
    const QList<R> kept = copied ? records : QList<R>();
    const auto asRead = [&] {
        list = copied ? kept : parse(TextFile::SplitLines(known.Bytes));
        if (!copied) known.Records = list;
    };
    QByteArray bytes;
    try {
        if (!change(records)) {
            // A change that finds nothing to do leaves the records as they were.
            list = std::move(records);
            if (!copied) known.Records = list;
            return false;
        }
        bytes = BytesOf(records);
        TextFile::WriteBytes(file, bytes, TextFile::TLeftovers::LeftToSweep);
    } catch (...) {
        asRead();
        throw;
    }
    list = std::move(records);
    stamp = TFileStamp::Of(file);
    Remember(known, bytes, list.size() * 3, list);
    return true;
}

template <class R, class Parse>
bool RefreshFrom(const QString& file, QList<R>& list, TFileStamp& stamp, TKnownFile<R> known,
                 Parse parse) {
    // A registry made in memory, never read from the file nor written to it,
    // is not the file's.
    if (!stamp.Known) return false;
    const TFileStamp now = TFileStamp::Of(file);
    if (stamp.Unchanged(now)) return false;
    ReadInto(file, list, known, parse);
    stamp = now;
    return true;
}

}  // namespace

void SetRegistryLockTimes(int waitMs, int staleMs) {
    LockWait() = waitMs > 0 ? waitMs : RegistryLockWaitMs;
    LockStale() = staleMs > 0 ? staleMs : RegistryLockStaleMs;
}

// ---- teachers ----

QString TTeachers::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("teachers")}); }

void TTeachers::Load() {
    const QString file = FileName();
    // Memory is the file's only when it held nothing else before.
    const TFileStamp stamp = TFileStamp::Of(file);
    QByteArray bytes;
    QList<TTeacher> records;
    const QList<TTeacher> read = RecordsOf(FileBytes(file), TKnownFile<TTeacher>{bytes, records}, TeachersOf);
    FStamp = List.isEmpty() ? stamp : TFileStamp();
    FBytes = List.isEmpty() ? bytes : QByteArray();
    FRecords = List.isEmpty() ? records : QList<TTeacher>();
    // Shared with the records known, not copied.
    if (List.isEmpty())
        List = read;
    else
        List.append(read);
    bool plain = false;
    for (const TTeacher& t : read) plain = plain || !Password::IsHashed(t.TeacherPass);
    // A password written plainly into the file (by hand, or by an older
    // program) does not stay on disk until the next change of the registry:
    // the file is written back at once with every password hashed. Should that
    // write fail, the records stay loaded and the error names the file.
    if (plain)
        Change([](QList<TTeacher>& l) {
            for (const TTeacher& t : l)
                if (!Password::IsHashed(t.TeacherPass)) return true;
            return false;
        });
}

bool TTeachers::Refresh() {
    return RefreshFrom(FileName(), List, FStamp, TKnownFile<TTeacher>{FBytes, FRecords}, TeachersOf);
}

bool TTeachers::Change(const std::function<bool(QList<TTeacher>&)>& change) {
    return ChangeLocked(FileName(), List, FStamp, TKnownFile<TTeacher>{FBytes, FRecords}, change,
                        TeachersOf);
}

bool TTeachers::Find(const QString& n) const { return GetIdByName(n) >= 0; }

bool TTeachers::Find(const QString& n, const QString& p) const {
    for (const TTeacher& t : List)
        if (t.TeacherName == n && Password::Matches(t.TeacherPass, p)) return true;
    return false;
}

QString TTeachers::GetSubject(const QString& n, const QString& p) const {
    for (const TTeacher& t : List)
        if (t.TeacherName == n && Password::Matches(t.TeacherPass, p)) return t.TacherSubject;
    return QString();
}

TTeacher TTeachers::GetById(int Id) const {
    if (Id < 0 || Id >= Count()) return {};
    return List[Id];
}

int TTeachers::GetIdByName(const QString& n) const {
    for (int i = 0; i < Count(); ++i)
        if (List[i].TeacherName == n) return i;
    return -1;
}

bool TTeachers::AddAndSave(const QString& name, const QString& s, const QString& p) {
    // Hashing takes its time: it is done before the registry is locked.
    const TTeacher added{OneLine(name), OneLine(s), Password::Hash(p)};
    return Change([&](QList<TTeacher>& l) {
        for (const TTeacher& t : l)
            if (t.TeacherName == added.TeacherName && Password::Matches(t.TeacherPass, p))
                return false;
        l.append(added);
        return true;
    });
}

bool TTeachers::AddIfNameFree(const QString& name, const QString& s, const QString& p) {
    const TTeacher added{OneLine(name), OneLine(s), Password::Hash(p)};
    return Change([&](QList<TTeacher>& l) {
        for (const TTeacher& t : l)
            if (t.TeacherName == added.TeacherName) return false;
        l.append(added);
        return true;
    });
}

bool TTeachers::ReplaceAndSave(const QString& oldn, const QString& newName, const QString& news,
                               const QString& newp) {
    // The folder follows the name as stored.
    const TTeacher replaced{OneLine(newName), OneLine(news), Password::Hash(newp)};
    const QString& newn = replaced.TeacherName;
    const bool changed = Change([&](QList<TTeacher>& l) {
        // Two teachers of one name would share one folder.
        if (newn != oldn)
            for (const TTeacher& t : l)
                if (t.TeacherName == newn) return false;
        bool any = false;
        for (TTeacher& t : l) {
            if (t.TeacherName != oldn) continue;
            t = replaced;
            any = true;
        }
        return any;
    });
    if (!changed) return false;
    const QString oldDir = JoinPath({GetGlobalPath(), QStringLiteral("teacher"), oldn});
    const QString newDir = JoinPath({GetGlobalPath(), QStringLiteral("teacher"), newn});
    // A taken target is left alone: moving onto it could merge or replace
    // another teacher's catalogue.
    if (oldDir != newDir && QFileInfo(oldDir).isDir() && !QFileInfo::exists(newDir))
        QDir().rename(oldDir, newDir);
    return true;
}

void TTeachers::Save() {
    const QList<TTeacher> mine = List;
    Change([&mine](QList<TTeacher>& l) {
        l = mine;
        return true;
    });
}

// ---- students ----

QString TStudents::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("students")}); }

void TStudents::Load() {
    const QString file = FileName();
    const TFileStamp stamp = TFileStamp::Of(file);
    QByteArray bytes;
    QList<TStudent> records;
    const QList<TStudent> read = RecordsOf(FileBytes(file), TKnownFile<TStudent>{bytes, records}, StudentsOf);
    FStamp = List.isEmpty() ? stamp : TFileStamp();
    FBytes = List.isEmpty() ? bytes : QByteArray();
    FRecords = List.isEmpty() ? records : QList<TStudent>();
    // Shared with the records known, not copied.
    if (List.isEmpty())
        List = read;
    else
        List.append(read);
}

bool TStudents::Refresh() {
    return RefreshFrom(FileName(), List, FStamp, TKnownFile<TStudent>{FBytes, FRecords}, StudentsOf);
}

bool TStudents::Change(const std::function<bool(QList<TStudent>&)>& change) {
    return ChangeLocked(FileName(), List, FStamp, TKnownFile<TStudent>{FBytes, FRecords}, change,
                        StudentsOf);
}

bool TStudents::Find(const QString& n, const QString& g, const QString& c) const {
    for (const TStudent& s : List)
        if (s.StudentName == n && s.StudentGroup == g && s.StudentClass == c) return true;
    return false;
}

TStudent TStudents::GetById(int Id) const {
    if (Id < 0 || Id >= Count()) return {};
    return List[Id];
}

int TStudents::GetIdByName(const QString& n) const {
    for (int i = 0; i < Count(); ++i)
        if (List[i].StudentName == n) return i;
    return -1;
}

namespace {
bool Holds(const QList<TStudent>& l, const TStudent& s) {
    for (const TStudent& r : l)
        if (r.StudentName == s.StudentName && r.StudentGroup == s.StudentGroup &&
            r.StudentClass == s.StudentClass)
            return true;
    return false;
}
}  // namespace

bool TStudents::AddAndSave(const QString& name, const QString& group, const QString& cls) {
    const TStudent added{OneLine(name), OneLine(group), OneLine(cls)};
    return Change([&](QList<TStudent>& l) {
        if (Holds(l, added)) return false;
        l.append(added);
        return true;
    });
}

bool TStudents::ReplaceAndSave(const QString& oldn, const QString& oldg, const QString& oldc,
                               const QString& newn, const QString& newg, const QString& newc) {
    const TStudent replaced{OneLine(newn), OneLine(newg), OneLine(newc)};
    const bool same = replaced.StudentName == oldn && replaced.StudentGroup == oldg &&
                      replaced.StudentClass == oldc;
    return Change([&](QList<TStudent>& l) {
        if (!same && Holds(l, replaced)) return false;
        bool any = false;
        for (TStudent& s : l) {
            if (s.StudentName == oldn && s.StudentGroup == oldg && s.StudentClass == oldc) {
                s = replaced;
                any = true;
            }
        }
        return any;
    });
}

void TStudents::Save() const {
    const QString file = FileName();
    TRegistryLock lock(file);
    TextFile::WriteBytes(file, BytesOf(List), TextFile::TLeftovers::LeftToSweep);
}

// ---- reading both at start ----

TRegistriesReading::TRegistriesReading() {
    // The root is worked out once, here, before the threads ask for it.
    (void)GetGlobalPath();
    FTeachers = std::async(std::launch::async, &ReadNow<TTeachers>);
    FStudents = std::async(std::launch::async, &ReadNow<TStudents>);
}

// A reading not taken is waited for: the threads never outlive this.
TRegistriesReading::~TRegistriesReading() = default;

void TRegistriesReading::TakeTeachers(TTeachers& into) {
    TRead<TTeachers> r = FTeachers.get();
    into = std::move(r.Registry);
    if (r.Error) std::rethrow_exception(r.Error);
}

void TRegistriesReading::TakeStudents(TStudents& into) {
    TRead<TStudents> r = FStudents.get();
    into = std::move(r.Registry);
    if (r.Error) std::rethrow_exception(r.Error);
}
