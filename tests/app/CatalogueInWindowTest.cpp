// The catalogue panel, the slide view and the lecture import where their
// meeting in the real main window is the point: the top bar's catalogue
// button and the menu's dimming layer around the panel, the real board, chart
// and audio box under the slide view (swipes, the drawing kept and saved as
// the slide's picture, the chart's JPEG, the printed page), imported pages as
// the board shows them, and a slide made and still there after a restart.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "SamplePdf.h"
#include "SendMouse.h"
#include "WindowFixture.h"
#include "board/BoardWidgets.h"
#include "catalogue/LectureImport.h"
#include "catalogue/SlideSelectTypeU.h"
#include "storage/Graph.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

namespace {

const QString Teacher = QStringLiteral("Иванова");
const QString Topic = QStringLiteral("Тема");

QByteArray Jpeg(QSize size, Qt::GlobalColor color) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpg");
    w.setQuality(75);
    w.write(img);
    return b.data();
}

// A click on a themed button, as the mouse makes it.
void Click(TGButton* b) {
    const QPoint mid(b->width() / 2, b->height() / 2);
    SendMouse(b, QEvent::MouseButtonPress, mid);
    SendMouse(b, QEvent::MouseButtonRelease, mid);
}

class CatalogueInWindowTest : public WindowTest {
protected:
    QTemporaryDir files;

    // The teacher logs in and the mode is entered, as the menu does it.
    void Login(TMode mode) {
        LessonOf(w)->SetTeacher(TTeacher{Teacher, QStringLiteral("Физика"), QStringLiteral("p")});
        Enter(mode);
    }
    // A slide file of the teacher, written as the program writes it.
    static void PutSlide(const QString& tema, const QString& podtema, const QString& name, int type, int attachment,
                         const QString& text = QStringLiteral("Текст")) {
        TSlide s;
        s.ClearAndSetType(type);
        s.TypeInteraktiv = attachment;
        s.Text = text;
        s.SaveToFile(Teacher, tema, podtema, name, s.GetExtension());
    }
    QString Rel(const QString& rel) const { return QStringLiteral("teacher/") + Teacher + QLatin1Char('/') + rel; }
    static TSlide NewDemonstration(const QString& name, int attachment) {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = Topic;
        s.Name = name;
        s.Text = QStringLiteral("Текст слайда");
        s.TypeInteraktiv = attachment;
        return s;
    }
    static QColor Middle(const QImage& b) { return b.pixelColor(b.width() / 2, b.height() / 2); }
};

}  // namespace

// ---- the panel over the window --------------------------------------------------------

TEST_F(CatalogueInWindowTest, TheTopBarButtonOpensThePanelAtTheLeftEdgeOverTheDimmingLayer) {
    Login(mTeacherDemonstration);
    TCatalogue* c = CatalogueOf(w);
    TGButton* button = Button(w, "MenuNavigationGB");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Каталог лекций"));
    Click(button);
    QWidget* p = c->NavidationMenuPanel;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(p->geometry(), QRect(0, 0, 400, 700));
    EXPECT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_EQ(MenuOf(w)->MenuPanel, p);

    w.resize(1100, 750);
    EXPECT_EQ(p->geometry(), QRect(0, 0, 400, 750));
    Click(c->NavigationMenuBackGB);
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());

    // A question asked from the panel: the panel and its layer go first and
    // stay gone.
    Click(button);
    dialogs.Yes({QStringLiteral("Алгебра")});
    Click(c->TreeViewAddTemaGB);
    ASSERT_EQ(dialogs.Calls.size(), 1);
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
}

