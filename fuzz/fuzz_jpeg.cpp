// Slide pictures read for the catalogue's thumbnails: any bytes as a JPEG
// through the eighth-size reader. Beyond the sanitizers: a readable file's
// eighth is exactly its eighth size or nothing, scaled to a requested size
// it is that size or nothing, and reading twice gives the same picture (the
// reader keeps working memory from one picture to the next).
#include <QImage>
#include <QSize>

#include "FuzzSupport.h"
#include "catalogue/JpegEighth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz::Check;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TJpegEighth reader(bytes);
    const QImage eighth = reader.Decode();
    if (!reader.Readable()) {
        Check(eighth.isNull(), "an unreadable file gives no picture");
        return 0;
    }
    const QSize e = reader.EighthSize();
    Check(e.width() >= 1 && e.height() >= 1, "a readable file has an eighth of at least one pixel");
    if (eighth.isNull()) return 0;
    Check(eighth.size() == e, "the eighth has the eighth size");
    Check(reader.Decode() == eighth, "reading again gives the same picture");
    const QSize wanted((e.width() + 1) / 2, (e.height() + 1) / 2);
    const QImage scaled = reader.Decode(wanted);
    Check(scaled.isNull() || scaled.size() == wanted, "a scaled eighth has the size asked for");
    return 0;
}
