#pragma once
// The main window is the composition root: it makes the frame (the top bar,
// the tool column, the slide area with its captions and slide buttons) and
// one object per subsystem, and wires them. The state lives with them:
//  - the lesson (session/Lesson.h) holds the mode, the logged-in user and the
//    registries; when the mode changes, each part takes itself off screen on
//    its Leaving() and shows itself for the new mode on its Entered(), in the
//    order wired below; the menu's user box follows its UserChanged();
//  - the slide session owns the slide on screen and the work on it; the slide
//    view puts it there, and the board, the chart box, the audio box, the
//    catalogue list and the quiz run are plugged into it through the small
//    interfaces they implement (session/SlidePorts.h);
//  - each part makes its own tool buttons in the tool column and shows its
//    set there; the column's save and print buttons serve the part that
//    showed the set (TToolFileTarget);
//  - what a part needs of the window it declares as a small host interface:
//    the slide area (TSlideArea) is the board's, the catalogue's and the
//    slide view's (TBoardHost, TCatalogueHost, TSlideViewHost); the window
//    itself is the results view's, the menu's and the package dialogs'
//    (TResultsHost, TMainMenuHost, TPackageHost), privately;
//  - the menu's dimming layer dims the window for the dialog kit and the
//    chart (TDimmer); the menu's entries that open a dialog or close the
//    program are its signals, connected here.

#include <QWidget>
#include <memory>

#include "app/MainMenu.h"
#include "app/PackageDialogs.h"
#include "controls/Dimmer.h"
#include "controls/OnDemand.h"
#include "quiz/ResultsView.h"

class TAccountDialogs;
class TAudioBox;
class TBoard;
class TCatalogue;
class TChartBox;
class TClassQuizProjector;
class TClassQuizStudentView;
class TCustomDialogF;
class TLesson;
class TProgramDialogKit;
class TRegistriesReading;
class TSlideArea;
class TSlideSession;
class TSlideView;
class TToolColumn;
class TTopBar;
class TVictorinaRun;

class TMainF : public QWidget,
               public TResultsHost,
               public TMainMenuHost,
               public TPackageHost,
               private TDimmer {
    Q_OBJECT
public:
    // How the window is built. All at once is what a test drives. The
    // program paints its top bar first: the rest (slide area, tool column,
    // panels, registries) is built right after the first paint, or at once
    // when a click or a key comes before that.
    enum TStart { tsAtOnce, tsAfterFirstPaint };
    explicit TMainF(QWidget* parent = nullptr, TStart start = tsAtOnce);
    ~TMainF() override;
    // Builds what the first paint did not need, if that is not done yet.
    void BuildRest();
    bool RestBuilt() const { return FRestBuilt; }

signals:
    // The start is over: the rest is built, stale temporary files are swept
    // and the intro is started (emitted once, after the first paint).
    void Started();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The close button (and "Закрыть программу"): a slide being made or
    // edited is settled first; "Отмена" keeps the window open.
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    // Until the rest is built: a click or a key builds it first.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- the hosts' sides (the slide area is the board's, the catalogue's
    // and the slide view's) -------------------------------------------------------
    // The results view's.
    QRect ResultsArea() const override;
    // The menu's: the chart and the results grid tint their own colours
    // under the dimming layer.
    void TintSelfTinted(bool dark) override;
    // The menu's and the package dialogs': before mode, user or catalogue
    // change, a slide being made or edited is settled (the session's
    // SettleWork). True when the caller may go on.
    bool SettleSlideWork() override;
    // The dialog kit's: the menu's dimming layer, built first when a dialog
    // comes before the rest.
    void Dim(bool on) override;
    bool Dimmed() const override;

    // ---- state ---------------------------------------------------------------------
    TLesson* Lesson = nullptr;
    // The registries being read at start, until the rest takes them.
    std::unique_ptr<TRegistriesReading> FRegistriesReading;
    bool FRestBuilt = false;
    // After the first paint: the rest built, stale temporary files swept and
    // "intro.mp3" tried, once.
    bool FFirstPaintDue = true;

    // ---- the frame -------------------------------------------------------------------
    TTopBar* TopBar = nullptr;
    TToolColumn* Column = nullptr;
    TSlideArea* Area = nullptr;

    // ---- subsystems ------------------------------------------------------------------
    std::unique_ptr<TProgramDialogKit> FDialogKit;
    TOnDemand<TCustomDialogF> FCustomDialog;  // the generic dialog, made when first asked for
    TMainMenu* Menu = nullptr;
    TSlideSession* Session = nullptr;
    TBoard* Board = nullptr;
    TChartBox* ChartBox = nullptr;
    TAudioBox* AudioBox = nullptr;
    TCatalogue* Catalogue = nullptr;
    TSlideView* SlideView = nullptr;
    TResultsView* Results = nullptr;
    TVictorinaRun* Victorina = nullptr;
    TClassQuizProjector* Projector = nullptr;
    TClassQuizStudentView* ClassQuizStudent = nullptr;
    std::unique_ptr<TAccountDialogs> Accounts;
    TPackageDialogs* Packages = nullptr;

    // ---- building ------------------------------------------------------------------------
    void CreateSubsystems();
    void WireLesson();
    void AfterFirstPaint();

    void FormResize();
};
