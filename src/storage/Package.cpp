/*
 * Builds and unpacks ".pac" packages of one teacher's folder. ExportPac first walks the folder to
 * list the files to pack and their total size. It then streams each entry (name length, name,
 * content length, content) into a QSaveFile that is committed only after the last entry, so a
 * cancel or an error discards it. ImportPac reads the same layout back, checks every length
 * against the bytes left, and writes each entry through its own QSaveFile. Text entries pass
 * through TLineEnds in both directions, and TProgress turns the caller's false return into a
 * cancel.
 */
#include "storage/Package.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "storage/SafeSave.h"

namespace {

// Files are copied in pieces of this many bytes (1 MiB), so a large picture or audio file is never
// held whole in memory.
constexpr qint64 ChunkSize = 1 << 20;
// No path a file system accepts is longer; a longer name is a broken package.
constexpr qint64 MaxNameLength = 32 * 1024;

// Decides whether an entry's content is converted to CR LF line ends. The test is on the end of
// the whole name, and letter case counts.
bool IsTextEntry(const QString& name) {
    return name.endsWith(QLatin1String(".d")) || name.endsWith(QLatin1String(".v")) ||
           name.endsWith(QLatin1String(".g"));
}

// Takes the text after the last dot, so "a.b.jpg" counts as ".jpg" and a name without a dot is
// never packed.
bool IsPackedExtension(const QString& fileName) {
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QString ext = fileName.mid(dot);
    return ext == QLatin1String(".d") || ext == QLatin1String(".v") || ext == QLatin1String(".g") ||
           ext == QLatin1String(".jpg") || ext == QLatin1String(".mp3");
}

QString TeacherFolder(const QString& TeacherName) {
    return JoinPath({GetGlobalPath(), QStringLiteral("teacher"), TeacherName});
}

// Rewrites text with CR LF after every line, streaming: a CR, LF or CR LF ends
// a line, a last line without an end gets one, a leading byte-order mark is
// kept and does not count as text.
class TLineEnds {
public:
    // Appends the converted form of the next bytes to out.
    void Feed(const char* data, qint64 n, QByteArray& out) {
        // All state lives in members, so a CR LF pair or a mark split across two Feed calls is
        // handled the same as one inside a single chunk.
        for (qint64 i = 0; i < n; ++i) {
            const char c = data[i];
            // The first bytes are compared with the mark one at a time, and matching bytes are
            // held back. At the first mismatch the held bytes are released as ordinary text and
            // mark checking stops for good.
            if (FBomLeft > 0) {
                static const char bom[] = "\xEF\xBB\xBF";
                if (c == bom[3 - FBomLeft]) {
                    FHeld += c;
                    if (--FBomLeft == 0) {
                        out += FHeld;  // a whole mark: kept, not text
                        FHeld.clear();
                    }
                    continue;
                }
                FBomLeft = 0;
                if (!FHeld.isEmpty()) {
                    out += FHeld;
                    FLineOpen = true;
                    FHeld.clear();
                }
            }
            // The LF of a CR LF pair was already emitted as part of the CR's "\r\n", so it is
            // dropped. For example, "a\r\nb" gives "a\r\nb\r\n" after Finish, and "\r\r\n" gives
            // two line ends.
            if (c == '\n' && FAfterCr) {
                FAfterCr = false;
                continue;
            }
            FAfterCr = false;
            if (c == '\r' || c == '\n') {
                out += "\r\n";
                FAfterCr = c == '\r';
                FLineOpen = false;
            } else {
                out += c;
                FLineOpen = true;
            }
        }
    }
    // Must be called once after the last Feed. It adds the line end of an unterminated last line;
    // an empty input or one that ended with a line break gets nothing added.
    void Finish(QByteArray& out) {
        if (!FHeld.isEmpty()) {  // a partial mark is text
            out += FHeld;
            FHeld.clear();
            FLineOpen = true;
        }
        FBomLeft = 0;
        if (FLineOpen) out += "\r\n";
        FLineOpen = false;
    }

private:
    int FBomLeft = 3;
    QByteArray FHeld;
    bool FAfterCr = false;
    bool FLineOpen = false;
};

// A short write is treated as a failure and reported as a TStorageError naming the given file.
void WriteAll(QIODevice& out, const char* data, qint64 n, const QString& file) {
    if (out.write(data, n) != n) throw TStorageError(file, QStringLiteral("Не удалось записать файл"));
}

// Lengths are always 8 bytes, little-endian, as the package layout requires.
void WriteLength(QIODevice& out, qint64 v, const QString& file) {
    char buf[8];
    qToLittleEndian<qint64>(v, buf);
    WriteAll(out, buf, 8, file);
}

// Progress reporting that also checks for a cancel.
class TProgress {
public:
    // Holds a reference to the caller's callback, so a TProgress must not outlive it.
    TProgress(const TPackageProgress& cb, qint64 total) : FCallback(cb), FTotal(total) {}
    bool Advance(qint64 n) {
        FDone += n;
        // The reported count is clamped to total, because a file that grew after listing can push
        // the running count past it. Without a callback the transfer never cancels.
        return !FCallback || FCallback(std::min(FDone, FTotal), FTotal);
    }

private:
    const TPackageProgress& FCallback;
    qint64 FTotal;
    qint64 FDone = 0;
};

// Thrown only inside ExportPac to unwind to the handler that discards the package.
struct TCancelled {};

// A text file's content as packed; both passes read the file the same way.
QByteArray ConvertText(const QString& path, bool* missing) {
    // The whole converted text is built in memory because its length must be written before it and
    // differs from the file size once the line ends change.
    QFile f(path);
    *missing = false;
    // A file deleted since listing is not an error: missing is set and empty content is returned.
    // Any other open failure throws.
    if (!f.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path)) {
            *missing = true;
            return {};
        }
        throw TStorageError(path, QStringLiteral("Не удалось открыть файл"), f.errorString());
    }
    QByteArray out;
    TLineEnds conv;
    QByteArray chunk;
    while (!(chunk = f.read(ChunkSize)).isEmpty()) conv.Feed(chunk.constData(), chunk.size(), out);
    // An empty read also ends the loop on an error, so the error state is checked to tell a true
    // end of file from a failed read.
    if (f.error() != QFileDevice::NoError) throw TStorageError(path, QStringLiteral("Не удалось прочитать файл"), f.errorString());
    conv.Finish(out);
    return out;
}

}  // namespace

