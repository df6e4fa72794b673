/*
 * Builds the window's slide-in menu panel and the translucent layer that dims the window beneath
 * open panels and modal windows. TShadowLayer is a child of the window that spans its whole rect.
 * Its mask cuts out the visible parts of self-tinted controls, and it recomputes that mask when
 * those controls move, resize, show or hide. TMainMenu creates the layer, the menu panel (a user
 * box above a tree of entries) and a 50 ms timer that slides a panel SlideStep pixels per tick.
 * MenuShow and MenuHide set MenuPanel and the side property, which the timer and PinMenuPanel
 * read. While the layer is up, TMainMenu filters the window's direct children so that a raised or
 * new control goes back under the layer and the open panel.
 */
#include "app/MainMenu.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/Icons.h"
#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/DialogKit.h"
#include "app/MenuPictures.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"

namespace {

const char* const kSideProperty = "Tag";  // 1: opened on the right, 0: on the left

}  // namespace

// ---- dimming layer -------------------------------------------------------------

TShadowLayer::TShadowLayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ShadowBGRA"));
    // No background is drawn before paintEvent, so the translucent fill blends over the sibling
    // controls below instead of an opaque base.
    setAttribute(Qt::WA_NoSystemBackground);
    // Starts hidden; Dimmed() and every Cover caller test isHidden().
    hide();
}

// Filters come off the old list before it is replaced, so a control dropped from the list stops
// triggering Cover; null entries are skipped both ways.
void TShadowLayer::SetSelfTinted(const QList<QWidget*>& widgets) {
    for (QWidget* w : FSelfTinted)
        if (w) w->removeEventFilter(this);
    FSelfTinted = widgets;
    for (QWidget* w : FSelfTinted)
        if (w) w->installEventFilter(this);
}

// Each visible self-tinted sibling contributes its geometry clipped to the window, minus every
// visible non-window sibling stacked above it. Example: window 800x600, chart at (0,0,400,300), a
// panel above it at (300,0,300,600): the chart contributes only (0,0,300,300).
QRegion TShadowLayer::UncoveredRegion() const {
    const QWidget* p = parentWidget();
    const QObjectList& siblings = p->children();
    QRegion out;
    for (QWidget* w : FSelfTinted) {
        // Only direct siblings count, because their geometry is in the same parent coordinates as
        // the layer.
        if (!w || w->isHidden() || w->parentWidget() != p) continue;
        // Only the part of it that shows: inside the window and not under a
        // control stacked above it (the layer itself aside).
        QRegion visible = QRegion(w->geometry()) & QRegion(p->rect());
        // A parent's children list runs from bottom to top of the stacking order, so the entries
        // after w are the ones painted over it.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (!above || above == this || above->isHidden() || above->isWindow()) continue;
            // A mask is in the widget's own coordinates, hence the shift by its position before
            // subtracting.
            const QRegion mask = above->mask();
            visible -= mask.isEmpty() ? QRegion(above->geometry()) : mask.translated(above->pos());
        }
        out += visible;
    }
    return out;
}

// Resizes the layer to the window, then masks out the uncovered region.
void TShadowLayer::Cover() {
    QWidget* p = parentWidget();
    setGeometry(p->rect());
    const QRegion r = QRegion(rect()) - UncoveredRegion();
    // When nothing is left out, the mask is cleared rather than set to the full rect. Example:
    // with no visible self-tinted control, r equals rect() and the whole window is dimmed.
    if (r == QRegion(rect()))
        clearMask();
    else
        setMask(r);
}

bool TShadowLayer::eventFilter(QObject* watched, QEvent* event) {
    // A self-tinted control that moves, resizes, shows or hides while the
    // layer is up changes what the layer leaves out.
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // A hidden layer is not re-masked here; it is covered again when it is next shown,
            // through KeepOverlaysOnTop.
            if (!isHidden()) Cover();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TShadowLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 200));
}

// Accepting the press keeps it from reaching the window. The signal is wired to ShadowBGRAClick,
// which closes the open panel without animation.
void TShadowLayer::mousePressEvent(QMouseEvent* e) {
    e->accept();
    emit clicked();
}

// ---- the menu panel ------------------------------------------------------------

