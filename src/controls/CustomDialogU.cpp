/*
 * Builds the program's generic modal dialog and the dialog kit that runs it and Qt's stock
 * dialogs. The dialog's constructor makes every widget once; SetParams stores one call's caption,
 * prompts, values, masks, button labels and options, and FormShow lays the shown parts out top to
 * bottom from them. Confirming goes through YesGBClick, which checks the fields and closes with
 * mrYes, and EnteredValues reads them back. TProgramDialogKit runs each dialog inside Modal, which
 * dims the window when asked and reports the dialog as opened and closed, so work queued until no
 * dialog is open runs only after it closes.
 */
#include "controls/CustomDialogU.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/DialogLook.h"
#include "controls/Dimmer.h"
#include "controls/ProgressWindow.h"
#include "controls/Theme.h"
#include "storage/Tema.h"
#include "controls/gbutton.h"

namespace {

constexpr int kDialogWidth = 526;
constexpr int kFieldLeft = 26;
constexpr int kFieldWidth = 478;
constexpr int kEditHeight = 23;

// Word-wrapped height of a label at the field width.
int WrappedHeight(QLabel* l) {
    // heightForWidth can give a non-positive value, and then the label's single-line size hint
    // gives the height instead.
    const int h = l->heightForWidth(kFieldWidth);
    return h > 0 ? h : l->sizeHint().height();
}

}  // namespace

TCustomDialogF::TCustomDialogF(QWidget* parent) : TFormDialog(parent) {
    setObjectName(QStringLiteral("CustomDialogF"));
    setModal(true);
    setFont(ThemeFont(13, false));
    setFixedWidth(kDialogWidth);

    auto makeLabel = [this](const char* name, bool bold) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        l->setFont(ThemeFont(bold ? 14 : 13, bold));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetTextColor(l, clWhite);
        // A placeholder position: FormShow places every label it shows.
        l->move(kFieldLeft, 20);
        l->resize(kFieldWidth, 17);
        return l;
    };
    CaptionL = makeLabel("CaptionL", true);
    CaptionL->move(kFieldLeft, 18);
    Value1L = makeLabel("Value1L", false);
    Value2L = makeLabel("Value2L", false);
    Value3L = makeLabel("Value3L", false);

    auto makeEdit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFrame(false);
        e->setFont(ThemeFont(13, true));
        e->setGeometry(kFieldLeft, 0, kFieldWidth, kEditHeight);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none;"
                                        " lineedit-password-character: 42; }")
                             .arg(ToQColor(clEditBackground).name(), ToQColor(clWhite).name()));
        // Return in any field acts as the left button, so the same emptiness checks run before the
        // dialog closes.
        connect(e, &QLineEdit::returnPressed, this, [this] { YesGBClick(); });
        return e;
    };
    Value1E = makeEdit("Value1E");
    Value2E = makeEdit("Value2E");
    Value3E = makeEdit("Value3E");
    // FormShow sets the limit again for each call, from its NameFilter option.
    Value1E->setMaxLength(TTema::MaxNameLength);
    // The dialog sees the first field's focus and key events before the field does, through
    // eventFilter.
    Value1E->installEventFilter(this);
    connect(Value1E, &QLineEdit::textChanged, this, [this] { Value1EChange(); });

    auto makeButton = [this](const char* name, const QString& text, int x) {
        auto* b = new TGButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 0, 208, 32);
        b->SetText(text);
        b->SetRadius(16);
        b->setFont(ThemeFont(13, true));
        return b;
    };
    // Only x is final here; FormShow sets y and width, and replaces the texts with the call's
    // labels.
    YesGB = makeButton("YesGB", QStringLiteral("Да"), 24);
    NoGB = makeButton("NoGB", QStringLiteral("Нет"), 296);
    CancelGB = makeButton("CancelGB", QStringLiteral("Отмена"), 354);
    CancelGB->hide();
    connect(YesGB, &TGButton::clicked, this, [this] { YesGBClick(); });
    connect(NoGB, &TGButton::clicked, this, [this] { NoGBClick(); });
    // Cancel goes through reject, so it closes with mrCancel like Escape does.
    connect(CancelGB, &TGButton::clicked, this, [this] { reject(); });

    HintP = new QLabel(this);
    HintP->setObjectName(QStringLiteral("HintP"));
    HintP->setFont(ThemeFont(11, true));
    HintP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HintP->setAutoFillBackground(true);
    {
        QPalette pal = HintP->palette();
        pal.setColor(QPalette::Window, ToQColor(clControlDown));
        pal.setColor(QPalette::WindowText, ToQColor(clWhite));
        HintP->setPalette(pal);
    }
    HintP->setText(QStringLiteral("  Запрещенные символы: ") + TTema::StopSymbols +
                   QStringLiteral("  "));
    // anchored to the top right: it grows to the left when its text is wider
    const int hintWidth = qMax(207, QFontMetrics(HintP->font()).horizontalAdvance(HintP->text()) + 2);
    // The right edge stays at 503 whatever the width: a text 250 pixels wide gives a width of 252
    // and x = 251. FormShow moves the hint down to the first label's row.
    HintP->setGeometry(296 + 207 - hintWidth, 0, hintWidth, 15);
    HintP->hide();

    HideHintTimer = new QTimer(this);
    HideHintTimer->setObjectName(QStringLiteral("HideHintTimer"));
    // Value1EUTF8KeyPress starts the timer only when it is idle, so further forbidden keys do not
    // push the hiding back.
    HideHintTimer->setInterval(3000);
    connect(HideHintTimer, &QTimer::timeout, this, [this] { HideHintTimerTimer(); });

    FormCreate();
}

