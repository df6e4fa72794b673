// The results view in the real main window: result files in a temporary
// storage root, the scripted dialog kit, offscreen painting.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QTest>
#include <QTimer>

#include "ScriptedDialogs.h"
#include "XlsxReader.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "controls/Colors.h"
#include "controls/gbutton.h"
#include "quiz/StatGrid.h"
#include "WindowParts.h"

namespace {

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

struct Stored {
    int student;
    const char* quiz;
    const char* end;
    int minutes, questions, good;
};

// A teacher with id 1 (the registry's second entry) and three students; the
// teacher with id 0 owns one result that must never show.
class ResultsWindowTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    TMainF w;
    QTemporaryDir dir;

    void SetUp() override {
        w.resize(1280, 700);
        w.show();
        LessonOf(w)->Teachers().List = {{QStringLiteral("Другой"), QStringLiteral("Физика"), QString()},
                           {QStringLiteral("Иванова"), QStringLiteral("Химия"), QString()}};
        LessonOf(w)->Students().List = {{QStringLiteral("Петров Пётр"), QStringLiteral("1"), QStringLiteral("7А")},
                           {QStringLiteral("Сидорова Анна"), QStringLiteral("2"), QStringLiteral("7Б")},
                           {QStringLiteral("Иванов; \"Ваня\""), QStringLiteral("1"), QStringLiteral("7А")}};
        LessonOf(w)->SetTeacher(LessonOf(w)->Teachers().List[1]);
    }

    void Store(const Stored& s, int teacher = 1) {
        root.Put(QStringLiteral("student/%1.sv").arg(QString::fromUtf8(s.end)),
                 QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n%5\r\n%6\r\n%7\r\n")
                     .arg(s.student)
                     .arg(teacher)
                     .arg(QString::fromUtf8(s.quiz), QString::fromUtf8(s.end))
                     .arg(s.minutes)
                     .arg(s.questions)
                     .arg(s.good)
                     .toUtf8());
    }
    void StoreThree() {
        Store({0, "Химия/Кислоты", "2025-03-02 10-00-00", 12, 12, 10});
        Store({1, "Химия/Кислоты", "2025-03-01 09-30-00", 7, 5, 3});
        Store({2, "Химия/Соли", "2025-03-03 11-15-00", 20, 12, 9});
        Store({0, "Физика/Сила", "2025-03-04 08-00-00", 5, 5, 5}, 0);
    }
    void Enter() { LessonOf(w)->SetMode(mTeacherVictorinaStat); }

