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
#include "WindowParts.h"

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
        if (wanted && Window) MenuOf(Window)->DimForModal(on);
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
        ChartBoxOf(w)->SetNumberLocale(Comma);
        LessonOf(w)->SetTeacher(TTeacher{QStringLiteral("Иванова"), QString(), QStringLiteral("физика")});
        LessonOf(w)->SetMode(mTeacherDemonstration);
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
        s.SaveToFile(LessonOf(w)->Teacher().TeacherName, s.Tema, s.Podtema, s.Name, s.GetExtension());
        g.SaveToFile(s.FileName + QStringLiteral(".g"));
        return s;
    }
    // The slide as the catalogue shows its selection.
    void Show(const TSlide& s) {
        SessionOf(w)->SelectPlace(s.Tema, s.Podtema);
        SessionOf(w)->SelectSlide(s.Name);
    }
    QColor Bar(TColor c) const {
        QColor q = ToQColor(c);
        q.setAlpha(TGraphChart::BarAlpha);
        return q;
    }
};

TEST_F(ChartWindowTest, ShowsTheStoredTableWithTheGraphToolSet) {
    Show(slide);
    EXPECT_FALSE(ChartOf(w)->isHidden());
    EXPECT_EQ(ChartOf(w)->objectName(), QStringLiteral("GraphC"));
    EXPECT_EQ(ChartOf(w)->y(), Shape(w, "MenuP")->height() + Label(w, "SlideNameL")->height() + 5);
    for (TGButton* b : {Button(w, "ToolGraphGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}) EXPECT_FALSE(b->isHidden());
    EXPECT_LT(Button(w, "ToolGraphGB")->y(), Button(w, "ToolSaveGB")->y());
    EXPECT_TRUE(Button(w, "ToolPaintBrushGB")->isHidden());
    const QList<TChartCategory> expected{{0, QStringLiteral("Январь")},
                                         {1, QStringLiteral("Февраль")},
                                         {3, QStringLiteral("Апрель")},
                                         {4, QStringLiteral("Май и начало летнего сезона")}};
    EXPECT_EQ(ChartBoxOf(w)->Categories(), expected);
    EXPECT_EQ(ChartOf(w)->BarValue(1, 0), 12.5);
    EXPECT_EQ(ChartOf(w)->BarValue(3, 4), 13.5);
    EXPECT_EQ(ChartOf(w)->BarValue(2, 2), std::nullopt);  // no label: no bar
    EXPECT_EQ(ChartBoxOf(w)->SeriesColor(2), 0x00A5FFu);
    EXPECT_EQ(ChartOf(w)->BarSet(3)->color(), Bar(0x4040E0));
    EXPECT_TRUE(dlg.Messages.isEmpty());

    // A slide whose table file is missing shows an empty chart, not the last one.
    QFile::remove(slide.FileName + QStringLiteral(".g"));
    Show(slide);
    EXPECT_TRUE(ChartBoxOf(w)->Categories().isEmpty());
    EXPECT_EQ(ChartBoxOf(w)->Table().Data, TGraph().Data);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(ChartOf(w)->BarSet(s), nullptr);
}

TEST_F(ChartWindowTest, StudentSeesTheChartWithoutTools) {
    LessonOf(w)->SetMode(mStudentVictorina);
    Show(slide);
    EXPECT_FALSE(ChartOf(w)->isHidden());
    EXPECT_TRUE(Button(w, "ToolGraphGB")->isHidden());
    EXPECT_EQ(ChartBoxOf(w)->Categories().size(), 4);
}

TEST_F(ChartWindowTest, ChartShownUnderAnOpenMenuIsDimmedAndComesBack) {
    MenuOf(w)->DimForModal(true);
    Show(slide);
    EXPECT_TRUE(ChartOf(w)->Shaded());
    EXPECT_FALSE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_EQ(ChartOf(w)->BarSet(1)->color(), Bar(ShadowBlend(0xA4A400)));
    MenuOf(w)->DimForModal(false);
    EXPECT_FALSE(ChartOf(w)->Shaded());
    EXPECT_EQ(ChartOf(w)->BarSet(1)->color(), Bar(0xA4A400));
    EXPECT_EQ(ChartBoxOf(w)->SeriesColor(1), 0xA4A400u);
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
        dimmedBehind = ChartOf(w)->Shaded() && !MenuOf(w)->ShadowBGRA->isHidden();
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
    emit Button(w, "ToolGraphGB")->clicked();

    ASSERT_EQ(dlg.Forms.size(), 1);
    EXPECT_EQ(dlg.Forms[0], ChartBoxOf(w)->Constructor());
    EXPECT_TRUE(dimmedBehind);
    EXPECT_TRUE(MenuOf(w)->ShadowBGRA->isHidden());
    EXPECT_FALSE(ChartOf(w)->Shaded());
    EXPECT_EQ(ChartOf(w)->BarSet(2)->color(), Bar(0x0000FF));
    EXPECT_EQ(ChartBoxOf(w)->SeriesColor(2), 0x0000FFu);
    EXPECT_EQ(ChartOf(w)->BarSet(1)->color(), Bar(0xA4A400));
    EXPECT_EQ(ChartBoxOf(w)->Table().ColorLine2, 0x0000FFu);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[3][2], QStringLiteral("12,5"));
    EXPECT_EQ(ChartOf(w)->BarValue(2, 0), 12.5);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[4][3], QStringLiteral("0"));
    EXPECT_EQ(ChartOf(w)->BarValue(3, 1), 0.0);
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
        emit Button(w, "ToolGraphGB")->clicked();
    };
    // a new slide starts from an empty table, not from the one on screen
    Show(slide);
    TSlide fresh;
    fresh.ClearAndSetType(stDemonstration);
    fresh.Tema = slide.Tema;
    fresh.TypeInteraktiv = tiGraph;
    fresh.Name = QStringLiteral("Новый");
    SessionOf(w)->StartMaking(fresh);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data, TGraph().Data);
    EXPECT_TRUE(ChartBoxOf(w)->Categories().isEmpty());
    construct(QStringLiteral("3"));
    w.resize(1200, 700);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("3"));

    // editing: changed, resized, saved
    Show(slide);
    StartEditing(w);
    construct(QStringLiteral("7"));
    w.resize(1280, 700);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("7"));
    EXPECT_EQ(ChartOf(w)->BarValue(1, 0), 7.0);
    TGraph stored;
    stored.LoadFromFile(slide.FileName + QStringLiteral(".g"));
    EXPECT_EQ(stored.Data[2][2], QStringLiteral("12,5"));  // not written yet
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_FALSE(SessionOf(w)->Editing());
    stored.LoadFromFile(slide.FileName + QStringLiteral(".g"));
    EXPECT_EQ(stored.Data[2][2], QStringLiteral("7"));

    // viewing: a change not saved is gone when the slide is shown again
    construct(QStringLiteral("1"));
    Show(slide);
    EXPECT_EQ(ChartBoxOf(w)->Table().Data[2][2], QStringLiteral("7"));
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
    EXPECT_EQ(ChartOf(w)->BarValue(1, 0), 12.5);
    EXPECT_EQ(ChartOf(w)->BarValue(1, 1), std::nullopt);
    EXPECT_EQ(ChartOf(w)->BarSet(2), nullptr);
    EXPECT_FALSE(ChartOf(w)->isHidden());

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
    LessonOf(w)->SetMode(mStudentVictorina);
    RunOf(w)->Attempt().Questions = {TQuestion{bad.FileName, {}, {}, {}}};
    RunOf(w)->Attempt().Index = 0;
    SessionOf(w)->Show(bad);  // the question's own record, not Slide
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("\"Вопрос 2.1\""))) << dlg.Messages[0].toStdString();
}

