#pragma once

#include <QString>

class TMainF;

// Moving a teacher's catalogue in and out as a ".pac" package.
class TPackageDialogs {
public:
    explicit TPackageDialogs(TMainF& MainF) : F(MainF) {}

    void ShowExportPackageDlg();
    void ShowImportPackageDlg();

private:
    TMainF& F;
};