    QStringList Column(int c) const {
        QStringList out;
        for (int r = 1; r < ResultsOf(w)->Table.RowCount(); ++r) out << ResultsOf(w)->Table.Cell(c, r);
        return out;
    }
    QPoint HeaderCentre(int column) const {
        QHeaderView* h = Part<TStatGrid>(w, "StatSG")->horizontalHeader();
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }
    void ClickHeader(int column) {
        QTest::mouseClick(Part<TStatGrid>(w, "StatSG")->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderCentre(column));
    }
    void ClickRow(int row) {
        const QRect r = Part<TStatGrid>(w, "StatSG")->visualRect(Part<TStatGrid>(w, "StatSG")->model()->index(row - 1, 3));
        QTest::mouseClick(Part<TStatGrid>(w, "StatSG")->viewport(), Qt::LeftButton, {}, r.center());
    }
    QImage Grab() { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A point of grid cell (column, row) in window coordinates, right of
    // its text.
    QPoint CellPoint(int column, int row) const {
        const QRect r = Part<TStatGrid>(w, "StatSG")->CellRect(column, row);
        return Part<TStatGrid>(w, "StatSG")->mapTo(&w, QPoint(r.right() - 4, r.center().y()));
    }
    // Cell (column, row) as the grid paints it, inside its grid lines (the
    // line right of and below it left out).
    QImage PaintedCell(int column, int row) const {
        QImage img(Part<TStatGrid>(w, "StatSG")->CellRect(column, row).size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        Part<TStatGrid>(w, "StatSG")->StatSGDrawCell(p, column, row, img.rect());
        p.end();
        return img.copy(0, 0, img.width() - 1, img.height() - 1);
    }
    // The same cell's colour with its text in the grid's font, bold or not.
    QImage CellInFont(int column, int row, bool bold) const {
        const QImage painted = PaintedCell(column, row);
        QImage img(painted.size(), QImage::Format_RGB32);
        img.fill(painted.pixel(0, 0));  // left of the text
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        QFont f = Part<TStatGrid>(w, "StatSG")->font();
        f.setBold(bold);
        p.setFont(f);
        p.setPen(ToQColor(Part<TStatGrid>(w, "StatSG")->Colors().SGFontColor));
        p.drawText(2, 2 + p.fontMetrics().ascent(), ResultsOf(w)->Table.Cell(column, row));
        p.end();
        return img;
    }
};

// ---- tint under the dimming layer -----------------------------------------------------

TEST_F(ResultsWindowTest, GridTintsUnderTheMenuAndIsBackExactlyAfterIt) {
    StoreThree();
    Enter();
    ASSERT_EQ(ResultsOf(w)->Table.RowCount(), 4);
    const QPoint ordinary = CellPoint(1, 2);  // row 1 is the current one
    const QPoint header = CellPoint(3, 0);
    const QPoint below = Part<TStatGrid>(w, "StatSG")->mapTo(&w, QPoint(Part<TStatGrid>(w, "StatSG")->width() / 2, Part<TStatGrid>(w, "StatSG")->height() - 30));
    const QRect gridRect = Part<TStatGrid>(w, "StatSG")->geometry();
    const QImage before = Grab();
    EXPECT_EQ(before.pixel(ordinary), Rgb(0x3E3E00));
    EXPECT_EQ(before.pixel(below), Rgb(0x3E3E00));
    EXPECT_EQ(before.pixel(header), Rgb(0x808000));

    MenuOf(w)->MenuGBClick();
    ASSERT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());
    const QImage dimmed = Grab();
    // the grid blends its own colours and the layer leaves it out: no double darkening
    EXPECT_EQ(dimmed.pixel(ordinary), Rgb(0x0D0D00));
    EXPECT_EQ(dimmed.pixel(below), Rgb(0x0D0D00));
    EXPECT_EQ(dimmed.pixel(header), Rgb(0x1C1C00));
    // everything else is under the layer: the top bar's left end, the tool
    // column and the results tool buttons included
    const QPoint covered[] = {{3, 3},
                              {30, 30},
                              {250, 30},
                              Button(w, "ToolStatGB")->geometry().center(),
                              Button(w, "ToolResultDeleteGB")->geometry().center(),
                              {30, 400},
                              {Label(w, "StatL")->geometry().center()},
                              {gridRect.left() - 1, gridRect.top() + 50},
                              {gridRect.left() + 50, gridRect.bottom() + 3}};
    for (const QPoint& p : covered) {
        const QColor a = before.pixelColor(p), b = dimmed.pixelColor(p);
        const auto dark = [](int v) { return v * 55 / 255.0; };
        EXPECT_NEAR(b.red(), dark(a.red()), 1.0) << p.x() << "," << p.y();
        EXPECT_NEAR(b.green(), dark(a.green()), 1.0) << p.x() << "," << p.y();
        EXPECT_NEAR(b.blue(), dark(a.blue()), 1.0) << p.x() << "," << p.y();
    }
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    MenuOf(w)->MenuHide(false);
    const QImage after = Grab();
    EXPECT_EQ(after.pixel(ordinary), Rgb(0x3E3E00));
    EXPECT_EQ(after.pixel(below), Rgb(0x3E3E00));
    EXPECT_EQ(after.copy(gridRect), before.copy(gridRect));
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Colors(), TStringGridColors{});
}

