#include "storage/VictorinaAnswers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Victorina.h"

namespace {

const QString FormatName = QStringLiteral("lektavia-answers");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");
const QString ResultExt = QStringLiteral(".sv");
const QString CompanionExt = QStringLiteral(".sva");

QJsonArray Flags(const std::array<bool, 6>& f) {
    QJsonArray a;
    for (int i = 1; i <= 5; ++i) a.append(f[i]);
    return a;
}

bool ReadFlags(const QJsonValue& v, std::array<bool, 6>& out) {
    if (!v.isArray() || v.toArray().size() != 5) return false;
    const QJsonArray a = v.toArray();
    for (int i = 1; i <= 5; ++i) {
        if (!a[i - 1].isBool()) return false;
        out[i] = a[i - 1].toBool();
    }
    return true;
}

bool ReadInt(const QJsonObject& o, const char* key, int& out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

bool ReadText(const QJsonObject& o, const char* key, QString& out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) return false;
    out = v.toString();
    return true;
}

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

bool TAnsweredQuestion::Right() const {
    for (int i = 1; i <= 5; ++i)
        if (Answers[i] != GoodAnswer[i]) return false;
    return true;
}

int TVictorinaAnswers::GoodAnswerCount() const {
    int n = 0;
    for (const TAnsweredQuestion& q : Questions)
        if (q.Right()) ++n;
    return n;
}

TVictorinaAnswers TVictorinaAnswers::Of(const TStudentVictorina& attempt, const QString& resultFile) {
    TVictorinaAnswers a;
    a.ResultName = FileNameOf(resultFile);
    a.StudentID = attempt.StudentID;
    a.TeacherID = attempt.TeacherID;
    a.TemaPodtema = attempt.Podtema.isEmpty() ? attempt.Tema : attempt.Tema + QLatin1Char('/') + attempt.Podtema;
    a.BeginTime = attempt.BeginTime.toString(TimeFormat);
    a.EndTime = attempt.EndTime.toString(TimeFormat);
    for (int i = 0; i < attempt.Count(); ++i) {
        const TQuestion& q = attempt.Questions[i];
        TAnsweredQuestion x;
        x.Slide = FileNameOf(q.SlideFileName);
        x.Text = q.Text;
        x.Variants = q.Variants;
        x.GoodAnswer = q.GoodAnswer;
        if (i < attempt.StudentAnswers.size()) {
            const TAnswer& ans = attempt.StudentAnswers[i];
            x.Answers = ans.Answers;
            x.Finished = ans.Finished;
            // Tenths of a second are plenty, and keep the file short.
            x.Seconds = std::round(static_cast<double>(ans.Msecs) / 100.0) / 10.0;
        }
        a.Questions.append(x);
    }
    return a;
}

QByteArray TVictorinaAnswers::ToJson() const {
    QJsonArray questions;
    for (const TAnsweredQuestion& q : Questions) {
        QJsonArray variants;
        for (int i = 1; i <= 5; ++i) variants.append(q.Variants[i]);
        questions.append(QJsonObject{{QStringLiteral("slide"), q.Slide},
                                     {QStringLiteral("text"), q.Text},
                                     {QStringLiteral("variants"), variants},
                                     {QStringLiteral("right"), Flags(q.GoodAnswer)},
                                     {QStringLiteral("marked"), Flags(q.Answers)},
                                     {QStringLiteral("answered"), q.Finished},
                                     {QStringLiteral("seconds"), q.Seconds}});
    }
    const QJsonObject root{{QStringLiteral("format"), FormatName},
                           {QStringLiteral("version"), Version},
                           {QStringLiteral("result"), ResultName},
                           {QStringLiteral("student"), StudentID},
                           {QStringLiteral("teacher"), TeacherID},
                           {QStringLiteral("quiz"), TemaPodtema},
                           {QStringLiteral("begin"), BeginTime},
                           {QStringLiteral("end"), EndTime},
                           {QStringLiteral("questions"), questions}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool TVictorinaAnswers::FromJson(const QByteArray& bytes, TVictorinaAnswers& out) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    int version = 0;
    if (o.value(QLatin1String("format")).toString() != FormatName || !ReadInt(o, "version", version) ||
        version != Version)
        return false;
    TVictorinaAnswers a;
    if (!ReadText(o, "result", a.ResultName) || !ReadInt(o, "student", a.StudentID) ||
        !ReadInt(o, "teacher", a.TeacherID) || !ReadText(o, "quiz", a.TemaPodtema) ||
        !ReadText(o, "begin", a.BeginTime) || !ReadText(o, "end", a.EndTime))
        return false;
    const QJsonValue qs = o.value(QLatin1String("questions"));
    if (!qs.isArray()) return false;
    for (const QJsonValue& qv : qs.toArray()) {
        if (!qv.isObject()) return false;
        const QJsonObject q = qv.toObject();
        TAnsweredQuestion x;
        if (!ReadText(q, "slide", x.Slide) || !ReadText(q, "text", x.Text)) return false;
        const QJsonValue variants = q.value(QLatin1String("variants"));
        if (!variants.isArray() || variants.toArray().size() != 5) return false;
        for (int i = 1; i <= 5; ++i) {
            const QJsonValue v = variants.toArray()[i - 1];
            if (!v.isString()) return false;
            x.Variants[i] = v.toString();
        }
        if (!ReadFlags(q.value(QLatin1String("right")), x.GoodAnswer) ||
            !ReadFlags(q.value(QLatin1String("marked")), x.Answers))
            return false;
        const QJsonValue answered = q.value(QLatin1String("answered"));
        const QJsonValue seconds = q.value(QLatin1String("seconds"));
        if (!answered.isBool() || !seconds.isDouble()) return false;
        x.Finished = answered.toBool();
        x.Seconds = seconds.toDouble();
        // No attempt lasts longer than a day.
        if (!std::isfinite(x.Seconds) || x.Seconds < 0 || x.Seconds > 86400) return false;
        a.Questions.append(x);
    }
    out = a;
    return true;
}

bool TVictorinaAnswers::BelongsTo(const TVictorinaFile& r) const {
    return ResultName == FileNameOf(r.FileName) && StudentID == r.StudentID && TemaPodtema == r.TemaPodtema &&
           EndTime == r.EndTime && Questions.size() == r.QuestionCount && GoodAnswerCount() == r.GoodAnswerCount;
}

QString TVictorinaAnswers::CompanionOf(const QString& resultFile) {
    const QString base = resultFile.endsWith(ResultExt) ? resultFile.chopped(ResultExt.size()) : resultFile;
    return base + CompanionExt;
}

TVictorinaAnswers::TRead TVictorinaAnswers::Read(const TVictorinaFile& r, TVictorinaAnswers& out) {
    QFile f(CompanionOf(r.FileName));
    if (!f.open(QIODevice::ReadOnly)) return f.exists() ? TRead::PassedOver : TRead::Missing;
    if (f.size() > MaxBytes) return TRead::PassedOver;
    const QByteArray bytes = f.read(MaxBytes + 1);
    // An empty file is a name taken whose content is still on its way.
    if (bytes.isEmpty()) return TRead::Missing;
    TVictorinaAnswers a;
    if (bytes.size() > MaxBytes || !FromJson(bytes, a) || !a.BelongsTo(r)) return TRead::PassedOver;
    out = a;
    return TRead::Read;
}

void TVictorinaAnswers::Write(const QString& resultFile, bool replace) const {
    const QString file = CompanionOf(resultFile);
    const QByteArray bytes = ToJson();
    if (replace) {
        TextFile::WriteBytes(file, bytes);
        return;
    }
    if (QFileInfo::exists(file)) QFile::remove(file);
    TextFile::WriteNewBytes([&file](int) { return file; }, bytes, 1);
}
