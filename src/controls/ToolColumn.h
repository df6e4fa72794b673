#pragma once
// The tool column at the left edge of the window. Its owners fill it: each
// part makes its own buttons here (NewButton) and shows its set when it comes
// on screen (Show); the column lays them out from the top in groups. The save
// and print buttons are the column's own: a set names where they stand, and
// they serve the part that showed it, through TToolFileTarget.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class TFilledRect;
class TGButton;

// What the save and print buttons serve: the part on screen.
class TToolFileTarget {
public:
    virtual ~TToolFileTarget() = default;
    virtual void SaveToFile() = 0;
    virtual void Print() = 0;
};

// A part that has a set of tool buttons for the slide on screen (the board,
// the chart box, the audio box): shows it, the save and print buttons serving
// target.
class TToolSet {
public:
    virtual ~TToolSet() = default;
    virtual void ShowTools(TToolFileTarget& target) = 0;
};

// One place of a set: a button, the column's save or print button, or the
// start of a new group.
struct TToolItem {
    enum TKind { Button, Save, Print, Gap };
    TKind Kind = Gap;
    TGButton* B = nullptr;
    TToolItem(TGButton* b) : Kind(Button), B(b) {}  // NOLINT: a set lists buttons as they are
    TToolItem(TKind k) : Kind(k) {}                  // NOLINT
};

class TToolColumn : public QObject {
    Q_OBJECT
public:
    static constexpr int Width = 60;
    // The column (ToolsP) and its save and print buttons, hidden, as children
    // of window; the column starts top pixels below the window's top.
    TToolColumn(QWidget* window, int top);

    // A tool button of the column, hidden, a child of the window: the glyph
    // stands where the icon theme has none of iconNames.
    TGButton* NewButton(const char* name, const QString& glyph, const QString& hint, const QStringList& iconNames);

    // Hides every button and shows the set from top to bottom, the save and
    // print buttons serving target.
    void Show(const QList<TToolItem>& set, TToolFileTarget* target);
    // Shows b under the set on screen, in a group of its own; with no set on
    // screen the column shows with b alone.
    void Append(TGButton* b);
    // Hides the column and every button.
    void Hide();
    bool Shown() const;
    // Down to the window's bottom, or to the top of the strip while it shows.
    void Place();
    void SetBottomStrip(const QWidget* strip) { FStrip = strip; }

private:
    QWidget* FWindow;
    int FTop;
    TFilledRect* FPanel = nullptr;
    TGButton* FSave = nullptr;
    TGButton* FPrint = nullptr;
    QList<TGButton*> FButtons;
    TToolFileTarget* FTarget = nullptr;
    QPointer<const QWidget> FStrip;
};
