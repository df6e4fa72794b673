/*
 * Checks the generic input and message dialog and the kits that show it. The first group shows one
 * TCustomDialogF without blocking through Show and checks its layout sums (a 20 margin, the
 * caption, a 25 gap, prompts, 23-high fields, 32-high buttons, a 20 margin), the name filter on
 * the first field and the refusal of blank fields. The wrappers are then answered by
 * ScopedDialogs, whose Calls list records what each one passed. TProgramDialogKit is run modally
 * through RunModal, with a TRecordingDimmer recording each switch of the dimming layer. The plain
 * kit left by SetProgramDialogKit(nullptr) is answered through its input boxes, and the main
 * window's dialogs are checked to be centred on the screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "RecordingDimmer.h"
#include "RunModal.h"
#include "controls/CustomDialogU.h"
#include "app/MainU.h"
#include "attachments/GraphConstructorU.h"
#include "board/Board.h"
#include "board/InsertTextU.h"
#include "board/SetToolSizeU.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideSelectTypeU.h"
#include "catalogue/SlideTextAndVariantsU.h"
#include "TempRoot.h"
#include "ScriptedDialogs.h"
#include "controls/gbutton.h"
#include "WindowParts.h"

namespace {

// Types text into a widget character by character, Cyrillic included.
void Type(QWidget* w, const QString& text) {
    // Each character goes as a press and release pair whose text is the character and whose key
    // code is Qt::Key_unknown, so a line edit inserts it from the text alone. sendEvent delivers
    // at once, so the field holds the text and has run its key handling when Type returns.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// The default button labels of Show, and the labels the wrapper tests expect the kits to pass.
const QString kOK = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Отмена");

// The generic dialog shown without blocking and driven with QTest.
class CustomDialogTest : public ::testing::Test {
protected:
    // Empty-field refusals land in its Messages, where the tests read them back.
    ScopedDialogs dialogs;  // answers the standard message box
    // One dialog serves every Show in a test, so later calls also check that a call undoes the
    // previous call's layout: a third button, extra fields, a switched-off filter.
    TCustomDialogF dlg;

    // hide and then show make the dialog be shown anew after SetParams. setResult(0) clears the
    // result of an earlier close, so 0 means still open with no answer, unlike mrYes, mrNo or
    // mrCancel.
    void Show(const QString& caption, const TPrompts& prompts, const TValues& values,
              const TPasswords& passwords, const TButtonsLabels& buttons = {kOK, kCancel},
              TCustomDialogOptions options = {}) {
        dlg.SetParams(caption, prompts, values, passwords, buttons, options);
        dlg.hide();  // each call lays the dialog out as it is shown
        dlg.setResult(0);
        dlg.show();
    }
    // 478 is the width the caption and prompt labels are given (the caption stands at x 26, 478
    // wide), so this is the height a wrapped label takes in the dialog. The height formulas below
    // are built from it.
    int WrappedHeight(QLabel* l) const { return l->heightForWidth(478); }
};

// An empty first label leaves only the right button. It keeps the right button's place (x 296, 208
// wide, 296 + 208 = 504 in a 526-wide dialog) and its result, mrNo.
TEST_F(CustomDialogTest, NoticeShowsOneButtonOnTheRight) {
    Show(QStringLiteral("Слайд сохранен"), {}, {}, {}, {QString(), kOK});
    EXPECT_TRUE(dlg.YesGB->isHidden());
    EXPECT_FALSE(dlg.NoGB->isHidden());
    EXPECT_EQ(dlg.NoGB->Text(), kOK);
    EXPECT_EQ(dlg.NoGB->geometry(), QRect(296, dlg.CaptionL->y() + dlg.CaptionL->height() + 25, 208, 32));
    EXPECT_TRUE(dlg.Value1E->isHidden());
    EXPECT_TRUE(dlg.Value1L->isHidden());
    EXPECT_EQ(dlg.width(), 526);
    QTest::mouseClick(dlg.NoGB, Qt::LeftButton, {}, QPoint(100, 16));
    EXPECT_EQ(dlg.result(), mrNo);
    EXPECT_FALSE(dlg.isVisible());
}

// A question that can be left alone: three buttons sharing the width; the
// third one cancels. The next two-button call has its halves back.
TEST_F(CustomDialogTest, ThirdButtonLabelShowsACancelButton) {
    // Three buttons are 148 wide at x 24, 189 and 354: 24 + 148 = 172, leaving 17 before the next,
    // and 354 + 148 = 502.
    const TButtonsLabels three{QStringLiteral("Да"), QStringLiteral("Нет"), kCancel};
    Show(QStringLiteral("Сохранить изменения слайда?"), {}, {}, {}, three);
    const int top = dlg.CaptionL->y() + dlg.CaptionL->height() + 25;
    EXPECT_EQ(dlg.YesGB->geometry(), QRect(24, top, 148, 32));
    EXPECT_EQ(dlg.NoGB->geometry(), QRect(189, top, 148, 32));
    EXPECT_EQ(dlg.CancelGB->geometry(), QRect(354, top, 148, 32));
    EXPECT_EQ(dlg.CancelGB->Text(), kCancel);
    EXPECT_FALSE(dlg.CancelGB->isHidden());
    QTest::mouseClick(dlg.CancelGB, Qt::LeftButton, {}, QPoint(70, 16));
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_FALSE(dlg.isVisible());

    // A two-button call after the three-button one hides CancelGB again and gives the halves back:
    // 208 wide, the second at x 296.
    Show(QStringLiteral("Удалить?"), {}, {}, {}, {QStringLiteral("Да"), QStringLiteral("Нет")});
    EXPECT_TRUE(dlg.CancelGB->isHidden());
    EXPECT_EQ(dlg.YesGB->geometry().width(), 208);
    EXPECT_EQ(dlg.NoGB->x(), 296);
}

// Thirty copies of the sentence wrap to more than three lines. The buttons move down to 20 +
// captionH + 25 and the window grows to that plus 32 + 20; a caption of 100 puts the buttons at y
// 145 in a window 197 high.
TEST_F(CustomDialogTest, LongQuestionGrowsTheWindow) {
    Show(QStringLiteral("Коротко?"), {}, {}, {}, {QStringLiteral("Да"), QStringLiteral("Нет")});
    const int oneLine = dlg.height();
    QString longText;
    for (int i = 0; i < 30; ++i) longText += QStringLiteral("Удалить выбранную тему со всеми слайдами ");
    Show(longText, {}, {}, {}, {QStringLiteral("Да"), QStringLiteral("Нет")});
    const int captionH = WrappedHeight(dlg.CaptionL);
    EXPECT_GT(captionH, 3 * QFontMetrics(dlg.CaptionL->font()).height());
    EXPECT_EQ(dlg.CaptionL->geometry(), QRect(26, 20, 478, captionH));
    EXPECT_EQ(dlg.YesGB->y(), 20 + captionH + 25);
    EXPECT_EQ(dlg.YesGB->x(), 24);
    EXPECT_EQ(dlg.height(), 20 + captionH + 25 + 32 + 20);
    EXPECT_GT(dlg.height(), oneLine);
}

// Top to bottom: margin 20, caption, gap 25, prompt, gap 5, field 23, gap 20, buttons 32, margin
// 20. The unused second and third fields and labels stay hidden.
TEST_F(CustomDialogTest, OneFieldHeightFormula) {
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QString()}, {false});
    const int cap = WrappedHeight(dlg.CaptionL);
    const int prompt = WrappedHeight(dlg.Value1L);
    EXPECT_EQ(dlg.height(), 20 + cap + 25 + prompt + 5 + 23 + 20 + 32 + 20);
    EXPECT_EQ(dlg.Value1L->y(), 20 + cap + 25);
    EXPECT_EQ(dlg.Value1E->geometry(), QRect(26, 20 + cap + 25 + prompt + 5, 478, 23));
    EXPECT_TRUE(dlg.Value2E->isHidden());
    EXPECT_TRUE(dlg.Value3L->isHidden());
}

// With no caption the first prompt takes the caption's place at y 20. The next label starts 20
// below the 23-high field above it, and the hint panel sits on the first prompt's row with its
// right edge at 503.
TEST_F(CustomDialogTest, EmptyCaptionStartsWithThePrompt) {
    Show(QString(), {QStringLiteral("ФИО"), QStringLiteral("Пароль")}, {QString(), QString()}, {false, true});
    EXPECT_TRUE(dlg.CaptionL->isHidden());
    EXPECT_EQ(dlg.Value1L->y(), 20);
    EXPECT_EQ(dlg.Value2L->y(), dlg.Value1E->y() + 23 + 20);
    EXPECT_EQ(dlg.HintP->y(), dlg.Value1L->y());
    EXPECT_EQ(dlg.HintP->x() + dlg.HintP->width(), 503);  // anchored to the right
}

// The second field is typed first, yet EnteredValues lists the values in field order. The masked
// field shows one star per character typed (seven for seven) and returns the real text.
TEST_F(CustomDialogTest, MaskedFieldShowsStarsAndReturnsTheText) {
    Show(QStringLiteral("Авторизация учителя"), {QStringLiteral("ФИО"), QStringLiteral("Пароль")},
         {QString(), QString()}, {false, true});
    Type(dlg.Value2E, QStringLiteral("пароль1"));
    EXPECT_EQ(dlg.Value2E->displayText(), QStringLiteral("*******"));
    EXPECT_EQ(dlg.Value1E->echoMode(), QLineEdit::Normal);
    Type(dlg.Value1E, QStringLiteral("Иванов"));
    EXPECT_EQ(dlg.EnteredValues(), (TValues{QStringLiteral("Иванов"), QStringLiteral("пароль1")}));
}

// '?' is dropped from a name field and shows the hint for 3000 ms. The slot is called directly
// rather than waiting on the timer, then typing goes on as before.
TEST_F(CustomDialogTest, ForbiddenKeyIsDroppedAndShowsTheHint) {
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QString()}, {false});
    EXPECT_TRUE(dlg.HintP->isHidden());
    Type(dlg.Value1E, QStringLiteral("Тема"));
    QTest::keyClick(dlg.Value1E, '?');
    EXPECT_EQ(dlg.Value1E->text(), QStringLiteral("Тема"));
    EXPECT_FALSE(dlg.HintP->isHidden());
    EXPECT_TRUE(dlg.HideHintTimer->isActive());
    EXPECT_EQ(dlg.HideHintTimer->interval(), 3000);
    dlg.HideHintTimerTimer();
    EXPECT_TRUE(dlg.HintP->isHidden());
    Type(dlg.Value1E, QStringLiteral(" 1"));
    EXPECT_EQ(dlg.Value1E->text(), QStringLiteral("Тема 1"));
    EXPECT_EQ(dlg.HintP->text(), QStringLiteral("  Запрещенные символы: <>?*/\\:\"|  "));
}

