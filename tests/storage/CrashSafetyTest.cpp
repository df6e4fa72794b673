#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <iostream>
#include <map>
#include <random>

#include "CrashWorkload.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "storage/GlobalPath.h"
#include "storage/Package.h"
#include "storage/SafeSave.h"
#include "storage/StorageError.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

using namespace CrashWorkload;

// A package as its entries; empty when it does not parse to its last byte.
std::optional<QMap<QString, QByteArray>> Entries(const QByteArray& pac) {
    QMap<QString, QByteArray> out;
    qint64 pos = 0;
    const auto length = [&](qint64* v) {
        if (pac.size() - pos < 8) return false;
        *v = qFromLittleEndian<qint64>(pac.constData() + pos);
        pos += 8;
        return *v >= 0 && *v <= pac.size() - pos;
    };
    while (pos < pac.size()) {
        qint64 n = 0, l = 0;
        if (!length(&n)) return std::nullopt;
        const QString name = QString::fromUtf8(pac.mid(pos, n));
        pos += n;
        if (!length(&l)) return std::nullopt;
        out.insert(name, pac.mid(pos, l));
        pos += l;
    }
    return out;
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generation a file holds: the number of the first mark in it, -1 when
// it has none.
qint64 GenerationOf(const QByteArray& bytes) {
    static const QRegularExpression mark(QStringLiteral("ген=(\\d+);"));
    const QRegularExpressionMatch m = mark.match(QString::fromUtf8(bytes));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Trials run on a memory file system when there is one: a kill acts on the
// process, not on the disk, and flushing every write to a shared disk would
// make the few hundred trials slow.
QString ScratchBase() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

// The files of a whole generation, as an uninterrupted writer leaves them:
// written once into a scratch folder and kept.
class TExpected {
public:
    const QMap<QString, QByteArray>& Files(qint64 g, int trial) {
        auto it = FCache.find({g, trial});
        if (it != FCache.end()) return it->second;
        QTemporaryDir scratch(ScratchBase() + QStringLiteral("/lektavia-expected-XXXXXX"));
        const QString saved = GetGlobalPath();
        SetGlobalPathOverride(scratch.path() + QStringLiteral("/source"));
        TWriter(trial).Write(g);
        SetGlobalPathOverride(saved);
        QMap<QString, QByteArray> files;
        for (const QString& f : CrashWorkload::Files(trial))
            files.insert(f, Read(scratch.path() + QStringLiteral("/source/") + f));
        files.insert(PackageFile(), Read(scratch.path() + QLatin1Char('/') + PackageFile()));
        return FCache.emplace(std::make_pair(g, trial), files).first->second;
    }

private:
    std::map<std::pair<qint64, int>, QMap<QString, QByteArray>> FCache;
};

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// A child process writes generation after generation of slides with their
// charts, both registries, its result file and a package export, and is
// killed with SIGKILL at a random moment. Afterwards every file is a whole
// version: the one it had before the trial or one the child wrote completely,
// never older than before. Leftover temporary files are allowed, never read,
// and swept at the end.
TEST(CrashSafetyTest, AKilledWriterLeavesEveryFileOldOrNew) {
    const int trials = EnvInt("LEKTAVIA_CRASH_TRIALS", 300);
    const unsigned seed = static_cast<unsigned>(EnvInt("LEKTAVIA_CRASH_SEED", static_cast<int>(std::random_device()())));
    SCOPED_TRACE("LEKTAVIA_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    QTemporaryDir folder(ScratchBase() + QStringLiteral("/lektavia-crash-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString rootPath = folder.path() + QStringLiteral("/source");
    SetGlobalPathOverride(rootPath);
    const QString outside = folder.path() + QLatin1Char('/');
    TExpected expected;

    // How long a generation takes here sets the window the kills fall into.
    QElapsedTimer clock;
    clock.start();
    expected.Files(0, 0);
    const int window = std::max<int>(5, 3 * static_cast<int>(clock.elapsed()));

    // Files of earlier trials: path (below the folder around the root) and
    // the generation and bytes they hold.
    std::map<QString, std::pair<qint64, QByteArray>> known;
    qint64 nextGeneration = 1;
    int damaged = 0, killedBeforeWriting = 0, generations = 0, oldKept = 0, newWhole = 0;
    QSet<QString> leftovers;
    for (int trial = 1; trial <= trials; ++trial) {
        QProcess child;
        child.start(QStringLiteral(CRASH_WRITER),
                    {rootPath, QString::number(trial), QString::number(nextGeneration)});
        ASSERT_TRUE(child.waitForStarted(10000));
        const int delay = std::uniform_int_distribution<int>(0, window)(rng);
        if (rng() % 4 != 0) {
            // Most kills come after the child is set up, while it writes.
            while (!child.canReadLine() && child.state() == QProcess::Running) child.waitForReadyRead(10000);
        }
        QThread::msleep(static_cast<unsigned long>(delay));
        ASSERT_EQ(child.state(), QProcess::Running) << "the writer ended before the kill: "
                                                    << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        const QList<QByteArray> out = child.readAllStandardOutput().split('\n');
        const int finished = static_cast<int>(out.count()) - 2;  // "ready", the finished generations, ""
        if (finished < 0) ++killedBeforeWriting;
        generations += std::max(finished, 0);

        QStringList paths = Files(trial);
        for (QString& p : paths) p = QStringLiteral("source/") + p;
        paths << PackageFile();
        for (const QString& rel : paths) {
            const QString path = outside + rel;
            const auto before = known.find(rel);
            if (!QFileInfo::exists(path)) {
                EXPECT_TRUE(before == known.end()) << "file vanished: " << rel.toStdString();
                if (finished > 0) ADD_FAILURE() << "a finished generation left no " << rel.toStdString();
                continue;
            }
            const QByteArray bytes = Read(path);
            if (before != known.end() && bytes == before->second.second) {
                ++oldKept;
                continue;
            }
            const qint64 g = GenerationOf(bytes);
            bool whole = g >= nextGeneration;  // only this trial's child writes new versions
            if (whole) {
                const QString key = rel.startsWith(QLatin1String("source/")) ? rel.mid(7) : rel;
                const QByteArray& want = expected.Files(g, trial).value(key);
                whole = rel == PackageFile() ? Entries(bytes) && Entries(bytes) == Entries(want) : bytes == want;
            }
            newWhole += whole ? 1 : 0;
            if (!whole) {
                ++damaged;
                ADD_FAILURE() << "trial " << trial << ": " << rel.toStdString() << " is neither its old version nor "
                              << "a whole new one (generation " << g << ", " << bytes.size() << " bytes)";
            }
            known[rel] = {g, bytes};
        }
        // Leftover temporary files of the kill, and the results as the
        // teacher's table reads them: one per trial that got to write one.
        QDirIterator it(rootPath, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int resultFiles = 0;
        while (it.hasNext()) {
            it.next();
            if (SafeSave::IsStaleTempName(it.fileName())) leftovers.insert(it.filePath());
            if (it.fileName().endsWith(QLatin1String(".sv"))) ++resultFiles;
        }
        TVictorinaResults results;
        results.LoadVictorinaResults(TStudents(), 0);
        EXPECT_EQ(results.Count(), resultFiles);
        nextGeneration += 2000;  // above anything the child may have reached
    }
    std::cout << "[ crash    ] " << trials << " trials (" << killedBeforeWriting
              << " killed before their first write), " << generations << " whole generations written; after the "
              << "kills " << oldKept << " files held their old version, " << newWhole << " a whole new one, "
              << damaged << " were damaged; " << leftovers.size() << " leftover temporary files" << std::endl;
    EXPECT_EQ(damaged, 0);

    // Whatever the kills left is swept (no other program writes here, so
    // without waiting for the stale bound), and the files stay as they are.
    SweepStaleTempFiles(0);
    QDirIterator it(rootPath, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) EXPECT_FALSE(SafeSave::IsStaleTempName(QFileInfo(it.next()).fileName()));
    for (const auto& [rel, version] : known) EXPECT_EQ(Read(outside + rel), version.second) << rel.toStdString();
    SetGlobalPathOverride(QString());
}

// A save that does not fit on the disk fails with its file's error, and every
// file is afterwards its old version or a whole new one, with no temporary
// file left: never a cut-off file in place of a good one. The limits run from
// less than the smallest file to more than the largest.
TEST(DiskFullTest, ASaveThatDoesNotFitLeavesEveryFileOldOrNew) {
    constexpr int trial = 1;
    TExpected expected;
    const QMap<QString, QByteArray> oldFiles = expected.Files(1, trial);
    const QMap<QString, QByteArray> newFiles = expected.Files(2, trial);
    qint64 largest = 0;
    for (const QByteArray& b : newFiles) largest = std::max<qint64>(largest, b.size());
    for (const rlim_t limit : {rlim_t(8), rlim_t(60), rlim_t(300), rlim_t(2000), rlim_t(largest)}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        QTemporaryDir folder(ScratchBase() + QStringLiteral("/lektavia-full-XXXXXX"));
        ASSERT_TRUE(folder.isValid());
        SetGlobalPathOverride(folder.path() + QStringLiteral("/source"));
        TWriter writer(trial);
        writer.Write(1);
        bool refused = false;
        {
            TFileSizeLimit cap(limit);
            try {
                writer.Write(2);
            } catch (const TStorageError&) {
                refused = true;
            }
        }
        int renewed = 0;
        for (auto it = newFiles.cbegin(); it != newFiles.cend(); ++it) {
            const QString& rel = it.key();
            const QString path = rel == PackageFile() ? folder.path() + QLatin1Char('/') + rel
                                                      : folder.path() + QStringLiteral("/source/") + rel;
            const QByteArray bytes = Read(path);
            const bool isNew = rel == PackageFile() ? Entries(bytes) && Entries(bytes) == Entries(it.value())
                                                    : bytes == it.value();
            renewed += isNew ? 1 : 0;
            EXPECT_TRUE(isNew || bytes == oldFiles.value(rel))
                << rel.toStdString() << " is neither its old version nor the whole new one (" << bytes.size()
                << " bytes)";
        }
        // The save goes through only when every file fits.
        EXPECT_EQ(refused, qint64(limit) < largest);
        if (!refused) {
            EXPECT_EQ(renewed, newFiles.size());
        }
        QDirIterator left(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (left.hasNext()) EXPECT_FALSE(SafeSave::IsStaleTempName(QFileInfo(left.next()).fileName()));
        SetGlobalPathOverride(QString());
    }
}

}  // namespace
