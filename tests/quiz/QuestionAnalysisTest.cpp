#include <gtest/gtest.h>

#include <QMap>
#include <cmath>
#include <optional>

#include "quiz/QuestionAnalysis.h"

namespace {

constexpr double None = std::numeric_limits<double>::quiet_NaN();

// An attempt written as one letter per question: R answered right (marks A,
// the right variant; 4 seconds), W answered wrong (marks B; 8 seconds), -
// not answered (30 seconds on screen). Lower case r and w: the same on the
// second question's changed text. An empty text: a result without answers.
TVictorinaAnswers Attempt(const QString& letters, int n) {
    TVictorinaAnswers a;
    a.ResultName = QStringLiteral("r%1.sv").arg(n, 3, 10, QLatin1Char('0'));
    a.EndTime = QStringLiteral("2025-01-01 10-%1-00").arg(n, 2, 10, QLatin1Char('0'));
    a.TemaPodtema = QStringLiteral("Физика");
    for (int q = 0; q < letters.size(); ++q) {
        const QChar c = letters[q];
        TAnsweredQuestion x;
        x.Slide = QStringLiteral("Вопрос %1.v").arg(q + 1);
        x.Text = c.isLower() ? QStringLiteral("Вопрос %1, новый текст").arg(q + 1) : QStringLiteral("Вопрос %1").arg(q + 1);
        x.Variants[1] = QStringLiteral("да");
        x.Variants[2] = QStringLiteral("нет");
        x.GoodAnswer[1] = true;
        x.Finished = c != QLatin1Char('-');
        x.Answers[1] = c.toUpper() == QLatin1Char('R');
        x.Answers[2] = c.toUpper() == QLatin1Char('W');
        x.Seconds = c == QLatin1Char('-') ? 30 : x.Answers[1] ? 4 : 8;
        a.Questions.append(x);
    }
    return a;
}

TQuestionAnalysis Analyse(const QStringList& attempts) {
    TQuestionAnalysis an;
    for (int i = 0; i < attempts.size(); ++i) {
        const QString file = QStringLiteral("/s/r%1.sv").arg(i);
        if (attempts[i].isEmpty())
            an.AddWithoutAnswers(file);
        else
            an.Add(file, Attempt(attempts[i], i));
    }
    return an;
}

struct Row {
    int number;
    bool changed;
    int answered;
    int right;  // = marks of A
    int wrong;  // = marks of B
    double seconds;
    double discrimination;
    bool poor;
};

// The same numbers, in the same order.
void ExpectRows(const QList<TQuestionStat>& got, const std::vector<Row>& expected, const char* what) {
    ASSERT_EQ(got.size(), qsizetype(expected.size())) << what;
    const auto same = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : std::abs(a - b) < 1e-9; };
    for (size_t i = 0; i < expected.size(); ++i) {
        const TQuestionStat& g = got[qsizetype(i)];
        const Row& e = expected[i];
        SCOPED_TRACE(testing::Message() << what << ", row " << i);
        EXPECT_EQ(g.Number, e.number);
        EXPECT_EQ(g.Changed, e.changed);
        EXPECT_EQ(g.Text.contains(QStringLiteral("новый")), e.number == 2 && !e.changed && std::string(what) == "a changed question");
        EXPECT_EQ(g.Answered, e.answered);
        EXPECT_EQ(g.RightCount, e.right);
        EXPECT_EQ(g.Marks[1], e.right);
        EXPECT_EQ(g.Marks[2], e.wrong);
        EXPECT_EQ(g.Marks[3] + g.Marks[4] + g.Marks[5], 0);
        EXPECT_TRUE(same(g.ShareRight(), e.answered ? double(e.right) / e.answered : None)) << g.ShareRight();
        EXPECT_TRUE(same(g.AverageSeconds(), e.seconds)) << g.AverageSeconds();
        EXPECT_TRUE(same(g.Discrimination, e.discrimination)) << g.Discrimination;
        EXPECT_EQ(g.PoorDiscrimination(), e.poor);
    }
}

