#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "storage/TypesU.h"

// One slide: a demonstration slide or a quiz question, with its attachment
// type. The record lives in memory; its file is a 13-line text file named after
// the slide, with ".d" (demonstration) or ".v" (quiz) as extension, in a topic
// or subtopic folder. Attachments sit beside it under the slide file's whole
// name plus ".jpg", ".g" or ".mp3".
class TSlide {
public:
    static constexpr int VariantCount = 5;

    QString FileName;  // path of the file last loaded or saved; empty when none
    int SlideType = stNone;
    QString Tema;
    QString Podtema;
    QString Name;
    int TypeInteraktiv = tiNone;
    QString Text;
    // Indexed 1..5 like the variant numbers shown to the user; element 0 is unused.
    std::array<QString, VariantCount + 1> Variants;
    std::array<bool, VariantCount + 1> GoodAnswer{};

    TSlide() = default;

    // Empties the record and sets its type.
    void ClearAndSetType(int stype);
    // ".d", ".v" or "" for a record of another type.
    QString GetExtension() const;

    // Reads a slide. A missing file or an extension other than ".d"/".v" leaves
    // the record cleared (keeping its type, Name, Tema, Podtema); a file without
    // exactly 13 lines leaves it cleared but with FileName set. The kind is the
    // extension's (".d" demonstration, ".v" quiz), whatever the first line says.
    // A type, attachment or flag line that does not convert throws TStorageError
    // naming the file and the line; fields read before that line keep their values.
    void LoadFromFile(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                      const QString& sName, const QString& sExtension);
    // Reads the slide at a full path inside a slide folder of the teacher.
    void LoadFromFile(const QString& TeacherName, const QString& sfilename);
    // Writes the 13 lines, creating missing folders; throws TStorageError.
    void SaveToFile(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                    const QString& sName, const QString& sExtension);
    // The 13 lines SaveToFile writes. A line break in the text or a variant
    // becomes a space, in the record too.
    QStringList FileLines();

    static QString SlidePath(const QString& TeacherName, const QString& sTema,
                             const QString& sPodtema, const QString& sName,
                             const QString& sExtension);
    static bool Exists(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                       const QString& sName, const QString& sExtension);
    // Removes the slide file and its own ".jpg", ".g" and ".mp3" attachments.
    static void Delete(const QString& TeacherName, const QString& sTema, const QString& sPodtema,
                       const QString& sName, const QString& sExtension);
    // Topic and subtopic of a slide folder path (with or without a trailing
    // separator) below the teacher folder.
    static QString GetTema(const QString& TeacherName, const QString& sdirname);
    static QString GetPodema(const QString& TeacherName, const QString& sdirname);

    // Boolean texts of the slide file: any number (0 false, other true) or
    // true/false in any case. Returns false in ok when the text is neither.
    static bool ParseFlag(const QString& text, bool* ok);
};
