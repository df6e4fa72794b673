#include <gtest/gtest.h>

#include <QDirIterator>
#include <QtEndian>

#include "TempRoot.h"
#include "storage/Graph.h"
#include "storage/Package.h"
#include "storage/SafeSave.h"
#include "storage/Slide.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

const QString T = QStringLiteral("Иванов");
const QByteArray Result = "0\r\n0\r\nФизика\r\n2024-01-01 08-00-00\r\n1\r\n1\r\n1\r\n";
const QByteArray QuizSlide = "1\r\n0\r\nВопрос\r\nда\r\n\r\n\r\n\r\n\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n";

struct NameCase {
    const char* name;
    bool stale;
};

class TempNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TempNameTest, IsALeftoverOfAFileTheProgramWrites) {
    EXPECT_EQ(SafeSave::IsStaleTempName(QString::fromUtf8(GetParam().name)), GetParam().stale);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TempNameTest,
    ::testing::Values(NameCase{"Закон Ома.d.kQzTbW", true},
                      NameCase{"Закон Ома.d.jpg.AbCdEf", true}, NameCase{"Вопрос.v.g.zzzzzz", true},
                      NameCase{"Урок.d.mp3.QWERTY", true},
                      NameCase{"2024-03-05 14-07-09.sv.AbCdEf", true},
                      NameCase{"teachers.AbCdEf", true}, NameCase{"students.AbCdEf", true},
                      NameCase{"adminpass.AbCdEf", true}, NameCase{"Уроки.pac.AbCdEf", true},
                      // the program's own files and lookalikes that are not its leftovers
                      NameCase{"Закон Ома.d", false}, NameCase{"Закон Ома.d.jpg", false},
                      NameCase{"teachers", false}, NameCase{"Вопрос.v.AbCdE", false},
                      NameCase{"Вопрос.v.AbCdEfG", false}, NameCase{"Вопрос.v.AbCd1f", false},
                      NameCase{"Вопрос.v.ЖжЖжЖж", false}, NameCase{"notes.txt.AbCdEf", false},
                      NameCase{"teachers2.AbCdEf", false}, NameCase{".d.AbCdEf", false},
                      NameCase{"photo.AbCdEf", false}, NameCase{"students.lock", false},
                      NameCase{"teachers.lock.rmlock", false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SafeSaveTest, TempOfNamesOnlyItsOwnTarget) {
    EXPECT_TRUE(SafeSave::IsTempOf("A.d.kQzTbW", "A.d"));
    EXPECT_FALSE(SafeSave::IsTempOf("AB.d.kQzTbW", "A.d"));
    EXPECT_FALSE(SafeSave::IsTempOf("A.d.jpg.kQzTbW", "A.d"));
    EXPECT_FALSE(SafeSave::IsTempOf("A.d.jpg", "A.d"));
    EXPECT_FALSE(SafeSave::IsTempOf(".kQzTbW", ""));
}

class SafeSaveFiles : public ::testing::Test {
protected:
    TempRoot root;
    QString Slides() const { return QStringLiteral("teacher/%1/Физика/Оптика/").arg(T); }
    // Older than the stale bound: what a program killed long ago left.
    static constexpr qint64 Old = SafeSave::StaleAfterSecs + 60;
    static void Age(const QString& path, qint64 secs) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secs),
                                  QFileDevice::FileModificationTime));
    }
    void Put(const QString& rel, const QByteArray& bytes, qint64 age) const {
        root.Put(rel, bytes);
        Age(root.Path(rel), age);
    }
    QStringList Files(const QString& folder) const {
        QStringList out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
        out.sort();
        return out;
    }
};

// Each write through the safe save removes the leftovers of its own target,
// those untouched for the stale bound: a fresh one may be the write of
// another program sharing the storage root. A result file, written under a
// name no other file has, leaves the leftovers of its folder to the sweep
// (the folder holds thousands); so does a registry, saved at every change in
// the root a lab shares, where each look at the folder goes to the server.
TEST_F(SafeSaveFiles, WritingAFileRemovesItsLeftovers) {
    const QStringList leftovers = {Slides() + "Вопрос.v.kQzTbW", Slides() + "Вопрос.v.g.AbCdEf"};
    const QStringList others = {Slides() + "Другой.v.kQzTbW", Slides() + "Вопрос.v.jpg.kQzTbW",
                                "student/2024-01-01 08-00-00.sv.AbCdEf", "teachers.AbCdEf",
                                "students.QwErTy"};
    const QStringList fresh = {Slides() + "Вопрос.v.FrEsHa", "students.FrEsHb"};
    for (const QString& f : leftovers + others) Put(f, "старое", Old);
    for (const QString& f : fresh) root.Put(f, "идёт запись");
    root.Put("../export/Уроки.pac.ZxCvBn", "старое");
    Age(root.Path("../export/Уроки.pac.ZxCvBn"), Old);

    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.SaveToFile(T, "Физика", "Оптика", "Вопрос", ".v");
    TGraph().SaveToFile(s.FileName + ".g");
    TTeachers teachers;
    teachers.List.append({T, "Физика", "$argon2id$v=19$m=8,t=1,p=1$qwg0dksGxL/aKhGUr4bBuA$owJus1TDzS7DokjdUCVgIwY5Vt4Pohd3Vr+g8LavL58"});
    teachers.Save();
    TStudents students;
    students.Save();
    TStudentVictorina attempt;
    attempt.Clock = [] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)); };
    attempt.BeginTime = attempt.Clock();
    attempt.EndVictorina();
    TPackage::ExportPac(T, root.Outside() + "/export/Уроки.pac");

    for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(root.Path(f))) << f.toStdString();
    for (const QString& f : others + fresh)
        EXPECT_TRUE(QFileInfo::exists(root.Path(f))) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root.Outside() + "/export/Уроки.pac.ZxCvBn"));

    // An imported entry replaces its file the same way; a leftover of a file
    // the package does not hold stays for the sweep.
    Put("teacher/Петров/Физика/Оптика/Вопрос.v.kQzTbW", "старое", Old);
    Put("teacher/Петров/Физика/Оптика/Другой.v.kQzTbW", "старое", Old);
    TPackage::ImportPac("Петров", root.Outside() + "/export/Уроки.pac");
    EXPECT_FALSE(QFileInfo::exists(root.Path("teacher/Петров/Физика/Оптика/Вопрос.v.kQzTbW")));
    EXPECT_TRUE(QFileInfo::exists(root.Path("teacher/Петров/Физика/Оптика/Другой.v.kQzTbW")));
}

