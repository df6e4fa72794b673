#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "app/AccountDialogsU.h"
#include "storage/Password.h"
#include "app/MainU.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"

namespace {

// A main window on a fresh storage root with one teacher and one student
// registered, and every dialog answered from a script.
class AccountsTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    std::unique_ptr<TMainF> w;

    void SetUp() override {
        w = std::make_unique<TMainF>();
        w->Teachers.AddAndSave("Иванов И.И.", "Физика", "секрет 1");
        w->Students.AddAndSave("Петя", "1", "7А");  // name, group, class
    }
    TAccountDialogs& A() { return *w->Accounts; }
    QByteArray File(const QString& name) { return root.Get(name); }
};

TEST_F(AccountsTest, TeacherLoginLandsInLectureMode) {
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(w->UserType(), utTeacher);
    EXPECT_EQ(w->Mode(), mTeacherDemonstration);
    EXPECT_EQ(w->Teacher().TacherSubject, "Физика");
    EXPECT_EQ(w->UserTypeL->text(), "УЧИТЕЛЬ");
    ASSERT_EQ(dialogs.Calls.size(), 1);
    EXPECT_EQ(dialogs.Calls[0].Caption, "Авторизация учителя");
    EXPECT_EQ(dialogs.Calls[0].Prompts, (QStringList{"ФИО", "Пароль"}));
    EXPECT_EQ(dialogs.Calls[0].Passwords, (QList<bool>{false, true}));
}

struct RefusedLogin {
    const char* name;
    const char* pass;
    const char* message;
};

class TeacherLoginRefusedTest : public AccountsTest,
                                public ::testing::WithParamInterface<RefusedLogin> {};

TEST_P(TeacherLoginRefusedTest, ShowsMessageAndKeepsGuest) {
    TAdminPassword::Set("root pass");
    dialogs.Yes({QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().pass)});
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(w->UserType(), utNone);
    EXPECT_EQ(w->Mode(), mNone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherLoginRefusedTest,
    ::testing::Values(RefusedLogin{"Иванов И.И.", "секрет", "Неверный пароль"},
                      RefusedLogin{"Сидоров", "секрет 1", "Учителя с такими данными не существует в программе"},
                      RefusedLogin{"admin", "wrong", "Неверный пароль"},
                      RefusedLogin{"Admin", "root pass", "Учителя с такими данными не существует в программе"}));

TEST_F(AccountsTest, CancelledLoginChangesNothing) {
    dialogs.No();
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(w->UserType(), utNone);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(AccountsTest, FirstAdminLoginSetsThePassword) {
    ASSERT_FALSE(TAdminPassword::IsSet());
    dialogs.Yes({"admin", "anything"});
    dialogs.Yes({"новый: пароль?", "другой"});  // mismatch: asked again
    dialogs.Yes({"новый: пароль?", "новый: пароль?"});
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Пароли не совпадают"});
    ASSERT_EQ(dialogs.Calls.size(), 3);
    EXPECT_EQ(dialogs.Calls[1].Passwords, (QList<bool>{true, true}));
    EXPECT_FALSE(dialogs.Calls[1].NameFilter);  // passwords keep every character
    EXPECT_EQ(w->UserType(), utTeacher);
    EXPECT_EQ(w->Mode(), mNone);
    EXPECT_EQ(w->Teacher().TeacherName, "admin");
    EXPECT_EQ(w->Teacher().TacherSubject, "-");
    EXPECT_TRUE(TAdminPassword::IsSet());
    EXPECT_TRUE(TAdminPassword::Check("новый: пароль?"));  // every character kept

    // From now on only that password opens the account.
    w->SwitchTo(w->Mode(), utNone);
    dialogs.Messages.clear();
    dialogs.Yes({"admin", "новый: пароль?"});
    A().ShowTeacherLoginDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(w->UserType(), utTeacher);
}

TEST_F(AccountsTest, FirstAdminLoginCancelledSetsNothing) {
    dialogs.Yes({"admin", "x"});
    dialogs.No();
    A().ShowTeacherLoginDlg();
    EXPECT_FALSE(TAdminPassword::IsSet());
    EXPECT_EQ(w->UserType(), utNone);
}

TEST_F(AccountsTest, FirstAdminLoginAsksAgainAfterEachMismatchUntilCancelled) {
    dialogs.Yes({"admin", "x"});
    dialogs.Yes({"a", "b"});
    dialogs.Yes({"c", "d"});
    dialogs.No();
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList(2, "Пароли не совпадают"));
    EXPECT_EQ(dialogs.Calls.size(), 4);
    EXPECT_FALSE(TAdminPassword::IsSet());
    EXPECT_EQ(w->UserType(), utNone);
}

