#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The two outside programs the audio player uses: the command-line media player
// (ffplay) and the media probe (ffprobe). An empty path means "not found".
struct TAudioTools {
    QString Player;
    QString Probe;
};

// Looks for ffplay and ffprobe, each first in "libs" inside appDir, then in
// searchPaths (the executable search path when searchPaths is empty). The
// program passes QCoreApplication::applicationDirPath(); tests pass their own.
TAudioTools FindAudioTools(const QString& appDir, const QStringList& searchPaths = {});

// The tools beside the running executable, else on the PATH; while an
// override is set, the override.
TAudioTools FindAudioTools();

// Tests give the program's player their own tools (a recording stand-in, or
// none at all); nullptr goes back to looking them up. The program itself never
// calls this.
void SetAudioToolsOverride(const TAudioTools* tools);

// "mm:ss" with at least two digits each; minutes are not capped (3600 -> "60:00").
QString FormatTime(int Seconds);

// The probe's answer in whole seconds: the first line of its output read as a
// number with a point as decimal separator (whatever the user's number format),
// rounded half to even. Anything that is not a positive number gives 120.
int ParseProbeDuration(const QByteArray& output);

// Plays one track at a time through the outside player, one process per start.
// The player receives nothing but its command line, so pausing stops the process
// and playing again starts a new one at the remembered second. The window waits
// only for the probe and for a stopped player to end, both with a time limit: a
// player that ignores the request to end is killed.
class TAudioPlayer : public QObject {
    Q_OBJECT
public:
    // The length used when the probe gives nothing usable.
    static constexpr int FallbackDuration = 120;

    // Finds the tools beside the executable, then on the PATH.
    explicit TAudioPlayer(QObject* parent = nullptr);
    explicit TAudioPlayer(const TAudioTools& tools, QObject* parent = nullptr);
    ~TAudioPlayer() override;

    TAudioPlayer(const TAudioPlayer&) = delete;
    TAudioPlayer& operator=(const TAudioPlayer&) = delete;

    int Volume() const { return FVolume; }
    int Position() const { return FPosition; }
    int Duration() const { return FDuration; }
    bool IsPlaying() const { return FIsPlaying; }
    QString FileName() const { return FFileName; }
    // "ffmpeg" when the player program was found, else empty.
    QString PlayerType() const { return FPlayerType; }
    const TAudioTools& Tools() const { return FTools; }

    // Length of a track in whole seconds by the probe: 0 without a player,
    // otherwise at least 1 (120 when the probe gives nothing usable).
    int GetAudioDuration(const QString& AFileName);

    // Stops what plays, measures the track and starts the player at Position()
    // with Volume(). Does not wait for the player.
    void Play(const QString& AFileName);
    // Pausing is stopping: the next Play starts again at Position().
    void Pause();
    // Ends the player process (if it still runs) and waits for it, briefly.
    void Stop();
    // Volume 0..100; a playing track restarts with it.
    void SetVolume(int AVolume);
    // Start offset in whole seconds; a playing track restarts there.
    void SetPosition(int APosition);
    // Start offset for the next start, without restarting a playing track.
    void SetStartPosition(int APosition) { FPosition = APosition; }
    // A playing track is stopped and started again at Position() with Volume().
    void RestartPlayback();

    // The command lines, one entry per argument.
    static QStringList ProbeArguments(const QString& fileName);
    static QStringList PlayerArguments(int volume, int position, const QString& fileName);

    // Time limits in milliseconds: for the probe to answer, and for a player to
    // end after the request to end (then again after it is killed).
    void SetWaitLimits(int probeMs, int stopMs);

    // Process id of the running player, 0 when none (for diagnostics and tests).
    qint64 PlayerProcessId() const;

signals:
    // IsPlaying() changed.
    void PlayingChanged(bool playing);

private:
    void SetPlaying(bool playing);

    QProcess FProcess;
    int FVolume = 50;
    QString FFileName;
    int FPosition = 0;
    int FDuration = 0;
    bool FIsPlaying = false;
    QString FPlayerType;

    TAudioTools FTools;
    int FProbeWaitMs = 5000;
    int FStopWaitMs = 1000;
};
