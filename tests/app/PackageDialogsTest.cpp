#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <QtEndian>

#include "app/MainMenuU.h"
#include "app/MainU.h"
#include "controls/ShadowTint.h"
#include "controls/gbutton.h"
#include "app/PackageDialogsU.h"
#include "storage/Package.h"
#include "ScriptedDialogs.h"
#include "storage/StorageError.h"
#include "TempRoot.h"

namespace {

QByteArray Entry(const QString& name, const QByteArray& content) {
    const auto le64 = [](qint64 v) {
        QByteArray b(8, '\0');
        qToLittleEndian<qint64>(v, b.data());
        return b;
    };
    const QByteArray n = name.toUtf8();
    return le64(n.size()) + n + le64(content.size()) + content;
}

// The scripted kit, noting for each message whether a progress window of the
// main window was still on screen when it was shown.
class WatchingDialogs : public ScopedDialogs {
public:
    QWidget* Window = nullptr;
    QList<bool> ProgressOnScreen;
    void ShowMessage(const QString& text) override {
        bool shown = false;
        if (Window)
            for (TPackageProgressF* p : Window->findChildren<TPackageProgressF*>()) shown = shown || p->isVisible();
        ProgressOnScreen << shown;
        ScopedDialogs::ShowMessage(text);
    }
};

class PackageDialogsTest : public ::testing::Test {
protected:
    TempRoot root;
    WatchingDialogs dialogs;
    TMainF w;
    QString Pack() const { return root.Outside() + "/Пакет_Иванов.pac"; }
    void PutPack(const QByteArray& bytes) const {
        QFile f(Pack());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void LogIn(const QString& name) {
        w.SetTeacher(TTeacher{name, "Физика", "p"});
    }
};

TEST_F(PackageDialogsTest, ExportThenImportAsAnotherTeacher) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    root.Put("teacher/Иванов/Физика/Оптика/B.v", "b\r\n");
    LogIn("Иванов");
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowExportPackageDlg();
    EXPECT_EQ(dialogs.FileProposals, QStringList{"Пакет_Иванов"});
    EXPECT_EQ(dialogs.FileFilters, QStringList{"Файл пакета PAC|*.pac"});
    EXPECT_EQ(dialogs.Messages, QStringList{"Пакет \"Пакет_Иванов.pac\" сохранен."});
    ASSERT_TRUE(QFile::exists(Pack()));

    LogIn("Петрова");
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowImportPackageDlg();
    EXPECT_EQ(dialogs.Messages.last(), "Пакет \"Пакет_Иванов.pac\" загружен.");
    EXPECT_EQ(root.Get("teacher/Петрова/Физика/A.d"), "a\r\n");
    EXPECT_EQ(root.Get("teacher/Петрова/Физика/Оптика/B.v"), "b\r\n");
}

TEST_F(PackageDialogsTest, ExportAlwaysEndsInPac) {
    root.Put("teacher/Петров П.П./Физика/A.d", "a\r\n");
    LogIn("Петров П.П.");
    const QString dir = root.Outside() + "/";
    for (const QString& chosen : {dir + "Пакет_Петров П.П", dir + "Пакет_Петров П.П.", dir + "x.PAC"}) {
        dialogs.FileAnswers.push_back(chosen);
        w.Packages->ShowExportPackageDlg();
    }
    EXPECT_TRUE(QFile::exists(dir + "Пакет_Петров П.П.pac"));
    EXPECT_TRUE(QFile::exists(dir + "x.PAC"));
    EXPECT_EQ(dialogs.Messages.first(), "Пакет \"Пакет_Петров П.П.pac\" сохранен.");
}

TEST_F(PackageDialogsTest, CancelledFileDialogsChangeNothing) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    dialogs.FileAnswers.push_back(std::nullopt);
    w.Packages->ShowExportPackageDlg();
    dialogs.FileAnswers.push_back(std::nullopt);
    w.Packages->ShowImportPackageDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Pack()));
}

TEST_F(PackageDialogsTest, ExportWithoutCatalogueSaysNothingWasSaved) {
    LogIn("Пустой");
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowExportPackageDlg();
    EXPECT_FALSE(QFile::exists(Pack()));
    EXPECT_EQ(dialogs.Messages, QStringList{"Нет лекций для выгрузки: пакет не сохранен."});
}

