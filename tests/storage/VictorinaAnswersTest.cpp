/*
 * Checks that an ended quiz attempt leaves a JSON answers companion beside its result file, and
 * how that companion is read back. The companion holds each question as it was shown, the marks,
 * whether the question was answered and the seconds it took. The fixture builds a temporary root
 * with one teacher, one student and two quiz slides, and runs attempts on a fake clock through
 * TStudentVictorina. It then finds the result again through TVictorinaResults, so
 * TVictorinaAnswers::Read always gets a listed entry and not a bare path. Other tests give bytes
 * straight to FromJson and to its two readers, FromWrittenLayout and FromAnyLayout, to check that
 * the readers agree, that foreign or damaged forms are refused without touching the target, and
 * that companions of another result are passed over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TempRoot.h"
#include "storage/SafeSave.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"
#include "storage/VictorinaAnswers.h"

namespace {

// The teacher is both the registry entry at index 0 and the owner of the slide folder, so attempts
// started for teacher 0 find the slides saved under this name.
const QString Teacher = QStringLiteral("Иванов");
// Every attempt starts here unless a test moves the clock, and result and companion names are
// built from it to the second, as "2024-03-05 14-07-09".
const QDateTime AttemptStart(QDate(2024, 3, 5), QTime(14, 7, 9));

class VictorinaAnswersTest : public ::testing::Test {
protected:
    // All files are written under this temporary root, and Path, Get and Put take paths relative
    // to it.
    TempRoot root;
    TTeachers teachers;
    TStudents students;
    // The fake time that each attempt reads through its Clock callback; tests move it forward to
    // give questions their seconds.
    QDateTime now = AttemptStart;

    void SetUp() override {
        teachers.List.append({Teacher, QStringLiteral("Физика"), "p"});
        // The only student, index 0, so companions are expected to carry StudentID 0.
        students.List.append({QStringLiteral("Петя"), "1", QStringLiteral("7А")});
        // Two questions: "Ток" right A, "Сила" right B and C.
        Quiz(QStringLiteral("Ток"), QStringLiteral("Чему равен ток?"), {QStringLiteral("U/R"), QStringLiteral("UR")},
             {false, true, false});
        Quiz(QStringLiteral("Сила"), QStringLiteral("Что верно?"),
             {QStringLiteral("F=0"), QStringLiteral("F=ma"), QStringLiteral("F=dp/dt")}, {false, false, true, true});
    }
    // Saves a quiz slide in the teacher's Физика/Оптика folder: variant i goes to slot i + 1, so
    // slot 1 is variant A, and good is copied whole with the same numbering.
    void Quiz(const QString& name, const QString& text, const QStringList& variants, std::array<bool, 6> good) {
        TSlide s;
        s.ClearAndSetType(stVictorina);
        s.Text = text;
        // At most five variants fit, in slots 1 to 5; slot 0 keeps its default.
        for (int i = 0; i < variants.size(); ++i) s.Variants[i + 1] = variants[i];
        s.GoodAnswer = good;
        s.SaveToFile(Teacher, QStringLiteral("Физика"), QStringLiteral("Оптика"), name, ".v");
    }
    // An attempt of student 0: each question shown for 10 + its place
    // seconds, then answered with marks[q] (none for a question left open).
    TStudentVictorina Take(const QList<std::array<bool, 6>>& marks) {
        TStudentVictorina v;
        // The clock is set before BeginVictorina, so the attempt's start, and with it the file
        // names, come from AttemptStart.
        v.Clock = [this] { return now; };
        // Student 0, teacher 0, quiz Физика/Оптика; questions come in the folder's listing order,
        // so tests look up a slide's place with QuestionOf instead of assuming it.
        v.BeginVictorina(teachers, 0, 0, QStringLiteral("Физика/Оптика"));
        for (int q = 0; q < v.Count(); ++q) {
            v.Index = q;
            v.QuestionShown(q, v.Questions[q].Text, v.Questions[q].Variants);
            // Question q is shown for 10 + q seconds: 10000 ms for the first one, 11000 ms for the
            // second.
            now = now.addMSecs(10000 + 1000 * q);
            // The break comes after the clock moved on, so a question without marks stays open and
            // its time keeps counting until EndVictorina; Take({{}}) gives the second question 11
            // s that way.
            if (q >= marks.size()) break;
            // The question's clock stops before the marks are set, which fixes its seconds at 10 +
            // q.
            v.StopQuestionClock();
            v.StudentAnswers[q].Finished = true;
            v.StudentAnswers[q].Answers = marks[q];
        }
        // Writes the result and, for an attempt with questions, its companion.
        v.EndVictorina();
        return v;
    }
    // Lists teacher 0's results for the fixture's students as the teacher's view would, and
    // returns the entry for resultFile; Read needs this listed entry, not just a path.
    TVictorinaFile Loaded(const QString& resultFile) {
        TVictorinaResults r;
        r.LoadVictorinaResults(students, 0);
        for (const TVictorinaFile& f : r.VictorinaFiles)
            if (f.FileName == resultFile) return f;
        // A non-fatal failure, so a default entry is returned and the caller's Read then fails on
        // it.
        ADD_FAILURE() << "not listed: " << resultFile.toStdString();
        return {};
    }
    // Matches on "/name.v" at the end of the slide path, so a slide whose name only ends in the
    // same letters is not taken; gives -1 when no question matches.
    int QuestionOf(const TStudentVictorina& v, const QString& slide) {
        for (int q = 0; q < v.Count(); ++q)
            if (v.Questions[q].SlideFileName.endsWith(QLatin1Char('/') + slide + QStringLiteral(".v"))) return q;
        return -1;
    }
};

TEST_F(VictorinaAnswersTest, AnEndedAttemptKeepsItsQuestionsAsShownAndItsMarks) {
    // The first question right, the second left open when the attempt ended.
    TStudentVictorina v = Take({{}});
    // Marks the first question right after the attempt has already ended; only the second
    // EndVictorina below puts these marks into the companion.
    v.StudentAnswers[0].Answers = v.Questions[0].GoodAnswer;
    v.EndVictorina();  // ending again rewrites the companion too
    // The companion is the result's path with "a" added, ".sv" becoming ".sva", in the same
    // folder.
    const QString companion = TVictorinaAnswers::CompanionOf(v.ResultFileName());
    EXPECT_EQ(companion, root.Path(QStringLiteral("student/2024-03-05 14-07-09.sva")));
    ASSERT_TRUE(QFileInfo::exists(companion));

    TVictorinaAnswers a;
    ASSERT_EQ(TVictorinaAnswers::Read(Loaded(v.ResultFileName()), a), TVictorinaAnswers::TRead::Read);
    EXPECT_EQ(a.ResultName, QStringLiteral("2024-03-05 14-07-09.sv"));
    EXPECT_EQ(a.StudentID, 0);
    EXPECT_EQ(a.TemaPodtema, QStringLiteral("Физика/Оптика"));
    EXPECT_EQ(a.BeginTime, QStringLiteral("2024-03-05 14-07-09"));
    // 14-07-30 is the start 14-07-09 plus 10 s for the first question and 11 s for the open second
    // one.
    EXPECT_EQ(a.EndTime, QStringLiteral("2024-03-05 14-07-30"));
    ASSERT_EQ(a.Questions.size(), 2);
    for (int q = 0; q < 2; ++q) {
        const TAnsweredQuestion& x = a.Questions[q];
        SCOPED_TRACE(q);
        // x.Slide is only the slide's file name inside the quiz folder: the full path minus the
        // root and "teacher/<teacher>/Физика/Оптика/".
        EXPECT_EQ(QStringLiteral("teacher/Иванов/Физика/Оптика/") + x.Slide,
                  v.Questions[q].SlideFileName.mid(root.Root().size() + 1));
        EXPECT_EQ(x.Text, v.Questions[q].Text);
        EXPECT_EQ(x.GoodAnswer, v.Questions[q].GoodAnswer);
        EXPECT_EQ(x.Answers, v.StudentAnswers[q].Answers);
        // Only the first question was answered; the second was still open when the attempt ended.
        EXPECT_EQ(x.Finished, q == 0);
        EXPECT_DOUBLE_EQ(x.Seconds, 10.0 + q);  // the open one's time counts up to the end
    }
    const int tok = QuestionOf(v, QStringLiteral("Ток"));
    EXPECT_EQ(a.Questions[tok].Text, QStringLiteral("Чему равен ток?"));
    EXPECT_EQ(a.Questions[tok].Variants[1], QStringLiteral("U/R"));
    // "Ток" has two variants, so slot 3 reads as an empty string.
    EXPECT_EQ(a.Questions[tok].Variants[3], QString());
    // The score worked out from the companion has to match the attempt's own score.
    EXPECT_EQ(a.GoodAnswerCount(), v.GetGoodAnswerCount());

    // The file is readable JSON that names its format and version.
    const QJsonObject o = QJsonDocument::fromJson(root.Get(QStringLiteral("student/2024-03-05 14-07-09.sva"))).object();
    EXPECT_EQ(o.value("format").toString(), QStringLiteral("lektavia-answers"));
    EXPECT_EQ(o.value("version").toInt(), 1);
}

TEST_F(VictorinaAnswersTest, TheTextShownIsKeptNotTheOneAtTheStart) {
    TStudentVictorina v;
    v.Clock = [this] { return now; };
    // Begun directly rather than through Take, so the question can be shown with texts of the
    // test's own choosing.
    v.BeginVictorina(teachers, 0, 0, QStringLiteral("Физика/Оптика"));
    std::array<QString, 6> variants{};
    variants[1] = QStringLiteral("новый");
    // The text and variants given here differ from those in the slide file; the companion has to
    // keep these.
    v.QuestionShown(0, QStringLiteral("Изменённый вопрос"), variants);
    v.QuestionShown(0, QStringLiteral("Изменённый вопрос"), variants);  // shown again: the time runs on
    now = now.addSecs(7);
    v.EndVictorina();
    TVictorinaAnswers a;
    ASSERT_EQ(TVictorinaAnswers::Read(Loaded(v.ResultFileName()), a), TVictorinaAnswers::TRead::Read);
    EXPECT_EQ(a.Questions[0].Text, QStringLiteral("Изменённый вопрос"));
    EXPECT_EQ(a.Questions[0].Variants, variants);
    // Both showings happened at the start, and the clock then moved 7 s before the end, so the
    // second showing at the same moment added nothing.
    EXPECT_DOUBLE_EQ(a.Questions[0].Seconds, 7.0);
}

TEST_F(VictorinaAnswersTest, JsonRoundTripsAndUnknownFormsAreRefused) {
    TVictorinaAnswers a;
    a.ResultName = QStringLiteral("r.sv");
    a.StudentID = 3;
    a.TeacherID = 1;
    a.TemaPodtema = QStringLiteral("Физика");
    a.BeginTime = QStringLiteral("2024-03-05 14-07-09");
    a.EndTime = QStringLiteral("2024-03-05 14-08-09");
    TAnsweredQuestion q;
    q.Slide = QStringLiteral("Вопрос \"1\".v");
    // A quote, semicolon, newline, backslash, control character and tab, all of which must survive
    // writing and reading.
    q.Text = QStringLiteral("Текст;\nс \"переводом\"\\ и \x01\t");
    q.Variants[2] = QStringLiteral("B");
    q.GoodAnswer[2] = true;
    q.Answers[3] = true;
    q.Finished = true;
    q.Seconds = 12.4;
    // A default question: empty texts, no marks, not answered, zero seconds.
    a.Questions = {q, TAnsweredQuestion{}};
    TVictorinaAnswers back;
    ASSERT_TRUE(TVictorinaAnswers::FromJson(a.ToJson(), back));
    // Equality covers every field, so a round trip must give back all of them.
    EXPECT_EQ(back, a);
    // Any JSON writer's form of it reads the same: keys in another order,
    // other blanks, escapes.
    TVictorinaAnswers other;
    // The same data written out again by Qt's own writer, in compact form.
    const QByteArray qtForm = QJsonDocument::fromJson(a.ToJson()).toJson(QJsonDocument::Compact);
    ASSERT_TRUE(TVictorinaAnswers::FromJson(qtForm, other)) << qtForm.toStdString();
    EXPECT_EQ(other, a);
    const QByteArray escaped = QByteArray(a.ToJson()).replace("\"r.sv\"", "\"\\u0440\\/\\ud83d\\ude00.sv\"");
    ASSERT_TRUE(TVictorinaAnswers::FromJson(escaped, other));
    EXPECT_EQ(other.ResultName, QStringLiteral("р/\U0001F600.sv"));

    QJsonObject good = QJsonDocument::fromJson(a.ToJson()).object();
    // A copy of the good top-level object with one key set to v, or removed when v is undefined.
    const auto with = [&](const char* key, const QJsonValue& v) {
        QJsonObject o = good;
        if (v.isUndefined())
            o.remove(QLatin1String(key));
        else
            o.insert(QLatin1String(key), v);
        return QJsonDocument(o).toJson();
    };
    // Like with, but changes a key in the first question only.
    const auto withQuestion = [&](const char* key, const QJsonValue& v) {
        QJsonObject o = good;
        QJsonArray qs = o.value("questions").toArray();
        QJsonObject first = qs[0].toObject();
        first.insert(QLatin1String(key), v);
        qs[0] = first;
        o.insert("questions", qs);
        return QJsonDocument(o).toJson();
    };
    // Each of these must make FromJson return false: broken JSON, a top-level array, trailing
    // text, another format or version, a version given as text, a missing or extra key, a
    // fractional student id, more than five variants, right variants given as flags, a letter past
    // E or a letter twice, negative seconds, "answered" given as text, a lone surrogate, or a key
    // given twice.
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"not JSON", "{\"format\": \"lektavia-answers\", "},
        {"an array", "[1, 2]"},
        {"something after it", a.ToJson() + "x"},
        {"another format", with("format", QStringLiteral("other"))},
        {"a later version", with("version", 2)},
        {"a version as text", with("version", QStringLiteral("1"))},
        {"no questions", with("questions", QJsonValue::Undefined)},
        {"a key of its own", with("extra", 1)},
        {"a student id as a fraction", with("student", 1.5)},
        {"six variants", withQuestion("variants", QJsonArray{"a", "b", "c", "d", "e", "f"})},
        {"right variants as flags", withQuestion("right", QJsonArray{true, false, false, false, false})},
        {"a variant beyond E", withQuestion("marked", QStringLiteral("AF"))},
        {"a variant twice", withQuestion("marked", QStringLiteral("AA"))},
        {"negative seconds", withQuestion("seconds", -1)},
        {"answered as text", withQuestion("answered", QStringLiteral("да"))},
        {"half a surrogate pair", QByteArray(a.ToJson()).replace("\"r.sv\"", "\"\\ud800.sv\"")},
        {"a key twice", QByteArray(a.ToJson()).replace("\"student\": 3", "\"student\": 3, \"student\": 3")},
    };
    for (const auto& c : refused) {
        // The target starts as a copy of a, so a refused read that had already filled some fields
        // would show up as a difference.
        TVictorinaAnswers out = a;
        EXPECT_FALSE(TVictorinaAnswers::FromJson(c.bytes, out)) << c.what;
        EXPECT_EQ(out, a) << c.what << ": left untouched";
    }
}

// Answers with texts of every kind the writer escapes or passes through.
TVictorinaAnswers VariedAnswers() {
    TVictorinaAnswers a;
    // A name with a space and parentheses, like the names given to a second attempt in the same
    // second.
    a.ResultName = QStringLiteral("2024-03-05 14-07-09 (2).sv");
    a.StudentID = 3;
    a.TeacherID = 1;
    a.TemaPodtema = QStringLiteral("Физика/Оптика");
    a.BeginTime = QStringLiteral("2024-03-05 14-07-09");
    a.EndTime = QStringLiteral("2024-03-05 14-08-09");
    TAnsweredQuestion plain;
    plain.Slide = QStringLiteral("Закон Ома.v");
    plain.Text = QStringLiteral("Чему равен ток?");
    plain.Variants[1] = QStringLiteral("U/R");
    plain.Variants[2] = QStringLiteral("UR");
    plain.GoodAnswer[1] = true;
    plain.Answers[1] = true;
    plain.Finished = true;
    plain.Seconds = 12.4;
    TAnsweredQuestion escaped;
    escaped.Slide = QStringLiteral("Вопрос \"2\".v");
    // A newline, tab, backslash, control character, an astral character written plainly, and
    // guillemets, so the writer's escaping and pass-through paths are all used.
    escaped.Text = QStringLiteral("Строка\nвторая\tс \\ и \x01, \U0001F600 и «кавычки»");
    // Every variant holds quotes and a character outside Latin-1.
    for (int i = 1; i <= 5; ++i) escaped.Variants[i] = QStringLiteral("%1 \"в\" %2").arg(i).arg(QChar(0x263A));
    escaped.Variants[3].clear();  // an empty one between filled ones
    escaped.GoodAnswer[2] = escaped.GoodAnswer[5] = true;
    escaped.Answers[2] = escaped.Answers[4] = true;
    escaped.Finished = true;
    escaped.Seconds = 0.1;
    TAnsweredQuestion open;  // shown, not answered, no variants
    open.Slide = QStringLiteral("Пусто.v");
    // A whole day in seconds, so a large whole number is written as well as the fractions 12.4 and
    // 0.1.
    open.Seconds = 86400;
    a.Questions = {plain, escaped, open};
    return a;
}

// What each reader makes of some bytes.
struct TReadBy {
    bool read = false;
    TVictorinaAnswers answers;
};
// One signature fits FromJson, FromAnyLayout and FromWrittenLayout, each taking an optional string
// pool.
TReadBy ReadBy(bool (*reader)(const QByteArray&, TVictorinaAnswers&, TVictorinaAnswers::TStringPool*),
               const QByteArray& bytes, TVictorinaAnswers::TStringPool* pool = nullptr) {
    TReadBy r;
    r.read = reader(bytes, r.answers, pool);
    return r;
}

// Whether the readers agree on bytes: what the reader of the written layout
// takes the reader of any layout takes too, the same; FromJson and a string
// pool (fresh, or holding the texts of other files) change nothing.
void ExpectReadersAgree(const QByteArray& bytes, const QByteArray& other, const std::string& what) {
    SCOPED_TRACE(what);
    const TReadBy any = ReadBy(TVictorinaAnswers::FromAnyLayout, bytes);
    const TReadBy written = ReadBy(TVictorinaAnswers::FromWrittenLayout, bytes);
    // The written-layout reader may decline bytes that FromAnyLayout takes, but whatever it does
    // take must match FromAnyLayout exactly.
    if (written.read) {
        EXPECT_TRUE(any.read);
        EXPECT_EQ(written.answers, any.answers);
    }
    const TReadBy json = ReadBy(TVictorinaAnswers::FromJson, bytes);
    EXPECT_EQ(json.read, any.read);
    EXPECT_EQ(json.answers, any.answers);
    TVictorinaAnswers::TStringPool pool;
    // The pool is used on these bytes, then on the other attempt's bytes, then twice more on
    // these; reads of the other bytes are not checked, so only whether texts left in the pool
    // change a later read is tested.
    for (const bool own : {true, false, true, true}) {
        const TReadBy pooled = ReadBy(TVictorinaAnswers::FromJson, own ? bytes : other, &pool);
        if (!own) continue;
        EXPECT_EQ(pooled.read, any.read);
        EXPECT_EQ(pooled.answers, any.answers);
    }
}

// The same answers in many forms, whole and damaged: the two readers behind
// FromJson take the same from each, the reader of the written layout takes
// what the writer writes and passes the rest to the other, and the texts
// read are those an independent JSON reader finds.
TEST(VictorinaAnswersReaders, BothReadersTakeTheSameAnswersFromTheSameBytes) {
    const TVictorinaAnswers a = VariedAnswers();
    const QByteArray written = a.ToJson();
    TVictorinaAnswers none = a;
    none.Questions.clear();
    // The other attempt gives the pool texts that are partly the same as these and partly
    // different.
    TVictorinaAnswers other = a;  // another attempt: other marks, one text changed
    other.ResultName = QStringLiteral("r.sv");
    other.Questions[0].Answers = {};
    other.Questions[1].Text = QStringLiteral("Другой текст");
    const QByteArray otherBytes = other.ToJson();

    // Fails when the fragment is missing from the writer's output, so a change in the writer's
    // layout shows up here and no case silently stays unchanged.
    const auto changed = [&](const QByteArray& from, const QByteArray& to) {
        EXPECT_TRUE(written.contains(from)) << from.toStdString();
        return QByteArray(written).replace(from, to);
    };
    // The writer's exact text for the student and teacher keys, with its line break and four-space
    // indent; cases reorder, drop, repeat or extend it.
    const QByteArray top = ",\n    \"student\": 3,\n    \"teacher\": 1";
    const QByteArray qtCompact = QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact);
    const QByteArray qtIndented = QJsonDocument::fromJson(written).toJson(QJsonDocument::Indented);
    ASSERT_FALSE(qtCompact.isEmpty());
    const struct {
        const char* what;
        QByteArray bytes;
        bool read;     // by either
        bool layout;   // in the written layout: read by the first reader
        bool same;     // the same answers as written
    } cases[] = {
        {"as written", written, true, true, true},
        {"as written, without questions", none.ToJson(), true, true, false},
        {"blanks after it", written + " \r\n\t\n", true, true, true},
        {"blanks before values", changed("\"student\": 3", "\"student\":  \t3"), true, true, true},
        {"numbers written otherwise", changed("\"seconds\": 12.4", "\"seconds\": 1.24e1").replace("\"student\": 3", "\"student\": 3.0"), true, true, true},
        {"Unicode escapes, a surrogate pair and an escaped slash",
         changed("\"Физика/Оптика\"", "\"\\u0424\\u0438\\u0437\\u0438\\u043a\\u0430\\/\\u041E\\u043f\\u0442\\u0438\\u043a\\u0430\""),
         true, true, true},
        {"a pair for a character written plainly", changed("\U0001F600", "\\ud83d\\ude00"), true, true, true},
        {"escapes the writer does not use", changed("\\u0001", "\\u0001\\b\\f\\/"), true, true, false},
        {"Windows line ends", QByteArray(written).replace("\n", "\r\n"), true, false, true},
        {"tabs for indents", QByteArray(written).replace("    ", "\t"), true, false, true},
        {"Qt's compact form", qtCompact, true, false, true},
        {"Qt's indented form", qtIndented, true, false, true},
        {"keys in another order at the top", changed(top, ",\n    \"teacher\": 1,\n    \"student\": 3"), true, false, true},
        {"keys in another order in a question",
         changed("\"answered\": true, \"seconds\": 12.4", "\"seconds\": 12.4, \"answered\": true"), true, false, true},
        {"a key left out", changed(top, ",\n    \"student\": 3"), false, false, false},
        {"a question's key left out", changed(", \"marked\": \"A\"", ""), false, false, false},
        {"a key twice", changed(top, top + top), false, false, false},
        {"a key of its own", changed(top, top + ",\n    \"class\": \"7А\""), false, false, false},
        {"a later version", changed("\"version\": 1", "\"version\": 2"), false, false, false},
        {"a version as text", changed("\"version\": 1", "\"version\": \"1\""), false, false, false},
        {"another format", changed("lektavia-answers", "lektavia-answerz"), false, false, false},
        {"six variants", changed("\"UR\"]", "\"UR\", \"3\", \"4\", \"5\", \"6\"]"), false, false, false},
        {"a comma too many", changed("\"UR\"]", "\"UR\",]"), false, false, false},
        {"a raw control character in a text", changed("\\u0001", "\x01"), false, false, false},
        {"an unknown escape", changed("\\u0001", "\\q"), false, false, false},
        {"half a surrogate pair", changed("\U0001F600", "\\ud83d"), false, false, false},
        {"a byte order mark", "\xEF\xBB\xBF" + written, false, false, false},
        {"text after it", written + "}", false, false, false},
        {"cut off", written.left(written.size() / 2), false, false, false},
        {"empty", QByteArray(), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TReadBy any = ReadBy(TVictorinaAnswers::FromAnyLayout, c.bytes);
        const TReadBy written = ReadBy(TVictorinaAnswers::FromWrittenLayout, c.bytes);
        EXPECT_EQ(any.read, c.read);
        EXPECT_EQ(written.read, c.layout);
        // Some accepted forms change a text, such as extra escapes, or drop the questions, so only
        // the cases marked same must equal the written answers.
        if (c.same) {
            EXPECT_EQ(any.answers, a);
        }
        ExpectReadersAgree(c.bytes, otherBytes, c.what);
        // An independent reader is only compared on bytes that FromAnyLayout accepts.
        if (!any.read) continue;
        // The texts as an independent reader finds them.
        const QJsonObject o = QJsonDocument::fromJson(c.bytes).object();
        EXPECT_EQ(any.answers.ResultName, o.value("result").toString());
        EXPECT_EQ(any.answers.TemaPodtema, o.value("quiz").toString());
        const QJsonArray qs = o.value("questions").toArray();
        ASSERT_EQ(any.answers.Questions.size(), qs.size());
        for (int q = 0; q < qs.size(); ++q) {
            const QJsonObject x = qs[q].toObject();
            EXPECT_EQ(any.answers.Questions[q].Slide, x.value("slide").toString());
            EXPECT_EQ(any.answers.Questions[q].Text, x.value("text").toString());
            const QJsonArray vs = x.value("variants").toArray();
            // Slots past the end of the JSON "variants" array must read as empty strings.
            for (int i = 1; i <= 5; ++i)
                EXPECT_EQ(any.answers.Questions[q].Variants[i], i <= vs.size() ? vs[i - 1].toString() : QString());
        }
    }

    // Every cut, and every byte changed to one that means something in JSON.
    for (qsizetype i = 0; i < written.size(); ++i) {
        // Only the line end after the last brace may go.
        EXPECT_EQ(ReadBy(TVictorinaAnswers::FromJson, written.left(i)).read, i == written.size() - 1) << "cut at " << i;
        // Each replacement is a character with meaning in JSON syntax, or one that breaks a token;
        // only agreement between the readers is checked, not whether the bytes are taken.
        for (const char c : {' ', '"', '\\', ',', '}', ']', '0', 'x', '\n'}) {
            // Replacing a byte with itself changes nothing.
            if (written[i] == c) continue;
            QByteArray b = written;
            b[i] = c;
            // The original bytes serve as the other file whose texts go into the pool.
            ExpectReadersAgree(b, written, "byte " + std::to_string(i) + " changed to " + c);
        }
    }
}

// What a companion beside a valid result may be, and what the reader makes
// of it: the result is listed in every case.
TEST_F(VictorinaAnswersTest, DamagedForeignOrMissingCompanionsArePassedOver) {
    // Both questions are answered with no marks; "Ток" and "Сила" each have a right variant, so
    // both are wrong and the score is 0.
    TStudentVictorina v = Take({{}, {}});
    const QString result = v.ResultFileName();
    const QString companion = TVictorinaAnswers::CompanionOf(result);
    // The companion exactly as written, kept so that each case can replace it.
    const QByteArray own = root.Get(QStringLiteral("student/2024-03-05 14-07-09.sva"));
    TVictorinaAnswers a;
    ASSERT_TRUE(TVictorinaAnswers::FromJson(own, a));
    // A companion written by the real writer for an attempt that differs in one field from this
    // result.
    const auto changed = [&](const std::function<void(TVictorinaAnswers&)>& f) {
        TVictorinaAnswers x = a;
        f(x);
        return x.ToJson();
    };
    using R = TVictorinaAnswers::TRead;
    const struct {
        const char* what;
        std::optional<QByteArray> bytes;  // none: no companion at all
        R expected;
    } cases[] = {
        {"its own", own, R::Read},
        {"none", std::nullopt, R::Missing},
        {"empty, its content on its way", QByteArray(), R::Missing},
        {"cut off", own.left(own.size() / 2), R::PassedOver},
        {"binary", QByteArray("\x00\xff\xfe{", 4), R::PassedOver},
        {"another result's", changed([](TVictorinaAnswers& x) { x.ResultName = QStringLiteral("x.sv"); }),
         R::PassedOver},
        {"another student's", changed([](TVictorinaAnswers& x) { x.StudentID = 5; }), R::PassedOver},
        {"another quiz's", changed([](TVictorinaAnswers& x) { x.TemaPodtema = QStringLiteral("Химия"); }),
         R::PassedOver},
        {"one question more", changed([](TVictorinaAnswers& x) { x.Questions.append(TAnsweredQuestion{}); }),
         R::PassedOver},
        {"another score (both were wrong)",
         changed([](TVictorinaAnswers& x) { x.Questions[0].Answers = x.Questions[0].GoodAnswer; }), R::PassedOver},
        {"too large", QByteArray(TVictorinaAnswers::MaxBytes + 1, ' '), R::PassedOver},
    };
    for (const auto& c : cases) {
        // Each case starts without a companion; a case with no bytes leaves it absent.
        QFile::remove(companion);
        if (c.bytes) root.Put(QStringLiteral("student/2024-03-05 14-07-09.sva"), *c.bytes);
        TVictorinaResults r;
        r.LoadVictorinaResults(students, 0);
        // The ".sva" companion sits in the results folder but must never be listed as a result
        // itself.
        ASSERT_EQ(r.Count(), 1) << c.what << ": the companion is never a result";
        TVictorinaAnswers out;
        // Only a readable companion that matches the listed result in name, student, quiz,
        // question count and score gives Read; an empty or absent one gives Missing; anything
        // else, including one over MaxBytes, gives PassedOver.
        EXPECT_EQ(TVictorinaAnswers::Read(r.VictorinaFiles[0], out), c.expected) << c.what;
    }
}

TEST_F(VictorinaAnswersTest, DeletingAResultDeletesItsAnswers) {
    TStudentVictorina v = Take({{}, {}});
    const QString companion = TVictorinaAnswers::CompanionOf(v.ResultFileName());
    ASSERT_TRUE(QFileInfo::exists(companion));
    // Deleting through the results list must take the companion with it.
    TVictorinaResults::Delete(v.ResultFileName());
    EXPECT_FALSE(QFileInfo::exists(v.ResultFileName()));
    EXPECT_FALSE(QFileInfo::exists(companion));
    // Hidden files are counted too, so nothing from the delete may be left behind in the folder.
    EXPECT_TRUE(QDir(root.Path("student")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(VictorinaAnswersTest, ALeftoverCompanionUnderTheNameIsReplacedAndOthersAreKept) {
    // A result deleted by a program that knows no companions left its answers.
    root.Put(QStringLiteral("student/2024-03-05 14-07-09.sva"), "{\"left\": \"over\"}");
    TStudentVictorina first = Take({{}, {}});
    TVictorinaAnswers a;
    EXPECT_EQ(TVictorinaAnswers::Read(Loaded(first.ResultFileName()), a), TVictorinaAnswers::TRead::Read);
    // Another attempt of the same second takes " (2)", answers and all, and
    // leaves the first one's alone.
    now = AttemptStart;
    // Shows the first question and ends the attempt with nothing answered.
    TStudentVictorina second = Take({});
    EXPECT_TRUE(second.ResultFileName().endsWith(QStringLiteral("14-07-09 (2).sv")));
    TVictorinaAnswers b;
    EXPECT_EQ(TVictorinaAnswers::Read(Loaded(second.ResultFileName()), b), TVictorinaAnswers::TRead::Read);
    EXPECT_EQ(TVictorinaAnswers::Read(Loaded(first.ResultFileName()), a), TVictorinaAnswers::TRead::Read);
    // Nothing was answered in the second attempt, so its first question stays open in its
    // companion.
    EXPECT_FALSE(b.Questions[0].Finished);
}

TEST_F(VictorinaAnswersTest, AnAttemptWithoutQuestionsKeepsNoAnswers) {
    TStudentVictorina v;
    v.Clock = [this] { return now; };
    // No folder has this name, so the attempt has no questions.
    v.BeginVictorina(teachers, 0, 0, QStringLiteral("Нет такой"));
    ASSERT_EQ(v.Count(), 0);
    v.EndVictorina();
    // Only the result is written; an attempt without questions leaves no companion.
    EXPECT_EQ(QDir(root.Path("student")).entryList(QDir::Files), QStringList{QStringLiteral("2024-03-05 14-07-09.sv")});
}

TEST_F(VictorinaAnswersTest, AnswersThatCannotBeWrittenAreSaidNamingTheirFile) {
    // A folder in the companion's place.
    QDir().mkpath(root.Path(QStringLiteral("student/2024-03-05 14-07-09.sva/x")));
    try {
        // Take ends the attempt, and EndVictorina is expected to throw a TStorageError for the
        // companion.
        Take({});
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_TRUE(e.FileName().endsWith(QStringLiteral("2024-03-05 14-07-09.sva"))) << e.Message().toStdString();
    }
    // The result itself is stored and listed.
    TVictorinaResults r;
    r.LoadVictorinaResults(students, 0);
    // The result is written before the companion fails, so it is still stored and listed.
    EXPECT_EQ(r.Count(), 1);
}

TEST(VictorinaAnswersNames, TheCompanionIsBesideItsResultAndItsLeftoversAreSwept) {
    // Only the suffix changes; the folder and the " (2)" stay as they were.
    EXPECT_EQ(TVictorinaAnswers::CompanionOf(QStringLiteral("/s/2024-03-05 14-07-09 (2).sv")),
              QStringLiteral("/s/2024-03-05 14-07-09 (2).sva"));
    // A companion name followed by a dot and a random suffix is one that SafeSave treats as a
    // stale temporary file.
    EXPECT_TRUE(SafeSave::IsStaleTempName(QStringLiteral("2024-03-05 14-07-09.sva.kQzTbW")));
}

}  // namespace
