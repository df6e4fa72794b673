// The slide kind dialog and the text and variants dialog, run through the
// scripted dialog kit as the catalogue and the slide view run them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <functional>

#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "catalogue/SlideSelectTypeU.h"
#include "catalogue/SlideTextAndVariantsU.h"
#include "controls/gbutton.h"

namespace {

// Runs the dialog as a modal run would: shown, driven by the script, then
// hidden; the script's result is the modal result.
template <class F>
std::function<int(QDialog*)> Modal(const std::function<int(F*)>& script) {
    // The kit hands over a plain QDialog; if it is not of class F the script never runs and the
    // run counts as mrCancel.
    return [script](QDialog* d) {
        auto* f = qobject_cast<F*>(d);
        if (!f) return int(mrCancel);
        // The dialog is shown before the script runs, so a script can read isVisible() to tell
        // whether a button press closed it.
        f->show();
        const int r = script(f);
        f->hide();
        return r;
    };
}

// The six variant and mark slots leave slot 0 empty and unmarked, fill slots 1 and 2, and mark
// slot 2 as right. The dialog tests read VariantE[0] as "один", so dialog control i maps to slide
// slot i + 1.
TSlide QuizSlide() {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Text = QStringLiteral("Сколько?");
    s.Variants = {QString(), QStringLiteral("один"), QStringLiteral("два"), QString(), QString(), QString()};
    s.GoodAnswer = {false, false, true, false, false, false};
    return s;
}

}  // namespace

// ---- the slide kind dialog ---------------------------------------------------

TEST(SlideSelectType, OpensOnThePictureAndFollowsTheSelection) {
    // Declared before the form, so the scripted kit is built first and destroyed last.
    ScopedDialogs dlg;
    TSlideSelectTypeF f;
    // The three kinds are checked in their tree order, because TIIndex is read as the position of
    // the current top-level item.
    ASSERT_EQ(f.TypeInteractivTV->topLevelItemCount(), 3);
    EXPECT_EQ(f.TypeInteractivTV->topLevelItem(0)->text(0), QStringLiteral("Изображение"));
    EXPECT_EQ(f.TypeInteractivTV->topLevelItem(1)->text(0), QStringLiteral("График"));
    EXPECT_EQ(f.TypeInteractivTV->topLevelItem(2)->text(0), QStringLiteral("Аудиодорожка"));
    EXPECT_EQ(f.size(), QSize(305, 304));

    // Starts at -1 so that reading 0 afterwards proves the script ran inside Execute and saw the
    // index the dialog opened with.
    int seen = -1;
    dlg.OnModalForm = Modal<TSlideSelectTypeF>([&](TSlideSelectTypeF* d) {
        seen = d->TIIndex;
        // Item 2 is made current before OK; TIIndex becoming 2 after Execute shows that OK takes
        // the index from the tree's current item.
        d->TypeInteractivTV->setCurrentItem(d->TypeInteractivTV->topLevelItem(2));
        d->OKGBClick();
        return d->result();
    });
    EXPECT_EQ(f.Execute(), mrOK);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(f.TIIndex, 2);
    // Forms gets one entry per modal run; here exactly one run happened, on the tested form
    // itself.
    ASSERT_EQ(dlg.Forms.size(), 1);
    EXPECT_EQ(dlg.Forms[0], &f);

    // A second run starts on the picture again.
    dlg.OnModalForm = Modal<TSlideSelectTypeF>([&](TSlideSelectTypeF* d) {
        seen = d->TIIndex;
        // The first run left TIIndex at 2, yet seen reads 0 again, so each Execute resets the
        // selection to the first item before the script runs.
        d->CancelGBClick();
        return d->result();
    });
    EXPECT_EQ(f.Execute(), mrCancel);
    EXPECT_EQ(seen, 0);
}

