/*
 * Tests the logic behind the results and statistics tables. Texts are ordered by code point and
 * sorted stably. Header clicks flip the sort direction. A grid row is traced back to its result.
 * Attempts are grouped into statistics rows with locale-dependent numbers. The grid is exported as
 * CSV. Helpers build results, read a column of data rows, and parse the written CSV back. The
 * fixture tests share one TStatTable, which each test enters through ShowResultsView or
 * ShowStatisticsView before clicking headers or refilling.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "quiz/ResultsLogic.h"
#include "storage/StorageError.h"

namespace {

// The Russian locale writes a comma as the decimal separator and the C locale a point, so the same
// group gives "3,50" in one and "3.50" in the other.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale Plain = QLocale::c();

// The file name is built from the end time alone, so two results with the same end time get the
// same FileName; tests that need to tell rows apart go by their texts.
TVictorinaFile Result(const QString& name, const QString& cls, const QString& group, const QString& quiz,
                      const QString& end, int minutes, int questions, int good) {
    TVictorinaFile f;
    f.FileName = QStringLiteral("/r/") + end + QStringLiteral(".sv");
    f.StudentName = name;
    f.StudentClass = cls;
    f.StudentGroup = group;
    f.TemaPodtema = quiz;
    f.EndTime = end;
    f.TimeVictorina = minutes;
    f.QuestionCount = questions;
    f.GoodAnswerCount = good;
    return f;
}

TVictorinaResults Results(const QList<TVictorinaFile>& files) {
    TVictorinaResults r;
    r.VictorinaFiles = files;
    return r;
}

// Rows() holds the data rows only: the header is row 0 for Cell and FindResult, while Rows()[0] is
// the first result.
QStringList Column(const TStatTable& t, int column) {
    QStringList out;
    for (const TStatRow& row : t.Rows()) out << row[column];
    return out;
}

// Reduces a comparison to -1, 0 or 1, because CompareCodePoints only promises the sign; for v =
// -7, (false) - (true) gives -1.
int Sign(int v) { return (v > 0) - (v < 0); }

// ---- text order -----------------------------------------------------------------------

TEST(ResultsOrder, ComparesCodePointsCaseSensitiveNumbersAsText) {
    // A code point above U+FFFF is a surrogate pair in UTF-16, so comparing UTF-16 units would put
    // it before U+E000..U+FFFF; the cases expect it after them instead.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct {
        QString a, b;
        int sign;
    } cases[] = {
        {"10 / 12", "3 / 5", -1},
        {"3 / 5", "9 / 12", -1},
        {"12", "3", -1},
        {"Z", "a", -1},
        {QStringLiteral("Б"), QStringLiteral("б"), -1},
        {QStringLiteral("Ё"), QStringLiteral("А"), -1},
        {"ab", "abc", -1},
        {"", "a", -1},
        {QStringLiteral("Петя"), QStringLiteral("Петя"), 0},
        // above U+FFFF: after U+E000..U+FFFF, as in UTF-8 byte order
        {QString(QChar(0xFFFD)), emoji, -1},
        {QString(QChar(0xE000)) + "x", emoji, -1},
        {QStringLiteral("Я"), emoji, -1},
    };
    // Each pair is checked both ways, for antisymmetry, and against a byte comparison of the UTF-8
    // encodings, whose order is code point order.
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareCodePoints(c.a, c.b)), c.sign) << c.a.toStdString() << " vs " << c.b.toStdString();
        EXPECT_EQ(Sign(CompareCodePoints(c.b, c.a)), -c.sign) << c.b.toStdString() << " vs " << c.a.toStdString();
        EXPECT_EQ(Sign(CompareCodePoints(c.a, c.b)), Sign(c.a.toUtf8().compare(c.b.toUtf8())));
    }
}

// Column 5 holds "right / questions" as text, so "10 / 12" comes before "3 / 5" because '1' < '3';
// descending reverses this.
TEST(ResultsOrder, SortsColumnTextsAsText) {
    QList<TStatRow> rows;
    for (const QString& s : {QStringLiteral("3 / 5"), QStringLiteral("10 / 12"), QStringLiteral("9 / 12")})
        rows << TStatRow{"", "", "", "", "", s, ""};
    SortStatResults(rows, 5, true);
    EXPECT_EQ(rows[0][5], "10 / 12");
    EXPECT_EQ(rows[1][5], "3 / 5");
    EXPECT_EQ(rows[2][5], "9 / 12");
    SortStatResults(rows, 5, false);
    EXPECT_EQ(rows[0][5], "9 / 12");
    EXPECT_EQ(rows[2][5], "10 / 12");

    // a text above U+FFFF sorts after U+FFFD, however the others look
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QList<TStatRow> names;
    // One-cell rows sorted on column 0: Latin, then Cyrillic, then U+FFFD, then the code point
    // above U+FFFF.
    for (const QString& s : {emoji, QString(QChar(0xFFFD)), QStringLiteral("я"), QString("z")}) names << TStatRow{s};
    SortStatResults(names, 0, true);
    EXPECT_EQ(names, (QList<TStatRow>{{"z"}, {QStringLiteral("я")}, {QString(QChar(0xFFFD))}, {emoji}}));
}

// ---- results view ---------------------------------------------------------------------

class ResultsViewTest : public ::testing::Test {
protected:
    // Load order: Петя, Аня, Петя, Аня; dates not in load order.
    TVictorinaResults results = Results({
        Result(QStringLiteral("Петя"), QStringLiteral("7А"), "1", QStringLiteral("Физика/Оптика"),
               "2024-03-05 10-00-00", 12, 5, 3),
        Result(QStringLiteral("Аня"), QStringLiteral("7А"), "2", QStringLiteral("Физика/Оптика"),
               "2024-03-04 10-00-00", 3, 12, 10),
        Result(QStringLiteral("Петя"), QStringLiteral("7Б"), "1", QStringLiteral("Физика"),
               "2024-03-06 09-00-00", 7, 12, 9),
        Result(QStringLiteral("Аня"), QStringLiteral("7А"), "2", QStringLiteral("Физика"),
               "2023-12-31 23-59-59", 0, 5, 5),
    });
    // Each test starts from a new table, so a sort column and direction never carry over between
    // tests.
    TStatTable table;
};

TEST_F(ResultsViewTest, ShowsOneRowPerResultWithTheColumnsTexts) {
    table.ShowResultsView(results);
    EXPECT_EQ(table.Caption(), QStringLiteral("Результаты викторин"));
    // One header row plus the four results.
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(0, 0), QStringLiteral("Дата прохождения"));
    // Cell takes the column first and the row second, so this is the header text of the last
    // column.
    EXPECT_EQ(table.Cell(6, 0), QStringLiteral("Время прохождения, мин"));
    // Петя of 7А is the third row: Аня, Аня, Петя (load order among equals)
    EXPECT_EQ(table.Rows()[2], (TStatRow{"2024-03-05 10-00-00", QStringLiteral("Петя"), QStringLiteral("7А"), "1",
                                        QStringLiteral("Физика/Оптика"), "3 / 5", "12"}));
    // A column or row outside the grid yields an empty text rather than failing.
    EXPECT_EQ(table.Cell(7, 1), QString());
    EXPECT_EQ(table.Cell(0, 5), QString());
}

TEST_F(ResultsViewTest, EntersByNameAscendingAndEveryHeaderClickFlipsTheDirection) {
    table.ShowResultsView(results);
    // Entering the results view always sorts by name ascending, whatever was shown before.
    EXPECT_EQ(table.StatColumn, 1);
    EXPECT_TRUE(table.StatSortUp);
    EXPECT_EQ(Column(table, 1), (QStringList{QStringLiteral("Аня"), QStringLiteral("Аня"), QStringLiteral("Петя"),
                                            QStringLiteral("Петя")}));

    table.HeaderClick(0);  // the first click on the date: descending
    EXPECT_EQ(table.StatColumn, 0);
    EXPECT_FALSE(table.StatSortUp);
    EXPECT_EQ(Column(table, 0), (QStringList{"2024-03-06 09-00-00", "2024-03-05 10-00-00", "2024-03-04 10-00-00",
                                            "2023-12-31 23-59-59"}));
    table.HeaderClick(0);  // the second: ascending
    EXPECT_TRUE(table.StatSortUp);
    EXPECT_EQ(Column(table, 0), (QStringList{"2023-12-31 23-59-59", "2024-03-04 10-00-00", "2024-03-05 10-00-00",
                                            "2024-03-06 09-00-00"}));

    // The direction flips on every click even when the column changes: ascending on the date
    // becomes descending on column 5.
    table.HeaderClick(5);  // another column flips too: descending
    EXPECT_FALSE(table.StatSortUp);
    EXPECT_EQ(Column(table, 5), (QStringList{"9 / 12", "5 / 5", "3 / 5", "10 / 12"}));
    table.HeaderClick(5);
    EXPECT_EQ(Column(table, 5), (QStringList{"10 / 12", "3 / 5", "5 / 5", "9 / 12"}));
    // Two clicks on column 6 leave it ascending; minutes are compared as text, so "12" sorts
    // before "3".
    table.HeaderClick(6);
    table.HeaderClick(6);
    EXPECT_EQ(Column(table, 6), (QStringList{"0", "12", "3", "7"}));

    table.HeaderClick(7);  // outside the grid: nothing changes
    EXPECT_EQ(table.StatColumn, 6);
    EXPECT_TRUE(table.StatSortUp);
}

// Every sort takes the rows as they are shown and keeps the order of equal
// texts: a sort by date and then by another column lists each group by date.
TEST_F(ResultsViewTest, EachSortStartsFromTheRowsAsShown) {
    // A marker for "call ShowResultsView again" in the click lists, kept apart from real columns,
    // which are all 0 or more.
    constexpr int Enter = -1;  // the view entered again
    const struct {
        const char* name;
        QList<int> clicks;  // header columns clicked after entering, or Enter
        int removed;        // the result deleted afterwards (-1: none)
        QStringList dates;  // column 0 then, top to bottom
    } cases[] = {
        {"entered: by name, equal names in load order", {}, -1,
         {"2024-03-04 10-00-00", "2023-12-31 23-59-59", "2024-03-05 10-00-00", "2024-03-06 09-00-00"}},
        {"by date descending, then by name", {0, 1}, -1,
         {"2024-03-04 10-00-00", "2023-12-31 23-59-59", "2024-03-06 09-00-00", "2024-03-05 10-00-00"}},
        {"by date descending, then by name descending", {0, 1, 1}, -1,
         {"2024-03-06 09-00-00", "2024-03-05 10-00-00", "2024-03-04 10-00-00", "2023-12-31 23-59-59"}},
        {"by date, then by class: each class by date", {0, 0, 2}, -1,
         {"2024-03-06 09-00-00", "2023-12-31 23-59-59", "2024-03-04 10-00-00", "2024-03-05 10-00-00"}},
        {"by date, then by class both ways", {0, 0, 2, 2}, -1,
         {"2023-12-31 23-59-59", "2024-03-04 10-00-00", "2024-03-05 10-00-00", "2024-03-06 09-00-00"}},
        {"entering again starts from the load order", {0, 1, Enter}, -1,
         {"2024-03-04 10-00-00", "2023-12-31 23-59-59", "2024-03-05 10-00-00", "2024-03-06 09-00-00"}},
        {"a deletion keeps the order of the other rows", {0, 1}, 3,
         {"2024-03-04 10-00-00", "2024-03-06 09-00-00", "2024-03-05 10-00-00"}},
    };
    // Each case works on a copy and enters the view anew, so the earlier cases' clicks and
    // deletions never reach it.
    for (const auto& c : cases) {
        TVictorinaResults shown = results;
        table.ShowResultsView(shown);
        // Tracing case two: date descending gives Петя 03-06, Петя 03-05, Аня 03-04, Аня 2023. The
        // name click flips to ascending and the stable sort keeps each name's dates in that order.
        for (int column : c.clicks) {
            if (column == Enter)
                table.ShowResultsView(shown);
            else
                table.HeaderClick(column);
        }
        // Index 3 is Аня's 2023 result; ShowResults refills the grid without reentering, so the
        // remaining rows keep their sorted order.
        if (c.removed >= 0) {
            shown.VictorinaFiles.removeAt(c.removed);
            table.ShowResults(shown);
        }
        EXPECT_EQ(Column(table, 0), c.dates) << c.name;
    }
}

TEST_F(ResultsViewTest, ARowFindsItsResultByItsTexts) {
    // Class and subgroup swapped between two results: the row must pass each
    // text as what it is.
    results.VictorinaFiles << Result(QStringLiteral("Петя"), "1", QStringLiteral("7А"),
                                     QStringLiteral("Физика/Оптика"), "2024-03-05 10-00-00", 12, 5, 3);
    table.ShowResultsView(results);
    // Data rows run from 1 to RowCount()-1, and each must map to a result whose row texts equal
    // the shown row.
    for (int row = 1; row < table.RowCount(); ++row) {
        const int i = table.FindResult(results, row);
        ASSERT_GE(i, 0) << row;
        EXPECT_EQ(ResultRow(results.VictorinaFiles[i]), table.Rows()[row - 1]) << row;
    }
    // The header row and a row past the end find no result.
    EXPECT_EQ(table.FindResult(results, 0), -1);
    EXPECT_EQ(table.FindResult(results, table.RowCount()), -1);
    EXPECT_EQ(DeleteResultQuestion(results.VictorinaFiles[0]),
              QStringLiteral("Удалить результат викторины \"2024-03-05 10-00-00 Петя\"?"));

    // Statistics rows are groups, not results, so no row leads to a result there.
    table.ShowStatisticsView(results);
    EXPECT_EQ(table.FindResult(results, 1), -1);
}

TEST_F(ResultsViewTest, RefillingAfterADeletionKeepsColumnAndDirection) {
    table.ShowResultsView(results);
    table.HeaderClick(0);
    results.VictorinaFiles.removeAt(2);
    table.ShowResults(results);
    EXPECT_EQ(table.StatColumn, 0);
    EXPECT_FALSE(table.StatSortUp);
    EXPECT_EQ(Column(table, 0), (QStringList{"2024-03-05 10-00-00", "2024-03-04 10-00-00", "2023-12-31 23-59-59"}));
}

TEST(ResultsView, NoResultsShowTheHeaderOnly) {
    TStatTable table;
    table.ShowResultsView(TVictorinaResults());
    // The header stays even without results; the header click and the switch to statistics on an
    // empty grid keep only that row.
    EXPECT_EQ(table.RowCount(), 1);
    table.HeaderClick(0);
    table.ShowStatisticsView(TVictorinaResults());
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Cell(6, 0), QStringLiteral("Количество учеников статистической группы"));
}

TEST(ResultsView, ColumnWidthsAreSharesOfTheGridRoundedHalfToEven) {
    // The numbers fit columns that are shares of the width: 11 and 22 at 110 are a tenth and a
    // fifth. A share of 0.15 gives 16.5 at 110 and 19.5 at 130, which round to the even 16 and 20.
    EXPECT_EQ(StatColWidths(smResults, 110), (QList<int>{16, 22, 11, 11, 22, 11, 11}));
    EXPECT_EQ(StatColWidths(smStatistion, 110), (QList<int>{16, 16, 22, 11, 11, 11, 16}));
    EXPECT_EQ(StatColWidths(smResults, 130), (QList<int>{20, 26, 13, 13, 26, 13, 13}));
}

// ---- statistics -----------------------------------------------------------------------

TEST(Statistics, CountsTheBestAttemptOfAStudentAtAQuizTheEarlierOnATie) {
    const struct {
        int firstGood, secondGood;
        int best, minutes;
    } cases[] = {
        {3, 4, 4, 20},  // the later, better attempt with its own duration
        {4, 4, 4, 10},  // a tie: the earlier attempt
        {4, 3, 4, 10},
    };
    // Two attempts by the same student at the same quiz merge into one student. Right counts 3 and
    // 4 keep the later attempt with its 20 minutes, while a 4-4 tie keeps the earlier one with 10
    // minutes.
    for (const auto& c : cases) {
        const QList<TVictorinaFile> files{
            Result(QStringLiteral("Петя"), QStringLiteral("7А"), "1", "Q", "2024-01-01 10-00-00", 10, 5, c.firstGood),
            Result(QStringLiteral("Петя"), QStringLiteral("7А"), "1", "Q", "2024-01-02 10-00-00", 20, 5, c.secondGood),
        };
        // Grouping by class, subgroup or quiz (by 0, 1, 2) must all merge the two attempts the
        // same way.
        for (int by = 0; by < 3; ++by) {
            const QList<TStatGroup> g = GroupStatResults(files, by);
            ASSERT_EQ(g.size(), 1);
            EXPECT_EQ(g[0].UserCount, 1) << c.firstGood << c.secondGood;
            EXPECT_EQ(g[0].BestGoodAnswer, c.best);
            EXPECT_EQ(g[0].AllGoodAnsver, c.best);
            EXPECT_EQ(g[0].AllTime, c.minutes) << c.firstGood << c.secondGood;
            EXPECT_EQ(g[0].AllQuestions, 5);
        }
    }
}

TEST(Statistics, AttemptsDifferingInAnyKeyCountSeparately) {
    const QString n = QStringLiteral("Петя");
    const QList<TVictorinaFile> files{
        Result(n, "7", "1", "Q", "d1", 1, 5, 1),
        Result(n, "7", "1", "Q", "d2", 1, 6, 1),  // another number of questions
        Result(n, "7", "2", "Q", "d3", 1, 5, 1),  // another subgroup
        Result(n, "8", "1", "Q", "d4", 1, 5, 1),  // another class
        Result(n, "7", "1", "q", "d5", 1, 5, 1),  // another quiz (case counts)
        Result("petya", "7", "1", "Q", "d6", 1, 5, 1),
        Result(n, "7", "1", "Q", "d7", 1, 5, 1),  // the first one again
    };
    // Grouped by quiz, "Q" holds d1 and d7 as one student plus d2, d3, d4 and d6, giving 5. Quiz
    // names are compared case-sensitively, so "q" stands alone.
    const QList<TStatGroup> g = GroupStatResults(files, 2);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].UserCount, 5);  // "Q"
    EXPECT_EQ(g[1].UserCount, 1);  // "q"
}

TEST(Statistics, GroupsOfSeveralShowВсеInTheirOtherColumns) {
    const QList<TVictorinaFile> files{
        Result("A", QStringLiteral("7А"), "1", "Q1", "d1", 10, 5, 3),
        Result("B", QStringLiteral("7А"), "2", "Q2", "d2", 10, 5, 3),
        Result("C", QStringLiteral("8Б"), "1", "Q1", "d3", 10, 5, 3),
        Result("D", QStringLiteral("9В"), "3", "Q3", "d4", 10, 5, 3),
    };
    const QString all = QStringLiteral("Все");
    const struct {
        int by;
        QList<QStringList> rows;  // class, subgroup, quiz; UserCount
    } cases[] = {
        {0,
         {{QStringLiteral("7А"), all, all, "2"},
          {QStringLiteral("8Б"), "1", "Q1", "1"},
          {QStringLiteral("9В"), "3", "Q3", "1"}}},
        {1, {{all, "1", all, "2"}, {QStringLiteral("7А"), "2", "Q2", "1"}, {QStringLiteral("9В"), "3", "Q3", "1"}}},
        {2, {{all, all, "Q1", "2"}, {QStringLiteral("7А"), "2", "Q2", "1"}, {QStringLiteral("9В"), "3", "Q3", "1"}}},
    };
    for (const auto& c : cases) {
        // When grouped by class, 7А gathers A and B, whose subgroups and quizzes differ, so those
        // cells read "Все". The one-member groups show their own texts, and column 6 is the number
        // of students.
        const QList<TStatGroup> g = GroupStatResults(files, c.by);
        QList<QStringList> rows;
        for (const TStatGroup& s : g) {
            const TStatRow r = StatGroupRow(s, Plain);
            rows << QStringList{r[0], r[1], r[2], r[6]};
        }
        EXPECT_EQ(rows, c.rows) << "grouped by " << c.by;
    }
}

TEST(Statistics, NumbersUseTheLocalesDecimalSeparator) {
    const QList<TVictorinaFile> pair{
        Result("A", "7", "1", "Q", "d1", 10, 5, 3),
        Result("B", "7", "1", "Q", "d2", 15, 6, 4),
    };
    const QList<TVictorinaFile> single{Result("A", "7", "1", "Q", "d1", 1234, 5, 4)};
    const QList<TVictorinaFile> thirds{
        Result("A", "7", "1", "Q", "d1", 1, 1, 1),
        Result("B", "7", "1", "Q", "d2", 1, 1, 0),
        Result("C", "7", "1", "Q", "d3", 0, 2, 0),
    };
    const struct {
        QList<TVictorinaFile> files;
        QLocale locale;
        QString average, best, time;
    } cases[] = {
        {pair, Russian, "3,50 / 5,50", "4 / 5,5", "12,50"},
        {pair, Plain, "3.50 / 5.50", "4 / 5.5", "12.50"},
        {single, Russian, "4,00 / 5,00", "4 / 5", "1234,00"},  // no digit grouping
        {thirds, Russian, "0,33 / 1,33", "1 / 1,33333333333333", "0,67"},
    };
    // pair: right answers (3+4)/2 = 3.50 of (5+6)/2 = 5.50 questions, best 4, time (10+15)/2 =
    // 12.50. thirds: 1/3 = 0.33 right of 4/3 = 1.33 questions, and 2/3 minutes = 0.67. The best
    // column writes the question average with its full digits, 1.33333333333333.
    for (const auto& c : cases) {
        const QList<TStatGroup> g = GroupStatResults(c.files, 0);
        ASSERT_EQ(g.size(), 1);
        const TStatRow r = StatGroupRow(g[0], c.locale);
        EXPECT_EQ(r[3], c.average);
        EXPECT_EQ(r[4], c.best);
        EXPECT_EQ(r[5], c.time);
        // Column 6 counts students, and every file here belongs to a different student.
        EXPECT_EQ(r[6], QString::number(c.files.size()));
    }
}

TEST(Statistics, HeaderClicksRegroupOnTheFirstThreeColumnsOnly) {
    const TVictorinaResults results = Results({
        Result("A", QStringLiteral("7А"), "1", "Q1", "d1", 10, 5, 3),
        Result("B", QStringLiteral("8Б"), "1", "Q2", "d2", 12, 6, 4),
    });
    TStatTable table;
    table.Locale = Russian;
    // Statistics enter grouped by the first column: two classes give two rows under the header.
    table.ShowStatisticsView(results);
    EXPECT_EQ(table.Caption(), QStringLiteral("Статистика по результатам викторин"));
    EXPECT_EQ(table.StatColumn, 0);
    EXPECT_EQ(table.RowCount(), 3);
    // Both results are in subgroup "1", so they merge into one row: time (10+12)/2 = 11,00, and
    // class and quiz read "Все".
    table.HeaderClick(1);
    EXPECT_EQ(table.StatColumn, 1);
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Rows()[0], (TStatRow{QStringLiteral("Все"), "1", QStringLiteral("Все"), "3,50 / 5,50",
                                        "4 / 5,5", "11,00", "2"}));
    // Column 4 is not a grouping column, so the grouping and the row count stay as they were.
    table.HeaderClick(4);
    EXPECT_EQ(table.StatColumn, 1);
    EXPECT_EQ(table.RowCount(), 2);
    table.HeaderClick(2);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(Column(table, 2), (QStringList{"Q1", "Q2"}));
}

// ---- CSV ------------------------------------------------------------------------------

// Reads CSV with ";" between cells: quoted cells may hold ";", line breaks
// and doubled quotes. Fails the test on anything malformed.
QList<QStringList> ParseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // quoted means inside quotes now; wasQuoted remembers that the current cell began with a
    // quote, so any text after its closing quote is reported.
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one literal quote, and the second is
            // skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            EXPECT_TRUE(cell.isEmpty() && !wasQuoted) << "quote inside a cell at " << i;
            quoted = wasQuoted = true;
        } else if (c == ';') {
            row << cell;
            cell.clear();
            wasQuoted = false;
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            wasQuoted = false;
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "bare LF at " << i;
            EXPECT_FALSE(wasQuoted) << "text after a closing quote at " << i;
            cell += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated quote";
    // Every written line must end in CR LF, so nothing may be left over after the loop; a last row
    // without it would otherwise be lost from the result.
    EXPECT_TRUE(row.isEmpty() && cell.isEmpty()) << "last line without CR LF";
    return rows;
}

TEST(CsvExport, QuotesOnlyCellsWithQuotesSemicolonsNulsOrLineBreaks) {
    const struct {
        QString cell, written;
    } cases[] = {
        {QStringLiteral("Иванов Петя"), QStringLiteral("Иванов Петя")},
        {"", ""},
        {" a, b\t", " a, b\t"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {QString::fromLatin1("a\0b", 3), QString::fromLatin1("\"a\0b\"", 5)},
        {"a\r\nb", "\"a\r\nb\""},
    };
    // Only cells holding a quote, semicolon, NUL, CR or LF are quoted, and their quotes are
    // doubled. Spaces, commas and tabs pass as they are, and the empty cell stays empty.
    for (const auto& c : cases) EXPECT_EQ(CsvCell(c.cell), c.written);
}

TEST(CsvExport, WritesTheGridAsUtf8LinesEndedByCrLfAndReadsBackCleanly) {
    QTemporaryDir dir;
    const TVictorinaResults results = Results({
        Result(QStringLiteral("Петров; Петя"), QStringLiteral("7А"), "1", QStringLiteral("Физика/Оптика"),
               "2024-03-05 10-00-00", 12, 5, 3),
        Result(QStringLiteral("Аня \"Ася\" Лис"), QStringLiteral("7А"), "2", "Q", "2024-03-04 10-00-00", 3, 12, 10),
    });
    TStatTable table;
    table.ShowResultsView(results);
    const QString file = dir.filePath(StatSaveFileName(table.StatMode, QStringLiteral("Иванов")) + ".csv");
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Результаты викторин_Иванов.csv")));
    table.SaveCsv(file);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The export starts with no UTF-8 byte order mark, and every line break is a CR LF: three
    // lines, the header and two results, with no stray LF.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_TRUE(bytes.contains(QStringLiteral("\r\n2024-03-04 10-00-00;\"Аня \"\"Ася\"\" Лис\";7А;2;Q;10 / 12;3\r\n")
                                   .toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral(";\"Петров; Петя\";").toUtf8()));

    // Parsing the written file gives back the grid exactly, header included. This proves that the
    // name with a semicolon and the doubled quotes survive the round trip.
    EXPECT_EQ(ParseCsv(QString::fromUtf8(bytes)), table.GridRows());
    EXPECT_EQ(CsvSavedMessage(file), QStringLiteral("Файл \"Результаты викторин_Иванов.csv\" сохранен."));

    // The statistics replace the file whole; an empty grid writes the header.
    table.ShowStatisticsView(TVictorinaResults());
    table.SaveCsv(file);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second save overwrites the first, and an empty statistics grid leaves a single header
    // line.
    EXPECT_EQ(ParseCsv(QString::fromUtf8(f.readAll())), (QList<QStringList>{table.Header()}));
    EXPECT_EQ(StatSaveFileName(smStatistion, "X"), QStringLiteral("Статистика по результатам викторин_X"));
}

TEST(CsvExport, AFailedWriteThrowsNamingTheFile) {
    QTemporaryDir dir;
    // A plain file stands where the folder of the target path should be, so the CSV cannot be
    // created.
    QFile blocker(dir.filePath("not a folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = dir.filePath("not a folder/out.csv");
    TStatTable table;
    table.ShowResultsView(TVictorinaResults());
    try {
        table.SaveCsv(file);
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        // The thrown error carries the path that failed, both as its file name and within its
        // message.
        EXPECT_EQ(e.FileName(), file);
        EXPECT_TRUE(e.Message().contains(file));
    }
}

}  // namespace