TEST_F(ResultsWindowTest, LayerLeavesOutOnlyTheVisiblePartOfTheGrid) {
    Enter();
    const QRect g = Part<TStatGrid>(w, "StatSG")->geometry();
    // a control stacked over the grid's top-left corner stays covered
    QWidget over(&w);
    over.setGeometry(g.left(), g.top(), 100, 100);
    over.show();
    over.raise();
    MenuOf(w)->MenuGBClick();
    const QRegion mask = MenuOf(w)->ShadowBGRA->mask();
    EXPECT_TRUE(mask.contains(g.topLeft() + QPoint(50, 50)));
    EXPECT_FALSE(mask.contains(g.topLeft() + QPoint(150, 150)));
    EXPECT_TRUE(mask.contains(QPoint(5, 5)));
    // a resize moves the grid while the layer is up: the cut-out follows it
    w.resize(1400, 900);
    const QRect g2 = Part<TStatGrid>(w, "StatSG")->geometry();
    ASSERT_EQ(g2.bottom(), 900 - 11);
    EXPECT_FALSE(MenuOf(w)->ShadowBGRA->mask().contains(QPoint(g2.left() + 150, g2.bottom() - 5)));
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->mask().contains(QPoint(g2.left() + 150, g2.bottom() + 5)));
    MenuOf(w)->MenuHide(false);
}

TEST_F(ResultsWindowTest, AGridHiddenWhileDimmedComesBackInItsOwnColours) {
    Enter();
    MenuOf(w)->MenuGBClick();
    LessonOf(w)->SetMode(mNone);  // as a dialog run from the menu may switch the mode
    MenuOf(w)->MenuHide(false);
    Enter();
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Colors(), TStringGridColors{});
}

// With the menu open the grid shows through the layer; a press on it closes
// the menu and then acts as usual, the wheel alone is held back.
enum class DimmedInput { ResultsHeader, StatisticsHeader, Row, Wheel };

struct DimmedCase {
    const char* name;
    DimmedInput input;
};

class DimmedGridTest : public ResultsWindowTest, public ::testing::WithParamInterface<DimmedCase> {};

