#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "storage/TypesU.h"

class QDialog;
class QFileDialog;
class QMessageBox;
class QPrinter;
class TStorageError;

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
// Two entries: the left and the right button; an empty text hides one. A third
// entry adds a button at the right: the left gives mrYes, the middle mrNo and
// the right mrCancel.
using TButtonsLabels = QStringList;

// Per-call settings of the generic dialog.
struct TCustomDialogOptions {
    // The first field takes a catalogue name: no <>?*/\:"| and at most 50
    // characters. Off for fields that must keep every character (passwords).
    bool NameFilter = true;
};

// Which standard file dialog to run.
enum class TFileDialogKind { Open, Save, OpenPicture, SavePicture };

// The title of each standard file dialog.
QString FileDialogTitle(TFileDialogKind D);

// Where the file dialogs start: in the user's documents folder, then in the
// folder last chosen for files of the same kind (pictures, packages, audio,
// tables: told apart by the default extension) during this run. The program's
// own folder and the storage root (with what is inside it) are never proposed.
class TFileDialogFolders {
public:
    // The folder a dialog for files with the default extension ext opens in.
    QString StartFolder(const QString& ext) const;
    // Keeps the folder of a chosen file for the dialogs of its kind; a folder
    // that is never proposed is not kept.
    void Remember(const QString& ext, const QString& chosenFile);
    // The user's documents folder, or the home folder when there is none.
    static QString DocumentsFolder();
    // The program's own folder, the storage root or a folder inside the root.
    static bool NeverProposed(const QString& folder);

private:
    QHash<QString, QString> FLast;  // kind (extension in lower case) -> folder
};

// Sets a Qt file dialog up for a ShowStandartDialog call: title, open or save,
// filter, default extension, start folder and proposed name.
void SetUpFileDialog(QFileDialog& dlg, TFileDialogKind D, const QString& dDefaultExt,
                     const QString& dFilter, const QString& dFileName,
                     const TFileDialogFolders& folders);
// "Name|*.a;*.b|Other|*.c" (the stored filter form) as a Qt file dialog filter.
QString QtFileFilter(const QString& filter);

// The system's reason for a failed file operation in Russian ("No such file
// or directory" -> "Нет такого файла или папки"); a text it does not know is
// given back as it is.
QString RussianSystemError(const QString& text);
// The message the user reads for a storage error: what failed, the file and,
// when the system gave one, its reason in Russian.
QString StorageErrorText(const TStorageError& e);

// A long piece of work on screen. The program shows a window with the text,
// a bar and "Отмена" over the dimmed main window once the work has taken a
// moment; it closes when the object is destroyed.
class TProgress {
public:
    virtual ~TProgress() = default;
    // done of total steps are over (total 0: not known yet); text is what the
    // window says now. Lets the window's events through, so it stays
    // responsive. False once the user cancelled: the work then stops.
    virtual bool Step(qint64 done, qint64 total, const QString& text) = 0;
};

// Every question, message, file, colour, print and progress dialog of the
// program goes through this interface. The program installs its own kit at start-up; tests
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
    // The standard message box for an error that ends the program: the error
    // icon and one OK button. This default shows it as any other message.
    virtual void ShowError(const QString& text) { ShowMessage(text); }
    // A progress window for a long piece of work, starting with text. This
    // default shows nothing and never cancels; it only lets events through.
    virtual std::unique_ptr<TProgress> BeginProgress(const QString& text);

    // The wrappers, all built on ShowCustomDialog.
    void CustomShowMessage(const QString& aMsg);
    TModalResult CustomMessageDlg(const QString& aMsg);
    // A question with "Да", "Нет" and "Отмена": mrYes, mrNo, or mrCancel (also
    // when the dialog is closed any other way).
    TModalResult CustomMessageDlgCancel(const QString& aMsg);
    QString CustomInputBox(const QString& ACaption, const QString& APrompt, const QString& aValue,
                           bool APassword);
    bool CustomInputQuery(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                          const TPasswords& APasswords);
    bool CustomInputQuery(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                          const TPasswords& APasswords, const TCustomDialogOptions& Options);

    // A dialog of this kit is open (a timer's handler can run beneath it).
    bool DialogOpen() const { return FOpenDialogs > 0; }
    // Runs then at once when no dialog of this kit is open; otherwise right
    // after the last open one closes, before its caller reads the answer, so
    // a message that comes up beneath an open question follows its answer.
    void WhenNoDialogOpen(std::function<void()> then);

protected:
    // Every kit brackets each dialog it shows with these two; the second runs
    // what waited for the last open dialog to close.
    void DialogOpened() { ++FOpenDialogs; }
    void DialogClosed();

private:
    int FOpenDialogs = 0;
    QList<std::function<void()>> FWaiting;
};

// The kit in use. SetDialogKit(nullptr) goes back to the program's own kit.
TDialogKit& Dialogs();
void SetDialogKit(TDialogKit* kit);
// Which standard message box to set up.
enum class TMessageKind { Information, Error };
// Sets a stock message box up: the program's caption "Лектавия", the text, one
// OK button, and the error icon for an error (none for information).
void SetUpMessageBox(QMessageBox& box, const QString& text, TMessageKind kind);

// The program's own kit (installed by the main window at start-up), also
// while another kit is in use.
void SetProgramDialogKit(TDialogKit* kit);
TDialogKit& ProgramDialogKit();

// Runs one step of a user's action that reads or writes stored files. A
// storage error or fault it throws is shown as a message box where the action
// began, and false is returned; true when the step went through.
bool RunStorageAction(const std::function<void()>& step);
