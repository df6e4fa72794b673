#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QSaveFile;

// Every file is written whole through QSaveFile: the content goes to a
// temporary file beside the target, named after the target plus "." and six
// random letters («Закон Ома.d.kQzTbW»), which then replaces the target in one
// step. A program killed in between can leave that temporary file behind. It
// is never data: no reader lists it (its extension is the six letters), the
// next write of its target removes it (a registry's write leaves it, see
// TextFile::TLeftovers), and SweepStaleTempFiles removes every one under the
// storage root.
//
// Several programs may share one storage root (a computer lab on a file
// server): a temporary file that changed lately may be another program's
// write in progress, so only those untouched for StaleAfterSecs are removed.
namespace SafeSave {

// How long a temporary file stays untouched before it counts as left behind.
// A write in progress touches its file all the time; an hour is far beyond
// the slowest save of a large package over a slow share.
constexpr qint64 StaleAfterSecs = 60 * 60;

// Whether fileName (a name without folder) is a temporary file of the target
// named targetName.
bool IsTempOf(const QString& fileName, const QString& targetName);
// Whether fileName is a temporary file of a file the program writes: a slide,
// attachment, chart, result (or its answers), package or registry
// file.
bool IsStaleTempName(const QString& fileName);
// Ends a write through f: what f still buffers is written out, then the
// temporary file replaces the target. False, with the target untouched, when
// either fails. (QSaveFile::commit alone reports success when the last
// buffered bytes could not be written, on a full disk for one, and would put a
// cut-off file in place of the target.)
bool Commit(QSaveFile& f);
// Removes the temporary files left beside target by earlier, interrupted
// writes, those not changed for olderThanSecs. Failures are silent: a file
// that stays is still never read.
void RemoveStaleTempFiles(const QString& target, qint64 olderThanSecs = StaleAfterSecs);
// The same for many targets with one look at each of their folders: a
// package's hundreds of files in one folder are not each a listing of it.
void RemoveStaleTempFiles(const QStringList& targets, qint64 olderThanSecs = StaleAfterSecs);

// A file server with the rules of SMB (Windows' own, kept by Samba) neither
// deletes a file nor replaces it by a rename while any program has it open,
// and a reader elsewhere may hold a shared file for a moment. These remove
// and rename a file this program has closed, trying again while the file is
// busy (about a second at most). They return 0, or the errno of the failure.
int RemoveClosed(const QByteArray& path);
int RenameClosed(const QByteArray& from, const QByteArray& to);
// Whether errno tells of a file busy in another program's hands.
bool Busy(int err);

// A folder where the files of several slides are gathered before they are
// moved into place together: a hidden folder in the storage root (the file
// system of the catalogue, so moving a file is renaming it) named
// ".staging-" and six letters or digits. It goes when the work ends; a
// program killed meanwhile can leave one, which SweepStaleTempFiles removes.
// The template for QTemporaryDir; the storage root must exist.
QString StagingFolderTemplate();
// Whether a folder name (without its path) is such a folder's.
bool IsStagingFolderName(const QString& folderName);
// Writes a file of a staging folder whole, plainly: the folder is not data
// until its files are on disk together (FlushStaging) and moved into place.
// Throws TStorageError.
void WriteStaged(const QString& path, const QByteArray& bytes);
// Puts what was written to the staging folder's file system on the disk, in
// one flush, before its files are moved into place. Throws TStorageError.
void FlushStaging(const QString& folder);

}  // namespace SafeSave

// Removes every temporary file that an interrupted write left under the
// storage root (in the root, the result folder and the catalogue), and every
// staging folder left in the root with what it holds. Run once
// at start-up, after the first paint: no reader takes such a file for data,
// so it may come after the registries are read. Only files and folders not
// changed for olderThanSecs are taken (another program sharing the root may be
// writing the newer ones). Returns how many files and folders were removed; a
// missing storage root removes nothing.
int SweepStaleTempFiles(qint64 olderThanSecs = SafeSave::StaleAfterSecs);