TMainMenu::TMainMenu(QWidget* window, TMainMenuHost& host, TLesson& lesson, TSlideSession& session)
    : QObject(window), FWindow(window), FHost(host), FLesson(lesson), FSession(session) {
    setObjectName(QStringLiteral("MainMenu"));
    FillMenuImages(MenuIL);
    FillUserImages(UsersIL);

    // Created before the panel, so the panel starts above the layer in the window's stacking
    // order.
    ShadowBGRA = new TShadowLayer(window);
    connect(ShadowBGRA, &TShadowLayer::clicked, this, [this] { ShadowBGRAClick(); });

    MainMenuPanel = new QWidget(window);
    MainMenuPanel->setObjectName(QStringLiteral("MainMenuPanel"));
    MainMenuPanel->setAutoFillBackground(true);
    QPalette pal = MainMenuPanel->palette();
    pal.setColor(QPalette::Window, ToQColor(clTeal));
    MainMenuPanel->setPalette(pal);
    // 300 wide and as tall as the window; MenuShow and PinMenuPanel reset the height to the
    // window's later.
    MainMenuPanel->resize(300, window->height());
    MainMenuPanel->hide();
    auto* lay = new QVBoxLayout(MainMenuPanel);
    lay->setContentsMargins(10, 10, 10, 10);
    lay->setSpacing(10);  // 5 below the user box and 5 above the entries

    MainMenuTopP = new QWidget(MainMenuPanel);
    MainMenuTopP->setObjectName(QStringLiteral("MainMenuTopP"));
    // Fixed 128 px high; its labels are placed absolutely: the 80x80 picture at (8,40), the texts
    // from x=104.
    MainMenuTopP->setFixedHeight(128);
    lay->addWidget(MainMenuTopP);

    MainMemuBackGB = new TGButton(MainMenuTopP);
    MainMemuBackGB->setObjectName(QStringLiteral("MainMemuBackGB"));
    MainMemuBackGB->setGeometry(0, 0, 32, 32);
    MainMemuBackGB->SetRadius(10);
    MainMemuBackGB->setToolTip(QStringLiteral("Скрыть меню"));
    MainMemuBackGB->SetImages(&MenuIL);
    MainMemuBackGB->SetImageIndex(19);
    SetThemeIcon(MainMemuBackGB, {QStringLiteral("go-next")});  // the panel slides away to the right
    // The back button hides the panel at once, the same as a click on the layer.
    connect(MainMemuBackGB, &TGButton::clicked, this, [this] { MainMemuBackGBClick(); });

    // The user box at the top of the panel.
    UserTypeL = new QLabel(MainMenuTopP);
    UserTypeL->setObjectName(QStringLiteral("UserTypeL"));
    UserTypeL->setGeometry(104, 8, 170, 17);
    UserTypeL->setFont(BoldFont(13));
    SetTextColor(UserTypeL, clHighlightText);
    UserI = new QLabel(MainMenuTopP);
    UserI->setObjectName(QStringLiteral("UserI"));
    UserI->setGeometry(8, 40, 80, 80);
    UserNameL = new QLabel(MainMenuTopP);
    UserNameL->setObjectName(QStringLiteral("UserNameL"));
    UserNameL->setGeometry(104, 40, 170, 79);
    UserNameL->setWordWrap(true);
    UserNameL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UserNameL->setFont(BoldFont(12));
    SetTextColor(UserNameL, clWhite);

    MenuTV = new QTreeWidget(MainMenuPanel);
    MenuTV->setObjectName(QStringLiteral("MenuTV"));
    MenuTV->setHeaderHidden(true);
    MenuTV->setRootIsDecorated(false);
    MenuTV->setIndentation(0);
    MenuTV->setFrameShape(QFrame::NoFrame);
    MenuTV->setIconSize(QSize(20, 20));
    MenuTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MenuTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    MenuTV->setSelectionMode(QAbstractItemView::SingleSelection);
    // No keyboard focus: the current row is driven only by the pointer, through the viewport
    // filter below.
    MenuTV->setFocusPolicy(Qt::NoFocus);
    MenuTV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MenuTV->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MenuTV->setFont(BoldFont(12));
    // a long entry takes a second line in its row rather than losing its end
    MenuTV->setWordWrap(true);
    // With word wrap on, no eliding means a long entry wraps rather than ending in an ellipsis.
    MenuTV->setTextElideMode(Qt::ElideNone);
    MenuTV->setStyleSheet(
        QStringLiteral("QTreeWidget { background: %1; color: %2; border: none; outline: 0; }"
                       "QTreeWidget::item:hover, QTreeWidget::item:selected { background: %3; color: %4; }")
            .arg(ToQColor(clEditBackground).name(), ToQColor(clWhite).name(),
                 ToQColor(clControlNormal).name(), ToQColor(clHighlightText).name()));
    // Tracking makes moves arrive with no button held, so hovering alone selects a row.
    MenuTV->viewport()->setMouseTracking(true);
    MenuTV->viewport()->installEventFilter(this);
    lay->addWidget(MenuTV);

    MenuAnimTimer = new QTimer(this);
    MenuAnimTimer->setObjectName(QStringLiteral("MenuAnimTimer"));
    // At SlideStep 20 px per 50 ms tick, an animated 300 px panel takes 15 moves plus a final
    // snapping tick, about 0.8 s.
    MenuAnimTimer->setInterval(50);
    connect(MenuAnimTimer, &QTimer::timeout, this, [this] { MenuAnimTimerTimer(); });
}

