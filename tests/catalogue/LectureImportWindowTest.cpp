// The import of a lecture in the real main window: the slide list's import
// button and a file dropped on the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

#include "SamplePdf.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "app/MainU.h"
#include "board/Board.h"
#include "catalogue/Catalogue.h"
#include "catalogue/LectureImport.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "WindowParts.h"

namespace {

const QString ImportingTeacher = QStringLiteral("Иванова");

void ClickButton(TGButton* b) {
    const QPointF mid(b->width() / 2, b->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, mid, b->mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, mid, b->mapToGlobal(mid), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &release);
}

class LectureImportWindowTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    QTemporaryDir files;
    TMainF w;
    TCatalogue* c = nullptr;

    void SetUp() override {
        w.resize(1280, 700);
        w.show();
        c = CatalogueOf(w);
    }
    void Enter(TMode mode) {
        LessonOf(w)->SetTeacher(TTeacher{ImportingTeacher, QStringLiteral("Физика"), QString()});
        LessonOf(w)->SetMode(mode);
    }
    QString Pdf(int pages) const {
        const QString path = files.filePath(QStringLiteral("Лекция.pdf"));
        SamplePdf::Write(path, QList<SamplePdf::Page>(pages, SamplePdf::Page{}));
        return path;
    }
    QStringList ListTexts() const {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->ListText(i);
        return out;
    }
    // A drag of files over the list, or their drop on it; true when the list takes it.
    bool Drag(QEvent::Type type, const QStringList& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        const QPoint at(20, 20);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c->ListTV->viewport(), &e);
            return e.isAccepted();
        }
        QDropEvent e(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier, type);
        QApplication::sendEvent(c->ListTV->viewport(), &e);
        return e.isAccepted();
    }
};

TEST_F(LectureImportWindowTest, TheButtonStandsFourthInLectureManagementOnly) {
    TTema::Add(ImportingTeacher, QStringLiteral("T"), QString());
    Enter(mTeacherDemonstration);
    c->MenuNavigationGBClick();
    EXPECT_FALSE(c->ListImportGB->isHidden());
    EXPECT_EQ(c->ListImportGB->toolTip(), QStringLiteral("Импортировать PDF или презентацию"));
    EXPECT_EQ(c->ListImportGB->x(), c->ListEditGB->x() + 32 + 3);
    EXPECT_EQ(c->ListImportGB->y(), c->ListEditGB->y());
    EXPECT_LE(c->ListImportGB->geometry().right(), c->ListP->width() - 1);
    // The list's buttons stand under the tree's.
    EXPECT_EQ(c->ListAddGB->x(), c->TreeViewAddTemaGB->x());
    EXPECT_EQ(c->ListImportGB->x(), c->TreeViewEditGB->x());

    Enter(mTeacherVictorina);  // quiz questions are not imported
    EXPECT_TRUE(c->ListImportGB->isHidden());
    EXPECT_FALSE(c->ListEditGB->isHidden());
}

TEST_F(LectureImportWindowTest, WithoutATopicTheButtonAndADropDoNothing) {
    Enter(mTeacherDemonstration);  // no topic at all
    c->MenuNavigationGBClick();
    ClickButton(c->ListImportGB);
    EXPECT_TRUE(dlg.FileFilters.isEmpty());  // no file dialog
    EXPECT_FALSE(c->NavidationMenuPanel->isHidden());
    EXPECT_FALSE(Drag(QEvent::DragEnter, {Pdf(1)}));
}

TEST_F(LectureImportWindowTest, TheButtonImportsIntoTheSelectedSubtopicAndShowsItsFirstPage) {
    TTema::Add(ImportingTeacher, QStringLiteral("T"), QStringLiteral("S"));
    TSlide old;
    old.ClearAndSetType(stDemonstration);
    old.SaveToFile(ImportingTeacher, QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("Введение"), QStringLiteral(".d"));
    Enter(mTeacherDemonstration);
    c->TreeViewTV->topLevelItem(0)->setExpanded(true);
    c->TreeViewTV->setCurrentItem(c->TreeViewTV->topLevelItem(0)->child(0));
    c->MenuNavigationGBClick();
    dlg.FileAnswers.push_back(Pdf(3));

    ClickButton(c->ListImportGB);

    EXPECT_EQ(dlg.FileFilters, QStringList{ImportFileFilter()});
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    EXPECT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(' ').toStdString();
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("Введение"), QStringLiteral("Лекция — стр. 1"),
                                        QStringLiteral("Лекция — стр. 2"), QStringLiteral("Лекция — стр. 3")}));
    EXPECT_EQ(c->ListIndex(), 1);
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("Лекция — стр. 1"));
    EXPECT_EQ(SessionOf(w)->Shown().Podtema, QStringLiteral("S"));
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
TEST_F(LectureImportWindowTest, EveryImportedPageIsShownAtTheSizeItWasDrawn) {
    TTema::Add(ImportingTeacher, QStringLiteral("T"), QString());
    TSlide old;
    old.ClearAndSetType(stDemonstration);
    old.Text = QStringLiteral("Первый урок");
    old.SaveToFile(ImportingTeacher, QStringLiteral("T"), QString(), QStringLiteral("Введение"), QStringLiteral(".d"));
    Enter(mTeacherDemonstration);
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
    dlg.FileAnswers.push_back(pdf);

    ClickButton(c->ListImportGB);

    ASSERT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(' ').toStdString();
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

TEST_F(LectureImportWindowTest, APdfDroppedOnTheListIsImportedOtherFilesAreNotTaken) {
    TTema::Add(ImportingTeacher, QStringLiteral("T"), QString());
    Enter(mTeacherDemonstration);
    c->MenuNavigationGBClick();
    const QString pdf = Pdf(2);
    const QString txt = files.filePath(QStringLiteral("заметки.txt"));
    SamplePdf::Put(txt, "x");

    EXPECT_FALSE(Drag(QEvent::DragEnter, {txt}));
    EXPECT_FALSE(Drag(QEvent::DragEnter, {pdf, pdf}));
    EXPECT_TRUE(Drag(QEvent::DragEnter, {pdf}));
    EXPECT_TRUE(Drag(QEvent::DragMove, {pdf}));
    EXPECT_TRUE(Drag(QEvent::Drop, {pdf}));
    EXPECT_TRUE(ListTexts().isEmpty());  // the import comes after the drop is over
    // While it runs, the list takes no second file.
    QList<bool> during;
    dlg.OnProgress = [&](qint64, qint64) {
        during << Drag(QEvent::DragEnter, {pdf});
        return true;
    };
    QCoreApplication::processEvents();
    EXPECT_FALSE(during.isEmpty());
    EXPECT_FALSE(during.contains(true));
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("Лекция — стр. 1"), QStringLiteral("Лекция — стр. 2")}));
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("Лекция — стр. 1"));
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());

    // Quiz management takes no drop.
    Enter(mTeacherVictorina);
    EXPECT_FALSE(Drag(QEvent::DragEnter, {pdf}));
}

}  // namespace
