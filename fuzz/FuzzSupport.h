#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <cstddef>
#include <cstdint>

// Shared pieces of the fuzz targets: a scratch folder that holds the storage
// root, writing the input into files, and property checks that stop the run
// with a message (libFuzzer then keeps the input as a crash).
namespace Fuzz {

// The scratch folder (on a memory file system when there is one) and the
// storage root "source" inside it; created once per process.
QString Scratch();
QString Root();
// Empties the scratch folder; the storage root is not created.
void Reset();
// Writes raw bytes below the storage root (rel uses "/"), creating folders.
void Put(const QString& rel, const QByteArray& bytes);
QByteArray Get(const QString& path);

// Splits the input at NUL bytes into at most `parts` pieces (the last piece
// keeps any further NUL bytes); missing pieces are empty.
QList<QByteArray> Split(const uint8_t* data, size_t size, int parts);

// Every file below a folder, relative path to content; with its folders too
// (as path + "/" mapped to an empty content) when withFolders is set.
QMap<QString, QByteArray> Snapshot(const QString& folder, bool withFolders = false);

// Stops the run when cond is false.
void Check(bool cond, const char* what, const QString& detail = QString());

}  // namespace Fuzz
