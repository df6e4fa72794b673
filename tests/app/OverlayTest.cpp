// The dimming layer and the panels over the real main window: what lies above
// what, where a click at a point of the window lands, and how long modal
// windows keep the window dimmed.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "RunModal.h"
#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "catalogue/Catalogue.h"
#include "controls/gbutton.h"
#include "storage/Slide.h"
#include "WindowFixture.h"
#include "WindowParts.h"

namespace {

const QString Teacher = QStringLiteral("Иванова");
const QString Tema = QStringLiteral("История");

// The control a press at p (window coordinates) reaches, as the window
// routes the mouse: the topmost visible control there.
QWidget* At(QWidget& w, QPoint p) {
    QWidget* c = w.childAt(p);
    return c ? c : &w;
}

bool Within(const QWidget* w, const QWidget* ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

// A click of the mouse at p, delivered where the window would deliver it.
void ClickAt(QWidget& w, QPoint p) {
    QWidget* target = At(w, p);
    const QPoint q = target->mapFrom(&w, p);
    SendMouse(target, QEvent::MouseButtonPress, q);
    SendMouse(target, QEvent::MouseButtonRelease, q);
}

QString Name(const QWidget* w) { return w ? w->objectName() + " " + w->metaObject()->className() : "none"; }

// ---- the catalogue panel stays on top --------------------------------------------------------

// A teacher managing lectures at 1280 x 700 with five slides in one topic:
// picture slides with a text of several lines, an audio slide and a chart
// slide, as the first pictures of a lesson have.
class PanelOnTopTest : public WindowTest {
protected:
    TCatalogue* c = nullptr;
    const QStringList names{"Слайд 1", "Слайд 2", "Слайд 3", "Слайд 4", "Слайд 5"};

    void SetUp() override {
        const int attachments[] = {tiImage, tiMusic, tiImage, tiGraph, tiImage};
        for (int i = 0; i < names.size(); ++i) {
            TSlide s;
            s.ClearAndSetType(stDemonstration);
            s.Name = names[i];
            s.Text = QStringLiteral("Первая строка текста слайда\nвторая\nтретья\nчетвертая\nпятая\nшестая");
            s.TypeInteraktiv = attachments[i];
            s.SaveToFile(Teacher, Tema, QString(), names[i], s.GetExtension());
        }
        WindowTest::SetUp();
        LessonOf(w)->SetTeacher(TTeacher{Teacher, QStringLiteral("История"), QString()});
        LessonOf(w)->SetMode(mTeacherDemonstration);
        c = CatalogueOf(w);
    }
    QWidget* Panel() const { return c->NavidationMenuPanel; }
    // The middle of the visible part of list row i, in window coordinates.
    QPoint RowPoint(int i) const {
        QWidget* vp = c->ListTV->viewport();
        const QRect r = c->ListTV->visualItemRect(c->ListTV->topLevelItem(i)) & vp->rect();
        return vp->mapTo(&w, r.center());
    }
    QPoint Centre(const QWidget* x) const { return x->mapTo(&w, x->rect().center()); }
    // Every point of the panel that a user aims at reaches the panel, and
    // everything of the window that the panel overlaps lies beneath it.
    void ExpectPanelOnTop(const char* when) {
        QList<QPoint> probes{Centre(c->TreeViewAddTemaGB), Centre(c->TreeViewEditGB), Centre(c->ListAddGB),
                             Centre(c->ListEditGB), Centre(c->NavigationMenuBackGB)};
        for (int i = 0; i < c->TreeViewTV->topLevelItemCount(); ++i)
            probes << c->TreeViewTV->viewport()->mapTo(
                &w, c->TreeViewTV->visualItemRect(c->TreeViewTV->topLevelItem(i)).center());
        for (int i = 0; i < c->ListTV->topLevelItemCount(); ++i) probes << RowPoint(i);
        for (int y = 5; y < w.height(); y += 45)
            for (int x = 5; x < Panel()->width(); x += 65) probes << QPoint(x, y);
        for (const QPoint& p : probes)
            EXPECT_TRUE(Within(At(w, p), Panel()))
                << when << ": (" << p.x() << ", " << p.y() << ") reaches " << Name(At(w, p)).toStdString();
        const QObjectList& stack = w.children();
        const qsizetype panelAt = stack.indexOf(Panel());
        for (qsizetype i = panelAt + 1; i < stack.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(stack[i]);
            if (!above || above->isHidden() || above->isWindow()) continue;
            EXPECT_FALSE(above->geometry().intersects(Panel()->geometry()))
                << when << ": " << Name(above).toStdString() << " lies above the panel";
        }
    }
};

TEST_F(PanelOnTopTest, EverySlidePickedStaysBeneathTheOpenPanel) {
    ClickAt(w, Centre(Button(w, "MenuNavigationGB")));
    ASSERT_FALSE(Panel()->isHidden());
    ASSERT_EQ(c->ListTV->topLevelItemCount(), 5);
    ExpectPanelOnTop("opened");
    // Each slide picked with the mouse opens (the last one too, at the foot
    // of the list) and leaves the panel on top; the chart slide dims itself
    // under the layer, which stays beneath the panel as well.
    for (int i = 0; i < names.size(); ++i) {
        ClickAt(w, RowPoint(i));
        ASSERT_EQ(SessionOf(w)->Shown().Name, names[i]) << "a click on row " << i;
        ASSERT_FALSE(Label(w, "SlideTextAndVariantsL")->isHidden());
        ExpectPanelOnTop(qPrintable(names[i]));
    }
    // Laid out again at another size, the slide stays beneath too.
    w.resize(1100, 720);
    ExpectPanelOnTop("resized");
    // Back through the list: the first slide again.
    ClickAt(w, RowPoint(0));
    EXPECT_EQ(SessionOf(w)->Shown().Name, names[0]);
    ExpectPanelOnTop("first again");
    ClickAt(w, Centre(c->NavigationMenuBackGB));
    EXPECT_TRUE(Panel()->isHidden());
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
    // With the panel shut the slide's own controls are on top again.
    EXPECT_EQ(At(w, Centre(Label(w, "SlideTextAndVariantsL"))), Label(w, "SlideTextAndVariantsL"));
}

TEST_F(PanelOnTopTest, ASlideShownBeneathAModalWindowStaysUnderTheLayer) {
    MenuOf(w)->DimForModal(true);  // a dialog of the kit opens
    c->SelectListIndex(3);    // the chart slide, shown by a timer or a reload
    c->SelectListIndex(1);
    ASSERT_EQ(SessionOf(w)->Shown().Name, names[1]);
    for (QWidget* x : {static_cast<QWidget*>(Label(w, "SlideNameL")), static_cast<QWidget*>(Label(w, "SlideTextAndVariantsL")),
                       static_cast<QWidget*>(Button(w, "MusicPlayGB"))})
        EXPECT_EQ(At(w, Centre(x)), MenuOf(w)->ShadowBGRA) << Name(x).toStdString();
    MenuOf(w)->DimForModal(false);
    EXPECT_EQ(At(w, Centre(Label(w, "SlideNameL"))), Label(w, "SlideNameL"));
}

// ---- modal windows dim until the last one closes -----------------------------------------------

struct DimCase {
    const char* name;
    bool menuOpen;     // the main menu is open under the dialogs
    bool innerDialog;  // a second dialog opens over the first
    bool dimmedAfter;  // the window is dimmed once all are closed
};

class ModalDimmingTest : public ::testing::TestWithParam<DimCase> {};

TEST_P(ModalDimmingTest, TheLayerStaysWhileAnyDialogOrPanelIsOpen) {
    const DimCase& d = GetParam();
    TempRoot root;
    TMainF w;  // its own kit, with real modal windows
    w.resize(1280, 700);
    w.show();
    if (d.menuOpen) MenuOf(w)->MenuGBClick();
    QDialog outer(&w), inner(&w);
    bool dimmedInInner = false, dimmedAfterInner = false, dimmedInOuter = false;
    RunModal(
        &outer,
        [&] {
            dimmedInOuter = MenuOf(w)->Dimmed();
            if (d.innerDialog)
                RunModal(
                    &inner,
                    [&] {
                        dimmedInInner = MenuOf(w)->Dimmed();
                        inner.accept();
                    },
                    [&] { return Dialogs().ShowModalForm(&inner, true); });
            dimmedAfterInner = MenuOf(w)->Dimmed();
            outer.accept();
        },
        [&] { return Dialogs().ShowModalForm(&outer, true); });
    EXPECT_TRUE(dimmedInOuter);
    if (d.innerDialog) {
        EXPECT_TRUE(dimmedInInner);
    }
    EXPECT_TRUE(dimmedAfterInner);  // the outer dialog is still open
    EXPECT_EQ(MenuOf(w)->Dimmed(), d.dimmedAfter);
    if (d.menuOpen) {
        EXPECT_FALSE(MenuOf(w)->MainMenuPanel->isHidden());
        // the panel over the layer, as before the dialogs
        EXPECT_TRUE(Within(At(w, QPoint(w.width() - 150, 300)), MenuOf(w)->MainMenuPanel));
        MenuOf(w)->MenuHide(false);
        EXPECT_FALSE(MenuOf(w)->Dimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalDimmingTest,
                         ::testing::Values(DimCase{"Nested", false, true, false},
                                           DimCase{"OverTheMenu", true, false, true},
                                           DimCase{"NestedOverTheMenu", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
