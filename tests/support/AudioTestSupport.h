#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <vector>

#include "attachments/AudioPlayerU.h"

// Real tracks made with ffmpeg once per test program: a 184.6 s one and a
// 200 s one (the probe reports them a little longer, e.g. 184.75 s, 200.16 s).
class TTestTracks {
public:
    static TTestTracks& Get() {
        static TTestTracks tracks;
        return tracks;
    }
    QString Short() const { return FDir.filePath(QStringLiteral("short.mp3")); }
    QString Long() const { return FDir.filePath(QStringLiteral("long.mp3")); }
    QString Dir() const { return FDir.path(); }
    QString Probe() const { return QStandardPaths::findExecutable(QStringLiteral("ffprobe")); }
    bool Ready() const { return FReady; }

private:
    TTestTracks() {
        FReady = Generate(Short(), QStringLiteral("184.6")) && Generate(Long(), QStringLiteral("200"))
                 && !Probe().isEmpty();
    }
    static bool Generate(const QString& path, const QString& seconds) {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return false;
        QProcess p;
        p.start(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                         QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"), QStringLiteral("anullsrc=r=8000:cl=mono"),
                         QStringLiteral("-t"), seconds, QStringLiteral("-c:a"),
                         QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("8k"), path});
        return p.waitForFinished(30000) && p.exitCode() == 0 && QFile::exists(path);
    }
    QTemporaryDir FDir;
    bool FReady = false;
};

// One start of the fake player, as it recorded it.
struct TPlayerStart {
    qint64 Pid = 0;
    QStringList Args;
};

// The log the fake player writes; set up for the life of the object.
class TPlayerLog {
public:
    TPlayerLog() {
        qputenv("LEKTAVIA_FAKE_PLAYER_LOG", Path().toLocal8Bit());
        qunsetenv("LEKTAVIA_FAKE_PLAYER_HANG");
    }
    ~TPlayerLog() {
        qunsetenv("LEKTAVIA_FAKE_PLAYER_LOG");
        qunsetenv("LEKTAVIA_FAKE_PLAYER_HANG");
    }
    TPlayerLog(const TPlayerLog&) = delete;
    TPlayerLog& operator=(const TPlayerLog&) = delete;

    QString Path() const { return FDir.filePath(QStringLiteral("starts.log")); }

    std::vector<TPlayerStart> Starts() const {
        std::vector<TPlayerStart> starts;
        QFile f(Path());
        if (!f.open(QIODevice::ReadOnly))
            return starts;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList fields = QString::fromLocal8Bit(line).split(QLatin1Char('\t'));
            TPlayerStart s;
            s.Pid = fields.takeFirst().toLongLong();
            s.Args = fields;
            starts.push_back(s);
        }
        return starts;
    }

    // Waits (for the started process, not for any clock) until count players
    // have recorded their start, and returns the last one.
    TPlayerStart WaitForStarts(size_t count) const {
        static_cast<void>(QTest::qWaitFor([&] { return Starts().size() >= count; }, 5000));
        const auto starts = Starts();
        EXPECT_EQ(starts.size(), count);
        return starts.empty() ? TPlayerStart{} : starts.back();
    }

private:
    QTemporaryDir FDir;
};

// The process has ended and been reaped.
inline bool ProcessGone(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// The arguments the player is expected to get.
inline QStringList PlayerArgs(int volume, const QString& file, int seek = 0) {
    QStringList a{QStringLiteral("-nodisp"), QStringLiteral("-autoexit"), QStringLiteral("-volume"),
                  QString::number(volume), QStringLiteral("-vn")};
    if (seek > 0)
        a << QStringLiteral("-ss") << QString::number(seek);
    a << file;
    return a;
}

// Gives every player made meanwhile these tools, for the life of the object.
class ScopedAudioTools {
public:
    explicit ScopedAudioTools(const TAudioTools& tools) { SetAudioToolsOverride(&tools); }
    ~ScopedAudioTools() { SetAudioToolsOverride(nullptr); }
    ScopedAudioTools(const ScopedAudioTools&) = delete;
    ScopedAudioTools& operator=(const ScopedAudioTools&) = delete;
};
