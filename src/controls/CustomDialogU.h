#pragma once

#include <functional>

#include "controls/DialogKit.h"
#include "controls/DialogLook.h"

class QLabel;
class QLineEdit;
class QTimer;
class TGButton;
class TDimmer;

// The program's generic dialog: a borderless teal window with a caption, up
// to three value fields and two buttons (left: confirm with checks, right:
// decline), or three for a question that can also be left alone (the third,
// at the right, cancels). One instance lives for the whole run and is refilled
// for every call (FormShow, as it opens). The first field takes a catalogue
// name unless a call turns that off.
class TCustomDialogF : public TFormDialog {
    Q_OBJECT
public:
    explicit TCustomDialogF(QWidget* parent = nullptr);

    QLabel* CaptionL = nullptr;
    QLabel* Value1L = nullptr;
    QLabel* Value2L = nullptr;
    QLabel* Value3L = nullptr;
    QLineEdit* Value1E = nullptr;
    QLineEdit* Value2E = nullptr;
    QLineEdit* Value3E = nullptr;
    TGButton* YesGB = nullptr;
    TGButton* NoGB = nullptr;
    TGButton* CancelGB = nullptr;  // shown for a third button label only
    QLabel* HintP = nullptr;
    QTimer* HideHintTimer = nullptr;

    // The parameters of the current call.
    QString ACaption;
    TPrompts APrompts;
    TValues AValues;
    TPasswords APasswords;
    TButtonsLabels AButtonsLabels;
    TCustomDialogOptions AOptions;

    // Stores the parameters of a call; the layout follows when the dialog is shown.
    void SetParams(const QString& caption, const TPrompts& prompts, const TValues& values,
                   const TPasswords& passwords, const TButtonsLabels& buttons,
                   const TCustomDialogOptions& options = {});
    // The texts of the shown fields, in field order.
    TValues EnteredValues() const;

    // Handlers.
    void FormCreate();
    void FormShow() override;
    void YesGBClick();
    void NoGBClick();
    void Value1EChange();
    void HideHintTimerTimer();
    // A typed character in the first field; false when it is dropped.
    bool Value1EUTF8KeyPress(const QString& text);

    void reject() override;  // closed any other way: Cancel
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Edit(int i) const;
    QLabel* Label(int i) const;
};

// The program's dialog kit: the generic dialog above, the standard message
// box and Qt's own file, print and colour dialogs, each with the window dimmed
// while it is open when asked.
class TProgramDialogKit : public TDialogKit {
public:
    // dialog gives the generic dialog, made when it is first asked for;
    // dimmer dims the window around the dialogs that ask for it (none:
    // nothing dims).
    TProgramDialogKit(std::function<TCustomDialogF*()> dialog, QWidget* window, TDimmer* dimmer);
    TProgramDialogKit(TCustomDialogF* dialog, QWidget* window, TDimmer* dimmer)
        : TProgramDialogKit([dialog] { return dialog; }, window, dimmer) {}

    TModalResult ShowCustomDialog(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                         const TPasswords& APasswords, const TButtonsLabels& AButtonsLabels,
                         bool ShadowBackground) override;
    TModalResult ShowCustomDialogWith(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                             const TPasswords& APasswords, const TButtonsLabels& AButtonsLabels,
                             bool ShadowBackground, const TCustomDialogOptions& Options) override;
    TModalResult ShowModalForm(QDialog* F, bool ShadowBackground) override;
    bool ShowStandartDialog(TFileDialogKind D, const QString& dDefaultExt, const QString& dFilter,
                            QString& dFileName, bool ShadowBackground) override;
    bool ShowStandartPrintDialog(QPrinter* printer, bool ShadowBackground) override;
    bool ShowStandartColorDialog(TColor& Color, bool ShadowBackground) override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    // The program's progress window (TProgressF) over the dimmed window.
    std::unique_ptr<TProgress> BeginProgress(const QString& text) override;
    // The generic dialog, made when it is first asked for.
    TCustomDialogF* CustomDialog() const { return FDialog(); }

private:
    void Shadow(bool on, bool wanted);
    // Runs one dialog (run shows it modally and reads it), the window dimmed
    // around it when wanted; what waited for it runs once it has closed,
    // while the window is still dimmed.
    template <class TRun>
    auto Modal(bool wanted, TRun run) {
        Shadow(true, wanted);
        DialogOpened();
        const auto result = run();
        DialogClosed();
        Shadow(false, wanted);
        return result;
    }
    std::function<TCustomDialogF*()> FDialog;
    QWidget* FWindow;
    TDimmer* FDimmer;
    TFileDialogFolders FFolders;
};
