/*
 * Edits a slide's text and, for a quiz slide (stVictorina), its answer variants and which of them
 * are correct. Execute keeps a pointer to the slide and shows the dialog modally. FormShow then
 * fills the widgets from that slide, shows or hides the variants panel, sizes the dialog to fit
 * and centres it. OKGBClick writes the text back, and for a quiz first checks the variants with
 * CheckVariants before copying them in. The slide's GoodAnswer and Variants are indexed from 1,
 * while the widget arrays are indexed from 0.
 */
#include "catalogue/SlideTextAndVariantsU.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/DialogLook.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"

// A multi-line memo becomes one line: {"a", "b"} gives "a b", and an empty list gives an empty
// string.
QString JoinMemoLines(const QStringList& lines) { return lines.join(QLatin1Char(' ')); }

// An empty result means the variants pass. Only non-empty texts count, so a mark on an empty row
// does not count as a correct answer. For example, texts {"a", "", "c"} with only the second
// marked gives filled 2 and good 0, which returns the second message. The count of filled rows is
// checked first.
QString CheckVariants(const std::array<QString, TSlide::VariantCount>& texts,
                      const std::array<bool, TSlide::VariantCount>& marks) {
    int filled = 0;
    int good = 0;
    for (int i = 0; i < TSlide::VariantCount; ++i) {
        if (texts[i].isEmpty()) continue;
        ++filled;
        if (marks[i]) ++good;
    }
    if (filled < 2) return QStringLiteral("Должно быть не менее 2 вариантов ответа");
    if (good < 1) return QStringLiteral("Должно быть не менее 1 корректного правильного ответа");
    return QString();
}

namespace {

// The panel spans 176 to 344, so a quiz dialog puts its buttons at 364 (344 + 20) and is 416 high
// (364 + 32 + 20).
constexpr int kVariantsTop = 176;
constexpr int kVariantsHeight = 168;
constexpr int kButtonHeight = 32;

void DarkEditColours(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(clEditBackground));
    pal.setColor(QPalette::Text, Qt::white);
    w->setPalette(pal);
}

}  // namespace

TSlideTextAndVariantsF::TSlideTextAndVariantsF(QWidget* parent)
    : TFormDialog(parent, false) {
    setObjectName(QStringLiteral("SlideTextAndVariantsF"));
    setFixedWidth(428);

    TextL = new QLabel(this);
    TextL->setObjectName(QStringLiteral("TextL"));
    TextL->setGeometry(24, 16, 377, 17);
    TextL->setAlignment(Qt::AlignCenter);
    DialogLook::StyleLabel(TextL);

    TextM = new QPlainTextEdit(this);
    TextM->setObjectName(QStringLiteral("TextM"));
    TextM->setGeometry(24, 40, 376, 98);
    TextM->setFrameShape(QFrame::NoFrame);
    TextM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextM->setFont(ThemeFont(13));
    DarkEditColours(TextM);

    VariantsL = new QLabel(QStringLiteral("Варианты ответа"), this);
    VariantsL->setObjectName(QStringLiteral("VariantsL"));
    VariantsL->setGeometry(24, 152, 376, 17);
    VariantsL->setAlignment(Qt::AlignCenter);
    DialogLook::StyleLabel(VariantsL);

    VariantsP = new QWidget(this);
    VariantsP->setObjectName(QStringLiteral("VariantsP"));
    VariantsP->setGeometry(24, kVariantsTop, 376, kVariantsHeight);
    for (int i = 0; i < TSlide::VariantCount; ++i) {
        // The rows are 32 apart starting at 8, so a 23-high row fits the 168-high panel for i up
        // to 4.
        const int top = 8 + 32 * i;
        auto* b = new TGButton(VariantsP);
        b->setObjectName(QStringLiteral("Variant%1GB").arg(i + 1));
        b->setGeometry(0, top, 23, 23);
        b->SetRadius(5);
        b->SetDownFixing(true);
        b->setFont(BoldFont(14));
        // One handler serves every row; the lambda passes that row's button as Sender.
        connect(b, &TGButton::clicked, this, [this, b] { Variant1GBClick(b); });
        VariantGB[i] = b;

        auto* e = new QLineEdit(VariantsP);
        e->setObjectName(QStringLiteral("Variant%1E").arg(i + 1));
        e->setGeometry(32, top, 344, 23);
        e->setFrame(false);
        e->setFont(BoldFont(13));
        DarkEditColours(e);
        // Lets eventFilter see focus events on each variant edit.
        e->installEventFilter(this);
        VariantE[i] = e;
    }

    OKGB = DialogLook::Button(this, "OKGB", QStringLiteral("ОК"), {24, 360, 168, kButtonHeight});
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), {224, 360, 176, kButtonHeight});
    connect(OKGB, &TGButton::clicked, this, &TSlideTextAndVariantsF::OKGBClick);
    connect(CancelGB, &TGButton::clicked, this, &TSlideTextAndVariantsF::CancelGBClick);
}

