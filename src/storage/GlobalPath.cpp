/*
 * Decides where the program keeps its data and joins paths inside it. The root is taken, in order,
 * from a set override, a --root argument, the LEKTAVIA_ROOT variable, or a root key in a settings
 * file. Failing those, it depends on installation: the user's data folder when the install marker
 * exists, else a source folder beside the executable. GetGlobalPath keeps its answer once the
 * application object exists, so SetRootSources only counts if called before that. CheckStorageRoot
 * refuses a root that is missing, not a folder, lacking rights, or failing the share rules.
 */
#include "storage/GlobalPath.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "storage/ShareCheck.h"
#include "storage/StorageError.h"

#ifndef LEKTAVIA_INSTALL_MARKER
#error "LEKTAVIA_INSTALL_MARKER (the marker's path relative to the installed executable) comes from CMake"
#endif

namespace {
// An empty override means none is set.
QString& Override() {
    static QString path;
    return path;
}

// The sources read by ChosenStorageRoot(); all empty until SetRootSources fills them.
TRootSources& Sources() {
    static TRootSources sources;
    return sources;
}
}  // namespace

QString InstallMarkerPath(const QString& exeDir) {
    return QDir::cleanPath(exeDir + QLatin1Char('/') + QStringLiteral(LEKTAVIA_INSTALL_MARKER));
}

QString StorageRootFor(const QString& exeDir, const QString& appData) {
    // Installed means the marker is a file at its path relative to the executable's folder. An
    // empty appData falls back to the source folder.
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
    QString found = ChosenStorageRoot().Path;
    if (found.isEmpty())
        found = StorageRootFor(QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Kept only once an application object exists. Before that, the executable's folder and data
    // location may not be known, so the next call works the root out again.
    if (QCoreApplication::instance()) root = found;
    return found;
}

TChosenRoot ChosenStorageRoot(const QStringList& args, const QString& envRoot,
                              const QString& settingsFile) {
    const auto absolute = [](const QString& base, const QString& p) {
        return QDir::cleanPath(QDir(base).absoluteFilePath(p));
    };
    const QLatin1String option("--root");
    // The first argument is the program itself.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        QString value;
        if (a == option && i + 1 < args.size())
            value = args[i + 1];
        else if (a.startsWith(option + QLatin1Char('=')))
            value = a.mid(option.size() + 1);
        else
            continue;
        // An empty value, as in "--root=", is passed over and the search goes on; a final "--root"
        // with no value is skipped as well. Relative paths are resolved from the current folder.
        if (!value.isEmpty())
            return {absolute(QDir::currentPath(), value),
                    QStringLiteral("параметр запуска --root")};
    }
    if (!envRoot.isEmpty())
        return {absolute(QDir::currentPath(), envRoot),
                QStringLiteral("переменная окружения LEKTAVIA_ROOT")};
    // A relative root in the settings file is resolved from the settings file's own folder.
    if (!settingsFile.isEmpty() && QFileInfo(settingsFile).isFile()) {
        const QSettings settings(settingsFile, QSettings::IniFormat);
        const QString value = settings.value(QStringLiteral("root")).toString().trimmed();
        if (!value.isEmpty())
            return {absolute(QFileInfo(settingsFile).absolutePath(), value),
                    QStringLiteral("файл настроек ") + settingsFile};
    }
    // An empty path tells GetGlobalPath to use the default.
    return {};
}

TRootSources SystemRootSources() {
    const QStringList args =
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    return {args, qEnvironmentVariable("LEKTAVIA_ROOT"), SystemSettingsFile};
}

void SetRootSources(const TRootSources& sources) { Sources() = sources; }

TChosenRoot ChosenStorageRoot() {
    const TRootSources& s = Sources();
    return ChosenStorageRoot(s.Args, s.EnvRoot, s.SettingsFile);
}

void CheckStorageRoot(const QString& root) {
    const QString what = QStringLiteral("Папка данных программы недоступна");
    const QFileInfo info(root);
    if (!info.exists())
        throw TStorageError(
            root, what,
            QStringLiteral("Папка не найдена: общая папка не подключена или путь указан неверно."));
    if (!info.isDir()) throw TStorageError(root, what, QStringLiteral("Это не папка."));
    // access checks read, write and enter rights for this process.
    if (::access(QFile::encodeName(root).constData(), R_OK | W_OK | X_OK) != 0)
        throw TStorageError(root, what,
                            QStringLiteral("Нет прав на чтение и запись в этой папке."));
    // A lab's programs share it: the file system must keep them from
    // overwriting each other's work.
    CheckShareRules(root);
}

void SetGlobalPathOverride(const QString& path) {
    Override() = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

// Empty parts are skipped, so {"a", "", "b"} gives "a/b", and an empty last part yields the
// parent's path.
QString JoinPath(std::initializer_list<QString> parts) {
    QString out;
    for (const QString& p : parts) {
        if (p.isEmpty()) continue;
        if (!out.isEmpty()) out += QLatin1Char('/');
        out += p;
    }
    return out;
}
