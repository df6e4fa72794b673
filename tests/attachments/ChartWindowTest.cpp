#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSet>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "SampleGraph.h"
#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "TempRoot.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "attachments/GraphChart.h"
#include "attachments/GraphConstructorU.h"
#include "board/Board.h"
#include "catalogue/SlideView.h"
#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"

namespace {

const QLocale Comma(QLocale::Russian, QLocale::Russia);

// The scripted kit, dimming the window around its forms and file dialogs as
// the program's own kit does.
class DimmingDialogs : public ScopedDialogs {
public:
    TMainF* Window = nullptr;
    TModalResult ShowModalForm(QDialog* F, bool ShadowBackground) override {
        Dim(true, ShadowBackground);
        const TModalResult r = ScopedDialogs::ShowModalForm(F, ShadowBackground);
        Dim(false, ShadowBackground);
        return r;
    }
    bool ShowStandartDialog(TFileDialogKind D, const QString& ext, const QString& filter,
                            QString& name, bool ShadowBackground) override {
        Dim(true, ShadowBackground);
        const bool ok = ScopedDialogs::ShowStandartDialog(D, ext, filter, name, ShadowBackground);
        Dim(false, ShadowBackground);
        return ok;
    }

private:
    void Dim(bool on, bool wanted) {
        if (wanted && Window) Window->SetShadowVisible(on);
    }
};

// The window managing lectures, and a stored chart slide to show in it.
class ChartWindowTest : public ::testing::Test {
protected:
    TempRoot root;
    DimmingDialogs dlg;
    TMainF w;
    TSlide slide;

