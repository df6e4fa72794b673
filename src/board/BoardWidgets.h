#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include "storage/TypesU.h"

class TBoard;

// The board control: shows the board bitmap unscaled at its top-left corner;
// its mouse coordinates are bitmap coordinates.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(TBoard* board, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    TBoard* FBoard;
};

// A text or picture floating over the board until it is fixed into it. The
// dotted frame is drawn on screen only.
class TInsertObject : public QWidget {
    Q_OBJECT
public:
    TInsertObject(TBoard* board, bool isText, QWidget* parent);

    bool IsText() const { return FIsText; }
    // The picture of a picture object (shown scaled to fit, centred).
    QImage Picture;
    // A text object's own bitmap and how it is shown: pixels of the key colour
    // are transparent while Transparent is set.
    QImage Bitmap;
    bool Transparent = false;
    QFont TextFont;
    TColor FontColor = 0;
    // Call after changing Bitmap or Transparent.
    void BitmapChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TBoard* FBoard;
    bool FIsText;
    QImage FShown;  // Bitmap with the key colour made transparent
};
