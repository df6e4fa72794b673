/*
 * Turns quiz result records into the rows of a seven-column table with two modes: one row per
 * attempt (smResults) or one row per group of attempts (smStatistion). TStatTable keeps the loaded
 * results in FResults, their rows in FRows and the shown order as indices into FRows in FOrder.
 * ShowResults rebuilds all three, and HeaderClick either sorts again or regroups. Sorting is a
 * stable sort of one column's text in code point order. Grouping first keeps each student's best
 * attempt per quiz, then sums those attempts by class, subgroup or quiz. Any row set can be
 * written as semicolon-separated CSV.
 */
#include "quiz/ResultsLogic.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

#include "controls/Rounding.h"
#include "storage/TextFile.h"

namespace {

// Joins a count to its total, e.g. 7 right of 10 questions reads "7 / 10".
const QString AnswerSeparator = QStringLiteral(" / ");

// Clamps any column index into 0..StatColCount-1, so an index out of range sorts by the first or
// last column rather than reading past a row.
int ValidColumn(int column) { return qBound(0, column, StatColCount - 1); }

}  // namespace

// Each mode has seven headers, in the column order that ResultRow and StatGroupRow fill; an
// unknown mode gets no headers.
QStringList StatHeader(int statMode) {
    switch (statMode) {
        case smResults:
            return {QStringLiteral("Дата прохождения"),
                    QStringLiteral("ФИО ученика"),
                    QStringLiteral("Класс"),
                    QStringLiteral("Подгруппа"),
                    QStringLiteral("Наименование викторины"),
                    QStringLiteral("Количество правильных ответов"),
                    QStringLiteral("Время прохождения, мин")};
        case smStatistion:
            return {QStringLiteral("Класс"),
                    QStringLiteral("Подгруппа"),
                    QStringLiteral("Наименование викторины"),
                    QStringLiteral("Среднее количество правильных ответов"),
                    QStringLiteral("Лучший результат"),
                    QStringLiteral("Среднее время прохождения викторины, мин"),
                    QStringLiteral("Количество учеников статистической группы")};
        default:
            return {};
    }
}

QString StatCaption(int statMode) {
    return statMode == smResults ? QStringLiteral("Результаты викторин")
                                 : QStringLiteral("Статистика по результатам викторин");
}

// Shares are percents of the grid width and each list sums to 95, so the columns fill 95% of the
// grid; e.g. a width of 600 and a share of 15 give 90. Any mode other than smStatistion uses the
// results shares.
QList<int> StatColWidths(int statMode, int gridWidth) {
    static constexpr std::array<int, StatColCount> results{15, 20, 10, 10, 20, 10, 10};
    static constexpr std::array<int, StatColCount> statistics{15, 15, 20, 10, 10, 10, 15};
    const auto& shares = statMode == smStatistion ? statistics : results;
    QList<int> widths;
    widths.reserve(StatColCount);
    for (int share : shares) widths << RoundHalfEven(double(gridWidth) * share / 100.0);
    return widths;
}

QString GoodAnswerText(const TVictorinaFile& f) {
    return QString::number(f.GoodAnswerCount) + AnswerSeparator + QString::number(f.QuestionCount);
}

// The field order must match the smResults header: FindResult reads columns 0..5 back by these
// positions.
TStatRow ResultRow(const TVictorinaFile& f) {
    return {f.EndTime,      f.StudentName, f.StudentClass,
            f.StudentGroup, f.TemaPodtema, GoodAnswerText(f),
            QString::number(f.TimeVictorina)};
}

// Returns -1, 0 or 1. When one text is a prefix of the other, the shorter sorts first. Otherwise
// only the first differing unit decides.
int CompareCodePoints(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    qsizetype i = 0;
    while (i < n && pa[i] == pb[i]) ++i;
    if (i == n) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    // UTF-16 units order like code points except that surrogates (the code
    // points above U+FFFF) sort below U+E000..U+FFFF; move them above.
    const auto rank = [](char16_t u) -> int {
        if (u >= 0xE000) return u - 0x800;
        if (u >= 0xD800) return u + 0x2000;
        return u;
    };
    return rank(pa[i]) < rank(pb[i]) ? -1 : 1;
}

