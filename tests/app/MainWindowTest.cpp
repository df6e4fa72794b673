/*
 * Tests the main window through the WindowTest fixture: each case drives `w` with `Enter` or the
 * session, frame and results helpers, then reads state back through accessors such as `LessonOf`,
 * `SessionOf` and `SlideFrameOf`. The cases cover the start-up state, which caption, regions and
 * tool buttons each mode shows, and pixel geometry at the fixture's 1280 x 700 size, where the
 * 60-high top bar leaves a 640-high band below. Two tests build their own `TMainF` over a
 * `TempRoot` to check registry loading and the post-paint sweep of leftover temporary files.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QCoreApplication>
#include <QThread>

#include <QChartView>

#include "board/Board.h"
#include "app/MainU.h"
#include "controls/Shapes.h"
#include "TempRoot.h"
#include "controls/gbutton.h"
#include "WindowFixture.h"

namespace {

class MainWindowTest : public WindowTest {
protected:
    // Returns the visible tool buttons sorted by y, so each list reads top to bottom down the
    // column and can be compared with `Tops` or with an expected button order.
    QList<TGButton*> ShownTools() const {
        QList<TGButton*> out;
        for (TGButton* b : ToolButtonsOf(w))
            if (!b->isHidden()) out << b;
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return out;
    }
};

// A fresh window is a guest with no mode and no tools, and opening it writes nothing to disk:
// neither the data root nor anything beside it may exist afterwards.
TEST_F(MainWindowTest, StartsAsGuestInNeutralModeAndCreatesNothing) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Лектавия"));
    EXPECT_EQ(w.minimumSize(), QSize(1000, 700));
    EXPECT_EQ(LessonOf(w)->Mode(), mNone);
    EXPECT_EQ(LessonOf(w)->UserType(), utNone);
    EXPECT_EQ(Label(w, "MenuTextL")->text(), QStringLiteral("ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ"));
    EXPECT_EQ(Label(w, "UserTypeL")->text(), QStringLiteral("ГОСТЬ"));
    EXPECT_TRUE(Shape(w, "ToolsP")->isHidden());
    EXPECT_FALSE(QFileInfo::exists(root.Root()));
    QDirIterator it(root.Outside(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
}

// One row per mode: the expected caption, and whether the catalogue button and the tool column
// should be visible.
struct CaptionCase {
    TMode mode;
    const char* caption;
    bool navButton;
    bool tools;
};

class ShowModeCaptionTest : public MainWindowTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ShowModeCaptionTest, SetsCaptionAndRegions) {
    Enter(mPaint);  // start from a full window so hiding is tested too
    Enter(GetParam().mode);
    EXPECT_EQ(Label(w, "MenuTextL")->text(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(!Button(w, "MenuNavigationGB")->isHidden(), GetParam().navButton);
    EXPECT_EQ(!Shape(w, "ToolsP")->isHidden(), GetParam().tools);
    // The board shows only in paint mode. The slide-only regions checked below must stay hidden
    // after a bare mode switch, even though paint mode was entered first.
    EXPECT_EQ(!Shape(w, "PaintBoxP")->isHidden(), GetParam().mode == mPaint);
    EXPECT_TRUE(ChartOf(w)->isHidden());
    EXPECT_TRUE(Shape(w, "MusicBoxP")->isHidden());
    EXPECT_TRUE(Label(w, "SlideNameL")->isHidden());
    EXPECT_TRUE(Button(w, "SlidePrevGB")->isHidden());
    EXPECT_TRUE(Button(w, "SlideNextGB")->isHidden());
    EXPECT_TRUE(Shape(w, "VictorinaP")->isHidden());
}

// The catalogue button shows only in the three catalogue modes (student quiz, teacher quiz,
// teacher lectures); tools show only in paint and results.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShowModeCaptionTest,
    ::testing::Values(CaptionCase{mNone, "ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ", false, false},
                      CaptionCase{mPaint, "ДОСКА  ДЛЯ  СВОБОДНОГО  РИСОВАНИЯ", false, true},
                      CaptionCase{mStudentVictorina, "УЧАСТИЕ В ВИКТОРИНЕ", true, false},
                      CaptionCase{mTeacherVictorina, "УПРАВЛЕНИЕ  ВИКТОРИНАМИ", true, false},
                      CaptionCase{mTeacherDemonstration, "УПРАВЛЕНИЕ ЛЕКЦИЯМИ", true, false},
                      CaptionCase{mTeacherVictorinaStat, "УПРАВЛЕНИЕ  РЕЗУЛЬТАТАМИ  ВИКТОРИН", false, true}));

// Student quiz mode reuses the quiz catalogue hint, so only lecture mode changes the tooltip.
TEST_F(MainWindowTest, CatalogueButtonHintFollowsMode) {
    Enter(mTeacherVictorina);
    EXPECT_EQ(Button(w, "MenuNavigationGB")->toolTip(), QStringLiteral("Каталог викторин"));
    Enter(mTeacherDemonstration);
    EXPECT_EQ(Button(w, "MenuNavigationGB")->toolTip(), QStringLiteral("Каталог лекций"));
    Enter(mStudentVictorina);
    EXPECT_EQ(Button(w, "MenuNavigationGB")->toolTip(), QStringLiteral("Каталог викторин"));
}

// Runs once for making and once for editing. The slide first gets a topic through `SelectPlace`,
// so empty `Tema` and `Name` afterwards prove that entering a teacher mode resets the slide and
// does not just keep an empty one.
TEST_F(MainWindowTest, TeacherModesResetMakingAndEditingAndTheSlide) {
    for (const bool making : {true, false}) {
        SCOPED_TRACE(making ? "making" : "editing");
        if (making)
            StartMaking(w);
        else
            StartEditing(w);
        SessionOf(w)->SelectPlace(QStringLiteral("Старая тема"), QString());
        Enter(mTeacherDemonstration);
        EXPECT_FALSE(SessionOf(w)->Making());
        EXPECT_FALSE(SessionOf(w)->Editing());
        EXPECT_EQ(SessionOf(w)->Shown().SlideType, stDemonstration);
        EXPECT_TRUE(SessionOf(w)->Shown().Tema.isEmpty());
        EXPECT_TRUE(SessionOf(w)->Shown().Name.isEmpty());
    }
    // The reset slide takes the type of the mode entered: quiz mode gives `stVictorina`.
    Enter(mTeacherVictorina);
    EXPECT_EQ(SessionOf(w)->Shown().SlideType, stVictorina);
}

TEST_F(MainWindowTest, ResultsModeLoadsTheTeachersResults) {
    // One teacher and one student, each at registry index 0, which is what the result file's first
    // two lines refer to.
    LessonOf(w)->Teachers().AddAndSave(QStringLiteral("Иванов"), QStringLiteral("Физика"), QStringLiteral("p"));
    LessonOf(w)->Students().AddAndSave(QStringLiteral("Петя"), QStringLiteral("1"), QStringLiteral("7А"));
    // student 0, teacher 0, topic, end time, minutes, questions, right answers
    root.Put(QStringLiteral("student/2026-01-10 10-00-00.sv"),
             QStringLiteral("0\r\n0\r\nФизика/Оптика\r\n2026-01-10 10-05-00\r\n5\r\n4\r\n3\r\n").toUtf8());
    // The teacher is set before the mode is entered, because entering results mode is what loads
    // that teacher's files.
    LessonOf(w)->SetTeacher(TTeacher{QStringLiteral("Иванов"), QStringLiteral("Физика"), QStringLiteral("p")});
    Enter(mTeacherVictorinaStat);
    ASSERT_EQ(ResultsOf(w)->Results().Count(), 1);
    EXPECT_EQ(ResultsOf(w)->Results().VictorinaFiles[0].StudentName, QStringLiteral("Петя"));
    // Results mode opens in the results view, sorted ascending by column 1.
    EXPECT_EQ(ResultsOf(w)->Table.StatMode, smResults);
    EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 1);
    EXPECT_TRUE(ResultsOf(w)->Table.StatSortUp);
}

// At 1400 x 900 the board becomes 1340 x 840 (1400 - 60 tool column, 900 - 60 top bar). Pixels
// drawn inside the old 1220 x 640 board survive, and the newly added area is white.
TEST_F(MainWindowTest, ResizingKeepsTheFreeBoardDrawing) {
    Enter(mPaint);
    QImage& board = BoardOf(w)->Bitmap;
    board.setPixelColor(10, 10, Qt::red);
    board.setPixelColor(1000, 500, Qt::blue);
    w.resize(1400, 900);
    EXPECT_EQ(BoardOf(w)->Bitmap.size(), QSize(1340, 840));
    EXPECT_EQ(BoardOf(w)->Bitmap.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(BoardOf(w)->Bitmap.pixelColor(1000, 500), QColor(Qt::blue));
    EXPECT_EQ(BoardOf(w)->Bitmap.pixelColor(1300, 800), QColor(Qt::white));  // new area: background
    // A smaller window shows the part that fits; the picture keeps its size.
    w.resize(1000, 700);
    EXPECT_EQ(Shape(w, "PaintBoxP")->size(), QSize(940, 640));
    EXPECT_EQ(BoardOf(w)->Bitmap.size(), QSize(1340, 840));
    EXPECT_EQ(BoardOf(w)->Bitmap.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(BoardOf(w)->Bitmap.pixelColor(1000, 500), QColor(Qt::blue));
}

// Registries are plain CRLF-separated files named `teachers` and `students` under the root, read
// when `TMainF` is constructed.
TEST(MainWindowStartTest, RegistriesLoadAtStartUp) {
    TempRoot root;
    root.Put("teachers", "Иванов\r\nФизика\r\npass\r\n");
    root.Put("students", "Петя\r\n1\r\n7А\r\n");
    TMainF w;
    EXPECT_TRUE(LessonOf(w)->Teachers().Find("Иванов", "pass"));
    EXPECT_TRUE(LessonOf(w)->Students().Find("Петя", "1", "7А"));
}

// Temporary files left by interrupted saves are never read as data, and are
// swept once the window has been painted (a year of result files to walk never
// holds back the first paint), once they are old enough not to be another
// program's save in progress.
TEST(MainWindowStartTest, StartUpRemovesTemporaryFilesOfInterruptedSaves) {
    TempRoot root;
    // Writes a file and backdates its modification time by a day, so the sweep treats it as
    // abandoned rather than as a save in progress.
    const auto old = [&root](const QString& rel, const QByteArray& bytes) {
        root.Put(rel, bytes);
        QFile f(root.Path(rel));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    };
    root.Put("teachers", "Иванов\r\nФизика\r\npass\r\n");
    // A leftover beside the teachers registry holding a different teacher: the `Find("Чужой")`
    // check below proves it is never read as data.
    old("teachers.kQzTbW", "Чужой\r\nФизика\r\npass\r\n");
    root.Put("students", "Петя\r\n1\r\n7А\r\n");
    old("students.QwErTy", "Чужой\r\n1\r\n7А\r\n");
    // Leftovers nested in a teacher topic folder and in the results folder, to check that the
    // sweep walks subdirectories.
    const QStringList deep{"teacher/Иванов/Физика/Закон Ома.d.AbCdEf", "student/2024-09-01 08-00-00.sv.XyZabc"};
    for (const QString& f : deep) old(f, "2\r\n");
    // Neither of these may be removed: `notes.txt` is not a leftover name, and the `.FrEsHa` file
    // keeps its current modification time.
    root.Put("teacher/Иванов/Физика/notes.txt", "kept");
    root.Put("student/2024-09-01 08-00-01.sv.FrEsHa", "2\r\n");  // being written elsewhere
    TMainF w;
    EXPECT_TRUE(LessonOf(w)->Teachers().Find("Иванов", "pass"));
    EXPECT_FALSE(LessonOf(w)->Teachers().Find("Чужой"));
    EXPECT_EQ(LessonOf(w)->Students().Count(), 1);
    // Not yet painted: nothing swept, not even beside the registry of plain
    // passwords, written back hashed at once (a registry's save leaves its
    // leftovers to the sweep).
    EXPECT_TRUE(QFileInfo::exists(root.Path("teachers.kQzTbW")));
    for (const QString& f : deep) EXPECT_TRUE(QFileInfo::exists(root.Path(f))) << qPrintable(f);
    // Showing the window is what lets the first paint happen, which in turn starts the sweep.
    w.resize(1280, 700);
    w.show();
    // Processes events for up to 400 rounds of 5 ms (about 2 seconds), stopping as soon as the
    // first nested leftover is gone.
    for (int i = 0; i < 400 && QFileInfo::exists(root.Path(deep[0])); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    for (const QString& f : deep) EXPECT_FALSE(QFileInfo::exists(root.Path(f))) << qPrintable(f);
    EXPECT_FALSE(QFileInfo::exists(root.Path("teachers.kQzTbW")));
    EXPECT_FALSE(QFileInfo::exists(root.Path("students.QwErTy")));
    EXPECT_TRUE(QFileInfo::exists(root.Path("teacher/Иванов/Физика/notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(root.Path("student/2024-09-01 08-00-01.sv.FrEsHa")));
}

TEST_F(MainWindowTest, TopBarLayout) {
    // The bar is 60 high across the full width. The menu button sits 10 in from the right (1280 -
    // 10 - 40 = 1230), and the caption spans from 60 to 1220.
    EXPECT_EQ(Shape(w, "MenuP")->geometry(), QRect(0, 0, 1280, 60));
    EXPECT_EQ(Button(w, "MenuGB")->geometry(), QRect(1230, 10, 40, 40));
    EXPECT_EQ(Label(w, "MenuTextL")->geometry(), QRect(60, 10, 1160, 40));
}

TEST_F(MainWindowTest, PaintModeBoardFillsAreaRightOfToolColumn) {
    Enter(mPaint);
    // The tool column is 60 wide and fills the band below the bar (700 - 60 = 640); the board
    // takes the remaining 1220.
    EXPECT_EQ(Shape(w, "ToolsP")->geometry(), QRect(0, 60, 60, 640));
    EXPECT_EQ(Shape(w, "PaintBoxP")->geometry(), QRect(60, 60, 1220, 640));
}

TEST_F(MainWindowTest, PaintModeFollowsResize) {
    Enter(mPaint);
    w.resize(1400, 900);
    EXPECT_EQ(Shape(w, "PaintBoxP")->geometry(), QRect(60, 60, 1340, 840));
    EXPECT_EQ(Shape(w, "ToolsP")->geometry(), QRect(0, 60, 60, 840));
    // The menu button follows the right edge: 1400 - 10 - 40 = 1350.
    EXPECT_EQ(Button(w, "MenuGB")->x(), 1350);
}

TEST_F(MainWindowTest, SlideAreaInOtherModes) {
    // The slide name label is given a 30-high height, which the top of the slide box below depends
    // on.
    Label(w, "SlideNameL")->resize(100, 30);
    Enter(mTeacherDemonstration);
    SlideFrameOf(w).PlaceSlideBox(tiImage);
    // left = 60 + 10 + 40 + 10; top = 60 + 30 + 10
    EXPECT_EQ(Shape(w, "PaintBoxP")->geometry(), QRect(120, 100, 1280 - 120 - 40 - 20, 700 - 60 - 30 - 20));
    SlideFrameOf(w).PlaceSlideBox(tiGraph);
    // The chart gets the same width and height as the picture box but sits 5 higher, at top 95.
    EXPECT_EQ(ChartOf(w)->geometry(), QRect(120, 95, 1100, 590));
    SlideFrameOf(w).PlaceSlideBox(tiMusic);
    EXPECT_EQ(Shape(w, "MusicBoxP")->geometry(), Shape(w, "PaintBoxP")->geometry());

    // A visible text label 50 high comes off the box height: 590 - 50 = 540.
    Label(w, "SlideTextAndVariantsL")->resize(100, 50);
    Label(w, "SlideTextAndVariantsL")->show();
    SlideFrameOf(w).PlaceSlideBox(tiImage);
    EXPECT_EQ(Shape(w, "PaintBoxP")->height(), 590 - 50);

    Enter(mStudentVictorina);
    Label(w, "SlideTextAndVariantsL")->hide();
    SlideFrameOf(w).PlaceSlideBox(tiImage);
    // In student quiz mode the box starts at x 10 and spans 1260. A further 50 still comes off the
    // height even with the text label hidden.
    EXPECT_EQ(Shape(w, "PaintBoxP")->geometry(), QRect(10, 100, 1260, 700 - 60 - 30 - 50 - 20));
}

TEST_F(MainWindowTest, NavigationButtonsAreCentredInTheBand) {
    Enter(mTeacherDemonstration);
    SlideFrameOf(w).ShowNavButtons(TNavButton::Prev, TNavButton::Next);
    EXPECT_FALSE(Button(w, "SlidePrevGB")->isHidden());
    EXPECT_FALSE(Button(w, "SlideNextGB")->isHidden());
    EXPECT_TRUE(Button(w, "SlideSaveGB")->isHidden());
    // band 640 high below the bar: (640 - 40) div 2 + 60
    EXPECT_EQ(Button(w, "SlidePrevGB")->pos(), QPoint(70, 360));
    // The right button mirrors the left one: 1280 - 10 - 40 = 1230.
    EXPECT_EQ(Button(w, "SlideNextGB")->pos(), QPoint(1230, 360));

    SlideFrameOf(w).ShowNavButtons(TNavButton::Save, TNavButton::Cancel);
    EXPECT_TRUE(Button(w, "SlidePrevGB")->isHidden());
    // Save takes the left slot that Prev had.
    EXPECT_EQ(Button(w, "SlideSaveGB")->pos(), QPoint(70, 360));

    SlideFrameOf(w).ShowNavButtons(TNavButton::None, TNavButton::None);
    EXPECT_TRUE(Button(w, "SlideSaveGB")->isHidden());
    EXPECT_TRUE(Button(w, "SlideCancelGB")->isHidden());
    // a missing one keeps the stored control, which is placed again
    Button(w, "SlideSaveGB")->move(0, 0);
    w.resize(1281, 700);  // the window's resize places them again
    // The size is changed away and then back, because Qt sends no resize event when the size stays
    // the same.
    w.resize(1280, 700);
    EXPECT_EQ(Button(w, "SlideSaveGB")->pos(), QPoint(70, 360));

    w.resize(1280, 701);  // odd band: (641 - 40) div 2 truncates
    SlideFrameOf(w).ShowNavButtons(TNavButton::Prev, TNavButton::None);
    // (641 - 40) / 2 = 300 in integer division, plus 60 gives 360, the same as the even band.
    EXPECT_EQ(Button(w, "SlidePrevGB")->y(), 360);
}

TEST_F(MainWindowTest, NavigationBandExcludesQuizStripInQuizMode) {
    Enter(mStudentVictorina);
    SlideFrameOf(w).ShowNavButtons(TNavButton::Prev, TNavButton::Next);
    // The 50-high quiz strip leaves a 590 band: (640 - 50 - 40) / 2 + 60 = 335.
    EXPECT_EQ(Button(w, "SlidePrevGB")->y(), (640 - 50 - 40) / 2 + 60);
}

// Expected tops for a sequence of groups: first at 70, 3 within a group, 10 between.
QList<int> Tops(const QList<int>& groupSizes) {
    QList<int> tops;
    int top = 70;
    bool first = true;
    for (int g : groupSizes) {
        for (int i = 0; i < g; ++i) {
            // Each step adds a 30-high button plus a gap of 10 before a new group or 3 within one.
            // For example, groups {2, 1} give tops 70, 103 and 143.
            if (!first) top += 30 + (i == 0 ? 10 : 3);
            tops << top;
            first = false;
        }
    }
    return tops;
}

QList<int> Ys(const QList<TGButton*>& bs) {
    QList<int> ys;
    for (auto* b : bs) ys << b->y();
    return ys;
}

TEST_F(MainWindowTest, PaintSetInPaintModeHasNoManualButton) {
    Enter(mPaint);
    const auto shown = ShownTools();
    // 17 = 4 + 1 + 8 + 2 + 2. Index 5 is the first button of the third group, which is the brush.
    ASSERT_EQ(shown.size(), 17);
    EXPECT_TRUE(Button(w, "ToolPaintManualGB")->isHidden());
    EXPECT_EQ(Ys(shown), Tops({4, 1, 8, 2, 2}));
    EXPECT_EQ(shown[5], Button(w, "ToolPaintBrushGB"));
    for (auto* b : shown) EXPECT_EQ(b->x(), 16);
}

struct ManualCase {
    TMode mode;
    bool making;
    bool editing;
    bool manual;
};

class ManualButtonTest : public MainWindowTest, public ::testing::WithParamInterface<ManualCase> {};

// Entering the mode comes before `StartMaking` or `StartEditing`, because entering a teacher mode
// clears both flags.
TEST_P(ManualButtonTest, ShownOnlyWhileViewing) {
    Enter(GetParam().mode);
    if (GetParam().making) StartMaking(w);
    if (GetParam().editing) StartEditing(w);
    SlideFrameOf(w).ShowSlideTools(tiImage);
    EXPECT_EQ(!Button(w, "ToolPaintManualGB")->isHidden(), GetParam().manual);
    const auto shown = ShownTools();
    if (GetParam().manual) {
        // The manual button forms its own one-button group between undo and brush, so each of the
        // two sits a button plus a group gap (40) below the one above.
        EXPECT_EQ(Ys(shown), Tops({4, 1, 1, 8, 2, 2}));
        EXPECT_EQ(Button(w, "ToolPaintManualGB")->y(), Button(w, "ToolPaintUndoGB")->y() + 40);
        EXPECT_EQ(Button(w, "ToolPaintBrushGB")->y(), Button(w, "ToolPaintManualGB")->y() + 40);
    } else {
        EXPECT_EQ(Ys(shown), Tops({4, 1, 8, 2, 2}));
        EXPECT_EQ(Button(w, "ToolPaintBrushGB")->y(), Button(w, "ToolPaintUndoGB")->y() + 40);
    }
}

// The manual button shows while viewing in any of these three modes, and is hidden while making or
// editing.
INSTANTIATE_TEST_SUITE_P(Modes, ManualButtonTest,
                         ::testing::Values(ManualCase{mTeacherDemonstration, false, false, true},
                                           ManualCase{mTeacherVictorina, false, false, true},
                                           ManualCase{mTeacherDemonstration, true, false, false},
                                           ManualCase{mTeacherVictorina, false, true, false},
                                           ManualCase{mStudentVictorina, false, false, true}));

TEST_F(MainWindowTest, SmallToolSets) {
    // Each `Show*Tools` call is preceded by `HideSlideTools`, so each expected list holds only the
    // newly shown set. The results set is six buttons in groups of 4 and 2.
    ResultsOf(w)->ShowResultTools();
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolStatGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB"), Button(w, "ToolResultDeleteGB"), Button(w, "ToolAnalysisGB"), Button(w, "ToolAnswersGB")}));
    EXPECT_EQ(Ys(ShownTools()), Tops({4, 2}));
    SlideFrameOf(w).HideSlideTools();
    ResultsOf(w)->ShowStatTools();
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolResultGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}));
    SlideFrameOf(w).HideSlideTools();
    ResultsOf(w)->ShowAnalysisTools();
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolResultGB"), Button(w, "ToolStatGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}));
    SlideFrameOf(w).HideSlideTools();
    SlideFrameOf(w).ShowSlideTools(tiMusic);
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolMusicGB"), Button(w, "ToolSaveGB")}));
    SlideFrameOf(w).HideSlideTools();
    SlideFrameOf(w).ShowSlideTools(tiGraph);
    EXPECT_EQ(ShownTools(), (QList<TGButton*>{Button(w, "ToolGraphGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}));
    SlideFrameOf(w).HideSlideTools();
    // Hiding the last set leaves no button visible and hides the column panel itself.
    EXPECT_TRUE(ShownTools().isEmpty());
    EXPECT_TRUE(Shape(w, "ToolsP")->isHidden());
}

TEST_F(MainWindowTest, ToolColumnShortensWhileQuizStripShows) {
    Shape(w, "VictorinaP")->show();
    SlideFrameOf(w).PlaceToolColumn();
    // 640 is the column height at the fixture's 700-high window; a visible quiz strip takes its
    // own height off it.
    EXPECT_EQ(Shape(w, "ToolsP")->height(), 640 - Shape(w, "VictorinaP")->height());
}

TEST_F(MainWindowTest, ControlsCarryTheirNames) {
    // At least 25 `TGButton`s exist in all, and exactly 25 of them are tool buttons. The named
    // controls must be findable by object name, which the tests' lookup helpers such as `Button`
    // and `Shape` are called with.
    EXPECT_EQ(w.findChildren<TGButton*>().size() >= 25, true);
    for (const char* name : {"ToolPaintNewGB", "ToolResultGB", "SlideNextGB", "MenuGB", "PaintBoxP", "MenuTextL"})
        EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(ToolButtonsOf(w).size(), 25);
}

}  // namespace
