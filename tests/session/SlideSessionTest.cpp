// The slide session on its own: what it keeps, what it writes and what it
// asks, with the board, chart, audio box, list, quiz and presenter replaced by
// small fakes that record what the session asks of them.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QStringList>

#include "IdleSlideParts.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "session/SlideSession.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"

namespace {

// Every stored slide path is built from this teacher and topic, and FakeHost reports the same
// teacher, so the session and the checks look at one folder.
const QString Teacher = QStringLiteral("Иванов");
const QString Tema = QStringLiteral("Оптика");

// M starts as mTeacherDemonstration; a test sets M to see how the session acts in another mode, as
// the paging test does with mStudentVictorina.
struct FakeHost : TSessionHost {
    TMode M = mTeacherDemonstration;
    TMode Mode() const override { return M; }
    QString TeacherName() const override { return Teacher; }
};

// One Log is shared by the presenter, board, audio and list fakes, so it records their calls in
// one order; tests compare the whole list, so any extra or reordered call fails them.
struct Log {
    QStringList Lines;
    void operator()(const QString& s) { Lines << s; }
};

struct FakePresenter : TSlidePresenter {
    Log& L;
    explicit FakePresenter(Log& l) : L(l) {}
    // A null slide is logged as "show none", so showing nothing is also checked by its own line.
    void ShowSlide(const TSlide* s) override { L(s ? QStringLiteral("show ") + s->Name : QStringLiteral("show none")); }
    void ReplaceSlide(const TSlide& s) override { L(QStringLiteral("replace ") + s.Name); }
};

struct FakeBoard : TSlideBoard {
    Log& L;
    // The board's picture is a 40x30 red image; the making test expects the stored ".jpg" to be
    // 40x30, which shows the session stores what Picture() returns.
    QImage Pic{40, 30, QImage::Format_RGB32};
    explicit FakeBoard(Log& l) : L(l) { Pic.fill(Qt::red); }
    void SettleObjects() override { L(QStringLiteral("settle")); }
    void DropObjects() override { L(QStringLiteral("drop")); }
    // Reset, LoadPicture and PutPicture do nothing and log nothing, so they never appear in an
    // expected log.
    void Reset() override {}
    int Height() const override { return Pic.height(); }
    void LoadPicture(const QString&) override {}
    QImage Picture() const override { return Pic; }
    void PutPicture(const QImage&) override {}
    void KeepTool() override { L(QStringLiteral("keep tool")); }
    void RestoreTool() override { L(QStringLiteral("restore tool")); }
};

struct FakeChart : TSlideChart {
    bool Fail = false;
    void ShowTable(const QString&, const QString&) override {}
    // SaveTable writes "table" into the slide file plus ".g", or, with Fail set, throws a storage
    // error for that file with "Диск заполнен"; the failed-write test looks for that text in the
    // one message shown.
    void SaveTable(const QString& slideFile) override {
        if (Fail) throw TStorageError(slideFile + QStringLiteral(".g"), QStringLiteral("Диск заполнен"));
        QFile f(slideFile + QStringLiteral(".g"));
        f.open(QIODevice::WriteOnly);
        f.write("table");
    }
    void WritePicture(const QString&) override {}
    bool Visible() const override { return true; }
};

struct FakeAudio : TIdleSlideAudio {
    Log& L;
    explicit FakeAudio(Log& l) : L(l) {}
    void MusicStop() override { L(QStringLiteral("stop")); }
};

// The catalogue's list: the names of the slide files of the topic.
struct FakeList : TSlideList {
    Log& L;
    QStringList Entries;
    // -1 means nothing is selected; SelectListIndex logs Entries.value(i), which is an empty name
    // for an index outside the list.
    int Index = -1;
    explicit FakeList(Log& l) : L(l) {}
    int ListIndex() const override { return Index; }
    int ListCount() const override { return Entries.size(); }
    QString ListText(int i) const override { return Entries.value(i); }
    void SelectListIndex(int i) override {
        Index = i;
        L(QStringLiteral("select ") + Entries.value(i));
    }
    void LoadList(const QString& tema, const QString&) override { L(QStringLiteral("list ") + tema); }
    // Always replaces the text with "Новый текст" and reports success, so the tests can tell that
    // ChangeText took effect.
    bool EditTextAndVariants(TSlide& s) override {
        s.Text = QStringLiteral("Новый текст");
        return true;
    }
};

// Members are built in declaration order, so host exists before session{host} takes it, and
// session is destroyed before the fakes it was given.
class SlideSessionTest : public ::testing::Test {
public:
    TempRoot root;
    ScopedDialogs dlg;
    FakeHost host;
    Log log;
    FakePresenter presenter{log};
    FakeBoard board{log};
    FakeChart chart;
    FakeAudio audio{log};
    FakeList list{log};
    TIdleSlideQuiz quiz;
    TSlideSession session{host};