// Also called from FormShow to put the tooltip back when a call keeps the name filter on.
void TCustomDialogF::FormCreate() {
    // the first field's tooltip names its limits; the other fields have none
    Value1E->setToolTip(QStringLiteral("Ограничение длины: ") + QString::number(TTema::MaxNameLength) +
                        QStringLiteral("\nЗапрещенные символы: ") + TTema::StopSymbols);
}

// Any index other than 0 or 1 means the third field, so callers keep indices within 0..2.
QLineEdit* TCustomDialogF::Edit(int i) const { return i == 0 ? Value1E : i == 1 ? Value2E : Value3E; }
QLabel* TCustomDialogF::Label(int i) const { return i == 0 ? Value1L : i == 1 ? Value2L : Value3L; }

void TCustomDialogF::SetParams(const QString& caption, const TPrompts& prompts, const TValues& values,
                               const TPasswords& passwords, const TButtonsLabels& buttons,
                               const TCustomDialogOptions& options) {
    ACaption = caption;
    // Only three fields exist, so prompts past the third are dropped; values and masks are read
    // with value(), which gives empty or false past their ends.
    APrompts = prompts.mid(0, 3);
    AValues = values;
    APasswords = passwords;
    AButtonsLabels = buttons;
    AOptions = options;
}

TValues TCustomDialogF::EnteredValues() const {
    TValues out;
    // One text per stored prompt, at most three, so the result lines up with the caller's prompts.
    for (int i = 0; i < APrompts.size(); ++i) out << Edit(i)->text();
    return out;
}

void TCustomDialogF::setVisible(bool visible) {
    // The base class shows the dialog first; only then is there a selection to clear.
    QDialog::setVisible(visible);
    // showing hands the first field a focus event that selects its text
    if (visible && !Value1E->isHidden()) Value1E->deselect();
}

