#include "FuzzSupport.h"

#include <sodium.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "storage/GlobalPath.h"

// Registry files written by hand hold plain passwords, and loading one hashes
// them at once with the program's interactive costs (64 MiB, two passes):
// tens of milliseconds per password, which would leave the registry target a
// few runs a second. The fuzz targets hash with libsodium's smallest costs
// instead; the stored form is the same scheme and text, so every reader and
// the login check run as in the program.
extern "C" int crypto_pwhash_str(char out[crypto_pwhash_STRBYTES], const char* const passwd,
                                 unsigned long long passwdlen, unsigned long long, size_t) {
    return crypto_pwhash_str_alg(out, passwd, passwdlen, crypto_pwhash_OPSLIMIT_MIN,
                                 crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13);
}

namespace Fuzz {

namespace {
QString ScratchBase() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}
QTemporaryDir& Dir() {
    static QTemporaryDir dir(ScratchBase() + QStringLiteral("/lektavia-fuzz-XXXXXX"));
    return dir;
}
}  // namespace

QString Scratch() {
    static const QString path = [] {
        Check(Dir().isValid(), "scratch folder");
        SetGlobalPathOverride(Dir().path() + QStringLiteral("/source"));
        return Dir().path();
    }();
    return path;
}

QString Root() { return Scratch() + QStringLiteral("/source"); }

void Reset() {
    const QString s = Scratch();
    QDir dir(s);
    for (const QString& e : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFileInfo fi(dir.filePath(e));
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

void Put(const QString& rel, const QByteArray& bytes) {
    const QString path = Root() + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "writing the input", path);
    Check(f.write(bytes) == bytes.size(), "writing the input", path);
}

QByteArray Get(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QList<QByteArray> Split(const uint8_t* data, size_t size, int parts) {
    QList<QByteArray> out;
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype start = 0;
    while (out.size() < parts - 1) {
        const qsizetype nul = all.indexOf('\0', start);
        if (nul < 0) break;
        out << all.mid(start, nul - start);
        start = nul + 1;
    }
    out << all.mid(start);
    while (out.size() < parts) out << QByteArray();
    return out;
}

QMap<QString, QByteArray> Snapshot(const QString& folder, bool withFolders) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = QDir(folder).relativeFilePath(fi.filePath());
        if (fi.isSymLink())
            out.insert(rel + QStringLiteral(" -> ") + fi.symLinkTarget(), {});
        else if (fi.isDir())
            out.insert(rel + QLatin1Char('/'), {});
        else
            out.insert(rel, Get(fi.filePath()));
    }
    if (!withFolders) {
        for (auto i = out.begin(); i != out.end();) i = i.key().endsWith(QLatin1Char('/')) ? out.erase(i) : ++i;
    }
    return out;
}

void Check(bool cond, const char* what, const QString& detail) {
    if (cond) return;
    std::fprintf(stderr, "PROPERTY FAILED: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

}  // namespace Fuzz
