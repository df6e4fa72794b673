/*
 * Holds the behaviour shared by every dialog kit and the choice of which kit the program's calls
 * reach. The convenience calls for messages, questions and input are built on the kit's
 * ShowCustomDialog and ShowCustomDialogWith. A count of open dialogs, lowered in DialogClosed,
 * holds back work given to WhenNoDialogOpen until no dialog is open. File dialog helpers turn
 * pipe-separated filters into Qt's form and propose a start folder per kind of file, and a table
 * renders common system error texts in Russian. Dialogs() reaches an override kit when one is set,
 * otherwise the program kit, which starts as a plain kit on Qt's stock dialogs.
 */
#include "controls/DialogKit.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "controls/Colors.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"

void TDialogKit::CustomShowMessage(const QString& aMsg) {
    TValues none;
    // The empty first label hides the left button in the program's kit, leaving only OK; the
    // result is not needed.
    ShowCustomDialog(aMsg, {}, none, {}, {QString(), QStringLiteral("OK")}, true);
}

TModalResult TDialogKit::CustomMessageDlg(const QString& aMsg) {
    TValues none;
    return ShowCustomDialog(aMsg, {}, none, {}, {QStringLiteral("Да"), QStringLiteral("Нет")},
                            true);
}

TModalResult TDialogKit::CustomMessageDlgCancel(const QString& aMsg) {
    TValues none;
    return ShowCustomDialog(aMsg, {}, none, {},
                            {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}, true);
}

QString TDialogKit::CustomInputBox(const QString& ACaption, const QString& APrompt,
                                   const QString& aValue, bool APassword) {
    TValues values{aValue};
    // Only the left OK answers mrYes; any other answer gives an empty string, which a caller
    // cannot tell from an empty entry.
    if (ShowCustomDialog(ACaption, {APrompt}, values, {APassword},
                         {QStringLiteral("OK"), QStringLiteral("Отмена")}, true) == mrYes)
        return values.value(0);
    return QString();
}

bool TDialogKit::CustomInputQuery(const QString& ACaption, const TPrompts& APrompts,
                                  TValues& AValues, const TPasswords& APasswords) {
    return CustomInputQuery(ACaption, APrompts, AValues, APasswords, TCustomDialogOptions{});
}

bool TDialogKit::CustomInputQuery(const QString& ACaption, const TPrompts& APrompts,
                                  TValues& AValues, const TPasswords& APasswords,
                                  const TCustomDialogOptions& Options) {
    // The caller's values change only when the dialog answers mrYes.
    TValues values = AValues;
    if (ShowCustomDialogWith(ACaption, APrompts, values, APasswords,
                             {QStringLiteral("OK"), QStringLiteral("Отмена")}, true, Options) != mrYes)
        return false;
    AValues = values;
    return true;
}

void TDialogKit::WhenNoDialogOpen(std::function<void()> then) {
    // An empty function is ignored rather than queued.
    if (!then) return;
    if (FOpenDialogs == 0) {
        then();
        return;
    }
    // Queued work runs in the order it arrived, from DialogClosed.
    FWaiting << std::move(then);
}

void TDialogKit::DialogClosed() {
    // The count never drops below zero, even on an unmatched close.
    if (FOpenDialogs > 0) --FOpenDialogs;
    // What waited may open dialogs of its own; what they queue runs after them.
    while (FOpenDialogs == 0 && !FWaiting.isEmpty()) FWaiting.takeFirst()();
}

