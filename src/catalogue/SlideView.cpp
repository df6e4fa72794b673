/*
 * Turns a slide record into the main window's slide view. Free functions build the caption and
 * text strings and work out label spans and frame rectangles from TSlideViewMetrics without
 * touching any widget; TSlideView applies them to the host's labels and buttons. ShowSlide first
 * hides or stops whatever a previous slide left, then fits the caption and text labels before the
 * attachment's box is placed, because the host places boxes against the labels as they stand.
 * After that come the tool set and, in management modes, the navigation buttons. PictureFrameFor
 * measures the same layout by swapping label texts for a moment, and Relayout reruns ShowSlide or
 * ReplaceSlide depending on whether the session is working.
 */
#include "catalogue/SlideView.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QWidget>

#include "catalogue/CatalogueLogic.h"
#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/Rounding.h"
#include "controls/Theme.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"

namespace {

// Separates the caption from its counter line and the slide text from the variant lines; the label
// wraps further by width on its own.
const QString LineBreak = QStringLiteral("\n");
// The label's width fixed, its height following the wrapped text.
void FitLabel(QLabel* l, int left, int width) {
    // Setting the same minimum and maximum width makes heightForWidth answer for exactly that
    // width; the height never drops below LabelMinHeight (30), so a one-line label still takes 30
    // pixels.
    l->setMinimumWidth(width);
    l->setMaximumWidth(width);
    const int h = std::max(TSlideView::LabelMinHeight, l->heightForWidth(width));
    // The current top is kept: ShowSlideCaption moves the label before fitting it,
    // ShowSlideTextAndVariants after, since its top depends on the fitted height.
    l->setGeometry(left, l->y(), width, h);
}

}  // namespace

// ---- texts and geometry ----------------------------------------------------------------

QString IndexToChar(int index) {
    // Index 3 gives 'A'+2, "C. "; 0 or 6 give an empty string, so such a line would carry no
    // letter.
    if (index < 1 || index > 5) return QString();
    return QString(QLatin1Char(char('A' + index - 1))) + QStringLiteral(". ");
}

QString SlideCaptionText(const TSlide& s, const TCaptionContext& c) {
    // Tema "Maths", empty Podtema, Name "Fractions" gives "Maths / Fractions"; an empty subtopic
    // adds no separator.
    QString capt = s.Tema;
    if (!s.Podtema.isEmpty()) capt += QStringLiteral(" / ") + s.Podtema;
    capt += QStringLiteral(" / ") + s.Name;
    const bool quiz = s.SlideType == stVictorina;
    // The list counter is added only when viewing; ListIndex is zero-based, so entry 0 of 12 reads
    // "1 / 12".
    if (IsManagementMode(c.Mode)) {
        if (c.MakingOrEditing) {
            capt = (quiz ? QStringLiteral("Предпросмотр вопроса викторины: ")
                         : QStringLiteral("Предпросмотр слайда демонстрации: ")) +
                   capt;
        } else {
            capt = (quiz ? QStringLiteral("Просмотр вопроса викторины: ")
                         : QStringLiteral("Просмотр слайда демонстрации: ")) +
                   capt + LineBreak + QString::number(c.ListIndex + 1) + QStringLiteral(" / ") +
                   QString::number(c.ListCount);
        }
    }
    // Checked apart from the management branch, so the quiz counter depends only on the student
    // quiz mode.
    if (c.Mode == mStudentVictorina)
        capt += LineBreak + QString::number(c.VictorinaIndex + 1) + QStringLiteral(" / ") +
                QString::number(c.VictorinaCount);
    return capt;
}

QString SlideTextAndVariantsText(const TSlide& s, TMode mode, bool makingOrEditing) {
    QString tex = s.Text;
    if (makingOrEditing && tex.isEmpty()) tex = QStringLiteral(" ");
    if (s.SlideType != stVictorina) return tex;
    QString vars;
    // Variants and GoodAnswer are read at 1..VariantCount, never at 0. Letters follow position,
    // not the count of filled variants: filled variants 1 and 3 read "A. " and "C. ".
    for (int i = 1; i <= TSlide::VariantCount; ++i) {
        if (s.Variants[i].isEmpty()) continue;
        if (!vars.isEmpty()) vars += LineBreak;
        // The "> " marker appears only in mTeacherVictorina.
        if (s.GoodAnswer[i] && mode == mTeacherVictorina) vars += QStringLiteral("> ");
        vars += IndexToChar(i) + s.Variants[i];
    }
    // For a quiz slide the line break is always added, so the result is never empty and the label
    // is shown.
    return tex + LineBreak + vars;
}

