#pragma once

#include <QDialog>

#include "controls/DialogLook.h"
#include "controls/ImageList.h"

class QLabel;
class QTreeWidget;
class TGButton;

// The slide kind dialog: which attachment a new slide gets, a picture, a chart
// or an audio track. Shown through the dialog kit's ShowModalForm; the caller
// reads TIIndex after OK and gives the new slide TIIndex + 1 as its
// attachment type.
class TSlideSelectTypeF : public TFormDialog {
    Q_OBJECT
public:
    explicit TSlideSelectTypeF(QWidget* parent = nullptr);

    QLabel* TypeInteractivL = nullptr;
    QTreeWidget* TypeInteractivTV = nullptr;
    TGButton* OKGB = nullptr;
    TGButton* CancelGB = nullptr;
    TImageList TypeInteractivIL{24, 24};
    // The chosen entry: 0 picture, 1 chart, 2 audio.
    int TIIndex = 0;

    // Shows the dialog through the dialog kit over the dimming layer; the
    // modal result (OK 1, Cancel 2).
    int Execute();

    void FormShow() override;
    void TypeInteractivTVChange();
    void TypeInteractivTVDblClick();
    void TypeInteractivTVMouseMove() {}
    void OKGBClick();
    void CancelGBClick();

};
