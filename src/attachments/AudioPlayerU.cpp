/*
 * Plays tracks by starting an outside command-line player as a child process and measures their
 * length with an outside probe, both located by FindAudioTools. Play stops any running process,
 * asks the probe for the duration within a time limit, and starts a new player at the stored
 * position and volume. Volume or position changes made while playing go through RestartPlayback,
 * which stops and starts again. Stop asks the process to end and kills it after the stop limit.
 * SetPlaying emits PlayingChanged only when the flag actually flips, and a static override lets
 * the parameterless FindAudioTools return chosen tools without searching.
 */
#include "attachments/AudioPlayerU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <climits>
#include <cmath>
#include <optional>

#include "controls/Rounding.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The libs folder under appDir is used only when it holds a regular, executable file. Otherwise
// QStandardPaths searches searchPaths, or the system PATH when that list is empty, and returns an
// empty string when nothing is found. The ".exe" suffix is added only for the libs lookup;
// findExecutable gets the bare name.
QString FindOneTool(const QString& appDir, const QStringList& searchPaths, const QString& name) {
#ifdef Q_OS_WIN
    const QString fileName = name + QStringLiteral(".exe");
#else
    const QString fileName = name;
#endif
    if (!appDir.isEmpty()) {
        const QFileInfo beside(QDir(appDir).filePath(QStringLiteral("libs/") + fileName));
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name, searchPaths);
}

// Neither outside program may open a console window of its own.
void HideConsole([[maybe_unused]] QProcess& process) {
#ifdef Q_OS_WIN
    // CREATE_NO_WINDOW is OR-ed into the flags QProcess hands to CreateProcess; on other platforms
    // the function does nothing.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
#endif
}

}  // namespace

TAudioTools FindAudioTools(const QString& appDir, const QStringList& searchPaths) {
    return {FindOneTool(appDir, searchPaths, QStringLiteral("ffplay")),
            FindOneTool(appDir, searchPaths, QStringLiteral("ffprobe"))};
}

namespace {
// A function-local static: one override shared by every later lookup in the process.
std::optional<TAudioTools>& ToolsOverride() {
    static std::optional<TAudioTools> tools;
    return tools;
}
}  // namespace

void SetAudioToolsOverride(const TAudioTools* tools) {
    if (tools)
        ToolsOverride() = *tools;
    else
        ToolsOverride().reset();
}

// Each call searches again unless an override is set; the TAudioPlayer constructor without tools
// takes them from here.
TAudioTools FindAudioTools() {
    if (ToolsOverride())
        return *ToolsOverride();
    return FindAudioTools(QCoreApplication::applicationDirPath());
}

QString FormatTime(int Seconds) {
    // Integer division and remainder: 125 gives "02:05", 3600 gives "60:00".
    return QString::asprintf("%.2d:%.2d", Seconds / 60, Seconds % 60);
}

// An empty output, text that is not a number, zero, a negative or a non-finite value all end at
// FallbackDuration. So does a value that rounds to 0. A huge value is clamped to INT_MAX before
// rounding, so the conversion to int cannot overflow.
int ParseProbeDuration(const QByteArray& output) {
    int seconds = 0;
    const QString text = QString::fromUtf8(output);
    if (!text.isEmpty()) {
        // The first line only; the C locale reads a point as decimal separator
        // and leaves the program's own number format alone.
        const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
        bool ok = false;
        const double value = QLocale::c().toDouble(first, &ok);
        if (ok && std::isfinite(value) && value > 0)
            seconds = value >= double(INT_MAX) ? INT_MAX : RoundHalfEven(value);
    }
    return seconds > 0 ? seconds : TAudioPlayer::FallbackDuration;
}

TAudioPlayer::TAudioPlayer(QObject* parent) : TAudioPlayer(FindAudioTools(), parent) {}

TAudioPlayer::TAudioPlayer(const TAudioTools& tools, QObject* parent)
    : QObject(parent), FTools(tools) {
    // The player gets no pipes: nobody reads them, and a full pipe would stall it.
    FProcess.setStandardInputFile(QProcess::nullDevice());
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    HideConsole(FProcess);
    // GetAudioDuration and Play both test for this string, so without a player nothing is probed
    // or started and Duration stays 0.
    if (!FTools.Player.isEmpty())
        FPlayerType = QStringLiteral("ffmpeg");
}

TAudioPlayer::~TAudioPlayer() {
    // Ends a running child before the QProcess member is destroyed along with the player.
    Stop();
}

