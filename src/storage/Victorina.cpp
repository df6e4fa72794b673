#include "storage/Victorina.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "storage/GlobalPath.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "storage/TextFile.h"
#include "storage/Users.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");

}  // namespace

// ---- attempt ----

TStudentVictorina::TStudentVictorina() {
    BeginTime = Clock();
    EndTime = BeginTime;
}

QString TStudentVictorina::ResultFolder() { return JoinPath({GetGlobalPath(), QStringLiteral("student")}); }

void TStudentVictorina::BeginVictorina(const TTeachers& sTeachers, int sStudentID, int sTeacherID,
                                       const QString& sTemaPodtema) {
    // The questions are read before anything of the attempt is set: a slide
    // that cannot be read stops the start and leaves no half-started attempt
    // that could later write a result for a quiz that never ran.
    Begining = false;
    const QString teacherName = sTeachers.GetById(sTeacherID).TeacherName;
    const int sep = std::max(sTemaPodtema.lastIndexOf(QLatin1Char('\\')),
                             sTemaPodtema.lastIndexOf(QLatin1Char('/')));
    const QString tema = sep < 0 ? sTemaPodtema : sTemaPodtema.left(sep);
    const QString podtema = sep < 0 ? QString() : sTemaPodtema.mid(sep + 1);

    QList<TQuestion> questions;
    // Without a teacher name the path would point at the catalogue folder
    // itself; such an attempt has no questions.
    const QString folder = TTema::Path(teacherName, tema, podtema);
    if (!teacherName.isEmpty() && !tema.isEmpty() && QFileInfo(folder).isDir()) {
        QDirIterator it(folder, {QStringLiteral("*.v")},
                        QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
        while (it.hasNext()) {
            it.next();
            TQuestion q;
            q.SlideFileName = JoinPath({folder, it.fileName()});
            TSlide slide;
            slide.LoadFromFile(teacherName, q.SlideFileName);
            for (int i = 1; i <= 5; ++i) q.GoodAnswer[i] = slide.GoodAnswer[i];
            questions.append(q);
        }
    }

    StudentID = sStudentID;
    TeacherID = sTeacherID;
    Tema = tema;
    Podtema = podtema;
    Questions = questions;
    StudentAnswers = QList<TAnswer>(questions.size());
    Index = 0;
    BeginTime = Clock();
    FResultFileName.clear();
    Begining = true;
}

void TStudentVictorina::EndVictorina() {
    Begining = false;
    EndTime = Clock();

    const QString folder = ResultFolder();
    if (FResultFileName.isEmpty()) {
        // Names are unique to the second; another attempt that started in the
        // same second keeps its file and this one takes the next free name.
        const QString base = TTema::TrimFileName(BeginTime.toString(TimeFormat));
        QString candidate = JoinPath({folder, base + QStringLiteral(".sv")});
        for (int n = 2; QFileInfo::exists(candidate); ++n)
            candidate = JoinPath({folder, base + QStringLiteral(" (%1).sv").arg(n)});
        FResultFileName = candidate;
    }

    const QString quiz = Podtema.isEmpty() ? Tema : Tema + QLatin1Char('/') + Podtema;
    TextFile::WriteLines(FResultFileName, {QString::number(StudentID), QString::number(TeacherID), quiz,
                                           EndTime.toString(TimeFormat), QString::number(GetTimeVictorina()),
                                           QString::number(Count()), QString::number(GetGoodAnswerCount())});
}

bool TStudentVictorina::CheckStudentGoodAnswer(int ind) const {
    if (ind < 0 || ind >= Count() || ind >= StudentAnswers.size()) return false;
    for (int i = 1; i <= 5; ++i)
        if (StudentAnswers[ind].Answers[i] != Questions[ind].GoodAnswer[i]) return false;
    return true;
}

int TStudentVictorina::GetGoodAnswerCount() const {
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (CheckStudentGoodAnswer(i)) ++n;
    return n;
}

int TStudentVictorina::GetTimeVictorina() const {
    if (Begining) return 0;
    const qint64 ms = std::abs(BeginTime.msecsTo(EndTime));
    return static_cast<int>(ms / 60000);
}

// ---- results ----

void TVictorinaResults::LoadVictorinaResults(const TStudents& sStudents, int sTeacherId) {
    VictorinaFiles.clear();
    const QString folder = TStudentVictorina::ResultFolder();
    if (!QFileInfo(folder).isDir()) return;
    const QString teacher = QString::number(sTeacherId);

    QDirIterator it(folder, {QStringLiteral("*.sv")},
                    QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    while (it.hasNext()) {
        it.next();
        const QString file = JoinPath({folder, it.fileName()});
        QStringList lines;
        try {
            lines = TextFile::ReadLines(file);
        } catch (const TStorageError&) {
            continue;  // one unreadable file must not hide the others
        }
        if (lines.size() != 7 || lines[1] != teacher) continue;
        bool ok[4] = {};
        const int student = lines[0].toInt(&ok[0]);
        TVictorinaFile v;
        v.TimeVictorina = lines[4].toInt(&ok[1]);
        v.QuestionCount = lines[5].toInt(&ok[2]);
        v.GoodAnswerCount = lines[6].toInt(&ok[3]);
        if (!(ok[0] && ok[1] && ok[2] && ok[3])) continue;
        const TStudent s = sStudents.GetById(student);
        v.FileName = file;
        v.StudentName = s.StudentName;
        v.StudentGroup = s.StudentGroup;
        v.StudentClass = s.StudentClass;
        v.TemaPodtema = lines[2];
        v.EndTime = lines[3];
        VictorinaFiles.append(v);
    }
}

int TVictorinaResults::FindVictorina(const QString& vtp, const QString& vun, const QString& vd,
                                     const QString& vuc, const QString& vug, const QString& vgac) const {
    for (int i = Count() - 1; i >= 0; --i) {
        const TVictorinaFile& v = VictorinaFiles[i];
        if (v.TemaPodtema == vtp && v.StudentName == vun && v.StudentGroup == vug && v.StudentClass == vuc &&
            v.EndTime == vd &&
            QString::number(v.GoodAnswerCount) + QStringLiteral(" / ") + QString::number(v.QuestionCount) == vgac)
            return i;
    }
    return -1;
}

void TVictorinaResults::Delete(const QString& filename) {
    if (QFileInfo(filename).isFile()) QFile::remove(filename);
}
