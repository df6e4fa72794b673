/*
 * Builds the board's buttons in the tool column and connects each click to a TBoard handler; the
 * nine tool buttons map by index to the paint tools, starting at ptManual. ShowTools lays the
 * buttons out whenever the paint set is shown. ShowBoardTools runs at construction and on each
 * ToolsChanged signal from the board, and sets which button is down and the colour and size the
 * buttons show. A window-wide Ctrl+Z action and a wheel filter on the window reach the board only
 * while the matching button is visible.
 */
#include "board/BoardTools.h"

#include <QAction>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include "board/Board.h"
#include "controls/Colors.h"
#include "controls/Icons.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"

TBoardTools::TBoardTools(TBoard& board, const TLesson& lesson, TSlideSession& session, TToolColumn& column,
                         QWidget* window)
    : QObject(window), FBoard(board), FLesson(lesson), FSession(session), FColumn(column), FWindow(window) {
    // Every button is made by the column, with its glyph and hint read as UTF-8 and a list of
    // theme icon names to try.
    const auto make = [&column](const char* name, const char* glyph, const char* hint, QStringList icons) {
        return column.NewButton(name, QString::fromUtf8(glyph), QString::fromUtf8(hint), icons);
    };
    NewGB = make("ToolPaintNewGB", "☐", "Очистить область рисования",
                 {"edit-clear-all", "edit-clear"});  // a broom: clear the board
    NewPicGB = make("ToolPaintNewPicGB", "▣", "Очистить и создать на основе файла изображения", {"document-open"});
    UndoGB = make("ToolPaintUndoGB", "↶", "Отменить последнее действие", {"edit-undo"});
    struct Tool {
        const char* name;
        const char* glyph;
        const char* hint;
        QStringList icons;
    };
    // In the order of the paint tools; the outlined shapes are frames, the
    // filled ones are solid.
    const Tool tools[9] = {
        {"ToolPaintManualGB", "☝", "Ручной режим перелистывания слайдов", {"hand", "transform-browse"}},
        {"ToolPaintBrushGB", "✎", "Инструмент \"кисть\"", {"draw-brush"}},
        {"ToolPaintEraserGB", "⌫", "Инструмент \"ластик\"", {"draw-eraser"}},
        {"ToolPaintLineGB", "╱", "Инструмент \"линия\"", {"draw-line"}},
        {"ToolPaintVectorGB", "↗", "Интрумент \"стрелка\"", {"draw-arrow"}},
        {"ToolPaintRectangleGB", "□", "Инструмент \"прямоугольник без заливки\"", {"draw-rectangle"}},
        {"ToolPaintFillRectangleGB", "■", "Инструмент \"прямоугольник с заливкой\"", {"gnumeric-object-rectangle"}},
        {"ToolPaintEllipseGB", "○", "Инструмент \"эллипс без заливки\"", {"draw-ellipse"}},
        {"ToolPaintFillEllipseGB", "●", "Инструмент \"эллипс с заливкой\"", {"gnumeric-object-ellipse"}},
    };
    // Button i selects tool ptManual + i, so the tools array must follow the order of
    // TPaintToolType: index 3 is the line and index 8 the filled ellipse.
    for (int i = 0; i < 9; ++i) {
        FTools[i] = make(tools[i].name, tools[i].glyph, tools[i].hint, tools[i].icons);
        FTools[i]->SetDownFixing(true);
        const auto tool = static_cast<TPaintToolType>(ptManual + i);
        // The board is the connection's context, so this lambda, which holds its tool by value, is
        // dropped together with the board.
        connect(FTools[i], &TGButton::clicked, &board, [&board, tool] { board.SelectTool(tool); });
    }
    ColorGB = make("ToolPaintColorGB", "", "Цвет линии/текста", {});
    SizeGB = make("ToolPaintSizeGB", "5", "Толщина линий", {});
    ImageGB = make("ToolPaintImageGB", "▧", "Вставить изображение", {"insert-image"});
    TextGB = make("ToolPaintTextGB", "T", "Вставить текст", {"insert-text"});
    ImageGB->SetDownFixing(true);
    TextGB->SetDownFixing(true);
    connect(ImageGB, &TGButton::clicked, &board, &TBoard::ToolPaintImageGBClick);
    connect(TextGB, &TGButton::clicked, &board, &TBoard::ToolPaintTextGBClick);
    connect(NewGB, &TGButton::clicked, &board, &TBoard::ToolPaintNewGBClick);
    connect(NewPicGB, &TGButton::clicked, &board, &TBoard::ToolPaintNewPicGBClick);
    connect(UndoGB, &TGButton::clicked, &board, &TBoard::ToolPaintUndoGBClick);
    connect(ColorGB, &TGButton::clicked, &board, &TBoard::ToolPaintColorGBClick);
    connect(SizeGB, &TGButton::clicked, &board, &TBoard::ToolPaintSizeGBClick);

    // The pen colour button shows the colour as a bar under its picture (or
    // the colour of its dot); the size button keeps its number.
    ColorGB->SetText(ColorSymbl);
    QFont f = ColorGB->font();
    f.setPixelSize(19);
    f.setBold(true);
    ColorGB->setFont(f);
    // With a theme color-picker icon the glyph text is cleared and the icon shows instead; without
    // one, the bold 19-pixel glyph stays on the button.
    FColorPickerIcon = ThemeIcon({QStringLiteral("color-picker")});
    if (!FColorPickerIcon.isNull()) ColorGB->SetText(QString());

    FUndo = new QAction(window);
    FUndo->setObjectName(QStringLiteral("UndoAction"));
    FUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // A window shortcut fires wherever the focus is inside the window, not only on the undo
    // button.
    FUndo->setShortcutContext(Qt::WindowShortcut);
    window->addAction(FUndo);
    connect(FUndo, &QAction::triggered, &board, [this] {
        // Ctrl+Z reaches the board only while the undo button is not hidden.
        if (!UndoGB->isHidden()) FBoard.ToolPaintUndoGBClick();
    });
    window->installEventFilter(this);
    connect(&board, &TBoard::ToolsChanged, this, &TBoardTools::ShowBoardTools);
    // Called once here so the buttons match the board before its first ToolsChanged signal.
    ShowBoardTools();
}

