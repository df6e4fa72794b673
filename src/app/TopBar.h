#pragma once
// The window's top bar: the teal strip MenuP, the catalogue button at the
// left, the caption of the mode and the menu button at the right. It follows
// the lesson's mode (the caption, and the catalogue button in the modes that
// have a catalogue) and says when its buttons are clicked.

#include <QObject>

#include "controls/ImageList.h"
#include "controls/Modes.h"

class QLabel;
class QWidget;
class TFilledRect;
class TGButton;

class TTopBar : public QObject {
    Q_OBJECT
public:
    static constexpr int Height = 60;
    // Its controls are children of window.
    explicit TTopBar(QWidget* window);

    // Across the window's width.
    void Place();
    // Above the slide area and the tool column.
    void Raise();
    // The caption of mode m; the catalogue button with its hint in the modes
    // that have a catalogue.
    void EnterMode(TMode m);
    // The drawn pictures of the round buttons (the slide buttons take theirs
    // from here too).
    TImageList* Pictures() { return &FPictures; }

signals:
    void MenuClicked();
    void CatalogueClicked();

private:
    QWidget* FWindow;
    TFilledRect* MenuP = nullptr;
    TGButton* MenuNavigationGB = nullptr;
    QLabel* MenuTextL = nullptr;
    TGButton* MenuGB = nullptr;
    TImageList FPictures{24, 24};
};
