#include <gtest/gtest.h>

#include <QBarSet>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include "RecordingDimmer.h"
#include "SampleGraph.h"
#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "attachments/ChartBox.h"
#include "attachments/GraphChart.h"
#include "attachments/GraphConstructorU.h"
#include "storage/StorageError.h"

namespace {

const QLocale RussianLocale(QLocale::Russian, QLocale::Russia);

// The chart box on a plain window, with slide files in a temporary folder.
class ChartBoxTest : public ::testing::Test {
protected:
    ScopedDialogs dlg;
    QTemporaryDir dir;
    QWidget window;
    TChartBox box{&window};
    const TGraph& table = box.Table();

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window.resize(1280, 700);
        window.show();
        box.SetNumberLocale(RussianLocale);
    }
    // The slide file name (without ".g") of a stored table.
    QString Stored(const QString& name, const TGraph& g) {
        const QString file = dir.filePath(name);
        g.SaveToFile(file + QStringLiteral(".g"));
        return file;
    }
    // The table g on screen, as the slide it was stored with shows it.
    void Showing(const TGraph& g) { box.ShowTable(Stored(QStringLiteral("Прошлый"), g), QStringLiteral("Прошлый")); }
    // A stored table whose colour line is no colour: the cells are read, then
    // the reading fails.
    QString Garbled(const QString& name) {
        const QString file = Stored(name, ThreeSeriesGraph());
        EXPECT_TRUE(SpoilLastColour(file + QStringLiteral(".g")));
        return file;
    }
    TGraphChart* FoundChart() const { return window.findChild<TGraphChart*>(); }
};

const QList<TChartCategory> ThreeSeriesCategories{{0, QStringLiteral("Январь")},
                                                  {1, QStringLiteral("Февраль")},
                                                  {3, QStringLiteral("Апрель")},
                                                  {4, QStringLiteral("Май и начало летнего сезона")}};

