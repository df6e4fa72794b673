#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "controls/DialogKit.h"

class QLabel;
class TDimmer;
class TGButton;
class TGProgressBar;

// The program's progress window, in its dialog look: a teal frame with the
// text, a themed bar and "Отмена". It appears over the dimmed main window
// once the work has taken ShowAfterMs, so short work shows nothing; until
// then the window's clicks and keys wait, so nothing else starts meanwhile.
// Escape cancels like the button. Work of unknown length (a step with total
// 0) shows that it goes on: the knob runs to and fro across the bar and the
// seconds it has taken so far stand beside the text.
class TProgressF : public QDialog, public TProgress {
    Q_OBJECT
public:
    // dimmer dims the main window while the progress shows (none: nothing dims).
    TProgressF(QWidget* window, const QString& text, TDimmer* dimmer);
    ~TProgressF() override;

    QLabel* TextL = nullptr;
    QLabel* ElapsedL = nullptr;  // "12 с" while the length is not known
    TGProgressBar* ProgressGPB = nullptr;
    TGButton* CancelGB = nullptr;
    static constexpr int ShowAfterMs = 300;
    // One run of the knob across the bar while the length is not known.
    static constexpr int SweepMs = 1500;

    bool Step(qint64 done, qint64 total, const QString& text) override;
    bool Cancelled() const { return FCancelled; }
    // Puts the window on screen now, over the dimmed main window.
    void ShowOverWindow();

    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QWidget* FWindow;
    TDimmer* FDimmer;
    QElapsedTimer FClock;
    QElapsedTimer FUnknown;  // since the work's length stopped being known
    bool FCancelled = false;
    bool FDimmed = false;
};
