/*
 * The menu's account dialogs: each asks its fields through the dialog kit, checks them against the
 * main form's teacher or student registry, and then saves the registry and/or sets the form's user
 * type, user record and mode. ShowUser and ShowMode are called after each such change. Teacher
 * login falls back to the administrator account, whose password is a stored setting of its own,
 * not a registry entry. Every check and save here works on the registries as the form already
 * holds them; nothing is read anew before a change.
 */
#include "AccountDialogsU.h"

#include "Password.h"
#include "Tema.h"
#include "DialogKit.h"
#include "MainU.h"

namespace {
// The administrator is not in the teacher registry: this name is tried only after a registry
// lookup fails, and adding a teacher under it is refused.
const QString AdminName = QStringLiteral("admin");

// A teacher's name is also the name of the teacher's folder: "." and ".."
// would point at another folder.
bool IsFolderAlias(const QString& n) { return n == QStringLiteral(".") || n == QStringLiteral(".."); }
const QString BadTeacherName = QStringLiteral("Недопустимое имя учителя");
}  // namespace

void TAccountDialogs::ShowTeacherLoginDlg() {
    TValues v{QString(), QString()};
    if (!Dialogs().CustomInputQuery(QStringLiteral("Авторизация учителя"),
                                    {QStringLiteral("ФИО"), QStringLiteral("Пароль")}, v,
                                    {false, true}))
        return;
    const QString n = v[0];
    const QString p = v[1];
    // Find with the name alone decides the branch, so a known teacher with a wrong password gets
    // "Неверный пароль" and never reaches the administrator check below.
    if (F.Teachers.Find(n)) {
        if (!F.Teachers.Find(n, p)) {
            Dialogs().ShowMessage(QStringLiteral("Неверный пароль"));
            return;
        }
        // The user type and record are set before ShowUser, and the mode before ShowMode, the
        // order every dialog here keeps.
        F.UserType = utTeacher;
        F.Teacher.TeacherName = n;
        F.Teacher.TacherSubject = F.Teachers.GetSubject(n, p);
        F.Teacher.TeacherPass = p;
        F.ShowUser();
        F.Mode = mTeacherDemonstration;
        F.ShowMode();
        return;
    }
    if (n != AdminName) {
        Dialogs().ShowMessage(
            QStringLiteral("Учителя с такими данными не существует в программе"));
        return;
    }
    // Only the exact name admin reaches here, with the password as typed.
    LoginAdmin(p);
}

void TAccountDialogs::LoginAdmin(const QString& p) {
    // pass is the typed password or, on first run, the newly chosen one, so the logged-in record
    // carries the password in force.
    QString pass = p;
    if (!TAdminPassword::IsSet()) {
        // First run: whoever logs in as the administrator sets its password.
        pass = AskNewAdminPassword();
        // Empty means the new-password dialog was cancelled: no password is stored and nobody is
        // logged in.
        if (pass.isEmpty()) return;
        TAdminPassword::Set(pass);
    } else if (!TAdminPassword::Check(p)) {
        Dialogs().ShowMessage(QStringLiteral("Неверный пароль"));
        return;
    }
    F.UserType = utTeacher;
    // The administrator gets subject "-" and mode mNone, not the demonstration mode an ordinary
    // teacher enters.
    F.Teacher = TTeacher{AdminName, QStringLiteral("-"), pass};
    F.ShowUser();
    F.Mode = mNone;
    F.ShowMode();
}

QString TAccountDialogs::AskNewAdminPassword() {
    for (;;) {
        TValues v{QString(), QString()};
        // Every character of a password counts: no catalogue-name filter here.
        TCustomDialogOptions keepAll;
        keepAll.NameFilter = false;
        if (!Dialogs().CustomInputQuery(
                QStringLiteral("Пароль администратора не задан. Задайте пароль администратора."),
                {QStringLiteral("Новый пароль"), QStringLiteral("Повторите пароль")}, v,
                {true, true}, keepAll))
            return QString();
        // An empty pair is refused as well, so the loop ends only on a matching non-empty password
        // or a cancel; "" and "" shows "Пароли не совпадают" and asks again.
        if (v[0] == v[1] && !v[0].isEmpty()) return v[0];
        Dialogs().ShowMessage(QStringLiteral("Пароли не совпадают"));
    }
}