// insert bypasses key events, yet the colon is still removed and a 60-character paste is cut to
// 50. A value handed to SetParams is cleaned the same way.
TEST_F(CustomDialogTest, PastedTextIsCleanedAndCut) {
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QString()}, {false});
    dlg.Value1E->insert(QStringLiteral("a:b"));
    EXPECT_EQ(dlg.Value1E->text(), QStringLiteral("ab"));
    dlg.Value1E->clear();
    dlg.Value1E->insert(QString(60, QLatin1Char('x')));
    EXPECT_EQ(dlg.Value1E->text(), QString(50, QLatin1Char('x')));
    // a value handed in is cleaned as it arrives
    Show(QStringLiteral("Переименовать"), {QStringLiteral("Название")}, {QStringLiteral("Тема*1")}, {false});
    EXPECT_EQ(dlg.Value1E->text(), QStringLiteral("Тема1"));
    // the other fields take everything
    Show(QString(), {QStringLiteral("ФИО"), QStringLiteral("Класс")}, {QString(), QString()}, {false, false});
    // In a dialog of two plain fields the second keeps '?' and quotes and has no tooltip. The
    // first field's tooltip states the 50-character limit.
    Type(dlg.Value2E, QStringLiteral("5?\"А\""));
    EXPECT_EQ(dlg.Value2E->text(), QStringLiteral("5?\"А\""));
    EXPECT_TRUE(dlg.Value2E->toolTip().isEmpty());
    EXPECT_TRUE(dlg.Value1E->toolTip().startsWith(QStringLiteral("Ограничение длины: 50")));
}

