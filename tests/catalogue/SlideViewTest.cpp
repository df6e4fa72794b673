#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "app/MainU.h"
#include "board/Board.h"
#include "board/BoardWidgets.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideSelectTypeU.h"
#include "catalogue/SlideView.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "ScriptedDialogs.h"
#include "SendMouse.h"
#include "TempRoot.h"
#include "WindowParts.h"

namespace {

const QString TeacherName = QStringLiteral("Иванов");
const QString Tema = QStringLiteral("Тема");
const QString NameClash = QStringLiteral("Слайд с таким названием уже существует");

// A plain slide list in place of the catalogue panel's, plugged into the
// window's slide session: the list holds the slide files of one folder in
// name order, selecting an entry loads and shows its slide as the panel's
// list does, and a saved slide is selected without being shown again.
class TPlainList : public TSlideList {
public:
    explicit TPlainList(TSlideSession& session) : S(session) {}
    TSlideSession& S;
    QStringList Entries;
    int Index = -1;
    std::function<bool(TSlide&)> OnTextDialog;

    int ListIndex() const override { return Index; }
    int ListCount() const override { return int(Entries.size()); }
    QString ListText(int i) const override { return Entries.value(i); }
    void SelectListIndex(int i) override {
        Index = i;
        if (S.Working()) return;
        S.SelectSlide(Entries[i]);
    }
    void LoadList(const QString& tema, const QString& podtema) override {
        S.ShowNone();
        Read(tema, podtema);
        if (!Entries.isEmpty()) SelectListIndex(0);
    }
    void Follow(const TSlide& saved) {
        Read(saved.Tema, saved.Podtema);
        Index = int(Entries.indexOf(saved.Name));
    }
    void Read(const QString& tema, const QString& podtema) {
        const QString ext = S.Shown().GetExtension();
        Entries.clear();
        Index = -1;
        for (const QString& f : QDir(TTema::Path(TeacherName, tema, podtema))
                                    .entryList({QLatin1Char('*') + ext}, QDir::Files, QDir::Name))
            Entries << f.chopped(ext.size());
    }
    bool EditTextAndVariants(TSlide& s) override { return OnTextDialog && OnTextDialog(s); }
};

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

// A 1280 x 700 window, a teacher logged in, in lecture management: the top
// bar is 60 high, the tool column 60 wide, the slide buttons 40 wide.
class SlideViewTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    TMainF w;
    TPlainList list{*SessionOf(w)};
    QTemporaryDir dir;

