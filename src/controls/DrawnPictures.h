#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <initializer_list>
#include <functional>

class QPainter;

// A picture drawn in code for an image list: white 1.6 px round strokes on a
// transparent ground, no fill. It is drawn at the device pixels of the
// sharpest screen so it stays sharp on a scaled screen; w and h are its size
// in the window's pixels.
QPixmap DrawnPicture(int w, int h, const std::function<void(QPainter&)>& draw);

// The path through the points in turn, closed back to the first when closed.
QPainterPath Polyline(std::initializer_list<QPointF> points, bool closed = false);

// A plus sign centred at (cx, cy) with arms r long.
void DrawPlus(QPainter& p, double cx, double cy, double r);
