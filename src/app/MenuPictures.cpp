/*
 * Draws the program's icons with QPainter calls and adds them to image lists, where an icon's
 * index is the order in which it was added. FillMenuImages walks a fixed array of twenty drawing
 * functions, FillUserImages adds three 80 x 80 user figures built by one shared factory, and
 * FillMenuButtonImages adds six 24 x 24 round-button glyphs. Each function runs only against the
 * list it is given, so the index numbers callers use depend only on the order of the AddDrawn
 * calls here.
 */
#include "app/MenuPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "controls/DrawnPictures.h"
#include "controls/ImageList.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLight(0xBF, 0xFD, 0xFF);  // highlighted text colour

// A person: head and shoulders in a box of the given size at (x, y).
void Person(QPainter& p, double x, double y, double s) {
    // The head is 0.4·s wide and starts 0.3·s in, so it sits centred over the shoulders; for s =
    // 13 at (3, 5) it is the box (8.2, 5, 5.2, 5.2).
    p.drawEllipse(QRectF(x + s * 0.3, y, s * 0.4, s * 0.4));
    QPainterPath body;
    body.moveTo(x, y + s);
    // Both control points sit at 0.45·s, so the curve rises to a rounded shoulder line; for s = 13
    // at (3, 5) it runs from (3, 18) to (16, 18).
    body.cubicTo(x, y + s * 0.45, x + s, y + s * 0.45, x + s, y + s);
    p.drawPath(body);
}

// Draws nothing; it fills the numbered slots that have no picture.
void Empty(QPainter&) {}

}  // namespace

