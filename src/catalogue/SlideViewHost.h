#pragma once

#include <QImage>
#include <QString>

#include "controls/Modes.h"

class QLabel;
class QWidget;
class TSlide;
class TGraph;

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

// The window's slide state the view reads and changes. It stays the window's:
// the board and the catalogue read it too.
struct TSlideViewState {
    TSlide& Slide;       // the slide of the catalogue selection; also the slide edited
    TSlide& NewSlide;    // the slide being made
    bool& SlideMaking;
    bool& SlideEditing;
    QString& SlideOldName;  // the edited slide's name when editing began
    TGraph& SlideGraph;     // the chart table of the slide on screen
};

// The window's controls the view fills and places.
struct TSlideViewControls {
    QLabel* SlideNameL = nullptr;
    QLabel* SlideTextAndVariantsL = nullptr;
    QWidget* EditSlideNameGB = nullptr;
    QWidget* EditSlideTextAndVariantsGB = nullptr;
};

// What the slide view needs from the window that hosts it. The main window
// implements it; the view never sees the window's own class. Questions,
// messages and file dialogs go through the dialog kit (Dialogs()).
class TSlideViewHost {
public:
    virtual ~TSlideViewHost() = default;

    // ---- window state --------------------------------------------------------
    virtual TMode Mode() const = 0;
    // The logged-in teacher, whose catalogue folder holds the slides.
    virtual QString CatalogueTeacher() const = 0;
    virtual TSlideViewMetrics ViewMetrics() const = 0;

    // ---- tool column, navigation buttons ---------------------------------------
    virtual void HideSlideTools() = 0;
    // The tool set of an attachment type (tiImage: the paint set, tiGraph,
    // tiMusic), shown in the tool column.
    virtual void ShowSlideTools(int attachment) = 0;
    virtual void PlaceToolColumn() = 0;
    virtual void ShowNavButtons(TNavButton left, TNavButton right) = 0;

    // ---- the slide area: board frame, chart, audio box --------------------------
    // Places the box of an attachment type (tiImage: the board frame) below the
    // title and above the text as they stand.
    virtual void PlaceSlideBox(int attachment) = 0;
    virtual void ShowSlideBox(int attachment, bool visible) = 0;

    // ---- the board ----------------------------------------------------------------
    // Settles a floating placed text or picture (it may ask).
    virtual void SettleBoardObjects() = 0;
    // Drops a floating placed text or picture without asking.
    virtual void DropBoardObjects() = 0;
    // The board takes its frame's bounds and is cleared.
    virtual void ResetBoard() = 0;
    virtual int BoardHeight() const = 0;
    // Loads a stored JPEG picture onto the reset board, fitted into the frame;
    // an unreadable file is reported and the board stays cleared.
    virtual void LoadBoardPicture(const QString& path) = 0;
    // The board's picture at its current size, and putting a picture back onto
    // the reset board, fitted into the frame.
    virtual QImage BoardPicture() const = 0;
    virtual void PutBoardPicture(const QImage& picture) = 0;
    // The tool in use is kept and the brush taken (making or editing begins),
    // or the kept tool comes back (it ends); the tool buttons follow.
    virtual void KeepBoardTool() = 0;
    virtual void RestoreBoardTool() = 0;

    // ---- the chart -----------------------------------------------------------------
    // The chart box of a chart slide: placed, shown in its normal colours
    // (under the dimming layer when a menu is open), with the chart tool in the
    // management modes, drawn from the slide's table (SlideGraph, read from the
    // slide's ".g" file when it has one).
    virtual void ShowSlideChart(const TSlide& slide) = 0;
    // Writes SlideGraph as the table file of the saved slide (its FileName +
    // ".g"); throws TStorageError.
    virtual void SaveSlideChart(const TSlide& slide) = 0;
    // Writes the chart as shown as a JPEG file; throws TStorageError.
    virtual void WriteChartPicture(const QString& path) = 0;
    virtual bool ChartVisible() const = 0;

    // ---- the audio box ---------------------------------------------------------------
    // Puts a track into the audio box (empty: none).
    virtual void LoadMP3(const QString& path) = 0;
    virtual void MusicStop() = 0;
    // The track in the audio box: the slide's own or one chosen while making or
    // editing; empty when there is none.
    virtual QString LoadedMusicFile() const = 0;

    // ---- the quiz run (mode mStudentVictorina) -------------------------------------
    virtual void ShowVictorinaControls(bool visible) = 0;
    // Variant button i (1..5): shown for a filled variant of the question,
    // else released and hidden.
    virtual void SetVictorinaVariantButton(int i, bool shown) = 0;
    // The answer strip's colour and pause for the question's state.
    virtual void ShowVictorinaAnswerState() = 0;
    virtual void PlaceVictorinaVariantButtons() = 0;
    virtual int VictorinaIndex() const = 0;
    virtual int VictorinaCount() const = 0;

    // ---- the catalogue's slide list -------------------------------------------------
    // The selected entry (-1: none), the number of entries and an entry's text.
    virtual int CatalogueListIndex() const = 0;
    virtual int CatalogueListCount() const = 0;
    virtual QString CatalogueListText(int index) const = 0;
    // Selects an entry, which loads and shows its slide.
    virtual void CatalogueSelectListItem(int index) = 0;
    // Rebuilds the list of a topic or subtopic; its first entry is shown.
    virtual void CatalogueReloadList(const QString& tema, const QString& podtema) = 0;

    // ---- the text and variants dialog -------------------------------------------------
    // Edits the slide's text (and variants) in place; true when confirmed.
    virtual bool EditSlideTextAndVariants(TSlide& slide) = 0;
};
