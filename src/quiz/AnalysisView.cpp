/*
 * Builds and runs the question-analysis page on a window: a caption, three choices (quiz, class,
 * subgroup) and a stat grid drawn from a TAnalysisTable. Open keeps a pointer to the results,
 * fills the quiz choice and shows the chosen quiz for every class and subgroup. A change of any
 * choice refills the class and subgroup lists for the current quiz and passes the new filter to
 * Feed, whose analysis the table then shows. FFilling marks refills made by the code, so the index
 * changes they cause do not re-enter ChoiceChanged. Update refreshes the page after the results
 * change and keeps the selected question and the scroll position.
 */
#include "quiz/AnalysisView.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include "controls/DialogKit.h"
#include "controls/Theme.h"
#include "quiz/GridPrint.h"
#include "quiz/ResultsLogic.h"
#include "quiz/StatGrid.h"
#include "quiz/StatXlsx.h"
#include "storage/StorageError.h"

namespace {

const QString AllClasses = QStringLiteral("Все классы");
const QString AllGroups = QStringLiteral("Все подгруппы");

QComboBox* NewChoice(const char* name, QWidget* window) {
    auto* c = new QComboBox(window);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(ThemeFont(11));
    // Every control starts hidden; SetVisible shows or hides the whole page at once.
    c->hide();
    return c;
}

// The choice's value: an empty one for "every".
QString Chosen(const QComboBox* c) { return c->currentIndex() > 0 ? c->currentText() : QString(); }

void Fill(QComboBox* c, const QString& every, const QStringList& items, const QString& keep) {
    c->clear();
    // An empty every adds no first item. That is how the quiz choice is filled, whose first item
    // is a real quiz.
    if (!every.isEmpty()) c->addItem(every);
    c->addItems(items);
    // keep is reselected by its text while it is still offered; otherwise the first item is
    // chosen. Example: class 7A was chosen, but the new quiz has only 7B and 8A, so "Все классы"
    // becomes the choice.
    const int i = keep.isEmpty() ? -1 : c->findText(keep);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

TAnalysisView::TAnalysisView(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("AnalysisView"));
    AnalysisL = new QLabel(window);
    AnalysisL->setObjectName(QStringLiteral("AnalysisL"));
    AnalysisL->setAlignment(Qt::AlignCenter);
    AnalysisL->setFont(BoldFont(15));
    SetLabelColors(AnalysisL, clWhite, clWindowBackground, true);
    AnalysisL->hide();
    QuizCB = NewChoice("AnalysisQuizCB", window);
    ClassCB = NewChoice("AnalysisClassCB", window);
    GroupCB = NewChoice("AnalysisGroupCB", window);
    AnalysisSG = new TStatGrid(Table, window);
    AnalysisSG->setObjectName(QStringLiteral("AnalysisSG"));
    AnalysisSG->hide();
    // A header click re-sorts the table and then repaints the grid from it.
    connect(AnalysisSG, &TStatGrid::HeaderClicked, this, [this](int column) {
        Table.HeaderClick(column);
        AnalysisSG->Refresh();
    });
    for (QComboBox* c : {QuizCB, ClassCB, GroupCB})
        connect(c, &QComboBox::currentIndexChanged, this, &TAnalysisView::ChoiceChanged);
}

void TAnalysisView::Open(const TVictorinaResults& results, const QString& quiz) {
    FResults = &results;
    FFilling = true;
    // FFilling keeps this refill from calling ChoiceChanged; Open calls Choose itself below.
    Fill(QuizCB, QString(), AnalysisQuizzes(results), quiz);
    FFilling = false;
    // Each newly opened analysis starts hardest first.
    Table.ResetSort();
    FillChoices();
    // Class and subgroup are passed empty, which stands for every class and every subgroup.
    Choose({QuizCB->currentText(), QString(), QString()});
}

void TAnalysisView::FillChoices() {
    FFilling = true;
    const QString quiz = QuizCB->currentText();
    // The subgroup list depends on the class, so the class choice is refilled first and then read
    // back with Chosen.
    Fill(ClassCB, AllClasses, AnalysisClasses(*FResults, quiz), Chosen(ClassCB));
    Fill(GroupCB, AllGroups, AnalysisGroups(*FResults, quiz, Chosen(ClassCB)), Chosen(GroupCB));
    FFilling = false;
}

void TAnalysisView::ChoiceChanged() {
    // Ignores index changes made by Fill, and any change made before Open.
    if (FFilling || !FResults) return;
    FillChoices();
    Choose({QuizCB->currentText(), Chosen(ClassCB), Chosen(GroupCB)});
}

void TAnalysisView::Choose(const TAnalysisFilter& filter) {
    Feed.SetFilter(filter);
    if (FResults) Feed.Update(*FResults);
    ShowTable();
    // A new filter shows other rows, so the first data row is selected and the grid scrolls to the
    // top.
    AnalysisSG->SetRow(1);
    AnalysisSG->verticalScrollBar()->setValue(0);
}

void TAnalysisView::ShowTable() {
    Table.Show(Feed.Analysis(), Feed.Filter());
    AnalysisL->setText(Table.Caption());
    AnalysisSG->Refresh();
}

bool TAnalysisView::Update(bool resultsChanged) {
    if (!FResults) return false;
    // When the refreshed choices produced a new filter, Choose has already rebuilt the table.
    // Update then reports a change without asking the feed.
    if (resultsChanged && !UpdateChoices()) return true;
    // When the feed reports nothing new, the table is left as it is.
    if (!Feed.Update(*FResults)) return false;
    ShowKeepingPlace();
    return true;
}

bool TAnalysisView::UpdateChoices() {
    // New quizzes, classes and subgroups may be chosen from now on.
    const QStringList quizzes = AnalysisQuizzes(*FResults);
    QStringList offered;
    // The quiz choice is refilled only when the offered list differs from the new one.
    for (int i = 0; i < QuizCB->count(); ++i) offered << QuizCB->itemText(i);
    if (quizzes != offered) {
        FFilling = true;
        Fill(QuizCB, QString(), quizzes, QuizCB->currentText());
        FFilling = false;
    }
    FillChoices();
    const TAnalysisFilter chosen{QuizCB->currentText(), Chosen(ClassCB), Chosen(GroupCB)};
    // A quiz, class or subgroup that vanished falls back to the first item, which changes the
    // filter; the view then switches to the new filter through Choose.
    if (!(chosen == Feed.Filter())) {
        Choose(chosen);
        return false;
    }
    return true;
}

void TAnalysisView::ShowKeepingPlace() {
    // The same question (the same text of it) stays selected wherever it went.
    const int row = AnalysisSG->Row();
    QString slide, text;
    if (row > 0) {
        slide = Table.Stat(row - 1).Slide;
        text = Table.Stat(row - 1).Text;
    }
    // The scroll position is read before ShowTable and set again after it.
    const int scroll = AnalysisSG->verticalScrollBar()->value();
    ShowTable();
    // The table's data rows are numbered from 0; the grid's are numbered from 1.
    if (row > 0)
        for (int i = 0; i + 1 < Table.RowCount(); ++i)
            if (Table.Stat(i).Slide == slide && Table.Stat(i).Text == text) {
                AnalysisSG->SetRow(i + 1);
                break;
            }
    AnalysisSG->verticalScrollBar()->setValue(scroll);
}

void TAnalysisView::Place(const QRect& a) {
    constexpr int CaptionHeight = 20;
    AnalysisL->setGeometry(a.left(), a.top(), a.width(), CaptionHeight);
    const int y = a.top() + CaptionHeight + 6;
    const int quizWidth = a.width() / 2;
    // Example: a.width() 600 gives the quiz choice 300 pixels and the other two (600 - 300 - 20) /
    // 2 = 140 each. The class choice starts at left + 310 and ends at left + 449, and the subgroup
    // choice starts at left + 460.
    const int otherWidth = (a.width() - quizWidth - 20) / 2;
    QuizCB->setGeometry(a.left(), y, quizWidth, ChoiceHeight);
    ClassCB->setGeometry(a.left() + quizWidth + 10, y, otherWidth, ChoiceHeight);
    GroupCB->setGeometry(ClassCB->geometry().right() + 11, y, otherWidth, ChoiceHeight);
    const int top = y + ChoiceHeight + 10;
    // QRect::bottom is inclusive, so the + 1 makes the grid reach the area's last row.
    AnalysisSG->setGeometry(a.left(), top, a.width(), a.bottom() + 1 - top);
    // The column widths are recomputed from the grid's new width.
    SetColWidths();
}

void TAnalysisView::SetColWidths() {
    const QList<int> widths = TAnalysisTable::ColumnWidths(AnalysisSG->width());
    for (int i = 0; i < widths.size(); ++i) AnalysisSG->setColumnWidth(i, widths[i]);
}

void TAnalysisView::SetVisible(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(AnalysisL), static_cast<QWidget*>(QuizCB),
                       static_cast<QWidget*>(ClassCB), static_cast<QWidget*>(GroupCB),
                       static_cast<QWidget*>(AnalysisSG)})
        w->setVisible(visible);
}

