#include "storage/Victorina.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "storage/GlobalPath.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/VictorinaAnswers.h"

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
            q.Text = slide.Text;
            q.Variants = slide.Variants;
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
    FTimedIndex = -1;
    Begining = true;
}

void TStudentVictorina::QuestionShown(int ind, const QString& text, const std::array<QString, 6>& variants) {
    if (ind < 0 || ind >= Count()) return;
    Questions[ind].Text = text;
    Questions[ind].Variants = variants;
    if (ind == FTimedIndex) return;
    StopQuestionClock();
    if (!Begining || ind >= StudentAnswers.size() || StudentAnswers[ind].Finished) return;
    FTimedIndex = ind;
    FTimedSince = Clock();
}

void TStudentVictorina::StopQuestionClock() {
    if (FTimedIndex >= 0 && FTimedIndex < StudentAnswers.size())
        StudentAnswers[FTimedIndex].Msecs += std::max<qint64>(0, FTimedSince.msecsTo(Clock()));
    FTimedIndex = -1;
}

void TStudentVictorina::EndVictorina() {
    StopQuestionClock();
    Begining = false;
    EndTime = Clock();

    const QString quiz = Podtema.isEmpty() ? Tema : Tema + QLatin1Char('/') + Podtema;
    const QStringList lines = {QString::number(StudentID),
                               QString::number(TeacherID),
                               quiz,
                               EndTime.toString(TimeFormat),
                               QString::number(GetTimeVictorina()),
                               QString::number(Count()),
                               QString::number(GetGoodAnswerCount())};
    if (!FResultFileName.isEmpty()) {
        TextFile::WriteLines(FResultFileName, lines);
        if (Count() > 0) TVictorinaAnswers::Of(*this, FResultFileName).Write(FResultFileName, true);
        return;
    }
    // Names are unique to the second, and a lab of programs sharing the
    // storage root may end attempts begun in the same second at once: the
    // file takes the first free name in one step, so no attempt ever replaces
    // another's file.
    const QString base =
        JoinPath({ResultFolder(), TTema::TrimFileName(BeginTime.toString(TimeFormat))});
    FResultFileName = TextFile::WriteNewLines(
        [&base](int n) {
            return n == 1 ? base + QStringLiteral(".sv") : base + QStringLiteral(" (%1).sv").arg(n);
        },
        lines);
    // An attempt without questions has no answers to keep.
    if (Count() > 0) TVictorinaAnswers::Of(*this, FResultFileName).Write(FResultFileName, false);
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

TVictorinaResults::TRead TVictorinaResults::ReadResult(const QString& file, const QString& teacher,
                                                       const TStudents& sStudents,
                                                       TVictorinaFile& v) {
    QStringList lines;
    try {
        lines = TextFile::ReadLines(file);
    } catch (const TStorageError&) {
        return TRead::NotYet;  // one unreadable file must not hide the others
    }
    // An empty file may be a name taken whose content is still on its way.
    if (lines.isEmpty()) return TRead::NotYet;
    if (lines.size() != 7 || lines[1] != teacher) return TRead::PassedOver;
    bool ok[4] = {};
    v.StudentID = lines[0].toInt(&ok[0]);
    v.TimeVictorina = lines[4].toInt(&ok[1]);
    v.QuestionCount = lines[5].toInt(&ok[2]);
    v.GoodAnswerCount = lines[6].toInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) return TRead::PassedOver;
    const TStudent s = sStudents.GetById(v.StudentID);
    v.FileName = file;
    v.StudentName = s.StudentName;
    v.StudentGroup = s.StudentGroup;
    v.StudentClass = s.StudentClass;
    v.TemaPodtema = lines[2];
    v.EndTime = lines[3];
    return TRead::Kept;
}

namespace {

// The result files of the folder, by name as the file system holds it, in
// the order the directory listing gives them: regular files (or links to
// them) ending in ".sv", each handed to take while the listing holds it. A
// year of a school's results is tens of thousands of names (and as many
// answer files beside them), listed every few seconds while the teacher
// looks: the listing takes the file type from the directory entry and looks
// at a file itself only when the entry does not tell, and a name is only
// copied by take when it is new.
template <class TTake>
void ListResultNames(const QString& folder, TTake take) {
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const size_t n = std::strlen(e->d_name);
        if (n < 3 || std::memcmp(e->d_name + n - 3, ".sv", 3) != 0) continue;
        bool file = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            file = ::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (file) take(QByteArray::fromRawData(e->d_name, qsizetype(n)));
    }
    ::closedir(d);
}

}  // namespace