    void SetUp() override {
        TSlideSession::TPorts ports = SessionOf(w)->Ports();
        ports.List = &list;
        SessionOf(w)->Plug(ports);
        QObject::connect(SessionOf(w), &TSlideSession::SlideSaved, SessionOf(w),
                         [this](const TSlide& saved, const QString&) { list.Follow(saved); });
        w.resize(1280, 700);
        w.show();
        LessonOf(w)->SetTeacher(TTeacher{TeacherName, QStringLiteral("Физика"), QStringLiteral("p")});
        LessonOf(w)->SetMode(mTeacherDemonstration);
    }
    QString Folder() const { return TTema::Path(TeacherName, Tema, QString()); }
    QString File(const QString& name) const { return Folder() + QLatin1Char('/') + name; }
    QByteArray Bytes(const QString& name) const {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Put(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(Folder());
        QFile f(File(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A slide file of the mode's kind in the topic folder.
    void PutSlide(const QString& name, int attachment, const QString& text = QStringLiteral("Текст")) {
        TSlide s;
        s.ClearAndSetType(LessonOf(w)->Mode() == mTeacherVictorina ? stVictorina : stDemonstration);
        s.TypeInteraktiv = attachment;
        s.Text = text;
        s.Variants[1] = QStringLiteral("Да");
        s.Variants[2] = QStringLiteral("Нет");
        s.GoodAnswer[1] = true;
        s.SaveToFile(TeacherName, Tema, QString(), name, s.GetExtension());
    }
    void OpenList() {
        SessionOf(w)->SelectPlace(Tema, QString());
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
        dlg.Yes({name});
        emit Button(w, "EditSlideNameGB")->clicked();
    }
    QStringList Visible(std::initializer_list<QWidget*> widgets) const {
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
    for (int i = 1; i <= 5; ++i) PutSlide(QStringLiteral("s%1").arg(i), tiNone);
    OpenList();
    list.SelectListIndex(GetParam().index);
    EXPECT_EQ(Label(w, "SlideNameL")->text(), QStringLiteral("Просмотр слайда демонстрации: Тема / s%1\n%2")
                                        .arg(GetParam().index + 1)
                                        .arg(QString::fromUtf8(GetParam().counter)));
    EXPECT_EQ(NavButtons(), GetParam().buttons);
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
    EXPECT_EQ(text.bottom() + 1, 700 - 10);
    // the board frame between them
    const QRect frame = Shape(w, "PaintBoxP")->geometry();
    EXPECT_EQ(frame.top(), 60 + Label(w, "SlideNameL")->height() + 10);
    EXPECT_EQ(frame.bottom() + 1, 700 - 10 - text.height());
    EXPECT_EQ(Button(w, "SlidePrevGB")->isHidden(), true);
}

TEST_F(SlideViewTest, PagingTurnsTheListAndSwipesDoTheSame) {
    for (int i = 1; i <= 3; ++i) PutSlide(QStringLiteral("s%1").arg(i), tiMusic);
    OpenList();
    emit Button(w, "SlideNextGB")->clicked();
    EXPECT_EQ(list.Index, 1);
    emit Button(w, "SlidePrevGB")->clicked();
    EXPECT_EQ(list.Index, 0);
    SessionOf(w)->Prev();  // nothing before the first
    EXPECT_EQ(list.Index, 0);
    // a drag of 80 to the left over the audio box, then over the chart
    SendMouse(Shape(w, "MusicBoxP"), QEvent::MouseButtonPress, {300, 100});
    SendMouse(Shape(w, "MusicBoxP"), QEvent::MouseButtonRelease, {220, 100});
    EXPECT_EQ(list.Index, 1);
    LessonOf(w)->SetMode(mTeacherDemonstration);
    PutSlide(QStringLiteral("s2"), tiGraph);
    OpenList();
    list.SelectListIndex(1);
    ASSERT_FALSE(ChartOf(w)->isHidden());
    SendMouse(ChartOf(w)->viewport(), QEvent::MouseButtonPress, {100, 100});
    SendMouse(ChartOf(w)->viewport(), QEvent::MouseButtonRelease, {200, 100});
    EXPECT_EQ(list.Index, 0);
}

// ---- making and editing ---------------------------------------------------------------------

TEST_F(SlideViewTest, MakingShowsThePreviewWithSaveAndCancel) {
    PutSlide(QStringLiteral("s1"), tiNone);
    OpenList();
    ASSERT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
    SessionOf(w)->StartMaking(NewDemonstration(tiImage));
    EXPECT_EQ(Label(w, "SlideNameL")->text(),
              QStringLiteral("Предпросмотр слайда демонстрации: Тема / Новый демонстрационный слайд"));
    EXPECT_EQ(NavButtons(), (QStringList{QStringLiteral("SlideSaveGB"), QStringLiteral("SlideCancelGB")}));
    EXPECT_EQ(Button(w, "SlideSaveGB")->x(), 70);
    EXPECT_EQ(Button(w, "SlideCancelGB")->x(), 1280 - 40 - 10);
    // the edit buttons centred over the tops of the two labels
    EXPECT_EQ(Button(w, "EditSlideNameGB")->geometry(), QRect(120 + 535, 65, 30, 30));
    const QRect text = Label(w, "SlideTextAndVariantsL")->geometry();
    EXPECT_EQ(Button(w, "EditSlideTextAndVariantsGB")->geometry(), QRect(120 + 542, text.top(), 30, 30));
    EXPECT_FALSE(Button(w, "EditSlideTextAndVariantsGB")->isHidden());
    // the brush is taken, the manual tool kept; no flip button while making
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptBrush);
    EXPECT_EQ(BoardOf(w)->KeptTool(), ptManual);
    EXPECT_TRUE(Button(w, "ToolPaintManualGB")->isHidden());
    EXPECT_FALSE(Button(w, "ToolPaintBrushGB")->isHidden());
}

TEST_F(SlideViewTest, QuizPreviewMarksTheRightVariants) {
    LessonOf(w)->SetMode(mTeacherVictorina);
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Tema = Tema;
    s.Name = QStringLiteral("Новый вопрос викторины");
    s.Text = QStringLiteral("Текст вопроса викторины");
    s.Variants[1] = QStringLiteral("Первый вариант ответа");
    s.Variants[2] = QStringLiteral("Второй вариант ответа");
    s.GoodAnswer[2] = true;
    s.TypeInteraktiv = tiMusic;
    SessionOf(w)->StartMaking(s);
    EXPECT_EQ(Label(w, "SlideNameL")->text(), QStringLiteral("Предпросмотр вопроса викторины: Тема / Новый вопрос викторины"));
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(),
              QStringLiteral("Текст вопроса викторины\nA. Первый вариант ответа\n> B. Второй вариант ответа"));
    EXPECT_FALSE(Shape(w, "MusicBoxP")->isHidden());
    EXPECT_FALSE(Button(w, "ToolMusicGB")->isHidden());
}

TEST_F(SlideViewTest, EmptyTextWhileEditingKeepsItsLabelAndButton) {
    PutSlide(QStringLiteral("s1"), tiNone, QString());
    OpenList();
    EXPECT_TRUE(Label(w, "SlideTextAndVariantsL")->isHidden());  // viewing: nothing to show
    list.Index = 0;
    SessionOf(w)->StartEditing();
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral(" "));
    EXPECT_FALSE(Label(w, "SlideTextAndVariantsL")->isHidden());
    EXPECT_FALSE(Button(w, "EditSlideTextAndVariantsGB")->isHidden());
    EXPECT_EQ(Button(w, "EditSlideTextAndVariantsGB")->y(), Label(w, "SlideTextAndVariantsL")->y());
}

TEST_F(SlideViewTest, RenamingRefusesAnotherSlidesNameAndTheOldNameToo) {
    PutSlide(QStringLiteral("A"), tiNone);
    PutSlide(QStringLiteral("C"), tiNone);
    OpenList();
    SessionOf(w)->StartEditing();
    Rename(QStringLiteral("B"));
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("B"));
    EXPECT_TRUE(Label(w, "SlideNameL")->text().endsWith(QStringLiteral(" / B")));
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Изменение названия слайда"));
    EXPECT_EQ(dlg.Calls[0].Prompts, QStringList{QStringLiteral("Название слайда")});
    EXPECT_EQ(dlg.Calls[0].Values, QStringList{QStringLiteral("A")});
    Rename(QStringLiteral("C"));
    Rename(QStringLiteral("A"));  // the old file is still there
    EXPECT_EQ(dlg.Messages, (QStringList{NameClash, NameClash}));
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("B"));
    Rename(QStringLiteral("B"));  // its own name again: taken as it is
    dlg.CustomAnswers.push_back({mrNo, false, {}});
    emit Button(w, "EditSlideNameGB")->clicked();  // cancelled
    EXPECT_EQ(dlg.Messages.size(), 2);
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("B"));
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("A.d"))));  // nothing written yet
}

