#pragma once

#include <QList>
#include <QPixmap>

class QPainter;

// A list of equally sized pictures, addressed by index.
class TImageList {
public:
    TImageList(int width, int height) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Appends a picture (scaled to the list's size when it differs); returns its index.
    int Add(const QPixmap& pic);
    QPixmap Image(int index) const;
    // The picture greyed out, as drawn for a disabled control.
    QPixmap Greyed(int index) const;
    // Draws picture index with its top left at (x, y); greyed when !enabled.
    void Draw(QPainter& p, int x, int y, int index, bool enabled = true) const;

private:
    int FWidth;
    int FHeight;
    QList<QPixmap> FImages;
};
