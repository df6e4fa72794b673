#pragma once

class QLabel;
class QWidget;

// The slide buttons at the two sides of the slide area.
enum class TNavButton { None, Prev, Next, Save, Cancel };

// Sizes of the window the slide view lays its labels out against.
struct TSlideViewMetrics {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int TopBarHeight = 0;       // MenuP
    int ToolColumnWidth = 0;    // ToolsP
    int PrevButtonWidth = 0;    // SlidePrevGB
    int NextButtonWidth = 0;    // SlideNextGB
    int AnswerStripHeight = 0;  // VictorinaP
};

// The window's controls the view fills, places, shows and hides: the captions,
// their edit buttons and the slide buttons at the two sides.
struct TSlideViewControls {
    QLabel* SlideNameL = nullptr;
    QLabel* SlideTextAndVariantsL = nullptr;
    QWidget* EditSlideNameGB = nullptr;
    QWidget* EditSlideTextAndVariantsGB = nullptr;
    QWidget* SlidePrevGB = nullptr;
    QWidget* SlideNextGB = nullptr;
    QWidget* SlideSaveGB = nullptr;
    QWidget* SlideCancelGB = nullptr;
};

// What the slide view needs from the window that hosts it: the window's
// layout around the slide. The main window implements it; the view never
// sees the window's own class. The slide itself, the board, the chart, the
// audio box, the list and the quiz strip come through the slide session, the
// mode through the lesson, the tool sets through the tool column.
class TSlideViewHost {
public:
    virtual ~TSlideViewHost() = default;

    virtual TSlideViewMetrics ViewMetrics() const = 0;

    // ---- the slide area: board frame, chart, audio box --------------------------
    // Places the box of an attachment type (tiImage: the board frame) below the
    // title and above the text as they stand.
    virtual void PlaceSlideBox(int attachment) = 0;
    // Shows or hides it; the chart is shown in its normal colours (under the
    // dimming layer when a menu is open).
    virtual void ShowSlideBox(int attachment, bool visible) = 0;
};
