#pragma once
// The quiz run's rules that need no window: the clock, the time limit, where
// the variant buttons stand, how an answer is recorded and the texts shown.

#include <QList>
#include <QString>
#include <array>

#include "storage/TypesU.h"

class TStudentVictorina;

// The clock shows whole minutes and the remaining seconds, two digits each.
QString FormatClockTime(int seconds);
// The quiz is cut off once more than 30 whole minutes have passed: on the tick
// that reaches 31:00.
constexpr int VictorinaTimeLimitMinutes = 30;
bool VictorinaTimeIsUp(int elapsedSeconds);

// Left edges of the visible variant buttons, centred as a group in a strip of
// stripWidth: buttons buttonWidth wide, 10 apart.
QList<int> VariantButtonLefts(int stripWidth, int buttonWidth, int visibleCount);

// The strip behind the quiz controls: teal while a question is open, green or
// red while the answer to it is shown.
constexpr TColor clVictorinaWrong = 0x0000C6;
TColor VictorinaStripColor(bool finished, bool right);

// Records the marks (indexed 1..5) as the answer to the question on screen.
// Returns false, changing nothing, when no attempt runs, the index is outside
// the questions or the question was answered already.
bool RecordVictorinaAnswer(TStudentVictorina& attempt, const std::array<bool, 6>& marks);

// Texts of the run.
QString VictorinaStartQuestion(const QString& entryText);
QString VictorinaSummary(int minutes, int goodAnswers, int questionCount);
QString VictorinaTimeUpMessage();
QString VictorinaEmptyMessage(const QString& entryText);
// The message when the chosen quiz is no longer there: another computer
// sharing the storage root deleted or renamed it since the list was shown.
QString VictorinaGoneMessage(const QString& entryText);
