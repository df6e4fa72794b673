// Slide files: any bytes as a quiz slide file. Beyond the sanitizers: a slide
// that loads saves and loads back equal, the full-path reader gives the same
// record, and a file of another line count leaves the record empty.
#include <QFileInfo>

#include "FuzzSupport.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

const QString T = QStringLiteral("Иванов");
const QString Tema = QStringLiteral("Физика");
const QString Podtema = QStringLiteral("Оптика");

bool SameContent(const TSlide& a, const TSlide& b) {
    return a.SlideType == b.SlideType && a.TypeInteraktiv == b.TypeInteraktiv && a.Text == b.Text &&
           a.Variants == b.Variants && a.GoodAnswer == b.GoodAnswer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz::Check;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Fuzz::Put(QStringLiteral("teacher/%1/%2/%3/Слайд.v").arg(T, Tema, Podtema), bytes);
    const QString path = TSlide::SlidePath(T, Tema, Podtema, QStringLiteral("Слайд"), QStringLiteral(".v"));

    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Text = QStringLiteral("старое");
    bool threw = false;
    try {
        s.LoadFromFile(T, Tema, Podtema, QStringLiteral("Слайд"), QStringLiteral(".v"));
    } catch (const TStorageError& e) {
        threw = true;
        Check(e.FileName() == path, "the error names the slide file", e.FileName());
    }
    Check(s.Name == QStringLiteral("Слайд") && s.Tema == Tema && s.Podtema == Podtema, "place of the record");
    Check(s.FileName == path, "FileName after reading an existing file", s.FileName);

    const QStringList lines = TextFile::SplitLines(bytes);
    if (lines.size() != 13) {
        TSlide empty;
        empty.ClearAndSetType(stVictorina);
        Check(!threw && SameContent(s, empty), "a file of another line count gives an empty record");
        return 0;
    }
    if (threw) return 0;
    Check(s.Text == lines[2], "text is line 3");
    for (int i = 1; i <= 5; ++i) Check(s.Variants[i] == lines[2 + i], "variant lines");

    // The full-path reader agrees with the reader by parts.
    TSlide byPath;
    byPath.ClearAndSetType(stVictorina);
    byPath.LoadFromFile(T, path);
    Check(SameContent(byPath, s) && byPath.Tema == Tema && byPath.Podtema == Podtema &&
              byPath.Name == s.Name && byPath.FileName == path,
          "full-path reader");

    // What was read saves and reads back equal.
    TSlide copy = s;
    copy.SaveToFile(T, Tema, QString(), QStringLiteral("Копия"), QStringLiteral(".v"));
    TSlide back;
    try {
        back.LoadFromFile(T, Tema, QString(), QStringLiteral("Копия"), QStringLiteral(".v"));
    } catch (const TStorageError& e) {
        Check(false, "a saved slide loads back", e.Message());
    }
    Check(SameContent(back, s), "a saved slide loads back equal");
    Check(TextFile::SplitLines(Fuzz::Get(back.FileName)).size() == 13, "a saved slide has 13 lines");
    return 0;
}