TEST_F(SlideViewTest, RenamedAudioSlideTakesItsTrackAndLeavesNothingOfTheOldName) {
    PutSlide(QStringLiteral("A"), tiMusic);
    Put(QStringLiteral("A.d.mp3"), "ID3 track");
    PutSlide(QStringLiteral("Z"), tiNone);
    OpenList();
    ASSERT_EQ(AudioOf(w)->SlideMP3FileName(), File(QStringLiteral("A.d.mp3")));
    SessionOf(w)->StartEditing();
    Rename(QStringLiteral("B"));
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
    EXPECT_EQ(Bytes(QStringLiteral("B.d.mp3")), QByteArray("ID3 track"));
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("B.d"))));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("A.d"))));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("A.d.mp3"))));
    EXPECT_FALSE(SessionOf(w)->Editing());
    EXPECT_EQ(list.Entries, (QStringList{QStringLiteral("B"), QStringLiteral("Z")}));
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("B"));
    EXPECT_EQ(AudioOf(w)->SlideMP3FileName(), File(QStringLiteral("B.d.mp3")));
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);  // the kept tool is back
}

TEST_F(SlideViewTest, SavingANewSlideWritesItsBoardAndSelectsIt) {
    PutSlide(QStringLiteral("Новый демонстрационный слайд"), tiNone);
    OpenList();
    SessionOf(w)->StartMaking(NewDemonstration(tiImage));
    BoardOf(w)->Bitmap.fill(Qt::red);
    emit Button(w, "SlideSaveGB")->clicked();  // the name is taken
    EXPECT_EQ(dlg.Messages, QStringList{NameClash});
    EXPECT_TRUE(SessionOf(w)->Making());
    Rename(QStringLiteral("Мой слайд"));
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QImageWriter jpeg(&expected, "jpg");
    jpeg.setQuality(75);
    ASSERT_TRUE(jpeg.write(BoardOf(w)->Bitmap));
    emit Button(w, "SlideSaveGB")->clicked();
    EXPECT_FALSE(SessionOf(w)->Making());
    EXPECT_TRUE(Bytes(QStringLiteral("Мой слайд.d.jpg")) == expected.data());
    EXPECT_EQ(list.Entries, (QStringList{QStringLiteral("Мой слайд"), QStringLiteral("Новый демонстрационный слайд")}));
    EXPECT_EQ(list.Index, 0);
    EXPECT_EQ(SessionOf(w)->Shown().Text, QStringLiteral("Текст слайда"));
    EXPECT_TRUE(Label(w, "SlideNameL")->text().endsWith(QStringLiteral("Мой слайд\n1 / 2")));
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
    EXPECT_FALSE(Button(w, "ToolPaintManualGB")->isHidden());
    // the saved picture is shown again
    EXPECT_GT(BoardOf(w)->Bitmap.pixelColor(BoardOf(w)->Bitmap.width() / 2, BoardOf(w)->Bitmap.height() / 2).red(), 200);
}

