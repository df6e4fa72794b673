// Packages: any bytes as a ".pac" file imported into a teacher. Beyond the
// sanitizers: nothing outside that teacher's folder is written, changed or
// removed (other teachers, the registries, the package itself, the folder
// around the storage root); nothing but plain files and folders appears in
// the teacher folder; and what an import brought in exports and imports into
// another teacher as the same files.
#include <QDir>
#include <QFileInfo>

#include "FuzzSupport.h"
#include "storage/Package.h"
#include "storage/StorageError.h"

namespace {

const QString T = QStringLiteral("Иванов");

bool Packed(const QString& rel) {
    // What an export takes: topic/file or topic/subtopic/file with one of the
    // packed extensions.
    const int depth = static_cast<int>(rel.count(QLatin1Char('/')));
    if (depth < 1 || depth > 2) return false;
    for (const char* e : {".d", ".v", ".g", ".jpg", ".mp3"}) {
        const QString file = rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && file.mid(dot) == QLatin1String(e)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz::Check;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Fuzz::Reset();
    const QString scratch = Fuzz::Scratch();
    const QString teacher = Fuzz::Root() + QStringLiteral("/teacher/") + T;

    // Neighbours that an import must leave alone, and a file of the teacher.
    Fuzz::Put(QStringLiteral("teachers"), "Иванов\r\nФизика\r\nx\r\n");
    Fuzz::Put(QStringLiteral("teacher/Петров/Химия/Опыт.d"), "2\r\n0\r\nтекст\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    Fuzz::Put(QStringLiteral("teacher/Иванов2/Тема/А.d"), "чужой\r\n");
    Fuzz::Put(QStringLiteral("student/2024-01-01 00-00-00.sv"), "0\r\n0\r\nТема\r\n\r\n0\r\n1\r\n1\r\n");
    Fuzz::Put(QStringLiteral("teacher/%1/Тема/Своё.d").arg(T), "своё\r\n");
    QFile pac(scratch + QStringLiteral("/in.pac"));
    Check(pac.open(QIODevice::WriteOnly) && pac.write(bytes) == bytes.size(), "writing the package");
    pac.close();

    const auto outside = [&] {
        QMap<QString, QByteArray> all = Fuzz::Snapshot(scratch, true);
        for (auto i = all.begin(); i != all.end();) {
            const bool mine = (QStringLiteral("source/teacher/") + T + QLatin1Char('/')).startsWith(i.key()) ||
                              i.key().startsWith(QStringLiteral("source/teacher/") + T + QLatin1Char('/'));
            i = mine ? all.erase(i) : ++i;
        }
        return all;
    };
    const QMap<QString, QByteArray> before = outside();

    bool finished = false;
    try {
        finished = TPackage::ImportPac(T, pac.fileName()).Finished;
    } catch (const TStorageError&) {
    }
    const QMap<QString, QByteArray> after = outside();
    if (after != before) {
        QString diff;
        for (auto i = after.begin(); i != after.end(); ++i)
            if (before.value(i.key(), "\x01") != i.value()) diff += i.key() + QLatin1Char(' ');
        for (auto i = before.begin(); i != before.end(); ++i)
            if (!after.contains(i.key())) diff += QStringLiteral("-") + i.key() + QLatin1Char(' ');
        Check(false, "nothing outside the teacher folder is written", diff);
    }
    const QMap<QString, QByteArray> mine = Fuzz::Snapshot(teacher, true);
    for (auto i = mine.begin(); i != mine.end(); ++i)
        Check(!i.key().contains(QStringLiteral(" -> ")), "only files and folders in the teacher folder", i.key());
    if (!finished) return 0;

    // What the teacher now has exports and imports as the same files.
    const QString out = scratch + QStringLiteral("/out.pac");
    try {
        Check(TPackage::ExportPac(T, out), "export finishes");
        Check(TPackage::ImportPac(QStringLiteral("Сидоров"), out).Finished, "import of an export finishes");
    } catch (const TStorageError& e) {
        Check(false, "export and import of an imported catalogue", e.Message());
    }
    QMap<QString, QByteArray> expected;
    const QMap<QString, QByteArray> files = Fuzz::Snapshot(teacher);
    for (auto i = files.begin(); i != files.end(); ++i)
        if (Packed(i.key())) expected.insert(i.key(), i.value());
    const QMap<QString, QByteArray> copied = Fuzz::Snapshot(Fuzz::Root() + QStringLiteral("/teacher/Сидоров"));
    if (copied != expected) {
        QString diff;
        for (auto i = expected.begin(); i != expected.end(); ++i)
            if (copied.value(i.key(), "\x01") != i.value()) diff += i.key() + QLatin1Char(' ');
        for (auto i = copied.begin(); i != copied.end(); ++i)
            if (!expected.contains(i.key())) diff += QStringLiteral("+") + i.key() + QLatin1Char(' ');
        Check(false, "an exported catalogue imports as the same files", diff);
    }
    return 0;
}
