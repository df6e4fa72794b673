/*
 * Tests the storage layer's topic folders, file-name trimming and choice of data root. The
 * `TemaTest` fixture gives each test a fresh `TempRoot`, and `Dir` maps a topic path under
 * `teacher/Иванов/`. Each test builds files with `root.Put`, calls `TTema::Exists`, `Add`,
 * `Delete` or `Rename`, and checks what is left on disk. The refusal tests snapshot the whole tree
 * with `Tree` before and after, so any stray change shows. `Undeletable` pins one file to show
 * that `Delete` stops at the first failure. The `GlobalPath` tests drive `StorageRootFor`,
 * `ChosenStorageRoot` and `CheckStorageRoot` with explicit inputs, so no real install or settings
 * are read.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <QFileInfo>
#include <QTemporaryDir>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "TempRoot.h"

namespace {

// Builds the long names of the trimming cases; for example, `Repeat("ж", 60)` is sixty letters.
QString Repeat(const QString& s, int n) { return s.repeated(n); }

// One `TrimFileName` case: `name` becomes the test's name through the lambda given to the
// instantiation, `in` is the raw name and `out` is the expected result.
struct TrimCase {
    const char* name;
    QString in;
    QString out;
};

class TrimFileNameTest : public ::testing::TestWithParam<TrimCase> {};

// Trimming twice must give the same result as trimming once, so a name already stored stays
// unchanged when it is trimmed again.
TEST_P(TrimFileNameTest, Trims) {
    const QString once = TTema::TrimFileName(GetParam().in);
    EXPECT_EQ(once, GetParam().out);
    EXPECT_EQ(TTema::TrimFileName(once), once);  // idempotent
}

// The cut is at 50 characters counted per code point: 51 emoji, each a surrogate pair, become 50.
// In `removal_before_cut`, 49 д, one ? and 5 е make 55 characters; the ? is removed first, leaving
// 54, and the cut to 50 keeps 49 д and one е. Spaces, dots, digits and tabs pass through, and the
// nine forbidden signs vanish.
INSTANTIATE_TEST_SUITE_P(
    Names, TrimFileNameTest,
    ::testing::Values(
        TrimCase{"colon", "a:b", "ab"},
        TrimCase{"only_forbidden", "<>?*/\\:\"|", ""},
        TrimCase{"sixty_cyrillic", Repeat(QStringLiteral("ж"), 60), Repeat(QStringLiteral("ж"), 50)},
        TrimCase{"removal_before_cut",
                 Repeat(QStringLiteral("д"), 49) + "?" + Repeat(QStringLiteral("е"), 5),
                 Repeat(QStringLiteral("д"), 49) + QStringLiteral("е")},
        TrimCase{"spaces_dots_digits_pass", " .1 a. ", " .1 a. "},
        TrimCase{"control_characters_pass", "a\tb", "a\tb"},
        TrimCase{"astral_counts_as_one", Repeat(QStringLiteral("😀"), 51), Repeat(QStringLiteral("😀"), 50)},
        TrimCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of these letters is two bytes in UTF-8, so the 50 letters left from 60 make exactly 100
// bytes.
TEST(TrimFileNameTest, FiftyCyrillicLettersAreOneHundredBytes) {
    EXPECT_EQ(TTema::TrimFileName(Repeat(QStringLiteral("ж"), 60)).toUtf8().size(), 100);
}

// `root` is a fresh temporary tree for each test, and `Dir("")` is the teacher folder itself.
class TemaTest : public ::testing::Test {
protected:
    TempRoot root;
    QString Dir(const QString& rel) const { return root.Path("teacher/Иванов/" + rel); }
    bool IsDir(const QString& rel) const { return QFileInfo(Dir(rel)).isDir(); }
};

// Before anything exists, `Exists` returns false and `root.Root()` is still absent, so asking
// creates no folder. An empty subtopic asks about the topic alone.
TEST_F(TemaTest, ExistsTestsTopicOrSubtopicAndCreatesNothing) {
    EXPECT_FALSE(TTema::Exists("Иванов", "Физика", ""));
    EXPECT_FALSE(QFileInfo::exists(root.Root()));
    QDir().mkpath(Dir("Физика/Оптика"));
    EXPECT_TRUE(TTema::Exists("Иванов", "Физика", ""));
    EXPECT_TRUE(TTema::Exists("Иванов", "Физика", "Оптика"));
    EXPECT_FALSE(TTema::Exists("Иванов", "Физика", "Механика"));
    EXPECT_FALSE(TTema::Exists("Петров", "Физика", ""));
}

