/*
 * A fixed-size dialog for composing a placed text. It has a multi-line field, bold, italic and
 * underline toggles, a font size edit with minus and plus buttons and wheel input, a transparency
 * toggle and a background colour swatch. The size is held in FTag and the colour in FColor. Every
 * change of size goes through SetTextSize, which clamps the value and writes it back into the
 * edit. OK closes the dialog with mrOK only when some text was entered.
 */
#include "board/InsertTextU.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "controls/DialogKit.h"
#include "controls/DialogLook.h"

TInsertTextF::TInsertTextF(QWidget* parent) : TFormDialog(parent) {
    setObjectName(QStringLiteral("InsertTextF"));
    setWindowTitle(QStringLiteral("Вставка текста"));
    setFixedSize(413, 328);

    TextL = new QLabel(QStringLiteral("Вставка текста"), this);
    TextL->setObjectName(QStringLiteral("TextL"));
    TextL->setGeometry(24, 16, 368, 17);
    TextL->setAlignment(Qt::AlignCenter);
    DialogLook::StyleLabel(TextL);

    TextM = new QPlainTextEdit(this);
    TextM->setObjectName(QStringLiteral("TextM"));
    TextM->setGeometry(24, 48, 368, 168);
    TextM->setFrameShape(QFrame::NoFrame);
    TextM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextM->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    {
        QPalette pal = TextM->palette();
        pal.setColor(QPalette::Base, ToQColor(clEditBackground));
        pal.setColor(QPalette::Text, Qt::white);
        TextM->setPalette(pal);
    }

    auto toggle = [this](const char* name, const QString& text, const QString& hint, const QRect& g) {
        TGButton* b = DialogLook::Button(this, name, text, g);
        b->setToolTip(hint);
        b->SetDownFixing(true);
        return b;
    };
    TextBoldGB = toggle("TextBoldGB", QStringLiteral("B"), QStringLiteral("Жирный шрифт"), {24, 224, 32, 32});
    TextItalicGB = toggle("TextItalicGB", QStringLiteral("I"), QStringLiteral("Курсивный шрифт"), {62, 224, 32, 32});
    TextUnderlineGB = toggle("TextUnderlineGB", QStringLiteral("U"), QStringLiteral("Подчеркнутый шрифт"), {102, 224, 32, 32});
    {
        // Each style button shows its own effect in its caption.
        QFont f = TextItalicGB->font();
        f.setItalic(true);
        TextItalicGB->setFont(f);
        f = TextUnderlineGB->font();
        f.setUnderline(true);
        TextUnderlineGB->setFont(f);
    }
    TextSizeDownGB = DialogLook::Button(this, "TextSizeDownGB", QStringLiteral("-"), {152, 232, 24, 24});
    TextSizeDownGB->setToolTip(QStringLiteral("Уменьшить размер шрифта"));
    TextSizeE = new QLineEdit(QStringLiteral("12"), this);
    TextSizeE->setObjectName(QStringLiteral("TextSizeE"));
    TextSizeE->setToolTip(QStringLiteral("Размер шрифта"));
    TextSizeE->setGeometry(184, 232, 48, 24);
    TextSizeE->setMaxLength(3);
    // Only digits are accepted, at most three of them, so the edit can hold 0 to 999 before
    // clamping.
    TextSizeE->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TextSizeE));
    DialogLook::StyleEdit(TextSizeE);
    TextSizeE->installEventFilter(this);
    TextSizeUpGB = DialogLook::Button(this, "TextSizeUpGB", QStringLiteral("+"), {240, 232, 24, 24});
    TextSizeUpGB->setToolTip(QStringLiteral("Увеличить размер шрифта"));
    TransparentGB = toggle("TransparentGB", QStringLiteral("Без фона"), QStringLiteral("Прозрачность фона"), {276, 224, 68, 32});
    // Transparency starts on, and the swatch starts clGreen, matching the initial FColor.
    TransparentGB->SetDown(true);

    // The swatch is a plain frame with no click signal; the event filter turns a mouse release on
    // it into ColorPClick.
    ColorP = new QFrame(this);
    ColorP->setObjectName(QStringLiteral("ColorP"));
    static_cast<QFrame*>(ColorP)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ColorP->setGeometry(358, 224, 34, 32);
    ColorP->setToolTip(QStringLiteral("Цвет фона"));
    ColorP->setAutoFillBackground(true);
    ColorP->setCursor(Qt::PointingHandCursor);
    ColorP->installEventFilter(this);
    SetBackgroundColor(clGreen);

    OKGB = DialogLook::Button(this, "OKGB", QStringLiteral("ОК"), {24, 280, 152, 32});
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), {240, 280, 152, 32});

    connect(OKGB, &TGButton::clicked, this, &TInsertTextF::OKGBClick);
    connect(CancelGB, &TGButton::clicked, this, &TInsertTextF::CancelGBClick);
    connect(TextSizeDownGB, &TGButton::clicked, this, &TInsertTextF::TextSizeDownGBClick);
    connect(TextSizeUpGB, &TGButton::clicked, this, &TInsertTextF::TextSizeUpGBClick);
    connect(TextSizeE, &QLineEdit::textChanged, this, &TInsertTextF::TextSizeEChange);
}

