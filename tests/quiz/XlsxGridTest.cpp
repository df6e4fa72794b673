/*
 * Tests that SaveGridXlsx turns a header and rows of typed cells (dates, numbers with 0 or 2
 * decimals, texts, empties) into a one-sheet workbook, which ReadXlsxBack returns as a JSON object
 * with sheets, freeze, filter, rows and widths. Further tests cover sheet names being made valid,
 * and a failed save throwing TStorageError with the file's name while leaving only what was there
 * before. SaveStatXlsx is checked on both stat table views against the text of GridRows, and
 * IsXlsxFileName on file extensions.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "XlsxReader.h"
#include "quiz/StatXlsx.h"
#include "quiz/XlsxGrid.h"
#include "storage/StorageError.h"

namespace {

// A fixed moment for the date cells; the second row's date is 40 days later, so two different
// dates go through the date format.
const QDateTime When(QDate(2025, 3, 1), QTime(9, 30, 5));

TEST(XlsxGrid, TheWorkbookHoldsTheGridTyped) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("итог.xlsx"));
    // One hundred characters, past the 80-character column cap, so column B's width must be
    // clipped.
    const QString longName = QString(100, QChar(0x0416));  // "ЖЖЖ…", wider than any column may be
    // The second header holds a semicolon and double quotes, which must come back unchanged as
    // plain text.
    const QStringList header = {QStringLiteral("Дата"), QStringLiteral("ФИО; \"ученика\""), QStringLiteral("Мин"),
                                QStringLiteral("Среднее время прохождения"), QStringLiteral("Пусто")};
    // The third row puts a text where the dates are, a text that looks like a formula, a negative
    // number and a value with more decimals than its format shows.
    const QList<TGridCells> rows = {
        {TGridCell::OfDate(When), TGridCell::OfText(QStringLiteral("Петров Пётр")), TGridCell::OfNumber(12, 0),
         TGridCell::OfNumber(3.5, 2), TGridCell::OfText(QString())},
        {TGridCell::OfDate(When.addDays(40)), TGridCell::OfText(longName), TGridCell::OfNumber(0, 0),
         TGridCell::OfNumber(1234.25, 2), TGridCell::OfText(QStringLiteral("x"))},
        {TGridCell::OfText(QStringLiteral("не дата")), TGridCell::OfText(QStringLiteral("=1+1")),
         TGridCell::OfNumber(-3, 0), TGridCell::OfNumber(0.333, 2), TGridCell::OfText(QString())},
    };
    SaveGridXlsx(file, QStringLiteral("Результаты"), header, rows);
    // Only the workbook remains in the folder, so the save leaves no temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("итог.xlsx")});

    const QJsonObject book = ReadXlsxBack(file);
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{QStringLiteral("Результаты")});
    // The freeze at A2 keeps the header row in view; the filter spans the header and the 3 rows
    // over the 5 columns, hence A1:E4.
    EXPECT_EQ(book["freeze"].toString(), QStringLiteral("A2"));
    EXPECT_EQ(book["filter"].toString(), QStringLiteral("A1:E4"));

    const QJsonArray got = book["rows"].toArray();
    // Header plus the 3 rows.
    ASSERT_EQ(got.size(), 4);
    for (int c = 0; c < header.size(); ++c) {
        const QJsonObject h = got[0].toArray()[c].toObject();
        EXPECT_EQ(h["type"].toString(), QStringLiteral("text"));
        EXPECT_EQ(h["value"].toString(), header[c]);
        EXPECT_TRUE(h["bold"].toBool()) << c;
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            const TGridCell& want = rows[r][c];
            const QJsonObject cell = got[r + 1].toArray()[c].toObject();
            switch (want.Kind) {
                case TGridCell::TKind::Date:
                    EXPECT_EQ(cell["type"].toString(), QStringLiteral("date"));
                    EXPECT_EQ(cell["value"].toString(), want.Date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
                    EXPECT_EQ(cell["format"].toString(), XlsxDateFormat);
                    break;
                case TGridCell::TKind::Number:
                    EXPECT_EQ(cell["type"].toString(), QStringLiteral("number"));
                    EXPECT_DOUBLE_EQ(cell["value"].toDouble(), want.Number);
                    EXPECT_EQ(cell["format"].toString(), want.Decimals ? QStringLiteral("0.00") : QStringLiteral("0"));
                    break;
                case TGridCell::TKind::Text:
                    // An empty text is written as an empty cell rather than as a text holding
                    // nothing.
                    if (want.Text.isEmpty()) {
                        EXPECT_EQ(cell["type"].toString(), QStringLiteral("empty"));
                    } else {
                        EXPECT_EQ(cell["type"].toString(), QStringLiteral("text"));
                        EXPECT_EQ(cell["value"].toString(), want.Text);  // "=1+1" too: a text, not a formula
                    }
                    break;
            }
            // Boldness is only asked of cells that were written; the header row alone is bold.
            if (cell["type"].toString() != QStringLiteral("empty")) {
                EXPECT_FALSE(cell["bold"].toBool());
            }
        }
    }
    // Each column fits its longest text (the header's a little wider: bold,
    // with the filter's button), with a small margin, never narrower than 8
    // nor wider than 80 (the stored width adds under one character of
    // padding).
    const QJsonObject widths = book["widths"].toObject();
    const struct {
        const char* column;
        int longest;
    } fit[] = {{"A", int(XlsxDateFormat.size())}, {"B", 100}, {"C", 4}, {"D", int(header[3].size()) + 1}, {"E", 5}};
    for (const auto& f : fit) {
        const double w = widths[QLatin1String(f.column)].toDouble();
        SCOPED_TRACE(f.column);
        // Worked bounds: for B, 100 gives 78 to 81; for C, 4 gives 4 to max(8, 8) + 1 = 9, and the
        // floor of 8 narrows that to 8 to 9.
        EXPECT_GE(w, std::min(f.longest, 78));
        EXPECT_LE(w, std::max(8, std::min(f.longest + 4, 80)) + 1);
        EXPECT_GE(w, 8);
    }
}

// Each expected name is what the given one becomes: the long title cut to 31 characters, each of
// '/', '[', ']' and '?' turned into '_', and an empty name replaced by a default.
TEST(XlsxGrid, SheetNamesAreMadeValid) {
    QTemporaryDir dir;
    const struct {
        QString given;
        QString sheet;
    } cases[] = {
        {QStringLiteral("Статистика по результатам викторин"), QStringLiteral("Статистика по результатам викто")},
        {QStringLiteral("Физика/Оптика [7А]?"), QStringLiteral("Физика_Оптика _7А__")},
        {QString(), QStringLiteral("Лист1")},
    };
    for (const auto& c : cases) {
        // The same path is written again for every case, so each save must replace the workbook
        // already there.
        const QString file = dir.filePath(QStringLiteral("лист.xlsx"));
        SaveGridXlsx(file, c.given, {QStringLiteral("a")}, {});
        const QJsonObject book = ReadXlsxBack(file);
        EXPECT_EQ(book["sheets"].toArray(), QJsonArray{c.sheet}) << c.given.toStdString();
        // With no rows the filter covers the header cell alone.
        EXPECT_EQ(book["filter"].toString(), QStringLiteral("A1"));  // the header alone
    }
}

TEST(XlsxGrid, AWorkbookThatCannotBeWrittenIsSaidAndLeavesNothing) {
    QTemporaryDir dir;
    // A folder taking the workbook's name makes the save fail.
    QDir(dir.path()).mkdir(QStringLiteral("итог.xlsx"));  // a folder in its place
    const QString file = dir.filePath(QStringLiteral("итог.xlsx"));
    try {
        SaveGridXlsx(file, QStringLiteral("s"), {QStringLiteral("a")}, {{TGridCell::OfNumber(1, 0)}});
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), file);
    }
    // Hidden entries are listed too, so a leftover hidden temporary file would also fail the
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("итог.xlsx")});
    try {
        // The parent folder does not exist here, a second way for the save to fail.
        SaveGridXlsx(dir.filePath(QStringLiteral("нет/итог.xlsx")), QStringLiteral("s"), {}, {});
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_TRUE(e.FileName().endsWith(QStringLiteral("нет/итог.xlsx")));
    }
}

// Builds one stored result whose file name is made from its end time; class, group and topic are
// the same for every result.
TVictorinaFile WorkbookResult(const QString& name, const QString& end, int minutes, int questions, int good) {
    TVictorinaFile f;
    f.FileName = QStringLiteral("/r/") + end + QStringLiteral(".sv");
    f.StudentName = name;
    f.StudentClass = QStringLiteral("7А");
    f.StudentGroup = QStringLiteral("1");
    f.TemaPodtema = QStringLiteral("Физика/Оптика");
    f.EndTime = end;
    f.TimeVictorina = minutes;
    f.QuestionCount = questions;
    f.GoodAnswerCount = good;
    return f;
}

// Both views as workbooks: every value the grid shows, the dates as dates and
// the minutes and counts as numbers.
TEST(StatXlsx, BothViewsAreWrittenAsTheGridShowsThem) {
    TVictorinaResults results;
    // The third end time is not a date, so its date cell must stay text; the second name carries a
    // semicolon and quotes.
    results.VictorinaFiles = {WorkbookResult(QStringLiteral("Петров"), QStringLiteral("2025-03-01 09-30-05"), 7, 5, 3),
                              WorkbookResult(QStringLiteral("Иванова; \"А\""), QStringLiteral("2025-03-02 10-00-00"), 12, 6, 4),
                              WorkbookResult(QStringLiteral("Сидоров"), QStringLiteral("испорчено"), 3, 5, 5)};
    QTemporaryDir dir;
    // Each view is built on its own table and written to its own file, named after the mode's
    // number.
    for (const int mode : {int(smResults), int(smStatistion)}) {
        SCOPED_TRACE(mode);
        TStatTable table;
        // The same locale that formats the grid is used below to read its numbers back.
        table.Locale = QLocale(QLocale::Russian, QLocale::Russia);
        if (mode == smResults)
            table.ShowResultsView(results);
        else
            table.ShowStatisticsView(results);
        const QString file = dir.filePath(QStringLiteral("%1.xlsx").arg(mode));
        SaveStatXlsx(table, file);
        const QJsonObject book = ReadXlsxBack(file);
        EXPECT_EQ(book["sheets"].toArray(), QJsonArray{StatSheetName(mode)});
        const QJsonArray rows = book["rows"].toArray();
        const QList<QStringList> grid = table.GridRows();
        ASSERT_EQ(rows.size(), grid.size());
        for (int r = 0; r < grid.size(); ++r)
            for (int c = 0; c < StatColCount; ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
                const QJsonObject cell = rows[r].toArray()[c].toObject();
                const QString text = grid[r][c];
                const QString type = cell["type"].toString();
                // A date cell may only be the results view's first column below the header; the
                // grid shows it with dashes in the time, the cell with colons.
                if (type == QStringLiteral("date")) {
                    EXPECT_TRUE(r > 0 && mode == smResults && c == 0);
                    EXPECT_EQ(QDateTime::fromString(cell["value"].toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                              QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh-mm-ss")));
                } else if (type == QStringLiteral("number")) {
                    // Numbers are expected in column 6 of data rows, or in column 5 of the
                    // statistics view.
                    EXPECT_TRUE((r > 0 && c == 6) || (mode == smStatistion && c == 5));
                    // The cell's number must equal the grid text parsed in the table's locale.
                    EXPECT_DOUBLE_EQ(cell["value"].toDouble(), table.Locale.toDouble(text));
                } else {
                    EXPECT_EQ(cell["value"].toString(), text);
                }
            }
        // The date column's dates, the minutes and the counts are typed.
        for (int r = 1; r < grid.size(); ++r) {
            const QJsonArray row = rows[r].toArray();
            if (mode == smResults) {
                EXPECT_EQ(row[0].toObject()["type"].toString(),
                          grid[r][0] == QStringLiteral("испорчено") ? QStringLiteral("text") : QStringLiteral("date"));
                EXPECT_EQ(row[6].toObject()["type"].toString(), QStringLiteral("number"));
            } else {
                EXPECT_EQ(row[5].toObject()["type"].toString(), QStringLiteral("number"));
                EXPECT_EQ(row[6].toObject()["type"].toString(), QStringLiteral("number"));
            }
        }
    }
}

TEST(StatXlsx, TheChosenFileSaysWhichFormat) {
    // The extension is matched without regard to case, and only the last extension counts:
    // ".xlsx.csv" is not a workbook.
    EXPECT_TRUE(IsXlsxFileName(QStringLiteral("/home/t/итог.xlsx")));
    EXPECT_TRUE(IsXlsxFileName(QStringLiteral("ИТОГ.XLSX")));
    EXPECT_FALSE(IsXlsxFileName(QStringLiteral("итог.csv")));
    EXPECT_FALSE(IsXlsxFileName(QStringLiteral("итог.xlsx.csv")));
}

}  // namespace