// Backslashes and slashes are treated alike. Rejected are: an empty name, a leading separator, any
// ":", any NUL, and an empty, "." or ".." element. For example, "topic\\a.d" passes, while
// "a/../b" and "topic\\\\a.d" fail.
bool TPackage::IsSafeEntryName(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('\\')) || n.contains(QLatin1Char(':')) ||
        n.contains(QChar(0)))
        return false;
    for (const QString& e : n.split(QLatin1Char('\\'))) {
        if (e.isEmpty() || e == QLatin1String(".") || e == QLatin1String("..")) return false;
    }
    return true;
}

bool TPackage::ExportPac(const QString& TeacherName, const QString& PackFileName,
                         const TPackageProgress& progress) {
    // No package is touched for an invalid name.
    if (!TTema::IsTeacherName(TeacherName)) return false;
    const QString base = TeacherFolder(TeacherName);
    // A teacher without a folder counts as done, and PackFileName is left untouched.
    if (!QFileInfo(base).isDir()) return true;

    struct Item {
        QString path;
        QString name;
        qint64 size;
    };
    QList<Item> items;
    qint64 total = 0;
    // Files with other extensions are left out. The listed size feeds the progress total before
    // any byte is written.
    const auto add = [&](const QFileInfo& fi, const QString& name) {
        if (!IsPackedExtension(fi.fileName())) return;
        items.append({fi.filePath(), name, fi.size()});
        total += fi.size();
    };
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Only two levels are packed: files directly inside each topic folder, and files in that
    // topic's direct subfolders. Files at the top of the teacher folder, and anything deeper, are
    // not included. Hidden entries are included.
    QDirIterator topics(base, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (topics.hasNext()) {
        topics.next();
        const QString t = topics.fileName();
        QDirIterator entries(topics.filePath(), all);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo e = entries.fileInfo();
            if (e.isDir()) {
                QDirIterator files(e.filePath(), QDir::Files | QDir::Hidden | QDir::System);
                while (files.hasNext()) {
                    files.next();
                    add(files.fileInfo(), t + QLatin1Char('\\') + e.fileName() + QLatin1Char('\\') +
                                              files.fileName());
                }
            } else if (e.isFile()) {
                add(e, t + QLatin1Char('\\') + e.fileName());
            }
        }
    }

    QSaveFile out(PackFileName);
    if (!out.open(QIODevice::WriteOnly))
        throw TStorageError(PackFileName, QStringLiteral("Не удалось создать файл пакета"),
                            out.errorString());
    TProgress prog(progress, total);
    QByteArray buffer;
    try {
        // A callback that refuses at zero cancels before any entry is written.
        if (!prog.Advance(0)) throw TCancelled{};
        for (const Item& item : items) {
            const QByteArray name = item.name.toUtf8();
            WriteLength(out, name.size(), PackFileName);
            WriteAll(out, name.constData(), name.size(), PackFileName);
            if (IsTextEntry(item.name)) {
                bool missing = false;
                // An empty result from a text file deleted since listing is written as a
                // zero-length entry. Progress advances by the listed size, because the total was
                // counted in source bytes.
                const QByteArray content = ConvertText(item.path, &missing);
                WriteLength(out, content.size(), PackFileName);
                WriteAll(out, content.constData(), content.size(), PackFileName);
                if (!prog.Advance(item.size)) throw TCancelled{};
                continue;
            }
            QFile in(item.path);
            if (!in.open(QIODevice::ReadOnly)) {
                if (QFileInfo::exists(item.path))
                    throw TStorageError(item.path, QStringLiteral("Не удалось открыть файл"));
                WriteLength(out, 0, PackFileName);  // gone since it was listed
                continue;
            }
            // The length comes from the opened file, not from the listing. A file that shrank
            // afterwards makes a read return nothing and throws, while extra bytes of a file that
            // grew are not copied.
            const qint64 size = in.size();
            WriteLength(out, size, PackFileName);
            qint64 left = size;
            buffer.resize(ChunkSize);
            while (left > 0) {
                const qint64 got = in.read(buffer.data(), std::min(left, ChunkSize));
                if (got <= 0)
                    throw TStorageError(item.path, QStringLiteral("Файл изменился во время выгрузки"));
                WriteAll(out, buffer.constData(), got, PackFileName);
                left -= got;
                if (!prog.Advance(got)) throw TCancelled{};
            }
        }
    } catch (const TCancelled&) {
        out.cancelWriting();
        return false;
    } catch (...) {
        out.cancelWriting();
        throw;
    }
    if (!SafeSave::Commit(out))
        throw TStorageError(PackFileName, QStringLiteral("Не удалось записать файл пакета"), out.errorString());
    SafeSave::RemoveStaleTempFiles(PackFileName);
    return true;
}

