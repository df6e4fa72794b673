#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QImage;

// The files of a slide and the files a user chooses for a slide's picture,
// chart or track.

// A slide's picture as the JPEG bytes stored beside its file (quality 75);
// throws TStorageError naming path when the picture cannot be encoded.
QByteArray SlidePictureJpeg(const QImage& picture, const QString& path);

// A whole file; throws TStorageError naming it when it cannot be read.
QByteArray ReadWhole(const QString& path);

// Writes a file the user chose, whole and atomically; its folder must exist.
// Throws TStorageError naming it.
void WriteChosenFile(const QString& path, const QByteArray& bytes);

// What the files a save touches held before, so that they can be put back
// when a later step fails.
class TFileBackup {
public:
    // Throws TStorageError when an existing file cannot be read.
    void Keep(const QString& path);
    // Puts every kept file back as it was, the last kept first; a file that
    // did not exist is removed.
    void Restore() noexcept;

private:
    struct Entry {
        QString Path;
        bool Existed = false;
        QByteArray Bytes;
    };
    QList<Entry> FEntries;
};

// A topic or subtopic deleted or renamed on another computer, said on the
// next action in it.
QString PlaceGoneMessage(const QString& tema, const QString& podtema);
