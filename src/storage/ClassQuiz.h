#pragma once

// A class quiz at the teacher's pace, coordinated through files alone under
// the storage root, in a folder older programs never read:
//
//   class/<teacher id>-<yyyyMMdd-hhmmss>-<six letters>/   one running class quiz
//       quiz              the quiz as the teacher's program read it (JSON),
//                         written once, before anyone can join
//       state             phase, question, question start counter, heartbeat;
//                         written by the teacher's program alone, whole, in
//                         one step (a temporary file replaces it)
//       joined/<student>  one file per joined student (its name)
//       q<i>/<student>    the answer of a student to question i
//       done/<student>    who writes the student's result (its own program or
//                         the teacher's), claimed once
//
// Every file but the state is created "only if it is not there", whole (as a
// result file is), so no lock is needed: a join, an answer and a result claim
// cannot be made twice nor changed. The folder name carries the teacher and
// the start second and six random letters, so two class quizzes (two
// teachers in two rooms, or one teacher twice) never share a folder.
//
// Everything read back is checked: names that become parts of a path are
// numbers or the fixed forms above, files are small and bounded, and a file
// that is damaged, foreign or still on its way is passed over, never trusted.
// No clock of another computer is compared with this one's: the heartbeat is
// a counter, and a student's program judges it by its own clock.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <array>

#include "storage/Victorina.h"

enum class TClassPhase { Waiting, Question, Reveal, Ended };

// The state file: what every student's program looks at a few times a
// second.
struct TClassState {
    static constexpr qint64 MaxBytes = 512;
    TClassPhase Phase = TClassPhase::Waiting;
    int Question = -1;  // the question open or revealed, 0-based; -1 before the first
    int Opened = 0;     // how many questions were opened so far (a new one is a new number)
    qint64 Beat = 0;    // the heartbeat: grows every second while the teacher's program runs

    QByteArray ToBytes() const;
    // False, out untouched, when bytes are not a state of this version.
    static bool FromBytes(const QByteArray& bytes, TClassState& out);
    bool operator==(const TClassState&) const = default;
};

// The quiz file: the questions in the teacher's order, as the teacher's
// program read them (every computer shows the same, in the same order).
struct TClassQuizInfo {
    static constexpr int Version = 1;
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxQuestions = 1000;
    static constexpr int MinSeconds = 10;
    static constexpr int MaxSeconds = 300;
    static constexpr int DefaultSeconds = 30;

    int TeacherID = -1;
    QString TeacherName;
    QString TemaPodtema;  // "topic" or "topic/subtopic"
    int Seconds = DefaultSeconds;  // per question
    bool ShowCounts = true;        // the variant counts shown while answers come in
    QList<TQuestion> Questions;    // SlideFileName: the slide's file name without folder

    QByteArray ToJson() const;
    static bool FromJson(const QByteArray& bytes, TClassQuizInfo& out);
    bool operator==(const TClassQuizInfo& o) const;
};

// One student's answer to one question: the marks (1..5) and how long the
// question was on its screen before it was confirmed.
struct TClassAnswer {
    static constexpr qint64 MaxBytes = 256;
    std::array<bool, 6> Marks{};
    qint64 Msecs = 0;

    QByteArray ToBytes() const;
    static bool FromBytes(const QByteArray& bytes, TClassAnswer& out);
    bool operator==(const TClassAnswer&) const = default;
};

struct TClassJoin {
    static constexpr qint64 MaxBytes = 1024;
    static constexpr int MaxName = 200;
    int StudentID = -1;
    QString Name;
    bool operator==(const TClassJoin&) const = default;
};

// The folder of one class quiz.
class TClassQuizFolder {
public:
    // How an exclusive creation went.
    enum class TCreate { Created, Taken };

    TClassQuizFolder() = default;
    // The folder of that name under ClassFolder(); IsValid() false when the
    // name is not of the form above.
    explicit TClassQuizFolder(const QString& name);

    // The folder holding every class quiz.
    static QString ClassFolder();
    static bool IsFolderName(const QString& name);
    // Student ids as file names: decimal, no sign, no leading zero.
    static bool IsStudentName(const QString& name);
    // The teacher id the folder name begins with (-1 for an invalid one).
    int TeacherID() const;

    // Makes a new folder for the teacher, started at local time now, with the
    // quiz file in it; throws TStorageError naming the folder.
    static TClassQuizFolder Create(const TClassQuizInfo& info, const QDateTime& now);

    bool IsValid() const { return !FName.isEmpty(); }
    QString Name() const { return FName; }
    QString Path() const;

    bool ReadInfo(TClassQuizInfo& out) const;
    void WriteState(const TClassState& s) const;  // throws TStorageError
    enum class TReadState { Read, Missing, Damaged };
    TReadState ReadState(TClassState& out) const;

    // A join: Taken when the student joined before (its own earlier program).
    TCreate Join(const TClassJoin& j) const;  // throws TStorageError
    QList<TClassJoin> Joined() const;         // valid ones, by student id
    // Makes the folder of answers to question q (the teacher, when it opens q).
    void MakeQuestionFolder(int q) const;
    TCreate Answer(int q, int studentId, const TClassAnswer& a) const;  // throws TStorageError
    // The student names (ids) in the answers folder of q, unread.
    QStringList AnswerNames(int q) const;
    // Reads one answer; false when it is missing, damaged or still on its way.
    bool ReadAnswer(int q, int studentId, TClassAnswer& out) const;
    // Claims the writing of a student's result (once, by anyone).
    TCreate ClaimResult(int studentId, bool byTeacher) const;  // throws TStorageError
    QSet<int> ResultClaims() const;

    // Removes the folder and what it holds.
    bool Remove() const;

private:
    QString FName;
};

// The class quiz folders there are, valid names only.
QList<TClassQuizFolder> ListClassQuizzes();

// Removes the folders of class quizzes once they are old: ended, and not
// touched for endedAfterSecs (its students wrote their results long ago); or
// not touched at all for abandonedAfterSecs (its teacher's program is gone).
// "Touched" is the state file's time (else the folder's) against this
// computer's clock; the margins are far beyond any clock difference of a
// lab. Returns how many were removed.
int CleanOldClassQuizzes(const QDateTime& now, qint64 endedAfterSecs = 10 * 60,
                         qint64 abandonedAfterSecs = 60 * 60);
