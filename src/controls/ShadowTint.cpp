#include "controls/ShadowTint.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QTableView>

#include "controls/Colors.h"
#include "controls/TextPaint.h"

TColor ShadowBlend(TColor c) { return BlendColors(c, ShadowColor, ShadowOpacity); }

TStringGridColors ShadowStringGridColors(bool shown) {
    TStringGridColors c;
    if (!shown) return c;
    c.SGFontColor = ShadowBlend(c.SGFontColor);
    c.SGColor = ShadowBlend(c.SGColor);
    c.SGHeaderColor = ShadowBlend(c.SGHeaderColor);
    c.SGSelectColor = ShadowBlend(c.SGSelectColor);
    c.Background = ShadowBlend(c.Background);
    c.GridLine = ShadowBlend(c.GridLine);
    c.ScrollBars = false;
    return c;
}

void ApplyStringGridColors(QTableView* grid, const TStringGridColors& colors) {
    if (!grid) return;
    // the style sheet first: re-polishing would put back an older palette
    grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }")
                            .arg(ToQColor(colors.GridLine).name()));
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, ToQColor(colors.Background));
    pal.setColor(QPalette::Window, ToQColor(colors.Background));
    grid->setPalette(pal);
    const Qt::ScrollBarPolicy policy = colors.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    grid->setHorizontalScrollBarPolicy(policy);
    grid->setVerticalScrollBarPolicy(policy);
    grid->viewport()->update();
}

TChartColors ShadowChartColors(bool shown) {
    TChartColors c;
    if (!shown) return c;
    for (TColor* p : {&c.Background, &c.AxisTicks, &c.AxisGrid, &c.AxisLabels, &c.Frame,
                      &c.LegendBackground, &c.LegendFont, &c.LegendFrame})
        *p = ShadowBlend(*p);
    return c;
}

namespace {
QList<QBarSet*> BarSets(QChart* chart) {
    QList<QBarSet*> sets;
    for (QAbstractSeries* s : chart->series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) sets << bars->barSets();
    return sets;
}
}  // namespace

void TChartShadow::Shade(QChart* chart, bool shown) {
    if (!chart) return;
    const QList<QBarSet*> sets = BarSets(chart);
    if (shown) {
        if (FShaded) return;
        FSaved.clear();
        for (QBarSet* s : sets) {
            FSaved << s->color();
            const QColor c = s->color();
            const TColor blended = ShadowBlend(FromQColor(c));
            QColor d = ToQColor(blended);
            d.setAlpha(c.alpha());
            s->setColor(d);
        }
        FShaded = true;
    } else {
        if (FShaded)
            for (int i = 0; i < sets.size() && i < FSaved.size(); ++i) sets[i]->setColor(FSaved[i]);
        FSaved.clear();
        FShaded = false;
    }
    ApplyChartColors(chart, ShadowChartColors(shown));
}

void ApplyChartColors(QChart* chart, const TChartColors& c) {
    if (!chart) return;
    chart->setBackgroundBrush(ToQColor(c.Background));
    chart->setPlotAreaBackgroundBrush(ToQColor(c.Background));
    chart->setBackgroundPen(QPen(ToQColor(c.Frame)));
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal | Qt::Vertical)) {
        axis->setLinePenColor(ToQColor(c.AxisTicks));
        axis->setGridLineColor(ToQColor(c.AxisGrid));
        axis->setLabelsColor(ToQColor(c.AxisLabels));
    }
    if (QLegend* legend = chart->legend()) {
        legend->setBrush(ToQColor(c.LegendBackground));
        legend->setLabelColor(ToQColor(c.LegendFont));
        legend->setPen(QPen(ToQColor(c.LegendFrame)));
    }
    chart->update();
}
