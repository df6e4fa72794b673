/*
 * Builds per-question figures over quiz results and changes them by increments. A result's answers
 * become a TTaken whose items point at a version: one slide with one exact text, variant set and
 * right answer. Apply adds or subtracts a taken's counts and sums, so Remove undoes Add exactly,
 * and Add of a known file replaces it. Rows turns the versions into rows with the share right, the
 * discrimination and whether the text differs from the slide's latest. TQuestionAnalysisFeed keeps
 * one analysis in step with a results list under a filter, and takes in answers that come late for
 * up to PendingMs.
 */
#include "quiz/QuestionAnalysis.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// NaN marks a figure that has no answers behind it; the row sort puts such rows last.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool TAnalysisFilter::Matches(const TVictorinaFile& r) const {
    return r.TemaPodtema == TemaPodtema && (StudentClass.isEmpty() || r.StudentClass == StudentClass) &&
           (StudentGroup.isEmpty() || r.StudentGroup == StudentGroup);
}

// ---- one row ----------------------------------------------------------------------

double TQuestionStat::ShareRight() const { return Answered > 0 ? double(RightCount) / Answered : NaN; }

// SecondsSum is filled by Rows from the summed milliseconds.
double TQuestionStat::AverageSeconds() const { return Answered > 0 ? SecondsSum / Answered : NaN; }

bool TQuestionStat::HasDiscrimination() const { return !std::isnan(Discrimination); }

bool TQuestionStat::PoorDiscrimination() const {
    // A NaN discrimination is never flagged, nor is one resting on fewer than MinAnsweredForFlag
    // answers.
    return Answered >= TQuestionAnalysis::MinAnsweredForFlag && HasDiscrimination() &&
           Discrimination < TQuestionAnalysis::PoorDiscriminationBelow;
}

// ---- the analysis -------------------------------------------------------------------

namespace {

// Texts read through one string pool share their characters: the same
// text is then known at once, without comparing them.
bool SameText(const QString& a, const QString& b) {
    // The pointer check is a shortcut only; texts with different storage still fall back to a full
    // comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool SameVariants(const std::array<QString, 6>& a, const std::array<QString, 6>& b) {
    // All six slots are compared, index 0 included.
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameText(a[i], b[i])) return false;
    return true;
}

}  // namespace

namespace {

bool IsText(const TQuestionStat& s, const TAnsweredQuestion& q) {
    return s.GoodAnswer == q.GoodAnswer && SameText(s.Text, q.Text) && SameVariants(s.Variants, q.Variants);
}

}  // namespace

int TQuestionAnalysis::VersionOf(const TAnsweredQuestion& q, int place) {
    // FVersionAt remembers, for each question place, the version last found there. When the same
    // question comes again at that place, as it does across results of one quiz, the slide lookup
    // is skipped; otherwise the search result replaces the cached one.
    if (place < FVersionAt.size()) {
        const int last = FVersionAt[place];
        if (SameText(FVersions[last].Stat.Slide, q.Slide) && IsText(FVersions[last].Stat, q)) return last;
    } else {
        FVersionAt.resize(place + 1);
    }
    const int i = FindVersion(q);
    FVersionAt[place] = i;
    return i;
}

int TQuestionAnalysis::FindVersion(const TAnsweredQuestion& q) {
    // The texts of a slide are few: compared one by one.
    QList<int>& texts = FBySlide[q.Slide];
    // A new version is appended with zero counts and indexed under its slide. Versions are never
    // removed, only emptied, so the indices held by taken items stay valid.
    for (const int i : texts)
        if (IsText(FVersions[i].Stat, q)) return i;
    TVersion v;
    v.Stat.Slide = q.Slide;
    v.Stat.Text = q.Text;
    v.Stat.Variants = q.Variants;
    v.Stat.GoodAnswer = q.GoodAnswer;
    FVersions.append(v);
    texts.append(int(FVersions.size()) - 1);
    return int(FVersions.size()) - 1;
}

