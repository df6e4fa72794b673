#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <future>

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

// The teacher registry, the file "teachers" under the storage root: three
// lines per teacher. A teacher's id is the record's position; records are only
// appended or changed in place.
class TTeachers {
public:
    QList<TTeacher> List;
    int Count() const { return static_cast<int>(List.size()); }

    static QString FileName();

    // Appends the records of the file when it exists (floor(lines / 3) of them).
    void Load();
    bool Find(const QString& n) const;
    bool Find(const QString& n, const QString& p) const;
    QString GetSubject(const QString& n, const QString& p) const;
    // The record at Id, or a record of empty strings when Id is out of range.
    TTeacher GetById(int Id) const;
    int GetIdByName(const QString& n) const;
    // Appends (n, s, stored form of p) and writes the file, unless a record with
    // this name and password exists already. A change is kept in memory only
    // when the file was written; on TStorageError the registry stays as it was,
    // here and in ReplaceAndSave and Save of both registries. A CR or LF in a stored value
    // becomes a space (a value is one line of the file), here and in
    // ReplaceAndSave of both registries.
    void AddAndSave(const QString& n, const QString& s, const QString& p);
    // Gives every record named oldn the new values and writes the file; the
    // teacher folder is renamed along when the name changed.
    void ReplaceAndSave(const QString& oldn, const QString& newn, const QString& news,
                        const QString& newp);
    // Writes the whole file. Plain passwords left by older files are hashed
    // (in memory too, once written); lines already hashed are written as they are.
    void Save();
};

// The student registry, the file "students": name, group, class per student.
class TStudents {
public:
    QList<TStudent> List;
    int Count() const { return static_cast<int>(List.size()); }

    static QString FileName();

    void Load();
    bool Find(const QString& n, const QString& g, const QString& c) const;
    TStudent GetById(int Id) const;
    // The first record with this name; group and class are not looked at.
    int GetIdByName(const QString& n) const;
    void AddAndSave(const QString& n, const QString& g, const QString& c);
    void ReplaceAndSave(const QString& oldn, const QString& oldg, const QString& oldc,
                        const QString& newn, const QString& newg, const QString& newc);
    void Save() const;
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
