/*
 * Turns settings text, a widget size, a question and a student's state into what the class quiz
 * screens show, and holds no state and reads no files. The start dialog's text is checked and
 * parsed into TClassQuizSettings. The projector's rectangles and font sizes are derived from the
 * widget size alone, and the variant rows decide, by phase, which bars and green marks show. The
 * student's screen is filled from TClassQuizStudent's getters, and both sides share the countdown
 * and question-number texts.
 */
#include "quiz/ClassQuizScreens.h"

#include <algorithm>

#include "controls/Theme.h"
#include "quiz/VictorinaLogic.h"

namespace {

// Variant 1 gives "A. " and variant 5 gives "E. ", from the Latin A onward. Callers pass only
// 1..5.
QString Letter(int v) { return QString(QChar(u'A' + (v - 1))) + QStringLiteral(". "); }

}  // namespace

// ---- the start ---------------------------------------------------------------------

QString ClassQuizSettingsCaption() { return QStringLiteral("Провести викторину с классом"); }

QStringList ClassQuizSettingsPrompts() {
    return {QStringLiteral("Секунд на вопрос (от 10 до 300)"),
            QStringLiteral("Показывать ответы по вариантам, пока отвечают (да или нет)")};
}

QStringList ClassQuizSettingsDefaults() {
    return {QString::number(TClassQuizInfo::DefaultSeconds), QStringLiteral("да")};
}

QString ParseClassQuizSettings(const QStringList& values, TClassQuizSettings& out) {
    bool ok = false;
    // A missing value reads as an empty string, whose toInt fails, so it gets the same message as
    // a number out of range.
    const int seconds = values.value(0).trimmed().toInt(&ok);
    if (!ok || seconds < TClassQuizInfo::MinSeconds || seconds > TClassQuizInfo::MaxSeconds)
        return QStringLiteral("Время на вопрос: от 10 до 300 секунд");
    // The lower-casing accepts "Да" or "НЕТ", and nothing but these two words passes. out is
    // written only after both checks pass, so it is left untouched on an error.
    const QString yes = values.value(1).trimmed().toLower();
    bool show = true;
    if (yes == QStringLiteral("да"))
        show = true;
    else if (yes == QStringLiteral("нет"))
        show = false;
    else
        return QStringLiteral("Показывать ответы по вариантам: напишите «да» или «нет»");
    out.Seconds = seconds;
    out.ShowCounts = show;
    return QString();
}

QString ClassQuizNoQuestionsMessage() { return QStringLiteral("В этой теме нет вопросов викторины"); }

// ---- the projector ----------------------------------------------------------------

TProjectorLayout ProjectorLayout(QSize s) {
    TProjectorLayout l;
    // The 400×300 floor keeps every rectangle positive on a tiny widget.
    const int W = std::max(s.width(), 400);
    const int H = std::max(s.height(), 300);
    // For a 1080 px height: margin 27, caption 49, status 41, question at least 67 and variants at
    // least 54.
    const int m = std::max(10, H / 40);
    l.CaptionPx = std::max(22, H / 22);
    l.StatusPx = std::max(20, H / 26);
    l.QuestionPx = std::max(ProjectorMinQuestionPx, H / 16);
    l.VariantPx = std::max(ProjectorMinVariantPx, H / 20);

    const int buttonH = std::max(40, H / 14);
    // At 1920×1080 the button width is min(640, max(360, 574)), which is 574.
    const int buttonW = std::min(W / 3, std::max(360, l.StatusPx * 14));
    l.NextButton = QRect(W - m - buttonW, H - m - buttonH, buttonW, buttonH);
    l.EndButton = QRect(m, H - m - buttonH, buttonW, buttonH);

    const int lineH = l.CaptionPx * 3 / 2;
    const int countdownW = std::max(120, W / 6);
    // Caption and status leave room on the right for the countdown, which spans the height of both
    // lines.
    l.Caption = QRect(m, m, W - 3 * m - countdownW, lineH);
    l.Countdown = QRect(W - m - countdownW, m, countdownW, lineH + l.StatusPx * 3 / 2);
    l.Status = QRect(m, l.Caption.bottom() + 1, W - 3 * m - countdownW, l.StatusPx * 3 / 2);

    const int top = l.Status.bottom() + 1 + m;
    const int bottom = l.NextButton.top() - m;
    // The question gets at least three lines of its own type, or a third of the space left.
    const int questionH = std::max(l.QuestionPx * 3, (bottom - top) / 3);
    l.Question = QRect(m, top, W - 2 * m, questionH);
    const int rowsTop = l.Question.bottom() + 1 + m / 2;
    // The five variant rows share what remains, each at least one and a half lines high. Text
    // takes three fifths of the width and the bar the rest after a margin.
    const int rowH = std::max(l.VariantPx * 3 / 2, (bottom - rowsTop) / 5);
    const int textW = (W - 2 * m) * 3 / 5;
    for (int v = 1; v <= 5; ++v) {
        const int y = rowsTop + (v - 1) * rowH;
        l.Variant[v] = QRect(m, y, textW, rowH - 4);
        l.Bar[v] = QRect(m + textW + m, y + rowH / 6, W - 3 * m - textW, rowH * 2 / 3 - 4);
    }
    // The waiting room's names and the end lines use the whole area below the status line.
    l.Names = QRect(m, top, W - 2 * m, bottom - top);
    return l;
}

