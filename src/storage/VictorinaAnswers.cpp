#include "storage/VictorinaAnswers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Victorina.h"

namespace {

const QByteArray FormatName = QByteArrayLiteral("lektavia-answers");
const QString AnswerTimeFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");
const QString ResultExt = QStringLiteral(".sv");
const QString CompanionExt = QStringLiteral(".sva");
const char VariantLetters[] = "ABCDE";

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// ---- writing ----

void PutString(QByteArray& out, const QString& s) {
    out += '"';
    for (const char c : s.toUtf8()) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += QByteArray("\\u00") + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
                else
                    out += c;
        }
    }
    out += '"';
}

// Flags 1..5 as the letters of the variants set: "AC".
QByteArray LettersOf(const std::array<bool, 6>& flags) {
    QByteArray out;
    for (int i = 1; i <= 5; ++i)
        if (flags[i]) out += VariantLetters[i - 1];
    return out;
}

// ---- reading ----

// A reader of the companion's JSON that builds nothing it does not keep:
// strict JSON (RFC 8259) for the values the format has, every key known and
// given once, nothing after the document but blanks. Texts without escapes
// that repeat from file to file are taken from pool when it has them (the
// answers of a quiz repeat the same question texts thousands of times).
class TJsonIn {
public:
    TJsonIn(const QByteArray& bytes, TVictorinaAnswers::TStringPool* pool)
        : FP(bytes.constData()), FEnd(bytes.constData() + bytes.size()), FPool(pool) {
        if (FPool) FPool->BeginFile();
    }

