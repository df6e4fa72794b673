#pragma once

#include <QLocale>
#include <QString>
#include <array>

#include "storage/TypesU.h"

// The table of a slide's bar chart: up to nine categories and three series.
// Data[1][2..10] are the category labels, Data[2..4][1] the series names and
// Data[2..4][2..10] the values as number texts. Indices are 1-based like the
// rows and cells of the table editor; element 0 of each dimension is unused.
class TGraph {
public:
    static constexpr int Rows = 4;
    static constexpr int Cells = 10;
    static constexpr int LineCount = 44;

    std::array<std::array<QString, Cells + 1>, Rows + 1> Data;
    TColor ColorLine1 = 0x808000;  // clTeal
    TColor ColorLine2 = 0x008000;  // clGreen
    TColor ColorLine3 = 0x00FFFF;  // clYellow
    TColor ColorBck = 0x808080;    // clGray

    // Back to the defaults: all cells empty, the four colours reset.
    void Clear();

    // Reads a 44-line file; a missing file or another line count leaves the
    // record unchanged. A colour line that is neither a colour name nor an
    // integer throws TStorageError after the cells were taken over.
    void LoadFromFile(const QString& FileName);
    // Writes the 44 lines, creating missing folders; throws TStorageError.
    void SaveToFile(const QString& FileName) const;

    // Turns free text into a number text with the given decimal separator.
    static QString GoodParametrValue(const QString& ParametrValueStr,
                                     const QString& decimalSeparator = QLocale::system().decimalPoint());

    // Colour texts of the file: a colour name when the value has one, else
    // "$" and eight upper-case hexadecimal digits.
    static QString ColorToString(TColor c);
    // Accepts colour names (any letter case), decimal integers and "$" hex.
    static bool StringToColor(const QString& s, TColor* c);
};