TLabelSpan SlideCaptionSpan(const TSlideViewMetrics& m, TMode mode) {
    // Student quiz: 10-pixel margins, since no tool column or side buttons show. Otherwise, with
    // ClientWidth 1000, tool column 60 and side buttons 40 each, left is 120 and width 820; the
    // text span keeps 5 instead of 20 on the right, so it is 835.
    if (mode == mStudentVictorina) return {10, m.ClientWidth - 20};
    const int left = m.ToolColumnWidth + m.PrevButtonWidth + 20;
    return {left, m.ClientWidth - left - m.NextButtonWidth - 20};
}

TLabelSpan SlideTextSpan(const TSlideViewMetrics& m, TMode mode) {
    if (mode == mStudentVictorina) return {10, m.ClientWidth - 20};
    const int left = m.ToolColumnWidth + m.PrevButtonWidth + 20;
    return {left, m.ClientWidth - left - m.NextButtonWidth - 5};
}

int SlideTextTop(const TSlideViewMetrics& m, TMode mode, int labelHeight) {
    // The text label sits at the bottom: 5 pixels above the answer strip in student quiz,
    // otherwise 10 above the bottom; height 700 and a 60-high label give top 630.
    if (mode == mStudentVictorina) return m.ClientHeight - labelHeight - m.AnswerStripHeight - 5;
    return m.ClientHeight - labelHeight - 10;
}

QRect PictureFrameRect(const TSlideViewMetrics& m, TMode mode, int captionHeight, int textHeight) {
    const int H = m.TopBarHeight, N = captionHeight, T = textHeight;
    const int W = m.ClientWidth, Ht = m.ClientHeight;
    // Free drawing ignores the labels. Otherwise, with TopBarHeight 40, caption 30, text 60 and
    // ClientHeight 700, the frame starts at 80 and is 550 high.
    if (mode == mPaint) return QRect(m.ToolColumnWidth, H, W - m.ToolColumnWidth, Ht - H);
    if (mode == mStudentVictorina) return QRect(10, H + N + 10, W - 20, Ht - H - N - m.AnswerStripHeight - 20 - T);
    const int left = m.ToolColumnWidth + 10 + m.PrevButtonWidth + 10;
    return QRect(left, H + N + 10, W - left - m.NextButtonWidth - 20, Ht - H - N - 20 - T);
}

QRect EditButtonRect(const QRect& label, QSize button) {
    // A 201-wide label and a 100-wide button give 50.5, rounded half to even to 50; a button wider
    // than the label gets a negative offset.
    const int left = label.left() + RoundHalfEven((label.width() - button.width()) * 0.5);
    return QRect(QPoint(left, label.top()), button);
}

// ---- the slide view ---------------------------------------------------------------------

TSlideView::TSlideView(TSlideViewHost& host, const TLesson& lesson, TSlideSession& session,
                       const TSlideViewControls& controls, TToolColumn& column, const TSlideToolSets& tools,
                       QObject* parent)
    : QObject(parent),
      FHost(host),
      FLesson(lesson),
      FSession(session),
      FControls(controls),
      FColumn(column),
      FTools(tools) {
    setObjectName(QStringLiteral("SlideView"));
}

TSlideViewMetrics TSlideView::Metrics() const {
    TSlideViewMetrics m = FHost.ViewMetrics();
    // The side buttons' widths come from the widgets themselves, since the host's metrics do not
    // carry them.
    m.PrevButtonWidth = FControls.SlidePrevGB->width();
    m.NextButtonWidth = FControls.SlideNextGB->width();
    return m;
}

void TSlideView::ShowNavButtons(TNavButton left, TNavButton right) {
    const TSlideViewControls& c = FControls;
    // None maps to nullptr, leaving that side empty.
    const auto button = [&c](TNavButton b) -> QWidget* {
        switch (b) {
            case TNavButton::Prev:
                return c.SlidePrevGB;
            case TNavButton::Next:
                return c.SlideNextGB;
            case TNavButton::Save:
                return c.SlideSaveGB;
            case TNavButton::Cancel:
                return c.SlideCancelGB;
            default:
                return nullptr;
        }
    };
    for (QWidget* b : {c.SlidePrevGB, c.SlideSaveGB, c.SlideNextGB, c.SlideCancelGB}) b->hide();
    // The buttons last shown on each side keep their places on a resize.
    if (QWidget* b = button(left)) {
        FNavLeft = b;
        b->show();
    }
    if (QWidget* b = button(right)) {
        FNavRight = b;
        b->show();
    }
    PlaceNavButtons();
}

