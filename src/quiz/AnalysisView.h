#pragma once

// The question analysis in the results mode: the caption AnalysisL, the
// choice of the quiz, class and subgroup (AnalysisQuizCB, AnalysisClassCB,
// AnalysisGroupCB) and the grid AnalysisSG. What it shows is computed by
// TQuestionAnalysisFeed and laid out by TAnalysisTable; the results view
// owns it, hands it the results it has read (one look at the result folder
// serves both) and routes the save and print buttons to it.

#include <QObject>
#include <QRect>

#include "quiz/AnalysisTable.h"
#include "quiz/QuestionAnalysis.h"

class QComboBox;
class QLabel;
class QPrinter;
class QWidget;
class TStatGrid;

class TAnalysisView : public QObject {
    Q_OBJECT
public:
    // Its controls, hidden, as children of window.
    explicit TAnalysisView(QWidget* window);

    TAnalysisTable Table;
    TQuestionAnalysisFeed Feed;
    QLabel* AnalysisL = nullptr;
    QComboBox* QuizCB = nullptr;
    QComboBox* ClassCB = nullptr;
    QComboBox* GroupCB = nullptr;
    TStatGrid* AnalysisSG = nullptr;

    // The analysis of quiz (every class and subgroup) from results, which
    // stay alive and are brought up to date by their owner; the hardest
    // questions first. An empty quiz: the first the results hold.
    void Open(const TVictorinaResults& results, const QString& quiz);
    // Another quiz, class or subgroup chosen.
    void Choose(const TAnalysisFilter& filter);
    // The results were looked at again (resultsChanged: they changed): the
    // analysis takes what changed and answers awaited that came, the sort,
    // the selected question and the scroll position kept. Unchanged
    // results leave the choices as they were. True when what it shows
    // changed.
    bool Update(bool resultsChanged = true);

    void Place(const QRect& area);
    void SetVisible(bool visible);
    bool Shown() const;
    void SetColWidths();

    void SaveToFile(const QString& teacherName);
    void PrintGrid(QPrinter* printer);

    static constexpr int ChoiceHeight = 26;

private:
    void FillChoices();
    void ShowTable();
    void ChoiceChanged();
    // The choices follow the results; false when the chosen ones went
    // (the analysis was then made anew for what is chosen now).
    bool UpdateChoices();
    void ShowKeepingPlace();
    const TVictorinaResults* FResults = nullptr;
    bool FFilling = false;
};
