#include "app/PackageDialogsU.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include "controls/DialogKit.h"
#include "app/MainU.h"
#include "storage/Package.h"
#include "storage/Tema.h"

namespace {

const QString PackFilter = QStringLiteral("Файл пакета PAC|*.pac");

// A progress window over a package transfer; its "Отмена" cancels the work.
class TPackageProgressWindow {
public:
    TPackageProgressWindow(QWidget* parent, const QString& label)
        : FDialog(label, QStringLiteral("Отмена"), 0, 1000, parent) {
        FDialog.setObjectName(QStringLiteral("PackageProgressD"));
        FDialog.setWindowTitle(QStringLiteral("Лектавия"));
        FDialog.setWindowModality(Qt::WindowModal);
        FDialog.setMinimumDuration(300);
        FDialog.setAutoClose(false);
        FDialog.setAutoReset(false);
        FDialog.setValue(0);
    }
    TPackageProgress Callback() {
        return [this](qint64 done, qint64 total) {
            FDialog.setValue(total > 0 ? int(done * 1000 / total) : 0);
            QCoreApplication::processEvents();
            return !FDialog.wasCanceled();
        };
    }

private:
    QProgressDialog FDialog;
};

}  // namespace

void TPackageDialogs::ShowExportPackageDlg() {
    QString fileName = QStringLiteral("Пакет_") + F.TeacherName();
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Save, QStringLiteral(".pac"), PackFilter,
                                      fileName, true))
        return;
    // A teacher's name may hold dots ("Петров П.П."): the extension is added
    // unless the name already ends in it, so the package always shows up
    // under the import dialog's filter.
    if (!fileName.endsWith(QStringLiteral(".pac"), Qt::CaseInsensitive)) {
        if (fileName.endsWith(QLatin1Char('.'))) fileName.chop(1);
        fileName += QStringLiteral(".pac");
    }
    if (!TTema::Exists(F.TeacherName(), QString(), QString())) {
        // Nothing to pack: say so rather than report a file that was never written.
        Dialogs().ShowMessage(QStringLiteral("Нет лекций для выгрузки: пакет не сохранен."));
        return;
    }
    bool finished = false;
    // The progress window closes when the work ends, before any message.
    const bool written = RunStorageAction([&] {
        TPackageProgressWindow progress(&F, QStringLiteral("Выгрузка лекций в пакет..."));
        finished = TPackage::ExportPac(F.TeacherName(), fileName, progress.Callback());
    });
    if (!written || !finished) return;
    Dialogs().ShowMessage(QStringLiteral("Пакет \"") + QFileInfo(fileName).fileName() +
                          QStringLiteral("\" сохранен."));
}

void TPackageDialogs::ShowImportPackageDlg() {
    QString fileName;
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Open, QStringLiteral(".pac"), PackFilter,
                                      fileName, true))
        return;
    TPackage::TImportResult result;
    const bool read = RunStorageAction([&] {
        // Scoped so the progress window closes before any message.
        TPackageProgressWindow progress(&F, QStringLiteral("Загрузка лекций из пакета..."));
        result = TPackage::ImportPac(F.TeacherName(), fileName, progress.Callback());
    });
    // Entries already unpacked stay, so the tree is rebuilt even after a
    // cancel or an error.
    if (F.Mode() == mTeacherVictorina || F.Mode() == mTeacherDemonstration) F.LoadTreeView();
    if (!read || !result.Finished) return;
    // A package that brought nothing in is not reported as loaded.
    QString text = QStringLiteral("Пакет \"") + QFileInfo(fileName).fileName() +
                   (result.Written > 0 ? QStringLiteral("\" загружен.")
                                       : QStringLiteral("\" не содержит лекций для загрузки."));
    if (result.Skipped > 0)
        text += QStringLiteral("\nПропущено небезопасных записей: ") + QString::number(result.Skipped) +
                QLatin1Char('.');
    Dialogs().ShowMessage(text);
}