void TSlideView::PlaceNavButtons() {
    const TSlideViewMetrics m = Metrics();
    // The slide area below the top bar, without the answer strip in student quiz; ClientHeight
    // 700, TopBarHeight 40 and a 60-high button give y 340.
    int h = m.ClientHeight - m.TopBarHeight;
    if (FLesson.Mode() == mStudentVictorina) h -= m.AnswerStripHeight;
    if (FNavLeft) FNavLeft->move(m.ToolColumnWidth + 10, (h - FNavLeft->height()) / 2 + m.TopBarHeight);
    if (FNavRight)
        FNavRight->move(m.ClientWidth - FNavRight->width() - 10, (h - FNavRight->height()) / 2 + m.TopBarHeight);
}

void TSlideView::LeaveMode() {
    ShowNavButtons(TNavButton::None, TNavButton::None);
    SetSlideEditButtonsVisible(false);
    FControls.SlideNameL->hide();
    FControls.SlideTextAndVariantsL->hide();
}

void TSlideView::ShowTools(int attachment) {
    // Any other attachment value maps to no tool set, and nothing is shown.
    TToolSet* set = attachment == tiImage   ? FTools.Image
                    : attachment == tiGraph ? FTools.Chart
                    : attachment == tiMusic ? FTools.Music
                                            : nullptr;
    if (set) set->ShowTools(*this);
}

// Apart from the free board, only ShowSlideCaption shows this label, and ShowSlide and LeaveMode
// hide it first.
bool TSlideView::SlideOnScreen() const { return FLesson.Mode() == mPaint || !FControls.SlideNameL->isHidden(); }

void TSlideView::SaveToFile() {
    if (!SlideOnScreen()) return;
    // The free board saves its picture only; a slide saves what is on screen,
    // the slide being made while one is made.
    const int ti = FLesson.Mode() == mPaint ? tiImage : FSession.OnScreen().TypeInteraktiv;
    if (ti == tiImage && FTools.Board) FTools.Board->SaveToFile();
    if (ti == tiGraph) FSession.SaveChartPicture();
    if (ti == tiMusic) FSession.SaveAudioCopy();
}

void TSlideView::Print() {
    if (SlideOnScreen() && FTools.Board) FTools.Board->Print();
}

bool TSlideView::MakingOrEditing() const { return FSession.Working(); }

bool TSlideView::ManagementMode() const { return IsManagementMode(FLesson.Mode()); }

