#pragma once

#include <QString>
#include <QStringList>

// Every text file of the program is read and written here.
//
// Reading accepts a UTF-8 byte-order mark and CR LF, LF or CR line ends; a
// final line end adds no empty line. Writing produces UTF-8 without a
// byte-order mark, CR LF after every line including the last, creates missing
// parent folders and replaces the file atomically.
namespace TextFile {

// Splits raw file bytes into lines by the rules above.
QStringList SplitLines(const QByteArray& bytes);

// Joins lines into the bytes that WriteLines stores.
QByteArray JoinLines(const QStringList& lines);

// Reads the file's lines; throws TStorageError when it cannot be read.
QStringList ReadLines(const QString& fileName);

// Writes the lines as the whole file; throws TStorageError on failure.
void WriteLines(const QString& fileName, const QStringList& lines);

// Writes raw bytes as the whole file, atomically, creating parent folders.
void WriteBytes(const QString& fileName, const QByteArray& bytes);

}  // namespace TextFile