// Starts from every row in load order.
QList<int> StatSortOrder(const QList<TStatRow>& rows, int Column, bool up) {
    QList<int> loaded(rows.size());
    std::iota(loaded.begin(), loaded.end(), 0);
    return StatSortOrder(rows, loaded, Column, up);
}

// Returns the indices in shown, reordered by the text of one column. A row too short for the
// column counts as empty text. Plain marks texts with no unit at or above U+D800; two such texts
// take the faster unit-by-unit compare, which gives the same order for them.
QList<int> StatSortOrder(const QList<TStatRow>& rows, const QList<int>& shown, int Column, bool up) {
    const int column = ValidColumn(Column);
    struct TKey {
        QStringView Text;
        int Row;
        bool Plain;  // no unit at or above U+D800: UTF-16 order is code point order
    };
    std::vector<TKey> keys;
    keys.reserve(size_t(shown.size()));
    for (int i : shown) {
        const TStatRow& row = rows[i];
        const QStringView text = column < row.size() ? QStringView(row[column]) : QStringView();
        char16_t high = 0;
        for (QChar c : text) high = std::max(high, c.unicode());
        keys.push_back({text, i, high < 0xD800});
    }
    const auto less = [](const TKey& a, const TKey& b) {
        if (a.Plain && b.Plain) return a.Text.compare(b.Text) < 0;
        return CompareCodePoints(a.Text, b.Text) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal text
    // still keep the order they had in shown.
    if (up)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(keys.begin(), keys.end(), [&less](const TKey& a, const TKey& b) { return less(b, a); });
    QList<int> order;
    order.reserve(qsizetype(keys.size()));
    for (const TKey& k : keys) order << k.Row;
    return order;
}

void SortStatResults(QList<TStatRow>& rows, int Column, bool up) {
    const QList<int> order = StatSortOrder(rows, Column, up);
    QList<TStatRow> sorted;
    sorted.reserve(rows.size());
    for (int i : order) sorted << rows[i];
    rows = std::move(sorted);
}

// ---- grouping ------------------------------------------------------------------------

namespace {

// A cheap hash of a text, eight bytes at a step (the keys are local data, so
// no protection against chosen collisions is needed).
size_t HashText(QStringView s, size_t h) {
    // Reads the text as raw bytes, eight bytes (four UTF-16 units) per step; memcpy avoids
    // unaligned loads.
    const char* p = reinterpret_cast<const char*>(s.utf16());
    qsizetype left = s.size() * 2;
    for (; left >= 8; p += 8, left -= 8) {
        quint64 v;
        memcpy(&v, p, 8);
        h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    quint64 tail = 0;
    // The last 0..6 bytes are zero-padded. Folding the length into the top byte keeps texts that
    // differ only by trailing zero units apart.
    memcpy(&tail, p, size_t(left));
    h = (h ^ tail ^ quint64(s.size()) << 56) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 32);
}

// A student's attempts at one quiz with one number of questions count once.
bool SameAttempt(const TVictorinaFile& a, const TVictorinaFile& b) {
    // QuestionCount is part of the key, so the same quiz with a changed number of questions counts
    // as a separate attempt.
    return a.QuestionCount == b.QuestionCount && a.StudentName == b.StudentName &&
           a.StudentGroup == b.StudentGroup && a.StudentClass == b.StudentClass && a.TemaPodtema == b.TemaPodtema;
}

// Hashes exactly the fields SameAttempt compares, so attempts it calls equal always hash alike.
size_t AttemptHash(const TVictorinaFile& f) {
    size_t h = size_t(f.QuestionCount) * 0x9E3779B97F4A7C15ULL;
    h = HashText(f.StudentName, h);
    h = HashText(f.StudentGroup, h);
    h = HashText(f.StudentClass, h);
    return HashText(f.TemaPodtema, h);
}

// The text of a group's key column.
struct TGroupKey {
    QStringView Text;
    bool operator==(const TGroupKey& o) const { return Text == o.Text; }
};

// Lets QHash hash TGroupKey. The key only views a string owned by the results, which must outlive
// the hash.
size_t qHash(const TGroupKey& k, size_t seed = 0) { return HashText(k.Text, seed); }

}  // namespace

QList<TStatGroup> GroupStatResults(const QList<TVictorinaFile>& results, int GroupColumn) {
    // 1. The best attempt of each student at each quiz; the earlier one of
    // equal scores stays.
    // The attempt that counts for each key, keys in order of their first attempt.
    QList<const TVictorinaFile*> best;
    best.reserve(results.size());
    // An open-addressing table of (hash, index into best): small enough to
    // stay in the cache for a year of results.
    struct TSlot {
        size_t Hash = 0;
        qsizetype Index = -1;
    };
    // The capacity is a power of two at least twice the result count, so the table is at most half
    // full and probing always reaches an empty slot; the mask then stands in for a modulo. E.g.
    // 100 results give 256 slots.
    size_t capacity = 16;
    while (capacity < size_t(results.size()) * 2) capacity *= 2;
    const size_t mask = capacity - 1;
    std::vector<TSlot> table(capacity);
    for (const TVictorinaFile& f : results) {
        const size_t h = AttemptHash(f);
        size_t i = h & mask;
        // Linear probing steps past slots held by other attempts. The stored hash is compared
        // first, so the field comparison runs only on likely matches.
        while (table[i].Index >= 0 && !(table[i].Hash == h && SameAttempt(*best[table[i].Index], f)))
            i = (i + 1) & mask;
        if (table[i].Index < 0) {
            table[i] = {h, best.size()};
            best << &f;
        } else if (f.GoodAnswerCount > best[table[i].Index]->GoodAnswerCount) {
            best[table[i].Index] = &f;
        }
    }

    // 2. Groups by the key column, in order of creation.
    const int by = GroupColumn == 1 || GroupColumn == 2 ? GroupColumn : 0;
    const auto keyOf = [by](const TVictorinaFile& f) -> const QString& {
        switch (by) {
            case 1: return f.StudentGroup;
            case 2: return f.TemaPodtema;
            default: return f.StudentClass;
        }
    };
    QList<TStatGroup> groups;
    // Keys view the QStrings inside results, which stay alive for the whole call.
    QHash<TGroupKey, qsizetype> groupIndex;
    for (const TVictorinaFile* counted : best) {
        const TVictorinaFile& f = *counted;
        const QString& key = keyOf(f);
        const auto it = groupIndex.constFind(TGroupKey{key});
        if (it == groupIndex.cend()) {
            groupIndex.insert(TGroupKey{key}, groups.size());
            TStatGroup g;
            // A group of one shows its single attempt's class, subgroup and quiz as they are.
            g.TemaPodtema = f.TemaPodtema;
            g.StudentClass = f.StudentClass;
            g.StudentGroup = f.StudentGroup;
            g.BestGoodAnswer = g.AllGoodAnsver = f.GoodAnswerCount;
            g.AllQuestions = f.QuestionCount;
            g.AllTime = f.TimeVictorina;
            g.UserCount = 1;
            groups << g;
            continue;
        }
        TStatGroup& g = groups[*it];
        if (g.UserCount == 1) {  // its second member: from now on the other texts read "Все"
            if (by != 0) g.StudentClass = StatAll;
            if (by != 1) g.StudentGroup = StatAll;
            if (by != 2) g.TemaPodtema = StatAll;
        }
        g.BestGoodAnswer = std::max(g.BestGoodAnswer, f.GoodAnswerCount);
        g.AllQuestions += f.QuestionCount;
        g.AllGoodAnsver += f.GoodAnswerCount;
        g.AllTime += f.TimeVictorina;
        ++g.UserCount;
    }
    return groups;
}

// Averages are per member; UserCount 0 divides by 1 instead. E.g. 3 members with 20 right of 30
// questions give "6.67 / 10.00", with the locale's decimal mark. The best column uses 'g' so a
// whole average shows "10", not "10.00". Group separators are off, so 1234.5 never gains one.
TStatRow StatGroupRow(const TStatGroup& g, const QLocale& locale) {
    QLocale loc = locale;
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    const double n = g.UserCount > 0 ? double(g.UserCount) : 1.0;
    const auto fixed2 = [&loc](double v) { return loc.toString(v, 'f', 2); };
    return {g.StudentClass,
            g.StudentGroup,
            g.TemaPodtema,
            fixed2(g.AllGoodAnsver / n) + AnswerSeparator + fixed2(g.AllQuestions / n),
            QString::number(g.BestGoodAnswer) + AnswerSeparator + loc.toString(g.AllQuestions / n, 'g', 15),
            fixed2(g.AllTime / n),
            QString::number(g.UserCount)};
}

// ---- CSV -------------------------------------------------------------------------------

QString CsvCell(const QString& cell) {
    // Quotes a cell holding a quote, a semicolon, NUL, CR or LF, and doubles the quotes inside it:
    // a"b becomes "a""b".
    const bool quote = cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char(';')) ||
                       cell.contains(QChar(0)) || cell.contains(QLatin1Char('\r')) ||
                       cell.contains(QLatin1Char('\n'));
    if (!quote) return cell;
    QString out = cell;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString CsvLine(const QStringList& cells) {
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) line += QLatin1Char(';');
        line += CsvCell(cells[i]);
    }
    return line;
}

