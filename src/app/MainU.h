#pragma once
// The main window is the composition root. It makes one object per
// subsystem and wires them; the state lives with them, not here:
//  - the slide session (session/) owns the slide on screen and the work on
//    it; the slide view puts it on screen, the board, the chart box, the
//    audio box, the catalogue list and the quiz run are plugged into it
//    through the small interfaces they implement (session/SlidePorts.h);
//  - the board keeps its tools, the chart box its table's drawing, the audio
//    box its player, the quiz run its attempt, the results view the loaded
//    results, the menu its panels and dimming layer;
//  - what a subsystem needs from the window it declares as a small host
//    interface of its own (TBoardHost, TCatalogueHost, TSlideViewHost,
//    TResultsHost, TVictorinaHost, TSessionHost and the menu's, account and
//    package dialogs' hosts), implemented here privately; the panels over the
//    dimming layer come to them as the menu's TMenuLayer;
//  - the window makes the buttons of the tool column, the top bar and the
//    navigation, gives them their pictures and hints, and wires them to the
//    subsystems' operations and their signals back to the buttons.
// Mode and user change only through SetMode, SetTeacher, SetStudent and
// SwitchTo, which keep mode, user type and the logged-in record together.

#include <QIcon>
#include <QList>
#include <QWidget>
#include <memory>

#include "app/AccountDialogs.h"
#include "app/MainMenu.h"
#include "app/PackageDialogs.h"
#include "board/BoardHost.h"
#include "catalogue/CatalogueHost.h"
#include "catalogue/SlideViewHost.h"
#include "controls/ImageList.h"
#include "controls/Modes.h"
#include "controls/OnDemand.h"
#include "quiz/ResultsView.h"
#include "quiz/VictorinaHost.h"
#include "session/SlidePorts.h"
#include "storage/TypesU.h"
#include "storage/Users.h"

class QAction;
class QLabel;
class TAudioBox;
class TBoard;
class TCatalogue;
class TChartBox;
class TCustomDialogF;
class TFilledRect;
class TGButton;
class TProgramDialogKit;
class TSlideSession;
class TSlideView;
class TVictorinaRun;

