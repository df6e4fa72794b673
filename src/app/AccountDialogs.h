#pragma once

#include <QString>

#include "controls/Modes.h"
#include "storage/Users.h"

// What the account dialogs need from the window: the logged-in user, the
// registries and the mode. The main window implements it.
class TAccountHost {
public:
    virtual ~TAccountHost() = default;

    // The logged-in teacher ("admin" is the administrator) or student.
    virtual const TTeacher& Teacher() const = 0;
    virtual const TStudent& Student() const = 0;
    // Logs the teacher or student in, or takes the changed record of the one
    // logged in, and shows them in the user box; the mode stays.
    virtual void SetTeacher(const TTeacher& t) = 0;
    virtual void SetStudent(const TStudent& s) = 0;
    virtual void SetMode(TMode m) = 0;
    // The registries of teachers and students.
    virtual TTeachers& Teachers() = 0;
    virtual TStudents& Students() = 0;
};

// Logging in and managing accounts: the menu's entries run these. Each asks
// through the dialog kit, checks against the registries and, on success,
// updates the logged-in user, the user box and the mode.
class TAccountDialogs {
public:
    explicit TAccountDialogs(TAccountHost& host) : F(host) {}

    void ShowTeacherLoginDlg();
    void ShowTeacherAddDlg();
    void ShowTeacherEditDlg();
    void ShowStudentLoginDlg();
    void ShowStudentAddDlg();
    void ShowStudentEditDlg();

private:
    void LoginAdmin(const QString& p);
    // Asks twice for the first administrator password; empty when cancelled.
    QString AskNewAdminPassword();

    TAccountHost& F;
};
