/*
 * Paints a push button: a rounded rectangle whose colour pair follows the button's state, then an
 * icon or an image-list image, then centred text. Each setter stores its value and repaints, most
 * of them only on a change; SetIcon always repaints. A press while enabled sets a held flag.
 * clicked fires only when the left button is released inside the button while it is held. A fixing
 * button flips its down state on each press.
 */
#include "controls/gbutton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "controls/Colors.h"
#include "controls/ImageList.h"

TGButton::TGButton(QWidget* parent) : TGControl(parent) {
    resize(32, 32);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void TGButton::SetText(const QString& s) {
    if (s == FText) return;
    FText = s;
    NameChanged();
    update();
}

void TGButton::SetImages(TImageList* list) {
    if (list == FImages) return;
    FImages = list;
    update();
}

void TGButton::SetImagesDisabled(TImageList* list) {
    if (list == FImagesDisabled) return;
    FImagesDisabled = list;
    update();
}

void TGButton::SetImageIndex(int i) {
    if (i == FImageIndex) return;
    FImageIndex = i;
    update();
}

void TGButton::SetIcon(const QIcon& icon, const QString& source) {
    FIcon = icon;
    FIconSource = icon.isNull() ? QString() : source;
    update();
}

// With no size set the icon takes two thirds of the shorter side: a 30x30 button gives 20.
int TGButton::IconSize() const { return FIconSize > 0 ? FIconSize : qMin(width(), height()) * 2 / 3; }

void TGButton::SetIconSize(int s) {
    if (s == FIconSize) return;
    FIconSize = s;
    update();
}

void TGButton::SetRadius(int r) {
    if (r == FRadius) return;
    FRadius = r;
    update();
}

void TGButton::SetDown(bool d) {
    if (d == FDown) return;
    FDown = d;
    update();
}

void TGButton::SetDownFixing(bool d) {
    if (d == FDownFixing) return;
    FDownFixing = d;
    update();
}

void TGButton::SetFontColor(TColor c) {
    if (c == FFontColor) return;
    FFontColor = c;
    update();
}

// A button that shows only an icon has no text, so its tooltip stands in.
QString TGButton::AccessibleText() const { return FText.isEmpty() ? toolTip() : FText; }

void TGButton::paintEvent(QPaintEvent*) {
    const bool enabled = isEnabled();
    TColorPair pair = NormalPair();
    // Order of precedence: disabled, then held, then the mouse over it, then latched down;
    // otherwise the normal pair.
    if (!enabled)
        pair = DisabledPair();
    else if (FClick)
        pair = DownPair();
    else if (FFocused)
        pair = FocusedPair();
    else if (FDownFixing && FDown)
        pair = DownPair();

    // The radius is clamped to the shorter side and stored back.
    FRadius = qBound(0, FRadius, qMin(width(), height()));

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(pair.Pen), 1));
    p.setBrush(ToQColor(pair.Brush));
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the antialiased outline
    // stays inside the widget.
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), FRadius, FRadius);

    // An icon comes before the image lists; the disabled list is used only when disabled and the
    // index is in its range, else the normal list draws.
    if (!FIcon.isNull()) {
        const int s = IconSize();
        FIcon.paint(&p, QRect((width() - s) / 2, (height() - s) / 2, s, s), Qt::AlignCenter,
                    enabled ? QIcon::Normal : QIcon::Disabled);
    } else if (!enabled && FImagesDisabled && FImageIndex >= 0 && FImageIndex < FImagesDisabled->Count()) {
        FImagesDisabled->Draw(p, (width() - FImagesDisabled->Width()) / 2,
                              (height() - FImagesDisabled->Height()) / 2, FImageIndex);
    } else if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count()) {
        FImages->Draw(p, (width() - FImages->Width()) / 2, (height() - FImages->Height()) / 2,
                      FImageIndex, enabled);
    }

    if (!FText.isEmpty()) {
        const QFontMetrics fm(font());
        const int tw = fm.horizontalAdvance(FText);
        const int th = fm.height();
        p.setFont(font());
        p.setPen(ToQColor(enabled ? FFontColor : ColorDisabledPen()));
        // The text box is centred vertically, and adding the ascent turns its top into the
        // baseline drawText needs.
        p.drawText((width() - tw) / 2, (height() - th) / 2 + fm.ascent(), FText);
    }
}

void TGButton::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    e->accept();
    if (isEnabled()) {
        // A fixing button toggles on press, not on release, so it changes even when the release
        // happens outside.
        if (FDownFixing) FDown = !FDown;
        FClick = true;
    }
    update();
}

void TGButton::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    e->accept();
    // The held flag clears on every release, so a release outside the button ends the held look
    // without a click.
    const bool wasHeld = FClick;
    FClick = false;
    update();
    // the click: the left button released over the button it was pressed on
    if (wasHeld && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void TGButton::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    // Only an enabled button takes the hover look.
    if (isEnabled()) FFocused = true;
    update();
}
