#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include "catalogue/SlideViewHost.h"
#include "controls/Modes.h"
#include "controls/ToolColumn.h"
#include "session/SlidePorts.h"

class TSlide;

// ---- texts and geometry of the slide view, without widgets ----------------------

// "A. " .. "E. " for the variants 1..5; empty for any other index.
QString IndexToChar(int index);

// What the title line and the counter under it are built from.
struct TCaptionContext {
    TMode Mode = mNone;
    bool MakingOrEditing = false;
    int ListIndex = -1;  // the catalogue's selected entry (modes 3 and 4)
    int ListCount = 0;
    int VictorinaIndex = 0;  // the question on screen (mode 2)
    int VictorinaCount = 0;
};

// The title line: topic, subtopic and name, with the view's prefix and the
// counter of the list or of the quiz as the mode asks.
QString SlideCaptionText(const TSlide& s, const TCaptionContext& c);

// The text label's text: the slide's text (a single space for an empty text
// while making or editing, so the label and its button stay on screen), and
// for a quiz slide one line per filled variant, lettered by its position,
// marked "> " when right, in quiz management only.
QString SlideTextAndVariantsText(const TSlide& s, TMode mode, bool makingOrEditing);

// Left and width of the title label and of the text label.
struct TLabelSpan {
    int Left = 0;
    int Width = 0;
};
TLabelSpan SlideCaptionSpan(const TSlideViewMetrics& m, TMode mode);
TLabelSpan SlideTextSpan(const TSlideViewMetrics& m, TMode mode);
// Top of the text label of the given height.
int SlideTextTop(const TSlideViewMetrics& m, TMode mode, int labelHeight);
// The board frame of a picture slide under a title label captionHeight high
// and over a text label textHeight high (0: no text shown). The free-drawing
// mode gives the board all the room beside the tool column.
QRect PictureFrameRect(const TSlideViewMetrics& m, TMode mode, int captionHeight, int textHeight);
// An edit button of the given width centred over a label's top edge.
QRect EditButtonRect(const QRect& label, QSize button);

// ---- the slide view ---------------------------------------------------------------

class TLesson;
class TSlideSession;

// The tool sets of the slide's attachments, and the board's save and print
// (which the free board and the picture slides use, and every slide's print).
struct TSlideToolSets {
    TToolSet* Image = nullptr;
    TToolSet* Chart = nullptr;
    TToolSet* Music = nullptr;
    TToolFileTarget* Board = nullptr;
};

// One slide at a time in the main window: its title, its text and variants and
// its attachment between them, laid out around what the slide holds. It is the
// slide session's presenter: the session decides what is on screen and the
// work on it, the view puts it there. It shows the tool set of the slide's
// attachment, whose save and print buttons serve the slide on screen.
class TSlideView : public QObject, public TSlidePresenter, public TToolFileTarget {
    Q_OBJECT
public:
    static constexpr int LabelMinHeight = 30;

    TSlideView(TSlideViewHost& host, const TLesson& lesson, TSlideSession& session,
               const TSlideViewControls& controls, TToolColumn& column, const TSlideToolSets& tools,
               QObject* parent = nullptr);

    // A mode is left: the captions, their edit buttons and the slide buttons go.
    void LeaveMode();
    // Shows the slide buttons at the two sides (hiding the others) and places them.
    void ShowNavButtons(TNavButton left, TNavButton right);
    // Centred on the slide area's height, beside the tool column and the right edge.
    void PlaceNavButtons();
    // The save and print buttons: the free board's picture, or the slide on
    // screen's picture, chart or track; the print covers the slide area.
    void SaveToFile() override;
    void Print() override;

    // Clears the slide area and shows the slide; without a slide the view stays
    // empty (the free board in the free-drawing mode).
    void ShowSlide(const TSlide* SSlide) override;
    void ReplaceSlide(const TSlide& s) override;
    void ShowSlideCaption(const TSlide& SSlide);
    void ShowSlideTextAndVariants(const TSlide& SSlide);
    void SetSlideEditButtonsVisible(bool b);
    // The board frame a picture slide s would be shown in now, its title and
    // text laid out as ShowSlide lays them out; nothing on screen changes.
    QSize PictureFrameFor(const TSlide& s) const;
    // The slide on screen laid out again for a new window size. A slide being
    // made or edited keeps what is not saved yet (board, chart table, audio
    // choice); a viewed slide is shown afresh.
    void Relayout();

private:
    TSlideViewHost& FHost;
    const TLesson& FLesson;
    TSlideSession& FSession;
    TSlideViewControls FControls;
    TToolColumn& FColumn;
    TSlideToolSets FTools;
    QWidget* FNavLeft = nullptr;
    QWidget* FNavRight = nullptr;

    // The host's metrics with the widths of the slide buttons.
    TSlideViewMetrics Metrics() const;
    // The tool set of an attachment type (tiImage, tiGraph, tiMusic).
    void ShowTools(int attachment);
    // The free board, or a slide whose caption shows.
    bool SlideOnScreen() const;

    bool MakingOrEditing() const;
    bool ManagementMode() const;
    void ShowNavigation();
};
