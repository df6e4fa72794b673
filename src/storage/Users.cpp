#include "Users.h"

#include <QDir>
#include <QFileInfo>

#include "GlobalPath.h"
#include "Password.h"
#include "TextFile.h"

namespace {

QStringList ReadRegistry(const QString& file) {
    if (!QFileInfo(file).isFile()) return {};
    return TextFile::ReadLines(file);
}

}  // namespace

// ---- teachers ----

QString TTeachers::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("teachers")}); }

void TTeachers::Load() {
    const QStringList lines = ReadRegistry(FileName());
    for (qsizetype r = 0; r + 2 < lines.size(); r += 3) List.append({lines[r], lines[r + 1], lines[r + 2]});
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

void TTeachers::AddAndSave(const QString& n, const QString& s, const QString& p) {
    if (Find(n, p)) return;
    List.append({n, s, Password::Hash(p)});
    Save();
}

void TTeachers::ReplaceAndSave(const QString& oldn, const QString& newn, const QString& news,
                               const QString& newp) {
    bool changed = false;
    for (TTeacher& t : List) {
        if (t.TeacherName != oldn) continue;
        t = {newn, news, Password::Hash(newp)};
        changed = true;
    }
    if (!changed) return;
    Save();
    const QString oldDir = JoinPath({GetGlobalPath(), QStringLiteral("teacher"), oldn});
    const QString newDir = JoinPath({GetGlobalPath(), QStringLiteral("teacher"), newn});
    // A taken target is left alone: moving onto it could merge or replace
    // another teacher's catalogue.
    if (oldDir != newDir && QFileInfo(oldDir).isDir() && !QFileInfo::exists(newDir))
        QDir().rename(oldDir, newDir);
}

void TTeachers::Save() {
    for (TTeacher& t : List)
        if (!Password::IsHashed(t.TeacherPass)) t.TeacherPass = Password::Hash(t.TeacherPass);
    QStringList lines;
    lines.reserve(List.size() * 3);
    for (const TTeacher& t : List) lines << t.TeacherName << t.TacherSubject << t.TeacherPass;
    TextFile::WriteLines(FileName(), lines);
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

void TStudents::AddAndSave(const QString& n, const QString& g, const QString& c) {
    if (Find(n, g, c)) return;
    List.append({n, g, c});
    Save();
}

void TStudents::ReplaceAndSave(const QString& oldn, const QString& oldg, const QString& oldc,
                               const QString& newn, const QString& newg, const QString& newc) {
    bool changed = false;
    for (TStudent& s : List) {
        if (s.StudentName == oldn && s.StudentGroup == oldg && s.StudentClass == oldc) {
            s = {newn, newg, newc};
            changed = true;
        }
    }
    if (changed) Save();
}

void TStudents::Save() const {
    QStringList lines;
    lines.reserve(List.size() * 3);
    for (const TStudent& s : List) lines << s.StudentName << s.StudentGroup << s.StudentClass;
    TextFile::WriteLines(FileName(), lines);
}
