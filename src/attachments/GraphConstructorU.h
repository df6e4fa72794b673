#pragma once

#include <QDialog>
#include <QLocale>
#include <array>

#include "controls/DialogLook.h"
#include "storage/Graph.h"

class QFrame;
class QLabel;
class QTableWidget;
class TGButton;
class TGraphChart;

// The chart table editor: a grid of category labels (column 0), series names
// (row 0) and values, and a colour panel above each series column. OK cleans
// every value into a number text, writes the table and the colours into the
// slide's chart table and redraws the chart; Cancel changes nothing.
class TGraphConstructorF : public TFormDialog {
    Q_OBJECT
public:
    // graph: the table of the slide (SlideGraph); chart: the slide chart
    // (GraphC), may be null.
    TGraphConstructorF(TGraph* graph, TGraphChart* chart, QWidget* parent = nullptr);

    QLabel* GraphL = nullptr;
    QFrame* ColorLine1 = nullptr;
    QFrame* ColorLine2 = nullptr;
    QFrame* ColorLine3 = nullptr;
    QTableWidget* GraphSG = nullptr;
    TGButton* OKGB = nullptr;
    TGButton* CancelGB = nullptr;

    // The number format the values are cleaned and drawn with.
    void SetLocale(const QLocale& locale) { FLocale = locale; }

    // Grid cell (col, row) is Data[col + 1][row + 1] of the table.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    TColor PanelColor(const QFrame* panel) const;

    void FormShow() override;
    void ColorLine1Click(QFrame* panel);
    void OKGBClick();
    void CancelGBClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SetPanelColor(QFrame* panel, TColor c);

    TGraph* FGraph;
    TGraphChart* FChart;
    QLocale FLocale = QLocale::system();
};
