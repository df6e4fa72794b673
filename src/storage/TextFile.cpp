#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "storage/StorageError.h"
#include "storage/SafeSave.h"

namespace TextFile {

QStringList SplitLines(const QByteArray& bytes) {
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    // Decoded as one text, keeping every further U+FEFF: only the file's own
    // mark is skipped, not a mark that begins a value (QString::fromUtf8 would
    // drop one at the start of each line it decodes).
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decode(data);
    QStringList lines;
    // A registry of thousands of lines is read at every start: the list is
    // sized once instead of growing line by line.
    lines.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

QByteArray JoinLines(const QStringList& lines) {
    QByteArray out;
    // A file whose first value begins with U+FEFF gets a mark of its own, which
    // the reader skips; otherwise the value would lose its first character.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) out += "\xEF\xBB\xBF";
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

QStringList ReadLines(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw TStorageError(fileName, QStringLiteral("Не удалось открыть файл"), f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw TStorageError(fileName, QStringLiteral("Не удалось прочитать файл"), f.errorString());
    return SplitLines(bytes);
}

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    const QString dir = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw TStorageError(fileName, QStringLiteral("Не удалось создать папку для файла"));
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"), f.errorString());
    if (f.write(bytes) != bytes.size() || !SafeSave::Commit(f))
        throw TStorageError(fileName, QStringLiteral("Не удалось записать файл"), f.errorString());
    SafeSave::RemoveStaleTempFiles(fileName);
}

void WriteLines(const QString& fileName, const QStringList& lines) {
    WriteBytes(fileName, JoinLines(lines));
}

}  // namespace TextFile
