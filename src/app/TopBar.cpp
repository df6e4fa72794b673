/*
 * Builds the top bar's teal strip, the mode caption and two round buttons on the window. Place
 * lays them out from the window's current width, so it has to run again after a resize. The
 * Captions table drives EnterMode. FPictures is filled once here; its pictures 0 and 1 go to the
 * menu and catalogue buttons, with theme icons laid over them when the theme has them.
 */
#include "app/TopBar.h"

#include <QLabel>
#include <QWidget>

#include "app/MenuPictures.h"
#include "controls/Icons.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"

namespace {

// A 40 by 40 square with radius 20, so a circle. It stays hidden until the caller shows it.
TGButton* NewTopBarButton(QWidget* window, const char* name, const QString& hint) {
    auto* b = new TGButton(window);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(40, 40);
    b->SetRadius(20);
    b->setToolTip(hint);
    b->hide();
    return b;
}

struct TModeCaption {
    TMode Mode;
    const char* Caption;
    const char* CatalogueHint;  // null: the mode has no catalogue
};

// EnterMode searches this by mode. A mode missing from it leaves the caption unchanged and the
// catalogue button hidden. Row 0 gives the caption shown before any mode.
const TModeCaption Captions[] = {
    {mNone, "ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ", nullptr},
    {mPaint, "ДОСКА  ДЛЯ  СВОБОДНОГО  РИСОВАНИЯ", nullptr},
    {mStudentVictorina, "УЧАСТИЕ В ВИКТОРИНЕ", "Каталог викторин"},
    {mTeacherVictorina, "УПРАВЛЕНИЕ  ВИКТОРИНАМИ", "Каталог викторин"},
    {mTeacherDemonstration, "УПРАВЛЕНИЕ ЛЕКЦИЯМИ", "Каталог лекций"},
    {mTeacherVictorinaStat, "УПРАВЛЕНИЕ  РЕЗУЛЬТАТАМИ  ВИКТОРИН", nullptr},
    {mTeacherClassQuiz, "ВИКТОРИНА  С  КЛАССОМ", nullptr},
};

}  // namespace

TTopBar::TTopBar(QWidget* window) : QObject(window), FWindow(window) {
    setObjectName(QStringLiteral("TopBar"));
    MenuP = new TFilledRect(window);
    MenuP->setObjectName(QStringLiteral("MenuP"));
    MenuP->SetBrushColor(clTeal);
    MenuP->SetPenColor(clTeal);
    MenuP->setGeometry(0, 0, window->width(), Height);
    MenuNavigationGB = NewTopBarButton(window, "MenuNavigationGB", QString());
    MenuTextL = new QLabel(window);
    MenuTextL->setObjectName(QStringLiteral("MenuTextL"));
    MenuTextL->setAlignment(Qt::AlignCenter);
    MenuTextL->setFont(BoldFont(16));
    SetLabelColors(MenuTextL, clHighlightText, clTeal, true);
    MenuTextL->setText(QString::fromUtf8(Captions[0].Caption));
    MenuGB = NewTopBarButton(window, "MenuGB", QStringLiteral("Меню"));
    // The menu button is always on screen; the catalogue button appears only through EnterMode.
    MenuGB->show();
    // Their pictures: the icon theme's, else the drawn ones.
    FillMenuButtonImages(FPictures);
    MenuGB->SetImages(&FPictures);
    MenuGB->SetImageIndex(0);
    MenuNavigationGB->SetImages(&FPictures);
    MenuNavigationGB->SetImageIndex(1);
    SetThemeIcon(MenuGB, {QStringLiteral("application-menu")});
    SetThemeIcon(MenuNavigationGB, {QStringLiteral("view-list-tree")});
    connect(MenuGB, &TGButton::clicked, this, &TTopBar::MenuClicked);
    connect(MenuNavigationGB, &TGButton::clicked, this, &TTopBar::CatalogueClicked);
    Place();
}

// For a 1280-wide window, the catalogue button sits at x 10 and the menu button at 1280 − 40 − 10
// = 1230. The caption runs from 60 with width 1230 − 60 − 10 = 1160.
void TTopBar::Place() {
    const int W = FWindow->width();
    MenuP->setGeometry(0, 0, W, Height);
    MenuNavigationGB->move(10, 10);
    MenuGB->move(W - MenuGB->width() - 10, 10);
    const int left = MenuNavigationGB->x() + MenuNavigationGB->width() + 10;
    MenuTextL->setGeometry(left, 10, MenuGB->x() - left - 10, 40);
}

void TTopBar::Raise() {
    // Raised in this order, so the strip ends below the buttons and caption.
    for (QWidget* w : std::initializer_list<QWidget*>{MenuP, MenuNavigationGB, MenuTextL, MenuGB}) w->raise();
}

void TTopBar::EnterMode(TMode m) {
    // Hidden first, so a mode without a catalogue hint never keeps the button from the previous
    // mode.
    MenuNavigationGB->hide();
    for (const TModeCaption& c : Captions) {
        if (c.Mode != m) continue;
        MenuTextL->setText(QString::fromUtf8(c.Caption));
        if (c.CatalogueHint) {
            MenuNavigationGB->setToolTip(QString::fromUtf8(c.CatalogueHint));
            MenuNavigationGB->show();
        }
    }
}