TEST_P(DimmedGridTest, APressClosesTheMenuAndActsTheWheelIsHeldBack) {
    const DimmedInput input = GetParam().input;
    StoreThree();
    for (int i = 0; i < 40; ++i)  // more rows than the grid shows
        Store({i % 3, "Химия/Соли", qPrintable(QStringLiteral("2025-04-01 10-%1-00").arg(i, 2, 10, QChar('0'))),
               9, 12, i % 12});
    Enter();
    if (input == DimmedInput::StatisticsHeader) emit Button(w, "ToolStatGB")->clicked();
    MenuOf(w)->MenuGBClick();
    ASSERT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());

    QWidget* target = nullptr;
    QPoint at;  // in the window
    if (input == DimmedInput::Row) {
        at = CellPoint(3, 3);
        target = Part<TStatGrid>(w, "StatSG")->viewport();
    } else {
        QWidget* header = Part<TStatGrid>(w, "StatSG")->horizontalHeader()->viewport();
        at = header->mapTo(&w, HeaderCentre(input == DimmedInput::Wheel ? 3 : 2));
        target = input == DimmedInput::Wheel ? Part<TStatGrid>(w, "StatSG")->viewport() : header;
        if (input == DimmedInput::Wheel) at = CellPoint(3, 5);
    }
    // the press lands where the mouse is: on the grid, not on the layer
    ASSERT_EQ(w.childAt(at), target);
    const QPoint p = target->mapFrom(&w, at);
    if (input == DimmedInput::Wheel) {
        QWheelEvent e(QPointF(p), QPointF(target->mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        EXPECT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());  // the menu stays open
        EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->verticalScrollBar()->value(), 0);
        MenuOf(w)->MenuHide(false);
        QApplication::sendEvent(target, &e);  // undimmed, the same wheel scrolls
        EXPECT_GT(Part<TStatGrid>(w, "StatSG")->verticalScrollBar()->value(), 0);
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, p);
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_EQ(MenuOf(w)->MenuPanel, nullptr);
    switch (input) {
        case DimmedInput::ResultsHeader:  // the first click on a column: descending
            EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 2);
            EXPECT_FALSE(ResultsOf(w)->Table.StatSortUp);
            EXPECT_EQ(Column(2).first(), QStringLiteral("7Б"));
            break;
        case DimmedInput::StatisticsHeader:  // grouped by quiz
            EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 2);
            EXPECT_EQ(Column(0).size(), 2);
            break;
        default:
            EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 3);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, DimmedGridTest,
                         ::testing::Values(DimmedCase{"ResultsHeader", DimmedInput::ResultsHeader},
                                           DimmedCase{"StatisticsHeader", DimmedInput::StatisticsHeader},
                                           DimmedCase{"Row", DimmedInput::Row},
                                           DimmedCase{"Wheel", DimmedInput::Wheel}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- header clicks ------------------------------------------------------------------

TEST_F(ResultsWindowTest, HeaderClicksFlipTheDirectionAndMoveTheTriangle) {
    StoreThree();
    Enter();
    EXPECT_EQ(Column(1), (QStringList{"Иванов; \"Ваня\"", "Петров Пётр", "Сидорова Анна"}));
    // header texts are bold, the rows' regular
    EXPECT_EQ(PaintedCell(2, 0), CellInFont(2, 0, true));
    EXPECT_NE(PaintedCell(2, 0), CellInFont(2, 0, false));
    EXPECT_EQ(PaintedCell(2, 2), CellInFont(2, 2, false));
    struct Click {
        int column;
        QStringList texts;  // of that column, top to bottom
        bool up;
    };
    const Click clicks[] = {
        {0, {"2025-03-03 11-15-00", "2025-03-02 10-00-00", "2025-03-01 09-30-00"}, false},
        {0, {"2025-03-01 09-30-00", "2025-03-02 10-00-00", "2025-03-03 11-15-00"}, true},
        {5, {"9 / 12", "3 / 5", "10 / 12"}, false},  // another column flips too
        {5, {"10 / 12", "3 / 5", "9 / 12"}, true},
    };
    for (const Click& c : clicks) {
        ClickHeader(c.column);
        EXPECT_EQ(ResultsOf(w)->Table.StatColumn, c.column);
        EXPECT_EQ(ResultsOf(w)->Table.StatSortUp, c.up);
        EXPECT_EQ(Column(c.column), c.texts);
        // the active header cell: select colour and a white triangle pointing
        // down (ascending) or up (descending)
        const QImage img = Part<TStatGrid>(w, "StatSG")->grab().toImage();
        const QRect h = Part<TStatGrid>(w, "StatSG")->CellRect(c.column, 0);
        EXPECT_EQ(img.pixel(h.left() + 14, h.bottom() - 2), Rgb(0xA4A400));
        EXPECT_EQ(img.pixel(h.left() + 8, h.top() + (c.up ? 6 : 12)), Rgb(0xFFFFFF));
        EXPECT_EQ(img.pixel(h.left() + 3, h.top() + (c.up ? 13 : 5)), Rgb(0xA4A400));
        const QRect other = Part<TStatGrid>(w, "StatSG")->CellRect(c.column == 0 ? 1 : 0, 0);
        EXPECT_EQ(img.pixel(other.right() - 3, other.center().y()), Rgb(0x808000));
    }
}

TEST_F(ResultsWindowTest, StatisticsRegroupOnTheirFirstThreeHeadersOnly) {
    StoreThree();
    Enter();
    emit Button(w, "ToolStatGB")->clicked();
    EXPECT_FALSE(Button(w, "ToolResultGB")->isHidden());
    EXPECT_TRUE(Button(w, "ToolStatGB")->isHidden());
    EXPECT_TRUE(Button(w, "ToolResultDeleteGB")->isHidden());
    EXPECT_EQ(Label(w, "StatL")->text(), "Статистика по результатам викторин");
    // groups come in the order the result files were listed
    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    EXPECT_EQ(sorted(Column(0)), (QStringList{"7А", "7Б"}));
    EXPECT_EQ(sorted(Column(2)), (QStringList{"Все", "Химия/Кислоты"}));
    ClickHeader(2);
    EXPECT_EQ(sorted(Column(2)), (QStringList{"Химия/Кислоты", "Химия/Соли"}));
    const QImage img = Part<TStatGrid>(w, "StatSG")->grab().toImage();
    const QRect h = Part<TStatGrid>(w, "StatSG")->CellRect(2, 0);
    EXPECT_EQ(img.pixel(h.left() + 4, h.top() + 9), Rgb(0xFFFFFF));  // pointing right
    ClickHeader(5);
    EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 2);
    emit Button(w, "ToolResultGB")->clicked();
    EXPECT_EQ(ResultsOf(w)->Table.StatMode, smResults);
    EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 1);
    EXPECT_FALSE(Button(w, "ToolResultDeleteGB")->isHidden());
}