    void SetUp() override {
        // Each test starts with the six fakes plugged in, demonstration work reset and the topic
        // present; without the topic a save fails, as the "topic is gone" case shows.
        session.Plug({&presenter, &board, &chart, &audio, &list, &quiz});
        session.Reset(stDemonstration);  // lecture management entered
        TTema::Add(Teacher, Tema, QString());
    }
    // An unsaved demonstration slide in the topic with the text "Текст"; the attachment defaults
    // to tiImage, and the failed-write test passes tiGraph.
    static TSlide Picture(const QString& name, int attachment = tiImage) {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Tema = Tema;
        s.Name = name;
        s.Text = QStringLiteral("Текст");
        s.TypeInteraktiv = attachment;
        return s;
    }
    // The path of the slide's ".d" file; the picture lies beside it with ".jpg" added and the
    // chart table with ".g" added.
    static QString PathOf(const QString& name) {
        return TSlide::SlidePath(Teacher, Tema, QString(), name, QStringLiteral(".d"));
    }
    // A stored slide, selected in the list and shown.
    void Stored(const QString& name, int attachment = tiImage) {
        // Saves the slide, appends it to the list and selects it as the last entry; the ASSERT
        // only returns from this helper, so a calling test goes on after it fails.
        TSlide s = Picture(name, attachment);
        s.SaveToFile(Teacher, Tema, QString(), name, s.GetExtension());
        list.Entries << name;
        list.Index = list.Entries.size() - 1;
        session.SelectPlace(Tema, QString());
        ASSERT_TRUE(session.SelectSlide(name));
    }
};

// Making keeps the board's tool and shows the new slide; saving settles the objects, restores the
// tool, shows the slide again and ends the work.
TEST_F(SlideSessionTest, MakingKeepsTheToolShowsTheNewSlideAndSavesItIntoTheList) {
    QSignalSpy started(&session, &TSlideSession::WorkStarted);
    QSignalSpy ended(&session, &TSlideSession::WorkEnded);
    QSignalSpy saved(&session, &TSlideSession::SlideSaved);
    list.Entries = {QStringLiteral("Линзы")};
    session.StartMaking(Picture(QStringLiteral("Линзы")));
    EXPECT_TRUE(session.Making());
    EXPECT_FALSE(session.Editing());
    // While a slide is being made, the slide on screen is the made one itself, not a copy.
    EXPECT_EQ(&session.OnScreen(), &session.Made());
    EXPECT_EQ(log.Lines, (QStringList{QStringLiteral("keep tool"), QStringLiteral("show Линзы")}));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0][0].toBool());

    // The log is cleared so that only the calls made by the save are compared.
    log.Lines.clear();
    ASSERT_TRUE(session.SaveWork());
    EXPECT_FALSE(session.Working());
    EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("Линзы"))));
    QImage stored(PathOf(QStringLiteral("Линзы")) + QStringLiteral(".jpg"));
    EXPECT_EQ(stored.size(), QSize(40, 30));
    EXPECT_EQ(log.Lines, (QStringList{QStringLiteral("settle"), QStringLiteral("restore tool"),
                                      QStringLiteral("show Линзы")}));
    EXPECT_EQ(ended.size(), 1);
    ASSERT_EQ(saved.size(), 1);
    // The saved signal's second argument is empty for a slide made from new.
    EXPECT_TRUE(saved[0][1].toString().isEmpty());
    EXPECT_EQ(session.Shown().Name, QStringLiteral("Линзы"));
}

