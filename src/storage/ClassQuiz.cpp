/*
 * Reads and writes the files of one class quiz folder: a line-based state file, a JSON quiz file,
 * and small create-once files for joins, answers and result claims. Each format has a writer
 * (ToBytes or ToJson) and a reader (FromBytes or FromJson). The reader accepts only exact,
 * size-bounded input and leaves its out parameter untouched when it refuses. TClassQuizFolder
 * turns folder and student names, checked by two regular expressions, into paths under
 * ClassFolder(). It reads through ReadSmall and makes every exclusive file through CreateOnce.
 * Create comes first: it makes the folder, the quiz file and the initial state.
 */
#include "storage/ClassQuiz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

// The first line of a state file. FromBytes takes it as a key that must carry no value, so a file
// of any other version fails at its first line.
const QByteArray StateHead = "lektavia-class-state 1";
const QString QuizFormat = QStringLiteral("lektavia-class-quiz");

// The reverse of this table is the loop in TClassState::FromBytes, so a new phase word must appear
// in both places.
const char* PhaseWord(TClassPhase p) {
    switch (p) {
        case TClassPhase::Waiting: return "waiting";
        case TClassPhase::Question: return "question";
        case TClassPhase::Reveal: return "reveal";
        case TClassPhase::Ended: return "ended";
    }
    return "waiting";
}

// A whole non-negative decimal number of at most digits digits.
bool Number(const QByteArray& s, qint64& out, int digits = 12) {
    // Digits only, so a sign, space or plus that toLongLong would accept is refused. The digit
    // limit keeps the value far inside qint64: at most 12 digits gives 999999999999. Leading zeros
    // pass, so "007" gives 7.
    if (s.isEmpty() || s.size() > digits) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = s.toLongLong();
    return true;
}

// The file's bytes when it is there and at most maxBytes long; false
// otherwise (missing, too large, unreadable).
bool ReadSmall(const QString& path, qint64 maxBytes, QByteArray& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.size() > maxBytes) return false;
    // Reading one byte past the limit catches a file that grew between the size check and the
    // read. A file of maxBytes+1 bytes then fails the last test.
    out = f.read(maxBytes + 1);
    return out.size() <= maxBytes;
}

// Flags 1..5 become the letters A..E; for example, flags 1 and 3 give "AC". flags[0] is never
// written out.
QString Letters(const std::array<bool, 6>& flags) {
    QString s;
    for (int i = 1; i <= 5; ++i)
        if (flags[i]) s += QChar(u'A' + i - 1);
    return s;
}

// Builds into a local copy, so flags stays untouched on refusal. Each letter must rank above the
// one before, which rejects repeats, wrong order and any character below 'A' (its index is 0 or
// less). For example, "AC" sets 1 and 3, while "CA" and "AA" fail; an empty string sets no marks.
bool FromLetters(const QString& s, std::array<bool, 6>& flags) {
    std::array<bool, 6> f{};
    int last = 0;
    for (QChar c : s) {
        const int i = c.unicode() - u'A' + 1;
        if (i <= last || i > 5) return false;  // ascending, once each
        f[i] = true;
        last = i;
    }
    flags = f;
    return true;
}

// "key value" lines, exactly the keys given, in that order.
bool Fields(const QByteArray& bytes, const QByteArrayList& keys, QByteArrayList& values) {
    QByteArrayList lines = bytes.split('\n');
    // A trailing newline leaves one empty last piece, dropped here. Any other empty or extra line
    // makes the count differ from the keys.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() != keys.size()) return false;
    values.clear();
    for (int i = 0; i < keys.size(); ++i) {
        QByteArray l = lines[i];
        // CRLF line ends are accepted as well.
        if (l.endsWith('\r')) l.chop(1);
        // A line equal to the bare key gives an empty value, since mid past the end is empty. A
        // key followed by a space and text gives that text.
        if (!l.startsWith(keys[i] + ' ') && l != keys[i]) return false;
        values << l.mid(keys[i].size() + 1);
    }
    return true;
}

// True when the file was made. False when the write failed and the path exists, which is how a
// second join, answer or claim shows itself. A failure with the path still missing is a storage
// fault and is rethrown. WriteNewBytes gets one attempt and a name function that returns path
// whatever number it is given.
bool CreateOnce(const QString& path, const QByteArray& bytes) {
    try {
        TextFile::WriteNewBytes([&path](int) { return path; }, bytes, 1);
        return true;
    } catch (const TStorageError&) {
        if (QFileInfo::exists(path)) return false;
        throw;
    }
}

