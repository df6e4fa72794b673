// The slide view on a plain window: its captions and slide buttons, the slide
// session, a tool column, a stand-in for the window's slide area (its side of
// TSlideViewHost) and stand-ins for the board, the chart, the audio box and the
// catalogue list. What the real board, chart and window make of it (swipes,
// drawing, printing, a restart) is in tests/app/CatalogueInWindowTest.cpp.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "IdleSlideParts.h"
#include "PartsByName.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "catalogue/SlideView.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

namespace {

// The name of the logged-in teacher, which TTema::Path uses together with the topic to form the
// folder.
const QString TeacherName = QStringLiteral("Иванов");
const QString Tema = QStringLiteral("Тема");
// The message expected when a rename or a save meets a name already used by another slide file.
const QString NameClash = QStringLiteral("Слайд с таким названием уже существует");

// A plain slide list in place of the catalogue panel's, plugged into the
// slide session: the list holds the slide files of one folder in
// name order, selecting an entry loads and shows its slide as the panel's
// list does, and a saved slide is selected without being shown again.
class TPlainList : public TSlideList {
public:
    // The list keeps a reference to the session. In the fixture the list is declared after the
    // session, so it is destroyed first.
    explicit TPlainList(TSlideSession& session) : S(session) {}
    TSlideSession& S;
    QStringList Entries;
    // -1 means no entry is selected.
    int Index = -1;
    // When unset, EditTextAndVariants returns false.
    std::function<bool(TSlide&)> OnTextDialog;

    int ListIndex() const override { return Index; }
    int ListCount() const override { return int(Entries.size()); }
    QString ListText(int i) const override { return Entries.value(i); }
    void SelectListIndex(int i) override {
        Index = i;
        // While the session reports Working, a selection only moves Index and does not ask the
        // session to load a slide.
        if (S.Working()) return;
        S.SelectSlide(Entries[i]);
    }
    // ShowNone comes before reading the folder. An empty folder leaves Index at -1 and nothing
    // shown.
    void LoadList(const QString& tema, const QString& podtema) override {
        S.ShowNone();
        Read(tema, podtema);
        if (!Entries.isEmpty()) SelectListIndex(0);
    }
    // Rereads the saved slide's folder and points Index at its name without calling
    // SelectListIndex, so the session is not asked to load anything; a missing name gives -1.
    void Follow(const TSlide& saved) {
        Read(saved.Tema, saved.Podtema);
        Index = int(Entries.indexOf(saved.Name));
    }
    void Read(const QString& tema, const QString& podtema) {
        // The extension comes from the session's shown record, whose kind the Entered handler sets
        // per mode. The pattern matches only names ending in it, so "A.d.mp3" and "A.d.jpg" are
        // not listed, and chopping ".d" turns "B.d" into "B".
        const QString ext = S.Shown().GetExtension();
        Entries.clear();
        Index = -1;
        for (const QString& f : QDir(TTema::Path(TeacherName, tema, podtema))
                                    .entryList({QLatin1Char('*') + ext}, QDir::Files, QDir::Name))
            Entries << f.chopped(ext.size());
    }
    bool EditTextAndVariants(TSlide& s) override { return OnTextDialog && OnTextDialog(s); }
};

// Encodes a solid-colour image as JPEG at quality 75, to seed a slide's picture file.
QByteArray Jpeg(QSize size, Qt::GlobalColor color) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpg");
    w.setQuality(75);
    w.write(img);
    return b.data();
}

// The window's slide area as the view drives it: the window's sizes (a top
// bar 60 high, the tool column 60 wide), and each attachment's box placed
// below the title and above the text as they stand (the board frame as the
// window lays it out) and shown or hidden.
struct TSlideAreaStandIn : TSlideViewHost {
    QWidget& Window;
    const TLesson& Lesson;
    TSlideViewControls C;
    QRect Frame;                  // the board frame, as last placed
    std::map<int, bool> Visible;  // each attachment's box
    TSlideAreaStandIn(QWidget& window, const TLesson& lesson) : Window(window), Lesson(lesson) {}
    // The client size follows the window; the top bar is fixed at 60 and the column width is taken
    // from TToolColumn::Width.
    TSlideViewMetrics ViewMetrics() const override {
        TSlideViewMetrics m;
        m.ClientWidth = Window.width();
        m.ClientHeight = Window.height();
        m.TopBarHeight = 60;
        m.ToolColumnWidth = TToolColumn::Width;
        return m;
    }
    // The attachment argument is ignored; the frame is recomputed from the current caption
    // heights. A hidden text label counts as 0 high, so the frame then reaches down to the bottom
    // margin.
    void PlaceSlideBox(int) override {
        TSlideViewMetrics m = ViewMetrics();
        m.PrevButtonWidth = C.SlidePrevGB->width();
        m.NextButtonWidth = C.SlideNextGB->width();
        const int text = C.SlideTextAndVariantsL->isHidden() ? 0 : C.SlideTextAndVariantsL->height();
        Frame = PictureFrameRect(m, Lesson.Mode(), C.SlideNameL->height(), text);
    }
    // Only records the latest state per attachment. Shown reports false for an attachment never
    // reported.
    void ShowSlideBox(int attachment, bool visible) override { Visible[attachment] = visible; }
    bool Shown(int attachment) const { return Visible.count(attachment) && Visible.at(attachment); }
};

