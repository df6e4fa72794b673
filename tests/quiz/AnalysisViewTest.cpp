// The question analysis and one attempt's review in the results mode, on a
// plain window with its tool column and a lesson (the results view's rig):
// attempts with their answers in a temporary storage root, the scripted
// dialog kit, offscreen painting.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "RunTool.h"
#include "PartsByName.h"
#include "ResultsRig.h"
#include "ScriptedDialogs.h"
#include "StoredAnswers.h"
#include "TempRoot.h"
#include "XlsxReader.h"
#include "controls/Colors.h"
#include "controls/gbutton.h"
#include "quiz/AnalysisView.h"
#include "quiz/AttemptReviewView.h"
#include "quiz/StatGrid.h"
#include "quiz/VictorinaLogic.h"

namespace {

// The quiz path used by most of the stored attempts and looked up in the analysis quiz box.
const char* const Acids = "Химия/Кислоты";

// Three students' attempts at the known quiz, one older result of it without
// answers, and an attempt at another quiz. Students: 0 Петров (7А, 1),
// 1 Сидорова (7Б, 2), 2 Иванов (7А, 1).
class AnalysisViewTest : public ::testing::Test {
protected:
    // The storage root and the scripted dialogs are declared before the rig, so they are built
    // first and outlive it.
    TempRoot root;
    ScopedDialogs dlg;
    TResultsRig rig;
    QWidget& w = rig.Window;
    // Holds the CSV, workbook and PDF files written by the save and print tests.
    QTemporaryDir dir;

    void SetUp() override {
        w.show();
        RegisterResultsPeople(rig.Lesson);
        // The C locale makes numbers print with a dot, which the expected cells such as "10.0" and
        // "0.87" rely on.
        rig.View->Analysis->Table.Locale = QLocale::c();
        // Each attempt stores four answers; the trailing comment is how many are right. The call
        // with false stores an older result of the same quiz without its answers; the last call is
        // for a different quiz.
        StoreKnownAttempt(root, 0, Acids, "2025-03-01 10-00-00", {"B", "B", "AC", "B"});  // 4 right
        StoreKnownAttempt(root, 1, Acids, "2025-03-01 10-05-00", {"A", "B", "A", "B"});   // 2
        StoreKnownAttempt(root, 2, Acids, "2025-03-01 10-10-00", {"C", "C", "", "B"});    // 1
        StoreKnownAttempt(root, 0, Acids, "2025-02-01 09-00-00", {"B", "B", "B", "B"}, false);
        StoreKnownAttempt(root, 1, "Химия/Соли", "2025-03-02 11-00-00", {"B", "B", "AC", "A"});
        rig.Lesson.SetMode(mTeacherVictorinaStat);
    }