// Teacher id with no leading zero and at most nine digits, so it fits an int. Then the eight-digit
// date and six-digit time that Create writes, and six ASCII letters.
const QRegularExpression FolderRe(QStringLiteral("^(0|[1-9][0-9]{0,8})-[0-9]{8}-[0-9]{6}-[A-Za-z]{6}$"));
// The same number rule for student ids: toInt cannot overflow, and "01" can never name the same
// student as "1".
const QRegularExpression StudentRe(QStringLiteral("^(0|[1-9][0-9]{0,8})$"));

}  // namespace

// ---- state ----

QByteArray TClassState::ToBytes() const {
    // Each line ends in a newline, the form Fields expects. The default state writes phase
    // waiting, question -1, opened 0 and beat 0.
    return StateHead + "\nphase " + PhaseWord(Phase) + "\nquestion " + QByteArray::number(Question) +
           "\nopened " + QByteArray::number(Opened) + "\nbeat " + QByteArray::number(Beat) + "\n";
}

bool TClassState::FromBytes(const QByteArray& bytes, TClassState& out) {
    if (bytes.size() > MaxBytes) return false;
    QByteArrayList v;
    // The header is the first key, so its line must stand alone; the value check that follows
    // refuses anything after it.
    if (!Fields(bytes, {StateHead, "phase", "question", "opened", "beat"}, v)) return false;
    if (!v[0].isEmpty()) return false;
    TClassState s;
    bool found = false;
    // An unknown phase word matches nothing and leaves found false.
    for (TClassPhase p : {TClassPhase::Waiting, TClassPhase::Question, TClassPhase::Reveal, TClassPhase::Ended})
        if (v[1] == PhaseWord(p)) {
            s.Phase = p;
            found = true;
        }
    if (!found) return false;
    qint64 q = 0, opened = 0, beat = 0;
    // -1 is the only negative accepted. Otherwise the question has at most four digits and stays
    // below MaxQuestions, so it lies in 0..999.
    if (v[2] == "-1") q = -1;
    else if (!Number(v[2], q, 4) || q >= TClassQuizInfo::MaxQuestions) return false;
    // opened takes up to six digits and beat up to twelve, so both fit their int and qint64
    // fields.
    if (!Number(v[3], opened, 6) || !Number(v[4], beat, 12)) return false;
    // A question open or revealed has a number; waiting has none.
    if ((s.Phase == TClassPhase::Question || s.Phase == TClassPhase::Reveal) && q < 0) return false;
    s.Question = int(q);
    s.Opened = int(opened);
    s.Beat = beat;
    out = s;
    return true;
}

// ---- quiz ----

