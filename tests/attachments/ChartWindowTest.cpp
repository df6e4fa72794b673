#include <gtest/gtest.h>

#include <QBarSet>
#include <QFile>
#include <QImageReader>
#include <QWidget>

#include "IdleSlideParts.h"
#include "PartsByName.h"
#include "SampleGraph.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "attachments/ChartBox.h"
#include "attachments/GraphChart.h"
#include "controls/Colors.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"

namespace {

const QLocale Comma(QLocale::Russian, QLocale::Russia);

// The chart box with its constructor button in a tool column, on a plain
// 1280 x 700 window, with the lesson and the slide session that show chart
// slides in it. The rig plays the slide view's part: a chart slide's chart
// stands over the slide's frame with the chart's tool set (in the catalogue
// modes), whose save button saves the chart's picture through the session.
// The board, the audio box and the quiz are idle.
class TChartRig : public TSlidePresenter, public TToolFileTarget {
public:
    static constexpr int TopBarHeight = 60;
    const QRect Frame{120, 100, 1040, 480};  // a slide's frame under its caption

    TLesson Lesson;
    TSlideSession Session{Lesson};
    TIdleSlideBoard Board;
    TIdleSlideAudio Audio;
    TIdleSlideQuiz Quiz;
    QWidget Window;
    TToolColumn* Column = nullptr;  // the window's children
    TChartBox* Box = nullptr;

    TChartRig() {
        Window.resize(1280, 700);
        Column = new TToolColumn(&Window, TopBarHeight);
        Box = new TChartBox(&Window);
        Box->MakeTools(*Column);
        Session.Plug({this, &Board, Box, &Audio, nullptr, &Quiz});
        QObject::connect(&Lesson, &TLesson::Leaving, Column, &TToolColumn::Hide);
        QObject::connect(&Lesson, &TLesson::Leaving, Box, &TChartBox::LeaveMode);
        QObject::connect(&Lesson, &TLesson::Entered, &Session, [this](TMode m) {
            if (IsManagementMode(m)) Session.Reset(m == mTeacherVictorina ? stVictorina : stDemonstration);
        });
    }

    // The slide view's side.
    void ShowSlide(const TSlide* s) override {
        Column->Hide();
        Box->SetVisible(false);
        if (!s || s->TypeInteraktiv != tiGraph) return;
        Box->SetGeometry(Frame);
        Box->SetVisible(true);
        Box->Lower();
        Box->Shadow(false);
        if (IsManagementMode(Lesson.Mode())) Box->ShowTools(*this);
        Box->ShowTable(s->FileName, s->Name);
    }
    void ReplaceSlide(const TSlide&) override {}
    void SaveToFile() override { Session.SaveChartPicture(); }
    void Print() override {}
};

// The scripted kit, dimming the chart around its forms and file dialogs as
// the window's dimming layer does under the program's own kit.
class DimmingDialogs : public ScopedDialogs {
public:
    TChartBox* Box = nullptr;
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
        if (wanted && Box && Box->Visible()) Box->Shadow(on);
    }
};

// Lecture management, and a stored chart slide to show.
class ChartWindowTest : public ::testing::Test {
protected:
    TempRoot root;
    DimmingDialogs dlg;
    TChartRig rig;
    QWidget& w = rig.Window;
    TSlide slide;

    void SetUp() override {
        dlg.Box = rig.Box;
        w.show();
        rig.Box->SetNumberLocale(Comma);
        rig.Lesson.SetTeacher(TTeacher{QStringLiteral("Иванова"), QString(), QStringLiteral("физика")});
        rig.Lesson.SetMode(mTeacherDemonstration);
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
        s.SaveToFile(rig.Lesson.Teacher().TeacherName, s.Tema, s.Podtema, s.Name, s.GetExtension());
        g.SaveToFile(s.FileName + QStringLiteral(".g"));
        return s;
    }
    // The slide as the catalogue shows its selection.
    void Show(const TSlide& s) {
        rig.Session.SelectPlace(s.Tema, s.Podtema);
        rig.Session.SelectSlide(s.Name);
    }
    QColor Bar(TColor c) const {
        QColor q = ToQColor(c);
        q.setAlpha(TGraphChart::BarAlpha);
        return q;
    }
    TChartBox* ChartBoxOf(const QWidget&) const { return rig.Box; }
    TGraphChart* ChartOf(const QWidget&) const { return rig.Box->Chart(); }
};

TEST_F(ChartWindowTest, ShowsTheStoredTableWithTheGraphToolSet) {
    Show(slide);
    EXPECT_FALSE(ChartOf(w)->isHidden());
    EXPECT_EQ(ChartOf(w)->objectName(), QStringLiteral("GraphC"));
    EXPECT_EQ(ChartOf(w)->geometry(), rig.Frame);
    for (TGButton* b : {Button(w, "ToolGraphGB"), Button(w, "ToolSaveGB"), Button(w, "ToolPrintGB")}) EXPECT_FALSE(b->isHidden());
    EXPECT_LT(Button(w, "ToolGraphGB")->y(), Button(w, "ToolSaveGB")->y());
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

}  // namespace
