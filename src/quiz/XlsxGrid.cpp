/*
 * Writes a bold header row and typed cell rows to a one-sheet xlsx workbook with libxlsxwriter. It
 * reserves a unique name beside the target, builds the workbook there, and renames it onto
 * fileName only when no write or close error was noted. Every failure removes the temporary file
 * and throws TStorageError. Formats are created once each: bold for the header, one date format,
 * and number formats cached per decimal count. Column widths follow the longest text shown in each
 * column.
 */
#include "quiz/XlsxGrid.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

#include "storage/StorageError.h"

namespace {

// A spreadsheet keeps at most this many characters in a cell.
constexpr int MaxCellChars = 32767;

QString SheetName(const QString& name) {
    QString s = name;
    for (QChar& c : s)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = QLatin1Char('_');
    s = s.left(31).trimmed();
    return s.isEmpty() ? QStringLiteral("Лист1") : s;
}

// Text past the cell limit is cut before the UTF-8 conversion.
QByteArray CellText(const QString& text) { return text.left(MaxCellChars).toUtf8(); }

// 2 decimals give "0.00", while 0 or a negative count gives "0".
QString NumberFormat(int decimals) {
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

}  // namespace

// Three characters widen to 8, 50 to 52, and 100 is capped at 80.
double XlsxColumnWidth(int longest) { return std::clamp(longest + 2, 8, 80); }

QString XlsxShownText(const TGridCell& cell) {
    switch (cell.Kind) {
        case TGridCell::TKind::Number:
            return QString::number(cell.Number, 'f', cell.Decimals);
        case TGridCell::TKind::Date:
            return XlsxDateFormat;  // as long as any date it shows
        case TGridCell::TKind::Text:
            break;
    }
    return cell.Text;
}

void SaveGridXlsx(const QString& fileName, const QString& sheetName, const QStringList& header,
                  const QList<TGridCells>& rows) {
    // Written beside its place under a name of its own, then renamed. The
    // name is found by a temporary file that goes again at once, so the
    // workbook is created as any file of the user is.
    QByteArray tempName;
    {
        // The template makes a unique file next to the target. It is deleted when probe leaves
        // this scope, so only its name is kept. An unwritable directory throws here, before any
        // workbook exists.
        QTemporaryFile probe(fileName + QStringLiteral(".XXXXXX"));
        if (!probe.open())
            throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"), probe.errorString());
        tempName = QFile::encodeName(probe.fileName());
    }
    // Used for every failure after the name is reserved, so a partly written temporary file never
    // stays behind.
    const auto fail = [&fileName, &tempName](const QString& detail = QString()) {
        std::remove(tempName.constData());
        throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"), detail);
    };

    lxw_workbook* book = workbook_new(tempName.constData());
    if (!book) fail();
    const QByteArray sheetUtf8 = SheetName(sheetName).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetUtf8.constData());
    lxw_format* bold = workbook_add_format(book);
    lxw_format* date = workbook_add_format(book);
    // The book is closed before throwing so its handle is released. fail then deletes whatever was
    // written.
    if (!sheet || !bold || !date) {
        workbook_close(book);
        fail();
    }
    format_set_bold(bold);
    format_set_num_format(date, XlsxDateFormat.toUtf8().constData());
    QList<lxw_format*> numberFormats;  // by decimals
    const auto numberFormat = [&](int decimals) {
        // Decimals are clamped to 0..10, and the list is padded with nulls so its index equals the
        // decimal count. A first request for 2 decimals leaves [null, null, format], and later
        // requests for 2 reuse that format.
        decimals = std::clamp(decimals, 0, 10);
        while (numberFormats.size() <= decimals) numberFormats.append(nullptr);
        if (!numberFormats[decimals]) {
            numberFormats[decimals] = workbook_add_format(book);
            format_set_num_format(numberFormats[decimals], NumberFormat(decimals).toUtf8().constData());
        }
        return numberFormats[decimals];
    };

    lxw_error err = LXW_NO_ERROR;
    // Keeps only the first error. Writing goes on, and the error is reported after the book is
    // closed.
    const auto note = [&err](lxw_error e) {
        if (err == LXW_NO_ERROR) err = e;
    };
    // The widest of the header and every row decides the column count, so cells past the header
    // still get a width.
    int columns = int(header.size());
    for (const TGridCells& r : rows) columns = std::max(columns, int(r.size()));
    QList<int> longest(columns, 0);
    for (int c = 0; c < header.size(); ++c) {
        note(worksheet_write_string(sheet, 0, lxw_col_t(c), CellText(header[c]).constData(), bold));
        longest[c] = std::max(longest[c], int(header[c].size()) + 1);  // bold, and the filter's button
    }
    for (int i = 0; i < rows.size(); ++i) {
        // Row 0 is the header, so data row i goes to sheet row i+1.
        const lxw_row_t row = lxw_row_t(i + 1);
        for (int c = 0; c < rows[i].size(); ++c) {
            const TGridCell& cell = rows[i][c];
            const lxw_col_t col = lxw_col_t(c);
            switch (cell.Kind) {
                case TGridCell::TKind::Number:
                    note(worksheet_write_number(sheet, row, col, cell.Number, numberFormat(cell.Decimals)));
                    break;
                case TGridCell::TKind::Date: {
                    const QDate d = cell.Date.date();
                    const QTime t = cell.Date.time();
                    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                    double(t.second()) + t.msec() / 1000.0};
                    note(worksheet_write_datetime(sheet, row, col, &dt, date));
                    break;
                }
                case TGridCell::TKind::Text:
                    // An empty text is an empty cell.
                    if (!cell.Text.isEmpty())
                        note(worksheet_write_string(sheet, row, col, CellText(cell.Text).constData(), nullptr));
                    break;
            }
            // Widths use the shown text, so 12.5 with 2 decimals counts as "12.50", which is 5
            // characters.
            longest[c] = std::max(longest[c], int(XlsxShownText(cell).size()));
        }
    }
    for (int c = 0; c < columns; ++c)
        note(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), XlsxColumnWidth(longest[c]), nullptr));
    if (columns > 0) {
        // Freezes the header row. The filter spans from the header to the last data row across all
        // columns.
        worksheet_freeze_panes(sheet, 1, 0);
        note(worksheet_autofilter(sheet, 0, 0, lxw_row_t(rows.size()), lxw_col_t(columns - 1)));
    }
    // Closed before the error checks so the book is always released. An error noted while writing
    // is reported in preference to a close error.
    const lxw_error closed = workbook_close(book);
    if (err != LXW_NO_ERROR) fail(QString::fromUtf8(lxw_strerror(err)));
    if (closed != LXW_NO_ERROR) fail(QString::fromUtf8(lxw_strerror(closed)));
    // Only a finished workbook takes the target name. A failed rename deletes the temporary file
    // and throws without detail.
    if (std::rename(tempName.constData(), QFile::encodeName(fileName).constData()) != 0) fail();
}