// The script presses neither button; mrOK comes only from the double-click signal, and TIIndex 1
// from the chart item made current just before it.
TEST(SlideSelectType, DoubleClickOnChartIsOK) {
    ScopedDialogs dlg;
    TSlideSelectTypeF f;
    dlg.OnModalForm = Modal<TSlideSelectTypeF>([](TSlideSelectTypeF* d) {
        QTreeWidgetItem* chart = d->TypeInteractivTV->topLevelItem(1);
        d->TypeInteractivTV->setCurrentItem(chart);
        emit d->TypeInteractivTV->itemDoubleClicked(chart, 0);
        return d->result();
    });
    EXPECT_EQ(f.Execute(), mrOK);
    EXPECT_EQ(f.TIIndex, 1);
}

// ---- the text and variants dialog ---------------------------------------------

TEST(SlideTextAndVariants, MemoLinesAreJoinedBySingleSpaces) {
    // Each case pairs the memo's contents with the slide text expected after OK.
    struct Case {
        QString memo;
        QString text;
    } cases[] = {
        {QStringLiteral("первая\nвторая\nтретья"), QStringLiteral("первая вторая третья")},
        {QStringLiteral("одна строка"), QStringLiteral("одна строка")},
        {QStringLiteral(" с пробелами \nдальше"), QStringLiteral(" с пробелами  дальше")},
        {QString(), QString()},
    };
    ScopedDialogs dlg;
    // One form serves every case. Each slide starts with the text "старый", so a case whose text
    // OK did not replace would fail.
    TSlideTextAndVariantsF f;
    for (const Case& c : cases) {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Text = QStringLiteral("старый");
        // The script captures the current case by reference and runs inside Execute, within the
        // same loop iteration.
        dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([&](TSlideTextAndVariantsF* d) {
            d->TextM->setPlainText(c.memo);
            d->OKGBClick();
            return d->result();
        });
        EXPECT_EQ(f.Execute(s), mrOK) << c.memo.toStdString();
        EXPECT_EQ(s.Text, c.text) << c.memo.toStdString();
    }
    // No message appears in any of the four runs, so a demonstration slide's OK goes through with
    // no variant checks.
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

TEST(SlideTextAndVariants, DemonstrationAndQuizLayouts) {
    ScopedDialogs dlg;
    TSlideTextAndVariantsF f;
    TSlide demo;
    demo.ClearAndSetType(stDemonstration);
    demo.Text = QStringLiteral("Текст слайда");
    dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([&](TSlideTextAndVariantsF* d) {
        // Demonstration layout: the buttons sit at 158 in a 210-high dialog, 52 above the bottom.
        // In the quiz layout, 364 in 416 is also 52, so the buttons keep their distance from the
        // bottom edge and the extra 206 holds the variants.
        EXPECT_EQ(d->height(), 210);
        EXPECT_EQ(d->width(), 428);
        EXPECT_EQ(d->OKGB->y(), 158);
        EXPECT_EQ(d->CancelGB->y(), 158);
        EXPECT_TRUE(d->VariantsP->isHidden());
        EXPECT_TRUE(d->VariantsL->isHidden());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Редактирование текста слайда"));
        EXPECT_EQ(d->TextL->text(), QStringLiteral("Текст слайда"));
        EXPECT_EQ(d->TextM->toPlainText(), QStringLiteral("Текст слайда"));
        // Only the layout is inspected; returning mrCancel without pressing a button leaves the
        // slide untouched.
        return int(mrCancel);
    });
    f.Execute(demo);

    TSlide quiz = QuizSlide();
    dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([&](TSlideTextAndVariantsF* d) {
        EXPECT_EQ(d->height(), 416);
        EXPECT_EQ(d->OKGB->y(), 364);
        EXPECT_FALSE(d->VariantsP->isHidden());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Редактирование вопроса и вариантов ответа"));
        EXPECT_EQ(d->TextL->text(), QStringLiteral("Текст вопроса"));
        // The edits show slide slots 1 and 2, one position below their control index.
        EXPECT_EQ(d->VariantE[0]->text(), QStringLiteral("один"));
        EXPECT_EQ(d->VariantE[1]->text(), QStringLiteral("два"));
        // The marks come from the slide, the pressed one shows the check mark.
        EXPECT_FALSE(d->VariantGB[0]->Down());
        // VariantGB[0] mirrors the unmarked slot 1 with no text. VariantGB[1] mirrors the marked
        // slot 2 and carries CheckedSymbl.
        EXPECT_EQ(d->VariantGB[0]->Text(), QString());
        EXPECT_TRUE(d->VariantGB[1]->Down());
        EXPECT_EQ(d->VariantGB[1]->Text(), CheckedSymbl);
        return int(mrCancel);
    });
    f.Execute(quiz);
    // A quiz dialog after a demonstration one and back again keeps each layout.
    dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([&](TSlideTextAndVariantsF* d) {
        // After the quiz run, the form shrinks back to 210 high, so Execute sets the size both
        // ways rather than only growing it.
        EXPECT_EQ(d->height(), 210);
        return int(mrCancel);
    });
    f.Execute(demo);
}

TEST(SlideTextAndVariants, TogglesShowTheMarkWhilePressed) {
    // The form is never run modally, so no scripted kit is needed; only the controls its
    // constructor makes are used.
    TSlideTextAndVariantsF f;
    TGButton* b = f.VariantGB[3];
    // DownFixing means the button keeps its pressed state after a click instead of springing back.
    ASSERT_TRUE(b->DownFixing());
    EXPECT_EQ(b->size(), QSize(23, 23));
    for (bool expectDown : {true, false, true}) {
        // A press toggles Down before the click handler runs.
        b->SetDown(!b->Down());
        // The click handler reads Down after SetDown has changed it, so over three presses the
        // text follows down, up, down.
        emit b->clicked();
        EXPECT_EQ(b->Down(), expectDown);
        EXPECT_EQ(b->Text(), expectDown ? CheckedSymbl : QString());
    }
}

// CheckVariants takes five texts and five marks. It returns an empty string when they pass,
// otherwise one of the two messages below.
TEST(SlideTextAndVariants, VariantChecks) {
    using Texts = std::array<QString, 5>;
    using Marks = std::array<bool, 5>;
    const QString few = QStringLiteral("Должно быть не менее 2 вариантов ответа");
    const QString noRight = QStringLiteral("Должно быть не менее 1 корректного правильного ответа");
    const QString a = QStringLiteral("а"), b = QStringLiteral("б");
    struct Case {
        const char* what;
        Texts texts;
        Marks marks;
        QString message;
    } cases[] = {
        {"two filled, one marked", {a, b, {}, {}, {}}, {false, true, false, false, false}, {}},
        {"two filled, none marked", {a, b, {}, {}, {}}, {false, false, false, false, false}, noRight},
        {"one filled, marked", {a, {}, {}, {}, {}}, {true, false, false, false, false}, few},
        {"nothing filled", {}, {true, true, true, true, true}, few},
        {"the mark is on an empty variant", {a, {}, b, {}, {}}, {false, true, false, false, false}, noRight},
        {"filled apart, last marked", {QString(), a, QString(), QString(), b}, {false, false, false, false, true}, {}},
        {"a variant of one space is filled", {QStringLiteral(" "), b, {}, {}, {}}, {true, false, false, false, false}, {}},
    };
    // "nothing filled" with every mark set still gives the too-few message, so the count is
    // checked before the marks. A mark counts only on a filled variant, and a single space counts
    // as filled, so the texts are not trimmed.
    for (const Case& c : cases) EXPECT_EQ(CheckVariants(c.texts, c.marks), c.message) << c.what;

    // The dialog's own counts read its controls the same way.
    TSlideTextAndVariantsF f;
    f.VariantE[0]->setText(a);
    f.VariantE[2]->setText(b);
    f.VariantGB[1]->SetDown(true);
    f.VariantGB[2]->SetDown(true);
    // VariantE[0] and VariantE[2] are filled, giving 2. Of the two pressed marks only VariantGB[2]
    // sits on a filled edit, giving 1, which is the same rule CheckVariants keeps.
    EXPECT_EQ(f.GetVariantsCount(), 2);
    EXPECT_EQ(f.GetGoodAnswersCount(), 1);
}

TEST(SlideTextAndVariants, OKStoresVariantsAndMarksEmptyOnesIncluded) {
    ScopedDialogs dlg;
    TSlideTextAndVariantsF f;
    TSlide s = QuizSlide();
    dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([](TSlideTextAndVariantsF* d) {
        d->TextM->setPlainText(QStringLiteral("Что\nэто?"));
        // VariantE[2] is slide slot 3, which was empty in QuizSlide.
        d->VariantE[2]->setText(QStringLiteral("три"));
        d->VariantGB[4]->SetDown(true);  // marked but left empty
        d->OKGBClick();
        return d->result();
    });
    EXPECT_EQ(f.Execute(s), mrOK);
    // The two memo lines are joined by one space.
    EXPECT_EQ(s.Text, QStringLiteral("Что это?"));
    EXPECT_EQ(s.Variants[1], QStringLiteral("один"));
    EXPECT_EQ(s.Variants[2], QStringLiteral("два"));
    EXPECT_EQ(s.Variants[3], QStringLiteral("три"));
    // Slot 5 stays empty yet its mark is stored as true. OK copies every mark as set once the
    // checks pass, because the right answer in slot 2 is filled.
    EXPECT_EQ(s.Variants[5], QString());
    EXPECT_TRUE(s.GoodAnswer[2]);
    EXPECT_TRUE(s.GoodAnswer[5]);
    EXPECT_FALSE(s.GoodAnswer[1]);
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

TEST(SlideTextAndVariants, RefusedOKKeepsTheDialogAndTheJoinedText) {
    ScopedDialogs dlg;
    TSlideTextAndVariantsF f;
    TSlide s = QuizSlide();
    bool openAfterRefusal = false;
    dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([&](TSlideTextAndVariantsF* d) {
        d->TextM->setPlainText(QStringLiteral("Новый\nвопрос"));
        d->VariantGB[1]->SetDown(false);  // no right answer left
        d->VariantE[0]->setText(QStringLiteral("изменён"));
        // OK is refused here because no filled variant is marked. The dialog is still visible
        // afterwards and its edits keep what was typed.
        d->OKGBClick();
        openAfterRefusal = d->isVisible();
        EXPECT_EQ(d->VariantE[0]->text(), QStringLiteral("изменён"));  // contents stay
        d->CancelGBClick();
        return d->result();
    });
    // After the refusal, Cancel closes the dialog and the whole run reports mrCancel.
    EXPECT_EQ(f.Execute(s), mrCancel);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(dlg.Messages,
              QStringList{QStringLiteral("Должно быть не менее 1 корректного правильного ответа")});
    // The text was taken when OK was pressed; variants and marks were not.
    EXPECT_EQ(s.Text, QStringLiteral("Новый вопрос"));
    // VariantE[0] was changed and slot 2 unmarked, yet both are stored as before: variants and
    // marks are written only after the checks pass.
    EXPECT_EQ(s.Variants[1], QStringLiteral("один"));
    EXPECT_TRUE(s.GoodAnswer[2]);
}

TEST(SlideTextAndVariants, CancelChangesNothing) {
    ScopedDialogs dlg;
    TSlideTextAndVariantsF f;
    TSlide s = QuizSlide();
    // A copy taken before the run, to compare field by field after Cancel.
    const TSlide before = s;
    dlg.OnModalForm = Modal<TSlideTextAndVariantsF>([](TSlideTextAndVariantsF* d) {
        d->TextM->setPlainText(QStringLiteral("другой"));
        d->VariantE[0]->clear();
        d->CancelGBClick();
        return d->result();
    });
    EXPECT_EQ(f.Execute(s), mrCancel);
    // Text and Variants are compared; the memo and the cleared edit leave them unchanged.
    EXPECT_EQ(s.Text, before.Text);
    EXPECT_EQ(s.Variants, before.Variants);
}
