#include "storage/Users.h"

#include <QDir>
#include <QFileInfo>

#include "storage/GlobalPath.h"
#include "storage/Password.h"
#include "storage/TextFile.h"

namespace {

QStringList ReadRegistry(const QString& file) {
    if (!QFileInfo(file).isFile()) return {};
    return TextFile::ReadLines(file);
}

// A registry value is one line of its file and records are found by position:
// a line break inside a value would shift every later record, so it becomes a
// space.
QString OneLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

}  // namespace

// ---- teachers ----

QString TTeachers::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("teachers")}); }

void TTeachers::Load() {
    const QStringList lines = ReadRegistry(FileName());
    bool plain = false;
    for (qsizetype r = 0; r + 2 < lines.size(); r += 3) {
        List.append({lines[r], lines[r + 1], lines[r + 2]});
        plain = plain || !Password::IsHashed(lines[r + 2]);
    }
    // A password written plainly into the file (by hand, or by an older
    // program) does not stay on disk until the next change of the registry:
    // the file is written back at once with every password hashed. Should that
    // write fail, the records stay loaded and the error names the file.
    if (plain) Save();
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

void TTeachers::AddAndSave(const QString& name, const QString& s, const QString& p) {
    const QString n = OneLine(name);
    if (Find(n, p)) return;
    // The record is kept only once it is on disk: a failed save leaves the
    // registry as the file has it.
    TTeachers next = *this;
    next.List.append({n, OneLine(s), Password::Hash(p)});
    next.Save();
    List = std::move(next.List);
}

void TTeachers::ReplaceAndSave(const QString& oldn, const QString& newName, const QString& news,
                               const QString& newp) {
    // The folder follows the name as stored.
    const QString newn = OneLine(newName);
    TTeachers next = *this;
    bool changed = false;
    for (TTeacher& t : next.List) {
        if (t.TeacherName != oldn) continue;
        t = {newn, OneLine(news), Password::Hash(newp)};
        changed = true;
    }
    if (!changed) return;
    next.Save();
    List = std::move(next.List);
    const QString oldDir = JoinPath({GetGlobalPath(), QStringLiteral("teacher"), oldn});
    const QString newDir = JoinPath({GetGlobalPath(), QStringLiteral("teacher"), newn});
    // A taken target is left alone: moving onto it could merge or replace
    // another teacher's catalogue.
    if (oldDir != newDir && QFileInfo(oldDir).isDir() && !QFileInfo::exists(newDir))
        QDir().rename(oldDir, newDir);
}

void TTeachers::Save() {
    QList<TTeacher> hashed = List;
    for (TTeacher& t : hashed)
        if (!Password::IsHashed(t.TeacherPass)) t.TeacherPass = Password::Hash(t.TeacherPass);
    QStringList lines;
    lines.reserve(hashed.size() * 3);
    for (const TTeacher& t : hashed) lines << t.TeacherName << t.TacherSubject << t.TeacherPass;
    TextFile::WriteLines(FileName(), lines);
    List = std::move(hashed);
}

// ---- students ----

QString TStudents::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("students")}); }

void TStudents::Load() {
    const QStringList lines = ReadRegistry(FileName());
    for (qsizetype r = 0; r + 2 < lines.size(); r += 3) List.append({lines[r], lines[r + 1], lines[r + 2]});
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

void TStudents::AddAndSave(const QString& name, const QString& group, const QString& cls) {
    const QString n = OneLine(name), g = OneLine(group), c = OneLine(cls);
    if (Find(n, g, c)) return;
    TStudents next = *this;
    next.List.append({n, g, c});
    next.Save();
    List = std::move(next.List);
}

void TStudents::ReplaceAndSave(const QString& oldn, const QString& oldg, const QString& oldc,
                               const QString& newn, const QString& newg, const QString& newc) {
    TStudents next = *this;
    bool changed = false;
    for (TStudent& s : next.List) {
        if (s.StudentName == oldn && s.StudentGroup == oldg && s.StudentClass == oldc) {
            s = {OneLine(newn), OneLine(newg), OneLine(newc)};
            changed = true;
        }
    }
    if (!changed) return;
    next.Save();
    List = std::move(next.List);
}

void TStudents::Save() const {
    QStringList lines;
    lines.reserve(List.size() * 3);
    for (const TStudent& s : List) lines << s.StudentName << s.StudentGroup << s.StudentClass;
    TextFile::WriteLines(FileName(), lines);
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