// Writes the header as the first line, then the rows in the given order.
void SaveStatCsv(const QString& fileName, const QStringList& header, const QList<TStatRow>& rows) {
    QStringList lines;
    lines.reserve(rows.size() + 1);
    lines << CsvLine(header);
    for (const TStatRow& row : rows) lines << CsvLine(row);
    TextFile::WriteLines(fileName, lines);
}

QString CsvSavedMessage(const QString& fileName) {
    // The message names only the file, not its folder.
    return QStringLiteral("Файл \"") + QFileInfo(fileName).fileName() + QStringLiteral("\" сохранен.");
}

QString StatSaveFileName(int statMode, const QString& teacherName) {
    return (statMode == smStatistion ? QStringLiteral("Статистика по результатам викторин_")
                                     : QStringLiteral("Результаты викторин_")) +
           teacherName;
}

QString DeleteResultQuestion(const TVictorinaFile& f) {
    return QStringLiteral("Удалить результат викторины \"") + f.EndTime + QLatin1Char(' ') + f.StudentName +
           QStringLiteral("\"?");
}

// ---- TStatTable ------------------------------------------------------------------------

void TStatTable::ShowResultsView(const TVictorinaResults& results) {
    // Results start sorted ascending by column 1. Clearing FResultRows makes ShowResults ignore
    // the order left from before.
    StatMode = smResults;
    StatColumn = 1;
    StatSortUp = true;
    FResultRows = false;  // a view entered afresh starts from the load order
    ShowResults(results);
}