// The chart is visible while the area shows its box.
struct TChartStandIn : TIdleSlideChart {
    const TSlideAreaStandIn& Area;
    explicit TChartStandIn(const TSlideAreaStandIn& area) : Area(area) {}
    // Reports visible only while the area has last shown the tiGraph box.
    bool Visible() const override { return Area.Shown(tiGraph); }
};

// An attachment's tool set: notes that it was shown, and shows the column's
// save and print buttons serving the view.
struct TToolSetStandIn : TToolSet {
    QString Name;
    TToolColumn& Column;
    QStringList& Log;
    TToolSetStandIn(const char* name, TToolColumn& column, QStringList& log)
        : Name(QString::fromLatin1(name)), Column(column), Log(log) {}
    // The name is logged before the column shows its save and print buttons aimed at the given
    // target, so toolSets keeps the order in which tool sets were shown.
    void ShowTools(TToolFileTarget& target) override {
        Log << Name;
        Column.Show({TToolItem::Save, TToolItem::Print}, &target);
    }
};

// The board's save and print, noted.
struct TBoardFilesStandIn : TToolFileTarget {
    // Each save or print call adds one entry, in call order.
    QStringList Log;
    void SaveToFile() override { Log << QStringLiteral("save"); }
    void Print() override { Log << QStringLiteral("print"); }
};

// Square, named so that Button(w, name) can find it, and hidden until the view shows it.
TGButton* NewButton(QWidget* window, const char* name, int size) {
    auto* b = new TGButton(window);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(size, size);
    b->hide();
    return b;
}
// Word wrap lets a long caption grow in height; the layout test reads the title's height rather
// than assuming one line.
QLabel* NewCaption(QWidget* window, const char* name) {
    auto* l = new QLabel(window);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->hide();
    return l;
}

