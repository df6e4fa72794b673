#pragma once
// The board driven as a user drives it, for the tests of the board on a plain
// window and of the board in the main window.

#include <QPlainTextEdit>
#include <QPoint>
#include <QString>

#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "board/Board.h"
#include "board/BoardWidgets.h"
#include "board/InsertTextU.h"
#include "controls/Colors.h"
#include "controls/gbutton.h"

// A drag with the left button across the board control, in its coordinates.
inline void DragOnBoard(TBoard& b, QPoint from, QPoint to) {
    SendMouse(b.PaintBox, QEvent::MouseButtonPress, from);
    SendMouse(b.PaintBox, QEvent::MouseMove, (from + to) / 2);
    SendMouse(b.PaintBox, QEvent::MouseMove, to);
    SendMouse(b.PaintBox, QEvent::MouseButtonRelease, to);
}

// A pixel of the board's picture.
inline TColor BoardPixel(const TBoard& b, int x, int y) { return FromQColor(b.Bitmap.pixelColor(x, y)); }

// Places a text through the text dialog, answered by dlg.
inline void PlaceTextOnBoard(TBoard& b, TScriptedDialogs& dlg, const QString& text, int size, bool transparent) {
    dlg.OnModalForm = [=](QDialog* f) {
        auto* t = qobject_cast<TInsertTextF*>(f);
        if (!t) return int(mrCancel);
        t->TextM->setPlainText(text);
        t->SetTextSize(size);
        t->TransparentGB->SetDown(transparent);
        return int(mrOK);
    };
    b.ToolPaintTextGBClick();
    dlg.OnModalForm = nullptr;
}