void TBoardTools::ShowTools(TToolFileTarget& target) {
    const TMode mode = FLesson.Mode();
    // The manual tool shows everywhere except on the free board (mPaint) and during a management
    // mode while the session is working.
    const bool manual = mode != mPaint && !(IsManagementMode(mode) && FSession.Working());
    // Save and Print are the column's own items; they act on target.
    QList<TToolItem> set{NewGB, NewPicGB, TToolItem::Save, TToolItem::Print, TToolItem::Gap, UndoGB, TToolItem::Gap};
    if (manual) set << FTools[0] << TToolItem::Gap;
    for (int i = 1; i < 9; ++i) set << FTools[i];
    set << TToolItem::Gap << ColorGB << SizeGB << TToolItem::Gap << ImageGB << TextGB;
    FColumn.Show(set, &target);
}

void TBoardTools::ShowBoardTools() {
    // All down states are cleared first, so at most one button ends up down.
    for (TGButton* b : FTools) b->SetDown(false);
    ImageGB->SetDown(false);
    TextGB->SetDown(false);
    const TBoardToolsShown tools = FBoard.ToolsShown();
    ColorGB->SetFontColor(tools.Color);
    if (!FColorPickerIcon.isNull())
        ColorGB->SetIcon(WithColorBar(FColorPickerIcon, ToQColor(tools.Color)),
                         ThemeIconFile({QStringLiteral("color-picker")}));
    SizeGB->SetText(QString::number(tools.Size));
    // A picture or text being placed takes priority over the paint tool. Otherwise a tool in
    // ptManual..ptFillEllipse picks its button, e.g. ptVector (4) puts FTools[4] down, and a tool
    // outside that range leaves none down.
    if (tools.Down == TBoardToolsShown::dImage) {
        ImageGB->SetDown(true);
    } else if (tools.Down == TBoardToolsShown::dText) {
        TextGB->SetDown(true);
    } else if (tools.Tool >= ptManual && tools.Tool <= ptFillEllipse) {
        FTools[tools.Tool - ptManual]->SetDown(true);
    }
}

bool TBoardTools::eventFilter(QObject* watched, QEvent* e) {
    // The wheel over the pen-size button changes the pen size.
    if (watched == FWindow && e->type() == QEvent::Wheel && !SizeGB->isHidden()) {
        auto* w = static_cast<QWheelEvent*>(e);
        // The wheel position is mapped from global to window coordinates and tested against the
        // size button's geometry; the vertical angle delta goes to the board unchanged.
        if (SizeGB->geometry().contains(FWindow->mapFromGlobal(w->globalPosition().toPoint())))
            FBoard.ToolPaintSizeWheel(w->angleDelta().y());
    }
    // The event is passed on, not consumed, so the widget under the mouse still receives the
    // wheel.
    return QObject::eventFilter(watched, e);
}