// A 1280 x 700 window, a teacher logged in, in lecture management: the top
// bar is 60 high, the tool column 60 wide, the slide buttons 40 wide. The
// slide buttons and the caption edit buttons are wired to the session as the
// window wires them.
class SlideViewTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the session before the list that holds it, the area
    // before the chart that reads it, and the column before the tool sets that take *column. The
    // view is made in SetUp, once area.C is filled.
    TempRoot root;
    ScopedDialogs dlg;
    QWidget w;
    TLesson lesson;
    TSlideSession session{lesson};
    TPlainList list{session};
    TIdleSlideBoard board;
    TIdleSlideAudio audio;
    TIdleSlideQuiz quiz;
    TSlideAreaStandIn area{w, lesson};
    TChartStandIn chart{area};
    // Parented to w like the view, so both are deleted with the window; w is declared earlier, so
    // it outlives the tool sets that refer to the column.
    TToolColumn* column = new TToolColumn(&w, 60);
    QStringList toolSets;  // the tool sets shown, in order
    TToolSetStandIn imageTools{"image", *column, toolSets};
    TToolSetStandIn chartTools{"chart", *column, toolSets};
    TToolSetStandIn musicTools{"music", *column, toolSets};
    TBoardFilesStandIn boardFiles;
    TSlideView* view = nullptr;
    // A separate temporary folder for save targets outside the topic folder.
    QTemporaryDir dir;

    void SetUp() override {
        w.resize(1280, 700);
        // Captions first, then the name and text edit buttons at 30, then previous and next, then
        // save and cancel, all at 40.
        area.C = TSlideViewControls{NewCaption(&w, "SlideNameL"),        NewCaption(&w, "SlideTextAndVariantsL"),
                                    NewButton(&w, "EditSlideNameGB", 30), NewButton(&w, "EditSlideTextAndVariantsGB", 30),
                                    NewButton(&w, "SlidePrevGB", 40),     NewButton(&w, "SlideNextGB", 40),
                                    NewButton(&w, "SlideSaveGB", 40),     NewButton(&w, "SlideCancelGB", 40)};
        // The view gets the area as its host; the image, chart and music tool sets and the board's
        // file target come through TSlideToolSets.
        view = new TSlideView(area, lesson, session, area.C, *column,
                              TSlideToolSets{&imageTools, &chartTools, &musicTools, &boardFiles}, &w);
        session.Plug({view, &board, &chart, &audio, &list, &quiz});
        // After each save, the list follows the saved slide's name without reloading it.
        QObject::connect(&session, &TSlideSession::SlideSaved, &session,
                         [this](const TSlide& saved, const QString&) { list.Follow(saved); });
        QObject::connect(Button(w, "SlidePrevGB"), &TGButton::clicked, &session, &TSlideSession::Prev);
        QObject::connect(Button(w, "SlideNextGB"), &TGButton::clicked, &session, &TSlideSession::Next);
        QObject::connect(Button(w, "SlideSaveGB"), &TGButton::clicked, &session, &TSlideSession::Save);
        QObject::connect(Button(w, "SlideCancelGB"), &TGButton::clicked, &session, &TSlideSession::Cancel);
        QObject::connect(Button(w, "EditSlideNameGB"), &TGButton::clicked, &session, &TSlideSession::Rename);
        QObject::connect(Button(w, "EditSlideTextAndVariantsGB"), &TGButton::clicked, &session,
                         &TSlideSession::ChangeText);
        // A catalogue mode entered empties the shown record for its kind of
        // slide, as the catalogue panel does.
        QObject::connect(&lesson, &TLesson::Entered, &session, [this](TMode m) {
            // Any management mode resets the shown record to its kind. That record's extension is
            // the one TPlainList lists by, so after a switch to quiz mode the list reads quiz
            // files.
            if (IsManagementMode(m)) session.Reset(m == mTeacherVictorina ? stVictorina : stDemonstration);
        });
        QObject::connect(&lesson, &TLesson::Leaving, view, &TSlideView::LeaveMode);
        QObject::connect(&lesson, &TLesson::Leaving, column, &TToolColumn::Hide);
        w.show();
        // The teacher is set before the mode; entering mTeacherDemonstration then resets the
        // record to a demonstration slide.
        lesson.SetTeacher(TTeacher{TeacherName, QStringLiteral("Физика"), QStringLiteral("p")});
        lesson.SetMode(mTeacherDemonstration);
    }
    // The topic folder with an empty subtopic; every slide file in these tests goes there.
    QString Folder() const { return TTema::Path(TeacherName, Tema, QString()); }
    QString File(const QString& name) const { return Folder() + QLatin1Char('/') + name; }
    QByteArray Bytes(const QString& name) const {
        QFile f(File(name));
        // A missing file gives an empty array, so comparisons against file contents fail instead
        // of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Put(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(Folder());
        QFile f(File(name));
        // ASSERT in a void helper leaves only Put; the calling test carries on with a failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A slide file of the mode's kind in the topic folder.
    void PutSlide(const QString& name, int attachment, const QString& text = QStringLiteral("Текст")) {
        TSlide s;
        // The kind follows the current mode, so a test that switches to quiz mode first writes
        // quiz files.
        s.ClearAndSetType(lesson.Mode() == mTeacherVictorina ? stVictorina : stDemonstration);
        s.TypeInteraktiv = attachment;
        s.Text = text;
        // Every file gets two variants with the first one marked, whatever its kind.
        s.Variants[1] = QStringLiteral("Да");
        s.Variants[2] = QStringLiteral("Нет");
        s.GoodAnswer[1] = true;
        s.SaveToFile(TeacherName, Tema, QString(), name, s.GetExtension());
    }
    void OpenList() {
        // The session is told the place before the list loads it and selects its first entry.
        session.SelectPlace(Tema, QString());
        list.LoadList(Tema, QString());
    }
    TSlide NewDemonstration(int attachment) const {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = Tema;
        s.Name = QStringLiteral("Новый демонстрационный слайд");
        s.Text = QStringLiteral("Текст слайда");
        s.TypeInteraktiv = attachment;
        return s;
    }
    void Rename(const QString& name) {
        // Queues a Yes answer that carries the new name, then presses the name edit button so the
        // session's rename dialog takes it.
        dlg.Yes({name});
        emit Button(w, "EditSlideNameGB")->clicked();
    }
    QStringList Visible(std::initializer_list<QWidget*> widgets) const {
        // Collects the object names of the widgets not hidden themselves, in the order given.
        QStringList names;
        for (QWidget* x : widgets)
            if (!x->isHidden()) names << x->objectName();
        return names;
    }
    QStringList NavButtons() const {
        return Visible({Button(w, "SlidePrevGB"), Button(w, "SlideNextGB"), Button(w, "SlideSaveGB"), Button(w, "SlideCancelGB")});
    }
};

// ---- texts ------------------------------------------------------------------------

TEST(SlideTexts, IndexToCharLettersOneToFive) {
    // Only 1 to 5 get a letter with ". "; 0 and 6 give an empty string.
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "A. "}, {2, "B. "}, {4, "D. "}, {5, "E. "}, {6, ""}};
    for (const auto& [index, text] : cases) EXPECT_EQ(IndexToChar(index), QString::fromUtf8(text)) << index;
}

struct VariantsCase {
    TMode mode;
    bool making;
    const char* expected;
};

class VariantLines : public ::testing::TestWithParam<VariantsCase> {};

