// Chart tables: any bytes as a ".g" file, and the number cleaning of the table
// editor. Beyond the sanitizers: a table that loads saves and loads back
// equal; a file of another line count leaves the record as it was; a failed
// colour line is one that is neither a colour name nor an integer; cleaned
// numbers are number texts and cleaning them again changes nothing.
#include <QRegularExpression>

#include "FuzzSupport.h"
#include "storage/Graph.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

bool Same(const TGraph& a, const TGraph& b) {
    return a.Data == b.Data && a.ColorLine1 == b.ColorLine1 && a.ColorLine2 == b.ColorLine2 &&
           a.ColorLine3 == b.ColorLine3 && a.ColorBck == b.ColorBck;
}

void CheckNumberCleaning(const QString& text) {
    static const QRegularExpression comma(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    static const QRegularExpression dot(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString c = TGraph::GoodParametrValue(text, QStringLiteral(","));
    Fuzz::Check(comma.match(c).hasMatch(), "a cleaned number is a number text", c);
    Fuzz::Check(TGraph::GoodParametrValue(c, QStringLiteral(",")) == c, "cleaning is idempotent", c);
    const QString d = TGraph::GoodParametrValue(text, QStringLiteral("."));
    Fuzz::Check(dot.match(d).hasMatch(), "a cleaned number is a number text", d);
    Fuzz::Check(QString(c).replace(QLatin1Char(','), QLatin1Char('.')) == d, "separators differ only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz::Check;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = Fuzz::Root() + QStringLiteral("/teacher/T/Тема/Слайд.d.g");
    Fuzz::Put(QStringLiteral("teacher/T/Тема/Слайд.d.g"), bytes);

    TGraph g;
    g.Data[1][1] = QStringLiteral("прежнее");
    g.ColorBck = 0x123456;
    const TGraph before = g;
    bool threw = false;
    try {
        g.LoadFromFile(path);
    } catch (const TStorageError& e) {
        threw = true;
        Check(e.FileName() == path, "the error names the chart file");
    }
    const QStringList lines = TextFile::SplitLines(bytes);
    if (lines.size() <= 64) {
        for (const QString& l : lines) CheckNumberCleaning(l);
    }
    if (lines.size() != TGraph::LineCount) {
        Check(!threw && Same(g, before), "a file of another line count leaves the record");
        return 0;
    }
    for (int n = 0; n < 40; ++n) Check(g.Data[n / 10 + 1][n % 10 + 1] == lines[n], "cells in file order");
    bool colorsOk = true;
    for (int i = 40; i < 44; ++i) {
        TColor c = 0;
        colorsOk = colorsOk && TGraph::StringToColor(lines[i], &c);
    }
    Check(threw == !colorsOk, "a load fails exactly on a colour line that is not a colour");
    if (threw) return 0;

    const QString copy = Fuzz::Root() + QStringLiteral("/teacher/T/Тема/Копия.d.g");
    g.SaveToFile(copy);
    TGraph back;
    try {
        back.LoadFromFile(copy);
    } catch (const TStorageError& e) {
        Check(false, "a saved chart loads back", e.Message());
    }
    Check(Same(back, g), "a saved chart loads back equal");
    return 0;
}
