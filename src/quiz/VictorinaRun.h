#pragma once

#include <QObject>
#include <array>

#include "session/SlidePorts.h"
#include "storage/Victorina.h"

class QTimer;
class QWidget;
class TFilledRect;
class TGButton;
class TSlideSession;
class TLesson;
class TMenuLayer;
class TStudents;
class TTeachers;

// A student's quiz run in the main window: the start from the quiz list, the
// quiz strip at the bottom of the window with the clock, the variant toggles
// A-E and "ДАЛЕЕ", the two-second pause after each answer, the time limit and
// the end of the attempt. The attempt itself (questions, answers, score,
// result file) is the TStudentVictorina it owns. The mode and the student are
// the lesson's; its questions go on screen through the slide session, whose
// quiz strip it is; its controls are children of the window.
class TVictorinaRun : public QObject, public TSlideQuiz {
    Q_OBJECT
public:
    TVictorinaRun(TLesson& lesson, TMenuLayer& layer, TSlideSession& session, QWidget* window);

    // The attempt: running (Begining), its questions, answers and score.
    const TStudentVictorina& Attempt() const { return FAttempt; }
    TStudentVictorina& Attempt() { return FAttempt; }

    // ---- controls -------------------------------------------------------------
    TFilledRect* VictorinaP = nullptr;     // the strip behind the quiz controls
    TGButton* VictorinaTimerGB = nullptr;  // the clock display
    std::array<TGButton*, 6> VariantGB{};  // Variant1GB .. Variant5GB at 1..5
    TGButton* VictorinaNextGB = nullptr;   // "ДАЛЕЕ"
    QTimer* VictorinaTimer = nullptr;           // the clock, 1000 ms
    QTimer* VictorinaNextSlideTimer = nullptr;  // the pause after an answer, 2000 ms
    // Seconds counted by the clock since the start of the attempt.
    int ElapsedSeconds = 0;

    // ---- the run ----------------------------------------------------------------
    // A quiz chosen in the quiz list: teacherName is the teacher the list
    // shows it under, quiz its "topic/subtopic" (or the topic alone), entryText
    // the list entry's text. Asks "Начать викторину "…"?" and on Yes starts the
    // attempt and shows its first question. An attempt without questions is
    // said and ended without a result file.
    void StartVictorina(const QString& teacherName, const QString& quiz, const QString& entryText);
    void TimerBegin();
    void TimerStop();
    // Shows the question on screen in its present state (open or answered):
    // the slide through the window, then the strip for it.
    void ShowVictorina();
    void SetVictorinaControlsVisible(bool v);
    // A mode is left: the clock stops, the strip goes.
    void LeaveMode();
    // The strip at the bottom of the window (the tool column ends above it
    // while it shows), and its height.
    const QWidget* Strip() const;
    int BottomStripHeight() const;
    void SetVictorinaControlsPosition();
    void SetVictorinaVariantButtonsPosition() override;
    // The strip for the question on screen, in pieces the slide view calls
    // while it shows a question (ShowVictorina runs them all again after it):
    // the strip with the clock and "ДАЛЕЕ" shown and placed, both enabled
    // while the question is open, or everything hidden;
    void ShowVictorinaControls(bool visible) override;
    // variant button i (1..5) shown with the student's mark, enabled while the
    // question is open, or released and hidden;
    void SetVictorinaVariantButton(int i, bool shown) override;
    // the strip teal while the question is open, green or red with the pause
    // running while its answer shows.
    void ShowVictorinaAnswerState() override;
    int QuestionIndex() const override { return FAttempt.Index; }
    int QuestionCount() const override { return FAttempt.Count(); }
    bool Running() const override { return FAttempt.Begining; }
    // The menu or catalogue button during an attempt: the attempt is ended and
    // stored and the window goes to mode next.
    void Interrupt(TMode next) override;
    // Ends the attempt and stores its result file (an interruption). A file
    // that cannot be written is said with its name; false then. An attempt
    // that has ended already (beneath the interruption question) is not
    // stored again.
    bool EndVictorina();

signals:
    // An attempt begins: the board takes the manual tool for its questions.
    void QuestionsBegin();

public:
    // ---- event handlers -----------------------------------------------------
    void VictorinaNextGBClick();
    void VictorinaTimerTimer();
    void VictorinaNextSlideTimerTimer();

private:
    // The strip, its buttons and its colour for a question of slide s.
    void ShowQuestionState(const TSlide& s);
    // The question on screen, and whether its answer is given; false when
    // no question is on screen.
    bool OnQuestion() const;
    bool QuestionFinished() const;
    // The variant buttons changed by the student: their marks, kept until the
    // answer is given so that laying the question out again (a resize) keeps
    // them.
    void KeepPendingMarks();
    // Ends the attempt and leaves to the neutral mode, then says text (once
    // no dialog is open any more).
    void FinishVictorina(const QString& text);

    TLesson& FLesson;
    TMenuLayer& FLayer;
    TSlideSession& FSession;
    QWidget* FWindow;
    TStudentVictorina FAttempt;
    TTeachers& FTeachers;
    TStudents& FStudents;
    int FPendingIndex = -1;  // the question the pending marks belong to
    std::array<bool, 6> FPendingMarks{};
};
