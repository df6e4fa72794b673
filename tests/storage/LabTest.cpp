// A computer lab on one storage root: every "computer" is a program of its own
// (lab_writer) writing at the same moment as the others.
//
// The root is a temporary folder, in memory where there is such a file system
// (what is tested is how the programs meet, not the disk). LEKTAVIA_LAB_MOUNTS, a list of folders
// separated by ":", each a mount of one shared folder (tools/lab-sshfs.sh
// mounts this machine twice over sshfs), puts it there instead: the root is
// made in the first and the programs take turns at the mounts, so that they
// go through different client caches, as the computers of a lab do.
//
// Each case runs on a plain folder and on one with the rules of an SMB file
// server (smb_rules, loaded into the programs): a file that any of them has
// open can be neither deleted nor replaced, and there are no hard links. On
// a share given in LEKTAVIA_LAB_MOUNTS the share's own rules hold instead;
// a share that the program refuses at start (CheckStorageRoot) is reported
// as refused, and its cases skipped (LEKTAVIA_LAB_UNCHECKED runs them all
// the same).
#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "storage/FileStamp.h"
#include "storage/GlobalPath.h"
#include "storage/SafeSave.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

QString ScratchBase() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

// File names, sorted, as one text (for a readable failure).
std::string Names(const QStringList& names) {
    QStringList sorted = names;
    sorted.sort();
    return sorted.join(QStringLiteral(", ")).toStdString();
}

// The file system's rules the programs meet.
enum class TRules { Plain, Smb };

std::string RulesName(TRules r) { return r == TRules::Plain ? "plain" : "smb_rules"; }

QStringList Mounts() {
    return qEnvironmentVariable("LEKTAVIA_LAB_MOUNTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Why a case does not run here: the rules are simulated only where no share
// is given, and a share that the program refuses at start is not used.
std::string NotHere(TRules rules) {
    const QStringList mounts = Mounts();
    if (mounts.isEmpty()) return std::string();
    if (rules == TRules::Smb) return "the share keeps its own rules";
    // To see what a refused share does all the same.
    if (qEnvironmentVariableIsSet("LEKTAVIA_LAB_UNCHECKED")) return std::string();
    try {
        CheckStorageRoot(mounts[0]);
    } catch (const TStorageError& e) {
        return "the program refuses this share: " + std::string(e.what()) + "\n" +
               e.Detail().toStdString();
    }
    return std::string();
}

// The shared folder as each program sees it.
class LabRoot {
public:
    explicit LabRoot(TRules rules = TRules::Plain) {
        const QStringList mounts = Mounts();
        FDir = std::make_unique<QTemporaryDir>((mounts.isEmpty() ? ScratchBase() : mounts[0]) +
                                               QStringLiteral("/lektavia-lab-XXXXXX"));
        const QString name = QFileInfo(FDir->path()).fileName();
        if (mounts.isEmpty()) {
            FViews << FDir->path() + QStringLiteral("/source");
        } else {
            for (const QString& m : mounts)
                FViews << m + QLatin1Char('/') + name + QStringLiteral("/source");
        }
        QDir().mkpath(FViews[0]);
        SetGlobalPathOverride(FViews[0]);
        FEnv = QProcessEnvironment::systemEnvironment();
        if (rules == TRules::Smb) {
            FRulesGroup = std::make_unique<QTemporaryDir>();
            FEnv.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SMB_RULES));
            FEnv.insert(QStringLiteral("LEKTAVIA_SMB_RULES_DIR"), FRulesGroup->path());
        }
    }
    ~LabRoot() { SetGlobalPathOverride(QString()); }
    bool Valid() const { return FDir->isValid(); }
    // The environment of the programs.
    const QProcessEnvironment& Env() const { return FEnv; }
    // What the root holds, hidden files too, sorted.
    // What the programs left in the root. A FUSE client (sshfs) keeps a file
    // deleted while another program still reads it as ".fuse_hidden..." until
    // that reader closes it, which may come a moment after the programs end:
    // those are the client's, not the programs'.
    std::string Entries() const {
        QStringList names =
            QDir(FViews[0]).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeIf([](const QString& n) { return n.startsWith(QLatin1String(".fuse_hidden")); });
        return Names(names);
    }
    // The root as program i sees it.
    QString For(int i) const { return FViews[i % FViews.size()]; }
    QString Path(const QString& rel) const { return FViews[0] + QLatin1Char('/') + rel; }

private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QTemporaryDir> FRulesGroup;
    QStringList FViews;
    QProcessEnvironment FEnv;
};

struct Program {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    QStringList lines;  // what it printed, line by line
};

