#include "quiz/VictorinaRun.h"

#include <QTimer>
#include <QWidget>

#include "controls/DialogKit.h"
#include "controls/MenuLayer.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaLogic.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

constexpr int StripHeight = 50;

TGButton* NewStripButton(QWidget* window, const QString& name, const QString& text, int w, int h) {
    auto* b = new TGButton(window);
    b->setObjectName(name);
    b->resize(w, h);
    b->SetText(text);
    b->SetRadius(10);
    b->setFont(BoldFont(14));
    b->hide();
    return b;
}

}  // namespace

TVictorinaRun::TVictorinaRun(TLesson& lesson, TMenuLayer& layer, TSlideSession& session, QWidget* window)
    : QObject(window),
      FLesson(lesson),
      FLayer(layer),
      FSession(session),
      FWindow(window),
      FTeachers(lesson.Teachers()),
      FStudents(lesson.Students()) {
    setObjectName(QStringLiteral("Victorina"));
    VictorinaP = new TFilledRect(window);
    VictorinaP->setObjectName(QStringLiteral("VictorinaP"));
    VictorinaP->SetBrushColor(clTeal);
    VictorinaP->SetPenColor(clTeal);
    VictorinaP->setGeometry(0, window->height() - StripHeight, window->width(), StripHeight);
    VictorinaP->hide();

    // The clock is a display: one colour whatever the mouse does, no click.
    VictorinaTimerGB = NewStripButton(window, QStringLiteral("VictorinaTimerGB"), FormatClockTime(0), 300, 30);
    VictorinaTimerGB->SetColorFocusedBrush(clControlNormal);
    VictorinaTimerGB->SetColorFocusedPen(clControlNormal);
    VictorinaTimerGB->SetColorDownBrush(clControlNormal);
    VictorinaTimerGB->SetColorDownPen(clControlNormal);
    VictorinaTimerGB->setFont(BoldFont(19));

    const QString letters = QStringLiteral("ABCDE");
    for (int i = 1; i <= 5; ++i) {
        VariantGB[i] = NewStripButton(window, QStringLiteral("Variant%1GB").arg(i), letters.at(i - 1), 30, 30);
        VariantGB[i]->SetDownFixing(true);
        connect(VariantGB[i], &TGButton::clicked, this, &TVictorinaRun::KeepPendingMarks);
    }

    VictorinaNextGB = NewStripButton(window, QStringLiteral("VictorinaNextGB"), QStringLiteral("ДАЛЕЕ"), 300, 30);
    VictorinaNextGB->setToolTip(QStringLiteral("Перейти к следующему вопросу"));
    connect(VictorinaNextGB, &TGButton::clicked, this, &TVictorinaRun::VictorinaNextGBClick);

    VictorinaTimer = new QTimer(this);
    VictorinaTimer->setObjectName(QStringLiteral("VictorinaTimer"));
    VictorinaTimer->setInterval(1000);
    connect(VictorinaTimer, &QTimer::timeout, this, &TVictorinaRun::VictorinaTimerTimer);
    VictorinaNextSlideTimer = new QTimer(this);
    VictorinaNextSlideTimer->setObjectName(QStringLiteral("VictorinaNextSlideTimer"));
    VictorinaNextSlideTimer->setInterval(2000);
    connect(VictorinaNextSlideTimer, &QTimer::timeout, this, &TVictorinaRun::VictorinaNextSlideTimerTimer);
}

// ---- start and clock ------------------------------------------------------------

