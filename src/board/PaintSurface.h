#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "board/BoardTypes.h"

// The pixels of the drawing board and the paint tools acting on them; no
// window is needed, so everything here can be driven on a bare image.
class TPaintSurface {
public:
    QImage Bitmap;           // the board bitmap
    QImage PaintPrevBitmap;  // the snapshot before the last drawing action
    TPaintTool PaintTool;
    TColor PaintBackgroundColor = clWhite;
    bool PaintFlag = false;        // a stroke or shape is in progress
    bool PaintScreenshot = false;  // PaintPrevBitmap holds a snapshot (undo possible)
    QPoint PaintStartPos;
    QPoint PaintBrushPosition;

    // Copies the board into the snapshot.
    void MakeScreenshot();
    // Gives the board the control's size and fills it with the background.
    void DrawClear(QSize controlSize);
    // Follows a new control size keeping what is drawn: the picture stays at
    // the top left and never shrinks (the control shows the part that fits),
    // new area takes the background colour, and the undo snapshot is carried
    // along the same way.
    void Resize(QSize controlSize);
    // Starts a stroke at p: nothing is drawn yet, the snapshot is taken.
    void StartStroke(QPoint p);
    // Draws one step of the current tool towards pos; returns the rectangle of
    // the board that changed (to repaint).
    QRect PaintMouseMove(QPoint pos);
    // Puts the snapshot back (once); false when there was none.
    bool Undo(QSize controlSize);

private:
    QRect FShapeRect;  // area of the rubber band drawn by the last move
};
