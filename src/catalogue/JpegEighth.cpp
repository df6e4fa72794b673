#include "catalogue/JpegEighth.h"

#include <algorithm>
#include <cstring>

namespace {

using THuffman = TJpegEighth::THuffman;
constexpr int LookupBits = TJpegEighth::LookupBits;

// Bytes of zeros after the entropy-coded data: a block steps over at most
// 64 codes of at most 31 bits each (under 256 bytes), the reader looks 8
// bytes ahead, and a block may begin up to Padding / 2 past the data.
constexpr qsizetype Padding = 1024;

int Be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

std::uint64_t Be64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    v = __builtin_bswap64(v);
#endif
    return v;
}

// How far an AC code's symbol moves the coefficient index: past the zeros it
// skips and its own coefficient; 16 for a run of sixteen zeros; 64 (the end)
// at the block's end, as any other symbol without value bits counts.
int Advance(int sym) {
    const int run = sym >> 4;
    if (sym & 15) return run + 1;
    return run == 15 ? 16 : 64;
}

// The code of table t at the top of the len-bit number bits (after used bits
// of it): its length and symbol, or {0, 0} when no whole code is there.
std::pair<int, int> CodeIn(const THuffman& t, std::uint32_t bits, int used, int len) {
    for (int l = 1; l <= std::min(16, len - used); ++l) {
        const std::int32_t code = std::int32_t((bits >> (len - used - l)) & ((1u << l) - 1));
        if (code <= t.MaxCode[l]) return {l, t.Values[std::uint8_t(t.ValOffset[l] + code)]};
    }
    return {0, 0};
}

// Builds a table from its 16 counts and its values; false when the counts
// describe no valid code (more codes of a length than fit).
bool BuildHuffman(THuffman& t, const std::uint8_t* counts, const std::uint8_t* values, int total, bool dc) {
    t = THuffman();
    std::copy(values, values + total, t.Values);
    if (dc)
        for (int i = 0; i < total; ++i)
            if (values[i] > 15) return false;
    std::int32_t code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
        const int n = counts[len - 1];
        t.ValOffset[len] = k - code;
        t.MaxCode[len] = n ? code + n - 1 : -1;
        k += n;
        code += n;
        if (code >= (std::int32_t(1) << len)) return false;  // the all-ones code is no code
        code <<= 1;
    }
    t.MaxCode[17] = 0x7fffffff;  // ends the search for a longer code
    for (std::uint32_t i = 0; i < (1u << LookupBits); ++i) {
        const auto [len, sym] = CodeIn(t, i, 0, LookupBits);
        if (len == 0) continue;
        if (dc) {
            t.Lookup[i] = std::uint32_t(len | (sym << 5));
            continue;
        }
        const int skip1 = len + (sym & 15);
        const int advance1 = Advance(sym);
        int skipAll = skip1;
        int advanceAll = advance1;
        int advanceBefore = 0;
        if (skip1 <= LookupBits) {
            int last = advance1;
            while (last != 64) {
                const auto [l, s] = CodeIn(t, i, skipAll, LookupBits);
                if (l == 0 || skipAll + l + (s & 15) > LookupBits) break;
                advanceBefore = advanceAll;
                last = Advance(s);
                skipAll += l + (s & 15);
                advanceAll += last;
            }
        } else {
            skipAll = skip1;
        }
        t.Lookup[i] = std::uint32_t(skip1) | std::uint32_t(advance1) << 5 | std::uint32_t(skipAll) << 12 |
                      std::uint32_t(std::min(advanceAll, 127)) << 17 |
                      std::uint32_t(std::min(advanceBefore, 127)) << 24;
    }
    t.Defined = true;
    return true;
}

// Reads the entropy-coded bits of one restart interval, the stuffed zero
// bytes already taken out.
struct TBits {
    const std::uint8_t* Next;
    std::uint64_t Buffer = 0;  // the bits not yet used, from the top
    int Count = 0;             // how many of Buffer's bits are valid