// Starts one program per argument list (the root first, as program i sees
// it), waits until each is ready, then lets all go at one instant and waits
// for them to end. Each must end normally.
std::vector<Program> RunTogether(const LabRoot& root, const QList<QStringList>& args) {
    std::vector<Program> programs(args.size());
    for (int i = 0; i < args.size(); ++i) {
        programs[i].p->setProgram(QStringLiteral(LAB_WRITER));
        programs[i].p->setProcessEnvironment(root.Env());
        programs[i].p->setArguments(QStringList{root.For(i)} + args[i]);
        programs[i].p->start();
    }
    for (Program& pr : programs) {
        EXPECT_TRUE(pr.p->waitForReadyRead(30000));
        while (!pr.p->canReadLine() && pr.p->waitForReadyRead(30000)) {
        }
        EXPECT_EQ(pr.p->readLine().trimmed(), QByteArray("ready"));
    }
    // All start at one instant a little ahead, whatever the order they read it in.
    const QByteArray go = "go " + QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 300) + "\n";
    // QProcess writes when asked to wait for it: each gets its line now, not
    // when the one before it has ended.
    for (Program& pr : programs) {
        pr.p->write(go);
        EXPECT_TRUE(pr.p->waitForBytesWritten(30000));
    }
    for (Program& pr : programs) {
        EXPECT_TRUE(pr.p->waitForFinished(60000));
        EXPECT_EQ(pr.p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pr.p->exitCode(), 0) << pr.p->readAllStandardError().toStdString();
        for (const QByteArray& l : pr.p->readAllStandardOutput().split('\n'))
            if (!l.isEmpty()) pr.lines << QString::fromUtf8(l);
    }
    return programs;
}

// 16 programs register 20 students each, every one read once at its start,
// all at the same moment: all 320 are kept, each under the id its program
// saw right after registering it, no id is given twice, and nothing but the
// registry is left in the root.
class LabTest : public ::testing::TestWithParam<TRules> {
protected:
    void SetUp() override {
        const std::string why = NotHere(GetParam());
        if (!why.empty()) GTEST_SKIP() << why;
    }
};

TEST_P(LabTest, SixteenProgramsRegisteringTogetherKeepEveryStudentAndId) {
    LabRoot root(GetParam());
    ASSERT_TRUE(root.Valid());
    QList<QStringList> args;
    for (int i = 0; i < 16; ++i)
        args << QStringList{QStringLiteral("register"), QStringLiteral("П%1").arg(i),
                            QStringLiteral("20")};
    QElapsedTimer clock;
    clock.start();
    const std::vector<Program> programs = RunTogether(root, args);
    const qint64 ms = clock.elapsed();

    std::map<QString, int> seen;  // name -> id its program saw
    int busy = 0;
    for (const Program& pr : programs) {
        for (const QString& l : pr.lines) {
            const QStringList f = l.split(QLatin1Char(' '));
            if (f.value(0) == QLatin1String("id")) seen[f.value(1)] = f.value(2).toInt();
            if (f.value(0) == QLatin1String("busy")) busy += f.value(1).toInt();
        }
    }
    std::cout << "[ lab      ] " << RulesName(GetParam()) << ": 16 x 20 registrations in " << ms << " ms, " << busy
              << " waits over the bound" << std::endl;
    ASSERT_EQ(seen.size(), 320u);
    TStudents after;
    after.Load();
    ASSERT_EQ(after.Count(), 320);
    QSet<QString> names;
    for (const TStudent& s : after.List) names.insert(s.StudentName);
    EXPECT_EQ(names.size(), 320);
    for (const auto& [name, id] : seen)
        EXPECT_EQ(after.GetById(id).StudentName, name) << name.toStdString();
    EXPECT_EQ(root.Entries(), "students");
}

// 30 attempts begun in the same second end at the same moment: 30 result
// files, each whole, under the begin time and " (2)" ... " (30)". Each way a
// file can take its name is tried (a file system may lack hard links, or the
// rename that never replaces); under the rules of SMB every way ends in the
// last.
struct TAttemptsCase {
    TextFile::TNewFileWay Way;
    TRules Rules;
};

class LabAttemptsTest : public ::testing::TestWithParam<TAttemptsCase> {
protected:
    void SetUp() override {
        const std::string why = NotHere(GetParam().Rules);
        if (!why.empty()) GTEST_SKIP() << why;
    }
};