void TQuestionAnalysis::Apply(const TTaken& t, int sign) {
    for (const TTaken::TItem& item : t.Items) {
        TVersion& v = FVersions[item.Version];
        // sign is +1 on Add and -1 on Remove. Removing the attempt that is a version's latest only
        // marks it stale, and Rows searches again. A stale version ignores newer additions until
        // then, since the search will see them.
        v.Attempts += sign;
        if (sign > 0 && !v.LatestStale && t.Order > v.Latest) {
            v.Latest = t.Order;
            v.LatestPlace = item.Place;
        } else if (sign < 0 && t.Order == v.Latest) {
            v.LatestStale = true;
        }
        if (!item.Finished) continue;
        // x is 1 for a right answer and y is the score on the other questions. A result scoring 7
        // with this one right gives y = 6, so discrimination compares the question with the rest
        // of the quiz.
        const qint64 x = item.Right ? 1 : 0;
        const qint64 y = t.Score - x;
        v.Stat.Answered += sign;
        v.Stat.RightCount += sign * int(x);
        for (int i = 1; i <= 5; ++i)
            if (item.Marks[i]) v.Stat.Marks[i] += sign;
        v.SumY += sign * y;
        v.SumYY += sign * y * y;
        v.SumXY += sign * x * y;
        v.Msecs += sign * item.Msecs;
    }
}

void TQuestionAnalysis::Add(const QString& resultFile, const TVictorinaAnswers& answers) {
    // Removing first lets Add replace an earlier reading of the same file, including one held
    // without answers.
    Remove(resultFile);
    TTaken t;
    // The order compares as text: by end time, then by result name after the separator.
    t.Order = answers.EndTime + QChar(0x1f) + answers.ResultName;
    t.Items.reserve(answers.Questions.size());
    for (int q = 0; q < answers.Questions.size(); ++q) {
        const TAnsweredQuestion& a = answers.Questions[q];
        const bool right = a.Right();
        t.Score += right;
        // The place is stored as q + 1, the 1-based number shown in a row, and the seconds are
        // kept as rounded milliseconds so that sums stay exact integers.
        t.Items.append({VersionOf(a, q), q + 1, a.Finished, right, a.Answers, qint64(std::llround(a.Seconds * 1000))});
    }
    Apply(t, +1);
    FAttempts.insert(resultFile, std::move(t));
}

void TQuestionAnalysis::AddWithoutAnswers(const QString& resultFile) {
    Remove(resultFile);
    // A result without answers counts as present for Contains and Attempts but adds nothing to any
    // figure.
    FWithout.insert(resultFile);
}

bool TQuestionAnalysis::Remove(const QString& resultFile) {
    // false only when the file is held in neither set.
    if (FWithout.remove(resultFile)) return true;
    const auto it = FAttempts.find(resultFile);
    if (it == FAttempts.end()) return false;
    Apply(*it, -1);
    FAttempts.erase(it);
    return true;
}

void TQuestionAnalysis::Clear() {
    FVersions.clear();
    FBySlide.clear();
    FVersionAt.clear();
    FAttempts.clear();
    FWithout.clear();
}

QStringList TQuestionAnalysis::Attempts() const {
    QStringList files = FAttempts.keys();
    files += FWithout.values();
    return files;
}

bool TQuestionAnalysis::Contains(const QString& resultFile) const {
    return FAttempts.contains(resultFile) || FWithout.contains(resultFile);
}

void TQuestionAnalysis::FindLatest(TVersion& v, int index) const {
    // A full pass over every attempt; it runs only for versions marked stale.
    v.Latest.clear();
    v.LatestPlace = 0;
    for (const TTaken& t : FAttempts)
        for (const TTaken::TItem& item : t.Items)
            if (item.Version == index && t.Order > v.Latest) {
                v.Latest = t.Order;
                v.LatestPlace = item.Place;
            }
    v.LatestStale = false;
}

