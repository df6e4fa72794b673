#pragma once

#include <QList>
#include <QPixmap>
#include <functional>

class QPainter;

// A list of equally sized pictures, addressed by index. A picture can be
// given as the way to draw it: it is drawn the first time it is shown, so the
// many pictures of panels that stay closed cost nothing at start.
class TImageList {
public:
    TImageList(int width, int height) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Appends a picture (scaled to the list's size when it differs); returns its index.
    int Add(const QPixmap& pic);
    // Appends a picture of w x h drawn by draw (DrawnPicture) when it is first
    // needed; returns its index.
    int AddDrawn(int w, int h, std::function<void(QPainter&)> draw);
    // Appends a picture made by make when it is first needed.
    int AddLater(std::function<QPixmap()> make);
    QPixmap Image(int index) const;
    // The picture greyed out, as drawn for a disabled control.
    QPixmap Greyed(int index) const;
    // Draws picture index with its top left at (x, y); greyed when !enabled.
    void Draw(QPainter& p, int x, int y, int index, bool enabled = true) const;

private:
    QPixmap Fitted(const QPixmap& pic) const;
    const QPixmap& At(int index) const;

    int FWidth;
    int FHeight;
    // Pictures made so far; a null one is made by its maker when first used.
    mutable QList<QPixmap> FImages;
    QList<std::function<QPixmap()>> FMakers;
};
