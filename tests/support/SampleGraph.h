#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "storage/Graph.h"

// Three classes over five months; the third month has no label and the last
// one a long label.
inline TGraph ThreeSeriesGraph() {
    TGraph g;
    const char* labels[] = {"Январь", "Февраль", "", "Апрель", "Май и начало летнего сезона"};
    for (int i = 0; i < 5; ++i) g.Data[1][i + 2] = QString::fromUtf8(labels[i]);
    g.Data[2][1] = QStringLiteral("5 «А»");
    g.Data[3][1] = QStringLiteral("5 «Б»");
    g.Data[4][1] = QStringLiteral("5 «В»");
    const char* values[3][5] = {{"12,5", "8", "3", "15", "11"},
                                {"10", "9,5", "1", "12", "14"},
                                {"6", "11", "2", "4", "13,5"}};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 5; ++i) g.Data[s + 2][i + 2] = QString::fromUtf8(values[s][i]);
    g.ColorLine1 = 0xA4A400;
    g.ColorLine2 = 0x00A5FF;
    g.ColorLine3 = 0x4040E0;
    return g;
}

// Spoils a stored table file: its last colour line becomes a text that is no
// colour, so reading the table fails. False when the file cannot be rewritten.
inline bool SpoilLastColour(const QString& tableFile) {
    QFile f(tableFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    f.close();
    const int at = bytes.lastIndexOf("\r\n", bytes.size() - 3);
    bytes = bytes.left(at + 2) + "не цвет\r\n";
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}