// A chart quiz slide made over an old chart slide: the old table goes, the
// board takes the brush keeping the teacher's tool, and the top bar's button
// opens no panel.
TEST_F(CatalogueInWindowTest, MakingASlideDropsTheOldTableTakesTheBrushAndOpensNoPanel) {
    PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("старый"), stVictorina, tiGraph);
    TGraph table;
    table.Data[2][2] = QStringLiteral("5");
    table.SaveToFile(root.Path(Rel(QStringLiteral("T/S/старый.v.g"))));
    Login(mTeacherVictorina);
    TCatalogue* c = CatalogueOf(w);
    ASSERT_EQ(c->TreeViewTV->topLevelItemCount(), 1);
    QTreeWidgetItem* topic = c->TreeViewTV->topLevelItem(0);
    topic->setExpanded(true);
    c->TreeViewTV->setCurrentItem(topic->child(0));
    ASSERT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("старый"));
    BoardOf(w)->PaintTool.Tool = ptLine;
    ASSERT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("5"));

    dialogs.OnModalForm = [](QDialog* d) {
        auto* f = qobject_cast<TSlideSelectTypeF*>(d);
        f->show();
        QTreeWidgetItem* chart = f->TypeInteractivTV->topLevelItem(1);
        f->TypeInteractivTV->setCurrentItem(chart);
        emit f->TypeInteractivTV->itemDoubleClicked(chart, 0);
        return f->result();
    };
    c->ListAddGBClick();
    dialogs.OnModalForm = nullptr;
    ASSERT_TRUE(SessionOf(w)->Making());
    EXPECT_EQ(SessionOf(w)->Made().TypeInteraktiv, tiGraph);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QString());
    EXPECT_EQ(BoardOf(w)->KeptTool(), ptLine);
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptBrush);

    Click(Button(w, "MenuNavigationGB"));
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
}

// ---- the slide view over the real board, chart and audio box ----------------------------------

TEST_F(CatalogueInWindowTest, MakingShowsTheBoardsToolsWithTheBrushTaken) {
    PutSlide(Topic, QString(), QStringLiteral("s1"), stDemonstration, tiNone);
    Login(mTeacherDemonstration);
    ASSERT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
    SessionOf(w)->StartMaking(NewDemonstration(QStringLiteral("Новый демонстрационный слайд"), tiImage));
    EXPECT_FALSE(Shape(w, "PaintBoxP")->isHidden());
    // the brush is taken, the manual tool kept; no flip button while making
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptBrush);
    EXPECT_EQ(BoardOf(w)->KeptTool(), ptManual);
    EXPECT_TRUE(Button(w, "ToolPaintManualGB")->isHidden());
    EXPECT_FALSE(Button(w, "ToolPaintBrushGB")->isHidden());
}

TEST_F(CatalogueInWindowTest, SwipesOverTheAudioBoxAndTheChartTurnTheSlides) {
    for (int i = 1; i <= 3; ++i) PutSlide(Topic, QString(), QStringLiteral("s%1").arg(i), stDemonstration, tiMusic);
    Login(mTeacherDemonstration);
    TCatalogue* c = CatalogueOf(w);
    ASSERT_EQ(c->ListIndex(), 0);
    EXPECT_FALSE(Shape(w, "MusicBoxP")->isHidden());
    EXPECT_FALSE(Button(w, "ToolMusicGB")->isHidden());
    // a drag of 80 to the left over the audio box, then to the right over the chart
    SendMouse(Shape(w, "MusicBoxP"), QEvent::MouseButtonPress, {300, 100});
    SendMouse(Shape(w, "MusicBoxP"), QEvent::MouseButtonRelease, {220, 100});
    EXPECT_EQ(c->ListIndex(), 1);

    PutSlide(Topic, QString(), QStringLiteral("s2"), stDemonstration, tiGraph);
    Enter(mTeacherDemonstration);
    c->SelectListIndex(1);
    ASSERT_FALSE(ChartOf(w)->isHidden());
    EXPECT_FALSE(Button(w, "ToolGraphGB")->isHidden());
    SendMouse(ChartOf(w)->viewport(), QEvent::MouseButtonPress, {100, 100});
    SendMouse(ChartOf(w)->viewport(), QEvent::MouseButtonRelease, {200, 100});
    EXPECT_EQ(c->ListIndex(), 0);
}