TEST_P(VariantLines, FollowThePositionAndMarkOnlyInQuizManagement) {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Text = QStringLiteral("Вопрос");
    s.Variants[1] = QStringLiteral("один");
    s.Variants[2] = QStringLiteral("два");
    s.Variants[4] = QStringLiteral("четыре");
    s.GoodAnswer[2] = true;
    s.GoodAnswer[3] = true;  // marked but empty: not shown
    // In every mode, the empty but marked slot 3 is left out and slot 4 keeps the letter D, so
    // letters follow the slot, not the line count. "> " appears only in mTeacherVictorina, making
    // or not.
    EXPECT_EQ(SlideTextAndVariantsText(s, GetParam().mode, GetParam().making),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VariantLines,
    ::testing::Values(VariantsCase{mTeacherVictorina, false, "Вопрос\nA. один\n> B. два\nD. четыре"},
                      VariantsCase{mTeacherVictorina, true, "Вопрос\nA. один\n> B. два\nD. четыре"},
                      VariantsCase{mTeacherDemonstration, false, "Вопрос\nA. один\nB. два\nD. четыре"},
                      VariantsCase{mStudentVictorina, false, "Вопрос\nA. один\nB. два\nD. четыре"}));

TEST(SlideTexts, EmptyTextIsASpaceOnlyWhileMakingOrEditing) {
    TSlide s;
    s.ClearAndSetType(stDemonstration);
    // While making, an empty text becomes one space; while viewing, it stays empty.
    EXPECT_EQ(SlideTextAndVariantsText(s, mTeacherDemonstration, true), QStringLiteral(" "));
    EXPECT_EQ(SlideTextAndVariantsText(s, mTeacherDemonstration, false), QString());
}

TEST(SlideTexts, CaptionOfAQuizQuestionCountsTheAttempt) {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Tema = QStringLiteral("Т");
    s.Podtema = QStringLiteral("П");
    s.Name = QStringLiteral("В");
    TCaptionContext c;
    c.Mode = mStudentVictorina;
    c.VictorinaIndex = 1;
    c.VictorinaCount = 7;
    // VictorinaIndex counts from zero, so 1 of 7 is shown as "2 / 7", under the topic, subtopic
    // and name joined by " / ".
    EXPECT_EQ(SlideCaptionText(s, c), QStringLiteral("Т / П / В\n2 / 7"));
}

// ---- viewing and paging ------------------------------------------------------------------

struct PageCase {
    int index;
    const char* counter;
    QStringList buttons;
};

class SlidePaging : public SlideViewTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SlidePaging, CaptionCountsAndButtonsStopAtTheEnds) {
    // Entry i holds file s(i+1), so index 2 shows s3 and "3 / 5"; previous is hidden on the first
    // entry and next on the last.
    for (int i = 1; i <= 5; ++i) PutSlide(QStringLiteral("s%1").arg(i), tiNone);
    OpenList();
    list.SelectListIndex(GetParam().index);
    EXPECT_EQ(Label(w, "SlideNameL")->text(), QStringLiteral("Просмотр слайда демонстрации: Тема / s%1\n%2")
                                        .arg(GetParam().index + 1)
                                        .arg(QString::fromUtf8(GetParam().counter)));
    EXPECT_EQ(NavButtons(), GetParam().buttons);
    // Viewing hides the name edit button.
    EXPECT_TRUE(Button(w, "EditSlideNameGB")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SlidePaging,
    ::testing::Values(PageCase{0, "1 / 5", {QStringLiteral("SlideNextGB")}},
                      PageCase{2, "3 / 5", {QStringLiteral("SlidePrevGB"), QStringLiteral("SlideNextGB")}},
                      PageCase{4, "5 / 5", {QStringLiteral("SlidePrevGB")}}));

TEST_F(SlideViewTest, TitleAndTextSitBetweenTheSlideButtons) {
    PutSlide(QStringLiteral("s1"), tiImage, QStringLiteral("Первая строка текста"));
    OpenList();
    // left = tool column 60 + button 40 + 20; the title ends 20 short of the
    // right button, the text 5 short.
    EXPECT_EQ(Label(w, "SlideNameL")->geometry(), QRect(120, 65, 1100, Label(w, "SlideNameL")->height()));
    EXPECT_GE(Label(w, "SlideNameL")->height(), 30);
    const QRect text = Label(w, "SlideTextAndVariantsL")->geometry();
    EXPECT_EQ(text.left(), 120);
    EXPECT_EQ(text.width(), 1115);
    // The text ends 10 above the window's bottom, at 690.
    EXPECT_EQ(text.bottom() + 1, 700 - 10);
    // the board frame between them
    const QRect frame = area.Frame;
    EXPECT_TRUE(area.Shown(tiImage));
    // The frame starts 10 below the title and ends where the text begins: 700 - 10 - text height
    // is the text's top.
    EXPECT_EQ(frame.top(), 60 + Label(w, "SlideNameL")->height() + 10);
    EXPECT_EQ(frame.bottom() + 1, 700 - 10 - text.height());
    EXPECT_EQ(Button(w, "SlidePrevGB")->isHidden(), true);
}

TEST_F(SlideViewTest, PagingTurnsTheList) {
    for (int i = 1; i <= 3; ++i) PutSlide(QStringLiteral("s%1").arg(i), tiMusic);
    OpenList();
    // The slide buttons move the list's index through the session.
    emit Button(w, "SlideNextGB")->clicked();
    EXPECT_EQ(list.Index, 1);
    emit Button(w, "SlidePrevGB")->clicked();
    EXPECT_EQ(list.Index, 0);
    // Called directly on the first entry, Prev leaves the index at 0.
    session.Prev();  // nothing before the first
    EXPECT_EQ(list.Index, 0);
    // Swipes over the audio box and the chart: CatalogueInWindowTest.
}

// ---- making and editing ---------------------------------------------------------------------

TEST_F(SlideViewTest, MakingShowsThePreviewWithSaveAndCancel) {
    PutSlide(QStringLiteral("s1"), tiNone);
    OpenList();
    // The board logs no tool action before making starts.
    ASSERT_TRUE(board.Tool.isEmpty());
    session.StartMaking(NewDemonstration(tiImage));
    EXPECT_EQ(Label(w, "SlideNameL")->text(),
              QStringLiteral("Предпросмотр слайда демонстрации: Тема / Новый демонстрационный слайд"));
    EXPECT_EQ(NavButtons(), (QStringList{QStringLiteral("SlideSaveGB"), QStringLiteral("SlideCancelGB")}));
    // Save sits at 70 = column 60 + 10, cancel at 1230 = 1280 - 40 - 10.
    EXPECT_EQ(Button(w, "SlideSaveGB")->x(), 70);
    EXPECT_EQ(Button(w, "SlideCancelGB")->x(), 1280 - 40 - 10);
    // the edit buttons centred over the tops of the two labels
    EXPECT_EQ(Button(w, "EditSlideNameGB")->geometry(), QRect(120 + 535, 65, 30, 30));
    const QRect text = Label(w, "SlideTextAndVariantsL")->geometry();
    EXPECT_EQ(Button(w, "EditSlideTextAndVariantsGB")->geometry(), QRect(120 + 542, text.top(), 30, 30));
    EXPECT_FALSE(Button(w, "EditSlideTextAndVariantsGB")->isHidden());
    // the board keeps its tool aside and shows its tools (which of them:
    // CatalogueInWindowTest)
    EXPECT_EQ(board.Tool, QStringList{QStringLiteral("keep")});
    EXPECT_TRUE(area.Shown(tiImage));
    EXPECT_EQ(toolSets.last(), QStringLiteral("image"));
}

TEST_F(SlideViewTest, QuizPreviewMarksTheRightVariants) {
    // Entering quiz mode resets the record to a quiz slide through the Entered handler.
    lesson.SetMode(mTeacherVictorina);
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Tema = Tema;
    s.Name = QStringLiteral("Новый вопрос викторины");
    s.Text = QStringLiteral("Текст вопроса викторины");
    s.Variants[1] = QStringLiteral("Первый вариант ответа");
    s.Variants[2] = QStringLiteral("Второй вариант ответа");
    s.GoodAnswer[2] = true;
    s.TypeInteraktiv = tiMusic;
    session.StartMaking(s);
    EXPECT_EQ(Label(w, "SlideNameL")->text(), QStringLiteral("Предпросмотр вопроса викторины: Тема / Новый вопрос викторины"));
    // Only slot 2 is marked, so only line B gets "> ".
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(),
              QStringLiteral("Текст вопроса викторины\nA. Первый вариант ответа\n> B. Второй вариант ответа"));
    EXPECT_TRUE(area.Shown(tiMusic));
    EXPECT_FALSE(area.Shown(tiImage));
    EXPECT_EQ(toolSets.last(), QStringLiteral("music"));
}

