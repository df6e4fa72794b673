/*
 * Checks the quiz's plain helpers, apart from any widget: the clock text and its time limit, where
 * the answer-variant buttons sit in their strip, the strip's colour, recording a student's marks
 * and the texts the student reads. The clock and button-position cases run as parameterised
 * suites, one test body over each listed case. The answer tests build a running two-question
 * attempt in memory and call RecordVictorinaAnswer on it directly.
 */
#include <gtest/gtest.h>

#include "controls/Theme.h"
#include "quiz/VictorinaLogic.h"
#include "storage/Victorina.h"

namespace {

// Seconds elapsed, the clock text expected for them, and whether the time is up. The cases put the
// limit at 1860 seconds: 30:00 and 30:59 still run.
struct ClockCase {
    int seconds;
    const char* text;
    bool timeIsUp;
};

class ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTest, ShowsMinutesAndSecondsAndStopsAfterThirtyMinutes) {
    EXPECT_EQ(FormatClockTime(GetParam().seconds), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(VictorinaTimeIsUp(GetParam().seconds), GetParam().timeIsUp);
}

INSTANTIATE_TEST_SUITE_P(Ticks, ClockTest,
                         ::testing::Values(ClockCase{0, "00:00", false}, ClockCase{9, "00:09", false},
                                           ClockCase{60, "01:00", false}, ClockCase{61, "01:01", false},
                                           ClockCase{1799, "29:59", false}, ClockCase{1800, "30:00", false},
                                           ClockCase{1859, "30:59", false}, ClockCase{1860, "31:00", true}));

// The expected lefts step by 40 for buttons 30 wide, so a group counts as visible × 40. For 1000
// and 5 buttons, (1000 − 200) / 2 = 400. For 1003 it is 401.5, and the half goes to 402.
struct LeftsCase {
    int stripWidth;
    int visible;
    QList<int> lefts;
};

class VariantLeftsTest : public ::testing::TestWithParam<LeftsCase> {};

TEST_P(VariantLeftsTest, CentresTheVisibleButtonsAsAGroup) {
    EXPECT_EQ(VariantButtonLefts(GetParam().stripWidth, 30, GetParam().visible), GetParam().lefts);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, VariantLeftsTest,
    ::testing::Values(LeftsCase{1000, 5, {400, 440, 480, 520, 560}}, LeftsCase{1000, 3, {440, 480, 520}},
                      LeftsCase{1000, 2, {460, 500}}, LeftsCase{1000, 0, {}},
                      // an odd strip puts the group on a half pixel: halves go to the even neighbour
                      LeftsCase{1001, 5, {400, 440, 480, 520, 560}},
                      LeftsCase{1003, 5, {402, 442, 482, 522, 562}}));

// Only the first flag picks the colour: teal whenever it is false, whatever the second flag is.
TEST(VictorinaStripColor, TealWhileOpenGreenOrRedWhileTheAnswerShows) {
    EXPECT_EQ(VictorinaStripColor(false, false), clTeal);
    EXPECT_EQ(VictorinaStripColor(false, true), clTeal);
    EXPECT_EQ(VictorinaStripColor(true, true), TColor(0x008000));
    EXPECT_EQ(VictorinaStripColor(true, false), TColor(0x0000C6));
}

// An attempt of two questions, running, without files.
TStudentVictorina Running(std::array<bool, 6> good0, std::array<bool, 6> good1) {
    TStudentVictorina v;
    v.Questions = {TQuestion{QStringLiteral("a.v"), good0, {}, {}}, TQuestion{QStringLiteral("b.v"), good1, {}, {}}};
    // One empty answer per question keeps Index 0 and 1 in range. Begining set to true marks the
    // attempt as running.
    v.StudentAnswers = QList<TAnswer>(2);
    v.Index = 0;
    v.Begining = true;
    return v;
}

// Empty marks match question b, because its `{}` leaves every variant false. They miss question a,
// which has a right variant.
TEST(RecordVictorinaAnswer, AnAnswerWithNoMarksIsRightOnlyWhenNoVariantIsRight) {
    TStudentVictorina v = Running({false, true, false, false, false, false}, {});
    ASSERT_TRUE(RecordVictorinaAnswer(v, {}));
    EXPECT_TRUE(v.StudentAnswers[0].Finished);
    EXPECT_FALSE(v.CheckStudentGoodAnswer(0));
    v.Index = 1;
    ASSERT_TRUE(RecordVictorinaAnswer(v, {}));
    EXPECT_TRUE(v.CheckStudentGoodAnswer(1));
}

// A repeat answer returns false and keeps the first marks.
TEST(RecordVictorinaAnswer, StoresTheMarksOnce) {
    TStudentVictorina v = Running({false, true, false, true, false, false}, {false, false, false, false, false, true});
    ASSERT_TRUE(RecordVictorinaAnswer(v, {false, true, false, true, false, false}));
    EXPECT_TRUE(v.CheckStudentGoodAnswer(0));
    // a second answer to the same question changes nothing
    EXPECT_FALSE(RecordVictorinaAnswer(v, {false, true, false, false, false, false}));
    EXPECT_TRUE(v.CheckStudentGoodAnswer(0));
    // the last variant, E, is stored too
    v.Index = 1;
    ASSERT_TRUE(RecordVictorinaAnswer(v, {false, false, false, false, false, true}));
    EXPECT_TRUE(v.CheckStudentGoodAnswer(1));
}

TEST(RecordVictorinaAnswer, RefusesWithoutARunningAttemptOrAQuestion) {
    TStudentVictorina idle;  // never started: Index -1
    EXPECT_FALSE(RecordVictorinaAnswer(idle, {}));
    TStudentVictorina ended = Running({}, {});
    ended.Begining = false;
    EXPECT_FALSE(RecordVictorinaAnswer(ended, {}));
    EXPECT_FALSE(ended.StudentAnswers[0].Finished);
    TStudentVictorina past = Running({}, {});
    // Index 2 is past the attempt's two questions.
    past.Index = 2;
    EXPECT_FALSE(RecordVictorinaAnswer(past, {}));
}

TEST(VictorinaTexts, AreThoseTheStudentReads) {
    EXPECT_EQ(VictorinaStartQuestion(QStringLiteral("Физика/Оптика")),
              QStringLiteral("Начать викторину \"Физика/Оптика\"?"));
    // The summary's lines are joined with CRLF.
    EXPECT_EQ(VictorinaSummary(3, 4, 5),
              QStringLiteral("Поздравляем! Вы ответили на все вопросы викторины.\r\n"
                             "Время прохождения викторины: 3 мин\r\n"
                             "Вы ответили верно на 4 из 5"));
    EXPECT_EQ(VictorinaTimeUpMessage(), QStringLiteral("Отведенное на прохождение викторины время закончилось"));
}

}  // namespace