TMainMenu::~TMainMenu() = default;

// Returns a copy of the node data. It gives none for a null item or for a row whose UserRole value
// cannot convert, such as one not made by AddMenuItem.
std::optional<TMenuNodeData> TMainMenu::Data(const QTreeWidgetItem* item) {
    if (!item) return std::nullopt;
    const QVariant v = item->data(0, Qt::UserRole);
    if (!v.canConvert<TMenuNodeData>()) return std::nullopt;
    return v.value<TMenuNodeData>();
}

void TMainMenu::AddMenuItem(const QString& MText, const std::function<void()>& MRun, int MImageIndex,
                            TMode MMode, TUserType MUserType) {
    // Appends a top-level row at the end of the tree, so entries show in the order they are added.
    auto* item = new QTreeWidgetItem(MenuTV);
    item->setText(0, MText);
    item->setIcon(0, QIcon(MenuIL.Image(MImageIndex)));
    // Width 0 leaves the width to the view; each row is 40 px high, which EntryAt's hit test
    // relies on.
    item->setSizeHint(0, QSize(0, 40));
    item->setData(0, Qt::UserRole, QVariant::fromValue(TMenuNodeData{MRun, MMode, MUserType}));
    // The image index is kept beside the node data under the next role.
    item->setData(0, Qt::UserRole + 1, MImageIndex);
}

// Deletes every row; MenuCreate calls this first so entries are never duplicated.
void TMainMenu::MenuDestroy() { MenuTV->clear(); }

// Chooses caption, text and picture by user type: picture 2 for a teacher, 1 for a student, 0 for
// any other type. Name and details are separated by a blank line in the word-wrapped label.
void TMainMenu::ShowUser() {
    const TTeacher& t = FLesson.Teacher();
    const TStudent& s = FLesson.Student();
    switch (FLesson.UserType()) {
        case utTeacher:
            UserTypeL->setText(QStringLiteral("УЧИТЕЛЬ"));
            UserNameL->setText(t.TeacherName + QStringLiteral("\n\n") + t.TacherSubject);
            UserI->setPixmap(UsersIL.Image(2));
            break;
        case utStudent:
            UserTypeL->setText(QStringLiteral("УЧЕНИК"));
            UserNameL->setText(s.StudentName + QStringLiteral("\n\n") + s.StudentClass + QStringLiteral("\n") +
                               s.StudentGroup);
            UserI->setPixmap(UsersIL.Image(1));
            break;
        default:
            UserTypeL->setText(QStringLiteral("ГОСТЬ"));
            UserNameL->setText(QStringLiteral("Авторизуйтесь для получения доступа к полному функционалу"));
            UserI->setPixmap(UsersIL.Image(0));
            break;
    }
}

