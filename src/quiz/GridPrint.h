#pragma once
// A results-mode grid printed: landscape, the title on the first page, the
// header row once, the rows word-wrapped over as many pages as they take
// (laid out by quiz/GridPrintLayout.h).

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

// Prints rows (the header row first) whose columns are screenColWidths wide
// on a grid gridWidth wide. False when the printer could not begin (said to
// the teacher).
bool PrintGridPages(QPrinter* printer, const QString& title, const QList<QStringList>& rows,
                    const QList<int>& screenColWidths, int gridWidth);
