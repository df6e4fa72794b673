#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "storage/Package.h"

class QLabel;
class TGButton;
class TGProgressBar;
class TMainF;

// The progress window of a package transfer, in the program's dialog look: a
// teal frame with the text, a themed progress bar and "Отмена", over the
// dimmed window. It appears only once the work has taken a moment; the
// window is dimmed while it is on screen.
class TPackageProgressF : public QDialog {
    Q_OBJECT
public:
    TPackageProgressF(TMainF& MainF, const QString& label);
    ~TPackageProgressF() override;

    QLabel* TextL = nullptr;
    TGProgressBar* ProgressGPB = nullptr;
    TGButton* CancelGB = nullptr;

    // The callback for the transfer: sets the bar, shows the window after
    // ShowAfterMs of work and lets events through; false once cancelled.
    TPackageProgress Callback();
    bool Cancelled() const { return FCancelled; }
    // Puts the window on screen now, over the dimmed main window.
    void ShowOverWindow();
    static constexpr int ShowAfterMs = 300;

    void reject() override;  // Escape cancels like the button

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TMainF& F;
    QElapsedTimer FClock;
    bool FCancelled = false;
    bool FDimmed = false;
};

// Moving a teacher's catalogue in and out as a ".pac" package.
class TPackageDialogs {
public:
    explicit TPackageDialogs(TMainF& MainF) : F(MainF) {}

    void ShowExportPackageDlg();
    void ShowImportPackageDlg();

private:
    TMainF& F;
};
