/*
 * Window-free rules of the quiz run: the clock text, the time limit check, the centring of the
 * variant buttons, the strip colour, recording an answer and the run's message texts.
 * RecordVictorinaAnswer is the only function that changes state. It stops the question's clock
 * before marking the answer finished, so the time of an answered question stays fixed.
 */
#include "quiz/VictorinaLogic.h"

#include "controls/Rounding.h"
#include "controls/Theme.h"
#include "storage/Victorina.h"

QString FormatClockTime(int seconds) {
    // %.2d pads to two digits: 75 seconds shows "01:15" and 3600 seconds shows "60:00".
    return QString::asprintf("%.2d:%.2d", seconds / 60, seconds % 60);
}

// Integer division: 1859 seconds gives 30, which is not over the limit, while 1860 gives 31 and
// ends the quiz.
bool VictorinaTimeIsUp(int elapsedSeconds) { return elapsedSeconds / 60 > VictorinaTimeLimitMinutes; }

QList<int> VariantButtonLefts(int stripWidth, int buttonWidth, int visibleCount) {
    // Each step counts one trailing 10-pixel gap, so the group is taken as step times count wide.
    const int step = buttonWidth + 10;
    // For a strip of 800, buttons of 30 and 5 shown, the step is 40 and the start is (800-200)/2 =
    // 300, giving lefts 300, 340, 380, 420 and 460. A width of 801 gives 300.5, which rounds to
    // 300 by half-to-even. A count of 0 gives an empty list.
    const int start = RoundHalfEven((stripWidth - step * visibleCount) / 2.0);
    QList<int> lefts;
    for (int k = 0; k < visibleCount; ++k) lefts << start + step * k;
    return lefts;
}

TColor VictorinaStripColor(bool finished, bool right) {
    // An open question is teal whatever right says.
    if (!finished) return clTeal;
    return right ? clGreen : clVictorinaWrong;
}

bool RecordVictorinaAnswer(TStudentVictorina& attempt, const std::array<bool, 6>& marks) {
    const int i = attempt.Index;
    // The index must lie within both the questions and the answers list before the answer slot is
    // touched.
    if (!attempt.Begining || i < 0 || i >= attempt.Count() || i >= attempt.StudentAnswers.size()) return false;
    TAnswer& a = attempt.StudentAnswers[i];
    // A second call for the same question changes neither marks nor clock.
    if (a.Finished) return false;
    // Its time ends with the answer.
    attempt.StopQuestionClock();
    a.Finished = true;
    // Slot 0 of marks is ignored, and only variants 1 to 5 are copied.
    for (int v = 1; v <= 5; ++v) a.Answers[v] = marks[v];
    return true;
}

QString VictorinaStartQuestion(const QString& entryText) {
    return QStringLiteral("Начать викторину \"") + entryText + QStringLiteral("\"?");
}

QString VictorinaSummary(int minutes, int goodAnswers, int questionCount) {
    return QStringLiteral("Поздравляем! Вы ответили на все вопросы викторины.\r\n") +
           QStringLiteral("Время прохождения викторины: ") + QString::number(minutes) + QStringLiteral(" мин\r\n") +
           QStringLiteral("Вы ответили верно на ") + QString::number(goodAnswers) + QStringLiteral(" из ") +
           QString::number(questionCount);
}

QString VictorinaTimeUpMessage() {
    return QStringLiteral("Отведенное на прохождение викторины время закончилось");
}

QString VictorinaEmptyMessage(const QString& entryText) {
    return QStringLiteral("В викторине \"") + entryText + QStringLiteral("\" нет вопросов");
}

QString VictorinaGoneMessage(const QString& entryText) {
    return QStringLiteral("Викторина \"") + entryText +
           QStringLiteral("\" не найдена: ее удалили или переименовали на другом компьютере.");
}
