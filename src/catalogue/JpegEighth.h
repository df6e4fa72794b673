#pragma once
// A JPEG picture at an eighth of its size, for thumbnails. Each 8 x 8 block of
// a JPEG carries its average as its first coefficient, so the eighth needs
// nothing but those: the rest of each block is only stepped over, never
// dequantized or transformed. That stepping is most of the work of a reduced
// decode, and this reader does it with larger lookups than a general decoder.
//
// Only the common kind is read here: baseline or extended sequential Huffman
// coding, 8 bits, one scan holding every component, grey or three components
// (YCbCr, or RGB where the file says so). Anything else (progressive, lossless,
// arithmetic coding, CMYK, several scans, damaged data) is left to the general
// image reader: Readable() or Decode() say so.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class TJpegEighth {
public:
    // Reads the headers of the picture in jpeg (the data are not copied: they
    // must outlive this reader).
    explicit TJpegEighth(QByteArrayView jpeg);

    // Whether the headers describe a picture this reader decodes.
    bool Readable() const { return FReadable; }
    // The picture's full size (invalid when not readable).
    QSize PictureSize() const { return QSize(FWidth, FHeight); }
    // The size Decode gives: the full size divided by 8, rounded up.
    QSize EighthSize() const { return QSize((FWidth + 7) / 8, (FHeight + 7) / 8); }

    // The picture at EighthSize(), each pixel the average colour of its 8 x 8
    // block, then scaled smoothly to scaledSize unless that is invalid or the
    // same; RGB32. A null image when the data turn out damaged or truncated,
    // or the picture is not readable.
    QImage Decode(QSize scaledSize = QSize()) const;

    // A Huffman table, with a lookup of the codes up to LookupBits long (0 for
    // a longer code). For a DC table an entry holds the code's length plus 32
    // times the length of the value bits after it. For an AC table it holds,
    // from bit 0: the bits of the first code and its value bits (5 bits), how
    // far that code moves the coefficient index (7 bits, 64 at the block's
    // end), then for as many whole codes with their value bits as fit in the
    // lookup bits: the bits of them all (5 bits), how far they move the index
    // all together (7 bits) and without the last one (7 bits); both capped at
    // 127. The codes of a block are mostly a few bits long with a bit or two of
    // value, so one lookup steps over several.
    static constexpr int LookupBits = 11;
    struct THuffman {
        bool Defined = false;
        std::uint32_t Lookup[1 << LookupBits] = {};
        std::int32_t MaxCode[18] = {};   // per length, the largest code; -1 when none
        std::int32_t ValOffset[18] = {}; // per length, index of its first value minus its first code
        std::uint8_t Values[256] = {};
    };
    struct TComponent {
        int Id = 0;
        int H = 1;
        int V = 1;
        int Quant = 0;
        int DcTable = 0;
        int AcTable = 0;
    };

private:
    bool ReadHeaders();
    // How the scan lays out its blocks: the largest sampling factors, the MCUs
    // across and down, and each component's blocks in one MCU.
    struct TGrid {
        int HMax = 1;
        int VMax = 1;
        int McuAcross = 0;
        int McuDown = 0;
        int Units[3][2] = {};  // across, down
    };
    TGrid Grid() const;

    QByteArrayView FData;
    bool FReadable = false;
    int FWidth = 0;
    int FHeight = 0;
    int FComponents = 0;
    TComponent FComp[3];
    bool FRgb = false;  // three components stored as R, G, B rather than YCbCr
    int FRestartInterval = 0;
    qsizetype FScanStart = 0;  // first byte of the entropy-coded data
    int FDcQuant[4] = {0, 0, 0, 0};
    bool FQuantSet[4] = {false, false, false, false};
    std::vector<THuffman> FTables;  // DC tables 0..3, AC tables 4..7
};
