#pragma once
// The window's state names that every subsystem reads: the screen modes, the
// user types and the views of the results grid.

// Screen modes.
enum TMode : int {
    mNone = 0,
    mPaint = 1,
    mStudentVictorina = 2,
    mTeacherVictorina = 3,
    mTeacherDemonstration = 4,
    mTeacherVictorinaStat = 5,
    // The projector screen of a class quiz the teacher runs.
    mTeacherClassQuiz = 6,
};

// The teacher's modes that manage lectures: quiz and demonstration slides.
inline bool IsManagementMode(TMode m) { return m == mTeacherVictorina || m == mTeacherDemonstration; }

// User types.
enum TUserType : int {
    utNone = 0,
    utTeacher = 1,
    utStudent = 2,
};

// Views of the results grid.
enum TStatMode : int {
    smNone = 0,
    smResults = 1,
    smStatistion = 2,
};