// The table of the slide shown replaces the one before it, whatever it was.
TEST_F(ChartBoxTest, ShowTableReadsTheSlideTableAndDrawsIt) {
    struct Case {
        const char* name;
        QString slideFile;
        TGraph expected;
        QList<TChartCategory> categories;
    };
    const Case cases[] = {
        {"stored table", Stored(QStringLiteral("Успеваемость"), ThreeSeriesGraph()), ThreeSeriesGraph(),
         ThreeSeriesCategories},
        {"slide without a table file", dir.filePath(QStringLiteral("Без таблицы")), TGraph(), {}},
        {"slide not stored yet", QString(), TGraph(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraph last = ThreeSeriesGraph();
        last.Data[2][1] = QStringLiteral("остаток прошлой таблицы");
        Showing(last);
        box.ShowTable(c.slideFile, QStringLiteral("Слайд"));
        EXPECT_EQ(table.Data, c.expected.Data);
        EXPECT_EQ(table.ColorLine2, c.expected.ColorLine2);
        EXPECT_EQ(box.Categories(), c.categories);
        EXPECT_TRUE(dlg.Messages.isEmpty());
    }
    // the stored table once more: drawn in its colours
    box.ShowTable(cases[0].slideFile, QStringLiteral("Слайд"));
    EXPECT_EQ(box.Chart()->BarValue(1, 0), 12.5);
    EXPECT_EQ(box.Chart()->BarValue(3, 4), 13.5);
    EXPECT_EQ(box.Chart()->BarValue(2, 2), std::nullopt);  // no label: no bar
    EXPECT_EQ(box.SeriesColor(2), 0x00A5FFu);
    EXPECT_EQ(box.SeriesColor(3), 0x4040E0u);
}

// A failure is said once while the same failure stays on screen (the window
// draws a shown slide again on every resize), and again once it changed.
TEST_F(ChartBoxTest, BadTableIsSaidOnceWhileItStaysOnScreen) {
    TGraph badValue = ThreeSeriesGraph();
    badValue.Data[2][3] = QStringLiteral("много");  // series 1, second category
    const QString good = Stored(QStringLiteral("Успеваемость"), ThreeSeriesGraph());
    const QString bad = Stored(QStringLiteral("Сломанный"), badValue);
    const QString garbled = Garbled(QStringLiteral("Испорченный"));
    TGraph both = badValue;
    const QString bothBad = Stored(QStringLiteral("Дважды"), both);
    {
        QFile f(bothBad + QStringLiteral(".g"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const int at = bytes.lastIndexOf("\r\n", bytes.size() - 3);
        bytes = bytes.left(at + 2) + "не цвет\r\n";
        f.resize(0);
        f.write(bytes);
    }

    struct Step {
        const char* name;
        QString slideFile;
        QString slideName;
        QStringList said;  // what the new message contains; empty: no message
    };
    const Step steps[] = {
        {"unreadable table", garbled, QStringLiteral("Испорченный"), {garbled + QStringLiteral(".g")}},
        {"the same, redrawn", garbled, QStringLiteral("Испорченный"), {}},
        {"a value that does not convert", bad, QStringLiteral("Сломанный"),
         {QStringLiteral("\"Сломанный\""), QStringLiteral("много")}},
        {"the same, redrawn", bad, QStringLiteral("Сломанный"), {}},
        {"a good slide in between", good, QStringLiteral("Успеваемость"), {}},
        {"the bad one again", bad, QStringLiteral("Сломанный"), {QStringLiteral("много")}},
        {"both at once, in one message", bothBad, QStringLiteral("Дважды"),
         {bothBad + QStringLiteral(".g"), QStringLiteral("\"Дважды\""), QStringLiteral("\n")}},
        {"the same, redrawn", bothBad, QStringLiteral("Дважды"), {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        dlg.Messages.clear();
        box.ShowTable(s.slideFile, s.slideName);
        if (s.said.isEmpty()) {
            EXPECT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(dlg.Messages.size(), 1);
        for (const QString& part : s.said)
            EXPECT_TRUE(dlg.Messages[0].contains(part)) << dlg.Messages[0].toStdString();
    }

    // what was read of an unreadable table is shown
    box.ShowTable(garbled, QStringLiteral("Испорченный"));
    EXPECT_EQ(box.Categories(), ThreeSeriesCategories);
    // drawing stopped at the bad value: the first bar stays, nothing after it
    box.ShowTable(bad, QStringLiteral("Сломанный"));
    EXPECT_EQ(box.Chart()->BarValue(1, 0), 12.5);
    EXPECT_EQ(box.Chart()->BarValue(1, 1), std::nullopt);
    EXPECT_EQ(box.Chart()->BarSet(2), nullptr);
}

// DrawGraph shares the once-only memory with ShowTable.
TEST_F(ChartBoxTest, DrawGraphSaysABadValueOnce) {
    TGraph badValue = ThreeSeriesGraph();
    badValue.Data[3][2] = QStringLiteral("x");
    EXPECT_FALSE(box.DrawGraph(badValue, QStringLiteral("Вопрос 2.1")));
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("\"Вопрос 2.1\""))) << dlg.Messages[0].toStdString();
    EXPECT_FALSE(box.DrawGraph(badValue, QStringLiteral("Вопрос 2.1")));
    EXPECT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(box.DrawGraph(ThreeSeriesGraph(), QStringLiteral("Вопрос 2.2")));
    EXPECT_EQ(dlg.Messages.size(), 1);
    EXPECT_FALSE(box.DrawGraph(badValue, QStringLiteral("Вопрос 2.1")));
    EXPECT_EQ(dlg.Messages.size(), 2);
}

TEST_F(ChartBoxTest, SaveTableWritesWhatShowTableReadsBack) {
    const QString file = dir.filePath(QStringLiteral("Новый"));
    TGraph shown = ThreeSeriesGraph();
    shown.ColorLine3 = 0x123456;
    Showing(shown);
    box.SaveTable(file);
    const TGraph written = table;
    box.ShowTable(QString(), QStringLiteral("Новый"));  // no table on screen
    ASSERT_NE(table.Data, written.Data);
    box.ShowTable(file, QStringLiteral("Новый"));
    EXPECT_EQ(table.Data, written.Data);
    EXPECT_EQ(table.ColorLine3, 0x123456u);
    EXPECT_EQ(box.SeriesColor(3), 0x123456u);

    // a folder that cannot be made (a file stands in its place): the error
    // names the file, the table stays
    QFile blocker(dir.filePath(QStringLiteral("файл")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = dir.filePath(QStringLiteral("файл/Новый"));
    try {
        box.SaveTable(unwritable);
        ADD_FAILURE() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_TRUE(e.FileName().startsWith(unwritable)) << e.FileName().toStdString();
    }
    EXPECT_EQ(table.Data, written.Data);
}

TEST_F(ChartBoxTest, WritePictureWritesTheChartAsShownAsAJpeg) {
    box.SetGeometry(QRect(100, 60, 900, 500));
    box.SetVisible(true);
    box.ShowTable(Stored(QStringLiteral("Успеваемость"), ThreeSeriesGraph()), QStringLiteral("Успеваемость"));
    const QString fn = dir.filePath(QStringLiteral("График.jpg"));
    box.WritePicture(fn);
    QImageReader reader(fn);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.read().size(), QSize(900, 500));

    const QString bad = dir.filePath(QStringLiteral("нет/такой/папки.jpg"));
    try {
        box.WritePicture(bad);
        ADD_FAILURE() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), bad);
    }
    EXPECT_FALSE(QFile::exists(bad));
}

// Most lessons show no chart: nothing but showing or using it makes it.
TEST_F(ChartBoxTest, ChartIsMadeOnlyWhenShownOrUsed) {
    QList<TGraphChart*> made;
    QObject::connect(&box, &TChartBox::ChartMade, [&](TGraphChart* c) { made << c; });
    box.SetVisible(false);
    box.Lower();
    box.Shadow(true);
    box.Shadow(false);
    const TRecordingDimmer undimmed;
    box.SetDimmer(&undimmed);
    box.SetNumberLocale(RussianLocale);
    EXPECT_FALSE(box.Made());
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(FoundChart(), nullptr);
    EXPECT_TRUE(made.isEmpty());

    box.SetVisible(true);
    ASSERT_TRUE(box.Made());
    TGraphChart* chart = FoundChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(box.Chart(), chart);
    EXPECT_EQ(chart->objectName(), QStringLiteral("GraphC"));
    EXPECT_EQ(chart->parentWidget(), &window);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(made, QList<TGraphChart*>{chart});

    box.Shadow(true);
    EXPECT_TRUE(chart->Shaded());
    box.Shadow(false);
    EXPECT_FALSE(chart->Shaded());
    box.SetVisible(false);
    EXPECT_FALSE(box.Visible());
    box.Constructor();
    EXPECT_EQ(made.size(), 1);  // once
    EXPECT_EQ(window.findChildren<TGraphChart*>().size(), 1);
}

TEST_F(ChartBoxTest, ChartIsMadeHiddenAndBehindItsNeighbours) {
    auto* caption = new QWidget(&window);
    caption->show();
    TGraphChart* chart = box.Chart();
    EXPECT_TRUE(chart->isHidden());
    EXPECT_EQ(window.children().indexOf(chart), 0);  // lowest of the window's children
    caption->raise();
    chart->raise();
    box.Lower();
    EXPECT_LT(window.children().indexOf(chart), window.children().indexOf(caption));
}

// What the box is told before the chart or its constructor exists reaches
// them when they are made, and what it is told afterwards reaches them too.
TEST_F(ChartBoxTest, NumberFormatAndShadowQueryReachChartsMadeLater) {
    struct Case {
        const char* name;
        bool tellFirst;
    };
    for (const Case& c : {Case{"told before made", true}, Case{"told after made", false}}) {
        SCOPED_TRACE(c.name);
        QWidget w;
        TChartBox b(&w);
        TRecordingDimmer dimmer;
        dimmer.On = true;
        const auto tell = [&] {
            b.SetNumberLocale(RussianLocale);
            b.SetDimmer(&dimmer);
        };
        if (c.tellFirst) tell();
        b.Chart();
        b.Constructor();
        if (!c.tellFirst) tell();
        EXPECT_EQ(b.Chart()->NumberLocale(), RussianLocale);
        b.Chart()->GraphCMouseMove();
        EXPECT_EQ(b.Chart()->viewport()->cursor().shape(), Qt::ArrowCursor);
        dimmer.On = false;
        b.Chart()->GraphCMouseMove();
        EXPECT_EQ(b.Chart()->viewport()->cursor().shape(), Qt::PointingHandCursor);
        // the constructor cleans a typed value into the number format
        TGraphConstructorF* form = b.Constructor();
        EXPECT_EQ(form->parentWidget(), &w);
        form->FormShow();
        form->SetCell(0, 1, QStringLiteral("Январь"));
        form->SetCell(1, 0, QStringLiteral("5 «А»"));
        form->SetCell(1, 1, QStringLiteral("12.5"));
        form->OKGBClick();
        EXPECT_EQ(b.Table().Data[2][2], QStringLiteral("12,5"));
        EXPECT_EQ(b.Chart()->BarValue(1, 0), 12.5);
    }
}

// The graph tool button: the constructor over the dimmed window edits the
// table on screen and redraws the chart; the file is left to the save.
TEST_F(ChartBoxTest, ConstructorEditsTheTableOnScreen) {
    const QString file = Stored(QStringLiteral("Успеваемость"), ThreeSeriesGraph());
    box.ShowTable(file, QStringLiteral("Успеваемость"));
    QFile f(file + QStringLiteral(".g"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    struct Case {
        const char* name;
        bool ok;
        QString cell;  // the table's cell afterwards
    };
    const Case cases[] = {{"cancelled", false, QStringLiteral("12,5")}, {"OK", true, QStringLiteral("3")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.Forms.clear();
        dlg.OnModalForm = [&](QDialog* d) {
            auto* form = qobject_cast<TGraphConstructorF*>(d);
            if (!form) return int(mrCancel);
            form->FormShow();
            form->SetCell(1, 1, QStringLiteral("3"));
            c.ok ? form->OKGBClick() : form->CancelGBClick();
            return form->result();
        };
        box.ShowConstructor();
        ASSERT_EQ(dlg.Forms.size(), 1);
        EXPECT_EQ(dlg.Forms[0], box.Constructor());
        EXPECT_EQ(table.Data[2][2], c.cell);
        EXPECT_EQ(box.Chart()->BarValue(1, 0), c.cell == QStringLiteral("3") ? 3.0 : 12.5);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ChartBoxTest, PressesOnTheChartAreTheSlideSwipe) {
    box.SetGeometry(QRect(100, 60, 900, 500));
    box.SetVisible(true);
    QSignalSpy pressed(&box, &TChartBox::Pressed);
    QSignalSpy released(&box, &TChartBox::Released);
    QWidget* vp = box.Chart()->viewport();
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseMove, {350, 205});
    SendMouse(vp, QEvent::MouseButtonRelease, {320, 210});
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(pressed[0][0].toPoint(), QPoint(400, 200));
    EXPECT_EQ(released[0][0].toPoint(), QPoint(320, 210));
}

}  // namespace
