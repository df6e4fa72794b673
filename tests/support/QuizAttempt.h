#pragma once
// A student's quiz attempt as the quiz tests make and drive it: the teacher's
// quiz questions in the storage root, the registries they are found in, and
// the student's hand on the quiz strip (marks, "ДАЛЕЕ", the clock's ticks).

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTest>
#include <array>
#include <initializer_list>

#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaRun.h"
#include "session/Lesson.h"
#include "storage/Slide.h"
#include "storage/Users.h"

namespace QuizAttempt {

inline const QString Teacher = QStringLiteral("Иванова");
inline const QString Tema = QStringLiteral("Физика");
inline const QString Podtema = QStringLiteral("Оптика");
inline const QString Quiz = QStringLiteral("Физика/Оптика");
inline const QDateTime Begin(QDate(2026, 3, 5), QTime(14, 7, 9));
inline const QString Summary = QStringLiteral("Поздравляем! Вы ответили на все вопросы викторины.\r\n");
inline const QString TimeUp = QStringLiteral("Отведенное на прохождение викторины время закончилось");
inline const QString Interruption = QStringLiteral("Вы не завершили викторину. Прервать?");

// Marks or right answers by variant number, e.g. Flags({1, 3}).
inline std::array<bool, 6> Flags(std::initializer_list<int> numbers) {
    std::array<bool, 6> f{};
    for (int n : numbers) f[n] = true;
    return f;
}

// The teacher is registry entry 1, the student Петров entry 1; the student
// is logged in.
inline void RegisterAndLogIn(TLesson& lesson) {
    lesson.Teachers().List.append({QStringLiteral("Петрова"), QStringLiteral("Химия"), QString()});
    lesson.Teachers().List.append({Teacher, Tema, QString()});
    lesson.Students().List.append({QStringLiteral("Сидоров"), QStringLiteral("2"), QStringLiteral("8Б")});
    lesson.Students().List.append({QStringLiteral("Петров"), QStringLiteral("1"), QStringLiteral("7А")});
    lesson.SetStudent(lesson.Students().List[1]);
}

// A quiz slide of the teacher; variants given by number are filled.
inline void Question(const QString& name, const QList<int>& filled, std::array<bool, 6> good,
                     const QString& podtema = Podtema) {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Name = name;
    s.Text = QStringLiteral("Вопрос ") + name;
    for (int v : filled) s.Variants[v] = QStringLiteral("вариант %1").arg(v);
    s.GoodAnswer = good;
    s.SaveToFile(Teacher, Tema, podtema, name, QStringLiteral(".v"));
}
// Three questions; right answers: q1 B, q2 A and C, q3 D.
inline void ThreeQuestions() {
    Question(QStringLiteral("q1"), {1, 2, 3}, Flags({2}));
    Question(QStringLiteral("q2"), {1, 2, 3, 4, 5}, Flags({1, 3}));
    Question(QStringLiteral("q3"), {1, 2, 4}, Flags({4}));
}

// The texts of the questions and messages of the generic dialog, in order.
inline QStringList Asked(const TScriptedDialogs& dialogs) {
    QStringList out;
    for (const auto& c : dialogs.Calls) out << c.Caption;
    return out;
}
inline QStringList ResultFiles(const TempRoot& root) {
    return QDir(root.Path(QStringLiteral("student"))).entryList({QStringLiteral("*.sv")}, QDir::Files);
}
inline QByteArray Result(const TempRoot& root, const QString& begin = QStringLiteral("2026-03-05 14-07-09")) {
    return root.Get(QStringLiteral("student/") + begin + QStringLiteral(".sv"));
}

// The student's hand on the strip of a run.
struct THand {
    TVictorinaRun& run;
    const TStudentVictorina& attempt() const { return run.Attempt(); }
    // The name of the question on screen.
    QString Current() const {
        return QFileInfo(attempt().Questions[attempt().Index].SlideFileName).completeBaseName();
    }
    void Mark(int v) { QTest::mouseClick(run.VariantGB[v], Qt::LeftButton); }
    void Next() { QTest::mouseClick(run.VictorinaNextGB, Qt::LeftButton); }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) run.VictorinaTimerTimer();
    }
    // The letters of the variant buttons shown, and their left edges.
    QString Shown() const {
        QString letters;
        for (int v = 1; v <= 5; ++v)
            if (!run.VariantGB[v]->isHidden()) letters += run.VariantGB[v]->Text();
        return letters;
    }
    QList<int> Lefts() const {
        QList<int> out;
        for (int v = 1; v <= 5; ++v)
            if (!run.VariantGB[v]->isHidden()) out << run.VariantGB[v]->x();
        return out;
    }
    // Answers the question on screen with its right or a wrong set of marks.
    void Answer(bool right) {
        const std::array<bool, 6> good = attempt().Questions[attempt().Index].GoodAnswer;
        for (int v = 1; v <= 5; ++v)
            if (good[v] == right && !run.VariantGB[v]->isHidden()) Mark(v);
        Next();
    }
};

}  // namespace QuizAttempt