// Only the format's duration, with no log output and CSV without a key, so stdout is a bare number
// line for ParseProbeDuration.
QStringList TAudioPlayer::ProbeArguments(const QString& fileName) {
    return {QStringLiteral("-i"),  fileName,
            QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
            QStringLiteral("-v"),  QStringLiteral("quiet"),
            QStringLiteral("-of"), QStringLiteral("csv=p=0")};
}

// -autoexit lets the process end by itself at the end of the track; -ss is left out at position 0,
// so playback starts at the beginning.
QStringList TAudioPlayer::PlayerArguments(int volume, int position, const QString& fileName) {
    QStringList args{QStringLiteral("-nodisp"), QStringLiteral("-autoexit"),
                     QStringLiteral("-volume"), QString::number(volume), QStringLiteral("-vn")};
    if (position > 0)
        args << QStringLiteral("-ss") << QString::number(position);
    args << fileName;
    return args;
}

void TAudioPlayer::SetWaitLimits(int probeMs, int stopMs) {
    FProbeWaitMs = probeMs;
    FStopWaitMs = stopMs;
}

qint64 TAudioPlayer::PlayerProcessId() const {
    // Gives 0 rather than a stale id once the process has ended.
    return FProcess.state() == QProcess::NotRunning ? 0 : FProcess.processId();
}

int TAudioPlayer::GetAudioDuration(const QString& AFileName) {
    if (FPlayerType != QLatin1String("ffmpeg"))
        return 0;
    QByteArray output;
    // Without a probe path the output stays empty and the track gets FallbackDuration, so with a
    // player the result is always at least 1.
    if (!FTools.Probe.isEmpty()) {
        QProcess probe;
        probe.setStandardInputFile(QProcess::nullDevice());
        probe.setStandardErrorFile(QProcess::nullDevice());
        HideConsole(probe);
        probe.start(FTools.Probe, ProbeArguments(AFileName), QIODevice::ReadOnly);
        // Starting and finishing each get up to FProbeWaitMs; a probe that does not start leaves
        // the output empty.
        if (probe.waitForStarted(FProbeWaitMs)) {
            if (probe.waitForFinished(FProbeWaitMs)) {
                output = probe.readAllStandardOutput();
            } else {
                // A probe that hangs gives no answer; the track gets the fallback length.
                probe.kill();
                // Waits after the kill so the local QProcess is not destroyed while its process
                // still runs.
                probe.waitForFinished(FStopWaitMs);
            }
        }
    }
    return ParseProbeDuration(output);
}

void TAudioPlayer::Play(const QString& AFileName) {
    // Stopping first keeps at most one player process and frees FProcess for the new start.
    Stop();
    FFileName = AFileName;
    FDuration = GetAudioDuration(AFileName);
    // With a player, FDuration is at least 1, so this in effect tests only for the player;
    // FDuration is still updated when nothing starts.
    if (FPlayerType == QLatin1String("ffmpeg") && FDuration > 0) {
        FProcess.start(FTools.Player, PlayerArguments(FVolume, FPosition, AFileName));
        // A player that fails to start or ends early goes unnoticed, like one
        // that meets a broken file: the clock runs to the measured length.
        SetPlaying(true);
    }
}

void TAudioPlayer::Pause() {
    // The second where the sound stopped is not recorded; FPosition stays as last set, so the next
    // Play starts there unless the caller sets a new start.
    Stop();
}

void TAudioPlayer::Stop() {
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.terminate();
        if (!FProcess.waitForFinished(FStopWaitMs)) {
            FProcess.kill();
            FProcess.waitForFinished(FStopWaitMs);
        }
    }
    // Runs even when no process was running; the signal fires only if the flag was set.
    SetPlaying(false);
}

void TAudioPlayer::SetVolume(int AVolume) {
    FVolume = AVolume;
    RestartPlayback();
}

void TAudioPlayer::SetPosition(int APosition) {
    FPosition = APosition;
    RestartPlayback();
}

void TAudioPlayer::RestartPlayback() {
    // When not playing, the new volume or position is only stored for the next Play. A restart
    // runs the probe again.
    if (FIsPlaying && !FFileName.isEmpty()) {
        Stop();
        Play(FFileName);
    }
}

void TAudioPlayer::SetPlaying(bool playing) {
    if (FIsPlaying == playing)
        return;
    FIsPlaying = playing;
    emit PlayingChanged(playing);
}