TEST(QuestionAnalysis, Arithmetic) {
    // Ten attempts of three questions: 4 x RRR, 3 x RWW, 3 x WRW. The first
    // two questions are right as often in the strong attempts as in the weak
    // ones (r = 3 / sqrt(21 * 69)); the third only in the strong ones (r = 1).
    const double weak = 3.0 / std::sqrt(21.0 * 69.0);
    QStringList ten, nine;
    for (int i = 0; i < 4; ++i) ten << "RRR";
    for (int i = 0; i < 3; ++i) ten << "RWW" << "WRW";
    for (int i = 0; i < 3; ++i) nine << "RRR" << "RWW" << "WRW";
    const struct {
        const char* what;
        QStringList attempts;
        int without;
        std::vector<Row> rows;
    } cases[] = {
        {"no attempts", {}, 0, {}},
        {"one attempt", {"RW"}, 0, {{2, false, 1, 0, 1, 8, None, false}, {1, false, 1, 1, 0, 4, None, false}}},
        {"all right", {"RR", "RR", "RR"}, 0,
         {{1, false, 3, 3, 0, 4, None, false}, {2, false, 3, 3, 0, 4, None, false}}},
        {"all wrong", {"WW", "WW"}, 0, {{1, false, 2, 0, 2, 8, None, false}, {2, false, 2, 0, 2, 8, None, false}}},
        // Equal shares keep the quiz's order; each question is right exactly
        // where the other is wrong.
        {"ties", {"RW", "WR"}, 0, {{1, false, 2, 1, 1, 6, -1, false}, {2, false, 2, 1, 1, 6, -1, false}}},
        // Nobody answered the second question: it comes last, with nothing to
        // average; the rest of the quiz is the same for everyone, so the first
        // one's index is not defined.
        {"a question never answered", {"R-", "W-"}, 0,
         {{1, false, 2, 1, 1, 6, None, false}, {2, false, 0, 0, 0, None, None, false}}},
        // The second question's text changed after two attempts: its earlier
        // text is a row of its own, after the present one of equal share.
        {"a changed question", {"RR", "RW", "Rw", "Rr"}, 0,
         {{2, false, 2, 1, 1, 6, None, false}, {2, true, 2, 1, 1, 6, None, false}, {1, false, 4, 4, 0, 4, None, false}}},
        {"companions missing", {"RW", "", ""}, 2, {{2, false, 1, 0, 1, 8, None, false}, {1, false, 1, 1, 0, 4, None, false}}},
        {"a low index is flagged once ten answered", ten, 0,
         {{3, false, 10, 4, 6, 6.4, 1, false},
          {1, false, 10, 7, 3, 5.2, weak, true},
          {2, false, 10, 7, 3, 5.2, weak, true}}},
        {"nine answered are not enough", nine, 0,
         {{3, false, 9, 3, 6, 20.0 / 3, 1, false},
          {1, false, 9, 6, 3, 16.0 / 3, 0, false},
          {2, false, 9, 6, 3, 16.0 / 3, 0, false}}},
    };
    for (const auto& c : cases) {
        const TQuestionAnalysis an = Analyse(c.attempts);
        EXPECT_EQ(an.AttemptsWithoutAnswers(), c.without) << c.what;
        EXPECT_EQ(an.AttemptsWithAnswers(), c.attempts.size() - c.without) << c.what;
        ExpectRows(an.Rows(), c.rows, c.what);
    }
}

// One attempt more or less changes the analysis as building it anew would.
TEST(QuestionAnalysis, AddingAndRemovingAttemptsIsTheSameAsStartingAnew) {
    const QStringList all = {"RRW", "WRW", "R-R", "", "rWW", "RrR", "WWW", "RRR"};
    TQuestionAnalysis step;
    QStringList kept;
    const auto check = [&](const char* when) {
        TQuestionAnalysis fresh;
        for (int i = 0; i < all.size(); ++i) {
            if (!kept.contains(QString::number(i))) continue;
            const QString file = QStringLiteral("/s/r%1.sv").arg(i);
            if (all[i].isEmpty())
                fresh.AddWithoutAnswers(file);
            else
                fresh.Add(file, Attempt(all[i], i));
        }
        const QList<TQuestionStat> a = step.Rows(), b = fresh.Rows();
        ASSERT_EQ(a.size(), b.size()) << when;
        for (int i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(testing::Message() << when << ", row " << i);
            EXPECT_EQ(a[i].Number, b[i].Number);
            EXPECT_EQ(a[i].Text, b[i].Text);
            EXPECT_EQ(a[i].Changed, b[i].Changed);
            EXPECT_EQ(a[i].Answered, b[i].Answered);
            EXPECT_EQ(a[i].RightCount, b[i].RightCount);
            EXPECT_EQ(a[i].Marks, b[i].Marks);
            EXPECT_NEAR(a[i].SecondsSum, b[i].SecondsSum, 1e-9);
            if (b[i].HasDiscrimination())
                EXPECT_NEAR(a[i].Discrimination, b[i].Discrimination, 1e-9);
            else
                EXPECT_FALSE(a[i].HasDiscrimination());
        }
        EXPECT_EQ(step.AttemptsWithAnswers(), fresh.AttemptsWithAnswers()) << when;
        EXPECT_EQ(step.AttemptsWithoutAnswers(), fresh.AttemptsWithoutAnswers()) << when;
    };
    for (int i = 0; i < all.size(); ++i) {
        const QString file = QStringLiteral("/s/r%1.sv").arg(i);
        if (all[i].isEmpty())
            step.AddWithoutAnswers(file);
        else
            step.Add(file, Attempt(all[i], i));
        kept << QString::number(i);
        check("added");
    }
    // Attempts go: the only one of the second question's new text, then the
    // latest ones of the first question's old text, so that its new text
    // (attempt 4) becomes the present one.
    for (int i : {5, 3, 7, 6, 0}) {
        EXPECT_TRUE(step.Remove(QStringLiteral("/s/r%1.sv").arg(i)));
        kept.removeAll(QString::number(i));
        check("removed");
    }
    EXPECT_FALSE(step.Remove(QStringLiteral("/s/r0.sv")));
    // The same attempt twice counts once.
    step.Add(QStringLiteral("/s/r7.sv"), Attempt(all[7], 7));
    step.Add(QStringLiteral("/s/r7.sv"), Attempt(all[7], 7));
    kept << QStringLiteral("7");
    check("added again");
}

