/*
 * Manages the catalogue as the folder tree under the storage root's "teacher" folder: teacher,
 * topic, subtopic. Path builds each folder's path, and IsPlace checks the names before Add, Delete
 * and Rename touch the disk. Exists also accepts the teacher folder on its own. Delete empties a
 * folder through RemoveContents and removes the folder only once it is empty.
 */
#include "storage/Tema.h"

#include <QDir>
#include <QFileInfo>

#include "storage/GlobalPath.h"

const QString TTema::StopSymbols = QStringLiteral("<>?*/\\:\"|");

QString TTema::TrimFileName(const QString& fn) {
    QString out;
    int count = 0;
    // Works on code points, so a character outside the BMP (a surrogate pair) counts once toward
    // the 50.
    const auto codepoints = fn.toUcs4();
    for (char32_t cp : codepoints) {
        // Every stop symbol is ASCII; the bound also keeps QChar from cutting a larger code point
        // down to an unrelated character that might match.
        if (cp < 0x80 && StopSymbols.contains(QChar(cp))) continue;
        // Skipped characters do not count: "a:b" yields "ab" with a count of 2.
        if (count == MaxNameLength) break;
        out += QString::fromUcs4(&cp, 1);
        ++count;
    }
    return out;
}

QString TTema::Path(const QString& TeacherName, const QString& tema, const QString& podtema) {
    return JoinPath({GetGlobalPath(), QStringLiteral("teacher"), TeacherName, tema, podtema});
}

bool TTema::IsTeacherName(const QString& TeacherName) {
    return !TeacherName.isEmpty() && TeacherName != QLatin1String(".") && TeacherName != QLatin1String("..");
}

bool TTema::IsPlace(const QString& TeacherName, const QString& tema, const QString& podtema) {
    return IsTeacherName(TeacherName) && IsTeacherName(tema) &&
           (podtema.isEmpty() || IsTeacherName(podtema));
}

bool TTema::Exists(const QString& TeacherName, const QString& tema, const QString& podtema) {
    // An empty topic and subtopic name the teacher folder, which IsPlace would reject.
    const bool teacherFolder = tema.isEmpty() && podtema.isEmpty() && IsTeacherName(TeacherName);
    if (!teacherFolder && !IsPlace(TeacherName, tema, podtema)) return false;
    return QFileInfo(Path(TeacherName, tema, podtema)).isDir();
}

void TTema::Add(const QString& TeacherName, const QString& tema, const QString& podtema) {
    if (!IsPlace(TeacherName, tema, podtema)) return;
    QDir().mkpath(Path(TeacherName, tema, podtema));
}

namespace {
// Removes the contents of dir depth first; false at the first item that stays.
bool RemoveContents(const QString& dir) {
    const QFileInfoList items =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        // A link to a folder goes through QFile::remove, which removes the link itself, so the
        // walk never leaves the tree.
        if (item.isDir() && !item.isSymLink()) {
            if (!RemoveContents(item.absoluteFilePath())) return false;
            if (!QDir().rmdir(item.absoluteFilePath())) return false;
        } else if (!QFile::remove(item.absoluteFilePath())) {
            return false;
        }
    }
    return true;
}
}  // namespace

void TTema::Delete(const QString& TeacherName, const QString& tema, const QString& podtema) {
    if (!IsPlace(TeacherName, tema, podtema)) return;
    const QString path = Path(TeacherName, tema, podtema);
    if (!QFileInfo(path).isDir()) return;
    // If any item stays, the folder is left in place, partly emptied.
    if (RemoveContents(path)) QDir().rmdir(path);
}

void TTema::Rename(const QString& TeacherName, const QString& oldtema, const QString& oldpodtema,
                   const QString& ntema, const QString& npodtema) {
    // A taken target name is refused, as a rename onto an existing folder
    // must never merge or replace it.
    if (!IsPlace(TeacherName, oldtema, oldpodtema) || !IsPlace(TeacherName, ntema, npodtema)) return;
    const QString target = Path(TeacherName, ntema, npodtema);
    if (QFileInfo::exists(target)) return;
    QDir().rename(Path(TeacherName, oldtema, oldpodtema), target);
}
