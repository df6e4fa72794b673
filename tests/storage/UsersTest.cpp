#include <gtest/gtest.h>
#include <sodium.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <functional>
#include <sys/resource.h>

#include "FileSizeLimit.h"
#include "TempRoot.h"
#include "storage/Password.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"

namespace {

QStringList FileLines(const TempRoot& root, const char* name) {
    return TextFile::SplitLines(root.Get(QString::fromLatin1(name)));
}

TEST(TeachersTest, SevenLinesGiveTwoTeachersAndSixLinesAfterSave) {
    TempRoot root;
    root.Put("teachers", "A\nМатематика\npa\nB\nФизика\npb\nC\n");
    TTeachers t;
    t.Load();
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.GetById(1).TeacherName, "B");
    EXPECT_EQ(t.GetById(2).TeacherName, "");
    EXPECT_EQ(t.GetById(-1).TacherSubject, "");
    t.Save();
    const QStringList lines = FileLines(root, "teachers");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "A");
    EXPECT_EQ(lines[4], QStringLiteral("Физика"));
    EXPECT_TRUE(root.Get("teachers").endsWith("\r\n"));
    EXPECT_FALSE(root.Get("teachers").startsWith("\xEF\xBB\xBF"));
}

TEST(TeachersTest, PlainPasswordsAreHashedOnLoadAndStillLogIn) {
    TempRoot root;
    root.Put("teachers", "\xEF\xBB\xBF" "Анна\nХимия\nсекрет 1\nБорис\nБиология\n pass \n");
    TTeachers t;
    t.Load();
    // Written back at once, hashed, in the same three-line format.
    const QStringList lines = FileLines(root, "teachers");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Анна"));
    EXPECT_EQ(lines[4], QStringLiteral("Биология"));
    for (int i : {2, 5}) EXPECT_TRUE(Password::IsHashed(lines[i])) << lines[i].toStdString();
    const QByteArray file = root.Get("teachers");
    EXPECT_FALSE(file.contains(QStringLiteral("секрет").toUtf8()));
    EXPECT_FALSE(file.contains(" pass "));
    EXPECT_TRUE(file.endsWith("\r\n"));

    EXPECT_TRUE(t.Find(QStringLiteral("Анна"), QStringLiteral("секрет 1")));
    EXPECT_FALSE(t.Find(QStringLiteral("Анна"), QStringLiteral("секрет")));
    EXPECT_EQ(t.GetSubject(QStringLiteral("Борис"), " pass "), QStringLiteral("Биология"));
    EXPECT_EQ(t.GetSubject(QStringLiteral("Борис"), "pass"), "");

    t.AddAndSave(QStringLiteral("Вера"), QStringLiteral("Физика"), "v");
    TTeachers again;
    again.Load();
    EXPECT_TRUE(again.Find(QStringLiteral("Анна"), QStringLiteral("секрет 1")));
    EXPECT_TRUE(again.Find(QStringLiteral("Борис"), " pass "));
    EXPECT_TRUE(again.Find(QStringLiteral("Вера"), "v"));
    EXPECT_FALSE(again.Find(QStringLiteral("Вера"), "V"));
}

TEST(TeachersTest, LoadRewritesNothingWhenEveryPasswordIsHashed) {
    TempRoot root;
    const QByteArray bytes = "\xEF\xBB\xBF" "A\ns\n" + Password::Hash("p").toLatin1() + "\nB\n";
    root.Put("teachers", bytes);
    TTeachers t;
    t.Load();
    EXPECT_EQ(root.Get("teachers"), bytes);  // byte for byte, incomplete record included
    EXPECT_TRUE(t.Find("A", "p"));

    TTeachers none;  // a missing file is not created by loading
    QFile::remove(root.Path("teachers"));
    none.Load();
    EXPECT_FALSE(QFileInfo::exists(root.Path("teachers")));
}

TEST(TeachersTest, HashedLinesAreWrittenBackUnchanged) {
    TempRoot root;
    TTeachers t;
    t.AddAndSave("A", "s", "p");
    const QString hashA = FileLines(root, "teachers")[2];
    t.AddAndSave("B", "s", "q");
    EXPECT_EQ(FileLines(root, "teachers")[2], hashA);
}

TEST(TeachersTest, AddAndSaveSkipsOnlyWhenNameAndPasswordMatch) {
    TempRoot root;
    TTeachers t;
    t.AddAndSave("A", "s", "p");
    t.AddAndSave("A", "other", "p");
    EXPECT_EQ(t.Count(), 1);
    t.AddAndSave("A", "s", "p2");
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.GetIdByName("A"), 0);
    EXPECT_EQ(t.GetIdByName("a"), -1);
    EXPECT_EQ(FileLines(root, "teachers").size(), 6);
}