void TVictorinaResults::LoadVictorinaResults(const TStudents& sStudents, int sTeacherId) {
    VictorinaFiles.clear();
    FSeen.clear();
    FPending.clear();
    FTeacherId = sTeacherId;
    FLoaded = true;
    const QString folder = TStudentVictorina::ResultFolder();
    // The stamp comes before the listing: a file written meanwhile shows at
    // the next look.
    FFolderStamp = TFileStamp::Of(folder);
    if (!QFileInfo(folder).isDir()) return;
    const QString teacher = QString::number(sTeacherId);
    QList<QByteArray> names;
    ListResultNames(folder, [&names](const QByteArray& raw) { names << QByteArray(raw.constData(), raw.size()); });
    // Years of results are a hundred thousand files: room for all at once.
    VictorinaFiles.reserve(names.size());
    FSeen.reserve(names.size());
    for (const QByteArray& name : names) {
        const QString file = JoinPath({folder, QFile::decodeName(name)});
        TVictorinaFile v;
        const TRead r = ReadResult(file, teacher, sStudents, v);
        if (r == TRead::Kept) VictorinaFiles.append(v);
        (r == TRead::NotYet ? FPending : FSeen).insert(name);
    }
}

bool TVictorinaResults::UpdateVictorinaResults(const TStudents& sStudents, int sTeacherId) {
    if (!FLoaded || sTeacherId != FTeacherId) {
        LoadVictorinaResults(sStudents, sTeacherId);
        return true;
    }
    const QString folder = TStudentVictorina::ResultFolder();
    const TFileStamp now = TFileStamp::Of(folder);
    const bool folderChanged = !FFolderStamp.Unchanged(now);
    if (!folderChanged && FPending.isEmpty()) return false;
    bool changed = false;
    FFolderStamp = now;
    // The names to read: new ones, and those not readable before. The
    // names known already are only looked up, never copied.
    QList<QByteArray> toRead;
    if (folderChanged) {
        qsizetype known = 0;
        if (QFileInfo(folder).isDir())
            ListResultNames(folder, [&](const QByteArray& raw) {
                if (FSeen.contains(raw)) {
                    ++known;
                } else {
                    if (FPending.contains(raw)) ++known;
                    toRead << QByteArray(raw.constData(), raw.size());
                }
            });
        // Some deleted elsewhere (the usual look finds none): gone from the table too.
        if (known < FSeen.size() + FPending.size()) {
            QSet<QByteArray> present;
            ListResultNames(folder, [&present](const QByteArray& raw) {
                present.insert(QByteArray(raw.constData(), raw.size()));
            });
            FSeen.intersect(present);
            FPending.intersect(present);
            const qsizetype before = VictorinaFiles.size();
            VictorinaFiles.removeIf([&](const TVictorinaFile& v) {
                return !present.contains(QFile::encodeName(v.FileName.mid(v.FileName.lastIndexOf(QLatin1Char('/')) + 1)));
            });
            changed = VictorinaFiles.size() != before;
        }
    } else {
        toRead = FPending.values();
    }
    const QString teacher = QString::number(sTeacherId);
    for (const QByteArray& name : toRead) {
        const QString file = JoinPath({folder, QFile::decodeName(name)});
        // Its attributes fetched afresh: a network file system's client may
        // still hold the file as it was a moment ago (empty, its name taken).
        (void)TFileStamp::Of(file);
        TVictorinaFile v;
        const TRead r = ReadResult(file, teacher, sStudents, v);
        if (r == TRead::Kept) {
            VictorinaFiles.append(v);
            changed = true;
        }
        FPending.remove(name);
        (r == TRead::NotYet ? FPending : FSeen).insert(name);
    }
    return changed;
}

bool TVictorinaResults::ResolveStudents(const TStudents& sStudents) {
    bool changed = false;
    for (TVictorinaFile& v : VictorinaFiles) {
        const TStudent s = sStudents.GetById(v.StudentID);
        if (s.StudentName == v.StudentName && s.StudentGroup == v.StudentGroup &&
            s.StudentClass == v.StudentClass)
            continue;
        v.StudentName = s.StudentName;
        v.StudentGroup = s.StudentGroup;
        v.StudentClass = s.StudentClass;
        changed = true;
    }
    return changed;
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
    // The answers go first: a deletion cut short leaves a result without
    // answers, never answers that a later result of the same name could take
    // for its own (and those are told apart by what they hold anyway).
    const QString answers = TVictorinaAnswers::CompanionOf(filename);
    if (answers != filename && QFileInfo(answers).isFile()) QFile::remove(answers);
    if (QFileInfo(filename).isFile()) QFile::remove(filename);
}
