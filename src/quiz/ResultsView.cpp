/*
 * Builds and runs the teacher's results screen: a caption label, the statistics grid, the analysis
 * and attempt review views and five tool buttons. All of them are placed in the host's results
 * area. Table holds the rows the grid paints from, and FResults holds the loaded results that
 * Table is filled from. A change reaches the screen only through Table.ShowResults followed by
 * StatSG->Refresh, so every handler keeps that order. While the grid or the analysis is visible, a
 * timer polls storage through UpdateResults and F5 rereads everything; both keep the view, the
 * selected row and the scroll position. Saving and printing act on whichever part is on screen.
 */
#include "quiz/ResultsView.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "controls/DialogKit.h"
#include "controls/gbutton.h"
#include "controls/MenuLayer.h"
#include "controls/TextPaint.h"
#include "controls/Theme.h"
#include "quiz/AnalysisView.h"
#include "quiz/AttemptReviewView.h"
#include "quiz/GridPrint.h"
#include "quiz/StatGrid.h"
#include "session/Lesson.h"
#include "quiz/StatXlsx.h"
#include "storage/StorageError.h"

// Two separate RunStorageAction calls, so refreshing the student registry and loading the
// teacher's results each run under their own storage action.
void TResultsView::ReloadResults() {
    RunStorageAction([this] { FStudents.Refresh(); });
    RunStorageAction([this] {
        FResults.LoadVictorinaResults(FStudents, FTeachers.GetIdByName(FLesson.TeacherName()));
    });
}

bool TResultsView::UpdateResults() {
    bool changed = false;
    try {
        // Names are resolved again only when the registry reports a change.
        if (FStudents.Refresh()) changed = FResults.ResolveStudents(FStudents);
        // The update call stands left of ||, so it runs even when resolving already changed
        // something; with the operands swapped it would be skipped.
        changed = FResults.UpdateVictorinaResults(FStudents, FTeachers.GetIdByName(FLesson.TeacherName())) ||
                  changed;
    } catch (const TStorageError&) {
        // Said when the teacher reads the results again (F5, entering the mode).
    }
    // After a throw this is whatever was set before it, so a change made by ResolveStudents is
    // still reported.
    return changed;
}

TResultsView::TResultsView(TResultsHost& host, TLesson& lesson, TMenuLayer& layer, TToolColumn& column,
                           QWidget* window)
    : QObject(window),
      FHost(host),
      FLesson(lesson),
      FLayer(layer),
      FColumn(column),
      FWindow(window),
      FTeachers(lesson.Teachers()),
      FStudents(lesson.Students()) {
    setObjectName(QStringLiteral("ResultsView"));
    // b is a reference to the member pointer, so the loop below stores each new button straight
    // into FStatGB, FAnalysisGB and the rest.
    struct ToolButton {
        TGButton*& b;
        const char* name;
        const char* glyph;
        const char* hint;
        QStringList icons;
        void (TResultsView::*handler)();
    };
    const ToolButton tools[] = {
        {FStatGB, "ToolStatGB", "Σ", "Статистика по результатам викторин", {"view-statistics"},
         &TResultsView::ToolStatGBClick},
        {FAnalysisGB, "ToolAnalysisGB", "?", "Анализ вопросов", {"office-chart-bar-percentage", "office-chart-bar-stacked"},
         &TResultsView::ToolAnalysisGBClick},
        {FDeleteGB, "ToolResultDeleteGB", "✖", "Удалить результат викторины", {"edit-delete"},
         &TResultsView::ToolResultDeleteGBClick},
        {FResultGB, "ToolResultGB", "▦", "Результаты викторин", {"table", "view-list-details"},
         &TResultsView::ToolResultGBClick},
        {FAnswersGB, "ToolAnswersGB", "✔", "Ответы ученика", {"answer-correct", "document-preview"},
         &TResultsView::ToolAnswersGBClick},
    };
    // Buttons are made in the order of tools; which of them show, and where, is decided later by
    // the Show*Tools sets.
    for (const ToolButton& t : tools) {
        t.b = column.NewButton(t.name, QString::fromUtf8(t.glyph), QString::fromUtf8(t.hint), t.icons);
        connect(t.b, &TGButton::clicked, this, t.handler);
    }
    StatL = new QLabel(window);
    StatL->setObjectName(QStringLiteral("StatL"));
    StatL->setAlignment(Qt::AlignCenter);
    StatL->setFont(BoldFont(15));
    SetLabelColors(StatL, clWhite, clWindowBackground, true);
    StatL->hide();
    // The grid paints straight from Table, so Table must be filled before StatSG->Refresh is
    // called.
    StatSG = new TStatGrid(Table, window);
    StatSG->hide();
    connect(StatSG, &TStatGrid::HeaderClicked, this, &TResultsView::StatSGHeaderClick);
    // While the window is dimmed a press on the grid closes the open panel
    // and then acts as usual (StatSGMouseDown); the wheel does nothing
    // (StatSGMouseWheel).
    for (QObject* o : {static_cast<QObject*>(StatSG->viewport()),
                       static_cast<QObject*>(StatSG->horizontalHeader()->viewport())})
        o->installEventFilter(this);
    // Presses that reach StatSG itself rather than a viewport do not close the menu (see
    // eventFilter); only the wheel is swallowed for it.
    StatSG->installEventFilter(this);
    Analysis = new TAnalysisView(window);
    Review = new TAttemptReviewView(window);
    for (QObject* o : {static_cast<QObject*>(Analysis->AnalysisSG->viewport()),
                       static_cast<QObject*>(Analysis->AnalysisSG->horizontalHeader()->viewport())})
        o->installEventFilter(this);
    // Created stopped; SetStatControlsVisible and ShowPart start and stop it.
    CheckTimer = new QTimer(this);
    CheckTimer->setObjectName(QStringLiteral("ResultsCheckTimer"));
    CheckTimer->setInterval(CheckIntervalMs);
    connect(CheckTimer, &QTimer::timeout, this, &TResultsView::CheckResults);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), window);
    connect(f5, &QShortcut::activated, this, [this] {
        // F5 does nothing while the grid and the analysis are both hidden, including while a
        // review is open.
        if (GridShown()) RereadResults();
    });
}

