/*
 * Prints a grid in two passes. LayoutPrintGrid first places every row on its page, measuring the
 * cells with the same fonts and rects the painting uses. The rows are then drawn page by page at
 * those places. The title goes on the first page in 12-point bold underlined type, and the cells
 * in 9 point, with the header row bold.
 */
#include "quiz/GridPrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "controls/DialogKit.h"
#include "controls/TextPaint.h"
#include "quiz/GridPrintLayout.h"

bool PrintGridPages(QPrinter* printer, const QString& title, const QList<QStringList>& rows,
                    const QList<int>& screenColWidths, int gridWidth) {
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(title);
    QPainter p;
    if (!p.begin(printer)) {
        Dialogs().ShowMessage(QStringLiteral("Не удалось начать печать"));
        return false;
    }
    const QSize page(printer->width(), printer->height());
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    p.setPen(Qt::black);
    p.setFont(font);
    p.drawText(TGridPrintLayout::TitleRect(page), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, title);

    font.setPointSize(9);
    font.setUnderline(false);
    QFont bold = font, regular = font;
    bold.setBold(true);
    regular.setBold(false);
    // The measure sets the painter's font and runs the wrapping with a drawing callback that does
    // nothing, so it only returns the height the text would take.
    const auto measure = [&](const QString& text, const QRect& rect, bool isBold) {
        p.setFont(isBold ? bold : regular);
        const QFontMetrics fm = p.fontMetrics();
        return LayoutWrappedText(
            text, rect, fm.height(), [&fm](const QString& s) { return fm.horizontalAdvance(s); },
            [](int, int, const QString&) {});
    };
    const TGridPrintLayout layout = LayoutPrintGrid(rows, screenColWidths, gridWidth, page, measure);
    // newPage is called only between pages, so no blank page starts or ends the print; a cell
    // missing from a short row prints empty through value(c).
    for (int pg = 0; pg < layout.Pages.size(); ++pg) {
        if (pg > 0) printer->newPage();
        for (const TPrintedRow& r : layout.Pages[pg]) {
            p.setFont(r.Row == 0 ? bold : regular);
            for (int c = 0; c < screenColWidths.size(); ++c)
                DrawText(p, rows[r.Row].value(c), layout.CellRect(c, r.Y));
        }
    }
    p.end();
    return true;
}
