/*
 * Lays out space-separated words in a rectangle and draws them with a painter, counts how many
 * lines a plain-text memo shows and takes, and mixes two colour references channel by channel.
 * DrawText gives LayoutWrappedText the font metrics and the painter. GetTotalLinesCount draws each
 * text line on an offscreen image and divides the height used by the height of one line.
 */
#include "controls/TextPaint.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

#include "controls/Rounding.h"

int LayoutWrappedText(const QString& str, const QRect& Rct, int lineHeight,
                      const std::function<int(const QString&)>& width,
                      const std::function<void(int x, int y, const QString& word)>& draw) {
    const int full = Rct.width();
    // w is the width still free on the current line, so the next word's x is left + (full - w).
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
        // The closing space is added to the word so that it counts in the width; a last character
        // is kept as it is, even a space.
        rs += last ? c : QChar(QLatin1Char(' '));
        const int tw = width(rs);
        // The test is strict, so a word exactly as wide as the space left goes to the next line:
        // full 100, w 40, tw 40 wraps.
        if (tw < w) {
            draw(Rct.left() + (full - w), Rct.top() + line * lineHeight, rs);
            w -= tw;
        } else if (w == full) {
            // the word starts a line and is wider than it: drawn clipped
            draw(Rct.left(), Rct.top() + line * lineHeight, rs);
            ++line;
        } else {
            ++line;
            w = full;
            draw(Rct.left(), Rct.top() + line * lineHeight, rs);
            w -= tw;
        }
        rs.clear();
    }
    // Words that all fit one line leave line at 0, so the result is 1 x lineHeight.
    return (line + 1) * lineHeight;
}

int DrawText(QPainter& can, const QString& str, const QRect& Rct) {
    const QFontMetrics fm(can.font());
    const int th = fm.height();
    can.save();
    can.setClipRect(Rct, Qt::IntersectClip);
    const int h = LayoutWrappedText(
        str, Rct, th, [&fm](const QString& s) { return fm.horizontalAdvance(s); },
        [&can, &fm](int x, int y, const QString& word) { can.drawText(x, y + fm.ascent(), word); });
    can.restore();
    return h;
}

int GetVisibleLinesCount(const QFont& font, int memoHeight) {
    const int th = QFontMetrics(font).height();
    if (th <= 0) return 0;
    return RoundHalfEven(double(memoHeight) / th);
}

int GetTotalLinesCount(const QFont& font, const QSize& memoSize, const QStringList& lines,
                       bool wordWrap) {
    if (!wordWrap) return int(lines.size());
    // qMax keeps the image at least 1x1 so the painter has a valid device even for a zero-sized
    // memo.
    QImage bmp(qMax(1, memoSize.width()), qMax(1, memoSize.height()), QImage::Format_RGB32);
    QPainter can(&bmp);
    can.setFont(font);
    const QRect r(0, 0, memoSize.width(), memoSize.height());
    // "dp" fits on one line, so lh is the height one line uses, the unit the counts below are
    // measured in.
    const int lh = DrawText(can, QStringLiteral("dp"), r);
    if (lh <= 0) return int(lines.size());
    int total = 0;
    for (const QString& s : lines) {
        if (s.isEmpty())
            total += 1;
        else
            total += RoundHalfEven(double(DrawText(can, s, r)) / lh);
    }
    return total;
}

int GetVisibleLinesCount(const QPlainTextEdit* memo) {
    return GetVisibleLinesCount(memo->font(), memo->height());
}

int GetTotalLinesCount(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // An empty memo gives no lines; splitting an empty string would give one empty line, which
    // counts 1.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return GetTotalLinesCount(memo->font(), memo->size(), lines,
                              memo->lineWrapMode() != QPlainTextEdit::NoWrap);
}

TColor BlendColors(TColor Color1, TColor Color2, int Alpha) {
    const double a = qBound(0, Alpha, 255) / 255.0;
    TColor out = 0;
    // Shifts 0, 8 and 16 cover the three low bytes; the result's top byte stays 0.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c1 = int((Color1 >> shift) & 0xFF);
        const int c2 = int((Color2 >> shift) & 0xFF);
        // Example: c1 0, c2 255, Alpha 200: a = 200/255, so 0.216 x 0 + 0.784 x 255 = 200.
        const int c = qBound(0, RoundHalfEven((1.0 - a) * c1 + a * c2), 255);
        out |= TColor(c) << shift;
    }
    return out;
}
