#pragma once
// The board's buttons in the tool column: new, new from a picture, undo, the
// manual tool, the nine paint tools, the pen colour and size, a picture and a
// text to place. They show the board's tool, pen colour and size as the board
// signals them; Ctrl+Z undoes while the undo button shows, the wheel over the
// size button changes the pen size.

#include <QIcon>
#include <QObject>

#include "controls/ToolColumn.h"

class QAction;
class QWidget;
class TBoard;
class TGButton;
class TLesson;
class TSlideSession;

class TBoardTools : public QObject, public TToolSet {
    Q_OBJECT
public:
    // The buttons are children of window, made in column.
    TBoardTools(TBoard& board, const TLesson& lesson, TSlideSession& session, TToolColumn& column,
                QWidget* window);

    // The paint set, with the column's save and print buttons serving target;
    // the manual tool is left out on the free board and while a slide is made
    // or edited.
    void ShowTools(TToolFileTarget& target) override;
    // Shows the board's tool, pen colour and size on the buttons.
    void ShowBoardTools();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TBoard& FBoard;
    const TLesson& FLesson;
    TSlideSession& FSession;
    TToolColumn& FColumn;
    QWidget* FWindow;
    TGButton* NewGB = nullptr;
    TGButton* NewPicGB = nullptr;
    TGButton* UndoGB = nullptr;
    TGButton* FTools[9] = {};  // manual, brush, eraser, line, arrow, rectangles, ellipses
    TGButton* ColorGB = nullptr;
    TGButton* SizeGB = nullptr;
    TGButton* ImageGB = nullptr;
    TGButton* TextGB = nullptr;
    QIcon FColorPickerIcon;  // the pen colour button's picture, null without the theme
    QAction* FUndo = nullptr;
};
