/*
 * Builds each generation's content from g and the fixed names alone, with no randomness, so that
 * writing the same g again gives the same files. WriteSlide saves a slide and then its chart
 * beside it, so a kill can land between the two files of one pair. TWriter's constructor pins the
 * attempt's clock to the trial's time and creates the export folder once. Each Write then saves
 * both slides, both registries, the result file and finally the package export, in that order.
 */
#include "CrashWorkload.h"

#include <QDir>
#include <QFileInfo>

#include "storage/GlobalPath.h"
#include "storage/Graph.h"
#include "storage/Package.h"
#include "storage/Slide.h"
#include "storage/Users.h"

namespace CrashWorkload {

namespace {
// A stored password in the hashed form, so saving the registry hashes nothing.
const QString StoredPassword = QStringLiteral(
    "$argon2id$v=19$m=8,t=1,p=1$qwg0dksGxL/aKhGUr4bBuA$owJus1TDzS7DokjdUCVgIwY5Vt4Pohd3Vr+g8LavL58");

// A few kilobytes per file, so that a kill can also fall inside a write.
QString Filler(qint64 g, int n) {
    // Each word's number depends on g and i, so the text differs between generations; for g=1, i=0
    // the word is " слово31".
    QString s;
    for (int i = 0; i < n; ++i) s += QStringLiteral(" слово%1").arg((g * 31 + i) % 997);
    return s;
}

void WriteSlide(qint64 g, const QString& podtema, const QString& name, int type) {
    TSlide s;
    s.ClearAndSetType(type);
    s.TypeInteraktiv = tiGraph;
    s.Text = QStringLiteral("Текст ") + Mark(g) + Filler(g, 300);
    for (int i = 1; i <= 3; ++i) s.Variants[i] = QStringLiteral("Вариант %1 ").arg(i) + Mark(g);
    // Marks one of answers 1 to 3 as right, varying with g; for g=5 the index is 1+2=3.
    s.GoodAnswer[1 + g % 3] = true;
    // The chart below is named from s.FileName plus ".g", which Files lists as the pair of each
    // slide.
    s.SaveToFile(Teacher, Tema, podtema, name, s.GetExtension());
    TGraph chart;
    // Row 1 is the header row and carries the mark; rows 2 to 4 hold values under 100, e.g. g=7,
    // r=2, c=3 gives 13.
    chart.Data[1][2] = Mark(g);
    for (int c = 3; c <= 10; ++c) chart.Data[1][c] = QStringLiteral("Категория %1").arg(c);
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 10; ++c) chart.Data[r][c] = QString::number((g + r * c) % 100);
    // The remainder keeps the colour below 0xFFFFFF while still changing with g.
    chart.ColorLine1 = static_cast<TColor>(g % 0xFFFFFF);
    chart.SaveToFile(s.FileName + QStringLiteral(".g"));
}
}  // namespace

QString Mark(qint64 g) { return QStringLiteral("ген=%1;").arg(g); }

// One second per trial from a fixed start, so trial 5 begins at 08:00:05.
QDateTime TrialTime(int trial) { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)).addSecs(trial); }

QString ResultFile(int trial) {
    // Colons become hyphens in the name, so trial 5's file ends in "08-00-05.sv".
    return QStringLiteral("student/") + TrialTime(trial).toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) +
           QStringLiteral(".sv");
}

QString PackageFile() { return QStringLiteral("export/Уроки.pac"); }

QStringList Files(int trial) {
    const QString slides = QStringLiteral("teacher/%1/%2/").arg(Teacher, Tema);
    return {slides + Podtema + QStringLiteral("/Вопрос.v"), slides + Podtema + QStringLiteral("/Вопрос.v.g"),
            slides + QStringLiteral("Лекция.d"),            slides + QStringLiteral("Лекция.d.g"),
            QStringLiteral("students"),                      QStringLiteral("teachers"),
            ResultFile(trial)};
}

TWriter::TWriter(int trial) : FTrial(trial) {
    // A fixed clock makes every time the attempt reads the same in every generation, so its file
    // differs only by the mark.
    FAttempt.Clock = [trial] { return TrialTime(trial); };
    FAttempt.BeginTime = TrialTime(trial);
    FAttempt.StudentID = 0;
    FAttempt.TeacherID = 0;
    FAttempt.Podtema = Podtema;
    // The package goes into the folder around the storage root, which must exist before the first
    // Write exports into it.
    QDir().mkpath(QFileInfo(GetGlobalPath()).absolutePath() + QStringLiteral("/export"));
}

void TWriter::Write(qint64 g) {
    // The question sits in the Podtema subfolder and the lecture directly in the topic folder, as
    // Files expects.
    WriteSlide(g, Podtema, QStringLiteral("Вопрос"), stVictorina);
    WriteSlide(g, QString(), QStringLiteral("Лекция"), stDemonstration);

    TStudents students;
    // Forty students; the second field alternates between "1" and "2" and the class runs from 5А
    // to 11А, e.g. i=8 gives "2" and "6А".
    for (int i = 0; i < 40; ++i)
        students.List.append({QStringLiteral("Ученик %1 ").arg(i) + Mark(g), QString::number(i % 2 + 1),
                              QStringLiteral("%1А").arg(5 + i % 7)});
    students.Save();
    TTeachers teachers;
    teachers.List.append({Teacher, QStringLiteral("Физика ") + Mark(g), StoredPassword});
    // The second teacher never changes, so only the first teacher's line tells the generation.
    teachers.List.append({QStringLiteral("Петрова"), QStringLiteral("Химия"), StoredPassword});
    teachers.Save();

    // Ending the same attempt again rewrites its one file.
    FAttempt.Tema = Tema + QLatin1Char(' ') + Mark(g);
    FAttempt.EndVictorina();

    // Written outside the storage root, matching PackageFile's path relative to that outer folder.
    const QString outside = QFileInfo(GetGlobalPath()).absolutePath();
    TPackage::ExportPac(Teacher, outside + QLatin1Char('/') + PackageFile());
}

}  // namespace CrashWorkload
