#pragma once

#include <QString>

class TMainF;

// Logging in and managing accounts: the menu runs these by name. Each asks
// through the dialog kit, checks against the registries and, on success,
// updates the logged-in user, the user box and the mode.
class TAccountDialogs {
public:
    explicit TAccountDialogs(TMainF& MainF) : F(MainF) {}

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

    TMainF& F;
};
