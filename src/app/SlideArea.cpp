/*
 * Creates the slide area's controls as hidden children of the window and lays out the board frame
 * PaintBoxP from the window size, the captions and the lesson's mode. The constructor makes the
 * frame, two word-wrapped captions, two pen buttons and four side buttons. Plug must supply the
 * other parts before FollowResize, ImportFrameSize, ViewMetrics, PlaceSlideBox or ShowSlideBox
 * runs, because those reach the board, chart, audio box, menu, quiz run and slide view through
 * that set. PlaceSlideBox recomputes the frame before fitting an attachment's box into it.
 */
#include "app/SlideArea.h"

#include <QLabel>
#include <QWidget>

#include "app/MainMenu.h"
#include "app/TopBar.h"
#include "attachments/AudioBox.h"
#include "attachments/ChartBox.h"
#include "board/Board.h"
#include "catalogue/SlideView.h"
#include "controls/Colors.h"
#include "controls/Icons.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaRun.h"
#include "session/Lesson.h"
#include "storage/TypesU.h"

namespace {

constexpr int NavButtonSize = 40;  // the round slide buttons at the two sides

// Makes a hidden square button of the given size. The text is only a fallback: when SetThemeIcon
// reports a theme icon, the text is cleared so the button shows just the icon.
TGButton* NewRoundButton(QWidget* window, const char* name, const QString& text, const QString& hint, int size,
                         int radius, const QStringList& icons) {
    auto* b = new TGButton(window);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(size, size);
    b->SetRadius(radius);
    b->SetText(text);
    b->setToolTip(hint);
    if (SetThemeIcon(b, icons)) b->SetText(QString());
    b->hide();
    return b;
}

// Captions wrap, use bold 15 in white on the window background, and start hidden.
QLabel* NewCaption(QWidget* window, const char* name, Qt::Alignment alignment) {
    auto* l = new QLabel(window);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setAlignment(alignment);
    l->setFont(BoldFont(15));
    SetLabelColors(l, clWhite, clWindowBackground, true);
    l->hide();
    return l;
}

}  // namespace

TSlideArea::TSlideArea(QWidget* window, const TLesson& lesson, TImageList* pictures)
    : QObject(window), FWindow(window), FLesson(lesson) {
    setObjectName(QStringLiteral("SlideArea"));
    PaintBoxP = new TFilledRect(window);
    PaintBoxP->setObjectName(QStringLiteral("PaintBoxP"));
    PaintBoxP->SetBrushColor(clWindowBackground);
    PaintBoxP->SetPenColor(clWindowBackground);  // no border: outline equals fill
    PaintBoxP->hide();
    SlideNameL = NewCaption(window, "SlideNameL", Qt::AlignCenter);
    SlideTextAndVariantsL = NewCaption(window, "SlideTextAndVariantsL", Qt::AlignHCenter | Qt::AlignTop);
    const QString pen = QStringLiteral("✎");
    EditNameGB = NewRoundButton(window, "EditSlideNameGB", pen, QString(), 30, 10, {QStringLiteral("edit-rename")});
    EditTextGB = NewRoundButton(window, "EditSlideTextAndVariantsGB", pen, QString(), 30, 10,
                                {QStringLiteral("document-edit")});
    // The slide buttons: the icon theme's pictures, else the drawn ones.
    struct Nav {
        // A reference to the member pointer, so assigning n.b in the loop fills PrevGB, NextGB,
        // SaveGB or CancelGB itself rather than a copy.
        TGButton*& b;
        const char* name;
        const char* hint;
        QStringList icons;
    };
    const Nav nav[] = {
        {PrevGB, "SlidePrevGB", "Предыдущий слайд", {"go-previous"}},
        {NextGB, "SlideNextGB", "Следующий слайд", {"go-next"}},
        {SaveGB, "SlideSaveGB", "Сохранить изменения", {"dialog-ok-apply", "dialog-ok"}},
        {CancelGB, "SlideCancelGB", "Отменить изменения", {"dialog-cancel"}},
    };
    // Drawn pictures are taken in table order starting at index 2: Prev gets 2, Next 3, Save 4 and
    // Cancel 5, so the table order must match the picture list.
    int picture = 2;
    for (const Nav& n : nav) {
        n.b = NewRoundButton(window, n.name, QString(), QString::fromUtf8(n.hint), NavButtonSize, 20, {});
        n.b->SetImages(pictures);
        n.b->SetImageIndex(picture++);
        // The result is not checked because these buttons have no text to clear.
        SetThemeIcon(n.b, n.icons);
    }
}

