/*
 * Pen-size dialog in which the edit, the minus and plus buttons and the mouse wheel over the edit
 * all go through SetTag. SetTag clamps the value to MINTOOLSIZE..MAXTOOLSIZE and writes it back
 * into the edit. FormShow seeds the value from the tool's Size, or from the minimum when there is
 * no tool. Enter or OK ends the dialog with mrOK and Cancel with mrCancel, after which the caller
 * reads Tag().
 */
#include "board/SetToolSizeU.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/DialogLook.h"
#include "controls/gbutton.h"

TSetToolSizeF::TSetToolSizeF(const TPaintTool* tool, QWidget* parent)
    : TFormDialog(parent), FTool(tool) {
    setObjectName(QStringLiteral("SetToolSizeF"));
    setWindowTitle(QStringLiteral("Выбор толщины линий"));
    setFixedSize(300, 142);

    ToolSizeL = new QLabel(QStringLiteral("Толщина линий"), this);
    ToolSizeL->setObjectName(QStringLiteral("ToolSizeL"));
    ToolSizeL->setGeometry(24, 16, 256, 20);
    ToolSizeL->setAlignment(Qt::AlignCenter);
    DialogLook::StyleLabel(ToolSizeL);

    ToolSizeDownGB = DialogLook::Button(this, "ToolSizeDownGB", QStringLiteral("-"), {24, 48, 24, 24});
    ToolSizeE = new QLineEdit(QStringLiteral("0"), this);
    ToolSizeE->setObjectName(QStringLiteral("ToolSizeE"));
    ToolSizeE->setGeometry(56, 48, 192, 24);
    ToolSizeE->setMaxLength(3);
    // Only digits get through, and at most three of them, so typed values reach 999 at most and
    // SetTag clamps anything above the maximum.
    ToolSizeE->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ToolSizeE));
    DialogLook::StyleEdit(ToolSizeE);
    // Wheel events on the edit are routed through eventFilter so they step the value rather than
    // reaching the edit.
    ToolSizeE->installEventFilter(this);
    ToolSizeUpGB = DialogLook::Button(this, "ToolSizeUpGB", QStringLiteral("+"), {256, 48, 24, 24});
    OKGB = DialogLook::Button(this, "OKGB", QStringLiteral("ОК"), {24, 88, 112, 32});
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), {168, 88, 112, 32});

    connect(ToolSizeDownGB, &TGButton::clicked, this, &TSetToolSizeF::ToolSizeDownGBClick);
    connect(ToolSizeUpGB, &TGButton::clicked, this, &TSetToolSizeF::ToolSizeUpGBClick);
    connect(OKGB, &TGButton::clicked, this, &TSetToolSizeF::OKGBClick);
    connect(CancelGB, &TGButton::clicked, this, &TSetToolSizeF::CancelGBClick);
    connect(ToolSizeE, &QLineEdit::textChanged, this, &TSetToolSizeF::ToolSizeEChange);
    connect(ToolSizeE, &QLineEdit::returnPressed, this, [this] { ToolSizeEKeyPress(QChar(13)); });
}

void TSetToolSizeF::SetTag(int v) {
    FTag = qBound(MINTOOLSIZE, v, MAXTOOLSIZE);
    const QString t = QString::number(FTag);
    // setText fires textChanged, which calls SetTag again; the comparison ends that loop. Example:
    // typing "007" gives 7, the text becomes "7", and the second pass finds the text equal and
    // stops.
    if (ToolSizeE->text() != t) ToolSizeE->setText(t);
}

void TSetToolSizeF::FormShow() { SetTag(FTool ? FTool->Size : MINTOOLSIZE); }
void TSetToolSizeF::ToolSizeDownGBClick() { SetTag(FTag - 1); }
void TSetToolSizeF::ToolSizeUpGBClick() { SetTag(FTag + 1); }
// Integer division: a standard notch of 120 gives one step and -120 gives minus one, while deltas
// under 90 from fine-grained wheels change nothing.
void TSetToolSizeF::ToolSizeEMouseWheel(int WheelDelta) { SetTag(FTag + WheelDelta / 90); }

void TSetToolSizeF::ToolSizeEChange() {
    const QString t = ToolSizeE->text();
    // An emptied edit is left alone so the user can retype, and FTag keeps its previous value
    // meanwhile.
    if (t.isEmpty()) return;
    bool ok = false;
    const int v = t.toInt(&ok);
    // Anything that is not a number keeps the value it had.
    SetTag(ok ? v : FTag);
}

void TSetToolSizeF::ToolSizeEKeyPress(QChar Key) {
    if (Key == QChar(13)) OKGBClick();
}

void TSetToolSizeF::OKGBClick() { done(mrOK); }
void TSetToolSizeF::CancelGBClick() { done(mrCancel); }

bool TSetToolSizeF::eventFilter(QObject* o, QEvent* e) {
    if (o == ToolSizeE && e->type() == QEvent::Wheel) {
        ToolSizeEMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
        // Returning true consumes the wheel event so the edit never handles it itself.
        return true;
    }
    return QDialog::eventFilter(o, e);
}