    TStatGrid* ResultsGrid() const { return Part<TStatGrid>(w, "StatSG"); }
    TStatGrid* AnalysisGrid() const { return Part<TStatGrid>(w, "AnalysisSG"); }
    const TAnalysisTable& Table() const { return rig.View->Analysis->Table; }
    // The results grid's row of the result that ended at end selected.
    void SelectResult(const QString& end) {
        // Row 0 of the results table is the header and column 0 holds each result's end time. If
        // no row matches, the test fails at once instead of acting on the previous selection.
        for (int r = 1; r < rig.View->Table.RowCount(); ++r)
            if (rig.View->Table.Cell(0, r) == end) {
                ResultsGrid()->SetRow(r);
                return;
            }
        ADD_FAILURE() << "no result " << end.toStdString();
    }
    void OpenAnalysisOf(const QString& end) {
        SelectResult(end);
        // The analysis opens on the quiz of whichever result is selected.
        emit Button(w, "ToolAnalysisGB")->clicked();
    }
    QStringList AnalysisColumn(int c) const {
        QStringList out;
        // Grid row 0 is the header, so only data rows are collected, in their current sort order.
        for (int r = 1; r < Table().RowCount(); ++r) out << Table().Cell(c, r);
        return out;
    }
    // Only visible buttons named Tool… are kept, sorted by y, so a comparison checks both the set
    // and its top-to-bottom order.
    QList<TGButton*> ShownTools() const {
        QList<TGButton*> shown;
        for (TGButton* b : w.findChildren<TGButton*>())
            if (!b->isHidden() && b->objectName().startsWith(QStringLiteral("Tool"))) shown << b;
        std::sort(shown.begin(), shown.end(), [](TGButton* a, TGButton* b) { return a->y() < b->y(); });
        return shown;
    }
};

// ---- the analysis ------------------------------------------------------------------------

TEST_F(AnalysisViewTest, OpensOnTheSelectedResultsQuizHardestFirst) {
    // The results mode's own tool set, before any analysis is open.
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolStatGB"), Button(w, "ToolSaveGB"),
                                             Button(w, "ToolPrintGB"), Button(w, "ToolResultDeleteGB"),
                                             Button(w, "ToolAnalysisGB"), Button(w, "ToolAnswersGB")}));
    EXPECT_EQ(Button(w, "ToolAnalysisGB")->toolTip(), QStringLiteral("Анализ вопросов"));
    // The selected attempt belongs to the second student, but the analysis covers every attempt at
    // that quiz.
    OpenAnalysisOf(QStringLiteral("2025-03-01 10-05-00"));
    EXPECT_TRUE(ResultsGrid()->isHidden());
    EXPECT_TRUE(Part<QLabel>(w, "StatL")->isHidden());
    ASSERT_FALSE(AnalysisGrid()->isHidden());
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolResultGB"), Button(w, "ToolStatGB"),
                                             Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}));
    EXPECT_EQ(Part<QComboBox>(w, "AnalysisQuizCB")->currentText(), QString::fromUtf8(Acids));
    EXPECT_EQ(Part<QComboBox>(w, "AnalysisClassCB")->currentText(), QStringLiteral("Все классы"));
    EXPECT_EQ(Part<QLabel>(w, "AnalysisL")->text(),
              QStringLiteral("Анализ вопросов: Химия/Кислоты (попыток с ответами: 3, без ответов: 1)"));
    EXPECT_EQ(Table().Cell(0, 0), QStringLiteral("№"));
    // number, text, answered, share, right, A..E, seconds, discrimination
    const QList<QStringList> expected{
        {"1", "Сколько будет 2 + 2?", "3", "33", "B", "1", "1", "1", "", "", "10.0", "0.87", ""},
        {"3", "Какие числа чётные?", "2", "50", "AC", "2", "0", "1", "", "", "30.0", "1.00", ""},
        {"2", "Столица Франции?", "3", "67", "B", "0", "2", "1", "0", "", "20.0", "0.50", ""},
        {"4", "Чем мы дышим?", "3", "100", "B", "0", "3", "0", "0", "0", "40.0", "", ""},
    };
    // One header row plus four questions. Rows are sorted hardest first, by rising share of right
    // answers.
    ASSERT_EQ(Table().RowCount(), 5);
    // Row(r) counts data rows from 0, while Cell uses grid rows with the header at 0. Question 1,
    // for example, got B, A and C: 1 of 3 right gives 33, with one mark each on A, B and C.
    // Question 3 got AC, A and nothing: 2 answered, 1 right gives 50, and A is counted twice.
    // Question 4 is right in every attempt and has no discrimination value. Blank variant cells
    // are letters that question does not have.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Table().Row(r), expected[r]) << r;
    // the right variants' cells are green; the others not
    EXPECT_TRUE(Table().Highlighted(TAnalysisTable::acVariantA + 1, 1));
    EXPECT_FALSE(Table().Highlighted(TAnalysisTable::acVariantA, 1));
    EXPECT_TRUE(Table().Highlighted(TAnalysisTable::acVariantA + 2, 2));
    EXPECT_FALSE(Table().Highlighted(TAnalysisTable::acText, 2));
    // another quiz from the results view: its own questions
    emit Button(w, "ToolResultGB")->clicked();
    EXPECT_TRUE(AnalysisGrid()->isHidden());
    EXPECT_FALSE(ResultsGrid()->isHidden());
    OpenAnalysisOf(QStringLiteral("2025-03-02 11-00-00"));
    EXPECT_EQ(Part<QComboBox>(w, "AnalysisQuizCB")->currentText(), QStringLiteral("Химия/Соли"));
    // The other quiz has one attempt that got one question wrong, so the shares read 0 then 100
    // three times.
    EXPECT_EQ(AnalysisColumn(TAnalysisTable::acShareRight), (QStringList{"0", "100", "100", "100"}));
}