    explicit TBits(const std::uint8_t* start) : Next(start) {}

    // Leaves 56 or more valid bits.
    void Fill() {
        Buffer |= Be64(Next) >> Count;
        Next += (63 - Count) >> 3;
        Count |= 56;
    }
    void Drop(int n) {
        Buffer <<= n;
        Count -= n;
    }
    // The entry of the code at the top of the buffer, as the lookup has it;
    // 0 when no code of the table starts there.
    std::uint32_t Decode(const THuffman& t, bool dc) const {
        const std::uint32_t e = t.Lookup[Buffer >> (64 - LookupBits)];
        if (e) return e;
        int len = LookupBits + 1;
        std::int32_t code = std::int32_t(Buffer >> (64 - len));
        while (code > t.MaxCode[len]) {
            ++len;
            code = std::int32_t(Buffer >> (64 - len));
        }
        if (len > 16) return 0;
        const int sym = t.Values[std::uint8_t(t.ValOffset[len] + code)];
        if (dc) return std::uint32_t(len | (sym << 5));
        const std::uint32_t skip = std::uint32_t(len + (sym & 15));
        const std::uint32_t advance = std::uint32_t(Advance(sym));
        return skip | advance << 5 | skip << 12 | advance << 17;
    }
    qsizetype BitsUsed(const std::uint8_t* start) const { return (Next - start) * 8 - Count; }
};

std::uint8_t Clamp(int v) { return std::uint8_t(std::clamp(v, 0, 255)); }

// Working memory kept from one picture to the next on each thread: a list
// decodes hundreds of pictures, and fresh memory for each costs the system's
// page faults for every one. A large picture's is given back after it.
struct TScratch {
    std::vector<std::uint8_t> Clean;
    std::vector<std::uint8_t> Plane[3];
    std::vector<QRgb> Pixels;
    static constexpr size_t KeptBytes = size_t(4) << 20;
    ~TScratch() = default;
    void GiveBackLarge() {
        size_t bytes = Clean.capacity() + Pixels.capacity() * sizeof(QRgb);
        for (const auto& p : Plane) bytes += p.capacity();
        if (bytes <= KeptBytes) return;
        *this = TScratch();
    }
};

// Gives back a large picture's memory however Decode leaves.
struct TScratchUse {
    TScratch& S;
    ~TScratchUse() { S.GiveBackLarge(); }
};

}  // namespace

TJpegEighth::TJpegEighth(QByteArrayView jpeg) : FData(jpeg) { FReadable = ReadHeaders(); }