TEST_F(ChartWindowTest, UnreadableTableIsSaidAndWhatWasReadIsShown) {
    TGraph g = ThreeSeriesGraph();
    g.SaveToFile(slide.FileName + QStringLiteral(".g"));
    ASSERT_TRUE(SpoilLastColour(slide.FileName + QStringLiteral(".g")));
    Show(slide);
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(slide.FileName + QStringLiteral(".g")));
    EXPECT_EQ(ChartBoxOf(w)->Categories().size(), 4);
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
        emit Button(w, "ToolSaveGB")->clicked();
        EXPECT_EQ(dlg.FileProposals, QStringList{QStringLiteral("График")});
        EXPECT_EQ(dlg.FileFilters, QStringList{QStringLiteral("Файл JPG|*.jpg")});
        EXPECT_FALSE(ChartOf(w)->Shaded());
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
        EXPECT_EQ(img.size(), ChartOf(w)->size());
        // saved undimmed: the top-left corner has the window colour
        const QColor corner = img.pixelColor(2, 2);
        const QColor bg = ToQColor(clWindowBackground);
        EXPECT_NEAR(corner.green(), bg.green(), 8);
        EXPECT_NEAR(corner.blue(), bg.blue(), 8);
    }
}

TEST_F(ChartWindowTest, CursorAndSwipeOverTheChart) {
    Show(slide);
    QWidget* vp = ChartOf(w)->viewport();
    SendMouse(vp, QEvent::MouseMove, {300, 200});
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    MenuOf(w)->DimForModal(true);
    SendMouse(vp, QEvent::MouseMove, {310, 200});
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    MenuOf(w)->DimForModal(false);

    QSignalSpy next(BoardOf(w), &TBoard::NextSlideRequested);
    QSignalSpy prev(BoardOf(w), &TBoard::PrevSlideRequested);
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
    StartEditing(w);
    SendMouse(vp, QEvent::MouseButtonPress, {400, 200});
    SendMouse(vp, QEvent::MouseButtonRelease, {200, 200});
    EXPECT_EQ(next.count(), 1);
}

}  // namespace
