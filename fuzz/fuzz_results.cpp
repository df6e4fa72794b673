// Result files, their answers and quiz attempts. The input, split at NUL
// bytes, is a result file, a quiz slide, the student's marks and the answers
// kept beside a valid result. Beyond the sanitizers: a damaged result file
// never hides a valid one and is listed only when it is a whole result of this
// teacher, with its values; a leftover temporary file of a result is never
// listed; answers are never listed as a result, and are taken only when they
// are whole answers of their result, which save and read back equal; an
// attempt over a damaged quiz slide either does not start or has one question
// per quiz slide; the result it writes is read back with its counts, and its
// answers with its marks. The answers' two readers agree: what the reader of
// the written layout takes, the reader of any layout takes the same; a string
// pool, fresh or holding the texts just read, changes nothing; whatever is
// read is written back in the written layout.
#include <QDateTime>

#include "FuzzSupport.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"
#include "storage/VictorinaAnswers.h"

namespace {

const QString T = QStringLiteral("Иванов");
const QString ValidName = QStringLiteral("2024-03-05 14-07-09.sv");
const QByteArray Valid = "1\r\n0\r\nФизика/Оптика\r\n2024-03-05 14-20-00\r\n12\r\n3\r\n2\r\n";

int Find(const TVictorinaResults& r, const QString& fileName) {
    int found = -1;
    for (int i = 0; i < r.Count(); ++i)
        if (r.VictorinaFiles[i].FileName.endsWith(QLatin1Char('/') + fileName)) found = i;
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz::Check;
    const QList<QByteArray> in = Fuzz::Split(data, size, 4);
    Fuzz::Reset();

    TTeachers teachers;
    teachers.List.append({T, QStringLiteral("Физика"), QString()});
    TStudents students;
    students.List.append({QStringLiteral("Аня"), QStringLiteral("1"), QStringLiteral("7А")});
    students.List.append({QStringLiteral("Петя"), QStringLiteral("2"), QStringLiteral("7Б")});

    // The damaged file beside a valid one, as a leftover temporary file of a
    // result and inside a folder named like a result.
    Fuzz::Put(QStringLiteral("student/") + ValidName, Valid);
    Fuzz::Put(QStringLiteral("student/2024-01-01 00-00-00.sv"), in[0]);
    Fuzz::Put(QStringLiteral("student/2024-01-02 00-00-00.sv.kQzTbW"), in[0]);
    Fuzz::Put(QStringLiteral("student/папка.sv/2024-01-03 00-00-00.sv"), in[0]);
    Fuzz::Put(QStringLiteral("student/2024-03-05 14-07-09.sva"), in[3]);
    Fuzz::Put(QStringLiteral("student/2024-01-01 00-00-00.sva"), in[3]);

    TVictorinaResults results;
    results.LoadVictorinaResults(students, 0);
    const int valid = Find(results, ValidName);
    Check(valid >= 0, "a damaged result file hides a valid one");
    const TVictorinaFile& v = results.VictorinaFiles[valid];
    Check(v.StudentName == QStringLiteral("Петя") && v.StudentClass == QStringLiteral("7Б") &&
              v.StudentGroup == QStringLiteral("2") && v.TemaPodtema == QStringLiteral("Физика/Оптика") &&
              v.EndTime == QStringLiteral("2024-03-05 14-20-00") && v.TimeVictorina == 12 &&
              v.QuestionCount == 3 && v.GoodAnswerCount == 2,
          "the valid result's values");
    Check(results.FindVictorina(v.TemaPodtema, v.StudentName, v.EndTime, v.StudentClass, v.StudentGroup,
                                QStringLiteral("2 / 3")) >= valid,
          "the valid result is found by its row");
    {
        TVictorinaAnswers any, written;
        const bool anyRead = TVictorinaAnswers::FromAnyLayout(in[3], any);
        if (TVictorinaAnswers::FromWrittenLayout(in[3], written))
            Check(anyRead && written == any, "the written layout's reader takes what the other takes");
        TVictorinaAnswers::TStringPool pool;
        for (int i = 0; i < 2; ++i) {
            TVictorinaAnswers pooled;
            Check(TVictorinaAnswers::FromJson(in[3], pooled, &pool) == anyRead && (!anyRead || pooled == any),
                  "answers read through a string pool");
        }
        TVictorinaAnswers back;
        if (anyRead)
            Check(TVictorinaAnswers::FromWrittenLayout(any.ToJson(), back, &pool) && back == any,
                  "answers are written back in the written layout");
    }
    TVictorinaAnswers answers;
    if (TVictorinaAnswers::Read(v, answers) == TVictorinaAnswers::TRead::Read) {
        Check(answers.BelongsTo(v) && answers.Questions.size() == 3 && answers.GoodAnswerCount() == 2,
              "answers taken only when they are the result's");
        TVictorinaAnswers back;
        Check(TVictorinaAnswers::FromJson(answers.ToJson(), back) && back == answers, "answers save and read back");
    }
    const QStringList lines = TextFile::SplitLines(in[0]);
    bool whole = lines.size() == 7 && lines[1] == QLatin1String("0");
    // Student id, duration, question count, right answers.
    const int numberLines[4] = {0, 4, 5, 6};
    int numbers[4] = {};
    for (int i = 0; whole && i < 4; ++i) {
        bool ok = false;
        numbers[i] = lines[numberLines[i]].toInt(&ok);
        whole = ok;
    }
    const int damaged = Find(results, QStringLiteral("2024-01-01 00-00-00.sv"));
    Check(results.Count() == (whole ? 2 : 1), "only whole results of this teacher are listed");
    Check((damaged >= 0) == whole, "the other file is listed exactly when it is whole");
    if (whole) {
        const TVictorinaFile& d = results.VictorinaFiles[damaged];
        const TStudent st = students.GetById(numbers[0]);
        Check(d.StudentName == st.StudentName && d.TemaPodtema == lines[2] && d.EndTime == lines[3] &&
                  d.TimeVictorina == numbers[1] && d.QuestionCount == numbers[2] && d.GoodAnswerCount == numbers[3],
              "a listed result's values");
    }

    // An attempt over a valid and a damaged quiz slide.
    TSlide good;
    good.ClearAndSetType(stVictorina);
    good.Text = QStringLiteral("Вопрос");
    good.Variants[1] = QStringLiteral("да");
    good.Variants[2] = QStringLiteral("нет");
    good.GoodAnswer[1] = true;
    good.SaveToFile(T, QStringLiteral("Физика"), QStringLiteral("Оптика"), QStringLiteral("А"), QStringLiteral(".v"));
    Fuzz::Put(QStringLiteral("teacher/%1/Физика/Оптика/Б.v").arg(T), in[1]);
    Fuzz::Put(QStringLiteral("teacher/%1/Физика/Оптика/Б.v.kQzTbW").arg(T), in[1]);

    TStudentVictorina attempt;
    const QDateTime start(QDate(2024, 5, 6), QTime(10, 0, 0));
    QDateTime now = start;
    attempt.Clock = [&now] { return now; };
    try {
        attempt.BeginVictorina(teachers, 1, 0, QStringLiteral("Физика\\Оптика"));
    } catch (const TStorageError& e) {
        Check(!attempt.Begining && attempt.Count() == 0, "a failed start leaves no attempt", e.Message());
        return 0;
    }
    Check(attempt.Begining && attempt.Count() == 2, "one question per quiz slide", QString::number(attempt.Count()));
    for (int q = 0; q < attempt.Count(); ++q) {
        if (!attempt.Questions[q].SlideFileName.endsWith(QStringLiteral("/А.v"))) continue;
        Check(attempt.Questions[q].GoodAnswer[1] && !attempt.Questions[q].GoodAnswer[2], "flags of the valid slide");
    }
    for (int q = 0; q < attempt.Count(); ++q) {
        for (int i = 1; i <= 5; ++i) {
            const qsizetype bit = q * 5 + i - 1;
            attempt.StudentAnswers[q].Answers[i] =
                bit / 8 < in[2].size() && (static_cast<unsigned char>(in[2][bit / 8]) >> (bit % 8)) & 1;
        }
        attempt.StudentAnswers[q].Finished = true;
    }
    now = start.addSecs(in[2].isEmpty() ? 0 : static_cast<unsigned char>(in[2][0]) * 13);
    attempt.EndVictorina();
    results.LoadVictorinaResults(students, 0);
    Check(Find(results, ValidName) >= 0, "the valid result stays listed");
    const int mine = Find(results, QStringLiteral("2024-05-06 10-00-00.sv"));
    Check(mine >= 0, "the attempt's result is listed");
    const TVictorinaFile& r = results.VictorinaFiles[mine];
    Check(r.QuestionCount == 2 && r.GoodAnswerCount == attempt.GetGoodAnswerCount() &&
              r.TimeVictorina == attempt.GetTimeVictorina() && r.StudentName == QStringLiteral("Петя") &&
              r.TemaPodtema == QStringLiteral("Физика/Оптика"),
          "the attempt's result reads back");
    TVictorinaAnswers mineAnswers;
    Check(TVictorinaAnswers::Read(r, mineAnswers) == TVictorinaAnswers::TRead::Read &&
              mineAnswers == TVictorinaAnswers::Of(attempt, r.FileName),
          "the attempt's answers read back");
    return 0;
}
