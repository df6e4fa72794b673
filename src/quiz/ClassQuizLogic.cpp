/*
 * Runs a quiz that a teacher leads for a whole class through a shared folder. The teacher side
 * writes the info, keeps a state with a Beat counter, opens and closes questions, and reads the
 * answer files. After the end it writes results for joined students who did not claim their own.
 * The student side joins, follows the state, writes at most one answer per question, and claims
 * and writes its own result. The finder lists quizzes whose beat still moves. Both sides poll on a
 * QTimer at Timing.PollMs once Run is called, and measure time with a monotonic millisecond clock.
 */
#include "quiz/ClassQuizLogic.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

#include "quiz/VictorinaLogic.h"
#include "storage/StorageError.h"
#include "storage/Users.h"

namespace {

// The shared_ptr keeps the timer alive inside the copied lambda. Each object gets its own clock
// starting at its construction, so its times are compared only with each other.
std::function<qint64()> MonotonicMs() {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}

}  // namespace

QString ClassQuizInterruptedMessage() { return QStringLiteral("Викторина с классом прервана"); }

QString ClassQuizCaption(const TClassQuizInfo& info) {
    return QStringLiteral("Викторина с классом: ") + info.TeacherName + QStringLiteral(" — ") + info.TemaPodtema;
}

QString ClassQuizJoinedText(int n) { return QStringLiteral("Подключились: ") + QString::number(n); }

QString ClassQuizAnsweredText(int k, int n) {
    return QStringLiteral("Ответили: ") + QString::number(k) + QStringLiteral(" из ") + QString::number(n);
}

QString ClassQuizWaitText() { return QStringLiteral("Ожидайте начала викторины"); }

// TemaPodtema is split at the first slash: "A/B" gives Tema "A" and Podtema "B", and text without
// a slash is all Tema. The attempt gets one empty answer per question.
TStudentVictorina ClassQuizAttempt(const TClassQuizInfo& info, int studentId) {
    TStudentVictorina a;
    const int sep = info.TemaPodtema.indexOf(QLatin1Char('/'));
    a.StudentID = studentId;
    a.TeacherID = info.TeacherID;
    a.Tema = sep < 0 ? info.TemaPodtema : info.TemaPodtema.left(sep);
    a.Podtema = sep < 0 ? QString() : info.TemaPodtema.mid(sep + 1);
    a.Questions = info.Questions;
    a.StudentAnswers = QList<TAnswer>(info.Questions.size());
    a.Index = 0;
    a.BeginTime = a.Clock();
    a.Begining = true;
    return a;
}

void PutClassAnswer(TStudentVictorina& attempt, int q, const TClassAnswer& a) {
    // An out-of-range q is ignored. Index 0 is forced false since variants are 1 to 5.
    if (q < 0 || q >= attempt.StudentAnswers.size()) return;
    TAnswer& ans = attempt.StudentAnswers[q];
    ans.Finished = true;
    ans.Answers = a.Marks;
    ans.Answers[0] = false;
    ans.Msecs = a.Msecs;
}

// A question is right for a student only when all five marks equal GoodAnswer; no answer counts as
// not right. ScoreStudents counts students per score. ShareRight divides by all students given,
// not by those who answered, so 5 right of 20 gives 0.25.
TClassQuizFigures ClassQuizFigures(const TClassQuizInfo& info, const QList<int>& students,
                                   const QList<QMap<int, TClassAnswer>>& answers) {
    TClassQuizFigures f;
    const int n = int(info.Questions.size());
    QList<int> right(n, 0);
    for (int s : students) {
        int score = 0;
        for (int q = 0; q < n && q < answers.size(); ++q) {
            const auto it = answers[q].constFind(s);
            if (it == answers[q].constEnd()) continue;
            bool ok = true;
            for (int v = 1; v <= 5; ++v) ok = ok && it->Marks[v] == info.Questions[q].GoodAnswer[v];
            if (ok) {
                ++score;
                ++right[q];
            }
        }
        ++f.ScoreStudents[score];
    }
    QList<int> order;
    for (int q = 0; q < n; ++q) {
        f.ShareRight << (students.isEmpty() ? 0.0 : double(right[q]) / double(students.size()));
        order << q;
    }
    // The stable sort keeps the lower question index first among equal shares. Worst holds the up
    // to three lowest shares, fewer when the quiz has fewer questions.
    std::stable_sort(order.begin(), order.end(),
                     [&f](int a, int b) { return f.ShareRight[a] < f.ShareRight[b]; });
    f.Worst = order.mid(0, 3);
    return f;
}