TEST_F(SlideViewTest, CancellingANewSlideShowsTheFirstEntry) {
    for (const char* n : {"a", "b", "c"}) PutSlide(QString::fromUtf8(n), tiNone);
    OpenList();
    list.SelectListIndex(2);
    SessionOf(w)->StartMaking(NewDemonstration(tiImage));
    dlg.No();
    emit Button(w, "SlideCancelGB")->clicked();
    EXPECT_TRUE(SessionOf(w)->Making());
    dlg.Yes();
    emit Button(w, "SlideCancelGB")->clicked();
    EXPECT_EQ(dlg.Calls.last().Caption, QStringLiteral("Отменить изменения?"));
    EXPECT_FALSE(SessionOf(w)->Making());
    EXPECT_EQ(list.Index, 0);
    EXPECT_TRUE(Label(w, "SlideNameL")->text().endsWith(QStringLiteral(" / a\n1 / 3")));
    EXPECT_EQ(BoardOf(w)->PaintTool.Tool, ptManual);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("Новый демонстрационный слайд.d"))));
}

TEST_F(SlideViewTest, CancellingAnEditDropsEveryChange) {
    PutSlide(QStringLiteral("a"), tiNone, QStringLiteral("Старый текст"));
    OpenList();
    SessionOf(w)->StartEditing();
    Rename(QStringLiteral("x"));
    list.OnTextDialog = [](TSlide& s) {
        s.Text = QStringLiteral("Новый текст");
        return true;
    };
    emit Button(w, "EditSlideTextAndVariantsGB")->clicked();
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral("Новый текст"));
    dlg.Yes();
    emit Button(w, "SlideCancelGB")->clicked();
    EXPECT_FALSE(SessionOf(w)->Editing());
    EXPECT_EQ(SessionOf(w)->Shown().Name, QStringLiteral("a"));
    EXPECT_EQ(Label(w, "SlideTextAndVariantsL")->text(), QStringLiteral("Старый текст"));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("x.d"))));
}

