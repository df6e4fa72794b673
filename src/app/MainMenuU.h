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

#include "controls/MenuLayer.h"
#include "controls/ImageList.h"
#include "controls/Modes.h"

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class TGButton;
class TMainF;

// Menu panel movement.
enum TMenuAnimation : int {
    amNone = 0,
    amShow = 1,
    amHide = 2,
};

// What a menu entry does: the mode and user type it switches to and the
// action it runs by name afterwards (empty: none). Each entry carries a copy.
struct TMenuNodeData {
    QString Action;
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
// resize). The window owns one.
class TMainMenu : public QObject, public TMenuLayer {
    Q_OBJECT
public:
    explicit TMainMenu(TMainF* main);
    ~TMainMenu() override;

    // The subsystems' view of the panels.
    void HideMenuNow() override { MenuHide(false); }
    void ShowLeftPanelNow(QWidget* panel) override { MenuShow(panel, false, false); }
    bool Dimmed() const override;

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

    // Hooks into the quiz and the audio player (set by the window; tests may
    // replace them).
    std::function<bool()> VictorinaRunning;
    std::function<void()> EndVictorina;
    std::function<bool()> MusicPlaying;
    std::function<void()> MusicStop;

    void MenuCreate();
    void AddMenuItem(const QString& MText, const QString& MFormShowName, int MImageIndex, TMode MMode,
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
    // Runs an action by its name (exact, case-sensitive); false for an unknown name.
    bool RunAction(const QString& action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int Side(const QWidget* pan);
    // Watches the window's controls for being raised or added while the
    // layer is up.
    void WatchStacking(bool on);
    TMainF* FMain;
    int FModalDimming = 0;  // modal windows open that dim the window
    bool FWatching = false;
    bool FRestacking = false;
};
