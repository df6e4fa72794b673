#pragma once
// A class quiz at the teacher's pace, without windows: the teacher's program
// (TClassQuizTeacher) puts one question after another before the class,
// closes it, reveals it and ends; each student's program (TClassQuizStudent)
// follows. They meet only through the files of storage/ClassQuiz.h under the
// storage root, so the computers of a lab need nothing but the shared folder.
//
// Both are driven by Poll(), which a timer of their own calls every
// Timing.PollMs once Run() was called (tests call Poll() themselves, with a
// clock of their own in Now). Each says Changed() when what a screen shows
// changed, and Finished() once it is over.
//
// No clock of another computer is ever compared with this one's: the
// teacher's program closes a question by its own clock, a student's program
// counts its own countdown from when it saw the question, and a teacher's
// program is taken for gone when its heartbeat (a counter in the state file)
// has not moved for Timing.StaleMs by the student's own clock.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "storage/ClassQuiz.h"
#include "storage/Victorina.h"

class TTeachers;

struct TClassQuizTiming {
    int PollMs = 250;           // how often the files are looked at
    int BeatMs = 1000;          // how often the teacher's program writes its heartbeat
    int StaleMs = 15000;        // a heartbeat unchanged this long: the teacher's program is gone
    int CloseGraceMs = 1500;    // beyond the time per question, for the students' late look
    int ResultGraceMs = 5000;   // after the end, how long the students' own programs have to
                                // claim their results before the teacher's program writes them
};

// The message of a student's program whose teacher's program stopped.
QString ClassQuizInterruptedMessage();
// "Викторина с классом: <teacher> — <quiz>", how a running class quiz is listed.
QString ClassQuizCaption(const TClassQuizInfo& info);
// "Подключились: N" and "Ответили: k из N".
QString ClassQuizJoinedText(int n);
QString ClassQuizAnsweredText(int k, int n);
QString ClassQuizWaitText();  // "Ожидайте начала викторины"

// A student's attempt at a class quiz, as the solo quiz keeps it (and writes
// its result and answers): begun now, no question answered.
TStudentVictorina ClassQuizAttempt(const TClassQuizInfo& info, int studentId);
// The answers given, put into an attempt made by ClassQuizAttempt.
void PutClassAnswer(TStudentVictorina& attempt, int q, const TClassAnswer& a);

// The end figures of a class quiz, from every joined student's answers.
struct TClassQuizFigures {
    QMap<int, int> ScoreStudents;  // right answers -> how many students scored that
    QList<double> ShareRight;      // per question, of the joined students (unanswered is wrong)
    QList<int> Worst;              // the three (at most) questions answered worst, worst first
};
TClassQuizFigures ClassQuizFigures(const TClassQuizInfo& info, const QList<int>& students,
                                   const QList<QMap<int, TClassAnswer>>& answers);

class TClassQuizTeacher : public QObject {
    Q_OBJECT
public:
    explicit TClassQuizTeacher(QObject* parent = nullptr);

    TClassQuizTiming Timing;
    std::function<qint64()> Now;  // milliseconds, monotonic; tests replace it
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };  // result files

    // Reads the quiz slides of the teacher's topic or subtopic and makes the
    // class quiz's folder (waiting room open). seconds is bounded to 10..300.
    // Throws TStorageError (a slide or the folder); false, nothing made, when
    // the quiz has no questions.
    bool Start(const TTeachers& teachers, int teacherId, const QString& temaPodtema,
               int seconds = TClassQuizInfo::DefaultSeconds, bool showCounts = true);
    // The same from a quiz already read.
    void Start(const TClassQuizInfo& info);
    // Starts the timer that calls Poll.
    void Run();

    const TClassQuizInfo& Info() const { return FInfo; }
    const TClassQuizFolder& Folder() const { return FFolder; }
    TClassPhase Phase() const { return FState.Phase; }
    int Question() const { return FState.Question; }  // -1 in the waiting room
    bool HasNext() const { return FState.Question + 1 < FInfo.Questions.size(); }
    const QList<TClassJoin>& Joined() const { return FJoined; }

    // "Следующий вопрос": from the waiting room or a revealed question (an
    // open one is closed first). False when there is no next question.
    bool NextQuestion();
    // Closes the open question and reveals it (done by Poll on time, or when
    // every joined student answered).
    void CloseQuestion();
    // "Завершить": the quiz ends; the students' programs write their
    // results, and the teacher's program those not claimed in time.
    void End();

    // The open or revealed question: answers counted, marks per variant
    // (1..5), and the seconds left of the teacher's countdown.
    int Answered() const;
    std::array<int, 6> VariantCounts() const;
    int SecondsLeft() const;
    // The answers counted to question q, by student.
    QMap<int, TClassAnswer> Answers(int q) const { return FAnswers.value(q); }

    // After End: whether every joined student's result is written (by its
    // program or by this one), whose this one wrote, and the end figures.
    bool ResultsSettled() const { return FSettled; }
    const QList<int>& WrittenForStudents() const { return FWrittenFor; }
    TClassQuizFigures Figures() const;

    // Looks at the files once: the heartbeat, joins, the answers of the open
    // question, closing on time, and after the end the results.
    void Poll();