namespace {

// Work without a window: nothing to show and nothing that cancels.
class TQuietProgress : public TProgress {
public:
    bool Step(qint64, qint64, const QString&) override {
        // Keeps the window painting while excluding user input, and never asks for cancelling.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
};

}  // namespace

std::unique_ptr<TProgress> TDialogKit::BeginProgress(const QString&) {
    return std::make_unique<TQuietProgress>();
}

// ---- file dialogs -----------------------------------------------------------------

QString FileDialogTitle(TFileDialogKind D) {
    switch (D) {
        case TFileDialogKind::Save:
            return QStringLiteral("Сохранить файл как...");
        case TFileDialogKind::OpenPicture:
            return QStringLiteral("Открыть графический файл");
        case TFileDialogKind::SavePicture:
            return QStringLiteral("Сохранить графический файл как...");
        case TFileDialogKind::Open:
        // Open and any other value share the open title.
        default:
            return QStringLiteral("Открыть файл");
    }
}

namespace {

// The kind of file a dialog is for: its default extension, in lower case.
QString KindOf(const QString& ext) {
    // ".TXT " becomes "txt", so the same kind is found however the extension is written.
    QString k = ext.trimmed().toLower();
    if (k.startsWith(QLatin1Char('.'))) k.remove(0, 1);
    return k;
}

// The path without a trailing separator, with symbolic links resolved where
// the folder exists, so that two spellings of one folder compare equal.
QString Clean(const QString& folder) {
    const QFileInfo fi(folder);
    // canonicalFilePath is empty for a path that does not exist; the absolute path is used then.
    const QString canonical = fi.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? fi.absoluteFilePath() : canonical);
}

bool SameOrInside(const QString& folder, const QString& base) {
    // The separator stops "/a/bc" from counting as inside "/a/b".
    return folder == base || folder.startsWith(base + QLatin1Char('/'));
}

}  // namespace

bool TFileDialogFolders::NeverProposed(const QString& folder) {
    const QString f = Clean(folder);
    // Only the application's own folder is refused, but the global path together with every folder
    // below it.
    return f == Clean(QCoreApplication::applicationDirPath()) || SameOrInside(f, Clean(GetGlobalPath()));
}

QString TFileDialogFolders::DocumentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is the fallback when the documents location is missing, not a folder, or
    // refused.
    if (!docs.isEmpty() && QFileInfo(docs).isDir() && !NeverProposed(docs)) return Clean(docs);
    return Clean(QDir::homePath());
}

QString TFileDialogFolders::StartFolder(const QString& ext) const {
    const QString last = FLast.value(KindOf(ext));
    // The last folder for this kind is checked on each call, so a deleted or refused folder falls
    // back to documents.
    if (!last.isEmpty() && QFileInfo(last).isDir() && !NeverProposed(last)) return last;
    return DocumentsFolder();
}

void TFileDialogFolders::Remember(const QString& ext, const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    // The folder of the chosen file is stored, not the file, under the file's kind from its
    // default extension.
    const QString folder = Clean(QFileInfo(chosenFile).absolutePath());
    if (NeverProposed(folder)) return;
    FLast.insert(KindOf(ext), folder);
}

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts come in pairs: "Text|*.txt;*.doc" becomes "Text (*.txt *.doc)"; an odd trailing part
    // is dropped, and filters are joined with ";;".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

void SetUpFileDialog(QFileDialog& dlg, TFileDialogKind D, const QString& dDefaultExt,
                     const QString& dFilter, const QString& dFileName,
                     const TFileDialogFolders& folders) {
    const bool save = D == TFileDialogKind::Save || D == TFileDialogKind::SavePicture;
    dlg.setWindowTitle(FileDialogTitle(D));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(KindOf(dDefaultExt));
    dlg.setNameFilter(QtFileFilter(dFilter));
    // A name typed without an extension takes that of the kind of file chosen.
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& filter) {
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        // "Pictures (*.png *.jpg)" gives "png": the text after "*." is cut at ")" and then at the
        // first space. A filter without "*.", such as "(*)", leaves the suffix as it was.
        if (star >= 0) dlg.setDefaultSuffix(filter.mid(star + 2).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0));
    });
    // A proposed name comes without its folder: the dialog opens where the
    // teacher's files are, not where a proposed path happens to lie.
    dlg.setDirectory(folders.StartFolder(dDefaultExt));
    // Only the file's name is proposed; the folder comes from StartFolder.
    const QString name = QFileInfo(dFileName).fileName();
    if (!name.isEmpty()) dlg.selectFile(name);
}

