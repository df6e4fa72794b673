#pragma once

#include <QString>

// The storage root, without a trailing separator. Asking never creates it.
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

// Where the install marker of an executable in exeDir lies
// (exeDir/../share/lektavia/installed for the usual install layout).
QString InstallMarkerPath(const QString& exeDir);

// Joins path elements with the platform separator; empty elements are skipped,
// so an empty subtopic means the topic folder itself.
QString JoinPath(std::initializer_list<QString> parts);

// Tests point the storage root at a temporary folder; an empty path restores
// the folder beside the executable. The program itself never calls this.
void SetGlobalPathOverride(const QString& path);