QList<TQuestionStat> TQuestionAnalysis::Rows() const {
    // A removed attempt that was the latest of some text: that text's latest
    // one is looked for again (rare: the newest results are seldom deleted).
    for (int i = 0; i < FVersions.size(); ++i)
        if (FVersions[i].LatestStale) FindLatest(FVersions[i], i);
    // The present text of each slide is that of its latest attempt.
    QHash<QString, int> present;
    // For each slide, the version with the greatest latest order among those that still have
    // attempts is the present text.
    for (int i = 0; i < FVersions.size(); ++i) {
        const TVersion& v = FVersions[i];
        if (v.Attempts <= 0) continue;
        const auto it = present.find(v.Stat.Slide);
        if (it == present.end() || v.Latest > FVersions[*it].Latest) present[v.Stat.Slide] = i;
    }
    QList<TQuestionStat> rows;
    for (int i = 0; i < FVersions.size(); ++i) {
        const TVersion& v = FVersions[i];
        if (v.Attempts <= 0) continue;  // its attempts were all removed
        TQuestionStat s = v.Stat;
        s.Number = v.LatestPlace;
        s.Changed = present.value(s.Slide) != i;
        s.SecondsSum = double(v.Msecs) / 1000.0;
        // Pearson's correlation of x (right, 0 or 1, so x*x = x) and y.
        const double n = s.Answered, sx = s.RightCount, sy = double(v.SumY);
        const double vx = n * sx - sx * sx;
        const double vy = n * double(v.SumYY) - sy * sy;
        s.Discrimination = n >= 2 && vx > 0 && vy > 0 ? (n * double(v.SumXY) - sx * sy) / std::sqrt(vx * vy) : NaN;
        rows.append(s);
    }
    // Rows that have a share come first, lowest share first, so the worst questions lead. Ties go
    // by number, then the present text before a changed one, then by text.
    std::sort(rows.begin(), rows.end(), [](const TQuestionStat& a, const TQuestionStat& b) {
        const double sa = a.ShareRight(), sb = b.ShareRight();
        if (std::isnan(sa) != std::isnan(sb)) return std::isnan(sb);
        if (!std::isnan(sa) && sa != sb) return sa < sb;
        if (a.Number != b.Number) return a.Number < b.Number;
        if (a.Changed != b.Changed) return !a.Changed;
        return a.Text < b.Text;
    });
    return rows;
}

// ---- the feed -------------------------------------------------------------------------

TQuestionAnalysisFeed::TQuestionAnalysisFeed() {
    // The timer lives in a shared_ptr so the clock lambda can be copied while all copies use one
    // started timer; the clock gives milliseconds since construction.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    Clock = [timer] { return timer->elapsed(); };
}

void TQuestionAnalysisFeed::SetFilter(const TAnalysisFilter& filter) {
    // A new filter starts over: answers, pending reads, string pool and scan mark are all dropped,
    // so the next Update looks at every result.
    if (filter == FFilter) return;
    FFilter = filter;
    FAnalysis.Clear();
    FPending.clear();
    FPool.Clear();
    FScanned = 0;
    FLastScanned.clear();
}

