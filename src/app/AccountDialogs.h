#pragma once

#include <QString>

class TLesson;

// Logging in and managing accounts: the menu's entries run these. Each asks
// through the dialog kit, checks against the lesson's registries and, on
// success, logs the user in and enters the mode.
class TAccountDialogs {
public:
    explicit TAccountDialogs(TLesson& lesson) : F(lesson) {}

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

    TLesson& F;
};