// A subtopic brings its missing topic with it; an empty subtopic creates only the topic.
TEST_F(TemaTest, AddCreatesEveryMissingParent) {
    TTema::Add("Иванов", "Новая", "Первая");
    EXPECT_TRUE(IsDir("Новая/Первая"));
    TTema::Add("Иванов", "Вторая", "");
    EXPECT_TRUE(IsDir("Вторая"));
}

// An empty subtopic deletes the whole topic, its subfolders and attachment files such as `.d.jpg`
// and `.d.g`, while other topics stay.
TEST_F(TemaTest, DeleteRemovesTopicWithSubtopicsAndAttachments) {
    root.Put("teacher/Иванов/Физика/Оптика/Линза.d", "x");
    root.Put("teacher/Иванов/Физика/Оптика/Линза.d.jpg", "x");
    root.Put("teacher/Иванов/Физика/Закон Ома.d", "x");
    root.Put("teacher/Иванов/Физика/Закон Ома.d.g", "x");
    root.Put("teacher/Иванов/Химия/Вода.v", "x");
    TTema::Delete("Иванов", "Физика", "");
    EXPECT_FALSE(QFileInfo::exists(Dir("Физика")));
    EXPECT_TRUE(QFileInfo::exists(Dir("Химия/Вода.v")));
}

TEST_F(TemaTest, DeleteSubtopicKeepsTopic) {
    root.Put("teacher/Иванов/Физика/Оптика/Линза.d", "x");
    root.Put("teacher/Иванов/Физика/Закон Ома.d", "x");
    TTema::Delete("Иванов", "Физика", "Оптика");
    EXPECT_FALSE(IsDir("Физика/Оптика"));
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика/Закон Ома.d")));
}

// Deleting a topic or teacher that is not there expects no exception, and the existing file must
// survive.
TEST_F(TemaTest, DeleteOfMissingNameChangesNothing) {
    root.Put("teacher/Иванов/Физика/Закон Ома.d", "x");
    TTema::Delete("Иванов", "Химия", "");
    TTema::Delete("Петров", "Физика", "");
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика/Закон Ома.d")));
}

