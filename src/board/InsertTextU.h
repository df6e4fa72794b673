#pragma once

#include <QDialog>
#include <QStringList>

#include "controls/DialogLook.h"
#include "board/BoardTypes.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGButton;

// The text dialog of a placed text. It keeps its settings between uses.
class TInsertTextF : public TFormDialog {
    Q_OBJECT
public:
    explicit TInsertTextF(QWidget* parent = nullptr);

    QLabel* TextL = nullptr;
    QPlainTextEdit* TextM = nullptr;
    TGButton* TextBoldGB = nullptr;
    TGButton* TextItalicGB = nullptr;
    TGButton* TextUnderlineGB = nullptr;
    TGButton* TextSizeDownGB = nullptr;
    QLineEdit* TextSizeE = nullptr;
    TGButton* TextSizeUpGB = nullptr;
    TGButton* TransparentGB = nullptr;
    QWidget* ColorP = nullptr;
    TGButton* OKGB = nullptr;
    TGButton* CancelGB = nullptr;

    // Font size in points, held by the size edit.
    int TextSize() const { return FTag; }
    void SetTextSize(int v);
    // The background colour of the text (the colour of ColorP).
    TColor BackgroundColor() const { return FColor; }
    void SetBackgroundColor(TColor c);
    // The text lines.
    QStringList Lines() const;

    void FormShow() override;
    void OKGBClick();
    void CancelGBClick();
    void ColorPClick();
    void TextSizeDownGBClick();
    void TextSizeUpGBClick();
    void TextSizeEChange();
    void TextSizeEMouseWheel(int WheelDelta);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int FTag = 12;
    TColor FColor = clGreen;
};