TResultsView::~TResultsView() = default;

// False while the review is shown, which is what stops the polling timer in CheckResults.
bool TResultsView::GridShown() const { return !StatSG->isHidden() || Analysis->Shown(); }

bool TResultsView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press is not eaten: the menu closes and the grid still handles the click.
            if (watched != StatSG && FLayer.Dimmed()) FLayer.HideMenuNow();
            break;
        case QEvent::Wheel:
            if (FLayer.Dimmed()) {
                // Swallowed, so nothing scrolls under the dimming layer.
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// Resets Table to the results view sorted by name before the common refill.
void TResultsView::ShowResultsView() {
    Table.ShowResultsView(FResults);
    ShowResults();
}

// Order matters: Table first, then the caption and the grid that read it, then widths, which
// depend on StatMode.
void TResultsView::ShowResults() {
    Table.ShowResults(FResults);
    StatL->setText(Table.Caption());
    StatSG->Refresh();
    SetStatColWidth();
}

void TResultsView::SetStatColWidth() {
    // The shares add up to 95 per cent, so a grid 1000 wide gets columns summing to about 950,
    // leaving about 50 empty on the right.
    const QList<int> widths = StatColWidths(Table.StatMode, StatSG->width());
    for (int i = 0; i < widths.size(); ++i) StatSG->setColumnWidth(i, widths[i]);
    Analysis->SetColWidths();
}

void TResultsView::SetStatControlsPosition() {
    const QRect a = FHost.ResultsArea();
    StatL->setGeometry(a.left(), a.top(), a.width(), StatLHeight);
    // With an area whose top is 50 and bottom 649, the label takes 50 to 69, the grid starts at
    // 50+20+10=80 and gets a height of 649+1-80=570. The +1 is there because QRect's bottom is
    // inclusive.
    const int top = StatL->y() + StatL->height() + 10;
    StatSG->setGeometry(StatL->x(), top, StatL->width(), a.bottom() + 1 - top);
    Analysis->Place(a);
    Review->Place(a);
}

void TResultsView::SetStatControlsVisible(bool b) {
    // A grid hidden while dimmed missed its restore: it takes the colours
    // of the moment when it shows again.
    if (b) ShadowStringGrid(FLayer.Dimmed());
    StatL->setVisible(b);
    StatSG->setVisible(b);
    // Hiding also hides the analysis and the review; showing brings back only the caption and the
    // grid.
    if (!b) {
        Analysis->SetVisible(false);
        Review->SetVisible(false);
    }
    // Polling runs only while the controls are visible.
    if (b)
        CheckTimer->start();
    else
        CheckTimer->stop();
}

void TResultsView::CheckResults() {
    // Covers the review being open or the grid hidden; the timer is restarted by ShowPart or
    // SetStatControlsVisible.
    if (!GridShown()) {
        CheckTimer->stop();
        return;
    }
    const bool changed = UpdateResults();
    if (Analysis->Shown())
        Analysis->Update(changed);  // also when the results did not change: answers may have come
    else if (changed)
        ShowKeepingPlace();
}

// A full reread; unlike CheckResults it always refills, even when nothing changed.
void TResultsView::RereadResults() {
    ReloadResults();
    if (Analysis->Shown())
        Analysis->Update();
    else
        ShowKeepingPlace();
}

void TResultsView::ShowPart(TPart part) {
    const bool grid = part == TPart::Grid;
    StatL->setVisible(grid);
    StatSG->setVisible(grid);
    // Placed before showing, so the panel appears at the current area size.
    if (part == TPart::Analysis) Analysis->Place(FHost.ResultsArea());
    Analysis->SetVisible(part == TPart::Analysis);
    if (part == TPart::Review) Review->Place(FHost.ResultsArea());
    Review->SetVisible(part == TPart::Review);
    ShadowStringGrid(FLayer.Dimmed());
    // The review shows no results, so polling pauses while it is open.
    if (part == TPart::Review)
        CheckTimer->stop();
    else
        CheckTimer->start();
}

void TResultsView::ShowKeepingPlace() {
    // Grid row 0 is the header, so data row r is Table.Row(r-1). The selected row's texts are
    // copied before the refill because indices change with it.
    const int row = StatSG->Row();
    const TStatRow selected = row > 0 ? Table.Row(row - 1) : TStatRow();
    const int scroll = StatSG->verticalScrollBar()->value();
    Table.ShowResults(FResults);
    // Refresh already clamps the old row number; the loop below moves the selection to the same
    // texts, the first match winning. When nothing matches, the clamped row stays.
    StatSG->Refresh();
    // The same result (or group) stays selected wherever it went.
    if (!selected.isEmpty())
        for (int i = 0; i + 1 < Table.RowCount(); ++i)
            if (Table.Row(i) == selected) {
                // i+1 because grid rows count the header; the loop bound does the same with
                // RowCount.
                StatSG->SetRow(i + 1);
                break;
            }
    // Setting the row can scroll to it; putting back the old value keeps the visible part where
    // the teacher left it.
    StatSG->verticalScrollBar()->setValue(scroll);
}

// The analysis grid lies under the dimming layer like the other controls;
// only the results grid tints itself.
void TResultsView::ShadowStringGrid(bool shown) { StatSG->SetColors(ShadowStringGridColors(shown)); }

void TResultsView::StatSGHeaderClick(int column) {
    // Header clicks are ignored while the menu dims the window.
    if (FLayer.Dimmed()) return;
    Table.HeaderClick(column);
    StatSG->Refresh();
}

QWidget* TResultsView::Grid() const { return StatSG; }

void TResultsView::LeaveMode() { SetStatControlsVisible(false); }

// Placement comes before showing so the controls appear at their final size. Showing starts the
// timer, then the results are read and shown sorted by name.
void TResultsView::EnterMode(TMode m) {
    if (m != mTeacherVictorinaStat) return;
    ShowResultTools();
    SetStatControlsPosition();
    SetStatControlsVisible(true);
    ReloadResults();
    ShowResultsView();
}

// The grid's buttons keep their places in both views (the other view
// first, then save, print and, for the results, delete); the analysis and
// the review of the selected result follow as a group of their own.
void TResultsView::ShowResultTools() {
    // Gap separates the analysis and review buttons from the grid's own group.
    FColumn.Show({FStatGB, TToolItem::Save, TToolItem::Print, FDeleteGB, TToolItem::Gap, FAnalysisGB, FAnswersGB},
                 this);
}

void TResultsView::ShowStatTools() { FColumn.Show({FResultGB, TToolItem::Save, TToolItem::Print}, this); }

void TResultsView::ShowAnalysisTools() {
    FColumn.Show({FResultGB, FStatGB, TToolItem::Save, TToolItem::Print}, this);
}

void TResultsView::ShowReviewTools() { FColumn.Show({FResultGB, FAnalysisGB, TToolItem::Print}, this); }

void TResultsView::ToolAnswersGBClick() {
    // Only a result row of the visible results view names an attempt.
    if (StatSG->isHidden() || Table.StatMode != smResults) return;
    const int i = Table.FindResult(FResults, StatSG->Row());
    if (i < 0) return;
    // FindResult returns an index into the list it was given, FResults.VictorinaFiles.
    const TAttemptReview review = TAttemptReview::Of(FResults.VictorinaFiles.at(i));
    if (!review.HasAnswers()) {
        Dialogs().ShowMessage(review.Message());
        return;
    }
    Review->Open(review);
    ShowReviewTools();
    ShowPart(TPart::Review);
}

void TResultsView::ToolResultGBClick() {
    ShowPart(TPart::Grid);
    ShowResultTools();
    ShowResultsView();
}

void TResultsView::ToolAnalysisGBClick() {
    QString quiz;
    // quiz stays empty when no result row is selected or the statistics view shows.
    if (!StatSG->isHidden() && Table.StatMode == smResults) {
        const int i = Table.FindResult(FResults, StatSG->Row());
        if (i >= 0) quiz = FResults.VictorinaFiles.at(i).TemaPodtema;
    }
    ShowAnalysisTools();
    // The panel is shown before it is opened, so Open works on a placed, visible panel.
    ShowPart(TPart::Analysis);
    Analysis->Open(FResults, quiz);
}

void TResultsView::ToolStatGBClick() {
    ShowPart(TPart::Grid);
    ShowStatTools();
    Table.ShowStatisticsView(FResults);
    ShowResults();
}

void TResultsView::ToolResultDeleteGBClick() {
    if (Table.StatMode != smResults) return;
    const int row = StatSG->Row();
    // Row 0 is the header, or no selection at all.
    if (row == 0) return;
    const int i = Table.FindResult(FResults, row);
    if (i < 0) return;
    // Copied, because ReloadResults below replaces the list that i points into.
    const TVictorinaFile f = FResults.VictorinaFiles.at(i);
    if (Dialogs().CustomMessageDlg(DeleteResultQuestion(f)) != mrYes) return;
    TVictorinaResults::Delete(f.FileName);
    ReloadResults();
    // ShowResults keeps the sort column and direction and the order of the rows still shown.
    ShowResults();
}

// The analysis writes its own file; everything below saves the results grid.
void TResultsView::ToolSaveGBClick() {
    if (Analysis->Shown()) {
        Analysis->SaveToFile(FLesson.TeacherName());
        return;
    }
    QString fileName = StatSaveFileName(Table.StatMode, FLesson.TeacherName());
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Save, QStringLiteral(".csv"), StatSaveFilter, fileName, true))
        return;
    // A file that cannot be written is said as such, never as saved.
    if (RunStorageAction([&] {
            // The chosen name decides the format: an Excel workbook for xlsx names, CSV otherwise.
            if (IsXlsxFileName(fileName))
                SaveStatXlsx(Table, fileName);
            else
                Table.SaveCsv(fileName);
        }))
        Dialogs().ShowMessage(CsvSavedMessage(fileName));
}

void TResultsView::ToolPrintGBClick() {
    // The printer is made once and kept, so choices made in the print dialog carry over to the
    // next printout.
    if (!FPrinter) {
        // The printout's distances are device pixels laid out for 600 dots per
        // inch, where the title's band of 100 holds its 12-point line.
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setResolution(600);
    }
    if (!Dialogs().ShowStandartPrintDialog(FPrinter.get(), true)) return;
    // Prints whichever part is on screen, checking the review first, then the analysis, then the
    // grid.
    if (Review->Shown())
        Review->Print(FPrinter.get());
    else if (Analysis->Shown())
        Analysis->PrintGrid(FPrinter.get());
    else
        PrintGrid(FPrinter.get());
}

void TResultsView::PrintGrid(QPrinter* printer) {
    QList<int> widths;
    // Widths are taken from the grid as it is now, including columns the teacher resized by
    // dragging.
    for (int c = 0; c < StatColCount; ++c) widths << StatSG->columnWidth(c);
    PrintGridPages(printer, Table.Caption(), Table.GridRows(), widths, StatSG->width());
}
