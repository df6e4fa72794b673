/*
 * Reads and writes the whole files of a slide and the files a user chooses, turning each failure
 * into a TStorageError that names the path. TFileBackup records a file's bytes, or that it was
 * absent, before a save overwrites it. Restore then undoes those writes in reverse order.
 */
#include "session/SlideFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "storage/SafeSave.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

QByteArray SlidePictureJpeg(const QImage& picture, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "jpg");
    w.setQuality(75);
    if (!w.write(picture))
        throw TStorageError(path, QStringLiteral("Не удалось записать рисунок (%1)").arg(w.errorString()));
    return buffer.data();
}

QByteArray ReadWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TStorageError(path, QStringLiteral("Не удалось прочитать файл (%1)").arg(f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll alone does not report a failed read, so the device error is checked after it.
    if (f.error() != QFileDevice::NoError)
        throw TStorageError(path, QStringLiteral("Не удалось прочитать файл (%1)").arg(f.errorString()));
    return bytes;
}

void WriteChosenFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // The checks short-circuit: a failed open skips the write, and a short write skips the commit,
    // so the uncommitted QSaveFile leaves the target untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !SafeSave::Commit(f))
        throw TStorageError(path, QStringLiteral("Не удалось записать файл (%1)").arg(f.errorString()));
}

void TFileBackup::Keep(const QString& path) {
    Entry e{path, QFileInfo(path).isFile(), {}};
    if (e.Existed) e.Bytes = ReadWhole(path);
    FEntries << e;
}

void TFileBackup::Restore() noexcept {
    // The reverse order matters when one path was kept twice: its earliest copy is restored last
    // and wins.
    for (auto it = FEntries.crbegin(); it != FEntries.crend(); ++it) {
        try {
            if (it->Existed)
                TextFile::WriteBytes(it->Path, it->Bytes);
            else if (QFileInfo(it->Path).isFile())
                QFile::remove(it->Path);
        } catch (const TStorageError&) {
            // The rest is still put back.
        }
    }
}

QString PlaceGoneMessage(const QString& tema, const QString& podtema) {
    const QString tail =
        QStringLiteral(" не найдена: ее удалили или переименовали на другом компьютере.");
    if (podtema.isEmpty()) return QStringLiteral("Тема \"") + tema + QLatin1Char('"') + tail;
    return QStringLiteral("Подтема \"") + tema + QLatin1Char('/') + podtema + QLatin1Char('"') +
           tail;
}
