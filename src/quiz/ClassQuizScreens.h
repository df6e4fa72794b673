#pragma once
// What the screens of a class quiz show, without widgets: the settings the
// teacher gives before the start, the projector's layout and its rows of
// variants with their bars, the end figures as lines, and the student's
// countdown. The projector (ClassQuizProjector.h) and the student's screen
// (ClassQuizStudentView.h) only paint and place what these give.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

#include "quiz/ClassQuizLogic.h"
#include "storage/TypesU.h"

// ---- the start ---------------------------------------------------------------------

// The dialog's fields: the seconds per question and whether the variant
// counts show while answers come in ("да"/"нет").
QString ClassQuizSettingsCaption();   // "Провести викторину с классом"
QStringList ClassQuizSettingsPrompts();
QStringList ClassQuizSettingsDefaults();  // "30", "да"
struct TClassQuizSettings {
    int Seconds = TClassQuizInfo::DefaultSeconds;
    bool ShowCounts = true;
};
// The settings of the dialog's values; an empty error when they are good,
// else what to tell the teacher (seconds outside 10..300, not a number, or a
// yes/no that is neither).
QString ParseClassQuizSettings(const QStringList& values, TClassQuizSettings& out);
QString ClassQuizNoQuestionsMessage();

// ---- the projector ----------------------------------------------------------------

// Where everything stands on a projector area of size s: the caption line
// (quiz name, or the question's number), the status line ("Подключились: N",
// "Ответили: k из N"), the countdown, the question, five variant rows (each
// with the room for its bar at its right), the joined names (waiting room)
// and the two buttons at the bottom. Type grows with the area and never goes
// below what a back row reads on a projector.
struct TProjectorLayout {
    QRect Caption;
    QRect Status;
    QRect Countdown;
    QRect Question;
    std::array<QRect, 6> Variant{};  // 1..5: the letter and text
    std::array<QRect, 6> Bar{};      // 1..5: the bar's full length
    QRect Names;                     // the waiting room's joined names; the end figures
    QRect NextButton;
    QRect EndButton;
    int CaptionPx = 0;
    int QuestionPx = 0;
    int VariantPx = 0;
    int StatusPx = 0;
};
constexpr int ProjectorMinQuestionPx = 28;
constexpr int ProjectorMinVariantPx = 24;
TProjectorLayout ProjectorLayout(QSize s);

// One variant on the projector.
struct TProjectorVariant {
    int Variant = 0;      // 1..5
    QString Text;         // "A. text"
    int Count = 0;        // marks given to it
    bool ShowBar = false; // its bar and count show
    double Share = 0;     // of the answers counted, 0..1 (the bar's length)
    bool Right = false;
    TColor Colour = 0;    // the row's colour: green for a right one revealed
};
// The filled variants of question q in the phase: while the question is open
// the bars show only with showCounts, on reveal always, with the right
// variants green.
QList<TProjectorVariant> ProjectorVariants(const TQuestion& q, const std::array<int, 6>& counts, int answered,
                                           TClassPhase phase, bool showCounts);

// "Вопрос 2 из 10".
QString ClassQuizQuestionNumber(int q, int count);
// The countdown as "0:25".
QString ClassQuizCountdown(int seconds);

// The end screen: one line per score ("8 из 10 верных — 3 учеников"), from
// the best score down, and the questions answered worst ("Вопрос 4: text —
// верно 20%"). No student is named.
QString ClassQuizEndTitle();  // "Итоги викторины"
QStringList ClassQuizScoreLines(const TClassQuizFigures& f, int questionCount);
QStringList ClassQuizWorstLines(const TClassQuizFigures& f, const TClassQuizInfo& info);

// ---- the student's screen ---------------------------------------------------------

// What the student's screen shows in a state of the class quiz.
struct TStudentScreen {
    QString Title;      // the quiz's caption
    QString Message;    // "Ожидайте начала викторины", or the question's text
    QStringList Variants;  // "A. text" for the filled ones
    std::array<bool, 6> VariantShown{};
    bool StripShown = false;    // the strip with the countdown, toggles and "ДАЛЕЕ"
    bool CanAnswer = false;     // toggles and "ДАЛЕЕ" enabled
    TColor StripColour = 0;     // teal while open, green or red on reveal
    QString Countdown;
};
TStudentScreen StudentScreen(const TClassQuizStudent& s);
