#pragma once

#include <QString>
#include <stdexcept>

// A read or write failure of a stored file. The message names the file, so the
// window can show it as it is. Detail is the system's own reason, when there is
// one ("No such file or directory"); the window says it in the user's language.
class TStorageError : public std::runtime_error {
public:
    TStorageError(const QString& fileName, const QString& what, const QString& detail = QString())
        : std::runtime_error((what + QStringLiteral(": ") + fileName).toStdString()),
          FFileName(fileName), FWhat(what), FDetail(detail) {}

    const QString& FileName() const { return FFileName; }
    const QString& What() const { return FWhat; }
    const QString& Detail() const { return FDetail; }
    QString Message() const { return QString::fromStdString(what()); }

private:
    QString FFileName;
    QString FWhat;
    QString FDetail;
};

// A failure of the stored data's own machinery that concerns no one file (a
// password that cannot be hashed). The message says what failed; the window
// shows it as it is.
class TStorageFault : public std::runtime_error {
public:
    explicit TStorageFault(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// A shared file that another program (on this computer or on another one of
// the same storage root) is changing right now: the change was not made and
// can be tried again in a moment.
class TStorageBusyError : public TStorageError {
public:
    explicit TStorageBusyError(const QString& fileName)
        : TStorageError(fileName, QStringLiteral("Файл сейчас изменяет другая программа"),
                        QStringLiteral("Повторите попытку через несколько секунд.")) {}
};
