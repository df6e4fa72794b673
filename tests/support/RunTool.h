#pragma once
// Runs a command-line tool the tests read their output with (poppler's
// pdftotext, pdfinfo); its standard output, or empty when it failed.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
