// The catalogue panel on a plain window with the slide session (the rig of
// CatalogueRig.h), on real folders, with the scripted dialog kit answering its
// questions. What it does with the whole window around it is in
// tests/app/CatalogueInWindowTest.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTreeWidget>
#include <functional>

#include "CatalogueRig.h"
#include "PartsByName.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueHost.h"
#include "IdleSlideParts.h"
#include "controls/MenuLayer.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "catalogue/CatalogueLogic.h"
#include "catalogue/CatalogueWatch.h"
#include "catalogue/SlideSelectTypeU.h"
#include "catalogue/SlideView.h"
#include "controls/Colors.h"
#include "controls/gbutton.h"
#include "controls/TreeScroll.h"
#include "controls/gscrollbar.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

namespace {

// Teacher name used for every slide written by the fixture and for entering a mode; SlideFile
// places it under the root's teacher folder, so each path in these tests reads teacher/<this
// name>/topic/subtopic/slide.
const QString Teacher = QStringLiteral("Иванова");

// Builds a one-colour JPEG in memory at quality 90 to stand as a slide's picture file. JPEG is
// lossy, so the screen checks that use it allow a margin (blue at least 245, red at most 10)
// rather than an exact colour.
QByteArray Jpeg(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

// Builds and delivers one mouse event straight to the widget with sendEvent, so the widget's
// handler has run by the time this returns. The button is always the left one, but the
// held-buttons state is empty on a release and left-held for a press or double-click, as a real
// mouse reports them. The global position is mapped from the target so the point is consistent in
// both spaces.
void SendMouse(QWidget* target, QEvent::Type type, QPoint p) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), target->mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// A click on a themed button, as the mouse makes it.
void Click(TGButton* b) {
    // The centre of the button, so the press and the release both land inside it and count as one
    // click.
    const QPoint mid(b->width() / 2, b->height() / 2);
    SendMouse(b, QEvent::MouseButtonPress, mid);
    SendMouse(b, QEvent::MouseButtonRelease, mid);
}

// Column-0 texts of the top-level rows when parent is null, otherwise of that item's children
// only; deeper levels are not read.
QStringList Texts(const QTreeWidget* tv, QTreeWidgetItem* parent = nullptr) {
    QStringList out;
    const int n = parent ? parent->childCount() : tv->topLevelItemCount();
    // The same index walks either the parent's children or the tree's top level, chosen once by
    // whether a parent was passed.
    for (int i = 0; i < n; ++i) out << (parent ? parent->child(i) : tv->topLevelItem(i))->text(0);
    return out;
}

// Members are built in declaration order and destroyed in reverse, so the temporary storage root
// and the scripted dialogs exist before the rig is built and outlive it.
class CatalogueWindowTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    TCatalogueRig rig;
    // Points into the rig, so it stays valid for exactly as long as the fixture's rig.
    TCatalogue* c = rig.Catalogue;

    // The window is shown so widgets get real sizes; the row geometry, button positions and
    // viewport grabs checked below depend on it.
    void SetUp() override { rig.Window.show(); }
    // Sets the teacher before the mode; the mode change is what makes the catalogue load, as the
    // tests check the tree and list right after this call. Tests call it again with the same mode
    // to reload the catalogue from disk and end any making in progress.
    void Enter(TMode mode, const QString& teacher = Teacher) {
        rig.Lesson.SetTeacher(TTeacher{teacher, QStringLiteral("История"), QString()});
        rig.Lesson.SetMode(mode);
    }
    // A slide file of the teacher, written as the program writes it.
    void PutSlide(const QString& tema, const QString& podtema, const QString& name, int type,
                  int attachment = tiImage, const QString& teacher = Teacher) {
        // ClearAndSetType comes first so the fields set afterwards are not reset; the extension
        // comes from the slide itself, giving ".d" for demonstration slides and ".v" for quiz
        // slides in these tests.
        TSlide s;
        s.ClearAndSetType(type);
        s.Name = name;
        s.Text = QStringLiteral("Текст ") + name;
        s.TypeInteraktiv = attachment;
        s.SaveToFile(teacher, tema, podtema, name, s.GetExtension());
    }
    // Absolute path of a file or folder under the teacher's folder, e.g. "T/S/b.d"; Exists reports
    // either a file or a folder at that path.
    QString SlideFile(const QString& rel) const { return root.Path(QStringLiteral("teacher/") + Teacher + '/' + rel); }
    bool Exists(const QString& rel) const { return QFileInfo::exists(SlideFile(rel)); }
    // Returns the first top-level item whose text is the topic, or, when a subtopic is given, that
    // topic's child with the subtopic's text; nullptr when either is missing.
    QTreeWidgetItem* TreeItem(const QString& topic, const QString& sub = QString()) {
        for (int i = 0; i < c->TreeViewTV->topLevelItemCount(); ++i) {
            QTreeWidgetItem* t = c->TreeViewTV->topLevelItem(i);
            if (t->text(0) != topic) continue;
            if (sub.isEmpty()) return t;
            for (int j = 0; j < t->childCount(); ++j)
                if (t->child(j)->text(0) == sub) return t->child(j);
        }
        return nullptr;
    }
    // The ASSERT inside this helper ends only the helper, not the calling test, so a missing item
    // is reported and the test goes on without the selection.
    void Select(const QString& topic, const QString& sub = QString()) {
        QTreeWidgetItem* item = TreeItem(topic, sub);
        ASSERT_NE(item, nullptr) << topic.toStdString() << "/" << sub.toStdString();
        c->TreeViewTV->setCurrentItem(item);
    }
    // Opens the panel through the same handler the menu button uses and fails the helper if the
    // panel stays hidden.
    void OpenPanel() {
        c->MenuNavigationGBClick();
        ASSERT_FALSE(c->NavidationMenuPanel->isHidden());
    }
    QStringList ListTexts() const { return Texts(c->ListTV); }
    // The title the slide view gives the shown slide, with the list's counter.
    QString Caption() const {
        // Builds the caption context the slide view would use, from the lesson's mode and the
        // list's current index and count, so the caption's counter reads index + 1 over count.
        TCaptionContext k;
        k.Mode = rig.Lesson.Mode();
        k.ListIndex = c->ListIndex();
        k.ListCount = c->ListCount();
        return SlideCaptionText(rig.Session.Shown(), k);
    }
    // Presses and releases on the list at (x, y) of its viewport.
    void ClickList(int x, int y) {
        // Coordinates are in viewport space, so they follow scrolling; list rows are 70 px tall
        // here, so y = 75 falls in the second row.
        SendMouse(c->ListTV->viewport(), QEvent::MouseButtonPress, {x, y});
        SendMouse(c->ListTV->viewport(), QEvent::MouseButtonRelease, {x, y});
    }
};

}  // namespace

