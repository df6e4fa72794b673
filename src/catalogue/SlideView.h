#pragma once

#include <QRect>
#include <QString>

#include "catalogue/SlideViewHost.h"
#include "controls/Modes.h"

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
// An edit button of the given width centred over a label's top edge.
QRect EditButtonRect(const QRect& label, QSize button);

// ---- the slide view ---------------------------------------------------------------

// One slide at a time in the main window: its title, its text and variants and
// its attachment between them; paging through the catalogue list; making,
// renaming, editing, saving and cancelling a slide; the slide's side of the
// save command. The window's state and controls come in through the host.
class TSlideView {
public:
    static constexpr int LabelMinHeight = 30;

    TSlideView(TSlideViewHost& host, const TSlideViewState& state,
               const TSlideViewControls& controls);

    // ---- showing -----------------------------------------------------------------
    // Clears the slide area and shows the slide; without a slide the view stays
    // empty (the free board in the free-drawing mode).
    void ShowSlide(const TSlide* SSlide);
    void ShowSlideCaption(const TSlide& SSlide);
    void ShowSlideTextAndVariants(const TSlide& SSlide);
    void SetSlideEditButtonsVisible(bool b);
    // The slide on screen laid out again for a new window size. A slide being
    // made or edited keeps what is not saved yet (board, chart table, audio
    // choice); a viewed slide is shown afresh.
    void Relayout();

    // ---- making and editing --------------------------------------------------------
    // The slide being made (NewSlide) while making, else the shown slide.
    TSlide& SlideOnScreen();
    // Making begins with a new slide record; editing with the catalogue's
    // selected slide read again from its file. The tool in use is kept.
    void StartMaking(const TSlide& made);
    void StartEditing();
    // Writes the slide file and its attachment file. Nothing of an earlier
    // version is lost when a write fails: every file written is put back as it
    // was and the error (TStorageError) is passed on.
    void SaveSlide(TSlide& SSlide);
    // Saves the slide being made or edited as the save button does, a placed
    // text or picture still floating settled into the picture first. False
    // when it stays open: its name is taken or a file could not be written
    // (both said to the user).
    bool SaveWork();
    // Before something drops the slide being made or edited (the window
    // closes, another mode or user, a package comes in) the user is asked
    // "Сохранить изменения слайда?": "Да" saves it, "Нет" drops it, "Отмена"
    // keeps it on screen. True when the caller may go on: nothing was being
    // made or edited, or it was saved or dropped.
    bool SettleWork();

    // ---- handlers -------------------------------------------------------------------
    void SlidePrevGBClick();
    void SlideNextGBClick();
    void SlideSaveGBClick();
    void SlideCancelGBClick();
    void EditSlideNameGBClick();
    void EditSlideTextAndVariantsGBClick();

    // ---- the save command's slide branches ----------------------------------------------
    // The chart as a JPEG picture, and a copy of the slide's audio track.
    void SaveChartPicture();
    void SaveAudioCopy();

private:
    TSlideViewHost& FHost;
    TSlideViewState FState;
    TSlideViewControls FControls;

    bool MakingOrEditing() const;
    bool ManagementMode() const;
    void ShowNavigation();
    // Places the boxes and labels again around the slide's attachment, keeping
    // the board's picture.
    void ReplaceSlide(const TSlide& s);
    void SelectListItem(const QString& name);
    // Reads the slide of the record's topic, subtopic and name from its file.
    void Reload(TSlide& s);
};