// ---- error texts --------------------------------------------------------------------

QString RussianSystemError(const QString& text) {
    // The reasons a file operation commonly fails with, as Qt and the C
    // library (POSIX and Windows) word them.
    static const QHash<QString, QString> known = {
        {QStringLiteral("no such file or directory"), QStringLiteral("Нет такого файла или папки")},
        {QStringLiteral("the system cannot find the file specified"), QStringLiteral("Нет такого файла или папки")},
        {QStringLiteral("the system cannot find the path specified"), QStringLiteral("Нет такого файла или папки")},
        {QStringLiteral("permission denied"), QStringLiteral("Доступ запрещен")},
        {QStringLiteral("access is denied"), QStringLiteral("Доступ запрещен")},
        {QStringLiteral("operation not permitted"), QStringLiteral("Операция не разрешена")},
        {QStringLiteral("no space left on device"), QStringLiteral("На диске нет свободного места")},
        {QStringLiteral("there is not enough space on the disk"), QStringLiteral("На диске нет свободного места")},
        {QStringLiteral("disk quota exceeded"), QStringLiteral("Превышена дисковая квота")},
        {QStringLiteral("read-only file system"), QStringLiteral("Диск доступен только для чтения")},
        {QStringLiteral("is a directory"), QStringLiteral("Это папка, а не файл")},
        {QStringLiteral("filename refers to a directory"), QStringLiteral("Это папка, а не файл")},
        {QStringLiteral("not a directory"), QStringLiteral("Часть пути не является папкой")},
        {QStringLiteral("file exists"), QStringLiteral("Файл уже существует")},
        {QStringLiteral("file name too long"), QStringLiteral("Слишком длинное имя файла")},
        {QStringLiteral("too many open files"), QStringLiteral("Открыто слишком много файлов")},
        {QStringLiteral("input/output error"), QStringLiteral("Ошибка ввода-вывода")},
        {QStringLiteral("device or resource busy"), QStringLiteral("Устройство или файл заняты")},
        {QStringLiteral("the process cannot access the file because it is being used by another process"),
         QStringLiteral("Файл занят другой программой")},
        {QStringLiteral("invalid argument"), QStringLiteral("Недопустимое имя или параметр")},
        {QStringLiteral("unknown error"), QStringLiteral("Неизвестная ошибка")},
    };
    // "Permission denied." becomes "permission denied" and is found; text not in the table comes
    // back only trimmed.
    QString key = text.trimmed().toLower();
    while (key.endsWith(QLatin1Char('.'))) key.chop(1);
    const auto it = known.constFind(key);
    return it != known.constEnd() ? *it : text.trimmed();
}

QString StorageErrorText(const TStorageError& e) {
    QString text = e.Message();
    // The detail is added on its own line only when it holds more than spaces.
    if (!e.Detail().trimmed().isEmpty()) text += QStringLiteral("\n") + RussianSystemError(e.Detail());
    return text;
}

