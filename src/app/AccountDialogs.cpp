#include "app/AccountDialogs.h"

#include "controls/DialogKit.h"
#include "session/Lesson.h"
#include "storage/Password.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"

namespace {
const QString AdminName = QStringLiteral("admin");

// A teacher's name is also the name of the teacher's folder: "." and ".."
// would point at another folder.
bool IsFolderAlias(const QString& n) { return n == QStringLiteral(".") || n == QStringLiteral(".."); }
const QString BadTeacherName = QStringLiteral("Недопустимое имя учителя");
// A profile whose record another computer of the lab changed meanwhile.
const QString ProfileChangedElsewhere =
    QStringLiteral("Профиль изменен на другом компьютере. Войдите в программу заново.");

// How a registry change went.
enum class TChange { Done, Refused, Failed, Again };

// Runs one registry change: made (Done), refused on what the file held
// (Refused), failed with a message (Failed), or not made because another
// program had the registry (Again: the message says so, and the dialog is
// shown again with what was typed, so that the user can try again).
TChange ChangeRegistry(const std::function<bool()>& change) {
    try {
        return change() ? TChange::Done : TChange::Refused;
    } catch (const TStorageBusyError& e) {
        Dialogs().ShowMessage(StorageErrorText(e));
        return TChange::Again;
    } catch (const TStorageError& e) {
        Dialogs().ShowMessage(StorageErrorText(e));
        return TChange::Failed;
    }
}
}  // namespace

void TAccountDialogs::ShowTeacherLoginDlg() {
    TValues v{QString(), QString()};
    if (!Dialogs().CustomInputQuery(QStringLiteral("Авторизация учителя"),
                                    {QStringLiteral("ФИО"), QStringLiteral("Пароль")}, v,
                                    {false, true}))
        return;
    const QString n = v[0];
    const QString p = v[1];
    // A teacher registered on another computer logs in here without a restart.
    if (!RunStorageAction([&] { F.Teachers().Refresh(); })) return;
    if (F.Teachers().Find(n)) {
        if (!F.Teachers().Find(n, p)) {
            Dialogs().ShowMessage(QStringLiteral("Неверный пароль"));
            return;
        }
        F.SetTeacher(TTeacher{n, F.Teachers().GetSubject(n, p), p});
        F.SetMode(mTeacherDemonstration);
        return;
    }
    if (n != AdminName) {
        Dialogs().ShowMessage(
            QStringLiteral("Учителя с такими данными не существует в программе"));
        return;
    }
    // The administrator password is a stored setting.
    RunStorageAction([&] { LoginAdmin(p); });
}

void TAccountDialogs::LoginAdmin(const QString& p) {
    QString pass = p;
    if (!TAdminPassword::IsSet()) {
        // First run: whoever logs in as the administrator sets its password.
        pass = AskNewAdminPassword();
        if (pass.isEmpty()) return;
        TAdminPassword::Set(pass);
    } else if (!TAdminPassword::Check(p)) {
        Dialogs().ShowMessage(QStringLiteral("Неверный пароль"));
        return;
    }
    F.SetTeacher(TTeacher{AdminName, QStringLiteral("-"), pass});
    F.SetMode(mNone);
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
        if (v[0] == v[1] && !v[0].isEmpty()) return v[0];
        Dialogs().ShowMessage(QStringLiteral("Пароли не совпадают"));
    }
}

void TAccountDialogs::ShowTeacherAddDlg() {
    TValues v{QString(), QString(), QString()};
    for (;;) {
        if (!Dialogs().CustomInputQuery(
                QStringLiteral("Добавление учителя"),
                {QStringLiteral("ФИО"), QStringLiteral("Предмет"), QStringLiteral("Пароль")}, v,
                {false, false, true}))
            return;
        if (IsFolderAlias(v[0])) {
            Dialogs().ShowMessage(BadTeacherName);
            return;
        }
        const QString taken = QStringLiteral("Учитель с таким именем уже существует в программе");
        if (v[0] == AdminName) {
            Dialogs().ShowMessage(taken);
            return;
        }
        // The name is checked on the registry as the file holds it at the
        // moment of the change: another computer may have registered it.
        const TChange r =
            ChangeRegistry([&] { return F.Teachers().AddIfNameFree(v[0], v[1], v[2]); });
        if (r == TChange::Again) continue;
        if (r == TChange::Refused) Dialogs().ShowMessage(taken);
        return;
    }
}