// Attempts that show the questions in other orders, two questions alike in
// all but their slide: each counts under its own slide.
TEST(QuestionAnalysis, QuestionsShownInAnotherOrderCountUnderTheirOwnSlides) {
    const auto question = [](int slide, bool right) {
        TAnsweredQuestion x;
        x.Slide = QStringLiteral("Вопрос %1.v").arg(slide);
        x.Text = QStringLiteral("Одинаковый вопрос");
        x.Variants[1] = QStringLiteral("да");
        x.Variants[2] = QStringLiteral("нет");
        x.GoodAnswer[1] = true;
        x.Finished = true;
        x.Answers[right ? 1 : 2] = true;
        x.Seconds = 5;
        return x;
    };
    TQuestionAnalysis an;
    // The first slide is always answered right, the second always wrong;
    // every other attempt shows the second first.
    for (int i = 0; i < 4; ++i) {
        TVictorinaAnswers a = Attempt(QString(), i);
        if (i % 2)
            a.Questions = {question(2, false), question(1, true)};
        else
            a.Questions = {question(1, true), question(2, false)};
        an.Add(QStringLiteral("/s/r%1.sv").arg(i), a);
    }
    const QList<TQuestionStat> rows = an.Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Slide, QStringLiteral("Вопрос 2.v"));
    EXPECT_EQ(rows[0].Number, 1);  // as the latest attempt showed it
    EXPECT_EQ(rows[0].Answered, 4);
    EXPECT_EQ(rows[0].RightCount, 0);
    EXPECT_EQ(rows[1].Slide, QStringLiteral("Вопрос 1.v"));
    EXPECT_EQ(rows[1].Number, 2);
    EXPECT_EQ(rows[1].Answered, 4);
    EXPECT_EQ(rows[1].RightCount, 4);
    EXPECT_FALSE(rows[0].Changed || rows[1].Changed);
}

// ---- the feed ----------------------------------------------------------------------------

class QuestionAnalysisFeedTest : public ::testing::Test {
protected:
    TVictorinaResults results;
    QMap<QString, std::optional<TVictorinaAnswers>> disk;  // result file -> answers (none: damaged)
    qint64 now = 0;
    int reads = 0;
    TQuestionAnalysisFeed feed;

    void SetUp() override {
        feed.Clock = [this] { return now; };
        feed.ReadAnswers = [this](const TVictorinaFile& r, TVictorinaAnswers& out, TVictorinaAnswers::TStringPool*) {
            ++reads;
            if (!disk.contains(r.FileName)) return TVictorinaAnswers::TRead::Missing;
            if (!disk[r.FileName]) return TVictorinaAnswers::TRead::PassedOver;
            out = *disk[r.FileName];
            return TVictorinaAnswers::TRead::Read;
        };
        feed.SetFilter({QStringLiteral("Физика"), QString(), QString()});
    }
    void Result(int n, const QString& quiz, const QString& cls, const QString& group, const QString& letters) {
        TVictorinaFile f;
        f.FileName = QStringLiteral("/s/r%1.sv").arg(n);
        f.TemaPodtema = quiz;
        f.StudentClass = cls;
        f.StudentGroup = group;
        results.VictorinaFiles.append(f);
        if (!letters.isEmpty()) disk[f.FileName] = Attempt(letters, n);
    }
    int Answered() const {
        int n = 0;
        for (const TQuestionStat& s : feed.Analysis().Rows()) n = std::max(n, s.Answered);
        return n;
    }
};

