#pragma once

#include <QLabel>
#include <QList>
#include <memory>
#include <QTimer>
#include <QWidget>

#include "Graph.h"
#include "ShadowTint.h"
#include "Slide.h"
#include "TypesU.h"
#include "Users.h"
#include "Victorina.h"

class TGButton;
class TMainMenu;
class TCustomDialogF;
class TProgramDialogKit;
class TFilledRect;
class TBoard;
class TAccountDialogs;
class TPackageDialogs;
class QChartView;
class QTableWidget;

// The main window: the composition root. It owns the program-wide state and
// the controls of every region; each subsystem keeps its own logic in its
// folder and works on these.
class TMainF : public QWidget {
    Q_OBJECT
public:
    explicit TMainF(QWidget* parent = nullptr);
    ~TMainF() override;

    // ---- program-wide state ------------------------------------------------
    int Mode = mNone;
    int UserType = utNone;
    int StatMode = 0;
    int StatColumn = 0;
    bool StatSortUp = false;
    bool SlideMaking = false;
    bool SlideEditing = false;
    QString SlideMP3FileName;
    QString SlideOldName;
    TGButton* NavigationLeftButton = nullptr;
    TGButton* NavigationRightButton = nullptr;
    bool FUpdatingScrollBar = false;
    // The drawing board: its controls, paint tools, placed objects and pictures.
    TBoard* Board = nullptr;
    // results grid colours (darkened while the window is dimmed)
    TColor SGFontColor = 0xFFFFFF;
    TColor SGColor = 0x3E3E00;
    TColor SGHeaderColor = 0x808000;
    TColor SGSelectColor = 0xA4A400;
    // The registries and the logged-in user ("admin" is the administrator).
    TTeachers Teachers;
    TStudents Students;
    TTeacher Teacher;
    TStudent Student;
    QString TeacherName() const { return Teacher.TeacherName; }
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
    QChartView* GraphC = nullptr;
    TFilledRect* MusicBoxP = nullptr;
    QWidget* MusicVolumeGPB = nullptr;
    QWidget* MusicPositionGPB = nullptr;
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
    QLabel* StatL = nullptr;
    QTableWidget* StatSG = nullptr;
    // user box (shown in the main menu panel)
    QLabel* UserTypeL = nullptr;
    QLabel* UserNameL = nullptr;
    QLabel* UserI = nullptr;
    // main menu panel, dimming layer and the generic dialog
    TMainMenu* Menu = nullptr;
    TCustomDialogF* CustomDialogF = nullptr;
    // timers
    QTimer* MenuAnimTimer = nullptr;
    QTimer* VictorinaTimer = nullptr;
    QTimer* VictorinaNextSlideTimer = nullptr;
    QTimer* MusicTimer = nullptr;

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
    void SetShadowVisible(bool Shadow);
    // Darken or restore the chart and the results grid, which tint themselves.
    void ShadowChart(bool shown);
    void ShadowStringGrid(bool shown);

    // ---- menu actions: the account and package dialogs ---------------------
    // (Virtual so that a test window can record the menu's choices.)
    std::unique_ptr<TAccountDialogs> Accounts;
    std::unique_ptr<TPackageDialogs> Packages;
    virtual void ShowTeacherLoginDlg();
    virtual void ShowStudentLoginDlg();
    virtual void ShowTeacherAddDlg();
    virtual void ShowTeacherEditDlg();
    virtual void ShowStudentAddDlg();
    virtual void ShowStudentEditDlg();
    virtual void ShowImportPackageDlg();
    virtual void ShowExportPackageDlg();

    // ---- quiz and audio, as the menu button needs them ---------------------
    bool VictorinaBegining() const { return false; }
    void EndVictorina() {}
    bool MusicPlaying() const { return false; }
    void MusicPause() {}
    void MusicStop() {}

    // ---- hooks filled by the subsystems ------------------------------------
    void HideInsertObjects();
    void ShowSlideNone();  // the slide view with no slide: the empty board
    void SetSlideEditButtonsVisible(bool b);
    void TimerStop();
    void SetVictorinaControlsVisible(bool v);
    void SetVictorinaControlsPosition();
    void ShowVictorina();
    void ShowSlide(const TSlide& SSlide);
    void LoadTreeView();
    void LoadVictorinaTreeView();
    void SetStatControlsPosition();
    void SetStatControlsVisible(bool b);
    void SetStatColWidth();
    void ShowResults();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;  // FormMouseWheel

private:
    TChartShadow FChartShadow;
    std::unique_ptr<TProgramDialogKit> FDialogKit;
    void CreateControls();
    TGButton* NewToolButton(const char* name);
    // Shows the buttons from top to bottom; a null entry starts a new group.
    void ShowToolSet(const QList<TGButton*>& buttons);
};