TEST_F(SafeSaveFiles, SweepRemovesEveryLeftoverUnderTheRootAndNothingElse) {
    EXPECT_EQ(SweepStaleTempFiles(), 0);  // no storage root yet
    const QStringList leftovers = {Slides() + "Вопрос.v.kQzTbW", Slides() + "Вопрос.v.jpg.AbCdEf",
                                   "teacher/" + T + "/Физика/Лекция.d.g.AbCdEf", "teachers.AbCdEf",
                                   "adminpass.QwErTy", "student/2024-01-01 08-00-00.sv.AbCdEf"};
    const QStringList kept = {Slides() + "Вопрос.v",
                              Slides() + "notes.txt.AbCdEf",
                              Slides() + "Вопрос.v.AbCd1f",
                              "teachers",
                              "student/2024-01-01 08-00-00.sv",
                              "intro.mp3",
                              "students.lock"};
    // Written a moment ago: another program's save in progress; or dated in
    // the future by another computer's clock, which tells nothing of its age.
    const QStringList fresh = {Slides() + "Другой.v.FrEsHa",
                               "student/2024-01-01 08-00-01.sv.FrEsHb",
                               "student/2024-01-01 08-00-02.sv.FuTuRe"};
    for (const QString& f : leftovers + kept) Put(f, "x", Old);
    for (const QString& f : fresh) root.Put(f, "x");
    Age(root.Path("student/2024-01-01 08-00-02.sv.FuTuRe"), -3600);
    root.Put("../outside.d.AbCdEf", "x");  // beside the storage root, not in it
    Age(root.Path("../outside.d.AbCdEf"), Old);

    EXPECT_EQ(SweepStaleTempFiles(), leftovers.size());
    QStringList expected = kept + fresh;
    for (QString& f : expected) f = "source/" + f;
    expected << "outside.d.AbCdEf";
    expected.sort();
    EXPECT_EQ(Files(root.Outside()), expected);
    // Without the bound (once no other program can be writing) they go too.
    EXPECT_EQ(SweepStaleTempFiles(0), fresh.size());
}

// A leftover with valid content is never read as data: not as a result, not
// as a question of a quiz, not into a package.
TEST_F(SafeSaveFiles, ReadersNeverTakeALeftoverForData) {
    root.Put("student/2024-01-01 08-00-00.sv", Result);
    root.Put("student/2024-01-01 08-00-00.sv.AbCdEf", Result);
    root.Put("student/2024-01-01 08-00-01.sv.AbCdEf", Result);
    root.Put(Slides() + "Вопрос.v", QuizSlide);
    root.Put(Slides() + "Вопрос.v.kQzTbW", QuizSlide);
    root.Put(Slides() + "Другой.v.kQzTbW", QuizSlide);
    root.Put(Slides() + "Вопрос.v.g.kQzTbW", "x\r\n");

    TStudents students;
    TVictorinaResults results;
    results.LoadVictorinaResults(students, 0);
    ASSERT_EQ(results.Count(), 1);
    EXPECT_TRUE(results.VictorinaFiles[0].FileName.endsWith("08-00-00.sv"));

    TTeachers teachers;
    teachers.List.append({T, "Физика", "x"});
    TStudentVictorina attempt;
    attempt.BeginVictorina(teachers, 0, 0, "Физика/Оптика");
    ASSERT_EQ(attempt.Count(), 1);
    EXPECT_TRUE(attempt.Questions[0].SlideFileName.endsWith("/Вопрос.v"));

    const QString pac = root.Outside() + "/out.pac";
    TPackage::ExportPac(T, pac);
    const QByteArray bytes = root.Get("../out.pac");
    const QByteArray name = QStringLiteral("Физика\\Оптика\\Вопрос.v").toUtf8();
    QByteArray only(8, '\0');
    qToLittleEndian<qint64>(name.size(), only.data());
    only += name;
    QByteArray len(8, '\0');
    qToLittleEndian<qint64>(QuizSlide.size(), len.data());
    EXPECT_EQ(bytes, only + len + QuizSlide);

    // Nor as a registry, whose saves leave its leftovers to the sweep.
    root.Put("students", "Аня\r\n1\r\n7А\r\n");
    root.Put("students.QwErTy", "Боря\r\n2\r\n7Б\r\n");
    TStudents registry;
    registry.Load();
    EXPECT_TRUE(registry.AddAndSave("Вера", "1", "7А"));
    TStudents again;
    again.Load();
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.GetById(0).StudentName, "Аня");
    EXPECT_EQ(again.GetById(1).StudentName, "Вера");
}

}  // namespace