void TCustomDialogF::FormShow() {
    // h is the running top edge of the next part to place.
    int h = 20;
    if (!ACaption.isEmpty()) {
        CaptionL->setText(ACaption);
        CaptionL->setGeometry(kFieldLeft, h, kFieldWidth, WrappedHeight(CaptionL));
        CaptionL->show();
        h += CaptionL->height() + 25;
    } else {
        CaptionL->hide();
    }

    const bool filter = AOptions.NameFilter;
    // 32767 is QLineEdit's default limit, so a call without the filter takes names of any usual
    // length.
    Value1E->setMaxLength(filter ? TTema::MaxNameLength : 32767);
    Value1E->setToolTip(QString());
    if (filter) FormCreate();

    for (int i = 0; i < 3; ++i) {
        QLabel* l = Label(i);
        QLineEdit* ed = Edit(i);
        if (i < APrompts.size()) {
            l->setText(APrompts[i]);
            // With h = 20 and a label 17 high, the edit goes to 42 and the next label to 42 + 23 +
            // 20 = 85.
            l->setGeometry(kFieldLeft, h, kFieldWidth, WrappedHeight(l));
            h += l->height() + 5;
            ed->move(kFieldLeft, h);
            h += ed->height() + 20;
            l->show();
            ed->show();
            ed->setEchoMode(APasswords.value(i) ? QLineEdit::Password : QLineEdit::Normal);
            // Setting the text fires textChanged, so with the filter on Value1EChange trims the
            // value at once.
            ed->setText(AValues.value(i));  // the first field trims it as it arrives
        } else {
            l->hide();
            ed->hide();
        }
    }

    if (!Value1E->isHidden()) {
        Value1E->setFocus();
        Value1E->deselect();
        // The hint sits on the first prompt's row, to the right, above the field it is about.
        HintP->move(HintP->x(), Value1L->y());
    }

    // Two buttons share the width in halves, three in thirds.
    const bool three = AButtonsLabels.size() > 2;
    // Three buttons of 148 span 24–172, 189–337 and 354–502; two of 208 span 24–232 and 296–504.
    const int buttonWidth = three ? 148 : 208;
    YesGB->setGeometry(24, h, buttonWidth, YesGB->height());
    NoGB->setGeometry(three ? 189 : 296, h, buttonWidth, NoGB->height());
    CancelGB->setGeometry(354, h, buttonWidth, CancelGB->height());
    // The dialog's height is the buttons' top plus their height plus a 20-pixel bottom margin.
    setFixedHeight(YesGB->height() + h + 20);

    const QString left = AButtonsLabels.value(0);
    const QString right = AButtonsLabels.value(1);
    const QString cancel = AButtonsLabels.value(2);
    // An empty label hides its button, so CustomShowMessage, whose first label is empty, shows
    // only the right button and ends with mrNo.
    YesGB->setVisible(!left.isEmpty());
    YesGB->SetText(left);
    NoGB->setVisible(!right.isEmpty());
    NoGB->SetText(right);
    CancelGB->setVisible(!cancel.isEmpty());
    CancelGB->SetText(cancel);

    // Raised so the hint is drawn over the widgets it overlaps.
    HintP->raise();
}

void TCustomDialogF::YesGBClick() {
    // Trimmed before the checks, so a name made only of removable characters counts as empty.
    if (!Value1E->isHidden() && AOptions.NameFilter)
        Value1E->setText(TTema::TrimFileName(Value1E->text()));
    for (int i = 0; i < 3; ++i) {
        // A field of spaces only is as empty as a blank one; a masked field
        // (a password) counts every character as typed.
        const QString text = Edit(i)->text();
        if (!Edit(i)->isHidden() && (APasswords.value(i) ? text.isEmpty() : text.trimmed().isEmpty())) {
            Dialogs().ShowMessage(QStringLiteral("Заполните все поля"));
            return;
        }
    }
    done(mrYes);
}

void TCustomDialogF::NoGBClick() { done(mrNo); }

void TCustomDialogF::reject() { done(mrCancel); }

// Keeps the first field trimmed as it is edited or pasted into, whenever the name filter is on.
void TCustomDialogF::Value1EChange() {
    if (!AOptions.NameFilter || Value1E->isHidden()) return;
    const QString text = Value1E->text();
    const QString trimmed = TTema::TrimFileName(text);
    if (trimmed == text) return;
    // The cursor keeps its place by counting how many characters before it survive trimming; qMin
    // keeps it within the new text.
    const int cursor = TTema::TrimFileName(text.left(Value1E->cursorPosition())).size();
    Value1E->setText(trimmed);
    Value1E->setCursorPosition(qMin(cursor, int(trimmed.size())));
}

bool TCustomDialogF::Value1EUTF8KeyPress(const QString& text) {
    if (!AOptions.NameFilter) return true;
    // Only a single typed character is checked here; longer input passes and Value1EChange trims
    // it.
    if (text.size() == 1 && TTema::StopSymbols.contains(text.at(0))) {
        HintP->show();
        if (!HideHintTimer->isActive()) HideHintTimer->start();
        return false;
    }
    return true;
}

void TCustomDialogF::HideHintTimerTimer() { HintP->hide(); }