TEST_F(AnalysisViewTest, AClassAndASubgroupNarrowTheAttempts) {
    OpenAnalysisOf(QStringLiteral("2025-03-01 10-00-00"));
    QComboBox* classes = Part<QComboBox>(w, "AnalysisClassCB");
    QComboBox* groups = Part<QComboBox>(w, "AnalysisGroupCB");
    // The first entry stands for every class; index 0 selects it, as the loop does for nullptr.
    EXPECT_EQ(classes->count(), 3);  // every class, 7А, 7Б
    struct Case {
        const char* studentClass;  // nullptr: every class
        const char* group;  // nullptr: every subgroup
        const char* counts;
        QStringList shares;  // of questions 1..4 in the hardest-first order
    };
    // In 7А the first and third students each missed one of questions 1 and 2 (50 each). Question
    // 3 was answered only once, and right (100). The older unanswered result is theirs too. 7Б has
    // only the second student, with no unanswered result, so that part of the label is left out.
    const Case cases[] = {
        {"7А", nullptr, "попыток с ответами: 2, без ответов: 1)", {"50", "50", "100", "100"}},
        {"7Б", nullptr, "попыток с ответами: 1)", {"0", "0", "100", "100"}},
        {"7А", "1", "попыток с ответами: 2, без ответов: 1)", {"50", "50", "100", "100"}},
        {nullptr, nullptr, "попыток с ответами: 3, без ответов: 1)", {"33", "50", "67", "100"}},
    };
    for (const Case& c : cases) {
        classes->setCurrentIndex(c.studentClass ? classes->findText(QString::fromUtf8(c.studentClass)) : 0);
        // The class is set before the subgroup, and the subgroup is reset to every subgroup on
        // each case, so cases do not carry filters over.
        groups->setCurrentIndex(c.group ? groups->findText(QString::fromUtf8(c.group)) : 0);
        EXPECT_TRUE(Part<QLabel>(w, "AnalysisL")->text().endsWith(QString::fromUtf8(c.counts)))
            << Part<QLabel>(w, "AnalysisL")->text().toStdString();
        EXPECT_EQ(AnalysisColumn(TAnalysisTable::acShareRight), c.shares) << (c.studentClass ? c.studentClass : "");
    }
}

