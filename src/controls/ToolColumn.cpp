/*
 * Keeps the left tool column: a borderless panel and every button made through NewButton, all
 * children of the window and hidden until shown. Show hides everything, then stacks the set's
 * buttons from the top, 3 pixels apart inside a group and 10 between groups. Append puts one
 * button 10 pixels below the lowest button on screen. The save and print buttons pass their clicks
 * to the target from the last Show and do nothing without one.
 */
#include "controls/ToolColumn.h"

#include <algorithm>

#include "controls/Icons.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"

TToolColumn::TToolColumn(QWidget* window, int top) : QObject(window), FWindow(window), FTop(top) {
    setObjectName(QStringLiteral("ToolColumn"));
    FPanel = new TFilledRect(window);
    FPanel->setObjectName(QStringLiteral("ToolsP"));
    FPanel->SetBrushColor(clWindowBackground);
    FPanel->SetPenColor(clWindowBackground);  // no border: outline equals fill
    // The height 640 only holds until Place sets the real height when the column shows.
    FPanel->setGeometry(0, top, Width, 640);
    FPanel->hide();
    FSave = NewButton("ToolSaveGB", QStringLiteral("⇩"), QStringLiteral("Сохранить в файл"),
                      {QStringLiteral("document-save")});
    FPrint = NewButton("ToolPrintGB", QStringLiteral("▤"), QStringLiteral("Распечатать"),
                       {QStringLiteral("document-print")});
    connect(FSave, &TGButton::clicked, this, [this] {
        if (FTarget) FTarget->SaveToFile();
    });
    connect(FPrint, &TGButton::clicked, this, [this] {
        if (FTarget) FTarget->Print();
    });
}

TGButton* TToolColumn::NewButton(const char* name, const QString& glyph, const QString& hint,
                                 const QStringList& iconNames) {
    auto* b = new TGButton(FWindow);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(16, 0, 30, 30);
    b->SetRadius(10);
    b->SetText(glyph);
    b->setToolTip(hint);
    // The glyph text is removed only when a theme icon was set, so a button without an icon keeps
    // its glyph.
    if (!iconNames.isEmpty() && SetThemeIcon(b, iconNames)) b->SetText(QString());
    b->hide();
    FButtons << b;
    return b;
}

void TToolColumn::Show(const QList<TToolItem>& set, TToolFileTarget* target) {
    Hide();
    FTarget = target;
    FPanel->show();
    Place();
    int top = FTop + 10;
    TGButton* prev = nullptr;
    bool newGroup = false;
    for (const TToolItem& item : set) {
        // A Gap item, or a Button item whose B is null, maps to null; it only marks the next
        // button as starting a group.
        TGButton* b = item.Kind == TToolItem::Save ? FSave : item.Kind == TToolItem::Print ? FPrint : item.B;
        if (!b) {
            newGroup = true;
            continue;
        }
        // Example: prev at y 40, height 30: a new group goes to 80, the same group to 73; the
        // first button goes to FTop + 10.
        if (prev) top = prev->y() + prev->height() + (newGroup ? 10 : 3);
        b->move(b->x(), top);
        b->show();
        b->raise();
        prev = b;
        newGroup = false;
    }
}

void TToolColumn::Append(TGButton* b) {
    if (!Shown()) {
        FPanel->show();
        Place();
    }
    int top = FTop + 10;
    for (TGButton* o : FButtons)
        if (o != b && !o->isHidden()) top = std::max(top, o->y() + o->height() + 10);
    b->move(b->x(), top);
    b->show();
    b->raise();
}

void TToolColumn::Hide() {
    FPanel->hide();
    for (TGButton* b : FButtons) b->hide();
}

bool TToolColumn::Shown() const { return !FPanel->isHidden(); }

void TToolColumn::Place() {
    int h = FWindow->height() - FTop;
    // FStrip is a QPointer, so a destroyed strip reads as null and the column reaches the window's
    // bottom.
    if (FStrip && !FStrip->isHidden()) h -= FStrip->height();
    FPanel->setGeometry(0, FTop, Width, h);
}