// A teacher with no folder gets an empty tree and list; entering the mode alone creates no folder
// on disk, only adding a topic does.
TEST_F(CatalogueWindowTest, TeacherWithoutFolderSeesEmptyTreeAndCanAddTopic) {
    Enter(mTeacherDemonstration);
    // Both captions carry two leading spaces, checked exactly.
    EXPECT_EQ(c->TreeViewL->text(), QStringLiteral("  ТЕМЫ"));
    EXPECT_EQ(c->ListL->text(), QStringLiteral("  СЛАЙДЫ"));
    EXPECT_EQ(c->TreeViewTV->topLevelItemCount(), 0);
    EXPECT_EQ(c->ListTV->topLevelItemCount(), 0);
    // With no rows the tree's scroll bar has nothing to scroll, so its maximum is 0.
    EXPECT_EQ(c->TreeViewGSB->Max(), 0);
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("teacher"))));

    OpenPanel();
    EXPECT_FALSE(c->TreeViewAddTemaGB->isHidden());
    // Queues one accepted answer for the next input dialog; each dialog shown is then recorded in
    // Calls with its caption, prompts, initial values and whether names are filtered.
    dlg.Yes({QStringLiteral("Алгебра")});
    Click(c->TreeViewAddTemaGB);
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Создание новой темы"));
    EXPECT_EQ(dlg.Calls[0].Prompts, QStringList{QStringLiteral("Название новой темы")});
    // The new-topic prompt starts empty.
    EXPECT_EQ(dlg.Calls[0].Values, QStringList{QString()});
    EXPECT_TRUE(dlg.Calls[0].NameFilter);
    // The new topic exists as a folder on disk, is the only tree row, is selected, and the session
    // shows it.
    EXPECT_TRUE(QFileInfo(SlideFile(QStringLiteral("Алгебра"))).isDir());
    EXPECT_EQ(Texts(c->TreeViewTV), QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(c->TreeViewTV->currentItem(), c->TreeViewTV->topLevelItem(0));
    EXPECT_EQ(rig.Session.Shown().Tema, QStringLiteral("Алгебра"));
    // The panel closed before the question and stays closed.
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    // Closing the panel also lifts the dimming the open panel put on the window.
    EXPECT_FALSE(rig.Dimmed());
}

// Another program on the same storage root adds a topic and a slide while
// the panel is open: both show within one look's period without a click, the
// selected subtopic and slide stay selected (the slide on screen is not read
// again), the open topic stays open and neither view scrolls.
TEST_F(CatalogueWindowTest, TheOpenPanelFollowsAnotherProgramsChanges) {
    // Zero-padded two-digit numbers keep text order equal to numeric order: i = 7 gives "Тема 07",
    // so 25 topics overflow the tree and the new "Тема 07 новая" later sorts between "Тема 07" and
    // "Тема 08".
    for (int i = 1; i <= 25; ++i) TTema::Add(Teacher, QStringLiteral("Тема %1").arg(i, 2, 10, QLatin1Char('0')), QString());
    const QString topic = QStringLiteral("Тема 20");
    const QString sub = QStringLiteral("Опыты");
    TTema::Add(Teacher, topic, sub);
    for (int i = 1; i <= 20; ++i)
        PutSlide(topic, sub, QStringLiteral("Слайд %1").arg(i, 2, 10, QLatin1Char('0')), stDemonstration);
    Enter(mTeacherDemonstration);
    // The topic is expanded before its subtopic is selected, so the subtopic row is visible and
    // the expansion can be checked to survive the refresh.
    TreeItem(topic)->setExpanded(true);
    c->TreeViewTV->setCurrentItem(TreeItem(topic, sub));
    c->SelectListItem(QStringLiteral("Слайд 12"));
    ASSERT_EQ(rig.Session.Shown().Name, QStringLiteral("Слайд 12"));
    c->MenuNavigationGBClick();
    ASSERT_FALSE(c->NavidationMenuPanel->isHidden());
    // Both views are scrolled away from the top and asserted to be off zero, so an unchanged
    // position afterwards shows the refresh did not scroll.
    c->TreeViewScroll->SetTreeViewScrollPosition(6);
    c->ListScroll->SetTreeViewScrollPosition(3);
    const int treePlace = c->TreeViewGSB->Position();
    const int listPlace = c->ListGSB->Position();
    ASSERT_GT(treePlace, 0);
    ASSERT_GT(listPlace, 0);
    // The slide on screen is not read again: its file changes, the text on screen stays.
    TSlide changed;
    changed.ClearAndSetType(stDemonstration);
    changed.Text = QStringLiteral("изменен другим");
    changed.SaveToFile(Teacher, topic, sub, QStringLiteral("Слайд 12"), QStringLiteral(".d"));

    // another program
    TTema::Add(Teacher, QStringLiteral("Тема 07 новая"), QString());
    // "Слайд 00" sorts before every other slide, so the selected "Слайд 12" moves from the 12th
    // row to the 13th while it must stay selected.
    PutSlide(topic, sub, QStringLiteral("Слайд 00"), stDemonstration);

    QElapsedTimer clock;
    clock.start();
    // One full check interval plus a second of margin, so at least one periodic check falls inside
    // the wait.
    const int period = TCatalogueWatch::CheckIntervalMs + 1000;
    // Runs events in 50 ms slices and stops early once both the new topic and the new slide
    // appear, so a passing run waits only as long as the refresh takes.
    while (clock.elapsed() < period &&
           !(Texts(c->TreeViewTV).contains(QStringLiteral("Тема 07 новая")) &&
             Texts(c->ListTV).contains(QStringLiteral("Слайд 00"))))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_TRUE(Texts(c->TreeViewTV).contains(QStringLiteral("Тема 07 новая")));
    EXPECT_TRUE(Texts(c->ListTV).contains(QStringLiteral("Слайд 00")));
    // 20 slides plus the new one.
    EXPECT_EQ(Texts(c->ListTV).size(), 21);
    EXPECT_EQ(c->TreeViewTV->currentItem(), TreeItem(topic, sub));
    EXPECT_TRUE(TreeItem(topic)->isExpanded());
    ASSERT_NE(c->ListTV->currentItem(), nullptr);
    EXPECT_EQ(c->ListTV->currentItem()->text(0), QStringLiteral("Слайд 12"));
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("Слайд 12"));
    EXPECT_EQ(rig.Session.Shown().Text, QStringLiteral("Текст Слайд 12"));
    EXPECT_EQ(c->TreeViewGSB->Position(), treePlace);
    EXPECT_EQ(c->ListGSB->Position(), listPlace);
    EXPECT_FALSE(c->NavidationMenuPanel->isHidden());
    // The refresh neither shows messages nor asks anything.
    EXPECT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(' ').toStdString();
    EXPECT_TRUE(dlg.Calls.isEmpty());
}

// A topic's list holds only slides stored directly in it and of the mode's kind; the subtopic's
// slide and the quiz slide are absent from it.
TEST_F(CatalogueWindowTest, TopicListsOnlyItsOwnSlidesAndSubtopicsTheirs) {
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("в теме"), stDemonstration);
    PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("в подтеме"), stDemonstration);
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("вопрос"), stVictorina);
    Enter(mTeacherDemonstration);
    EXPECT_EQ(Texts(c->TreeViewTV), QStringList{QStringLiteral("T")});
    EXPECT_EQ(Texts(c->TreeViewTV, TreeItem(QStringLiteral("T"))), QStringList{QStringLiteral("S")});
    // Entering leaves the topic with a subtopic collapsed.
    EXPECT_FALSE(TreeItem(QStringLiteral("T"))->isExpanded());
    // The first topic is selected, its first slide loaded.
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("в теме")});
    EXPECT_EQ(c->ListIndex(), 0);
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("в теме"));
    EXPECT_EQ(rig.Session.Shown().Text, QStringLiteral("Текст в теме"));
    EXPECT_EQ(rig.Session.Shown().Podtema, QString());

    Select(QStringLiteral("T"), QStringLiteral("S"));
    EXPECT_EQ(rig.Session.Shown().Tema, QStringLiteral("T"));
    EXPECT_EQ(rig.Session.Shown().Podtema, QStringLiteral("S"));
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("в подтеме")});
    EXPECT_EQ(rig.Session.Shown().Text, QStringLiteral("Текст в подтеме"));

    // Quiz management lists the quiz slides of the same topic.
    Enter(mTeacherVictorina);
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("вопрос")});
    EXPECT_EQ(rig.Session.Shown().SlideType, stVictorina);
}

