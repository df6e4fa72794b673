/*
 * Builds the chart's colour set, either the defaults or each one blended by ShadowBlend, and
 * applies a set to a QChart's background, plot area, frame, axes and legend.
 */
#include "attachments/ChartColors.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>

#include "controls/Colors.h"

TChartColors ShadowChartColors(bool shown) {
    TChartColors c;
    if (!shown) return c;
    // All eight colour fields are blended, so no default colour survives in the shown set.
    for (TColor* p : {&c.Background, &c.AxisTicks, &c.AxisGrid, &c.AxisLabels, &c.Frame,
                      &c.LegendBackground, &c.LegendFont, &c.LegendFrame})
        *p = ShadowBlend(*p);
    return c;
}

void ApplyChartColors(QChart* chart, const TChartColors& c) {
    if (!chart) return;
    chart->setBackgroundBrush(ToQColor(c.Background));
    chart->setPlotAreaBackgroundBrush(ToQColor(c.Background));
    chart->setBackgroundPen(QPen(ToQColor(c.Frame)));
    // Only the axes the chart has at this call are coloured; axes added later keep their own
    // colours until this runs again.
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
