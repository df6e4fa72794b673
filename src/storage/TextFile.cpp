#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "storage/StorageError.h"

namespace TextFile {

QStringList SplitLines(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines << QString::fromUtf8(data.constData() + start, i - start);
            if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << QString::fromUtf8(data.constData() + start, n - start);
    return lines;
}

QByteArray JoinLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

QStringList ReadLines(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw TStorageError(fileName, QStringLiteral("Не удалось открыть файл"));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw TStorageError(fileName, QStringLiteral("Не удалось прочитать файл"));
    return SplitLines(bytes);
}

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    const QString dir = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw TStorageError(fileName, QStringLiteral("Не удалось создать папку для файла"));
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"));
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"));
}

void WriteLines(const QString& fileName, const QStringList& lines) {
    WriteBytes(fileName, JoinLines(lines));
}

}  // namespace TextFile