// Statistics groups by class; StatSortUp is left as it was.
void TStatTable::ShowStatisticsView(const TVictorinaResults& results) {
    StatMode = smStatistion;
    StatColumn = 0;
    ShowResults(results);
}

// The names in shown are collected before FResults is replaced, because FOrder indexes the old
// list. A repeated file name maps to several indices, and each shown occurrence takes the next
// unused one, so duplicates are matched one by one.
void TStatTable::ShowResults(const TVictorinaResults& results) {
    // The results on screen keep the order they are shown in; results new to
    // the view follow them in load order.
    QStringList shown;
    if (FResultRows)
        for (int i : FOrder) shown << FResults[i].FileName;
    FResults = results.VictorinaFiles;
    FRows.clear();
    FOrder.clear();
    FResultRows = false;
    if (StatMode == smResults) {
        FRows.reserve(FResults.size());
        for (const TVictorinaFile& f : FResults) FRows << ResultRow(f);
        FResultRows = true;
        QHash<QString, QList<int>> byFile;
        for (int i = 0; i < FResults.size(); ++i) byFile[FResults[i].FileName] << i;
        QList<bool> taken(FResults.size(), false);
        for (const QString& file : shown) {
            QList<int>& rows = byFile[file];
            if (rows.isEmpty()) continue;  // deleted meanwhile
            taken[rows.first()] = true;
            FOrder << rows.takeFirst();
        }
        for (int i = 0; i < FResults.size(); ++i)
            if (!taken[i]) FOrder << i;
        // The stable sort by the current column starts from the previous shown order, so rows with
        // equal keys keep their relative places.
        FOrder = StatSortOrder(FRows, FOrder, StatColumn, StatSortUp);
    } else if (StatMode == smStatistion) {
        Regroup();
    }
}

