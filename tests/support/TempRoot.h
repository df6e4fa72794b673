#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/GlobalPath.h"
#include "QtPrinters.h"

// Points the storage root at "source" inside a fresh temporary folder for the
// life of the object. The root itself is not created.
class TempRoot {
public:
    TempRoot() { SetGlobalPathOverride(Root()); }
    ~TempRoot() { SetGlobalPathOverride(QString()); }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    QString Root() const { return FDir.path() + QStringLiteral("/source"); }
    QString Path(const QString& rel) const { return Root() + QLatin1Char('/') + rel; }
    QString Outside() const { return FDir.path(); }

    // Writes raw bytes, creating parent folders.
    void Put(const QString& rel, const QByteArray& bytes) const {
        const QString p = Path(rel);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray Get(const QString& rel) const {
        QFile f(Path(rel));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir FDir;
};
