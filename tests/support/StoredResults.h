#pragma once
// Quiz results as the quiz run stores them, written into a temporary storage
// root, and the registries they name: a teacher with id 1 (the registry's
// second entry, logged in) and three students; the teacher with id 0 owns
// one result that must never show to the other.

#include <QString>

#include "TempRoot.h"
#include "session/Lesson.h"

struct TStoredResult {
    int student;
    const char* quiz;
    const char* end;
    int minutes, questions, good;
};

inline void StoreResult(const TempRoot& root, const TStoredResult& s, int teacher = 1) {
    root.Put(QStringLiteral("student/%1.sv").arg(QString::fromUtf8(s.end)),
             QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n%5\r\n%6\r\n%7\r\n")
                 .arg(s.student)
                 .arg(teacher)
                 .arg(QString::fromUtf8(s.quiz), QString::fromUtf8(s.end))
                 .arg(s.minutes)
                 .arg(s.questions)
                 .arg(s.good)
                 .toUtf8());
}

// Three results of the logged-in teacher and one of the other.
inline void StoreThreeResults(const TempRoot& root) {
    StoreResult(root, {0, "Химия/Кислоты", "2025-03-02 10-00-00", 12, 12, 10});
    StoreResult(root, {1, "Химия/Кислоты", "2025-03-01 09-30-00", 7, 5, 3});
    StoreResult(root, {2, "Химия/Соли", "2025-03-03 11-15-00", 20, 12, 9});
    StoreResult(root, {0, "Физика/Сила", "2025-03-04 08-00-00", 5, 5, 5}, 0);
}

inline void RegisterResultsPeople(TLesson& lesson) {
    lesson.Teachers().List = {{QStringLiteral("Другой"), QStringLiteral("Физика"), QString()},
                              {QStringLiteral("Иванова"), QStringLiteral("Химия"), QString()}};
    lesson.Students().List = {{QStringLiteral("Петров Пётр"), QStringLiteral("1"), QStringLiteral("7А")},
                              {QStringLiteral("Сидорова Анна"), QStringLiteral("2"), QStringLiteral("7Б")},
                              {QStringLiteral("Иванов; \"Ваня\""), QStringLiteral("1"), QStringLiteral("7А")}};
    lesson.SetTeacher(lesson.Teachers().List[1]);
}