TEST_F(PackageDialogsTest, BrokenPackageReportsErrorAndKeepsEarlierEntries) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowExportPackageDlg();
    QFile f(Pack());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray("\x05\x00\x00\x00\x00\x00\x00\x00" "ab", 10));  // cut short
    f.close();

    LogIn("Петрова");
    dialogs.Messages.clear();
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowImportPackageDlg();
    // the error is said where the import began, and there is no success report
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains("Пакет_Иванов.pac"));
    EXPECT_FALSE(dialogs.Messages[0].contains("загружен"));
    EXPECT_EQ(root.Get("teacher/Петрова/Физика/A.d"), "a\r\n");
}

struct ImportReportCase {
    const char* name;
    QByteArray pac;
    const char* message;
};

class PackageImportReportTest : public PackageDialogsTest, public ::testing::WithParamInterface<ImportReportCase> {};

TEST_P(PackageImportReportTest, SaysWhatTheImportBroughtIn) {
    LogIn("Петрова");
    PutPack(GetParam().pac);
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowImportPackageDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(GetParam().message)});
}

INSTANTIATE_TEST_SUITE_P(
    Packages, PackageImportReportTest,
    ::testing::Values(
        ImportReportCase{"zero_bytes", QByteArray(), "Пакет \"Пакет_Иванов.pac\" не содержит лекций для загрузки."},
        ImportReportCase{"all_unsafe", Entry("..\\a.d", "1") + Entry("C:\\b.d", "2"),
                    "Пакет \"Пакет_Иванов.pac\" не содержит лекций для загрузки.\n"
                    "Пропущено небезопасных записей: 2."},
        ImportReportCase{"some_unsafe", Entry("..\\a.d", "1") + Entry("Физика\\b.d", "2"),
                    "Пакет \"Пакет_Иванов.pac\" загружен.\nПропущено небезопасных записей: 1."}),
    [](const auto& info) { return std::string(info.param.name); });

class PackageProgressTest : public PackageDialogsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PackageProgressTest, ThemedProgressOverTheDimmedWindowIsGoneBeforeTheMessage) {
    const bool import = GetParam();
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    if (import) {
        ASSERT_TRUE(TPackage::ExportPac("Иванов", Pack()));
    }
    dialogs.Window = &w;
    // The window appears only after a moment of work: show it as soon as the
    // work first lets events through, and look at it then.
    bool shownDuringWork = false;
    bool dimmedDuringWork = false;
    bool themed = false;
    QTimer::singleShot(0, &w, [&] {
        for (TPackageProgressF* p : w.findChildren<TPackageProgressF*>()) {
            p->ShowOverWindow();
            shownDuringWork = p->isVisible();
            dimmedDuringWork = !w.Menu->ShadowBGRA->isHidden();
            themed = p->ProgressGPB && p->CancelGB && p->CancelGB->Text() == "Отмена";
        }
    });
    dialogs.FileAnswers.push_back(Pack());
    if (import)
        w.Packages->ShowImportPackageDlg();
    else
        w.Packages->ShowExportPackageDlg();
    ASSERT_TRUE(shownDuringWork);
    EXPECT_TRUE(dimmedDuringWork);
    EXPECT_TRUE(themed);
    EXPECT_TRUE(w.Menu->ShadowBGRA->isHidden());
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].endsWith(import ? "загружен." : "сохранен.")) << dialogs.Messages[0].toStdString();
    EXPECT_EQ(dialogs.ProgressOnScreen, QList<bool>{false});
}

TEST_F(PackageDialogsTest, CancelOnTheProgressWindowStopsTheExport) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    QTimer::singleShot(0, &w, [&] {
        for (TPackageProgressF* p : w.findChildren<TPackageProgressF*>()) p->CancelGB->clicked();
    });
    dialogs.FileAnswers.push_back(Pack());
    w.Packages->ShowExportPackageDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Pack()));
}

INSTANTIATE_TEST_SUITE_P(Transfers, PackageProgressTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "import" : "export"; });

}  // namespace
