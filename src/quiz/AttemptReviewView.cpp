/*
 * Paints one review page in a given look, either on the screen widget or on paper, and runs the
 * review in the results area. That area holds a caption, the page widget, two paging buttons, and
 * the arrow and page keys through an event filter on the window. PaintReviewPage both draws and
 * measures. With draw false it walks the same layout and only returns the height, which
 * VariantRects and Print rely on. The view owns a copy of the review, and the page widget holds a
 * pointer into that copy. So every change of page goes through ShowPage, which points the widget
 * at the current page again.
 */
#include "quiz/AttemptReviewView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/Icons.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaLogic.h"

// ---- painting a page ------------------------------------------------------------------

TReviewLook TReviewLook::Screen() {
    // On screen: white text on the window background, with theme fonts at 16 and bold at 18.
    TReviewLook l;
    l.Text = ToQColor(clWhite);
    l.Ground = ToQColor(clWindowBackground);
    l.RightGround = ToQColor(clGreen);
    l.WrongGround = ToQColor(clVictorinaWrong);
    l.Font = ThemeFont(16);
    l.Bold = BoldFont(18);
    return l;
}

TReviewLook TReviewLook::Paper() {
    // On paper: black text on white, fixed grounds for right and wrong variants, and an 11 pt
    // Times New Roman font with a bold copy for the heading.
    TReviewLook l;
    l.Text = Qt::black;
    l.Ground = Qt::white;
    l.RightGround = QColor(0xc8, 0xe6, 0xc9);
    l.WrongGround = QColor(0xff, 0xcd, 0xd2);
    l.Font = QFont(QStringLiteral("Times New Roman"));
    l.Font.setPointSize(11);
    l.Bold = l.Font;
    l.Bold.setBold(true);
    return l;
}

int PaintReviewPage(QPainter& p, const QRect& rect, const TReviewPage& page, const TReviewLook& look,
                    QList<QRect>* variantRects, bool draw) {
    p.save();
    p.setFont(look.Bold);
    // Every gap scales with the font, since pad is a third of the bold line height. For example, a
    // 24 px line gives pad 8 and a heading 40 px tall.
    const int pad = p.fontMetrics().height() / 3;
    int y = rect.top();
    // The heading in the colour the quiz strip had for this answer.
    const int headH = p.fontMetrics().height() + 2 * pad;
    const QRect head(rect.left(), y, rect.width(), headH);
    // Each fill and draw is guarded by draw, but y advances either way. This is why a measuring
    // pass returns exactly the height a drawing pass uses.
    if (draw) p.fillRect(head, ToQColor(page.StateColor()));
    // The heading text is white in both looks, on the strip colour.
    p.setPen(Qt::white);
    if (draw) p.drawText(head.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft, page.Heading());
    // Seconds are rounded, so 12.6 shows as "13 с".
    const QString seconds = QStringLiteral("%1 с").arg(qRound(page.Seconds));
    if (draw) p.drawText(head.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignRight, seconds);
    y += headH + pad;
    // The question.
    p.setPen(look.Text);
    // The box height of 100000 makes the height practically unbounded, so boundingRect returns the
    // full wrapped height. The text is not cut at rect's bottom.
    const QRect textBox(rect.left() + pad, y, rect.width() - 2 * pad, 100000);
    const QRect text = p.boundingRect(textBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, page.Text);
    if (draw) p.drawText(textBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, page.Text);
    y += text.height() + pad;
    // The variants: ticked where marked, green where right, red where marked
    // but not right.
    p.setFont(look.Font);
    const int lineH = p.fontMetrics().height();
    for (const TReviewVariant& v : page.Variants) {
        const QString line = QStringLiteral("%1 %2)  ").arg(v.Marked ? QStringLiteral("☑") : QStringLiteral("☐"))
                                 .arg(v.Letter) +
                             v.Text + (v.Right ? QStringLiteral("  ✔ верный") : QString());
        const QRect box(rect.left() + pad, y, rect.width() - 2 * pad, 100000);
        // The line is measured inside the box shrunk by pad on each side. That is the same width
        // drawText gets from row.adjusted, so measuring and drawing wrap the same way.
        const QRect need = p.boundingRect(box.adjusted(pad, pad, -pad, -pad), Qt::TextWordWrap, line);
        // A row is at least one line tall plus pad above and below. With lineH 20 and pad 8, a
        // one-line variant takes 36 px.
        const QRect row(box.left(), y, box.width(), std::max(need.height(), lineH) + 2 * pad);
        if (draw) {
            // Right is checked first: a right variant is green whether marked or not. Only a
            // marked variant that is not right gets the wrong ground.
            if (v.Right)
                p.fillRect(row, look.RightGround);
            else if (v.Marked)
                p.fillRect(row, look.WrongGround);
            p.setPen(look.Text);
            p.drawText(row.adjusted(pad, pad, -pad, -pad), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter,
                       line);
        }
        if (variantRects) variantRects->append(row);
        // Rows are separated by half a pad.
        y += row.height() + pad / 2;
    }
    p.restore();
    // The height used from rect's top, including the last half-pad gap.
    return y - rect.top();
}

