#include "storage/Slide.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "storage/TextFile.h"

namespace {

constexpr int SlideLineCount = 13;

[[noreturn]] void ThrowLine(const QString& file, int line, const QString& text) {
    throw TStorageError(file, QStringLiteral("Строка %1 («%2») не является допустимым значением")
                                  .arg(line)
                                  .arg(text));
}

int ParseInt(const QString& file, int line, const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) ThrowLine(file, line, text);
    return v;
}

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The part of a slide folder path below the teacher folder, without leading or
// trailing separators; empty for a path outside the teacher folder.
QString RelativeToTeacher(const QString& TeacherName, const QString& sdirname) {
    if (!TTema::IsTeacherName(TeacherName)) return QString();
    const QString base = TTema::Path(TeacherName, QString(), QString());
    QString dir = sdirname;
    while (!dir.isEmpty() && IsSeparator(dir.back())) dir.chop(1);
    if (dir.size() <= base.size() + 1 || !dir.startsWith(base) || !IsSeparator(dir[base.size()]))
        return QString();
    return dir.mid(base.size() + 1);
}

int FirstSeparator(const QString& rel) {
    const int a = rel.indexOf(QLatin1Char('/'));
    const int b = rel.indexOf(QLatin1Char('\\'));
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

}  // namespace

void TSlide::ClearAndSetType(int stype) {
    FileName.clear();
    Tema.clear();
    Podtema.clear();
    Name.clear();
    Text.clear();
    TypeInteraktiv = tiNone;
    for (QString& v : Variants) v.clear();
    GoodAnswer.fill(false);
    SlideType = stype;
}

QString TSlide::GetExtension() const {
    if (SlideType == stDemonstration) return QStringLiteral(".d");
    if (SlideType == stVictorina) return QStringLiteral(".v");
    return QString();
}

QString TSlide::SlidePath(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                          const QString& sName, const QString& sExtension) {
    // Joined directly: an empty name must not turn the folder into the slide.
    return TTema::Path(TeacherName, sTema, sPodtema) + QLatin1Char('/') + sName + sExtension;
}

bool TSlide::ParseFlag(const QString& text, bool* ok) {
    *ok = true;
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool isInt = false;
    const qlonglong i = t.toLongLong(&isInt, 10);
    if (isInt) return i != 0;
    // Any other number, with a decimal point or too long for 64 bits.
    bool isNumber = false;
    const double d = QLocale::c().toDouble(t, &isNumber);
    if (isNumber) return d != 0;
    *ok = false;
    return false;
}

void TSlide::LoadFromFile(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                          const QString& sName, const QString& sExtension) {
    const QString path = SlidePath(TeacherName, sTema, sPodtema, sName, sExtension);
    // The caller may pass this record's own fields: keep them before clearing.
    const QString name = sName, tema = sTema, podtema = sPodtema;
    ClearAndSetType(SlideType);
    Name = name;
    Tema = tema;
    Podtema = podtema;
    if (sExtension != QLatin1String(".d") && sExtension != QLatin1String(".v")) return;
    if (!QFileInfo(path).isFile()) return;
    const QStringList lines = TextFile::ReadLines(path);
    FileName = path;
    if (lines.size() != SlideLineCount) return;
    // The extension alone tells the kind, as it does when a folder is listed:
    // a file whose first line says otherwise (a package can bring one) is
    // read as the kind its name shows, and that line is only checked.
    (void)ParseInt(path, 1, lines[0]);
    SlideType = sExtension == QLatin1String(".d") ? stDemonstration : stVictorina;
    TypeInteraktiv = ParseInt(path, 2, lines[1]);
    Text = lines[2];
    for (int i = 1; i <= VariantCount; ++i) Variants[i] = lines[2 + i];
    for (int i = 1; i <= VariantCount; ++i) {
        bool ok = false;
        const bool flag = ParseFlag(lines[7 + i], &ok);
        if (!ok) ThrowLine(path, 8 + i, lines[7 + i]);
        GoodAnswer[i] = flag;
    }
}

