#include <gtest/gtest.h>

#include "storage/Graph.h"
#include "storage/StorageError.h"
#include "TempRoot.h"

namespace {

// Builds expected file bytes: Lines(2, {"x"}) gives "\r\n\r\nx\r\n".
QByteArray Lines(int emptyCount, const QList<QByteArray>& tail) {
    QByteArray out;
    for (int i = 0; i < emptyCount; ++i) out += "\r\n";
    for (const QByteArray& l : tail) out += l + "\r\n";
    return out;
}

TEST(GraphTest, NewRecordSavesFortyEmptyLinesAndDefaultColours) {
    TempRoot root;
    TGraph g;
    g.SaveToFile(root.Path("t/A.d.g"));  // the folder is created
    EXPECT_EQ(root.Get("t/A.d.g"), Lines(40, {"clTeal", "clGreen", "clYellow", "clGray"}));
}

TEST(GraphTest, RoundTripKeepsCellsAndColours) {
    TempRoot root;
    TGraph g;
    g.Data[1][2] = QStringLiteral("Январь");
    g.Data[2][1] = QStringLiteral("Серия 1");
    g.Data[4][10] = "12,5";
    g.ColorLine1 = 0xA4A400;
    g.ColorLine2 = 0x0000FF;
    g.ColorBck = 0x1FFFFFFF;
    g.SaveToFile(root.Path("A.d.g"));
    const QList<QByteArray> lines = root.Get("A.d.g").split('\n');
    EXPECT_EQ(lines[1], QStringLiteral("Январь\r").toUtf8());       // line 2 = Data[1][2]
    EXPECT_EQ(lines[10], QStringLiteral("Серия 1\r").toUtf8());     // line 11 = Data[2][1]
    EXPECT_EQ(lines[39], "12,5\r");                                 // line 40 = Data[4][10]
    EXPECT_EQ(lines[40], "$00A4A400\r");
    EXPECT_EQ(lines[41], "clRed\r");
    EXPECT_EQ(lines[43], "$1FFFFFFF\r");

    TGraph r;
    r.LoadFromFile(root.Path("A.d.g"));
    EXPECT_EQ(r.Data, g.Data);
    EXPECT_EQ(r.ColorLine1, 0xA4A400u);
    EXPECT_EQ(r.ColorLine2, 0x0000FFu);
    EXPECT_EQ(r.ColorLine3, 0x00FFFFu);
    EXPECT_EQ(r.ColorBck, 0x1FFFFFFFu);
}

TEST(GraphTest, LineBreakInACellBecomesASpaceAndTheChartSurvives) {
    TempRoot root;
    TGraph g;
    g.Data[1][2] = "a\r\nb";
    g.Data[3][4] = "c\nd\re";
    g.ColorLine1 = 0x0000FF;
    g.SaveToFile(root.Path("A.d.g"));
    // Line breaks inside cells add no lines: each CR and each LF becomes a space, so "a\r\nb"
    // reads back as "a  b" and the file keeps its 44 lines.
    EXPECT_EQ(root.Get("A.d.g").count('\n'), 44);
    TGraph r;
    r.LoadFromFile(root.Path("A.d.g"));
    EXPECT_EQ(r.Data[1][2], "a  b");
    EXPECT_EQ(r.Data[3][4], "c d e");
    EXPECT_EQ(r.ColorLine1, 0x0000FFu);
}

TEST(GraphTest, ClearRestoresDefaults) {
    TGraph g;
    g.Data[3][3] = "x";
    g.ColorLine3 = 1;
    g.Clear();
    EXPECT_EQ(g.Data, TGraph().Data);
    EXPECT_EQ(g.ColorLine1, 0x808000u);
    EXPECT_EQ(g.ColorLine2, 0x008000u);
    EXPECT_EQ(g.ColorLine3, 0x00FFFFu);
    EXPECT_EQ(g.ColorBck, 0x808080u);
}

TEST(GraphTest, OtherLineCountsAndMissingFilesLeaveRecordUnchanged) {
    TempRoot root;
    // 40 empty lines plus five more make 45 lines; the next file has 39 plus four, 43; neither is
    // taken, and a missing file is ignored too.
    root.Put("45.g", Lines(40, {"clRed", "clRed", "clRed", "clRed", ""}));
    root.Put("43.g", Lines(39, {"clRed", "clRed", "clRed", "clRed"}));
    TGraph g;
    g.Data[1][1] = "keep";
    for (const char* f : {"45.g", "43.g", "missing.g"}) {
        g.LoadFromFile(root.Path(f));
        EXPECT_EQ(g.Data[1][1], "keep") << f;
        EXPECT_EQ(g.ColorLine1, 0x808000u) << f;
    }
}

TEST(GraphTest, BadColourThrowsAfterCellsWereTaken) {
    TempRoot root;
    root.Put("A.g", "\xEF\xBB\xBF" "cell\n" + Lines(39, {"clRed", "clBogus", "clRed", "clRed"}));
    TGraph g;
    try {
        g.LoadFromFile(root.Path("A.g"));
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), root.Path("A.g"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Строка 42 "))) << e.what();
    }
    EXPECT_EQ(g.Data[1][1], "cell");
    EXPECT_EQ(g.ColorLine1, 0x0000FFu);
}

struct ColorCase {
    const char* text;
    bool ok;
    TColor value;
};

class ColorReadTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorReadTest, Reads) {
    // Starts from a value no case expects, so a read that succeeds has to overwrite it; on failure
    // the value is not checked.
    TColor c = 12345;
    EXPECT_EQ(TGraph::StringToColor(QString::fromLatin1(GetParam().text), &c), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(c, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColorReadTest,
    ::testing::Values(ColorCase{"$00A4A400", true, 0xA4A400}, ColorCase{"clTeal", true, 0x808000},
                      ColorCase{"CLTEAL", true, 0x808000}, ColorCase{"clMedGray", true, 0xA4A0A0},
                      ColorCase{"clNone", true, 0x1FFFFFFF}, ColorCase{"clDefault", true, 0x20000000},
                      ColorCase{"clBtnFace", true, 0x8000000F}, ColorCase{"clWindow", true, 0x80000005},
                      ColorCase{"8421376", true, 0x808000}, ColorCase{"-2147483633", true, 0x8000000F},
                      ColorCase{"$ffffffff", true, 0xFFFFFFFF}, ColorCase{"$100000000", false, 0},
                      ColorCase{"", false, 0}, ColorCase{"teal", false, 0}, ColorCase{"$xyz", false, 0}));

TEST(GraphColorWriteTest, NamesWhenNamedElseEightHexDigits) {
    EXPECT_EQ(TGraph::ColorToString(0xF0CAA6), "clSkyBlue");
    EXPECT_EQ(TGraph::ColorToString(0x000000), "clBlack");
    EXPECT_EQ(TGraph::ColorToString(0xA4A400), "$00A4A400");
    EXPECT_EQ(TGraph::ColorToString(0x8000000F), "$8000000F");  // system colours are written as numbers
}

struct NumberCase {
    const char* in;
    const char* comma;
    const char* point;
};

class GoodParametrValueTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GoodParametrValueTest, CleansTypedNumber) {
    const QString in = QString::fromUtf8(GetParam().in);
    // Only digits, one leading minus and the first separator (either "." or ",") are kept, and
    // that separator becomes the given one; "1.2.3" gives "1,23", a separator with no digit on one
    // side is dropped, as in "3." and ".5", and nothing left gives "0".
    EXPECT_EQ(TGraph::GoodParametrValue(in, ","), QString::fromLatin1(GetParam().comma));
    EXPECT_EQ(TGraph::GoodParametrValue(in, "."), QString::fromLatin1(GetParam().point));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GoodParametrValueTest,
    ::testing::Values(NumberCase{"12.5", "12,5", "12.5"}, NumberCase{"12,5", "12,5", "12.5"},
                      NumberCase{"1.2.3", "1,23", "1.23"}, NumberCase{"-", "0", "0"},
                      NumberCase{"abc", "0", "0"}, NumberCase{"3.", "3", "3"}, NumberCase{".5", "5", "5"},
                      NumberCase{"-.5", "-5", "-5"}, NumberCase{"5-3", "53", "53"},
                      NumberCase{"1 000", "1000", "1000"}, NumberCase{"--7", "-7", "-7"},
                      NumberCase{"", "0", "0"}, NumberCase{"-0,25", "-0,25", "-0.25"},
                      NumberCase{"1,5.7", "1,57", "1.57"}));

TEST(GoodParametrValueTest, DefaultsToTheSystemSeparator) {
    // Without a second argument the separator is taken from the system locale.
    EXPECT_EQ(TGraph::GoodParametrValue("1.5"),
              QStringLiteral("1") + QLocale::system().decimalPoint() + QStringLiteral("5"));
}

}  // namespace