// Uses isHidden rather than isVisible, so the page counts as shown even while its window is not
// visible.
bool TAnalysisView::Shown() const { return !AnalysisSG->isHidden(); }

void TAnalysisView::SaveToFile(const QString& teacherName) {
    QString fileName = AnalysisSaveFileName(teacherName);
    // Nothing is saved unless the dialog returns true; fileName, passed to it, is then used as the
    // target.
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Save, QStringLiteral(".csv"), StatSaveFilter, fileName, true))
        return;
    // The file name picks the format: a workbook name gets XLSX and any other name gets CSV. The
    // saved message appears only when RunStorageAction returns true.
    if (RunStorageAction([&] {
            if (IsXlsxFileName(fileName))
                Table.SaveXlsx(fileName);
            else
                Table.SaveCsv(fileName);
        }))
        Dialogs().ShowMessage(CsvSavedMessage(fileName));
}

void TAnalysisView::PrintGrid(QPrinter* printer) {
    QList<int> widths;
    // The printout uses the grid's current column widths, so it matches the columns as they are
    // laid out on screen.
    for (int c = 0; c < Table.ColumnCount(); ++c) widths << AnalysisSG->columnWidth(c);
    PrintGridPages(printer, Table.Title(), Table.GridRows(), widths, AnalysisSG->width());
}
