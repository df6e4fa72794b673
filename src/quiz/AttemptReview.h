#pragma once

// One student's attempt reviewed question by question, from the answers kept
// with its result: per question the text and variants as they were shown,
// what was marked and what was right, and whether the answer was right,
// wrong or not given. Plain logic: the review view pages through it and
// paints it, on screen and on paper.

#include <QList>
#include <QString>

#include "storage/Victorina.h"
#include "storage/VictorinaAnswers.h"
#include "storage/TypesU.h"

struct TReviewVariant {
    QChar Letter;
    QString Text;
    bool Right = false;
    bool Marked = false;
};

struct TReviewPage {
    enum TState { Right, Wrong, Unanswered };
    int Number = 0;  // 1-based
    int Count = 0;
    QString Text;
    QList<TReviewVariant> Variants;  // the variants shown, A first
    TState State = Unanswered;
    double Seconds = 0;

    // "Вопрос 2 из 4: неверно"
    QString Heading() const;
    // The colour of the quiz strip for such an answer: green right, red
    // wrong, teal not given.
    TColor StateColor() const;
};

class TAttemptReview {
public:
    // The review of result r whose answers reading gave (read, answers).
    TAttemptReview(const TVictorinaFile& r, TVictorinaAnswers::TRead read, const TVictorinaAnswers& answers);
    // Reads the answers of r and makes its review.
    static TAttemptReview Of(const TVictorinaFile& r);

    // The answers could be shown; otherwise Message() says why not.
    bool HasAnswers() const { return !FPages.isEmpty(); }
    QString Message() const { return FMessage; }
    // "Ответы ученика: name, class, quiz, end time, right / total"
    QString Caption() const { return FCaption; }

    const QList<TReviewPage>& Pages() const { return FPages; }
    int PageIndex() const { return FPage; }
    const TReviewPage& Page() const { return FPages.at(FPage); }
    bool CanPrev() const { return FPage > 0; }
    bool CanNext() const { return FPage + 1 < FPages.size(); }
    void Prev();
    void Next();

private:
    QList<TReviewPage> FPages;
    int FPage = 0;
    QString FCaption;
    QString FMessage;
};

inline const QString ReviewCaptionText = QStringLiteral("Ответы ученика");
inline const QString ReviewNoAnswersText =
    QStringLiteral("Ответы этой попытки не сохранены: результат записан без них (более старой программой).");
inline const QString ReviewDamagedText =
    QStringLiteral("Ответы этой попытки не удалось прочитать: их файл повреждён или не относится к результату.");