TEST_F(SlideViewTest, EmptyTextWhileEditingKeepsItsLabelAndButton) {
    PutSlide(QStringLiteral("s1"), tiNone, QString());
    OpenList();
    // Viewing an empty text hides its label.
    EXPECT_TRUE(Label(w, "SlideTextAndVariantsL")->isHidden());  // viewing: nothing to show
    // Index is set directly, so no slide is reloaded before editing starts.
    list.Index = 0;
    session.StartEditing();
    // While editing, the empty text becomes one space, so the label and its edit button stay shown
    // and line up.
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral(" "));
    EXPECT_FALSE(Label(w, "SlideTextAndVariantsL")->isHidden());
    EXPECT_FALSE(Button(w, "EditSlideTextAndVariantsGB")->isHidden());
    EXPECT_EQ(Button(w, "EditSlideTextAndVariantsGB")->y(), Label(w, "SlideTextAndVariantsL")->y());
}

TEST_F(SlideViewTest, RenamingRefusesAnotherSlidesNameAndTheOldNameToo) {
    PutSlide(QStringLiteral("A"), tiNone);
    PutSlide(QStringLiteral("C"), tiNone);
    OpenList();
    // OpenList has selected A, the first name in name order.
    session.StartEditing();
    Rename(QStringLiteral("B"));
    EXPECT_EQ(session.Shown().Name, QStringLiteral("B"));
    EXPECT_TRUE(Label(w, "SlideNameL")->text().endsWith(QStringLiteral(" / B")));
    // One dialog was recorded, carrying its caption, a single prompt and the current name A as its
    // value.
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Изменение названия слайда"));
    EXPECT_EQ(dlg.Calls[0].Prompts, QStringList{QStringLiteral("Название слайда")});
    EXPECT_EQ(dlg.Calls[0].Values, QStringList{QStringLiteral("A")});
    // C belongs to another file and A's file is still on disk, so both are refused with NameClash.
    // B, the name just taken, is accepted again with no message.
    Rename(QStringLiteral("C"));
    Rename(QStringLiteral("A"));  // the old file is still there
    EXPECT_EQ(dlg.Messages, (QStringList{NameClash, NameClash}));
    EXPECT_EQ(session.Shown().Name, QStringLiteral("B"));
    Rename(QStringLiteral("B"));  // its own name again: taken as it is
    // An mrNo answer cancels the dialog: no new message, and the name stays B.
    dlg.CustomAnswers.push_back({mrNo, false, {}});
    emit Button(w, "EditSlideNameGB")->clicked();  // cancelled
    EXPECT_EQ(dlg.Messages.size(), 2);
    EXPECT_EQ(session.Shown().Name, QStringLiteral("B"));
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("A.d"))));  // nothing written yet
}