TEST(TeachersTest, RenameMovesTheTeacherFolderAndKeepsTheId) {
    TempRoot root;
    TTeachers t;
    t.AddAndSave("X", "s", "x");
    t.AddAndSave(QStringLiteral("Иванов"), QStringLiteral("Физика"), "p");
    root.Put("teacher/Иванов/Физика/A.d", "slide");
    t.ReplaceAndSave(QStringLiteral("Иванов"), QStringLiteral("Иванов И. И."), QStringLiteral("Физика"), "p");
    EXPECT_EQ(root.Get("teacher/Иванов И. И./Физика/A.d"), "slide");
    EXPECT_FALSE(QFileInfo::exists(root.Path("teacher/Иванов")));
    EXPECT_EQ(t.GetIdByName(QStringLiteral("Иванов И. И.")), 1);
    TTeachers again;
    again.Load();
    EXPECT_TRUE(again.Find(QStringLiteral("Иванов И. И."), "p"));
}

TEST(TeachersTest, ChangingSubjectOrPasswordLeavesTheFolder) {
    TempRoot root;
    TTeachers t;
    t.AddAndSave("A", "s", "old");
    root.Put("teacher/A/T/x.d", "x");
    t.ReplaceAndSave("A", "A", "new subject", "new");
    EXPECT_EQ(root.Get("teacher/A/T/x.d"), "x");
    TTeachers again;
    again.Load();
    EXPECT_EQ(again.GetSubject("A", "new"), "new subject");
    EXPECT_FALSE(again.Find("A", "old"));
}

TEST(TeachersTest, RenameOntoAnExistingFolderLeavesBothFolders) {
    TempRoot root;
    TTeachers t;
    t.AddAndSave("A", "s", "p");
    root.Put("teacher/A/T/a.d", "a");
    QDir().mkpath(root.Path("teacher/B"));  // an empty folder could be replaced by a rename
    t.ReplaceAndSave("A", "B", "s", "p");
    EXPECT_EQ(root.Get("teacher/A/T/a.d"), "a");
    EXPECT_TRUE(QFileInfo(root.Path("teacher/B")).isDir());
    EXPECT_EQ(t.GetById(0).TeacherName, "B");
}

TEST(TeachersTest, ReplaceOfUnknownNameWritesNothing) {
    TempRoot root;
    TTeachers t;
    EXPECT_FALSE(t.ReplaceAndSave("nobody", "x", "y", "z"));
    TStudents s;
    EXPECT_FALSE(s.ReplaceAndSave("nobody", "1", "7А", "x", "1", "7А"));
    // Nothing is created until something is saved: not even the root.
    EXPECT_FALSE(QFileInfo::exists(root.Root()));
    QDir().mkpath(root.Root());
    EXPECT_FALSE(t.ReplaceAndSave("nobody", "x", "y", "z"));
    EXPECT_FALSE(QFileInfo::exists(TTeachers::FileName()));
    EXPECT_FALSE(QFileInfo::exists(TTeachers::FileName() + ".lock"));
}

TEST(TeachersTest, MissingFileIsAnEmptyRegistry) {
    TempRoot root;
    TTeachers t;
    t.Load();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_FALSE(t.Find("A"));
}

TEST(StudentsTest, RecordsByPositionAndExactComparison) {
    TempRoot root;
    TStudents s;
    s.AddAndSave(QStringLiteral(" Петя "), "1", QStringLiteral("7А"));
    s.AddAndSave(QStringLiteral(" Петя "), "1", QStringLiteral("8Б"));
    s.AddAndSave(QStringLiteral(" Петя "), "1", QStringLiteral("7А"));  // already there
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.GetIdByName(QStringLiteral(" Петя ")), 0);
    EXPECT_EQ(s.GetIdByName(QStringLiteral("Петя")), -1);
    EXPECT_TRUE(s.Find(QStringLiteral(" Петя "), "1", QStringLiteral("8Б")));
    EXPECT_FALSE(s.Find(QStringLiteral(" Петя "), "2", QStringLiteral("8Б")));
    EXPECT_EQ(root.Get("students"),
              QStringLiteral(" Петя \r\n1\r\n7А\r\n Петя \r\n1\r\n8Б\r\n").toUtf8());

    s.ReplaceAndSave(QStringLiteral(" Петя "), "1", QStringLiteral("8Б"), QStringLiteral("Пётр"), "2", "9");
    TStudents again;
    again.Load();
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.GetById(1).StudentName, QStringLiteral("Пётр"));
    EXPECT_EQ(again.GetById(1).StudentGroup, "2");
    EXPECT_EQ(again.GetById(1).StudentClass, "9");
    EXPECT_EQ(again.GetById(5).StudentName, "");
}

