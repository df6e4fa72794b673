#pragma once
// Attempts of a known quiz of four questions stored as the quiz run stores
// them: the result file and its answers beside it. The right answers: q1 B,
// q2 B, q3 A and C, q4 B.

#include <QString>
#include <QStringList>

#include "StoredResults.h"
#include "storage/VictorinaAnswers.h"

struct TKnownQuestion {
    const char* slide;
    const char* text;
    QStringList variants;
    const char* right;  // letters
};

inline const QList<TKnownQuestion>& KnownQuestions() {
    static const QList<TKnownQuestion> q{
        {"q1.v", "Сколько будет 2 + 2?", {"3", "4", "5"}, "B"},
        {"q2.v", "Столица Франции?", {"Лион", "Париж", "Ницца", "Марсель"}, "B"},
        {"q3.v", "Какие числа чётные?", {"2", "3", "4"}, "AC"},
        {"q4.v", "Чем мы дышим?", {"Азот", "Кислород", "Гелий", "Неон", "Аргон"}, "B"},
    };
    return q;
}

inline std::array<bool, 6> LetterFlags(const QString& letters) {
    std::array<bool, 6> f{};
    for (const QChar c : letters) f[c.unicode() - u'A' + 1] = true;
    return f;
}

// The answers of one attempt: marks per question as letters ("" not
// answered), questions in the known order.
inline TVictorinaAnswers KnownAnswers(int student, const QString& quiz, const QString& end, const QStringList& marks,
                                      int teacher = 1) {
    TVictorinaAnswers a;
    a.ResultName = end + QStringLiteral(".sv");
    a.StudentID = student;
    a.TeacherID = teacher;
    a.TemaPodtema = quiz;
    a.BeginTime = end;
    a.EndTime = end;
    for (int i = 0; i < KnownQuestions().size(); ++i) {
        const TKnownQuestion& k = KnownQuestions()[i];
        TAnsweredQuestion q;
        q.Slide = QString::fromUtf8(k.slide);
        q.Text = QString::fromUtf8(k.text);
        for (int v = 0; v < k.variants.size(); ++v) q.Variants[v + 1] = k.variants[v];
        q.GoodAnswer = LetterFlags(QString::fromUtf8(k.right));
        q.Finished = !marks.value(i).isEmpty();
        q.Answers = LetterFlags(marks.value(i));
        q.Seconds = 10 * (i + 1);
        a.Questions << q;
    }
    return a;
}

// Stores the result and, with answers, its companion.
inline void StoreKnownAttempt(const TempRoot& root, int student, const char* quiz, const char* end,
                              const QStringList& marks, bool answers = true, int teacher = 1) {
    const TVictorinaAnswers a = KnownAnswers(student, QString::fromUtf8(quiz), QString::fromUtf8(end), marks, teacher);
    StoreResult(root, {student, quiz, end, 3, int(a.Questions.size()), a.GoodAnswerCount()}, teacher);
    if (answers) a.Write(root.Path(QStringLiteral("student/") + a.ResultName), false);
}
