/*
 * Word-wrapping text drawer: characters collect into a word until a space or the last character,
 * then the word is measured together with its trailing space. w is the width still free on the
 * current line, and each word goes after the earlier words or starts the next line. Every word is
 * drawn clipped to Rct inside save/restore, so the caller's clip survives.
 */
#include "TextWrap.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

void DrawWord(QPainter& can, const QString& word, int x, int y, const QRect& clip, int ascent) {
    can.save();
    can.setClipRect(clip, Qt::IntersectClip);
    // A point passed to drawText is the baseline, hence the ascent added to the line top.
    can.drawText(QPoint(x, y + ascent), word);
    can.restore();
}

}  // namespace

int BoardDrawText(QPainter& can, const QString& str, const QRect& Rct) {
    const QFontMetrics fm = can.fontMetrics();
    const int th = fm.height();
    const int ascent = fm.ascent();
    const int full = Rct.width();
    int w = full;
    int line = 0;
    QString rs;
    const int n = int(str.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = str.at(i);
        const bool last = i == n - 1;
        if (c != QLatin1Char(' ') && !last) {
            rs += c;
            continue;
        }
        rs += last ? c : QLatin1Char(' ');
        const int tw = fm.horizontalAdvance(rs);
        if (tw < w) {
            DrawWord(can, rs, Rct.left() + (full - w), Rct.top() + line * th, Rct, ascent);
            w -= tw;
        } else if (w == full) {
            DrawWord(can, rs, Rct.left(), Rct.top() + line * th, Rct, ascent);
            ++line;
        } else {
            ++line;
            w = full;
            DrawWord(can, rs, Rct.left(), Rct.top() + line * th, Rct, ascent);
            w -= tw;
        }
        rs.clear();
    }
    // Counts the line in progress, so an empty string still reports one line height.
    return (line + 1) * th;
}
