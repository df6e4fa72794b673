#include "storage/GlobalPath.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Override() {
    static QString path;
    return path;
}
}  // namespace

QString GetGlobalPath() {
    if (!Override().isEmpty()) return Override();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/source"));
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
