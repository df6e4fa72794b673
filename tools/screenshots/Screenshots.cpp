// Pictures of the menu and the generic dialog for looking at by eye. A tool,
// not a test: "cmake --build build --target screenshots" builds it and writes
// the pictures into the folder LEKTAVIA_SCREENSHOTS names (build/screenshots).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

#include "controls/CustomDialogU.h"
#include "app/MainMenuU.h"
#include "app/MainU.h"
#include "TempRoot.h"

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    QString dir = qEnvironmentVariable("LEKTAVIA_SCREENSHOTS");
    TempRoot root;
    TMainF w;
    void SetUp() override {
        ASSERT_FALSE(dir.isEmpty()) << "set LEKTAVIA_SCREENSHOTS to the folder for the pictures";
        QDir().mkpath(dir);
        w.resize(1280, 700);
        w.show();
    }
    void Save(const QImage& img, const char* name) {
        ASSERT_TRUE(img.save(dir + QLatin1Char('/') + QLatin1String(name)));
    }
};

TEST_F(ScreenshotTest, GuestMenu) {
    w.Menu->MenuGBClick();
    w.Menu->MenuTVMouseMove(w.Menu->MenuTV->visualItemRect(w.Menu->MenuTV->topLevelItem(2)).center().y());
    Save(w.grab().toImage(), "menu_guest.png");
}

TEST_F(ScreenshotTest, TeacherMenu) {
    w.SetTeacher(TTeacher{QStringLiteral("Иванова Мария Петровна"), QString(), QString()});
    w.SetMode(mPaint);
    w.Menu->MenuGBClick();
    Save(w.grab().toImage(), "menu_teacher.png");
}

TEST_F(ScreenshotTest, ThreeFieldDialog) {
    w.SetMode(mPaint);
    w.CustomDialogF->SetParams(QStringLiteral("Добавление учителя"),
                               {QStringLiteral("ФИО"), QStringLiteral("Предмет"), QStringLiteral("Пароль")},
                               {QStringLiteral("Иванова Мария"), QStringLiteral("Физика"), QStringLiteral("секрет")},
                               {false, false, true}, {QStringLiteral("OK"), QStringLiteral("Отмена")});
    w.SetShadowVisible(true);
    w.CustomDialogF->show();
    w.CustomDialogF->HintP->show();
    QCoreApplication::processEvents();
    QImage shot = w.grab().toImage();
    const QImage dlg = w.CustomDialogF->grab().toImage();
    QPainter p(&shot);
    p.drawImage((shot.width() - dlg.width()) / 2, (shot.height() - dlg.height()) / 2, dlg);
    p.end();
    Save(shot, "dialog_three_fields.png");
    Save(dlg, "dialog_three_fields_alone.png");
    w.CustomDialogF->hide();
    w.SetShadowVisible(false);
}

TEST_F(ScreenshotTest, NavigationButtons) {
    w.SetTeacher(TTeacher{QStringLiteral("Иванова Мария Петровна"), QString(), QString()});
    w.SetMode(mTeacherDemonstration);
    w.ToolPaintButtonsShow();
    w.SetNavButtons(w.SlidePrevGB, w.SlideNextGB);
    Save(w.grab().toImage(), "navigation.png");
}

}  // namespace