TEST_F(CatalogueInWindowTest, TheBoardsDrawingIsSavedAsTheNewSlidesPictureAndShownAgain) {
    PutSlide(Topic, QString(), QStringLiteral("Старый"), stDemonstration, tiNone);
    Login(mTeacherDemonstration);
    SessionOf(w)->StartMaking(NewDemonstration(QStringLiteral("Мой слайд"), tiImage));
    BoardOf(w)->Bitmap.fill(Qt::red);
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QImageWriter jpeg(&expected, "jpg");
    jpeg.setQuality(75);
    ASSERT_TRUE(jpeg.write(BoardOf(w)->Bitmap));
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(SessionOf(w)->Making());
    EXPECT_TRUE(root.Get(Rel(Topic + QStringLiteral("/Мой слайд.d.jpg"))) == expected.data());
    EXPECT_EQ(CatalogueOf(w)->ListText(CatalogueOf(w)->ListIndex()), QStringLiteral("Мой слайд"));
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
    EXPECT_FALSE(Button(w, "ToolPaintManualGB")->isHidden());
    // the saved picture is shown again
    EXPECT_GT(Middle(BoardOf(w)->Bitmap).red(), 200);
}

TEST_F(CatalogueInWindowTest, ResizingWhileMakingKeepsTheDrawingInItsFrame) {
    Login(mTeacherDemonstration);
    SessionOf(w)->StartMaking(NewDemonstration(QStringLiteral("Новый демонстрационный слайд"), tiImage));
    BoardOf(w)->Bitmap.fill(Qt::red);
    w.resize(1100, 700);
    EXPECT_EQ(Label(w, "SlideNameL")->width(), 1100 - 120 - 60);
    EXPECT_EQ(Button(w, "SlideCancelGB")->x(), 1100 - 50);
    EXPECT_EQ(BoardOf(w)->PaintBox->geometry().right(), Shape(w, "PaintBoxP")->geometry().right());
    EXPECT_GT(Middle(BoardOf(w)->Bitmap).red(), 200);
    EXPECT_TRUE(SessionOf(w)->Making());
}

TEST_F(CatalogueInWindowTest, TheChartsPictureIsSavedAsJpeg) {
    PutSlide(Topic, QString(), QStringLiteral("G"), stDemonstration, tiGraph);
    Login(mTeacherDemonstration);
    ASSERT_FALSE(ChartOf(w)->isHidden());
    const QString path = files.filePath(QStringLiteral("chart.jpg"));
    dialogs.FileAnswers.push_back(path);
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Файл \"chart.jpg\" сохранен.")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));
}

TEST_F(CatalogueInWindowTest, PrintsTheSlideAreaOnOneLandscapePage) {
    PutSlide(Topic, QString(), QStringLiteral("Слайд"), stDemonstration, tiImage, QStringLiteral("Текст под рисунком"));
    root.Put(Rel(Topic + QStringLiteral("/Слайд.d.jpg")), Jpeg({800, 400}, Qt::blue));
    Login(mTeacherDemonstration);
    ASSERT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("Слайд"));
    const QString pdf = files.filePath(QStringLiteral("slide.pdf"));
    dialogs.PrintToPdf(pdf);
    emit Button(w, "ToolPrintGB")->clicked();
    ASSERT_TRUE(QFileInfo::exists(pdf));

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString png = qEnvironmentVariable("LEKTAVIA_SLIDE_PRINT_PNG", files.filePath(QStringLiteral("page")));
    QProcess proc;
    proc.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
    // The capture (1100 x 635 from the title down) fills the page width from
    // the top left: the window colour at the top, the blue picture in the
    // middle, the bottom of the page blank.
    const QColor top = page.pixelColor(page.width() / 10, page.height() * 3 / 100);
    EXPECT_EQ(top.red(), 0);
    EXPECT_NEAR(top.green(), 0x58, 8);
    EXPECT_NEAR(top.blue(), 0x58, 8);
    const QColor middle = page.pixelColor(page.width() / 2, page.height() * 2 / 5);
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 60);
    EXPECT_GT(page.pixelColor(page.width() / 2, page.height() * 19 / 20).lightness(), 240);
}