// ---- teacher ----

TClassQuizTeacher::TClassQuizTeacher(QObject* parent) : QObject(parent), Now(MonotonicMs()) {
    connect(&FTimer, &QTimer::timeout, this, &TClassQuizTeacher::Poll);
}

bool TClassQuizTeacher::Start(const TTeachers& teachers, int teacherId, const QString& temaPodtema, int seconds,
                              bool showCounts) {
    TStudentVictorina read;
    // The quiz is read as an attempt with student -1; when it has no questions nothing starts and
    // false is returned.
    read.BeginVictorina(teachers, -1, teacherId, temaPodtema);
    if (read.Count() == 0) return false;
    TClassQuizInfo info;
    info.TeacherID = teacherId;
    info.TeacherName = teachers.GetById(teacherId).TeacherName;
    info.TemaPodtema = read.Podtema.isEmpty() ? read.Tema : read.Tema + QLatin1Char('/') + read.Podtema;
    // Seconds are clamped to the allowed range, questions are cut to MaxQuestions, and slide names
    // keep only the file name without its folder.
    info.Seconds = std::clamp(seconds, TClassQuizInfo::MinSeconds, TClassQuizInfo::MaxSeconds);
    info.ShowCounts = showCounts;
    info.Questions = read.Questions.mid(0, TClassQuizInfo::MaxQuestions);
    for (TQuestion& q : info.Questions) q.SlideFileName = QFileInfo(q.SlideFileName).fileName();
    Start(info);
    return true;
}

void TClassQuizTeacher::Start(const TClassQuizInfo& info) {
    // Old class quizzes go first: the folder only ever holds a few.
    CleanOldClassQuizzes(QDateTime::currentDateTime());
    FInfo = info;
    // A new folder is made, and all per-run state is reset so a second Start begins clean.
    FFolder = TClassQuizFolder::Create(info, Clock());
    FState = TClassState{};
    FAnswers = QList<QMap<int, TClassAnswer>>(info.Questions.size());
    FJoined.clear();
    FWrittenFor.clear();
    FSettled = false;
    FLastBeat = Now();
}

void TClassQuizTeacher::Run() { FTimer.start(Timing.PollMs); }

void TClassQuizTeacher::WriteState() {
    // Beat grows on every write. Students and the finder judge the teacher alive by whether it
    // changes within StaleMs.
    ++FState.Beat;
    FLastBeat = Now();
    try {
        FFolder.WriteState(FState);
    } catch (const TStorageError&) {
        // The next beat writes it again; a student sees an older state a
        // moment longer.
    }
}

bool TClassQuizTeacher::NextQuestion() {
    // Returns false once ended or with no next question. An open question is closed first, so its
    // answers are read and Reveal is written before the next one opens.
    if (FState.Phase == TClassPhase::Ended || !HasNext()) return false;
    if (FState.Phase == TClassPhase::Question) CloseQuestion();
    const int q = FState.Question + 1;
    FFolder.MakeQuestionFolder(q);
    FState.Phase = TClassPhase::Question;
    FState.Question = q;
    // Opened grows with every opening, so a student notices a new opening even when the question
    // index is unchanged.
    ++FState.Opened;
    // The teacher's countdown starts here.
    FOpenedAt = Now();
    WriteState();
    emit Changed();
    return true;
}

void TClassQuizTeacher::CloseQuestion() {
    if (FState.Phase != TClassPhase::Question) return;
    // Answers are read before Reveal is written, so the reveal counts what had arrived.
    ReadAnswers(FState.Question);
    FState.Phase = TClassPhase::Reveal;
    WriteState();
    emit Changed();
}

void TClassQuizTeacher::End() {
    // A second End does nothing.
    if (FState.Phase == TClassPhase::Ended) return;
    FState.Phase = TClassPhase::Ended;
    FEndedAt = Now();
    WriteState();
    // Every answer given counts, also one that came after its question
    // closed on this screen (a student's countdown runs a moment later).
    for (int q = 0; q < FAnswers.size(); ++q) ReadAnswers(q);
    // Joined is read again so that a late joiner is settled too.
    FJoined = FFolder.Joined();
    emit Changed();
    SettleResults();
}

