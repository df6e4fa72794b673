#pragma once

// A grid saved as an Excel workbook (written with libxlsxwriter): one sheet,
// the header row bold and frozen with an autofilter over the table, columns
// as wide as their longest text, dates as dates and numbers as numbers, so a
// spreadsheet sorts and sums them as such.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One cell of a grid, typed.
struct TGridCell {
    enum class TKind { Text, Number, Date };
    TKind Kind = TKind::Text;
    QString Text;
    double Number = 0;
    int Decimals = 0;  // numbers: shown with this many decimals
    QDateTime Date;

    static TGridCell OfText(const QString& text) { return {TKind::Text, text, 0, 0, {}}; }
    static TGridCell OfNumber(double number, int decimals) { return {TKind::Number, {}, number, decimals, {}}; }
    static TGridCell OfDate(const QDateTime& date) { return {TKind::Date, {}, 0, 0, date}; }
};
using TGridCells = QList<TGridCell>;

// How dates show in the workbook.
inline const QString XlsxDateFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");

// The width (in characters, as a spreadsheet counts them) of a column whose
// longest text is longest characters: room for it and a margin, within
// reasonable bounds.
double XlsxColumnWidth(int longest);
// The text a cell shows, as the width of its column counts it.
QString XlsxShownText(const TGridCell& cell);

// Writes the header and rows as the workbook fileName, its one sheet named
// sheetName (cut to the 31 characters a sheet name may have, characters a
// sheet name may not hold replaced). The file is written beside its place
// first and then takes the name in one step, so a failure never leaves half
// a workbook. Throws TStorageError naming the file when it cannot be
// written.
void SaveGridXlsx(const QString& fileName, const QString& sheetName, const QStringList& header,
                  const QList<TGridCells>& rows);
