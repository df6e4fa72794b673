// Pictures of the menu and the generic dialog for looking at by eye. A tool,
// not a test: "cmake --build build --target screenshots" builds it and writes
// the pictures into the folder LEKTAVIA_SCREENSHOTS names (build/screenshots).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPainter>
#include <QTreeWidget>

#include "board/Board.h"
#include "board/BoardWidgets.h"
#include "board/InsertTextU.h"
#include "controls/gbutton.h"
#include "controls/CustomDialogU.h"
#include "SampleGraph.h"
#include "ScriptedDialogs.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "attachments/GraphChart.h"
#include "attachments/GraphConstructorU.h"
#include "controls/ProgressWindow.h"
#include "TempRoot.h"
#include "WindowParts.h"

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    // Read at construction; root is declared before w, so the window is built while storage points
    // at the temporary folder.
    QString dir = qEnvironmentVariable("LEKTAVIA_SCREENSHOTS");
    TempRoot root;
    TMainF w;
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the case body, so nothing is drawn
        // without a folder to save into.
        ASSERT_FALSE(dir.isEmpty()) << "set LEKTAVIA_SCREENSHOTS to the folder for the pictures";
        QDir().mkpath(dir);
        w.resize(1280, 700);
        w.show();
    }
    void Save(const QImage& img, const char* name) {
        ASSERT_TRUE(img.save(dir + QLatin1Char('/') + QLatin1String(name)));
    }
};

TEST_F(ScreenshotTest, GuestMenu) {
    MenuOf(w)->MenuGBClick();
    // After the menu is opened, the mouse move is fed the vertical centre of the third top-level
    // item's rectangle.
    MenuOf(w)->MenuTVMouseMove(MenuOf(w)->MenuTV->visualItemRect(MenuOf(w)->MenuTV->topLevelItem(2)).center().y());
    Save(w.grab().toImage(), "menu_guest.png");
}

TEST_F(ScreenshotTest, TeacherMenu) {
    w.SetTeacher(TTeacher{QStringLiteral("Иванова Мария Петровна"), QString(), QString()});
    w.SetMode(mPaint);
    MenuOf(w)->MenuGBClick();
    Save(w.grab().toImage(), "menu_teacher.png");
}

TEST_F(ScreenshotTest, ThreeFieldDialog) {
    w.SetMode(mPaint);
    // The dialog gets a title, three field labels, their values, one flag per field (set only for
    // the password field) and two button captions.
    GenericDialogOf(w)->SetParams(QStringLiteral("Добавление учителя"),
                               {QStringLiteral("ФИО"), QStringLiteral("Предмет"), QStringLiteral("Пароль")},
                               {QStringLiteral("Иванова Мария"), QStringLiteral("Физика"), QStringLiteral("секрет")},
                               {false, false, true}, {QStringLiteral("OK"), QStringLiteral("Отмена")});
    // Dimmed as for a modal dialog; paired with DimForModal(false) at the end of the case.
    MenuOf(w)->DimForModal(true);
    GenericDialogOf(w)->show();
    GenericDialogOf(w)->HintP->show();
    QCoreApplication::processEvents();
    // grab() draws only a widget and its children, so the dialog's own picture is painted centred
    // over the window's: a 400×300 dialog on the 1280×700 window lands at (440, 200).
    QImage shot = w.grab().toImage();
    const QImage dlg = GenericDialogOf(w)->grab().toImage();
    QPainter p(&shot);
    p.drawImage((shot.width() - dlg.width()) / 2, (shot.height() - dlg.height()) / 2, dlg);
    p.end();
    Save(shot, "dialog_three_fields.png");
    Save(dlg, "dialog_three_fields_alone.png");
    GenericDialogOf(w)->hide();
    MenuOf(w)->DimForModal(false);
}

TEST_F(ScreenshotTest, NavigationButtons) {
    w.SetTeacher(TTeacher{QStringLiteral("Иванова Мария Петровна"), QString(), QString()});
    w.SetMode(mTeacherDemonstration);
    ViewHostOf(w).ShowSlideTools(tiImage);
    ViewHostOf(w).ShowNavButtons(TNavButton::Prev, TNavButton::Next);
    Save(w.grab().toImage(), "navigation.png");
}

