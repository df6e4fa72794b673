#pragma once

// The teacher's results table and statistics without a window: the rows and
// columns of both views, the sort order of the results view, the grouping of
// the statistics view, the CSV export and the texts shown around them. The
// string grid only shows what TStatTable holds and forwards header clicks.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "controls/Modes.h"
#include "quiz/GridContent.h"
#include "storage/Victorina.h"

// Both views have seven columns.
constexpr int StatColCount = 7;

// One grid row: StatColCount cell texts.
using TStatRow = QStringList;

// Header texts of the view (column 0 first); empty for smNone.
QStringList StatHeader(int statMode);
// Caption of the label above the grid, also the title of the printout.
QString StatCaption(int statMode);
// Column widths for a grid gridWidth wide: per-cent shares of the view,
// rounded half to even (95 per cent in all; the rest stays empty).
QList<int> StatColWidths(int statMode, int gridWidth);

// "right / total" as the results view and the result lookup write it.
QString GoodAnswerText(const TVictorinaFile& f);
// The results view's row of one stored result.
TStatRow ResultRow(const TVictorinaFile& f);

// Text order of the grid: code point by code point (the order of the UTF-8
// bytes), case-sensitive, numbers as text. Negative, zero or positive.
int CompareCodePoints(QStringView a, QStringView b);

// The order of rows sorted by column Column, ascending when up: a stable
// sort, so rows with equal texts keep their order in rows. Returns indices
// into rows.
QList<int> StatSortOrder(const QList<TStatRow>& rows, int Column, bool up);
// The same for the rows shown in the order shown (indices into rows): rows
// with equal texts keep their order in shown.
QList<int> StatSortOrder(const QList<TStatRow>& rows, const QList<int>& shown, int Column, bool up);
// Sorts rows in place the same way.
void SortStatResults(QList<TStatRow>& rows, int Column, bool up);

// One row of the statistics view.
struct TStatGroup {
    QString TemaPodtema;
    QString StudentClass;
    QString StudentGroup;
    int BestGoodAnswer = 0;
    int UserCount = 0;
    int AllTime = 0;
    int AllGoodAnsver = 0;
    int AllQuestions = 0;
};

// The text shared by every group that has several members in a column that
// is not the group's key.
inline const QString StatAll = QStringLiteral("Все");

// Groups the results by class (GroupColumn 0), subgroup (1) or quiz (2),
// in order of creation. Each student counts once per quiz and question
// count, with the best attempt (the earlier one of equal scores). A group
// of several members shows StatAll in its two non-key texts. Other
// GroupColumn values group by class. Linear in the number of results.
QList<TStatGroup> GroupStatResults(const QList<TVictorinaFile>& results, int GroupColumn);
// The statistics view's row of a group; decimals use locale's separator
// (averages as "%.2f", the average question count in the shortest form).
TStatRow StatGroupRow(const TStatGroup& g, const QLocale& locale);

// ---- CSV export ----------------------------------------------------------------

// A cell as written: between double quotes (inner quotes doubled) when it
// holds a double quote, ";", a NUL or a line break; otherwise as it is.
QString CsvCell(const QString& cell);
// The cells joined by ";".
QString CsvLine(const QStringList& cells);
// Writes the header and the rows as a CSV file: UTF-8 without byte-order
// mark, CR LF after every line, replacing the file atomically. Throws
// TStorageError naming the file when it cannot be written.
void SaveStatCsv(const QString& fileName, const QStringList& header, const QList<TStatRow>& rows);
// The report after saving: Файл "name.csv" сохранен.
QString CsvSavedMessage(const QString& fileName);
// The file name proposed by the save dialog (the dialog adds ".csv").
QString StatSaveFileName(int statMode, const QString& teacherName);

// The question before a result is deleted.
QString DeleteResultQuestion(const TVictorinaFile& f);

// ---- the grid's content ----------------------------------------------------------

// What the results grid shows and how a header click changes it. The grid
// reads Cell/RowCount to paint, StatMode/StatColumn/StatSortUp to mark the
// active header, and calls the actions below from its handlers.
class TStatTable : public TGridContent {
public:
    int StatMode = smNone;
    // Results view: the column sorted by; statistics view: the column
    // grouped by (0, 1 or 2).
    int StatColumn = 0;
    // Results view: true = ascending.
    bool StatSortUp = true;
    // Whose decimal separator the statistics use; the system's by default.
    QLocale Locale;

    // Results view sorted by student name ascending (entering the mode and
    // the results tool button).
    void ShowResultsView(const TVictorinaResults& results);
    // Statistics view grouped by class (the statistics tool button).
    void ShowStatisticsView(const TVictorinaResults& results);
    // Refills the current view from results, keeping column and direction
    // (after a deletion); the results view keeps the order of the rows it
    // showed, results new to it following in load order.
    void ShowResults(const TVictorinaResults& results);

    // A click on header cell column. Results view: that column, the
    // direction flipped (on every click, so the first one sorts descending),
    // the rows sorted as they are shown, equal texts keeping their order.
    // Statistics view: columns 0 to 2 regroup, others change nothing.
    void HeaderClick(int column);

    QString Caption() const { return StatCaption(StatMode); }
    QStringList Header() const { return StatHeader(StatMode); }
    // Grid rows: the header and the data rows.
    int RowCount() const override { return int(FOrder.size()) + 1; }
    int ColumnCount() const override { return StatColCount; }
    // The results view marks its sort column with the direction, the
    // statistics view its grouping column.
    THeaderMark HeaderMark(int column) const override;
    // Data row i (0-based) in shown order.
    const TStatRow& Row(int i) const { return FRows[FOrder[i]]; }
    // The data rows in shown order, as a list.
    QList<TStatRow> Rows() const;
    // The text of a grid cell (row 0 is the header); empty outside.
    QString Cell(int column, int row) const override;
    // Header row first, then the data rows, as the printout takes them.
    QList<QStringList> GridRows() const;

    // The loaded result shown in grid row row of the results view, found by
    // the row's texts (the last matching one), or -1 (header, statistics view,
    // no match).
    int FindResult(const TVictorinaResults& results, int row) const;

    // Writes the grid as CSV (see SaveStatCsv).
    void SaveCsv(const QString& fileName) const;

private:
    // The statistics view grouped by StatColumn.
    void Regroup();

    QList<TVictorinaFile> FResults;  // as loaded, shared with the caller's list
    // Results view: one row per result in load order; statistics view: the
    // groups in order of creation.
    QList<TStatRow> FRows;
    QList<int> FOrder;  // the shown order of FRows
    bool FResultRows = false;  // FRows hold FResults' rows, in load order
};
