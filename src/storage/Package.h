#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Progress of a package transfer: bytes done and bytes in all. Returning false
// cancels the transfer.
using TPackageProgress = std::function<bool(qint64 done, qint64 total)>;

// A ".pac" package carries a teacher's whole catalogue. It is a plain sequence
// of entries: an 8-byte little-endian name length, the UTF-8 name relative to
// the teacher folder with "\" between elements, an 8-byte little-endian
// content length, the content. Slide and chart files (".d", ".v", ".g") travel
// as text with CR LF line ends; pictures and audio byte for byte.
class TPackage {
public:
    TPackage() = delete;

    // Writes the catalogue of the teacher to PackFileName, replacing it. A
    // teacher without a folder writes nothing. The package appears only when it
    // is complete: an error (TStorageError) or a cancel leaves no file behind.
    // Returns false when the progress callback cancelled, or without writing
    // anything when TeacherName cannot name a teacher folder (empty, "." or "..").
    static bool ExportPac(const QString& TeacherName, const QString& PackFileName,
                          const TPackageProgress& progress = {});
    // What an import did.
    struct TImportResult {
        // False when the progress callback cancelled, or when TeacherName
        // cannot name a teacher folder (then nothing is read or written).
        bool Finished = false;
        int Written = 0;  // entries unpacked into files
        int Skipped = 0;  // entries whose names would leave the teacher folder
    };
    // Unpacks PackFileName into the teacher folder, adding and replacing files.
    // Entries whose names would leave the teacher folder are skipped. A
    // truncated package or a nonsense length stops with TStorageError; entries
    // unpacked before stay. A missing package finishes with nothing written.
    static TImportResult ImportPac(const QString& TeacherName, const QString& PackFileName,
                                   const TPackageProgress& progress = {});

    // Whether an entry name is a relative path inside the teacher folder
    // ("/" and "\" both separate elements).
    static bool IsSafeEntryName(const QString& name);
};
