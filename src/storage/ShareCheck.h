#pragma once

#include <QString>
#include <QStringList>

// What the file system of a storage root gives the programs that share it
// (the computers of a lab on one file server), found by a few operations on
// hidden probe files in the root, which go again at the end.
//
// Programs on several computers keep each other's work only when the file
// system has
//  - an exclusive create: a file made "only if it is not there" is refused
//    when it is (the registries' lock);
//  - the removal of a closed file (the lock is released);
//  - a replace by a rename (every file is written whole and then takes its
//    name);
//  - a way to give a new file a name that never replaces another's (a result
//    file): a hard link, a rename that never replaces, or, failing both, the
//    name reserved by the exclusive create and then replaced.
// An SMB server neither removes nor replaces a file that is open, and gives
// no hard links; the program lives with that (it closes first). Some clients
// make a file "only if it is not there" on one computer but send the server
// an "open or overwrite" (the FUSE client smbnetfs): a probe from one computer
// cannot see that, so such clients are known by their file system's type.
struct TShareRules {
    bool ExclusiveCreate = false;
    bool RemoveClosed = false;
    bool ReplaceByRename = false;
    bool Link = false;             // and a taken name refused
    bool RenameNoReplace = false;  // and a taken name refused
    // The client, when it is one whose exclusive create holds on one
    // computer only; empty otherwise.
    QString NotExclusiveClient;
};

// Probes the folder (which must exist and be writable). Throws TStorageError
// naming the folder when not even a probe file can be made.
TShareRules ProbeShareRules(const QString& folder);

// What is missing for sharing, one phrase each, in Russian; empty when the
// folder can be shared.
QStringList MissingForSharing(const TShareRules& rules);

// The type of the file system that holds path, as the mount table names it
// ("ext4", "nfs4", "cifs", "fuse.sshfs"); empty when not found.
QString FileSystemTypeOf(const QString& path);

// Probes a chosen storage root; throws TStorageError naming it, with what is
// missing, when programs on several computers could overwrite each other's
// work there.
void CheckShareRules(const QString& root);
