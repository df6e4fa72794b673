/*
 * Checks the dialog kit's helpers. One object remembers the last folder for each kind of file and
 * refuses the program's folder and the storage root. SetUpFileDialog builds a file dialog from
 * that object. System error reasons are put into Russian. Failed storage actions are reported
 * through whatever kit SetDialogKit installed. The program kit's progress window appears only
 * after a delay and dims the window beneath it, and the plain kit titles its message boxes with
 * the program's name. Tests that install a kit with SetDialogKit set it back to nullptr, so the
 * global never points at a destroyed local kit.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>
#include <QThread>
#include <QWidget>

#include "RecordingDimmer.h"
#include "TempRoot.h"
#include "controls/CustomDialogU.h"
#include "controls/DialogKit.h"
#include "controls/ProgressWindow.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

// QDir::canonicalPath resolves links and gives an empty string for a folder that does not exist,
// so every folder compared this way must exist first.
QString Canonical(const QString& folder) { return QDir(folder).canonicalPath(); }

// A storage root beside a temporary "program" folder is not what tests get:
// the program's own folder is the test executable's.
class FileDialogFoldersTest : public ::testing::Test {
protected:
    // The storage root whose folders must never be kept or proposed; Path gives a folder under it.
    TempRoot root;
    // A temporary folder outside the storage root, holding the folders a test may legitimately
    // remember.
    QTemporaryDir elsewhere;
    TFileDialogFolders folders;
    // Creates a folder below the root so that the refused paths in the tests name a real folder.
    void SetUp() override { QDir().mkpath(root.Path("teacher/Иванов")); }
    // Creates the folder first, because Canonical of a folder that does not exist is empty; the
    // canonical form then compares equal with what StartFolder returns.
    QString Where(const char* rel) const {
        const QString d = elsewhere.filePath(QString::fromUtf8(rel));
        QDir().mkpath(d);
        return Canonical(d);
    }
};

// With nothing remembered, every kind starts in the documents folder, and that folder is neither
// refused, the program's folder nor anything under the storage root.
TEST_F(FileDialogFoldersTest, StartsInTheDocumentsFolderNeverBesideTheProgram) {
    for (const char* ext : {".jpg", ".pac", ".mp3", ".csv"}) {
        const QString start = folders.StartFolder(ext);
        EXPECT_EQ(start, TFileDialogFolders::DocumentsFolder());
        EXPECT_FALSE(TFileDialogFolders::NeverProposed(start)) << start.toStdString();
        EXPECT_NE(Canonical(start), Canonical(QCoreApplication::applicationDirPath()));
        EXPECT_FALSE(Canonical(start).startsWith(Canonical(root.Root())));
    }
    // The documents folder, where there is one, else the home folder.
    const QString docs = TFileDialogFolders::DocumentsFolder();
    // Either location is compared canonicalised, because DocumentsFolder returns a canonical path.
    EXPECT_TRUE(docs == Canonical(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) ||
                docs == Canonical(QDir::homePath()))
        << docs.toStdString();
}

// Remember is given a file and keeps its folder per extension. The extension is matched without
// its dot and without regard to case, and a kind never remembered falls back to the documents
// folder.
TEST_F(FileDialogFoldersTest, RemembersTheLastFolderOfEachKindForTheRun) {
    const QString pictures = Where("картинки");
    const QString packages = Where("пакеты");
    folders.Remember(".jpg", pictures + "/доска.jpg");
    folders.Remember(".pac", packages + "/Пакет_Иванов.pac");
    EXPECT_EQ(folders.StartFolder(".jpg"), pictures);
    EXPECT_EQ(folders.StartFolder("JPG"), pictures);  // one kind however it is spelled
    EXPECT_EQ(folders.StartFolder(".pac"), packages);
    EXPECT_EQ(folders.StartFolder(".mp3"), TFileDialogFolders::DocumentsFolder());
    // the newest choice wins
    const QString other = Where("другие картинки");
    folders.Remember(".jpg", other + "/b.jpg");
    EXPECT_EQ(folders.StartFolder(".jpg"), other);
    // a remembered folder removed since is not proposed
    QDir(other).removeRecursively();
    // The existence of the remembered folder is checked when StartFolder is asked, not when
    // Remember is called.
    EXPECT_EQ(folders.StartFolder(".jpg"), TFileDialogFolders::DocumentsFolder());
}

// Remembering a file in the program's folder, in the root itself or in a folder below the root is
// ignored, so the folder remembered before it stays in force.
TEST_F(FileDialogFoldersTest, TheProgramFolderAndTheStorageRootAreNeverKeptNorProposed) {
    const QString pictures = Where("картинки");
    folders.Remember(".jpg", pictures + "/a.jpg");
    const QString refused[] = {
        QCoreApplication::applicationDirPath() + "/a.jpg",
        root.Root() + "/a.jpg",
        root.Path("teacher/Иванов") + "/a.jpg",
    };
    for (const QString& file : refused) {
        // NeverProposed is asked about the folder part of each path, as Remember would see it.
        EXPECT_TRUE(TFileDialogFolders::NeverProposed(QFileInfo(file).absolutePath())) << file.toStdString();
        folders.Remember(".jpg", file);
        EXPECT_EQ(folders.StartFolder(".jpg"), pictures) << file.toStdString();
    }
    EXPECT_FALSE(TFileDialogFolders::NeverProposed(pictures));
}

// One parameter row: the dialog kind, its expected title as UTF-8, and the accept mode it must
// set.
struct TitleCase {
    TFileDialogKind kind;
    const char* title;
    QFileDialog::AcceptMode mode;
};

// Reuses the folders fixture so that the storage root and a TFileDialogFolders exist for each
// kind.
class FileDialogSetUpTest : public FileDialogFoldersTest, public ::testing::WithParamInterface<TitleCase> {};

// The filter is given as "name|pattern" and must reach Qt as "name (pattern)", and the default
// suffix is the extension without its dot. A proposed name under the storage root must not pull
// the dialog into the root: the dialog opens in StartFolder(".jpg"), here the documents folder.
TEST_P(FileDialogSetUpTest, TitleModeFolderAndProposedName) {
    const TitleCase c = GetParam();
    QFileDialog dlg;
    // a proposed path inside the storage root keeps only its name
    SetUpFileDialog(dlg, c.kind, ".jpg", "Файл JPG|*.jpg", root.Root() + "/Изображение", folders);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(dlg.acceptMode(), c.mode);
    EXPECT_EQ(dlg.defaultSuffix(), "jpg");
    EXPECT_EQ(dlg.nameFilters(), QStringList{"Файл JPG (*.jpg)"});
    EXPECT_EQ(Canonical(dlg.directory().absolutePath()), folders.StartFolder(".jpg"));
    EXPECT_FALSE(TFileDialogFolders::NeverProposed(dlg.directory().absolutePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileDialogSetUpTest,
    ::testing::Values(TitleCase{TFileDialogKind::Open, "Открыть файл", QFileDialog::AcceptOpen},
                      TitleCase{TFileDialogKind::Save, "Сохранить файл как...", QFileDialog::AcceptSave},
                      TitleCase{TFileDialogKind::OpenPicture, "Открыть графический файл",
                                QFileDialog::AcceptOpen},
                      TitleCase{TFileDialogKind::SavePicture, "Сохранить графический файл как...",
                                QFileDialog::AcceptSave}));

// A system reason in English and the Russian text expected for it.
struct ErrorCase {
    const char* system;
    const char* russian;
};

class RussianSystemErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Matching ignores case, surrounding spaces and a trailing full stop, so "Access is denied." and "
// permission DENIED " match. A reason not in the table comes back unchanged.
TEST_P(RussianSystemErrorTest, SaysTheSystemReasonInRussian) {
    EXPECT_EQ(RussianSystemError(QString::fromUtf8(GetParam().system)), QString::fromUtf8(GetParam().russian));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RussianSystemErrorTest,
    ::testing::Values(ErrorCase{"No such file or directory", "Нет такого файла или папки"},
                      ErrorCase{"Permission denied", "Доступ запрещен"},
                      ErrorCase{"No space left on device", "На диске нет свободного места"},
                      ErrorCase{"Read-only file system", "Диск доступен только для чтения"},
                      ErrorCase{"Is a directory", "Это папка, а не файл"},
                      ErrorCase{"Access is denied.", "Доступ запрещен"},  // Windows, with its full stop
                      ErrorCase{"  permission DENIED ", "Доступ запрещен"},
                      ErrorCase{"Something new", "Something new"}));  // unknown: as it is

// The Recorder kit collects every ShowMessage text, and its other dialogs just decline. Three
// failures are run: reading a file that does not exist, writing to a path taken by a folder, and a
// TStorageError thrown without a system reason. Each RunStorageAction returns false and leaves
// exactly one message.
TEST(StorageErrorTextTest, RunStorageActionShowsTheReasonOfARealFailure) {
    struct Recorder : TDialogKit {
        QStringList Messages;
        TModalResult ShowCustomDialog(const QString&, const TPrompts&, TValues&, const TPasswords&,
                                      const TButtonsLabels&, bool) override { return mrCancel; }
        TModalResult ShowModalForm(QDialog*, bool) override { return mrCancel; }
        bool ShowStandartDialog(TFileDialogKind, const QString&, const QString&, QString&, bool) override {
            return false;
        }
        bool ShowStandartPrintDialog(QPrinter*, bool) override { return false; }
        bool ShowStandartColorDialog(TColor&, bool) override { return false; }
        void ShowMessage(const QString& text) override { Messages << text; }
    } kit;
    SetDialogKit(&kit);
    QTemporaryDir dir;
    const QString missing = dir.filePath("урок.d");
    EXPECT_FALSE(RunStorageAction([&] { TextFile::ReadLines(missing); }));
    // writing where a folder stands in the way
    QDir().mkpath(dir.filePath("папка.d"));
    EXPECT_FALSE(RunStorageAction([&] { TextFile::WriteLines(dir.filePath("папка.d"), {"a"}); }));
    // an error without a system reason stays as it was
    EXPECT_FALSE(RunStorageAction([] { throw TStorageError("/x/a.g", "Неверный цвет"); }));
    // Set back before kit goes out of scope.
    SetDialogKit(nullptr);
    ASSERT_EQ(kit.Messages.size(), 3);
    EXPECT_EQ(kit.Messages[0], "Не удалось открыть файл: " + missing + "\nНет такого файла или папки");
    EXPECT_TRUE(kit.Messages[1].startsWith("Не удалось записать файл: ")) << kit.Messages[1].toStdString();
    // The reason is the last line of the message. Its exact wording depends on the platform, so it
    // is only required to be non-empty and free of Latin letters, that is, translated.
    const QString reason = kit.Messages[1].section('\n', -1);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reason.contains(QRegularExpression("[A-Za-z]"))) << reason.toStdString();
    // Without a system reason the message is the error's text, ": ", then the path.
    EXPECT_EQ(kit.Messages[2], "Неверный цвет: /x/a.g");
}

// The program's progress window: nothing on screen for short work; then over
// the dimmed window with the text and the bar of the step, until cancelled.
TEST(ProgressWindowTest, AppearsAfterAMomentCountsAndCancels) {
    // A shown 800 x 600 window gives the progress window a parent to sit over.
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The recording dimmer appends true when the window is dimmed and false when it is restored.
    TRecordingDimmer dimmer;
    const QList<bool>& shadow = dimmer.Calls;
    TProgramDialogKit kit(static_cast<TCustomDialogF*>(nullptr), &window, &dimmer);
    {
        // Inner scope: destroying the progress object closes its window, so the restore can be
        // checked after the brace.
        std::unique_ptr<TProgress> progress = kit.BeginProgress(QStringLiteral("Импорт страниц: 0 из 4"));
        auto* f = dynamic_cast<TProgressF*>(progress.get());
        ASSERT_NE(f, nullptr);
        // Step returns true as long as nothing has been cancelled.
        EXPECT_TRUE(progress->Step(0, 4, QString()));
        EXPECT_FALSE(f->isVisible());  // short work shows nothing
        EXPECT_TRUE(shadow.isEmpty());
        // Sleeping past ShowAfterMs, with a 20 ms margin, makes the next Step the one that shows
        // the window and dims its parent.
        QThread::msleep(TProgressF::ShowAfterMs + 20);
        EXPECT_TRUE(progress->Step(1, 4, QStringLiteral("Импорт страниц: 1 из 4")));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(shadow, QList<bool>{true});
        EXPECT_EQ(f->parentWidget(), &window);
        EXPECT_EQ(f->TextL->text(), QStringLiteral("Импорт страниц: 1 из 4"));
        // Step 1 of 4 is 25 percent.
        EXPECT_EQ(f->ProgressGPB->Progress(), 25);
        EXPECT_EQ(f->CancelGB->Text(), QStringLiteral("Отмена"));
        EXPECT_TRUE(progress->Step(0, 0, QString()));  // a step of unknown length keeps the text
        EXPECT_EQ(f->TextL->text(), QStringLiteral("Импорт страниц: 1 из 4"));
        // Emitting clicked stands for pressing "Отмена". Only the next Step reports it, by
        // returning false.
        emit f->CancelGB->clicked();
        EXPECT_FALSE(progress->Step(2, 4, QStringLiteral("Импорт страниц: 2 из 4")));
    }
    EXPECT_EQ(shadow, (QList<bool>{true, false}));  // the window comes back when it closes
}

// Work of unknown length (a presentation being converted) shows that it goes
// on: the knob moves at every step and the seconds so far stand beside the
// text; "Отмена" works all along, and a counted step brings the bar back.
TEST(ProgressWindowTest, WorkOfUnknownLengthMovesTheBarAndCountsTheSeconds) {
    // A second clock, started before BeginProgress, bounds the window's own count of seconds from
    // both sides.
    QWidget window;
    window.resize(800, 600);
    window.show();
    TRecordingDimmer dimmer;
    TProgramDialogKit kit(static_cast<TCustomDialogF*>(nullptr), &window, &dimmer);
    const QString text = QStringLiteral("Преобразование презентации в PDF...");
    // The window counts from its start, a moment after this clock's.
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<TProgress> progress = kit.BeginProgress(text);
    // The window started its count somewhere between 0 and started on this clock.
    const qint64 started = clock.elapsed();
    auto* f = dynamic_cast<TProgressF*>(progress.get());
    ASSERT_NE(f, nullptr);
    QList<int> knob;
    // About 1.1 s of steps of unknown length, each a sixth of SweepMs apart, so the knob has moved
    // by every step.
    while (clock.elapsed() < 1100) {
        EXPECT_TRUE(progress->Step(0, 0, QString()));
        knob << f->ProgressGPB->Progress();
        QThread::msleep(TProgressF::SweepMs / 6);
    }
    // A step past the first second: on a busy machine the last step of the
    // loop may have come before it.
    const qint64 before = clock.elapsed() - started;
    EXPECT_TRUE(progress->Step(0, 0, QString()));
    const qint64 after = clock.elapsed();
    knob << f->ProgressGPB->Progress();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->TextL->text(), text);
    EXPECT_FALSE(f->ElapsedL->isHidden());
    const QString counted = f->ElapsedL->text();
    EXPECT_TRUE(counted == QStringLiteral("%1 с").arg(before / 1000) ||
                counted == QStringLiteral("%1 с").arg(after / 1000))
        << counted.toStdString() << ", between " << before << " and " << after << " ms";
    // Consecutive knob positions differ, so the bar never stands still while the work goes on.
    for (qsizetype i = 1; i < knob.size(); ++i) EXPECT_NE(knob[i], knob[i - 1]) << i;
    for (const int k : knob) {
        EXPECT_GE(k, 0);
        EXPECT_LE(k, 100);
    }

    // A counted step hides the seconds and shows its share again: 1 of 4 is 25.
    EXPECT_TRUE(progress->Step(1, 4, QStringLiteral("Импорт страниц: 1 из 4")));
    EXPECT_TRUE(f->ElapsedL->isHidden());
    EXPECT_EQ(f->ProgressGPB->Progress(), 25);

    // Returning to unknown length restarts the count from zero.
    EXPECT_TRUE(progress->Step(0, 0, QString()));
    EXPECT_EQ(f->ElapsedL->text(), QStringLiteral("0 с"));  // counted afresh
    emit f->CancelGB->clicked();
    EXPECT_FALSE(progress->Step(0, 0, QString()));
}

// Without a window of the program, work still goes on and is never cancelled.
TEST(ProgressWindowTest, TheDefaultKitShowsNothingAndNeverCancels) {
    // Overrides the same members as Recorder but not BeginProgress, so the base TDialogKit's
    // progress is used. It has no window and its Step still returns true.
    struct TBareKit : TDialogKit {
        TModalResult ShowCustomDialog(const QString&, const TPrompts&, TValues&, const TPasswords&,
                                      const TButtonsLabels&, bool) override { return mrCancel; }
        TModalResult ShowModalForm(QDialog*, bool) override { return mrCancel; }
        bool ShowStandartDialog(TFileDialogKind, const QString&, const QString&, QString&, bool) override {
            return false;
        }
        bool ShowStandartPrintDialog(QPrinter*, bool) override { return false; }
        bool ShowStandartColorDialog(TColor&, bool) override { return false; }
        void ShowMessage(const QString&) override {}
    } kit;
    const std::unique_ptr<TProgress> progress = kit.BeginProgress(QStringLiteral("x"));
    EXPECT_TRUE(progress->Step(1, 2, QStringLiteral("y")));
}

// The kit in use before the main window exists (a start-up error is said with
// it): each message box bears the program's name, and one for an error that
// ends the program bears the error icon.
struct MessageBoxCase {
    // Error chooses ShowError over ShowMessage; Icon is the icon the box must then carry.
    bool Error;
    QMessageBox::Icon Icon;
};
class PlainMessageBoxTest : public ::testing::TestWithParam<MessageBoxCase> {};

TEST_P(PlainMessageBoxTest, TitledWithTheProgramAndIconOfItsKind) {
    // With no kit installed, ProgramDialogKit() gives the kit used before the main window exists.
    SetDialogKit(nullptr);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
    // The message box is modal and blocks the call below. This zero-delay timer runs inside its
    // event loop, records what the box shows and closes it with Ok. If no QMessageBox is the
    // active modal widget, seen stays false and the test stops at the assertion.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->done(QMessageBox::Ok);
    });
    const QString message = QStringLiteral("Папка данных программы недоступна: /mnt/x");
    if (GetParam().Error)
        ProgramDialogKit().ShowError(message);
    else
        ProgramDialogKit().ShowMessage(message);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Лектавия"));
    EXPECT_EQ(text, message);
    EXPECT_EQ(icon, GetParam().Icon);
    // The box offers Ok and no other button.
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlainMessageBoxTest,
                         ::testing::Values(MessageBoxCase{false, QMessageBox::NoIcon},
                                           MessageBoxCase{true, QMessageBox::Critical}));

}  // namespace