// What keeps a slide open on save: each is said, nothing changes on disk and
// the work goes on.
TEST_F(SlideSessionTest, ASaveThatCannotBeDoneKeepsTheSlideOpen) {
    // Each case arranges one reason the save must refuse and gives the one message the user must
    // see.
    struct Case {
        const char* what;
        std::function<void(SlideSessionTest&)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"the name is taken",
         [](SlideSessionTest& t) { t.Stored(QStringLiteral("Новый")); },
         QStringLiteral("Слайд с таким названием уже существует")},
        {"the topic is gone",
         [](SlideSessionTest&) { TTema::Delete(Teacher, Tema, QString()); },
         QStringLiteral("Тема \"Оптика\" не найдена: ее удалили или переименовали на другом компьютере.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempRoot fresh;
        ScopedDialogs d;
        TTema::Add(Teacher, Tema, QString());
        // The first case's Stored appends to the list, so it is cleared before each case to start
        // from no entries.
        list.Entries.clear();
        c.arrange(*this);
        session.StartMaking(Picture(QStringLiteral("Новый")));
        EXPECT_FALSE(session.SaveWork());
        EXPECT_EQ(d.Messages, QStringList{c.message});
        EXPECT_TRUE(session.Making());
        // Reset drops the open work so the next case starts with nothing made.
        session.Reset(stDemonstration);
    }
}

TEST_F(SlideSessionTest, ARenamedEditedSlideReplacesItsOldFile) {
    Stored(QStringLiteral("Старое"));
    session.StartEditing();
    EXPECT_EQ(session.OldName(), QStringLiteral("Старое"));
    dlg.Yes({QStringLiteral("Новое")});
    session.Rename();
    EXPECT_EQ(session.Shown().Name, QStringLiteral("Новое"));
    EXPECT_TRUE(log.Lines.contains(QStringLiteral("replace Новое")));
    ASSERT_TRUE(session.SaveWork());
    EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("Новое"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("Старое"))));
    EXPECT_FALSE(session.Editing());
}

// Under its own name or renamed, a slide whose write failed still points at
// its old file, every file is as it was and none of the new name is left.
TEST_F(SlideSessionTest, AFailedWritePutsBackEveryFileAndKeepsTheRecord) {
    // The first name keeps the slide's own name; the second is given through Rename, so both paths
    // of a failed write are checked.
    for (const QString& name : {QStringLiteral("График"), QStringLiteral("Новый график")}) {
        SCOPED_TRACE(name.toStdString());
        TempRoot fresh;
        ScopedDialogs d;
        TTema::Add(Teacher, Tema, QString());
        list.Entries.clear();
        chart.Fail = false;
        Stored(QStringLiteral("График"), tiGraph);
        QFile f(PathOf(QStringLiteral("График")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        session.StartEditingShown();
        if (name != session.Shown().Name) {
            // The scripted dialog answers yes with the new name when Rename asks for it.
            d.Yes({name});
            session.Rename();
            ASSERT_EQ(session.Shown().Name, name);
        }
        session.ChangeText();
        const QString fileName = session.Shown().FileName;
        // Fail is set only after Stored and the edits, so only this SaveWork meets the full disk.
        chart.Fail = true;
        EXPECT_FALSE(session.SaveWork());
        EXPECT_TRUE(session.Editing());
        EXPECT_EQ(session.Shown().FileName, fileName);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
        // Neither the old name nor the new one may keep a ".g" table, and a renamed slide's ".d"
        // file must not appear.
        EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("График")) + QStringLiteral(".g")));
        if (name != QStringLiteral("График")) {
            EXPECT_FALSE(QFileInfo::exists(PathOf(name)));
        }
        EXPECT_FALSE(QFileInfo::exists(PathOf(name) + QStringLiteral(".g")));
        ASSERT_EQ(d.Messages.size(), 1);
        EXPECT_TRUE(d.Messages[0].contains(QStringLiteral("Диск заполнен")));
        session.Reset(stDemonstration);
    }
}

