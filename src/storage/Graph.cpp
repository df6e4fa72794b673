/*
 * Reads, writes and resets a chart record kept as a 44-line text file: forty cell lines in row
 * order, then four colour lines. ColorToString writes a colour as a name from WrittenNames or as
 * "$" and eight hex digits. StringToColor reads it back and also accepts the names in
 * ReadOnlyNames and plain or "0x" numbers. LoadFromFile and SaveToFile walk the cells in the same
 * order, so a saved record loads back cell for cell, except that line breaks inside a cell have
 * become spaces. GoodParametrValue does not touch the file; it cleans a typed value into a number
 * text.
 */
#include "storage/Graph.h"

#include <QFileInfo>
#include <utility>

#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

// One entry of a name table; lookups scan it linearly and compare names without regard to letter
// case.
struct NamedColor {
    const char* name;
    TColor value;
};

// The names written to files.
constexpr NamedColor WrittenNames[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},  {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},   {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},
};

// Further names other programs may have written: the special values and the
// system colours (0x80000000 plus the system colour index).
constexpr TColor SysBase = 0x80000000u;
// Only StringToColor consults these; ColorToString never produces them, so a loaded file that used
// one is saved as "$" hex. For example, clBtnFace reads as SysBase + 15 and is written back as
// "$8000000F".
constexpr NamedColor ReadOnlyNames[] = {
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", SysBase + 0},
    {"clBackground", SysBase + 1},
    {"clActiveCaption", SysBase + 2},
    {"clInactiveCaption", SysBase + 3},
    {"clMenu", SysBase + 4},
    {"clWindow", SysBase + 5},
    {"clWindowFrame", SysBase + 6},
    {"clMenuText", SysBase + 7},
    {"clWindowText", SysBase + 8},
    {"clCaptionText", SysBase + 9},
    {"clActiveBorder", SysBase + 10},
    {"clInactiveBorder", SysBase + 11},
    {"clAppWorkspace", SysBase + 12},
    {"clHighlight", SysBase + 13},
    {"clHighlightText", SysBase + 14},
    {"clBtnFace", SysBase + 15},
    {"clBtnShadow", SysBase + 16},
    {"clGrayText", SysBase + 17},
    {"clBtnText", SysBase + 18},
    {"clInactiveCaptionText", SysBase + 19},
    {"clBtnHighlight", SysBase + 20},
    {"cl3DDkShadow", SysBase + 21},
    {"cl3DLight", SysBase + 22},
    {"clInfoText", SysBase + 23},
    {"clInfoBk", SysBase + 24},
    {"clHotLight", SysBase + 26},
    {"clGradientActiveCaption", SysBase + 27},
    {"clGradientInactiveCaption", SysBase + 28},
    {"clMenuHighlight", SysBase + 29},
    {"clMenuBar", SysBase + 30},
    {"clForm", SysBase + 31},
};

}  // namespace

// Cells are emptied, not removed, so every index stays valid. The colours are the same values as
// the member initialisers in the header.
void TGraph::Clear() {
    for (auto& row : Data)
        for (QString& cell : row) cell.clear();
    ColorLine1 = 0x808000;
    ColorLine2 = 0x008000;
    ColorLine3 = 0x00FFFF;
    ColorBck = 0x808080;
}

// The first WrittenNames entry with an equal value wins. Any other value is padded to eight
// digits, so 0x123456 becomes "$00123456".
QString TGraph::ColorToString(TColor c) {
    for (const NamedColor& n : WrittenNames)
        if (n.value == c) return QLatin1String(n.name);
    return QLatin1Char('$') + QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper();
}

// On failure *c is left unchanged, because it is written only on a name match or after the range
// check.
bool TGraph::StringToColor(const QString& s, TColor* c) {
    const QString t = s.trimmed();
    const auto find = [&](const auto& table) {
        for (const NamedColor& n : table) {
            if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
                *c = n.value;
                return true;
            }
        }
        return false;
    };
    // Names are tried before numbers, so a text equal to a name never reaches the number parsers.
    if (find(WrittenNames) || find(ReadOnlyNames)) return true;
    bool ok = false;
    qlonglong v = 0;
    // "$" and "0x" both mean hexadecimal; any other text must be a plain decimal, which may carry
    // a sign.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // A colour is a 32-bit value, stored signed or unsigned by other writers.
    if (!ok || v < INT32_MIN || v > UINT32_MAX) return false;
    *c = static_cast<TColor>(static_cast<std::uint32_t>(v));
    return true;
}

// The whole file is read and its line count checked before any member is changed, so a short or
// long file leaves the record as it was.
void TGraph::LoadFromFile(const QString& FileName) {
    if (!QFileInfo(FileName).isFile()) return;
    const QStringList lines = TextFile::ReadLines(FileName);
    if (lines.size() != LineCount) return;
    // Line n goes to row n / Cells + 1 and cell n % Cells + 1. For example, line index 13 fills
    // Data[2][4], and index 39 fills Data[4][10].
    for (int n = 0; n < Rows * Cells; ++n) Data[n / Cells + 1][n % Cells + 1] = lines[n];
    TColor* colors[] = {&ColorLine1, &ColorLine2, &ColorLine3, &ColorBck};
    // The colours are read in order into the members, so colours before a bad line are already
    // replaced when the error is thrown. The message gives the 1-based line number, 41 to 44.
    for (int i = 0; i < 4; ++i) {
        const QString& text = lines[Rows * Cells + i];
        if (!StringToColor(text, colors[i]))
            throw TStorageError(FileName, QStringLiteral("Строка %1 («%2») не является цветом")
                                              .arg(Rows * Cells + i + 1)
                                              .arg(text));
    }
}

// Lines are built in the same order that LoadFromFile reads them, giving exactly LineCount lines:
// Rows times Cells cells, then four colours.
void TGraph::SaveToFile(const QString& FileName) const {
    QStringList lines;
    lines.reserve(LineCount);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cells; ++c) {
            // A cell is one line: a line break would change the line count and
            // the whole chart would be dropped when read back.
            QString cell = Data[r][c];
            cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
            cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << cell;
        }
    for (TColor c : {ColorLine1, ColorLine2, ColorLine3, ColorBck}) lines << ColorToString(c);
    TextFile::WriteLines(FileName, lines);
}

// Keeps digits, keeps one minus only if nothing has been kept yet, and turns the first "," or "."
// after a digit into decimalSeparator; all other characters are dropped. For example, with ".",
// "-12,5.3 кг" becomes "-12.53", and "x" becomes "0".
QString TGraph::GoodParametrValue(const QString& ParametrValueStr, const QString& decimalSeparator) {
    QString out;
    bool floatflag = false;
    for (QChar ch : ParametrValueStr) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            out += ch;
        } else if (ch == QLatin1Char('-') && out.isEmpty()) {
            out = QStringLiteral("-");
        } else if ((ch == QLatin1Char(',') || ch == QLatin1Char('.')) && !floatflag && !out.isEmpty() &&
                   out != QLatin1String("-")) {
            floatflag = true;
            out += decimalSeparator;
        }
    }
    // A separator with nothing after it is removed, so "7," becomes "7".
    if (!out.isEmpty() && !decimalSeparator.isEmpty() && out.endsWith(decimalSeparator))
        out.chop(decimalSeparator.size());
    if (out.isEmpty() || out == QLatin1String("-")) out = QStringLiteral("0");
    return out;
}