TEST_F(SlideViewTest, RenamedAudioSlideTakesItsTrackAndLeavesNothingOfTheOldName) {
    PutSlide(QStringLiteral("A"), tiMusic);
    Put(QStringLiteral("A.d.mp3"), "ID3 track");
    PutSlide(QStringLiteral("Z"), tiNone);
    OpenList();
    // The track's path is the slide file's path with ".mp3" appended.
    ASSERT_EQ(audio.SlideMP3FileName(), File(QStringLiteral("A.d.mp3")));
    session.StartEditing();
    Rename(QStringLiteral("B"));
    // Saving the renamed slide writes B.d and B.d.mp3 and removes both A files. The list is reread
    // through Follow, so it shows B before Z.
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
    EXPECT_EQ(Bytes(QStringLiteral("B.d.mp3")), QByteArray("ID3 track"));
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("B.d"))));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("A.d"))));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("A.d.mp3"))));
    EXPECT_FALSE(session.Editing());
    EXPECT_EQ(list.Entries, (QStringList{QStringLiteral("B"), QStringLiteral("Z")}));
    EXPECT_EQ(session.Shown().Name, QStringLiteral("B"));
    EXPECT_EQ(audio.SlideMP3FileName(), File(QStringLiteral("B.d.mp3")));
    EXPECT_EQ(board.Tool, (QStringList{QStringLiteral("keep"), QStringLiteral("restore")}));  // the kept tool is back
}

TEST_F(SlideViewTest, SavingANewSlideWritesItsBoardAndSelectsIt) {
    PutSlide(QStringLiteral("Новый демонстрационный слайд"), tiNone);
    OpenList();
    session.StartMaking(NewDemonstration(tiImage));
    board.Pic.fill(Qt::red);
    // The new slide's default name matches an existing file, so the save is refused and making
    // goes on.
    emit Button(w, "SlideSaveGB")->clicked();  // the name is taken
    EXPECT_EQ(dlg.Messages, QStringList{NameClash});
    EXPECT_TRUE(session.Making());
    Rename(QStringLiteral("Мой слайд"));
    // The expected bytes are board.Pic encoded as JPEG at quality 75; the save must write exactly
    // these into "<name>.d.jpg".
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QImageWriter jpeg(&expected, "jpg");
    jpeg.setQuality(75);
    ASSERT_TRUE(jpeg.write(board.Pic));
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_FALSE(session.Making());
    EXPECT_TRUE(Bytes(QStringLiteral("Мой слайд.d.jpg")) == expected.data());
    // Name order puts "Мой слайд" before "Новый…", so Follow sets Index 0 and the caption counts
    // "1 / 2".
    EXPECT_EQ(list.Entries, (QStringList{QStringLiteral("Мой слайд"), QStringLiteral("Новый демонстрационный слайд")}));
    EXPECT_EQ(list.Index, 0);
    EXPECT_EQ(session.Shown().Text, QStringLiteral("Текст слайда"));
    EXPECT_TRUE(Label(w, "SlideNameL")->text().endsWith(QStringLiteral("Мой слайд\n1 / 2")));
    EXPECT_EQ(board.Tool, (QStringList{QStringLiteral("keep"), QStringLiteral("restore")}));
    EXPECT_EQ(toolSets.last(), QStringLiteral("image"));
    // the saved picture is shown again (the real board's: CatalogueInWindowTest)
    ASSERT_FALSE(board.Loaded.isEmpty());
    EXPECT_EQ(board.Loaded.last(), File(QStringLiteral("Мой слайд.d.jpg")));
}

TEST_F(SlideViewTest, CancellingANewSlideShowsTheFirstEntry) {
    for (const char* n : {"a", "b", "c"}) PutSlide(QString::fromUtf8(n), tiNone);
    OpenList();
    list.SelectListIndex(2);
    session.StartMaking(NewDemonstration(tiImage));
    // A No answer to the cancel question keeps the new slide open; only Yes ends making.
    dlg.No();
    emit Button(w, "SlideCancelGB")->clicked();
    EXPECT_TRUE(session.Making());
    dlg.Yes();
    emit Button(w, "SlideCancelGB")->clicked();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Отменить изменения?"));
    EXPECT_FALSE(session.Making());
    // Entry 2 was selected before making, yet cancelling selects entry 0.
    EXPECT_EQ(list.Index, 0);
    EXPECT_TRUE(Label(w, "SlideNameL")->text().endsWith(QStringLiteral(" / a\n1 / 3")));
    EXPECT_EQ(board.Tool, (QStringList{QStringLiteral("keep"), QStringLiteral("restore")}));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("Новый демонстрационный слайд.d"))));
}