TPackage::TImportResult TPackage::ImportPac(const QString& TeacherName, const QString& PackFileName,
                                            const TPackageProgress& progress) {
    // Finished stays false for an invalid teacher name and for a cancel.
    TImportResult result;
    if (!TTema::IsTeacherName(TeacherName)) return result;
    if (!QFileInfo(PackFileName).isFile()) {
        result.Finished = true;
        return result;
    }
    QFile in(PackFileName);
    if (!in.open(QIODevice::ReadOnly))
        throw TStorageError(PackFileName, QStringLiteral("Не удалось открыть файл пакета"), in.errorString());
    const qint64 size = in.size();
    const QString base = TeacherFolder(TeacherName);
    // Progress here counts package bytes (headers included), not file bytes.
    TProgress prog(progress, size);
    if (!prog.Advance(0)) return result;

    const auto broken = [&](const QString& what) {
        return TStorageError(PackFileName, QStringLiteral("Пакет повреждён (%1, позиция %2)")
                                               .arg(what)
                                               .arg(in.pos()));
    };
    // Each length must have 8 bytes available and must fit in what follows it. For example, in a
    // 100-byte package a length read at position 10 (which ends at 18) may be at most 82.
    const auto readLength = [&](const QString& what) {
        char buf[8];
        if (size - in.pos() < 8 || in.read(buf, 8) != 8) throw broken(QStringLiteral("запись оборвана"));
        const qint64 v = qFromLittleEndian<qint64>(buf);
        if (v < 0 || v > size - in.pos()) throw broken(what);
        return v;
    };

    // Leftovers of interrupted writes beside the written files go with one
    // look at each folder once the import stops, however it stops.
    struct TLeftovers {
        QStringList Written;
        ~TLeftovers() { SafeSave::RemoveStaleTempFiles(Written); }
    } leftovers;
    QByteArray buffer;
    while (in.pos() < size) {
        const qint64 start = in.pos();
        const qint64 n = readLength(QStringLiteral("длина имени больше остатка файла"));
        // The name limit is checked before reading, so a corrupt length cannot make the import
        // allocate a huge name buffer.
        if (n > MaxNameLength) throw broken(QStringLiteral("слишком длинное имя"));
        const QByteArray nameBytes = in.read(n);
        if (nameBytes.size() != n) throw broken(QStringLiteral("запись оборвана"));
        const qint64 len = readLength(QStringLiteral("длина содержимого больше остатка файла"));
        const QString name = QString::fromUtf8(nameBytes);

        if (!IsSafeEntryName(name)) {
            // readLength already kept len within the file, so the seek stays inside it. The
            // skipped entry still counts towards progress.
            if (!in.seek(in.pos() + len)) throw broken(QStringLiteral("запись оборвана"));
            ++result.Skipped;
            if (!prog.Advance(in.pos() - start)) return result;
            continue;
        }
        // Backslashes become slashes. IsSafeEntryName has already ruled out "..", absolute paths
        // and drive letters, so the target stays under base.
        QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
        const QString target = base + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw TStorageError(target, QStringLiteral("Не удалось создать папку"));

        // Each entry gets its own QSaveFile, so an existing file is replaced only once its new
        // content is complete.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            throw TStorageError(target, QStringLiteral("Не удалось создать файл"), out.errorString());
        // Text entries are converted on import too, so files unpacked from a package with other
        // line ends still get CR LF.
        const bool text = IsTextEntry(target);
        TLineEnds conv;
        QByteArray converted;
        qint64 left = len;
        buffer.resize(ChunkSize);
        // The header bytes of this entry are reported together with its first chunk; later chunks
        // report only their own bytes.
        qint64 reported = in.pos() - start;
        while (left > 0) {
            const qint64 got = in.read(buffer.data(), std::min(left, ChunkSize));
            if (got <= 0) throw broken(QStringLiteral("запись оборвана"));
            left -= got;
            if (text) {
                converted.clear();
                conv.Feed(buffer.constData(), got, converted);
                WriteAll(out, converted.constData(), converted.size(), target);
            } else {
                WriteAll(out, buffer.constData(), got, target);
            }
            reported += got;
            if (!prog.Advance(reported)) return result;  // the unfinished file is discarded
            reported = 0;
        }
        if (text) {
            converted.clear();
            conv.Finish(converted);
            WriteAll(out, converted.constData(), converted.size(), target);
        }
        // A failed commit throws, but entries committed earlier stay in place.
        if (!SafeSave::Commit(out)) throw TStorageError(target, QStringLiteral("Не удалось записать файл"));
        leftovers.Written << target;
        ++result.Written;
        // Reached only for an empty entry, whose header bytes have not been reported yet.
        if (reported > 0 && !prog.Advance(reported)) return result;
    }
    result.Finished = true;
    return result;
}