// ---- delete ---------------------------------------------------------------------------

TEST_F(ResultsWindowTest, DeleteAsksAndRemovesOnlyOnYes) {
    StoreThree();
    Enter();
    ClickHeader(0);  // by date, descending
    ClickRow(2);     // 2025-03-02, Петров Пётр
    ASSERT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 2);
    const QString file = root.Path(QStringLiteral("student/2025-03-02 10-00-00.sv"));

    dlg.No();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, "Удалить результат викторины \"2025-03-02 10-00-00 Петров Пётр\"?");
    EXPECT_EQ(dlg.Calls[0].Buttons, (QStringList{"Да", "Нет"}));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ResultsOf(w)->Table.RowCount(), 4);

    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Column(0), (QStringList{"2025-03-03 11-15-00", "2025-03-01 09-30-00"}));  // order kept
    EXPECT_TRUE(QFile::exists(root.Path(QStringLiteral("student/2025-03-04 08-00-00.sv"))));

    // the last row deleted: the row above it is current, and the next delete takes that one
    ClickRow(2);
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(Column(0), (QStringList{"2025-03-03 11-15-00"}));
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 1);
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(ResultsOf(w)->Table.RowCount(), 1);
}

// The grid keeps the column and direction it was sorted by after a delete,
// whatever order the folder lists its files in.
TEST_F(ResultsWindowTest, DeleteKeepsTheSortByName) {
    w.Students().List = {{QStringLiteral("Борисов"), QStringLiteral("1"), QStringLiteral("7А")},
                         {QStringLiteral("Григорьев"), QStringLiteral("1"), QStringLiteral("7А")},
                         {QStringLiteral("Алексеев"), QStringLiteral("1"), QStringLiteral("7А")},
                         {QStringLiteral("Волков"), QStringLiteral("1"), QStringLiteral("7А")}};
    Store({0, "Химия/Кислоты", "2025-03-01 09-00-00", 5, 5, 5});
    Store({1, "Химия/Кислоты", "2025-03-02 09-00-00", 5, 5, 4});
    Store({2, "Химия/Кислоты", "2025-03-03 09-00-00", 5, 5, 3});
    Store({2, "Химия/Соли", "2025-03-04 09-00-00", 5, 5, 2});
    Store({3, "Химия/Соли", "2025-03-05 09-00-00", 5, 5, 1});
    Store({3, "Химия/Соли", "2025-03-06 09-00-00", 5, 5, 1});
    Enter();
    ClickHeader(0);  // by date, descending
    ClickHeader(1);  // by name, ascending
    ASSERT_TRUE(ResultsOf(w)->Table.StatSortUp);
    ASSERT_EQ(Column(1), (QStringList{"Алексеев", "Алексеев", "Борисов", "Волков", "Волков", "Григорьев"}));
    ClickRow(5);  // one of Волков's
    ASSERT_EQ(ResultsOf(w)->Table.Cell(1, Part<TStatGrid>(w, "StatSG")->Row()), QStringLiteral("Волков"));
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(Column(1), (QStringList{"Алексеев", "Алексеев", "Борисов", "Волков", "Григорьев"}));
    EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 1);
    EXPECT_TRUE(ResultsOf(w)->Table.StatSortUp);

    // The other direction, which is not the one the view starts with.
    ClickHeader(1);
    ClickRow(2);  // Волков's other result
    ASSERT_EQ(ResultsOf(w)->Table.Cell(1, Part<TStatGrid>(w, "StatSG")->Row()), QStringLiteral("Волков"));
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(Column(1), (QStringList{"Григорьев", "Борисов", "Алексеев", "Алексеев"}));
    EXPECT_FALSE(ResultsOf(w)->Table.StatSortUp);
}

TEST_F(ResultsWindowTest, DeleteDoesNothingWithoutARowOrInTheStatistics) {
    Enter();  // no results: the header row only
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 0);
    emit Button(w, "ToolResultDeleteGB")->clicked();
    StoreThree();
    Enter();
    ResultsOf(w)->ToolStatGBClick();
    ResultsOf(w)->ToolResultDeleteGBClick();
    EXPECT_TRUE(dlg.Calls.isEmpty());  // an unscripted question would fail the test too
}

