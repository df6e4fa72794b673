/*
 * Puts the student's side of a class quiz in a child of the window that covers it from FTop down.
 * Entries polls the finder for the teacher's running quizzes and remembers each caption's folder,
 * and Join starts a TClassQuizStudent on one of them. From then on, both the quiz's Changed signal
 * and a 250 ms tick run Refresh, which rebuilds FScreen through StudentScreen and sets the strip's
 * buttons from it. AnswerGBClick sends the pressed toggles. Finish, on the quiz's Finished, hides
 * the screen, emits Closed and shows the result once no dialog is open.
 */
#include "quiz/ClassQuizStudentView.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaLogic.h"
#include "session/Lesson.h"

namespace {

// Every strip button is 30 pixels high with a radius of 10 and 14-point bold text; only the width
// differs (300 for the countdown and ДАЛЕЕ, 30 for a letter).
TGButton* NewStripButton(QWidget* parent, const QString& name, const QString& text, int w) {
    auto* b = new TGButton(parent);
    b->setObjectName(name);
    b->resize(w, 30);
    b->SetText(text);
    b->SetRadius(10);
    b->setFont(BoldFont(14));
    return b;
}

}  // namespace

TClassQuizStudentView::TClassQuizStudentView(TLesson& lesson, QWidget* window, int top)
    : QWidget(window), FLesson(lesson), FWindow(window), FTop(top) {
    setObjectName(QStringLiteral("ClassQuizStudentP"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    TimerGB = NewStripButton(this, QStringLiteral("ClassQuizTimerGB"), ClassQuizCountdown(0), 300);
    // The countdown gets the normal control colour in its focused and down states as well, so it
    // keeps one look whatever is done to it.
    TimerGB->SetColorFocusedBrush(clControlNormal);
    TimerGB->SetColorFocusedPen(clControlNormal);
    TimerGB->SetColorDownBrush(clControlNormal);
    TimerGB->SetColorDownPen(clControlNormal);
    TimerGB->setFont(BoldFont(19));
    const QString letters = QStringLiteral("ABCDE");
    // The toggles sit at indices 1..5 to match the variant numbers, lettered A..E; index 0 stays
    // null and is never read.
    for (int i = 1; i <= 5; ++i) {
        VariantGB[i] = NewStripButton(this, QStringLiteral("ClassQuizVariant%1GB").arg(i), letters.at(i - 1), 30);
        VariantGB[i]->SetDownFixing(true);
    }
    AnswerGB = NewStripButton(this, QStringLiteral("ClassQuizAnswerGB"), QStringLiteral("ДАЛЕЕ"), 300);
    AnswerGB->setToolTip(QStringLiteral("Ответить"));
    connect(AnswerGB, &TGButton::clicked, this, &TClassQuizStudentView::AnswerGBClick);
    // The own countdown moves between the looks at the state file.
    FTick = new QTimer(this);
    // The tick only runs Refresh, four times a second, so the "0:25" text turns close to each
    // whole second even when the quiz emits no change.
    FTick->setInterval(250);
    connect(FTick, &QTimer::timeout, this, &TClassQuizStudentView::Refresh);
    // The window's resizes reach eventFilter, which places the screen again.
    window->installEventFilter(this);
    hide();
}

QStringList TClassQuizStudentView::Entries(const QString& teacherName) {
    // The finder's clock is replaced only when Now is set, so tests and the live program can share
    // this path.
    if (Now) FFinder.Now = Now;
    QStringList texts;
    for (const TClassQuizEntry& e : FFinder.Poll()) {
        if (e.Info.TeacherName != teacherName) continue;
        const QString text = ClassQuizCaption(e.Info);
        // FEntries is never cleared here, so a caption listed by an earlier call can still be
        // joined; if two folders give the same caption, the later one wins, and the caption is
        // listed once.
        FEntries.insert(text, e.Folder);
        if (!texts.contains(text)) texts << text;
    }
    return texts;
}

bool TClassQuizStudentView::Running() const {
    return FQuiz && FQuiz->EndReason() == TClassQuizStudent::TEnd::Running;
}

bool TClassQuizStudentView::Join(const QString& entryText) {
    // Joining is refused while a quiz runs, outside the student's quiz mode, or for a caption that
    // Entries never returned.
    if (Running() || FLesson.Mode() != mStudentVictorina || !FEntries.contains(entryText)) return false;
    auto* quiz = new TClassQuizStudent(this);
    if (Now) quiz->Now = Now;
    TStudents& students = FLesson.Students();
    const QString name = FLesson.Student().StudentName;
    int id = students.GetIdByName(name);
    bool joined = false;
    const bool ok = RunStorageAction([&] {
        // A name without an id gets one more chance: the students list is refreshed inside the
        // storage action and the name is looked up again.
        if (id < 0 && students.Refresh()) id = students.GetIdByName(name);
        joined = id >= 0 && quiz->Join(FEntries.value(entryText), id, name);
    });
    // If the storage action itself fails, the student gets no message from here. If it succeeds
    // but there is no id or the quiz refuses the join, the quiz is taken as over. Either way the
    // new quiz is deleted and any earlier FQuiz stays.
    if (!ok || !joined) {
        delete quiz;
        if (ok) Dialogs().CustomShowMessage(QStringLiteral("Викторина с классом уже закончилась"));
        return false;
    }
    // The earlier quiz, already ended because Running() was false, is released with deleteLater.
    // The -1 makes the first Refresh release every toggle.
    if (FQuiz) FQuiz->deleteLater();
    FQuiz = quiz;
    FShownQuestion = -1;
    // The signals are connected before Run, so changes that Run emits are already handled.
    connect(quiz, &TClassQuizStudent::Changed, this, &TClassQuizStudentView::Refresh);
    connect(quiz, &TClassQuizStudent::Finished, this, &TClassQuizStudentView::Finish);
    quiz->Run();
    Place();
    show();
    FTick->start();
    Refresh();
    return true;
}

void TClassQuizStudentView::Place() {
    // The height is clamped at 0 for a window shorter than FTop. The buttons stand 10 pixels into
    // the strip: with a height of 600 the strip starts at 550 and the buttons at 560.
    setGeometry(0, FTop, FWindow->width(), std::max(0, FWindow->height() - FTop));
    const int W = width();
    const int y = height() - StripHeight + 10;
    TimerGB->move(10, y);
    AnswerGB->move(W - AnswerGB->width() - 10, y);
    QList<TGButton*> shown;
    for (int i = 1; i <= 5; ++i)
        if (!VariantGB[i]->isHidden()) shown << VariantGB[i];
    // Only the toggles that are shown get positions, so an unfilled variant leaves no gap in the
    // row.
    const QList<int> lefts = VariantButtonLefts(W, VariantGB[1]->width(), shown.size());
    for (int k = 0; k < shown.size(); ++k) shown[k]->move(lefts[k], y);
}

bool TClassQuizStudentView::eventFilter(QObject* watched, QEvent* e) {
    // Resizes while hidden are skipped; Join calls Place before it shows the screen.
    if (watched == FWindow && e->type() == QEvent::Resize && !isHidden()) Place();
    return QWidget::eventFilter(watched, e);
}

void TClassQuizStudentView::Refresh() {
    if (!FQuiz) return;
    FScreen = StudentScreen(*FQuiz);
    // A new question: the toggles start released.
    if (FQuiz->Question() != FShownQuestion) {
        FShownQuestion = FQuiz->Question();
        for (int i = 1; i <= 5; ++i) VariantGB[i]->SetDown(false);
    }
    const int q = FQuiz->Question();
    // Before the first question q is negative, and the answered state is not read.
    const bool answered = q >= 0 && FQuiz->Answered(q);
    TimerGB->setVisible(FScreen.StripShown);
    AnswerGB->setVisible(FScreen.StripShown);
    AnswerGB->setEnabled(FScreen.CanAnswer);
    // The countdown is disabled together with the toggles once the student can no longer answer,
    // which greys it along with them.
    TimerGB->setEnabled(FScreen.CanAnswer);
    TimerGB->SetText(FScreen.Countdown);
    for (int i = 1; i <= 5; ++i) {
        VariantGB[i]->setVisible(FScreen.StripShown && FScreen.VariantShown[i]);
        VariantGB[i]->setEnabled(FScreen.CanAnswer);
        // What was given shows as it was given (also after a restart).
        if (answered && q < FQuiz->Attempt().StudentAnswers.size())
            VariantGB[i]->SetDown(FQuiz->Attempt().StudentAnswers[q].Answers[i]);
    }
    Place();
    update();
}

void TClassQuizStudentView::AnswerGBClick() {
    if (!FQuiz || !FQuiz->CanAnswer()) return;
    std::array<bool, 6> marks{};
    // A hidden toggle counts as unmarked even if it was left down, so only the variants on screen
    // can be sent.
    for (int i = 1; i <= 5; ++i) marks[i] = !VariantGB[i]->isHidden() && VariantGB[i]->Down();
    RunStorageAction([&] { FQuiz->Answer(marks); });
    // Refreshing at once shows the locked strip without waiting for the tick.
    Refresh();
}

void TClassQuizStudentView::LeaveMode() {
    // The student went elsewhere: the class quiz is left, its result written.
    if (Running() && FLesson.Mode() != mStudentVictorina) FQuiz->Leave();
    // This also stops the tick and hides the screen when no quiz runs, whichever way it ended.
    if (!Running()) {
        FTick->stop();
        hide();
    }
}

void TClassQuizStudentView::Finish() {
    FTick->stop();
    // Refresh runs first so that FScreen and the toggles hold the quiz's final state.
    Refresh();
    const TClassQuizStudent& quiz = *FQuiz;
    // A student who left chose to go, so no message follows.
    if (quiz.EndReason() == TClassQuizStudent::TEnd::Left) {
        hide();
        emit Closed();
        return;
    }
    const TStudentVictorina& a = quiz.Attempt();
    // An interruption shows the quiz's own end message; a normal end shows the summary built from
    // the attempt's time, right answers and question count.
    const QString message = quiz.EndReason() == TClassQuizStudent::TEnd::Interrupted
                                ? quiz.EndMessage()
                                : VictorinaSummary(a.GetTimeVictorina(), a.GetGoodAnswerCount(), a.Count());
    hide();
    emit Closed();
    // The message is captured by value and shown only when no other dialog is open.
    Dialogs().WhenNoDialogOpen([message] { Dialogs().CustomShowMessage(message); });
}

void TClassQuizStudentView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(clWindowBackground));
    const int W = width();
    const int stripTop = height() - StripHeight;
    const int m = 20;
    p.setPen(ToQColor(clHighlightText));
    p.setFont(BoldFont(20));
    p.drawText(QRect(m, m, W - 2 * m, 40), Qt::AlignLeft | Qt::AlignVCenter, FScreen.Title);
    const bool question = !FScreen.Variants.isEmpty();
    p.setPen(ToQColor(clWhite));
    p.setFont(BoldFont(question ? 26 : 32));
    // With variants, the question takes a third of the room above the strip, starting at 80. With
    // a height of 600 the strip starts at 550 and the question box is (550-100)/3 = 150 high, with
    // its bottom at 229, so the variants fill the 301 pixels from 239 down. Without variants, the
    // message is centred in larger type.
    const QRect text(m, 80, W - 2 * m, question ? (stripTop - 100) / 3 : stripTop - 120);
    p.drawText(text, (question ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter) | Qt::TextWordWrap,
               FScreen.Message);
    if (question) {
        p.setFont(ThemeFont(22));
        p.drawText(QRect(m, text.bottom() + 10, W - 2 * m, stripTop - text.bottom() - 20),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FScreen.Variants.join(QLatin1Char('\n')));
    }
    // The strip's colour is painted last and only while the strip shows; the buttons are child
    // widgets drawn over it.
    if (FScreen.StripShown) p.fillRect(QRect(0, stripTop, W, StripHeight), ToQColor(FScreen.StripColour));
}