TEST_F(QuestionAnalysisFeedTest, TakesTheQuizsResultsAsTheyComeAndGo) {
    Result(1, QStringLiteral("Физика"), "7А", "1", "RW");
    Result(2, QStringLiteral("Химия"), "7А", "1", "RW");  // another quiz
    Result(3, QStringLiteral("Физика"), "7Б", "2", "");   // an older result, no answers
    EXPECT_TRUE(feed.Update(results));
    EXPECT_EQ(feed.Analysis().AttemptsWithAnswers(), 1);
    EXPECT_EQ(feed.Analysis().AttemptsWithoutAnswers(), 1);

    // Nothing new: no answers read but those still awaited.
    reads = 0;
    EXPECT_FALSE(feed.Update(results));
    EXPECT_EQ(reads, 1);
    // The awaited answers arrive.
    disk[QStringLiteral("/s/r3.sv")] = Attempt("RR", 3);
    EXPECT_TRUE(feed.Update(results));
    EXPECT_EQ(feed.Analysis().AttemptsWithAnswers(), 2);
    EXPECT_EQ(feed.Analysis().AttemptsWithoutAnswers(), 0);

    // A new result, and one deleted elsewhere.
    Result(4, QStringLiteral("Физика"), "7А", "2", "WW");
    results.VictorinaFiles.removeFirst();
    EXPECT_TRUE(feed.Update(results));
    EXPECT_EQ(feed.Analysis().AttemptsWithAnswers(), 2);
    EXPECT_FALSE(feed.Analysis().Contains(QStringLiteral("/s/r1.sv")));
    EXPECT_EQ(Answered(), 2);

    // Class and subgroup choose among them.
    feed.SetFilter({QStringLiteral("Физика"), QStringLiteral("7А"), QString()});
    feed.Update(results);
    EXPECT_EQ(feed.Analysis().Attempts(), QStringList{QStringLiteral("/s/r4.sv")});
    feed.SetFilter({QStringLiteral("Физика"), QString(), QStringLiteral("2")});
    feed.Update(results);
    EXPECT_EQ(feed.Analysis().AttemptsWithAnswers(), 2);

    // A student moved to another class (the registry read anew): the class's
    // analysis follows, though no result came or went.
    feed.SetFilter({QStringLiteral("Физика"), QStringLiteral("7А"), QString()});
    feed.Update(results);
    results.VictorinaFiles[1].StudentClass = QStringLiteral("7А");
    EXPECT_TRUE(feed.Update(results));
    EXPECT_EQ(feed.Analysis().AttemptsWithAnswers(), 2);

    // Results that only grow are looked at from where the last look ended.
    feed.SetFilter({QStringLiteral("Физика"), QString(), QString()});
    feed.Update(results);
    Result(5, QStringLiteral("Физика"), "7В", "1", "RR");
    reads = 0;
    EXPECT_TRUE(feed.Update(results));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(feed.Analysis().AttemptsWithAnswers(), 3);
}

TEST_F(QuestionAnalysisFeedTest, AnswersAreAwaitedForAMinuteOnlyAndDamagedOnesAreNot) {
    Result(1, QStringLiteral("Физика"), "7А", "1", "");
    Result(2, QStringLiteral("Физика"), "7А", "1", "RW");
    disk[QStringLiteral("/s/r2.sv")] = std::nullopt;  // damaged: counted without answers at once
    feed.Update(results);
    EXPECT_EQ(feed.Analysis().AttemptsWithoutAnswers(), 2);
    now += TQuestionAnalysisFeed::PendingMs + 1;
    feed.Update(results);  // the minute is over: no more looks
    disk[QStringLiteral("/s/r1.sv")] = Attempt("RR", 1);
    reads = 0;
    EXPECT_FALSE(feed.Update(results));
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(feed.Analysis().AttemptsWithoutAnswers(), 2);
}

TEST(QuestionAnalysisChoices, QuizzesClassesAndSubgroupsOnceEachSorted) {
    TVictorinaResults r;
    const auto add = [&](const char* quiz, const char* cls, const char* group) {
        TVictorinaFile f;
        f.TemaPodtema = QString::fromUtf8(quiz);
        f.StudentClass = QString::fromUtf8(cls);
        f.StudentGroup = QString::fromUtf8(group);
        r.VictorinaFiles.append(f);
    };
    add("Физика", "7Б", "2");
    add("Физика", "7А", "1");
    add("Алгебра", "7А", "3");
    add("Физика", "7А", "2");
    EXPECT_EQ(AnalysisQuizzes(r), (QStringList{"Алгебра", "Физика"}));
    EXPECT_EQ(AnalysisClasses(r, "Физика"), (QStringList{"7А", "7Б"}));
    EXPECT_EQ(AnalysisGroups(r, "Физика", "7А"), (QStringList{"1", "2"}));
    EXPECT_EQ(AnalysisGroups(r, "Физика", QString()), (QStringList{"1", "2"}));
}

}  // namespace