void TInsertTextF::SetTextSize(int v) {
    // The value is clamped to MINTEXTSIZE..MAXTEXTSIZE, e.g. 250 becomes 200.
    FTag = qBound(MINTEXTSIZE, v, MAXTEXTSIZE);
    const QString t = QString::number(FTag);
    // Writing the edit fires textChanged, which calls back here with the clamped value; the text
    // then already matches, so the round ends. Typing 250 therefore shows 200.
    if (TextSizeE->text() != t) TextSizeE->setText(t);
}

void TInsertTextF::SetBackgroundColor(TColor c) {
    FColor = c;
    QPalette pal = ColorP->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    ColorP->setPalette(pal);
}

QStringList TInsertTextF::Lines() const {
    const QString t = TextM->toPlainText();
    // Splitting an empty string would give one empty line, so empty text returns no lines instead.
    if (t.isEmpty()) return {};
    return t.split(QLatin1Char('\n'));
}

void TInsertTextF::FormShow() { TextM->setFocus(); }

void TInsertTextF::OKGBClick() {
    // Whitespace counts as text; only a completely empty field keeps the dialog open and shows a
    // message.
    if (TextM->toPlainText().isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("Поле текста пустое"));
        return;
    }
    done(mrOK);
}

void TInsertTextF::CancelGBClick() { done(mrCancel); }

void TInsertTextF::ColorPClick() {
    TColor c = FColor;
    // The colour changes only when the colour dialog returns true; FColor is passed to it as the
    // starting colour.
    if (Dialogs().ShowStandartColorDialog(c, false)) SetBackgroundColor(c);
}

void TInsertTextF::TextSizeDownGBClick() { SetTextSize(FTag - 1); }
void TInsertTextF::TextSizeUpGBClick() { SetTextSize(FTag + 1); }
// Integer division: a delta of 120 steps by 1, -120 by -1, and a delta under 90 in size by
// nothing.
void TInsertTextF::TextSizeEMouseWheel(int WheelDelta) { SetTextSize(FTag + WheelDelta / 90); }

void TInsertTextF::TextSizeEChange() {
    const QString t = TextSizeE->text();
    // An empty edit is left alone so the user can retype; FTag keeps the last size.
    if (t.isEmpty()) return;
    bool ok = false;
    const int v = t.toInt(&ok);
    // A value that fails to parse writes the current size back into the edit.
    SetTextSize(ok ? v : FTag);
}

bool TInsertTextF::eventFilter(QObject* o, QEvent* e) {
    if (o == TextSizeE && e->type() == QEvent::Wheel) {
        TextSizeEMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
        // The wheel event is consumed, so scrolling over the edit changes only the size.
        return true;
    }
    if (o == ColorP && e->type() == QEvent::MouseButtonRelease) {
        ColorPClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