// A slide with a sound attachment gets the stock audio picture even though a JPEG lies beside it;
// a portrait picture is fitted by height and centred in the thumbnail box.
TEST_F(CatalogueWindowTest, ThumbnailsAudioWinsAndPortraitMarginsShowTheRow) {
    const QString dir = QStringLiteral("teacher/") + Teacher + QStringLiteral("/T/");
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("a звук"), stDemonstration, tiMusic);
    root.Put(dir + QStringLiteral("a звук.d.jpg"), Jpeg({400, 300}, Qt::red));
    root.Put(dir + QStringLiteral("a звук.d.mp3"), QByteArray("ID3"));
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("b портрет"), stDemonstration);
    root.Put(dir + QStringLiteral("b портрет.d.jpg"), Jpeg({300, 600}, Qt::blue));
    Enter(mTeacherDemonstration);
    ASSERT_EQ(ListTexts(), (QStringList{QStringLiteral("a звук"), QStringLiteral("b портрет")}));

    auto thumb = [&](int row) {
        // The row's user data holds the slide's index into the thumbnail cache, which is what the
        // cache is read by, not the row number.
        const int i = c->ListTV->topLevelItem(row)->data(0, Qt::UserRole).toInt();
        return c->ListCashIL.value(i);
    };
    EXPECT_EQ(thumb(0), StockPicture(StockAudio));
    // 300 x 600 fills the height: 30 wide at dx 35, transparent either side.
    const QImage portrait = thumb(1);
    ASSERT_EQ(portrait.size(), QSize(100, 60));
    EXPECT_EQ(qAlpha(portrait.pixel(34, 30)), 0);
    EXPECT_EQ(qAlpha(portrait.pixel(65, 30)), 0);
    EXPECT_EQ(qAlpha(portrait.pixel(35, 30)), 255);
    EXPECT_EQ(qAlpha(portrait.pixel(64, 30)), 255);

    // On screen the margins show the row's colour; the picture sits at
    // client width - 105, row top + 5.
    c->ListTV->setCurrentItem(c->ListTV->topLevelItem(1));
    OpenPanel();
    // A grab of the viewport shows the list as painted, with the selected row's background behind
    // the thumbnail's clear margins.
    const QImage shot = c->ListTV->viewport()->grab().toImage();
    const int x0 = c->ListTV->viewport()->width() - 105;
    const QRect row = c->ListTV->visualItemRect(c->ListTV->topLevelItem(1));
    // The row is 70 px high and the picture starts 5 px below its top, so row.top() + 35 is
    // mid-height; x0 + 10 and x0 + 90 fall in the clear margins, x0 + 50 inside the 35–64 picture
    // columns.
    EXPECT_EQ(FromQColor(shot.pixelColor(x0 + 10, row.top() + 35)), clControlNormal);
    EXPECT_GE(shot.pixelColor(x0 + 50, row.top() + 35).blue(), 245);  // the picture (JPEG blue)
    EXPECT_LE(shot.pixelColor(x0 + 50, row.top() + 35).red(), 10);
    EXPECT_EQ(FromQColor(shot.pixelColor(x0 + 90, row.top() + 35)), clControlNormal);
}

// In the student's quiz mode the tree lists teachers and the list lists quiz topics as "topic" or
// "topic/subtopic"; T/S2 holds only a demonstration slide and is absent, and the two quiz slides
// directly in T give a single "T" row.
TEST_F(CatalogueWindowTest, StudentSeesTopicAndTopicSlashSubtopicAndStartsAQuiz) {
    PutSlide(QStringLiteral("T"), QStringLiteral("S1"), QStringLiteral("q1"), stVictorina);
    PutSlide(QStringLiteral("T"), QStringLiteral("S2"), QStringLiteral("d1"), stDemonstration);
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("q2"), stVictorina);
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("q3"), stVictorina);
    PutSlide(QStringLiteral("Другая"), QString(), QStringLiteral("q"), stVictorina, tiImage,
             QStringLiteral("Петров"));
    rig.Lesson.SetStudent(TStudent{QStringLiteral("Оля"), QStringLiteral("1"), QStringLiteral("5А")});
    rig.Lesson.SetMode(mStudentVictorina);
    EXPECT_EQ(c->TreeViewL->text(), QStringLiteral("  УЧИТЕЛЯ"));
    EXPECT_EQ(c->ListL->text(), QStringLiteral("  ВИКТОРИНЫ"));
    // Every editing button of the panel is hidden for a student.
    for (TGButton* b : {c->TreeViewAddTemaGB, c->TreeViewAddPodtemaGB, c->TreeViewDeleteGB, c->TreeViewEditGB,
                        c->ListAddGB, c->ListDeleteGB, c->ListEditGB, c->ListImportGB})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_EQ(Texts(c->TreeViewTV), (QStringList{Teacher, QStringLiteral("Петров")}));
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("T"), QStringLiteral("T/S1")}));
    EXPECT_EQ(c->ListIndex(), 0);

    // Records each emission of the quiz choice with its arguments.
    QSignalSpy chosen(c, &TCatalogue::VictorinaChosen);
    OpenPanel();
    // Second row: rows are 70 px, so y = 75 lies inside it.
    ClickList(20, 75);  // the second row
    EXPECT_EQ(c->ListIndex(), 1);
    dlg.No();  // the quiz run asks before it starts; declined here
    SendMouse(c->ListTV->viewport(), QEvent::MouseButtonDblClick, {20, 75});
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    ASSERT_EQ(chosen.size(), 1);
    // The signal carries the teacher, topic, subtopic and the row's text; the double-click also
    // closed the panel first.
    EXPECT_EQ(chosen[0], (QVariantList{Teacher, QStringLiteral("T"), QStringLiteral("S1"), QStringLiteral("T/S1")}));

    // Selecting the second teacher rebuilds the list from that teacher's quiz topics only.
    c->TreeViewTV->setCurrentItem(c->TreeViewTV->topLevelItem(1));
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("Другая")});
}