// With NameFilter off nothing is removed, the 50 limit does not apply and no hint shows, so the
// full 65-character value comes back with mrYes. The option lasts one call: the next Show without
// it drops ':' again.
TEST_F(CustomDialogTest, NameFilterCanBeTurnedOffForACall) {
    TCustomDialogOptions keepAll;
    keepAll.NameFilter = false;
    Show(QStringLiteral("Пароль администратора"), {QStringLiteral("Пароль")}, {QString()}, {true},
         {kOK, kCancel}, keepAll);
    Type(dlg.Value1E, QStringLiteral("a?b:c"));
    dlg.Value1E->insert(QString(60, QLatin1Char('x')));
    EXPECT_EQ(dlg.Value1E->text(), QStringLiteral("a?b:c") + QString(60, QLatin1Char('x')));
    EXPECT_TRUE(dlg.HintP->isHidden());
    dlg.YesGBClick();
    EXPECT_EQ(dlg.result(), mrYes);
    EXPECT_EQ(dlg.EnteredValues().value(0), QStringLiteral("a?b:c") + QString(60, QLatin1Char('x')));
    // the next call filters again
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QString()}, {false});
    QTest::keyClick(dlg.Value1E, ':');
    EXPECT_TRUE(dlg.Value1E->text().isEmpty());
}

