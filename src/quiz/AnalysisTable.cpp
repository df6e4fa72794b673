/*
 * Turns a question analysis into the grid model that the stat grid, the printout, the CSV and the
 * workbook read. Show copies the question rows, formats each one once into text cells (FRows) and
 * fills FOrder with their indices, then sorts. The row readers (Cell, Rows, TypedRows, Stat,
 * Highlighted) all go through FOrder, so sorting reorders indices and never the rows themselves.
 * Figure columns sort by numeric keys taken from the stats, with NaN where there is no value; the
 * other columns sort by their text. Row 0 of the grid is the header, and data rows start at 1.
 */
#include "quiz/AnalysisTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "quiz/ResultsLogic.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Figure columns hold numbers: they sort numerically and become number cells in the workbook. All
// five variant columns, acVariantA to acVariantA + 4, count as figures.
bool IsFigure(int column) {
    return column == TAnalysisTable::acNumber || column == TAnalysisTable::acAnswered ||
           column == TAnalysisTable::acShareRight ||
           (column >= TAnalysisTable::acVariantA && column < TAnalysisTable::acVariantA + 5) ||
           column == TAnalysisTable::acSeconds || column == TAnalysisTable::acDiscrimination;
}

}  // namespace

QStringList TAnalysisTable::HeaderTexts() {
    return {QStringLiteral("№"),        QStringLiteral("Вопрос"),           QStringLiteral("Ответили"),
            QStringLiteral("Верно, %"), QStringLiteral("Верный ответ"),     QStringLiteral("A"),
            QStringLiteral("B"),        QStringLiteral("C"),                QStringLiteral("D"),
            QStringLiteral("E"),        QStringLiteral("Время, с"),         QStringLiteral("Различение"),
            QStringLiteral("Замечание")};
}

QList<int> TAnalysisTable::ColumnWidths(int gridWidth) {
    // The shares follow TColumn order and sum to 100. Each width is rounded on its own, so the
    // total may miss gridWidth by a pixel or two. Example: gridWidth 1000 gives the question text
    // 300 pixels.
    static constexpr int shares[acCount] = {4, 30, 7, 7, 7, 4, 4, 4, 4, 4, 7, 8, 10};
    QList<int> widths;
    for (const int share : shares) widths << int(std::lround(double(gridWidth) * share / 100.0));
    return widths;
}

QString RightVariantLetters(const TQuestionStat& s) {
    QString letters;
    // Variants are numbered 1..5 and map to A..E. Example: right answers at 1 and 3 give "AC".
    for (int v = 1; v <= 5; ++v)
        if (s.GoodAnswer[v]) letters += QChar(u'A' + v - 1);
    return letters;
}

QString AnalysisNote(const TQuestionStat& s) {
    QStringList notes;
    // Both notes can apply and are joined with "; ". When neither applies, the note is empty.
    if (s.PoorDiscrimination()) notes << PoorDiscriminationText;
    if (s.Changed) notes << ChangedQuestionText;
    return notes.join(QStringLiteral("; "));
}

QString AnalysisSaveFileName(const QString& teacherName) {
    return AnalysisCaptionText + QLatin1Char('_') + teacherName;
}

QStringList TAnalysisTable::RowTexts(const TQuestionStat& s) const {
    QStringList row;
    row << QString::number(s.Number) << s.Text << QString::number(s.Answered);
    const double share = s.ShareRight();
    // A NaN share means nobody answered, and the cell stays empty. Otherwise the cell holds a
    // whole per cent: 0.666 shows as 67.
    row << (std::isnan(share) ? QString() : QString::number(std::lround(share * 100)));
    row << RightVariantLetters(s);
    for (int v = 1; v <= 5; ++v)
        row << (s.Variants[v].isEmpty() && s.Marks[v] == 0 ? QString() : QString::number(s.Marks[v]));
    const double seconds = s.AverageSeconds();
    // Seconds get one decimal and discrimination two, both formatted in Locale, so TypedRows can
    // parse them back with the same separator.
    row << (std::isnan(seconds) ? QString() : Locale.toString(seconds, 'f', 1));
    row << (s.HasDiscrimination() ? Locale.toString(s.Discrimination, 'f', 2) : QString());
    row << AnalysisNote(s);
    return row;
}

void TAnalysisTable::Show(const TQuestionAnalysis& analysis, const TAnalysisFilter& filter) {
    // FStats, FRows and FOrder are rebuilt together, so each index in FOrder addresses the same
    // question in both lists.
    FStats = analysis.Rows();
    FRows.clear();
    for (const TQuestionStat& s : FStats) FRows << RowTexts(s);
    FOrder.resize(FStats.size());
    std::iota(FOrder.begin(), FOrder.end(), 0);
    // The sort keeps SortColumn and SortUp from before, so a refresh keeps the teacher's last
    // order. The sort is stable and starts from the identity order, so ties keep the analysis's
    // own order.
    Sort();
    QStringList where{filter.TemaPodtema};
    if (!filter.StudentClass.isEmpty()) where << filter.StudentClass;
    if (!filter.StudentGroup.isEmpty()) where << QStringLiteral("подгруппа ") + filter.StudentGroup;
    FTitle = AnalysisCaptionText + QStringLiteral(": ") + where.join(QStringLiteral(", "));
    // Example: quiz "Q", class "7A", no subgroup, 12 attempts with answers and 3 without give
    // "Анализ вопросов: Q, 7A (попыток с ответами: 12, без ответов: 3)".
    FCaption = FTitle + QStringLiteral(" (попыток с ответами: %1").arg(analysis.AttemptsWithAnswers());
    if (analysis.AttemptsWithoutAnswers() > 0)
        FCaption += QStringLiteral(", без ответов: %1").arg(analysis.AttemptsWithoutAnswers());
    FCaption += QLatin1Char(')');
}

