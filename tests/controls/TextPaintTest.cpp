#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

#include "controls/Colors.h"
#include "controls/ShadowTint.h"
#include "controls/TextPaint.h"

namespace {

// Every character 10 px wide, lines 20 px high.
struct Placed {
    int x, y;
    QString word;
    bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "(" << p.x << "," << p.y << ",'" << p.word.toStdString() << "')";
}

struct WrapCase {
    const char* text;
    int width;
    int height;
    std::vector<Placed> placed;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, PlacesWordsAndReportsHeight) {
    std::vector<Placed> placed;
    const int h = LayoutWrappedText(
        QString::fromUtf8(GetParam().text), QRect(5, 7, GetParam().width, 100), 20,
        [](const QString& s) { return int(s.size()) * 10; },
        [&](int x, int y, const QString& w) { placed.push_back({x, y, w}); });
    EXPECT_EQ(h, GetParam().height);
    EXPECT_EQ(placed, GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        // an empty text uses one line
        WrapCase{"", 100, 20, {}},
        // words keep their trailing space
        WrapCase{"aa bb", 100, 20, {{5, 7, "aa "}, {35, 7, "bb"}}},
        // a word that does not fit the rest of the line starts the next one
        WrapCase{"aaa bbb", 50, 40, {{5, 7, "aaa "}, {5, 27, "bbb"}}},
        // a word exactly as wide as the line does not fit it
        WrapCase{"aaaaa", 50, 40, {{5, 7, "aaaaa"}}},
        // a word wider than the line that starts it: drawn, and one line more reported
        WrapCase{"aaaaaaaaaaaa", 50, 40, {{5, 7, "aaaaaaaaaaaa"}}},
        WrapCase{"aaaaaaaaaaaa b", 50, 40, {{5, 7, "aaaaaaaaaaaa "}, {5, 27, "b"}}},
        // a long word after others goes to a new line and pushes the next word down too
        WrapCase{"a bbbbbbbbbbbb c", 50, 60,
                 {{5, 7, "a "}, {5, 27, "bbbbbbbbbbbb "}, {5, 47, "c"}}},
        // two spaces in a row give a word that is a single space
        WrapCase{"a  b", 100, 20, {{5, 7, "a "}, {25, 7, " "}, {35, 7, "b"}}},
        // Cyrillic counts per character like any other
        WrapCase{"да нет", 40, 40, {{5, 7, "да "}, {5, 27, "нет"}}}));

TEST(DrawText, UsesTheCanvasFontLineHeightAndClips) {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::black);
    const int th = QFontMetrics(f).height();
    EXPECT_EQ(DrawText(p, QString(), QRect(0, 0, 100, 50)), th);
    EXPECT_EQ(DrawText(p, QStringLiteral("один два"), QRect(0, 0, 200, 50)), th);
    const QString many = QStringLiteral("слово слово слово слово слово слово");
    const int h = DrawText(p, many, QRect(10, 10, 80, 30));
    EXPECT_GE(h, 3 * th);
    EXPECT_EQ(h % th, 0);
    p.end();
    // nothing is drawn outside the rectangle
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!QRect(10, 10, 80, 30).contains(x, y) && y >= th) {
                ASSERT_EQ(img.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
            }
}

TEST(MemoLines, CountsWrappedAndEmptyLines) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    const int th = QFontMetrics(f).height();
    EXPECT_EQ(GetVisibleLinesCount(f, th * 5), 5);
    EXPECT_EQ(GetVisibleLinesCount(f, th * 5 + th / 2 + 1), 6);
    const QSize memo(120, 200);
    EXPECT_EQ(GetTotalLinesCount(f, memo, {QStringLiteral("a"), QString(), QStringLiteral("b")}, true), 3);
    const QString longLine = QStringLiteral("слово слово слово слово слово слово");
    const int wrapped = GetTotalLinesCount(f, memo, {longLine}, true);
    EXPECT_GT(wrapped, 1);
    EXPECT_EQ(GetTotalLinesCount(f, memo, {longLine, QString()}, false), 2);

    QPlainTextEdit edit;
    edit.setFont(f);
    edit.resize(memo);
    edit.setPlainText(longLine + QStringLiteral("\n\nx"));
    EXPECT_EQ(GetTotalLinesCount(&edit), wrapped + 2);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    EXPECT_EQ(GetTotalLinesCount(&edit), 3);
}

// ---- colours --------------------------------------------------------------------

struct BlendCase {
    TColor c1, c2;
    int alpha;
    TColor expected;
};
class BlendTest : public ::testing::TestWithParam<BlendCase> {};
TEST_P(BlendTest, MixesChannelByChannel) {
    EXPECT_EQ(BlendColors(GetParam().c1, GetParam().c2, GetParam().alpha), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Values, BlendTest,
    ::testing::Values(BlendCase{0xFFFFFF, 0x000000, 200, 0x373737},  // 255 * 55 / 255
                      BlendCase{0x3E3E00, 0x000000, 200, 0x0D0D00},  // 62 * 55 / 255 = 13.4
                      BlendCase{0xA4A400, 0x000000, 200, 0x232300},  // 164 * 55 / 255 = 35.4
                      BlendCase{0x808000, 0x000000, 200, 0x1C1C00},  // 128 * 55 / 255 = 27.6
                      BlendCase{0x123456, 0xABCDEF, 0, 0x123456},
                      BlendCase{0x123456, 0xABCDEF, 255, 0xABCDEF},
                      BlendCase{0x0000FF, 0xFF0000, 128, 0x80007F}));  // red 127.5-ish, blue 128.0

TEST(ShadowTint, GridColoursDarkenAndRestoreExactly) {
    const TStringGridColors normal = ShadowStringGridColors(false);
    EXPECT_EQ(normal, TStringGridColors{});
    const TStringGridColors dark = ShadowStringGridColors(true);
    EXPECT_EQ(dark.SGFontColor, 0x373737u);
    EXPECT_EQ(dark.SGColor, 0x0D0D00u);
    EXPECT_EQ(dark.Background, 0x0D0D00u);
    EXPECT_EQ(dark.GridLine, 0x1C1C00u);
    EXPECT_FALSE(dark.ScrollBars);
}

}  // namespace