void TClassQuizTeacher::ReadAnswers(int q) {
    if (q < 0 || q >= FAnswers.size()) return;
    QMap<int, TClassAnswer>& got = FAnswers[q];
    // Answer file names are student ids. One already read is skipped, so a student's first answer
    // is the one kept.
    for (const QString& n : FFolder.AnswerNames(q)) {
        const int s = n.toInt();
        if (got.contains(s)) continue;
        TClassAnswer a;
        // One still on its way is read at the next look.
        if (FFolder.ReadAnswer(q, s, a)) got.insert(s, a);
    }
}

int TClassQuizTeacher::Answered() const {
    const int q = FState.Question;
    // Zero outside the answer list, for example before the first question.
    return q >= 0 && q < FAnswers.size() ? int(FAnswers[q].size()) : 0;
}

std::array<int, 6> TClassQuizTeacher::VariantCounts() const {
    std::array<int, 6> c{};
    const int q = FState.Question;
    if (q < 0 || q >= FAnswers.size()) return c;
    // Index 0 stays 0. A student marking two variants counts in both.
    for (const TClassAnswer& a : FAnswers[q])
        for (int v = 1; v <= 5; ++v)
            if (a.Marks[v]) ++c[v];
    return c;
}

int TClassQuizTeacher::SecondsLeft() const {
    if (FState.Phase != TClassPhase::Question) return 0;
    const qint64 left = qint64(FInfo.Seconds) * 1000 - (Now() - FOpenedAt);
    // Rounds up: 4001 ms left shows 5, and it never goes below 0.
    return int(std::max<qint64>(0, (left + 999) / 1000));
}

TClassQuizFigures TClassQuizTeacher::Figures() const {
    QList<int> ids;
    for (const TClassJoin& j : FJoined) ids << j.StudentID;
    return ClassQuizFigures(FInfo, ids, FAnswers);
}

void TClassQuizTeacher::SettleResults() {
    if (FSettled) return;
    const QSet<int> claimed = FFolder.ResultClaims();
    bool all = true;
    for (const TClassJoin& j : FJoined) all = all && claimed.contains(j.StudentID);
    // Waits until every joined student has claimed a result, or until ResultGraceMs have passed
    // since End.
    if (!all && Now() - FEndedAt < Timing.ResultGraceMs) return;
    // Those whose program has not claimed its result by now: written here
    // from the answers they gave. The claim decides, so a slow program and
    // this one never both write one.
    for (const TClassJoin& j : FJoined) {
        if (claimed.contains(j.StudentID)) continue;
        try {
            // Claiming with true is the teacher's claim. Any outcome but Created means the
            // student's program claimed first, and that student is skipped.
            if (FFolder.ClaimResult(j.StudentID, true) != TClassQuizFolder::TCreate::Created) continue;
            TStudentVictorina a = ClassQuizAttempt(FInfo, j.StudentID);
            // The attempt's begin and end times come from this object's clock.
            a.Clock = Clock;
            a.BeginTime = Clock();
            for (int q = 0; q < FAnswers.size(); ++q) {
                const auto it = FAnswers[q].constFind(j.StudentID);
                if (it != FAnswers[q].constEnd()) PutClassAnswer(a, q, *it);
            }
            a.EndVictorina();
            FWrittenFor << j.StudentID;
        } catch (const TStorageError&) {
            // Nothing more can be done for this one here.
        }
    }
    // Settled after one pass even if some writes failed. The timer stops, and Finished is emitted
    // once since FSettled gates every later call.
    FSettled = true;
    FTimer.stop();
    emit Changed();
    emit Finished();
}