TEST_F(AnalysisViewTest, HeaderClicksSortAsNumbersAndFlipTheDirection) {
    OpenAnalysisOf(QStringLiteral("2025-03-01 10-00-00"));
    // Before any click the table is sorted by share, rising, and marked Up.
    EXPECT_EQ(Table().HeaderMark(TAnalysisTable::acShareRight), TGridContent::THeaderMark::Up);
    struct Click {
        int column;
        QStringList numbers;  // the questions top to bottom
        TGridContent::THeaderMark mark;
    };
    // The first click on a new column sorts it falling (Down), and a second click flips it.
    // Discrimination values are 0.87, 1.00, 0.50 and none for question 4. Falling gives 3, 1, 2;
    // rising gives 2, 1, 3; the blank stays last. From 2, 1, 3, 4 a falling sort on the right
    // answers puts the three B rows, 2, 1, 4, before AC (3) in their existing order.
    const Click clicks[] = {
        {TAnalysisTable::acNumber, {"4", "3", "2", "1"}, TGridContent::THeaderMark::Down},
        {TAnalysisTable::acNumber, {"1", "2", "3", "4"}, TGridContent::THeaderMark::Up},
        // no index for question 4: last either way
        {TAnalysisTable::acDiscrimination, {"3", "1", "2", "4"}, TGridContent::THeaderMark::Down},
        {TAnalysisTable::acDiscrimination, {"2", "1", "3", "4"}, TGridContent::THeaderMark::Up},
        // texts in code point order, equal ones keep their order
        {TAnalysisTable::acRightVariants, {"2", "1", "4", "3"}, TGridContent::THeaderMark::Down},
    };
    for (const Click& c : clicks) {
        QHeaderView* h = AnalysisGrid()->horizontalHeader();
        // The click goes to the middle of the column's section, in header viewport coordinates.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c.column) + h->sectionSize(c.column) / 2, h->height() / 2));
        EXPECT_EQ(AnalysisColumn(TAnalysisTable::acNumber), c.numbers) << c.column;
        EXPECT_EQ(Table().HeaderMark(c.column), c.mark) << c.column;
    }
}

TEST_F(AnalysisViewTest, AttemptsArrivingAndDeletedChangeTheOpenAnalysis) {
    OpenAnalysisOf(QStringLiteral("2025-03-01 10-00-00"));
    // The timer polls storage for attempts made elsewhere while the analysis is open.
    EXPECT_TRUE(rig.View->CheckTimer->isActive());
    // Grid row 3 is data row 2, which in hardest-first order is question 2.
    AnalysisGrid()->SetRow(3);  // question 2
    ASSERT_EQ(Table().Stat(2).Number, 2);
    // an attempt ends on another computer: every question right
    StoreKnownAttempt(root, 1, Acids, "2025-03-03 10-00-00", {"B", "B", "AC", "B"});
    rig.View->CheckResults();
    // A fourth attempt with everything right: question 1 is 2 of 4 (50), question 3 is 2 of 3
    // (67), question 2 is 3 of 4 (75). The sort order and the selection survive the refresh.
    EXPECT_EQ(AnalysisColumn(TAnalysisTable::acAnswered), (QStringList{"4", "3", "4", "4"}));
    EXPECT_EQ(AnalysisColumn(TAnalysisTable::acShareRight), (QStringList{"50", "67", "75", "100"}));
    EXPECT_EQ(Table().Stat(AnalysisGrid()->Row() - 1).Number, 2);  // the same question selected
    // its answers come a moment after the result: awaited
    StoreKnownAttempt(root, 2, Acids, "2025-03-04 10-00-00", {"A", "A", "A", "A"}, false);
    rig.View->CheckResults();
    EXPECT_TRUE(Part<QLabel>(w, "AnalysisL")->text().contains(QStringLiteral("без ответов: 2")));
    KnownAnswers(2, QString::fromUtf8(Acids), QStringLiteral("2025-03-04 10-00-00"), {"A", "A", "A", "A"})
        .Write(root.Path(QStringLiteral("student/2025-03-04 10-00-00.sv")), false);
    rig.View->CheckResults();
    EXPECT_TRUE(Part<QLabel>(w, "AnalysisL")->text().contains(QStringLiteral("попыток с ответами: 5, без ответов: 1")));
    // deleted elsewhere: the result and its answers go, and so do its marks
    TVictorinaResults::Delete(root.Path(QStringLiteral("student/2025-03-04 10-00-00.sv")));
    EXPECT_FALSE(QFile::exists(root.Path(QStringLiteral("student/2025-03-04 10-00-00.sva"))));
    rig.View->CheckResults();
    EXPECT_EQ(AnalysisColumn(TAnalysisTable::acShareRight), (QStringList{"50", "67", "75", "100"}));
}

