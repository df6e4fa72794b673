// A slide being made or edited in the real main window, and what happens to
// it when the user saves it with a placed text still floating, or does
// something that would drop it: closing the window, another mode or user from
// the menu, "Закрыть программу", a package import.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "board/Board.h"
#include "board/BoardWidgets.h"
#include "board/InsertTextU.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideSelectTypeU.h"
#include "controls/gbutton.h"
#include "storage/Package.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "WindowFixture.h"
#include "WindowParts.h"

namespace {

// The teacher's name is used both for slide "A", saved in SetUp, and for the teacher set on the
// lesson. Every slide path below is built from it, so the two must match.
const QString Teacher = QStringLiteral("Иванов");
const QString Tema = QStringLiteral("Тема");
// The name under which the tests expect a slide made through the list's add button to be saved;
// SlideFile(Made) is checked after a save.
const QString Made = QStringLiteral("Новый демонстрационный слайд");
// The caption that Asked looks for among the recorded dialog calls.
const QString SaveQuestion = QStringLiteral("Сохранить изменения слайда?");

// A click on a themed button, as the mouse makes it.
void Click(TGButton* b) {
    // A fatal assertion here ends only this helper, not the calling test. The failure is still
    // recorded, and no events reach a hidden button.
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    const QPoint mid(b->width() / 2, b->height() / 2);
    // Press and release go as two separate events at the button's centre, with no move or
    // double-click in between.
    SendMouse(b, QEvent::MouseButtonPress, mid);
    SendMouse(b, QEvent::MouseButtonRelease, mid);
}

// Dark pixels of a picture inside r.
int DarkPixels(const QImage& picture, const QRect& r) {
    // Counts pixels whose HSL lightness is under 100 on Qt's 0–255 scale. valid() skips points
    // outside the picture, so r may reach past its edges: a 10 x 10 r lying wholly outside counts
    // 0.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (picture.valid(x, y) && picture.pixelColor(x, y).lightness() < 100) ++n;
    return n;
}

// The teacher in lecture management, with one topic and its one slide "A".
class SlideWorkTest : public WindowTest {
protected:
    ScopedDialogs& dlg = dialogs;

    // Slide "A" is written to storage before the window's own set-up runs. The teacher and the
    // demonstration mode are set afterwards, so "A" is already on disk when the catalogue is read.
    void SetUp() override {
        TSlide a;
        a.ClearAndSetType(stDemonstration);
        a.Text = QStringLiteral("Текст A");
        a.SaveToFile(Teacher, Tema, QString(), QStringLiteral("A"), a.GetExtension());
        WindowTest::SetUp();
        LessonOf(w)->SetTeacher(TTeacher{Teacher, QStringLiteral("Физика"), QStringLiteral("p")});
        LessonOf(w)->SetMode(mTeacherDemonstration);
    }
    // The path of a slide under the fixture's teacher and topic, with an empty third part and the
    // ".d" extension. A saved picture slide adds ".jpg" to this path.
    QString SlideFile(const QString& name) const {
        return TSlide::SlidePath(Teacher, Tema, QString(), name, QStringLiteral(".d"));
    }
    void OpenCatalogue() {
        Click(Button(w, "MenuNavigationGB"));
        ASSERT_FALSE(CatalogueOf(w)->NavidationMenuPanel->isHidden());
    }
    // A picture slide through the list's add button and the kind dialog.
    void MakePictureSlide() {
        OpenCatalogue();
        // Answers the kind dialog by choosing index 0 with OK. Any other modal form shown during
        // the click also gets OK.
        dlg.OnModalForm = [](QDialog* f) {
            if (auto* kind = qobject_cast<TSlideSelectTypeF*>(f)) kind->TIIndex = 0;
            return int(mrOK);
        };
        Click(CatalogueOf(w)->ListAddGB);
        // Cleared right after the click so that later modal forms are not answered this way.
        dlg.OnModalForm = nullptr;
        // Making() and a visible save button together show that the new slide is open for work.
        ASSERT_TRUE(SessionOf(w)->Making());
        ASSERT_TRUE(Button(w, "SlideSaveGB")->isVisible());
    }
    // The shown slide "A" opened for editing and renamed "B" (not saved yet).
    void EditAndRename() {
        OpenCatalogue();
        Click(CatalogueOf(w)->ListEditGB);
        ASSERT_TRUE(SessionOf(w)->Editing());
        // The "B" answer is queued before the name button is clicked, so the prompt that the click
        // opens takes it.
        dlg.Yes({QStringLiteral("B")});
        Click(Button(w, "EditSlideNameGB"));
        ASSERT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("B"));
    }
    // A text placed with the text tool, floating over the board.
    void PlaceText(const QString& text) {
        // Only the insert-text form is filled in, with the text and size 28. Any other modal form
        // is cancelled.
        dlg.OnModalForm = [=](QDialog* f) {
            auto* t = qobject_cast<TInsertTextF*>(f);
            if (!t) return int(mrCancel);
            t->TextM->setPlainText(text);
            t->SetTextSize(28);
            return int(mrOK);
        };
        Click(Button(w, "ToolPaintTextGB"));
        dlg.OnModalForm = nullptr;
        // A visible InsertTextI means the text still floats over the board and is not yet part of
        // the picture.
        ASSERT_TRUE(BoardOf(w)->InsertTextI->isVisible());
    }
    // Looks at every recorded call, not just the last, so a question asked before later messages
    // still counts.
    bool Asked(const QString& caption) const {
        for (const TScriptedDialogs::Call& c : dlg.Calls)
            if (c.Caption == caption) return true;
        return false;
    }
    // Opens the main menu and acts on the first top-level entry whose column-0 text matches
    // exactly. It presses that row at its vertical centre. With no match it records a non-fatal
    // failure and does nothing.
    void Choose(const QString& entry) {
        Click(Button(w, "MenuGB"));
        QTreeWidget* tv = MenuOf(w)->MenuTV;
        for (int i = 0; i < tv->topLevelItemCount(); ++i) {
            if (tv->topLevelItem(i)->text(0) != entry) continue;
            MenuOf(w)->MenuTVMouseDown(tv->visualItemRect(tv->topLevelItem(i)).center().y());
            return;
        }
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
    }
};