// ---- results of the lab, live ------------------------------------------------------------

// Other programs of the lab write results while the teacher looks: they appear
// at the next look at the folder, without leaving the mode, and the view, its
// sort column and direction and the selected result stay.
TEST_F(ResultsWindowTest, ResultsWrittenElsewhereAppearWithSortAndSelectionKept) {
    StoreThree();
    Enter();
    EXPECT_TRUE(ResultsOf(w)->CheckTimer->isActive());
    EXPECT_EQ(ResultsOf(w)->CheckTimer->interval(), TResultsView::CheckIntervalMs);
    ClickHeader(0);  // by date, descending
    ClickRow(2);     // 2025-03-02, Петров Пётр
    ASSERT_EQ(ResultsOf(w)->Table.Cell(1, Part<TStatGrid>(w, "StatSG")->Row()), QStringLiteral("Петров Пётр"));

    Store({1, "Химия/Кислоты", "2025-03-05 12-00-00", 4, 5, 5});
    ResultsOf(w)->CheckResults();
    EXPECT_EQ(Column(0), (QStringList{"2025-03-05 12-00-00", "2025-03-03 11-15-00",
                                      "2025-03-02 10-00-00", "2025-03-01 09-30-00"}));
    EXPECT_EQ(ResultsOf(w)->Table.StatColumn, 0);
    EXPECT_FALSE(ResultsOf(w)->Table.StatSortUp);
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 3);  // the same result, one row lower
    EXPECT_EQ(ResultsOf(w)->Table.Cell(0, 3), QStringLiteral("2025-03-02 10-00-00"));

    // Deleted on another computer: gone. Another teacher's: never shown.
    ASSERT_TRUE(QFile::remove(root.Path(QStringLiteral("student/2025-03-03 11-15-00.sv"))));
    Store({0, "Физика/Сила", "2025-03-06 08-00-00", 5, 5, 5}, 0);
    ResultsOf(w)->CheckResults();
    EXPECT_EQ(Column(0),
              (QStringList{"2025-03-05 12-00-00", "2025-03-02 10-00-00", "2025-03-01 09-30-00"}));
    EXPECT_EQ(ResultsOf(w)->Table.Cell(0, Part<TStatGrid>(w, "StatSG")->Row()), QStringLiteral("2025-03-02 10-00-00"));

    // The statistics regroup and stay the statistics.
    emit Button(w, "ToolStatGB")->clicked();
    const int groups = ResultsOf(w)->Table.RowCount();
    Store({1, "Химия/Кислоты", "2025-03-07 12-00-00", 4, 5, 5});
    Store({2, "Химия/Соли", "2025-03-08 12-00-00", 4, 5, 5});
    ResultsOf(w)->CheckResults();
    EXPECT_EQ(ResultsOf(w)->Table.StatMode, smStatistion);
    EXPECT_EQ(ResultsOf(w)->Table.RowCount(), groups);

    // Leaving the mode ends the looking.
    LessonOf(w)->SetMode(mNone);
    EXPECT_FALSE(ResultsOf(w)->CheckTimer->isActive());
}

// A student registered on another computer is named at the next look, though
// no result file came meanwhile.
TEST_F(ResultsWindowTest, AStudentRegisteredElsewhereIsNamedAtTheNextLook) {
    w.Students().List.clear();
    root.Put("students", QStringLiteral("Петров Пётр\r\n1\r\n7А\r\n").toUtf8());
    w.Students().Load();
    Store({0, "Химия/Кислоты", "2025-03-02 10-00-00", 12, 12, 10});
    Store({1, "Химия/Соли", "2025-03-03 11-15-00", 20, 12, 9});
    Enter();
    ClickHeader(0);  // by date, descending
    ASSERT_EQ(Column(1), (QStringList{"", "Петров Пётр"}));
    TStudents elsewhere;
    elsewhere.Load();
    ASSERT_TRUE(elsewhere.AddAndSave(QStringLiteral("Сидорова Анна"), "2", QStringLiteral("7Б")));
    ResultsOf(w)->CheckResults();
    EXPECT_EQ(Column(1), (QStringList{"Сидорова Анна", "Петров Пётр"}));
}