void FillMenuImages(TImageList& il) {
    // The position in this array is the picture's index in the list, so the Empty entries at 0, 12
    // and 15–18 keep the later pictures at their numbers; dropping one would shift every picture
    // after it.
    const std::function<void(QPainter&)> pics[20] = {
        /*0*/ Empty,
        /*1 close*/
        [](QPainter& p) {
            // Angles are in sixteenths of a degree: the arc starts at 120° and runs 300°, leaving
            // the 60° gap at the top through which the vertical stroke below enters.
            p.drawArc(QRectF(3, 4, 14, 14), 120 * 16, 300 * 16);
            p.drawLine(QPointF(10, 2), QPointF(10, 10));
        },
        /*2 board*/
        [](QPainter& p) {
            p.drawRect(QRectF(2, 3, 16, 11));
            p.drawLine(QPointF(6, 14), QPointF(4, 18));
            p.drawLine(QPointF(14, 14), QPointF(16, 18));
            p.drawLine(QPointF(5, 11), QPointF(9, 7));
            p.drawLine(QPointF(9, 7), QPointF(11, 9));
            p.drawLine(QPointF(11, 9), QPointF(15, 5));
        },
        /*3 student login*/
        [](QPainter& p) {
            Person(p, 3, 5, 13);
            p.drawLine(QPointF(4, 3), QPointF(10, 1));
            p.drawLine(QPointF(10, 1), QPointF(16, 3));
            p.drawLine(QPointF(16, 3), QPointF(10, 5));
            p.drawLine(QPointF(10, 5), QPointF(4, 3));
        },
        /*4 teacher login*/
        [](QPainter& p) {
            Person(p, 1, 2, 13);
            p.drawEllipse(QRectF(12, 11, 5, 5));
            p.drawLine(QPointF(15, 16), QPointF(15, 19));
            p.drawLine(QPointF(15, 18), QPointF(17, 18));
        },
        /*5 lectures*/
        [](QPainter& p) {
            p.drawRect(QRectF(2, 2, 16, 12));
            p.drawLine(QPointF(10, 14), QPointF(10, 18));
            p.drawLine(QPointF(6, 18), QPointF(14, 18));
            p.drawLine(QPointF(5, 6), QPointF(15, 6));
            p.drawLine(QPointF(5, 10), QPointF(12, 10));
        },
        /*6 quizzes*/
        [](QPainter& p) {
            p.drawEllipse(QRectF(2, 2, 16, 16));
            QPainterPath q;
            q.moveTo(7.5, 8);
            q.cubicTo(7.5, 4.5, 12.5, 4.5, 12.5, 8);
            q.cubicTo(12.5, 10, 10, 10, 10, 12.5);
            p.drawPath(q);
            p.drawPoint(QPointF(10, 15));
        },
        /*7 results*/
        [](QPainter& p) {
            p.drawLine(QPointF(2, 18), QPointF(18, 18));
            // The white brush fills the three bars, while the baseline above is drawn before it.
            p.setBrush(kWhite);
            p.drawRect(QRectF(4, 10, 3, 7));
            p.drawRect(QRectF(9, 5, 3, 12));
            p.drawRect(QRectF(14, 12, 3, 5));
        },
        /*8 profile*/
        [](QPainter& p) {
            Person(p, 1, 3, 12);
            p.drawLine(QPointF(11, 18), QPointF(18, 11));
            p.drawLine(QPointF(11, 18), QPointF(11, 16));
            p.drawLine(QPointF(11, 18), QPointF(13, 18));
        },
        /*9 new teacher*/
        [](QPainter& p) {
            Person(p, 1, 3, 13);
            DrawPlus(p, 15.5, 6, 3);
        },
        /*10 new student*/
        [](QPainter& p) {
            Person(p, 2, 7, 10);
            DrawPlus(p, 15.5, 6, 3);
        },
        /*11 package*/
        [](QPainter& p) {
            p.drawRect(QRectF(3, 7, 14, 11));
            p.drawLine(QPointF(3, 7), QPointF(6, 3));
            p.drawLine(QPointF(17, 7), QPointF(14, 3));
            p.drawLine(QPointF(6, 3), QPointF(14, 3));
            p.drawLine(QPointF(10, 9), QPointF(10, 16));
            p.drawLine(QPointF(7, 13), QPointF(10, 16));
            p.drawLine(QPointF(13, 13), QPointF(10, 16));
        },
        /*12*/ Empty,
        /*13 log out*/
        [](QPainter& p) {
            p.drawLine(QPointF(11, 3), QPointF(3, 3));
            p.drawLine(QPointF(3, 3), QPointF(3, 17));
            p.drawLine(QPointF(3, 17), QPointF(11, 17));
            p.drawLine(QPointF(8, 10), QPointF(18, 10));
            p.drawLine(QPointF(15, 7), QPointF(18, 10));
            p.drawLine(QPointF(15, 13), QPointF(18, 10));
        },
        /*14 take a quiz*/
        [](QPainter& p) {
            p.drawRect(QRectF(3, 2, 14, 16));
            p.drawLine(QPointF(6, 7), QPointF(8, 9));
            p.drawLine(QPointF(8, 9), QPointF(11, 5));
            p.drawLine(QPointF(6, 13), QPointF(8, 15));
            p.drawLine(QPointF(8, 15), QPointF(11, 11));
            p.drawLine(QPointF(12.5, 7.5), QPointF(15, 7.5));
            p.drawLine(QPointF(12.5, 13.5), QPointF(15, 13.5));
        },
        Empty, Empty, Empty, Empty,
        /*19 back: the panel slides away to the right*/
        [](QPainter& p) {
            // This picture sets its own pen: 2.2 wide with round caps and joins for the chevron.
            p.setPen(QPen(kWhite, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(7, 4), QPointF(13, 10));
            p.drawLine(QPointF(13, 10), QPointF(7, 16));
        },
    };
    // Every picture is added at 20 x 20, in array order.
    for (const auto& draw : pics) il.AddDrawn(20, 20, draw);
}

void FillUserImages(TImageList& il) {
    // Returns a drawing function that captures the fill colour and the extra strokes by value,
    // draws the disc, the head and the body in that fill, then calls extra on top so the extra
    // marks stay visible.
    auto user = [](const QColor& fill, const std::function<void(QPainter&)>& extra) {
        return [fill, extra](QPainter& p) {
            // With no pen the disc, head and body are plain fills; the extras that need strokes
            // set their own pen.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x00, 0x64, 0x64));
            p.drawEllipse(QRectF(1, 1, 78, 78));
            p.setBrush(fill);
            p.drawEllipse(QRectF(27, 14, 26, 26));
            QPainterPath body;
            body.moveTo(14, 70);
            // The closed curve goes from (14, 70) to (66, 70) with both control points at y = 42,
            // giving rounded shoulders that end in a flat base.
            body.cubicTo(14, 42, 66, 42, 66, 70);
            body.closeSubpath();
            p.drawPath(body);
            extra(p);
        };
    };
    // guest: a plain figure with a question mark
    il.AddDrawn(80, 80, user(QColor(0xC0, 0xC0, 0xC0), [](QPainter& p) {
        p.setPen(QPen(kLight, 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath q;
        q.moveTo(59, 14);
        q.cubicTo(59, 6, 71, 6, 71, 14);
        q.cubicTo(71, 19, 65, 19, 65, 24);
        // The brush is cleared so the open question-mark curve is stroked only, not filled.
        p.setBrush(Qt::NoBrush);
        p.drawPath(q);
        p.drawPoint(QPointF(65, 30));
    }));
    // student: a figure with a graduation cap
    il.AddDrawn(80, 80, user(kWhite, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3E, 0x3E, 0x00).lighter(60));
        p.setBrush(kLight);
        QPolygonF cap;
        cap << QPointF(22, 16) << QPointF(40, 8) << QPointF(58, 16) << QPointF(40, 24);
        p.drawPolygon(cap);
        p.setPen(QPen(kLight, 2));
        p.drawLine(QPointF(56, 16), QPointF(56, 28));
    }));
    // teacher: a figure with a pointer and a board
    il.AddDrawn(80, 80, user(kWhite, [](QPainter& p) {
        p.setPen(QPen(kLight, 2.5));
        p.setBrush(Qt::NoBrush);
        // The board is an outline at the upper right, and the pointer line runs from the figure's
        // side up to the board's lower edge.
        p.drawRect(QRectF(52, 8, 22, 16));
        p.drawLine(QPointF(60, 50), QPointF(70, 22));
    }));
}

