#include "storage/GlobalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef LEKTAVIA_INSTALL_MARKER
#error "LEKTAVIA_INSTALL_MARKER (the marker's path relative to the installed executable) comes from CMake"
#endif

namespace {
QString& Override() {
    static QString path;
    return path;
}
}  // namespace

QString InstallMarkerPath(const QString& exeDir) {
    return QDir::cleanPath(exeDir + QLatin1Char('/') + QStringLiteral(LEKTAVIA_INSTALL_MARKER));
}

QString StorageRootFor(const QString& exeDir, const QString& appData) {
    if (!appData.isEmpty() && QFileInfo(InstallMarkerPath(exeDir)).isFile()) return QDir::cleanPath(appData);
    return QDir::cleanPath(exeDir + QStringLiteral("/source"));
}

QString GetGlobalPath() {
    if (!Override().isEmpty()) return Override();
    // The answer cannot change during a run: once the application object is
    // there (it names the executable's folder and the user's data folder), it
    // is worked out once and kept.
    static QString root;
    if (!root.isEmpty()) return root;
    const QString found = StorageRootFor(QCoreApplication::applicationDirPath(),
                                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (QCoreApplication::instance()) root = found;
    return found;
}

void SetGlobalPathOverride(const QString& path) {
    Override() = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QString JoinPath(std::initializer_list<QString> parts) {
    QString out;
    for (const QString& p : parts) {
        if (p.isEmpty()) continue;
        if (!out.isEmpty()) out += QLatin1Char('/');
        out += p;
    }
    return out;
}