// A click selects by the row's whole width, but the pixels at a row's top and bottom edge select
// nothing.
TEST_F(CatalogueWindowTest, ListClicksTakeTheWholeRowWithStrictBoundaries) {
    for (const char* name : {"a", "b", "c"})
        PutSlide(QStringLiteral("T"), QString(), QString::fromLatin1(name), stDemonstration);
    Enter(mTeacherDemonstration);
    OpenPanel();
    ASSERT_EQ(c->ListIndex(), 0);
    const QList<TRowSpan> rows = c->ListTV->TopLevelRows();
    ASSERT_EQ(rows.size(), 3);
    // Rows are 70 px tall, so the second row spans 70 to 140.
    EXPECT_EQ(rows[1].Top, 70);
    EXPECT_EQ(rows[1].Bottom, 140);
    // Two pixels in from the right edge lies over the thumbnail column, far from the row's text.
    const int right = c->ListTV->viewport()->width() - 2;
    struct Case {
        int y;
        int x;
        int expected;  // index after the click; -1: unchanged
    } cases[] = {
        {75, 20, 1},      // well inside the second row
        {139, right, 1},  // its last pixel, far right of its text, over its thumbnail
        {141, 20, 2},
        {140, 20, -1},    // the boundary between the second and third rows
        {70, right, -1},  // the boundary between the first and second rows
        {0, 20, -1},      // the first row's top pixel
        {71, 20, 1},
        {260, 20, -1},    // below the last row
    };
    // Tracks the expected index: a case with -1 keeps the previous one. Traced: 75 → 1, 139 → 1,
    // 141 → 2, 140 stays 2, 70 stays 2, 0 stays 2, 71 → 1, 260 (below three rows, which end at
    // 210) stays 1.
    int current = c->ListIndex();
    for (const Case& k : cases) {
        ClickList(k.x, k.y);
        if (k.expected >= 0) current = k.expected;
        EXPECT_EQ(c->ListIndex(), current) << "y " << k.y;
        // Every click that selects also shows that row's slide, and an ignored click leaves the
        // shown slide alone.
        EXPECT_EQ(rig.Session.Shown().Name, c->ListText(current)) << "y " << k.y;
    }
}

// Renaming to the same name changes and says nothing, a taken name is refused with a message, a
// cancel changes nothing, and a real rename moves the folder on disk with its contents.
TEST_F(CatalogueWindowTest, RenamingTopicsAndSubtopics) {
    for (const char* t : {"A", "B"}) TTema::Add(Teacher, QString::fromLatin1(t), QString());
    TTema::Add(Teacher, QStringLiteral("A"), QStringLiteral("A1"));
    TTema::Add(Teacher, QStringLiteral("A"), QStringLiteral("A2"));
    Enter(mTeacherDemonstration);
    const QStringList before = Texts(c->TreeViewTV);

    // The same name: nothing happens, nothing is said.
    Select(QStringLiteral("A"));
    dlg.Yes({QStringLiteral("A")});
    c->TreeViewEditGBClick();
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Редактирование темы"));
    EXPECT_EQ(dlg.Calls[0].Prompts, QStringList{QStringLiteral("Новое название для темы \"A\"")});
    // The rename prompt starts with the current name.
    EXPECT_EQ(dlg.Calls[0].Values, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(dlg.Messages.isEmpty());
    EXPECT_EQ(Texts(c->TreeViewTV), before);

    // Another topic's name: refused with a message.
    dlg.Yes({QStringLiteral("B")});
    c->TreeViewEditGBClick();
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Такая тема уже существует")});
    // The refused rename left topic A's folder and its subtopics in place.
    EXPECT_TRUE(Exists(QStringLiteral("A/A1")));
    EXPECT_EQ(Texts(c->TreeViewTV), before);

    // A cancelled input changes nothing.
    dlg.CustomAnswers.push_back({mrCancel, false, {}});
    c->TreeViewEditGBClick();
    EXPECT_EQ(Texts(c->TreeViewTV), before);

    // A subtopic renamed to its sibling's name, then to a new one.
    TreeItem(QStringLiteral("A"))->setExpanded(true);
    Select(QStringLiteral("A"), QStringLiteral("A2"));
    // Cleared so the next check sees only the message of the subtopic rename.
    dlg.Messages.clear();
    dlg.Yes({QStringLiteral("A1")});
    c->TreeViewEditGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Редактирование подтемы"));
    EXPECT_EQ(dlg.Calls.last().Prompts, QStringList{QStringLiteral("Новое название для подтемы \"A/A2\"")});
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Такая подтема уже существует")});
    dlg.Yes({QStringLiteral("A3")});
    c->TreeViewEditGBClick();
    // The subtopic folder is renamed on disk and the tree lists the children of A in text order.
    EXPECT_TRUE(Exists(QStringLiteral("A/A3")));
    EXPECT_FALSE(Exists(QStringLiteral("A/A2")));
    EXPECT_EQ(Texts(c->TreeViewTV, TreeItem(QStringLiteral("A"))), (QStringList{QStringLiteral("A1"), QStringLiteral("A3")}));

    // A topic renamed: its folder and subtopics move with it.
    Select(QStringLiteral("B"));
    dlg.Yes({QStringLiteral("C")});
    c->TreeViewEditGBClick();
    EXPECT_EQ(Texts(c->TreeViewTV), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

// Deleting a subtopic asks first, keeps everything on No, and on Yes removes its folder and
// rebuilds the tree with every topic collapsed and the first topic selected and shown.
TEST_F(CatalogueWindowTest, DeletingASubtopicRebuildsTheTreeCollapsedOnItsFirstTopic) {
    TTema::Add(Teacher, QStringLiteral("A"), QStringLiteral("A1"));
    TTema::Add(Teacher, QStringLiteral("A"), QStringLiteral("A2"));
    TTema::Add(Teacher, QStringLiteral("B"), QStringLiteral("B1"));
    PutSlide(QStringLiteral("B"), QStringLiteral("B1"), QStringLiteral("слайд"), stDemonstration);
    Enter(mTeacherDemonstration);
    TreeItem(QStringLiteral("B"))->setExpanded(true);
    Select(QStringLiteral("B"), QStringLiteral("B1"));
    ASSERT_EQ(ListTexts(), QStringList{QStringLiteral("слайд")});

    dlg.No();
    c->TreeViewDeleteGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Удалить подтему \"B/B1\"?"));
    // Declining keeps the subtopic's slide file.
    EXPECT_TRUE(Exists(QStringLiteral("B/B1/слайд.d")));

    dlg.Yes();
    c->TreeViewDeleteGBClick();
    EXPECT_FALSE(Exists(QStringLiteral("B/B1")));
    EXPECT_TRUE(Exists(QStringLiteral("B")));
    ASSERT_EQ(Texts(c->TreeViewTV), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(c->TreeViewTV->currentItem(), TreeItem(QStringLiteral("A")));
    EXPECT_FALSE(TreeItem(QStringLiteral("A"))->isExpanded());
    EXPECT_FALSE(TreeItem(QStringLiteral("B"))->isExpanded());
    // B lost its only subtopic, so it has no children.
    EXPECT_EQ(TreeItem(QStringLiteral("B"))->childCount(), 0);
    EXPECT_EQ(rig.Session.Shown().Tema, QStringLiteral("A"));
    EXPECT_EQ(rig.Session.Shown().Podtema, QString());

    // A topic goes with everything in it.
    dlg.Yes();
    c->TreeViewDeleteGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Удалить тему \"A\"?"));
    EXPECT_EQ(Texts(c->TreeViewTV), QStringList{QStringLiteral("B")});
}