TEST_F(AnalysisViewTest, SaveWritesTheAnalysisAsCsvOrWorkbook) {
    OpenAnalysisOf(QStringLiteral("2025-03-01 10-00-00"));
    const QString csv = dir.filePath(QStringLiteral("анализ.csv"));
    // The scripted dialog answers the save prompt with this path. The extension picks the format:
    // CSV here, a workbook below.
    dlg.FileAnswers.push_back(csv);
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dlg.FileProposals.last(), QStringLiteral("Анализ вопросов_Иванова"));
    EXPECT_EQ(dlg.FileFilters.last(), QStringLiteral("Файл таблицы CSV|*.csv|Книга Excel|*.xlsx"));
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_EQ(dlg.Messages[0], QStringLiteral("Файл \"анализ.csv\" сохранен."));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Semicolons separate cells and CRLF ends each line. The cells and their order are the same as
    // the table's.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("№;Вопрос;Ответили;Верно, %;Верный ответ;A;B;C;D;E;Время, с;Различение;Замечание\r\n"
                             "1;Сколько будет 2 + 2?;3;33;B;1;1;1;;;10.0;0.87;\r\n"
                             "3;Какие числа чётные?;2;50;AC;2;0;1;;;30.0;1.00;\r\n"
                             "2;Столица Франции?;3;67;B;0;2;1;0;;20.0;0.50;\r\n"
                             "4;Чем мы дышим?;3;100;B;0;3;0;0;0;40.0;;\r\n"));

    const QString book = dir.filePath(QStringLiteral("анализ.xlsx"));
    dlg.FileAnswers.push_back(book);
    emit Button(w, "ToolSaveGB")->clicked();
    const QJsonObject read = ReadXlsxBack(book);
    const QJsonArray rows = read["rows"].toArray();
    const QList<QStringList> grid = Table().GridRows();
    ASSERT_EQ(rows.size(), grid.size());
    for (int r = 0; r < grid.size(); ++r) {
        const QJsonArray row = rows[r].toArray();
        for (int c = 0; c < grid[r].size(); ++c) {
            const QJsonObject cell = row[c].toObject();
            // Data cells in numeric columns must come back from the workbook as numbers equal to
            // the table's text. Header cells, text columns, notes and empty cells must come back
            // as the same strings.
            if (r > 0 && c != TAnalysisTable::acText && c != TAnalysisTable::acRightVariants &&
                c != TAnalysisTable::acNote && !grid[r][c].isEmpty())
                EXPECT_DOUBLE_EQ(cell["value"].toDouble(), grid[r][c].toDouble()) << r << " " << c;
            else
                EXPECT_EQ(cell["value"].toString(), grid[r][c]) << r << " " << c;
        }
    }
}

TEST_F(AnalysisViewTest, PrintsTheAnalysisWithItsTitle) {
    OpenAnalysisOf(QStringLiteral("2025-03-01 10-00-00"));
    const QString pdf = dir.filePath(QStringLiteral("analysis.pdf"));
    dlg.PrintToPdf(pdf);
    emit Button(w, "ToolPrintGB")->clicked();
    // The PDF must exist before any text check. Its text is read only when pdftotext is installed;
    // otherwise the rest of the test is skipped.
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler tools are not installed";
    const QString text = RunTool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Анализ вопросов: Химия/Кислоты"))) << text.toStdString();
    for (const TKnownQuestion& q : KnownQuestions()) EXPECT_TRUE(text.contains(QString::fromUtf8(q.text)));
    EXPECT_TRUE(text.contains(QStringLiteral("Различение")));
}

