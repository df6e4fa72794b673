/*
 * Checks how TPackage moves a teacher's slide catalogue to and from one package file beside a
 * temporary storage root. A package is a run of entries: an 8-byte little-endian name length, the
 * UTF-8 name with backslash separators relative to the teacher folder, an 8-byte little-endian
 * content length and the content. Entry builds one entry and Parse reads them back. ExportPac
 * writes a teacher's catalogue into a package. ImportPac unpacks it into a named teacher's folder,
 * reporting whether it finished and how many entries were written and skipped. Hand-made packages
 * drive the unpacker through text conversion, unsafe names, damage, cancelling and failing writes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtEndian>
#include <optional>
#include <tuple>

#include "storage/Package.h"
#include "storage/StorageError.h"
#include "TempRoot.h"

namespace {

// Eight bytes with the least significant first, the form of every length field in a package;
// Le64(5) gives 05 followed by seven zero bytes.
QByteArray Le64(qint64 v) {
    QByteArray b(8, '\0');
    qToLittleEndian<qint64>(v, b.data());
    return b;
}

// Lengths count UTF-8 bytes, not characters, so each Cyrillic letter adds two to the name length.
QByteArray Entry(const QString& name, const QByteArray& content) {
    const QByteArray n = name.toUtf8();
    return Le64(n.size()) + n + Le64(content.size()) + content;
}

// Defaulted equality lets a whole list of unpacked entries be compared in one expectation.
struct ParsedEntry {
    QString name;
    QByteArray content;
    bool operator==(const ParsedEntry&) const = default;
};

// Finished, written, skipped: comparable in one expectation.
std::tuple<bool, int, int> Counts(const TPackage::TImportResult& r) { return {r.Finished, r.Written, r.Skipped}; }

// Reads entries back to back until the bytes run out, taking each length as it stands, so it is
// only given packages that ExportPac wrote.
QList<ParsedEntry> Parse(const QByteArray& pac) {
    QList<ParsedEntry> out;
    qint64 pos = 0;
    while (pos < pac.size()) {
        const qint64 n = qFromLittleEndian<qint64>(pac.constData() + pos);
        pos += 8;
        const QString name = QString::fromUtf8(pac.mid(pos, n));
        pos += n;
        const qint64 l = qFromLittleEndian<qint64>(pac.constData() + pos);
        pos += 8;
        out.append({name, pac.mid(pos, l)});
        pos += l;
    }
    return out;
}

// Each test gets a fresh storage root; the package lies in root.Outside(), so it never shows up
// among the teacher folders.
class PackageTest : public ::testing::Test {
protected:
    TempRoot root;
    QString Pac() const { return root.Outside() + "/out.pac"; }
    QByteArray PacBytes() const {
        QFile f(Pac());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Writes hand-made package bytes, replacing any earlier package at the same path.
    void PutPac(const QByteArray& bytes) const {
        QFile f(Pac());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // Paths for Get and Has are relative to the teacher catalogue: "B/T/x.d" means
    // teacher/B/T/x.d.
    QByteArray Get(const QString& teacherRel) const { return root.Get("teacher/" + teacherRel); }
    bool Has(const QString& teacherRel) const { return QFileInfo::exists(root.Path("teacher/" + teacherRel)); }
    // Three files that must export: a slide with LF line ends; its JPEG attachment, holding CR, LF
    // and a NUL byte, hence the explicit length 8; and a quiz slide one subtopic deep with a byte
    // order mark and no final line end.
    void Catalogue() const {
        root.Put("teacher/A/Физика/A.d", "2\n0\ntext\n");
        root.Put("teacher/A/Физика/A.d.jpg", QByteArray("\xFF\xD8\r\n\x00jpg", 8));
        root.Put("teacher/A/Физика/Оптика/B.v", "\xEF\xBB\xBF" "1\r\n0\r\nq");
    }
};

TEST_F(PackageTest, ExportsTheThreeCatalogueFiles) {
    Catalogue();
    // Each of these must stay out of the package: a .txt file, an upper-case extension, a slide
    // directly in the teacher folder, one two subtopics deep, and another teacher's slide.
    root.Put("teacher/A/Физика/notes.txt", "x");
    root.Put("teacher/A/Физика/C.JPG", "x");
    root.Put("teacher/A/top.d", "x");
    root.Put("teacher/A/Физика/Оптика/deeper/D.d", "x");
    root.Put("teacher/B/Физика/other.d", "x");
    ASSERT_TRUE(TPackage::ExportPac("A", Pac()));

    QList<ParsedEntry> entries = Parse(PacBytes());
    // The test does not fix the order of entries in the package, so they are sorted by name before
    // comparing.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    // Text slides come out with CRLF line ends and a final line end, keeping the byte order mark;
    // the JPEG keeps every byte.
    const QList<ParsedEntry> expected{
        {QStringLiteral("Физика\\A.d"), "2\r\n0\r\ntext\r\n"},
        {QStringLiteral("Физика\\A.d.jpg"), QByteArray("\xFF\xD8\r\n\x00jpg", 8)},
        {QStringLiteral("Физика\\Оптика\\B.v"), "\xEF\xBB\xBF" "1\r\n0\r\nq\r\n"},
    };
    EXPECT_EQ(entries, expected);
}

TEST_F(PackageTest, TeacherWithoutFolderWritesNothing) {
    // A missing teacher folder is not an error: the export reports success and creates no file.
    EXPECT_TRUE(TPackage::ExportPac("nobody", Pac()));
    EXPECT_FALSE(QFileInfo::exists(Pac()));
}

TEST_F(PackageTest, ImportAsAnotherTeacherRecreatesTheFiles) {
    Catalogue();
    TPackage::ExportPac("A", Pac());
    // The new teacher name replaces A as the top folder; all three entries are written and none is
    // skipped.
    EXPECT_EQ(Counts(TPackage::ImportPac(QStringLiteral("Новый"), Pac())), std::make_tuple(true, 3, 0));
    EXPECT_EQ(Get("Новый/Физика/A.d"), "2\r\n0\r\ntext\r\n");
    EXPECT_EQ(Get("Новый/Физика/A.d.jpg"), QByteArray("\xFF\xD8\r\n\x00jpg", 8));
    EXPECT_EQ(Get("Новый/Физика/Оптика/B.v"), "\xEF\xBB\xBF" "1\r\n0\r\nq\r\n");
}

TEST_F(PackageTest, ImportTwiceGivesTheSameFilesAndKeepsOthers) {
    Catalogue();
    TPackage::ExportPac("A", Pac());
    TPackage::ImportPac("B", Pac());
    root.Put("teacher/B/Физика/mine.d", "mine");
    root.Put("teacher/B/Физика/A.d", "changed");
    // The second import restores the changed A.d from the package and leaves mine.d alone, since
    // the package does not name it.
    TPackage::ImportPac("B", Pac());
    EXPECT_EQ(Get("B/Физика/mine.d"), "mine");
    EXPECT_EQ(Get("B/Физика/A.d"), "2\r\n0\r\ntext\r\n");
}

TEST_F(PackageTest, TextEntriesGetCrLfAndRawEntriesStayByteForByte) {
    // Names ending in .g, .d and .v are text: each bare LF or CR becomes CRLF, and a missing final
    // line end is added. A file holding only a byte order mark stays as it is, while .mp3 and the
    // upper-case .D are copied raw.
    PutPac(Entry("T\\lf.g", "a\nb") + Entry("T\\cr.d", "a\rb\r") + Entry("T\\mixed.v", "a\r\n\nb\r") +
           Entry("T\\bom_only.d", "\xEF\xBB\xBF") + Entry("T\\raw.mp3", "a\nb") + Entry("T\\upper.D", "a\nb"));
    TPackage::ImportPac("B", Pac());
    EXPECT_EQ(Get("B/T/lf.g"), "a\r\nb\r\n");
    EXPECT_EQ(Get("B/T/cr.d"), "a\r\nb\r\n");
    // In "a\r\n\nb\r" the CRLF stays one line end, and the lone LF and the final CR each become
    // CRLF.
    EXPECT_EQ(Get("B/T/mixed.v"), "a\r\n\r\nb\r\n");
    EXPECT_EQ(Get("B/T/bom_only.d"), "\xEF\xBB\xBF");
    EXPECT_EQ(Get("B/T/raw.mp3"), "a\nb");
    EXPECT_EQ(Get("B/T/upper.D"), "a\nb");
}

TEST_F(PackageTest, CrLfSplitAcrossReadChunksIsOneLineEnd) {
    // Files are converted in chunks of 1 MiB: the CR ends the first chunk and
    // its LF starts the second.
    const qint64 chunk = 1 << 20;
    // The text is chunk + 2 bytes long with its CR at offset chunk - 1. A converter that looked at
    // each chunk on its own would write one CRLF for that CR and another for the LF.
    const QByteArray text = QByteArray(chunk - 1, 'a') + "\r\nb";
    const QByteArray expected = QByteArray(chunk - 1, 'a') + "\r\nb\r\n";
    PutPac(Entry("T\\split.d", text));
    ASSERT_TRUE(TPackage::ImportPac("B", Pac()).Finished);
    EXPECT_EQ(Get("B/T/split.d"), expected);

    // The same bytes, saved as a quiz slide in A's catalogue, check that export also joins the
    // line end across the chunk boundary.
    root.Put("teacher/A/T/split.v", text);
    ASSERT_TRUE(TPackage::ExportPac("A", Pac()));
    const QList<ParsedEntry> entries = Parse(PacBytes());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].content, expected);
}

struct BadTeacherCase {
    const char* name;
    QString teacher;
};

class PackageBadTeacherTest : public PackageTest, public ::testing::WithParamInterface<BadTeacherCase> {};

TEST_P(PackageBadTeacherTest, NameThatIsNoTeacherFolderReadsAndWritesNothing) {
    Catalogue();
    // A student file that a forged entry could otherwise reach or overwrite.
    root.Put("student/r.sv", "result");
    EXPECT_FALSE(TPackage::ExportPac(GetParam().teacher, Pac()));
    EXPECT_FALSE(QFileInfo::exists(Pac()));

    // With teacher "..", the first entry would land in student/. With ".", the second would
    // overwrite A's own slide.
    PutPac(Entry("student\\forged.sv", "0") + Entry("A\\Физика\\A.d", "replaced"));
    // The import refuses before writing anything and reports that it did not finish, rather than
    // throwing.
    EXPECT_FALSE(TPackage::ImportPac(GetParam().teacher, Pac()).Finished);
    EXPECT_FALSE(QFileInfo::exists(root.Path("student/forged.sv")));
    EXPECT_FALSE(QFileInfo::exists(root.Path("teacher/student")));
    EXPECT_FALSE(QFileInfo::exists(root.Path("teacher/teacher")));
    EXPECT_EQ(Get("A/Физика/A.d"), "2\n0\ntext\n");
}

INSTANTIATE_TEST_SUITE_P(Names, PackageBadTeacherTest,
                         ::testing::Values(BadTeacherCase{"empty", ""}, BadTeacherCase{"dot", "."},
                                           BadTeacherCase{"dot_dot", ".."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackageTest, SlashSeparatorsUnpackToTheSamePlace) {
    // One name uses forward slashes and the other backslashes; both reach the same subtopic
    // folder.
    PutPac(Entry(QStringLiteral("Физика/Оптика/B.v"), "1") + Entry(QStringLiteral("Физика\\Оптика\\C.v"), "2"));
    TPackage::ImportPac("B", Pac());
    EXPECT_EQ(Get("B/Физика/Оптика/B.v"), "1\r\n");
    EXPECT_EQ(Get("B/Физика/Оптика/C.v"), "2\r\n");
}

struct SkipCase {
    const char* name;
    const char* entry;
};

class PackageSkipTest : public PackageTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PackageSkipTest, UnsafeNameIsSkippedAndTheNextEntryUnpacked) {
    PutPac(Entry(QString::fromUtf8(GetParam().entry), "evil") + Entry("T\\after.d", "ok"));
    // The unsafe entry counts as skipped and the following one as written: a bad name does not
    // stop the import.
    EXPECT_EQ(Counts(TPackage::ImportPac("B", Pac())), std::make_tuple(true, 1, 1));
    EXPECT_EQ(Get("B/T/after.d"), "ok\r\n");
    // Lists every file, hidden ones included, under the folder that holds both the root and the
    // package, so a file written anywhere by the unsafe entry would show up.
    QStringList written;
    QDirIterator it(root.Outside(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) written << it.next();
    written.removeAll(Pac());
    EXPECT_EQ(written, QStringList({root.Path("teacher/B/T/after.d")}));
}

// Rejected names: parent references, a single dot, a drive letter with or without a separator, a
// colon anywhere, a leading separator, an empty name, an empty element between separators, and a
// trailing separator.
INSTANTIATE_TEST_SUITE_P(
    Names, PackageSkipTest,
    ::testing::Values(SkipCase{"dot_dot", "..\\..\\evil.d"}, SkipCase{"dot_dot_inside", "T\\..\\..\\x.mp3"},
                      SkipCase{"dot_dot_slash", "T/../../../evil.jpg"}, SkipCase{"dot", "T\\.\\x.d"},
                      SkipCase{"drive", "C:\\evil.d"}, SkipCase{"drive_relative", "C:evil.d"},
                      SkipCase{"colon_inside", "T\\a:b.d"}, SkipCase{"leading_backslash", "\\evil.d"},
                      SkipCase{"leading_slash", "/tmp/evil.d"}, SkipCase{"empty", ""},
                      SkipCase{"empty_element", "T\\\\x.d"}, SkipCase{"trailing_separator", "T\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackageTest, ZeroLengthEntryGivesAnEmptyFileAndTheNextIsRead) {
    // A zero-length text entry gets no line end added, unlike next.d, and reading goes on at the
    // following entry.
    PutPac(Entry("T\\empty.d", "") + Entry("T\\empty.mp3", "") + Entry("T\\next.d", "n"));
    EXPECT_EQ(Counts(TPackage::ImportPac("B", Pac())), std::make_tuple(true, 3, 0));
    EXPECT_TRUE(Has("B/T/empty.d"));
    EXPECT_EQ(Get("B/T/empty.d"), "");
    EXPECT_EQ(Get("B/T/empty.mp3"), "");
    EXPECT_EQ(Get("B/T/next.d"), "n\r\n");
}

struct BrokenCase {
    const char* name;
    QByteArray tail;     // follows one good entry
    const char* reason;  // as the message states it
};

class PackageBrokenTest : public PackageTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PackageBrokenTest, StopsWithAnErrorKeepingEarlierEntries) {
    PutPac(Entry("T\\first.d", "1") + GetParam().tail);
    try {
        TPackage::ImportPac("B", Pac());
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        // The error names the package file, and its message starts with the damage reason followed
        // by the byte position.
        EXPECT_EQ(e.FileName(), Pac());
        const QString reason = QStringLiteral("Пакет повреждён (") + QString::fromUtf8(GetParam().reason) +
                               QStringLiteral(", позиция ");
        EXPECT_TRUE(e.Message().startsWith(reason)) << e.what();
    }
    // The entry before the damage stays written, and no piece of the damaged one is left.
    EXPECT_EQ(Get("B/T/first.d"), "1\r\n");
    EXPECT_EQ(QDir(root.Path("teacher/B/T")).entryList(QDir::Files), QStringList({"first.d"}));
}

// Holds an 8-byte name length, a 12-byte name, an 8-byte content length and 10 content bytes.
// Dropping the last byte leaves 9 bytes for a stated 10.
const QByteArray Second = Entry("T\\second.mp3", "0123456789");
// A length field cut to 3 bytes, or a name with no content length after it, makes a cut-off
// record. Negative lengths are reported as beyond the rest of the file. The entry named ".." is
// skipped, but its INT64_MAX content length is still checked rather than stepped over. A name
// length of 40000 followed by 40008 bytes fits in the file and is still refused as too long.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageBrokenTest,
    ::testing::Values(
        BrokenCase{"truncated_content", Second.left(Second.size() - 1), "длина содержимого больше остатка файла"},
        BrokenCase{"truncated_name_length", Le64(5).left(3), "запись оборвана"},
        BrokenCase{"truncated_name", Le64(20) + "T\\sec", "длина имени больше остатка файла"},
        BrokenCase{"missing_content_length", Le64(3) + "T\\x", "запись оборвана"},
        BrokenCase{"name_length_beyond_file", Le64(1LL << 40) + "T\\x.d", "длина имени больше остатка файла"},
        BrokenCase{"content_length_beyond_file", Le64(5) + "T\\x.d" + Le64(1LL << 50) + "abc",
                   "длина содержимого больше остатка файла"},
        BrokenCase{"negative_name_length", Le64(-3) + "T\\x", "длина имени больше остатка файла"},
        BrokenCase{"negative_content_length", Le64(5) + "T\\x.d" + Le64(-1) + "abc",
                   "длина содержимого больше остатка файла"},
        BrokenCase{"huge_length_of_skipped_entry", Le64(2) + ".." + Le64(INT64_MAX),
                   "длина содержимого больше остатка файла"},
        BrokenCase{"name_longer_than_any_path", Le64(40000) + QByteArray(40000 + 8, 'x'), "слишком длинное имя"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NothingCase {
    const char* name;
    std::optional<QByteArray> pac;  // none: no package file
    int skipped;
};

class PackageNothingTest : public PackageTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(PackageNothingTest, FinishesWithNothingWritten) {
    // With no bytes given, no package file exists at all.
    if (GetParam().pac) PutPac(*GetParam().pac);
    EXPECT_EQ(Counts(TPackage::ImportPac("B", Pac())), std::make_tuple(true, 0, GetParam().skipped));
    // Not even the teacher folder is created when nothing is written.
    EXPECT_FALSE(QFileInfo::exists(root.Path("teacher")));
}

INSTANTIATE_TEST_SUITE_P(
    Packages, PackageNothingTest,
    ::testing::Values(NothingCase{"missing", std::nullopt, 0}, NothingCase{"zero_bytes", QByteArray(), 0},
                      NothingCase{"all_unsafe", Entry("..\\a.d", "1") + Entry("C:\\b.d", "2"), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackageTest, FailedExportLeavesNoPackageAndKeepsAnOldOne) {
    Catalogue();
    PutPac("old package");
    const QString big = root.Path("teacher/A/Физика/big.mp3");
    root.Put("teacher/A/Физика/big.mp3", QByteArray(3 << 20, 'm'));
    // The file shrinks while it is being packed: its bytes no longer match the
    // length already written, so the export must fail.
    const auto shrink = [&](qint64 done, qint64) {
        // Once progress passes 1 MiB, the 3 MiB file is cut to 10 bytes, fewer than the length
        // already written for it.
        if (done >= (1 << 20)) QFile::resize(big, 10);
        return true;
    };
    EXPECT_THROW(TPackage::ExportPac("A", Pac(), shrink), TStorageError);
    // The earlier package keeps its bytes, and no temporary file beside it survives the failure.
    EXPECT_EQ(PacBytes(), "old package");
    EXPECT_EQ(QDir(root.Outside()).entryList({"out.pac*"}, QDir::Files), QStringList({"out.pac"}));
}

TEST_F(PackageTest, ExportIntoAMissingFolderThrows) {
    Catalogue();
    // The package's folder is not created on demand: a missing parent folder is an error.
    EXPECT_THROW(TPackage::ExportPac("A", root.Outside() + "/no/such/folder/x.pac"), TStorageError);
}

TEST_F(PackageTest, ProgressReachesTheTotalAndCancelLeavesNoFile) {
    Catalogue();
    root.Put("teacher/A/Физика/big.mp3", QByteArray(3 << 20, 'm'));
    qint64 last = -1, total = -1;
    // Reported done never decreases, and the last report equals the total.
    ASSERT_TRUE(TPackage::ExportPac("A", Pac(), [&](qint64 d, qint64 t) {
        EXPECT_GE(d, last);
        last = d;
        total = t;
        return true;
    }));
    EXPECT_EQ(last, total);

    const QByteArray complete = PacBytes();
    QFile::remove(Pac());
    int calls = 0;
    // The callback returns false on its third call. The export then returns false, and neither the
    // package nor any temporary sibling remains.
    EXPECT_FALSE(TPackage::ExportPac("A", Pac(), [&](qint64, qint64) { return ++calls < 3; }));
    EXPECT_FALSE(QFileInfo::exists(Pac()));
    EXPECT_TRUE(QDir(root.Outside()).entryList({"out.pac*"}, QDir::Files).isEmpty());

    PutPac(complete);
    last = -1;
    ASSERT_TRUE(TPackage::ImportPac("B", Pac(), [&](qint64 d, qint64 t) {
        EXPECT_GE(d, last);
        last = d;
        total = t;
        return true;
    }).Finished);
    // On import, done and total count bytes of the package, so the last report equals the package
    // size.
    EXPECT_EQ(last, complete.size());
    EXPECT_EQ(total, complete.size());
    EXPECT_EQ(Get("B/Физика/big.mp3").size(), 3 << 20);

    calls = 0;
    // Cancelled at the second report, the import does not finish and leaves no file in C's folder,
    // not even a half-written one.
    EXPECT_FALSE(TPackage::ImportPac("C", Pac(), [&](qint64, qint64) { return ++calls < 2; }).Finished);
    EXPECT_FALSE(Has("C/Физика/big.mp3"));
    QDirIterator left(root.Path("teacher/C"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << "an unfinished file was left behind";
}

TEST_F(PackageTest, UnwritableTargetStopsTheImport) {
    QDir().mkpath(root.Path("teacher/B/T/taken.d"));  // a folder where the file should go
    PutPac(Entry("T\\first.d", "1") + Entry("T\\taken.d", "2") + Entry("T\\third.d", "3"));
    // The folder in the way makes the second entry fail. The import throws at once, keeping the
    // first entry and never reaching the third.
    EXPECT_THROW(TPackage::ImportPac("B", Pac()), TStorageError);
    EXPECT_EQ(Get("B/T/first.d"), "1\r\n");
    EXPECT_FALSE(Has("B/T/third.d"));
}

}  // namespace
