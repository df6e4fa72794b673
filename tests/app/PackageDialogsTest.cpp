#include <gtest/gtest.h>

#include <QFile>

#include "app/MainU.h"
#include "app/PackageDialogsU.h"
#include "ScriptedDialogs.h"
#include "storage/StorageError.h"
#include "TempRoot.h"

namespace {

class PackageDialogsTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    TMainF w;
    QString Pack() const { return root.Outside() + "/Пакет_Иванов.pac"; }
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

}  // namespace
