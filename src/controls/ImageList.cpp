/*
 * TImageList keeps two parallel lists, pictures and makers: Add stores a fitted picture with no
 * maker, while AddLater and AddDrawn store a null picture with a maker that At runs on first use.
 */
#include "controls/ImageList.h"

#include <QImage>
#include <QPainter>

#include "controls/DrawnPictures.h"

QPixmap TImageList::Fitted(const QPixmap& pic) const {
    // A picture drawn for a scaled screen keeps its device pixels.
    if (pic.isNull() || pic.deviceIndependentSize().toSize() == QSize(FWidth, FHeight)) return pic;
    const qreal dpr = pic.devicePixelRatio();
    // The target is in device pixels: a 16 x 16 list given a ratio-2 picture scales it to 32 x 32
    // and keeps ratio 2, so it still covers 16 x 16 on screen.
    QPixmap scaled = pic.scaled(qRound(FWidth * dpr), qRound(FHeight * dpr), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    return scaled;
}

int TImageList::Add(const QPixmap& pic) {
    FImages << Fitted(pic);
    FMakers << nullptr;
    // The index is the position in both lists, which grow together.
    return Count() - 1;
}

int TImageList::AddLater(std::function<QPixmap()> make) {
    FImages << QPixmap();
    FMakers << std::move(make);
    return Count() - 1;
}

int TImageList::AddDrawn(int w, int h, std::function<void(QPainter&)> draw) {
    return AddLater([w, h, draw = std::move(draw)] { return DrawnPicture(w, h, draw); });
}

// At does no bounds check; Image and Draw check the index before calling it.
const QPixmap& TImageList::At(int index) const {
    QPixmap& pic = FImages[index];
    // The made picture is stored in the mutable list, so the maker runs once; if it returns a null
    // picture, it runs again on the next use.
    if (pic.isNull() && FMakers[index]) pic = Fitted(FMakers[index]());
    return pic;
}

QPixmap TImageList::Image(int index) const {
    return index >= 0 && index < Count() ? At(index) : QPixmap();
}

QPixmap TImageList::Greyed(int index) const {
    QImage img = Image(index).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // a light grey, like a disabled picture
            const int g = (qGray(c) + 2 * 0xC0) / 3;
            // Black gives (0 + 384) / 3 = 128 and white (255 + 384) / 3 = 213, so every colour
            // lands in a light grey band, and halving alpha fades it further.
            line[x] = qRgba(g, g, g, qAlpha(c) / 2);
        }
    }
    return QPixmap::fromImage(img);
}

void TImageList::Draw(QPainter& p, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    p.drawPixmap(x, y, enabled ? At(index) : Greyed(index));
}
