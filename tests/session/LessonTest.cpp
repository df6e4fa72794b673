#include <gtest/gtest.h>

#include <QStringList>

#include "session/Lesson.h"

namespace {

// What the parts see of a change, in the order they see it: the mode and the
// user as the lesson holds them when each signal comes.
struct Watcher {
    TLesson& L;
    QStringList Seen;
    explicit Watcher(TLesson& l) : L(l) {
        QObject::connect(&L, &TLesson::Leaving, [this] { Seen << Note("leaving"); });
        QObject::connect(&L, &TLesson::Entered, [this](TMode m) {
            Seen << Note("entered") + QStringLiteral(" signalled %1").arg(int(m));
        });
        QObject::connect(&L, &TLesson::UserChanged, [this] { Seen << Note("user"); });
    }
    QString Note(const char* what) const {
        return QStringLiteral("%1 mode %2 user %3 %4%5")
            .arg(QString::fromLatin1(what))
            .arg(int(L.Mode()))
            .arg(int(L.UserType()))
            .arg(L.Teacher().TeacherName, L.Student().StudentName);
    }
};

const TTeacher Ivanov{QStringLiteral("Иванов"), QStringLiteral("Физика"), QStringLiteral("p")};
const TStudent Petya{QStringLiteral("Петя"), QStringLiteral("1"), QStringLiteral("7А")};

TEST(Lesson, ALoginKeepsTheModeAndLogsTheOtherKindOut) {
    TLesson l;
    Watcher w(l);
    l.SetMode(mPaint);
    l.SetStudent(Petya);
    l.SetTeacher(Ivanov);
    EXPECT_EQ(l.Mode(), mPaint);
    EXPECT_EQ(l.UserType(), utTeacher);
    EXPECT_EQ(l.TeacherName(), QStringLiteral("Иванов"));
    EXPECT_TRUE(l.Student().StudentName.isEmpty());
    EXPECT_EQ(w.Seen, (QStringList{"leaving mode 1 user 0 ", "entered mode 1 user 0  signalled 1",
                                   "user mode 1 user 2 Петя", "user mode 1 user 1 Иванов"}));
}

TEST(Lesson, ASwitchEntersTheModeEvenWhenInForceThenTellsTheUser) {
    TLesson l;
    l.SetTeacher(Ivanov);
    l.SetMode(mTeacherDemonstration);
    Watcher w(l);
    EXPECT_TRUE(l.InForce(mTeacherDemonstration, utTeacher));
    l.SetMode(mTeacherDemonstration);  // the window is rebuilt for it again
    EXPECT_EQ(w.Seen, (QStringList{"leaving mode 4 user 1 Иванов", "entered mode 4 user 1 Иванов signalled 4"}));

    w.Seen.clear();
    l.SwitchTo(mTeacherVictorinaStat, utTeacher);  // the teacher stays
    EXPECT_EQ(l.TeacherName(), QStringLiteral("Иванов"));
    l.SwitchTo(mNone, utNone);  // the teacher is logged out before the parts hear of it
    EXPECT_EQ(w.Seen, (QStringList{"leaving mode 5 user 1 Иванов", "entered mode 5 user 1 Иванов signalled 5",
                                   "user mode 5 user 1 Иванов", "leaving mode 0 user 0 ",
                                   "entered mode 0 user 0  signalled 0", "user mode 0 user 0 "}));
    EXPECT_TRUE(l.Teacher().TeacherName.isEmpty());
    EXPECT_FALSE(l.InForce(mTeacherDemonstration, utTeacher));
}

}  // namespace
