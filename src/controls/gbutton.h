#pragma once

#include <QIcon>

#include "controls/gcontrol.h"

class TImageList;

// The program's flat themed button: a rounded rectangle in the teal scheme with
// an optional picture and a centred caption. With DownFixing it toggles Down
// on every press, before its click handler runs.
class TGButton : public TGControl {
    Q_OBJECT
public:
    explicit TGButton(QWidget* parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString& s);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* list);
    TImageList* ImagesDisabled() const { return FImagesDisabled; }
    void SetImagesDisabled(TImageList* list);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int i);
    // A picture drawn at the screen's device pixels, in place of the image
    // list's; source names where it came from (the theme's file). A null icon
    // goes back to the image list.
    QIcon Icon() const { return FIcon; }
    QString IconSource() const { return FIconSource; }
    void SetIcon(const QIcon& icon, const QString& source = QString());
    // The icon's side in pixels; 0 (the default) is two thirds of the button.
    int IconSize() const;
    void SetIconSize(int s);
    // Corner radius; painting clamps it into 0..min(width, height) and keeps
    // the clamped value.
    int Radius() const { return FRadius; }
    void SetRadius(int r);
    bool Down() const { return FDown; }
    void SetDown(bool d);
    bool DownFixing() const { return FDownFixing; }
    void SetDownFixing(bool d);
    // Caption colour while enabled (white by default).
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor c);

    // A mouse button is held on the button.
    bool Pressed() const { return FClick; }

    QString AccessibleText() const override;
    QSize sizeHint() const override { return {32, 32}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;

private:
    QString FText;
    TImageList* FImages = nullptr;
    TImageList* FImagesDisabled = nullptr;
    int FImageIndex = -1;
    QIcon FIcon;
    QString FIconSource;
    int FIconSize = 0;
    int FRadius = 16;
    bool FDown = false;
    bool FDownFixing = false;
    bool FClick = false;
    TColor FFontColor = clWhite;
};