bool TCustomDialogF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Value1E && event->type() == QEvent::FocusIn) {
        // entering the first field leaves its text unselected
        QMetaObject::invokeMethod(Value1E, [this] { Value1E->deselect(); }, Qt::QueuedConnection);
    }
    if (watched == Value1E && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so the forbidden character never reaches the field.
        if (!ke->text().isEmpty() && !Value1EUTF8KeyPress(ke->text())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the program's kit ----------------------------------------------------------

TProgramDialogKit::TProgramDialogKit(std::function<TCustomDialogF*()> dialog, QWidget* window, TDimmer* dimmer)
    : FDialog(std::move(dialog)), FWindow(window), FDimmer(dimmer) {}

void TProgramDialogKit::Shadow(bool on, bool wanted) {
    // Nothing dims unless the call asked for it and a dimmer was given.
    if (wanted && FDimmer) FDimmer->Dim(on);
}

TModalResult TProgramDialogKit::ShowCustomDialog(const QString& ACaption, const TPrompts& APrompts,
                                        TValues& AValues, const TPasswords& APasswords,
                                        const TButtonsLabels& AButtonsLabels, bool ShadowBackground) {
    return ShowCustomDialogWith(ACaption, APrompts, AValues, APasswords, AButtonsLabels,
                                ShadowBackground, TCustomDialogOptions{});
}

TModalResult TProgramDialogKit::ShowCustomDialogWith(const QString& ACaption, const TPrompts& APrompts,
                                            TValues& AValues, const TPasswords& APasswords,
                                            const TButtonsLabels& AButtonsLabels,
                                            bool ShadowBackground,
                                            const TCustomDialogOptions& Options) {
    // FDialog may make the dialog on this first call; every later call gets the same instance.
    TCustomDialogF* dialog = FDialog();
    dialog->SetParams(ACaption, APrompts, AValues, APasswords, AButtonsLabels, Options);
    return Modal(ShadowBackground, [&] {
        const int r = dialog->exec();
        // Read before anything that waited for the answer refills the dialog.
        if (r == mrYes) {
            const TValues entered = dialog->EnteredValues();
            // Only the caller's existing slots are filled: AValues never grows, and extra entered
            // values are dropped.
            for (int i = 0; i < AValues.size() && i < entered.size(); ++i) AValues[i] = entered[i];
        }
        // Any other code, such as the mrCancel from reject, is reported as mrCancel.
        return r == mrYes || r == mrNo ? TModalResult(r) : mrCancel;
    });
}

TModalResult TProgramDialogKit::ShowModalForm(QDialog* F, bool ShadowBackground) {
    if (!F) return mrCancel;
    return Modal(ShadowBackground, [F] {
        // Escape and the close box make exec return Rejected.
        const int r = F->exec();
        // a form closed by Escape or its close box is cancelled
        return r == QDialog::Rejected ? mrCancel : TModalResult(r);
    });
}

bool TProgramDialogKit::ShowStandartDialog(TFileDialogKind D, const QString& dDefaultExt,
                                           const QString& dFilter, QString& dFileName,
                                           bool ShadowBackground) {
    QFileDialog dlg(FWindow);
    // FFolders belongs to this kit, so the start folders it remembers last as long as the kit.
    SetUpFileDialog(dlg, D, dDefaultExt, dFilter, dFileName, FFolders);
    const bool ok = Modal(ShadowBackground, [&] {
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    });
    if (ok) {
        dFileName = dlg.selectedFiles().constFirst();
        // Only a chosen file is remembered; a cancelled dialog leaves the folder for its kind
        // unchanged.
        FFolders.Remember(dDefaultExt, dFileName);
    }
    return ok;
}

bool TProgramDialogKit::ShowStandartPrintDialog(QPrinter* printer, bool ShadowBackground) {
    QPrintDialog dlg(printer, FWindow);
    return Modal(ShadowBackground, [&] { return dlg.exec() == QDialog::Accepted; });
}

bool TProgramDialogKit::ShowStandartColorDialog(TColor& Color, bool ShadowBackground) {
    QColorDialog dlg(ToQColor(Color), FWindow);
    const bool ok = Modal(ShadowBackground, [&] { return dlg.exec() == QDialog::Accepted; });
    // The stored colour takes only the red, green and blue parts; alpha is dropped.
    if (ok) Color = FromQColor(dlg.selectedColor());
    return ok;
}

void TProgramDialogKit::ShowMessage(const QString& text) {
    QMessageBox box(FWindow);
    SetUpMessageBox(box, text, TMessageKind::Information);
    // Messages never dim the window, whatever the caller's setting.
    Modal(false, [&] { return box.exec(); });
}

void TProgramDialogKit::ShowError(const QString& text) {
    QMessageBox box(FWindow);
    SetUpMessageBox(box, text, TMessageKind::Error);
    Modal(false, [&] { return box.exec(); });
}

std::unique_ptr<TProgress> TProgramDialogKit::BeginProgress(const QString& text) {
    // The progress window gets the dimmer, so it can dim the window while the work runs.
    return std::make_unique<TProgressF>(FWindow, text, FDimmer);
}