// Adding refuses existing names with a message and adds a subtopic under the selected topic; with
// a subtopic selected the add-subtopic button does nothing.
TEST_F(CatalogueWindowTest, AddingTopicsAndSubtopics) {
    TTema::Add(Teacher, QStringLiteral("A"), QStringLiteral("A1"));
    Enter(mTeacherDemonstration);

    // An existing topic is refused; an empty answer does nothing.
    dlg.Yes({QStringLiteral("A")});
    c->TreeViewAddTemaGBClick();
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Такая тема уже существует")});
    // An empty name adds no topic.
    dlg.Yes({QString()});
    c->TreeViewAddTemaGBClick();
    EXPECT_EQ(Texts(c->TreeViewTV), QStringList{QStringLiteral("A")});

    // A subtopic for the selected topic.
    dlg.Yes({QStringLiteral("A0")});
    c->TreeViewAddPodtemaGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Создание новой подтемы"));
    EXPECT_EQ(dlg.Calls.last().Prompts, QStringList{QStringLiteral("Название новой подтемы для темы \"A\"")});
    // The new subtopic is placed in text order before the existing one.
    EXPECT_EQ(Texts(c->TreeViewTV, TreeItem(QStringLiteral("A"))), (QStringList{QStringLiteral("A0"), QStringLiteral("A1")}));
    dlg.Yes({QStringLiteral("A1")});
    c->TreeViewAddPodtemaGBClick();
    EXPECT_EQ(dlg.Messages.last(), QStringLiteral("Такая подтема уже существует"));

    // With a subtopic selected the button does nothing and the panel stays.
    TreeItem(QStringLiteral("A"))->setExpanded(true);
    Select(QStringLiteral("A"), QStringLiteral("A1"));
    OpenPanel();
    // Counting dialogs before the click shows the button asked nothing; the panel was opened so it
    // can be seen to stay open.
    const int calls = dlg.Calls.size();
    c->TreeViewAddPodtemaGBClick();
    EXPECT_EQ(dlg.Calls.size(), calls);
    EXPECT_FALSE(c->NavidationMenuPanel->isHidden());
}

// Where the window's menu layer puts the panel is in CatalogueInWindowTest.
TEST_F(CatalogueWindowTest, PanelButtonsStandInARowAndTheBackButtonClosesIt) {
    Enter(mTeacherDemonstration);
    c->MenuNavigationGBClick();
    QWidget* p = c->NavidationMenuPanel;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(rig.OpenPanel, p);
    EXPECT_TRUE(rig.Dimmed());
    EXPECT_GE(c->TreeViewP->height(), 300);
    // The buttons stand in one row right of their captions, 3 px apart.
    EXPECT_EQ(c->TreeViewAddTemaGB->x(), c->TreeViewL->x() + 237 + 3);
    EXPECT_EQ(c->TreeViewEditGB->x(), c->TreeViewL->x() + 237 + 3 + 3 * 35);
    EXPECT_EQ(c->ListEditGB->x(), c->ListL->x() + 237 + 3 + 2 * 35);
    // The last tree button still ends inside the tree panel.
    EXPECT_LE(c->TreeViewEditGB->geometry().right(), c->TreeViewP->width() - 1);

    Click(c->NavigationMenuBackGB);
    EXPECT_TRUE(p->isHidden());
    EXPECT_FALSE(rig.Dimmed());
}

// Making a slide opens the kind dialog; a cancel makes nothing, a choice starts the making, and
// while making the catalogue neither opens nor acts.
TEST_F(CatalogueWindowTest, MakingASlideLeavesTheCatalogueShutAndInert) {
    // The old slide has a chart, which is on screen with it.
    PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("старый"), stVictorina, tiGraph);
    Enter(mTeacherVictorina);
    TreeItem(QStringLiteral("T"))->setExpanded(true);
    Select(QStringLiteral("T"), QStringLiteral("S"));
    OpenPanel();

    // Cancelling the kind dialog makes nothing.
    dlg.OnModalForm = [](QDialog*) { return int(mrCancel); };
    Click(c->ListAddGB);
    EXPECT_FALSE(rig.Session.Making());
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());

    // A double-click on "График" makes a chart quiz slide in the selected subtopic.
    ASSERT_EQ(rig.Presenter.Shown.last(), QStringLiteral("старый"));
    EXPECT_TRUE(rig.Board.Tool.isEmpty());
    // Shows the real kind form, selects its second row and double-clicks it, then returns the
    // result the form set as the modal answer.
    dlg.OnModalForm = [](QDialog* d) {
        auto* f = qobject_cast<TSlideSelectTypeF*>(d);
        f->show();
        QTreeWidgetItem* chart = f->TypeInteractivTV->topLevelItem(1);
        f->TypeInteractivTV->setCurrentItem(chart);
        emit f->TypeInteractivTV->itemDoubleClicked(chart, 0);
        return f->result();
    };
    c->ListAddGBClick();
    EXPECT_TRUE(rig.Session.Making());
    EXPECT_FALSE(rig.Session.Editing());
    EXPECT_EQ(rig.Session.Made().SlideType, stVictorina);
    EXPECT_EQ(rig.Session.Made().TypeInteraktiv, tiGraph);
    EXPECT_EQ(rig.Session.Made().Tema, QStringLiteral("T"));
    EXPECT_EQ(rig.Session.Made().Podtema, QStringLiteral("S"));
    EXPECT_EQ(rig.Session.Made().Name, QStringLiteral("Новый вопрос викторины"));
    EXPECT_EQ(rig.Session.Made().Text, QStringLiteral("Текст вопроса викторины"));
    EXPECT_EQ(rig.Session.Made().Variants[4], QStringLiteral("Четвертый вариант ответа"));
    EXPECT_FALSE(rig.Session.Made().GoodAnswer[1]);
    // The new slide is on screen, with no file for its chart's table (the
    // old slide's table goes: CatalogueInWindowTest); the board keeps the
    // tool in use aside.
    EXPECT_EQ(rig.Presenter.Shown.last(), QStringLiteral("Новый вопрос викторины"));
    EXPECT_TRUE(rig.Session.Made().FileName.isEmpty());
    EXPECT_EQ(rig.Board.Tool, QStringList{QStringLiteral("keep")});

    // The panel does not open and nothing in it acts.
    dlg.OnModalForm = nullptr;
    const int calls = dlg.Calls.size();
    c->MenuNavigationGBClick();
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    EXPECT_FALSE(rig.Dimmed());
    c->TreeViewAddTemaGBClick();
    c->TreeViewDeleteGBClick();
    c->ListDeleteGBClick();
    c->ListEditGBClick();
    c->ListAddGBClick();
    c->TreeViewTV->setCurrentItem(TreeItem(QStringLiteral("T")));
    // None of the clicks while making asked anything; the only two forms opened are the cancelled
    // kind dialog and the chosen one.
    EXPECT_EQ(dlg.Calls.size(), calls);
    EXPECT_EQ(dlg.Forms.size(), 2);
    // Changing the tree selection while making leaves the shown subtopic and the list as they
    // were.
    EXPECT_EQ(rig.Session.Shown().Podtema, QStringLiteral("S"));
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("старый")});
}

