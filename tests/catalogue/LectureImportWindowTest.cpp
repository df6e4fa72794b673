// The import of a lecture into the catalogue panel on a plain window with the
// slide session (CatalogueRig.h): the slide list's import button and a file
// dropped on the list. How the board shows the imported pages in the window
// is in tests/app/CatalogueInWindowTest.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

#include "CatalogueRig.h"
#include "SamplePdf.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "catalogue/Catalogue.h"
#include "catalogue/LectureImport.h"
#include "controls/gbutton.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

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
    TCatalogueRig rig;
    TCatalogue* c = rig.Catalogue;

    void SetUp() override { rig.Window.show(); }
    void Enter(TMode mode) {
        rig.Lesson.SetTeacher(TTeacher{ImportingTeacher, QStringLiteral("Физика"), QString()});
        rig.Lesson.SetMode(mode);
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
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("Лекция — стр. 1"));
    EXPECT_EQ(rig.Session.Shown().Podtema, QStringLiteral("S"));
    EXPECT_EQ(rig.Presenter.Shown.last(), QStringLiteral("Лекция — стр. 1"));
    // The page was drawn for the frame the window says its slide is shown in
    // (how the board shows it there: CatalogueInWindowTest).
    const QImage jpeg(rig.Session.Shown().FileName + QStringLiteral(".jpg"));
    ASSERT_FALSE(jpeg.isNull());
    const QSize frame = rig.ImportFrameSize(rig.Session.Shown());
    EXPECT_EQ(jpeg.height(), frame.height());  // an A4 page stands in a wide frame
    EXPECT_LT(jpeg.width(), frame.width());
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
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("Лекция — стр. 1"));
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());

    // Quiz management takes no drop.
    Enter(mTeacherVictorina);
    EXPECT_FALSE(Drag(QEvent::DragEnter, {pdf}));
}

}  // namespace