QByteArray TClassQuizInfo::ToJson() const {
    QJsonArray qs;
    for (const TQuestion& q : Questions) {
        QJsonArray vars;
        // Trailing empty variants are left out: with A and B filled and C..E empty, the array has
        // two entries. An empty variant before a filled one stays, which keeps each later variant
        // at its letter.
        int last = 0;
        for (int i = 1; i <= 5; ++i)
            if (!q.Variants[i].isEmpty()) last = i;
        for (int i = 1; i <= last; ++i) vars << q.Variants[i];
        qs << QJsonObject{{"slide", q.SlideFileName},
                          {"text", q.Text},
                          {"variants", vars},
                          {"right", Letters(q.GoodAnswer)}};
    }
    const QJsonObject o{{"format", QuizFormat},        {"version", Version},
                        {"teacher", TeacherID},        {"teacherName", TeacherName},
                        {"quiz", TemaPodtema},         {"seconds", Seconds},
                        {"showCounts", ShowCounts},    {"questions", qs}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool TClassQuizInfo::FromJson(const QByteArray& bytes, TClassQuizInfo& out) {
    if (bytes.size() > MaxBytes) return false;
    const QJsonDocument d = QJsonDocument::fromJson(bytes);
    if (!d.isObject()) return false;
    const QJsonObject o = d.object();
    // With format and version fixed, requiring exactly eight keys refuses any extra or missing
    // key.
    if (o.size() != 8 || o.value("format").toString() != QuizFormat || o.value("version").toInt(-1) != Version)
        return false;
    TClassQuizInfo r;
    const QJsonValue t = o.value("teacher"), s = o.value("seconds"), sc = o.value("showCounts");
    if (!t.isDouble() || !s.isDouble() || !sc.isBool() || !o.value("teacherName").isString() ||
        !o.value("quiz").isString() || !o.value("questions").isArray())
        return false;
    // toInt(-1) yields -1 for a number that is not a whole int, and the range check below refuses
    // it.
    r.TeacherID = t.toInt(-1);
    r.Seconds = s.toInt(-1);
    r.ShowCounts = sc.toBool();
    r.TeacherName = o.value("teacherName").toString();
    r.TemaPodtema = o.value("quiz").toString();
    if (r.TeacherID < 0 || r.Seconds < MinSeconds || r.Seconds > MaxSeconds || r.TeacherName.isEmpty() ||
        r.TemaPodtema.isEmpty())
        return false;
    const QJsonArray qs = o.value("questions").toArray();
    // At least one question and at most MaxQuestions, the same bound against which the state's
    // question number is checked.
    if (qs.isEmpty() || qs.size() > MaxQuestions) return false;
    for (const QJsonValue& qv : qs) {
        const QJsonObject qo = qv.toObject();
        // A question that is not an object becomes an empty object here and fails the four-key
        // count.
        if (qo.size() != 4 || !qo.value("slide").isString() || !qo.value("text").isString() ||
            !qo.value("variants").isArray() || !qo.value("right").isString())
            return false;
        TQuestion q;
        q.SlideFileName = qo.value("slide").toString();
        // A file name without folder: it names the question in the results.
        if (q.SlideFileName.isEmpty() || q.SlideFileName.contains(QLatin1Char('/'))) return false;
        q.Text = qo.value("text").toString();
        const QJsonArray vars = qo.value("variants").toArray();
        // At most five variants, stored at 1..5 so the index matches the letter; index 0 stays
        // empty.
        if (vars.size() > 5) return false;
        for (int i = 0; i < vars.size(); ++i) {
            if (!vars[i].isString()) return false;
            q.Variants[i + 1] = vars[i].toString();
        }
        if (!FromLetters(qo.value("right").toString(), q.GoodAnswer)) return false;
        r.Questions << q;
    }
    out = r;
    return true;
}

bool TClassQuizInfo::operator==(const TClassQuizInfo& o) const {
    // Version is a constant and is not compared.
    if (TeacherID != o.TeacherID || TeacherName != o.TeacherName || TemaPodtema != o.TemaPodtema ||
        Seconds != o.Seconds || ShowCounts != o.ShowCounts || Questions.size() != o.Questions.size())
        return false;
    for (int i = 0; i < Questions.size(); ++i) {
        const TQuestion &a = Questions[i], &b = o.Questions[i];
        // Right answers are compared through Letters, so the unused flag 0 does not count.
        if (a.SlideFileName != b.SlideFileName || a.Text != b.Text || a.Variants != b.Variants ||
            Letters(a.GoodAnswer) != Letters(b.GoodAnswer))
            return false;
    }
    return true;
}

// ---- answer ----

QByteArray TClassAnswer::ToBytes() const {
    // For example, marks B and D with 4200 ms give "marks BD\nmsecs 4200\nend\n". No marks give a
    // bare "marks" line, which Fields reads as an empty value.
    return "marks " + Letters(Marks).toLatin1() + "\nmsecs " + QByteArray::number(Msecs) + "\nend\n";
}

bool TClassAnswer::FromBytes(const QByteArray& bytes, TClassAnswer& out) {
    if (bytes.size() > MaxBytes) return false;
    QByteArrayList v;
    // "end" last: a file still on its way (reserved, not yet filled) is no answer.
    if (!Fields(bytes, {"marks", "msecs", "end"}, v) || !v[2].isEmpty()) return false;
    TClassAnswer a;
    qint64 ms = 0;
    // Msecs is limited to nine digits.
    if (!FromLetters(QString::fromLatin1(v[0]), a.Marks) || !Number(v[1], ms, 9)) return false;
    a.Msecs = ms;
    out = a;
    return true;
}

// ---- folder ----

TClassQuizFolder::TClassQuizFolder(const QString& name) {
    // A name the pattern refuses leaves FName empty. IsValid is then false, and Path() is
    // ClassFolder() itself, because JoinPath skips the empty part.
    if (IsFolderName(name)) FName = name;
}

QString TClassQuizFolder::ClassFolder() { return JoinPath({GetGlobalPath(), QStringLiteral("class")}); }

bool TClassQuizFolder::IsFolderName(const QString& name) { return FolderRe.match(name).hasMatch(); }

bool TClassQuizFolder::IsStudentName(const QString& name) { return StudentRe.match(name).hasMatch(); }

int TClassQuizFolder::TeacherID() const {
    // A valid name begins with the id, so "12-..." gives 12.
    return IsValid() ? FName.section(QLatin1Char('-'), 0, 0).toInt() : -1;
}

QString TClassQuizFolder::Path() const { return JoinPath({ClassFolder(), FName}); }

TClassQuizFolder TClassQuizFolder::Create(const TClassQuizInfo& info, const QDateTime& now) {
    const QString parent = ClassFolder();
    if (!QDir().mkpath(parent)) throw TStorageError(parent, QStringLiteral("Не удалось создать папку"));
    // Up to 20 tries, each with six fresh letters drawn from 52.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString letters;
        for (int i = 0; i < 6; ++i) {
            const int r = int(QRandomGenerator::global()->bounded(52));
            letters += QChar(r < 26 ? u'a' + r : u'A' + r - 26);
        }
        TClassQuizFolder f(QString::number(info.TeacherID) + QLatin1Char('-') +
                           now.toString(QStringLiteral("yyyyMMdd-hhmmss")) + QLatin1Char('-') + letters);
        // A negative TeacherID builds a name the pattern refuses, and no retry can help, so this
        // throws at once.
        if (!f.IsValid()) throw TStorageError(parent, QStringLiteral("Неверный учитель викторины"));
        // mkdir fails on a name taken: the folder is ours alone.
        if (!QDir(parent).mkdir(f.FName)) continue;
        // The quiz file is written before the state. On any failure the half-made folder is
        // removed, so no program finds it.
        try {
            TextFile::WriteBytes(JoinPath({f.Path(), QStringLiteral("quiz")}), info.ToJson());
            f.WriteState(TClassState{});
        } catch (...) {
            f.Remove();
            throw;
        }
        return f;
    }
    throw TStorageError(parent, QStringLiteral("Не удалось создать папку"));
}

bool TClassQuizFolder::ReadInfo(TClassQuizInfo& out) const {
    QByteArray b;
    if (!IsValid() || !ReadSmall(JoinPath({Path(), QStringLiteral("quiz")}), TClassQuizInfo::MaxBytes, b))
        return false;
    TClassQuizInfo r;
    // The folder's name says whose it is; a quiz file saying otherwise is not trusted.
    if (!TClassQuizInfo::FromJson(b, r) || r.TeacherID != TeacherID()) return false;
    out = r;
    return true;
}

void TClassQuizFolder::WriteState(const TClassState& s) const {
    TextFile::WriteBytes(JoinPath({Path(), QStringLiteral("state")}), s.ToBytes());
}

TClassQuizFolder::TReadState TClassQuizFolder::ReadState(TClassState& out) const {
    const QString p = JoinPath({Path(), QStringLiteral("state")});
    QByteArray b;
    if (!IsValid() || !ReadSmall(p, TClassState::MaxBytes, b))
        return QFileInfo::exists(p) ? TReadState::Damaged : TReadState::Missing;
    return TClassState::FromBytes(b, out) ? TReadState::Read : TReadState::Damaged;
}

TClassQuizFolder::TCreate TClassQuizFolder::Join(const TClassJoin& j) const {
    // Cutting to MaxName and turning line breaks into spaces keeps the name one field line. 200
    // UTF-16 units are at most 600 UTF-8 bytes, plus 10 for the keys, which stays under the 1024
    // that Joined reads.
    QString name = j.Name.left(TClassJoin::MaxName);
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray bytes = "name " + name.toUtf8() + "\nend\n";
    return CreateOnce(JoinPath({Path(), QStringLiteral("joined"), QString::number(j.StudentID)}), bytes)
               ? TCreate::Created
               : TCreate::Taken;
}

QList<TClassJoin> TClassQuizFolder::Joined() const {
    QList<TClassJoin> out;
    const QString dir = JoinPath({Path(), QStringLiteral("joined")});
    // entryList sorts by name as text, putting "10" before "9", hence the numeric sort at the end.
    for (const QString& n : QDir(dir).entryList(QDir::Files)) {
        // Only names of the student form are read, so temporary or foreign files are passed over.
        if (!IsStudentName(n)) continue;
        QByteArray b;
        QByteArrayList v;
        // A file without its closing end line is skipped as not yet fully written.
        if (!ReadSmall(JoinPath({dir, n}), TClassJoin::MaxBytes, b) || !Fields(b, {"name", "end"}, v) ||
            !v[1].isEmpty())
            continue;
        // The name is cut again, because any program can write this file.
        out << TClassJoin{n.toInt(), QString::fromUtf8(v[0]).left(TClassJoin::MaxName)};
    }
    std::sort(out.begin(), out.end(),
              [](const TClassJoin& a, const TClassJoin& b) { return a.StudentID < b.StudentID; });
    return out;
}

void TClassQuizFolder::MakeQuestionFolder(int q) const {
    const QString p = JoinPath({Path(), QStringLiteral("q%1").arg(q)});
    // mkpath also succeeds when the folder already exists, so opening the same question again does
    // not throw.
    if (!QDir().mkpath(p)) throw TStorageError(p, QStringLiteral("Не удалось создать папку"));
}

TClassQuizFolder::TCreate TClassQuizFolder::Answer(int q, int studentId, const TClassAnswer& a) const {
    // The answer file is named by student id, so a second answer to the same question comes back
    // Taken and the first one stays.
    return CreateOnce(JoinPath({Path(), QStringLiteral("q%1").arg(q), QString::number(studentId)}), a.ToBytes())
               ? TCreate::Created
               : TCreate::Taken;
}

QStringList TClassQuizFolder::AnswerNames(int q) const {
    QStringList out;
    for (const QString& n : QDir(JoinPath({Path(), QStringLiteral("q%1").arg(q)})).entryList(QDir::Files))
        if (IsStudentName(n)) out << n;
    return out;
}

bool TClassQuizFolder::ReadAnswer(int q, int studentId, TClassAnswer& out) const {
    QByteArray b;
    // FromBytes refuses a file without its end line, so a half-written answer reads as false.
    return IsValid() &&
           ReadSmall(JoinPath({Path(), QStringLiteral("q%1").arg(q), QString::number(studentId)}),
                     TClassAnswer::MaxBytes, b) &&
           TClassAnswer::FromBytes(b, out);
}

TClassQuizFolder::TCreate TClassQuizFolder::ClaimResult(int studentId, bool byTeacher) const {
    // The file records who claimed the result; ResultClaims reads only the file names.
    return CreateOnce(JoinPath({Path(), QStringLiteral("done"), QString::number(studentId)}),
                  byTeacher ? QByteArray("teacher\n") : QByteArray("student\n"))
               ? TCreate::Created
               : TCreate::Taken;
}

QSet<int> TClassQuizFolder::ResultClaims() const {
    QSet<int> out;
    for (const QString& n : QDir(JoinPath({Path(), QStringLiteral("done")})).entryList(QDir::Files))
        if (IsStudentName(n)) out.insert(n.toInt());
    return out;
}

// The IsValid check matters here: for an invalid folder Path() is ClassFolder() itself, and
// removing it would take every class quiz.
bool TClassQuizFolder::Remove() const { return IsValid() && QDir(Path()).removeRecursively(); }

QList<TClassQuizFolder> ListClassQuizzes() {
    QList<TClassQuizFolder> out;
    // Results are sorted by name, and folders with other names are left alone, both here and in
    // the cleanup.
    for (const QString& n : QDir(TClassQuizFolder::ClassFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                            QDir::Name))
        if (TClassQuizFolder::IsFolderName(n)) out << TClassQuizFolder(n);
    return out;
}

// Age runs from the state file's modification time, or the folder's when no state file exists. A
// time ahead of this clock gives a negative age, so nothing is removed. With the defaults, an
// ended quiz untouched for 700 s is removed (over 600). A quiz that has not ended stays until its
// age passes 3600 s.
int CleanOldClassQuizzes(const QDateTime& now, qint64 endedAfterSecs, qint64 abandonedAfterSecs) {
    int removed = 0;
    for (const TClassQuizFolder& f : ListClassQuizzes()) {
        const QFileInfo state(JoinPath({f.Path(), QStringLiteral("state")}));
        const QDateTime touched = state.exists() ? state.lastModified() : QFileInfo(f.Path()).lastModified();
        const qint64 age = touched.secsTo(now);
        TClassState s;
        // A missing or damaged state counts as not ended, so only the longer limit applies.
        const bool ended = f.ReadState(s) == TClassQuizFolder::TReadState::Read && s.Phase == TClassPhase::Ended;
        if ((ended && age > endedAfterSecs) || age > abandonedAfterSecs)
            if (f.Remove()) ++removed;
    }
    return removed;
}