// ---- saving with a placed text still floating -------------------------------------

struct FloatingCase {
    const char* name;
    TModalResult cancelInsertion;  // the answer to "Отменить вставку объекта?"
    // Whether the saved picture must contain the text's ink (kept) or none of it (dropped).
    bool textInPicture;
};

class FloatingTextTest : public SlideWorkTest, public ::testing::WithParamInterface<FloatingCase> {};

TEST_P(FloatingTextTest, SavingASlideSettlesTheFloatingTextFirst) {
    MakePictureSlide();
    PlaceText(QStringLiteral("ЖЖЖ ЖЖЖ"));
    // Moves the floating text's rectangle into the paint box's coordinates so that it can be
    // compared with the saved picture's pixels.
    const QRect text = BoardOf(w)->InsertTextI->geometry().translated(-Part<QWidget>(w, "PaintBox")->pos());
    // Checks that the floating bitmap has ink, so that the "dropped" case's zero count means
    // something.
    ASSERT_GT(DarkPixels(BoardOf(w)->InsertTextI->Bitmap, QRect(QPoint(0, 0), text.size())), 50);
    // Queued for the "Отменить вставку объекта?" question that the save raises: mrNo keeps the
    // text in the picture, mrYes drops it.
    dlg.CustomAnswers.push_back({GetParam().cancelInsertion, false, {}});
    Click(Button(w, "SlideSaveGB"));
    ASSERT_FALSE(dlg.Calls.isEmpty());
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Отменить вставку объекта?"));
    EXPECT_FALSE(SessionOf(w)->Making());
    EXPECT_TRUE(BoardOf(w)->InsertTextI->isHidden());
    // The picture is saved next to the slide file, under the slide path plus ".jpg".
    const QImage saved(SlideFile(Made) + QStringLiteral(".jpg"));
    ASSERT_FALSE(saved.isNull());
    const int dark = DarkPixels(saved, text);
    if (GetParam().textInPicture)
        EXPECT_GT(dark, 50);
    else
        EXPECT_EQ(dark, 0);
    // All of the picture's dark pixels lie inside the text's place. In the dropped case both
    // counts are 0.
    EXPECT_EQ(DarkPixels(saved, saved.rect()), dark);  // nothing but the text
}

