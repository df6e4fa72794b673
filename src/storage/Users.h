#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <future>

#include "storage/FileStamp.h"

// A registered teacher. In the registry TeacherPass holds the stored form of
// the password; in the logged-in teacher record, the password as typed.
struct TTeacher {
    QString TeacherName;
    QString TacherSubject;
    QString TeacherPass;
};

struct TStudent {
    QString StudentName;
    QString StudentGroup;
    QString StudentClass;
};

// Several programs may share one storage root (the computers of a lab on a
// file server). Every change of a registry is therefore made on the file as
// it is at that moment: the registry's lock is taken (the file
// "teachers.lock" or "students.lock" beside it), the file is read again, the
// one change is applied to what was read (an append, or values replaced in
// place: positions never move, so ids stay valid), the file is written whole
// and atomically, and the registry in memory becomes what was written.
// Leftovers of killed writes beside the file are left to the sweep at
// start-up: a look at the root after each change would cost a share a good
// part of the write, and no reader takes a leftover for the registry. A lock
// held by another program is waited for a short while (RegistryLockWaitMs),
// then the change fails with TStorageBusyError and can be tried again; a lock
// left by a program that died (on this computer), or older than
// RegistryLockStaleMs (from another computer, whose processes cannot be
// looked at), is taken over. When a change fails the registry in memory is
// what the file held.
constexpr int RegistryLockWaitMs = 2000;
constexpr int RegistryLockStaleMs = 15000;
// Tests shorten both bounds; non-positive values restore the ones above.
void SetRegistryLockTimes(int waitMs, int staleMs);

// The teacher registry, the file "teachers" under the storage root: three
// lines per teacher. A teacher's id is the record's position; records are only
// appended or changed in place.
class TTeachers {
public:
    QList<TTeacher> List;
    int Count() const { return static_cast<int>(List.size()); }

    static QString FileName();

    // Appends the records of the file when it exists (floor(lines / 3) of them).
    // A password written plainly into the file is written back hashed at once
    // (under the lock, on the file as it then is); should that fail, the
    // records stay loaded and the error names the file.
    void Load();
    // Reads the file again when it changed since it was last read or written
    // here (another program registered or changed a teacher); true when it was
    // read. A missing file is an empty registry. A registry never read from
    // the file nor written to it (made in memory) is left as it is.
    bool Refresh();
    bool Find(const QString& n) const;
    bool Find(const QString& n, const QString& p) const;
    QString GetSubject(const QString& n, const QString& p) const;
    // The record at Id, or a record of empty strings when Id is out of range.
    TTeacher GetById(int Id) const;
    int GetIdByName(const QString& n) const;
    // Appends (n, s, stored form of p) and writes the file, unless the file
    // holds a record with this name and password already; true when appended.
    // A CR or LF in a stored value becomes a space (a value is one line of the
    // file), here and in ReplaceAndSave of both registries.
    bool AddAndSave(const QString& n, const QString& s, const QString& p);
    // The same, unless the file holds a teacher named n at all (a name is the
    // name of one teacher's folder): what registering a new teacher uses.
    bool AddIfNameFree(const QString& n, const QString& s, const QString& p);
    // Gives every record named oldn the new values and writes the file; the
    // teacher folder is renamed along when the name changed. Nothing is
    // changed when no record is named oldn, or when newn differs from oldn and
    // another teacher has that name; true when the file was written.
    bool ReplaceAndSave(const QString& oldn, const QString& newn, const QString& news,
                        const QString& newp);
    // Writes the whole registry as it is in memory, replacing the file. Plain
    // passwords left by older files are hashed (in memory too, once written);
    // lines already hashed are written as they are.
    void Save();
    // One change under the lock: change gets the records as the file holds
    // them now and says whether it changed them (one that says no leaves them
    // as they were); they are then written (plain passwords hashed).
    // Afterwards List is what the file holds. True when written.
    bool Change(const std::function<bool(QList<TTeacher>&)>& change);

private:
    TFileStamp FStamp;  // the file when last read or written here
    // The file's bytes and records when last read or written here, kept while
    // it ended with a whole record: a file that only grew since is read from
    // where these end.
    QByteArray FBytes;
    QList<TTeacher> FRecords;
};

// The student registry, the file "students": name, group, class per student.
class TStudents {
public:
    QList<TStudent> List;
    int Count() const { return static_cast<int>(List.size()); }

    static QString FileName();

    void Load();
    // As TTeachers::Refresh.
    bool Refresh();
    bool Find(const QString& n, const QString& g, const QString& c) const;
    TStudent GetById(int Id) const;
    // The first record with this name; group and class are not looked at.
    int GetIdByName(const QString& n) const;
    // Appends the record unless the file holds it already; true when appended.
    bool AddAndSave(const QString& n, const QString& g, const QString& c);
    // Replaces every record equal to the old values by the new ones, unless
    // the new values differ from the old and the file holds them already;
    // true when the file was written.
    bool ReplaceAndSave(const QString& oldn, const QString& oldg, const QString& oldc,
                        const QString& newn, const QString& newg, const QString& newc);
    // Writes the whole registry as it is in memory (under the lock).
    void Save() const;
    // As TTeachers::Change.
    bool Change(const std::function<bool(QList<TStudent>&)>& change);

private:
    TFileStamp FStamp;
    QByteArray FBytes;  // as in TTeachers
    QList<TStudent> FRecords;
};

// Both registries read on threads of their own from the moment this is made,
// so that the window can be built meanwhile: a school's registries run to
// thousands of lines. Each Take waits for its registry and hands over into
// into what Load read, then throws the error Load threw, if it did: as with
// Load, a failed write-back of hashed passwords keeps the records. The
// storage root must be known (the application object made) before this is.
class TRegistriesReading {
public:
    TRegistriesReading();
    ~TRegistriesReading();
    TRegistriesReading(const TRegistriesReading&) = delete;
    TRegistriesReading& operator=(const TRegistriesReading&) = delete;

    void TakeTeachers(TTeachers& into);
    void TakeStudents(TStudents& into);

private:
    template <class T>
    struct TRead {
        T Registry;
        std::exception_ptr Error;
    };
    // Load on the calling thread, the error kept beside what was read.
    template <class T>
    static TRead<T> ReadNow() {
        TRead<T> r;
        try {
            r.Registry.Load();
        } catch (...) {
            r.Error = std::current_exception();
        }
        return r;
    }
    std::future<TRead<TTeachers>> FTeachers;
    std::future<TRead<TStudents>> FStudents;
};