void TSlideView::ShowSlide(const TSlide* SSlide) {
    const TMode mode = FLesson.Mode();
    // Everything a previous slide may have left is stopped or hidden first, so moving from a music
    // slide to a picture slide leaves no track playing and no audio box shown.
    FSession.Ports().Audio->MusicStop();
    FColumn.Hide();
    FSession.Ports().Board->SettleObjects();
    ShowNavButtons(TNavButton::None, TNavButton::None);
    FSession.Ports().Quiz->ShowVictorinaControls(false);
    SetSlideEditButtonsVisible(false);
    FHost.ShowSlideBox(tiGraph, false);
    FHost.ShowSlideBox(tiMusic, false);
    FHost.ShowSlideBox(tiImage, false);
    FControls.SlideNameL->hide();
    FControls.SlideTextAndVariantsL->hide();

    // Without a slide, only free drawing shows something: a reset board with the image tools.
    if (!SSlide) {
        if (mode == mPaint) {
            ShowTools(tiImage);
            FHost.PlaceSlideBox(tiImage);
            FHost.ShowSlideBox(tiImage, true);
            FSession.Ports().Board->Reset();
        }
        return;
    }
    // The record may be one the host reloads while this runs; work on a copy.
    const TSlide s = *SSlide;
    if (mode == mStudentVictorina) FSession.Ports().Quiz->ShowVictorinaControls(true);
    FColumn.Place();
    // Caption and text are fitted before any PlaceSlideBox call, since the host places the boxes
    // between them.
    ShowSlideCaption(s);
    ShowSlideTextAndVariants(s);
    if (mode == mStudentVictorina) FSession.Ports().Quiz->SetVictorinaVariantButtonsPosition();

    const bool management = IsManagementMode(mode);
    // FileName "/x/s1" gives "/x/s1.jpg", but only when FileName is not empty and that path is an
    // existing regular file; otherwise the result is empty.
    const auto attachment = [&s](const char* suffix) {
        const QString path = s.FileName + QLatin1String(suffix);
        return !s.FileName.isEmpty() && QFileInfo(path).isFile() ? path : QString();
    };
    switch (s.TypeInteraktiv) {
        case tiImage: {
            FHost.PlaceSlideBox(tiImage);
            FHost.ShowSlideBox(tiImage, true);
            FSession.Ports().Board->Reset();
            if (management) ShowTools(tiImage);
            const QString pic = attachment(".jpg");
            // A board squeezed to zero height, or one without a picture file, stays blank after
            // Reset.
            if (FSession.Ports().Board->Height() > 0 && !pic.isEmpty()) FSession.Ports().Board->LoadPicture(pic);
            break;
        }
        case tiGraph:
            FHost.PlaceSlideBox(tiGraph);
            FHost.ShowSlideBox(tiGraph, true);
            if (management) ShowTools(tiGraph);
            // A slide without a table file shows an empty chart; a table that
            // cannot be read shows what was read of it.
            FSession.Ports().Chart->ShowTable(s.FileName, s.Name);
            break;
        case tiMusic:
            FHost.PlaceSlideBox(tiMusic);
            FHost.ShowSlideBox(tiMusic, true);
            if (management) ShowTools(tiMusic);
            FSession.Ports().Audio->LoadMP3(attachment(".mp3"));
            break;
        default:
            break;
    }
    if (management) ShowNavigation();
}

void TSlideView::ShowNavigation() {
    // While working: Save on the left, Cancel on the right, edit buttons shown. Otherwise index 0
    // of 3 shows only Next, index 2 of 3 only Prev, and index -1 neither.
    if (MakingOrEditing()) {
        ShowNavButtons(TNavButton::Save, TNavButton::Cancel);
        SetSlideEditButtonsVisible(true);
        return;
    }
    const int index = FSession.Ports().List->ListIndex();
    const int count = FSession.Ports().List->ListCount();
    ShowNavButtons(index >= 1 ? TNavButton::Prev : TNavButton::None,
                         index >= 0 && index < count - 1 ? TNavButton::Next : TNavButton::None);
    SetSlideEditButtonsVisible(false);
}

void TSlideView::ShowSlideCaption(const TSlide& SSlide) {
    const TMode mode = FLesson.Mode();
    TCaptionContext c;
    c.Mode = mode;
    c.MakingOrEditing = MakingOrEditing();
    // Otherwise ListIndex and ListCount keep their defaults, which SlideCaptionText does not read
    // then.
    if (IsManagementMode(mode) && !c.MakingOrEditing) {
        c.ListIndex = FSession.Ports().List->ListIndex();
        c.ListCount = FSession.Ports().List->ListCount();
    }
    if (mode == mStudentVictorina) {
        c.VictorinaIndex = FSession.Ports().Quiz->QuestionIndex();
        c.VictorinaCount = FSession.Ports().Quiz->QuestionCount();
    }
    QLabel* l = FControls.SlideNameL;
    const QString capt = SlideCaptionText(SSlide, c);
    SetLabelColors(l, clWhite, clWindowBackground, true);
    l->setText(capt);
    if (capt.isEmpty()) return;
    const TSlideViewMetrics m = Metrics();
    const TLabelSpan span = SlideCaptionSpan(m, mode);
    // The caption's top is TopBarHeight+5; PictureFrameRect starts the frame 10 below its height.
    l->move(span.Left, m.TopBarHeight + 5);
    FitLabel(l, span.Left, span.Width);
    l->show();
    l->raise();
}

