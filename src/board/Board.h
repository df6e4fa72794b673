#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

#include "board/BoardHost.h"
#include "controls/OnDemand.h"
#include "board/PaintSurface.h"

class QPrinter;
class TBoardHost;
class TPaintBox;
class TInsertObject;
class TSetToolSizeF;
class TInsertTextF;

// The drawing board of the main window: the board control, the paint tools,
// placed text and pictures, loading, saving and printing the board. The pixels
// and the tool state are the surface's. What it needs of the window comes
// through TBoardHost; the window wires its tool buttons to the operations
// below and shows the tool state when ToolsChanged() is signalled.
class TBoard : public QObject, public TPaintSurface {
    Q_OBJECT
public:
    // The board's controls are children of window.
    TBoard(TBoardHost& host, QWidget* window);
    ~TBoard() override;

    // ---- board state ---------------------------------------------------------
    TPaintToolType BufTool = ptBrush;  // tool saved while a slide is made or edited
    bool SlidingFlag = false;
    QPoint SlidingStartPos;
    bool MovingAndResizeFlag = false;
    THandle MovingAndResizeCursorPosition = posNone;
    QPoint MovingAndResizeStartPos;
    QPoint MovingAndResizeStartSize;

    // ---- controls --------------------------------------------------------------
    TPaintBox* PaintBox = nullptr;
    TInsertObject* InsertImageI = nullptr;
    TInsertObject* InsertTextI = nullptr;
    TOnDemand<TSetToolSizeF> SetToolSizeF;
    TOnDemand<TInsertTextF> InsertTextF;

    // Start-up: paint defaults.
    void FormCreate();

    // ---- paint tools -------------------------------------------------------------
    void PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint pos);
    void PaintBoxMouseMove(Qt::KeyboardModifiers Shift, QPoint pos);
    void PaintBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint pos);
    void PaintBoxMouseLeave();
    void DrawClear();  // to the board control's size
    void SetToolPaintToolDownAndCursor();
    void SelectTool(TPaintToolType tool);  // the nine tool buttons
    void ToolPaintNewGBClick();
    void ToolPaintUndoGBClick();
    void ToolPaintColorGBClick();
    void ToolPaintSizeGBClick();
    // The wheel turned over the pen-size button.
    void ToolPaintSizeWheel(int WheelDelta);
    // The swipe of the audio box and the chart.
    void MusicBoxPMouseDown(QPoint pos);
    void MusicBoxPMouseUp(QPoint pos);
    // Asks for the previous or next slide for a swipe ending at x.
    void EvaluateSwipeAt(int x);

    // ---- placed text and pictures --------------------------------------------------
    void ToolPaintTextGBClick();
    void ToolPaintImageGBClick();
    void ShowInsertTextDialog(bool resize);
    void ShowInsertImageDialog(bool resize);
    void RedrawInsertText();
    void HideInsertObjects();
    // Drops a floating object without a word (the work it belongs to is dropped).
    void DropInsertObjects();
    // Follows a new frame size keeping the drawing (window resize).
    void ResizeToFrame();
    void PaintBoxDblClick();
    void InsertTextIDblClick();
    void InsertImageIDblClick();
    void InsertImageIMouseDown(TInsertObject* obj, QPoint pos);
    void InsertImageIMouseMove(TInsertObject* obj, QPoint pos);
    void InsertImageIMouseUp(TInsertObject* obj);
    void InsertImageIMouseLeave(TInsertObject* obj);
    void InsertTextIResize();
    bool ObjectFloating() const;

    // ---- board pictures and printing -----------------------------------------------
    // The board control takes the bounds of its frame.
    void ResetToFrame();
    void LoadBitmap(const QImage& bmp);
    // Reads a JPEG picture onto a fresh board of its proportions; a file that
    // cannot be decoded is reported and the board stays as it was.
    // Clears the board and shows the picture in the frame; a picture that
    // cannot be read is reported and leaves the board as it was. The board's
    // own "new from picture" keeps the drawing as the undo snapshot.
    bool LoadPic(const QString& filename, bool undoable = false);
    void ToolPaintNewPicGBClick();
    // The board's part of the save and print commands (the window runs them
    // while the board or a slide is on screen).
    void ToolSaveGBClick();
    void ToolPrintGBClick();
    void PrintSlide(QPrinter* printer);
    // Writes the board bitmap as a JPEG file (quality 75); false with a message
    // shown when the file could not be written.
    bool SaveBoardJpeg(const QString& path);
    // The printer the print command uses.
    QPrinter* Printer();

signals:
    // The tool, pen colour, pen size or floating object changed: the window
    // shows them on its tool buttons.
    void ToolsChanged();
    // A swipe asks for the previous or the next slide.
    void PrevSlideRequested();
    void NextSlideRequested();

private:
    TBoardHost& FHost;
    QWidget* FWindow;
    int ViewedAttachment() const;
    bool BoardMode() const;
    void Refresh(const QRect& r);
    std::unique_ptr<QPrinter> FPrinter;
};
