#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/Dimmer.h"
#include "controls/MenuLayer.h"
#include "session/SlideSession.h"
#include "controls/ImageList.h"
#include "controls/Modes.h"

class QLabel;
class TLesson;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TGButton;

// Menu panel movement.
enum TMenuAnimation : int {
    amNone = 0,
    amShow = 1,
    amHide = 2,
};

// What the menu panel needs from the window it sits in. The main window
// implements it; the menu never sees the window's own class.
class TMainMenuHost {
public:
    virtual ~TMainMenuHost() = default;

    // Before an entry switches mode or user: a slide being made or edited
    // is settled; false when the user chose to stay with it (nothing changes).
    virtual bool SettleSlideWork() = 0;
    // Darkens (true) or restores the controls on screen that tint their own
    // colours under the dimming layer (the chart, the results grid).
    virtual void TintSelfTinted(bool dark) = 0;
};

// What a menu entry does: the mode and user type it switches to and the
// operation it runs afterwards (empty: none). Each entry carries a copy.
struct TMenuNodeData {
    std::function<void()> Run;
    TMode Mode = mNone;
    TUserType UserType = utNone;
};
Q_DECLARE_METATYPE(TMenuNodeData)

// The dimming layer: black at opacity 200 of 255 over the whole client area.
// Controls that tint their own colours while it is up are left uncovered, so
// nothing is darkened twice. A click on it closes the open panel.
class TShadowLayer : public QWidget {
    Q_OBJECT
public:
    explicit TShadowLayer(QWidget* parent);
    // Controls that darken themselves: the layer leaves them out while they are visible.
    void SetSelfTinted(const QList<QWidget*>& widgets);
    // Covers the whole client area, leaving out the self-tinted controls
    // where they show.
    void Cover();
    // The parts of the self-tinted controls that show, in window coordinates.
    QRegion UncoveredRegion() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> FSelfTinted;
};

// The main menu panel at the right edge of the window and the mechanics that
// every panel over the dimming layer shares (show, hide, slide, pin on
// resize). The window owns one: the panel and the layer are its children.
// Its layer is the window's dimming (TDimmer) for the dialogs and the chart.
class TMainMenu : public QObject, public TMenuLayer, public TDimmer {
    Q_OBJECT
public:
    // session: the slide session, whose audio box and quiz run the menu button
    // stops and interrupts.
    // lesson: the mode and user the entries are built for and switch.
    TMainMenu(QWidget* window, TMainMenuHost& host, TLesson& lesson, TSlideSession& session);
    ~TMainMenu() override;

    // The subsystems' view of the panels.
    void HideMenuNow() override { MenuHide(false); }
    void ShowLeftPanelNow(QWidget* panel) override { MenuShow(panel, false, false); }
    bool Dimmed() const override;
    // A modal window's dimming (DimForModal).
    void Dim(bool on) override { DimForModal(on); }

    // Panels appear and disappear at once; modal dialogs dim the window too.
    static constexpr bool ShadowAnimated = false;
    static constexpr bool ShadowDialogBackground = true;
    static constexpr int SlideStep = 20;

    TShadowLayer* ShadowBGRA = nullptr;
    QWidget* MainMenuPanel = nullptr;
    QWidget* MainMenuTopP = nullptr;
    TGButton* MainMemuBackGB = nullptr;
    QTreeWidget* MenuTV = nullptr;
    // The catalogue panel, once the catalogue sets it (opened at the left edge).
    QWidget* NavidationMenuPanel = nullptr;

    TImageList MenuIL{20, 20};         // menu entries
    TImageList UsersIL{80, 80};        // the user box

    TMenuAnimation MenuAnimationMode = amNone;
    QWidget* MenuPanel = nullptr;  // the panel open or moving
    QTimer* MenuAnimTimer = nullptr;  // the slide's steps

    // The user box at the top of the panel: who is logged in.
    QLabel* UserTypeL = nullptr;
    QLabel* UserI = nullptr;
    QLabel* UserNameL = nullptr;

    // The entries for the lesson's mode and user (the lesson's Entered).
    void MenuCreate();
    // The user box for the lesson's user (the lesson's UserChanged).
    void ShowUser();
    void AddMenuItem(const QString& MText, const std::function<void()>& MRun, int MImageIndex, TMode MMode,
                     TUserType MUserType);
    void MenuDestroy();
    void MenuShow(QWidget* pan, bool animated, bool right);
    void MenuHide(bool animated);
    void MenuAnimTimerTimer();
    // Shows or hides the dimming layer; it stays while a modal window dims
    // the window (DimForModal).
    void SetShadowVisible(bool Shadow);
    // The dimming of a modal window: on when it opens, off when it closes.
    // Nested modal windows keep the window dimmed until the last one closes,
    // and an open panel keeps its own dimming.
    void DimForModal(bool on);
    // While the layer is up, it and the open panel stay above every other
    // control of the window: a control raised or made beneath them (a slide
    // shown under the open catalogue) goes back under them at once.
    void KeepOverlaysOnTop();
    // Pins the open panel again to its side with the full client height.
    void PinMenuPanel();

    // Event handlers.
    void MenuGBClick();
    void MainMemuBackGBClick() { MenuHide(false); }
    void ShadowBGRAClick() { MenuHide(false); }
    void MenuTVMouseMove(int Y);
    void MenuTVMouseDown(int Y);

    // The entry whose row has top < Y < bottom (viewport coordinates), else none.
    QTreeWidgetItem* EntryAt(int Y) const;
    // The entry's data; none for no entry.
    static std::optional<TMenuNodeData> Data(const QTreeWidgetItem* item);

signals:
    // The entries that open a dialog or close the program, said once the
    // entry's mode and user are switched; the window connects them.
    void TeacherLoginChosen();
    void StudentLoginChosen();
    void TeacherAddChosen();
    void TeacherEditChosen();
    void StudentAddChosen();
    void StudentEditChosen();
    void ImportPackageChosen();
    void ExportPackageChosen();
    void CloseProgramChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int Side(const QWidget* pan);
    // Watches the window's controls for being raised or added while the
    // layer is up.
    void WatchStacking(bool on);
    QWidget* FWindow;
    TMainMenuHost& FHost;
    TLesson& FLesson;
    TSlideSession& FSession;
    int FModalDimming = 0;  // modal windows open that dim the window
    bool FWatching = false;
    bool FRestacking = false;
};