void TSlideView::ShowSlideTextAndVariants(const TSlide& SSlide) {
    const TMode mode = FLesson.Mode();
    QLabel* l = FControls.SlideTextAndVariantsL;
    SetLabelColors(l, clWhite, clWindowBackground, true);
    l->setText(SlideTextAndVariantsText(SSlide, mode, MakingOrEditing()));
    if (SSlide.SlideType == stVictorina) {
        for (int i = 1; i <= TSlide::VariantCount; ++i)
            FSession.Ports().Quiz->SetVictorinaVariantButton(i, mode == mStudentVictorina && !SSlide.Variants[i].isEmpty());
        if (mode == mStudentVictorina) FSession.Ports().Quiz->ShowVictorinaAnswerState();
    }
    // An empty text takes no room; PictureFrameFor counts height 0 for it too.
    if (l->text().isEmpty()) {
        l->hide();
        return;
    }
    const TSlideViewMetrics m = Metrics();
    const TLabelSpan span = SlideTextSpan(m, mode);
    FitLabel(l, span.Left, span.Width);
    // The top comes from the height FitLabel just set, hence fitting before moving.
    l->move(span.Left, SlideTextTop(m, mode, l->height()));
    l->show();
    l->raise();
}

namespace {

// The height label would take with text at width (FitLabel's), its own text
// put back at once.
int LabelHeightFor(QLabel* l, const QString& text, int width) {
    const QString own = l->text();
    const bool updates = l->updatesEnabled();
    // Repaints are held off while the text is swapped, and the earlier updates state is restored
    // rather than forced on.
    l->setUpdatesEnabled(false);
    l->setText(text);
    const int h = std::max(TSlideView::LabelMinHeight, l->heightForWidth(width));
    l->setText(own);
    l->setUpdatesEnabled(updates);
    return h;
}

}  // namespace

QSize TSlideView::PictureFrameFor(const TSlide& s) const {
    const TMode mode = FLesson.Mode();
    const TSlideViewMetrics m = Metrics();
    TCaptionContext c;
    c.Mode = mode;
    // The caption is measured with MakingOrEditing left false and the quiz counter at its
    // defaults.
    if (IsManagementMode(mode)) {
        c.ListIndex = FSession.Ports().List->ListIndex();
        c.ListCount = FSession.Ports().List->ListCount();
    }
    const int caption = LabelHeightFor(FControls.SlideNameL, SlideCaptionText(s, c), SlideCaptionSpan(m, mode).Width);
    // Passing false means an empty demonstration text counts as height 0, even while editing.
    const QString text = SlideTextAndVariantsText(s, mode, false);
    const int textHeight =
        text.isEmpty() ? 0 : LabelHeightFor(FControls.SlideTextAndVariantsL, text, SlideTextSpan(m, mode).Width);
    return PictureFrameRect(m, mode, caption, textHeight).size();
}

void TSlideView::SetSlideEditButtonsVisible(bool b) {
    QWidget* name = FControls.EditSlideNameGB;
    QWidget* text = FControls.EditSlideTextAndVariantsGB;
    if (!b) {
        name->hide();
        text->hide();
        return;
    }
    // Centred over the labels' current geometry, so the labels must already be placed;
    // ShowNavigation runs after them.
    name->setGeometry(EditButtonRect(FControls.SlideNameL->geometry(), name->size()));
    text->setGeometry(EditButtonRect(FControls.SlideTextAndVariantsL->geometry(), text->size()));
    for (QWidget* w : {name, text}) {
        w->show();
        w->raise();
    }
}

void TSlideView::ReplaceSlide(const TSlide& s) {
    ShowSlideCaption(s);
    ShowSlideTextAndVariants(s);
    switch (s.TypeInteraktiv) {
        case tiImage: {
            // The board's picture is taken before Reset and put back, so the drawing being made
            // survives the new frame size.
            const QImage picture = FSession.Ports().Board->Picture();
            FHost.PlaceSlideBox(tiImage);
            FSession.Ports().Board->Reset();
            FSession.Ports().Board->PutPicture(picture);
            break;
        }
        case tiGraph:
        case tiMusic:
            // Chart and audio are only placed again; their content stays as it is.
            FHost.PlaceSlideBox(s.TypeInteraktiv);
            break;
        default:
            break;
    }
    if (ManagementMode()) ShowNavigation();
}

void TSlideView::Relayout() {
    // With the caption hidden there is no slide to lay out again, the free board included.
    if (FControls.SlideNameL->isHidden()) return;
    if (ManagementMode() && MakingOrEditing()) {
        // A slide being made or edited keeps its unsaved work through ReplaceSlide; a viewed slide
        // is reloaded from its files by ShowSlide.
        ReplaceSlide(FSession.OnScreen());
        return;
    }
    ShowSlide(&FSession.OnScreen());
}