// ---- the page on screen -----------------------------------------------------------------

TReviewPageWidget::TReviewPageWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReviewP"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clWindowBackground));
    setPalette(pal);
}

void TReviewPageWidget::SetPage(const TReviewPage* page) {
    FPage = page;
    update();
}

QList<QRect> TReviewPageWidget::VariantRects() const {
    QList<QRect> rects;
    if (!FPage) return rects;
    // The page is measured on a 1x1 scratch image with draw false, at the widget's current size
    // and in the screen look. So the rectangles match what paintEvent draws at this size.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    PaintReviewPage(p, rect(), *FPage, TReviewLook::Screen(), &rects, false);
    return rects;
}

void TReviewPageWidget::paintEvent(QPaintEvent*) {
    // Without a page, only the palette's window colour fills the widget.
    if (!FPage) return;
    QPainter p(this);
    PaintReviewPage(p, rect(), *FPage, TReviewLook::Screen());
}

// ---- the view ----------------------------------------------------------------------------

TAttemptReviewView::TAttemptReviewView(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("ReviewView"));
    ReviewL = new QLabel(window);
    ReviewL->setObjectName(QStringLiteral("ReviewL"));
    ReviewL->setAlignment(Qt::AlignCenter);
    ReviewL->setFont(BoldFont(15));
    SetLabelColors(ReviewL, clWhite, clWindowBackground, true);
    ReviewL->hide();
    ReviewP = new TReviewPageWidget(window);
    ReviewP->hide();
    // Each paging button is round and NavButtonSize square. When a theme icon is set, the glyph
    // text is cleared so only the icon shows; otherwise the glyph stands in for it.
    const auto nav = [window](const char* name, const QString& glyph, const QString& hint, const char* icon) {
        auto* b = new TGButton(window);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(NavButtonSize, NavButtonSize);
        b->SetRadius(20);
        b->SetText(glyph);
        b->setToolTip(hint);
        if (SetThemeIcon(b, {QString::fromLatin1(icon)})) b->SetText(QString());
        b->hide();
        return b;
    };
    ReviewPrevGB = nav("ReviewPrevGB", QStringLiteral("◀"), QStringLiteral("Предыдущий вопрос"), "go-previous");
    ReviewNextGB = nav("ReviewNextGB", QStringLiteral("▶"), QStringLiteral("Следующий вопрос"), "go-next");
    connect(ReviewPrevGB, &TGButton::clicked, this, &TAttemptReviewView::Prev);
    connect(ReviewNextGB, &TGButton::clicked, this, &TAttemptReviewView::Next);
    // Key presses that reach the window pass through eventFilter.
    window->installEventFilter(this);
}

TAttemptReviewView::~TAttemptReviewView() = default;