void TClassQuizTeacher::Poll() {
    // Nothing happens before a valid folder exists or after settling.
    if (!FFolder.IsValid() || FSettled) return;
    const qint64 now = Now();
    if (FState.Phase == TClassPhase::Ended) {
        // After End, each poll retries settling until every result is claimed or the grace time
        // runs out.
        SettleResults();
        return;
    }
    bool changed = false;
    // The state is rewritten every BeatMs even when nothing changed. Without this, students and
    // the finder would judge the quiz stopped.
    if (now - FLastBeat >= Timing.BeatMs) WriteState();
    const QList<TClassJoin> joined = FFolder.Joined();
    if (joined != FJoined) {
        FJoined = joined;
        changed = true;
    }
    if (FState.Phase == TClassPhase::Question) {
        const int before = Answered();
        ReadAnswers(FState.Question);
        changed = changed || Answered() != before;
        // Requires at least one joined student, so an empty class closes only on time. With
        // Seconds 30, the question closes after 30000 ms plus CloseGraceMs.
        bool all = !FJoined.isEmpty();
        for (const TClassJoin& j : FJoined) all = all && FAnswers[FState.Question].contains(j.StudentID);
        if (all || now - FOpenedAt >= qint64(FInfo.Seconds) * 1000 + Timing.CloseGraceMs) {
            CloseQuestion();
            // CloseQuestion emits Changed itself.
            return;
        }
    }
    if (changed) emit Changed();
}

// ---- student ----

TClassQuizStudent::TClassQuizStudent(QObject* parent) : QObject(parent), Now(MonotonicMs()) {
    connect(&FTimer, &QTimer::timeout, this, &TClassQuizStudent::Poll);
}

bool TClassQuizStudent::Join(const TClassQuizFolder& f, int studentId, const QString& studentName) {
    TClassQuizInfo info;
    TClassState s;
    // Joins only when the info and state are read and the quiz has not ended. The join file is
    // written before local state is set.
    if (!f.IsValid() || !f.ReadInfo(info) || f.ReadState(s) != TClassQuizFolder::TReadState::Read ||
        s.Phase == TClassPhase::Ended)
        return false;
    f.Join(TClassJoin{studentId, studentName});
    FFolder = f;
    FInfo = info;
    FStudent = studentId;
    FAttempt = ClassQuizAttempt(info, studentId);
    FAttempt.Clock = Clock;
    FAttempt.BeginTime = Clock();
    FPhase = TClassPhase::Waiting;
    FQuestion = -1;
    FOpened = -1;
    FEnd = TEnd::Running;
    FResultFile.clear();
    // FBeat -1 makes the first state read count as a new beat.
    FBeat = -1;
    FBeatSeenAt = Now();
    // The immediate poll picks up a question that is already open.
    Poll();
    return true;
}

void TClassQuizStudent::Run() { FTimer.start(Timing.PollMs); }

void TClassQuizStudent::Show(int q) {
    FQuestion = q;
    // The student's countdown runs from when the question showed here, not from when the teacher
    // opened it.
    FSeenAt = Now();
    FAttempt.Index = q;
    FAttempt.QuestionShown(q, FInfo.Questions[q].Text, FInfo.Questions[q].Variants);
    // Answered already by this student's earlier program: it stays as given.
    TClassAnswer given;
    // An answer written earlier for this student is put into the attempt as it was given.
    if (!Answered(q) && FFolder.ReadAnswer(q, FStudent, given)) PutClassAnswer(FAttempt, q, given);
}

bool TClassQuizStudent::CanAnswer() const {
    // An answer is allowed only while running, in the question phase, not yet answered, and with
    // this student's own time not run out.
    return FEnd == TEnd::Running && FPhase == TClassPhase::Question && FQuestion >= 0 && !Answered(FQuestion) &&
           Now() - FSeenAt < qint64(FInfo.Seconds) * 1000;
}

int TClassQuizStudent::SecondsLeft() const {
    if (FPhase != TClassPhase::Question || FQuestion < 0) return 0;
    const qint64 left = qint64(FInfo.Seconds) * 1000 - (Now() - FSeenAt);
    return int(std::max<qint64>(0, (left + 999) / 1000));
}

bool TClassQuizStudent::Answered(int q) const {
    return q >= 0 && q < FAttempt.StudentAnswers.size() && FAttempt.StudentAnswers[q].Finished;
}

bool TClassQuizStudent::Right(int q) const { return Answered(q) && FAttempt.CheckStudentGoodAnswer(q); }

bool TClassQuizStudent::Answer(const std::array<bool, 6>& marks) {
    if (!CanAnswer()) return false;
    TClassAnswer a;
    a.Marks = marks;
    a.Marks[0] = false;
    // Milliseconds since the question showed here, never negative.
    a.Msecs = std::max<qint64>(0, Now() - FSeenAt);
    // The file decides: an answer there already (this student's earlier
    // program) is the answer, never replaced.
    if (FFolder.Answer(FQuestion, FStudent, a) == TClassQuizFolder::TCreate::Taken &&
        !FFolder.ReadAnswer(FQuestion, FStudent, a))
        return false;
    RecordVictorinaAnswer(FAttempt, a.Marks);
    FAttempt.StudentAnswers[FQuestion].Msecs = a.Msecs;
    emit Changed();
    return true;
}

