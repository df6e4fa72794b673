/*
 * Checks how TSlide writes, reads, locates and deletes slide files at
 * teacher/<teacher>/<topic>/<subtopic>/<name><extension>. A slide file is 13 CRLF lines: the kind
 * (1 for a quiz, 2 for a demonstration), the attachment type, the text, five variants, and five
 * answer flags written as -1 or 0. Loading takes the kind from the extension. A missing file, a
 * file with another extension or the wrong line count leaves the record cleared but keeping its
 * kind. A line that does not parse throws TStorageError naming the file and the line. Parametrized
 * cases check that places outside a slide folder are refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "TempRoot.h"
#include "storage/TextFile.h"

namespace {

// The teacher most tests write for; Rel and Full build paths inside this teacher's catalogue.
const QString T = QStringLiteral("Иванов");

class SlideTest : public ::testing::Test {
protected:
    TempRoot root;
    QString Rel(const QString& rel) const { return "teacher/Иванов/" + rel; }
    // An absolute path, in the form a record keeps in FileName.
    QString Full(const QString& rel) const { return root.Path(Rel(rel)); }
};

TEST_F(SlideTest, NewDemonstrationSlideIsWrittenByteExact) {
    TSlide s;
    s.ClearAndSetType(stDemonstration);
    s.Text = QStringLiteral("Первый урок");
    // GetExtension follows the kind, so a demonstration saves as .d.
    s.SaveToFile(T, "Физика", "", "Вступление", s.GetExtension());
    // The first line, 2, marks a demonstration and the second, 0, means no attachment. The text
    // line is followed by five empty variant lines and five 0 flags, each line ending in CRLF.
    EXPECT_EQ(root.Get(Rel("Физика/Вступление.d")),
              QByteArray("2\r\n0\r\n") + QStringLiteral("Первый урок").toUtf8() +
                  "\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(s.FileName, Full("Физика/Вступление.d"));
    EXPECT_TRUE(s.Name.isEmpty());  // saving does not rename the record
}

TEST_F(SlideTest, QuizSlideFlagsAreMinusOneAndZero) {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    // tiGraph is written as 2 on the second line.
    s.TypeInteraktiv = tiGraph;
    s.Text = "Q";
    s.Variants[1] = "a";
    s.Variants[2] = "b";
    s.Variants[3] = "c";
    // The flags for variants one to five come after the variants; the true ones, first and third,
    // are written as -1.
    s.GoodAnswer[1] = s.GoodAnswer[3] = true;
    s.SaveToFile(T, "Физика", "Оптика", "Линза", ".v");
    EXPECT_EQ(root.Get(Rel("Физика/Оптика/Линза.v")),
              QByteArray("1\r\n2\r\nQ\r\na\r\nb\r\nc\r\n\r\n\r\n-1\r\n0\r\n-1\r\n0\r\n0\r\n"));
}

TEST_F(SlideTest, RoundTripKeepsEveryField) {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.TypeInteraktiv = tiMusic;
    // Leading and trailing spaces in the text survive the round trip.
    s.Text = QStringLiteral("  Вопрос с пробелами  ");
    for (int i = 1; i <= 5; ++i) s.Variants[i] = QStringLiteral("вариант %1").arg(i);
    s.GoodAnswer[2] = s.GoodAnswer[5] = true;
    s.SaveToFile(T, "Физика", "Оптика", "Линза", ".v");

    TSlide r;
    r.LoadFromFile(T, "Физика", "Оптика", "Линза", ".v");
    EXPECT_EQ(r.SlideType, stVictorina);
    EXPECT_EQ(r.TypeInteraktiv, tiMusic);
    EXPECT_EQ(r.Text, s.Text);
    EXPECT_EQ(r.Variants, s.Variants);
    EXPECT_EQ(r.GoodAnswer, s.GoodAnswer);
    // Loading, unlike saving, sets Name, Tema and Podtema from the place it read.
    EXPECT_EQ(r.Name, "Линза");
    EXPECT_EQ(r.Tema, "Физика");
    EXPECT_EQ(r.Podtema, "Оптика");
    EXPECT_EQ(r.FileName, Full("Физика/Оптика/Линза.v"));
}

TEST_F(SlideTest, ReloadingFromItsOwnFieldsKeepsThePlace) {
    TSlide s;
    s.ClearAndSetType(stDemonstration);
    s.Text = QStringLiteral("Текст");
    s.SaveToFile(T, "Физика", "Ток", "Закон Ома", s.GetExtension());
    s.Name = QStringLiteral("Закон Ома");
    s.Tema = QStringLiteral("Физика");
    s.Podtema = QStringLiteral("Ток");
    s.Text.clear();
    // The place is given as the record's own fields, which the load itself rewrites. The
    // expectations require the place to come through intact and the text to be read.
    s.LoadFromFile(T, s.Tema, s.Podtema, s.Name, s.GetExtension());
    EXPECT_EQ(s.Name, QStringLiteral("Закон Ома"));
    EXPECT_EQ(s.Tema, QStringLiteral("Физика"));
    EXPECT_EQ(s.Podtema, QStringLiteral("Ток"));
    EXPECT_EQ(s.Text, QStringLiteral("Текст"));
}

TEST_F(SlideTest, ReadsByteOrderMarkAndOtherLineEnds) {
    root.Put(Rel("Химия/Урок.d"), "\xEF\xBB\xBF" "2\n1\rtext\r\n\n\n\n\n\nTRUE\nfalse\n7\n0\n-1");
    TSlide s;
    s.LoadFromFile(T, "Химия", "", "Урок", ".d");
    EXPECT_EQ(s.SlideType, stDemonstration);
    // Attachment type 1 reads as tiImage.
    EXPECT_EQ(s.TypeInteraktiv, tiImage);
    EXPECT_EQ(s.Text, "text");
    const std::array<bool, 6> flags{false, true, false, true, false, true};
    EXPECT_EQ(s.GoodAnswer, flags);
}

TEST_F(SlideTest, LoadByFullPathSplitsTopicSubtopicAndName) {
    root.Put(Rel("Химия/Урок.v"), "1\r\n0\r\nq\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    root.Put(Rel("Химия/Вода/Опыт.1.v"), "1\r\n0\r\nq\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    TSlide s;
    // Only the last extension is cut off, so Опыт.1.v names the slide Опыт.1. A file directly in a
    // topic folder has an empty subtopic.
    s.LoadFromFile(T, Full("Химия/Урок.v"));
    EXPECT_EQ(s.Tema, "Химия");
    EXPECT_EQ(s.Podtema, "");
    EXPECT_EQ(s.Name, "Урок");
    EXPECT_EQ(s.Text, "q");
    s.LoadFromFile(T, Full("Химия/Вода/Опыт.1.v"));
    EXPECT_EQ(s.Tema, "Химия");
    EXPECT_EQ(s.Podtema, "Вода");
    EXPECT_EQ(s.Name, "Опыт.1");
}

struct OutsidePathCase {
    const char* name;
    QString file;  // relative to the storage root; holds a readable quiz slide
};

class SlideOutsidePathTest : public SlideTest, public ::testing::WithParamInterface<OutsidePathCase> {};

TEST_P(SlideOutsidePathTest, LoadByFullPathOutsideTheTeacherFolderLeavesRecordCleared) {
    QDir().mkpath(Full(""));  // a way out through ".." needs the folder it leaves
    root.Put(GetParam().file, "1\r\n0\r\nq\r\n\r\n\r\n\r\n\r\n\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n");
    TSlide s;
    // Stale values show whether the failed load clears them; only the kind is expected to survive.
    s.ClearAndSetType(stVictorina);
    s.Text = "old";
    s.FileName = "old";
    s.LoadFromFile(T, root.Path(GetParam().file));
    EXPECT_EQ(s.SlideType, stVictorina);
    EXPECT_TRUE(s.FileName.isEmpty());
    EXPECT_TRUE(s.Tema.isEmpty());
    EXPECT_TRUE(s.Name.isEmpty());
    EXPECT_TRUE(s.Text.isEmpty());
    EXPECT_FALSE(s.GoodAnswer[1]);
}

// A teacher whose name starts with T's, a file directly in T's folder with no topic, and a path
// that enters T's folder and leaves through .. are all outside a slide folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, SlideOutsidePathTest,
    ::testing::Values(OutsidePathCase{"other_teacher", QStringLiteral("teacher/Петров/Физика/A.v")},
                      OutsidePathCase{"teacher_name_prefix", QStringLiteral("teacher/Иванова/Физика/A.v")},
                      OutsidePathCase{"teacher_folder_itself", QStringLiteral("teacher/Иванов/A.v")},
                      OutsidePathCase{"way_out", QStringLiteral("teacher/Иванов/../Петров/A.v")},
                      OutsidePathCase{"outside_the_catalogue", QStringLiteral("student/Физика/A.v")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideTest, GetTemaAndPodemaAcceptTrailingSeparatorOrNot) {
    // The teacher folder with a trailing separator; topic and subtopic are read from the part of
    // the path after it.
    const QString base = root.Path("teacher/T/");
    EXPECT_EQ(TSlide::GetTema("T", base + "Физика/Оптика/"), "Физика");
    EXPECT_EQ(TSlide::GetPodema("T", base + "Физика/Оптика/"), "Оптика");
    EXPECT_EQ(TSlide::GetTema("T", base + "Физика/"), "Физика");
    EXPECT_EQ(TSlide::GetPodema("T", base + "Физика/"), "");
    EXPECT_EQ(TSlide::GetTema("T", base + "Физика"), "Физика");
    // Backslashes work as separators as well.
    EXPECT_EQ(TSlide::GetPodema("T", base + "Физика\\Оптика\\"), "Оптика");
}

struct BadLoadCase {
    const char* name;
    QString file;      // relative to the teacher folder; written when bytes is set
    QByteArray bytes;  // null: no file
    QString ext;
    bool fileNameSet;
};

class SlideClearedLoadTest : public SlideTest, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(SlideClearedLoadTest, LeavesRecordClearedKeepingTypeAndPlace) {
    const BadLoadCase& c = GetParam();
    // A null bytes field means no file is written; an empty, non-null one writes an empty file.
    if (!c.bytes.isNull()) root.Put(Rel(c.file), c.bytes);
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Text = "old";
    s.TypeInteraktiv = tiMusic;
    s.GoodAnswer[1] = true;
    s.FileName = "old";
    s.LoadFromFile(T, "Физика", "", "A", c.ext);
    EXPECT_EQ(s.SlideType, stVictorina);
    EXPECT_EQ(s.TypeInteraktiv, tiNone);
    EXPECT_TRUE(s.Text.isEmpty());
    EXPECT_FALSE(s.GoodAnswer[1]);
    EXPECT_EQ(s.Name, "A");
    EXPECT_EQ(s.Tema, "Физика");
    // FileName is set whenever a file with a slide extension exists, even if its contents are
    // refused. A missing file or another extension leaves it empty.
    EXPECT_EQ(s.FileName, c.fileNameSet ? Full("Физика/A" + c.ext) : QString());
}

// A valid demonstration slide with attachment type 1 and text "t", in 13 CRLF lines.
const QByteArray Thirteen = "2\r\n1\r\nt\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

// Cutting the last 3 bytes drops the final line, leaving 12. One more CRLF adds an empty 14th
// line. An empty file has no lines at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideClearedLoadTest,
    ::testing::Values(BadLoadCase{"missing", "Физика/A.d", QByteArray(), ".d", false},
                      BadLoadCase{"wrong_extension", "Физика/A.txt", Thirteen, ".txt", false},
                      BadLoadCase{"upper_case_extension", "Физика/A.D", Thirteen, ".D", false},
                      BadLoadCase{"twelve_lines", "Физика/A.d", Thirteen.left(Thirteen.size() - 3), ".d", true},
                      BadLoadCase{"fourteen_lines", "Физика/A.d", Thirteen + "\r\n", ".d", true},
                      BadLoadCase{"empty_file", "Физика/A.d", QByteArray(""), ".d", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineBreakCase {
    const char* name;
    QString brk;     // written inside the text and every variant
    QString spaces;  // what stands in its place in the file
};

class SlideLineBreakTest : public SlideTest, public ::testing::WithParamInterface<LineBreakCase> {};

// A slide file is 13 lines: a break inside a value would shift every later
// line and the slide would load empty.
TEST_P(SlideLineBreakTest, BreaksInTextAndVariantsBecomeSpaces) {
    const QString brk = GetParam().brk, sp = GetParam().spaces;
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.TypeInteraktiv = tiImage;
    // The text ends in a break, so a trailing break is replaced as well.
    s.Text = "one" + brk + "two" + brk;
    for (int i = 1; i <= 5; ++i) s.Variants[i] = QString::number(i) + brk + "x";
    s.GoodAnswer[4] = true;
    s.SaveToFile(T, "Физика", "", "A", ".v");
    // The saved file still has 13 lines, whichever break was used.
    EXPECT_EQ(TextFile::SplitLines(root.Get(Rel("Физика/A.v"))).size(), 13);

    TSlide r;
    r.LoadFromFile(T, "Физика", "", "A", ".v");
    EXPECT_EQ(r.SlideType, stVictorina);
    EXPECT_EQ(r.TypeInteraktiv, tiImage);
    EXPECT_EQ(r.Text, "one" + sp + "two" + sp);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.Variants[i], QString::number(i) + sp + "x");
    EXPECT_TRUE(r.GoodAnswer[4]);
    EXPECT_FALSE(r.GoodAnswer[5]);
    // The saved record holds what its file holds.
    EXPECT_EQ(s.Text, r.Text);
    EXPECT_EQ(s.Variants, r.Variants);
}

// CRLF is two characters and becomes two spaces; a lone LF or CR becomes one.
INSTANTIATE_TEST_SUITE_P(Breaks, SlideLineBreakTest,
                         ::testing::Values(LineBreakCase{"lf", "\n", " "}, LineBreakCase{"cr", "\r", " "},
                                           LineBreakCase{"crlf", "\r\n", "  "}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadLineCase {
    const char* name;
    int line;  // 1-based line replaced by "x1"
};

class SlideBadLineTest : public SlideTest, public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(SlideBadLineTest, ErrorNamesFileAndLine) {
    // Splitting on LF keeps each CR, so the replacement puts one back and that line still ends in
    // CRLF.
    QList<QByteArray> lines = Thirteen.split('\n');
    lines[GetParam().line - 1] = "x1\r";
    root.Put(Rel("Физика/A.d"), lines.join('\n'));
    TSlide s;
    try {
        s.LoadFromFile(T, "Физика", "", "A", ".d");
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), Full("Физика/A.d"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Строка %1 ").arg(GetParam().line))) << e.what();
    }
    // The text is the third line, so when a later line is bad it has already been read before the
    // error is thrown.
    if (GetParam().line > 3) {
        EXPECT_EQ(s.Text, "t");  // fields before the bad line keep their values
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SlideBadLineTest,
                         ::testing::Values(BadLineCase{"type", 1}, BadLineCase{"attachment", 2},
                                           BadLineCase{"first_flag", 9}, BadLineCase{"last_flag", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KindCase {
    const char* name;
    QByteArray firstLine;
    QString ext;
    int kept;  // the record's type before loading
    int expected;
};

class SlideKindTest : public SlideTest, public ::testing::WithParamInterface<KindCase> {};

// A package can bring a file whose first line disagrees with its extension:
// the extension decides, by parts and by full path alike.
TEST_P(SlideKindTest, TheExtensionDecidesTheKind) {
    const KindCase& c = GetParam();
    // Thirteen.mid(1) drops its own kind digit, so the case's first line takes its place.
    root.Put(Rel("Физика/Бета" + c.ext), c.firstLine + Thirteen.mid(1));
    TSlide s;
    // The kind set before loading does not decide: in unknown_kind_in_v the record starts as
    // stNone, and a 7 in the file still loads as a quiz.
    s.ClearAndSetType(c.kept);
    s.LoadFromFile(T, "Физика", "", "Бета", c.ext);
    EXPECT_EQ(s.SlideType, c.expected);
    EXPECT_EQ(s.Text, "t");
    TSlide byPath;
    byPath.ClearAndSetType(c.kept);
    byPath.LoadFromFile(T, Full("Физика/Бета" + c.ext));
    EXPECT_EQ(byPath.SlideType, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SlideKindTest,
    ::testing::Values(KindCase{"quiz_line_in_d", "1", ".d", stDemonstration, stDemonstration},
                      KindCase{"demonstration_line_in_v", "2", ".v", stVictorina, stVictorina},
                      KindCase{"unknown_kind_in_v", "7", ".v", stNone, stVictorina},
                      KindCase{"agreeing_d", "2", ".d", stVictorina, stDemonstration}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlideFlagTest, AcceptsNumbersAndWords) {
    struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {{"0", true, false},    {"-1", true, true},   {"1", true, true},     {"42", true, true},
                 {"True", true, true},  {"FALSE", true, false}, {"", false, false},  {"yes", false, false},
                 {"99999999999999999999", true, true}, {"000", true, false},
                 {"0.0", true, false},  {"2.5", true, true}};
    for (const auto& c : cases) {
        bool ok = false;
        const bool v = TSlide::ParseFlag(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The returned value is checked only when parsing succeeds.
        if (ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(SlideTest, DeleteRemovesOnlyThisSlidesAttachments) {
    // A.d with its .jpg, .g and .mp3 attachments, beside files of other slides: the quiz A.v, its
    // picture, and AB.d.jpg, whose name only starts with A.
    for (const char* f : {"A.d", "A.d.jpg", "A.d.g", "A.d.mp3", "A.v", "AB.d.jpg", "A.v.jpg"})
        root.Put(Rel(QStringLiteral("Физика/") + f), "x");
    TSlide::Delete(T, "Физика", "", "A", ".d");
    QStringList left = QDir(Full("Физика")).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"A.v", "A.v.jpg", "AB.d.jpg"}));
    TSlide::Delete(T, "Физика", "", "Нет", ".d");  // nothing there: no error
}

struct RefusedSlideCase {
    const char* name;
    QString teacher, tema, podtema, sName, ext;
    QString victim;  // relative to the storage root; must survive
};

class SlideRefusedPlaceTest : public SlideTest, public ::testing::WithParamInterface<RefusedSlideCase> {};

TEST_P(SlideRefusedPlaceTest, DeleteAndExistsTouchNothingOutsideASlideFolder) {
    const RefusedSlideCase& c = GetParam();
    QDir().mkpath(root.Path("teacher"));  // lets a path through "teacher/.." resolve
    root.Put(c.victim, "keep");
    // Exists reports false although a file lies at the path these arguments would form, and Delete
    // leaves that file in place.
    EXPECT_FALSE(TSlide::Exists(c.teacher, c.tema, c.podtema, c.sName, c.ext));
    TSlide::Delete(c.teacher, c.tema, c.podtema, c.sName, c.ext);
    EXPECT_EQ(root.Get(c.victim), "keep");
}

// An empty name with an empty extension forms the topic or subtopic folder's own path, so an
// attachment suffix would reach the file beside it. An empty teacher or topic drops a level. The
// teachers . and .. point into another teacher's folder or into the student folder.
INSTANTIATE_TEST_SUITE_P(
    Places, SlideRefusedPlaceTest,
    ::testing::Values(
        RefusedSlideCase{"empty_name", T, "Физика", "", "", "", "teacher/Иванов/Физика.jpg"},
        RefusedSlideCase{"empty_name_subtopic", T, "Физика", "Оптика", "", "", "teacher/Иванов/Физика/Оптика.mp3"},
        RefusedSlideCase{"empty_teacher", "", "Физика", "", "A", ".d", "teacher/Физика/A.d"},
        RefusedSlideCase{"empty_topic", T, "", "", "A", ".d", "teacher/Иванов/A.d"},
        RefusedSlideCase{"empty_topic_with_subtopic", T, "", "Оптика", "A", ".d", "teacher/Иванов/Оптика/A.d"},
        RefusedSlideCase{"dot_teacher", ".", T, "Физика", "A", ".d", "teacher/Иванов/Физика/A.d"},
        RefusedSlideCase{"dot_dot_teacher", "..", "student", "", "2024-03-05 14-07-09", ".sv",
                         "student/2024-03-05 14-07-09.sv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideTest, ExtensionAndExists) {
    TSlide s;
    // A record never given a kind has no extension.
    EXPECT_EQ(s.GetExtension(), "");
    s.ClearAndSetType(stVictorina);
    EXPECT_EQ(s.GetExtension(), ".v");
    s.ClearAndSetType(stDemonstration);
    EXPECT_EQ(s.GetExtension(), ".d");
    root.Put(Rel("Физика/README"), "x");
    // Exists takes the extension as given, so an empty one matches a file that has no extension.
    EXPECT_TRUE(TSlide::Exists(T, "Физика", "", "README", ""));
    EXPECT_FALSE(TSlide::Exists(T, "Физика", "", "README", ".d"));
}

TEST_F(SlideTest, SaveIntoUnwritablePlaceThrows) {
    // A plain file stands where the topic folder would have to be created.
    root.Put("teacher/Иванов/Физика", "a file where the topic folder should be");
    TSlide s;
    s.ClearAndSetType(stDemonstration);
    EXPECT_THROW(s.SaveToFile(T, "Физика", "", "A", ".d"), TStorageError);
    // A failed save leaves FileName unset.
    EXPECT_TRUE(s.FileName.isEmpty());
}

}  // namespace