void TAccountDialogs::ShowTeacherEditDlg() {
    const TTeacher t = F.Teacher();
    TValues v{t.TeacherName, t.TacherSubject, t.TeacherPass};
    for (;;) {
        if (!Dialogs().CustomInputQuery(
                QStringLiteral("Редактирование профиля учителя"),
                {QStringLiteral("ФИО"), QStringLiteral("Предмет"), QStringLiteral("Пароль")}, v,
                {false, false, true}))
            return;
        if (t.TeacherName == AdminName) {
            Dialogs().ShowMessage(QStringLiteral("Этот профиль редактированию не подлежит"));
            return;
        }
        if (IsFolderAlias(v[0])) {
            Dialogs().ShowMessage(BadTeacherName);
            return;
        }
        const QString taken =
            QStringLiteral("Учитель с таким новым именем уже существует в программе");
        if (!RunStorageAction([&] { F.Teachers().Refresh(); })) return;
        // The teacher folder follows the name: a folder already standing under the
        // new name would leave the catalogue behind, so that name is taken too.
        if (v[0] != t.TeacherName &&
            (F.Teachers().Find(v[0]) || TTema::Exists(v[0], QString(), QString()))) {
            Dialogs().ShowMessage(taken);
            return;
        }
        // A failed save leaves the registry, the folder and the logged-in record as they were.
        const TChange r = ChangeRegistry(
            [&] { return F.Teachers().ReplaceAndSave(t.TeacherName, v[0], v[1], v[2]); });
        if (r == TChange::Again) continue;
        if (r == TChange::Refused)
            Dialogs().ShowMessage(F.Teachers().Find(t.TeacherName) ? taken : ProfileChangedElsewhere);
        if (r != TChange::Done) return;
        F.SetTeacher(TTeacher{v[0], v[1], v[2]});
        return;
    }
}

void TAccountDialogs::ShowStudentLoginDlg() {
    TValues v{QString(), QString(), QString()};
    if (!Dialogs().CustomInputQuery(
            QStringLiteral("Авторизация ученика"),
            {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")}, v,
            {false, false, false}))
        return;
    // A student registered on another computer logs in here without a
    // restart; the teachers too are read anew for the quizzes of one
    // registered meanwhile.
    if (!RunStorageAction([&] {
            F.Students().Refresh();
            F.Teachers().Refresh();
        }))
        return;
    // The dialog asks name, class, subgroup; the registry keeps name, group, class.
    if (!F.Students().Find(v[0], v[2], v[1])) {
        Dialogs().ShowMessage(
            QStringLiteral("Ученика с такими данными не существует в программе"));
        return;
    }
    F.SetStudent(TStudent{v[0], v[2], v[1]});
    F.SetMode(mStudentVictorina);
}

void TAccountDialogs::ShowStudentAddDlg() {
    TValues v{QString(), QString(), QString()};
    for (;;) {
        if (!Dialogs().CustomInputQuery(
                QStringLiteral("Добавление ученика"),
                {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")}, v,
                {false, false, false}))
            return;
        // Checked on the registry as the file holds it at the moment of the change.
        const TChange r = ChangeRegistry([&] { return F.Students().AddAndSave(v[0], v[2], v[1]); });
        if (r == TChange::Again) continue;
        if (r == TChange::Refused)
            Dialogs().ShowMessage(
                QStringLiteral("Ученик с такими данными уже существует в программе"));
        return;
    }
}

void TAccountDialogs::ShowStudentEditDlg() {
    const TStudent s = F.Student();
    TValues v{s.StudentName, s.StudentClass, s.StudentGroup};
    for (;;) {
        if (!Dialogs().CustomInputQuery(
                QStringLiteral("Редактирование профиля ученика"),
                {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")}, v,
                {false, false, false}))
            return;
        const QString taken = QStringLiteral("Ученик с новыми данными уже существует в программе");
        if (!RunStorageAction([&] { F.Students().Refresh(); })) return;
        if (F.Students().Find(v[0], v[2], v[1])) {
            Dialogs().ShowMessage(taken);
            return;
        }
        const TChange r = ChangeRegistry([&] {
            return F.Students().ReplaceAndSave(s.StudentName, s.StudentGroup, s.StudentClass, v[0],
                                             v[2], v[1]);
        });
        if (r == TChange::Again) continue;
        if (r == TChange::Refused)
            Dialogs().ShowMessage(F.Students().Find(s.StudentName, s.StudentGroup, s.StudentClass)
                                      ? taken
                                      : ProfileChangedElsewhere);
        if (r != TChange::Done) return;
        F.SetStudent(TStudent{v[0], v[2], v[1]});
        return;
    }
}