// A live look keeps the place the teacher scrolled to, away from the selected row.
TEST_F(ResultsWindowTest, ALiveLookKeepsTheScrollPosition) {
    for (int i = 0; i < 60; ++i) {
        const QByteArray end = QStringLiteral("2025-03-01 10-%1-00").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        Store({i % 3, "Химия/Кислоты", end.constData(), 5, 5, 5});
    }
    Enter();
    ClickHeader(0);  // by date, descending
    ClickRow(1);
    QScrollBar* bar = Part<TStatGrid>(w, "StatSG")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() - 2);
    const int scrolled = bar->value();
    // The newest comes first: the selected result moves a row down, out of sight.
    Store({1, "Химия/Соли", "2025-03-05 12-00-00", 4, 5, 5});
    ResultsOf(w)->CheckResults();
    EXPECT_EQ(ResultsOf(w)->Table.RowCount(), 62);
    EXPECT_EQ(Part<TStatGrid>(w, "StatSG")->Row(), 2);
    EXPECT_EQ(bar->value(), scrolled);
}

// F5 reads every result again at once, also one changed in place, which the
// look at the folder leaves as it was read.
TEST_F(ResultsWindowTest, F5ReadsEveryResultAgain) {
    StoreThree();
    Enter();
    Store({1, "Химия/Кислоты", "2025-03-01 09-30-00", 7, 5, 4});  // same file, 4 right now
    ResultsOf(w)->CheckResults();
    EXPECT_TRUE(Column(5).contains(QStringLiteral("3 / 5")));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(Column(5).contains(QStringLiteral("4 / 5")));
    EXPECT_FALSE(Column(5).contains(QStringLiteral("3 / 5")));
}

// ---- CSV ------------------------------------------------------------------------------

TEST_F(ResultsWindowTest, SaveButtonWritesTheGridAsCsvAndReports) {
    StoreThree();
    Enter();
    const QString ok = dir.filePath(QStringLiteral("итог.csv"));
    // a folder in the path is a file: nothing can be written there
    QFile blocker(dir.filePath(QStringLiteral("файл")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = dir.filePath(QStringLiteral("файл/итог.csv"));
    struct Case {
        std::optional<QString> answer;
        bool written;
        QString message;  // empty: none
    };
    const Case cases[] = {
        {ok, true, QStringLiteral("Файл \"итог.csv\" сохранен.")},
        {std::nullopt, false, QString()},
        {unwritable, false, QStringLiteral("итог.csv")},  // a failure naming the file
    };
    for (const Case& c : cases) {
        QFile::remove(ok);
        dlg.Messages.clear();
        dlg.FileAnswers.push_back(c.answer);
        emit Button(w, "ToolSaveGB")->clicked();
        EXPECT_EQ(dlg.FileProposals.last(), "Результаты викторин_Иванова");
        EXPECT_EQ(dlg.FileFilters.last(), "Файл таблицы CSV|*.csv|Книга Excel|*.xlsx");
        EXPECT_EQ(QFile::exists(ok), c.written);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dlg.Messages.isEmpty());
        } else {
            ASSERT_EQ(dlg.Messages.size(), 1);
            EXPECT_TRUE(dlg.Messages[0].contains(c.message)) << dlg.Messages[0].toStdString();
            if (!c.written) {
                EXPECT_FALSE(dlg.Messages[0].contains(QStringLiteral("сохранен")));
            }
        }
    }
    // the written file, as the grid showed it
    dlg.FileAnswers.push_back(ok);
    emit Button(w, "ToolSaveGB")->clicked();
    QFile f(ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(QString::fromUtf8(bytes),
              QStringLiteral("Дата прохождения;ФИО ученика;Класс;Подгруппа;Наименование викторины;"
                             "Количество правильных ответов;Время прохождения, мин\r\n"
                             "2025-03-03 11-15-00;\"Иванов; \"\"Ваня\"\"\";7А;1;Химия/Соли;9 / 12;20\r\n"
                             "2025-03-02 10-00-00;Петров Пётр;7А;1;Химия/Кислоты;10 / 12;12\r\n"
                             "2025-03-01 09-30-00;Сидорова Анна;7Б;2;Химия/Кислоты;3 / 5;7\r\n"));

    // the statistics view proposes its own name
    emit Button(w, "ToolStatGB")->clicked();
    dlg.FileAnswers.push_back(std::nullopt);
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dlg.FileProposals.last(), "Статистика по результатам викторин_Иванова");
}