bool TJpegEighth::ReadHeaders() {
    const auto* d = reinterpret_cast<const std::uint8_t*>(FData.data());
    const qsizetype n = FData.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    FTables.assign(8, THuffman());
    bool frame = false;
    bool jfif = false;
    int adobe = -1;  // the Adobe marker's colour transform, -1 without one
    qsizetype pos = 2;
    for (;;) {
        if (pos >= n || d[pos] != 0xFF) return false;
        while (pos < n && d[pos] == 0xFF) ++pos;
        if (pos >= n) return false;
        const int marker = d[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0x00) return false;
        if (pos + 2 > n) return false;
        const int len = Be16(d + pos);
        if (len < 2 || pos + len > n) return false;
        const std::uint8_t* s = d + pos + 2;
        const int sl = len - 2;
        pos += len;
        switch (marker) {
        case 0xC0:
        case 0xC1: {  // baseline, extended sequential
            if (frame || sl < 6 || s[0] != 8) return false;
            FHeight = Be16(s + 1);
            FWidth = Be16(s + 3);
            FComponents = s[5];
            if (FWidth <= 0 || FHeight <= 0) return false;
            if ((FComponents != 1 && FComponents != 3) || sl != 6 + 3 * FComponents) return false;
            for (int c = 0; c < FComponents; ++c) {
                TComponent& comp = FComp[c];
                comp.Id = s[6 + 3 * c];
                comp.H = s[7 + 3 * c] >> 4;
                comp.V = s[7 + 3 * c] & 15;
                comp.Quant = s[8 + 3 * c];
                if (comp.H < 1 || comp.H > 4 || comp.V < 1 || comp.V > 4 || comp.Quant > 3) return false;
            }
            frame = true;
            break;
        }
        case 0xC4: {  // Huffman tables
            int i = 0;
            while (i < sl) {
                if (i + 17 > sl) return false;
                const int cls = s[i] >> 4;
                const int id = s[i] & 15;
                if (cls > 1 || id > 3) return false;
                int total = 0;
                for (int l = 0; l < 16; ++l) total += s[i + 1 + l];
                if (total > 256 || i + 17 + total > sl) return false;
                if (!BuildHuffman(FTables[cls * 4 + id], s + i + 1, s + i + 17, total, cls == 0)) return false;
                i += 17 + total;
            }
            break;
        }
        case 0xDB: {  // quantization tables: only each one's first value, the DC's, counts here
            int i = 0;
            while (i < sl) {
                const int precision = s[i] >> 4;
                const int id = s[i] & 15;
                if (precision > 1 || id > 3) return false;
                const int size = precision ? 128 : 64;
                if (i + 1 + size > sl) return false;
                FDcQuant[id] = precision ? Be16(s + i + 1) : s[i + 1];
                FQuantSet[id] = true;
                i += 1 + size;
            }
            break;
        }
        case 0xDD:  // restart interval
            if (sl != 2) return false;
            FRestartInterval = Be16(s);
            break;
        case 0xE0:
            if (sl >= 5 && std::memcmp(s, "JFIF\0", 5) == 0) jfif = true;
            break;
        case 0xEE:
            if (sl >= 12 && std::memcmp(s, "Adobe", 5) == 0) adobe = s[11];
            break;
        case 0xDA: {  // the scan: it must hold every component of the frame
            if (!frame || sl < 1) return false;
            const int ns = s[0];
            if (ns != FComponents || sl != 4 + 2 * ns) return false;
            for (int c = 0; c < ns; ++c) {
                // In the frame's order, as a scan lists them.
                if (s[1 + 2 * c] != FComp[c].Id) return false;
                FComp[c].DcTable = s[2 + 2 * c] >> 4;
                FComp[c].AcTable = s[2 + 2 * c] & 15;
                if (FComp[c].DcTable > 3 || FComp[c].AcTable > 3) return false;
                if (!FTables[FComp[c].DcTable].Defined || !FTables[4 + FComp[c].AcTable].Defined) return false;
                if (!FQuantSet[FComp[c].Quant]) return false;
            }
            const std::uint8_t* t = s + 1 + 2 * ns;
            if (t[0] != 0 || t[1] != 63 || t[2] != 0) return false;
            if (FComponents == 3) {
                // As the general reader decides: a JFIF file is YCbCr, else
                // the Adobe marker tells, else the component ids "R", "G", "B".
                if (jfif)
                    FRgb = false;
                else if (adobe >= 0)
                    FRgb = adobe == 0;
                else
                    FRgb = FComp[0].Id == 'R' && FComp[1].Id == 'G' && FComp[2].Id == 'B';
            }
            // Every block takes at least two bits of the scan (its average's
            // code and the code that ends it): headers that promise more
            // blocks than the rest of the file can hold are damaged or
            // hostile, and the general reader, which limits what it
            // allocates, gets the file rather than this reader sizing its
            // planes from the headers alone.
            const TGrid grid = Grid();
            qint64 blocks = 0;
            for (int c = 0; c < FComponents; ++c)
                blocks += qint64(grid.McuAcross) * grid.Units[c][0] * grid.McuDown * grid.Units[c][1];
            if (blocks > 4 * qint64(FData.size() - pos)) return false;
            FScanStart = pos;
            return true;
        }
        default:
            if (marker >= 0xC0 && marker <= 0xCF) return false;  // another coding process
            break;
        }
    }
}