bool TAttemptReviewView::eventFilter(QObject* watched, QEvent* event) {
    // Only while the review is shown; otherwise, and for other keys, the event goes on to default
    // handling.
    if (event->type() == QEvent::KeyPress && Shown()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_PageUp) {
            Prev();
            return true;
        }
        if (key == Qt::Key_Right || key == Qt::Key_PageDown) {
            Next();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TAttemptReviewView::Open(const TAttemptReview& review) {
    // The review is copied into a view-owned object, and ShowPage then points the page widget into
    // this copy.
    FReview = std::make_unique<TAttemptReview>(review);
    ReviewL->setText(FReview->Caption());
    ShowPage();
}

void TAttemptReviewView::ShowPage() {
    // Without a review or answers the page widget is cleared and the buttons are not touched.
    if (!FReview || !FReview->HasAnswers()) {
        ReviewP->SetPage(nullptr);
        return;
    }
    ReviewP->SetPage(&FReview->Page());
    const bool shown = Shown();
    // A button shows only while the view is shown and there is a page in its direction, so the
    // first page has no Prev and the last no Next.
    ReviewPrevGB->setVisible(shown && FReview->CanPrev());
    ReviewNextGB->setVisible(shown && FReview->CanNext());
}

void TAttemptReviewView::Prev() {
    if (!FReview) return;
    FReview->Prev();
    ShowPage();
}

void TAttemptReviewView::Next() {
    if (!FReview) return;
    FReview->Next();
    ShowPage();
}

void TAttemptReviewView::Place(const QRect& a) {
    constexpr int CaptionHeight = 20;
    ReviewL->setGeometry(a.left(), a.top(), a.width(), CaptionHeight);
    const int top = a.top() + CaptionHeight + 10;
    const int side = NavButtonSize + 20;
    // The page sits between two side strips NavButtonSize + 20 wide. With an area 800 wide, each
    // strip is 70 and the page 660. The +1 is there because QRect's bottom and right are
    // inclusive.
    ReviewP->setGeometry(a.left() + side, top, a.width() - 2 * side, a.bottom() + 1 - top);
    // Both buttons are centred vertically on the page's height.
    const int y = top + (a.bottom() + 1 - top - NavButtonSize) / 2;
    ReviewPrevGB->move(a.left() + 10, y);
    ReviewNextGB->move(a.right() + 1 - 10 - NavButtonSize, y);
}

void TAttemptReviewView::SetVisible(bool visible) {
    ReviewL->setVisible(visible);
    ReviewP->setVisible(visible);
    // Hiding hides the buttons directly; showing leaves to ShowPage which of them appear.
    if (!visible) {
        ReviewPrevGB->hide();
        ReviewNextGB->hide();
        return;
    }
    ShowPage();
}

// Shown is judged by the page widget, which SetVisible toggles together with the caption.
bool TAttemptReviewView::Shown() const { return !ReviewP->isHidden(); }

void TAttemptReviewView::Print(QPrinter* printer) {
    if (!FReview || !FReview->HasAnswers()) return;
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(FReview->Caption());
    QPainter p;
    // When the printer cannot be started, a message is shown and nothing is printed.
    if (!p.begin(printer)) {
        Dialogs().ShowMessage(QStringLiteral("Не удалось начать печать"));
        return;
    }
    const TReviewLook look = TReviewLook::Paper();
    const QRect page(0, 0, printer->width(), printer->height());
    // The margin is a twentieth of the page width, used on all four sides. A page 4960 px wide
    // gets a 248 px margin.
    const int margin = page.width() / 20;
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    QFont title = look.Bold;
    title.setPointSize(12);
    p.setFont(title);
    p.setPen(Qt::black);
    const QRect titleRect =
        p.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, FReview->Caption());
    p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, FReview->Caption());
    // The first question starts half a margin below the wrapped title.
    int y = area.top() + titleRect.height() + margin / 2;
    const int gap = margin / 3;
    for (const TReviewPage& q : FReview->Pages()) {
        // Measured first: a question that does not fit the rest of the page
        // starts the next one.
        const int h = PaintReviewPage(p, QRect(area.left(), 0, area.width(), area.height()), q, look, nullptr, false);
        // The test on y > area.top() means a fresh page never starts another. A question taller
        // than the area is drawn once on its own page rather than forcing page after page.
        if (y > area.top() && y + h > area.bottom()) {
            printer->newPage();
            y = area.top();
        }
        // Each question is drawn at y, and y moves on by its height plus a third of the margin.
        y += PaintReviewPage(p, QRect(area.left(), y, area.width(), area.bottom() - y), q, look) + gap;
    }
    p.end();
}
