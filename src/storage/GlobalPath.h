#pragma once

#include <QString>
#include <QStringList>

// The storage root, without a trailing separator. Asking never creates it.
//  - A root chosen for the computer or for this start (ChosenStorageRoot)
//    comes first: a lab of computers shares one folder on a file server.
//  - A portable program (started from its build folder, or copied anywhere
//    with its folder) keeps its data in the folder "source" beside the
//    executable.
//  - An installed program (cmake --install, the .deb) cannot write beside its
//    executable; it keeps its data in the user's data folder
//    (QStandardPaths::AppDataLocation, ~/.local/share/lektavia).
// "Installed" means: the install marker (InstallMarkerPath) is there. Only the
// install step puts it there, at the same place relative to the executable
// in every prefix, so a relocated install is still recognised and a build
// folder never has one.
QString GetGlobalPath();

// The storage root for an executable in exeDir: the user data folder appData
// when exeDir holds an installed program (its install marker exists) and
// appData is known, else exeDir/source.
QString StorageRootFor(const QString& exeDir, const QString& appData);

// A storage root chosen explicitly, and by what.
struct TChosenRoot {
    QString Path;    // absolute, cleaned; empty when none was chosen
    QString Source;  // where it was set, in words for a message
};

// The system-wide settings file an administrator writes once per computer.
inline const QString SystemSettingsFile = QStringLiteral("/etc/xdg/lektavia/lektavia.conf");

// The storage root chosen explicitly, the first found of: the command-line
// option "--root DIR" (or "--root=DIR") in args, the environment variable
// LEKTAVIA_ROOT (envRoot), the key "root" of the settings file settingsFile
// (read with QSettings; INI form, "root=/srv/lektavia"). A relative path is
// taken from the current folder, or, in the settings file, from the file's
// folder. None: an empty Path.
TChosenRoot ChosenStorageRoot(const QStringList& args, const QString& envRoot,
                              const QString& settingsFile);

// Where a chosen root is looked for: the program's arguments, the value of
// LEKTAVIA_ROOT and the settings file.
struct TRootSources {
    QStringList Args;
    QString EnvRoot;
    QString SettingsFile;
};
// This program's own: its arguments, its environment, SystemSettingsFile.
TRootSources SystemRootSources();
// The sources that ChosenStorageRoot() and GetGlobalPath look at. There are
// none until the program gives its own at its start, before the root is first
// asked for: code run any other way (a test) never depends on the settings of
// the computer it runs on.
void SetRootSources(const TRootSources& sources);
// ChosenStorageRoot of the sources given to SetRootSources.
TChosenRoot ChosenStorageRoot();

// Throws TStorageError naming root when it is not an existing folder the
// program can read and write. A chosen root is never created: a share that is
// not mounted would otherwise have the data written to the local disk. Nor
// is a folder used whose file system cannot keep the programs of several
// computers from overwriting each other's work (CheckShareRules).
void CheckStorageRoot(const QString& root);

// Where the install marker of an executable in exeDir lies
// (exeDir/../share/lektavia/installed for the usual install layout).
QString InstallMarkerPath(const QString& exeDir);

// Joins path elements with the platform separator; empty elements are skipped,
// so an empty subtopic means the topic folder itself.
QString JoinPath(std::initializer_list<QString> parts);

// Tests point the storage root at a temporary folder; an empty path restores
// the folder beside the executable. The program itself never calls this.
void SetGlobalPathOverride(const QString& path);
