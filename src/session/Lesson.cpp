/*
 * Applies lesson changes: setting a user empties the other type's record, entering a mode emits
 * Leaving then Entered, and UserChanged always comes last.
 */
#include "session/Lesson.h"

TLesson::TLesson(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Lesson")); }

void TLesson::Change(const TChange& c) {
    if (c.SetUser) {
        FUserType = c.UserType;
        FTeacher = c.UserType == utTeacher ? c.Teacher : TTeacher{};
        FStudent = c.UserType == utStudent ? c.Student : TStudent{};
    }
    if (c.EnterMode) {
        FMode = c.Mode;
        emit Leaving();
        emit Entered(FMode);
    }
    if (c.SetUser) emit UserChanged();
}

void TLesson::SwitchTo(TMode m, TUserType ut) {
    // Both current records are passed in, so the user of the type kept stays logged in.
    TChange c{true, m, true, ut, FTeacher, FStudent};
    Change(c);
}