TJpegEighth::TGrid TJpegEighth::Grid() const {
    // Blocks of each component: all of an MCU's, or one each for a single
    // component, whose blocks run over the picture alone.
    TGrid g;
    for (int c = 0; c < FComponents; ++c) {
        g.HMax = std::max(g.HMax, FComp[c].H);
        g.VMax = std::max(g.VMax, FComp[c].V);
    }
    if (FComponents == 1) {
        g.McuAcross = (FWidth + 7) / 8;
        g.McuDown = (FHeight + 7) / 8;
        g.Units[0][0] = g.Units[0][1] = 1;
    } else {
        g.McuAcross = (FWidth + 8 * g.HMax - 1) / (8 * g.HMax);
        g.McuDown = (FHeight + 8 * g.VMax - 1) / (8 * g.VMax);
        for (int c = 0; c < FComponents; ++c) {
            g.Units[c][0] = FComp[c].H;
            g.Units[c][1] = FComp[c].V;
        }
    }
    return g;
}

QImage TJpegEighth::Decode(QSize scaledSize) const {
    if (!FReadable) return QImage();
    thread_local TScratch scratch;
    TScratchUse use{scratch};
    const auto* d = reinterpret_cast<const std::uint8_t*>(FData.data());
    const qsizetype n = FData.size();

    // The entropy-coded data with the stuffed zeros taken out; each restart
    // marker ends a piece.
    scratch.Clean.resize(size_t(n - FScanStart + Padding));
    auto* out = scratch.Clean.data();
    qsizetype used = 0;
    std::vector<qsizetype> pieceEnds;
    qsizetype pos = FScanStart;
    for (;;) {
        const void* ff = pos < n ? std::memchr(d + pos, 0xFF, size_t(n - pos)) : nullptr;
        const qsizetype run = ff ? static_cast<const std::uint8_t*>(ff) - (d + pos) : n - pos;
        std::memcpy(out + used, d + pos, size_t(run));
        used += run;
        pos += run;
        if (!ff) break;  // no end marker: the data stop here
        qsizetype m = pos + 1;
        while (m < n && d[m] == 0xFF) ++m;  // fill bytes
        if (m >= n) break;
        if (d[m] == 0x00) {
            out[used++] = 0xFF;
            pos = m + 1;
        } else if (d[m] >= 0xD0 && d[m] <= 0xD7) {
            pieceEnds.push_back(used);
            pos = m + 1;
        } else {
            break;  // the end of the scan
        }
    }
    pieceEnds.push_back(used);
    std::memset(out + used, 0, size_t(Padding));

    const TGrid grid = Grid();
    const int hMax = grid.HMax;
    const int vMax = grid.VMax;
    const int mcuAcross = grid.McuAcross;
    const int mcuDown = grid.McuDown;
    const auto& units = grid.Units;
    int blocksAcross[3];
    int blocksDown[3];
    std::vector<std::uint8_t>* plane = scratch.Plane;  // every block is written below
    for (int c = 0; c < FComponents; ++c) {
        blocksAcross[c] = mcuAcross * units[c][0];
        blocksDown[c] = mcuDown * units[c][1];
        plane[c].resize(size_t(blocksAcross[c]) * size_t(blocksDown[c]));
    }

    const THuffman* dcTable[3];
    const THuffman* acTable[3];
    int quant[3];
    for (int c = 0; c < FComponents; ++c) {
        dcTable[c] = &FTables[FComp[c].DcTable];
        acTable[c] = &FTables[4 + FComp[c].AcTable];
        quant[c] = FDcQuant[FComp[c].Quant];
    }

    const qsizetype mcuCount = qsizetype(mcuAcross) * mcuDown;
    const qsizetype interval = FRestartInterval > 0 ? FRestartInterval : mcuCount;
    if ((mcuCount + interval - 1) / interval > qsizetype(pieceEnds.size())) return QImage();  // truncated
    qsizetype mcu = 0;
    for (size_t piece = 0; mcu < mcuCount; ++piece) {
        const std::uint8_t* start = out + (piece ? pieceEnds[piece - 1] : 0);
        const qsizetype pieceBits = (out + pieceEnds[piece] - start) * 8;
        TBits bits(start);
        std::int32_t pred[3] = {0, 0, 0};
        const qsizetype stop = std::min(mcuCount, mcu + interval);
        for (; mcu < stop; ++mcu) {
            const int mx = int(mcu % mcuAcross);
            const int my = int(mcu / mcuAcross);
            for (int c = 0; c < FComponents; ++c) {
                for (int v = 0; v < units[c][1]; ++v) {
                    for (int h = 0; h < units[c][0]; ++h) {
                        bits.Fill();
                        const std::uint32_t e = bits.Decode(*dcTable[c], true);
                        if (!e) return QImage();
                        bits.Drop(int(e & 31));
                        const int size = int(e >> 5);
                        if (size) {
                            std::int32_t value = std::int32_t(bits.Buffer >> (64 - size));
                            bits.Drop(size);
                            if (value < (1 << (size - 1))) value -= (1 << size) - 1;
                            pred[c] = std::int32_t(std::uint32_t(pred[c]) + std::uint32_t(value));
                        }
                        for (int k = 1; k < 64;) {
                            bits.Fill();
                            const std::uint32_t a = bits.Decode(*acTable[c], false);
                            if (!a) return QImage();
                            // All the codes the entry holds, unless the block
                            // ends before its last one.
                            if (k + int(a >> 24) < 64) {
                                bits.Drop(int((a >> 12) & 31));
                                k += int((a >> 17) & 127);
                            } else {
                                bits.Drop(int(a & 31));
                                k += int((a >> 5) & 127);
                            }
                        }
                        if (bits.Next > start + pieceBits / 8 + Padding / 2) return QImage();
                        // The block's average, as a reduced decode gives it:
                        // the dequantized DC over 8, rounded, plus 128.
                        const int dc = std::int16_t(pred[c]) * quant[c];
                        const int x = mx * units[c][0] + h;
                        const int y = my * units[c][1] + v;
                        plane[c][size_t(y) * size_t(blocksAcross[c]) + size_t(x)] = Clamp(((dc + 4) >> 3) + 128);
                    }
                }
            }
        }
        if (bits.BitsUsed(start) > pieceBits) return QImage();  // ran past the data
    }

    const QSize size = EighthSize();
    scratch.Pixels.resize(size_t(size.width()) * size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = &scratch.Pixels[size_t(y) * size_t(size.width())];
        if (FComponents == 1) {
            const std::uint8_t* g = &plane[0][size_t(y) * size_t(blocksAcross[0])];
            for (int x = 0; x < size.width(); ++x) line[x] = qRgb(g[x], g[x], g[x]);
            continue;
        }
        const std::uint8_t* row[3];
        for (int c = 0; c < 3; ++c)
            row[c] = &plane[c][size_t(y * FComp[c].V / vMax) * size_t(blocksAcross[c])];
        for (int x = 0; x < size.width(); ++x) {
            const int a = row[0][x * FComp[0].H / hMax];
            const int b = row[1][x * FComp[1].H / hMax];
            const int r = row[2][x * FComp[2].H / hMax];
            if (FRgb) {
                line[x] = qRgb(a, b, r);
            } else {
                // YCbCr to RGB in 16-bit fixed point.
                const int cb = b - 128;
                const int cr = r - 128;
                line[x] = qRgb(Clamp(a + ((91881 * cr + 32768) >> 16)),
                               Clamp(a + ((-22554 * cb - 46802 * cr + 32768) >> 16)),
                               Clamp(a + ((116130 * cb + 32768) >> 16)));
            }
        }
    }
    const QImage eighth(reinterpret_cast<const uchar*>(scratch.Pixels.data()), size.width(), size.height(),
                        qsizetype(size.width()) * 4, QImage::Format_RGB32);
    if (!scaledSize.isValid() || scaledSize == size) return eighth.copy();
    return eighth.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
