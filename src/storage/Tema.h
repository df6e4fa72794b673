#pragma once

#include <QString>

// Catalogue folders: topics and subtopics of a teacher. All operations are class
// methods; the folder tree itself is the catalogue.
class TTema {
public:
    TTema() = delete;

    // The nine characters no catalogue name may contain.
    static const QString StopSymbols;
    static constexpr int MaxNameLength = 50;

    // Drops the forbidden characters, then keeps at most 50 code points.
    static QString TrimFileName(const QString& fn);

    // Folder of a topic (empty podtema) or subtopic.
    static QString Path(const QString& TeacherName, const QString& tema, const QString& podtema);

    static bool Exists(const QString& TeacherName, const QString& tema, const QString& podtema);
    // Creates the folder with every missing parent; failures are silent.
    static void Add(const QString& TeacherName, const QString& tema, const QString& podtema);
    // Deletes the folder with its contents, depth first, stopping at the first
    // item that cannot be removed; a missing folder is left alone.
    static void Delete(const QString& TeacherName, const QString& tema, const QString& podtema);
    static void Rename(const QString& TeacherName, const QString& oldtema,
                       const QString& oldpodtema, const QString& ntema, const QString& npodtema);
};