// Rebuilds all entries for the lesson's current user type. Each entry stores the mode and user
// type to switch to, and an optional operation that runs after the switch.
void TMainMenu::MenuCreate() {
    MenuDestroy();
    const TMode current = FLesson.Mode();
    const QString draw = QStringLiteral("Доска для свободного рисования");
    const QString close = QStringLiteral("Закрыть программу");
    // An entry that opens a dialog or closes the program says so.
    const auto op = [this](void (TMainMenu::*chosen)()) {
        // A signal is a member function, so a pointer to it can be called on this; the resulting
        // function emits that signal when the entry runs.
        return std::function<void()>([this, chosen] { emit (this->*chosen)(); });
    };
    // An empty operation; MenuTVMouseDown tests Run before calling it.
    const std::function<void()> none;
    switch (FLesson.UserType()) {
        case utTeacher: {
            // Exact, case-sensitive comparison; an admin teacher gets only the add-teacher, finish
            // and close entries.
            const bool admin = FLesson.TeacherName() == QStringLiteral("admin");
            if (!admin) {
                AddMenuItem(draw, none, 2, mPaint, utTeacher);
                AddMenuItem(QStringLiteral("Управление лекциями"), none, 5, mTeacherDemonstration, utTeacher);
                AddMenuItem(QStringLiteral("Управление викторинами"), none, 6, mTeacherVictorina, utTeacher);
                AddMenuItem(QStringLiteral("Управление результатами викторин"), none, 7,
                            mTeacherVictorinaStat, utTeacher);
                // These entries carry the mode in force when the menu was built, so choosing them
                // targets the lesson's present mode with the teacher user type.
                AddMenuItem(QStringLiteral("Редактирование профиля"), op(&TMainMenu::TeacherEditChosen),
                            8, current, utTeacher);
            }
            AddMenuItem(QStringLiteral("Добавить нового учителя"), op(&TMainMenu::TeacherAddChosen),
                        9, current, utTeacher);
            if (!admin) {
                AddMenuItem(QStringLiteral("Добавить ученика"), op(&TMainMenu::StudentAddChosen),
                            10, current, utTeacher);
                AddMenuItem(QStringLiteral("Загрузить лекции из пакета"), op(&TMainMenu::ImportPackageChosen),
                            11, current, utTeacher);
                AddMenuItem(QStringLiteral("Выгрузить лекции в пакет"), op(&TMainMenu::ExportPackageChosen),
                            11, current, utTeacher);
            }
            // No operation: switching to mNone and utNone alone ends the teacher's session.
            AddMenuItem(QStringLiteral("Завершить работу учителя"), none, 13, mNone, utNone);
            AddMenuItem(close, op(&TMainMenu::CloseProgramChosen), 1, mNone, utNone);
            break;
        }
        case utStudent:
            AddMenuItem(draw, none, 2, mPaint, utStudent);
            AddMenuItem(QStringLiteral("Принять участие в викторине"), none, 14, mStudentVictorina,
                        utStudent);
            AddMenuItem(QStringLiteral("Редактирование профиля"), op(&TMainMenu::StudentEditChosen),
                        8, current, utStudent);
            AddMenuItem(QStringLiteral("Завершить работу ученика"), none, 13, mNone, utNone);
            AddMenuItem(close, op(&TMainMenu::CloseProgramChosen), 1, mNone, utNone);
            break;
        default:
            AddMenuItem(draw, none, 2, mPaint, utNone);
            AddMenuItem(QStringLiteral("Авторизация ученика"), op(&TMainMenu::StudentLoginChosen),
                        3, mNone, utNone);
            AddMenuItem(QStringLiteral("Авторизация учителя"), op(&TMainMenu::TeacherLoginChosen),
                        4, mNone, utNone);
            AddMenuItem(close, op(&TMainMenu::CloseProgramChosen), 1, mNone, utNone);
            break;
    }
}

bool TMainMenu::Dimmed() const { return !ShadowBGRA->isHidden(); }

// Reads the side property; a panel never shown has no value, which converts to 0, the left side.
int TMainMenu::Side(const QWidget* pan) { return pan->property(kSideProperty).toInt(); }

// On show, the host tints its controls first, then the layer appears, watching starts, and the
// layer and panel are raised and masked. On hide, watching stops before the layer goes.
void TMainMenu::SetShadowVisible(bool Shadow) {
    // An open modal window keeps the window dimmed.
    if (FModalDimming > 0) Shadow = true;
    FHost.TintSelfTinted(Shadow);
    if (Shadow) {
        ShadowBGRA->show();
        WatchStacking(true);
        KeepOverlaysOnTop();
    } else {
        WatchStacking(false);
        ShadowBGRA->hide();
    }
}

// The counter never goes below zero, so an extra off does nothing. Example: two opens and one
// close leave 1 and the window dimmed; the second close leaves 0, and the layer stays only while a
// panel is open.
void TMainMenu::DimForModal(bool on) {
    if (on)
        ++FModalDimming;
    else if (FModalDimming > 0)
        --FModalDimming;
    SetShadowVisible(FModalDimming > 0 || MenuPanel);
}

