#pragma once
// The teacher's side of a class quiz in the window.
//
// TClassQuizProjector is the projector screen, the window's class quiz mode
// (mTeacherClassQuiz): the waiting room, each question with its variants in
// large type, the countdown and "Ответили: k из N", the reveal with a bar per
// variant and the right ones green, and at the end the distribution of scores
// and the questions answered worst. It drives a TClassQuizTeacher; what it
// paints is laid out by ClassQuizScreens.h.
//
// TClassQuizStartButton is the tool button of quiz management, shown while a
// topic or subtopic with quiz slides is selected: it asks for the time per
// question and whether the counts show, and starts the projector.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "controls/Modes.h"
#include "quiz/ClassQuizScreens.h"

class QTimer;
class TGButton;
class TLesson;
class TSlideSession;
class TToolColumn;

class TClassQuizProjector : public QWidget {
    Q_OBJECT
public:
    // A child of window, top pixels below its top (under the top bar), as
    // wide and high as the rest of the window; hidden until its mode.
    TClassQuizProjector(TLesson& lesson, QWidget* window, int top);

    // The class quizzes' clock (milliseconds, monotonic); tests replace it.
    std::function<qint64()> Now;

    TGButton* NextGB = nullptr;  // "Следующий вопрос"
    TGButton* EndGB = nullptr;   // "Завершить", then "Закрыть"

    // Starts a class quiz of the logged-in teacher's topic or subtopic
    // ("topic" or "topic/subtopic") and enters the mode. False, said to the
    // teacher, when the quiz has no questions or its files cannot be made.
    bool Begin(const QString& temaPodtema, const TClassQuizSettings& settings);
    // The class quiz on screen (null before the first).
    TClassQuizTeacher* Quiz() const { return FQuiz; }

    // The lesson's signals: the screen goes when its mode is left (a
    // running class quiz ends then), and shows in its mode.
    void LeaveMode();
    void EnterMode(TMode m);

    // The buttons' handlers.
    void NextGBClick();
    void EndGBClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Refresh();
    void Place();

    TLesson& FLesson;
    QWidget* FWindow;
    int FTop;
    QPointer<TClassQuizTeacher> FQuiz;
    QTimer* FTick = nullptr;
};

class TClassQuizStartButton : public QObject {
    Q_OBJECT
public:
    TClassQuizStartButton(TLesson& lesson, TSlideSession& session, TToolColumn& column,
                          TClassQuizProjector& projector);

    TGButton* ClassQuizGB = nullptr;  // "Провести викторину с классом"

    // Shows the button below the tool column's set while quiz management
    // has a topic or subtopic with quiz slides selected and nothing is being
    // made or edited; called when a slide (or none) is put on screen.
    void Follow();
    // The click: the dialog, then the projector.
    void ClassQuizGBClick();

private:
    TLesson& FLesson;
    TSlideSession& FSession;
    TToolColumn& FColumn;
    TClassQuizProjector& FProjector;
};