TEST_F(ScreenshotTest, PackageProgress) {
    w.SetTeacher(TTeacher{QStringLiteral("Иванова Мария Петровна"), QString(), QString()});
    w.SetMode(mPaint);
    // The progress object is owned by own and goes away at the end of the case; the cast and
    // assert fail the case if the dialogs made some other kind of progress.
    const std::unique_ptr<TProgress> own = Dialogs().BeginProgress(QStringLiteral("Выгрузка лекций в пакет..."));
    auto* progress = dynamic_cast<TProgressF*>(own.get());
    ASSERT_NE(progress, nullptr);
    // Step is given 40 of 100 with an empty caption.
    progress->Step(40, 100, QString());
    progress->ShowOverWindow();
    QCoreApplication::processEvents();
    QImage shot = w.grab().toImage();
    QPainter p(&shot);
    // mapFromGlobal treats the progress window's pos() as a screen position and turns it into the
    // window's own coordinates before its picture is painted on.
    p.drawImage(w.mapFromGlobal(progress->pos()), progress->grab().toImage());
    p.end();
    Save(shot, "package_progress.png");
}

// The free board with every paint tool, placed texts and a floating text.
TEST_F(ScreenshotTest, FreeBoard) {
    ScopedDialogs dlg;
    w.SetMode(mPaint);
    TBoard* b = BoardOf(w);
    // Sets the tool, presses at the first point, moves through the rest and releases at the last;
    // every call passes at least two points, and with one it would press and release in place.
    auto stroke = [&](TPaintToolType tool, TColor color, int size, std::initializer_list<QPoint> pts) {
        b->PaintTool = TPaintTool{tool, color, size};
        auto it = pts.begin();
        b->PaintBoxMouseDown(Qt::LeftButton, {}, *it);
        for (++it; it != pts.end(); ++it) b->PaintBoxMouseMove({}, *it);
        b->PaintBoxMouseUp(Qt::LeftButton, {}, *(pts.end() - 1));
    };
    auto placeText = [&](const QString& text, int size, bool transparent) {
        // Answers the form the text button opens: any other modal form gets mrCancel, the text
        // form is filled and gets mrOK; captured by value, and cleared after the click so later
        // modal forms aren't answered by it.
        dlg.OnModalForm = [=](QDialog* f) {
            auto* t = qobject_cast<TInsertTextF*>(f);
            if (!t) return int(mrCancel);
            t->TextM->setPlainText(text);
            t->SetTextSize(size);
            t->TransparentGB->SetDown(transparent);
            return int(mrOK);
        };
        b->ToolPaintTextGBClick();
        dlg.OnModalForm = nullptr;
    };
    stroke(ptBrush, 0x403226, 6, {{80, 420}, {120, 380}, {170, 360}, {230, 380}, {280, 440}, {330, 470}, {400, 430}});
    stroke(ptLine, 0x0000C0, 4, {{80, 520}, {600, 520}});
    stroke(ptVector, 0xC00000, 5, {{650, 560}, {900, 420}});
    stroke(ptVector, 0xC00000, 5, {{620, 300}, {620, 420}});
    stroke(ptRectangle, 0x008000, 5, {{500, 80}, {760, 260}});
    stroke(ptFillRectangle, 0x00A0FF, 5, {{800, 80}, {960, 200}});
    stroke(ptEllipse, 0x800080, 5, {{980, 90}, {1180, 250}});
    stroke(ptFillEllipse, 0x3060E0, 4, {{1000, 380}, {1160, 560}});
    // The eraser runs through the middle of the filled rectangle drawn over 800–960 by 80–200.
    stroke(ptEraser, 0, 0, {{820, 140}, {940, 140}});
    b->PaintTool = TPaintTool{ptBrush, 0x403226, 10};
    placeText(QStringLiteral("Закон Ома:\nI = U / R — сила тока прямо пропорциональна напряжению"), 22, true);
    // Each text's box is set by hand and then fixed by a double click on the board; the third gets
    // no double click, so it stays floating.
    b->InsertTextI->setGeometry(120, 120, 360, 200);
    b->PaintBoxDblClick();
    b->InsertTextF->SetBackgroundColor(0xC0FFFF);
    placeText(QStringLiteral("Ответ: 42 Ом"), 18, false);
    b->InsertTextI->setGeometry(560, 380, 200, 60);
    b->PaintBoxDblClick();
    b->PaintTool.Color = 0x400000;
    placeText(QStringLiteral("Новый текст над эллипсом"), 16, true);
    b->InsertTextI->setGeometry(1100, 480, 180, 120);
    b->SetToolPaintToolDownAndCursor();
    Save(w.grab().toImage(), "board_free.png");
}

