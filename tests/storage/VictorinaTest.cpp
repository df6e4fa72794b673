/*
 * Checks how a quiz attempt gathers its questions, scores marks, times itself and writes its
 * seven-line result, and how a teacher's view lists, finds, deletes and refreshes those results.
 * The fixture registers two teachers, with the quiz owner at index 1, and one student. It saves
 * quiz slides through TSlide and runs attempts on a fake clock given to TStudentVictorina.
 * Expected orders come from the raw directory listing read through opendir, since questions and
 * results are expected to keep the order the folder gives. Result files are written both by
 * attempts and directly as bytes, to check which ones LoadVictorinaResults and
 * UpdateVictorinaResults accept and what they make of them.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "TempRoot.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

// The owner of every quiz slide; registered at index 1, so attempts pass teacher 1.
const QString T = QStringLiteral("Иванов");
const QDateTime Start(QDate(2024, 3, 5), QTime(14, 7, 9));

// The file names of a folder in the order the directory listing gives them.
QStringList ListingOrder(const QString& dir, const char* suffix) {
    QStringList out;
    // A folder that cannot be opened gives an empty list.
    DIR* d = opendir(QFile::encodeName(dir).constData());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        // endsWith is case-sensitive here, so "upper.V" is left out, while the folder "folder.v"
        // is kept and must be filtered out by the caller.
        if (n.endsWith(QLatin1String(suffix))) out << n;
    }
    closedir(d);
    return out;
}

class VictorinaTest : public ::testing::Test {
protected:
    TempRoot root;
    TTeachers teachers;
    TStudents students;
    QDateTime now = Start;

    void SetUp() override {
        // A teacher with no slides takes index 0, so the quiz owner's ID is 1 and not 0.
        teachers.List.append({"X", "s", "p"});
        teachers.List.append({T, QStringLiteral("Физика"), "p"});
        students.List.append({QStringLiteral("Петя"), "1", QStringLiteral("7А")});
    }
    // Splits folder at the first '/' into topic and subtopic; without a '/' the slide goes
    // straight into the topic folder. The slide's text is its name.
    void Quiz(const QString& folder, const QString& name, std::array<bool, 6> good) {
        TSlide s;
        s.ClearAndSetType(stVictorina);
        s.Text = name;
        s.GoodAnswer = good;
        const int sep = folder.indexOf('/');
        s.SaveToFile(T, sep < 0 ? folder : folder.left(sep), sep < 0 ? QString() : folder.mid(sep + 1), name,
                     ".v");
    }
    TStudentVictorina Attempt() {
        TStudentVictorina v;
        v.Clock = [this] { return now; };
        return v;
    }
};

TEST_F(VictorinaTest, QuestionsAreTheQuizSlidesInListingOrder) {
    // Saved in a mixed name order, so neither name order nor creation order is assumed to match
    // the listing.
    for (const char* n : {"В", "А", "Г", "Б", "Д", "Е", "Ж"}) Quiz(QStringLiteral("Физика/Оптика"), n, {});
    TSlide demo;
    demo.ClearAndSetType(stDemonstration);
    demo.SaveToFile(T, QStringLiteral("Физика"), QStringLiteral("Оптика"), "demo1", ".d");
    demo.SaveToFile(T, QStringLiteral("Физика"), QStringLiteral("Оптика"), "demo2", ".d");
    // A folder ending in ".v" and a file ending in ".V" sit beside the slides; neither may become
    // a question.
    QDir().mkpath(root.Path("teacher/Иванов/Физика/Оптика/folder.v"));
    root.Put("teacher/Иванов/Физика/Оптика/upper.V", "x");

    TStudentVictorina v = Attempt();
    v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика/Оптика"));
    const QString folder = root.Path("teacher/Иванов/Физика/Оптика");
    QStringList expected;
    for (const QString& n : ListingOrder(folder, ".v"))
        if (QFileInfo(folder + "/" + n).isFile()) expected << folder + "/" + n;
    ASSERT_EQ(v.Count(), 7);
    ASSERT_EQ(v.StudentAnswers.size(), 7);
    QStringList got;
    for (const TQuestion& q : v.Questions) got << q.SlideFileName;
    EXPECT_EQ(got, expected);
    // A successful begin sets Begining and puts the attempt on its first question.
    EXPECT_TRUE(v.Begining);
    EXPECT_EQ(v.Index, 0);
}

TEST_F(VictorinaTest, BothSeparatorsOpenTheSameFolder) {
    Quiz(QStringLiteral("Физика/Оптика"), "q", {false, true});
    // A backslash between topic and subtopic opens the same folder as a slash.
    for (const QString& text : {QStringLiteral("Физика/Оптика"), QStringLiteral("Физика\\Оптика")}) {
        TStudentVictorina v = Attempt();
        v.BeginVictorina(teachers, 0, 1, text);
        EXPECT_EQ(v.Tema, QStringLiteral("Физика"));
        EXPECT_EQ(v.Podtema, QStringLiteral("Оптика"));
        ASSERT_EQ(v.Count(), 1);
        // The slide's good array {false, true} marks variant A right, and the question keeps that.
        EXPECT_TRUE(v.Questions[0].GoodAnswer[1]);
    }
}

TEST_F(VictorinaTest, TopicAloneOpensTheTopicAndWritesNoSlash) {
    Quiz(QStringLiteral("Физика"), "q", {});
    Quiz(QStringLiteral("Физика/Оптика"), "deeper", {});
    TStudentVictorina v = Attempt();
    // Only slides directly in the topic folder count; the subtopic's slide is left out.
    v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
    EXPECT_EQ(v.Count(), 1);
    EXPECT_EQ(v.Podtema, "");
    v.EndVictorina();
    // The quiz line of the result is the topic alone, with no trailing '/'.
    EXPECT_EQ(TextFile::ReadLines(v.ResultFileName())[2], QStringLiteral("Физика"));
}

TEST_F(VictorinaTest, UnknownTeacherOrMissingFolderGivesNoQuestions) {
    Quiz(QStringLiteral("Физика"), "q", {});
    // A file at a path that looks like a teacher named after the topic must not be taken as a
    // quiz.
    root.Put("teacher/Физика/q.v", "not a quiz of anybody");
    TStudentVictorina v = Attempt();
    // No teacher has index 7, so there are no questions.
    v.BeginVictorina(teachers, 0, 7, QStringLiteral("Физика"));
    EXPECT_EQ(v.Count(), 0);
    v.BeginVictorina(teachers, 0, 1, QStringLiteral("Химия"));
    EXPECT_EQ(v.Count(), 0);
}

TEST_F(VictorinaTest, UnreadableQuizSlideStartsNoAttempt) {
    Quiz(QStringLiteral("Физика"), "a", {false, true});
    // A ".v" file that the slide loader refuses.
    root.Put("teacher/Иванов/Физика/bad.v", "1\r\n0\r\nq\r\n\r\n\r\n\r\n\r\n\r\nyes\r\n0\r\n0\r\n0\r\n0\r\n");
    TStudentVictorina v = Attempt();
    try {
        v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        // The error names the slide that could not be read.
        EXPECT_EQ(e.FileName(), root.Path("teacher/Иванов/Физика/bad.v"));
    }
    // After the error the attempt must look as if it had never begun: no questions or answers,
    // Index and TeacherID at -1, no topic.
    EXPECT_FALSE(v.Begining);
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.StudentAnswers.size(), 0);
    EXPECT_EQ(v.Index, -1);
    EXPECT_EQ(v.TeacherID, -1);
    EXPECT_TRUE(v.Tema.isEmpty());
}

struct ScoreCase {
    const char* name;
    std::array<bool, 6> good;
    std::array<bool, 6> marked;
    bool right;
};

class VictorinaScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// A question counts as right only when all six mark slots equal its good array.
TEST_P(VictorinaScoreTest, RightOnlyWhenTheMarksEqualTheRightVariants) {
    TStudentVictorina v;
    // Only the slide name and the good array are set; the other fields stay empty.
    v.Questions.append({"q", GetParam().good, {}, {}});
    // Answered, with the case's marks and zero seconds.
    v.StudentAnswers.append({true, GetParam().marked, 0});
    EXPECT_EQ(v.CheckStudentGoodAnswer(0), GetParam().right);
    EXPECT_EQ(v.GetGoodAnswerCount(), GetParam().right ? 1 : 0);
}

// Variants A and C right, in slots 1 and 3.
const std::array<bool, 6> AC{false, true, false, true, false, false};
INSTANTIATE_TEST_SUITE_P(
    Marks, VictorinaScoreTest,
    ::testing::Values(ScoreCase{"a_and_c", AC, AC, true},
                      ScoreCase{"only_a", AC, {false, true, false, false, false, false}, false},
                      ScoreCase{"a_b_c", AC, {false, true, true, true, false, false}, false},
                      ScoreCase{"nothing_marked", AC, {}, false},
                      ScoreCase{"no_right_variant_nothing_marked", {}, {}, true},
                      ScoreCase{"no_right_variant_something_marked", {}, {false, false, false, false, false, true},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictorinaTest, UnreachedQuestionsCountWhenTheirSlideMarksNothing) {
    Quiz(QStringLiteral("Физика"), "a", AC);
    // A slide with no right variant, which counts as right even when left unanswered.
    Quiz(QStringLiteral("Физика"), "b", {});
    TStudentVictorina v = Attempt();
    v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
    ASSERT_EQ(v.Count(), 2);
    v.EndVictorina();  // interrupted before anything was answered
    // "a" needs marks and gets none; "b" needs none, so the score is 1.
    EXPECT_EQ(v.GetGoodAnswerCount(), 1);
    // Line index 6, the seventh and last line, holds the score.
    EXPECT_EQ(TextFile::ReadLines(v.ResultFileName())[6], "1");
}

struct DurationCase {
    const char* name;
    int seconds;
    int minutes;
};

class VictorinaDurationTest : public VictorinaTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(VictorinaDurationTest, WholeMinutesOnLineFive) {
    TStudentVictorina v = Attempt();
    v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
    // Seconds from the start; negative values model a clock set back during the attempt.
    now = Start.addSecs(GetParam().seconds);
    // The duration is 0 until the attempt has ended.
    EXPECT_EQ(v.GetTimeVictorina(), 0);  // still running
    v.EndVictorina();
    EXPECT_EQ(v.GetTimeVictorina(), GetParam().minutes);
    // Line index 4 holds the whole minutes, the same value GetTimeVictorina gives.
    EXPECT_EQ(TextFile::ReadLines(v.ResultFileName())[4], QString::number(GetParam().minutes));
}

INSTANTIATE_TEST_SUITE_P(Durations, VictorinaDurationTest,
                         ::testing::Values(DurationCase{"s30", 30, 0}, DurationCase{"s59", 59, 0},
                                           DurationCase{"s60", 60, 1}, DurationCase{"m1s59", 119, 1},
                                           DurationCase{"m31", 31 * 60, 31},
                                           // the clock set back while the attempt ran
                                           DurationCase{"set_back_s59", -59, 0},
                                           DurationCase{"set_back_m1s59", -119, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictorinaTest, ResultFileIsSevenLinesNamedAfterTheStart) {
    Quiz(QStringLiteral("Физика/Оптика"), "a", AC);
    TStudentVictorina v = Attempt();
    // Student -1 is written as it stands, and the backslash form of the quiz is written with a
    // slash.
    v.BeginVictorina(teachers, -1, 1, QStringLiteral("Физика\\Оптика"));
    v.StudentAnswers[0].Answers = AC;
    now = Start.addSecs(125);
    v.EndVictorina();
    EXPECT_EQ(v.ResultFileName(), root.Path("student/2024-03-05 14-07-09.sv"));
    // Seven CRLF lines: student, teacher, quiz, end time (start plus 125 s), whole minutes (125 s
    // gives 2), question count, score.
    EXPECT_EQ(root.Get("student/2024-03-05 14-07-09.sv"),
              QStringLiteral("-1\r\n1\r\nФизика/Оптика\r\n2024-03-05 14-09-14\r\n2\r\n1\r\n1\r\n").toUtf8());
}

TEST_F(VictorinaTest, SameSecondKeepsTheOtherAttemptAndSameAttemptRewritesItsOwn) {
    TStudentVictorina first = Attempt();
    first.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
    first.EndVictorina();
    TStudentVictorina second = Attempt();
    second.BeginVictorina(teachers, 0, 0, QStringLiteral("Химия"));
    // Begins in the same second as the first, so it must take a new name instead of overwriting
    // the first result.
    second.EndVictorina();
    EXPECT_NE(second.ResultFileName(), first.ResultFileName());
    EXPECT_EQ(TextFile::ReadLines(first.ResultFileName())[2], QStringLiteral("Физика"));
    EXPECT_EQ(second.ResultFileName(), root.Path("student/2024-03-05 14-07-09 (2).sv"));

    now = Start.addSecs(90);
    // Ending an attempt again rewrites its own file with the new minutes, 90 s giving 1, and adds
    // no file.
    second.EndVictorina();  // ended twice: the same file again
    EXPECT_EQ(QDir(root.Path("student")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(TextFile::ReadLines(second.ResultFileName())[4], "1");

    // Beginning again starts a new attempt, which gets a third name even though the clock has not
    // moved for the name.
    first.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));  // a new attempt, same second again
    first.EndVictorina();
    EXPECT_EQ(QDir(root.Path("student")).entryList(QDir::Files).size(), 3);
}

// A name already taken (by an attempt of this second on another computer) is
// passed by: the file never replaces another, takes the next free " (n)",
// and nothing is left beside it.
TEST_F(VictorinaTest, ATakenNameIsNeverReplaced) {
    // Each of the three ways TextFile can be told to try first when making a new file must behave
    // the same.
    for (const TextFile::TNewFileWay way :
         {TextFile::TNewFileWay::Link, TextFile::TNewFileWay::RenameNoReplace,
          TextFile::TNewFileWay::ReserveThenReplace}) {
        SCOPED_TRACE(int(way));
        TextFile::SetFirstNewFileWay(way);
        // Each way starts from a clean folder holding only the two foreign files.
        QDir(root.Path("student")).removeRecursively();
        root.Put("student/2024-03-05 14-07-09.sv", "чужой");
        root.Put("student/2024-03-05 14-07-09 (2).sv", "тоже чужой");
        TStudentVictorina v = Attempt();
        v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
        v.EndVictorina();
        EXPECT_EQ(v.ResultFileName(), root.Path("student/2024-03-05 14-07-09 (3).sv"));
        EXPECT_EQ(root.Get("student/2024-03-05 14-07-09.sv"), "чужой");
        EXPECT_EQ(root.Get("student/2024-03-05 14-07-09 (2).sv"), "тоже чужой");
        EXPECT_EQ(TextFile::ReadLines(v.ResultFileName()).size(), 7);
        // Hidden files are counted, so any temporary file left beside the result would show up
        // here.
        EXPECT_EQ(QDir(root.Path("student")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }
    // Puts back Link as the first way, so later tests run with it.
    TextFile::SetFirstNewFileWay(TextFile::TNewFileWay::Link);
}

// A result folder that cannot take a file: the error names the file, and no
// name is kept for the attempt.
TEST_F(VictorinaTest, AResultThatCannotBeWrittenIsSaid) {
    // A plain file where the results folder should be, so no result can be created.
    root.Put("student", "a file where the folder should be");
    TStudentVictorina v = Attempt();
    v.BeginVictorina(teachers, 0, 1, QStringLiteral("Физика"));
    try {
        v.EndVictorina();
        ADD_FAILURE() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), root.Path("student/2024-03-05 14-07-09.sv"));
    }
    // After the error the attempt keeps no result name.
    EXPECT_TRUE(v.ResultFileName().isEmpty());
}

class VictorinaResultsTest : public VictorinaTest {
protected:
    // Writes raw bytes straight into the results folder, bypassing any attempt.
    void Result(const QString& name, const QByteArray& bytes) { root.Put("student/" + name, bytes); }
};

TEST_F(VictorinaResultsTest, ReadsTheTeachersSevenLineFiles) {
    // A well-formed result of student 0 for teacher 1, with CRLF line ends.
    Result("a.sv", "0\r\n1\r\nФизика/Оптика\r\n2024-03-05 14-09-14\r\n2\r\n5\r\n3\r\n");
    // A UTF-8 byte order mark and LF line ends are accepted too.
    Result("bom.sv", "\xEF\xBB\xBF" "0\n1\nФизика\n2024-03-06 10-00-00\n1\n4\n4\n");
    // An eighth, empty line makes the file refused.
    Result("eight.sv", "0\r\n1\r\nФизика\r\n2024\r\n1\r\n1\r\n1\r\n\r\n");
    Result("other_teacher.sv", "0\r\n0\r\nФизика\r\n2024\r\n1\r\n1\r\n1\r\n");
    // A teacher ID with a leading zero is not taken as 1.
    Result("leading_zero.sv", "0\r\n01\r\nФизика\r\n2024\r\n1\r\n1\r\n1\r\n");
    // Student 9 is not registered; the file is still listed, with empty name, group and class.
    Result("gone_student.sv", "9\r\n1\r\nХимия\r\n2024\r\n1\r\n2\r\n0\r\n");
    Result("bad_count.sv", "0\r\n1\r\nФизика\r\n2024\r\n1\r\nfive\r\n1\r\n");
    Result("bad_student.sv", "x\r\n1\r\nФизика\r\n2024\r\n1\r\n1\r\n1\r\n");
    Result("bad_time.sv", "0\r\n1\r\nФизика\r\n2024\r\n\r\n1\r\n1\r\n");
    // Only ".sv" files count, and the folder named "folder.sv" is not read as one.
    Result("not_a_result.txt", "0\r\n1\r\nФизика\r\n2024\r\n1\r\n1\r\n1\r\n");
    QDir().mkpath(root.Path("student/folder.sv"));

    TVictorinaResults r;
    // Loading replaces the whole list rather than appending to it.
    r.VictorinaFiles.append(TVictorinaFile{});  // replaced by the load
    r.LoadVictorinaResults(students, 1);
    QStringList names;
    for (const TVictorinaFile& f : r.VictorinaFiles) names << QFileInfo(f.FileName).fileName();
    names.sort();
    EXPECT_EQ(names, QStringList({"a.sv", "bom.sv", "gone_student.sv"}));

    for (const TVictorinaFile& f : r.VictorinaFiles) {
        const QString n = QFileInfo(f.FileName).fileName();
        EXPECT_EQ(f.FileName, root.Path("student/" + n));
        if (n == "a.sv") {
            EXPECT_EQ(f.StudentName, QStringLiteral("Петя"));
            EXPECT_EQ(f.StudentGroup, "1");
            EXPECT_EQ(f.StudentClass, QStringLiteral("7А"));
            EXPECT_EQ(f.TemaPodtema, QStringLiteral("Физика/Оптика"));
            EXPECT_EQ(f.EndTime, "2024-03-05 14-09-14");
            EXPECT_EQ(f.TimeVictorina, 2);
            EXPECT_EQ(f.QuestionCount, 5);
            EXPECT_EQ(f.GoodAnswerCount, 3);
        } else if (n == "bom.sv") {
            EXPECT_EQ(f.QuestionCount, 4);
        } else {
            EXPECT_EQ(f.StudentName, "");
            EXPECT_EQ(f.StudentGroup, "");
            EXPECT_EQ(f.StudentClass, "");
            EXPECT_EQ(f.TemaPodtema, QStringLiteral("Химия"));
        }
    }
}

TEST_F(VictorinaResultsTest, ListingOrderIsKept) {
    for (int i = 0; i < 20; ++i)
        Result(QStringLiteral("r%1.sv").arg(i), QStringLiteral("0\r\n1\r\nT%1\r\nd\r\n0\r\n1\r\n1\r\n").arg(i).toUtf8());
    TVictorinaResults r;
    r.LoadVictorinaResults(students, 1);
    QStringList got;
    for (const TVictorinaFile& f : r.VictorinaFiles) got << QFileInfo(f.FileName).fileName();
    // Results keep the order of the raw directory listing, not name order.
    EXPECT_EQ(got, ListingOrder(root.Path("student"), ".sv"));
}

TEST_F(VictorinaResultsTest, MissingFolderGivesAnEmptyCollection) {
    TVictorinaResults r;
    r.LoadVictorinaResults(students, 1);
    EXPECT_EQ(r.Count(), 0);
}

TEST_F(VictorinaResultsTest, FindReturnsTheLastMatch) {
    TVictorinaResults r;
    // One row for every field FindVictorina checks; the score is matched as the text "good /
    // count", here "3 / 5".
    const TVictorinaFile row{"f", QStringLiteral("Петя"), "1", QStringLiteral("7А"), QStringLiteral("Физика"),
                             "2024-03-05 14-09-14", 2, 5, 3};
    r.VictorinaFiles = {row, row, row};
    r.VictorinaFiles[0].TemaPodtema = QStringLiteral("Химия");
    r.VictorinaFiles[2].GoodAnswerCount = 4;
    EXPECT_EQ(r.FindVictorina(QStringLiteral("Химия"), QStringLiteral("Петя"), "2024-03-05 14-09-14",
                              QStringLiteral("7А"), "1", "3 / 5"),
              0);
    EXPECT_EQ(r.FindVictorina(QStringLiteral("Физика"), QStringLiteral("Петя"), "2024-03-05 14-09-14",
                              QStringLiteral("7А"), "1", "3 / 5"),
              1);
    EXPECT_EQ(r.FindVictorina(QStringLiteral("Физика"), QStringLiteral("Петя"), "2024-03-05 14-09-14",
                              QStringLiteral("7А"), "1", "4 / 5"),
              2);
    // The name is compared case-sensitively.
    EXPECT_EQ(r.FindVictorina(QStringLiteral("Физика"), QStringLiteral("петя"), "2024-03-05 14-09-14",
                              QStringLiteral("7А"), "1", "3 / 5"),
              -1);
    // The score text has to keep the spaces around the slash.
    EXPECT_EQ(r.FindVictorina(QStringLiteral("Физика"), QStringLiteral("Петя"), "2024-03-05 14-09-14",
                              QStringLiteral("7А"), "1", "3/5"),
              -1);
}

TEST_F(VictorinaResultsTest, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    Result("a.sv", "x");
    TVictorinaResults::Delete(root.Path("student/a.sv"));
    EXPECT_FALSE(QFileInfo::exists(root.Path("student/a.sv")));
    // Deleting a file that is already gone is expected to go through without an exception.
    TVictorinaResults::Delete(root.Path("student/a.sv"));
}

// Other programs write and delete results while the teacher looks: an update
// reads only the files it has not seen, drops the ones gone, and a student
// registered since is named once the registry is read again.
TEST_F(VictorinaResultsTest, UpdateReadsOnlyNewFilesAndDropsTheDeleted) {
    Result("a.sv", "0\r\n1\r\nФизика\r\n2024-03-05 14-09-14\r\n2\r\n5\r\n3\r\n");
    Result("b.sv", "0\r\n1\r\nХимия\r\n2024-03-05 15-00-00\r\n2\r\n5\r\n4\r\n");
    TVictorinaResults r;
    r.LoadVictorinaResults(students, 1);
    ASSERT_EQ(r.Count(), 2);
    // Nothing has changed since the load, so the update reports no change.
    EXPECT_FALSE(r.UpdateVictorinaResults(students, 1));

    // A file already read is not read again: its entry stays as it was.
    Result("a.sv", "0\r\n1\r\nПодменено\r\n2024-03-05 14-09-14\r\n2\r\n5\r\n3\r\n");
    // Student 1 is not registered yet, so this entry has no name for now.
    Result("c.sv", "1\r\n1\r\nОптика\r\n2024-03-06 09-00-00\r\n1\r\n4\r\n2\r\n");
    Result("other.sv", "0\r\n0\r\nФизика\r\n2024\r\n1\r\n1\r\n1\r\n");
    // An empty file is not listed yet; it is looked at again on later updates.
    Result("taken.sv", "");  // a name taken, the content on its way
    ASSERT_TRUE(QFile::remove(root.Path("student/b.sv")));
    EXPECT_TRUE(r.UpdateVictorinaResults(students, 1));
    QStringList quizzes;
    for (const TVictorinaFile& f : r.VictorinaFiles) quizzes << f.TemaPodtema;
    // a.sv keeps its old entry, b.sv is dropped, c.sv is added; other.sv belongs to teacher 0 and
    // taken.sv is still empty.
    EXPECT_EQ(quizzes, (QStringList{QStringLiteral("Физика"), QStringLiteral("Оптика")}));
    EXPECT_EQ(r.VictorinaFiles[1].StudentName, "");  // student 1 is not known here yet

    // The empty file gets its content; the registry gets student 1.
    Result("taken.tmp", "0\r\n1\r\nСоли\r\n2024-03-07 10-00-00\r\n1\r\n3\r\n3\r\n");
    // The full content replaces the empty file in one rename, as a writer finishing its file would
    // do.
    ASSERT_EQ(std::rename(QFile::encodeName(root.Path("student/taken.tmp")).constData(),
                          QFile::encodeName(root.Path("student/taken.sv")).constData()),
              0);
    EXPECT_TRUE(r.UpdateVictorinaResults(students, 1));
    EXPECT_EQ(r.Count(), 3);
    students.List.append({QStringLiteral("Оля"), "2", QStringLiteral("7Б")});
    // ResolveStudents fills in names for entries whose student is now registered and reports that
    // something changed; a second call finds nothing left to fill.
    EXPECT_TRUE(r.ResolveStudents(students));
    EXPECT_EQ(r.VictorinaFiles[1].StudentName, QStringLiteral("Оля"));
    EXPECT_FALSE(r.ResolveStudents(students));

    // A name taken while the folder's time stays as the last look saw it
    // (older than its granularity, so the look trusts it): the empty file is
    // looked at again until its content is there, read once, and not again.
    Result("late.sv", "");
    // The folder's time is set five minutes back, so it looks unchanged since the last look.
    std::filesystem::last_write_time(root.Path("student").toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    EXPECT_FALSE(r.UpdateVictorinaResults(students, 1));
    // The empty file still has no content, so repeated updates report no change.
    EXPECT_FALSE(r.UpdateVictorinaResults(students, 1));
    {
        QFile late(root.Path("student/late.sv"));
        ASSERT_TRUE(late.open(QIODevice::WriteOnly | QIODevice::Append));
        late.write("0\r\n1\r\nКислоты\r\n2024-03-08 10-00-00\r\n1\r\n3\r\n2\r\n");
    }
    // Once content is there the entry is added, and later updates do not read it again.
    EXPECT_TRUE(r.UpdateVictorinaResults(students, 1));
    EXPECT_EQ(r.Count(), 4);
    EXPECT_FALSE(r.UpdateVictorinaResults(students, 1));
    EXPECT_EQ(r.Count(), 4);

    // Another teacher's results: loaded anew.
    EXPECT_TRUE(r.UpdateVictorinaResults(students, 0));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.VictorinaFiles[0].FileName, root.Path("student/other.sv"));
}

}  // namespace