// A new demonstration slide starts from fixed default texts; editing the selected slide reads its
// file again, so changes made on disk since it was shown are picked up.
TEST_F(CatalogueWindowTest, NewDemonstrationSlideAndEditingTheSelectedOne) {
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("первый"), stDemonstration);
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("второй"), stDemonstration);
    Enter(mTeacherDemonstration);
    dlg.OnModalForm = [](QDialog*) { return int(mrOK); };  // the picture, as the dialog opens
    c->ListAddGBClick();
    EXPECT_EQ(rig.Session.Made().SlideType, stDemonstration);
    EXPECT_EQ(rig.Session.Made().TypeInteraktiv, tiImage);
    EXPECT_EQ(rig.Session.Made().Name, QStringLiteral("Новый демонстрационный слайд"));
    EXPECT_EQ(rig.Session.Made().Text, QStringLiteral("Текст слайда"));

    // Re-entering the mode ends the making without saving, so the list still has only the two
    // stored slides.
    Enter(mTeacherDemonstration);  // the mode switch ends the making unsaved
    ASSERT_FALSE(rig.Session.Making());
    // Text order puts "второй" before "первый" ("в" sorts before "п").
    ASSERT_EQ(ListTexts(), (QStringList{QStringLiteral("второй"), QStringLiteral("первый")}));
    c->SelectListIndex(1);
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("первый"));
    TSlide changed;  // the file changes after the slide was shown
    changed.ClearAndSetType(stDemonstration);
    changed.Text = QStringLiteral("изменён в файле");
    changed.TypeInteraktiv = tiImage;
    changed.SaveToFile(Teacher, QStringLiteral("T"), QString(), QStringLiteral("первый"), changed.GetExtension());
    c->ListEditGBClick();
    EXPECT_TRUE(rig.Session.Editing());
    EXPECT_FALSE(rig.Session.Making());
    EXPECT_EQ(rig.Session.OldName(), QStringLiteral("первый"));
    EXPECT_EQ(rig.Session.Shown().Text, QStringLiteral("изменён в файле"));  // read again from its file
}

// Deleting a slide asks with its full path, keeps the files on No, and on Yes removes the slide
// file together with its sound and picture and rebuilds the list.
TEST_F(CatalogueWindowTest, DeletingASlideRemovesItsFilesAndRebuildsTheList) {
    const QString dir = QStringLiteral("teacher/") + Teacher + QStringLiteral("/T/S/");
    PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("a"), stDemonstration);
    PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("b"), stDemonstration, tiMusic);
    root.Put(dir + QStringLiteral("b.d.mp3"), QByteArray("ID3"));
    root.Put(dir + QStringLiteral("b.d.jpg"), Jpeg({40, 30}, Qt::green));
    Enter(mTeacherDemonstration);
    TreeItem(QStringLiteral("T"))->setExpanded(true);
    Select(QStringLiteral("T"), QStringLiteral("S"));
    c->SelectListIndex(1);
    ASSERT_EQ(rig.Session.Shown().Name, QStringLiteral("b"));

    dlg.No();
    c->ListDeleteGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Удалить слайд лекционного материала \"T/S/b\"?"));
    EXPECT_TRUE(Exists(QStringLiteral("T/S/b.d")));

    OpenPanel();
    dlg.Yes();
    Click(c->ListDeleteGB);
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    // The slide file and both attachment files next to it are gone.
    for (const char* f : {"T/S/b.d", "T/S/b.d.mp3", "T/S/b.d.jpg"}) EXPECT_FALSE(Exists(QString::fromUtf8(f))) << f;
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("a")});
    // After the rebuild the remaining slide is shown.
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("a"));

    // A quiz slide is asked about as a question, its topic alone when it has no subtopic.
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("q"), stVictorina);
    // In quiz management the first topic T is selected, and its quiz slide sits at topic level, so
    // the path in the question has no subtopic.
    Enter(mTeacherVictorina);
    dlg.No();
    c->ListDeleteGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Удалить вопрос викторины \"T/q\"?"));
}

// A package can bring "Бета.d" whose first line says quiz, beside a real quiz
// slide "Бета.v": lecture management keeps working on ".d" files throughout.
TEST_F(CatalogueWindowTest, AFileWhoseFirstLineDisagreesIsShownAsItsExtensionSays) {
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("Альфа"), stDemonstration);
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("Бета"), stDemonstration);
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("Бета"), stVictorina);
    // The demonstration file of "Бета", which shares its name with a quiz file.
    const QString crafted = QStringLiteral("teacher/") + Teacher + QStringLiteral("/T/Бета.d");
    const QByteArray demonstration = root.Get(crafted);
    ASSERT_TRUE(demonstration.startsWith("2\r\n"));
    // Only the first byte changes; the rest of the file stays as written.
    root.Put(crafted, "1" + demonstration.mid(1));
    Enter(mTeacherDemonstration);
    ASSERT_EQ(ListTexts(), (QStringList{QStringLiteral("Альфа"), QStringLiteral("Бета")}));

    c->SelectListIndex(1);
    EXPECT_EQ(rig.Session.Shown().SlideType, stDemonstration);
    // The caption names the kind by the list's mode and counts 2 / 2 for the second of two rows.
    EXPECT_EQ(Caption(), QStringLiteral("Просмотр слайда демонстрации: T / Бета\n2 / 2"));
    c->SelectListIndex(0);
    EXPECT_EQ(Caption(), QStringLiteral("Просмотр слайда демонстрации: T / Альфа\n1 / 2"));
    EXPECT_EQ(SlideTextAndVariantsText(rig.Session.Shown(), rig.Lesson.Mode(), false), QStringLiteral("Текст Альфа"));

    c->SelectListIndex(1);
    dlg.Yes();
    c->ListDeleteGBClick();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Удалить слайд лекционного материала \"T/Бета\"?"));
    // Deleting removes the ".d" file only; the quiz file of the same name stays.
    EXPECT_FALSE(Exists(QStringLiteral("T/Бета.d")));
    EXPECT_TRUE(Exists(QStringLiteral("T/Бета.v")));
    EXPECT_EQ(ListTexts(), QStringList{QStringLiteral("Альфа")});

    // A new slide is of the mode's kind too.
    dlg.OnModalForm = [](QDialog*) { return int(mrOK); };
    c->ListAddGBClick();
    EXPECT_EQ(rig.Session.Made().SlideType, stDemonstration);
}

// Setting the list's current item by its text selects and shows that slide; reloading the list
// selects its first row and shows it.
TEST_F(CatalogueWindowTest, SelectingARowByItsTextShowsItsSlideAndRebuildingTheListShowsTheFirst) {
    for (const char* name : {"a", "b", "c"})
        PutSlide(QStringLiteral("T"), QString(), QString::fromLatin1(name), stDemonstration);
    Enter(mTeacherDemonstration);
    EXPECT_EQ(c->ListCount(), 3);
    const QList<QTreeWidgetItem*> rows = c->ListTV->findItems(QStringLiteral("c"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    c->ListTV->setCurrentItem(rows[0]);
    EXPECT_EQ(c->ListIndex(), 2);
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("c"));

    // The new slide is written after the list was built, so only the reload below sees it; "0
    // новый" sorts first.
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("0 новый"), stDemonstration);
    c->LoadList(rig.Session.Shown().Tema, rig.Session.Shown().Podtema);
    EXPECT_EQ(c->ListCount(), 4);
    EXPECT_EQ(c->ListIndex(), 0);
    EXPECT_EQ(rig.Session.Shown().Name, QStringLiteral("0 новый"));
}