TEST_F(SlideViewTest, CancellingAnEditDropsEveryChange) {
    PutSlide(QStringLiteral("a"), tiNone, QStringLiteral("Старый текст"));
    OpenList();
    session.StartEditing();
    Rename(QStringLiteral("x"));
    // The text dialog's result changes the label at once, while editing goes on.
    list.OnTextDialog = [](TSlide& s) {
        s.Text = QStringLiteral("Новый текст");
        return true;
    };
    emit Button(w, "EditSlideTextAndVariantsGB")->clicked();
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral("Новый текст"));
    // After a confirmed cancel, the name, the text and the disk are as before the edit.
    dlg.Yes();
    emit Button(w, "SlideCancelGB")->clicked();
    EXPECT_FALSE(session.Editing());
    EXPECT_EQ(session.Shown().Name, QStringLiteral("a"));
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral("Старый текст"));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("x.d"))));
}

TEST_F(SlideViewTest, NewTextLeavesTheDrawingInPlace) {
    // No list is opened here: making starts from the fixture's empty state.
    session.StartMaking(NewDemonstration(tiImage));
    board.Pic.fill(Qt::red);
    // Taken before a four-line text makes the text label taller.
    const int frameBottom = area.Frame.bottom();
    list.OnTextDialog = [](TSlide& s) {
        s.Text = QStringLiteral("Строка\nСтрока\nСтрока\nСтрока");
        return true;
    };
    emit Button(w, "EditSlideTextAndVariantsGB")->clicked();
    EXPECT_EQ(session.Made().Text, QStringLiteral("Строка\nСтрока\nСтрока\nСтрока"));
    EXPECT_LT(area.Frame.bottom(), frameBottom);
    EXPECT_LT(area.Frame.bottom(), Label(w, "SlideTextAndVariantsL")->y());
    EXPECT_EQ(Button(w, "EditSlideTextAndVariantsGB")->y(), Label(w, "SlideTextAndVariantsL")->y());
    // the board's picture is put back onto it, not cleared (the real board:
    // CatalogueInWindowTest)
    ASSERT_EQ(board.PutBack.size(), 1);
    const QImage& b = board.PutBack[0];
    EXPECT_GT(b.pixelColor(b.width() / 2, b.height() / 2).red(), 200);
    EXPECT_LT(b.pixelColor(b.width() / 2, b.height() / 2).green(), 50);
    EXPECT_TRUE(board.Loaded.isEmpty());
}

TEST_F(SlideViewTest, ResizingWhileMakingKeepsTheDrawing) {
    session.StartMaking(NewDemonstration(tiImage));
    board.Pic.fill(Qt::red);
    // The test calls PlaceNavButtons and Relayout itself after the resize.
    w.resize(1100, 700);
    view->PlaceNavButtons();  // as the window does on a resize
    view->Relayout();
    // 920 = 1100 - 120 - 60. Cancel moves to 1050 = 1100 - 40 - 10, and the frame's right edge to
    // 1039.
    EXPECT_EQ(Label(w, "SlideNameL")->width(), 1100 - 120 - 60);
    EXPECT_EQ(Button(w, "SlideCancelGB")->x(), 1100 - 50);
    EXPECT_EQ(area.Frame.right(), 1100 - 40 - 20 - 1);  // the frame follows (the board in it: CatalogueInWindowTest)
    ASSERT_EQ(board.PutBack.size(), 1);
    const QImage& b = board.PutBack[0];
    EXPECT_GT(b.pixelColor(b.width() / 2, b.height() / 2).red(), 200);
    EXPECT_TRUE(session.Making());
}

struct FailedWriteCase {
    bool rename;
};

class FailedWrite : public SlideViewTest, public ::testing::WithParamInterface<FailedWriteCase> {};

// When renaming, the target is B. Otherwise it is A, whose existing picture file is removed first
// so that a folder can take its place.
TEST_P(FailedWrite, KeepsTheOldSlideWholeAndTheEditOpen) {
    PutSlide(QStringLiteral("A"), tiImage, QStringLiteral("Старый текст"));
    Put(QStringLiteral("A.d.jpg"), Jpeg({200, 100}, Qt::blue));
    OpenList();
    const QByteArray slideBefore = Bytes(QStringLiteral("A.d"));
    const QByteArray pictureBefore = Bytes(QStringLiteral("A.d.jpg"));
    session.StartEditing();
    list.OnTextDialog = [](TSlide& s) {
        s.Text = QStringLiteral("Новый текст");
        return true;
    };
    emit Button(w, "EditSlideTextAndVariantsGB")->clicked();
    const QString target = GetParam().rename ? QStringLiteral("B") : QStringLiteral("A");
    if (GetParam().rename) Rename(target);
    // the picture's place is taken by a folder: it cannot be written
    const QString blocked = target + QStringLiteral(".d.jpg");
    if (!GetParam().rename) {
        ASSERT_TRUE(QFile::remove(File(blocked)));
    }
    // A folder at the picture's path makes writing the picture fail.
    ASSERT_TRUE(QDir().mkpath(File(blocked)));
    emit Button(w, "SlideSaveGB")->clicked();
    ASSERT_EQ(dlg.Messages.size(), 1);
    // The single message names the blocked path. A.d is byte for byte unchanged, and editing stays
    // open with the new text and the save and cancel buttons.
    EXPECT_TRUE(dlg.Messages[0].contains(blocked)) << dlg.Messages[0].toStdString();
    EXPECT_EQ(Bytes(QStringLiteral("A.d")), slideBefore);
    if (GetParam().rename) {
        EXPECT_EQ(Bytes(QStringLiteral("A.d.jpg")), pictureBefore);
        EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("B.d"))));
    }
    EXPECT_TRUE(session.Editing());
    EXPECT_EQ(session.Shown().Text, QStringLiteral("Новый текст"));
    EXPECT_EQ(NavButtons(), (QStringList{QStringLiteral("SlideSaveGB"), QStringLiteral("SlideCancelGB")}));
}