void FillMenuButtonImages(TImageList& il) {
    // menu: three bars
    il.AddDrawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(kWhite, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Three bars 16 wide, at y = 6, 12 and 18.
        for (double y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(4, y), QPointF(20, y));
    });
    // catalogue: a folder with a list (index 1); then previous, next, save, cancel
    il.AddDrawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(kWhite, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The outline has a tab step from (9, 6) down to (11, 8) before the folder's top edge runs
        // on to the right.
        const QPainterPath f = Polyline({{3, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {3, 19}}, true);
        p.drawPath(f);
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
        p.drawLine(QPointF(7, 15.5), QPointF(14, 15.5));
    });
    // One pen, 2.6 wide and rounded, is shared by the previous, next, save and cancel glyphs so
    // they match.
    auto stroke = [](QPainter& p) {
        p.setPen(QPen(kWhite, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    il.AddDrawn(24, 24, [stroke](QPainter& p) {  // 2 previous
        stroke(p);
        // The apex at x = 8 is on the left, so the chevron points back; the next glyph mirrors it
        // with its apex at x = 16.
        p.drawLine(QPointF(15, 5), QPointF(8, 12));
        p.drawLine(QPointF(8, 12), QPointF(15, 19));
    });
    il.AddDrawn(24, 24, [stroke](QPainter& p) {  // 3 next
        stroke(p);
        p.drawLine(QPointF(9, 5), QPointF(16, 12));
        p.drawLine(QPointF(16, 12), QPointF(9, 19));
    });
    il.AddDrawn(24, 24, [stroke](QPainter& p) {  // 4 save
        stroke(p);
        // The tick's short stroke ends at (10, 17.5), where the long stroke begins.
        p.drawLine(QPointF(5, 12.5), QPointF(10, 17.5));
        p.drawLine(QPointF(10, 17.5), QPointF(19, 7));
    });
    il.AddDrawn(24, 24, [stroke](QPainter& p) {  // 5 cancel
        stroke(p);
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
    });
}
