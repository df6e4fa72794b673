#pragma once

// "Ответы ученика" in the results area: the caption ReviewL, one question of
// the attempt at a time on the page ReviewP (the question, its variants, the
// marked ones ticked, the right ones green, a wrong mark red, the heading in
// the quiz strip's colour), paged with ReviewPrevGB and ReviewNextGB (and the
// arrow keys) like the slide view, and printed whole, question after
// question. The review itself is TAttemptReview.

#include <QObject>
#include <QRect>
#include <QWidget>
#include <memory>

#include "quiz/AttemptReview.h"

class QLabel;
class QPainter;
class QPrinter;
class TGButton;

// How a page is painted: on the window's ground or on paper.
struct TReviewLook {
    QColor Text;
    QColor Ground;
    QColor RightGround;   // a right variant
    QColor WrongGround;   // a variant marked but not right
    QFont Font;
    QFont Bold;
    static TReviewLook Screen();
    static TReviewLook Paper();
};

// Paints page at the top of rect (or, without draw, only measures it);
// returns the height it takes. The rectangle of each variant's line is put
// in variantRects when given.
int PaintReviewPage(QPainter& p, const QRect& rect, const TReviewPage& page, const TReviewLook& look,
                    QList<QRect>* variantRects = nullptr, bool draw = true);

class TReviewPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit TReviewPageWidget(QWidget* parent);
    void SetPage(const TReviewPage* page);
    // Where each variant's line was painted last.
    QList<QRect> VariantRects() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const TReviewPage* FPage = nullptr;
};

class TAttemptReviewView : public QObject {
    Q_OBJECT
public:
    explicit TAttemptReviewView(QWidget* window);
    ~TAttemptReviewView() override;

    QLabel* ReviewL = nullptr;
    TReviewPageWidget* ReviewP = nullptr;
    TGButton* ReviewPrevGB = nullptr;
    TGButton* ReviewNextGB = nullptr;

    // Shows review (which has answers) from its first question.
    void Open(const TAttemptReview& review);
    const TAttemptReview* Review() const { return FReview.get(); }
    void Prev();
    void Next();

    void Place(const QRect& area);
    void SetVisible(bool visible);
    bool Shown() const;
    // Every question, as many to a page as fit, the caption as the title.
    void Print(QPrinter* printer);

    static constexpr int NavButtonSize = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPage();
    std::unique_ptr<TAttemptReview> FReview;
};