// Makes one file impossible to delete for the life of the object: its folder
// is made read-only, and for root, who ignores that, the file is marked
// immutable.
class Undeletable {
public:
    // `FDir` is the folder whose write permission is taken away; for root, the file itself is
    // pinned instead.
    explicit Undeletable(const QString& file) : FFile(file), FDir(QFileInfo(file).absolutePath()) {
        // The descriptor stays open so that the destructor can clear the immutable flag again. If
        // `open` or `FS_IOC_GETFLAGS` fails, `FOk` stays false and the test skips.
        if (geteuid() == 0) {
            FFd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            int flags = 0;
            if (FFd >= 0 && ::ioctl(FFd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                FOk = ::ioctl(FFd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        } else {
            // Without write permission on the folder, no entry in it can be unlinked, including
            // the file.
            FOk = QFile::setPermissions(FDir, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    // Undoes whichever pin was set; otherwise the file or folder would stay undeletable after the
    // test.
    ~Undeletable() {
        if (FFd >= 0) {
            int flags = 0;
            if (::ioctl(FFd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(FFd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(FFd);
        } else {
            QFile::setPermissions(FDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    bool Ok() const { return FOk; }

private:
    QString FFile, FDir;
    // Stays -1 unless running as root with the file opened, and this choice selects the
    // destructor's branch.
    int FFd = -1;
    bool FOk = false;
};

// `Delete` must stop at the pinned file: `Акустика`, reached first, is gone, while `Призма`, after
// the blocker, and the topic folder remain.
TEST_F(TemaTest, DeleteStopsAtFirstItemThatCannotBeRemoved) {
    root.Put("teacher/Иванов/Физика/Акустика/Звук.d", "x");  // listed first: removed
    root.Put("teacher/Иванов/Физика/Оптика/Линза.d", "x");
    root.Put("teacher/Иванов/Физика/Оптика/Призма.d", "x");  // after the blocker: stays
    Undeletable blocker(Dir("Физика/Оптика/Линза.d"));
    if (!blocker.Ok()) GTEST_SKIP() << "this file system cannot pin a file";
    TTema::Delete("Иванов", "Физика", "");
    EXPECT_FALSE(QFileInfo::exists(Dir("Физика/Акустика")));
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика/Оптика/Линза.d")));
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика/Оптика/Призма.d")));
    EXPECT_TRUE(IsDir("Физика"));
}

// Renaming with both subtopics empty moves the topic folder with all of its contents.
TEST_F(TemaTest, RenameTopicCarriesContents) {
    root.Put("teacher/Иванов/Физика/Оптика/Линза.d", "x");
    root.Put("teacher/Иванов/Физика/Закон Ома.d", "x");
    TTema::Rename("Иванов", "Физика", "", "Физика 7", "");
    EXPECT_FALSE(IsDir("Физика"));
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика 7/Оптика/Линза.d")));
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика 7/Закон Ома.d")));
}

// With the same topic on both sides, only the subtopic folder changes its name.
TEST_F(TemaTest, RenameSubtopicChangesLastElementOnly) {
    root.Put("teacher/Иванов/Физика/Оптика/Линза.d", "x");
    TTema::Rename("Иванов", "Физика", "Оптика", "Физика", "Волны");
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика/Волны/Линза.d")));
    EXPECT_FALSE(IsDir("Физика/Оптика"));
}

// When the target topic already exists, no exception is expected and both folders keep their
// contents.
TEST_F(TemaTest, RenameOntoTakenNameIsRefused) {
    root.Put("teacher/Иванов/Физика/Закон Ома.d", "x");
    QDir().mkpath(Dir("Химия"));
    TTema::Rename("Иванов", "Физика", "", "Химия", "");
    EXPECT_TRUE(QFileInfo::exists(Dir("Физика/Закон Ома.d")));
    EXPECT_TRUE(IsDir("Химия"));
}

// Every file and folder below the temporary folder, for "nothing changed".
QStringList Tree(const TempRoot& root) {
    QStringList out;
    // Lists `root.Outside()` recursively, hidden entries included. The list is sorted so that the
    // iteration order cannot make two equal trees compare unequal.
    QDirIterator it(root.Outside(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

struct RefusedTemaCase {
    const char* name;
    QString teacher, tema, podtema;
};

class TemaRefusedPlaceTest : public TemaTest, public ::testing::WithParamInterface<RefusedTemaCase> {};

// `student/r.sv` lies outside the teacher folders, so a teacher of ".." reaching it would change
// the tree. `Exists` is skipped when both topic and subtopic are empty, because that asks about
// the teacher folder, which exists for Иванов.
TEST_P(TemaRefusedPlaceTest, NameNoTopicAndChangeNothing) {
    const RefusedTemaCase& c = GetParam();
    root.Put("teacher/Иванов/Физика/Оптика/A.d", "x");
    root.Put("student/r.sv", "x");
    const QStringList before = Tree(root);
    if (!c.tema.isEmpty() || !c.podtema.isEmpty()) {
        EXPECT_FALSE(TTema::Exists(c.teacher, c.tema, c.podtema));
    }
    TTema::Add(c.teacher, c.tema, "Новая");
    TTema::Rename(c.teacher, c.tema, c.podtema, "Новая", "");
    // With an empty topic, renaming a real topic to no topic must also be refused.
    if (c.tema.isEmpty()) TTema::Rename("Иванов", "Физика", "", c.tema, "Новая");  // to no topic
    TTema::Delete(c.teacher, c.tema, c.podtema);
    EXPECT_EQ(Tree(root), before);
}

// Teacher ".." with topic "teacher" would resolve to the teacher folder itself. Topic ".." with
// subtopic "Иванов" would name `teacher/Иванов` again.
INSTANTIATE_TEST_SUITE_P(
    Places, TemaRefusedPlaceTest,
    ::testing::Values(RefusedTemaCase{"empty_teacher", "", "Иванов", ""},
                      RefusedTemaCase{"dot_teacher", ".", "Иванов", ""},
                      RefusedTemaCase{"dot_dot_teacher", "..", "teacher", ""},
                      RefusedTemaCase{"dot_dot_teacher_subtopic", "..", "teacher", "Иванов"},
                      RefusedTemaCase{"empty_topic", "Иванов", "", ""},
                      RefusedTemaCase{"empty_topic_with_subtopic", "Иванов", "", "Физика"},
                      RefusedTemaCase{"dot_topic", "Иванов", ".", ""},
                      RefusedTemaCase{"dot_dot_topic", "Иванов", "..", ""},
                      RefusedTemaCase{"dot_dot_topic_subtopic", "Иванов", "..", "Иванов"}),
    [](const auto& info) { return std::string(info.param.name); });

// "." and ".." as a subtopic would name the topic or the teacher folder.
class SubtopicAliasTest : public TemaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SubtopicAliasTest, IsRefusedAndChangesNothing) {
    // "." would address `Физика` itself and ".." the teacher folder, so renaming `Оптика` onto
    // either would move it over its parents.
    const QString alias = QString::fromLatin1(GetParam());
    root.Put("teacher/Иванов/Физика/Оптика/A.d", "x");
    const QStringList before = Tree(root);
    EXPECT_FALSE(TTema::Exists("Иванов", "Физика", alias));
    TTema::Add("Иванов", "Физика", alias);
    TTema::Rename("Иванов", "Физика", "Оптика", "Физика", alias);
    TTema::Rename("Иванов", "Физика", alias, "Физика", "Новая");
    TTema::Delete("Иванов", "Физика", alias);
    EXPECT_EQ(Tree(root), before);
}

INSTANTIATE_TEST_SUITE_P(Aliases, SubtopicAliasTest, ::testing::Values(".", ".."));

// Empty topic and subtopic ask whether the teacher folder exists; an empty teacher or ".." is
// refused even then.
TEST_F(TemaTest, NoTopicAsksForTheTeacherFolder) {
    EXPECT_FALSE(TTema::Exists("Иванов", "", ""));
    QDir().mkpath(Dir(""));
    EXPECT_TRUE(TTema::Exists("Иванов", "", ""));
    EXPECT_FALSE(TTema::Exists("", "", ""));
    EXPECT_FALSE(TTema::Exists("..", "", ""));
}

TEST(GlobalPathTest, IsSourceBesideTheExecutable) {
    // A program started from its build folder is portable: no install marker.
    SetGlobalPathOverride(QString());
    // With no override, a build folder without the install marker keeps its data in `source`
    // beside the executable, with no trailing slash.
    EXPECT_FALSE(QFileInfo::exists(InstallMarkerPath(QCoreApplication::applicationDirPath())));
    EXPECT_EQ(GetGlobalPath(), QCoreApplication::applicationDirPath() + "/source");
    EXPECT_FALSE(GetGlobalPath().endsWith('/'));
}

// `StorageRootFor(bin, appData)` picks `appData` only when the marker exists as a file and
// `appData` is known; otherwise it picks `bin/source`. A trailing slash on `appData` is dropped
// from the result.
TEST(GlobalPathTest, InstalledProgramKeepsItsDataInTheUserDataFolder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString bin = tmp.path() + "/prefix/bin";
    const QString appData = tmp.path() + "/home/.local/share/lektavia";
    ASSERT_TRUE(QDir().mkpath(bin));
    // The marker lies outside the executable's folder, in the install's data folder.
    const QString marker = InstallMarkerPath(bin);
    EXPECT_FALSE(marker.startsWith(bin + "/"));
    EXPECT_TRUE(marker.startsWith(tmp.path() + "/prefix/"));

    struct Case {
        const char* name;
        bool markerFile;    // the marker is there as a file
        bool markerFolder;  // a folder stands where the marker should be
        QString appData;
        QString expected;
    };
    const Case cases[] = {
        {"portable: no marker", false, false, appData, bin + "/source"},
        {"installed", true, false, appData, appData},
        {"installed, path not clean", true, false, appData + "/", appData},
        {"installed, but no user data folder known", true, false, QString(), bin + "/source"},
        {"a folder is no marker", false, true, appData, bin + "/source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left at the marker, whether a file or a folder.
        QFile::remove(marker);
        QDir(marker).removeRecursively();
        if (c.markerFolder) {
            ASSERT_TRUE(QDir().mkpath(marker));
        }
        if (c.markerFile) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).absolutePath()));
            QFile f(marker);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The loop also checks that choosing the root creates neither candidate folder.
        EXPECT_EQ(StorageRootFor(bin, c.appData), c.expected);
        // Asking creates nothing.
        EXPECT_FALSE(QFileInfo::exists(bin + "/source"));
        EXPECT_FALSE(QFileInfo::exists(appData));
    }
}

// A lab points every program at one shared folder: by the option of the start,
// the environment, or the computer's settings file, in that order.
TEST(GlobalPathTest, AChosenRootComesFromTheOptionTheEnvironmentOrTheSettings) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString conf = tmp.path() + "/etc/lektavia.conf";
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/etc"));
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An INI file with a `[General]` section naming an absolute root.
        f.write("[General]\nroot=/srv/школа/lektavia\n");
    }
    const QString relConf = tmp.path() + "/etc/relative.conf";
    {
        QFile f(relConf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A root with no section header, relative to the settings file: `../data` from `tmp/etc`
        // gives `tmp/data`.
        f.write("root=../data\n");
    }
    const QString cwd = QDir::currentPath();
    const QString prog = "lektavia";
    struct Case {
        const char* name;
        QStringList args;
        QString env;
        QString settings;
        QString path;
        QString source;
    };
    // `args[0]` is the program's name and is never read as an option. A `--root` with no value or
    // an empty one falls back to the environment. A relative option is taken from the current
    // folder, and `/env/./x` is cleaned to `/env/x`. A missing settings file gives an empty path
    // and source.
    const Case cases[] = {
        {"option over all", {prog, "--root", "/mnt/lab/"}, "/env", conf, "/mnt/lab", "параметр запуска --root"},
        {"option with =", {prog, "--root=/mnt/lab"}, "/env", conf, "/mnt/lab", "параметр запуска --root"},
        {"relative option", {prog, "--root", "lab"}, QString(), QString(), cwd + "/lab", "параметр запуска --root"},
        {"option without a value", {prog, "--root"}, "/env", conf, "/env", "переменная окружения LEKTAVIA_ROOT"},
        {"option with an empty value", {prog, "--root="}, "/env", conf, "/env", "переменная окружения LEKTAVIA_ROOT"},
        {"environment over settings", {prog}, "/env/./x", conf, "/env/x", "переменная окружения LEKTAVIA_ROOT"},
        {"settings", {prog}, QString(), conf, "/srv/школа/lektavia", "файл настроек " + conf},
        {"settings, relative to their file", {prog}, QString(), relConf, tmp.path() + "/data",
         "файл настроек " + relConf},
        {"no settings file", {prog}, QString(), tmp.path() + "/none.conf", QString(), QString()},
        {"the program's own name is no option", {"--root", "x"}, QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TChosenRoot r = ChosenStorageRoot(c.args, c.env, c.settings);
        EXPECT_EQ(r.Path, c.path);
        EXPECT_EQ(r.Source, c.source);
    }
    // The program's own root is chosen from the sources it was given, and
    // from nothing of the computer's before that.
    EXPECT_TRUE(ChosenStorageRoot().Path.isEmpty());
    SetRootSources({{prog}, QString(), conf});
    EXPECT_EQ(ChosenStorageRoot().Path, "/srv/школа/lektavia");
    SetRootSources({});
    EXPECT_TRUE(ChosenStorageRoot().Path.isEmpty());
}

// A chosen root is used only as it is: never created (a share that is not
// mounted would have the data written to the local disk).
TEST(GlobalPathTest, AChosenRootMustBeAFolderThatIsThere) {
    // `CheckStorageRoot` throws `TStorageError` naming the path when the root is missing or is a
    // plain file, and it creates nothing.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    EXPECT_NO_THROW(CheckStorageRoot(tmp.path()));
    const QString missing = tmp.path() + "/share/lektavia";
    try {
        CheckStorageRoot(missing);
        ADD_FAILURE() << "a missing folder passed";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), missing);
        EXPECT_EQ(e.What(), QStringLiteral("Папка данных программы недоступна"));
        EXPECT_TRUE(e.Detail().contains(QStringLiteral("не подключена")));
    }
    // The parent of the missing root must not have been created by the check.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/share"));
    QFile f(tmp.path() + "/file");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    try {
        CheckStorageRoot(tmp.path() + "/file");
        ADD_FAILURE() << "a plain file passed";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), tmp.path() + "/file");
        EXPECT_EQ(e.Detail(), QStringLiteral("Это не папка."));
    }
}

}  // namespace