TEST_F(AccountsTest, AddTeacherRefusesTakenNamesAndAdmin) {
    for (const char* name : {"Иванов И.И.", "admin"}) {
        dialogs.Yes({QString::fromUtf8(name), "Химия", "p"});
        A().ShowTeacherAddDlg();
    }
    EXPECT_EQ(dialogs.Messages, QStringList(2, "Учитель с таким именем уже существует в программе"));
    EXPECT_EQ(w->Teachers.Count(), 1);

    dialogs.Yes({"Смирнова", "Химия", "пароль 2"});
    A().ShowTeacherAddDlg();
    EXPECT_EQ(w->Teachers.Count(), 2);
    EXPECT_EQ(w->UserType(), utNone);  // adding never logs anybody in
}

TEST_F(AccountsTest, TeacherNamesThatAliasAFolderAreRefused) {
    for (const char* name : {".", ".."}) {
        dialogs.Yes({QString::fromUtf8(name), "Химия", "p"});
        A().ShowTeacherAddDlg();
    }
    EXPECT_EQ(dialogs.Messages, QStringList(2, "Недопустимое имя учителя"));
    EXPECT_EQ(w->Teachers.Count(), 1);

    dialogs.Messages.clear();
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    dialogs.Yes({"..", "Физика", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Недопустимое имя учителя"});
    EXPECT_EQ(w->Teacher().TeacherName, "Иванов И.И.");
}

TEST_F(AccountsTest, UserBoxShowsTheLoggedInUser) {
    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentLoginDlg();
    EXPECT_EQ(w->UserTypeL->text(), "УЧЕНИК");
    EXPECT_EQ(w->UserNameL->text(), "Петя\n\n7А\n1");
}

TEST_F(AccountsTest, RegistryFilesHoldNoPasswordInTheClear) {
    dialogs.Yes({"Смирнова", "Химия", "пароль 2"});
    A().ShowTeacherAddDlg();
    dialogs.Yes({"admin", "x"});
    dialogs.Yes({"админ пароль", "админ пароль"});
    A().ShowTeacherLoginDlg();
    QByteArray all = File("teachers");
    for (const QString& f : QDir(root.Root()).entryList(QDir::Files)) all += root.Get(f);
    for (const char* secret : {"секрет 1", "пароль 2", "админ пароль"})
        EXPECT_FALSE(all.contains(QByteArray(secret))) << secret;
    EXPECT_TRUE(File("teachers").contains("$argon2id$"));
}

TEST_F(AccountsTest, TeacherProfileRenameMovesFolder) {
    root.Put("teacher/Иванов И.И./Физика/A.d", "x");
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    dialogs.Yes({"Иванов Иван", "Астрономия", "новый"});
    A().ShowTeacherEditDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(dialogs.Calls.last().Values, (QStringList{"Иванов И.И.", "Физика", "секрет 1"}));
    EXPECT_EQ(w->Teacher().TeacherName, "Иванов Иван");
    EXPECT_EQ(w->Mode(), mTeacherDemonstration);
    EXPECT_TRUE(QFile::exists(root.Path("teacher/Иванов Иван/Физика/A.d")));
    EXPECT_FALSE(QFile::exists(root.Path("teacher/Иванов И.И.")));
    EXPECT_TRUE(w->Teachers.Find("Иванов Иван", "новый"));
}

TEST_F(AccountsTest, TeacherProfileRefusals) {
    w->Teachers.AddAndSave("Смирнова", "Химия", "p");
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    dialogs.Yes({"Смирнова", "Физика", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Учитель с таким новым именем уже существует в программе"});

    // A folder under the new name would leave the catalogue behind.
    root.Put("teacher/Сидоров/Физика/B.d", "x");
    dialogs.Messages.clear();
    dialogs.Yes({"Сидоров", "Физика", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Учитель с таким новым именем уже существует в программе"});
    EXPECT_EQ(w->Teacher().TeacherName, "Иванов И.И.");

    w->SetTeacher(TTeacher{"admin", "-", "x"});
    dialogs.Messages.clear();
    dialogs.Yes({"Другой", "-", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Этот профиль редактированию не подлежит"});
}

TEST_F(AccountsTest, StudentLoginComparesEachFieldWithItsOwn) {
    dialogs.Yes({"Петя", "1", "7А"});  // class and subgroup swapped
    A().ShowStudentLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Ученика с такими данными не существует в программе"});
    EXPECT_EQ(w->UserType(), utNone);

    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentLoginDlg();
    EXPECT_EQ(w->UserType(), utStudent);
    EXPECT_EQ(w->Mode(), mStudentVictorina);
    EXPECT_EQ(w->Student().StudentClass, "7А");
    EXPECT_EQ(w->Student().StudentGroup, "1");
    EXPECT_EQ(dialogs.Calls.last().Prompts, (QStringList{"ФИО", "Класс", "Подгруппа"}));
}

TEST_F(AccountsTest, StudentAddAndProfile) {
    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentAddDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Ученик с такими данными уже существует в программе"});
    dialogs.Yes({"Петя", "7Б", "1"});
    A().ShowStudentAddDlg();
    EXPECT_EQ(w->Students.Count(), 2);

    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentLoginDlg();
    dialogs.Messages.clear();
    dialogs.Yes();  // confirmed unchanged
    A().ShowStudentEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Ученик с новыми данными уже существует в программе"});
    EXPECT_EQ(dialogs.Calls.last().Values, (QStringList{"Петя", "7А", "1"}));

    dialogs.Yes({"Пётр", "8А", "2"});
    A().ShowStudentEditDlg();
    EXPECT_EQ(w->Student().StudentName, "Пётр");
    EXPECT_TRUE(w->Students.Find("Пётр", "2", "8А"));
    EXPECT_FALSE(w->Students.Find("Петя", "1", "7А"));
    EXPECT_EQ(w->Mode(), mStudentVictorina);
}

// A registry file that cannot be written: the dialog says so, and neither the
// registry, the logged-in user nor the teacher folder changes.
struct FailedSaveCase {
    const char* name;
    const char* file;
    std::function<void(TMainF&, TScriptedDialogs&)> act;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class AccountSaveFailureTest : public AccountsTest,
                               public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(AccountSaveFailureTest, SaysSoAndChangesNothing) {
    root.Put("teacher/Иванов И.И./Физика/A.d", "x");
    const QString file = QString::fromLatin1(GetParam().file);
    const QByteArray bytes = File(file);
    ASSERT_TRUE(QFile::remove(root.Path(file)));
    ASSERT_TRUE(QDir().mkdir(root.Path(file)));  // a folder where the file should be
    const int teachers = w->Teachers.Count(), students = w->Students.Count();

    GetParam().act(*w, dialogs);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(root.Path(file)) ||
                dialogs.Messages[0].contains(QDir::toNativeSeparators(root.Path(file))))
        << dialogs.Messages[0].toStdString();
    EXPECT_EQ(w->Teachers.Count(), teachers);
    EXPECT_EQ(w->Students.Count(), students);
    EXPECT_TRUE(w->Teachers.Find("Иванов И.И.", "секрет 1"));
    EXPECT_TRUE(w->Students.Find("Петя", "1", "7А"));
    EXPECT_TRUE(QFile::exists(root.Path("teacher/Иванов И.И./Физика/A.d")));
    // Once the file can be written, the refused change does not come back.
    ASSERT_TRUE(QDir().rmdir(root.Path(file)));
    w->Teachers.Save();
    w->Students.Save();
    EXPECT_EQ(File(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, AccountSaveFailureTest,
    ::testing::Values(
        FailedSaveCase{"TeacherAdd", "teachers",
                       [](TMainF& w, TScriptedDialogs& d) {
                           d.Yes({"Смирнова", "Химия", "p"});
                           w.Accounts->ShowTeacherAddDlg();
                       }},
        FailedSaveCase{"TeacherEdit", "teachers",
                       [](TMainF& w, TScriptedDialogs& d) {
                           w.SetTeacher(TTeacher{"Иванов И.И.", "Физика", "секрет 1"});
                           d.Yes({"Иванов И.И.", "Химия", "другой"});
                           w.Accounts->ShowTeacherEditDlg();
                           EXPECT_EQ(w.Teacher().TacherSubject, "Физика");
                       }},
        FailedSaveCase{"TeacherRename", "teachers",
                       [](TMainF& w, TScriptedDialogs& d) {
                           w.SetTeacher(TTeacher{"Иванов И.И.", "Физика", "секрет 1"});
                           d.Yes({"Иванов Иван", "Физика", "секрет 1"});
                           w.Accounts->ShowTeacherEditDlg();
                           EXPECT_EQ(w.Teacher().TeacherName, "Иванов И.И.");
                           EXPECT_FALSE(w.Teachers.Find("Иванов Иван"));
                       }},
        FailedSaveCase{"StudentAdd", "students",
                       [](TMainF& w, TScriptedDialogs& d) {
                           d.Yes({"Вася", "7Б", "2"});
                           w.Accounts->ShowStudentAddDlg();
                           EXPECT_FALSE(w.Students.Find("Вася", "2", "7Б"));
                       }},
        FailedSaveCase{"StudentEdit", "students",
                       [](TMainF& w, TScriptedDialogs& d) {
                           w.SetStudent(TStudent{"Петя", "1", "7А"});
                           d.Yes({"Пётр", "8А", "2"});
                           w.Accounts->ShowStudentEditDlg();
                           EXPECT_EQ(w.Student().StudentName, "Петя");
                           EXPECT_FALSE(w.Students.Find("Пётр", "2", "8А"));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a lab of programs on one storage root ------------------------------------------

// Another program registers a teacher and a student: both log in here without
// a restart, and a name it took meanwhile is refused here.
TEST_F(AccountsTest, RegistrationsOnAnotherComputerAreSeenWithoutARestart) {
    TTeachers otherTeachers;
    otherTeachers.Load();
    otherTeachers.AddIfNameFree("Смирнова", "Химия", "пароль 2");
    TStudents otherStudents;
    otherStudents.Load();
    otherStudents.AddAndSave("Вася", "2", "7Б");

    dialogs.Yes({"Смирнова", "пароль 2"});
    A().ShowTeacherLoginDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(w->Teacher().TeacherName, "Смирнова");
    EXPECT_EQ(w->Teachers.GetIdByName("Смирнова"), 1);

    otherTeachers.AddIfNameFree("Орлов", "Биология", "x");  // not yet read here
    dialogs.Yes({"Орлов", "География", "y"});
    A().ShowTeacherAddDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Учитель с таким именем уже существует в программе"});
    EXPECT_EQ(w->Teachers.GetSubject("Орлов", "x"), "Биология");

    w->SetMode(mNone);
    dialogs.Yes({"Вася", "7Б", "2"});
    A().ShowStudentLoginDlg();
    EXPECT_EQ(w->Student().StudentName, "Вася");
    EXPECT_EQ(w->Mode(), mStudentVictorina);
}

// A registry that another program is changing: after a short wait the user
// is told, naming the file, and the dialog comes back with what was typed.
TEST_F(AccountsTest, ABusyRegistryIsSaidAndTheDialogComesBackAsTyped) {
    SetRegistryLockTimes(200, 60000);
    root.Put("students.lock",
             "4242\nlektavia\nдругой-компьютер\n0123456789abcdef0123456789abcdef\nboot\n");
    const QByteArray before = File("students");
    dialogs.Yes({"Вася", "7Б", "2"});
    dialogs.No();  // the second showing is cancelled
    A().ShowStudentAddDlg();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(
        QStringLiteral("Файл сейчас изменяет другая программа: ") + root.Path("students")))
        << dialogs.Messages[0].toStdString();
    ASSERT_EQ(dialogs.Calls.size(), 2);
    EXPECT_EQ(dialogs.Calls[1].Caption, "Добавление ученика");
    EXPECT_EQ(dialogs.Calls[1].Values, (QStringList{"Вася", "7Б", "2"}));
    EXPECT_EQ(File("students"), before);
    EXPECT_FALSE(w->Students.Find("Вася", "2", "7Б"));

    // Once the other program is done, trying again goes through.
    ASSERT_TRUE(QFile::remove(root.Path("students.lock")));
    dialogs.Yes({"Вася", "7Б", "2"});
    A().ShowStudentAddDlg();
    EXPECT_TRUE(w->Students.Find("Вася", "2", "7Б"));
    SetRegistryLockTimes(0, 0);
}

}  // namespace