void SetUpMessageBox(QMessageBox& box, const QString& text, TMessageKind kind) {
    box.setWindowTitle(QStringLiteral("Лектавия"));
    box.setText(text);
    box.setIcon(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
}

namespace {

// A plain kit on Qt's stock dialogs, used until the main window installs the
// program's own.
class TPlainDialogKit : public TDialogKit {
    // Runs one dialog (run shows it and reads it).
    template <class TRun>
    auto Open(TRun run) {
        DialogOpened();
        const auto result = run();
        DialogClosed();
        return result;
    }

public:
    TModalResult ShowCustomDialog(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                         const TPasswords& APasswords, const TButtonsLabels& AButtonsLabels,
                         bool) override {
        return Open([&] {
            // Without prompts, three labels ask Yes, No or Cancel; the labels' own texts are not
            // shown.
            if (APrompts.isEmpty() && AButtonsLabels.size() > 2) {
                const auto answer = QMessageBox::question(
                    nullptr, QString(), ACaption,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                return answer == QMessageBox::Yes ? mrYes : answer == QMessageBox::No ? mrNo : mrCancel;
            }
            // Without prompts and with fewer labels, any answer but Yes gives mrNo.
            if (APrompts.isEmpty())
                return QMessageBox::question(nullptr, QString(), ACaption) == QMessageBox::Yes ? mrYes
                                                                                              : mrNo;
            // One input box per prompt; a cancel ends the call with mrNo, though fields already
            // answered stay written to AValues.
            for (int i = 0; i < APrompts.size(); ++i) {
                bool ok = false;
                const QString v = QInputDialog::getText(
                    nullptr, ACaption, APrompts[i],
                    APasswords.value(i) ? QLineEdit::Password : QLineEdit::Normal, AValues.value(i),
                    &ok);
                if (!ok) return mrNo;
                if (i < AValues.size()) AValues[i] = v;
            }
            return mrYes;
        });
    }
    TModalResult ShowModalForm(QDialog* F, bool) override {
        if (!F) return mrCancel;
        const int r = Open([F] { return F->exec(); });
        // Rejected becomes mrCancel; any other code passes through unchanged.
        return r == QDialog::Rejected ? mrCancel : TModalResult(r);
    }
    bool ShowStandartDialog(TFileDialogKind D, const QString& dDefaultExt, const QString& dFilter,
                            QString& dFileName, bool) override {
        QFileDialog dlg;
        SetUpFileDialog(dlg, D, dDefaultExt, dFilter, dFileName, FFolders);
        // A dialog accepted with no file chosen is treated as a cancel.
        if (Open([&] { return dlg.exec(); }) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        dFileName = dlg.selectedFiles().constFirst();
        FFolders.Remember(dDefaultExt, dFileName);
        return true;
    }
    bool ShowStandartPrintDialog(QPrinter* printer, bool) override {
        QPrintDialog d(printer);
        return Open([&] { return d.exec(); }) == QDialog::Accepted;
    }
    bool ShowStandartColorDialog(TColor& Color, bool) override {
        // getColor gives an invalid colour when cancelled, which is the only way this reports a
        // cancel.
        const QColor c = Open([&] { return QColorDialog::getColor(ToQColor(Color)); });
        if (!c.isValid()) return false;
        Color = FromQColor(c);
        return true;
    }
    void ShowMessage(const QString& text) override { Show(text, TMessageKind::Information); }
    void ShowError(const QString& text) override { Show(text, TMessageKind::Error); }

private:
    void Show(const QString& text, TMessageKind kind) {
        QMessageBox box;
        SetUpMessageBox(box, text, kind);
        Open([&] { return box.exec(); });
    }

    TFileDialogFolders FFolders;
};

TDialogKit*& Program() {
    // The plain kit is static, so it lasts for the whole run and the program kit is never null.
    static TPlainDialogKit plain;
    static TDialogKit* kit = &plain;
    return kit;
}

TDialogKit*& Override() {
    static TDialogKit* kit = nullptr;
    return kit;
}

}  // namespace

// An override set by SetDialogKit wins over the program kit until it is cleared with null.
TDialogKit& Dialogs() { return Override() ? *Override() : *Program(); }

void SetDialogKit(TDialogKit* kit) { Override() = kit; }

void SetProgramDialogKit(TDialogKit* kit) {
    // Null puts a plain kit back, so the program kit is never null.
    static TPlainDialogKit plain;
    Program() = kit ? kit : &plain;
}

// Bypasses any override and always reaches the program kit.
TDialogKit& ProgramDialogKit() { return *Program(); }

bool RunStorageAction(const std::function<void()>& step) {
    // Only the two storage error types become messages; any other exception leaves this function.
    try {
        step();
        return true;
    } catch (const TStorageError& e) {
        Dialogs().ShowMessage(StorageErrorText(e));
        return false;
    } catch (const TStorageFault& e) {
        Dialogs().ShowMessage(e.Message());
        return false;
    }
}
