#include "app/PackageDialogs.h"

#include <QFileInfo>
#include <memory>

#include "controls/DialogKit.h"
#include "session/Lesson.h"
#include "storage/Package.h"
#include "storage/Tema.h"

namespace {

const QString PackFilter = QStringLiteral("Файл пакета PAC|*.pac");

// The transfer's steps, reported to the progress window; false once cancelled.
TPackageProgress Steps(TProgress& progress) {
    return [&progress](qint64 done, qint64 total) { return progress.Step(done, total, QString()); };
}

}  // namespace

void TPackageDialogs::ShowExportPackageDlg() {
    QString fileName = QStringLiteral("Пакет_") + FLesson.TeacherName();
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
    if (!TTema::Exists(FLesson.TeacherName(), QString(), QString())) {
        // Nothing to pack: say so rather than report a file that was never written.
        Dialogs().ShowMessage(QStringLiteral("Нет лекций для выгрузки: пакет не сохранен."));
        return;
    }
    bool finished = false;
    // The progress window closes when the work ends, before any message.
    const bool written = RunStorageAction([&] {
        const std::unique_ptr<TProgress> progress =
            Dialogs().BeginProgress(QStringLiteral("Выгрузка лекций в пакет..."));
        finished = TPackage::ExportPac(FLesson.TeacherName(), fileName, Steps(*progress));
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
    // The catalogue is rebuilt below: a slide being made or edited is settled first.
    if (!F.SettleSlideWork()) return;
    TPackage::TImportResult result;
    const bool read = RunStorageAction([&] {
        // Scoped so the progress window closes before any message.
        const std::unique_ptr<TProgress> progress =
            Dialogs().BeginProgress(QStringLiteral("Загрузка лекций из пакета..."));
        result = TPackage::ImportPac(FLesson.TeacherName(), fileName, Steps(*progress));
    });
    // Entries already unpacked stay, so the tree is rebuilt even after a
    // cancel or an error.
    if (IsManagementMode(FLesson.Mode())) emit CatalogueChanged();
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