// The list's scroll bar reaches exactly the rows that do not fit, the wheel moves it, and clicks
// hit the rows as scrolled.
TEST_F(CatalogueWindowTest, LongListsCoupleWithTheirScrollBars) {
    for (int i = 0; i < 20; ++i)
        PutSlide(QStringLiteral("T"), QString(), QStringLiteral("слайд %1").arg(i, 2, 10, QLatin1Char('0')),
                 stDemonstration);
    Enter(mTeacherDemonstration);
    OpenPanel();
    c->ListScroll->UpdateTreeViewScrollBar();
    // Whole 70 px rows the viewport can hold; the bar's maximum is the rows left over, 20 - fit.
    const int fit = c->ListTV->viewport()->height() / 70;
    EXPECT_EQ(c->ListGSB->Max(), 20 - fit);
    // One notch (-120) scrolls four rows.
    c->ListScroll->TreeWheel(-120);  // four rows a notch
    EXPECT_EQ(c->ListGSB->Position(), 4);
    // Clicks follow the scrolled rows: the top row is now the fifth entry.
    ClickList(20, 10);
    EXPECT_EQ(c->ListIndex(), 4);
}

// The catalogue button during a student's quiz, with a host that records what
// the catalogue asks of it.
namespace {

// Acts as the catalogue's host, the session's host and the menu layer at once, logging the menu
// and panel requests so their order can be checked.
class RecordingHost : public TCatalogueHost, public TSessionHost, public TMenuLayer {
public:
    TMode FMode = mStudentVictorina;
    QStringList Log;
    TMode Mode() const override { return FMode; }
    QString TeacherName() const override { return Teacher; }
    // A fixed frame size for imports.
    QSize ImportFrameSize(const TSlide&) override { return {800, 600}; }
    void HideMenuNow() override { Log << QStringLiteral("hide"); }
    void ShowLeftPanelNow(QWidget*) override { Log << QStringLiteral("open"); }
    // Never dimmed, so nothing here depends on the dimming.
    bool Dimmed() const override { return false; }
};

// The sound and the quiz as the catalogue button finds them.
struct RecordingAudioAndQuiz : TIdleSlideAudio, TIdleSlideQuiz {
    QStringList& Log;
    // The test switches this off to end the quiz.
    bool Running_ = true;
    explicit RecordingAudioAndQuiz(QStringList& log) : Log(log) {}
    void MusicStop() override { Log << QStringLiteral("stop"); }
    bool MusicPlaying() const override { return true; }
    bool Running() const override { return Running_; }
    void Interrupt(TMode) override { Log << QStringLiteral("interrupt"); }
};

}  // namespace

// During a running quiz the button asks to interrupt; No only stops the sound, Yes interrupts
// without opening the panel, and once no quiz runs the panel opens without a question.
TEST(CatalogueButton, DuringAQuizAsksAndNeverOpensThePanel) {
    TempRoot root;
    ScopedDialogs dlg;
    QWidget window;
    RecordingHost host;
    RecordingAudioAndQuiz parts(host.Log);
    TSlideSession session(host);
    // The same object fills two of the session's part slots.
    session.Plug({nullptr, nullptr, nullptr, &parts, nullptr, &parts});
    TLesson lesson;
    lesson.SetMode(host.FMode);
    lesson.SetTeacher(TTeacher{Teacher, QString(), QString()});
    // The recording host is passed both as the catalogue host and as the menu layer, so its log
    // sees every request.
    TCatalogue c(host, lesson, host, session, &window);

    dlg.No();
    c.MenuNavigationGBClick();
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Вы не завершили викторину. Прервать?"));
    EXPECT_EQ(host.Log, QStringList{QStringLiteral("stop")});

    host.Log.clear();
    dlg.Yes();
    c.MenuNavigationGBClick();
    // On Yes the sound is stopped, the quiz interrupted, and the sound stopped again, with no
    // "open" logged.
    EXPECT_EQ(host.Log, (QStringList{QStringLiteral("stop"), QStringLiteral("interrupt"), QStringLiteral("stop")}));

    host.Log.clear();
    parts.Running_ = false;
    c.MenuNavigationGBClick();
    EXPECT_EQ(host.Log, (QStringList{QStringLiteral("stop"), QStringLiteral("open")}));
    // With the quiz over no new question was asked; only the first two clicks asked.
    EXPECT_EQ(dlg.Calls.size(), 2);
}

// The selected row has its own colour, a topic with subtopics draws a white triangle that points
// right when collapsed and down when expanded, and rows without subtopics draw none.
TEST_F(CatalogueWindowTest, TreeRowsShowSelectionWeightAndTriangles) {
    TTema::Add(Teacher, QStringLiteral("A"), QStringLiteral("A1"));
    TTema::Add(Teacher, QStringLiteral("B"), QString());
    Enter(mTeacherDemonstration);
    OpenPanel();
    auto shot = [&] { return c->TreeViewTV->viewport()->grab().toImage(); };
    auto at = [](const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); };

    // A, selected and collapsed: a triangle pointing right; B without subtopics has none.
    QImage img = shot();
    // y = 45 is within A's row and y = 95 within the second row, so the selected and unselected
    // colours are compared.
    EXPECT_EQ(at(img, 30, 45), clControlNormal);  // A's row
    EXPECT_EQ(at(img, 30, 95), clEditBackground);   // B's row
    EXPECT_EQ(at(img, 4, 14), clWhite);             // inside (2,9) (12,15) (2,19)
    EXPECT_EQ(at(img, 10, 18), clControlNormal);    // below its slanted lower edge
    // The point in the second row where the first row's triangle sits; B has no subtopics, so it
    // shows plain background.
    EXPECT_EQ(at(img, 4, 64), clEditBackground);    // B: no triangle

    // Expanded: pointing down, and the subtopic row follows.
    TreeItem(QStringLiteral("A"))->setExpanded(true);
    img = shot();
    EXPECT_EQ(at(img, 7, 11), clWhite);            // inside (2,9) (12,9) (8,19)
    EXPECT_EQ(at(img, 3, 17), clControlNormal);    // left of its slanted edge
    // After expanding, A1 is the second row, unselected.
    EXPECT_EQ(at(img, 30, 95), clEditBackground);  // A1 now stands second
    EXPECT_EQ(at(img, 4, 64), clEditBackground);   // a subtopic has no triangle
}

// A slide whose file cannot be read is still listed, is named in one message, and is not opened
// for editing, while the other slides keep working.
TEST_F(CatalogueWindowTest, ASlideThatCannotBeReadIsSaidAndNotOpened) {
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("b хороший"), stDemonstration);
    QByteArray bad;
    // Thirteen lines, the first not a number and the rest empty.
    for (int i = 0; i < 13; ++i) bad += i == 0 ? "не число\r\n" : "\r\n";
    root.Put(QStringLiteral("teacher/") + Teacher + QStringLiteral("/T/a испорчен.d"), bad);
    Enter(mTeacherDemonstration);
    // "a испорчен" sorts first, ahead of the good slide.
    ASSERT_EQ(ListTexts(), (QStringList{QStringLiteral("a испорчен"), QStringLiteral("b хороший")}));
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("a испорчен.d"))) << dlg.Messages[0].toStdString();

    // The list goes on: the good slide opens, the bad one is not opened for editing.
    c->SelectListIndex(1);
    EXPECT_EQ(rig.Session.Shown().Text, QStringLiteral("Текст b хороший"));
    c->SelectListIndex(0);
    c->ListEditGBClick();
    EXPECT_FALSE(rig.Session.Editing());
    // Selecting the bad slide and asking to edit it add two more messages between them.
    EXPECT_EQ(dlg.Messages.size(), 3);
}

