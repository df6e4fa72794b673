#pragma once

#include "controls/ShadowTint.h"
#include "storage/TypesU.h"

class QChart;

// The slide chart's own colours: white on the window colour, or their blends
// with the dimming layer while the menu or a dialog is over the window (the
// chart is a windowed control the layer cannot cover).
struct TChartColors {
    TColor Background = 0x585800;     // chart background and colour
    TColor AxisTicks = 0xFFFFFF;      // left and bottom axes
    TColor AxisGrid = 0x808000;
    TColor AxisLabels = 0xFFFFFF;
    TColor Frame = 0xFFFFFF;
    TColor LegendBackground = 0x585800;
    TColor LegendFont = 0xFFFFFF;
    TColor LegendFrame = 0xFFFFFF;
    bool operator==(const TChartColors&) const = default;
};

// The defaults (not shown) or their dimmed blends (shown).
TChartColors ShadowChartColors(bool shown);

// Colours the chart's background, plot area, frame, every axis and the legend.
void ApplyChartColors(QChart* chart, const TChartColors& colors);
