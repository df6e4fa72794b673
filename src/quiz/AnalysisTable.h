#pragma once

// The question analysis as a grid without a window: one row per question
// (and per earlier text of a changed one) of TQuestionAnalysis, its columns'
// texts, the order (the hardest first, then as the teacher sorts by a header
// click, like the results view), the caption, the CSV and workbook rows.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "quiz/GridContent.h"
#include "quiz/QuestionAnalysis.h"
#include "quiz/XlsxGrid.h"

class TAnalysisTable : public TGridContent {
public:
    enum TColumn {
        acNumber,
        acText,
        acAnswered,
        acShareRight,
        acRightVariants,
        acVariantA,  // A..E follow
        acSeconds = acVariantA + 5,
        acDiscrimination,
        acNote,
        acCount
    };

    // Whose decimal separator the figures use; the system's by default.
    QLocale Locale;
    // The column sorted by and the direction: the share right ascending
    // (the hardest first) until a header is clicked.
    int SortColumn = acShareRight;
    bool SortUp = true;

    static QStringList HeaderTexts();
    // Per-cent shares of the grid's width, for a grid gridWidth wide.
    static QList<int> ColumnWidths(int gridWidth);

    // Takes the rows of analysis (their own order: the hardest first), then
    // sorts them as the teacher last did. filter names the quiz, class and
    // subgroup in the caption.
    void Show(const TQuestionAnalysis& analysis, const TAnalysisFilter& filter);
    // The view's state back to the hardest first.
    void ResetSort();
    // A header click, as the results view takes one: that column, the
    // direction flipped on every click, the rows sorted stably as shown.
    // Figures sort as numbers; a question nobody answered has none and
    // stands last either way.
    void HeaderClick(int column);

    // "Анализ вопросов: quiz, class, subgroup", and what it counts.
    QString Caption() const { return FCaption; }
    QString Title() const { return FTitle; }

    int ColumnCount() const override { return acCount; }
    int RowCount() const override { return int(FOrder.size()) + 1; }
    QString Cell(int column, int row) const override;
    THeaderMark HeaderMark(int column) const override;
    bool Highlighted(int column, int row) const override;

    // Data row i (0-based) in shown order: its question and its texts.
    const TQuestionStat& Stat(int i) const { return FStats[FOrder[i]]; }
    QStringList Row(int i) const { return FRows[FOrder[i]]; }
    QList<QStringList> Rows() const;
    // Header row first, then the data rows, as the printout takes them.
    QList<QStringList> GridRows() const;
    // The data rows typed for a workbook: counts, shares, seconds and the
    // index as numbers.
    QList<TGridCells> TypedRows() const;
    void SaveCsv(const QString& fileName) const;
    void SaveXlsx(const QString& fileName) const;

private:
    double Key(int row, int column) const;  // a figure of FRows[row], NaN when none
    QStringList RowTexts(const TQuestionStat& s) const;
    void Sort();

    QList<TQuestionStat> FStats;
    QList<QStringList> FRows;
    QList<int> FOrder;
    QString FCaption;
    QString FTitle;
};

// The note of a question row: the warning of a poorly discriminating
// question and whether its text was changed since.
QString AnalysisNote(const TQuestionStat& s);
inline const QString ChangedQuestionText = QStringLiteral("прежний текст вопроса");
// The letters of the right variants ("AC").
QString RightVariantLetters(const TQuestionStat& s);
// The file name the save dialog proposes.
QString AnalysisSaveFileName(const QString& teacherName);
inline const QString AnalysisCaptionText = QStringLiteral("Анализ вопросов");
