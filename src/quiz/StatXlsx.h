#pragma once

// The results and statistics grids as Excel workbooks: the grid's cells
// typed (the date of an attempt as a date; minutes, average minutes and
// student counts as numbers; everything else as the text the grid shows).

#include "quiz/ResultsLogic.h"
#include "quiz/XlsxGrid.h"

// The data rows of table, in the order shown, typed. A cell whose text is not
// the number or date its column holds stays a text.
QList<TGridCells> StatTypedRows(const TStatTable& table);
// The sheet of the view's workbook.
QString StatSheetName(int statMode);
// Writes the grid as a workbook (see SaveGridXlsx).
void SaveStatXlsx(const TStatTable& table, const QString& fileName);
// Whether a file chosen in the save dialog is to be a workbook.
bool IsXlsxFileName(const QString& fileName);
// The save dialog's filter: the CSV table and the workbook.
inline const QString StatSaveFilter = QStringLiteral("Файл таблицы CSV|*.csv|Книга Excel|*.xlsx");
