#pragma once

// Which questions of a quiz the class got wrong, from the answers kept with
// each attempt (storage/VictorinaAnswers.h): per question how many answered,
// the share right, how many marked each variant, the average time and how
// well the question tells the students who know from those who guess (the
// discrimination index: the correlation of being right on the question with
// the score on the rest of the quiz). Plain logic, no window: the analysis
// view shows what TQuestionAnalysis computes, kept up to date by
// TQuestionAnalysisFeed as results arrive and go.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "storage/Victorina.h"
#include "storage/VictorinaAnswers.h"

// The attempts an analysis takes: one quiz, and optionally one class and one
// subgroup.
struct TAnalysisFilter {
    QString TemaPodtema;
    QString StudentClass;  // empty: every class
    QString StudentGroup;  // empty: every subgroup
    bool Matches(const TVictorinaFile& r) const;
    bool operator==(const TAnalysisFilter&) const = default;
};

// One row of the analysis: one question, or one earlier text of a question
// whose slide was changed since.
struct TQuestionStat {
    int Number = 0;  // its place in the quiz (1-based), as the latest attempt that had it showed it
    QString Slide;   // the quiz slide's file name
    QString Text;
    std::array<QString, 6> Variants;  // 1..5
    std::array<bool, 6> GoodAnswer{};  // 1..5
    // The slide's text (or variants, or right answers) changed since: a
    // later attempt showed it otherwise. The row holds the text then.
    bool Changed = false;
    int Answered = 0;    // attempts that answered it
    int RightCount = 0;  // of those, answered right
    std::array<int, 6> Marks{};  // 1..5: how many answered attempts marked each variant
    double SecondsSum = 0;       // time on screen of the answered attempts
    // The discrimination index over the attempts that answered, in -1..1;
    // not a number when it is not defined (fewer than two attempts, or all
    // of them alike in the question or in the rest of the quiz).
    double Discrimination = 0;

    // The share of the answered attempts that were right, 0..1; not a
    // number when nobody answered.
    double ShareRight() const;
    double AverageSeconds() const;  // not a number when nobody answered
    bool HasDiscrimination() const;
    // The question does not tell the students who know from those who
    // guess: a low or negative index, once enough attempts answered it.
    bool PoorDiscrimination() const;
};

// The warning shown beside such a question.
inline const QString PoorDiscriminationText = QStringLiteral("Вопрос плохо различает учеников");

class TQuestionAnalysis {
public:
    // An index below this is low.
    static constexpr double PoorDiscriminationBelow = 0.2;
    // The warning needs at least this many attempts with answers.
    static constexpr int MinAnsweredForFlag = 10;

    // Takes one attempt (keyed by its result file) with its answers, or one
    // without (an older result, or answers that were damaged). An attempt
    // taken already is replaced.
    void Add(const QString& resultFile, const TVictorinaAnswers& answers);
    void AddWithoutAnswers(const QString& resultFile);
    // Drops an attempt; false when it was not taken.
    bool Remove(const QString& resultFile);
    void Clear();
    bool Contains(const QString& resultFile) const;
    // The result files taken, with answers or without.
    QStringList Attempts() const;
    bool HasAnswers(const QString& resultFile) const { return FAttempts.contains(resultFile); }

    int AttemptsWithAnswers() const { return int(FAttempts.size()); }
    int AttemptsWithoutAnswers() const { return int(FWithout.size()); }

    // One row per question (and per earlier text of a changed one), the
    // hardest first: the lowest share right first, questions nobody
    // answered last, equal shares by number, the present text before
    // earlier ones.
    QList<TQuestionStat> Rows() const;

private:
    // One text of one question: what the rows count, as sums that an
    // attempt adds to and takes from.
    struct TVersion {
        TQuestionStat Stat;
        // Sums over the answered attempts of x (right: 0 or 1) and y (the
        // score on the rest of the quiz).
        qint64 SumY = 0, SumYY = 0, SumXY = 0;
        qint64 Msecs = 0;
        int Attempts = 0;  // attempts with answers that hold it, answered or not
        // The latest of them (end time, then result name) and its place there.
        QString Latest;
        int LatestPlace = 0;
        bool LatestStale = false;  // the latest one was removed: found again when asked
    };
    struct TTaken {
        QString Order;  // end time and result name: what "latest" compares
        struct TItem {
            int Version;
            int Place;
            bool Finished;
            bool Right;
            std::array<bool, 6> Marks;
            qint64 Msecs;
        };
        QList<TItem> Items;
        int Score = 0;
    };
    // The text of q, shown at place (0-based), in FVersions; a new one is added.
    int VersionOf(const TAnsweredQuestion& q, int place);
    int FindVersion(const TAnsweredQuestion& q);
    void Apply(const TTaken& t, int sign);
    void FindLatest(TVersion& v, int index) const;

    // Rows() finds the latest attempt of a text again when it was removed.
    mutable QList<TVersion> FVersions;
    QHash<QString, QList<int>> FBySlide;  // slide -> its texts in FVersions
    // The text at each place of the attempt taken last: the next attempt
    // most often shows the same ones in the same order.
    QList<int> FVersionAt;
    QHash<QString, TTaken> FAttempts;   // result file -> its answers
    QSet<QString> FWithout;             // result files without answers
};

// Keeps an analysis in step with the teacher's results while they change
// (the results view looks at the result folder every few seconds): the
// results matching the filter that are new to it are taken with their
// answers, those gone (deleted, or no longer matching) dropped. Answers are
// written just after their result file, and on a shared folder may show a
// moment later still: a result found without answers is looked at again at
// each update for PendingMs after it was first seen.
class TQuestionAnalysisFeed {
public:
    static constexpr qint64 PendingMs = 60 * 1000;

    // A monotonic clock in milliseconds; tests replace it.
    std::function<qint64()> Clock;
    // The companion reader; tests and benchmarks may replace it.
    std::function<TVictorinaAnswers::TRead(const TVictorinaFile&, TVictorinaAnswers&,
                                           TVictorinaAnswers::TStringPool*)>
        ReadAnswers = TVictorinaAnswers::Read;

    TQuestionAnalysisFeed();

    // Another filter: the analysis starts anew at the next update.
    void SetFilter(const TAnalysisFilter& filter);
    const TAnalysisFilter& Filter() const { return FFilter; }
    // Brings the analysis up to date with results; true when it changed.
    bool Update(const TVictorinaResults& results);
    const TQuestionAnalysis& Analysis() const { return FAnalysis; }

private:
    TAnalysisFilter FFilter;
    TQuestionAnalysis FAnalysis;
    // Taken without answers, looked at again until then: since when, and
    // where in the results it stood at the last look.
    struct TPending {
        qint64 Since = 0;
        qsizetype Index = 0;
    };
    QHash<QString, TPending> FPending;
    // The results looked at by the last update, and the last one's name.
    qsizetype FScanned = 0;
    QString FLastScanned;
    TVictorinaAnswers::TStringPool FPool;  // the texts of the quiz's answers, each kept once
};

// The quizzes, classes and subgroups the results hold, each once, sorted:
// what the analysis view offers to choose from.
QStringList AnalysisQuizzes(const TVictorinaResults& results);
QStringList AnalysisClasses(const TVictorinaResults& results, const QString& quiz);
QStringList AnalysisGroups(const TVictorinaResults& results, const QString& quiz, const QString& studentClass);
