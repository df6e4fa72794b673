#pragma once

#include <QString>
#include <QtGlobal>

// What a file or folder looked like at one look: whether it was there, its
// size and its times. Another program sharing the storage root changes a file
// by replacing it (or a folder by adding or removing a file), which shows in
// these; comparing two stamps tells, with one look at the disk, whether what
// was read is still what is there.
//
// The look asks the file system to fetch the attributes afresh (a network
// file system's client would answer from its cache otherwise), so what a
// stamp holds, and what is read right after it, is what the server has.
//
// Every writer of the program replaces a file whole (a new file takes its
// name), which gives it another inode. A file system that keeps whole seconds
// (sshfs, for one) may not show a replace made within the second of a look,
// nor does a folder show a second file added within the same tick of the
// clock; such a stamp, taken while the time it holds is that recent, is racy:
// it never counts as unchanged, and the next look reads again.
struct TFileStamp {
    bool Known = false;  // a look was made
    bool Exists = false;
    qint64 Size = -1;
    qint64 Modified = 0;  // nanoseconds since the epoch
    qint64 Changed = 0;   // the metadata change time, likewise
    quint64 Inode = 0;
    bool Racy = true;

    // How close to the look a time must be for the stamp to be racy.
    static constexpr qint64 GranularityMs = 2000;

    // Looks at path now.
    static TFileStamp Of(const QString& path);
    // Whether now shows the same as this stamp, which was not racy.
    bool Unchanged(const TFileStamp& now) const;
};