// In the teacher's quiz management a double-click on the list closes the panel but neither chooses
// a quiz nor starts editing.
TEST_F(CatalogueWindowTest, DoubleClickOutsideTheStudentsCatalogueOnlyClosesThePanel) {
    PutSlide(QStringLiteral("T"), QString(), QStringLiteral("a"), stVictorina);
    Enter(mTeacherVictorina);
    QSignalSpy chosen(c, &TCatalogue::VictorinaChosen);
    OpenPanel();
    SendMouse(c->ListTV->viewport(), QEvent::MouseButtonDblClick, {20, 20});
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    EXPECT_EQ(chosen.size(), 0);
    EXPECT_FALSE(rig.Session.Editing());
}

// ---- a topic deleted or renamed on another computer ------------------------------------

// Another computer sharing the storage root deletes or renames the subtopic
// shown here. Whatever is done next with it says so, the tree is rebuilt from
// what is on disk, nothing brings the subtopic back, and nothing breaks.
TEST_F(CatalogueWindowTest, ASubtopicGoneElsewhereIsSaidOnTheNextAction) {
    // The one message every step must show, exactly once, for the subtopic that is gone.
    const QString gone = QStringLiteral(
        "Подтема \"T/S\" не найдена: ее удалили или переименовали на другом компьютере.");
    struct Step {
        const char* name;
        bool renamed;  // else deleted
        std::function<void()> act;
    };
    // Each step is tried against either a renamed or a deleted subtopic, so both ways of
    // disappearing are covered across the steps.
    const Step steps[] = {
        {"next slide", false, [&] { rig.Session.Next(); }},
        {"another slide of the list", true, [&] { c->SelectListIndex(1); }},
        {"edit the slide", false, [&] { c->ListEditGBClick(); }},
        {"delete the slide", true, [&] { c->ListDeleteGBClick(); }},
        {"add a slide", false,
         [&] {
             // The kind dialog is answered OK for this step only and reset after, so later steps
             // get no automatic answer.
             dlg.OnModalForm = [](QDialog*) { return int(mrOK); };
             c->ListAddGBClick();
             dlg.OnModalForm = nullptr;
         }},
        {"rename the subtopic", true, [&] { c->TreeViewEditGBClick(); }},
        {"delete the subtopic", false, [&] { c->TreeViewDeleteGBClick(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step starts from an empty teacher folder and rebuilds T/S with two slides and U
        // with one, so the steps do not see each other's leftovers.
        QDir(root.Path(QStringLiteral("teacher/") + Teacher)).removeRecursively();
        PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("a"), stDemonstration);
        PutSlide(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("b"), stDemonstration);
        PutSlide(QStringLiteral("U"), QString(), QStringLiteral("c"), stDemonstration);
        Enter(mTeacherDemonstration);
        TreeItem(QStringLiteral("T"))->setExpanded(true);
        Select(QStringLiteral("T"), QStringLiteral("S"));
        c->SelectListIndex(0);
        ASSERT_EQ(rig.Session.Shown().Name, QStringLiteral("a"));
        // Cleared after entering, so only what the step's action says or asks is checked.
        dlg.Messages.clear();
        dlg.Calls.clear();

        // The subtopic is renamed or removed on disk after the catalogue loaded it, so the
        // catalogue still holds the old name.
        if (step.renamed)
            ASSERT_TRUE(
                QDir().rename(SlideFile(QStringLiteral("T/S")), SlideFile(QStringLiteral("T/S2"))));
        else
            ASSERT_TRUE(QDir(SlideFile(QStringLiteral("T/S"))).removeRecursively());
        step.act();

        EXPECT_EQ(dlg.Messages, QStringList{gone});
        EXPECT_TRUE(dlg.Calls.isEmpty());  // nothing asked about what is not there
        // Nothing the action did re-created the old folder.
        EXPECT_FALSE(Exists(QStringLiteral("T/S")));
        EXPECT_FALSE(rig.Session.Editing());
        EXPECT_FALSE(rig.Session.Making());
        EXPECT_EQ(Texts(c->TreeViewTV), (QStringList{QStringLiteral("T"), QStringLiteral("U")}));
        // The rebuilt tree shows what is on disk: the new name after a rename, no children after a
        // deletion.
        EXPECT_EQ(Texts(c->TreeViewTV, TreeItem(QStringLiteral("T"))),
                  step.renamed ? QStringList{QStringLiteral("S2")} : QStringList{});
    }
}

// A topic gone while a slide of it is being edited, or made: the save says
// so and writes nothing (the topic does not come back with one slide); the
// slide stays open until it is cancelled.
TEST_F(CatalogueWindowTest, ASlideIsNotSavedIntoATopicGoneElsewhere) {
    // The message the save must show when the shown topic's folder has disappeared.
    const QString gone =
        QStringLiteral("Тема \"T\" не найдена: ее удалили или переименовали на другом компьютере.");
    for (const bool making : {false, true}) {
        SCOPED_TRACE(making ? "making" : "editing");
        QDir(root.Path(QStringLiteral("teacher/") + Teacher)).removeRecursively();
        // Slides with no attachment, so the save involves only the slide's own file.
        PutSlide(QStringLiteral("T"), QString(), QStringLiteral("a"), stDemonstration, tiNone);
        PutSlide(QStringLiteral("U"), QString(), QStringLiteral("c"), stDemonstration, tiNone);
        Enter(mTeacherDemonstration);
        Select(QStringLiteral("T"));
        c->SelectListIndex(0);
        if (making) {
            dlg.OnModalForm = [](QDialog*) { return int(mrOK); };
            c->ListAddGBClick();
            dlg.OnModalForm = nullptr;
            ASSERT_TRUE(rig.Session.Making());
        } else {
            c->ListEditGBClick();
            ASSERT_TRUE(rig.Session.Editing());
        }
        dlg.Messages.clear();
        // The topic folder is removed while the slide is open for editing or making.
        ASSERT_TRUE(QDir(SlideFile(QStringLiteral("T"))).removeRecursively());

        rig.Session.Save();
        EXPECT_EQ(dlg.Messages, QStringList{gone});
        // The failed save wrote nothing, so the topic folder was not created again, and the slide
        // stays open.
        EXPECT_FALSE(Exists(QStringLiteral("T")));
        EXPECT_TRUE(making ? rig.Session.Making() : rig.Session.Editing());

        // A Yes is queued before the cancel; the cancel ends the work and still leaves no topic
        // folder.
        dlg.Yes();
        rig.Session.Cancel();
        EXPECT_FALSE(rig.Session.Making() || rig.Session.Editing());
        EXPECT_FALSE(Exists(QStringLiteral("T")));
    }
}