// FRestacking blocks re-entry from the ZOrderChange events that these raises send. The layer is
// raised first and the panel after it, so the panel ends above the layer.
void TMainMenu::KeepOverlaysOnTop() {
    if (ShadowBGRA->isHidden() || FRestacking) return;
    FRestacking = true;
    ShadowBGRA->raise();
    if (MenuPanel && !MenuPanel->isHidden()) MenuPanel->raise();
    // What lies above the self-tinted controls changed: the layer's gaps follow.
    ShadowBGRA->Cover();
    FRestacking = false;
}

// The flag keeps installing and removing paired. Children added while watching get the filter
// through ChildAdded in eventFilter.
void TMainMenu::WatchStacking(bool on) {
    if (on == FWatching) return;
    FWatching = on;
    const QList<QWidget*> controls = FWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : controls) {
        // The layer and separate top-level windows are left out; the window itself is filtered for
        // ChildAdded.
        if (w == ShadowBGRA || w->isWindow()) continue;
        if (on)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
    if (on)
        FWindow->installEventFilter(this);
    else
        FWindow->removeEventFilter(this);
}

// The panel takes the full window height, then is placed at its edge at once, or just off screen
// for the timer to slide in. Example: W=1000, width 300, right side: placed at x=700, or animated
// from x=1000.
void TMainMenu::MenuShow(QWidget* pan, bool animated, bool right) {
    if (!pan) return;
    MenuPanel = pan;  // the layer keeps it above itself from now on
    SetShadowVisible(true);
    const int W = FWindow->width();
    pan->setGeometry(pan->x(), 0, pan->width(), FWindow->height());
    pan->show();
    pan->raise();
    if (!animated) {
        pan->move(right ? W - pan->width() : 0, 0);
        MenuAnimationMode = amNone;
        MenuAnimTimer->stop();
    } else {
        pan->move(right ? W : -pan->width(), 0);
        MenuAnimationMode = amShow;
        MenuAnimTimer->start();
    }
    MenuPanel = pan;
    // The side is stored for the timer and PinMenuPanel: 1 for right, 0 for left.
    pan->setProperty(kSideProperty, right ? 1 : 0);
}

void TMainMenu::MenuHide(bool animated) {
    QWidget* toClose = nullptr;
    // The catalogue panel takes precedence when visible; with neither panel showing, nothing
    // happens.
    if (NavidationMenuPanel && !NavidationMenuPanel->isHidden())
        toClose = NavidationMenuPanel;
    else if (!MainMenuPanel->isHidden())
        toClose = MainMenuPanel;
    if (!toClose) return;
    if (!animated) {
        MenuAnimationMode = amNone;
        (MenuPanel ? MenuPanel : toClose)->hide();
        MenuPanel = nullptr;
        MenuAnimTimer->stop();
        SetShadowVisible(false);
    } else {
        MenuAnimationMode = amHide;
        MenuPanel = toClose;
        MenuAnimTimer->start();
    }
}

// Moves the panel one SlideStep per tick and stops the timer itself when there is no mode or
// panel. Example: right side, W=1000, width 300: showing goes 1000, 980, … 700, then snaps and
// stops; hiding moves outward until x is at least W.
void TMainMenu::MenuAnimTimerTimer() {
    QWidget* pan = MenuPanel;
    if (MenuAnimationMode == amNone || !pan) {
        MenuAnimTimer->stop();
        return;
    }
    const int W = FWindow->width();
    const bool right = Side(pan) == 1;
    // Captures pan so the panel that finished sliding is hidden even though MenuPanel is cleared
    // inside.
    auto finishHide = [this, pan] {
        MenuAnimTimer->stop();
        MenuAnimationMode = amNone;
        pan->hide();
        MenuPanel = nullptr;
        SetShadowVisible(false);
    };
    if (MenuAnimationMode == amShow) {
        if (right) {
            const int target = W - pan->width();
            // The step may pass the target; the panel then snaps to it exactly.
            if (target >= pan->x()) {
                pan->move(target, pan->y());
                MenuAnimTimer->stop();
                MenuAnimationMode = amNone;
            } else {
                pan->move(pan->x() - SlideStep, pan->y());
            }
        } else {
            if (pan->x() >= 0) {
                pan->move(0, pan->y());
                MenuAnimTimer->stop();
                MenuAnimationMode = amNone;
            } else {
                pan->move(pan->x() + SlideStep, pan->y());
            }
        }
    } else if (MenuAnimationMode == amHide) {
        if (right) {
            if (pan->x() >= W)
                finishHide();
            else
                pan->move(pan->x() + SlideStep, pan->y());
        } else {
            if (pan->x() <= -pan->width())
                finishHide();
            else
                pan->move(pan->x() - SlideStep, pan->y());
        }
    }
}

