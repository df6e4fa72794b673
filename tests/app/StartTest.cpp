// The program's window paints its top bar first and builds the rest right
// after the first paint. These tests hold that window to the one built all at
// once: the same controls in the same stacking, shown and placed alike, and
// nothing a user can reach before the rest is there.
#include <gtest/gtest.h>

#include <QTest>

#include "app/MainMenu.h"
#include "app/MainU.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"
#include "TempRoot.h"
#include "WindowParts.h"

namespace {

// Every child of the window in stacking order (bottom first), with where it
// shows; a hidden control is placed when it is shown.
QStringList Controls(const QWidget& w) {
    QStringList out;
    for (QObject* o : w.children()) {
        const auto* c = qobject_cast<QWidget*>(o);
        if (!c) continue;
        QString line = QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
        if (c->isVisible()) {
            const QRect g = c->geometry();
            line += QStringLiteral(" shown at %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        }
        out << line;
    }
    return out;
}

void PutSchool(const TempRoot& root) {
    root.Put("teachers", "Иванов\r\nФизика\r\npass\r\n");
    root.Put("students", "Петя\r\n1\r\n7А\r\n");
}

TEST(StartTest, TopBarFirstThenTheSameWindowAsBuiltAtOnce) {
    TempRoot root;
    PutSchool(root);
    // Made at one size and shown at another, as a maximized window is.
    TMainF early(nullptr, TMainF::tsAfterFirstPaint);
    early.resize(1400, 900);
    EXPECT_FALSE(early.RestBuilt());
    EXPECT_EQ(early.findChild<TBoard*>(QStringLiteral("Board")), nullptr);
    EXPECT_EQ(Label(early, "MenuTextL")->text(), QStringLiteral("ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ"));
    early.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return early.RestBuilt(); }, 5000));

    TMainF atOnce;
    atOnce.resize(1400, 900);
    atOnce.show();
    QTest::qWait(50);
    EXPECT_EQ(Controls(early), Controls(atOnce));
    EXPECT_EQ(LessonOf(early)->Mode(), mNone);
    EXPECT_EQ(Label(early, "UserTypeL")->text(), QStringLiteral("ГОСТЬ"));
    EXPECT_TRUE(LessonOf(early)->Teachers().Find(QStringLiteral("Иванов"), QStringLiteral("pass")));
    EXPECT_EQ(LessonOf(early)->Students().Count(), 1);
    // The top bar lies above the slide area and the tool column, below the
    // menu's dimming layer.
    const QObjectList kids = early.children();
    const auto at = [&](QObject* o) { return kids.indexOf(o); };
    EXPECT_GT(at(Shape(early, "MenuP")), at(Shape(early, "PaintBoxP")));
    EXPECT_GT(at(Shape(early, "MenuP")), at(Shape(early, "ToolsP")));
    EXPECT_LT(at(Button(early, "MenuGB")), at(MenuOf(early)->ShadowBGRA));
}

// A click that comes before the rest is built is not lost, and finds every
// control its handler needs.
TEST(StartTest, AClickBeforeTheRestIsBuiltOpensTheMenu) {
    TempRoot root;
    TMainF early(nullptr, TMainF::tsAfterFirstPaint);
    early.resize(1280, 700);
    QTest::mouseClick(Button(early, "MenuGB"), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(early.RestBuilt());
    EXPECT_FALSE(MenuOf(early)->MainMenuPanel->isHidden());
    EXPECT_FALSE(MenuOf(early)->ShadowBGRA->isHidden());
}

// A window closed before its rest was built goes quietly: nothing of the
// rest is started, not even the reading of the registries.
TEST(StartTest, AWindowGoneBeforeItsRestIsBuiltGoesQuietly) {
    TempRoot root;
    PutSchool(root);
    const QByteArray teachers = root.Get("teachers");
    { TMainF early(nullptr, TMainF::tsAfterFirstPaint); }
    EXPECT_EQ(root.Get("teachers"), teachers);
}

}  // namespace
