// The results view on a plain window with its tool column and a lesson, the
// window's side played by the fixture: result files in a temporary storage
// root, the scripted dialog kit, offscreen painting.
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
#include <QTest>
#include <QTimer>

#include "RunTool.h"
#include "PartsByName.h"
#include "ResultsRig.h"
#include "ScriptedDialogs.h"
#include "StoredResults.h"
#include "TempRoot.h"
#include "XlsxReader.h"
#include "controls/Colors.h"
#include "controls/MenuLayer.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "quiz/ResultsView.h"
#include "quiz/StatGrid.h"
#include "session/Lesson.h"

namespace {

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

// A teacher with id 1 (the registry's second entry) and three students; the
// teacher with id 0 owns one result that must never show.
class ResultsViewTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    TResultsRig rig;
    QWidget& w = rig.Window;
    QTemporaryDir dir;

    void SetUp() override {
        w.show();
        RegisterResultsPeople(rig.Lesson);
    }

    void Store(const TStoredResult& s, int teacher = 1) { StoreResult(root, s, teacher); }
    void StoreThree() { StoreThreeResults(root); }
    void Enter() { rig.Lesson.SetMode(mTeacherVictorinaStat); }

    QStringList Column(int c) const {
        QStringList out;
        for (int r = 1; r < rig.View->Table.RowCount(); ++r) out << rig.View->Table.Cell(c, r);
        return out;
    }
    TStatGrid* Grid() const { return Part<TStatGrid>(w, "StatSG"); }
    QPoint HeaderCentre(int column) const {
        QHeaderView* h = Grid()->horizontalHeader();
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }
    void ClickHeader(int column) {
        QTest::mouseClick(Grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderCentre(column));
    }
    void ClickRow(int row) {
        const QRect r = Grid()->visualRect(Grid()->model()->index(row - 1, 3));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Cell (column, row) as the grid paints it, inside its grid lines (the
    // line right of and below it left out).
    QImage PaintedCell(int column, int row) const {
        QImage img(Grid()->CellRect(column, row).size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        Grid()->StatSGDrawCell(p, column, row, img.rect());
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
        QFont f = Grid()->font();
        f.setBold(bold);
        p.setFont(f);
        p.setPen(ToQColor(Grid()->Colors().SGFontColor));
        p.drawText(2, 2 + p.fontMetrics().ascent(), rig.View->Table.Cell(column, row));
        p.end();
        return img;
    }
};

// ---- header clicks ------------------------------------------------------------------

TEST_F(ResultsViewTest, HeaderClicksFlipTheDirectionAndMoveTheTriangle) {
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
        EXPECT_EQ(rig.View->Table.StatColumn, c.column);
        EXPECT_EQ(rig.View->Table.StatSortUp, c.up);
        EXPECT_EQ(Column(c.column), c.texts);
        // the active header cell: select colour and a white triangle pointing
        // down (ascending) or up (descending)
        const QImage img = Grid()->grab().toImage();
        const QRect h = Grid()->CellRect(c.column, 0);
        EXPECT_EQ(img.pixel(h.left() + 14, h.bottom() - 2), Rgb(0xA4A400));
        EXPECT_EQ(img.pixel(h.left() + 8, h.top() + (c.up ? 6 : 12)), Rgb(0xFFFFFF));
        EXPECT_EQ(img.pixel(h.left() + 3, h.top() + (c.up ? 13 : 5)), Rgb(0xA4A400));
        const QRect other = Grid()->CellRect(c.column == 0 ? 1 : 0, 0);
        EXPECT_EQ(img.pixel(other.right() - 3, other.center().y()), Rgb(0x808000));
    }
}

TEST_F(ResultsViewTest, StatisticsRegroupOnTheirFirstThreeHeadersOnly) {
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
    const QImage img = Grid()->grab().toImage();
    const QRect h = Grid()->CellRect(2, 0);
    EXPECT_EQ(img.pixel(h.left() + 4, h.top() + 9), Rgb(0xFFFFFF));  // pointing right
    ClickHeader(5);
    EXPECT_EQ(rig.View->Table.StatColumn, 2);
    emit Button(w, "ToolResultGB")->clicked();
    EXPECT_EQ(rig.View->Table.StatMode, smResults);
    EXPECT_EQ(rig.View->Table.StatColumn, 1);
    EXPECT_FALSE(Button(w, "ToolResultDeleteGB")->isHidden());
}

// ---- delete ---------------------------------------------------------------------------

TEST_F(ResultsViewTest, DeleteAsksAndRemovesOnlyOnYes) {
    StoreThree();
    Enter();
    ClickHeader(0);  // by date, descending
    ClickRow(2);     // 2025-03-02, Петров Пётр
    ASSERT_EQ(Grid()->Row(), 2);
    const QString file = root.Path(QStringLiteral("student/2025-03-02 10-00-00.sv"));

    dlg.No();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, "Удалить результат викторины \"2025-03-02 10-00-00 Петров Пётр\"?");
    EXPECT_EQ(dlg.Calls[0].Buttons, (QStringList{"Да", "Нет"}));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(rig.View->Table.RowCount(), 4);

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
    EXPECT_EQ(Grid()->Row(), 1);
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(rig.View->Table.RowCount(), 1);
}

// The grid keeps the column and direction it was sorted by after a delete,
// whatever order the folder lists its files in.
TEST_F(ResultsViewTest, DeleteKeepsTheSortByName) {
    rig.Lesson.Students().List = {{QStringLiteral("Борисов"), QStringLiteral("1"), QStringLiteral("7А")},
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
    ASSERT_TRUE(rig.View->Table.StatSortUp);
    ASSERT_EQ(Column(1), (QStringList{"Алексеев", "Алексеев", "Борисов", "Волков", "Волков", "Григорьев"}));
    ClickRow(5);  // one of Волков's
    ASSERT_EQ(rig.View->Table.Cell(1, Grid()->Row()), QStringLiteral("Волков"));
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(Column(1), (QStringList{"Алексеев", "Алексеев", "Борисов", "Волков", "Григорьев"}));
    EXPECT_EQ(rig.View->Table.StatColumn, 1);
    EXPECT_TRUE(rig.View->Table.StatSortUp);

    // The other direction, which is not the one the view starts with.
    ClickHeader(1);
    ClickRow(2);  // Волков's other result
    ASSERT_EQ(rig.View->Table.Cell(1, Grid()->Row()), QStringLiteral("Волков"));
    dlg.Yes();
    emit Button(w, "ToolResultDeleteGB")->clicked();
    EXPECT_EQ(Column(1), (QStringList{"Григорьев", "Борисов", "Алексеев", "Алексеев"}));
    EXPECT_FALSE(rig.View->Table.StatSortUp);
}

TEST_F(ResultsViewTest, DeleteDoesNothingWithoutARowOrInTheStatistics) {
    Enter();  // no results: the header row only
    EXPECT_EQ(Grid()->Row(), 0);
    emit Button(w, "ToolResultDeleteGB")->clicked();
    StoreThree();
    Enter();
    rig.View->ToolStatGBClick();
    rig.View->ToolResultDeleteGBClick();
    EXPECT_TRUE(dlg.Calls.isEmpty());  // an unscripted question would fail the test too
}

// ---- results of the lab, live ------------------------------------------------------------

// Other programs of the lab write results while the teacher looks: they appear
// at the next look at the folder, without leaving the mode, and the view, its
// sort column and direction and the selected result stay.
TEST_F(ResultsViewTest, ResultsWrittenElsewhereAppearWithSortAndSelectionKept) {
    StoreThree();
    Enter();
    EXPECT_TRUE(rig.View->CheckTimer->isActive());
    EXPECT_EQ(rig.View->CheckTimer->interval(), TResultsView::CheckIntervalMs);
    ClickHeader(0);  // by date, descending
    ClickRow(2);     // 2025-03-02, Петров Пётр
    ASSERT_EQ(rig.View->Table.Cell(1, Grid()->Row()), QStringLiteral("Петров Пётр"));

    Store({1, "Химия/Кислоты", "2025-03-05 12-00-00", 4, 5, 5});
    rig.View->CheckResults();
    EXPECT_EQ(Column(0), (QStringList{"2025-03-05 12-00-00", "2025-03-03 11-15-00",
                                      "2025-03-02 10-00-00", "2025-03-01 09-30-00"}));
    EXPECT_EQ(rig.View->Table.StatColumn, 0);
    EXPECT_FALSE(rig.View->Table.StatSortUp);
    EXPECT_EQ(Grid()->Row(), 3);  // the same result, one row lower
    EXPECT_EQ(rig.View->Table.Cell(0, 3), QStringLiteral("2025-03-02 10-00-00"));

    // Deleted on another computer: gone. Another teacher's: never shown.
    ASSERT_TRUE(QFile::remove(root.Path(QStringLiteral("student/2025-03-03 11-15-00.sv"))));
    Store({0, "Физика/Сила", "2025-03-06 08-00-00", 5, 5, 5}, 0);
    rig.View->CheckResults();
    EXPECT_EQ(Column(0),
              (QStringList{"2025-03-05 12-00-00", "2025-03-02 10-00-00", "2025-03-01 09-30-00"}));
    EXPECT_EQ(rig.View->Table.Cell(0, Grid()->Row()), QStringLiteral("2025-03-02 10-00-00"));

    // The statistics regroup and stay the statistics.
    emit Button(w, "ToolStatGB")->clicked();
    const int groups = rig.View->Table.RowCount();
    Store({1, "Химия/Кислоты", "2025-03-07 12-00-00", 4, 5, 5});
    Store({2, "Химия/Соли", "2025-03-08 12-00-00", 4, 5, 5});
    rig.View->CheckResults();
    EXPECT_EQ(rig.View->Table.StatMode, smStatistion);
    EXPECT_EQ(rig.View->Table.RowCount(), groups);

    // Leaving the mode ends the looking.
    rig.Lesson.SetMode(mNone);
    EXPECT_FALSE(rig.View->CheckTimer->isActive());
}

// A student registered on another computer is named at the next look, though
// no result file came meanwhile.
TEST_F(ResultsViewTest, AStudentRegisteredElsewhereIsNamedAtTheNextLook) {
    rig.Lesson.Students().List.clear();
    root.Put("students", QStringLiteral("Петров Пётр\r\n1\r\n7А\r\n").toUtf8());
    rig.Lesson.Students().Load();
    Store({0, "Химия/Кислоты", "2025-03-02 10-00-00", 12, 12, 10});
    Store({1, "Химия/Соли", "2025-03-03 11-15-00", 20, 12, 9});
    Enter();
    ClickHeader(0);  // by date, descending
    ASSERT_EQ(Column(1), (QStringList{"", "Петров Пётр"}));
    TStudents elsewhere;
    elsewhere.Load();
    ASSERT_TRUE(elsewhere.AddAndSave(QStringLiteral("Сидорова Анна"), "2", QStringLiteral("7Б")));
    rig.View->CheckResults();
    EXPECT_EQ(Column(1), (QStringList{"Сидорова Анна", "Петров Пётр"}));
}

// A live look keeps the place the teacher scrolled to, away from the selected row.
TEST_F(ResultsViewTest, ALiveLookKeepsTheScrollPosition) {
    for (int i = 0; i < 60; ++i) {
        const QByteArray end = QStringLiteral("2025-03-01 10-%1-00").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        Store({i % 3, "Химия/Кислоты", end.constData(), 5, 5, 5});
    }
    Enter();
    ClickHeader(0);  // by date, descending
    ClickRow(1);
    QScrollBar* bar = Grid()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() - 2);
    const int scrolled = bar->value();
    // The newest comes first: the selected result moves a row down, out of sight.
    Store({1, "Химия/Соли", "2025-03-05 12-00-00", 4, 5, 5});
    rig.View->CheckResults();
    EXPECT_EQ(rig.View->Table.RowCount(), 62);
    EXPECT_EQ(Grid()->Row(), 2);
    EXPECT_EQ(bar->value(), scrolled);
}

// F5 reads every result again at once, also one changed in place, which the
// look at the folder leaves as it was read.
TEST_F(ResultsViewTest, F5ReadsEveryResultAgain) {
    StoreThree();
    Enter();
    Store({1, "Химия/Кислоты", "2025-03-01 09-30-00", 7, 5, 4});  // same file, 4 right now
    rig.View->CheckResults();
    EXPECT_TRUE(Column(5).contains(QStringLiteral("3 / 5")));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(Column(5).contains(QStringLiteral("4 / 5")));
    EXPECT_FALSE(Column(5).contains(QStringLiteral("3 / 5")));
}

// ---- CSV ------------------------------------------------------------------------------

TEST_F(ResultsViewTest, SaveButtonWritesTheGridAsCsvAndReports) {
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
TEST_F(ResultsViewTest, SaveButtonWritesAWorkbookWhenOneIsChosen) {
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
    const QList<QStringList> grid = rig.View->Table.GridRows();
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

TEST_F(ResultsViewTest, AGridTallerThanAPagePrintsOnSeveralPagesWithTheHeaderOnce) {
    for (int i = 0; i < 150; ++i)
        Store({i % 3, "Химия/Кислоты",
               QStringLiteral("2025-04-%1 10-%2-00").arg(1 + i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))
                   .toUtf8().constData(),
               10, 12, i % 13});
    Enter();
    ASSERT_EQ(rig.View->Table.RowCount(), 151);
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

TEST_F(ResultsViewTest, CancelledPrintDialogPrintsNothing) {
    StoreThree();
    Enter();
    dlg.OnPrint = [](QPrinter*) { return false; };
    emit Button(w, "ToolPrintGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

}  // namespace
