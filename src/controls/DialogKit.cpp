#include "controls/DialogKit.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "controls/Colors.h"
#include "storage/StorageError.h"

void TDialogKit::CustomShowMessage(const QString& aMsg) {
    TValues none;
    ShowCustomDialog(aMsg, {}, none, {}, {QString(), QStringLiteral("OK")}, true);
}

TModalResult TDialogKit::CustomMessageDlg(const QString& aMsg) {
    TValues none;
    return ShowCustomDialog(aMsg, {}, none, {}, {QStringLiteral("Да"), QStringLiteral("Нет")},
                            true);
}

QString TDialogKit::CustomInputBox(const QString& ACaption, const QString& APrompt,
                                   const QString& aValue, bool APassword) {
    TValues values{aValue};
    if (ShowCustomDialog(ACaption, {APrompt}, values, {APassword},
                         {QStringLiteral("OK"), QStringLiteral("Отмена")}, true) == mrYes)
        return values.value(0);
    return QString();
}

bool TDialogKit::CustomInputQuery(const QString& ACaption, const TPrompts& APrompts,
                                  TValues& AValues, const TPasswords& APasswords) {
    return CustomInputQuery(ACaption, APrompts, AValues, APasswords, TCustomDialogOptions{});
}

bool TDialogKit::CustomInputQuery(const QString& ACaption, const TPrompts& APrompts,
                                  TValues& AValues, const TPasswords& APasswords,
                                  const TCustomDialogOptions& Options) {
    TValues values = AValues;
    if (ShowCustomDialogWith(ACaption, APrompts, values, APasswords,
                             {QStringLiteral("OK"), QStringLiteral("Отмена")}, true, Options) != mrYes)
        return false;
    AValues = values;
    return true;
}

namespace {

// A plain kit on Qt's stock dialogs, used until the main window installs the
// program's own.
class TPlainDialogKit : public TDialogKit {
public:
    TModalResult ShowCustomDialog(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                         const TPasswords& APasswords, const TButtonsLabels&, bool) override {
        if (APrompts.isEmpty())
            return QMessageBox::question(nullptr, QString(), ACaption) == QMessageBox::Yes ? mrYes
                                                                                          : mrNo;
        for (int i = 0; i < APrompts.size(); ++i) {
            bool ok = false;
            const QString v = QInputDialog::getText(
                nullptr, ACaption, APrompts[i],
                APasswords.value(i) ? QLineEdit::Password : QLineEdit::Normal, AValues.value(i),
                &ok);
            if (!ok) return mrNo;
            if (i < AValues.size()) AValues[i] = v;
        }
        return mrYes;
    }
    TModalResult ShowModalForm(QDialog* F, bool) override {
        if (!F) return mrCancel;
        const int r = F->exec();
        return r == QDialog::Rejected ? mrCancel : TModalResult(r);
    }
    bool ShowStandartDialog(TFileDialogKind D, const QString&, const QString& dFilter,
                            QString& dFileName, bool) override {
        const bool save = D == TFileDialogKind::Save || D == TFileDialogKind::SavePicture;
        const QString f = save ? QFileDialog::getSaveFileName(nullptr, QString(), dFileName, dFilter)
                               : QFileDialog::getOpenFileName(nullptr, QString(), dFileName, dFilter);
        if (f.isEmpty()) return false;
        dFileName = f;
        return true;
    }
    bool ShowStandartPrintDialog(QPrinter* printer, bool) override {
        QPrintDialog d(printer);
        return d.exec() == QDialog::Accepted;
    }
    bool ShowStandartColorDialog(TColor& Color, bool) override {
        const QColor c = QColorDialog::getColor(ToQColor(Color));
        if (!c.isValid()) return false;
        Color = FromQColor(c);
        return true;
    }
    void ShowMessage(const QString& text) override { QMessageBox::information(nullptr, QString(), text); }
};

TDialogKit*& Program() {
    static TPlainDialogKit plain;
    static TDialogKit* kit = &plain;
    return kit;
}

TDialogKit*& Override() {
    static TDialogKit* kit = nullptr;
    return kit;
}

}  // namespace

TDialogKit& Dialogs() { return Override() ? *Override() : *Program(); }

void SetDialogKit(TDialogKit* kit) { Override() = kit; }

void SetProgramDialogKit(TDialogKit* kit) {
    static TPlainDialogKit plain;
    Program() = kit ? kit : &plain;
}

bool RunStorageAction(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const TStorageError& e) {
        Dialogs().ShowMessage(e.Message());
        return false;
    }
}
