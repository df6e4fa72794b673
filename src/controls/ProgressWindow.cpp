/*
 * TProgressF is the progress window: the work calls Step again and again, and Step updates the
 * text and the bar. Once ShowAfterMs has passed since construction, Step dims the main window and
 * shows itself over it. It also lets events through. The Cancel button calls reject, which only
 * sets a flag that the next Step returns as false. The destructor takes the dimming back only when
 * this window set it.
 */
#include "controls/ProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include "controls/DialogLook.h"
#include "controls/Dimmer.h"
#include "controls/gprogressbar.h"

TProgressF::TProgressF(QWidget* window, const QString& text, TDimmer* dimmer)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint), FWindow(window), FDimmer(dimmer) {
    setObjectName(QStringLiteral("ProgressF"));
    setWindowTitle(QStringLiteral("Лектавия"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(420, 136);
    TextL = new QLabel(text, this);
    TextL->setObjectName(QStringLiteral("TextL"));
    DialogLook::StyleLabel(TextL);
    TextL->setGeometry(24, 18, 300, 22);
    ElapsedL = new QLabel(this);
    ElapsedL->setObjectName(QStringLiteral("ElapsedL"));
    DialogLook::StyleLabel(ElapsedL);
    ElapsedL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ElapsedL->setGeometry(324, 18, 72, 22);
    ElapsedL->hide();
    ProgressGPB = new TGProgressBar(this);
    ProgressGPB->setObjectName(QStringLiteral("ProgressGPB"));
    ProgressGPB->setGeometry(24, 48, 372, 24);
    ProgressGPB->SetProgress(0);
    // it shows the work done: the mouse does not move it
    ProgressGPB->setAttribute(Qt::WA_TransparentForMouseEvents);
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), QRect(106, 88, 208, 32));
    // reject only records the cancel; the window stays up until the object is destroyed.
    connect(CancelGB, &TGButton::clicked, this, [this] { reject(); });
    FClock.start();
}

TProgressF::~TProgressF() {
    // Undims only for the one Dim(true) this window made, so nested dimming stays balanced.
    if (FDimmed && FDimmer) FDimmer->Dim(false);
}

void TProgressF::ShowOverWindow() {
    // Repeated calls do nothing once the window is up.
    if (isVisible()) return;
    if (!FDimmed && FDimmer) {
        FDimmer->Dim(true);
        FDimmed = true;
    }
    if (FWindow) {
        const QPoint c = FWindow->mapToGlobal(FWindow->rect().center());
        move(c.x() - width() / 2, c.y() - height() / 2);
    }
    show();
    raise();
}

bool TProgressF::Step(qint64 done, qint64 total, const QString& text) {
    if (!text.isEmpty() && text != TextL->text()) TextL->setText(text);
    if (total > 0) {
        FUnknown.invalidate();
        ElapsedL->hide();
        // done 30 of total 120 gives 30 * 100 / 120 = 25; done is clamped to 0..total, so the bar
        // stays within 0..100.
        ProgressGPB->SetProgress(int(qBound<qint64>(0, done, total) * 100 / total));
    } else {
        if (!FUnknown.isValid()) FUnknown.start();
        const qint64 ms = FUnknown.elapsed();
        // to and fro: 0 .. 100 .. 0 in two sweeps
        const qint64 phase = ms % (2 * SweepMs);
        const qint64 along = phase < SweepMs ? phase : 2 * SweepMs - phase;
        ProgressGPB->SetProgress(int(along * 100 / SweepMs));
        ElapsedL->setText(QStringLiteral("%1 с").arg(ms / 1000));
        ElapsedL->show();
    }
    // The clock starts in the constructor, so work that ends sooner never shows the window.
    if (!isVisible() && FClock.elapsed() >= ShowAfterMs) ShowOverWindow();
    // Before the window is up, the main window's clicks and keys wait; once it
    // is up, it blocks them itself and takes its own.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents
                                                : QEventLoop::ExcludeUserInputEvents);
    return !FCancelled;
}

void TProgressF::reject() { FCancelled = true; }

void TProgressF::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DialogLook::PaintFrame(p, rect());
}