TEST_F(SlideViewTest, NewTextLeavesTheDrawingInPlace) {
    SessionOf(w)->StartMaking(NewDemonstration(tiImage));
    BoardOf(w)->Bitmap.fill(Qt::red);
    const int frameBottom = Shape(w, "PaintBoxP")->geometry().bottom();
    list.OnTextDialog = [](TSlide& s) {
        s.Text = QStringLiteral("Строка\nСтрока\nСтрока\nСтрока");
        return true;
    };
    emit Button(w, "EditSlideTextAndVariantsGB")->clicked();
    EXPECT_EQ(SessionOf(w)->Made().Text, QStringLiteral("Строка\nСтрока\nСтрока\nСтрока"));
    EXPECT_LT(Shape(w, "PaintBoxP")->geometry().bottom(), frameBottom);
    EXPECT_LT(Shape(w, "PaintBoxP")->geometry().bottom(), Label(w, "SlideTextAndVariantsL")->y());
    EXPECT_EQ(Button(w, "EditSlideTextAndVariantsGB")->y(), Label(w, "SlideTextAndVariantsL")->y());
    const QImage& b = BoardOf(w)->Bitmap;
    EXPECT_GT(b.pixelColor(b.width() / 2, b.height() / 2).red(), 200);
    EXPECT_LT(b.pixelColor(b.width() / 2, b.height() / 2).green(), 50);
}

TEST_F(SlideViewTest, ResizingWhileMakingKeepsTheDrawing) {
    SessionOf(w)->StartMaking(NewDemonstration(tiImage));
    BoardOf(w)->Bitmap.fill(Qt::red);
    w.resize(1100, 700);
    EXPECT_EQ(Label(w, "SlideNameL")->width(), 1100 - 120 - 60);
    EXPECT_EQ(Button(w, "SlideCancelGB")->x(), 1100 - 50);
    const QImage& b = BoardOf(w)->Bitmap;
    EXPECT_EQ(BoardOf(w)->PaintBox->geometry().right(), Shape(w, "PaintBoxP")->geometry().right());
    EXPECT_GT(b.pixelColor(b.width() / 2, b.height() / 2).red(), 200);
    EXPECT_TRUE(SessionOf(w)->Making());
}

struct FailedWriteCase {
    bool rename;
};

class FailedWrite : public SlideViewTest, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWrite, KeepsTheOldSlideWholeAndTheEditOpen) {
    PutSlide(QStringLiteral("A"), tiImage, QStringLiteral("Старый текст"));
    Put(QStringLiteral("A.d.jpg"), Jpeg({200, 100}, Qt::blue));
    OpenList();
    const QByteArray slideBefore = Bytes(QStringLiteral("A.d"));
    const QByteArray pictureBefore = Bytes(QStringLiteral("A.d.jpg"));
    SessionOf(w)->StartEditing();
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
    ASSERT_TRUE(QDir().mkpath(File(blocked)));
    emit Button(w, "SlideSaveGB")->clicked();
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(blocked)) << dlg.Messages[0].toStdString();
    EXPECT_EQ(Bytes(QStringLiteral("A.d")), slideBefore);
    if (GetParam().rename) {
        EXPECT_EQ(Bytes(QStringLiteral("A.d.jpg")), pictureBefore);
        EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("B.d"))));
    }
    EXPECT_TRUE(SessionOf(w)->Editing());
    EXPECT_EQ(SessionOf(w)->Shown().Text, QStringLiteral("Новый текст"));
    EXPECT_EQ(NavButtons(), (QStringList{QStringLiteral("SlideSaveGB"), QStringLiteral("SlideCancelGB")}));
}