void TSlide::LoadFromFile(const QString& TeacherName, const QString& sfilename) {
    const int slash =
        std::max(sfilename.lastIndexOf(QLatin1Char('/')), sfilename.lastIndexOf(QLatin1Char('\\')));
    const QString dir = sfilename.left(slash + 1);
    const QString file = sfilename.mid(slash + 1);
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? file.mid(dot) : QString();
    const QString name = dot >= 0 ? file.left(dot) : file;
    // Only a slide folder of this teacher is read: a path elsewhere (another
    // teacher's folder, the teacher folder itself, a way out through "..")
    // would give the record a topic it does not have.
    const QString rel = RelativeToTeacher(TeacherName, dir);
    const QStringList parts =
        QString(rel).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    const bool inside = !rel.isEmpty() && !parts.contains(QString()) && !parts.contains(QStringLiteral(".")) &&
                        !parts.contains(QStringLiteral(".."));
    if (!inside) {
        ClearAndSetType(SlideType);
        return;
    }
    LoadFromFile(TeacherName, GetTema(TeacherName, dir), GetPodema(TeacherName, dir), name, ext);
}

void TSlide::SaveToFile(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                        const QString& sName, const QString& sExtension) {
    const QString path = SlidePath(TeacherName, sTema, sPodtema, sName, sExtension);
    TextFile::WriteLines(path, FileLines());
    FileName = path;
}

QStringList TSlide::FileLines() {
    // The file is exactly 13 lines: a line break inside the text or a variant
    // would shift every later line and the slide would load empty, so it is
    // stored as a space, in the record too, which keeps what its file holds.
    const auto oneLine = [](QString& value) {
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    oneLine(Text);
    for (int i = 1; i <= VariantCount; ++i) oneLine(Variants[i]);
    QStringList lines;
    lines.reserve(SlideLineCount);
    lines << QString::number(SlideType) << QString::number(TypeInteraktiv) << Text;
    for (int i = 1; i <= VariantCount; ++i) lines << Variants[i];
    for (int i = 1; i <= VariantCount; ++i)
        lines << (GoodAnswer[i] ? QStringLiteral("-1") : QStringLiteral("0"));
    return lines;
}

namespace {
// Whether the arguments name a slide file in a slide folder; anything else
// would fall on a folder or on a file outside the slide folders.
bool IsSlidePlace(const QString& TeacherName, const QString& sTema, const QString& sName,
                  const QString& sExtension) {
    return TTema::IsPlace(TeacherName, sTema) && !(sName + sExtension).isEmpty();
}
}  // namespace

bool TSlide::Exists(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                    const QString& sName, const QString& sExtension) {
    if (!IsSlidePlace(TeacherName, sTema, sName, sExtension)) return false;
    return QFileInfo(SlidePath(TeacherName, sTema, sPodtema, sName, sExtension)).isFile();
}

void TSlide::Delete(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                    const QString& sName, const QString& sExtension) {
    if (!IsSlidePlace(TeacherName, sTema, sName, sExtension)) return;
    const QString path = SlidePath(TeacherName, sTema, sPodtema, sName, sExtension);
    if (QFileInfo(path).isFile()) QFile::remove(path);
    for (const char* suffix : {".jpg", ".g", ".mp3"}) {
        const QString att = path + QLatin1String(suffix);
        if (QFileInfo(att).isFile()) QFile::remove(att);
    }
}

QString TSlide::GetTema(const QString& TeacherName, const QString& sdirname) {
    const QString rel = RelativeToTeacher(TeacherName, sdirname);
    const int i = FirstSeparator(rel);
    return i < 0 ? rel : rel.left(i);
}

QString TSlide::GetPodema(const QString& TeacherName, const QString& sdirname) {
    const QString rel = RelativeToTeacher(TeacherName, sdirname);
    const int i = FirstSeparator(rel);
    return i < 0 ? QString() : rel.mid(i + 1);
}