// The note column: the warning once ten attempts answered a question that
// the weaker students get right, and a question whose text changed since.
TEST(AnalysisTable, NotesAPoorlyDiscriminatingAndAChangedQuestion) {
    // Ten attempts with enough answers for the note to appear. The five strong ones (i ≥ 5) miss
    // question 1 and get the rest right; the weak ones get question 1 right and the rest wrong.
    // Question 1 is therefore right mostly for the weaker half. i % 3 cycles through the three
    // students, and the minute keeps each result name distinct.
    TQuestionAnalysis analysis;
    for (int i = 0; i < 10; ++i) {
        const bool strong = i >= 5;  // the strong ones miss q1 and get the rest
        const QString s = strong ? QStringLiteral("B") : QStringLiteral("A");
        TVictorinaAnswers a = KnownAnswers(i % 3, QStringLiteral("Химия/Кислоты"),
                                           QStringLiteral("2025-03-01 10-%1-00").arg(i, 2, 10, QChar('0')),
                                           {strong ? "A" : "B", s, strong ? "AC" : "A", s});
        // Only the last attempt has a new text for question 4, so the analysis keeps the old and
        // new texts as separate rows.
        if (i == 9) a.Questions[3].Text = QStringLiteral("Чем мы дышим сейчас?");  // q4 changed at the last
        analysis.Add(a.ResultName, a);
    }
    TAnalysisTable table;
    table.Locale = QLocale::c();
    // An empty class and an empty subgroup mean every class and every subgroup.
    table.Show(analysis, {QStringLiteral("Химия/Кислоты"), QString(), QString()});
    QHash<QString, QString> notes;
    // Notes are keyed by question text, so the old and the changed question 4 are separate
    // entries: five in all for four questions. The note is the last cell of each row.
    for (int r = 0; r + 1 < table.RowCount(); ++r) notes.insert(table.Row(r)[TAnalysisTable::acText], table.Row(r).last());
    EXPECT_EQ(notes.size(), 5);
    EXPECT_EQ(notes.value(QStringLiteral("Сколько будет 2 + 2?")), PoorDiscriminationText);
    EXPECT_EQ(notes.value(QStringLiteral("Столица Франции?")), QString());
    EXPECT_EQ(notes.value(QStringLiteral("Чем мы дышим?")), ChangedQuestionText);
    EXPECT_EQ(notes.value(QStringLiteral("Чем мы дышим сейчас?")), QString());
}

// ---- one attempt reviewed ---------------------------------------------------------------