// "Сохранить изменения слайда?" before the work is dropped.
TEST_F(SlideSessionTest, SettlingTheWorkFollowsTheAnswer) {
    struct Case {
        const char* answer;
        TModalResult result;
        bool goOn;
        bool working;
        bool savedFile;
    };
    // Yes saves and goes on; No drops the objects ("drop" logged) and goes on with no file; Cancel
    // keeps the work open and returns false.
    const Case cases[] = {
        {"Да", mrYes, true, false, true},
        {"Нет", mrNo, true, false, false},
        {"Отмена", mrCancel, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TempRoot fresh;
        ScopedDialogs d;
        TTema::Add(Teacher, Tema, QString());
        list.Entries.clear();
        session.StartMaking(Picture(QStringLiteral("Новый")));
        log.Lines.clear();
        // Exactly one scripted answer is queued, and the dialog must be asked once with the save
        // caption.
        d.CustomAnswers.push_back({c.result, false, {}});
        EXPECT_EQ(session.SettleWork(), c.goOn);
        ASSERT_EQ(d.Calls.size(), 1);
        EXPECT_EQ(d.Calls[0].Caption, QStringLiteral("Сохранить изменения слайда?"));
        EXPECT_EQ(session.Working(), c.working);
        EXPECT_EQ(QFileInfo::exists(PathOf(QStringLiteral("Новый"))), c.savedFile);
        EXPECT_EQ(log.Lines.contains(QStringLiteral("drop")), c.result == mrNo);
        session.Reset(stDemonstration);
    }
    // Nothing made or edited: nothing is asked.
    ScopedDialogs d;
    // After the loop's Reset nothing is open, so SettleWork goes on at once with no dialog.
    EXPECT_TRUE(session.SettleWork());
    EXPECT_TRUE(d.Calls.isEmpty());
}

TEST_F(SlideSessionTest, CancellingEditingShowsTheSlideAsStored) {
    Stored(QStringLiteral("Линзы"));
    session.StartEditingShown();
    session.ChangeText();
    EXPECT_EQ(session.Shown().Text, QStringLiteral("Новый текст"));
    log.Lines.clear();
    // A yes is scripted before Cancel so any question it asks is answered.
    dlg.Yes();
    session.Cancel();
    EXPECT_FALSE(session.Editing());
    // Cancelling puts back the stored text "Текст", restores the tool, shows the slide and stops
    // the music, in that order.
    EXPECT_EQ(session.Shown().Text, QStringLiteral("Текст"));
    EXPECT_EQ(log.Lines, (QStringList{QStringLiteral("restore tool"), QStringLiteral("show Линзы"),
                                      QStringLiteral("stop")}));
}

// Prev at the first entry and Next at the last leave the index as it was; in mStudentVictorina
// even a valid Prev from 1 does not move.
TEST_F(SlideSessionTest, PagingStaysInTheListAndOnlyInTheCatalogueModes) {
    list.Entries = {QStringLiteral("a"), QStringLiteral("b")};
    list.Index = 0;
    session.Prev();
    EXPECT_EQ(list.Index, 0);
    session.Next();
    EXPECT_EQ(list.Index, 1);
    session.Next();
    EXPECT_EQ(list.Index, 1);
    host.M = mStudentVictorina;
    session.Prev();
    EXPECT_EQ(list.Index, 1);
}

}  // namespace