class TMainF : public QWidget,
               public TSessionHost,
               public TBoardHost,
               public TCatalogueHost,
               public TSlideViewHost,
               public TResultsHost,
               public TVictorinaHost,
               public TMainMenuHost,
               public TAccountHost,
               public TPackageHost {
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

    // ---- mode and user -------------------------------------------------------
    TMode Mode() const override { return FMode; }
    TUserType UserType() const override { return FUserType; }
    // The logged-in teacher ("admin" is the administrator) or student; empty
    // records while nobody of that kind is logged in.
    const TTeacher& Teacher() const override { return FTeacher; }
    const TStudent& Student() const override { return FStudent; }
    // Enters mode m: the window is rebuilt for it.
    void SetMode(TMode m) override;
    // Logs the teacher or student in, or takes the changed record of the one
    // logged in, and shows them in the user box; the mode stays.
    void SetTeacher(const TTeacher& t) override;
    void SetStudent(const TStudent& s) override;
    // A menu entry's switch: nothing happens when mode and user type are the
    // ones in force; otherwise a slide being made or edited is settled first
    // (SettleSlideWork), then both are taken (leaving a user type logs its
    // user out) and the window and the user box are rebuilt. False when the
    // user chose to stay with the slide: nothing changed.
    bool SwitchTo(TMode m, TUserType ut) override;
    // Before something drops a slide being made or edited: asks whether to
    // save it (the slide session's SettleWork). True when the caller may go on.
    bool SettleSlideWork() override;
    // The registries of teachers and students.
    TTeachers& Teachers() override { return FTeachers; }
    TStudents& Students() override { return FStudents; }

signals:
    // The start is over: the rest is built, stale temporary files are swept
    // and the intro is started (emitted once, after the first paint).
    void Started();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The close button (and "Закрыть программу"): a slide being made or
    // edited is settled first; "Отмена" keeps the window open.
    void closeEvent(QCloseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;  // the wheel over the pen-size button
    bool event(QEvent* e) override;
    // Until the rest is built: a click or a key builds it first.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- the hosts' sides ------------------------------------------------------
    QString TeacherName() const override { return FTeacher.TeacherName; }
    // The board's.
    QRect BoardFrame() const override;
    QRect SlideArea() const override;
    // The catalogue's.
    QSize ImportFrameSize(const TSlide& s) override;
    // The slide view's.
    TSlideViewMetrics ViewMetrics() const override;
    void HideSlideTools() override;
    void ShowSlideTools(int attachment) override;
    void PlaceToolColumn() override;
    void ShowNavButtons(TNavButton left, TNavButton right) override;
    void PlaceSlideBox(int attachment) override;
    void ShowSlideBox(int attachment, bool visible) override;
    // The results view's.
    void ShowResultTools() override;
    void ShowStatTools() override;
    QRect ResultsArea() const override;
    // The menu's: the chart and the results grid tint their own colours
    // under the dimming layer.
    void TintSelfTinted(bool dark) override;

    // ---- state ---------------------------------------------------------------------
    TMode FMode = mNone;
    TUserType FUserType = utNone;
    TTeacher FTeacher;
    TStudent FStudent;
    TTeachers FTeachers;
    TStudents FStudents;
    // The registries being read at start, until the rest takes them.
    std::unique_ptr<TRegistriesReading> FRegistriesReading;
    bool FRestBuilt = false;
    // After the first paint: the rest built, stale temporary files swept and
    // "intro.mp3" tried, once.
    bool FFirstPaintDue = true;

    // ---- subsystems ------------------------------------------------------------------
    std::unique_ptr<TProgramDialogKit> FDialogKit;
    TOnDemand<TCustomDialogF> FCustomDialog;  // the generic dialog, made when first asked for
    TMainMenu* Menu = nullptr;
    TSlideSession* Session = nullptr;
    TBoard* Board = nullptr;
    TChartBox* ChartBox = nullptr;
    TAudioBox* AudioBox = nullptr;
    TCatalogue* Catalogue = nullptr;
    std::unique_ptr<TSlideView> SlideView;
    TResultsView* Results = nullptr;
    TVictorinaRun* Victorina = nullptr;
    std::unique_ptr<TAccountDialogs> Accounts;
    TPackageDialogs* Packages = nullptr;

    // ---- controls ----------------------------------------------------------------------
    // top bar
    TFilledRect* MenuP = nullptr;
    TGButton* MenuNavigationGB = nullptr;
    QLabel* MenuTextL = nullptr;
    TGButton* MenuGB = nullptr;
    TImageList MenuButtonsIL{24, 24};  // the drawn pictures of the top bar and navigation buttons
    // tool column
    TFilledRect* ToolsP = nullptr;
    TGButton* ToolPaintNewGB = nullptr;
    TGButton* ToolPaintNewPicGB = nullptr;
    TGButton* ToolSaveGB = nullptr;
    TGButton* ToolPrintGB = nullptr;
    TGButton* ToolPaintUndoGB = nullptr;
    TGButton* ToolPaintManualGB = nullptr;
    TGButton* ToolPaintBrushGB = nullptr;
    TGButton* ToolPaintEraserGB = nullptr;
    TGButton* ToolPaintLineGB = nullptr;
    TGButton* ToolPaintVectorGB = nullptr;
    TGButton* ToolPaintRectangleGB = nullptr;
    TGButton* ToolPaintFillRectangleGB = nullptr;
    TGButton* ToolPaintEllipseGB = nullptr;
    TGButton* ToolPaintFillEllipseGB = nullptr;
    TGButton* ToolPaintColorGB = nullptr;
    TGButton* ToolPaintSizeGB = nullptr;
    TGButton* ToolPaintImageGB = nullptr;
    TGButton* ToolPaintTextGB = nullptr;
    TGButton* ToolMusicGB = nullptr;
    TGButton* ToolGraphGB = nullptr;
    TGButton* ToolStatGB = nullptr;
    TGButton* ToolResultDeleteGB = nullptr;
    TGButton* ToolResultGB = nullptr;
    QList<TGButton*> ToolButtons;  // all 23, in creation order
    QIcon FColorPickerIcon;             // the pen colour button's picture, null without the theme
    QAction* UndoAction = nullptr;      // Ctrl+Z, while the undo button shows
    // slide area and captions
    TFilledRect* PaintBoxP = nullptr;
    QLabel* SlideNameL = nullptr;
    QLabel* SlideTextAndVariantsL = nullptr;
    TGButton* EditSlideNameGB = nullptr;
    TGButton* EditSlideTextAndVariantsGB = nullptr;
    // navigation
    TGButton* SlidePrevGB = nullptr;
    TGButton* SlideNextGB = nullptr;
    TGButton* SlideSaveGB = nullptr;
    TGButton* SlideCancelGB = nullptr;
    TGButton* NavigationLeftButton = nullptr;
    TGButton* NavigationRightButton = nullptr;
    // user box (shown in the main menu panel)
    QLabel* UserTypeL = nullptr;
    QLabel* UserNameL = nullptr;
    QLabel* UserI = nullptr;

    // ---- building ------------------------------------------------------------------------
    void CreateTopBar();
    void CreateControls();
    void CreateSubsystems();
    void AfterFirstPaint();
    TFilledRect* NewShape(const char* name, TColor brush);
    TGButton* NewNavButton(const char* name, const QString& text, const QString& hint);
    TGButton* NewToolButton(const char* name);
    QLabel* NewLabel(const char* name);
    // Glyphs, hints and handlers of the buttons of each subsystem.
    void WireBoard();
    void WireSlide();
    void WireChart();
    void WireAudio();
    void WireResults();
    // Pictures of the tool column, the top bar, the navigation and the slide
    // edit buttons from the icon theme (the drawn ones stay where it has none).
    void SetButtonIcons();

    // ---- modes and layout ----------------------------------------------------------------
    void FormResize();
    void ShowMode();
    void ShowUser();
    void SetMenuPanelPosition();
    // Shows the buttons from top to bottom; a null entry starts a new group.
    void ShowToolSet(const QList<TGButton*>& buttons);
    void ToolPaintButtonsShow();
    void SetPaintBoxPosition();
    void SetNavButtons(TGButton* LeftControl, TGButton* RightControl);
    void SetNavButtonsPosition();
    // Shows the board's tool, pen colour and size on the tool buttons.
    void ShowBoardTools();
    // The save and print buttons serve the board, the chart, the audio box and
    // the results view, whichever is on screen.
    void ToolSaveGBClick();
    void ToolPrintGBClick();
};
