/*
 * Lets the user pick the kind of attachment a new slide gets from a three-row icon list, and keeps
 * the chosen row in TIIndex. The constructor builds the rows and wires the list and the buttons.
 * Each show through FormShow resets the choice to the first row. A change of current row, a double
 * click or OK then updates TIIndex before the dialog closes with its modal result.
 */
#include "catalogue/SlideSelectTypeU.h"

#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

#include "catalogue/CataloguePictures.h"
#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/DialogLook.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"

TSlideSelectTypeF::TSlideSelectTypeF(QWidget* parent)
    : TFormDialog(parent) {
    setObjectName(QStringLiteral("SlideSelectTypeF"));
    setWindowTitle(QStringLiteral("Выбор интерактивного вложения"));
    setFixedSize(305, 304);
    // This must run before the rows are built, because each row's icon is
    // TypeInteractivIL.Image(i) for i 0 to 2, and the list's icon size is taken from the same
    // image list.
    FillTypeInteractivImages(TypeInteractivIL);

    TypeInteractivL = new QLabel(QStringLiteral("Интерактивное вложение"), this);
    TypeInteractivL->setObjectName(QStringLiteral("TypeInteractivL"));
    TypeInteractivL->setGeometry(27, 16, 253, 24);
    TypeInteractivL->setAlignment(Qt::AlignCenter);
    DialogLook::StyleLabel(TypeInteractivL);

    TypeInteractivTV = new QTreeWidget(this);
    TypeInteractivTV->setObjectName(QStringLiteral("TypeInteractivTV"));
    TypeInteractivTV->setGeometry(27, 48, 252, 192);
    TypeInteractivTV->setHeaderHidden(true);
    TypeInteractivTV->setRootIsDecorated(false);
    TypeInteractivTV->setIndentation(0);
    TypeInteractivTV->setFrameShape(QFrame::NoFrame);
    TypeInteractivTV->setIconSize(QSize(TypeInteractivIL.Width(), TypeInteractivIL.Height()));
    TypeInteractivTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TypeInteractivTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    TypeInteractivTV->setSelectionMode(QAbstractItemView::SingleSelection);
    TypeInteractivTV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TypeInteractivTV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TypeInteractivTV->setFont(BoldFont(13));
    // The list has the edit background with white text, and hovered and selected rows share the
    // highlight colour, so hovering looks the same as choosing.
    TypeInteractivTV->setStyleSheet(
        QStringLiteral("QTreeWidget { background: %1; color: %2; border: none; outline: 0; }"
                       "QTreeWidget::item { padding-left: 8px; }"
                       "QTreeWidget::item:hover, QTreeWidget::item:selected { background: %3; color: %4; }")
            .arg(ToQColor(clEditBackground).name(), ToQColor(clWhite).name(),
                 ToQColor(clControlNormal).name(), ToQColor(clHighlightText).name()));
    // Gives the viewport mouse moves with no button pressed.
    TypeInteractivTV->viewport()->setMouseTracking(true);
    // The row order is the TIIndex the caller reads (0, 1, 2), so reordering these entries changes
    // which attachment each row selects.
    const QString entries[] = {QStringLiteral("Изображение"), QStringLiteral("График"),
                               QStringLiteral("Аудиодорожка")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QTreeWidgetItem(TypeInteractivTV);
        item->setText(0, entries[i]);
        item->setIcon(0, QIcon(TypeInteractivIL.Image(i)));
        item->setSizeHint(0, QSize(0, 40));
    }

    OKGB = DialogLook::Button(this, "OKGB", QStringLiteral("ОК"), {27, 256, 112, 32});
    CancelGB = DialogLook::Button(this, "CancelGB", QStringLiteral("Отмена"), {167, 256, 112, 32});

    connect(TypeInteractivTV, &QTreeWidget::currentItemChanged, this,
            [this] { TypeInteractivTVChange(); });
    connect(TypeInteractivTV, &QTreeWidget::itemDoubleClicked, this,
            [this] { TypeInteractivTVDblClick(); });
    connect(OKGB, &TGButton::clicked, this, &TSlideSelectTypeF::OKGBClick);
    connect(CancelGB, &TGButton::clicked, this, &TSlideSelectTypeF::CancelGBClick);
}

int TSlideSelectTypeF::Execute() { return Dialogs().ShowModalForm(this, true); }

void TSlideSelectTypeF::FormShow() {
    // Both the index and the current row are reset on every show, so a reused dialog never starts
    // on the previous choice.
    TIIndex = 0;
    TypeInteractivTV->setCurrentItem(TypeInteractivTV->topLevelItem(0));
}

void TSlideSelectTypeF::TypeInteractivTVChange() {
    const int i = TypeInteractivTV->indexOfTopLevelItem(TypeInteractivTV->currentItem());
    // With no current item the index is -1; the guard keeps the last valid choice instead of
    // storing -1.
    if (i >= 0) TIIndex = i;
}

void TSlideSelectTypeF::TypeInteractivTVDblClick() {
    // The double-clicked item is not passed in; the current item is read instead, since the click
    // has already made that row current.
    const int i = TypeInteractivTV->indexOfTopLevelItem(TypeInteractivTV->currentItem());
    if (i >= 0) TIIndex = i;
    OKGBClick();
}

void TSlideSelectTypeF::OKGBClick() { done(mrOK); }
void TSlideSelectTypeF::CancelGBClick() { done(mrCancel); }