// The same button writes a workbook when one is chosen: the grid as shown,
// in the order shown.
TEST_F(ResultsWindowTest, SaveButtonWritesAWorkbookWhenOneIsChosen) {
    StoreThree();
    Enter();
    ClickHeader(0);  // by date, descending
    const QString file = dir.filePath(QStringLiteral("итог.xlsx"));
    dlg.FileAnswers.push_back(file);
    emit Button(w, "ToolSaveGB")->clicked();
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_EQ(dlg.Messages[0], QStringLiteral("Файл \"итог.xlsx\" сохранен."));
    const QJsonObject book = ReadXlsxBack(file);
    const QJsonArray rows = book["rows"].toArray();
    const QList<QStringList> grid = ResultsOf(w)->Table.GridRows();
    ASSERT_EQ(rows.size(), 4);
    ASSERT_EQ(grid.size(), 4);
    for (int r = 0; r < 4; ++r) {
        const QJsonArray row = rows[r].toArray();
        EXPECT_EQ(row[1].toObject()["value"].toString(), grid[r][1]);
        if (r == 0) continue;
        EXPECT_EQ(row[0].toObject()["value"].toString(),
                  QDateTime::fromString(grid[r][0], QStringLiteral("yyyy-MM-dd hh-mm-ss"))
                      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        EXPECT_EQ(row[6].toObject()["value"].toDouble(), grid[r][6].toDouble());
    }
}

// ---- printing --------------------------------------------------------------------------

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ResultsWindowTest, AGridTallerThanAPagePrintsOnSeveralPagesWithTheHeaderOnce) {
    for (int i = 0; i < 150; ++i)
        Store({i % 3, "Химия/Кислоты",
               QStringLiteral("2025-04-%1 10-%2-00").arg(1 + i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))
                   .toUtf8().constData(),
               10, 12, i % 13});
    Enter();
    ASSERT_EQ(ResultsOf(w)->Table.RowCount(), 151);
    const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
    bool asked = false;
    dlg.PrintToPdf(pdf);
    dlg.OnPrint = [&asked, print = dlg.OnPrint](QPrinter* p) {
        asked = true;
        return print(p);
    };
    emit Button(w, "ToolPrintGB")->clicked();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler tools are not installed";
    const QString info = RunTool(pdfinfo, {pdf});
    ASSERT_TRUE(info.contains(QStringLiteral("Pages:"))) << info.toStdString();
    const int pages = info.section(QStringLiteral("Pages:"), 1).trimmed().section(QLatin1Char('\n'), 0, 0).toInt();
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(info.contains(QStringLiteral("landscape")) || info.contains(QStringLiteral("842 x 595")))
        << info.toStdString();
    // the title and the header row on the first page only; every row printed once
    const QString text = RunTool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pageTexts = text.split(QChar('\f'));
    ASSERT_GE(pageTexts.size(), pages);
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("Результаты викторин")));
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("ФИО ученика")));
    for (int p = 1; p < pages; ++p) {
        EXPECT_FALSE(pageTexts[p].contains(QStringLiteral("ФИО ученика"))) << p;
        EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("Химия/Кислоты"))) << p;
    }
    EXPECT_EQ(text.count(QStringLiteral("2025-04-")), 150);

    const QString shots = qEnvironmentVariable("LEKTAVIA_RESULTS_PRINT_PNG");
    if (!shots.isEmpty()) {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        QDir().mkpath(shots);
        RunTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                       shots + QStringLiteral("/print")});
    }
}

TEST_F(ResultsWindowTest, CancelledPrintDialogPrintsNothing) {
    StoreThree();
    Enter();
    dlg.OnPrint = [](QPrinter*) { return false; };
    emit Button(w, "ToolPrintGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

}  // namespace