void TAnalysisTable::ResetSort() {
    SortColumn = acShareRight;
    SortUp = true;
}

double TAnalysisTable::Key(int row, int column) const {
    const TQuestionStat& s = FStats[row];
    switch (column) {
        case acNumber: return s.Number;
        case acAnswered: return s.Answered;
        case acShareRight: return s.ShareRight();
        case acSeconds: return s.AverageSeconds();
        case acDiscrimination: return s.HasDiscrimination() ? s.Discrimination : NaN;
        // The variant columns map to Marks[1..5]. The text columns have no numeric key.
        default: return column >= acVariantA && column < acVariantA + 5 ? s.Marks[column - acVariantA + 1] : NaN;
    }
}

void TAnalysisTable::Sort() {
    const int c = SortColumn;
    const bool up = SortUp;
    if (IsFigure(c)) {
        // A NaN key sorts after every number in both directions. Two NaNs compare equal, so they
        // keep their relative order.
        std::stable_sort(FOrder.begin(), FOrder.end(), [&](int a, int b) {
            const double ka = Key(a, c), kb = Key(b, c);
            if (std::isnan(ka) || std::isnan(kb)) return !std::isnan(ka) && std::isnan(kb);
            return up ? ka < kb : ka > kb;
        });
    } else {
        std::stable_sort(FOrder.begin(), FOrder.end(), [&](int a, int b) {
            // Text columns compare through CompareCodePoints in the chosen direction.
            const int r = CompareCodePoints(FRows[a][c], FRows[b][c]);
            return up ? r < 0 : r > 0;
        });
    }
}

void TAnalysisTable::HeaderClick(int column) {
    if (column < 0 || column >= acCount) return;
    SortColumn = column;
    // The direction flips on every click, even when the column changes. From the default ascending
    // share, a click on Answered sorts it descending.
    SortUp = !SortUp;
    // The sort starts from the current FOrder, so rows with equal keys keep the previous column's
    // order.
    Sort();
}

QString TAnalysisTable::Cell(int column, int row) const {
    if (column < 0 || column >= acCount) return QString();
    // Row 0 is the header row.
    if (row == 0) return HeaderTexts()[column];
    // Rows past the last data row read as empty.
    if (row < 1 || row > FOrder.size()) return QString();
    return FRows[FOrder[row - 1]][column];
}

TGridContent::THeaderMark TAnalysisTable::HeaderMark(int column) const {
    if (column != SortColumn) return THeaderMark::None;
    return SortUp ? THeaderMark::Up : THeaderMark::Down;
}

bool TAnalysisTable::Highlighted(int column, int row) const {
    // Only variant cells of data rows are highlighted, and only when that variant is a right
    // answer.
    if (column < acVariantA || column >= acVariantA + 5 || row < 1 || row > FOrder.size()) return false;
    return Stat(row - 1).GoodAnswer[column - acVariantA + 1];
}

QList<QStringList> TAnalysisTable::Rows() const {
    QList<QStringList> rows;
    for (const int i : FOrder) rows << FRows[i];
    return rows;
}

QList<QStringList> TAnalysisTable::GridRows() const {
    QList<QStringList> rows{HeaderTexts()};
    rows += Rows();
    return rows;
}

QList<TGridCells> TAnalysisTable::TypedRows() const {
    QList<TGridCells> rows;
    for (const int i : FOrder) {
        TGridCells cells;
        for (int c = 0; c < acCount; ++c) {
            const QString& text = FRows[i][c];
            // Empty figure cells stay empty text instead of becoming zero.
            if (!IsFigure(c) || text.isEmpty()) {
                cells << TGridCell::OfText(text);
                continue;
            }
            const int decimals = c == acSeconds ? 1 : c == acDiscrimination ? 2 : 0;
            // The text is parsed with the same Locale that formatted it, so the decimal separator
            // matches.
            cells << TGridCell::OfNumber(Locale.toDouble(text), decimals);
        }
        rows << cells;
    }
    return rows;
}

void TAnalysisTable::SaveCsv(const QString& fileName) const { SaveStatCsv(fileName, HeaderTexts(), Rows()); }

void TAnalysisTable::SaveXlsx(const QString& fileName) const {
    SaveGridXlsx(fileName, AnalysisCaptionText, HeaderTexts(), TypedRows());
}