INSTANTIATE_TEST_SUITE_P(Names, FailedWrite, ::testing::Values(FailedWriteCase{true}, FailedWriteCase{false}));

// ---- the save command and printing --------------------------------------------------------------

TEST_F(SlideViewTest, SaveCommandLooksAtTheSlideBeingMade) {
    PutSlide(QStringLiteral("s1"), tiImage);
    OpenList();
    SessionOf(w)->StartMaking(NewDemonstration(tiMusic));
    emit Button(w, "ToolSaveGB")->clicked();  // no picture dialog: the new slide has no track
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("У слайда отсутствует аудиодорожка")});
}

struct AudioCopyCase {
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
    dlg.FileAnswers.push_back(target);
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dlg.FileProposals, QStringList{QStringLiteral("A.d.mp3")});
    EXPECT_EQ(dlg.FileFilters, QStringList{QStringLiteral("Файл MP3|*.mp3")});
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].startsWith(QString::fromUtf8(GetParam().message))) << dlg.Messages[0].toStdString();
    EXPECT_EQ(dlg.Messages[0].contains(QStringLiteral("сохранен.")), GetParam().copied);
    QFile copy(target);
    EXPECT_EQ(copy.open(QIODevice::ReadOnly) && copy.readAll() == "ID3 track", GetParam().copied || target == File(QStringLiteral("A.d.mp3")));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AudioCopy,
    ::testing::Values(AudioCopyCase{"copy.mp3", "Файл \"copy.mp3\" сохранен.", true},
                      AudioCopyCase{"=", "Выбран один и тот же файл", false},
                      AudioCopyCase{"no/such/folder/copy.mp3", "Не удалось записать файл", false}));

TEST_F(SlideViewTest, ChartPictureIsSavedAsJpeg) {
    PutSlide(QStringLiteral("G"), tiGraph);
    OpenList();
    ASSERT_FALSE(ChartOf(w)->isHidden());
    EXPECT_FALSE(Button(w, "ToolGraphGB")->isHidden());
    const QString path = dir.filePath(QStringLiteral("chart.jpg"));
    dlg.FileAnswers.push_back(std::nullopt);  // cancelled: nothing
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_TRUE(dlg.Messages.isEmpty());
    dlg.FileAnswers.push_back(path);
    emit Button(w, "ToolSaveGB")->clicked();
    EXPECT_EQ(dlg.FileProposals, (QStringList{QStringLiteral("График"), QStringLiteral("График")}));
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Файл \"chart.jpg\" сохранен.")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));
}

TEST_F(SlideViewTest, PrintsTheSlideAreaOnOneLandscapePage) {
    PutSlide(QStringLiteral("Слайд"), tiImage, QStringLiteral("Текст под рисунком"));
    Put(QStringLiteral("Слайд.d.jpg"), Jpeg({800, 400}, Qt::blue));
    OpenList();
    const QString pdf = dir.filePath(QStringLiteral("slide.pdf"));
    dlg.PrintToPdf(pdf);
    emit Button(w, "ToolPrintGB")->clicked();
    ASSERT_TRUE(QFileInfo::exists(pdf));

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString png = qEnvironmentVariable("LEKTAVIA_SLIDE_PRINT_PNG", dir.filePath(QStringLiteral("page")));
    QProcess proc;
    proc.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
    // The capture (1100 x 635 from the title down) fills the page width from
    // the top left: the window colour at the top, the blue picture in the
    // middle, the bottom of the page blank.
    const QColor top = page.pixelColor(page.width() / 10, page.height() * 3 / 100);
    EXPECT_EQ(top.red(), 0);
    EXPECT_NEAR(top.green(), 0x58, 8);
    EXPECT_NEAR(top.blue(), 0x58, 8);
    const QColor middle = page.pixelColor(page.width() / 2, page.height() * 2 / 5);
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 60);
    EXPECT_GT(page.pixelColor(page.width() / 2, page.height() * 19 / 20).lightness(), 240);
}

