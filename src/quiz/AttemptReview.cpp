/*
 * Builds the question-by-question review of one result. The caption comes from the student's
 * details. The pages come from the answers read with the result; when those answers could not be
 * read, a message says why instead. Of reads the answers and passes them to the constructor. Prev
 * and Next only move the page index within the pages that exist.
 */
#include "quiz/AttemptReview.h"

#include "quiz/ResultsLogic.h"
#include "quiz/VictorinaLogic.h"

QString TReviewPage::Heading() const {
    static const QString states[] = {QStringLiteral("верно"), QStringLiteral("неверно"),
                                     QStringLiteral("нет ответа")};
    // states is indexed by State, so the enum order Right, Wrong, Unanswered must match the order
    // of these three words.
    return QStringLiteral("Вопрос %1 из %2: ").arg(Number).arg(Count) + states[State];
}

TColor TReviewPage::StateColor() const { return VictorinaStripColor(State != Unanswered, State == Right); }

TAttemptReview::TAttemptReview(const TVictorinaFile& r, TVictorinaAnswers::TRead read,
                               const TVictorinaAnswers& answers) {
    QStringList who{r.StudentName};
    if (!r.StudentClass.isEmpty()) who << r.StudentClass;
    who << r.TemaPodtema << r.EndTime << GoodAnswerText(r);
    FCaption = ReviewCaptionText + QStringLiteral(": ") + who.join(QStringLiteral(", "));
    // No pages are made here, so HasAnswers stays false and the message tells a missing answers
    // file from an unreadable one.
    if (read != TVictorinaAnswers::TRead::Read) {
        FMessage = read == TVictorinaAnswers::TRead::Missing ? ReviewNoAnswersText : ReviewDamagedText;
        return;
    }
    const int count = int(answers.Questions.size());
    for (int i = 0; i < count; ++i) {
        const TAnsweredQuestion& q = answers.Questions[i];
        TReviewPage p;
        p.Number = i + 1;
        p.Count = count;
        p.Text = q.Text;
        p.Seconds = q.Seconds;
        // An unfinished question counts as not given before right or wrong is checked.
        p.State = !q.Finished ? TReviewPage::Unanswered : q.Right() ? TReviewPage::Right : TReviewPage::Wrong;
        // Variants run 1 to 5 with index 0 unused, so v 1 gives letter A and v 5 gives E. A
        // variant is listed when it has text, is right or was marked. It counts as marked only on
        // a finished question.
        for (int v = 1; v <= 5; ++v)
            if (!q.Variants[v].isEmpty() || q.GoodAnswer[v] || q.Answers[v])
                p.Variants.append({QChar(u'A' + v - 1), q.Variants[v], q.GoodAnswer[v], q.Finished && q.Answers[v]});
        FPages.append(p);
    }
    // Answers read but holding no questions still give a message, since HasAnswers is false.
    if (FPages.isEmpty()) FMessage = QStringLiteral("В этой попытке не было вопросов.");
}

TAttemptReview TAttemptReview::Of(const TVictorinaFile& r) {
    TVictorinaAnswers a;
    const TVictorinaAnswers::TRead read = TVictorinaAnswers::Read(r, a);
    return TAttemptReview(r, read, a);
}

void TAttemptReview::Prev() {
    if (CanPrev()) --FPage;
}

void TAttemptReview::Next() {
    if (CanNext()) ++FPage;
}