void TVictorinaRun::StartVictorina(const QString& teacherName, const QString& quiz, const QString& entryText) {
    FLayer.HideMenuNow();
    // A running attempt is ended through the catalogue button first.
    if (FLesson.Mode() != mStudentVictorina || entryText.isEmpty() || FAttempt.Begining) return;
    if (Dialogs().CustomMessageDlg(VictorinaStartQuestion(entryText)) != mrYes) return;

    // A pause left over from an earlier attempt must not turn this one's pages.
    VictorinaNextSlideTimer->stop();
    TimerBegin();
    emit QuestionsBegin();
    // A teacher (or this student) registered on another computer of the lab
    // since the registries were read is found after reading them anew.
    int studentId = FStudents.GetIdByName(FLesson.Student().StudentName);
    int teacherId = FTeachers.GetIdByName(teacherName);
    const bool read = RunStorageAction([&] {
        if (teacherId < 0 && FTeachers.Refresh()) teacherId = FTeachers.GetIdByName(teacherName);
        if (studentId < 0 && FStudents.Refresh())
            studentId = FStudents.GetIdByName(FLesson.Student().StudentName);
        FAttempt.BeginVictorina(FTeachers, studentId, teacherId, quiz);
    });
    if (!read || FAttempt.Count() == 0) {
        // Nothing to ask: no result is stored, the catalogue stays.
        TimerStop();
        FAttempt.Begining = false;
        // A quiz deleted or renamed on another computer since the list was
        // shown is said as such.
        if (read)
            Dialogs().CustomShowMessage(TTema::Exists(teacherName, FAttempt.Tema, FAttempt.Podtema)
                                            ? VictorinaEmptyMessage(entryText)
                                            : VictorinaGoneMessage(entryText));
        return;
    }
    FPendingIndex = -1;
    ShowVictorina();
}

void TVictorinaRun::TimerBegin() {
    ElapsedSeconds = 0;
    VictorinaTimerGB->SetText(FormatClockTime(0));
    VictorinaTimer->start();
}

void TVictorinaRun::TimerStop() { VictorinaTimer->stop(); }

void TVictorinaRun::VictorinaTimerTimer() {
    if (!FAttempt.Begining) {
        TimerStop();
        return;
    }
    ++ElapsedSeconds;
    VictorinaTimerGB->SetText(FormatClockTime(ElapsedSeconds));
    if (VictorinaTimeIsUp(ElapsedSeconds)) FinishVictorina(VictorinaTimeUpMessage());
}

// ---- showing a question -----------------------------------------------------------

void TVictorinaRun::ShowVictorina() {
    const int i = FAttempt.Index;
    if (!FAttempt.Begining || i < 0 || i >= FAttempt.Count()) return;
    const TTeacher teacher = FTeachers.GetById(FAttempt.TeacherID);
    TSlide slide;
    // A question whose file went bad since the start is said and shown with
    // what could be read, so the run can go on.
    RunStorageAction([&] { slide.LoadFromFile(teacher.TeacherName, FAttempt.Questions[i].SlideFileName); });
    FAttempt.QuestionShown(i, slide.Text, slide.Variants);
    FSession.Show(slide);
    ShowQuestionState(slide);
}

void TVictorinaRun::ShowQuestionState(const TSlide& s) {
    ShowVictorinaControls(true);
    for (int v = 1; v <= 5; ++v) SetVictorinaVariantButton(v, !s.Variants[v].isEmpty());
    ShowVictorinaAnswerState();
    SetVictorinaVariantButtonsPosition();
}

bool TVictorinaRun::OnQuestion() const {
    return FAttempt.Index >= 0 && FAttempt.Index < FAttempt.Count() &&
           FAttempt.Index < FAttempt.StudentAnswers.size();
}

bool TVictorinaRun::QuestionFinished() const {
    return OnQuestion() && FAttempt.StudentAnswers[FAttempt.Index].Finished;
}

void TVictorinaRun::ShowVictorinaControls(bool visible) {
    SetVictorinaControlsVisible(visible);
    if (!visible) return;
    SetVictorinaControlsPosition();
    // While the answer shows the clock is drawn disabled; it counts on.
    VictorinaNextGB->setEnabled(!QuestionFinished());
    VictorinaTimerGB->setEnabled(!QuestionFinished());
}

void TVictorinaRun::SetVictorinaVariantButton(int i, bool shown) {
    if (i < 1 || i > 5) return;
    TGButton* b = VariantGB[i];
    if (!shown) {
        b->SetDown(false);
        b->hide();
        return;
    }
    bool mark = false;
    if (OnQuestion()) {
        const TAnswer& answer = FAttempt.StudentAnswers[FAttempt.Index];
        mark = !answer.Finished && FPendingIndex == FAttempt.Index ? FPendingMarks[i] : answer.Answers[i];
    }
    b->show();
    b->SetDown(mark);
    b->setEnabled(!QuestionFinished());
}

void TVictorinaRun::ShowVictorinaAnswerState() {
    const bool finished = QuestionFinished();
    const TColor c = VictorinaStripColor(finished, finished && FAttempt.CheckStudentGoodAnswer(FAttempt.Index));
    VictorinaP->SetBrushColor(c);
    VictorinaP->SetPenColor(c);
    // Showing the answer again (a resize) keeps the pause already running.
    if (finished && !VictorinaNextSlideTimer->isActive()) VictorinaNextSlideTimer->start();
}

