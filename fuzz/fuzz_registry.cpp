// Registries: the input, split at its first NUL byte, is the teacher registry
// and the student registry. Beyond the sanitizers: loading keeps floor(lines
// / 3) records with their values; a registry loads back equal from what it
// wrote; a teacher whose password stood plainly in the file still logs in with
// it after the file was rewritten hashed, and not with another password.
#include "FuzzSupport.h"
#include "storage/Password.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"

namespace {

// Whether the login check of every record named n runs quickly: plain lines,
// or hashes whose stated costs are small. Within the program's bound a line
// may still ask for 256 MiB and eight passes, which is seconds per check.
bool CheapToCheck(const TTeachers& t, const QString& n) {
    for (const TTeacher& r : t.List) {
        if (r.TeacherName != n || !Password::IsHashed(r.TeacherPass)) continue;
        const QStringList parts = r.TeacherPass.split(QLatin1Char('$'));
        if (parts.size() != 6) return false;
        const QStringList costs = parts[3].split(QLatin1Char(','));
        if (costs.size() != 3) return false;
        const qlonglong m = costs[0].mid(2).toLongLong();
        const qlonglong tc = costs[1].mid(2).toLongLong();
        if (m > 1024 || tc > 2) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz::Check;
    const QList<QByteArray> parts = Fuzz::Split(data, size, 2);
    Fuzz::Reset();
    Fuzz::Put(QStringLiteral("teachers"), parts[0]);
    Fuzz::Put(QStringLiteral("students"), parts[1]);
    const QStringList tl = TextFile::SplitLines(parts[0]);
    const QStringList sl = TextFile::SplitLines(parts[1]);

    // Teachers.
    TTeachers t;
    try {
        t.Load();
    } catch (const TStorageError& e) {
        Check(false, "a readable registry loads", e.Message());
    }
    Check(t.Count() == tl.size() / 3, "teacher count is floor(lines / 3)");
    for (int r = 0; r < t.Count(); ++r) {
        Check(t.List[r].TeacherName == tl[3 * r] && t.List[r].TacherSubject == tl[3 * r + 1], "teacher values");
        Check(Password::IsHashed(t.List[r].TeacherPass), "no plain password stays after loading");
        if (Password::IsHashed(tl[3 * r + 2]))
            Check(t.List[r].TeacherPass == tl[3 * r + 2], "a hashed line is kept as it is");
        Check(t.GetIdByName(t.List[r].TeacherName) <= r, "GetIdByName finds the first record");
    }
    TTeachers again;
    again.Load();
    Check(again.Count() == t.Count(), "teachers load back");
    for (int r = 0; r < t.Count(); ++r) {
        Check(again.List[r].TeacherName == t.List[r].TeacherName &&
                  again.List[r].TacherSubject == t.List[r].TacherSubject &&
                  again.List[r].TeacherPass == t.List[r].TeacherPass,
              "teachers load back equal");
    }

    // The login check, for the first few plain passwords of the file.
    int checked = 0;
    for (int r = 0; r < t.Count() && checked < 3; ++r) {
        const QString plain = tl[3 * r + 2];
        const QString& n = t.List[r].TeacherName;
        if (Password::IsHashed(plain) || !CheapToCheck(again, n)) continue;
        ++checked;
        Check(again.Find(n, plain), "a plain password still logs in once hashed", n);
        int named = 0;
        for (const TTeacher& other : again.List) named += other.TeacherName == n ? 1 : 0;
        if (named == 1) {
            Check(again.GetSubject(n, plain) == again.List[r].TacherSubject, "the subject of the login", n);
            Check(!again.Find(n, plain + QLatin1Char('x')), "another password does not log in", n);
        }
    }
    // The check of a hashed line as the file gives it.
    for (int r = 0; r < t.Count() && r < 2; ++r) {
        if (CheapToCheck(again, again.List[r].TeacherName))
            (void)again.Find(again.List[r].TeacherName, again.List[r].TacherSubject);
    }
    const QString nobody = QStringLiteral("\x01нет такого");
    if (again.GetIdByName(nobody) < 0) Check(!again.Find(nobody, QString()), "an unknown name does not log in");

    // Students.
    TStudents s;
    s.Load();
    Check(s.Count() == sl.size() / 3, "student count is floor(lines / 3)");
    for (int r = 0; r < s.Count(); ++r) {
        const TStudent& st = s.List[r];
        Check(st.StudentName == sl[3 * r] && st.StudentGroup == sl[3 * r + 1] && st.StudentClass == sl[3 * r + 2],
              "student values");
        Check(s.Find(st.StudentName, st.StudentGroup, st.StudentClass), "a loaded student is found");
        Check(s.GetIdByName(st.StudentName) <= r, "GetIdByName finds the first record");
    }
    s.Save();
    TStudents back;
    back.Load();
    Check(back.Count() == s.Count(), "students load back");
    for (int r = 0; r < s.Count(); ++r) {
        Check(back.List[r].StudentName == s.List[r].StudentName &&
                  back.List[r].StudentGroup == s.List[r].StudentGroup &&
                  back.List[r].StudentClass == s.List[r].StudentClass,
              "students load back equal");
    }
    return 0;
}
