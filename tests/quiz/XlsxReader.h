#pragma once

// Reads a workbook back with an independent reader (python3 and openpyxl,
// tests/quiz/read_xlsx.py): its sheets, frozen cell, autofilter, column widths
// and every cell with its type.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

inline QJsonObject ReadXlsxBack(const QString& file) {
    QProcess p;
    p.start(QStringLiteral(LEKTAVIA_TEST_PYTHON3), {QStringLiteral(LEKTAVIA_READ_XLSX), file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "the workbook reader failed (python3-openpyxl installed? tools/deps.sh installs it): "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