TEST_F(AnalysisViewTest, TheReviewShowsTheAttemptQuestionByQuestionAndPrints) {
    // The third student's attempt: it has answers, so the review opens with no message.
    SelectResult(QStringLiteral("2025-03-01 10-10-00"));  // Иванов: C, C, none, B
    emit Button(w, "ToolAnswersGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
    TAttemptReviewView& view = *rig.View->Review;
    ASSERT_TRUE(view.Shown());
    EXPECT_TRUE(ResultsGrid()->isHidden());
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolResultGB"), Button(w, "ToolAnalysisGB"),
                                             Button(w, "ToolPrintGB")}));
    EXPECT_EQ(Part<QLabel>(w, "ReviewL")->text(),
              QStringLiteral("Ответы ученика: Иванов; \"Ваня\", 7А, Химия/Кислоты, 2025-03-01 10-10-00, 1 / 4"));
    struct Page {
        const char* heading;
        TColor color;      // of the heading, as the quiz strip was
        QString marked;    // letters
        QString right;
        bool prev, next;   // the paging buttons shown
    };
    const Page pages[] = {
        {"Вопрос 1 из 4: неверно", clVictorinaWrong, "C", "B", false, true},
        {"Вопрос 2 из 4: неверно", clVictorinaWrong, "C", "B", true, true},
        {"Вопрос 3 из 4: нет ответа", clTeal, "", "AC", true, true},
        {"Вопрос 4 из 4: верно", clGreen, "B", "B", true, false},
    };
    for (int i = 0; i < 4; ++i) {
        const Page& p = pages[i];
        // The review moves one page at a time. The next-page button is clicked at the end of each
        // pass except the last.
        const TReviewPage& page = view.Review()->Page();
        EXPECT_EQ(page.Heading(), QString::fromUtf8(p.heading));
        QString marked, right;
        for (const TReviewVariant& v : page.Variants) {
            if (v.Marked) marked += v.Letter;
            if (v.Right) right += v.Letter;
        }
        EXPECT_EQ(marked, p.marked) << i;
        EXPECT_EQ(right, p.right) << i;
        EXPECT_EQ(!view.ReviewPrevGB->isHidden(), p.prev) << i;
        EXPECT_EQ(!view.ReviewNextGB->isHidden(), p.next) << i;
        // on screen: the heading in the strip's colour, a right variant
        // green, a wrong mark red
        const QImage shot = view.ReviewP->grab().toImage();
        // Pixel (2, 2) lies in the heading strip, and its colour must match the page's verdict.
        EXPECT_EQ(shot.pixelColor(2, 2), ToQColor(p.color)) << i;
        const QList<QRect> rects = view.ReviewP->VariantRects();
        ASSERT_EQ(rects.size(), page.Variants.size());
        for (int v = 0; v < rects.size(); ++v) {
            const TReviewVariant& x = page.Variants[v];
            // Each variant is sampled one pixel inside its rect. Right is checked before marked,
            // so a right variant the student marked is green, not red.
            const QColor at = shot.pixelColor(rects[v].topLeft() + QPoint(1, 1));
            if (x.Right)
                EXPECT_EQ(at, ToQColor(clGreen)) << i << v;
            else if (x.Marked)
                EXPECT_EQ(at, ToQColor(clVictorinaWrong)) << i << v;
            else
                EXPECT_EQ(at, ToQColor(clWindowBackground)) << i << v;
        }
        if (p.next) QTest::mouseClick(view.ReviewNextGB, Qt::LeftButton);
    }
    // the arrow keys page too
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(view.Review()->PageIndex(), 2);

    const QString pdf = dir.filePath(QStringLiteral("review.pdf"));
    dlg.PrintToPdf(pdf);
    emit Button(w, "ToolPrintGB")->clicked();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The PDF text is checked only when pdftotext exists, but the test goes on either way, so the
    // return to the results below always runs.
    if (!pdftotext.isEmpty()) {
        const QString text = RunTool(pdftotext, {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Ответы ученика: Иванов")));
        for (const char* h : {"Вопрос 1 из 4: неверно", "Вопрос 3 из 4: нет ответа", "Вопрос 4 из 4: верно"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(h))) << h;
        for (const TKnownQuestion& q : KnownQuestions()) EXPECT_TRUE(text.contains(QString::fromUtf8(q.text)));
    }
    // back to the results
    emit Button(w, "ToolResultGB")->clicked();
    EXPECT_FALSE(view.Shown());
    // Leaving the review hides its paging buttons as well as its panel.
    EXPECT_TRUE(view.ReviewNextGB->isHidden() && view.ReviewPrevGB->isHidden());
    EXPECT_FALSE(ResultsGrid()->isHidden());
}

TEST_F(AnalysisViewTest, AResultWithoutItsAnswersIsSaidSo) {
    struct Case {
        const char* end;
        QByteArray companion;  // empty: none
        QString message;
    };
    // The older result has no answers file at all. The second case writes an answers file cut off
    // before its closing brace, which must be reported as damaged, not as missing.
    const Case cases[] = {
        {"2025-02-01 09-00-00", {}, ReviewNoAnswersText},
        {"2025-03-01 10-05-00", "{\"format\": \"lektavia-answers\", \"version\": 1", ReviewDamagedText},
    };
    for (const Case& c : cases) {
        if (!c.companion.isEmpty())
            root.Put(QStringLiteral("student/%1.sva").arg(QString::fromUtf8(c.end)), c.companion);
        dlg.Messages.clear();
        SelectResult(QString::fromUtf8(c.end));
        emit Button(w, "ToolAnswersGB")->clicked();
        // Each case shows only its message. The review stays closed and the results grid stays on
        // screen.
        EXPECT_EQ(dlg.Messages, QStringList{c.message}) << c.end;
        EXPECT_FALSE(rig.View->Review->Shown());
        EXPECT_FALSE(ResultsGrid()->isHidden());
    }
}

}  // namespace
