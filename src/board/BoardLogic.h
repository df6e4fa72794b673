#pragma once
// Window-free geometry and pixel routines of the drawing board.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <utility>

#include "board/BoardTypes.h"
#include "controls/Rounding.h"

class QPainter;

// The far ends of the two arms of an arrow head at konec for a shaft drawn from
// nachalo: each arm is 5 x size long, 45 degrees either side of the shaft,
// pointing back along it; its offset from the tip is truncated towards zero.
// An arrow of no length has no head.
std::optional<std::pair<QPoint, QPoint>> ArrowArms(QPoint nachalo, QPoint konec, int size);

// Draws the head of an arrow ending at konec with the painter's current pen.
void DrawVector(QPainter& can, QPoint nachalo, QPoint konec, int size);

// The result of a horizontal drag on a swipe surface.
enum class TSwipe { None, Prev, Next };
// Dragging right by SwipeDistance or more turns back, left turns forward.
TSwipe EvaluateSwipe(int startX, int releaseX);

// The handle of a floating object of the given size under the point (object
// coordinates); posNone when the point is outside.
THandle HandleAt(QSize object, QPoint p);

// One drag step of a floating object: geometry g (window coordinates) with the
// handle held, s the mouse at the press and startSize the size then, mouse the
// current mouse point (object coordinates). An edge that would leave the object
// MinDraggedSide or smaller does not move.
QRect MoveAndResize(const QRect& g, THandle handle, QPoint s, QSize startSize, QPoint mouse);

// Draws src into dst. With resize dst first shrinks to src's proportions.
// The same size copies pixel for pixel; another size is scaled smoothly.
void DrawBitmap(QImage& dst, const QImage& src, bool resize);

// Where a board bitmap of the given size sits inside its frame: the same
// proportions, centred, the frame showing on the two free sides.
QRect FitBoardInFrame(const QRect& frame, QSize bitmap);

// A newly placed picture: half the frame's width or height, whichever limits,
// with the picture's proportions, centred in the frame.
QRect FitInsertImage(const QRect& frame, QSize picture);

// A newly placed text: half the board picture's size, centred on it.
QRect FitInsertText(const QRect& board, QSize bitmap);

// The rectangle a captured picture takes on a printed page: anchored at the top
// left, as large as the page allows with its proportions kept.
QRect PrintTarget(QSize page, QSize picture);

// Copies src onto dst where both overlap, pixel for pixel.
void CopyPixels(QImage& dst, const QImage& src);
// Copies the part r of src onto the same place of dst, pixel for pixel; r is
// clipped to both images.
void CopyPixels(QImage& dst, const QImage& src, const QRect& r);