// ---- imported pages on the board ------------------------------------------------------------

TEST_F(CatalogueInWindowTest, TheFirstImportedPageIsShownByTheBoardAtItsOwnSize) {
    TTema::Add(Teacher, QStringLiteral("T"), QStringLiteral("S"));
    Login(mTeacherDemonstration);
    TCatalogue* c = CatalogueOf(w);
    c->TreeViewTV->topLevelItem(0)->setExpanded(true);
    c->TreeViewTV->setCurrentItem(c->TreeViewTV->topLevelItem(0)->child(0));
    c->MenuNavigationGBClick();
    const QString pdf = files.filePath(QStringLiteral("Лекция.pdf"));
    SamplePdf::Write(pdf, QList<SamplePdf::Page>(3, SamplePdf::Page{}));
    dialogs.FileAnswers.push_back(pdf);

    Click(c->ListImportGB);

    ASSERT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(' ').toStdString();
    ASSERT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("Лекция — стр. 1"));
    // The page was drawn for the frame it is shown in: the board shows the
    // picture at its own size, fitted and centred in the frame.
    const QImage jpeg(SessionOf(w)->Shown().FileName + QStringLiteral(".jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_FALSE(Part<QWidget>(w, "PaintBox")->isHidden());
    EXPECT_EQ(BoardOf(w)->Bitmap.size(), jpeg.size());
    const QRect frame = Shape(w, "PaintBoxP")->geometry();
    EXPECT_EQ(jpeg.height(), frame.height());  // an A4 page stands in a wide frame
    EXPECT_NEAR(Part<QWidget>(w, "PaintBox")->geometry().center().x(), frame.center().x(), 1);
}

// Each page is drawn at the size its slide's picture is shown at, whatever
// the slide shown while importing: a page with a title of two lines, one with
// a short title, one without text (its picture takes the text's room).
TEST_F(CatalogueInWindowTest, EveryImportedPageIsShownAtTheSizeItWasDrawn) {
    TTema::Add(Teacher, QStringLiteral("T"), QString());
    TSlide old;
    old.ClearAndSetType(stDemonstration);
    old.Text = QStringLiteral("Первый урок");
    old.SaveToFile(Teacher, QStringLiteral("T"), QString(), QStringLiteral("Введение"), QStringLiteral(".d"));
    Login(mTeacherDemonstration);
    TCatalogue* c = CatalogueOf(w);
    c->SelectListItem(QStringLiteral("Введение"));
    ASSERT_FALSE(Part<QWidget>(w, "SlideTextAndVariantsL")->isHidden());
    // as long as a slide text of an imported page gets: two lines on the screen
    const QString longTitle = QStringLiteral("Широкий журнал ").repeated(10).left(MaxImportedTextLength).trimmed();
    const QList<SamplePdf::Page> pages = {
        {QPageSize(QPageSize::A4), QPageLayout::Portrait, longTitle},
        {QPageSize(QPageSize::A4), QPageLayout::Landscape, QStringLiteral("Закон Ома")},
        {QPageSize(QPageSize::A4), QPageLayout::Portrait, QString()},
    };
    const QString pdf = files.filePath(QStringLiteral("Лекция.pdf"));
    SamplePdf::Write(pdf, pages);
    c->MenuNavigationGBClick();
    dialogs.FileAnswers.push_back(pdf);

    Click(c->ListImportGB);

    ASSERT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(' ').toStdString();
    QList<int> textHeights;
    for (int p = 1; p <= 3; ++p) {
        const QString name = QStringLiteral("Лекция — стр. %1").arg(p);
        c->SelectListItem(name);
        ASSERT_EQ(SessionOf(w)->Shown().Name, name);
        EXPECT_EQ(SessionOf(w)->Shown().Text, pages[p - 1].Text);
        const QImage jpeg(SessionOf(w)->Shown().FileName + QStringLiteral(".jpg"));
        ASSERT_FALSE(jpeg.isNull());
        EXPECT_EQ(Part<QWidget>(w, "PaintBox")->size(), jpeg.size()) << p;
        const QWidget* text = Part<QWidget>(w, "SlideTextAndVariantsL");
        textHeights << (text->isHidden() ? 0 : text->height());
    }
    // the long title takes two lines, the short one, none
    EXPECT_GT(textHeights[0], textHeights[1]);
    EXPECT_GT(textHeights[1], 0);
    EXPECT_EQ(textHeights[2], 0);
}

// ---- a restart ------------------------------------------------------------------------------

// A teacher adds a topic, makes a picture slide, draws on it and saves it; the
// next start of the program finds it with its picture and its thumbnail.
TEST_F(CatalogueInWindowTest, AMadePictureSlideIsThereAfterARestart) {
    const QPoint drawnAt(300, 200);
    Login(mTeacherDemonstration);
    dialogs.Yes({Topic});
    CatalogueOf(w)->TreeViewAddTemaGBClick();
    dialogs.OnModalForm = [](QDialog* f) {
        if (auto* kind = qobject_cast<TSlideSelectTypeF*>(f)) kind->TIIndex = 0;
        return int(mrOK);
    };
    CatalogueOf(w)->ListAddGBClick();
    dialogs.OnModalForm = nullptr;
    ASSERT_TRUE(SessionOf(w)->Making());
    ASSERT_FALSE(Button(w, "SlideSaveGB")->isHidden());
    QWidget* paintBox = Part<QWidget>(w, "PaintBox");
    const QPoint from = drawnAt - QPoint(100, 0);
    SendMouse(paintBox, QEvent::MouseButtonPress, from);
    SendMouse(paintBox, QEvent::MouseMove, drawnAt);
    SendMouse(paintBox, QEvent::MouseMove, drawnAt + QPoint(100, 0));
    SendMouse(paintBox, QEvent::MouseButtonRelease, drawnAt + QPoint(100, 0));
    ASSERT_NE(BoardOf(w)->Bitmap.pixelColor(drawnAt), QColor(Qt::white));
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(SessionOf(w)->Making());
    w.close();

    // The program starts again on the same storage root.
    TMainF again;
    again.resize(1280, 700);
    again.show();
    LessonOf(again)->SetTeacher(TTeacher{Teacher, QStringLiteral("Физика"), QStringLiteral("p")});
    LessonOf(again)->SetMode(mTeacherDemonstration);
    ASSERT_EQ(CatalogueOf(again)->ListCount(), 1);
    EXPECT_EQ(CatalogueOf(again)->ListText(0), QStringLiteral("Новый демонстрационный слайд"));
    EXPECT_EQ(Label(again, "SlideNameL")->text(),
              QStringLiteral("Просмотр слайда демонстрации: Тема / Новый демонстрационный слайд\n1 / 1"));
    // the stroke is back on the board (a JPEG: close to the pen colour)
    EXPECT_LT(BoardOf(again)->Bitmap.pixelColor(drawnAt).lightness(), 120);
    // and the thumbnail shows the white picture with the stroke
    ASSERT_EQ(CatalogueOf(again)->ListCashIL.size(), 1);
    const QImage thumb = CatalogueOf(again)->ListCashIL[0];
    EXPECT_EQ(thumb.size(), QSize(100, 60));
    EXPECT_GT(thumb.pixelColor(5, 5).lightness(), 240);
    EXPECT_EQ(thumb.pixelColor(5, 5).alpha(), 255);
}
