/*
 * Turns a results or statistics table into typed rows and saves them as a one-sheet workbook
 * through SaveGridXlsx. StatTypedRows passes each cell's text through Typed, which picks a date or
 * number type from the view mode and the column index and falls back to text when parsing fails.
 * The sheet name follows the mode alone.
 */
#include "quiz/StatXlsx.h"

namespace {

// The results view writes dates as its result files do.
const QString GridDateFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");

// Only four mode and column pairs are typed. A results date must match GridDateFormat exactly. A
// statistics column 5 value is read with the table's locale and kept with 2 decimals, so "12,50"
// under a comma locale becomes 12.5. Integer columns use toInt, so "1 200" stays text.
TGridCell Typed(const QString& text, int statMode, int column, const QLocale& locale) {
    bool ok = false;
    if (statMode == smResults && column == 0) {
        const QDateTime d = QDateTime::fromString(text, GridDateFormat);
        if (d.isValid()) return TGridCell::OfDate(d);
    } else if (statMode == smResults && column == 6) {
        const int n = text.toInt(&ok);
        if (ok) return TGridCell::OfNumber(n, 0);
    } else if (statMode == smStatistion && column == 5) {
        const double n = locale.toDouble(text, &ok);
        if (ok) return TGridCell::OfNumber(n, 2);
    } else if (statMode == smStatistion && column == 6) {
        const int n = text.toInt(&ok);
        if (ok) return TGridCell::OfNumber(n, 0);
    }
    return TGridCell::OfText(text);
}

}  // namespace

QList<TGridCells> StatTypedRows(const TStatTable& table) {
    QList<TGridCells> rows;
    // Visits rows 0 to RowCount()-2, so a RowCount of 1 or less yields no rows.
    for (int i = 0; i + 1 < table.RowCount(); ++i) {
        TGridCells cells;
        const TStatRow& row = table.Row(i);
        // Keeps the column index c so Typed can choose by column. A short row simply gives fewer
        // cells.
        for (int c = 0; c < row.size(); ++c) cells << Typed(row[c], table.StatMode, c, table.Locale);
        rows << cells;
    }
    return rows;
}

QString StatSheetName(int statMode) {
    // Any mode other than smStatistion gets the results sheet name.
    return statMode == smStatistion ? QStringLiteral("Статистика") : QStringLiteral("Результаты");
}

void SaveStatXlsx(const TStatTable& table, const QString& fileName) {
    SaveGridXlsx(fileName, StatSheetName(table.StatMode), table.Header(), StatTypedRows(table));
}

// "Report.XLSX" gives true, while "report.xlsx.csv" gives false.
bool IsXlsxFileName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }
