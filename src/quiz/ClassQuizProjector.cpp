/*
 * Drives one class quiz on the projector screen. The widget follows the lesson's mode: EnterMode
 * places and shows it and starts a half-second repaint tick, and LeaveMode stops the tick and ends
 * a quiz that is still running. Begin ends and lets go of any earlier TClassQuizTeacher, starts a
 * new one through RunStorageAction and switches the lesson into mTeacherClassQuiz. The quiz's
 * Changed and Finished signals lead to Refresh, which sets the two buttons and repaints.
 * paintEvent draws the waiting room, the question or reveal, or the end figures, chosen by the
 * quiz's phase. The start button appears only while the shown topic folder holds *.v files, and it
 * calls Begin once the settings dialog parses.
 */
#include "quiz/ClassQuizProjector.h"

#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/Theme.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Tema.h"

namespace {

// The button is a Qt child of parent, so it goes with it, and its object name lets it be found by
// name.
TGButton* NewScreenButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new TGButton(parent);
    b->setObjectName(name);
    b->SetText(text);
    b->SetRadius(10);
    return b;
}

// Font and pen are set on every call because the painter keeps them from the previous call. The
// default flags wrap the text, left-aligned and vertically centred.
void DrawText(QPainter& p, const QRect& r, int px, bool bold, TColor c, const QString& text,
              int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap) {
    p.setFont(ThemeFont(px, bold));
    p.setPen(ToQColor(c));
    p.drawText(r, flags, text);
}

}  // namespace

// ---- the projector ----------------------------------------------------------------

TClassQuizProjector::TClassQuizProjector(TLesson& lesson, QWidget* window, int top)
    : QWidget(window), FLesson(lesson), FWindow(window), FTop(top) {
    setObjectName(QStringLiteral("ClassQuizProjectorP"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    NextGB = NewScreenButton(this, QStringLiteral("ClassQuizNextGB"), QStringLiteral("Следующий вопрос"));
    EndGB = NewScreenButton(this, QStringLiteral("ClassQuizEndGB"), QStringLiteral("Завершить"));
    connect(NextGB, &TGButton::clicked, this, &TClassQuizProjector::NextGBClick);
    connect(EndGB, &TGButton::clicked, this, &TClassQuizProjector::EndGBClick);
    // The countdown moves between the looks at the files.
    FTick = new QTimer(this);
    // Twice a second, so a countdown shown in whole seconds lags the quiz's own clock by at most
    // half a second.
    FTick->setInterval(500);
    connect(FTick, &QTimer::timeout, this, [this] { update(); });
    // The window's resize events reach eventFilter, so the screen keeps the window's size even
    // while hidden.
    window->installEventFilter(this);
    hide();
    Place();
}

bool TClassQuizProjector::Begin(const QString& temaPodtema, const TClassQuizSettings& settings) {
    // A class quiz that ended but still waits for its students' results
    // keeps going by itself; it goes once they are settled.
    if (FQuiz) {
        // A quiz that is already Ended is not ended a second time.
        if (FQuiz->Phase() != TClassPhase::Ended) FQuiz->End();
        TClassQuizTeacher* old = FQuiz;
        // The Finished-to-deleteLater connection has old as its receiver, so the disconnect below,
        // which removes only the connections to this, leaves it in place.
        if (old->ResultsSettled())
            old->deleteLater();
        else
            connect(old, &TClassQuizTeacher::Finished, old, &QObject::deleteLater);
        // From here on the old quiz's signals no longer refresh or repaint this screen.
        disconnect(old, nullptr, this, nullptr);
        FQuiz = nullptr;
    }
    auto* quiz = new TClassQuizTeacher(this);
    // When no clock is set here, the quiz keeps its own Now.
    if (Now) quiz->Now = Now;
    TTeachers& teachers = FLesson.Teachers();
    int teacherId = teachers.GetIdByName(FLesson.TeacherName());
    bool started = false;
    const bool ok = RunStorageAction([&] {
        // An unknown teacher name (id below zero) leads to one re-read of the teachers' list and a
        // second lookup, but only when Refresh returns true.
        if (teacherId < 0 && teachers.Refresh()) teacherId = teachers.GetIdByName(FLesson.TeacherName());
        started = quiz->Start(teachers, teacherId, temaPodtema, settings.Seconds, settings.ShowCounts);
    });
    // ok is false when the storage action failed, and then no further message is shown here. The
    // no-questions message is shown only when the action ran and Start returned false.
    if (!ok || !started) {
        // A quiz that did not start has no running timer and no connections, so it is deleted at
        // once.
        delete quiz;
        if (ok) Dialogs().CustomShowMessage(ClassQuizNoQuestionsMessage());
        return false;
    }
    FQuiz = quiz;
    // The connections are made before Run, so the first Poll's signals already reach the screen.
    connect(quiz, &TClassQuizTeacher::Changed, this, &TClassQuizProjector::Refresh);
    connect(quiz, &TClassQuizTeacher::Finished, this, &TClassQuizProjector::Refresh);
    quiz->Run();
    // The mode changes only after FQuiz is set, so the screen shown in the new mode already has a
    // quiz to paint.
    FLesson.SetMode(mTeacherClassQuiz);
    return true;
}

void TClassQuizProjector::LeaveMode() {
    FTick->stop();
    hide();
    // The class quiz ends with its screen: the students' programs write
    // their results.
    if (FQuiz && FLesson.Mode() != mTeacherClassQuiz && FQuiz->Phase() != TClassPhase::Ended) FQuiz->End();
}

void TClassQuizProjector::EnterMode(TMode m) {
    if (m != mTeacherClassQuiz) return;
    Place();
    show();
    FTick->start();
    Refresh();
}

void TClassQuizProjector::Place() {
    // The height is clamped at zero for a window shorter than top.
    setGeometry(0, FTop, FWindow->width(), std::max(0, FWindow->height() - FTop));
    const TProjectorLayout l = ProjectorLayout(size());
    NextGB->setGeometry(l.NextButton);
    EndGB->setGeometry(l.EndButton);
    NextGB->setFont(BoldFont(l.StatusPx));
    EndGB->setFont(BoldFont(l.StatusPx));
}

bool TClassQuizProjector::eventFilter(QObject* watched, QEvent* e) {
    // The event is still passed on, so the window handles its own resize as usual.
    if (watched == FWindow && e->type() == QEvent::Resize) Place();
    return QWidget::eventFilter(watched, e);
}

void TClassQuizProjector::Refresh() {
    // FQuiz is a QPointer, so it also reads null once the quiz is deleted. With && below, HasNext
    // is called only when a quiz exists and has not ended.
    const bool ended = !FQuiz || FQuiz->Phase() == TClassPhase::Ended;
    NextGB->setVisible(!ended && FQuiz->HasNext());
    // After the end the same button closes the screen; see EndGBClick.
    EndGB->SetText(ended ? QStringLiteral("Закрыть") : QStringLiteral("Завершить"));
    EndGB->show();
    update();
}

void TClassQuizProjector::NextGBClick() {
    // Clicks are ignored outside the class quiz mode. NextQuestion's false result needs no
    // handling, because Refresh hides the button when there is no next question.
    if (!FQuiz || FLesson.Mode() != mTeacherClassQuiz) return;
    RunStorageAction([this] { FQuiz->NextQuestion(); });
    Refresh();
}

void TClassQuizProjector::EndGBClick() {
    if (FLesson.Mode() != mTeacherClassQuiz) return;
    if (FQuiz && FQuiz->Phase() != TClassPhase::Ended) {
        RunStorageAction([this] { FQuiz->End(); });
        Refresh();
        return;
    }
    // With no quiz or an ended one, the button leaves for quiz management.
    FLesson.SetMode(mTeacherVictorina);
}

void TClassQuizProjector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the whole rectangle is filled
    // here.
    p.fillRect(rect(), ToQColor(clWindowBackground));
    if (!FQuiz) return;
    p.setRenderHint(QPainter::Antialiasing);
    const TProjectorLayout l = ProjectorLayout(size());
    const TClassQuizTeacher& quiz = *FQuiz;
    const TClassQuizInfo& info = quiz.Info();
    const int joined = quiz.Joined().size();
    const int q = quiz.Question();
    switch (quiz.Phase()) {
        case TClassPhase::Waiting: {
            DrawText(p, l.Caption, l.CaptionPx, true, clHighlightText, info.TemaPodtema);
            DrawText(p, l.Status, l.StatusPx, true, clWhite, ClassQuizJoinedText(joined));
            QStringList names;
            for (const TClassJoin& j : quiz.Joined()) names << j.Name;
            DrawText(p, l.Names, l.VariantPx, false, clWhite, names.join(QStringLiteral(",   ")),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
            break;
        }
        case TClassPhase::Question:
        case TClassPhase::Reveal: {
            // An index outside the questions, such as -1, leaves only the background.
            if (q < 0 || q >= info.Questions.size()) break;
            const TQuestion& question = info.Questions[q];
            DrawText(p, l.Caption, l.CaptionPx, true, clHighlightText,
                     ClassQuizQuestionNumber(q, info.Questions.size()) + QStringLiteral("  ·  ") + info.TemaPodtema);
            const int answered = quiz.Answered();
            DrawText(p, l.Status, l.StatusPx, true, clWhite, ClassQuizAnsweredText(answered, joined));
            if (quiz.Phase() == TClassPhase::Question)
                DrawText(p, l.Countdown, l.CaptionPx * 2, true, clWhite, ClassQuizCountdown(quiz.SecondsLeft()),
                         Qt::AlignRight | Qt::AlignVCenter);
            DrawText(p, l.Question, l.QuestionPx, true, clWhite, question.Text,
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
            const QList<TProjectorVariant> rows =
                ProjectorVariants(question, quiz.VariantCounts(), answered, quiz.Phase(), info.ShowCounts);
            // Rows come only for non-empty variants and fill the layout's slots 1..5 in order. If
            // variant 2 is empty, variant 3 is drawn in slot 2.
            int row = 1;
            for (const TProjectorVariant& v : rows) {
                const QRect text = l.Variant[row];
                const QRect bar = l.Bar[row];
                ++row;
                if (v.Right) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(ToQColor(clGreen));
                    // The green highlight is widened by 4 px on each side, behind text that is
                    // inset by 8 px.
                    p.drawRoundedRect(text.adjusted(-4, 0, 4, 0), 8, 8);
                }
                DrawText(p, text.adjusted(8, 0, -8, 0), l.VariantPx, v.Right, clWhite, v.Text);
                if (!v.ShowBar) continue;
                const QString count = QString::number(v.Count);
                // A width of three times VariantPx is kept at the bar's right for the count. For
                // example, a 600 px bar with VariantPx 40 gives countW 120 and a 480 px track, and
                // a share of 0.25 fills 120 px of it.
                const int countW = l.VariantPx * 3;
                const int full = std::max(0, bar.width() - countW);
                p.setPen(Qt::NoPen);
                p.setBrush(ToQColor(clTeal));
                // The teal track is drawn at full length first, then the filled part is painted
                // over it.
                p.drawRect(bar.x(), bar.y(), full, bar.height());
                p.setBrush(ToQColor(v.Right ? clGreen : clControlNormal));
                p.drawRect(bar.x(), bar.y(), int(full * v.Share), bar.height());
                DrawText(p, QRect(bar.x() + full, bar.y(), countW, bar.height()), l.VariantPx, true, clWhite, count,
                         Qt::AlignRight | Qt::AlignVCenter);
            }
            break;
        }
        case TClassPhase::Ended: {
            DrawText(p, l.Caption, l.CaptionPx, true, clHighlightText,
                     ClassQuizEndTitle() + QStringLiteral("  ·  ") + info.TemaPodtema);
            DrawText(p, l.Status, l.StatusPx, true, clWhite, ClassQuizJoinedText(joined));
            // The figures are computed again on each paint.
            const TClassQuizFigures f = quiz.Figures();
            QStringList lines = ClassQuizScoreLines(f, info.Questions.size());
            const QStringList worst = ClassQuizWorstLines(f, info);
            // The blank line and the heading are added only when there are worst questions to
            // list.
            if (!worst.isEmpty()) lines << QString() << QStringLiteral("Хуже всего ответили:") << worst;
            DrawText(p, l.Names, l.StatusPx, false, clWhite, lines.join(QLatin1Char('\n')),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
            break;
        }
    }
}

// ---- the start button --------------------------------------------------------------

TClassQuizStartButton::TClassQuizStartButton(TLesson& lesson, TSlideSession& session, TToolColumn& column,
                                             TClassQuizProjector& projector)
    : QObject(&projector), FLesson(lesson), FSession(session), FColumn(column), FProjector(projector) {
    setObjectName(QStringLiteral("ClassQuizStart"));
    // The column makes the button, and it stays out of the column until Follow appends it.
    ClassQuizGB = column.NewButton("ClassQuizGB", QStringLiteral("♟"), ClassQuizSettingsCaption(),
                                   {QStringLiteral("group"), QStringLiteral("meeting-attending"),
                                    QStringLiteral("view-presentation")});
    connect(ClassQuizGB, &TGButton::clicked, this, &TClassQuizStartButton::ClassQuizGBClick);
    // Follow also runs when work starts, so the button hides while something is being made or
    // edited.
    connect(&session, &TSlideSession::SlideShown, this, &TClassQuizStartButton::Follow);
    connect(&session, &TSlideSession::WorkStarted, this, &TClassQuizStartButton::Follow);
}

void TClassQuizStartButton::Follow() {
    // The button is hidden first, so each early return leaves it hidden.
    ClassQuizGB->hide();
    if (FLesson.Mode() != mTeacherVictorina || FSession.Working()) return;
    // The place's folder is looked at: the list may still show the place
    // selected before.
    const TSlide& s = FSession.Shown();
    if (s.Tema.isEmpty() || !TTema::IsTeacherName(FLesson.TeacherName())) return;
    const QDir place(TTema::Path(FLesson.TeacherName(), s.Tema, s.Podtema));
    // Only the presence of a *.v file is checked here. A quiz without questions is caught later by
    // Begin's message.
    if (place.entryList({QStringLiteral("*.v")}, QDir::Files).isEmpty()) return;
    FColumn.Append(ClassQuizGB);
}

void TClassQuizStartButton::ClassQuizGBClick() {
    if (FLesson.Mode() != mTeacherVictorina || FSession.Working()) return;
    const TSlide& s = FSession.Shown();
    if (s.Tema.isEmpty()) return;
    // This builds "topic" or "topic/subtopic", the form Begin expects.
    const QString place = s.Podtema.isEmpty() ? s.Tema : s.Tema + QLatin1Char('/') + s.Podtema;
    TValues values = ClassQuizSettingsDefaults();
    TCustomDialogOptions options;
    options.NameFilter = false;
    // The dialog opens again after each settings error and stops on success or on any answer other
    // than mrYes. Begin reports its own failure, so its result is not used here.
    for (;;) {
        if (Dialogs().ShowCustomDialogWith(ClassQuizSettingsCaption(), ClassQuizSettingsPrompts(), values,
                                           {false, false}, {QStringLiteral("Начать"), QStringLiteral("Отмена")},
                                           true, options) != mrYes)
            return;
        TClassQuizSettings settings;
        const QString error = ParseClassQuizSettings(values, settings);
        if (error.isEmpty()) {
            FProjector.Begin(place, settings);
            return;
        }
        Dialogs().CustomShowMessage(error);
    }
}
