#pragma once

// The answers of one stored attempt, kept beside its result file: the result
// file holds seven lines and a score, its companion the questions as they
// were shown and what the student marked on each. The companion has the
// result file's name with the extension ".sva" (so a reader listing "*.sv"
// never takes it for a result), and is JSON text, UTF-8, one question a
// line, its right and marked variants as letters:
//
//   {
//       "format": "lektavia-answers",
//       "version": 1,
//       "result": "2024-03-05 14-07-09.sv",
//       "student": 1,
//       "teacher": 0,
//       "quiz": "Физика/Оптика",
//       "begin": "2024-03-05 14-07-09",
//       "end": "2024-03-05 14-20-00",
//       "questions": [
//           {"slide": "Закон Ома.v", "text": "Чему равен ток?", "variants": ["U/R", "UR"], "right": "A", "marked": "A", "answered": true, "seconds": 12.4},
//           {"slide": "Сила.v", "text": "Что верно?", "variants": ["F=0", "F=ma", "F=dp/dt"], "right": "BC", "marked": "", "answered": false, "seconds": 3}
//       ]
//   }
//
// Variants end with the last one filled. Every key is required, once; a
// reader of this version refuses any other key.
//
// A result without a companion (written before companions were kept, or by a
// program that keeps none) is still a result; its answers are unknown. A
// companion that is damaged, of an unknown format or version, or that does
// not agree with its result file (another student, quiz, question count or
// score: a leftover of a result deleted by a program that knows no
// companions) is passed over in the same way.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>

class TStudentVictorina;
struct TVictorinaFile;

// One question of an attempt as it was shown and answered (flags and texts
// indexed 1..5; element 0 unused).
struct TAnsweredQuestion {
    QString Slide;  // the quiz slide's file name, without its folder
    QString Text;
    std::array<QString, 6> Variants;
    std::array<bool, 6> GoodAnswer{};
    std::array<bool, 6> Answers{};
    bool Finished = false;
    double Seconds = 0;  // time the question was on screen, open

    // Right exactly when the marks equal the right-answer flags (as the
    // attempt scores it).
    bool Right() const;
    bool operator==(const TAnsweredQuestion&) const = default;
};
// Its texts move with it: a list of questions grows by moving bytes.
Q_DECLARE_TYPEINFO(TAnsweredQuestion, Q_RELOCATABLE_TYPE);

// The companion of one result file.
struct TVictorinaAnswers {
    static constexpr int Version = 1;
    // Companions larger than this are not read (no quiz comes near it).
    static constexpr qint64 MaxBytes = 8 * 1024 * 1024;

    QString ResultName;  // the result file's name, without its folder
    int StudentID = -1;
    int TeacherID = -1;
    QString TemaPodtema;
    QString BeginTime;  // "yyyy-MM-dd hh-mm-ss"
    QString EndTime;
    QList<TAnsweredQuestion> Questions;

    int GoodAnswerCount() const;
    bool operator==(const TVictorinaAnswers&) const = default;

    // The answers of an ended attempt whose result file is resultFile.
    static TVictorinaAnswers Of(const TStudentVictorina& attempt, const QString& resultFile);

    // Texts already read, by their bytes in the file: reading many
    // companions of one quiz through one pool keeps each text once, and
    // finds it at once where it stands where it stood in the last file.
    class TStringPool {
    public:
        // The text of these bytes (of a text without escapes), taken at
        // the next place of this file.
        QString Take(const QByteArray& raw);
        // When the bytes at p are those of the text that stood at this
        // place in the last file, followed by the closing quote: that text,
        // and p moved past the quote. Otherwise p stays and nothing is
        // taken.
        bool TakeSame(const char*& p, const char* end, QString& out);
        void BeginFile() { FPlace = 0; }
        void Clear();
        // How many questions the last file read whole held: as many are
        // likely in the next.
        qsizetype LastQuestions() const { return FLastQuestions; }
        void EndFile(qsizetype questions) { FLastQuestions = std::min(questions, qsizetype(1000)); }

    private:
        QList<std::pair<QByteArray, QString>> FLast;  // by place in the last file
        QHash<QByteArray, QString> FAll;
        qsizetype FPlace = 0;
        qsizetype FLastQuestions = 0;
    };

    QByteArray ToJson() const;
    // False, leaving out untouched, when bytes are not a companion of a
    // known version. Texts repeated from file to file (of the questions and
    // the quiz) are taken through pool when there is one.
    static bool FromJson(const QByteArray& bytes, TVictorinaAnswers& out, TStringPool* pool = nullptr);
    // The two readers FromJson is made of. The first takes only what
    // ToJson writes, as it writes it (its keys, their order, its blanks),
    // matching the bytes between the values as they stand; it says false
    // for anything else, which the second, a reader of any key order and
    // blanks, then reads. Both take the same answers from what they both
    // read.
    static bool FromWrittenLayout(const QByteArray& bytes, TVictorinaAnswers& out, TStringPool* pool = nullptr);
    static bool FromAnyLayout(const QByteArray& bytes, TVictorinaAnswers& out, TStringPool* pool = nullptr);
    // Whether these answers belong to the stored result r (its file name,
    // student, teacher, quiz, end, question count and score).
    bool BelongsTo(const TVictorinaFile& r) const;

    // Writes the companion of resultFile. A new one takes its name in one
    // step that fails when the name is taken, as the result file did; a
    // leftover under that name (of a result deleted by a program that knows
    // no companions) is removed first, since the result file's name is this
    // attempt's. With replace, the companion there is replaced whole. Throws
    // TStorageError naming the companion.
    void Write(const QString& resultFile, bool replace) const;

    // The companion's path of a result file.
    static QString CompanionOf(const QString& resultFile);

    // How reading a companion went.
    enum class TRead {
        Read,       // out holds the answers
        Missing,    // there is none (yet: it follows its result file)
        PassedOver  // damaged, foreign or unreadable
    };
    // Reads the companion of the stored result r.
    static TRead Read(const TVictorinaFile& r, TVictorinaAnswers& out, TStringPool* pool = nullptr);
};