    void SetUp() override {
        dlg.Window = &w;
        w.resize(1280, 700);
        w.show();
        w.SetNumberLocale(Comma);
        w.SetTeacher(TTeacher{QStringLiteral("Иванова"), QString(), QStringLiteral("физика")});
        w.SetMode(mTeacherDemonstration);
        slide = Stored(QStringLiteral("Успеваемость"), ThreeSeriesGraph());
    }
    // A chart slide written to the catalogue with its table.
    TSlide Stored(const QString& name, const TGraph& g) {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = QStringLiteral("Итоги");
        s.Name = name;
        s.TypeInteraktiv = tiGraph;
        s.Text = QStringLiteral("Средний балл трёх классов по месяцам");
        s.SaveToFile(w.TeacherName(), s.Tema, s.Podtema, s.Name, s.GetExtension());
        g.SaveToFile(s.FileName + QStringLiteral(".g"));
        return s;
    }
    // The slide as the catalogue shows its selection.
    void Show(const TSlide& s) {
        w.Slide = s;
        w.ShowSlide(w.Slide);
    }
    QColor Bar(TColor c) const {
        QColor q = ToQColor(c);
        q.setAlpha(TGraphChart::BarAlpha);
        return q;
    }
};

TEST_F(ChartWindowTest, ShowsTheStoredTableWithTheGraphToolSet) {
    Show(slide);
    EXPECT_FALSE(w.GraphC->isHidden());
    EXPECT_EQ(w.GraphC->objectName(), QStringLiteral("GraphC"));
    EXPECT_EQ(w.GraphC->y(), w.MenuP->height() + w.SlideNameL->height() + 5);
    for (TGButton* b : {w.ToolGraphGB, w.ToolSaveGB, w.ToolPrintGB}) EXPECT_FALSE(b->isHidden());
    EXPECT_LT(w.ToolGraphGB->y(), w.ToolSaveGB->y());
    EXPECT_TRUE(w.ToolPaintBrushGB->isHidden());
    const QList<TChartCategory> expected{{0, QStringLiteral("Январь")},
                                         {1, QStringLiteral("Февраль")},
                                         {3, QStringLiteral("Апрель")},
                                         {4, QStringLiteral("Май и начало летнего сезона")}};
    EXPECT_EQ(w.ListChartSource(), expected);
    EXPECT_EQ(w.GraphC->BarValue(1, 0), 12.5);
    EXPECT_EQ(w.GraphC->BarValue(3, 4), 13.5);
    EXPECT_EQ(w.GraphC->BarValue(2, 2), std::nullopt);  // no label: no bar
    EXPECT_EQ(w.ChBarSeries2Color(), 0x00A5FFu);
    EXPECT_EQ(w.GraphC->BarSet(3)->color(), Bar(0x4040E0));
    EXPECT_TRUE(dlg.Messages.isEmpty());

    // A slide whose table file is missing shows an empty chart, not the last one.
    TSlide bare = slide;
    bare.Name = QStringLiteral("Без таблицы");
    QFile::remove(slide.FileName + QStringLiteral(".g"));
    Show(bare);
    EXPECT_TRUE(w.ListChartSource().isEmpty());
    EXPECT_EQ(w.SlideGraph.Data, TGraph().Data);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(w.GraphC->BarSet(s), nullptr);
}

TEST_F(ChartWindowTest, StudentSeesTheChartWithoutTools) {
    w.SetMode(mStudentVictorina);
    Show(slide);
    EXPECT_FALSE(w.GraphC->isHidden());
    EXPECT_TRUE(w.ToolGraphGB->isHidden());
    EXPECT_EQ(w.ListChartSource().size(), 4);
}

TEST_F(ChartWindowTest, ChartShownUnderAnOpenMenuIsDimmedAndComesBack) {
    w.SetShadowVisible(true);
    Show(slide);
    EXPECT_TRUE(w.GraphC->Shaded());
    EXPECT_FALSE(w.Menu->ShadowBGRA->isHidden());
    EXPECT_EQ(w.GraphC->BarSet(1)->color(), Bar(ShadowBlend(0xA4A400)));
    w.SetShadowVisible(false);
    EXPECT_FALSE(w.GraphC->Shaded());
    EXPECT_EQ(w.GraphC->BarSet(1)->color(), Bar(0xA4A400));
    EXPECT_EQ(w.ChBarSeries1Color(), 0xA4A400u);
}

// The constructor through the graph tool button: typed values, a new colour,
// OK, and the window's dimming lifted afterwards.
TEST_F(ChartWindowTest, ConstructorOkGivesNewColoursOnceTheDimmingIsLifted) {
    Show(slide);
    QFile f(slide.FileName + QStringLiteral(".g"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray fileBefore = f.readAll();
    f.close();

    bool dimmedBehind = false;
    dlg.ColorAnswers = {TColor(0x0000FF)};
    dlg.OnModalForm = [&](QDialog* d) {
        auto* form = qobject_cast<TGraphConstructorF*>(d);
        if (!form) return int(mrCancel);
        dimmedBehind = w.GraphC->Shaded() && !w.Menu->ShadowBGRA->isHidden();
        form->show();  // fills grid and panels
        EXPECT_EQ(form->Cell(1, 0), QStringLiteral("5 «А»"));
        QTest::mouseClick(form->ColorLine2, Qt::LeftButton);
        // typed into series 2 at the first category, and a cell emptied
        form->GraphSG->setCurrentCell(1, 2);
        QTest::keyClick(form->GraphSG, Qt::Key_1);  // opens the cell's editor with it
        auto* editor = form->GraphSG->findChild<QLineEdit*>();
        if (!editor) return int(mrCancel);
        QTest::keyClicks(editor, QStringLiteral("2.5"));
        form->SetCell(3, 2, QString());
        QTest::mouseClick(form->OKGB, Qt::LeftButton);
        form->hide();
        return form->result();
    };
    emit w.ToolGraphGB->clicked();

    ASSERT_EQ(dlg.Forms.size(), 1);
    EXPECT_EQ(dlg.Forms[0], w.GraphConstructorF);
    EXPECT_TRUE(dimmedBehind);
    EXPECT_TRUE(w.Menu->ShadowBGRA->isHidden());
    EXPECT_FALSE(w.GraphC->Shaded());
    EXPECT_EQ(w.GraphC->BarSet(2)->color(), Bar(0x0000FF));
    EXPECT_EQ(w.ChBarSeries2Color(), 0x0000FFu);
    EXPECT_EQ(w.GraphC->BarSet(1)->color(), Bar(0xA4A400));
    EXPECT_EQ(w.SlideGraph.ColorLine2, 0x0000FFu);
    EXPECT_EQ(w.SlideGraph.Data[3][2], QStringLiteral("12,5"));
    EXPECT_EQ(w.GraphC->BarValue(2, 0), 12.5);
    EXPECT_EQ(w.SlideGraph.Data[4][3], QStringLiteral("0"));
    EXPECT_EQ(w.GraphC->BarValue(3, 1), 0.0);
    // the table file is written only when the slide is saved
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fileBefore);
}

// The window lays a slide out again on every resize: what the constructor
// changed stays while the slide is made or edited, and is written by the save
// button; viewing the slide again reads its file.
TEST_F(ChartWindowTest, ConstructorChangesStayUntilSavedOrLeft) {
    auto construct = [&](const QString& value) {
        dlg.OnModalForm = [value](QDialog* d) {
            auto* form = qobject_cast<TGraphConstructorF*>(d);
            if (!form) return int(mrCancel);
            form->FormShow();
            form->SetCell(1, 1, value);
            form->OKGBClick();
            return form->result();
        };
        emit w.ToolGraphGB->clicked();
    };
    // a new slide starts from an empty table, not from the one on screen
    Show(slide);
    TSlide fresh;
    fresh.ClearAndSetType(stDemonstration);
    fresh.Tema = slide.Tema;
    fresh.TypeInteraktiv = tiGraph;
    fresh.Name = QStringLiteral("Новый");
    w.SlideView->StartMaking(fresh);
    EXPECT_EQ(w.SlideGraph.Data, TGraph().Data);
    EXPECT_TRUE(w.ListChartSource().isEmpty());
    construct(QStringLiteral("3"));
    w.resize(1200, 700);
    EXPECT_EQ(w.SlideGraph.Data[2][2], QStringLiteral("3"));

    // editing: changed, resized, saved
    w.SlideMaking = false;
    w.SlideEditing = true;
    w.SlideOldName = slide.Name;
    Show(slide);
    construct(QStringLiteral("7"));
    w.resize(1280, 700);
    EXPECT_EQ(w.SlideGraph.Data[2][2], QStringLiteral("7"));
    EXPECT_EQ(w.GraphC->BarValue(1, 0), 7.0);
    TGraph stored;
    stored.LoadFromFile(slide.FileName + QStringLiteral(".g"));
    EXPECT_EQ(stored.Data[2][2], QStringLiteral("12,5"));  // not written yet
    emit w.SlideSaveGB->clicked();
    EXPECT_FALSE(w.SlideEditing);
    stored.LoadFromFile(slide.FileName + QStringLiteral(".g"));
    EXPECT_EQ(stored.Data[2][2], QStringLiteral("7"));

    // viewing: a change not saved is gone when the slide is shown again
    construct(QStringLiteral("1"));
    Show(slide);
    EXPECT_EQ(w.SlideGraph.Data[2][2], QStringLiteral("7"));
}

TEST_F(ChartWindowTest, ValueThatDoesNotConvertIsSaidOnceNamingTheSlide) {
    TGraph g = ThreeSeriesGraph();
    g.Data[2][3] = QStringLiteral("много");  // series 1, second category
    const TSlide bad = Stored(QStringLiteral("Сломанный график"), g);
    Show(bad);
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("\"Сломанный график\"")));
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("много")));
    // drawing stopped there: the first bar stays, nothing after it
    EXPECT_EQ(w.GraphC->BarValue(1, 0), 12.5);
    EXPECT_EQ(w.GraphC->BarValue(1, 1), std::nullopt);
    EXPECT_EQ(w.GraphC->BarSet(2), nullptr);
    EXPECT_FALSE(w.GraphC->isHidden());

    // the window redraws the slide on resizing: no second message
    Show(bad);
    w.resize(1200, 700);
    EXPECT_EQ(dlg.Messages.size(), 1);
    // another slide in between: coming back says it again
    Show(slide);
    Show(bad);
    EXPECT_EQ(dlg.Messages.size(), 2);
}

