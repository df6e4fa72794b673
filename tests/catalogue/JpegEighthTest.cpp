/*
 * Tests TJpegEighth, the reader that decodes a JPEG straight to an eighth of its size, and the
 * thumbnail path built on it. WriteJpeg builds sequential JPEGs of a chosen TLayout from canonical
 * Huffman codes (TCode) and a byte-stuffing TBitWriter. It records every block's DC coefficient,
 * so a test can derive with BlockLevel the exact level each eighth-scale pixel must have, and can
 * also compare against Qt's own scaled decode. Other tests change single header bytes, remove a
 * restart marker, or damage and cut the data, and expect the reader to decline (Readable false or
 * a null Decode) rather than fail. The thumbnail tests write Qt-encoded files and check that
 * PictureThumbnail keeps red on the left and blue on the right.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <map>
#include <random>
#include <vector>

#include "catalogue/CatalogueLogic.h"
#include "catalogue/JpegEighth.h"

namespace {

// ---- a small JPEG writer ------------------------------------------------------
// Writes sequential Huffman-coded JPEGs of chosen structure: each block gets a
// chosen DC coefficient and random AC coefficients, so the average of every
// block is known, and the layouts a photo program may write (sampling, restart
// markers, RGB, 16-bit tables) are all at hand.

struct TLayout {
    // Used as the test-case name through PrintTo and the suite's name generator, so it must be a
    // valid test-name fragment.
    const char* name;
    int width;
    int height;
    int components = 3;
    // Horizontal sampling factor per component, written into the frame header; with a single
    // component the writer lays out blocks as if it were 1.
    std::array<int, 3> h{1, 1, 1};
    std::array<int, 3> v{1, 1, 1};
    int restart = 0;         // MCUs per restart interval, 0 for none
    bool rgb = false;        // an Adobe marker saying the components are R, G, B
    bool wideQuant = false;  // the quantization table in 16-bit values
    bool chromaAc = true;    // AC coefficients in the chroma blocks too
};

// Lets gtest print a layout by its name alone in failure messages.
void PrintTo(const TLayout& l, std::ostream* os) { *os << l.name; }

// A Huffman code from its counts per length and its symbols in order.
struct TCode {
    // Index len-1 holds how many codes are len bits long, in the same order the Huffman table
    // segment stores them.
    std::vector<std::uint8_t> counts;  // 16
    std::vector<std::uint8_t> symbols;
    // Filled by the constructor; PutValue looks codes up here with at(), so a symbol missing from
    // the table throws.
    std::map<int, std::pair<std::uint32_t, int>> code;  // symbol -> code, length

    // Builds canonical codes: consecutive values within one length, then a left shift before the
    // next length. For DcCode, the five 3-bit codes are 0 to 4; c becomes 5 and shifts to 10
    // (1010), so the 4-bit codes are 10 to 13; c becomes 14 and shifts to 28, so the 5-bit codes
    // are 28 to 30. The counts must add up to the number of symbols, or symbols[k++] reads past
    // the end.
    TCode(std::map<int, int> perLength, std::vector<std::uint8_t> syms) : counts(16, 0), symbols(std::move(syms)) {
        for (auto [len, n] : perLength) counts[len - 1] = std::uint8_t(n);
        std::uint32_t c = 0;
        size_t k = 0;
        for (int len = 1; len <= 16; ++len) {
            for (int i = 0; i < counts[len - 1]; ++i) code[symbols[k++]] = {c++, len};
            // The shift happens even for lengths with no codes, so lengths 1 and 2 (empty here)
            // keep c at 0 before length 3 starts.
            c <<= 1;
        }
    }
};

// Twelve DC categories; every run and size of AC coefficient, codes from 3 to
// 12 bits long (longer than the reader's lookup for the last ones).
TCode DcCode() {
    // DC symbols are the categories 0 to 11; 5 + 4 + 3 codes cover all twelve.
    std::vector<std::uint8_t> s;
    for (int i = 0; i < 12; ++i) s.push_back(std::uint8_t(i));
    return TCode({{3, 5}, {4, 4}, {5, 3}}, s);
}

TCode AcCode() {
    // End of block (0x00) and the sixteen-zero run (0xF0) come first and so get the shortest
    // codes. Every other symbol is run in the high nibble and size in the low, for example run 2,
    // size 3 gives 0x23; the 2 + 16 × 10 = 162 symbols match the counts below, which also sum to
    // 162.
    std::vector<std::uint8_t> s{0x00, 0xF0};
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size) s.push_back(std::uint8_t(run << 4 | size));
    return TCode({{3, 4}, {5, 4}, {6, 8}, {7, 8}, {8, 16}, {9, 16}, {10, 32}, {11, 32}, {12, 42}}, s);
}

// Packs bits most significant first into Out and stuffs a zero byte after each 0xFF, so scan data
// is never read as a marker.
class TBitWriter {
public:
    QByteArray Out;
    // Writes the low n bits of bits, highest first, flushing each time a byte fills.
    void Put(std::uint32_t bits, int n) {
        for (int i = n - 1; i >= 0; --i) {
            FByte = std::uint8_t(FByte << 1 | ((bits >> i) & 1));
            if (++FCount == 8) Flush();
        }
    }
    // Fills the rest of the current byte with 1-bits; called before each restart marker and at the
    // end of the scan, so markers start on a byte boundary.
    void PadToByte() {
        while (FCount) Put(1, 1);
    }

private:
    void Flush() {
        Out.append(char(FByte));
        if (FByte == 0xFF) Out.append(char(0));
        FByte = 0;
        FCount = 0;
    }
    // The byte being built and how many of its bits are set; Flush resets both.
    std::uint8_t FByte = 0;
    int FCount = 0;
};

// The JPEG size category, that is the bit length of |v|: 0 gives 0, 5 (101) gives 3, -1000 gives
// 10. DC differences lie in [-160, 160] (category at most 8) and AC values in [-1000, 1000] (at
// most 10), both within the tables.
int Category(int v) {
    int a = std::abs(v);
    int s = 0;
    while (a) {
        ++s;
        a >>= 1;
    }
    return s;
}

// Writes the symbol's code, then size extra bits. A negative value is stored as value + 2^size -
// 1: -5 with size 3 becomes 2, written 010.
void PutValue(TBitWriter& w, const TCode& t, int symbol, int value, int size) {
    const auto [c, len] = t.code.at(symbol);
    w.Put(c, len);
    if (size) w.Put(std::uint32_t(value < 0 ? value + (1 << size) - 1 : value), size);
}

// Writes 0xFF, the marker, and a big-endian length that counts its own two bytes plus the payload.
void Marker(QByteArray& out, int marker, const QByteArray& payload) {
    out.append(char(0xFF));
    out.append(char(marker));
    const int len = int(payload.size()) + 2;
    out.append(char(len >> 8));
    out.append(char(len & 0xFF));
    out.append(payload);
}

// Class in the high nibble (0 DC, 1 AC), table id 0 in the low nibble, then the 16 counts and the
// symbols.
QByteArray Table(int cls, const TCode& t) {
    QByteArray p;
    p.append(char(cls << 4));
    for (auto c : t.counts) p.append(char(c));
    for (auto s : t.symbols) p.append(char(s));
    return p;
}

constexpr int DcStep = 4;  // the quantization step of the DC coefficient

struct TWritten {
    QByteArray jpeg;
    // Per component, the DC coefficient of every block, row by row over the
    // blocks the scan holds.
    std::vector<std::vector<int>> dc;
    // Per component, the row stride of dc: blocks across including the padding of partial MCUs, so
    // it can exceed the eighth image's width.
    std::vector<int> blocksAcross;
};

// A fixed seed gives the same file every time, so a failure can be reproduced.
TWritten WriteJpeg(const TLayout& l, unsigned seed = 1) {
    std::mt19937 rnd(seed);
    const TCode dcCode = DcCode();
    const TCode acCode = AcCode();
    // The largest sampling factors fix the MCU size: 8·hMax by 8·vMax pixels.
    int hMax = 1;
    int vMax = 1;
    for (int c = 0; c < l.components; ++c) {
        hMax = std::max(hMax, l.h[c]);
        vMax = std::max(vMax, l.v[c]);
    }
    // A single-component scan is non-interleaved: one block per MCU over the picture itself,
    // whatever the sampling factors say.
    const bool single = l.components == 1;
    // For example, 136×72 at 2×2 gives (136 + 15) / 16 = 9 MCUs across and (72 + 15) / 16 = 5
    // down; the last column holds only half a picture MCU.
    const int mcuAcross = single ? (l.width + 7) / 8 : (l.width + 8 * hMax - 1) / (8 * hMax);
    const int mcuDown = single ? (l.height + 7) / 8 : (l.height + 8 * vMax - 1) / (8 * vMax);

    TWritten w;
    QByteArray& out = w.jpeg;
    // Start of image, then the Adobe segment for RGB layouts or the JFIF segment otherwise.
    out.append("\xFF\xD8", 2);
    if (l.rgb)
        Marker(out, 0xEE, QByteArray("Adobe\x00\x64\x00\x00\x00\x00\x00", 12));
    else
        Marker(out, 0xE0, QByteArray("JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    // One quantization table, id 0, shared by every component: DcStep for the DC entry, 10 for
    // every AC one. With wideQuant the header byte flags 16-bit entries and each is written as two
    // bytes.
    QByteArray dqt;
    dqt.append(char(l.wideQuant ? 0x10 : 0x00));
    for (int i = 0; i < 64; ++i) {
        const int q = i == 0 ? DcStep : 10;
        if (l.wideQuant) dqt.append(char(q >> 8));
        dqt.append(char(q & 0xFF));
    }
    Marker(out, 0xDB, dqt);
    // Frame header: precision 8, then height and width big-endian, then per component its id (c +
    // 1), its sampling nibbles and table 0.
    QByteArray sof;
    sof.append(char(8));
    sof.append(char(l.height >> 8)).append(char(l.height & 0xFF));
    sof.append(char(l.width >> 8)).append(char(l.width & 0xFF));
    sof.append(char(l.components));
    for (int c = 0; c < l.components; ++c) sof.append(char(c + 1)).append(char(l.h[c] << 4 | l.v[c])).append(char(0));
    Marker(out, 0xC0, sof);
    // DC and AC tables both get id 0, which is what every component selects in the scan header.
    Marker(out, 0xC4, Table(0, dcCode));
    Marker(out, 0xC4, Table(1, acCode));
    // The restart interval as a 16-bit count of MCUs.
    if (l.restart) Marker(out, 0xDD, QByteArray(1, char(l.restart >> 8)).append(char(l.restart & 0xFF)));
    // Scan header: all components with table selectors 0, then spectral range 0–63 and
    // approximation 0, which makes one full sequential scan.
    QByteArray sos;
    sos.append(char(l.components));
    for (int c = 0; c < l.components; ++c) sos.append(char(c + 1)).append(char(0));
    sos.append(char(0)).append(char(63)).append(char(0));
    Marker(out, 0xDA, sos);

    // Random DC values in [-80, 80] per block, stored row by row so tests can look up any block.
    w.dc.resize(size_t(l.components));
    for (int c = 0; c < l.components; ++c) {
        const int across = single ? mcuAcross : mcuAcross * l.h[c];
        const int down = single ? mcuDown : mcuDown * l.v[c];
        w.blocksAcross.push_back(across);
        w.dc[size_t(c)].resize(size_t(across) * size_t(down));
        for (int& d : w.dc[size_t(c)]) d = int(rnd() % 161) - 80;
    }

    TBitWriter bits;
    // DC values are coded as differences from the previous block of the same component; a restart
    // resets the predictions to 0.
    int pred[3] = {0, 0, 0};
    const int mcus = mcuAcross * mcuDown;
    int restarts = 0;
    for (int m = 0; m < mcus; ++m) {
        // Before every restart-th MCU except the first: pad, write RST0 to RST7 in turn, reset the
        // predictions. With restart 7 and 45 MCUs, markers come before MCUs 7, 14, …, 42.
        if (l.restart && m > 0 && m % l.restart == 0) {
            bits.PadToByte();
            bits.Out.append(char(0xFF)).append(char(0xD0 + restarts++ % 8));
            pred[0] = pred[1] = pred[2] = 0;
        }
        const int mx = m % mcuAcross;
        const int my = m / mcuAcross;
        for (int c = 0; c < l.components; ++c) {
            // Inside an MCU, a component's blocks go row by row over its h × v grid; a single
            // component has one.
            const int uh = single ? 1 : l.h[c];
            const int uv = single ? 1 : l.v[c];
            for (int v = 0; v < uv; ++v)
                for (int h = 0; h < uh; ++h) {
                    const int x = mx * uh + h;
                    const int y = my * uv + v;
                    // Looks up this block's DC in the component's row-major grid.
                    const int dc = w.dc[size_t(c)][size_t(y) * size_t(w.blocksAcross[size_t(c)]) + size_t(x)];
                    const int diff = dc - pred[c];
                    pred[c] = dc;
                    PutValue(bits, dcCode, Category(diff), diff, Category(diff));
                    // Without chroma AC, a chroma block gets only an end of block, so it stays
                    // flat.
                    if (c > 0 && !l.chromaAc) {
                        PutValue(bits, acCode, 0x00, 0, 0);
                        continue;
                    }
                    // Sparse, dense or no coefficients; now and then a large one.
                    const int density = std::array<int, 4>{0, 5, 40, 90}[rnd() % 4];
                    int run = 0;
                    for (int k = 1; k < 64; ++k) {
                        int value = 0;
                        // A nonzero value is mostly 1 to 3, about one time in twenty up to 1000,
                        // and negative half the time.
                        if (int(rnd() % 100) < density) {
                            value = int(rnd() % 3) + 1;
                            if (rnd() % 20 == 0) value = int(rnd() % 1000) + 1;
                            if (rnd() % 2) value = -value;
                        }
                        if (!value) {
                            ++run;
                            continue;
                        }
                        // A run over 15 zeros is coded as sixteen-zero symbols first: a run of 37
                        // writes two and keeps 5.
                        while (run > 15) {
                            PutValue(bits, acCode, 0xF0, 0, 0);
                            run -= 16;
                        }
                        const int size = Category(value);
                        PutValue(bits, acCode, run << 4 | size, value, size);
                        run = 0;
                    }
                    // Trailing zeros end with an end of block; when coefficient 63 itself is
                    // nonzero, run is 0 and none is written.
                    if (run) PutValue(bits, acCode, 0x00, 0, 0);
                }
        }
    }
    // Flushes the last partial byte before the scan data and the end-of-image marker are appended.
    bits.PadToByte();
    out.append(bits.Out);
    out.append("\xFF\xD9", 2);
    return w;
}

// A block's average as a reduced decode gives it.
int BlockLevel(int dc) { return std::clamp(((dc * DcStep + 4) >> 3) + 128, 0, 255); }

// The copy gives QBuffer a byte array it may hold; a valid scaledSize asks Qt's reader to decode
// straight to that size, and RGB32 makes pixels comparable with the eighth.
QImage ReadWithQt(const QByteArray& jpeg, QSize scaledSize = QSize()) {
    QByteArray copy = jpeg;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (scaledSize.isValid()) reader.setScaledSize(scaledSize);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Largest difference in any channel; b must be at least as large as a.
int MaxDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// ---- decoding the layouts -------------------------------------------------------

class JpegEighthLayouts : public ::testing::TestWithParam<TLayout> {};

// Every layout decodes to its blocks' averages, and to what the general
// decoder gives at an eighth when the picture's sides are whole blocks (the
// general decoder rounds a partial block's eighth differently).
TEST_P(JpegEighthLayouts, GivesTheBlocksAverages) {
    // Each layout is written with seed 1 and then read back.
    const TLayout& l = GetParam();
    const TWritten w = WriteJpeg(l);
    const TJpegEighth reader(w.jpeg);
    ASSERT_TRUE(reader.Readable());
    EXPECT_EQ(reader.PictureSize(), QSize(l.width, l.height));
    const QImage eighth = reader.Decode();
    ASSERT_EQ(eighth.size(), QSize((l.width + 7) / 8, (l.height + 7) / 8));
    // A grey pixel must equal its block's level exactly; for a single component blocksAcross is
    // ceil(width / 8), the eighth's own width.
    if (l.components == 1) {
        for (int y = 0; y < eighth.height(); ++y)
            for (int x = 0; x < eighth.width(); ++x) {
                const int level = BlockLevel(w.dc[0][size_t(y) * size_t(w.blocksAcross[0]) + size_t(x)]);
                ASSERT_EQ(eighth.pixel(x, y), qRgb(level, level, level)) << x << "," << y;
            }
    } else if (l.rgb && l.h == std::array<int, 3>{1, 1, 1} && l.v == std::array<int, 3>{1, 1, 1}) {
        for (int y = 0; y < eighth.height(); ++y)
            for (int x = 0; x < eighth.width(); ++x) {
                const size_t i = size_t(y) * size_t(w.blocksAcross[0]) + size_t(x);
                ASSERT_EQ(eighth.pixel(x, y), qRgb(BlockLevel(w.dc[0][i]), BlockLevel(w.dc[1][i]), BlockLevel(w.dc[2][i])))
                    << x << "," << y;
            }
    }
    // Only whole-block sizes are compared with Qt, within 1 level per channel.
    if (l.width % 8 == 0 && l.height % 8 == 0) {
        const QImage general = ReadWithQt(w.jpeg, eighth.size());
        ASSERT_EQ(general.size(), eighth.size());
        EXPECT_LE(MaxDifference(eighth, general), 1);
    }
}

// restart_every_seven has 9 × 5 = 45 MCUs, so its last interval is short; rgb_odd_size_restarts
// has 9 × 17 = 153 MCUs with a restart every 5.
INSTANTIATE_TEST_SUITE_P(
    Layouts, JpegEighthLayouts,
    ::testing::Values(TLayout{"grey", 128, 64, 1},
                      TLayout{"grey_partial_blocks", 131, 67, 1},
                      // A single component's blocks run over the picture alone,
                      // whatever its sampling factors say.
                      TLayout{"grey_sampled", 131, 67, 1, {2, 1, 1}, {2, 1, 1}},
                      TLayout{"full_chroma", 128, 64, 3},
                      TLayout{"half_chroma_partial_mcus", 136, 72, 3, {2, 1, 1}, {2, 1, 1}, 0, false, false, false},
                      TLayout{"half_chroma_across", 128, 64, 3, {2, 1, 1}, {1, 1, 1}, 0, false, false, false},
                      TLayout{"restart_every_mcu", 136, 72, 3, {2, 1, 1}, {2, 1, 1}, 1, false, false, false},
                      TLayout{"restart_every_seven", 136, 72, 3, {2, 1, 1}, {2, 1, 1}, 7, false, false, false},
                      TLayout{"rgb", 128, 64, 3, {1, 1, 1}, {1, 1, 1}, 0, true},
                      TLayout{"wide_quantization", 128, 64, 3, {1, 1, 1}, {1, 1, 1}, 3, false, true},
                      TLayout{"rgb_odd_size_restarts", 67, 131, 3, {1, 1, 1}, {1, 1, 1}, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what is left to the general decoder ------------------------------------------

// Changes a written JPEG: the byte after the first occurrence of the marker.
QByteArray WithMarkerByte(QByteArray jpeg, char marker, int offset, char value) {
    // Finds the first 0xFF followed by the marker; the offset counts from that 0xFF, so 1 is the
    // marker byte and 4 the first payload byte after the length.
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF", 1).append(marker));
    // A marker that is not found yields an empty array, which the reader treats like the "empty"
    // case.
    if (at < 0) return QByteArray();
    jpeg[at + offset] = value;
    return jpeg;
}

struct TUnreadCase {
    const char* name;
    QByteArray jpeg;
};

class JpegEighthLeavesAlone : public ::testing::TestWithParam<TUnreadCase> {};

// Declining means both: not readable, and a null image from Decode.
TEST_P(JpegEighthLeavesAlone, IsNotReadable) {
    const TJpegEighth reader(GetParam().jpeg);
    EXPECT_FALSE(reader.Readable());
    EXPECT_TRUE(reader.Decode().isNull());
}

// A 64×64 picture, three components, 1×1 sampling, without restarts.
QByteArray Colour() { return WriteJpeg(TLayout{"", 64, 64, 3}).jpeg; }

// Progressive and arithmetic change the frame marker itself; twelve_bits sets the precision byte;
// the scan cases set its component count to 1, or set the first component's selectors to 0x11,
// table 1 for DC and AC, which the file never defines.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegEighthLeavesAlone,
    ::testing::Values(TUnreadCase{"progressive", WithMarkerByte(Colour(), char(0xC0), 1, char(0xC2))},
                      TUnreadCase{"arithmetic", WithMarkerByte(Colour(), char(0xC0), 1, char(0xC9))},
                      TUnreadCase{"twelve_bits", WithMarkerByte(Colour(), char(0xC0), 4, char(12))},
                      TUnreadCase{"scan_of_one_component", WithMarkerByte(Colour(), char(0xDA), 4, char(1))},
                      TUnreadCase{"no_huffman_table_for_the_scan", WithMarkerByte(Colour(), char(0xDA), 6, char(0x11))},
                      TUnreadCase{"not_a_jpeg", QByteArray("\x89PNG\r\n\x1a\n", 8)},
                      TUnreadCase{"headers_cut", Colour().left(100)},
                      TUnreadCase{"empty", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

// Cut to two thirds: the headers are whole, so the file reads as readable, but the scan ends early
// and Decode gives nothing.
TEST(JpegEighth, DataCutShortAreLeftToTheGeneralDecoder) {
    const QByteArray whole = WriteJpeg(TLayout{"", 136, 72, 3, {2, 1, 1}, {2, 1, 1}}).jpeg;
    const TJpegEighth reader(QByteArrayView(whole).first(whole.size() * 2 / 3));
    ASSERT_TRUE(reader.Readable());
    EXPECT_TRUE(reader.Decode().isNull());
}

// With a restart after every MCU, removing RST3 breaks the sequence. The search starts at the scan
// header so it can only match scan data.
TEST(JpegEighth, MissingRestartMarkersAreLeftToTheGeneralDecoder) {
    QByteArray jpeg = WriteJpeg(TLayout{"", 136, 72, 3, {2, 1, 1}, {2, 1, 1}, 1}).jpeg;
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    jpeg.replace(jpeg.indexOf("\xFF\xD3", scan), 2, QByteArray());
    const TJpegEighth reader(jpeg);
    ASSERT_TRUE(reader.Readable());
    EXPECT_TRUE(reader.Decode().isNull());
}

// A frame header claiming far more blocks than the scan could hold (each
// takes at least two bits): the reader leaves the file to the general
// decoder instead of sizing its planes from the header.
TEST(JpegEighth, AFrameLargerThanItsDataIsLeftToTheGeneralDecoder) {
    // 64×48, three components, the default layout, readable before the change.
    const QByteArray small = WriteJpeg(TLayout{"", 64, 48}).jpeg;
    ASSERT_TRUE(TJpegEighth(small).Readable());
    QByteArray huge = small;
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    ASSERT_GE(sof, 0);
    // Marker, length, precision, then height and width.
    for (int i = 5; i < 9; ++i) huge[sof + i] = char(0xFF);
    const TJpegEighth reader(huge);
    EXPECT_FALSE(reader.Readable());
}

// Damaged bytes anywhere, and data cut anywhere: the reader gives the eighth
// or nothing, and never fails otherwise.
TEST(JpegEighth, DamagedBytesGiveAPictureOrNothing) {
    // 72×40 with 2×2 sampling and a restart every 2 MCUs. 3000 trials each change 1 to 4 random
    // bytes and then cut at a random length, the whole length included.
    const QByteArray whole = WriteJpeg(TLayout{"", 72, 40, 3, {2, 1, 1}, {2, 1, 1}, 2}).jpeg;
    std::mt19937 rnd(7);
    for (int i = 0; i < 3000; ++i) {
        QByteArray damaged = whole;
        const int n = 1 + int(rnd() % 4);
        for (int j = 0; j < n; ++j) damaged[qsizetype(rnd() % quint32(damaged.size()))] = char(rnd() % 256);
        // Cut anywhere too, in a copy of its own size.
        const QByteArray data = damaged.left(qsizetype(rnd() % quint32(damaged.size() + 1)));
        const TJpegEighth reader(data);
        const QImage img = reader.Decode();
        // Only a returned image is checked; a crash or a memory error in the reader would fail the
        // run.
        if (!img.isNull()) {
            EXPECT_EQ(img.size(), reader.EighthSize());
        }
    }
}

// ---- thumbnails ------------------------------------------------------------------

QByteArray QtJpeg(const QImage& img, bool progressive) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "JPG");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    writer.write(img);
    return bytes;
}

// An opaque pixel within tolerance of the colour in each channel.
bool NearColour(QRgb px, QColor c, int tolerance = 12) {
    return qAlpha(px) == 255 && std::abs(qRed(px) - c.red()) <= tolerance &&
           std::abs(qGreen(px) - c.green()) <= tolerance && std::abs(qBlue(px) - c.blue()) <= tolerance;
}

// Lets gtest print an unreadable case by its name.
void PrintTo(const TUnreadCase& c, std::ostream* os) { *os << c.name; }

struct TThumbCase {
    const char* name;
    bool progressive;
    bool cut;
};

// The cases: sequential, progressive (which the eighth reader declines, as in the progressive case
// above), and a file with its last 200 bytes cut off.
class JpegThumbnails : public ::testing::TestWithParam<TThumbCase> {};

// Whichever reader decodes it, a picture's thumbnail shows the picture: red
// left, blue right.
TEST_P(JpegThumbnails, ShowThePicture) {
    // 1600×960 shrinks to 100×60, a sixteenth; x 20 falls in the red half and x 80 in the blue
    // half.
    QImage img(1600, 960, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter(&img).fillRect(800, 0, 800, 960, Qt::blue);
    QByteArray jpeg = QtJpeg(img, GetParam().progressive);
    if (GetParam().cut) jpeg = jpeg.left(jpeg.size() - 200);
    QTemporaryDir dir;
    // The thumbnail is read from a file, so the bytes are written into a temporary folder first.
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
    f.close();
    const QImage t = PictureThumbnail(path);
    ASSERT_EQ(t.size(), QSize(100, 60));
    EXPECT_TRUE(NearColour(t.pixel(20, 10), Qt::red));
    EXPECT_TRUE(NearColour(t.pixel(80, 10), Qt::blue));
}

// Names come from the cases, so each shows up as Files/JpegThumbnails.ShowThePicture/<name>.
INSTANTIATE_TEST_SUITE_P(Files, JpegThumbnails,
                         ::testing::Values(TThumbCase{"sequential", false, false},
                                           TThumbCase{"progressive", true, false},
                                           TThumbCase{"cut_short", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
