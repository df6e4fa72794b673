#pragma once
// The student's side of a class quiz in the window: the running class
// quizzes for the quiz list ("Викторина с классом: <teacher> — <quiz>",
// listed first under their teacher), the join, and the screen that follows
// the teacher's program: "Ожидайте начала викторины", each question with its
// own countdown, the variant toggles and "ДАЛЕЕ" (then locked), the strip
// green or red on reveal, and the end (the result written by the student's
// own program; "Викторина с классом прервана" when the teacher's program
// stopped). The screen covers the slide area in the student's quiz mode; it
// is laid out by StudentScreen (ClassQuizScreens.h).

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "controls/Modes.h"
#include "quiz/ClassQuizScreens.h"

class TGButton;
class TLesson;

class TClassQuizStudentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripHeight = 50;

    TClassQuizStudentView(TLesson& lesson, QWidget* window, int top);

    // The class quiz's clock (milliseconds, monotonic); tests replace it.
    std::function<qint64()> Now;

    TGButton* TimerGB = nullptr;             // the countdown
    std::array<TGButton*, 6> VariantGB{};    // ClassQuizVariant1GB .. 5 at 1..5
    TGButton* AnswerGB = nullptr;            // "ДАЛЕЕ"

    // The running class quizzes of the teacher, as the quiz list shows them
    // (looked at on every call: the list asks when it is read).
    QStringList Entries(const QString& teacherName);
    // Joins the class quiz of a list entry and shows its screen; false, said
    // to the student, when it has ended or cannot be joined.
    bool Join(const QString& entryText);
    TClassQuizStudent* Quiz() const { return FQuiz; }
    bool Running() const;
    // The strip's colour now (teal, green or red).
    TColor StripColour() const { return FScreen.StripColour; }
    const TStudentScreen& Screen() const { return FScreen; }

    // The student leaves the mode (the class quiz is left, its result written).
    void LeaveMode();
    void AnswerGBClick();

signals:
    // The screen ended (the class quiz ended, was interrupted or left).
    void Closed();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Refresh();
    void Place();
    void Finish();

    TLesson& FLesson;
    QWidget* FWindow;
    int FTop;
    TClassQuizFinder FFinder;
    QMap<QString, TClassQuizFolder> FEntries;  // entry text -> folder
    QPointer<TClassQuizStudent> FQuiz;
    TStudentScreen FScreen;
    int FShownQuestion = -1;  // the question whose toggles are on screen
    class QTimer* FTick = nullptr;
};
