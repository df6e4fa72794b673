#include "catalogue/CataloguePictures.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/DrawnPictures.h"
#include "controls/ImageList.h"

namespace {

// A folder outline with its tab, in the box (x, y, w, h).
void Folder(QPainter& p, double x, double y, double w, double h) {
    const QPainterPath f = Polyline({{x, y + h}, {x, y}, {x + w * 0.35, y}, {x + w * 0.45, y + h * 0.18}, {x + w, y + h * 0.18}, {x + w, y + h}}, true);
    p.drawPath(f);
}

}  // namespace

void FillTypeInteractivImages(TImageList& il) {
    const int s = il.Width();
    // 0: a picture: a frame with a sun and a hill
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawRoundedRect(QRectF(2, 4, 20, 16), 2, 2);
        p.drawEllipse(QRectF(14, 7, 4, 4));
        const QPainterPath hill = Polyline({{3, 19}, {9, 11}, {14, 17}, {17, 14}, {21, 19}});
        p.drawPath(hill);
    });
    // 1: a chart: three bars over an axis
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawLine(QPointF(3, 3), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(22, 21));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 12, 3, 9));
        p.drawRect(QRectF(11, 6, 3, 15));
        p.drawRect(QRectF(16, 14, 3, 7));
    });
    // 2: audio: a note
    il.AddDrawn(s, s, [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 15, 6, 5));
        p.drawEllipse(QRectF(14, 13, 6, 5));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(10, 17), QPointF(10, 5));
        p.drawLine(QPointF(20, 15), QPointF(20, 3));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 6), QPointF(20, 4));
    });
}

void FillCatalogueButtonImages(TImageList& il) {
    const int s = il.Width();
    // 0: back: an arrow to the left
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawLine(QPointF(16, 10), QPointF(4, 10));
        p.drawLine(QPointF(9, 5), QPointF(4, 10));
        p.drawLine(QPointF(9, 15), QPointF(4, 10));
    });
    // 1: new topic: a folder with a plus
    il.AddDrawn(s, s, [](QPainter& p) {
        Folder(p, 2, 4, 16, 13);
        DrawPlus(p, 10, 11.5, 3.5);
    });
    // 2: new subtopic: a small folder below and right of a line
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawLine(QPointF(3, 2), QPointF(3, 12));
        p.drawLine(QPointF(3, 12), QPointF(6, 12));
        Folder(p, 7, 7, 11, 10);
        DrawPlus(p, 12.5, 12.5, 2.5);
    });
    // 3: delete: a bin
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawLine(QPointF(3, 5), QPointF(17, 5));
        p.drawLine(QPointF(8, 5), QPointF(8, 3));
        p.drawLine(QPointF(8, 3), QPointF(12, 3));
        p.drawLine(QPointF(12, 3), QPointF(12, 5));
        const QPainterPath bin = Polyline({{5, 5}, {6, 18}, {14, 18}, {15, 5}});
        p.drawPath(bin);
        p.drawLine(QPointF(8.5, 8), QPointF(8.5, 15));
        p.drawLine(QPointF(11.5, 8), QPointF(11.5, 15));
    });
    // 4: edit: a pencil
    il.AddDrawn(s, s, [](QPainter& p) {
        const QPainterPath pen = Polyline({{3, 17}, {4, 13}, {14, 3}, {17, 6}, {7, 16}}, true);
        p.drawPath(pen);
        p.drawLine(QPointF(12, 5), QPointF(15, 8));
    });
    // 5: new slide: a sheet with a plus
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 2, 12, 16), 1.5, 1.5);
        DrawPlus(p, 9, 10, 3.5);
    });
    // 6: import: an arrow down into an open tray
    il.AddDrawn(s, s, [](QPainter& p) {
        p.drawLine(QPointF(10, 2), QPointF(10, 12));
        p.drawLine(QPointF(6, 8), QPointF(10, 12));
        p.drawLine(QPointF(14, 8), QPointF(10, 12));
        const QPainterPath tray = Polyline({{3, 11}, {3, 17}, {17, 17}, {17, 11}});
        p.drawPath(tray);
    });
}