TSlideViewControls TSlideArea::ViewControls() const {
    return TSlideViewControls{SlideNameL, SlideTextAndVariantsL, EditNameGB, EditTextGB,
                              PrevGB,     NextGB,                SaveGB,     CancelGB};
}

void TSlideArea::FollowResize() {
    // The frame is recomputed from the current window before the board is asked to fit it.
    SetPaintBoxPosition();
    F.Board->ResizeToFrame();
}

void TSlideArea::LeaveMode() { PaintBoxP->hide(); }

void TSlideArea::SetPaintBoxPosition() {
    // isHidden reads the caption's own show state, so it counts even before the window is on
    // screen. A hidden text caption leaves its height to the picture.
    const int T = !SlideTextAndVariantsL->isHidden() ? SlideTextAndVariantsL->height() : 0;
    TSlideViewMetrics m = ViewMetrics();
    // ViewMetrics does not fill the side button widths, so they are taken here from the actual
    // buttons.
    m.PrevButtonWidth = PrevGB->width();
    m.NextButtonWidth = NextGB->width();
    PaintBoxP->setGeometry(PictureFrameRect(m, FLesson.Mode(), SlideNameL->height(), T));
}

QRect TSlideArea::BoardFrame() const { return PaintBoxP->geometry(); }

// Runs from the title caption's top-left, at its width, down to the window's bottom. For example,
// a caption at y 70 in a 900-high window gives a height of 830.
QRect TSlideArea::SlideArea() const {
    const QLabel* l = SlideNameL;
    return QRect(l->x(), l->y(), l->width(), FWindow->height() - l->y());
}

QSize TSlideArea::ImportFrameSize(const TSlide& s) { return F.SlideView->PictureFrameFor(s); }

TSlideViewMetrics TSlideArea::ViewMetrics() const {
    TSlideViewMetrics m;
    m.ClientWidth = FWindow->width();
    m.ClientHeight = FWindow->height();
    m.TopBarHeight = TTopBar::Height;
    m.ToolColumnWidth = TToolColumn::Width;
    m.AnswerStripHeight = F.Victorina->BottomStripHeight();
    return m;
}

// A chart keeps the frame's left edge and size, but its top sits 5 pixels under the top bar and
// title. With a 40-high title that is 60 + 40 + 5 = 105. Music takes the frame unchanged, and
// other codes only move the frame.
void TSlideArea::PlaceSlideBox(int attachment) {
    SetPaintBoxPosition();
    const QRect r = PaintBoxP->geometry();
    if (attachment == tiGraph)
        F.ChartBox->SetGeometry(QRect(r.left(), TTopBar::Height + SlideNameL->height() + 5, r.width(), r.height()));
    if (attachment == tiMusic) F.AudioBox->SetMusicBoxPosition(r);
}

void TSlideArea::ShowSlideBox(int attachment, bool visible) {
    // An image attachment shows or hides the frame and the board together.
    if (attachment == tiImage) {
        PaintBoxP->setVisible(visible);
        F.Board->SetShown(visible);
    }
    if (attachment == tiMusic) F.AudioBox->SetMusicBoxVisible(visible);
    if (attachment == tiGraph) {
        F.ChartBox->SetVisible(visible);
        // Hiding a chart ends here; the stacking and shading steps apply only when it appears.
        if (!visible) return;
        // Behind the captions and buttons around it, in its normal colours,
        // or tinted under the dimming layer of an open panel.
        F.ChartBox->Lower();
        F.ChartBox->Shadow(false);
        if (F.Menu->Dimmed()) F.Menu->SetShadowVisible(true);
    }
}
