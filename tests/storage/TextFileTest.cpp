/*
 * Tests `TextFile`'s line splitting and line files. `SplitLines` takes CR, LF or CRLF as a line
 * end and skips one UTF-8 byte-order mark at the very start of the bytes. `WriteLines` creates
 * missing parent folders, replaces the whole file and writes UTF-8 with CRLF after every line.
 * `ReadLines` returns what was written, even when a value begins with U+FEFF. Both calls report
 * failures as `TStorageError`.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "storage/StorageError.h"
#include "TempRoot.h"
#include "storage/TextFile.h"

namespace {

struct SplitCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

// Compares the split of raw bytes with the expected list, element by element.
TEST_P(SplitLinesTest, Splits) { EXPECT_EQ(TextFile::SplitLines(GetParam().bytes), GetParam().lines); }

// CRLF counts as one line end: `a\r\n\r\n\nb\r\n` gives a, two empty lines and b. A final line end
// adds no empty line, so empty input gives no lines and a lone `\r\n` gives one empty line. Two
// leading marks leave one in the first value.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLinesTest,
    ::testing::Values(
        SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"lf", "a\nb\n", {"a", "b"}},
        SplitCase{"cr", "a\rb\r", {"a", "b"}},
        SplitCase{"no_final_end", "a\r\nb", {"a", "b"}},
        SplitCase{"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        SplitCase{"empty_lines_kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        SplitCase{"bom", "\xEF\xBB\xBFпривет\r\n", {QStringLiteral("привет")}},
        // Only the file's own mark is skipped: a U+FEFF that begins a value stays.
        SplitCase{"mark_at_line_start", "a\r\n\xEF\xBB\xBF" "b\r\n", {"a", QStringLiteral("\uFEFFb")}},
        SplitCase{"mark_after_file_mark", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\n", {QStringLiteral("\uFEFFa")}},
        SplitCase{"mark_alone_on_a_line", "\xEF\xBB\xBF\n\xEF\xBB\xBF\n", {"", QStringLiteral("\uFEFF")}},
        SplitCase{"empty", "", {}}, SplitCase{"only_line_end", "\r\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected bytes are the first value's UTF-8 with no leading mark, then CRLF after each of the
// three values, the empty one included.
TEST(TextFileTest, WritesCrLfAfterEveryLineWithoutBom) {
    TempRoot root;
    const QString file = root.Path("a/b/c.txt");  // parents are created
    TextFile::WriteLines(file, {QStringLiteral("Физика"), QString(), QStringLiteral("x")});
    EXPECT_EQ(root.Get("a/b/c.txt"), QByteArray("\xD0\xA4\xD0\xB8\xD0\xB7\xD0\xB8\xD0\xBA\xD0\xB0\r\n\r\nx\r\n"));
}

TEST(TextFileTest, RoundTripReadsWhatWasWritten) {
    TempRoot root;
    const QStringList lines{QStringLiteral("один"), QStringLiteral(""), QStringLiteral("три")};
    TextFile::WriteLines(root.Path("f"), lines);
    EXPECT_EQ(TextFile::ReadLines(root.Path("f")), lines);
}

// Values that begin with U+FEFF must come back intact even though the reader skips a mark at the
// start of the file.
TEST(TextFileTest, ValueBeginningWithAMarkSurvivesARoundTrip) {
    TempRoot root;
    for (const QStringList& lines : {QStringList{QStringLiteral("\uFEFFпервая"), "b"},
                                     QStringList{"a", QStringLiteral("\uFEFFb")}, QStringList{QStringLiteral("\uFEFF")}}) {
        TextFile::WriteLines(root.Path("f"), lines);
        EXPECT_EQ(TextFile::ReadLines(root.Path("f")), lines);
    }
    // The mark is written only where a value needs it.
    TextFile::WriteLines(root.Path("f"), {"a"});
    EXPECT_EQ(root.Get("f"), QByteArray("a\r\n"));
}

// The shorter second write must leave no tail of the four earlier lines.
TEST(TextFileTest, ReplacesWholeFile) {
    TempRoot root;
    TextFile::WriteLines(root.Path("f"), {"1", "2", "3", "4"});
    TextFile::WriteLines(root.Path("f"), {"5"});
    EXPECT_EQ(root.Get("f"), QByteArray("5\r\n"));
}

// The error message must contain the missing file's full path.
TEST(TextFileTest, MissingFileThrowsWithItsName) {
    TempRoot root;
    try {
        TextFile::ReadLines(root.Path("missing"));
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_TRUE(e.Message().contains(root.Path("missing")));
    }
}

// A file stands where the parent folder must be created, so writing cannot succeed and must throw.
TEST(TextFileTest, WriteFailureThrows) {
    TempRoot root;
    root.Put("blocker", "x");  // a file where a folder is needed
    EXPECT_THROW(TextFile::WriteLines(root.Path("blocker/f"), {"a"}), TStorageError);
}

}  // namespace
