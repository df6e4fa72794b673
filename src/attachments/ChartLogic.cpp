/*
 * Turns a TGraph grid into chart contents. Row 1 holds category labels from cell 2 on; rows 2 to 4
 * hold a series name in cell 1 and values from cell 2. Each value text is checked and converted by
 * ChartCellValue under the given locale, and building stops at the first bad cell. Also derives
 * the axis span, the error message, wrapped label lines (using a width function the caller
 * supplies) and the cursor shape.
 */
#include "ChartLogic.h"

#include <QRegularExpression>

std::optional<double> ChartCellValue(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    // Only an optional minus, digits and one decimal separator: the number
    // parser of the locale would also take group separators and exponents.
    const QString d = QRegularExpression::escape(locale.decimalPoint());
    // With a comma separator, "-3", "3,", ",5" and "3,25" match, while "1.000", "1e3" and "3,2,1"
    // do not.
    const QRegularExpression number(QStringLiteral("^-?(\\d+(%1\\d*)?|%1\\d+)$").arg(d));
    if (!number.match(t).hasMatch()) return std::nullopt;
    QString c = t;
    c.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

TChartData BuildChartData(const TGraph& g, const QLocale& locale) {
    TChartData out;
    const TColor colors[] = {g.ColorLine1, g.ColorLine2, g.ColorLine3};
    bool first = true;
    // Rows 2 to 4 become series 1 to 3. Only the first named series collects categories, so later
    // series add none; they read their values at the same labelled cells. A label in cell 5 gives
    // position 3.
    for (int r = 2; r <= 4; ++r) {
        const QString& name = g.Data[r][1];
        if (name.isEmpty()) continue;
        TChartSeries series;
        series.Number = r - 1;
        series.Title = name;
        series.Color = colors[r - 2];
        for (int c = 2; c <= TGraph::Cells; ++c) {
            const QString& label = g.Data[1][c];
            if (label.isEmpty()) continue;
            const int x = c - 2;
            if (first) out.Categories << TChartCategory{x, label};
            const std::optional<double> v = ChartCellValue(g.Data[r][c], locale);
            if (!v) {
                // The failing series is appended with the bars it had so far, and later series are
                // never read.
                out.Error = TChartValueError{series.Number, x, name, label, g.Data[r][c]};
                out.Series << series;
                return out;
            }
            series.Bars << TChartBar{x, *v};
        }
        out.Series << series;
        first = false;
    }
    return out;
}

QString ChartValueErrorText(const QString& slideName, const TChartValueError& e) {
    return QStringLiteral("График слайда \"%1\" построен не полностью: значение \"%2\" "
                          "(ряд \"%3\", категория \"%4\") не является числом.")
        .arg(slideName, e.Text, e.SeriesName, e.Label);
}

TChartSpan ChartSpan(const QList<TChartCategory>& categories) {
    if (categories.isEmpty()) return {};
    TChartSpan s{categories.first().Position, categories.first().Position};
    for (const TChartCategory& c : categories) {
        s.First = qMin(s.First, c.Position);
        s.Last = qMax(s.Last, c.Position);
    }
    return s;
}

// Trace with width 10 per character and full 100: "aa " measures 30, is under 100, joins the line,
// and leaves 70; the last word "bb" measures 20 and joins, giving "aa bb". The test is strict, so
// a word exactly as wide as the rest of the line starts a new line. An empty label skips the loop
// and gives one empty line.
QStringList GraphCAxisList1MarkToText(const QString& AText, int full,
                                      const std::function<int(const QString&)>& width) {
    QStringList lines{QString()};
    int w = full;
    QString rs;
    const int n = int(AText.size());
    for (int i = 0; i < n; ++i) {
        const QChar ch = AText.at(i);
        const bool last = i == n - 1;
        if (ch != QLatin1Char(' ') && !last) {
            rs += ch;
            continue;
        }
        rs += last ? ch : QChar(QLatin1Char(' '));
        const int tw = width(rs);
        if (tw < w) {
            lines.last() += rs;
            w -= tw;
        } else if (w == full) {
            // alone on its line and still too wide: it keeps the line to itself
            lines.last() += rs;
            // After the last word no empty line is opened.
            if (!last) lines << QString();
        } else {
            lines << rs;
            w = full - tw;
        }
        rs.clear();
    }
    for (QString& l : lines)
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    return lines;
}

Qt::CursorShape GraphCCursor(bool shadowVisible) {
    return shadowVisible ? Qt::ArrowCursor : Qt::PointingHandCursor;
}
