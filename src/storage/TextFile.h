#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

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

// Joins lines one at a time as JoinLines joins a list of them, for a writer
// whose lines are fields of its records: no list of them is made.
class TLineJoiner {
public:
    void Add(const QString& line);
    QByteArray Take() { return std::move(FBytes); }

private:
    QByteArray FBytes;
    bool FFirst = true;
};

// Reads the file's lines; throws TStorageError when it cannot be read.
QStringList ReadLines(const QString& fileName);

// Reads the file's bytes whole; throws TStorageError when it cannot be read.
QByteArray ReadBytes(const QString& fileName);

// Writes the lines as the whole file; throws TStorageError on failure.
void WriteLines(const QString& fileName, const QStringList& lines);

// What a whole-file write does with the temporary files that earlier,
// interrupted writes of the same file left beside it (see SafeSave.h).
enum class TLeftovers {
    // Removed after the write (those an hour old), at the cost of a look at
    // the folder.
    Remove,
    // Left to the sweep at start-up: for a file saved often in a folder
    // shared by a lab, where each look at the folder goes to the server.
    LeftToSweep,
};

// Writes raw bytes as the whole file, atomically, creating parent folders.
void WriteBytes(const QString& fileName, const QByteArray& bytes, TLeftovers leftovers = TLeftovers::Remove);

// Writes a file that must not replace any other, for one the name of which
// several programs may choose at the same moment (two results begun in the
// same second, on two computers of one storage root): the first of
// nameFor(1), nameFor(2), ... that is free is taken. The lines are written
// whole to a temporary file beside it first, which then takes the name in one
// step that fails when the name exists (a hard link; where the file system has
// none, a rename that never replaces; where it has neither, the name is
// reserved by an exclusive create and then replaced, so a reader may see it
// empty for a moment). Returns the name taken; throws TStorageError naming
// nameFor(1) when nothing could be written.
QString WriteNewLines(const std::function<QString(int)>& nameFor, const QStringList& lines);

// The same for raw bytes, trying at most names names.
QString WriteNewBytes(const std::function<QString(int)>& nameFor, const QByteArray& bytes, int names = 100000);

// The ways WriteNewLines can take a name, most robust first. Tests start it
// further down, as on a file system that lacks the ones before.
enum class TNewFileWay { Link, RenameNoReplace, ReserveThenReplace };
void SetFirstNewFileWay(TNewFileWay way);

}  // namespace TextFile
