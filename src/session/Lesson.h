#pragma once
// The lesson in the window: the mode on screen, who is logged in (a teacher,
// "admin" being the administrator, or a student) and the two registries they
// log in against. Mode and user change in one place, Change(), and the lesson
// says so: each subsystem hides what it shows on Leaving() and shows,
// reloads or leaves itself out on Entered(); the user box follows
// UserChanged(). Nothing here knows a window or a widget. The slide session
// reads it as its TSessionHost.

#include <QObject>
#include <QString>

#include "controls/Modes.h"
#include "session/SlidePorts.h"
#include "storage/Users.h"

class TLesson : public QObject, public TSessionHost {
    Q_OBJECT
public:
    explicit TLesson(QObject* parent = nullptr);

    TMode Mode() const override { return FMode; }
    TUserType UserType() const { return FUserType; }
    // The logged-in teacher or student; an empty record while nobody of that
    // kind is logged in.
    const TTeacher& Teacher() const { return FTeacher; }
    const TStudent& Student() const { return FStudent; }
    // The logged-in teacher's name: their catalogue folder and results.
    QString TeacherName() const override { return FTeacher.TeacherName; }

    TTeachers& Teachers() { return FTeachers; }
    TStudents& Students() { return FStudents; }
    const TTeachers& Teachers() const { return FTeachers; }
    const TStudents& Students() const { return FStudents; }

    // What a change sets: the mode entered (the window is rebuilt for it even
    // when it is the mode in force), and the user type with its record (a
    // user type left logs its user out).
    struct TChange {
        bool EnterMode = false;
        TMode Mode = mNone;
        bool SetUser = false;
        TUserType UserType = utNone;
        TTeacher Teacher;
        TStudent Student;
    };
    // The one way mode and user change. The mode is entered first (Leaving,
    // then Entered), then the user box is told (UserChanged).
    void Change(const TChange& c);

    // The usual changes.
    void SetMode(TMode m) { Change({true, m, false, utNone, {}, {}}); }
    // Logs the teacher or student in, or takes the changed record of the one
    // logged in; the mode stays.
    void SetTeacher(const TTeacher& t) { Change({false, mNone, true, utTeacher, t, {}}); }
    void SetStudent(const TStudent& s) { Change({false, mNone, true, utStudent, {}, s}); }
    // A menu entry's switch to mode m and user type ut: the user of a type
    // left is logged out, the one of the type kept stays.
    void SwitchTo(TMode m, TUserType ut);
    // Whether m and ut are the ones in force (a menu entry's switch then does
    // nothing).
    bool InForce(TMode m, TUserType ut) const { return m == FMode && ut == FUserType; }

signals:
    // A mode is being entered: whatever shows something takes it off screen.
    void Leaving();
    // Mode m is in force: each part shows itself for it (or not).
    void Entered(TMode m);
    // The logged-in user or their record changed.
    void UserChanged();

private:
    TMode FMode = mNone;
    TUserType FUserType = utNone;
    TTeacher FTeacher;
    TStudent FStudent;
    TTeachers FTeachers;
    TStudents FStudents;
};
