#pragma once

#include <QString>

#include "controls/Modes.h"

// What the package dialogs need from the window. The main window implements it.
class TPackageHost {
public:
    virtual ~TPackageHost() = default;

    // The logged-in teacher, whose catalogue goes out and comes in.
    virtual QString TeacherName() const = 0;
    virtual TMode Mode() const = 0;
    // Before the catalogue changes: a slide being made or edited is settled
    // (saved or dropped); false when the user chose to stay with it.
    virtual bool SettleSlideWork() = 0;
    // Rebuilds the catalogue panel's tree from the folders.
    virtual void LoadTreeView() = 0;
};

// Moving a teacher's catalogue in and out as a ".pac" package. The transfer
// shows the dialog kit's progress window, closed before any message.
class TPackageDialogs {
public:
    explicit TPackageDialogs(TPackageHost& host) : F(host) {}

    void ShowExportPackageDlg();
    void ShowImportPackageDlg();

private:
    TPackageHost& F;
};
