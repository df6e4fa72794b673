#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>

#include "storage/FileStamp.h"

class TTeachers;
class TStudents;

// One question of an attempt: the quiz slide it comes from, a copy of the
// slide's right-answer flags, and its text and variants as last shown
// (indexed 1..5; element 0 unused).
struct TQuestion {
    QString SlideFileName;
    std::array<bool, 6> GoodAnswer{};
    QString Text;
    std::array<QString, 6> Variants;
};

// The student's answer to one question (flags indexed 1..5), and how long the
// question was on screen while open.
struct TAnswer {
    bool Finished = false;
    std::array<bool, 6> Answers{};
    qint64 Msecs = 0;
};

// One quiz attempt of a student: the questions of one topic or subtopic, the
// answers, the score, and the result file written at the end.
class TStudentVictorina {
public:
    int StudentID = -1;
    int TeacherID = -1;
    bool Begining = false;
    QList<TQuestion> Questions;
    QList<TAnswer> StudentAnswers;
    int Index = -1;
    QString Tema;
    QString Podtema;
    QDateTime BeginTime;
    QDateTime EndTime;

    // The clock the attempt reads; tests replace it.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    TStudentVictorina();

    int Count() const { return static_cast<int>(Questions.size()); }

    // Starts an attempt on the quiz "topic/subtopic" (or "topic\subtopic", or a
    // topic alone) of the teacher with id sTeacherID: one question per ".v"
    // file of that folder, in directory-listing order. A quiz slide that cannot
    // be read throws TStorageError naming it; the attempt is then not started
    // (Begining false) and the record otherwise keeps what it held.
    void BeginVictorina(const TTeachers& sTeachers, int sStudentID, int sTeacherID,
                        const QString& sTemaPodtema);
    // Ends the attempt and writes its 7-line result file under a name of its
    // own: the begin time, and " (2)", " (3)", ... after it when another file
    // (of this program or another one on the same storage root) has it; then,
    // when the attempt has questions, the answers beside it
    // (storage/VictorinaAnswers.h). Throws TStorageError naming the file that
    // cannot be written. Ending the same attempt again rewrites both files.
    void EndVictorina();
    // Question ind is on screen as slide s shows it: its text and variants
    // are kept as shown, and while it is open its time runs (showing it again
    // keeps the time running).
    void QuestionShown(int ind, const QString& text, const std::array<QString, 6>& variants);
    // The time of the question on screen stops (it was answered, or the
    // attempt ends) and is added to its answer.
    void StopQuestionClock();
    bool CheckStudentGoodAnswer(int ind) const;
    int GetGoodAnswerCount() const;
    // Whole minutes between begin and end; 0 while the attempt runs.
    int GetTimeVictorina() const;

    // The folder of the result files, and the result file of this attempt
    // (empty before the first EndVictorina of the attempt).
    static QString ResultFolder();
    QString ResultFileName() const { return FResultFileName; }

private:
    QString FResultFileName;
    int FTimedIndex = -1;  // the open question whose time runs
    QDateTime FTimedSince;
};

// One stored result as read back.
struct TVictorinaFile {
    QString FileName;
    QString StudentName;
    QString StudentGroup;
    QString StudentClass;
    QString TemaPodtema;
    QString EndTime;
    int TimeVictorina = 0;
    int QuestionCount = 0;
    int GoodAnswerCount = 0;
    int StudentID = -1;  // line 1: whose names StudentName, StudentGroup and StudentClass are
};

// The stored results of one teacher.
class TVictorinaResults {
public:
    QList<TVictorinaFile> VictorinaFiles;
    int Count() const { return static_cast<int>(VictorinaFiles.size()); }

    // Rebuilds the collection from the result files of the teacher. Files
    // without exactly seven lines, of another teacher, with a non-numeric
    // student id, duration or count, or that cannot be read are passed over.
    void LoadVictorinaResults(const TStudents& sStudents, int sTeacherId);
    // Brings the collection up to date with the result folder, which other
    // programs on the same storage root write to and delete from: when the
    // folder has not changed since the last look (one look at the folder)
    // nothing is read; otherwise only the files not looked at before are
    // read, entries whose files are gone are dropped and new ones appended.
    // A file that was empty or unreadable (a name taken, its content still on
    // its way) is read again at every update until it can be. Another
    // teacher id than the last load's loads anew. True when the collection
    // changed.
    bool UpdateVictorinaResults(const TStudents& sStudents, int sTeacherId);
    // Takes the student names of every entry from sStudents again (after the
    // registry was read anew); true when any entry changed.
    bool ResolveStudents(const TStudents& sStudents);
    // Index of the last entry matching the texts of a table row, or -1.
    int FindVictorina(const QString& vtp, const QString& vun, const QString& vd, const QString& vuc,
                      const QString& vug, const QString& vgac) const;
    // Deletes a result file and its answers; a missing file is not an error.
    static void Delete(const QString& filename);

private:
    // Reads one result file of the folder into an entry of the teacher's.
    enum class TRead { Kept, PassedOver, NotYet };  // NotYet: empty or unreadable, looked at again
    static TRead ReadResult(const QString& file, const QString& teacher, const TStudents& sStudents,
                            TVictorinaFile& v);
    // Names (as the file system holds them) of the folder's files already
    // looked at, kept or passed over; and of those empty or unreadable at
    // the last look, looked at again at every update until they are read.
    QSet<QByteArray> FSeen;
    QSet<QByteArray> FPending;
    TFileStamp FFolderStamp;
    int FTeacherId = -1;
    bool FLoaded = false;
};
