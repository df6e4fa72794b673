#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>

#include "PaintSurface.h"

class QAction;
class QPrinter;
class TMainF;
class TPaintBox;
class TInsertObject;
class TSetToolSizeF;
class TInsertTextF;

// The drawing board of the main window: the board control and its frame, the
// paint tools and their buttons, placed text and pictures, loading, saving
// and printing the board. The pixels and the tool state are the surface's.
class TBoard : public QObject, public TPaintSurface {
    Q_OBJECT
public:
    explicit TBoard(TMainF* mainF);
    ~TBoard() override;

    TMainF* MainF;

    // ---- board state ---------------------------------------------------------
    int BufTool = ptBrush;  // tool saved while a slide is made or edited
    bool SlidingFlag = false;
    QPoint SlidingStartPos;
    bool MovingAndResizeFlag = false;
    int MovingAndResizeCursorPosition = posNone;
    QPoint MovingAndResizeStartPos;
    QPoint MovingAndResizeStartSize;

    // ---- controls --------------------------------------------------------------
    TPaintBox* PaintBox = nullptr;
    TInsertObject* InsertImageI = nullptr;
    TInsertObject* InsertTextI = nullptr;
    QAction* UndoAction = nullptr;  // Ctrl+Z
    TSetToolSizeF* SetToolSizeF = nullptr;
    TInsertTextF* InsertTextF = nullptr;

    // ---- what the slide view tells the board -----------------------------------
    // Attachment type of the slide shown (Slide) and of the slide being made
    // (NewSlide); whether the shown slide has a file name. Unset: no slide.
    std::function<int()> SlideTypeInteraktiv;
    std::function<int()> NewSlideTypeInteraktiv;
    std::function<bool()> SlideHasFileName;
    // Hides the main menu at once, without animation (nothing when it is closed).
    std::function<void()> MenuHideNow;
    // The chart and audio steps of the save command.
    std::function<void()> SaveChartPicture;
    std::function<void()> SaveAudioCopy;

    // Start-up: paint defaults, tool buttons wired.
    void FormCreate();

    // ---- paint tools -------------------------------------------------------------
    void PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint pos);
    void PaintBoxMouseMove(Qt::KeyboardModifiers Shift, QPoint pos);
    void PaintBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint pos);
    void PaintBoxMouseLeave();
    void DrawClear();  // to the board control's size
    void SetToolPaintToolDownAndCursor();
    void SelectTool(int tool);  // the nine tool buttons
    void ToolPaintNewGBClick();
    void ToolPaintUndoGBClick();
    void UndoActionExecute();
    void ToolPaintColorGBClick();
    void ToolPaintSizeGBClick();
    void FormMouseWheel(int WheelDelta, QPoint globalPos);
    // The swipe of the audio box and the chart.
    void MusicBoxPMouseDown(QPoint pos);
    void MusicBoxPMouseUp(QPoint pos);
    // Runs the previous or next slide's click handler for a swipe ending at x.
    void EvaluateSwipeAt(int x);

    // ---- placed text and pictures --------------------------------------------------
    void ToolPaintTextGBClick();
    void ToolPaintImageGBClick();
    void ShowInsertTextDialog(bool resize);
    void ShowInsertImageDialog(bool resize);
    void RedrawInsertText();
    void HideInsertObjects();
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
    bool LoadPic(const QString& filename);
    void ToolPaintNewPicGBClick();
    void ToolSaveGBClick();
    void ToolPrintGBClick();
    void PrintSlide(QPrinter* printer);
    // Writes the board bitmap as a JPEG file (quality 75); false with a message
    // shown when the file could not be written.
    bool SaveBoardJpeg(const QString& path);
    // The printer the print command uses.
    QPrinter* Printer();

private:
    int ViewedAttachment() const;
    bool BoardMode() const;
    void Refresh(const QRect& r);
    std::unique_ptr<QPrinter> FPrinter;
};
