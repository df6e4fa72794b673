#pragma once

#include <QString>

// The storage root: the folder "source" beside the executable, without a
// trailing separator. Asking never creates it.
QString GetGlobalPath();

// Joins path elements with the platform separator; empty elements are skipped,
// so an empty subtopic means the topic folder itself.
QString JoinPath(std::initializer_list<QString> parts);

// Tests point the storage root at a temporary folder; an empty path restores
// the folder beside the executable. The program itself never calls this.
void SetGlobalPathOverride(const QString& path);