QList<TProjectorVariant> ProjectorVariants(const TQuestion& q, const std::array<int, 6>& counts, int answered,
                                           TClassPhase phase, bool showCounts) {
    QList<TProjectorVariant> rows;
    // Ended counts as a reveal too, so the bars and right marks stay.
    const bool reveal = phase == TClassPhase::Reveal || phase == TClassPhase::Ended;
    for (int v = 1; v <= 5; ++v) {
        if (q.Variants[v].isEmpty()) continue;
        TProjectorVariant r;
        r.Variant = v;
        r.Text = Letter(v) + q.Variants[v];
        r.Count = counts[v];
        r.ShowBar = reveal || (phase == TClassPhase::Question && showCounts);
        // Nobody answering gives a zero share instead of a division by zero. For example, 3 of 12
        // gives 0.25.
        r.Share = answered > 0 ? std::clamp(double(counts[v]) / answered, 0.0, 1.0) : 0.0;
        r.Right = reveal && q.GoodAnswer[v];
        r.Colour = r.Right ? clGreen : clWhite;
        rows << r;
    }
    return rows;
}

QString ClassQuizQuestionNumber(int q, int count) {
    return QStringLiteral("Вопрос ") + QString::number(q + 1) + QStringLiteral(" из ") + QString::number(count);
}

QString ClassQuizCountdown(int seconds) {
    seconds = std::max(0, seconds);
    // This gives minutes:seconds, so 75 shows "1:15" and 5 shows "0:05". Negative values show as
    // "0:00".
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ClassQuizEndTitle() { return QStringLiteral("Итоги викторины"); }

QStringList ClassQuizScoreLines(const TClassQuizFigures& f, int questionCount) {
    QStringList lines;
    const QList<int> scores = f.ScoreStudents.keys();
    // QMap keys come in ascending order, so walking them backwards lists the highest score first.
    for (auto it = scores.crbegin(); it != scores.crend(); ++it) {
        const int n = f.ScoreStudents.value(*it);
        lines << QString::number(*it) + QStringLiteral(" из ") + QString::number(questionCount) +
                     QStringLiteral(" верных — учеников: ") + QString::number(n);
    }
    return lines;
}

QStringList ClassQuizWorstLines(const TClassQuizFigures& f, const TClassQuizInfo& info) {
    QStringList lines;
    for (int q : f.Worst) {
        if (q < 0 || q >= info.Questions.size()) continue;
        // A missing share counts as 0%. simplified() below puts the question text on one line.
        const int percent = qRound(100 * f.ShareRight.value(q));
        lines << QStringLiteral("Вопрос ") + QString::number(q + 1) + QStringLiteral(": ") +
                     info.Questions[q].Text.simplified() + QStringLiteral(" — верно ") + QString::number(percent) +
                     QLatin1Char('%');
    }
    return lines;
}

// ---- the student's screen ---------------------------------------------------------

TStudentScreen StudentScreen(const TClassQuizStudent& s) {
    TStudentScreen r;
    const TClassQuizInfo& info = s.Info();
    r.Title = ClassQuizCaption(info);
    const int q = s.Question();
    // An interruption is checked first, so it shows in any phase.
    if (s.EndReason() == TClassQuizStudent::TEnd::Interrupted) {
        r.Message = ClassQuizInterruptedMessage();
        return r;
    }
    if (q < 0 || q >= info.Questions.size() || s.Phase() == TClassPhase::Waiting) {
        r.Message = ClassQuizWaitText();
        return r;
    }
    const TQuestion& question = info.Questions[q];
    r.Title = ClassQuizQuestionNumber(q, info.Questions.size()) + QStringLiteral("  ·  ") + r.Title;
    r.Message = question.Text;
    for (int v = 1; v <= 5; ++v) {
        r.VariantShown[v] = !question.Variants[v].isEmpty();
        if (r.VariantShown[v]) r.Variants << Letter(v) + question.Variants[v];
    }
    // After the end the strip is hidden, and outside an open question the countdown reads "0:00".
    r.StripShown = s.Phase() != TClassPhase::Ended;
    r.CanAnswer = s.CanAnswer();
    const bool revealed = s.Phase() == TClassPhase::Reveal;
    r.StripColour = VictorinaStripColor(revealed, revealed && s.Right(q));
    r.Countdown = ClassQuizCountdown(s.Phase() == TClassPhase::Question ? s.SecondsLeft() : 0);
    return r;
}
