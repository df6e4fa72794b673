// The question analysis in the real window: three students take a quiz of
// four questions through the quiz run, then their teacher reads the
// analysis, reviews one attempt and deletes a result.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cmath>

#include "StoredAnswers.h"
#include "WindowFixture.h"
#include "quiz/AnalysisView.h"
#include "quiz/AttemptReviewView.h"
#include "storage/Slide.h"

namespace {

const QString Teacher = QStringLiteral("Иванова");
const QString Tema = QStringLiteral("Химия");
const QString Podtema = QStringLiteral("Кислоты");
// The quiz is named subject/subtopic; the analysis combo box and label show this text.
const QString Quiz = QStringLiteral("Химия/Кислоты");
// Student i starts 600·i seconds after this.
const QDateTime Begin(QDate(2026, 4, 6), QTime(9, 0, 0));

// What each student marks, by question slide.
struct Student {
    // The letters a student marks, keyed by slide base name; each letter maps to a variant button
    // (A is 1).
    const char* name;
    const char* group;
    const char* studentClass;
    QHash<QString, QString> marks;
};
// Static, so references into the list stay valid; its order is the student index that TakeQuiz and
// SelectStudentsRow use.
const QList<Student>& Students() {
    static const QList<Student> s{
        {"Петров", "1", "7А", {{"q1", "B"}, {"q2", "B"}, {"q3", "AC"}, {"q4", "B"}}},    // 4 right
        {"Сидорова", "2", "7Б", {{"q1", "A"}, {"q2", "B"}, {"q3", "A"}, {"q4", "B"}}},   // 2 right
        {"Иванов", "1", "7А", {{"q1", "C"}, {"q2", "C"}, {"q3", "B"}, {"q4", "B"}}},     // 1 right
    };
    return s;
}

// Pearson's correlation of right (0 or 1) with the rest of the score, as a
// teacher would work it out by hand.
double Correlation(const QList<double>& x, const QList<double>& y) {
    // A double, so the divisions below are floating-point.
    const double n = x.size();
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (int i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // If x is constant, sxx is zero; ExpectAnalysisOf only calls this when x holds both 0 and 1.
    // Example q1: x=(1,0,0), y=(3,2,1) give sxy=1, sxx=2/3, syy=2, r=1/√(4/3)≈0.87, as the table
    // shows.
    return sxy / std::sqrt(sxx * syy);
}

class QuestionAnalysisInWindowTest : public WindowTest {
protected:
    // The clock the quiz run reads; TakeQuiz moves it forward.
    QDateTime now = Begin;

    void SetUp() override {
        WindowTest::SetUp();
        TLesson& lesson = *LessonOf(w);
        // The quiz's teacher is at index 1, which TeacherOpensResults relies on.
        lesson.Teachers().List = {{QStringLiteral("Петрова"), QStringLiteral("Физика"), QString()},
                                  {Teacher, Tema, QString()}};
        for (const Student& s : Students())
            lesson.Students().List.append({QString::fromUtf8(s.name), QString::fromUtf8(s.group),
                                           QString::fromUtf8(s.studentClass)});
        // Captures this, so the run sees each change TakeQuiz makes to now.
        RunOf(w)->Attempt().Clock = [this] { return now; };
        for (const TKnownQuestion& k : KnownQuestions()) {
            TSlide slide;
            slide.ClearAndSetType(stVictorina);
            // completeBaseName drops only the last suffix, giving keys like those in marks.
            slide.Name = QFileInfo(QString::fromUtf8(k.slide)).completeBaseName();
            slide.Text = QString::fromUtf8(k.text);
            // Slot 0 is left unused: letter A goes to variant 1, like the buttons.
            for (int v = 0; v < k.variants.size(); ++v) slide.Variants[v + 1] = k.variants[v];
            slide.GoodAnswer = LetterFlags(QString::fromUtf8(k.right));
            slide.SaveToFile(Teacher, Tema, Podtema, slide.Name, QStringLiteral(".v"));
        }
    }

    // Student i takes the quiz through the quiz run, marking his variants
    // with the mouse.
    void TakeQuiz(int i) {
        TLesson& lesson = *LessonOf(w);
        lesson.SetStudent(lesson.Students().List[i]);
        Enter(mStudentVictorina);
        // Start times 0, 600 and 1200 s after Begin.
        now = Begin.addSecs(600 * i);
        dialogs.Yes();
        emit CatalogueOf(w)->VictorinaChosen(Teacher, Tema, Podtema, Quiz);
        TVictorinaRun& run = *RunOf(w);
        ASSERT_TRUE(run.Attempt().Begining);
        // The run chooses the question order, so the slide is read from the current question
        // rather than assumed.
        for (int q = 0; q < 4; ++q) {
            const int index = run.Attempt().Index;
            const QString slide = QFileInfo(run.Attempt().Questions[index].SlideFileName).completeBaseName();
            for (const QChar letter : Students()[i].marks.value(slide))
                QTest::mouseClick(run.VariantGB[letter.unicode() - u'A' + 1], Qt::LeftButton);
            // Each answer takes exactly 10 s, which ExpectAnalysisOf checks as the average.
            now = now.addSecs(10);
            QTest::mouseClick(run.VictorinaNextGB, Qt::LeftButton);
            if (q == 3) dialogs.No();  // the summary's OK
            // Calls the timer's slot directly, so the run advances without waiting.
            run.VictorinaNextSlideTimerTimer();
        }
        ASSERT_FALSE(run.Attempt().Begining);
    }

    void TeacherOpensResults() {
        LessonOf(w)->SetTeacher(LessonOf(w)->Teachers().List[1]);
        Enter(mTeacherVictorinaStat);
    }
    // The results row of student i selected.
    void SelectStudentsRow(int i) {
        TResultsView& view = *ResultsOf(w);
        // Row 0 is skipped; column 1 holds the student's name.
        for (int r = 1; r < view.Table.RowCount(); ++r)
            if (view.Table.Cell(1, r) == QString::fromUtf8(Students()[i].name)) {
                view.StatSG->SetRow(r);
                return;
            }
        // Records a failure without stopping the test.
        ADD_FAILURE() << "no row of " << Students()[i].name;
    }
    const TAnalysisTable& Analysis() { return ResultsOf(w)->Analysis->Table; }
    // The analysis row of a question slide.
    const TQuestionStat* RowOf(const QString& slide) {
        // The table has one row beyond the four questions, and it is not searched.
        for (int r = 0; r + 1 < Analysis().RowCount(); ++r)
            if (Analysis().Stat(r).Slide == slide + QStringLiteral(".v")) return &Analysis().Stat(r);
        return nullptr;
    }
    // Checks every question's row against the marks of the students taken.
    void ExpectAnalysisOf(const QList<int>& students) {
        // Four question rows plus one more.
        ASSERT_EQ(Analysis().RowCount(), 5);
        QList<double> scores;
        for (const int s : students) {
            int score = 0;
            for (const TKnownQuestion& k : KnownQuestions()) {
                const QString slide = QFileInfo(QString::fromUtf8(k.slide)).completeBaseName();
                // A question counts only when the marks equal the right letters exactly; with the
                // answers in the shown table, the scores are 4, 2 and 1.
                score += Students()[s].marks.value(slide) == QString::fromUtf8(k.right);
            }
            scores << score;
        }
        // Rows run from the lowest share right up; -1 lets the first row pass.
        double lastShare = -1;
        for (int r = 0; r + 1 < Analysis().RowCount(); ++r) {  // the hardest first
            EXPECT_GE(Analysis().Stat(r).ShareRight(), lastShare);
            lastShare = Analysis().Stat(r).ShareRight();
        }
        for (const TKnownQuestion& k : KnownQuestions()) {
            const QString slide = QFileInfo(QString::fromUtf8(k.slide)).completeBaseName();
            SCOPED_TRACE(slide.toStdString());
            const TQuestionStat* row = RowOf(slide);
            ASSERT_NE(row, nullptr);
            // Indexed like the buttons, with A at 1, so slot 0 stays zero.
            std::array<int, 6> marks{};
            QList<double> x, y;
            for (int j = 0; j < students.size(); ++j) {
                const QString m = Students()[students[j]].marks.value(slide);
                for (const QChar c : m) ++marks[c.unicode() - u'A' + 1];
                const double right = m == QString::fromUtf8(k.right) ? 1 : 0;
                x << right;
                // The rest of the score leaves out this question, so it is not correlated with
                // itself.
                y << scores[j] - right;
            }
            int rightCount = 0;
            for (const double v : x) rightCount += int(v);
            EXPECT_EQ(row->Answered, students.size());
            EXPECT_DOUBLE_EQ(row->ShareRight(), double(rightCount) / students.size());
            EXPECT_EQ(row->Marks, marks);
            // With none or all right there is no spread to correlate.
            if (rightCount == 0 || rightCount == students.size())
                EXPECT_FALSE(row->HasDiscrimination());
            else
                EXPECT_NEAR(row->Discrimination, Correlation(x, y), 1e-9);
            EXPECT_DOUBLE_EQ(row->AverageSeconds(), 10.0);
        }
    }
};

TEST_F(QuestionAnalysisInWindowTest, ThreeStudentsTakeAQuizAndTheTeacherReadsWhichQuestionsWereHard) {
    for (int i = 0; i < 3; ++i) TakeQuiz(i);
    TeacherOpensResults();
    ASSERT_EQ(ResultsOf(w)->Results().Count(), 3);
    for (const TVictorinaFile& r : ResultsOf(w)->Results().VictorinaFiles)
        EXPECT_TRUE(QFile::exists(TVictorinaAnswers::CompanionOf(r.FileName))) << r.FileName.toStdString();

    // the analysis of the selected result's quiz
    SelectStudentsRow(1);
    QTest::mouseClick(Button(w, "ToolAnalysisGB"), Qt::LeftButton);
    ASSERT_FALSE(Part<QWidget>(w, "AnalysisSG")->isHidden());
    EXPECT_EQ(Part<QComboBox>(w, "AnalysisQuizCB")->currentText(), Quiz);
    ExpectAnalysisOf({0, 1, 2});
    // the figures as shown: q1 and q3 a third right, q2 two thirds, q4 all
    // (the number is the question's place in the latest attempt, which the
    // folder's listing order decides)
    const QLocale& l = Analysis().Locale;
    // q2's discrimination of 0.5: x=(1,1,0), y=(3,1,1) give sxy=2/3, sxx=2/3, syy=8/3, and 2/3 ÷
    // 4/3 = 0.5. All answered q4 right, so it shows no discrimination.
    const QList<QStringList> shown{
        {"1", "Сколько будет 2 + 2?", "3", "33", "B", "1", "1", "1", "", "", l.toString(10.0, 'f', 1),
         l.toString(0.87, 'f', 2), ""},
        {"3", "Какие числа чётные?", "3", "33", "AC", "2", "1", "1", "", "", l.toString(10.0, 'f', 1),
         l.toString(0.87, 'f', 2), ""},
        {"2", "Столица Франции?", "3", "67", "B", "0", "2", "1", "0", "", l.toString(10.0, 'f', 1),
         l.toString(0.5, 'f', 2), ""},
        {"4", "Чем мы дышим?", "3", "100", "B", "0", "3", "0", "0", "0", l.toString(10.0, 'f', 1), "", ""},
    };
    QStringList numbers;
    for (int r = 0; r < 4; ++r) {
        QStringList row = Analysis().Row(r);
        numbers << row.takeFirst();
        // Rows are matched by question text, because the first cell depends on listing order.
        const auto expected = std::find_if(shown.begin(), shown.end(), [&](const QStringList& e) { return e[1] == row[0]; });
        ASSERT_NE(expected, shown.end()) << r;
        EXPECT_EQ(row, expected->mid(1)) << r;
    }
    // Sorted, the positions must be 1 to 4, each used once.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4"}));

    // one attempt reviewed: Иванов's marks, question by question
    QTest::mouseClick(Button(w, "ToolResultGB"), Qt::LeftButton);
    SelectStudentsRow(2);
    QTest::mouseClick(Button(w, "ToolAnswersGB"), Qt::LeftButton);
    TAttemptReviewView& review = *ResultsOf(w)->Review;
    ASSERT_TRUE(review.Shown());
    ASSERT_EQ(review.Review()->Pages().size(), 4);
    for (int p = 0; p < 4; ++p) {
        const TReviewPage& page = review.Review()->Page();
        const TKnownQuestion* k = nullptr;
        for (const TKnownQuestion& q : KnownQuestions())
            if (QString::fromUtf8(q.text) == page.Text) k = &q;
        ASSERT_NE(k, nullptr);
        const QString slide = QFileInfo(QString::fromUtf8(k->slide)).completeBaseName();
        QString marked, right;
        for (const TReviewVariant& v : page.Variants) {
            if (v.Marked) marked += v.Letter;
            if (v.Right) right += v.Letter;
        }
        EXPECT_EQ(marked, Students()[2].marks.value(slide)) << p;
        EXPECT_EQ(right, QString::fromUtf8(k->right)) << p;
        // Right only when the marked letters equal the right ones exactly.
        EXPECT_EQ(page.State, marked == right ? TReviewPage::Right : TReviewPage::Wrong) << p;
        // There is no next page after the fourth.
        if (p < 3) QTest::mouseClick(review.ReviewNextGB, Qt::LeftButton);
    }

    // Сидорова's result deleted: its answers go with it, and the analysis
    // counts the two others
    QTest::mouseClick(Button(w, "ToolResultGB"), Qt::LeftButton);
    SelectStudentsRow(1);
    const int row = ResultsOf(w)->StatSG->Row();
    // FindResult maps the grid row to the result's index; the name is taken before the delete
    // removes it.
    const QString file = ResultsOf(w)->Results().VictorinaFiles.at(ResultsOf(w)->Table.FindResult(ResultsOf(w)->Results(), row)).FileName;
    dialogs.Yes();
    QTest::mouseClick(Button(w, "ToolResultDeleteGB"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(TVictorinaAnswers::CompanionOf(file)));
    // Another row of the same quiz reopens the analysis once the deletion is done.
    SelectStudentsRow(0);
    QTest::mouseClick(Button(w, "ToolAnalysisGB"), Qt::LeftButton);
    // With two students, q2 has x=(1,0) and y=(3,1), so its discrimination is 1.
    ExpectAnalysisOf({0, 2});
    EXPECT_EQ(Part<QLabel>(w, "AnalysisL")->text(),
              QStringLiteral("Анализ вопросов: Химия/Кислоты (попыток с ответами: 2)"));
}

}  // namespace