void TVictorinaRun::KeepPendingMarks() {
    if (!OnQuestion()) return;
    FPendingIndex = FAttempt.Index;
    for (int v = 1; v <= 5; ++v) FPendingMarks[v] = !VariantGB[v]->isHidden() && VariantGB[v]->Down();
}

void TVictorinaRun::SetVictorinaControlsVisible(bool v) {
    VictorinaP->setVisible(v);
    VictorinaTimerGB->setVisible(v);
    VictorinaNextGB->setVisible(v);
    if (!v)
        for (int i = 1; i <= 5; ++i) VariantGB[i]->hide();
}

void TVictorinaRun::SetVictorinaControlsPosition() {
    const int W = FWindow->width();
    VictorinaP->setGeometry(0, FWindow->height() - StripHeight, W, StripHeight);
    const int top = VictorinaP->y() + 10;
    VictorinaTimerGB->move(10, top);
    VictorinaNextGB->move(W - VictorinaNextGB->width() - 10, top);
}

void TVictorinaRun::SetVictorinaVariantButtonsPosition() {
    QList<TGButton*> shown;
    for (int i = 1; i <= 5; ++i)
        if (!VariantGB[i]->isHidden()) shown << VariantGB[i];
    const QList<int> lefts = VariantButtonLefts(VictorinaP->width(), VariantGB[1]->width(), shown.size());
    for (int k = 0; k < shown.size(); ++k) shown[k]->move(lefts[k], VictorinaP->y() + 10);
}

// ---- answering and moving on ------------------------------------------------------

void TVictorinaRun::VictorinaNextGBClick() {
    if (FLesson.Mode() != mStudentVictorina) return;
    std::array<bool, 6> marks{};
    // Hidden buttons are released, so empty variants are stored unmarked.
    for (int i = 1; i <= 5; ++i) marks[i] = !VariantGB[i]->isHidden() && VariantGB[i]->Down();
    if (!RecordVictorinaAnswer(FAttempt, marks)) return;
    ShowVictorina();
}

void TVictorinaRun::VictorinaNextSlideTimerTimer() {
    // It fires once per answer, and only turns the page of an attempt that
    // still runs with its answer shown.
    VictorinaNextSlideTimer->stop();
    const int i = FAttempt.Index;
    if (FLesson.Mode() != mStudentVictorina || !FAttempt.Begining || i < 0 || i >= FAttempt.Count() ||
        !FAttempt.StudentAnswers[i].Finished)
        return;
    if (i + 1 >= FAttempt.Count()) {
        FinishVictorina(QString());
        return;
    }
    FAttempt.Index = i + 1;
    ShowVictorina();
}

// ---- the end --------------------------------------------------------------------

bool TVictorinaRun::EndVictorina() {
    TimerStop();
    VictorinaNextSlideTimer->stop();
    // An attempt that ended beneath the interruption question (its last
    // answer's pause or the time-out) is stored already, with its own end.
    if (!FAttempt.Begining) return true;
    // An attempt that never had a question has nothing to store.
    if (FAttempt.Count() == 0) {
        FAttempt.Begining = false;
        return true;
    }
    return RunStorageAction([this] { FAttempt.EndVictorina(); });
}

void TVictorinaRun::Interrupt(TMode next) {
    EndVictorina();
    FLesson.SetMode(next);
}

void TVictorinaRun::FinishVictorina(const QString& text) {
    EndVictorina();
    FLesson.SetMode(mNone);
    // The summary is built after the end: the minutes are those stored.
    const QString message = text.isEmpty() ? VictorinaSummary(FAttempt.GetTimeVictorina(),
                                                              FAttempt.GetGoodAnswerCount(),
                                                              FAttempt.Count())
                                           : text;
    // The end can come while the interruption question is open (the timers
    // run beneath it): the message follows its answer.
    Dialogs().WhenNoDialogOpen([message] { Dialogs().CustomShowMessage(message); });
}

void TVictorinaRun::LeaveMode() {
    TimerStop();
    SetVictorinaControlsVisible(false);
}

const QWidget* TVictorinaRun::Strip() const { return VictorinaP; }

int TVictorinaRun::BottomStripHeight() const { return VictorinaP->height(); }