TEST_F(ChartWindowTest, StudentIsToldWhichQuestionsChartFailed) {
    TGraph g = ThreeSeriesGraph();
    g.Data[3][2] = QStringLiteral("x");
    const TSlide bad = Stored(QStringLiteral("Вопрос 2.1"), g);
    w.SetMode(mStudentVictorina);
    w.StudentVictorina.Questions = {TQuestion{bad.FileName, {}}};
    w.StudentVictorina.Index = 0;
    w.ShowSlide(bad);  // the question's own record, not Slide
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("\"Вопрос 2.1\""))) << dlg.Messages[0].toStdString();
}

TEST_F(ChartWindowTest, UnreadableTableIsSaidAndWhatWasReadIsShown) {
    TGraph g = ThreeSeriesGraph();
    g.SaveToFile(slide.FileName + QStringLiteral(".g"));
    QFile f(slide.FileName + QStringLiteral(".g"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // a colour line that is no colour
    const int at = bytes.lastIndexOf("\r\n", bytes.size() - 3);
    bytes = bytes.left(at + 2) + "не цвет\r\n";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    Show(slide);
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(slide.FileName + QStringLiteral(".g")));
    EXPECT_EQ(w.ListChartSource().size(), 4);
}

TEST_F(ChartWindowTest, ChartPictureIsSavedAsJpegThroughTheSaveButton) {
    Show(slide);
    const QString dir = root.Outside();
    struct Case {
        const char* name;
        std::optional<QString> answer;
        bool written;
        QString message;
    };
    const Case cases[] = {
        {"chosen path", dir + QStringLiteral("/График.jpg"), true,
         QStringLiteral("Файл \"График.jpg\" сохранен.")},
        {"another extension is still a JPEG", dir + QStringLiteral("/chart.png"), true,
         QStringLiteral("Файл \"chart.png\" сохранен.")},
        {"cancelled", std::nullopt, false, QString()},
        {"folder missing", dir + QStringLiteral("/нет/График.jpg"), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.Messages.clear();
        dlg.FileProposals.clear();
        dlg.FileFilters.clear();
        dlg.FileAnswers = {c.answer};
        emit w.ToolSaveGB->clicked();
        EXPECT_EQ(dlg.FileProposals, QStringList{QStringLiteral("График")});
        EXPECT_EQ(dlg.FileFilters, QStringList{QStringLiteral("Файл JPG|*.jpg")});
        EXPECT_FALSE(w.GraphC->Shaded());
        if (!c.answer) {
            EXPECT_TRUE(dlg.Messages.isEmpty());
            continue;
        }
        if (!c.written) {
            EXPECT_FALSE(QFile::exists(*c.answer));
            ASSERT_EQ(dlg.Messages.size(), 1);
            EXPECT_TRUE(dlg.Messages[0].contains(*c.answer)) << dlg.Messages[0].toStdString();
            continue;
        }
        EXPECT_EQ(dlg.Messages, QStringList{c.message});
        QImageReader r(*c.answer);
        EXPECT_EQ(r.format(), QByteArray("jpeg"));
        const QImage img = r.read();
        EXPECT_EQ(img.size(), w.GraphC->size());
        // saved undimmed: the top-left corner has the window colour
        const QColor corner = img.pixelColor(2, 2);
        const QColor bg = ToQColor(clWindowBackground);
        EXPECT_NEAR(corner.green(), bg.green(), 8);
        EXPECT_NEAR(corner.blue(), bg.blue(), 8);
    }
}

TEST_F(ChartWindowTest, CursorAndSwipeOverTheChart) {
    Show(slide);
    QWidget* vp = w.GraphC->viewport();
    SendMouse(vp, QEvent::MouseMove, {300, 200});
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    w.SetShadowVisible(true);
    SendMouse(vp, QEvent::MouseMove, {310, 200});
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    w.SetShadowVisible(false);

    QSignalSpy next(w.Board, &TBoard::NextSlideRequested);
    QSignalSpy prev(w.Board, &TBoard::PrevSlideRequested);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {320, 210});  // 80 to the left
    EXPECT_EQ(next.count(), 1);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {479, 200});  // short of 80
    EXPECT_EQ(prev.count(), 0);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {480, 200});
    EXPECT_EQ(prev.count(), 1);
    // not while the slide is being edited
    w.SlideEditing = true;
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {200, 200});
    EXPECT_EQ(next.count(), 1);
}

}  // namespace