// The left button with an empty second field shows one message, leaves the dialog open with result
// 0 and keeps what was typed. Once the field is filled the same click gives mrYes and closes.
TEST_F(CustomDialogTest, EmptyFieldIsRefusedAndTheDialogStays) {
    Show(QStringLiteral("Добавление ученика"),
         {QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Подгруппа")},
         {QStringLiteral("Петров"), QString(), QStringLiteral("1")}, {false, false, false});
    QTest::mouseClick(dlg.YesGB, Qt::LeftButton, {}, QPoint(100, 16));
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Заполните все поля")});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(dlg.Value1E->text(), QStringLiteral("Петров"));
    Type(dlg.Value2E, QStringLiteral("5А"));
    QTest::mouseClick(dlg.YesGB, Qt::LeftButton, {}, QPoint(100, 16));
    EXPECT_EQ(dlg.result(), mrYes);
    EXPECT_FALSE(dlg.isVisible());
}

// One blank-value case. name becomes the test's suffix, values and passwords give one entry per
// field, and refused tells whether the left button must be refused with the fill-all-fields
// message.
struct BlankCase {
    const char* name;
    TValues values;
    TPasswords passwords;
    bool refused;
};

// The fixture's dialog and scripted kit are built fresh for each case, so Messages holds only that
// case's refusal.
class CustomDialogBlankTest : public CustomDialogTest, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(CustomDialogBlankTest, SpacesOnlyCountAsEmptyExceptInAMaskedField) {
    const BlankCase& c = GetParam();
    // The prompts "1" to "3" are cut to the number of values, so prompts, values and passwords
    // have the same length.
    Show(QStringLiteral("Q"), TPrompts{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.mid(0, c.values.size()),
         c.values, c.passwords);
    dlg.YesGBClick();
    if (c.refused) {
        EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Заполните все поля")});
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 0);
    } else {
        EXPECT_TRUE(dialogs.Messages.isEmpty());
        EXPECT_EQ(dlg.result(), mrYes);
        EXPECT_EQ(dlg.EnteredValues(), c.values);  // kept as typed, spaces included
    }
}

// From the table: a plain field of only whitespace (spaces, or a tab and a space) is refused. A
// masked field takes a lone space but not an empty string, and a name with spaces around it is
// accepted and returned unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fields, CustomDialogBlankTest,
    ::testing::Values(
        // teacher: name, subject, password
        BlankCase{"name_of_spaces", {"  ", "Физика", "p"}, {false, false, true}, true},
        BlankCase{"subject_of_a_space", {"Иванов", " ", "p"}, {false, false, true}, true},
        BlankCase{"password_of_a_space", {"Иванов", "Физика", " "}, {false, false, true}, false},
        BlankCase{"empty_password", {"Иванов", "Физика", ""}, {false, false, true}, true},
        // student: name, class, subgroup
        BlankCase{"class_of_spaces", {"Петя", "   ", "1"}, {false, false, false}, true},
        BlankCase{"subgroup_of_a_tab_and_space", {"Петя", "7А", "\t "}, {false, false, false}, true},
        BlankCase{"spaces_around_a_name", {" Петя ", "7А", "1"}, {false, false, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Return in the first field with the password empty is checked like the left button: one message,
// dialog open. Enter in the second field after typing gives mrYes with no further message.
TEST_F(CustomDialogTest, EnterInAnyFieldChecksLikeTheLeftButton) {
    Show(QStringLiteral("Авторизация учителя"), {QStringLiteral("ФИО"), QStringLiteral("Пароль")},
         {QStringLiteral("Иванов"), QString()}, {false, true});
    QTest::keyClick(dlg.Value1E, Qt::Key_Return);
    EXPECT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dlg.isVisible());
    Type(dlg.Value2E, QStringLiteral("123"));
    QTest::keyClick(dlg.Value2E, Qt::Key_Enter);
    EXPECT_EQ(dlg.result(), mrYes);
    EXPECT_EQ(dialogs.Messages.size(), 1);
}

// The right button checks no field: an empty name still gives mrNo and no message. Escape gives
// mrCancel and closes.
TEST_F(CustomDialogTest, RightButtonChecksNothingAndEscapeCancels) {
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QString()}, {false});
    QTest::mouseClick(dlg.NoGB, Qt::LeftButton, {}, QPoint(100, 16));
    EXPECT_EQ(dlg.result(), mrNo);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QString()}, {false});
    QTest::keyClick(dlg.Value1E, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_FALSE(dlg.isVisible());
}