bool TQuestionAnalysisFeed::Update(const TVictorinaResults& results) {
    bool changed = false;
    const qint64 now = Clock();
    const QList<TVictorinaFile>& files = results.VictorinaFiles;
    // Reads the answers of result i: taken when they are there; awaited
    // (from the first look on) while they are not there yet; without them
    // otherwise.
    const auto take = [&](qsizetype i, bool first) {
        const TVictorinaFile& r = files[i];
        TVictorinaAnswers a;
        const TVictorinaAnswers::TRead read = ReadAnswers(r, a, &FPool);
        if (read == TVictorinaAnswers::TRead::Read) {
            FAnalysis.Add(r.FileName, a);
            FPending.remove(r.FileName);
            return true;
        }
        if (read == TVictorinaAnswers::TRead::Missing && first) FPending.insert(r.FileName, {now, i});
        if (read == TVictorinaAnswers::TRead::PassedOver) FPending.remove(r.FileName);
        if (first) FAnalysis.AddWithoutAnswers(r.FileName);
        return first;
    };
    // Answers that were not there at the last look may be now.
    const auto lookAgain = [&](qsizetype i) {
        // The index is refreshed because deletions shift results. After PendingMs the wait ends,
        // and the result stays held without answers.
        const auto p = FPending.find(files[i].FileName);
        if (p == FPending.end()) return;
        p->Index = i;
        if (now - p->Since > PendingMs)
            FPending.erase(p);
        else
            changed = take(i, false) || changed;
    };
    // The results only grow at their end while none is deleted: then the
    // ones looked at before are as they were (a result's quiz never
    // changes; its class and subgroup may, when the registry is read anew,
    // so a filter by them looks at them all every time).
    const bool grown = FFilter.StudentClass.isEmpty() && FFilter.StudentGroup.isEmpty() && FScanned > 0 &&
                       files.size() >= FScanned && files[FScanned - 1].FileName == FLastScanned;
    if (grown) {
        // The pending entries are copied first because lookAgain can erase from FPending while
        // they are walked.
        const QList<TPending> pending = FPending.values();
        for (const TPending& p : pending) lookAgain(p.Index);
        for (qsizetype i = FScanned; i < files.size(); ++i)
            if (FFilter.Matches(files[i]) && !FAnalysis.Contains(files[i].FileName)) changed = take(i, true) || changed;
    } else {
        qsizetype known = 0;
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (!FFilter.Matches(files[i])) continue;
            ++known;  // taken now if it was not
            if (!FAnalysis.Contains(files[i].FileName)) {
                changed = take(i, true) || changed;
                continue;
            }
            lookAgain(i);
        }
        // Some gone (the usual look finds none): dropped here too.
        if (known < FAnalysis.AttemptsWithAnswers() + FAnalysis.AttemptsWithoutAnswers()) {
            QSet<QString> present;
            for (const TVictorinaFile& r : files)
                if (FFilter.Matches(r)) present.insert(r.FileName);
            for (const QString& f : FAnalysis.Attempts())
                if (!present.contains(f)) {
                    FAnalysis.Remove(f);
                    FPending.remove(f);
                    changed = true;
                }
        }
    }
    // The size and last name are kept for the next call's growth test.
    FScanned = files.size();
    FLastScanned = FScanned > 0 ? files.last().FileName : QString();
    return changed;
}

// ---- what to choose from ----------------------------------------------------------------

namespace {

QStringList SortedOnce(QSet<QString> set) {
    QStringList list = set.values();
    // The set gives each value once and the list sorts it as the locale orders text.
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return list;
}

}  // namespace

QStringList AnalysisQuizzes(const TVictorinaResults& results) {
    QSet<QString> set;
    for (const TVictorinaFile& r : results.VictorinaFiles) set.insert(r.TemaPodtema);
    return SortedOnce(set);
}

QStringList AnalysisClasses(const TVictorinaResults& results, const QString& quiz) {
    QSet<QString> set;
    for (const TVictorinaFile& r : results.VictorinaFiles)
        if (r.TemaPodtema == quiz) set.insert(r.StudentClass);
    return SortedOnce(set);
}

QStringList AnalysisGroups(const TVictorinaResults& results, const QString& quiz, const QString& studentClass) {
    QSet<QString> set;
    // An empty class collects the subgroups of every class in the quiz.
    for (const TVictorinaFile& r : results.VictorinaFiles)
        if (r.TemaPodtema == quiz && (studentClass.isEmpty() || r.StudentClass == studentClass))
            set.insert(r.StudentGroup);
    return SortedOnce(set);
}
