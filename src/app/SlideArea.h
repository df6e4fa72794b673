#pragma once
// The slide area of the window: the board's frame PaintBoxP, the slide's
// title and text captions with their edit buttons, and the slide buttons at
// the two sides. It lays the frame out for the lesson's mode and places and
// shows the box of a slide's attachment in it (the board, the chart, the
// audio box): the side of TBoardHost, TCatalogueHost and TSlideViewHost that
// the window gives those parts.

#include <QObject>

#include "board/BoardHost.h"
#include "catalogue/CatalogueHost.h"
#include "catalogue/SlideViewHost.h"

class QLabel;
class QWidget;
class TAudioBox;
class TBoard;
class TChartBox;
class TFilledRect;
class TGButton;
class TImageList;
class TLesson;
class TMainMenu;
class TVictorinaRun;

class TSlideView;

class TSlideArea : public QObject, public TBoardHost, public TCatalogueHost, public TSlideViewHost {
    Q_OBJECT
public:
    // The controls are children of window, hidden; the slide buttons take
    // their drawn pictures from pictures.
    TSlideArea(QWidget* window, const TLesson& lesson, TImageList* pictures);

    // The parts whose boxes it places and shows, and the quiz strip it ends
    // above in the student's quiz.
    struct TParts {
        TBoard* Board;
        TChartBox* ChartBox;
        TAudioBox* AudioBox;
        TMainMenu* Menu;
        const TVictorinaRun* Victorina;
        const TSlideView* SlideView;
    };
    void Plug(const TParts& parts) { F = parts; }

    // The captions and buttons the slide view fills, places and shows.
    TSlideViewControls ViewControls() const;
    TGButton* EditNameGB = nullptr;
    TGButton* EditTextGB = nullptr;
    TGButton* PrevGB = nullptr;
    TGButton* NextGB = nullptr;
    TGButton* SaveGB = nullptr;
    TGButton* CancelGB = nullptr;

    // The free board follows the window, keeping what is drawn on it.
    void FollowResize();
    // A mode is left: the frame goes.
    void LeaveMode();

    // ---- the hosts' side --------------------------------------------------------
    QRect BoardFrame() const override;
    QRect SlideArea() const override;
    QSize ImportFrameSize(const TSlide& s) override;
    TSlideViewMetrics ViewMetrics() const override;
    void PlaceSlideBox(int attachment) override;
    void ShowSlideBox(int attachment, bool visible) override;

private:
    QWidget* FWindow;
    const TLesson& FLesson;
    TParts F{};
    TFilledRect* PaintBoxP = nullptr;
    QLabel* SlideNameL = nullptr;
    QLabel* SlideTextAndVariantsL = nullptr;

    // The frame of a picture slide (or of the free board) as the captions stand.
    void SetPaintBoxPosition();
};
