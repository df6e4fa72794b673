#pragma once
// The main window is the composition root. Each subsystem is one object of its
// own folder (the board, the catalogue panel, the slide view, the quiz run, the
// results view, the chart and the audio box) and never includes anything from
// app/:
//  - what it needs from the window it declares as a small interface of its
//    own (TBoardHost: the mode, the slide on screen, the frame to paint in;
//    likewise TCatalogueHost, TSlideViewHost, TVictorinaHost, TResultsHost),
//    which TMainF implements;
//  - what it offers it exposes as operations and signals; TMainF creates the
//    buttons, gives them their glyphs and hints, and wires them to the
//    operations and the signals back to the buttons (ShowBoardTools).
// Mode and user change only through SetMode, SetTeacher, SetStudent and
// SwitchTo, which keep Mode, UserType and the logged-in record together.
// Every handler where a user's action begins that reads or writes stored
// files shows a storage error itself (RunStorageAction).

#include <QIcon>
#include <QLabel>
#include <QList>
#include <memory>
#include <optional>
#include <QTimer>
#include <QWidget>

#include "app/AccountDialogs.h"
#include "app/MainMenu.h"
#include "app/PackageDialogs.h"
#include "attachments/GraphChart.h"
#include "board/BoardHost.h"
#include "catalogue/CatalogueHost.h"
#include "quiz/ResultsView.h"
#include "catalogue/SlideViewHost.h"
#include "quiz/VictorinaHost.h"
#include "controls/ImageList.h"
#include "controls/Modes.h"
#include "controls/OnDemand.h"
#include "controls/ShadowTint.h"
#include "storage/Graph.h"
#include "storage/Slide.h"
#include "storage/TypesU.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

class TGButton;
class TGProgressBar;
class TAudioBox;
class TMainMenu;
class TCustomDialogF;
class TProgramDialogKit;
class TFilledRect;
class TBoard;
class TVictorinaRun;
class TCatalogue;
class TSlideView;
class TAccountDialogs;
class TPackageDialogs;
class TGraphConstructorF;
class QAction;
class TStatGrid;

// The main window: it owns the program-wide state and the controls of every
// region, and wires the subsystems to them.
class TMainF : public QWidget,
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
    // Builds what the first paint did not need, if that is not done yet.
    void BuildRest();
    bool RestBuilt() const { return FRestBuilt; }
signals:
    // The start is over: the rest is built, stale temporary files are swept
    // and the intro is started (emitted once, after the first paint).
    void Started();

