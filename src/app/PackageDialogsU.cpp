#include "app/PackageDialogsU.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include "controls/DialogKit.h"
#include "controls/DialogLook.h"
#include "controls/gprogressbar.h"
#include "app/MainU.h"
#include "storage/Package.h"
#include "storage/Tema.h"

namespace {

const QString PackFilter = QStringLiteral("Файл пакета PAC|*.pac");

}  // namespace

TPackageProgressF::TPackageProgressF(TMainF& MainF, const QString& label)
    : QDialog(&MainF, Qt::Dialog | Qt::FramelessWindowHint), F(MainF) {
    setObjectName(QStringLiteral("PackageProgressD"));
    setWindowTitle(QStringLiteral("Лектавия"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(420, 136);
    TextL = new QLabel(label, this);
    TextL->setObjectName(QStringLiteral("TextL"));
    DialogLook::StyleLabel(TextL);
    TextL->setGeometry(24, 18, 372, 22);
    ProgressGPB = new TGProgressBar(this);
    ProgressGPB->setObjectName(QStringLiteral("ProgressGPB"));
    ProgressGPB->setGeometry(24, 48, 372, 24);
    ProgressGPB->SetProgress(0);
    // it shows the work done: the mouse does not move it
    ProgressGPB->setAttribute(Qt::WA_TransparentForMouseEvents);
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), QRect(106, 88, 208, 32));
    connect(CancelGB, &TGButton::clicked, this, [this] { reject(); });
    FClock.start();
}

TPackageProgressF::~TPackageProgressF() {
    if (FDimmed) F.SetShadowVisible(false);
}

void TPackageProgressF::ShowOverWindow() {
    if (isVisible()) return;
    if (!FDimmed) {
        F.SetShadowVisible(true);
        FDimmed = true;
    }
    const QPoint c = F.mapToGlobal(F.rect().center());
    move(c.x() - width() / 2, c.y() - height() / 2);
    show();
    raise();
}

TPackageProgress TPackageProgressF::Callback() {
    return [this](qint64 done, qint64 total) {
        ProgressGPB->SetProgress(total > 0 ? int(done * 100 / total) : 0);
        if (!isVisible() && FClock.elapsed() >= ShowAfterMs) ShowOverWindow();
        QCoreApplication::processEvents();
        return !FCancelled;
    };
}

void TPackageProgressF::reject() { FCancelled = true; }

void TPackageProgressF::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DialogLook::PaintFrame(p, rect());
}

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
        TPackageProgressF progress(F, QStringLiteral("Выгрузка лекций в пакет..."));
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
    // The catalogue is rebuilt below: a slide being made or edited is settled first.
    if (!F.SettleSlideWork()) return;
    TPackage::TImportResult result;
    const bool read = RunStorageAction([&] {
        // Scoped so the progress window closes before any message.
        TPackageProgressF progress(F, QStringLiteral("Загрузка лекций из пакета..."));
        result = TPackage::ImportPac(F.TeacherName(), fileName, progress.Callback());
    });
    // Entries already unpacked stay, so the tree is rebuilt even after a
    // cancel or an error.
    if (IsManagementMode(F.Mode())) F.LoadTreeView();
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