void TClassQuizStudent::Leave() { Finish(TEnd::Left); }

QString TClassQuizStudent::EndMessage() const {
    return FEnd == TEnd::Interrupted ? ClassQuizInterruptedMessage() : QString();
}

void TClassQuizStudent::Finish(TEnd why) {
    // Only the first Finish counts.
    if (FEnd != TEnd::Running) return;
    FEnd = why;
    FTimer.stop();
    FAttempt.StopQuestionClock();
    // The claim decides who writes the result: this program, or the
    // teacher's when this one came too late.
    try {
        // Claiming with false is the student's claim. Only when it is Created is the result
        // written and its file name kept; otherwise FResultFile stays empty.
        if (FFolder.ClaimResult(FStudent, false) == TClassQuizFolder::TCreate::Created) {
            FAttempt.EndVictorina();
            FResultFile = FAttempt.ResultFileName();
        }
    } catch (const TStorageError&) {
        // Without its claim written the teacher's program writes the result.
    }
    emit Changed();
    emit Finished();
}

void TClassQuizStudent::Poll() {
    if (FEnd != TEnd::Running) return;
    const qint64 now = Now();
    TClassState s;
    // A missing state is tolerated until StaleMs have passed since the last new beat.
    if (FFolder.ReadState(s) != TClassQuizFolder::TReadState::Read) {
        // A state being replaced can be missing for a moment; gone for good
        // is a teacher's program that stopped, judged as below.
        if (now - FBeatSeenAt >= Timing.StaleMs) Finish(TEnd::Interrupted);
        return;
    }
    // A new beat restarts the staleness timer. The same beat for StaleMs means the teacher's
    // program stopped.
    if (s.Beat != FBeat) {
        FBeat = s.Beat;
        FBeatSeenAt = now;
    } else if (now - FBeatSeenAt >= Timing.StaleMs) {
        Finish(TEnd::Interrupted);
        return;
    }
    if (s.Phase == TClassPhase::Ended) {
        // FPhase is set before Finish, so the view sees the quiz as ended.
        FPhase = s.Phase;
        Finish(TEnd::Ended);
        return;
    }
    bool changed = s.Phase != FPhase;
    FPhase = s.Phase;
    // A question is shown when the phase is not Waiting, the index is within the questions, and
    // either Opened or the index changed.
    if (s.Phase != TClassPhase::Waiting && s.Question < FInfo.Questions.size() &&
        (s.Opened != FOpened || s.Question != FQuestion)) {
        FOpened = s.Opened;
        Show(s.Question);
        changed = true;
    }
    // Reveal stops the question clock here even if the student never answered.
    if (s.Phase == TClassPhase::Reveal) FAttempt.StopQuestionClock();
    if (changed) emit Changed();
}

// ---- finder ----

TClassQuizFinder::TClassQuizFinder() : Now(MonotonicMs()) {}

// Folders are tracked by name. A changed beat updates At, and the info is read until it succeeds
// and is then kept. A quiz is listed only while its beat changed within StaleMs. seen replaces
// FSeen, so ended or vanished folders are forgotten.
QList<TClassQuizEntry> TClassQuizFinder::Poll() {
    QList<TClassQuizEntry> out;
    const qint64 now = Now();
    QMap<QString, TSeen> seen;
    for (const TClassQuizFolder& f : ListClassQuizzes()) {
        TClassState s;
        if (f.ReadState(s) != TClassQuizFolder::TReadState::Read || s.Phase == TClassPhase::Ended) continue;
        TSeen e = FSeen.value(f.Name());
        if (e.Beat != s.Beat) {
            e.Beat = s.Beat;
            e.At = now;
        }
        if (!e.HasInfo) e.HasInfo = f.ReadInfo(e.Info);
        seen.insert(f.Name(), e);
        if (e.HasInfo && now - e.At < Timing.StaleMs) out << TClassQuizEntry{f, e.Info};
    }
    FSeen = seen;
    return out;
}