// ---- with the catalogue panel --------------------------------------------------------------

// A teacher adds a topic, makes a picture slide, draws on it and saves it; the
// next start of the program finds it with its picture and its thumbnail.
TEST(SlideViewSession, MadePictureSlideIsThereAfterARestart) {
    TempRoot root;
    ScopedDialogs dlg;
    const QPoint drawnAt(300, 200);
    {
        TMainF w;
        w.resize(1280, 700);
        w.show();
        LessonOf(w)->SetTeacher(TTeacher{TeacherName, QStringLiteral("Физика"), QStringLiteral("p")});
        LessonOf(w)->SetMode(mTeacherDemonstration);
        dlg.Yes({Tema});
        CatalogueOf(w)->TreeViewAddTemaGBClick();
        dlg.OnModalForm = [](QDialog* f) {
            if (auto* kind = qobject_cast<TSlideSelectTypeF*>(f)) kind->TIIndex = 0;
            return int(mrOK);
        };
        CatalogueOf(w)->ListAddGBClick();
        ASSERT_TRUE(SessionOf(w)->Making());
        ASSERT_FALSE(Button(w, "SlideSaveGB")->isHidden());
        const QPoint from = drawnAt - QPoint(100, 0);
        SendMouse(Part<QWidget>(w, "PaintBox"), QEvent::MouseButtonPress, from);
        SendMouse(Part<QWidget>(w, "PaintBox"), QEvent::MouseMove, drawnAt);
        SendMouse(Part<QWidget>(w, "PaintBox"), QEvent::MouseMove, drawnAt + QPoint(100, 0));
        SendMouse(Part<QWidget>(w, "PaintBox"), QEvent::MouseButtonRelease, drawnAt + QPoint(100, 0));
        ASSERT_NE(BoardOf(w)->Bitmap.pixelColor(drawnAt), QColor(Qt::white));
        emit Button(w, "SlideSaveGB")->clicked();
        EXPECT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(SessionOf(w)->Making());
    }
    TMainF w;
    w.resize(1280, 700);
    w.show();
    LessonOf(w)->SetTeacher(TTeacher{TeacherName, QStringLiteral("Физика"), QStringLiteral("p")});
    LessonOf(w)->SetMode(mTeacherDemonstration);
    ASSERT_EQ(CatalogueOf(w)->ListCount(), 1);
    EXPECT_EQ(CatalogueOf(w)->ListText(0), QStringLiteral("Новый демонстрационный слайд"));
    EXPECT_EQ(Label(w, "SlideNameL")->text(),
              QStringLiteral("Просмотр слайда демонстрации: Тема / Новый демонстрационный слайд\n1 / 1"));
    // the stroke is back on the board (a JPEG: close to the pen colour)
    const QColor c = BoardOf(w)->Bitmap.pixelColor(drawnAt);
    EXPECT_LT(c.lightness(), 120);
    // and the thumbnail shows the white picture with the stroke
    ASSERT_EQ(CatalogueOf(w)->ListCashIL.size(), 1);
    const QImage thumb = CatalogueOf(w)->ListCashIL[0];
    EXPECT_EQ(thumb.size(), QSize(100, 60));
    EXPECT_GT(thumb.pixelColor(5, 5).lightness(), 240);
    EXPECT_EQ(thumb.pixelColor(5, 5).alpha(), 255);
}

}  // namespace
