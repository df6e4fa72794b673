#pragma once

#include <QDialog>

#include "controls/DialogLook.h"
#include "board/BoardTypes.h"

class QLabel;
class QLineEdit;
class TGButton;

// The pen-size dialog: a value 1..100 with minus and plus buttons.
class TSetToolSizeF : public TFormDialog {
    Q_OBJECT
public:
    // tool: the board's tool state, read when the dialog shows.
    explicit TSetToolSizeF(const TPaintTool* tool, QWidget* parent = nullptr);

    QLabel* ToolSizeL = nullptr;
    TGButton* ToolSizeDownGB = nullptr;
    QLineEdit* ToolSizeE = nullptr;
    TGButton* ToolSizeUpGB = nullptr;
    TGButton* OKGB = nullptr;
    TGButton* CancelGB = nullptr;

    // The value held by the edit.
    int Tag() const { return FTag; }

    void FormShow() override;
    void ToolSizeDownGBClick();
    void ToolSizeUpGBClick();
    void ToolSizeEChange();
    void ToolSizeEMouseWheel(int WheelDelta);
    void ToolSizeEKeyPress(QChar Key);
    void OKGBClick();
    void CancelGBClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SetTag(int v);
    const TPaintTool* FTool;
    int FTag = 0;
};
