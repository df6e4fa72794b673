/*
 * Tests the export and import dialogs of TPackageDialogs, first against a fake host and then
 * inside the real main window. Each test puts lecture files under a TempRoot and sets the lesson's
 * teacher, whose name picks the folder that is exported from or imported into. It then queues the
 * file dialog's answer in the scripted kit and calls ShowExportPackageDlg or ShowImportPackageDlg.
 * Afterwards it checks the kit's recorded messages, file proposals and progress, the files on
 * disk, and the host's counters. Entry builds raw package bytes by hand, so imports can be tried
 * on packages that no export would write.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <QtEndian>

#include "app/MainMenu.h"
#include "app/MainU.h"
#include "app/PackageDialogs.h"
#include "session/Lesson.h"
#include "controls/ProgressWindow.h"
#include "controls/gbutton.h"
#include "storage/Package.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "WindowParts.h"

namespace {

// Builds one package entry: the UTF-8 name's byte length as 64-bit little-endian, the name, then
// the content's length and the content. For example, Entry("Физика\\b.d", "2") has a 16-byte name
// (six two-byte letters plus four ASCII bytes), so the entry is 8 + 16 + 8 + 1 = 33 bytes.
QByteArray Entry(const QString& name, const QByteArray& content) {
    const auto le64 = [](qint64 v) {
        QByteArray b(8, '\0');
        // Writes the value in little-endian order whatever the host's byte order is.
        qToLittleEndian<qint64>(v, b.data());
        return b;
    };
    const QByteArray n = name.toUtf8();
    // Both sizes are byte counts of the encoded data, not character counts.
    return le64(n.size()) + n + le64(content.size()) + content;
}

// The window as the package dialogs see it, and the lesson they work in
// (lecture management to begin with).
class FakePackageHost : public TPackageHost {
public:
    // The lesson handed to TPackageDialogs; demonstration mode is one of the modes in which an
    // import rebuilds the tree.
    TLesson Lesson;
    bool Settles = true;  // false: the user stays with a slide being made or edited
    // Counts SettleSlideWork calls; an import is expected to ask exactly once, even when the
    // answer is no.
    int Settled = 0;
    // Counts CatalogueChanged emissions through the fixture's connection.
    int TreeLoads = 0;
    FakePackageHost() { Lesson.SetMode(mTeacherDemonstration); }
    // Returning Settles lets a test stop the import before anything is unpacked.
    bool SettleSlideWork() override {
        ++Settled;
        return Settles;
    }
};

// The scripted kit, noting for each message whether a progress window was
// still open when it was shown.
class WatchingDialogs : public ScopedDialogs {
public:
    // One entry per message: true when the kit still counted an open progress window.
    QList<bool> ProgressOnScreen;
    void ShowMessage(const QString& text) override {
        // Recorded before the base call, so the base still logs the message text.
        ProgressOnScreen << (ProgressOpen > 0);
        ScopedDialogs::ShowMessage(text);
    }
};

class PackageDialogsTest : public ::testing::Test {
protected:
    TempRoot root;
    WatchingDialogs dialogs;
    FakePackageHost h;
    // Declared after h because members are built in declaration order and p binds to h and its
    // lesson.
    TPackageDialogs p{h, h.Lesson};
    void SetUp() override {
        // Connected in SetUp, so only emissions caused by the test body are counted.
        QObject::connect(&p, &TPackageDialogs::CatalogueChanged, [this] { ++h.TreeLoads; });
    }
    // The file name part is what the dialogs quote in their messages.
    QString Pack() const { return root.Outside() + "/Пакет_Иванов.pac"; }
    void PutPack(const QByteArray& bytes) const {
        QFile f(Pack());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Only the name is set; it alone selects the teacher/<name> folder the transfers use.
    void LogIn(const QString& name) { h.Lesson.SetTeacher(TTeacher{name, QString(), QString()}); }
};

// The relative paths under the first teacher's folder, nested subfolder included, reappear under
// the second teacher's folder.
TEST_F(PackageDialogsTest, ExportThenImportAsAnotherTeacher) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    root.Put("teacher/Иванов/Физика/Оптика/B.v", "b\r\n");
    LogIn("Иванов");
    // One queued answer per file dialog; the export consumes it.
    dialogs.FileAnswers.push_back(Pack());
    p.ShowExportPackageDlg();
    // The proposal is the prefix plus the teacher's name without an extension; the extension comes
    // from the filter.
    EXPECT_EQ(dialogs.FileProposals, QStringList{"Пакет_Иванов"});
    EXPECT_EQ(dialogs.FileFilters, QStringList{"Файл пакета PAC|*.pac"});
    EXPECT_EQ(dialogs.Messages, QStringList{"Пакет \"Пакет_Иванов.pac\" сохранен."});
    ASSERT_TRUE(QFile::exists(Pack()));

    LogIn("Петрова");
    dialogs.FileAnswers.push_back(Pack());
    p.ShowImportPackageDlg();
    // last(), because the export's message is still first in the list.
    EXPECT_EQ(dialogs.Messages.last(), "Пакет \"Пакет_Иванов.pac\" загружен.");
    EXPECT_EQ(root.Get("teacher/Петрова/Физика/A.d"), "a\r\n");
    EXPECT_EQ(root.Get("teacher/Петрова/Физика/Оптика/B.v"), "b\r\n");
}

// The names contain dots ("П.П"), so the extension cannot be judged by the presence of a dot. A
// bare name and the same name ending in a dot both become "….П.П.pac", and "x.PAC" is kept as it
// is.
TEST_F(PackageDialogsTest, ExportAlwaysEndsInPac) {
    root.Put("teacher/Петров П.П./Физика/A.d", "a\r\n");
    LogIn("Петров П.П.");
    const QString dir = root.Outside() + "/";
    for (const QString& chosen : {dir + "Пакет_Петров П.П", dir + "Пакет_Петров П.П.", dir + "x.PAC"}) {
        dialogs.FileAnswers.push_back(chosen);
        p.ShowExportPackageDlg();
    }
    EXPECT_TRUE(QFile::exists(dir + "Пакет_Петров П.П.pac"));
    EXPECT_TRUE(QFile::exists(dir + "x.PAC"));
    // Only the first export's message is checked; the second one overwrote the same file.
    EXPECT_EQ(dialogs.Messages.first(), "Пакет \"Пакет_Петров П.П.pac\" сохранен.");
}

// nullopt stands for a cancelled file dialog: no message is shown and no file is written.
TEST_F(PackageDialogsTest, CancelledFileDialogsChangeNothing) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    dialogs.FileAnswers.push_back(std::nullopt);
    p.ShowExportPackageDlg();
    dialogs.FileAnswers.push_back(std::nullopt);
    p.ShowImportPackageDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Pack()));
}

// This teacher has no folder under root, so the export refuses before writing anything.
TEST_F(PackageDialogsTest, ExportWithoutCatalogueSaysNothingWasSaved) {
    LogIn("Пустой");
    dialogs.FileAnswers.push_back(Pack());
    p.ShowExportPackageDlg();
    EXPECT_FALSE(QFile::exists(Pack()));
    EXPECT_EQ(dialogs.Messages, QStringList{"Нет лекций для выгрузки: пакет не сохранен."});
}

TEST_F(PackageDialogsTest, BrokenPackageReportsErrorAndKeepsEarlierEntries) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    dialogs.FileAnswers.push_back(Pack());
    p.ShowExportPackageDlg();
    // Appending leaves the exported entries intact ahead of the broken tail.
    QFile f(Pack());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray("\x05\x00\x00\x00\x00\x00\x00\x00" "ab", 10));  // cut short
    f.close();

    LogIn("Петрова");
    // Cleared so that the size check below counts only the import's messages.
    dialogs.Messages.clear();
    dialogs.FileAnswers.push_back(Pack());
    p.ShowImportPackageDlg();
    // the error is said where the import began, and there is no success report
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains("Пакет_Иванов.pac"));
    EXPECT_FALSE(dialogs.Messages[0].contains("загружен"));
    // The entry that came before the damage still arrives.
    EXPECT_EQ(root.Get("teacher/Петрова/Физика/A.d"), "a\r\n");
}

// name becomes the test name's suffix, pac is the raw file, and message must be the only message,
// matched exactly.
struct ImportReportCase {
    const char* name;
    QByteArray pac;
    const char* message;
};

class PackageImportReportTest : public PackageDialogsTest, public ::testing::WithParamInterface<ImportReportCase> {};

// PutPack writes the bytes directly, so no export runs first.
TEST_P(PackageImportReportTest, SaysWhatTheImportBroughtIn) {
    LogIn("Петрова");
    PutPack(GetParam().pac);
    dialogs.FileAnswers.push_back(Pack());
    p.ShowImportPackageDlg();
    EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(GetParam().message)});
}

// Backslash-separated names: a parent-directory entry and a drive-letter entry are both skipped.
// The skipped count is appended to the same message after a newline, whether or not anything was
// loaded.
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

// The transfer reports its steps to the kit's progress window, which is closed
// before the message.
class PackageProgressTest : public PackageDialogsTest, public ::testing::WithParamInterface<bool> {};

// For an import the package is made with TPackage::ExportPac directly, so the only progress
// recorded is the import's.
TEST_P(PackageProgressTest, TheTransferShowsProgressThatIsGoneBeforeTheMessage) {
    const bool import = GetParam();
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    if (import) {
        ASSERT_TRUE(TPackage::ExportPac("Иванов", Pack()));
    }
    dialogs.FileAnswers.push_back(Pack());
    if (import)
        p.ShowImportPackageDlg();
    else
        p.ShowExportPackageDlg();
    EXPECT_EQ(dialogs.ProgressTexts,
              QStringList{import ? "Загрузка лекций из пакета..." : "Выгрузка лекций в пакет..."});
    EXPECT_FALSE(dialogs.ProgressSteps.isEmpty());
    // Every progress window that was opened has been closed.
    EXPECT_EQ(dialogs.ProgressOpen, 0);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].endsWith(import ? "загружен." : "сохранен.")) << dialogs.Messages[0].toStdString();
    // One entry for the one message, and no progress window was open when it was shown.
    EXPECT_EQ(dialogs.ProgressOnScreen, QList<bool>{false});
}

// "Отмена" on the progress window stops the transfer: no message; an export
// leaves no file, an import rebuilds the tree for what it unpacked already.
TEST_P(PackageProgressTest, CancelOnTheProgressWindowStopsTheTransfer) {
    const bool import = GetParam();
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LogIn("Иванов");
    if (import) {
        ASSERT_TRUE(TPackage::ExportPac("Иванов", Pack()));
        LogIn("Петрова");
    }
    // Returning false at the first reported step acts like pressing cancel.
    dialogs.OnProgress = [](qint64, qint64) { return false; };
    dialogs.FileAnswers.push_back(Pack());
    if (import)
        p.ShowImportPackageDlg();
    else
        p.ShowExportPackageDlg();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(dialogs.ProgressOpen, 0);
    // An import's package existed beforehand; a cancelled export leaves no file, so existence
    // equals the parameter.
    EXPECT_EQ(QFile::exists(Pack()), import);
    // A cancelled import still emits CatalogueChanged once for what it unpacked; a cancelled
    // export emits nothing.
    EXPECT_EQ(h.TreeLoads, import ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Transfers, PackageProgressTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "import" : "export"; });

// An import first settles a slide being made or edited, and rebuilds the
// catalogue tree when the window shows it.
struct ImportSettleCase {
    const char* name;
    // The lesson mode during the import.
    TMode mode;
    // The host's answer to SettleSlideWork.
    bool settles;
    // Whether the file is expected to arrive and a message to be shown.
    bool imported;
    // Expected CatalogueChanged emissions.
    int treeLoads;
};

// gtest prints parameters through PrintTo, so failures show the case name.
void PrintTo(const ImportSettleCase& c, std::ostream* os) { *os << c.name; }

class PackageImportSettleTest : public PackageDialogsTest,
                                public ::testing::WithParamInterface<ImportSettleCase> {};

TEST_P(PackageImportSettleTest, SettlesTheSlideAndRebuildsTheShownTree) {
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    ASSERT_TRUE(TPackage::ExportPac("Иванов", Pack()));
    LogIn("Петрова");
    h.Lesson.SetMode(GetParam().mode);
    h.Settles = GetParam().settles;
    dialogs.FileAnswers.push_back(Pack());
    p.ShowImportPackageDlg();
    EXPECT_EQ(h.Settled, 1);
    EXPECT_EQ(QFile::exists(root.Path("teacher/Петрова/Физика/A.d")), GetParam().imported);
    EXPECT_EQ(dialogs.Messages.size(), GetParam().imported ? 1 : 0);
    EXPECT_EQ(h.TreeLoads, GetParam().treeLoads);
}

// In board mode (mPaint) the files still arrive but the tree is not rebuilt; a refused settle
// stops everything.
INSTANTIATE_TEST_SUITE_P(
    Modes, PackageImportSettleTest,
    ::testing::Values(ImportSettleCase{"lectures", mTeacherDemonstration, true, true, 1},
                      ImportSettleCase{"quizzes", mTeacherVictorina, true, true, 1},
                      ImportSettleCase{"board", mPaint, true, true, 0},
                      ImportSettleCase{"stays_with_the_slide", mTeacherDemonstration, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- in the main window -----------------------------------------------------------

// The scripted kit, except that progress windows are the window's own.
class WindowProgressDialogs : public ScopedDialogs {
public:
    // Must be set before any message, because ShowMessage searches its children.
    QWidget* Window = nullptr;
    QList<bool> ProgressOnScreen;
    // Records the text, then clears the kit for a moment so Dialogs() hands out its default
    // progress window, which belongs to the window. The kit is restored before returning; without
    // that, later messages would bypass this kit.
    std::unique_ptr<TProgress> BeginProgress(const QString& text) override {
        ProgressTexts << text;
        SetDialogKit(nullptr);
        std::unique_ptr<TProgress> own = Dialogs().BeginProgress(text);
        SetDialogKit(this);
        return own;
    }
    void ShowMessage(const QString& text) override {
        bool shown = false;
        // True if any progress window among the window's children is visible.
        for (TProgressF* f : Window->findChildren<TProgressF*>()) shown = shown || f->isVisible();
        ProgressOnScreen << shown;
        ScopedDialogs::ShowMessage(text);
    }
};

// No fake host here: the real TMainF serves as the host.
class PackageWindowTest : public ::testing::TestWithParam<bool> {
protected:
    TempRoot root;
    WindowProgressDialogs dialogs;
    TMainF w;
};

TEST_P(PackageWindowTest, ThemedProgressOverTheDimmedWindowIsGoneBeforeTheMessage) {
    const bool import = GetParam();
    const QString pack = root.Outside() + "/Пакет_Иванов.pac";
    root.Put("teacher/Иванов/Физика/A.d", "a\r\n");
    LessonOf(w)->SetTeacher(TTeacher{"Иванов", "Физика", "p"});
    if (import) {
        ASSERT_TRUE(TPackage::ExportPac("Иванов", pack));
    }
    dialogs.Window = &w;
    TPackageDialogs packages(w, *LessonOf(w));
    // The layer that dims the window while the progress window is up.
    const TShadowLayer* layer = w.findChild<TShadowLayer*>("ShadowBGRA");
    ASSERT_NE(layer, nullptr);
    // The window appears only after a moment of work: show it as soon as the
    // work first lets events through, and look at it then.
    bool shownDuringWork = false;
    bool dimmedDuringWork = false;
    bool themed = false;
    // A zero-delay timer fires the first time the transfer lets events through. ShowOverWindow
    // shows the progress window right away instead of after its delay, and the state is recorded
    // at that moment.
    QTimer::singleShot(0, &w, [&] {
        for (TProgressF* f : w.findChildren<TProgressF*>()) {
            f->ShowOverWindow();
            shownDuringWork = f->isVisible();
            dimmedDuringWork = !layer->isHidden();
            // Both parts are checked for null before the caption is read.
            themed = f->ProgressGPB && f->CancelGB && f->CancelGB->Text() == "Отмена";
        }
    });
    dialogs.FileAnswers.push_back(pack);
    if (import)
        packages.ShowImportPackageDlg();
    else
        packages.ShowExportPackageDlg();
    // Asserted, because the checks that follow only mean something if the timer found a progress
    // window during the work.
    ASSERT_TRUE(shownDuringWork);
    EXPECT_TRUE(dimmedDuringWork);
    EXPECT_TRUE(themed);
    // The dimming is gone once the transfer has ended.
    EXPECT_TRUE(layer->isHidden());
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].endsWith(import ? "загружен." : "сохранен.")) << dialogs.Messages[0].toStdString();
    EXPECT_EQ(dialogs.ProgressOnScreen, QList<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(Transfers, PackageWindowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "import" : "export"; });

}  // namespace