// Called when the window changes size: the layer refits and re-masks if it is up, then the open
// panel returns to its edge at full height. Example: window widened to 1200, right panel 300 wide:
// left becomes 900.
void TMainMenu::PinMenuPanel() {
    if (!ShadowBGRA->isHidden()) ShadowBGRA->Cover();
    if (!MenuPanel) return;
    const int left = Side(MenuPanel) == 1 ? FWindow->width() - MenuPanel->width() : 0;
    MenuPanel->setGeometry(left, MenuPanel->y(), MenuPanel->width(), FWindow->height());
}

void TMainMenu::MenuGBClick() {
    // The music stops, the box back at its start, whether the menu opens or not.
    if (FSession.LeaveForPanel(mNone) == TSlideSession::TQuizLeft::Stayed) return;
    // No row is highlighted when the panel opens; hovering sets one.
    MenuTV->clearSelection();
    MenuTV->setCurrentItem(nullptr);
    MenuShow(MainMenuPanel, ShadowAnimated, true);
}

// Strict bounds: a Y on a row edge hits nothing. Example: 40 px rows starting at 0: Y=20 gives the
// first row, Y=0 and Y=40 give none. Rows with an empty rect are skipped.
QTreeWidgetItem* TMainMenu::EntryAt(int Y) const {
    for (int i = 0; i < MenuTV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = MenuTV->topLevelItem(i);
        const QRect r = MenuTV->visualItemRect(item);
        if (r.isEmpty()) continue;
        if (r.top() < Y && Y < r.top() + r.height()) return item;
    }
    return nullptr;
}

void TMainMenu::MenuTVMouseMove(int Y) {
    // every row under the pointer becomes the selected one
    for (int i = 0; i < MenuTV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = MenuTV->topLevelItem(i);
        const QRect r = MenuTV->visualItemRect(item);
        // On a row border no row matches, and the current row stays as it was.
        if (!r.isEmpty() && r.top() < Y && Y < r.top() + r.height()) MenuTV->setCurrentItem(item);
    }
}

void TMainMenu::MenuTVMouseDown(int Y) {
    // A copy: the entries are rebuilt by the mode switch.
    const std::optional<TMenuNodeData> data = Data(EntryAt(Y));
    if (!data) return;
    // The panel closes before the switch, so it is closed even when the user stays with the slide
    // work.
    MenuHide(false);
    // A slide being made or edited that the user stays with keeps the window as it is.
    if (!FLesson.InForce(data->Mode, data->UserType)) {
        // False means the user stays: neither the switch nor the operation runs.
        if (!FHost.SettleSlideWork()) return;
        FLesson.SwitchTo(data->Mode, data->UserType);
    }
    // Runs after the switch, so a connected dialog or close handler sees the new mode and user.
    if (data->Run) data->Run();
}

bool TMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (FWatching && !FRestacking) {
        // The panels' own ZOrderChange events are ignored, since KeepOverlaysOnTop raises them
        // itself.
        if (event->type() == QEvent::ZOrderChange && watched != MainMenuPanel &&
            watched != NavidationMenuPanel) {
            KeepOverlaysOnTop();
        } else if (event->type() == QEvent::ChildAdded && watched == FWindow) {
            // A control made now lies above everything until it is put back.
            auto* child = static_cast<QChildEvent*>(event)->child();
            // ChildAdded fires for any QObject child, so only widgets other than the layer are
            // watched.
            if (child->isWidgetType() && child != ShadowBGRA) child->installEventFilter(this);
            KeepOverlaysOnTop();
        }
    }
    // Returning true consumes the viewport's mouse events, so the tree's own selection handling
    // never runs. Moves hover-select, presses and double clicks activate, and releases are
    // swallowed.
    if (watched == MenuTV->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            MenuTVMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            MenuTVMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) return true;
    }
    return QObject::eventFilter(watched, event);
}
