#pragma once

// The teacher's results view in the window: the caption StatL, the results
// grid StatSG, the question analysis (quiz/AnalysisView.h) in its place, and
// the commands of its tool buttons (switch between results, statistics and
// the analysis, delete a result, save as CSV or as an Excel workbook,
// print), and the loaded
// results themselves. It reaches the window only through TResultsHost and the
// menu's TMenuLayer; it makes its tool buttons in the tool column and shows
// its set there, the save and print buttons serving the grid. It follows the
// lesson: the teacher's results are read when the results mode is entered.

#include <QObject>
#include <QRect>
#include <memory>

#include "controls/Modes.h"
#include "controls/ToolColumn.h"
#include "quiz/ResultsLogic.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

class QLabel;
class QPainter;
class QPrinter;
class QTimer;
class QWidget;
class TGButton;
class TLesson;
class TStatGrid;
class TAnalysisView;
class TAttemptReviewView;
class TMenuLayer;

// What the results view needs from the window that hosts it.
class TResultsHost {
public:
    virtual ~TResultsHost() = default;

    // The area the caption and the grid fill: right of the tool column,
    // 10 below the top bar, to 10 from the right and bottom edges.
    virtual QRect ResultsArea() const = 0;
};

class TResultsView : public QObject, public TToolFileTarget {
    Q_OBJECT
public:
    // Creates StatL and StatSG, hidden, as children of window, and the tool
    // buttons in column. The results are the lesson's teacher's and name
    // their students and teacher from the lesson's registries.
    TResultsView(TResultsHost& host, TLesson& lesson, TMenuLayer& layer, TToolColumn& column, QWidget* window);
    ~TResultsView() override;

    static constexpr int StatLHeight = 20;

    // What the grid shows, its view, sort column and direction.
    TStatTable Table;
    // The loaded results of the logged-in teacher.
    const TVictorinaResults& Results() const { return FResults; }
    // Reads them again from their files; a file that cannot be read is said,
    // the view shows what was read. Students registered on other computers
    // since are named too.
    void ReloadResults();
    // Brings them up to date with what other programs sharing the storage
    // root wrote or deleted since, reading only new files; says nothing (it
    // runs on a timer). True when they changed.
    bool UpdateResults();
    QLabel* StatL = nullptr;
    TStatGrid* StatSG = nullptr;

    // Entering the mode and the results button: results sorted by student
    // name ascending.
    void ShowResultsView();
    // Fills the grid for the current view from the loaded results.
    void ShowResults();
    void SetStatColWidth();
    void SetStatControlsPosition();
    void SetStatControlsVisible(bool b);
    // The grid (or the analysis) is on screen: the look at the result
    // folder runs.
    bool GridShown() const;
    // The grid, which tints its own colours under the dimming layer.
    QWidget* Grid() const;
    // Darkens the grid's colours under the dimming layer (shown) or puts
    // back the defaults.
    void ShadowStringGrid(bool shown);

    // A mode is left: the caption and the grid go. The results mode entered:
    // the results are read again and shown, sorted by student name.
    void LeaveMode();
    void EnterMode(TMode m);
    // The set of the results view or of the statistics view in the tool column.
    void ShowResultTools();
    void ShowStatTools();
    void ShowAnalysisTools();
    // The question analysis in place of the grid: the quiz of the selected
    // result row (or the first quiz), every class and subgroup.
    TAnalysisView* Analysis = nullptr;
    void ToolAnalysisGBClick();
    // The attempt of the selected result row reviewed question by question
    // in place of the grid; a result without its answers is said so.
    TAttemptReviewView* Review = nullptr;
    void ShowReviewTools();
    void ToolAnswersGBClick();
    // The save and print buttons serve the grid.
    void SaveToFile() override { ToolSaveGBClick(); }
    void Print() override { ToolPrintGBClick(); }

    // Handlers.
    void StatSGHeaderClick(int column);
    void ToolResultGBClick();
    void ToolStatGBClick();
    void ToolResultDeleteGBClick();
    // The grid branch of the save and print buttons.
    void ToolSaveGBClick();
    void ToolPrintGBClick();

    // Prints the grid's current content on printer: landscape, the title,
    // the rows word-wrapped, as many pages as they take.
    void PrintGrid(QPrinter* printer);

    // The programs of a lab write results into one storage root. While the
    // grid shows, the result folder is looked at every CheckIntervalMs
    // (CheckResults: one look at the folder, then only new files read), and
    // F5 reads every result again at once (RereadResults). Either way the
    // view, its sort column and direction, the selected row and the scroll
    // position stay.
    static constexpr int CheckIntervalMs = 3000;
    QTimer* CheckTimer = nullptr;
    void CheckResults();
    void RereadResults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Refills the grid from the loaded results, the selected row and the
    // scroll position kept.
    void ShowKeepingPlace();
    // What the results area shows: the results grid (results or
    // statistics), the analysis or the review.
    enum class TPart { Grid, Analysis, Review };
    void ShowPart(TPart part);
    TResultsHost& FHost;
    TLesson& FLesson;
    TMenuLayer& FLayer;
    TToolColumn& FColumn;
    TGButton* FStatGB = nullptr;
    TGButton* FDeleteGB = nullptr;
    TGButton* FResultGB = nullptr;
    TGButton* FAnalysisGB = nullptr;
    TGButton* FAnswersGB = nullptr;
    QWidget* FWindow;
    TTeachers& FTeachers;
    TStudents& FStudents;
    TVictorinaResults FResults;
    std::unique_ptr<QPrinter> FPrinter;
};