TEST(StudentsTest, ValuesBeginningWithAMarkAreFoundAfterReload) {
    TempRoot root;
    const QString mark = QStringLiteral("\uFEFF");
    TStudents s;
    s.AddAndSave(mark + QStringLiteral("Петя"), "1", QStringLiteral("7А"));  // the file's very first value
    s.AddAndSave(QStringLiteral("Вася"), mark + "2", QStringLiteral("7Б"));
    TStudents again;
    again.Load();
    EXPECT_TRUE(again.Find(mark + QStringLiteral("Петя"), "1", QStringLiteral("7А")));
    EXPECT_TRUE(again.Find(QStringLiteral("Вася"), mark + "2", QStringLiteral("7Б")));
}

TEST(StudentsTest, IncompleteLastRecordIsDropped) {
    TempRoot root;
    root.Put("students", "a\r\nb\r\nc\r\nd\r\ne");
    TStudents s;
    s.Load();
    EXPECT_EQ(s.Count(), 1);
    s.ReplaceAndSave("a", "b", "c", "a", "b", "c2");
    EXPECT_EQ(root.Get("students"), "a\r\nb\r\nc2\r\n");
}

// Every field of both registries, passwords in their stored form.
QStringList Records(const TTeachers& t, const TStudents& s) {
    QStringList out;
    for (const TTeacher& r : t.List) out << r.TeacherName << r.TacherSubject << r.TeacherPass;
    for (const TStudent& r : s.List) out << r.StudentName << r.StudentGroup << r.StudentClass;
    return out;
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A change whose file cannot be written.
struct FailedSaveCase {
    const char* name;
    const char* file;
    std::function<void(TTeachers&, TStudents&)> change;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedSaveTest : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSaveTest, KeepsTheRegistryAsOnDiskAndWritesNothing) {
    TempRoot root;
    {
        TTeachers t;
        t.AddAndSave("Иванов", "Физика", "p");
        TStudents s;
        s.AddAndSave("Петя", "1", "7А");
    }
    root.Put("teacher/Иванов/Оптика/A.d", "x");
    TTeachers t;
    t.Load();
    TStudents s;
    s.Load();
    const QStringList before = Records(t, s);
    const QString file = QString::fromLatin1(GetParam().file);
    const QByteArray bytes = root.Get(file);
    // A folder where the file should be: no write gets through, not even as root.
    ASSERT_TRUE(QFile::remove(root.Path(file)));
    ASSERT_TRUE(QDir().mkdir(root.Path(file)));
    const QStringList entries = Entries(root.Root());

    EXPECT_THROW(GetParam().change(t, s), TStorageError);
    EXPECT_EQ(Records(t, s), before);
    // nothing half written, no folder renamed
    EXPECT_EQ(Entries(root.Root()), entries);
    EXPECT_TRUE(Entries(root.Path(file)).isEmpty());
    EXPECT_EQ(Entries(root.Path("teacher")), QStringList{"Иванов"});
    // The next save that gets through writes what was there, not the refused change.
    ASSERT_TRUE(QDir().rmdir(root.Path(file)));
    t.Save();
    s.Save();
    EXPECT_EQ(root.Get(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"TeacherAdd", "teachers",
                       [](TTeachers& t, TStudents&) { t.AddAndSave("Смирнова", "Химия", "q"); }},
        FailedSaveCase{"TeacherEdit", "teachers",
                       [](TTeachers& t, TStudents&) { t.ReplaceAndSave("Иванов", "Иванов", "Химия", "q"); }},
        FailedSaveCase{"TeacherRename", "teachers",
                       [](TTeachers& t, TStudents&) { t.ReplaceAndSave("Иванов", "Сидоров", "Физика", "p"); }},
        FailedSaveCase{"StudentAdd", "students",
                       [](TTeachers&, TStudents& s) { s.AddAndSave("Вася", "2", "7Б"); }},
        FailedSaveCase{"StudentEdit", "students",
                       [](TTeachers&, TStudents& s) { s.ReplaceAndSave("Петя", "1", "7А", "Пётр", "2", "7А"); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineBreakCase {
    const char* name;
    QString brk;
    QString spaces;
};

class RegistryLineBreakTest : public ::testing::TestWithParam<LineBreakCase> {
protected:
    TempRoot root;
    QString With(const char* a, const char* b) const { return a + GetParam().brk + b; }
    QString Spaced(const char* a, const char* b) const { return a + GetParam().spaces + b; }
};

TEST_P(RegistryLineBreakTest, StudentValuesStayOnOneLineAndLaterIdsHold) {
    TStudents s;
    s.AddAndSave(With("Петя", "Иванов"), With("1", "2"), "7");
    s.AddAndSave("Вася", "1", "7");
    s.ReplaceAndSave("Вася", "1", "7", "Вася", "1", With("7", "А"));
    EXPECT_EQ(FileLines(root, "students").size(), 6);
    TStudents again;
    again.Load();
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.GetById(0).StudentName, Spaced("Петя", "Иванов"));
    EXPECT_EQ(again.GetById(0).StudentGroup, Spaced("1", "2"));
    EXPECT_EQ(again.GetById(1).StudentName, "Вася");
    EXPECT_EQ(again.GetById(1).StudentClass, Spaced("7", "А"));
    EXPECT_EQ(s.GetById(0).StudentName, again.GetById(0).StudentName);  // memory matches the file
}

TEST_P(RegistryLineBreakTest, TeacherValuesStayOnOneLineAndLaterIdsHold) {
    TTeachers t;
    t.AddAndSave(With("Анна", "Петровна"), With("Химия", "Физика"), "p");
    t.AddAndSave("Борис", "s", "q");
    t.ReplaceAndSave("Борис", With("Борис", "Ильич"), "s", "q");
    EXPECT_EQ(FileLines(root, "teachers").size(), 6);
    TTeachers again;
    again.Load();
    ASSERT_EQ(again.Count(), 2);
    EXPECT_TRUE(again.Find(Spaced("Анна", "Петровна"), "p"));
    EXPECT_EQ(again.GetById(0).TacherSubject, Spaced("Химия", "Физика"));
    EXPECT_EQ(again.GetIdByName(Spaced("Борис", "Ильич")), 1);
    EXPECT_TRUE(again.Find(Spaced("Борис", "Ильич"), "q"));
}

INSTANTIATE_TEST_SUITE_P(Breaks, RegistryLineBreakTest,
                         ::testing::Values(LineBreakCase{"lf", "\n", " "}, LineBreakCase{"cr", "\r", " "},
                                           LineBreakCase{"crlf", "\r\n", "  "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordTest, HashedFormIsRecognisedAndSalted) {
    const QString a = Password::Hash("пароль");
    const QString b = Password::Hash("пароль");
    EXPECT_TRUE(a.startsWith("$argon2id$"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(Password::IsHashed(a));
    EXPECT_TRUE(Password::Matches(a, QStringLiteral("пароль")));
    EXPECT_FALSE(Password::Matches(a, QStringLiteral("Пароль")));
    EXPECT_FALSE(Password::IsHashed("$argon2id$not a hash"));
    EXPECT_FALSE(Password::IsHashed("password"));
    EXPECT_TRUE(Password::Matches("$argon2id$not a hash", "$argon2id$not a hash"));  // a plain line
    EXPECT_TRUE(Password::Matches("", ""));
}

// Hashing takes 64 MiB; a process that cannot have them learns so in words a
// user can read, as a fault of its own kind (the window shows its message).
TEST(PasswordTest, HashingWithoutTheMemoryItNeedsThrowsAFaultInRussian) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Only a little more address space than the process uses now.
            QFile status(QStringLiteral("/proc/self/status"));
            status.open(QIODevice::ReadOnly);
            quint64 usedKiB = 0;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:")) usedKiB = line.mid(7).trimmed().split(' ').value(0).toULongLong();
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = (usedKiB + 16 * 1024) * 1024;
            if (usedKiB == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
            // The program's own costs: 64 MiB that this process cannot have.
            Password::SetHashCost(Password::THashCost::Program);
            try {
                Password::Hash(QStringLiteral("пароль"));
            } catch (const TStorageFault& e) {
                std::_Exit(e.Message() == QStringLiteral("Не удалось зашифровать пароль: недостаточно памяти") ? 3
                                                                                                          : 4);
            } catch (...) {
                std::_Exit(5);
            }
            std::_Exit(6);
        },
        ::testing::ExitedWithCode(3), "");
}

// A stored line states the costs its check runs with; a line written by hand
// with huge costs must not make a login take seconds, gigabytes or forever.
struct CostCase {
    const char* name;
    const char* costs;  // replaces "m=65536,t=2,p=1" of a real hash
    bool within;
};

class PasswordCostTest : public ::testing::TestWithParam<CostCase> {
protected:
    // A hash at the program's own costs, not at the test programs' least.
    static QString RealHash() {
        static const QString h = [] {
            Password::SetHashCost(Password::THashCost::Program);
            const QString hashed = Password::Hash(QStringLiteral("пароль"));
            Password::SetHashCost(Password::THashCost::Least);
            return hashed;
        }();
        return h;
    }
    static QString Crafted() {
        QString h = RealHash();
        h.replace(QLatin1String("m=65536,t=2,p=1"), QLatin1String(GetParam().costs));
        return h;
    }
};

TEST_P(PasswordCostTest, CostsAboveTheBoundNeverMatch) {
    ASSERT_TRUE(RealHash().contains("$m=65536,t=2,p=1$"));  // the program's own costs
    const QString line = Crafted();
    EXPECT_TRUE(Password::IsHashed(line)) << "still a hashed line, never compared as plain text";
    EXPECT_EQ(Password::CostsWithinBound(line), GetParam().within);
    if (!GetParam().within) {
        // Returns at once (the check would hang or take 1 GB otherwise).
        EXPECT_FALSE(Password::Matches(line, QStringLiteral("пароль")));
        EXPECT_FALSE(Password::Matches(line, line));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Costs, PasswordCostTest,
    ::testing::Values(CostCase{"own", "m=65536,t=2,p=1", true},
                      CostCase{"memory_at_bound", "m=262144,t=2,p=1", true},
                      CostCase{"time_at_bound", "m=65536,t=8,p=1", true},
                      CostCase{"lanes_at_bound", "m=65536,t=2,p=8", true},
                      CostCase{"memory_1_gb", "m=1048576,t=2,p=1", false},
                      CostCase{"memory_over_bound", "m=262145,t=1,p=1", false},
                      CostCase{"time_4e9", "m=65536,t=4000000000,p=1", false},
                      CostCase{"time_over_bound", "m=8192,t=9,p=1", false},
                      CostCase{"lanes_over_bound", "m=65536,t=2,p=9", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordTest, HashesWithinTheBoundStillMatch) {
    // A line made with other costs inside the bound (cheap memory, most passes).
    ASSERT_EQ(sodium_init() >= 0, true);
    char out[crypto_pwhash_STRBYTES];
    const QByteArray pw = QStringLiteral("пароль").toUtf8();
    ASSERT_EQ(crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), 8, 8192 * 1024), 0);
    const QString line = QString::fromLatin1(out);
    ASSERT_TRUE(line.contains("$m=8192,t=8,p=1$"));
    EXPECT_TRUE(Password::Matches(line, QStringLiteral("пароль")));
    EXPECT_FALSE(Password::Matches(line, QStringLiteral("Пароль")));
}

TEST(AdminPasswordTest, NotSetUntilSetThenChecked) {
    TempRoot root;
    EXPECT_FALSE(TAdminPassword::IsSet());
    EXPECT_FALSE(TAdminPassword::Check(""));
    TAdminPassword::Set(QStringLiteral("Директор-2024"));
    EXPECT_TRUE(TAdminPassword::IsSet());
    EXPECT_TRUE(TAdminPassword::Check(QStringLiteral("Директор-2024")));
    EXPECT_FALSE(TAdminPassword::Check(QStringLiteral("директор-2024")));
    const QByteArray file = root.Get("adminpass");
    EXPECT_FALSE(file.contains(QStringLiteral("Директор").toUtf8()));
    EXPECT_TRUE(file.startsWith("$argon2id$"));
}

TEST(AdminPasswordTest, PlainTextInTheSettingIsNotAPassword) {
    TempRoot root;
    root.Put("adminpass", "admin\r\n");
    EXPECT_FALSE(TAdminPassword::IsSet());
    EXPECT_FALSE(TAdminPassword::Check("admin"));
}

// The start of the program reads both registries on threads while it builds
// its window: what it is handed is what Load reads, write-back included.
TEST(RegistriesReadingTest, HandsOverWhatLoadReads) {
    TempRoot root;
    root.Put("teachers", "Иванов\r\nФизика\r\npass\r\nПетрова\r\nХимия\r\n");
    root.Put("students", "Петя\r\n1\r\n7А\r\nОля\r\n2\r\n8Б\r\n");
    TRegistriesReading reading;
    TTeachers t;
    TStudents s;
    reading.TakeTeachers(t);
    reading.TakeStudents(s);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_TRUE(t.Find(QStringLiteral("Иванов"), QStringLiteral("pass")));
    EXPECT_TRUE(root.Get("teachers").contains("$argon2id$"));  // written back hashed
    ASSERT_EQ(s.Count(), 2);
    EXPECT_TRUE(s.Find(QStringLiteral("Оля"), QStringLiteral("2"), QStringLiteral("8Б")));
}

TEST(RegistriesReadingTest, MissingFilesAreEmptyRegistries) {
    TempRoot root;
    TRegistriesReading reading;
    TTeachers t;
    TStudents s;
    reading.TakeTeachers(t);
    reading.TakeStudents(s);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(root.Path("teachers")));
}

// The hashed write-back does not fit on the disk: the error names the file,
// the file stays as it was, and the teachers are handed over all the same
// (they can still log in; the next save writes them hashed).
TEST(RegistriesReadingTest, AFailedWriteBackKeepsTheTeachers) {
    TempRoot root;
    const QByteArray plain = "Иванов\r\nФизика\r\npass\r\n";
    root.Put("teachers", plain);
    TTeachers t;
    {
        TFileSizeLimit full(plain.size());
        TRegistriesReading reading;
        try {
            reading.TakeTeachers(t);
            ADD_FAILURE() << "the refused write-back was not reported";
        } catch (const TStorageError& e) {
            EXPECT_EQ(e.FileName(), TTeachers::FileName());
        }
    }
    EXPECT_TRUE(t.Find(QStringLiteral("Иванов"), QStringLiteral("pass")));
    EXPECT_EQ(root.Get("teachers"), plain);
}

// A reading that is never taken is still finished before it goes: no thread
// is left writing the registry behind the program's back.
TEST(RegistriesReadingTest, AReadingNotTakenIsWaitedFor) {
    TempRoot root;
    root.Put("teachers", "Иванов\r\nФизика\r\npass\r\n");
    { TRegistriesReading reading; }
    EXPECT_TRUE(root.Get("teachers").contains("$argon2id$"));
}

// ---- several programs on one storage root ----------------------------------------

// Two programs (two registries in memory, each read once) change one file:
// every change is made on the file as it is at that moment, so none is lost,
// ids stay where they were, and each program's memory is what it wrote.
TEST(SharedRegistryTest, ChangesOfTwoProgramsAreBothKept) {
    TempRoot root;
    TStudents a, b;
    a.Load();
    b.Load();
    EXPECT_TRUE(a.AddAndSave("Аня", "1", "7А"));
    EXPECT_TRUE(b.AddAndSave("Боря", "2", "7Б"));  // b never saw Аня
    EXPECT_TRUE(a.AddAndSave("Вера", "1", "7А"));
    EXPECT_EQ(root.Get("students"),
              QStringLiteral("Аня\r\n1\r\n7А\r\nБоря\r\n2\r\n7Б\r\nВера\r\n1\r\n7А\r\n").toUtf8());
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.GetIdByName("Боря"), 1);
    // In place: Боря's change keeps everybody's position.
    EXPECT_TRUE(b.ReplaceAndSave("Аня", "1", "7А", "Анна", "1", "7А"));
    EXPECT_EQ(b.GetIdByName("Анна"), 0);
    EXPECT_EQ(b.GetIdByName("Вера"), 2);
    // Already in the file, though not in a's memory: not added twice.
    TStudents c;
    EXPECT_FALSE(c.AddAndSave("Вера", "1", "7А"));
    EXPECT_EQ(c.Count(), 3);

    TTeachers t1, t2;
    EXPECT_TRUE(t1.AddAndSave("Иванов", "Физика", "p"));
    EXPECT_TRUE(t2.AddAndSave("Петрова", "Химия", "q"));
    EXPECT_TRUE(t1.ReplaceAndSave("Иванов", "Иванов", "Астрономия", "p2"));
    TTeachers all;
    all.Load();
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.GetSubject("Иванов", "p2"), QStringLiteral("Астрономия"));
    EXPECT_TRUE(all.Find("Петрова", "q"));
}

// A name registered elsewhere in the meantime is refused on the file, not on
// what this program read: two teachers of one name would share one folder.
TEST(SharedRegistryTest, ANameTakenElsewhereMeanwhileIsRefused) {
    TempRoot root;
    TTeachers here, there;
    here.AddAndSave("Иванов", "Физика", "p");
    there.Load();
    EXPECT_TRUE(there.AddIfNameFree("Смирнова", "Химия", "q"));
    EXPECT_FALSE(here.AddIfNameFree("Смирнова", "Биология", "r"));
    EXPECT_TRUE(here.Find("Смирнова", "q"));  // memory is the file now
    EXPECT_FALSE(here.ReplaceAndSave("Иванов", "Смирнова", "Физика", "p"));
    EXPECT_EQ(here.Count(), 2);
    EXPECT_EQ(here.GetById(0).TeacherName, "Иванов");

    TStudents s1, s2;
    s1.AddAndSave("Петя", "1", "7А");
    s2.Load();
    s1.AddAndSave("Вася", "1", "7А");
    EXPECT_FALSE(s2.ReplaceAndSave("Петя", "1", "7А", "Вася", "1", "7А"));
    EXPECT_EQ(s2.Count(), 2);
    EXPECT_EQ(s2.GetById(0).StudentName, "Петя");
}

// Another program's registration is seen here once the file is read again,
// and only when it changed.
TEST(SharedRegistryTest, RefreshReadsTheFileOnlyWhenItChanged) {
    TempRoot root;
    TStudents here, there;
    here.Load();
    there.AddAndSave("Аня", "1", "7А");
    EXPECT_FALSE(here.Find("Аня", "1", "7А"));
    EXPECT_TRUE(here.Refresh());
    EXPECT_TRUE(here.Find("Аня", "1", "7А"));
    // Once the file is older than its times' granularity, an unchanged file is not read.
    QFile f(root.Path("students"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                              QFileDevice::FileModificationTime));
    f.close();
    here.Refresh();
    EXPECT_FALSE(here.Refresh());
    // A change of the same size at the same time still shows: the file is replaced.
    there.ReplaceAndSave("Аня", "1", "7А", "Оля", "1", "7А");
    EXPECT_TRUE(here.Refresh());
    EXPECT_TRUE(here.Find("Оля", "1", "7А"));

    // Straight after this program's own change the file is what it wrote.
    EXPECT_TRUE(here.AddAndSave("Петя", "2", "7Б"));
    EXPECT_FALSE(here.Refresh());

    TTeachers t, other;
    t.Load();
    other.AddAndSave("Иванов", "Физика", "p");
    EXPECT_TRUE(t.Refresh());
    EXPECT_TRUE(t.Find("Иванов", "p"));

    // A registry filled in memory only is not the file's: it stays as it is.
    TStudents made;
    made.List = {{"Гена", "3", "9В"}};
    EXPECT_FALSE(made.Refresh());
    ASSERT_EQ(made.Count(), 1);
    EXPECT_EQ(made.GetById(0).StudentName, "Гена");
}

// A change is made on what the file holds, whatever another program did to it
// since this one last read or wrote it: a file that only grew is read on from
// where it ended, anything else whole.
TEST(SharedRegistryTest, AChangeIsMadeOnWhatAnotherProgramLeft) {
    const auto append = [](const QByteArray& bytes) {
        QFile f(TStudents::FileName());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(bytes);
    };
    const auto other = [](const std::function<void(TStudents&)>& act) {
        TStudents s;
        s.Load();
        act(s);
    };
    const QString bom(QChar(0xFEFF));
    struct Case {
        const char* name;
        QByteArray handWritten;  // the file this program loads; empty: the one it wrote
        std::function<void()> meanwhile;
        QStringList names;  // of the file after this program registered Гоша
    };
    const Case cases[] = {
        {"grown: one registered", {}, [&] { other([](TStudents& s) { s.AddAndSave("Вера", "1", "7А"); }); },
         {"Аня", "Боря", "Вера", "Гоша"}},
        {"grown twice", {},
         [&] {
             other([](TStudents& s) { s.AddAndSave("Вера", "1", "7А"); });
             other([](TStudents& s) { s.AddAndSave("Дима", "1", "7А"); });
         },
         {"Аня", "Боря", "Вера", "Дима", "Гоша"}},
        {"grown in place", {}, [&] { append("Вера\r\n1\r\n7А\r\n"); }, {"Аня", "Боря", "Вера", "Гоша"}},
        {"grown by a value beginning with a byte-order mark", {},
         [&] { other([&](TStudents& s) { s.AddAndSave(bom + "Вера", "1", "7А"); }); },
         {"Аня", "Боря", bom + "Вера", "Гоша"}},
        {"replaced: renamed, the same size", {},
         [&] { other([](TStudents& s) { s.ReplaceAndSave("Аня", "1", "7А", "Оля", "1", "7А"); }); },
         {"Оля", "Боря", "Гоша"}},
        {"renamed, the same size, and grown", {},
         [&] {
             other([](TStudents& s) { s.ReplaceAndSave("Боря", "2", "7Б", "Гена", "2", "7Б"); });
             other([](TStudents& s) { s.AddAndSave("Вера", "1", "7А"); });
         },
         {"Аня", "Гена", "Вера", "Гоша"}},
        {"written again as it was", {},
         [] { TextFile::WriteBytes(TStudents::FileName(), TextFile::ReadBytes(TStudents::FileName())); },
         {"Аня", "Боря", "Гоша"}},
        {"shrunk", {}, [] { TextFile::WriteLines(TStudents::FileName(), {"Боря", "2", "7Б"}); },
         {"Боря", "Гоша"}},
        {"changed in place, the same size", {},
         [] {
             QFile f(TStudents::FileName());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QStringLiteral("Яна").toUtf8());
             // within the tick of the clock that stamped the file last
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                       QFileDevice::FileModificationTime));
         },
         {"Яна", "Боря", "Гоша"}},
        {"grown, the known file ending inside a line",
         QStringLiteral("Аня\r\n1\r\n7А\r\nБо").toUtf8(), [&] { append("ря\r\n2\r\n7Б\r\n"); },
         {"Аня", "Боря", "Гоша"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root;
        TStudents here;
        if (c.handWritten.isEmpty()) {
            ASSERT_TRUE(here.AddAndSave("Аня", "1", "7А"));
            ASSERT_TRUE(here.AddAndSave("Боря", "2", "7Б"));
        } else {
            root.Put("students", c.handWritten);
            here.Load();
        }
        c.meanwhile();
        ASSERT_TRUE(here.AddAndSave("Гоша", "3", "7В"));
        TStudents read;
        read.Load();
        QStringList names, inMemory;
        for (const TStudent& s : read.List) names << s.StudentName;
        for (const TStudent& s : here.List) inMemory << s.StudentName;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(inMemory, c.names);
        EXPECT_FALSE(here.AddAndSave("Гоша", "3", "7В"));
    }
}

// Whether a file is the one last read is told by every field of its stamp: a
// file replaced by another of the same size and times has another inode.
TEST(FileStampTest, EachFieldTellsAChange) {
    TFileStamp was;
    was.Known = true;
    was.Exists = true;
    was.Size = 120;
    was.Modified = 1700000000000000001;
    was.Changed = 1700000000000000002;
    was.Inode = 77;
    was.Racy = false;
    EXPECT_TRUE(was.Unchanged(was));
    struct Case {
        const char* name;
        std::function<void(TFileStamp&)> change;
    };
    const Case cases[] = {
        {"gone", [](TFileStamp& s) { s.Exists = false; }},
        {"size", [](TFileStamp& s) { s.Size = 121; }},
        {"modified", [](TFileStamp& s) { s.Modified += 1; }},
        {"metadata changed", [](TFileStamp& s) { s.Changed += 1; }},
        {"another inode", [](TFileStamp& s) { s.Inode = 78; }},
        {"no look made", [](TFileStamp& s) { s.Known = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFileStamp now = was;
        c.change(now);
        EXPECT_FALSE(was.Unchanged(now));
        EXPECT_FALSE(now.Unchanged(was));
    }
    // A racy stamp never vouches for what is there now.
    TFileStamp racy = was;
    racy.Racy = true;
    EXPECT_FALSE(racy.Unchanged(was));
}

// A lock of another computer (its processes cannot be looked at): waited for
// a short, bounded time, then the change fails as busy, naming the file, with
// nothing changed; once the lock is older than the stale bound it is taken over.
TEST(SharedRegistryTest, ALockFromAnotherComputerIsWaitedForThenTakenOverWhenStale) {
    TempRoot root;
    SetRegistryLockTimes(300, 2000);
    TStudents s;
    s.AddAndSave("Аня", "1", "7А");
    const QByteArray file = root.Get("students");
    root.Put("students.lock",
             "4242\nlektavia\nдругой-компьютер\n0123456789abcdef0123456789abcdef\nboot\n");
    ASSERT_NE(QSysInfo::machineUniqueId(), QByteArray("0123456789abcdef0123456789abcdef"));

    QElapsedTimer clock;
    clock.start();
    try {
        s.AddAndSave("Боря", "1", "7А");
        ADD_FAILURE() << "a held lock was not waited for";
    } catch (const TStorageBusyError& e) {
        EXPECT_EQ(e.FileName(), TStudents::FileName());
        EXPECT_EQ(e.What(), QStringLiteral("Файл сейчас изменяет другая программа"));
    }
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(root.Get("students"), file);
    EXPECT_EQ(s.Count(), 1);

    QFile lock(root.Path("students.lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3),
                                 QFileDevice::FileModificationTime));
    lock.close();
    EXPECT_TRUE(s.AddAndSave("Боря", "1", "7А"));
    EXPECT_EQ(s.Count(), 2);
    EXPECT_FALSE(QFileInfo::exists(root.Path("students.lock")));
    SetRegistryLockTimes(0, 0);
}

}  // namespace