// The second field was filled by the three-field call and is now cleared, but it is hidden. It is
// not checked, and EnteredValues holds only the one value of the current call.
TEST_F(CustomDialogTest, HiddenFieldsFromAnEarlierCallAreNotChecked) {
    Show(QString(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {false, false, false});
    dlg.NoGBClick();
    Show(QStringLiteral("Новая тема"), {QStringLiteral("Название")}, {QStringLiteral("Тема")}, {false});
    dlg.Value2E->clear();
    dlg.YesGBClick();
    EXPECT_EQ(dlg.result(), mrYes);
    EXPECT_EQ(dlg.EnteredValues(), TValues{QStringLiteral("Тема")});
}

// ---- the wrappers, answered by the scripted kit --------------------------------

TEST(DialogWrappers, PassTheirCaptionsFieldsAndButtons) {
    // d.No and d.Yes queue the answer of the next call, and Calls records each call in order. A
    // notice passes an empty left label with OK on the right, no prompts and dimming on.
    ScopedDialogs d;
    d.No();
    Dialogs().CustomShowMessage(QStringLiteral("Готово"));
    EXPECT_EQ(d.Calls[0].Buttons, (TButtonsLabels{QString(), kOK}));
    EXPECT_TRUE(d.Calls[0].Prompts.isEmpty());
    EXPECT_TRUE(d.Calls[0].Shadow);

    d.Yes();
    EXPECT_EQ(Dialogs().CustomMessageDlg(QStringLiteral("Удалить?")), mrYes);
    EXPECT_EQ(d.Calls[1].Buttons, (TButtonsLabels{QStringLiteral("Да"), QStringLiteral("Нет")}));
    d.CustomAnswers.push_back({mrCancel, false, {}});
    EXPECT_EQ(Dialogs().CustomMessageDlgCancel(QStringLiteral("Сохранить?")), mrCancel);
    // takeLast both reads the three-label record and removes it, so the next input box is
    // Calls[2].
    EXPECT_EQ(d.Calls.takeLast().Buttons,
              (TButtonsLabels{QStringLiteral("Да"), QStringLiteral("Нет"), kCancel}));

    // An answer of mrNo makes the input box return an empty string whatever values the answer
    // carries. The default value reaches the dialog as the field's value.
    d.CustomAnswers.push_back({mrNo, true, TValues{QStringLiteral("x")}});
    EXPECT_EQ(Dialogs().CustomInputBox(QStringLiteral("Тема"), QStringLiteral("Название"), QStringLiteral("old"), false),
              QString());
    EXPECT_EQ(d.Calls[2].Values, TValues{QStringLiteral("old")});
    EXPECT_EQ(d.Calls[2].Buttons, (TButtonsLabels{kOK, kCancel}));
    d.Yes(TValues{QStringLiteral("new")});
    // The last argument reaches the dialog as the field's masking, Passwords {true}.
    EXPECT_EQ(Dialogs().CustomInputBox(QStringLiteral("Тема"), QStringLiteral("Название"), QStringLiteral("old"), true),
              QStringLiteral("new"));
    EXPECT_EQ(d.Calls[3].Passwords, TPasswords{true});

    // A refused query returns false and leaves values as they were. An accepted one writes the
    // answer's values back, with the name filter on unless options switch it off.
    TValues values{QStringLiteral("a"), QStringLiteral("b")};
    d.No();
    EXPECT_FALSE(Dialogs().CustomInputQuery(QStringLiteral("Q"), {QStringLiteral("1"), QStringLiteral("2")}, values,
                                            {false, true}));
    EXPECT_EQ(values, (TValues{QStringLiteral("a"), QStringLiteral("b")}));
    d.Yes(TValues{QStringLiteral("a"), QStringLiteral("c")});
    EXPECT_TRUE(Dialogs().CustomInputQuery(QStringLiteral("Q"), {QStringLiteral("1"), QStringLiteral("2")}, values,
                                           {false, true}));
    EXPECT_EQ(values, (TValues{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_TRUE(d.Calls.last().NameFilter);
    TCustomDialogOptions keepAll;
    keepAll.NameFilter = false;
    d.Yes();
    EXPECT_TRUE(Dialogs().CustomInputQuery(QStringLiteral("Q"), {QStringLiteral("1")}, values, {true}, keepAll));
    EXPECT_FALSE(d.Calls.last().NameFilter);
}

// ---- the program's kit, run modally ----------------------------------------------

enum class KitAction { TypeAndLeft, TypeAndRight, TypeAndEscape, Hide };

// action closes the dialog and shadowWanted is the dimming argument. expected and expectedValues
// are the result and values after the call, and expectedShadow is the dimmer's whole record.
struct KitCase {
    const char* name;
    KitAction action;
    bool shadowWanted;
    int expected;
    TValues expectedValues;
    QList<bool> expectedShadow;
};

class ProgramKitDialogTest : public ::testing::TestWithParam<KitCase> {
protected:
    ScopedDialogs scripted;  // answers the standard message box, should one open
    TCustomDialogF dlg;
    TRecordingDimmer dimmer;
    // A reference, so a copy taken while the dialog is open shows only the switches made before it
    // appeared.
    QList<bool>& shadow = dimmer.Calls;
    TProgramDialogKit kit{&dlg, nullptr, &dimmer};
};

TEST_P(ProgramKitDialogTest, ResultValuesAndDimming) {
    const KitCase& c = GetParam();
    TValues values{QStringLiteral("Тема"), QStringLiteral("5А")};
    QList<bool> shadowWhileOpen;
    bool wasVisible = false;
    QString selectedOnEntry = QStringLiteral("not run");
    // RunModal runs the first lambda while the dialog is open inside the second, blocking call.
    // The lambda types " 2" and "Б" after the given text, then closes the dialog as the case says.
    const int r = RunModal(
        &dlg,
        [&] {
            wasVisible = dlg.isVisible();
            shadowWhileOpen = shadow;
            selectedOnEntry = dlg.Value1E->selectedText();
            Type(dlg.Value1E, QStringLiteral(" 2"));
            Type(dlg.Value2E, QStringLiteral("Б"));
            switch (c.action) {
                case KitAction::TypeAndLeft:
                    QTest::mouseClick(dlg.YesGB, Qt::LeftButton, {}, QPoint(100, 16));
                    break;
                case KitAction::TypeAndRight:
                    QTest::mouseClick(dlg.NoGB, Qt::LeftButton, {}, QPoint(100, 16));
                    break;
                case KitAction::TypeAndEscape:
                    QTest::keyClick(dlg.Value1E, Qt::Key_Escape);
                    break;
                case KitAction::Hide:
                    dlg.hide();
                    break;
            }
        },
        [&] {
            return kit.ShowCustomDialog(QStringLiteral("Добавление"),
                                        {QStringLiteral("Название"), QStringLiteral("Класс")},
                                        values, {false, false}, {kOK, kCancel}, c.shadowWanted);
        });
    EXPECT_TRUE(wasVisible);
    // Text selected on entry would be replaced by the first typed character; an empty selection
    // means " 2" is appended, giving "Тема 2".
    EXPECT_EQ(selectedOnEntry, QString());  // typing goes after the text, not over it
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(values, c.expectedValues);
    EXPECT_EQ(shadow, c.expectedShadow);
    // With dimming asked for, one switch on comes before the dialog shows and the switch off after
    // it closes; without it the dimmer is never called.
    if (c.shadowWanted) {
        EXPECT_EQ(shadowWhileOpen, QList<bool>{true});
    }
    EXPECT_TRUE(scripted.Messages.isEmpty());
}

const TValues kTyped{QStringLiteral("Тема 2"), QStringLiteral("5АБ")};
const TValues kUnchanged{QStringLiteral("Тема"), QStringLiteral("5А")};

// Only the left button writes the typed values back. The right button gives mrNo, Escape mrCancel,
// and a dialog hidden any other way also counts as mrCancel.
INSTANTIATE_TEST_SUITE_P(
    Closes, ProgramKitDialogTest,
    ::testing::Values(
        KitCase{"LeftButton", KitAction::TypeAndLeft, true, mrYes, kTyped, {true, false}},
        KitCase{"RightButton", KitAction::TypeAndRight, true, mrNo, kUnchanged, {true, false}},
        KitCase{"Escape", KitAction::TypeAndEscape, true, mrCancel, kUnchanged, {true, false}},
        KitCase{"HiddenOtherwise", KitAction::Hide, true, mrCancel, kUnchanged, {true, false}},
        KitCase{"LeftButtonUndimmed", KitAction::TypeAndLeft, false, mrYes, kTyped, {}}),
    [](const auto& info) { return std::string(info.param.name); });

enum class FormAction { Escape, CloseBox, Accept, DoneSeven };

struct FormCase {
    const char* name;
    FormAction action;
    int expected;
};

class ProgramKitFormTest : public ::testing::TestWithParam<FormCase> {};

// Any form run by the kit is dimmed on and then off. Escape and the close box give mrCancel,
// accept gives mrOK and done passes its own result, here mrNo, through.
TEST_P(ProgramKitFormTest, ResultAndDimming) {
    QDialog form;
    TRecordingDimmer dimmer;
    QList<bool>& shadow = dimmer.Calls;
    QList<bool> shadowWhileOpen;
    TCustomDialogF dlg;
    TProgramDialogKit kit(&dlg, nullptr, &dimmer);
    const auto act = [&] {
        shadowWhileOpen = shadow;
        switch (GetParam().action) {
            case FormAction::Escape:
                QTest::keyClick(&form, Qt::Key_Escape);
                break;
            case FormAction::CloseBox:
                form.close();
                break;
            case FormAction::Accept:
                form.accept();
                break;
            case FormAction::DoneSeven:
                form.done(mrNo);
                break;
        }
    };
    EXPECT_EQ(RunModal(&form, act, [&] { return kit.ShowModalForm(&form, true); }),
              GetParam().expected);
    EXPECT_EQ(shadowWhileOpen, QList<bool>{true});
    EXPECT_EQ(shadow, (QList<bool>{true, false}));
    // the plain kit used before the main window starts answers alike
    SetProgramDialogKit(nullptr);
    ASSERT_EQ(dynamic_cast<TProgramDialogKit*>(&Dialogs()), nullptr);
    EXPECT_EQ(RunModal(&form, act, [&] { return Dialogs().ShowModalForm(&form, true); }),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Closes, ProgramKitFormTest,
                         ::testing::Values(FormCase{"Escape", FormAction::Escape, mrCancel},
                                           FormCase{"CloseBox", FormAction::CloseBox, mrCancel},
                                           FormCase{"Accept", FormAction::Accept, mrOK},
                                           FormCase{"OwnResult", FormAction::DoneSeven, mrNo}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the plain kit used before the main window installs its own -----------------

struct PlainInputCase {
    const char* name;
    TPrompts prompts;
    TValues values;
    TValues expected;
};

class PlainKitInputTest : public ::testing::TestWithParam<PlainInputCase> {};

TEST_P(PlainKitInputTest, WritesOnlyTheValuesItWasGiven) {
    // Every input box is answered by the timer below, so the call never waits on a person.
    SetProgramDialogKit(nullptr);
    ASSERT_EQ(dynamic_cast<TProgramDialogKit*>(&Dialogs()), nullptr);
    // every input box that opens is answered with "x"
    int answered = 0;
    // An interval of 0 fires whenever an event loop runs, the nested loop of each modal box
    // included. Every visible input box is accepted with "x".
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* in = qobject_cast<QInputDialog*>(w);
            if (!in || !in->isVisible()) continue;
            in->setTextValue(QStringLiteral("x"));
            in->accept();
            ++answered;
        }
        // More than ten answers means boxes keep opening. The test fails and closes the active
        // modal widget, so the test ends instead of hanging.
        if (answered > 10) {  // something keeps opening: give up
            ADD_FAILURE() << "input boxes keep opening";
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        }
    });
    answer.start();
    TValues values = GetParam().values;
    TPasswords passwords;
    // One unmasked entry per prompt, so the passwords match the prompts in length.
    for (qsizetype i = 0; i < GetParam().prompts.size(); ++i) passwords << false;
    EXPECT_EQ(Dialogs().ShowCustomDialog(QStringLiteral("Ввод"), GetParam().prompts, values,
                                         passwords, {kOK, kCancel}, false),
              mrYes);
    // One box per prompt. Values are written only at positions that existed: no values stay empty,
    // and one value of two prompts becomes one "x".
    EXPECT_EQ(answered, GetParam().prompts.size());
    EXPECT_EQ(values, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PlainKitInputTest,
    ::testing::Values(PlainInputCase{"NoValues", {QStringLiteral("a")}, {}, {}},
                      PlainInputCase{"FewerValues",
                                     {QStringLiteral("a"), QStringLiteral("b")},
                                     {QStringLiteral("old")},
                                     {QStringLiteral("x")}},
                      PlainInputCase{"AllValues",
                                     {QStringLiteral("a"), QStringLiteral("b")},
                                     {QStringLiteral("1"), QStringLiteral("2")},
                                     {QStringLiteral("x"), QStringLiteral("x")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramDialogKit, NoFormMeansCancelWithoutDimming) {
    TCustomDialogF dlg;
    TRecordingDimmer dimmer;
    TProgramDialogKit kit(&dlg, nullptr, &dimmer);
    // A null form returns mrCancel before the dimmer is touched.
    EXPECT_EQ(kit.ShowModalForm(nullptr, true), mrCancel);
    EXPECT_TRUE(dimmer.Calls.isEmpty());
}

TEST(ProgramDialogKit, MainWindowInstallsItForItsLifetime) {
    TempRoot root;
    {
        TMainF w;
        // While the window lives Dialogs() is its kit, whose custom dialog is "CustomDialogF", a
        // child of the window.
        auto* kit = dynamic_cast<TProgramDialogKit*>(&Dialogs());
        ASSERT_NE(kit, nullptr);
        ASSERT_NE(kit->CustomDialog(), nullptr);
        EXPECT_EQ(kit->CustomDialog()->objectName(), QStringLiteral("CustomDialogF"));
        EXPECT_EQ(kit->CustomDialog()->parent(), &w);
        {
            // A scripted kit made later takes over Dialogs() while it lives and hands the window's
            // kit back when it goes. Once the window is destroyed, Dialogs() is no program kit.
            ScopedDialogs scripted;  // a test's kit takes precedence
            EXPECT_EQ(&Dialogs(), static_cast<TDialogKit*>(&scripted));
        }
        EXPECT_EQ(&Dialogs(), static_cast<TDialogKit*>(kit));
    }
    EXPECT_EQ(dynamic_cast<TProgramDialogKit*>(&Dialogs()), nullptr);
}

TEST(ProgramDialogKit, FileFiltersInQtForm) {
    // Each "label|patterns" pair becomes "label (patterns)", pairs are joined by ";;" and the ';'
    // between patterns becomes a space.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Файл пакета PAC|*.pac")), QStringLiteral("Файл пакета PAC (*.pac)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Рисунки|*.jpg;*.jpeg|Все файлы|*.*")),
              QStringLiteral("Рисунки (*.jpg *.jpeg);;Все файлы (*.*)"));
}

}  // namespace

// Every dialog of the window stands in the middle of the screen, wherever the
// window is and however its frame is drawn.
TEST(DialogPlacement, EveryDialogIsCentredOnTheScreen) {
    TempRoot root;
    ScopedDialogs scripted;
    TMainF w;
    w.resize(1280, 700);
    // The window is moved off the centre, so a dialog placed by its parent would fail here.
    w.move(37, 81);
    w.show();
    // Each entry's name is added to a failure message to tell which dialog was off centre.
    const struct {
        const char* name;
        QDialog* dialog;
    } dialogs[] = {
        {"generic", GenericDialogOf(w)},
        {"chart constructor", ChartBoxOf(w)->Constructor()},
        {"slide kind", CatalogueOf(w)->SlideSelectTypeF.get()},
        {"slide text", CatalogueOf(w)->SlideTextAndVariantsF.get()},
        {"pen size", BoardOf(w)->SetToolSizeF.get()},
        {"placed text", BoardOf(w)->InsertTextF.get()},
    };
    TSlide slide;  // the text dialog lays itself out for a slide
    slide.ClearAndSetType(stDemonstration);
    // The text dialog lays itself out from SSlide, so it needs a slide before it is shown. The
    // local slide outlives the loop that shows it.
    CatalogueOf(w)->SlideTextAndVariantsF->SSlide = &slide;
    const QRect screen = w.screen()->geometry();
    for (const auto& d : dialogs) {
        ASSERT_NE(d.dialog, nullptr) << d.name;
        d.dialog->show();
        // frameGeometry includes the window frame, so the check holds however the frame is drawn.
        // On a screen 1920 wide at x 0, a frame 526 wide must start at (1920 - 526) / 2 = 697.
        const QRect g = d.dialog->frameGeometry();
        EXPECT_EQ(g.x(), screen.x() + (screen.width() - g.width()) / 2) << d.name;
        EXPECT_EQ(g.y(), screen.y() + (screen.height() - g.height()) / 2) << d.name;
        // Hidden again, so the next dialog is shown and measured on its own.
        d.dialog->hide();
    }
}
