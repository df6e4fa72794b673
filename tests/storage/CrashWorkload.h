#pragma once

#include <QDateTime>
#include <QString>

#include "storage/Victorina.h"

// What the crash-safety test's writer saves, one generation after another:
// two slides with their charts, both registries, a result file and a package
// export. Every value written in generation g carries the text Mark(g), so a
// file tells which generation it holds, and a generation's files are the same
// whoever writes them (the test writes one into a scratch folder to learn what
// a complete file of that generation is).
namespace CrashWorkload {

inline const QString Teacher = QStringLiteral("Иванов");
inline const QString Tema = QStringLiteral("Физика");
inline const QString Podtema = QStringLiteral("Оптика");

QString Mark(qint64 g);
// The storage-root-relative paths of the files a generation writes (the
// result file's name depends on the trial), and the package path relative to
// the folder around the storage root.
QStringList Files(int trial);
QString ResultFile(int trial);
QString PackageFile();
// The begin time of a trial's attempt: one second per trial, so each trial
// keeps one result file of its own.
QDateTime TrialTime(int trial);

// Writes generation g below the current storage root. One writer per process
// and trial: its attempt keeps its result file from generation to generation.
class TWriter {
public:
    explicit TWriter(int trial);
    void Write(qint64 g);

private:
    int FTrial;
    TStudentVictorina FAttempt;
};

}  // namespace CrashWorkload
