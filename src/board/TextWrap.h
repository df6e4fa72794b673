#pragma once

#include <QRect>
#include <QString>

class QPainter;

// Word-wrapping text painter: draws str into Rct with the painter's font and
// pen, one word (with its trailing space) at a time, each clipped to Rct, and
// returns the height used (whole lines of the height of "dp").
int BoardDrawText(QPainter& can, const QString& str, const QRect& Rct);
