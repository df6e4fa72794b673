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

    // Whether a teacher name can name a folder of its own below "teacher": not
    // empty, not "." and not "..".
    static bool IsTeacherName(const QString& TeacherName);
    // Whether the arguments name a topic or subtopic folder: a teacher name as
    // above, a topic, and an empty subtopic or one of its own. Without a topic
    // the path would fall on the teacher folder, and "." or ".." would name
    // another folder than the one meant.
    static bool IsPlace(const QString& TeacherName, const QString& tema,
                        const QString& podtema = QString());

    // False for arguments that name no topic or subtopic, with one exception:
    // an empty topic and subtopic ask whether the teacher folder itself exists.
    static bool Exists(const QString& TeacherName, const QString& tema, const QString& podtema);
    // Creates the folder with every missing parent; failures are silent.
    // Arguments that name no topic or subtopic do nothing.
    static void Add(const QString& TeacherName, const QString& tema, const QString& podtema);
    // Deletes the folder with its contents, depth first, stopping at the first
    // item that cannot be removed; a missing folder is left alone, and so are
    // arguments that name no topic or subtopic.
    static void Delete(const QString& TeacherName, const QString& tema, const QString& podtema);
    // Does nothing when either side names no topic or subtopic, or the target
    // exists.
    static void Rename(const QString& TeacherName, const QString& oldtema,
                       const QString& oldpodtema, const QString& ntema, const QString& npodtema);
};
