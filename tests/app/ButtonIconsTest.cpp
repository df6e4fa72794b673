#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/MainMenu.h"
#include "app/MainU.h"
#include "board/Board.h"
#include "controls/Icons.h"
#include "controls/gbutton.h"
#include "TempRoot.h"
#include "WindowFixture.h"
#include "WindowParts.h"

namespace {

// The theme is a dependency of the program (tools/deps.sh installs it); where
// it is missing the program falls back, and so do these checks.
// (Looked for on disk, not through the lookup under test.)
bool DarkThemePresent() {
    return !QStandardPaths::locate(QStandardPaths::GenericDataLocation, "icons/breeze-dark/index.theme").isEmpty();
}

// Share of the icon's square that is light (the picture on the teal ground).
double LightShare(TGButton* b) {
    QImage img(b->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        b->Icon().paint(&p, QRect(0, 0, b->width(), b->height()));
    }
    int light = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 200 && qGray(img.pixel(x, y)) > 180) ++light;
    return double(light) / (img.width() * img.height());
}

// The window's buttons as the theme pictures them.
using ButtonIconsTest = WindowTest;

TEST_F(ButtonIconsTest, EveryToolButtonTakesTheThemesPicture) {
    if (!DarkThemePresent()) GTEST_SKIP() << "the breeze-dark icon theme is not installed";
    ASSERT_EQ(ToolButtonsOf(w).size(), 25);
    QStringList sources;
    for (TGButton* b : ToolButtonsOf(w)) {
        if (b == Button(w, "ToolPaintSizeGB")) {
            // the pen size button shows its number
            EXPECT_TRUE(b->Icon().isNull());
            EXPECT_FALSE(b->Text().isEmpty());
            continue;
        }
        EXPECT_FALSE(b->Icon().isNull()) << b->objectName().toStdString();
        EXPECT_TRUE(b->IconSource().contains("/breeze-dark/")) << b->objectName().toStdString();
        EXPECT_TRUE(b->IconSource().endsWith(".svg")) << b->objectName().toStdString();
        EXPECT_TRUE(b->Text().isEmpty()) << b->objectName().toStdString();  // no glyph over the picture
        if (b != Button(w, "ToolPaintColorGB")) sources << b->IconSource();
    }
    // no two tool buttons look alike
    sources.removeDuplicates();
    EXPECT_EQ(sources.size(), 23);
    for (TGButton* b : {Button(w, "MenuGB"), Button(w, "MenuNavigationGB"), Button(w, "SlidePrevGB"), Button(w, "SlideNextGB"), Button(w, "SlideSaveGB"),
                        Button(w, "SlideCancelGB"), Button(w, "EditSlideNameGB"), Button(w, "EditSlideTextAndVariantsGB"),
                        MenuOf(w)->MainMemuBackGB})
        EXPECT_TRUE(b->IconSource().contains("/breeze-dark/")) << b->objectName().toStdString();
}

TEST_F(ButtonIconsTest, FilledShapesAreToldApartFromOutlinedOnes) {
    if (!DarkThemePresent()) GTEST_SKIP() << "the breeze-dark icon theme is not installed";
    struct Pair {
        TGButton* outlined;
        TGButton* filled;
    };
    for (const Pair& p : {Pair{Button(w, "ToolPaintRectangleGB"), Button(w, "ToolPaintFillRectangleGB")},
                          Pair{Button(w, "ToolPaintEllipseGB"), Button(w, "ToolPaintFillEllipseGB")}}) {
        const double outlined = LightShare(p.outlined), filled = LightShare(p.filled);
        // a solid shape is mostly light; a frame is mostly ground
        EXPECT_GT(filled, 2 * outlined) << p.filled->objectName().toStdString() << " " << filled << " vs "
                                        << outlined;
    }
    EXPECT_NE(Button(w, "ToolPaintNewGB")->IconSource(), Button(w, "ToolPaintRectangleGB")->IconSource());
}

TEST_F(ButtonIconsTest, ThePenColourButtonShowsThePenColour) {
    if (!DarkThemePresent()) GTEST_SKIP() << "the breeze-dark icon theme is not installed";
    BoardOf(w)->PaintTool.Color = 0x0000FF;  // red
    emit BoardOf(w)->ToolsChanged();
    QImage img(Button(w, "ToolPaintColorGB")->size() * 2, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        Button(w, "ToolPaintColorGB")->Icon().paint(&p, img.rect());
    }
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    EXPECT_GT(red, 20);
}

// The window is built only once the theme is gone.
TEST(ButtonIconsWithoutThemeTest, TheDrawnPicturesStay) {
    TempRoot root;
    // no theme anywhere: neither on Qt's search path nor in the data folders
    const QStringList paths = QIcon::themeSearchPaths();
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS"), dataHome = qgetenv("XDG_DATA_HOME");
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    qputenv("XDG_DATA_DIRS", empty.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", empty.path().toLocal8Bit());
    ASSERT_TRUE(ThemeIconFile({"draw-brush"}).isEmpty());
    {
        TMainF w;
        for (TGButton* b : ToolButtonsOf(w)) EXPECT_TRUE(b->Icon().isNull()) << b->objectName().toStdString();
        EXPECT_FALSE(Button(w, "ToolPaintBrushGB")->Text().isEmpty());
        EXPECT_FALSE(Button(w, "ToolPaintFillEllipseGB")->Text().isEmpty());
        EXPECT_EQ(Button(w, "ToolPaintColorGB")->Text(), ColorSymbl);
        EXPECT_NE(Button(w, "SlideNextGB")->Images(), nullptr);
        EXPECT_TRUE(Button(w, "SlideNextGB")->Icon().isNull());
    }
    QIcon::setThemeSearchPaths(paths);
    dataDirs.isNull() ? qunsetenv("XDG_DATA_DIRS") : qputenv("XDG_DATA_DIRS", dataDirs);
    dataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", dataHome);
}

}  // namespace
