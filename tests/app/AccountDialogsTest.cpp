/*
 * Tests the teacher and student account dialogs: login, registration and profile editing. Each
 * dialog is answered from a script, and the checks look at the messages shown, the lesson's user
 * and mode, its registries and the files under a temporary storage root. Tests queue answers with
 * Yes or No before calling a Show…Dlg, and the dialogs take them in order. Each dialog shown is
 * recorded with its caption, prompts, masked fields and prefilled values, so tests can check what
 * the user was asked. Later cases cover registry files that cannot be written and registries
 * changed meanwhile by another program sharing the root.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include <QLabel>

#include "app/AccountDialogs.h"
#include "session/Lesson.h"
#include "app/MainU.h"
#include "storage/Password.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "WindowFixture.h"
#include "WindowParts.h"

namespace {

// The lesson the account dialogs log users into, its registries read from
// the storage root (logging one user in logs the other kind out; the mode
// stays).
class FakeAccountHost : public TLesson {
public:
    // Loads both registries from the current storage root, which the fixture creates before this
    // lesson, so the lesson sees whatever the root holds when it is built.
    FakeAccountHost() {
        Teachers().Load();
        Students().Load();
    }
    // Returns the lesson to no user and mode mNone, so a second login in the same test starts from
    // a guest.
    void LogOut() { Change({false, mNone, true, utNone, {}, {}}); }
};

// The account dialogs on a fresh storage root with one teacher and one
// student registered, and every dialog answered from a script.
class AccountsTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the root must exist before h loads its registries,
    // and a is bound to h, so this order is required.
    TempRoot root;
    ScopedDialogs dialogs;
    FakeAccountHost h;
    TAccountDialogs a{h};

    void SetUp() override {
        // The teacher's password "секрет 1" is the one the login tests type; the student's group
        // is "1" and class "7А", as the Find calls below expect.
        h.Teachers().AddAndSave("Иванов И.И.", "Физика", "секрет 1");
        h.Students().AddAndSave("Петя", "1", "7А");  // name, group, class
    }
    TAccountDialogs& A() { return a; }
    QByteArray File(const QString& name) { return root.Get(name); }
};

TEST_F(AccountsTest, TeacherLoginLandsInLectureMode) {
    // The login dialog takes the name and then the password; the checks below show that only the
    // second field is masked.
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(h.UserType(), utTeacher);
    EXPECT_EQ(h.Mode(), mTeacherDemonstration);
    EXPECT_EQ(h.Teacher().TacherSubject, "Физика");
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
    // A set admin password makes the "admin" cases check against it instead of taking the
    // first-login path.
    TAdminPassword::Set("root pass");
    dialogs.Yes({QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().pass)});
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(h.UserType(), utNone);
    EXPECT_EQ(h.Mode(), mNone);
}

// Cases: the right name with a wrong password; an unknown name; admin with a wrong password; and
// "Admin" with the right admin password, which is treated as an unknown teacher, so the admin name
// must match in case.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherLoginRefusedTest,
    ::testing::Values(RefusedLogin{"Иванов И.И.", "секрет", "Неверный пароль"},
                      RefusedLogin{"Сидоров", "секрет 1", "Учителя с такими данными не существует в программе"},
                      RefusedLogin{"admin", "wrong", "Неверный пароль"},
                      RefusedLogin{"Admin", "root pass", "Учителя с такими данными не существует в программе"}));

TEST_F(AccountsTest, CancelledLoginChangesNothing) {
    // No cancels the first dialog, so the login ends with no message and no user.
    dialogs.No();
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(h.UserType(), utNone);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(AccountsTest, FirstAdminLoginSetsThePassword) {
    // With no admin password stored, any password is accepted at the first "admin" login, and the
    // user is then asked for a new password twice.
    ASSERT_FALSE(TAdminPassword::IsSet());
    dialogs.Yes({"admin", "anything"});
    // The two fields differ, so "Пароли не совпадают" is shown and the dialog comes back; the next
    // answer matches and sets the password.
    dialogs.Yes({"новый: пароль?", "другой"});  // mismatch: asked again
    dialogs.Yes({"новый: пароль?", "новый: пароль?"});
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Пароли не совпадают"});
    ASSERT_EQ(dialogs.Calls.size(), 3);
    EXPECT_EQ(dialogs.Calls[1].Passwords, (QList<bool>{true, true}));
    // The new-password dialog masks both fields and has no name filter, so characters like ':' and
    // '?' reach the stored password unchanged.
    EXPECT_FALSE(dialogs.Calls[1].NameFilter);  // passwords keep every character
    EXPECT_EQ(h.UserType(), utTeacher);
    // Unlike a registered teacher, admin stays in mNone rather than entering the demonstration
    // mode; its subject is "-".
    EXPECT_EQ(h.Mode(), mNone);
    EXPECT_EQ(h.Teacher().TeacherName, "admin");
    EXPECT_EQ(h.Teacher().TacherSubject, "-");
    EXPECT_TRUE(TAdminPassword::IsSet());
    EXPECT_TRUE(TAdminPassword::Check("новый: пароль?"));  // every character kept

    // From now on only that password opens the account.
    h.LogOut();
    // Cleared so that only messages from the second login are checked.
    dialogs.Messages.clear();
    dialogs.Yes({"admin", "новый: пароль?"});
    A().ShowTeacherLoginDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(h.UserType(), utTeacher);
}

TEST_F(AccountsTest, FirstAdminLoginCancelledSetsNothing) {
    // Cancelling the new-password dialog leaves no admin password and nobody logged in.
    dialogs.Yes({"admin", "x"});
    dialogs.No();
    A().ShowTeacherLoginDlg();
    EXPECT_FALSE(TAdminPassword::IsSet());
    EXPECT_EQ(h.UserType(), utNone);
}

TEST_F(AccountsTest, FirstAdminLoginAsksAgainAfterEachMismatchUntilCancelled) {
    dialogs.Yes({"admin", "x"});
    dialogs.Yes({"a", "b"});
    dialogs.Yes({"c", "d"});
    dialogs.No();
    A().ShowTeacherLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList(2, "Пароли не совпадают"));
    // One login dialog plus three new-password dialogs makes four calls; each of the two
    // mismatches adds one message.
    EXPECT_EQ(dialogs.Calls.size(), 4);
    EXPECT_FALSE(TAdminPassword::IsSet());
    EXPECT_EQ(h.UserType(), utNone);
}

TEST_F(AccountsTest, AddTeacherRefusesTakenNamesAndAdmin) {
    // "admin" counts as a taken name even though the registry holds only the fixture's teacher.
    for (const char* name : {"Иванов И.И.", "admin"}) {
        dialogs.Yes({QString::fromUtf8(name), "Химия", "p"});
        A().ShowTeacherAddDlg();
    }
    EXPECT_EQ(dialogs.Messages, QStringList(2, "Учитель с таким именем уже существует в программе"));
    EXPECT_EQ(h.Teachers().Count(), 1);

    dialogs.Yes({"Смирнова", "Химия", "пароль 2"});
    A().ShowTeacherAddDlg();
    EXPECT_EQ(h.Teachers().Count(), 2);
    EXPECT_EQ(h.UserType(), utNone);  // adding never logs anybody in
}

TEST_F(AccountsTest, TeacherNamesThatAliasAFolderAreRefused) {
    // "." and ".." name a folder itself or its parent, so both are refused when adding a teacher
    // and, below, when renaming one.
    for (const char* name : {".", ".."}) {
        dialogs.Yes({QString::fromUtf8(name), "Химия", "p"});
        A().ShowTeacherAddDlg();
    }
    EXPECT_EQ(dialogs.Messages, QStringList(2, "Недопустимое имя учителя"));
    EXPECT_EQ(h.Teachers().Count(), 1);

    dialogs.Messages.clear();
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    dialogs.Yes({"..", "Физика", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Недопустимое имя учителя"});
    EXPECT_EQ(h.Teacher().TeacherName, "Иванов И.И.");
}

// Through the main window: a login shows the user in the user box.
struct UserBoxCase {
    const char* name;
    bool teacher;
    const char* type;
    const char* text;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const UserBoxCase& c, std::ostream* os) { *os << c.name; }

class UserBoxTest : public WindowTest, public ::testing::WithParamInterface<UserBoxCase> {};

TEST_P(UserBoxTest, ALoginShowsTheUserInTheWindow) {
    // Uses the window fixture's lesson; the registries below are separate instances that save to
    // the root that lesson reads from.
    TAccountDialogs accounts(*LessonOf(w));
    TTeachers teachers;
    teachers.AddAndSave("Иванов И.И.", "Физика", "секрет 1");
    TStudents students;
    students.AddAndSave("Петя", "1", "7А");
    if (GetParam().teacher) {
        dialogs.Yes({"Иванов И.И.", "секрет 1"});
        accounts.ShowTeacherLoginDlg();
    } else {
        // Student login answers are in prompt order: name, class, subgroup.
        dialogs.Yes({"Петя", "7А", "1"});
        accounts.ShowStudentLoginDlg();
    }
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(w.findChild<QLabel*>("UserTypeL")->text(), QString::fromUtf8(GetParam().type));
    EXPECT_EQ(w.findChild<QLabel*>("UserNameL")->text(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Users, UserBoxTest,
                         ::testing::Values(UserBoxCase{"teacher", true, "УЧИТЕЛЬ", "Иванов И.И.\n\nФизика"},
                                           UserBoxCase{"student", false, "УЧЕНИК", "Петя\n\n7А\n1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountsTest, RegistryFilesHoldNoPasswordInTheClear) {
    dialogs.Yes({"Смирнова", "Химия", "пароль 2"});
    A().ShowTeacherAddDlg();
    dialogs.Yes({"admin", "x"});
    // First admin login followed by a matching new password, so the admin password is stored too.
    dialogs.Yes({"админ пароль", "админ пароль"});
    A().ShowTeacherLoginDlg();
    QByteArray all = File("teachers");
    // Collects the teachers file and every other file directly under the root, so a password
    // written anywhere at that level would be found.
    for (const QString& f : QDir(root.Root()).entryList(QDir::Files)) all += root.Get(f);
    for (const char* secret : {"секрет 1", "пароль 2", "админ пароль"})
        EXPECT_FALSE(all.contains(QByteArray(secret))) << secret;
    // Stored passwords are argon2id hashes, recognised by their prefix.
    EXPECT_TRUE(File("teachers").contains("$argon2id$"));
}

TEST_F(AccountsTest, TeacherProfileRenameMovesFolder) {
    // A file in the teacher's folder, to check that a rename carries the folder's contents along.
    root.Put("teacher/Иванов И.И./Физика/A.d", "x");
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    dialogs.Yes({"Иванов Иван", "Астрономия", "новый"});
    A().ShowTeacherEditDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    // The edit dialog opens prefilled with the current name, subject and password.
    EXPECT_EQ(dialogs.Calls.last().Values, (QStringList{"Иванов И.И.", "Физика", "секрет 1"}));
    EXPECT_EQ(h.Teacher().TeacherName, "Иванов Иван");
    // Editing one's own profile keeps the teacher in demonstration mode.
    EXPECT_EQ(h.Mode(), mTeacherDemonstration);
    EXPECT_TRUE(QFile::exists(root.Path("teacher/Иванов Иван/Физика/A.d")));
    EXPECT_FALSE(QFile::exists(root.Path("teacher/Иванов И.И.")));
    EXPECT_TRUE(h.Teachers().Find("Иванов Иван", "новый"));
}

TEST_F(AccountsTest, TeacherProfileRefusals) {
    h.Teachers().AddAndSave("Смирнова", "Химия", "p");
    dialogs.Yes({"Иванов И.И.", "секрет 1"});
    A().ShowTeacherLoginDlg();
    // Renaming to a name another teacher holds is refused.
    dialogs.Yes({"Смирнова", "Физика", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Учитель с таким новым именем уже существует в программе"});

    // A folder under the new name would leave the catalogue behind.
    root.Put("teacher/Сидоров/Физика/B.d", "x");
    dialogs.Messages.clear();
    dialogs.Yes({"Сидоров", "Физика", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Учитель с таким новым именем уже существует в программе"});
    EXPECT_EQ(h.Teacher().TeacherName, "Иванов И.И.");

    // Sets admin directly as the logged-in teacher; its profile is refused before any change.
    h.SetTeacher(TTeacher{"admin", "-", "x"});
    dialogs.Messages.clear();
    dialogs.Yes({"Другой", "-", "x"});
    A().ShowTeacherEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Этот профиль редактированию не подлежит"});
}

TEST_F(AccountsTest, StudentLoginComparesEachFieldWithItsOwn) {
    // Class and subgroup are given in the wrong fields; each answer is compared only with its own
    // field, so no student matches.
    dialogs.Yes({"Петя", "1", "7А"});  // class and subgroup swapped
    A().ShowStudentLoginDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Ученика с такими данными не существует в программе"});
    EXPECT_EQ(h.UserType(), utNone);

    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentLoginDlg();
    EXPECT_EQ(h.UserType(), utStudent);
    EXPECT_EQ(h.Mode(), mStudentVictorina);
    EXPECT_EQ(h.Student().StudentClass, "7А");
    EXPECT_EQ(h.Student().StudentGroup, "1");
    EXPECT_EQ(dialogs.Calls.last().Prompts, (QStringList{"ФИО", "Класс", "Подгруппа"}));
}

TEST_F(AccountsTest, StudentAddAndProfile) {
    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentAddDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Ученик с такими данными уже существует в программе"});
    dialogs.Yes({"Петя", "7Б", "1"});
    A().ShowStudentAddDlg();
    EXPECT_EQ(h.Students().Count(), 2);

    // Login with class 7А and subgroup 1.
    dialogs.Yes({"Петя", "7А", "1"});
    A().ShowStudentLoginDlg();
    dialogs.Messages.clear();
    // An empty Yes accepts the prefilled values; the unchanged data matches a registered student
    // (this one), so the edit is refused.
    dialogs.Yes();  // confirmed unchanged
    A().ShowStudentEditDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Ученик с новыми данными уже существует в программе"});
    EXPECT_EQ(dialogs.Calls.last().Values, (QStringList{"Петя", "7А", "1"}));

    dialogs.Yes({"Пётр", "8А", "2"});
    A().ShowStudentEditDlg();
    EXPECT_EQ(h.Student().StudentName, "Пётр");
    // Find takes name, subgroup and class in that order, unlike the dialog's name, class and
    // subgroup.
    EXPECT_TRUE(h.Students().Find("Пётр", "2", "8А"));
    EXPECT_FALSE(h.Students().Find("Петя", "1", "7А"));
    EXPECT_EQ(h.Mode(), mStudentVictorina);
}

// A registry file that cannot be written: the dialog says so, and neither the
// registry, the logged-in user nor the teacher folder changes.
struct FailedSaveCase {
    const char* name;
    const char* file;
    std::function<void(FakeAccountHost&, TAccountDialogs&, TScriptedDialogs&)> act;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class AccountSaveFailureTest : public AccountsTest,
                               public ::testing::WithParamInterface<FailedSaveCase> {};

// The test creates a folder where the registry file should be, so writing it fails; the original
// bytes are kept to compare with after the failure.
TEST_P(AccountSaveFailureTest, SaysSoAndChangesNothing) {
    root.Put("teacher/Иванов И.И./Физика/A.d", "x");
    const QString file = QString::fromLatin1(GetParam().file);
    const QByteArray bytes = File(file);
    ASSERT_TRUE(QFile::remove(root.Path(file)));
    ASSERT_TRUE(QDir().mkdir(root.Path(file)));  // a folder where the file should be
    const int teachers = h.Teachers().Count(), students = h.Students().Count();

    // Runs the case's dialog with its script; the lambda adds checks of its own.
    GetParam().act(h, a, dialogs);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // The path may be shown with either separator style, so both forms are accepted.
    EXPECT_TRUE(dialogs.Messages[0].contains(root.Path(file)) ||
                dialogs.Messages[0].contains(QDir::toNativeSeparators(root.Path(file))))
        << dialogs.Messages[0].toStdString();
    EXPECT_EQ(h.Teachers().Count(), teachers);
    EXPECT_EQ(h.Students().Count(), students);
    EXPECT_TRUE(h.Teachers().Find("Иванов И.И.", "секрет 1"));
    EXPECT_TRUE(h.Students().Find("Петя", "1", "7А"));
    EXPECT_TRUE(QFile::exists(root.Path("teacher/Иванов И.И./Физика/A.d")));
    // Once the file can be written, the refused change does not come back.
    ASSERT_TRUE(QDir().rmdir(root.Path(file)));
    // Saving both registries rewrites what they now hold in memory; equal bytes show the refused
    // change was never kept.
    h.Teachers().Save();
    h.Students().Save();
    EXPECT_EQ(File(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, AccountSaveFailureTest,
    ::testing::Values(
        FailedSaveCase{"TeacherAdd", "teachers",
                       [](FakeAccountHost&, TAccountDialogs& a, TScriptedDialogs& d) {
                           d.Yes({"Смирнова", "Химия", "p"});
                           a.ShowTeacherAddDlg();
                       }},
        FailedSaveCase{"TeacherEdit", "teachers",
                       [](FakeAccountHost& h, TAccountDialogs& a, TScriptedDialogs& d) {
                           // Logs the teacher in directly instead of through the login dialog.
                           h.SetTeacher(TTeacher{"Иванов И.И.", "Физика", "секрет 1"});
                           // Changes subject and password under the same name; the subject must
                           // stay as it was.
                           d.Yes({"Иванов И.И.", "Химия", "другой"});
                           a.ShowTeacherEditDlg();
                           EXPECT_EQ(h.Teacher().TacherSubject, "Физика");
                       }},
        FailedSaveCase{"TeacherRename", "teachers",
                       [](FakeAccountHost& h, TAccountDialogs& a, TScriptedDialogs& d) {
                           h.SetTeacher(TTeacher{"Иванов И.И.", "Физика", "секрет 1"});
                           d.Yes({"Иванов Иван", "Физика", "секрет 1"});
                           a.ShowTeacherEditDlg();
                           EXPECT_EQ(h.Teacher().TeacherName, "Иванов И.И.");
                           EXPECT_FALSE(h.Teachers().Find("Иванов Иван"));
                       }},
        FailedSaveCase{"StudentAdd", "students",
                       [](FakeAccountHost& h, TAccountDialogs& a, TScriptedDialogs& d) {
                           d.Yes({"Вася", "7Б", "2"});
                           a.ShowStudentAddDlg();
                           EXPECT_FALSE(h.Students().Find("Вася", "2", "7Б"));
                       }},
        FailedSaveCase{"StudentEdit", "students",
                       [](FakeAccountHost& h, TAccountDialogs& a, TScriptedDialogs& d) {
                           h.SetStudent(TStudent{"Петя", "1", "7А"});
                           d.Yes({"Пётр", "8А", "2"});
                           a.ShowStudentEditDlg();
                           EXPECT_EQ(h.Student().StudentName, "Петя");
                           EXPECT_FALSE(h.Students().Find("Пётр", "2", "8А"));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a lab of programs on one storage root ------------------------------------------

// Another program registers a teacher and a student: both log in here without
// a restart, and a name it took meanwhile is refused here.
TEST_F(AccountsTest, RegistrationsOnAnotherComputerAreSeenWithoutARestart) {
    // A second registry instance on the same root stands for another program.
    TTeachers otherTeachers;
    otherTeachers.Load();
    otherTeachers.AddIfNameFree("Смирнова", "Химия", "пароль 2");
    TStudents otherStudents;
    otherStudents.Load();
    otherStudents.AddAndSave("Вася", "2", "7Б");

    dialogs.Yes({"Смирнова", "пароль 2"});
    A().ShowTeacherLoginDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(h.Teacher().TeacherName, "Смирнова");
    // The registry here finds the new teacher with ID 1 at login, with no restart.
    EXPECT_EQ(h.Teachers().GetIdByName("Смирнова"), 1);

    // Added after this lesson's registry last read the file; adding the same name here is still
    // refused, and afterwards the registry knows the other program's subject for it.
    otherTeachers.AddIfNameFree("Орлов", "Биология", "x");  // not yet read here
    dialogs.Yes({"Орлов", "География", "y"});
    A().ShowTeacherAddDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{"Учитель с таким именем уже существует в программе"});
    EXPECT_EQ(h.Teachers().GetSubject("Орлов", "x"), "Биология");

    // Leaves the teacher's mode so the student login starts from mNone; the login then sets the
    // student's quiz mode.
    h.SetMode(mNone);
    dialogs.Yes({"Вася", "7Б", "2"});
    A().ShowStudentLoginDlg();
    EXPECT_EQ(h.Student().StudentName, "Вася");
    EXPECT_EQ(h.Mode(), mStudentVictorina);
}

// A registry that another program is changing: after a short wait the user
// is told, naming the file, and the dialog comes back with what was typed.
TEST_F(AccountsTest, ABusyRegistryIsSaidAndTheDialogComesBackAsTyped) {
    // Sets the registry lock timings for this test; the last line restores them with (0, 0).
    SetRegistryLockTimes(200, 60000);
    // A lock file next to the students registry, held as another program on another computer would
    // hold it.
    root.Put("students.lock",
             "4242\nlektavia\nдругой-компьютер\n0123456789abcdef0123456789abcdef\nboot\n");
    const QByteArray before = File("students");
    dialogs.Yes({"Вася", "7Б", "2"});
    // The dialog is shown a second time with the typed values; cancelling it ends the attempt.
    dialogs.No();  // the second showing is cancelled
    A().ShowStudentAddDlg();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(
        QStringLiteral("Файл сейчас изменяет другая программа: ") + root.Path("students")))
        << dialogs.Messages[0].toStdString();
    ASSERT_EQ(dialogs.Calls.size(), 2);
    EXPECT_EQ(dialogs.Calls[1].Caption, "Добавление ученика");
    EXPECT_EQ(dialogs.Calls[1].Values, (QStringList{"Вася", "7Б", "2"}));
    // The registry file and the in-memory list are both unchanged.
    EXPECT_EQ(File("students"), before);
    EXPECT_FALSE(h.Students().Find("Вася", "2", "7Б"));

    // Once the other program is done, trying again goes through.
    ASSERT_TRUE(QFile::remove(root.Path("students.lock")));
    dialogs.Yes({"Вася", "7Б", "2"});
    A().ShowStudentAddDlg();
    EXPECT_TRUE(h.Students().Find("Вася", "2", "7Б"));
    SetRegistryLockTimes(0, 0);
}

}  // namespace