int TSlideTextAndVariantsF::Execute(TSlide& s) {
    // The pointer is kept past this call; FormShow and OKGBClick read and write the slide through
    // it, so the slide must outlive the dialog's show.
    SSlide = &s;
    return Dialogs().ShowModalForm(this, true);
}

void TSlideTextAndVariantsF::FormShow() {
    // FormShow does nothing unless Execute has set a slide.
    if (!SSlide) return;
    int buttonsTop;
    if (SSlide->SlideType == stVictorina) {
        setWindowTitle(QStringLiteral("Редактирование вопроса и вариантов ответа"));
        TextL->setText(QStringLiteral("Текст вопроса"));
        TextM->setPlainText(SSlide->Text);
        VariantsL->show();
        VariantsP->show();
        buttonsTop = VariantsP->y() + VariantsP->height() + 20;
        for (int i = 0; i < TSlide::VariantCount; ++i) {
            VariantGB[i]->SetDown(SSlide->GoodAnswer[i + 1]);
            VariantGB[i]->SetText(VariantGB[i]->Down() ? CheckedSymbl : QString());
            VariantE[i]->setText(SSlide->Variants[i + 1]);
        }
    } else {
        setWindowTitle(QStringLiteral("Редактирование текста слайда"));
        TextL->setText(QStringLiteral("Текст слайда"));
        TextM->setPlainText(SSlide->Text);
        VariantsL->hide();
        VariantsP->hide();
        // Without variants the buttons sit at 158 (40 + 98 + 20) and the dialog is 210 high.
        buttonsTop = TextM->y() + TextM->height() + 20;
    }
    OKGB->move(OKGB->x(), buttonsTop);
    CancelGB->move(CancelGB->x(), buttonsTop);
    setFixedHeight(buttonsTop + kButtonHeight + 20);
    // This centres on the whole screen geometry, not the available area, using the dialog's own
    // screen or, when it has none, the primary screen.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2 + area.x(), (area.height() - height()) / 2 + area.y());
    }
    TextM->setFocus();
}

void TSlideTextAndVariantsF::Variant1GBClick(TGButton* Sender) {
    // Keeps the mark in step with the button's down state, matching how FormShow labels the
    // buttons when it loads a slide.
    if (Sender) Sender->SetText(Sender->Down() ? CheckedSymbl : QString());
}

std::array<QString, TSlide::VariantCount> TSlideTextAndVariantsF::VariantTexts() const {
    std::array<QString, TSlide::VariantCount> t;
    for (int i = 0; i < TSlide::VariantCount; ++i) t[i] = VariantE[i]->text();
    return t;
}

std::array<bool, TSlide::VariantCount> TSlideTextAndVariantsF::VariantMarks() const {
    std::array<bool, TSlide::VariantCount> m{};
    for (int i = 0; i < TSlide::VariantCount; ++i) m[i] = VariantGB[i]->Down();
    return m;
}

int TSlideTextAndVariantsF::GetVariantsCount() const {
    int n = 0;
    for (const QLineEdit* e : VariantE) n += e->text().isEmpty() ? 0 : 1;
    return n;
}

int TSlideTextAndVariantsF::GetGoodAnswersCount() const {
    int n = 0;
    for (int i = 0; i < TSlide::VariantCount; ++i)
        n += !VariantE[i]->text().isEmpty() && VariantGB[i]->Down() ? 1 : 0;
    return n;
}

void TSlideTextAndVariantsF::OKGBClick() {
    if (!SSlide) return;
    SSlide->Text = JoinMemoLines(TextM->toPlainText().split(QLatin1Char('\n')));
    if (SSlide->SlideType != stVictorina) {
        done(mrOK);
        return;
    }
    const QString missing = CheckVariants(VariantTexts(), VariantMarks());
    // When the check fails, the message is shown and the dialog stays open without writing the
    // variants.
    if (!missing.isEmpty()) {
        Dialogs().ShowMessage(missing);
        return;
    }
    for (int i = 0; i < TSlide::VariantCount; ++i) {
        SSlide->GoodAnswer[i + 1] = VariantGB[i]->Down();
        SSlide->Variants[i + 1] = VariantE[i]->text();
    }
    done(mrOK);
}

void TSlideTextAndVariantsF::CancelGBClick() { done(mrCancel); }

bool TSlideTextAndVariantsF::eventFilter(QObject* o, QEvent* e) {
    // A variant edit entered by the keyboard keeps its text unselected.
    if (e->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, edit, [edit] { edit->deselect(); });
    return QDialog::eventFilter(o, e);
}