void TStatTable::HeaderClick(int column) {
    // In results mode every click flips the direction, including a click on a new column. In
    // statistics mode only columns 0..2 regroup; other clicks do nothing.
    if (column < 0 || column >= StatColCount) return;
    if (StatMode == smResults) {
        StatColumn = column;
        StatSortUp = !StatSortUp;
        // The rows as shown, sorted stably: a sort by date then by class
        // lists each class by date.
        FOrder = StatSortOrder(FRows, FOrder, StatColumn, StatSortUp);
    } else if (StatMode == smStatistion && column <= 2) {
        StatColumn = column;
        Regroup();
    }
}

// Statistics rows keep the order GroupStatResults creates them in and are not sorted.
void TStatTable::Regroup() {
    const QList<TStatGroup> groups = GroupStatResults(FResults, StatColumn);
    FRows.clear();
    FRows.reserve(groups.size());
    for (const TStatGroup& g : groups) FRows << StatGroupRow(g, Locale);
    FOrder.resize(FRows.size());
    std::iota(FOrder.begin(), FOrder.end(), 0);
}

QList<TStatRow> TStatTable::Rows() const {
    QList<TStatRow> rows;
    rows.reserve(FOrder.size());
    for (int i : FOrder) rows << FRows[i];
    return rows;
}

// Row 0 is the header and row n is Row(n-1). value gives an empty string for a column the row
// lacks.
QString TStatTable::Cell(int column, int row) const {
    if (column < 0 || column >= StatColCount || row < 0 || row >= RowCount()) return QString();
    if (row == 0) return Header().value(column);
    return Row(row - 1).value(column);
}

QList<QStringList> TStatTable::GridRows() const {
    QList<QStringList> rows;
    rows.reserve(FRows.size() + 1);
    rows << Header();
    rows << Rows();
    return rows;
}

// Maps a grid row back to its result through ResultRow's columns: quiz 4, name 1, date 0, class 2,
// subgroup 3 and the "right / total" text 5. Returns -1 for the header, a row out of range, or
// statistics mode.
int TStatTable::FindResult(const TVictorinaResults& results, int row) const {
    if (StatMode != smResults || row < 1 || row >= RowCount()) return -1;
    const TStatRow& r = Row(row - 1);
    return results.FindVictorina(r[4], r[1], r[0], r[2], r[3], r[5]);
}

void TStatTable::SaveCsv(const QString& fileName) const { SaveStatCsv(fileName, Header(), Rows()); }

// Only the current column is marked: Group in statistics mode, or an arrow for the direction in
// results mode.
TGridContent::THeaderMark TStatTable::HeaderMark(int column) const {
    if (column != StatColumn) return THeaderMark::None;
    if (StatMode == smStatistion) return THeaderMark::Group;
    return StatSortUp ? THeaderMark::Up : THeaderMark::Down;
}
