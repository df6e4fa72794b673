#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "storage/TypesU.h"

class QDialog;
class QPrinter;

// Modal results, as the dialogs return them.
enum TModalResult : int {
    mrNone = 0,
    mrOK = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

// Parameters of the generic dialog: one entry per value field (0 to 3).
using TPrompts = QStringList;
using TValues = QStringList;
using TPasswords = QList<bool>;
// Exactly two entries: the left and the right button; an empty text hides one.
using TButtonsLabels = QStringList;

// Per-call settings of the generic dialog.
struct TCustomDialogOptions {
    // The first field takes a catalogue name: no <>?*/\:"| and at most 50
    // characters. Off for fields that must keep every character (passwords).
    bool NameFilter = true;
};

// Which standard file dialog to run.
enum class TFileDialogKind { Open, Save, OpenPicture, SavePicture };

// Every question, message, file, colour and print dialog of the program goes
// through this interface. The program installs its own kit at start-up; tests
// install a scripted one, so no test ever blocks on a modal window.
class TDialogKit {
public:
    virtual ~TDialogKit() = default;

    // Shows the generic dialog modally. Returns mrYes for the left button,
    // mrNo for the right one, mrCancel when closed any other way; on mrYes the
    // entered texts are in AValues.
    virtual TModalResult ShowCustomDialog(const QString& ACaption, const TPrompts& APrompts,
                                 TValues& AValues, const TPasswords& APasswords,
                                 const TButtonsLabels& AButtonsLabels, bool ShadowBackground) = 0;
    // The same with per-call settings. A kit that has no use for them keeps
    // this default, which ignores them.
    virtual TModalResult ShowCustomDialogWith(const QString& ACaption, const TPrompts& APrompts,
                                     TValues& AValues, const TPasswords& APasswords,
                                     const TButtonsLabels& AButtonsLabels, bool ShadowBackground,
                                     const TCustomDialogOptions& Options) {
        (void)Options;
        return ShowCustomDialog(ACaption, APrompts, AValues, APasswords, AButtonsLabels,
                                ShadowBackground);
    }
    // Shows any form modally; mrCancel when F is null or closed without a
    // result of its own (Escape, close box), else its modal result.
    virtual TModalResult ShowModalForm(QDialog* F, bool ShadowBackground) = 0;
    // Runs a standard file dialog. dFileName is the proposed name on entry and
    // the chosen path on return; false when the user cancelled.
    virtual bool ShowStandartDialog(TFileDialogKind D, const QString& dDefaultExt,
                                    const QString& dFilter, QString& dFileName,
                                    bool ShadowBackground) = 0;
    // Runs the print dialog for printer; true when confirmed.
    virtual bool ShowStandartPrintDialog(QPrinter* printer, bool ShadowBackground) = 0;
    // Runs the colour dialog starting at Color; true when confirmed, with the
    // chosen colour in Color.
    virtual bool ShowStandartColorDialog(TColor& Color, bool ShadowBackground) = 0;
    // The standard message box with one OK button.
    virtual void ShowMessage(const QString& text) = 0;

    // The wrappers, all built on ShowCustomDialog.
    void CustomShowMessage(const QString& aMsg);
    TModalResult CustomMessageDlg(const QString& aMsg);
    QString CustomInputBox(const QString& ACaption, const QString& APrompt, const QString& aValue,
                           bool APassword);
    bool CustomInputQuery(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                          const TPasswords& APasswords);
    bool CustomInputQuery(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                          const TPasswords& APasswords, const TCustomDialogOptions& Options);
};

// The kit in use. SetDialogKit(nullptr) goes back to the program's own kit.
TDialogKit& Dialogs();
void SetDialogKit(TDialogKit* kit);
// The program's own kit (installed by the main window at start-up).
void SetProgramDialogKit(TDialogKit* kit);

// Runs one step of a user's action that reads or writes stored files. A
// storage error it throws is shown as a message box where the action began,
// and false is returned; true when the step went through.
bool RunStorageAction(const std::function<void()>& step);