    void Blanks() {
        while (FP < FEnd && (*FP == ' ' || *FP == '\n' || *FP == '\r' || *FP == '\t')) ++FP;
    }
    bool Take(char c) {
        Blanks();
        if (FP < FEnd && *FP == c) {
            ++FP;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        Blanks();
        return FP == FEnd;
    }
    // Exactly these bytes (a literal's, its closing zero left out).
    template <size_t N>
    bool Lit(const char (&s)[N]) {
        if (size_t(FEnd - FP) < N - 1 || std::memcmp(FP, s, N - 1) != 0) return false;
        FP += N - 1;
        return true;
    }
    // A key and its colon; keys of the format are plain ASCII words.
    bool Key(QByteArray& key) {
        Blanks();
        if (FP >= FEnd || *FP != '"') return false;
        const char* start = ++FP;
        while (FP < FEnd && *FP != '"' && *FP != '\\' && static_cast<unsigned char>(*FP) >= 0x20) ++FP;
        if (FP >= FEnd || *FP != '"') return false;
        key = QByteArray::fromRawData(start, FP - start);
        ++FP;
        return Take(':');
    }
    // A text; pooled: one of those that repeat from file to file.
    bool String(QString& out, bool pooled) {
        Blanks();
        if (FP >= FEnd || *FP != '"') return false;
        const char* start = ++FP;
        if (pooled && FPool && FPool->TakeSame(FP, FEnd, out)) return true;
        while (FP < FEnd && *FP != '"' && *FP != '\\') {
            if (static_cast<unsigned char>(*FP) < 0x20) return false;
            ++FP;
        }
        if (FP >= FEnd) return false;
        if (*FP == '"') {
            const QByteArray raw = QByteArray::fromRawData(start, FP - start);
            ++FP;
            out = pooled && FPool ? FPool->Take(raw) : QString::fromUtf8(raw);
            return true;
        }
        // With escapes: unescaped into UTF-8 first.
        QByteArray utf8(start, FP - start);
        while (FP < FEnd && *FP != '"') {
            const char c = *FP++;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (FP >= FEnd) return false;
            switch (*FP++) {
                case '"': utf8 += '"'; break;
                case '\\': utf8 += '\\'; break;
                case '/': utf8 += '/'; break;
                case 'b': utf8 += '\b'; break;
                case 'f': utf8 += '\f'; break;
                case 'n': utf8 += '\n'; break;
                case 'r': utf8 += '\r'; break;
                case 't': utf8 += '\t'; break;
                case 'u': {
                    char32_t u = 0;
                    if (!Hex4(u)) return false;
                    if (u >= 0xD800 && u < 0xDC00) {  // a pair's first half: its second must follow
                        char32_t low = 0;
                        if (FEnd - FP < 2 || FP[0] != '\\' || FP[1] != 'u') return false;
                        FP += 2;
                        if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    } else if (u >= 0xDC00 && u < 0xE000) {
                        return false;
                    }
                    utf8 += QString::fromUcs4(&u, 1).toUtf8();
                    break;
                }
                default:
                    return false;
            }
        }
        if (FP >= FEnd) return false;
        ++FP;
        out = QString::fromUtf8(utf8);
        return true;
    }
    bool Number(double& out) {
        Blanks();
        // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const char* start = FP;
        const char* q = FP;
        if (q < FEnd && *q == '-') ++q;
        if (q >= FEnd || !IsDigit(*q)) return false;
        if (*q == '0')
            ++q;
        else
            while (q < FEnd && IsDigit(*q)) ++q;
        if (q < FEnd && *q == '.') {
            ++q;
            if (q >= FEnd || !IsDigit(*q)) return false;
            while (q < FEnd && IsDigit(*q)) ++q;
        }
        if (q < FEnd && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q < FEnd && (*q == '+' || *q == '-')) ++q;
            if (q >= FEnd || !IsDigit(*q)) return false;
            while (q < FEnd && IsDigit(*q)) ++q;
        }
        const auto r = std::from_chars(start, q, out);
        if (r.ec != std::errc() || r.ptr != q || !std::isfinite(out)) return false;
        FP = q;
        return true;
    }
    bool Int(int& out) {
        double d = 0;
        if (!Number(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
        out = static_cast<int>(d);
        return true;
    }
    bool Bool(bool& out) {
        Blanks();
        if (FEnd - FP >= 4 && std::memcmp(FP, "true", 4) == 0) {
            FP += 4;
            out = true;
            return true;
        }
        if (FEnd - FP >= 5 && std::memcmp(FP, "false", 5) == 0) {
            FP += 5;
            out = false;
            return true;
        }
        return false;
    }
    // Variant letters: each of A to E at most once.
    bool Flags(std::array<bool, 6>& out) {
        if (!Take('"')) return false;
        std::array<bool, 6> f{};
        while (FP < FEnd && *FP != '"') {
            const int i = *FP++ - 'A' + 1;
            if (i < 1 || i > 5 || f[i]) return false;
            f[i] = true;
        }
        if (FP >= FEnd) return false;
        ++FP;
        out = f;
        return true;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    bool Hex4(char32_t& out) {
        if (FEnd - FP < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *FP++;
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= char32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    const char* FP;
    const char* FEnd;
    TVictorinaAnswers::TStringPool* FPool;
};

// The keys of an object, each expected once: a bit each.
template <size_t N>
int KeyIndex(const QByteArray& key, const char* const (&keys)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (key == keys[i]) return int(i);
    return -1;
}

// Reads an object whose keys are those given, each exactly once, in any
// order; field(k) reads the value of key k.
template <size_t N, class Field>
bool ReadObject(TJsonIn& in, const char* const (&keys)[N], Field field) {
    if (!in.Take('{')) return false;
    unsigned seen = 0;
    do {
        QByteArray key;
        if (!in.Key(key)) return false;
        const int k = KeyIndex(key, keys);
        if (k < 0 || (seen & (1u << k))) return false;
        seen |= 1u << k;
        if (!field(k)) return false;
    } while (in.Take(','));
    return in.Take('}') && seen == (1u << N) - 1;
}

// Reads an array, item() reading each of its elements.
template <class Item>
bool ReadArray(TJsonIn& in, Item item) {
    if (!in.Take('[')) return false;
    if (in.Take(']')) return true;
    do {
        if (!item()) return false;
    } while (in.Take(','));
    return in.Take(']');
}

// No attempt lasts longer than a day.
bool ReadSeconds(TJsonIn& in, double& seconds) { return in.Number(seconds) && seconds >= 0 && seconds <= 86400; }

bool ReadQuestion(TJsonIn& in, TAnsweredQuestion& x) {
    static const char* const Keys[] = {"slide", "text", "variants", "right", "marked", "answered", "seconds"};
    return ReadObject(in, Keys, [&](int k) {
        switch (k) {
            case 0: return in.String(x.Slide, true);
            case 1: return in.String(x.Text, true);
            case 2: {
                // Up to five texts; the empty slots after the last may be left out.
                int n = 0;
                return ReadArray(in, [&] { return ++n <= 5 && in.String(x.Variants[n], true); });
            }
            case 3: return in.Flags(x.GoodAnswer);
            case 4: return in.Flags(x.Answers);
            case 5: return in.Bool(x.Finished);
            case 6: return ReadSeconds(in, x.Seconds);
        }
        return false;
    });
}

// One question as ToJson writes it, from its opening brace on.
bool ReadWrittenQuestion(TJsonIn& in, TAnsweredQuestion& x) {
    if (!(in.Lit("{\"slide\": ") && in.String(x.Slide, true) && in.Lit(", \"text\": ") && in.String(x.Text, true) &&
          in.Lit(", \"variants\": [")))
        return false;
    if (!in.Lit("]")) {
        int n = 0;
        do {
            if (++n > 5 || !in.String(x.Variants[n], true)) return false;
        } while (in.Lit(", "));
        if (!in.Lit("]")) return false;
    }
    return in.Lit(", \"right\": ") && in.Flags(x.GoodAnswer) && in.Lit(", \"marked\": ") && in.Flags(x.Answers) &&
           in.Lit(", \"answered\": ") && in.Bool(x.Finished) && in.Lit(", \"seconds\": ") &&
           ReadSeconds(in, x.Seconds) && in.Lit("}");
}

}  // namespace

bool TVictorinaAnswers::TStringPool::TakeSame(const char*& p, const char* end, QString& out) {
    if (FPlace >= FLast.size()) return false;
    const auto& [raw, text] = FLast[FPlace];
    const qsizetype n = raw.size();
    if (end - p <= n || p[n] != '"' || std::memcmp(p, raw.constData(), size_t(n)) != 0) return false;
    p += n + 1;
    out = text;
    ++FPlace;
    return true;
}

QString TVictorinaAnswers::TStringPool::Take(const QByteArray& raw) {
    // Not the text that stood here in the last file (TakeSame saw that).
    const qsizetype place = FPlace++;
    QString s;
    const auto it = FAll.constFind(raw);
    if (it != FAll.constEnd()) {
        s = *it;
    } else {
        s = QString::fromUtf8(raw);
        // Bounded: damaged or hostile files must not grow it without end.
        if (FAll.size() < 100000) FAll.insert(QByteArray(raw.constData(), raw.size()), s);
    }
    if (place < 4096) {
        if (place >= FLast.size()) FLast.resize(place + 1);
        FLast[place] = {QByteArray(raw.constData(), raw.size()), s};
    }
    return s;
}

void TVictorinaAnswers::TStringPool::Clear() {
    FLast.clear();
    FAll.clear();
    FPlace = 0;
    FLastQuestions = 0;
}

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
    a.BeginTime = attempt.BeginTime.toString(AnswerTimeFormat);
    a.EndTime = attempt.EndTime.toString(AnswerTimeFormat);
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
    // One question a line: short, and still easy to read.
    QByteArray out = "{\n    \"format\": \"" + FormatName + "\",\n    \"version\": " + QByteArray::number(Version) +
                     ",\n    \"result\": ";
    PutString(out, ResultName);
    out += ",\n    \"student\": " + QByteArray::number(StudentID) + ",\n    \"teacher\": " +
           QByteArray::number(TeacherID) + ",\n    \"quiz\": ";
    PutString(out, TemaPodtema);
    out += ",\n    \"begin\": ";
    PutString(out, BeginTime);
    out += ",\n    \"end\": ";
    PutString(out, EndTime);
    out += ",\n    \"questions\": [";
    for (int q = 0; q < Questions.size(); ++q) {
        const TAnsweredQuestion& x = Questions[q];
        out += q ? ",\n        {\"slide\": " : "\n        {\"slide\": ";
        PutString(out, x.Slide);
        out += ", \"text\": ";
        PutString(out, x.Text);
        out += ", \"variants\": [";
        int last = 5;
        while (last > 0 && x.Variants[last].isEmpty()) --last;
        for (int i = 1; i <= last; ++i) {
            if (i > 1) out += ", ";
            PutString(out, x.Variants[i]);
        }
        out += "], \"right\": \"" + LettersOf(x.GoodAnswer) + "\", \"marked\": \"" + LettersOf(x.Answers) +
               "\", \"answered\": " + (x.Finished ? "true" : "false") + ", \"seconds\": " +
               QByteArray::number(x.Seconds, 'g', QLocale::FloatingPointShortest) + '}';
    }
    out += Questions.isEmpty() ? "]\n}\n" : "\n    ]\n}\n";
    return out;
}

bool TVictorinaAnswers::FromJson(const QByteArray& bytes, TVictorinaAnswers& out, TStringPool* pool) {
    return FromWrittenLayout(bytes, out, pool) || FromAnyLayout(bytes, out, pool);
}

bool TVictorinaAnswers::FromWrittenLayout(const QByteArray& bytes, TVictorinaAnswers& out, TStringPool* pool) {
    static_assert(Version == 1, "the layout below names the version");
    TJsonIn in(bytes, pool);
    TVictorinaAnswers a;
    if (!(in.Lit("{\n    \"format\": \"lektavia-answers\",\n    \"version\": 1,\n    \"result\": ") &&
          in.String(a.ResultName, false) && in.Lit(",\n    \"student\": ") && in.Int(a.StudentID) &&
          in.Lit(",\n    \"teacher\": ") && in.Int(a.TeacherID) && in.Lit(",\n    \"quiz\": ") &&
          in.String(a.TemaPodtema, true) && in.Lit(",\n    \"begin\": ") && in.String(a.BeginTime, false) &&
          in.Lit(",\n    \"end\": ") && in.String(a.EndTime, false) && in.Lit(",\n    \"questions\": [")))
        return false;
    if (!in.Lit("]")) {
        if (!in.Lit("\n        ")) return false;
        if (pool) a.Questions.reserve(pool->LastQuestions());
        do {
            if (!ReadWrittenQuestion(in, a.Questions.emplace_back())) return false;
        } while (in.Lit(",\n        "));
        if (!in.Lit("\n    ]")) return false;
    }
    if (!(in.Lit("\n}") && in.AtEnd())) return false;
    if (pool) pool->EndFile(a.Questions.size());
    out = std::move(a);
    return true;
}

bool TVictorinaAnswers::FromAnyLayout(const QByteArray& bytes, TVictorinaAnswers& out, TStringPool* pool) {
    static const char* const Keys[] = {"format", "version", "result", "student", "teacher",
                                       "quiz",   "begin",   "end",    "questions"};
    TJsonIn in(bytes, pool);
    TVictorinaAnswers a;
    const bool read = ReadObject(in, Keys, [&](int k) {
        switch (k) {
            case 0: {
                QString format;
                return in.String(format, false) && format == QLatin1String(FormatName);
            }
            case 1: {
                int version = 0;
                return in.Int(version) && version == Version;
            }
            case 2: return in.String(a.ResultName, false);
            case 3: return in.Int(a.StudentID);
            case 4: return in.Int(a.TeacherID);
            case 5: return in.String(a.TemaPodtema, true);
            case 6: return in.String(a.BeginTime, false);
            case 7: return in.String(a.EndTime, false);
            case 8:
                if (pool) a.Questions.reserve(pool->LastQuestions());
                return ReadArray(in, [&] { return ReadQuestion(in, a.Questions.emplace_back()); });
        }
        return false;
    });
    if (!read || !in.AtEnd()) return false;
    if (pool) pool->EndFile(a.Questions.size());
    out = std::move(a);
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

namespace {

// How reading a companion's bytes went.
enum class TBytes { Read, Missing, Unreadable, TooLarge };

// Reads the file whole, to its end, with no more calls than it takes: an
// analysis reads tens of thousands of these at once, and a file engine's
// checks (is it a folder, how large is it, asked again before every read)
// would cost as much again as the reading.
TBytes ReadWhole(const QString& file, qint64 maxBytes, QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? TBytes::Missing : TBytes::Unreadable;
    struct stat st;
    TBytes result = TBytes::Read;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = TBytes::Unreadable;
    } else if (st.st_size > maxBytes) {
        result = TBytes::TooLarge;
    } else {
        // Room for what the file holds and one more byte: a read that fills
        // it shows the file grew (a network client's size may lag), and
        // the rest is read to its end.
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype size = 0;
        for (;;) {
            if (size == bytes.size()) {
                if (size > maxBytes) break;
                bytes.resize(size * 2);
            }
            const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = TBytes::Unreadable;
                break;
            }
            if (n == 0) break;
            size += n;
            // All the file held when looked at, and not the byte more: it
            // ends there (a read may stop short of that on some file
            // systems; then the rest is read on).
            if (size >= st.st_size && size < bytes.size()) break;
        }
        bytes.truncate(size);
        if (size > maxBytes) result = TBytes::TooLarge;
    }
    ::close(fd);
    return result;
}

}  // namespace

TVictorinaAnswers::TRead TVictorinaAnswers::Read(const TVictorinaFile& r, TVictorinaAnswers& out, TStringPool* pool) {
    // Read whole (a read of at most MaxBytes would set that much memory
    // aside for each file); written whole, it does not grow meanwhile.
    QByteArray bytes;
    switch (ReadWhole(CompanionOf(r.FileName), MaxBytes, bytes)) {
        case TBytes::Read:
            break;
        case TBytes::Missing:
            return TRead::Missing;
        case TBytes::Unreadable:
        case TBytes::TooLarge:
            return TRead::PassedOver;
    }
    // An empty file is a name taken whose content is still on its way.
    if (bytes.isEmpty()) return TRead::Missing;
    TVictorinaAnswers a;
    if (!FromJson(bytes, a, pool) || !a.BelongsTo(r)) return TRead::PassedOver;
    out = std::move(a);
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