void TAccountDialogs::ShowTeacherAddDlg() {
    TValues v{QString(), QString(), QString()};
    if (!Dialogs().CustomInputQuery(
            QStringLiteral("Добавление учителя"),
            {QStringLiteral("ФИО"), QStringLiteral("Предмет"), QStringLiteral("Пароль")}, v,
            {false, false, true}))
        return;
    if (IsFolderAlias(v[0])) {
        Dialogs().ShowMessage(BadTeacherName);
        return;
    }
    // The name is checked on the registry in memory; admin is refused with the same message as a
    // taken name.
    if (F.Teachers.Find(v[0]) || v[0] == AdminName) {
        Dialogs().ShowMessage(QStringLiteral("Учитель с таким именем уже существует в программе"));
        return;
    }
    // The result of AddAndSave is not looked at here.
    F.Teachers.AddAndSave(v[0], v[1], v[2]);
}

void TAccountDialogs::ShowTeacherEditDlg() {
    // The dialog opens with the current profile filled in, in the order name, subject, password.
    TValues v{F.Teacher.TeacherName, F.Teacher.TacherSubject, F.Teacher.TeacherPass};
    if (!Dialogs().CustomInputQuery(
            QStringLiteral("Редактирование профиля учителя"),
            {QStringLiteral("ФИО"), QStringLiteral("Предмет"), QStringLiteral("Пароль")}, v,
            {false, false, true}))
        return;
    // The check comes after the dialog closes: the administrator can fill it in, but nothing is
    // changed.
    if (F.Teacher.TeacherName == AdminName) {
        Dialogs().ShowMessage(QStringLiteral("Этот профиль редактированию не подлежит"));
        return;
    }
    if (IsFolderAlias(v[0])) {
        Dialogs().ShowMessage(BadTeacherName);
        return;
    }
    // The teacher folder follows the name: a folder already standing under the
    // new name would leave the catalogue behind, so that name is taken too.
    if (v[0] != F.Teacher.TeacherName &&
        (F.Teachers.Find(v[0]) || TTema::Exists(v[0], QString(), QString()))) {
        Dialogs().ShowMessage(
            QStringLiteral("Учитель с таким новым именем уже существует в программе"));
        return;
    }
    // The old name picks the record to replace. An unchanged name skips the taken check above, so
    // editing only the subject or password gets here. The registry is saved before the logged-in
    // record takes the new values.
    F.Teachers.ReplaceAndSave(F.Teacher.TeacherName, v[0], v[1], v[2]);
    F.UserType = utTeacher;
    F.Teacher = TTeacher{v[0], v[1], v[2]};
    F.ShowUser();
}

void TAccountDialogs::ShowStudentLoginDlg() {
    TValues v{QString(), QString(), QString()};
    if (!Dialogs().CustomInputQuery(
            QStringLiteral("Авторизация ученика"),
            {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")}, v,
            {false, false, false}))
        return;
    // The dialog asks name, class, subgroup; the registry keeps name, group, class.
    if (!F.Students.Find(v[0], v[2], v[1])) {
        Dialogs().ShowMessage(
            QStringLiteral("Ученика с такими данными не существует в программе"));
        return;
    }
    F.UserType = utStudent;
    // TStudent takes name, group, class: v[2] is the subgroup, v[1] the class.
    F.Student = TStudent{v[0], v[2], v[1]};
    F.ShowUser();
    F.Mode = mStudentVictorina;
    F.ShowMode();
}

void TAccountDialogs::ShowStudentAddDlg() {
    TValues v{QString(), QString(), QString()};
    if (!Dialogs().CustomInputQuery(
            QStringLiteral("Добавление ученика"),
            {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")}, v,
            {false, false, false}))
        return;
    // The same swapped order as at login: name, subgroup, class.
    if (F.Students.Find(v[0], v[2], v[1])) {
        Dialogs().ShowMessage(QStringLiteral("Ученик с такими данными уже существует в программе"));
        return;
    }
    F.Students.AddAndSave(v[0], v[2], v[1]);
}

void TAccountDialogs::ShowStudentEditDlg() {
    // The fields go in dialog order (name, class, subgroup), which differs from the record's order
    // (name, group, class).
    TValues v{F.Student.StudentName, F.Student.StudentClass, F.Student.StudentGroup};
    if (!Dialogs().CustomInputQuery(
            QStringLiteral("Редактирование профиля ученика"),
            {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")}, v,
            {false, false, false}))
        return;
    // A registry match for the new triple stops the edit before anything is saved.
    if (F.Students.Find(v[0], v[2], v[1])) {
        Dialogs().ShowMessage(QStringLiteral("Ученик с новыми данными уже существует в программе"));
        return;
    }
    // The old triple, in registry order, names the record to replace.
    F.Students.ReplaceAndSave(F.Student.StudentName, F.Student.StudentGroup,
                              F.Student.StudentClass, v[0], v[2], v[1]);
    F.UserType = utStudent;
    F.Student = TStudent{v[0], v[2], v[1]};
    F.ShowUser();
}
