#pragma once
// A dialog kit that answers from a script and records what was asked. Install
// it for the life of a test with ScopedDialogs; an unscripted question fails
// the test and is answered with Cancel.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "controls/DialogKit.h"
#include "QtPrinters.h"

class TScriptedDialogs : public TDialogKit {
public:
    // One recorded call of the generic dialog.
    struct Call {
        QString Caption;
        TPrompts Prompts;
        TValues Values;  // as passed in
        TPasswords Passwords;
        TButtonsLabels Buttons;
        bool Shadow = false;
        bool NameFilter = true;
    };
    // An answer to the generic dialog: the result and, for mrYes, the texts.
    struct Answer {
        TModalResult Result = mrYes;
        bool SetValues = false;  // false: keep what was passed in
        TValues Values;
    };

    std::deque<Answer> CustomAnswers;
    std::deque<std::optional<QString>> FileAnswers;  // none: cancelled
    std::deque<std::optional<TColor>> ColorAnswers;  // none: cancelled
    std::function<int(QDialog*)> OnModalForm;         // unset: mrCancel
    std::function<bool(QPrinter*)> OnPrint;           // unset: cancelled
    // Runs while a generic dialog is open, before it is answered.
    std::function<void(const Call&)> WhileOpen;

    // Progress windows: every step as it was reported; OnProgress answers a
    // step (false cancels; unset: the work goes on).
    struct ProgressStep {
        qint64 Done = 0;
        qint64 Total = 0;
        QString Text;
    };
    std::function<bool(qint64 done, qint64 total)> OnProgress;
    QStringList ProgressTexts;  // the text each progress window began with
    QList<ProgressStep> ProgressSteps;
    int ProgressOpen = 0;  // progress windows not closed yet

    QList<Call> Calls;
    QStringList Messages;  // texts of ShowMessage and ShowError
    QStringList Errors;    // texts of ShowError alone
    QList<QDialog*> Forms;
    QStringList FileFilters;
    QStringList FileProposals;

    // Convenience: answer the next generic dialog.
    void Yes() { CustomAnswers.push_back({mrYes, false, {}}); }
    void Yes(const TValues& values) { CustomAnswers.push_back({mrYes, true, values}); }
    void No() { CustomAnswers.push_back({mrNo, false, {}}); }
    // The next print dialogs print to an A4 PDF file at pdf.
    void PrintToPdf(const QString& pdf) {
        OnPrint = [pdf](QPrinter* p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            p->setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
    }

    TModalResult ShowCustomDialog(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                         const TPasswords& APasswords, const TButtonsLabels& AButtonsLabels,
                         bool ShadowBackground) override {
        return Ask({ACaption, APrompts, AValues, APasswords, AButtonsLabels, ShadowBackground}, AValues);
    }
    TModalResult ShowCustomDialogWith(const QString& ACaption, const TPrompts& APrompts, TValues& AValues,
                             const TPasswords& APasswords, const TButtonsLabels& AButtonsLabels,
                             bool ShadowBackground, const TCustomDialogOptions& Options) override {
        return Ask({ACaption, APrompts, AValues, APasswords, AButtonsLabels, ShadowBackground,
                    Options.NameFilter},
                   AValues);
    }
    TModalResult ShowModalForm(QDialog* F, bool) override {
        Forms << F;
        if (!F) return mrCancel;
        DialogOpened();
        const TModalResult r = OnModalForm ? TModalResult(OnModalForm(F)) : mrCancel;
        DialogClosed();
        return r;
    }
    bool ShowStandartDialog(TFileDialogKind, const QString&, const QString& dFilter,
                            QString& dFileName, bool) override {
        FileFilters << dFilter;
        FileProposals << dFileName;
        if (FileAnswers.empty()) {
            ADD_FAILURE() << "unscripted file dialog";
            return false;
        }
        auto a = FileAnswers.front();
        FileAnswers.pop_front();
        if (!a) return false;
        dFileName = *a;
        return true;
    }
    bool ShowStandartPrintDialog(QPrinter* printer, bool) override {
        return OnPrint ? OnPrint(printer) : false;
    }
    bool ShowStandartColorDialog(TColor& Color, bool) override {
        if (ColorAnswers.empty()) {
            ADD_FAILURE() << "unscripted colour dialog";
            return false;
        }
        auto a = ColorAnswers.front();
        ColorAnswers.pop_front();
        if (!a) return false;
        Color = *a;
        return true;
    }
    void ShowMessage(const QString& text) override {
        DialogOpened();
        Messages << text;
        if (ProgressOpen > 0) ADD_FAILURE() << "a message over an open progress window: " << text.toStdString();
        DialogClosed();
    }
    void ShowError(const QString& text) override {
        Errors << text;
        ShowMessage(text);
    }

    class Progress : public TProgress {
    public:
        explicit Progress(TScriptedDialogs& kit) : FKit(kit) { ++FKit.ProgressOpen; }
        ~Progress() override { --FKit.ProgressOpen; }
        bool Step(qint64 done, qint64 total, const QString& text) override {
            FKit.ProgressSteps.append({done, total, text});
            return FKit.OnProgress ? FKit.OnProgress(done, total) : true;
        }

    private:
        TScriptedDialogs& FKit;
    };
    std::unique_ptr<TProgress> BeginProgress(const QString& text) override {
        ProgressTexts << text;
        return std::make_unique<Progress>(*this);
    }

private:
    // The generic dialog is open from the call until its answer: WhileOpen
    // runs in between, as a timer of the window can.
    TModalResult Ask(const Call& call, TValues& AValues) {
        Calls.append(call);
        if (ProgressOpen > 0)
            ADD_FAILURE() << "a dialog over an open progress window: " << call.Caption.toStdString();
        DialogOpened();
        if (WhileOpen) WhileOpen(call);
        TModalResult result = mrCancel;
        if (CustomAnswers.empty()) {
            ADD_FAILURE() << "unscripted dialog: " << call.Caption.toStdString();
        } else {
            const Answer a = CustomAnswers.front();
            CustomAnswers.pop_front();
            if (a.Result == mrYes && a.SetValues) AValues = a.Values;
            result = a.Result;
        }
        DialogClosed();
        return result;
    }
};

// Installs a scripted kit for the life of the object.
class ScopedDialogs : public TScriptedDialogs {
public:
    ScopedDialogs() { SetDialogKit(this); }
    ~ScopedDialogs() override { SetDialogKit(nullptr); }
};