INSTANTIATE_TEST_SUITE_P(Names, FailedWrite, ::testing::Values(FailedWriteCase{true}, FailedWriteCase{false}));

// ---- the save command and printing --------------------------------------------------------------

TEST_F(SlideViewTest, SaveCommandLooksAtTheSlideBeingMade) {
    PutSlide(QStringLiteral("s1"), tiImage);
    OpenList();
    session.StartMaking(NewDemonstration(tiMusic));
    // The save tool looks at the made slide, which is a music slide with no track, so a message
    // comes up with no file dialog.
    emit Button(w, "ToolSaveGB")->clicked();  // no picture dialog: the new slide has no track
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("У слайда отсутствует аудиодорожка")});
}

struct AudioCopyCase {
    // "=" turns into the slide's own track path in the topic folder.
    const char* target;  // relative to the test folder; "=" the slide's own track
    const char* message;
    bool copied;
};

class AudioCopy : public SlideViewTest, public ::testing::WithParamInterface<AudioCopyCase> {};

TEST_P(AudioCopy, CopiesTheTrackOrSaysWhyNot) {
    PutSlide(QStringLiteral("A"), tiMusic);
    Put(QStringLiteral("A.d.mp3"), "ID3 track");
    OpenList();
    const QString target = QString::fromUtf8(GetParam().target) == QStringLiteral("=")
                               ? File(QStringLiteral("A.d.mp3"))
                               : dir.filePath(QString::fromUtf8(GetParam().target));
    // The queued answer is what the next file dialog returns. FileProposals and FileFilters record
    // what that dialog was offered.
    dlg.FileAnswers.push_back(target);
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dlg.FileProposals, QStringList{QStringLiteral("A.d.mp3")});
    EXPECT_EQ(dlg.FileFilters, QStringList{QStringLiteral("Файл MP3|*.mp3")});
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].startsWith(QString::fromUtf8(GetParam().message))) << dlg.Messages[0].toStdString();
    EXPECT_EQ(dlg.Messages[0].contains(QStringLiteral("сохранен.")), GetParam().copied);
    QFile copy(target);
    // The target holds the track when it was copied, and also when the target is the source
    // itself, which is left as it was.
    EXPECT_EQ(copy.open(QIODevice::ReadOnly) && copy.readAll() == "ID3 track", GetParam().copied || target == File(QStringLiteral("A.d.mp3")));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AudioCopy,
    ::testing::Values(AudioCopyCase{"copy.mp3", "Файл \"copy.mp3\" сохранен.", true},
                      AudioCopyCase{"=", "Выбран один и тот же файл", false},
                      AudioCopyCase{"no/such/folder/copy.mp3", "Не удалось записать файл", false}));

// The chart's picture is the chart box's to write (the JPEG it writes:
// CatalogueInWindowTest).
TEST_F(SlideViewTest, ChartPictureIsSavedWhereChosen) {
    PutSlide(QStringLiteral("G"), tiGraph);
    OpenList();
    ASSERT_TRUE(area.Shown(tiGraph));
    // The chart was loaded from the slide's own file when the entry was selected.
    EXPECT_EQ(chart.Tables, QStringList{File(QStringLiteral("G.d"))});
    EXPECT_EQ(toolSets.last(), QStringLiteral("chart"));
    const QString path = dir.filePath(QStringLiteral("chart.jpg"));
    // A cancelled file dialog gives no message and writes no picture.
    dlg.FileAnswers.push_back(std::nullopt);  // cancelled: nothing
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
    EXPECT_TRUE(chart.Pictures.isEmpty());
    dlg.FileAnswers.push_back(path);
    emit Button(w, "ToolSaveGB")->clicked();
    // Each press offers the same name, so the proposal appears twice.
    EXPECT_EQ(dlg.FileProposals, (QStringList{QStringLiteral("График"), QStringLiteral("График")}));
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Файл \"chart.jpg\" сохранен.")});
    EXPECT_EQ(chart.Pictures, QStringList{path});
    // Saving a chart never reaches the board's file target.
    EXPECT_TRUE(boardFiles.Log.isEmpty());
}

// The print button prints through the board, which covers the slide area
// (the page it makes: CatalogueInWindowTest); a picture slide's save button
// saves the board's picture.
TEST_F(SlideViewTest, PrintAndThePictureSaveGoToTheBoard) {
    PutSlide(QStringLiteral("Слайд"), tiImage, QStringLiteral("Текст под рисунком"));
    OpenList();
    // Both buttons reach the board's target, in the order pressed; a picture slide's save asks
    // nothing and shows no message.
    emit Button(w, "ToolPrintGB")->clicked();
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(boardFiles.Log, (QStringList{QStringLiteral("print"), QStringLiteral("save")}));
    EXPECT_TRUE(dlg.Messages.isEmpty());
}

}  // namespace
