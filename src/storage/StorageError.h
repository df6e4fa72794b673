#pragma once

#include <QString>
#include <stdexcept>

// A read or write failure of a stored file. The message names the file, so the
// window can show it as it is.
class TStorageError : public std::runtime_error {
public:
    TStorageError(const QString& fileName, const QString& what)
        : std::runtime_error((what + QStringLiteral(": ") + fileName).toStdString()),
          FFileName(fileName), FWhat(what) {}

    const QString& FileName() const { return FFileName; }
    QString Message() const { return QString::fromStdString(what()); }

private:
    QString FFileName;
    QString FWhat;
};