public:
    ~TMainF() override;

    // ---- mode and user -------------------------------------------------------
    TMode Mode() const override { return FMode; }
    TUserType UserType() const { return FUserType; }
    // The logged-in teacher ("admin" is the administrator) or student; empty
    // records while nobody of that kind is logged in.
    const TTeacher& Teacher() const { return FTeacher; }
    const TStudent& Student() const { return FStudent; }
    QString TeacherName() const override { return FTeacher.TeacherName; }
    // Enters mode m: the window is rebuilt for it (ShowMode).
    void SetMode(TMode m);
    // Logs the teacher or student in, or takes the changed record of the one
    // logged in, and shows them in the user box; the mode stays.
    void SetTeacher(const TTeacher& t);
    void SetStudent(const TStudent& s);
    // A menu entry's switch: nothing happens when mode and user type are the
    // ones in force; otherwise a slide being made or edited is settled first
    // (SettleSlideWork), then both are taken (leaving a user type logs its
    // user out) and the window and the user box are rebuilt. False when the
    // user chose to stay with the slide: nothing changed.
    bool SwitchTo(TMode m, TUserType ut);
    // Before something drops a slide being made or edited: asks whether to
    // save it (the slide view's SettleWork). True when the caller may go on.
    bool SettleSlideWork();

    // ---- program-wide state ------------------------------------------------
    // The slide view's flags: a slide is being made, the shown one is edited.
    bool SlideMaking = false;
    bool SlideEditing = false;
    QString SlideOldName;
    // Set while the catalogue's scroll bar and tree view follow each other.
    bool FUpdatingScrollBar = false;
    // The drawing board: its controls, paint tools, placed objects and pictures.
    TBoard* Board = nullptr;
    // The slide on screen: its title, text and attachment, making and editing.
    std::unique_ptr<TSlideView> SlideView;
    QAction* UndoAction = nullptr;  // Ctrl+Z, while the undo button shows
    // The registries.
    TTeachers Teachers;
    TStudents Students;
    // The shown slide, the slide being made, its chart table, the quiz attempt
    // and the loaded results.
    TSlide Slide;
    TSlide NewSlide;
    TGraph SlideGraph;
    TStudentVictorina StudentVictorina;
    TVictorinaResults VictorinaResults;

    // ---- controls ----------------------------------------------------------
    // top bar
    TFilledRect* MenuP = nullptr;
    TGButton* MenuNavigationGB = nullptr;
    QLabel* MenuTextL = nullptr;
    TGButton* MenuGB = nullptr;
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
    // slide area
    TFilledRect* PaintBoxP = nullptr;
    QWidget* PaintBox = nullptr;  // the board control (Board->PaintBox)
    // The slide chart, made when a slide first needs it.
    TOnDemand<TGraphChart> GraphC;
    TFilledRect* MusicBoxP = nullptr;  // the audio box's controls (AudioBox)
    TGProgressBar* MusicVolumeGPB = nullptr;
    TGProgressBar* MusicPositionGPB = nullptr;
    TGButton* MusicPlayGB = nullptr;
    QLabel* MusicTimeL = nullptr;
    // slide captions
    QLabel* SlideNameL = nullptr;
    QLabel* SlideTextAndVariantsL = nullptr;
    TGButton* EditSlideNameGB = nullptr;
    TGButton* EditSlideTextAndVariantsGB = nullptr;
    // navigation
    TGButton* SlidePrevGB = nullptr;
    TGButton* SlideNextGB = nullptr;
    TGButton* SlideSaveGB = nullptr;
    TGButton* SlideCancelGB = nullptr;
    // quiz strip and results
    TFilledRect* VictorinaP = nullptr;
    QLabel* StatL = nullptr;    // Results->StatL
    TStatGrid* StatSG = nullptr;  // Results->StatSG
    // user box (shown in the main menu panel)
    QLabel* UserTypeL = nullptr;
    QLabel* UserNameL = nullptr;
    QLabel* UserI = nullptr;
    // main menu panel, dimming layer and the generic dialog
    TMainMenu* Menu = nullptr;
    TOnDemand<TCustomDialogF> CustomDialogF;
    // timers
    QTimer* VictorinaTimer = nullptr;
    QTimer* VictorinaNextSlideTimer = nullptr;
    QTimer* MusicTimer = nullptr;  // the audio box's clock

    // ---- start-up, modes, layout ------------------------------------------
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void ShowMode();
    void ShowUser();

    void SetMenuPanelPosition();
    void SetToolsControlsPosition();
    void ToolButtonsHide();
    void ToolPaintButtonsShow();
    void ToolMusicButtonsShow();
    void ToolGraphButtonsShow();
    void ToolStatButtonsShow();
    void ToolResultButtonsShow();

    void SetPaintBoxPosition();
    void SetPaintBoxVisible(bool b);
    void SetGraphBoxPosition();
    void SetGraphBoxVisible(bool b);
    void SetMusicBoxPosition();
    void SetMusicBoxVisible(bool b);

    void SetNavButtons(TGButton* LeftControl, TGButton* RightControl);
    void SetNavButtonsPosition();

    // ---- main menu and dimming layer ---------------------------------------
    void MenuCreate();
    void MenuDestroy();
    void MenuShow(QWidget* pan, bool animated, bool right);
    void MenuHide(bool animated);
    // The dimming of a modal window (the dialog kit's): on when it opens,
    // off when it closes; nested ones keep the window dimmed until the last
    // one closes.
    void SetShadowVisible(bool Shadow);
    // Darken or restore the chart and the results grid, which tint themselves.
    void ShadowChart(bool shown);
    void ShadowStringGrid(bool shown);

    // ---- the board's host ----------------------------------------------------
    bool MakingSlide() const override { return SlideMaking; }
    bool EditingSlide() const override { return SlideEditing; }
    int ShownSlideAttachment() const override { return Slide.TypeInteraktiv; }
    int NewSlideAttachment() const override { return NewSlide.TypeInteraktiv; }
    bool ShownSlideStored() const override { return !Slide.FileName.isEmpty(); }
    QRect BoardFrame() const override;
    QRect SlideArea() const override;
    void HideMenuNow() override { MenuHide(false); }
    // Shows the board's tool, pen colour and size on the tool buttons.
    void ShowBoardTools();

    // ---- the catalogue panel and its host ---------------------------------------
    TCatalogue* Catalogue = nullptr;
    // The slide list: rebuilding the list of the shown slide's topic or
    // subtopic selects and shows its first entry. (The selected entry, the
    // number of entries, an entry's text and selection by index, which shows
    // the entry's slide, are the slide view's host's, below.)
    void CatalogueReloadList();
    QString CatalogueTeacherName() const override { return FTeacher.TeacherName; }
    TSlide& CatalogueSlide() override { return Slide; }
    TSlide& CatalogueNewSlide() override { return NewSlide; }
    TGraph& CatalogueSlideGraph() override { return SlideGraph; }
    bool& CatalogueUpdatingScrollBar() override { return FUpdatingScrollBar; }
    void ShowCataloguePanel(QWidget* panel) override { MenuShow(panel, false, false); }
    void ShowCatalogueSlide(const TSlide& s) override { ShowSlide(s); }
    void ShowCatalogueSlideNone() override { ShowSlideNone(); }
    void BeginSlideWork(bool making) override;
    void SetSlideOldName(const QString& name) override { SlideOldName = name; }
    QSize ImportFrameSize() override;
    void StopAudio() override;
    bool QuizRunning() const override { return VictorinaBegining(); }
    void InterruptQuiz() override;

    // ---- the results view's host -----------------------------------------------
    // The results grid and statistics: what they show (Results->Table: view,
    // sort column and direction), their colours, the commands of their tools.
    TResultsView* Results = nullptr;
    // TeacherName() above serves it too.
    const TVictorinaResults& LoadedResults() const override { return VictorinaResults; }
    void ReloadResults() override;
    bool UpdateResults() override;
    void ShowResultTools() override;
    void ShowStatTools() override;
    QRect ResultsArea() const override;
    bool ShadowVisible() const override;

    // ---- commands shared by several subsystems -------------------------------
    // The save and print buttons serve the board, the chart, the audio box and
    // the results view, whichever is on screen.
    void ToolSaveGBClick();
    void ToolPrintGBClick();
    // The previous and next slide buttons (a swipe on the board, the chart or
    // the audio box runs them too).
    void SlidePrevGBClick();
    void SlideNextGBClick();

    // ---- the quiz run ----------------------------------------------------------
    // The run: its strip, clock and pause timers (VictorinaP, VictorinaTimer and
    // VictorinaNextSlideTimer above are its controls).
    TVictorinaRun* Victorina = nullptr;
    // A quiz chosen in the student's quiz list (the catalogue panel's signal).
    void VictorinaChosen(const QString& teacherName, const QString& tema, const QString& podtema,
                         const QString& entryText);
    QString VictorinaStudentName() const override { return FStudent.StudentName; }
    void LeaveVictorinaTo(TMode m) override { SetMode(m); }
    void ShowVictorinaSlide(const TSlide& s) override { ShowSlide(s); }
    void SetVictorinaPaintTool() override;
    // The interruption by the menu and catalogue buttons: an attempt runs;
    // end it and store its result.
    bool VictorinaBegining() const { return StudentVictorina.Begining; }
    void EndVictorina();

    // ---- the audio box: player, clock and controls ---------------------------
    TAudioBox* AudioBox = nullptr;
    // The track in the box (the shown slide's, or the one just chosen).
    QString SlideMP3FileName() const;
    // A player process runs (the slide's track or the start-up jingle).
    bool MusicPlaying() const;
    // Stops the sound; the box shows 00:00 / 00:00.
    void MusicStop() override;
    // Loads the track of an audio slide (empty or missing: no track).
    void LoadMP3(const QString& filename) override;
    // The music tool button: choose an mp3 file for the slide.
    void ToolMusicGBClick();

    // ---- hooks filled by the subsystems ------------------------------------
    void HideInsertObjects();
    void ShowSlideNone();  // the slide view with no slide: the empty board
    void SetSlideEditButtonsVisible(bool b);
    void TimerStop();
    // The quiz strip (the run's; the slide view's quiz hooks below forward to
    // it too).
    void SetVictorinaControlsVisible(bool v);
    void SetVictorinaControlsPosition();
    void SetVictorinaVariantButtonsPosition();
    void ShowVictorina();
    void ShowSlide(const TSlide& SSlide);
    void LoadTreeView();
    void LoadVictorinaTreeView();
    void SetStatControlsPosition();
    void SetStatControlsVisible(bool b);
    void SetStatColWidth();
    void ShowResults();

    // ---- the slide view's host -------------------------------------------------
    QString CatalogueTeacher() const override { return FTeacher.TeacherName; }
    TSlideViewMetrics ViewMetrics() const override;
    void HideSlideTools() override { ToolButtonsHide(); }
    void ShowSlideTools(int attachment) override;
    void PlaceToolColumn() override { SetToolsControlsPosition(); }
    void ShowNavButtons(TNavButton left, TNavButton right) override;
    void PlaceSlideBox(int attachment) override;
    void ShowSlideBox(int attachment, bool visible) override;
    void SettleBoardObjects() override { HideInsertObjects(); }
    void DropBoardObjects() override;
    void ResetBoard() override;
    int BoardHeight() const override;
    void LoadBoardPicture(const QString& path) override;
    QImage BoardPicture() const override;
    void PutBoardPicture(const QImage& picture) override;
    void KeepBoardTool() override;
    void RestoreBoardTool() override;
    void ShowSlideChart(const TSlide& SSlide) override;
    void SaveSlideChart(const TSlide& SSlide) override;
    void WriteChartPicture(const QString& path) override;
    bool ChartVisible() const override;
    QString LoadedMusicFile() const override { return SlideMP3FileName(); }
    void ShowVictorinaControls(bool visible) override;
    void SetVictorinaVariantButton(int i, bool shown) override;
    void ShowVictorinaAnswerState() override;
    void PlaceVictorinaVariantButtons() override { SetVictorinaVariantButtonsPosition(); }
    int VictorinaIndex() const override { return StudentVictorina.Index; }
    int VictorinaCount() const override { return StudentVictorina.Count(); }
    int CatalogueListIndex() const override;
    int CatalogueListCount() const override;
    QString CatalogueListText(int index) const override;
    void CatalogueSelectListItem(int index) override;
    void CatalogueReloadList(const QString& tema, const QString& podtema) override;
    bool EditSlideTextAndVariants(TSlide& slide) override;

    // ---- the slide chart and its constructor ---------------------------------
    TOnDemand<TGraphConstructorF> GraphConstructorF;
    // The categories on the chart's bottom axis, and the undimmed colours of
    // its three series (the dimming leaves them alone; the constructor's OK
    // sets them).
    const QList<TChartCategory>& ListChartSource() const;
    TColor ChBarSeries1Color() const;
    TColor ChBarSeries2Color() const;
    TColor ChBarSeries3Color() const;
    // The number format the chart's value texts are read and written with.
    void SetNumberLocale(const QLocale& locale);
    // Draws g on the chart. A value that does not convert stops the drawing
    // (what was drawn stays) and a message naming slideName says so, once
    // while that slide stays on screen; false then.
    bool DrawGraph(const TGraph& g, const QString& slideName);
    // The graph tool button: the constructor over the dimmed window.
    void ToolGraphGBClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The close button (and "Закрыть программу"): a slide being made or
    // edited is settled first; "Отмена" keeps the window open.
    void closeEvent(QCloseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;  // FormMouseWheel
    bool event(QEvent* e) override;
    // Presses and releases on the chart: the slide swipe.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- the menu panel's, account and package dialogs' hosts
    // (Mode, UserType, TeacherName, Teacher, Student, SwitchTo, SetMode,
    // SetTeacher, SetStudent, QuizRunning, EndVictorina, MusicPlaying,
    // MusicStop, SettleSlideWork and LoadTreeView above serve them too.)
    void TintSelfTinted(bool dark) override;
    TTeachers& TeacherRegistry() override { return Teachers; }
    TStudents& StudentRegistry() override { return Students; }
    // The menu entries' account and package dialogs.
    std::unique_ptr<TAccountDialogs> Accounts;
    std::unique_ptr<TPackageDialogs> Packages;

    TMode FMode = mNone;
    TUserType FUserType = utNone;
    TTeacher FTeacher;
    TStudent FStudent;
    TGButton* NavigationLeftButton = nullptr;
    TGButton* NavigationRightButton = nullptr;
    // The chart's number format once set, given to the chart form when it is made.
    std::optional<QLocale> FNumberLocale;
    QString FChartErrorShown;  // the chart failure last said, while its slide shows
    void ReportChartOnce(const QString& text);
    std::unique_ptr<TProgramDialogKit> FDialogKit;
    // The registries being read at start, until FormCreate takes them.
    std::unique_ptr<TRegistriesReading> FRegistriesReading;
    void CreateControls();
    // Glyphs, hints and handlers of the board's tool buttons.
    void WireBoard();
    // Glyph, hint and handlers of the chart and its tool button.
    void WireChart();
    TGraphChart* MakeChart();
    // Glyphs, hints and handlers of the results view's tool buttons.
    void WireResults();
    // The music tool button and the swipe over the audio box.
    void WireAudio();
    bool FRestBuilt = false;
    // After the first paint: the rest built, stale temporary files swept and
    // "intro.mp3" tried, once.
    bool FFirstPaintDue = true;
    void AfterFirstPaint();
    void CreateTopBar();
    TFilledRect* NewShape(const char* name, TColor brush);
    TGButton* NewNavButton(const char* name, const QString& text, const QString& hint);
    QLabel* NewLabel(const char* name);
    TImageList MenuButtonsIL{24, 24};  // the drawn pictures of the top bar and navigation buttons
    // The slide view's buttons and the swipe on the chart.
    void WireSlideView();
    TGButton* NewToolButton(const char* name);
    // Pictures of the tool column, the top bar, the navigation and the slide
    // edit buttons from the icon theme (the drawn ones stay where it has none).
    void SetButtonIcons();
    QIcon FColorPickerIcon;  // the pen colour button's picture, null without the theme
    // Shows the buttons from top to bottom; a null entry starts a new group.
    void ShowToolSet(const QList<TGButton*>& buttons);
};
