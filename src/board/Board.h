#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

#include "board/BoardHost.h"
#include "controls/OnDemand.h"
#include "controls/ToolColumn.h"
#include "board/PaintSurface.h"
#include "session/SlidePorts.h"

class QPrinter;
class TBoardHost;
class TPaintBox;
class TInsertObject;
class TSetToolSizeF;
class TInsertTextF;
class TSlideSession;
class TMenuLayer;
class TLesson;

// The board's tool as its buttons show it: the paint tool's button down, or
// the picture or text button while a placed object floats; the pen colour and
// size on their buttons.
struct TBoardToolsShown {
    enum TDown { dTool, dImage, dText };
    TDown Down = dTool;
    TPaintToolType Tool = ptBrush;
    TColor Color = 0;
    int Size = 0;
    bool operator==(const TBoardToolsShown&) const = default;
};

// The drawing board of the main window: the board control, the paint tools,
// placed text and pictures, loading, saving and printing the board. The pixels
// and the tool state are the surface's. What it needs of the window comes
// through TBoardHost, the slide on screen through the slide session; the
// window wires its tool buttons to the operations below and shows ToolsShown()
// when ToolsChanged() is signalled. It is the slide session's board: the
// slide's picture goes on and off it, and it keeps the teacher's tool aside
// while a slide is made or edited.
class TBoard : public QObject, public TPaintSurface, public TSlideBoard, public TToolFileTarget {
    Q_OBJECT
public:
    // The board's controls are children of window.
    TBoard(TBoardHost& host, const TLesson& lesson, TMenuLayer& layer, TSlideSession& session, QWidget* window);
    ~TBoard() override;

    // A mode is left: a floating object goes, the board leaves the screen.
    void LeaveMode();
    // Mode m is entered: the free board comes up empty with the brush, the
    // catalogues take the manual tool.
    void EnterMode(TMode m);

    // ---- board state ---------------------------------------------------------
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
    // A mode or a quiz question takes a tool (the free board the brush, the
    // catalogues and quizzes the manual tool); a floating object stays.
    void TakeTool(TPaintToolType tool);
    // What the tool buttons show.
    TBoardToolsShown ToolsShown() const;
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

    // ---- the slide session's board ---------------------------------------------------
    void SettleObjects() override { HideInsertObjects(); }
    void DropObjects() override { DropInsertObjects(); }
    void Reset() override;
    // The board control shown or hidden with its frame.
    void SetShown(bool shown);
    int Height() const override;
    void LoadPicture(const QString& path) override { LoadPic(path); }
    QImage Picture() const override { return Bitmap; }
    void PutPicture(const QImage& picture) override { LoadBitmap(picture); }
    // The tool in use is kept aside and the brush taken while a slide is
    // made or edited; the kept tool comes back when the work ends.
    void KeepTool() override;
    void RestoreTool() override;
    TPaintToolType KeptTool() const { return FKeptTool; }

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
    void SaveToFile() override { ToolSaveGBClick(); }
    void Print() override { ToolPrintGBClick(); }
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
    const TLesson& FLesson;
    TMenuLayer& FLayer;
    TSlideSession& FSession;
    QWidget* FWindow;
    TPaintToolType FKeptTool = ptBrush;  // the tool kept while a slide is made or edited
    int ViewedAttachment() const;
    bool BoardMode() const;
    void Refresh(const QRect& r);
    std::unique_ptr<QPrinter> FPrinter;
};