TEST_P(LabAttemptsTest, ThirtyAttemptsOfOneSecondAreThirtyFiles) {
    LabRoot root(GetParam().Rules);
    ASSERT_TRUE(root.Valid());
    QList<QStringList> args;
    for (int i = 0; i < 30; ++i)
        args << QStringList{QStringLiteral("attempt"), QString::number(i),
                            QStringLiteral("2025-03-05 14:07:09"),
                            QString::number(int(GetParam().Way))};
    const std::vector<Program> programs = RunTogether(root, args);

    const QString folder = root.Path(QStringLiteral("student"));
    QStringList expected{QStringLiteral("2025-03-05 14-07-09.sv")};
    for (int n = 2; n <= 30; ++n)
        expected << QStringLiteral("2025-03-05 14-07-09 (%1).sv").arg(n);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(Names(files), Names(expected));  // and no leftover beside them
    QSet<int> students;
    for (const QString& f : files) {
        // Read as it is on the server, not as a mount's client saw it last.
        (void)TFileStamp::Of(folder + QLatin1Char('/') + f);
        const QStringList lines = TextFile::ReadLines(folder + QLatin1Char('/') + f);
        ASSERT_EQ(lines.size(), 7) << f.toStdString();
        EXPECT_EQ(lines[2], QStringLiteral("Физика/Оптика"));
        students.insert(lines[0].toInt());
    }
    EXPECT_EQ(students.size(), 30);
    QStringList told;  // each program names the file it wrote
    for (const Program& pr : programs)
        for (const QString& l : pr.lines)
            if (l.startsWith(QLatin1String("file "))) told << QFileInfo(l.mid(5)).fileName();
    EXPECT_EQ(Names(told), Names(expected));
    TVictorinaResults results;
    results.LoadVictorinaResults(TStudents(), 0);
    EXPECT_EQ(results.Count(), 30);
}

std::string AttemptsName(const ::testing::TestParamInfo<TAttemptsCase>& info) {
    static const char* const names[] = {"link", "rename_noreplace", "reserve_then_replace"};
    return names[int(info.param.Way)] + std::string("_") + RulesName(info.param.Rules);
}

INSTANTIATE_TEST_SUITE_P(Ways, LabAttemptsTest,
                         ::testing::Values(TAttemptsCase{TextFile::TNewFileWay::Link, TRules::Plain},
                                           TAttemptsCase{TextFile::TNewFileWay::RenameNoReplace, TRules::Plain},
                                           TAttemptsCase{TextFile::TNewFileWay::ReserveThenReplace, TRules::Plain},
                                           TAttemptsCase{TextFile::TNewFileWay::Link, TRules::Smb}),
                         AttemptsName);

// A program killed while it holds the students' lock (the file read, the
// change not written) leaves its lock behind; the others take it over (its
// process is gone) and go on, the registry is whole, and no trace of the
// lock or of its taking over is left.
TEST_P(LabTest, AProgramKilledHoldingTheLockHoldsNobodyUp) {
    LabRoot root(GetParam());
    ASSERT_TRUE(root.Valid());
    TStudents before;
    for (const char* n : {"Аня", "Боря", "Вера"})
        before.AddAndSave(QString::fromUtf8(n), "1", "7А");

    QProcess holder;
    holder.setProcessEnvironment(root.Env());
    holder.start(QStringLiteral(LAB_WRITER), {root.For(0), QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    while (!holder.canReadLine() && holder.waitForReadyRead(30000)) {
    }
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("locked"));
    // While it lives, its lock holds: a change here waits, then is refused.
    SetRegistryLockTimes(300, 60000);
    TStudents meanwhile;
    EXPECT_THROW(meanwhile.AddAndSave(QStringLiteral("Гена"), "1", "7А"), TStorageBusyError);
    SetRegistryLockTimes(0, 0);
    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(root.Path(QStringLiteral("students.lock"))));

    QList<QStringList> args;
    for (int i = 0; i < 4; ++i)
        args << QStringList{QStringLiteral("register"), QStringLiteral("К%1").arg(i),
                            QStringLiteral("5")};
    QElapsedTimer clock;
    clock.start();
    RunTogether(root, args);
    // Well within one wait: the dead holder is recognised, not waited out.
    EXPECT_LT(clock.elapsed(), RegistryLockStaleMs);

    TStudents after;
    after.Load();
    ASSERT_EQ(after.Count(), 23);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after.GetById(i).StudentName, before.GetById(i).StudentName);
    EXPECT_EQ(root.Entries(), "students");
}

// The check at start accepts the root (on a server with the rules of SMB by
// the exclusive create and the replace), and leaves nothing in it.
TEST_P(LabTest, TheCheckAtStartAcceptsTheRoot) {
    LabRoot root(GetParam());
    ASSERT_TRUE(root.Valid());
    QProcess check;
    check.setProcessEnvironment(root.Env());
    check.start(QStringLiteral(LAB_WRITER), {root.For(0), QStringLiteral("check")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(check.readAllStandardOutput()).trimmed().toStdString(), "ok");
    EXPECT_EQ(root.Entries(), "");
}

INSTANTIATE_TEST_SUITE_P(Rules, LabTest, ::testing::Values(TRules::Plain, TRules::Smb),
                         [](const ::testing::TestParamInfo<TRules>& info) { return RulesName(info.param); });

}  // namespace