// A chart slide with three series in the lecture view, and the chart
// constructor over the dimmed window.
TEST_F(ScreenshotTest, ChartSlideAndConstructor) {
    ScopedDialogs dlg;
    w.SetTeacher(TTeacher{QStringLiteral("Иванова Мария Петровна"), QString(), QString()});
    w.SetMode(mTeacherDemonstration);
    TGraph g = ThreeSeriesGraph();
    // The session's shown slide is changed in place, saved with the graph file beside it at its
    // FileName plus .g, and then shown.
    TSlide& s = SessionOf(w)->Shown();
    s.ClearAndSetType(stDemonstration);
    s.Tema = QStringLiteral("Итоги");
    s.Name = QStringLiteral("Успеваемость");
    s.Text = QStringLiteral("Средний балл трёх классов по месяцам");
    s.TypeInteraktiv = tiGraph;
    s.SaveToFile(w.Teacher().TeacherName, s.Tema, s.Podtema, s.Name, s.GetExtension());
    g.SaveToFile(s.FileName + QStringLiteral(".g"));
    ChartBoxOf(w)->SetNumberLocale(QLocale(QLocale::Russian, QLocale::Russia));
    SessionOf(w)->Show(s);
    ViewHostOf(w).ShowNavButtons(TNavButton::Prev, TNavButton::Next);  // as in the middle of a list
    ChartOf(w)->Settle();
    Save(w.grab().toImage(), "chart_slide.png");

    // The constructor is pictured as the generic dialog is: the window dimmed, and the form's own
    // grab painted centred over it.
    MenuOf(w)->DimForModal(true);
    ChartBoxOf(w)->Constructor()->show();
    QCoreApplication::processEvents();
    QImage shot = w.grab().toImage();
    const QImage form = ChartBoxOf(w)->Constructor()->grab().toImage();
    QPainter p(&shot);
    p.drawImage((shot.width() - form.width()) / 2, (shot.height() - form.height()) / 2, form);
    p.end();
    Save(shot, "chart_constructor.png");
    ChartBoxOf(w)->Constructor()->hide();
    MenuOf(w)->DimForModal(false);
}

TEST_F(ScreenshotTest, ResultsAndStatistics) {
    w.Teachers().List = {{QStringLiteral("Иванова Мария Петровна"), QStringLiteral("Химия"), QString()}};
    w.Students().List = {{QStringLiteral("Петров Пётр"), QStringLiteral("1"), QStringLiteral("7А")},
                       {QStringLiteral("Сидорова Анна"), QStringLiteral("2"), QStringLiteral("7Б")},
                       {QStringLiteral("Кузнецов Иван"), QStringLiteral("1"), QStringLiteral("7Б")}};
    const char* quizzes[] = {"Химия/Кислоты", "Химия/Соли"};
    // Twelve results in the layout StoreResult writes, all under teacher 0, the only registered
    // one: for i = 4 that is student 1, the second quiz, end day 14, 9 minutes, 10 questions and 7
    // good.
    for (int i = 0; i < 12; ++i)
        root.Put(QStringLiteral("student/2025-03-%1 10-00-00.sv").arg(10 + i),
                 QStringLiteral("%1\r\n0\r\n%2\r\n2025-03-%3 10-00-00\r\n%4\r\n%5\r\n%6\r\n")
                     .arg(i % 3)
                     .arg(QString::fromUtf8(quizzes[i % 3 == 1 ? 1 : 0]))
                     .arg(10 + i)
                     .arg(5 + i)
                     .arg(10)
                     .arg(3 + i % 8)
                     .toUtf8());
    w.SetTeacher(w.Teachers().List[0]);
    w.SetMode(mTeacherVictorinaStat);
    Save(w.grab().toImage(), "results.png");
    // The statistics header is clicked at column 0, then the menu is opened over the results for
    // the dimmed picture and hidden again before the statistics button is clicked.
    ResultsOf(w)->StatSGHeaderClick(0);
    MenuOf(w)->MenuGBClick();
    Save(w.grab().toImage(), "results_dimmed.png");
    MenuOf(w)->MenuHide(false);
    emit Button(w, "ToolStatGB")->clicked();
    Save(w.grab().toImage(), "statistics.png");
}

}  // namespace