INSTANTIATE_TEST_SUITE_P(Answers, FloatingTextTest,
                         ::testing::Values(FloatingCase{"kept", mrNo, true},
                                           FloatingCase{"dropped", mrYes, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what would drop the slide asks first --------------------------------------------

enum class TWay { CloseButton, MenuMode, MenuLogout, MenuClose, Import };

struct DropCase {
    const char* name;
    TWay way;
    bool editing;  // else a new picture slide is being made
    // The answer given to the save question: mrYes saves, mrNo drops, and mrCancel stops the
    // action.
    TModalResult answer;
};

class SlideDropTest : public SlideWorkTest, public ::testing::WithParamInterface<DropCase> {
protected:
    // The package goes into root.Outside(), apart from the storage that the import writes into.
    QString Pack() const { return root.Outside() + QStringLiteral("/Пакет.pac"); }
    void SetUp() override {
        SlideWorkTest::SetUp();
        // Only the import cases need a package; the other ways return here.
        if (GetParam().way != TWay::Import) return;
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Text = QStringLiteral("Из пакета");
        // A slide of another teacher, in topic "Импорт", is exported as the package that the
        // import loads.
        s.SaveToFile(QStringLiteral("Петров"), QStringLiteral("Импорт"), QString(), QStringLiteral("П"), ".d");
        ASSERT_TRUE(TPackage::ExportPac(QStringLiteral("Петров"), Pack()));
    }
    void Act() {
        switch (GetParam().way) {
            case TWay::CloseButton:
                w.close();
                break;
            case TWay::MenuMode:
                Choose(QStringLiteral("Управление викторинами"));
                break;
            case TWay::MenuLogout:
                Choose(QStringLiteral("Завершить работу учителя"));
                break;
            case TWay::MenuClose:
                Choose(QStringLiteral("Закрыть программу"));
                break;
            case TWay::Import:
                dlg.FileAnswers.push_back(Pack());
                Choose(QStringLiteral("Загрузить лекции из пакета"));
                break;
        }
    }
    // What the action did when it went on.
    bool WentOn() const {
        switch (GetParam().way) {
            case TWay::CloseButton:
                return !w.isVisible();
            case TWay::MenuMode:
                return LessonOf(w)->Mode() == mTeacherVictorina;
            case TWay::MenuLogout:
                return LessonOf(w)->UserType() == utNone && w.isVisible();
            case TWay::MenuClose:
                return LessonOf(w)->UserType() == utNone && !w.isVisible();
            case TWay::Import:
                return QFileInfo::exists(TSlide::SlidePath(Teacher, QStringLiteral("Импорт"), QString(),
                                                           QStringLiteral("П"), ".d"));
        }
        // Reached by no TWay value the switch handles; it only gives every path a return value.
        return false;
    }
};

TEST_P(SlideDropTest, AsksWhetherToSaveAndDoesWhatWasAnswered) {
    const DropCase& c = GetParam();
    if (c.editing)
        EditAndRename();
    else
        MakePictureSlide();
    // Queued before Act so that the save question raised by the action takes it.
    dlg.CustomAnswers.push_back({c.answer, false, {}});
    Act();
    ASSERT_TRUE(Asked(SaveQuestion));
    EXPECT_EQ(dlg.Calls.last().Buttons,
              (TButtonsLabels{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
    // What the answer says happens to the slide.
    const QString written = c.editing ? QStringLiteral("B") : Made;
    // The new or renamed slide is written only on mrYes. When editing, it is written as "B"; when
    // making, as Made.
    EXPECT_EQ(QFileInfo::exists(SlideFile(written)), c.answer == mrYes);
    // "A" disappears only when its edit is saved as "B". For example, editing with mrYes leaves
    // "B" and no "A"; editing with mrNo leaves "A" and no "B".
    EXPECT_EQ(QFileInfo::exists(SlideFile(QStringLiteral("A"))), !(c.editing && c.answer == mrYes));
    // On mrCancel the action must have had no effect and the slide must still be open as before.
    if (c.answer == mrCancel) {
        // The slide stays on screen as it was, and nothing else happened.
        EXPECT_FALSE(WentOn());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(LessonOf(w)->Mode(), mTeacherDemonstration);
        EXPECT_EQ(LessonOf(w)->UserType(), utTeacher);
        EXPECT_TRUE(c.editing ? SessionOf(w)->Editing() : SessionOf(w)->Making());
        EXPECT_TRUE(Button(w, "SlideSaveGB")->isVisible());
        EXPECT_TRUE(Button(w, "SlideCancelGB")->isVisible());
        EXPECT_TRUE(Label(w, "SlideNameL")->text().startsWith(QStringLiteral("Предпросмотр")));
        return;
    }
    EXPECT_TRUE(WentOn());
    EXPECT_FALSE(SessionOf(w)->Making());
    EXPECT_FALSE(SessionOf(w)->Editing());
    // After the slide is saved or dropped, no message about a slide, such as one for a taken name,
    // may have been shown.
    EXPECT_TRUE(dlg.Messages.filter(QStringLiteral("Слайд")).isEmpty()) << dlg.Messages.join('|').toStdString();
}

// Uses each case's name as the gtest suffix of the test.
std::string DropName(const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Ways, SlideDropTest,
    ::testing::Values(DropCase{"close_button_yes", TWay::CloseButton, false, mrYes},
                      DropCase{"close_button_no", TWay::CloseButton, false, mrNo},
                      DropCase{"close_button_cancel", TWay::CloseButton, false, mrCancel},
                      DropCase{"close_button_editing_yes", TWay::CloseButton, true, mrYes},
                      DropCase{"close_button_editing_no", TWay::CloseButton, true, mrNo},
                      DropCase{"menu_mode_yes", TWay::MenuMode, false, mrYes},
                      DropCase{"menu_mode_no", TWay::MenuMode, false, mrNo},
                      DropCase{"menu_mode_cancel", TWay::MenuMode, false, mrCancel},
                      DropCase{"menu_mode_editing_cancel", TWay::MenuMode, true, mrCancel},
                      DropCase{"logout_yes", TWay::MenuLogout, false, mrYes},
                      DropCase{"logout_no", TWay::MenuLogout, false, mrNo},
                      DropCase{"logout_cancel", TWay::MenuLogout, false, mrCancel},
                      DropCase{"close_program_yes", TWay::MenuClose, false, mrYes},
                      DropCase{"close_program_no", TWay::MenuClose, false, mrNo},
                      DropCase{"close_program_cancel", TWay::MenuClose, false, mrCancel},
                      DropCase{"import_yes", TWay::Import, false, mrYes},
                      DropCase{"import_no", TWay::Import, false, mrNo},
                      DropCase{"import_cancel", TWay::Import, false, mrCancel},
                      DropCase{"import_editing_yes", TWay::Import, true, mrYes}),
    DropName);

// A new slide whose name is taken cannot be saved: the question's "Да" says so
// and the window stays, with the slide.
TEST_F(SlideWorkTest, ASaveThatCannotBeDoneKeepsTheWindowAndTheSlide) {
    MakePictureSlide();
    TSlide other;
    other.ClearAndSetType(stDemonstration);
    // Written after making started, so the name of the slide being made is now taken and its save
    // must fail.
    other.SaveToFile(Teacher, Tema, QString(), Made, other.GetExtension());  // the name is taken meanwhile
    // Answers the save question that the close raises with "Да".
    dlg.Yes();
    w.close();
    EXPECT_TRUE(Asked(SaveQuestion));
    // The name-taken message is the only message shown, and the close does not go through.
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Слайд с таким названием уже существует")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(SessionOf(w)->Making());
}

// Nothing being made or edited: nothing is asked.
TEST_F(SlideWorkTest, ViewingASlideAsksNothing) {
    // In plain demonstration mode, with nothing being made or edited, the window closes without
    // any dialog.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dlg.Calls.isEmpty());
}

// ---- after an import ------------------------------------------------------------------------

// An import while a slide is made: once the slide is dropped, the catalogue
// opens again and shows what came in.
TEST_F(SlideWorkTest, AfterAnImportTheCatalogueWorksAndShowsWhatCameIn) {
    TSlide s;
    s.ClearAndSetType(stDemonstration);
    s.Text = QStringLiteral("Из пакета");
    s.SaveToFile(QStringLiteral("Петров"), QStringLiteral("Астрономия"), QString(), QStringLiteral("Луна"), ".d");
    const QString pack = root.Outside() + QStringLiteral("/Пакет.pac");
    // Exports another teacher's topic "Астрономия" with its slide "Луна" as the package to import.
    ASSERT_TRUE(TPackage::ExportPac(QStringLiteral("Петров"), pack));
    MakePictureSlide();

    // "No" to the save question that the import raises, so the slide being made is dropped and the
    // import goes on.
    dlg.No();  // the slide being made is dropped
    dlg.FileAnswers.push_back(pack);
    Choose(QStringLiteral("Загрузить лекции из пакета"));
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Пакет \"Пакет.pac\" загружен.")});

    OpenCatalogue();
    TCatalogue* c = CatalogueOf(w);
    QStringList topics;
    for (int i = 0; i < c->TreeViewTV->topLevelItemCount(); ++i) topics << c->TreeViewTV->topLevelItem(i)->text(0);
    // The imported topic is listed under the logged-in teacher, before the fixture's own "Тема".
    EXPECT_EQ(topics, (QStringList{QStringLiteral("Астрономия"), Tema}));
    EXPECT_EQ(c->ListText(0), QStringLiteral("Луна"));
    // The first topic's first slide is shown in the view, numbered 1 of 1.
    EXPECT_EQ(Label(w, "SlideNameL")->text(), QStringLiteral("Просмотр слайда демонстрации: Астрономия / Луна\n1 / 1"));
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral("Из пакета"));
    // Another topic's slide opens from the panel.
    c->TreeViewTV->setCurrentItem(c->TreeViewTV->topLevelItem(1));
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral("Текст A"));
}

}  // namespace