signals:
    void Changed();
    void Finished();

private:
    void WriteState();
    void ReadAnswers(int q);
    void SettleResults();

    TClassQuizInfo FInfo;
    TClassQuizFolder FFolder;
    TClassState FState;
    QList<TClassJoin> FJoined;
    QList<QMap<int, TClassAnswer>> FAnswers;  // per question: student -> answer
    qint64 FOpenedAt = 0;
    qint64 FLastBeat = 0;
    qint64 FEndedAt = 0;
    bool FSettled = false;
    QList<int> FWrittenFor;
    QTimer FTimer;
};

class TClassQuizStudent : public QObject {
    Q_OBJECT
public:
    enum class TEnd { Running, Ended, Interrupted, Left };

    explicit TClassQuizStudent(QObject* parent = nullptr);

    TClassQuizTiming Timing;
    std::function<qint64()> Now;  // milliseconds, monotonic; tests replace it
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };  // result file

    // Joins the class quiz of folder f: false when its quiz cannot be read or
    // it has ended. A student who joined before (its program was restarted)
    // comes back, with the answers it gave. Throws TStorageError when the join
    // cannot be written.
    bool Join(const TClassQuizFolder& f, int studentId, const QString& studentName);
    void Run();

    const TClassQuizInfo& Info() const { return FInfo; }
    TClassPhase Phase() const { return FPhase; }
    // The question on screen (-1 while waiting), whether it can still be
    // answered (open, not answered, its countdown running), and the seconds
    // left of the own countdown.
    int Question() const { return FQuestion; }
    bool CanAnswer() const;
    int SecondsLeft() const;
    bool Answered(int q) const;
    bool Right(int q) const;
    // "ДАЛЕЕ": the marks (1..5) become the answer, once; false when it cannot
    // be answered (then nothing changes). Throws TStorageError when the
    // answer cannot be written.
    bool Answer(const std::array<bool, 6>& marks);
    // The student leaves: the attempt ends and its result is written.
    void Leave();

    TEnd EndReason() const { return FEnd; }
    QString EndMessage() const;  // the interrupted message, or empty
    // The result file this program wrote (empty when the teacher's program
    // wrote it, or before the end), and the attempt.
    QString ResultFile() const { return FResultFile; }
    const TStudentVictorina& Attempt() const { return FAttempt; }

    void Poll();

signals:
    void Changed();
    void Finished();

private:
    void Show(int q);
    void Finish(TEnd why);

    TClassQuizFolder FFolder;
    TClassQuizInfo FInfo;
    int FStudent = -1;
    TStudentVictorina FAttempt;
    TClassPhase FPhase = TClassPhase::Waiting;
    int FQuestion = -1;
    int FOpened = -1;
    qint64 FSeenAt = 0;
    qint64 FBeat = -1;
    qint64 FBeatSeenAt = 0;
    TEnd FEnd = TEnd::Running;
    QString FResultFile;
    QTimer FTimer;
};

// The running class quizzes a student's program lists: those not ended whose
// heartbeat moved within Timing.StaleMs (by this computer's clock; one seen
// for the first time counts as moving).
struct TClassQuizEntry {
    TClassQuizFolder Folder;
    TClassQuizInfo Info;
};
class TClassQuizFinder {
public:
    TClassQuizTiming Timing;
    std::function<qint64()> Now;
    TClassQuizFinder();
    QList<TClassQuizEntry> Poll();

private:
    struct TSeen {
        qint64 Beat = -1;
        qint64 At = 0;
        TClassQuizInfo Info;
        bool HasInfo = false;
    };
    QMap<QString, TSeen> FSeen;
};
