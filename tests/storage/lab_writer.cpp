// One "computer" of the lab tests: a program of its own on a storage root
// shared with the others.
//   lab_writer ROOT register PREFIX COUNT
//       reads the students once, as the program does at start, waits for a
//       line on its input (so that all begin together), then registers the
//       students PREFIX-1 .. PREFIX-COUNT one by one; prints "id NAME ID" after
//       each (the id the registry in memory gives the student right after the
//       change) and "busy N" at the end (how often the registry was locked by
//       another program for longer than the wait; each is tried again, as the
//       user would).
//   lab_writer ROOT attempt STUDENT "yyyy-MM-dd hh:mm:ss" WAY
//       waits for a line on its input, then ends an attempt of STUDENT begun
//       at that time and prints "file NAME"; WAY (0, 1, 2) is the first way
//       the result file may take its name (TextFile::TNewFileWay).
//   lab_writer ROOT check
//       checks the root as the program does at start and prints "ok", or
//       the message that refuses it.
//   lab_writer ROOT time N
//       makes N registry changes (a student added), writes N results, and
//       writes a file of the registry's size N times plainly (opened,
//       written, closed); prints "change MS", "result MS" and "plain MS",
//       the mean of one, in milliseconds (for a share's figures).
//   lab_writer ROOT hold
//       takes the students' lock, with the file read, prints "locked" and
//       sleeps until it is killed.
// "Waits for a line" is WaitForGo below. A storage error ends it with
// status 1.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/Users.h"
#include "storage/Victorina.h"

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Waits for the line "go T" on the input, then until the clock reads T
// (milliseconds since the epoch), looking at it without sleeping: the
// programs on the processors at that moment start their work at the same
// instant, as the computers of a lab do.
void WaitForGo() {
    std::string line;
    std::getline(std::cin, line);
    const qint64 at = QByteArray::fromStdString(line).mid(3).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < at) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The application object names the process in the lock it holds.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: lab_writer ROOT register|attempt|hold ...\n");
        return 2;
    }
    SetGlobalPathOverride(args[1]);
    const QString what = args[2];
    try {
        if (what == QLatin1String("register") && args.size() == 5) {
            TStudents students;
            students.Load();
            Say(QStringLiteral("ready"));
            WaitForGo();
            int busy = 0;
            for (int i = 1; i <= args[4].toInt(); ++i) {
                // A moment between two registrations, as between two users'
                // clicks: the programs' changes interleave instead of each
                // running all of its own within one time slice.
                QThread::usleep(200 + QRandomGenerator::system()->bounded(1800));
                const QString name = args[3] + QLatin1Char('-') + QString::number(i);
                for (;;) {
                    try {
                        students.AddAndSave(name, QStringLiteral("1"), QStringLiteral("7А"));
                        break;
                    } catch (const TStorageBusyError&) {
                        ++busy;
                    }
                }
                Say(QStringLiteral("id %1 %2").arg(name).arg(students.GetIdByName(name)));
            }
            Say(QStringLiteral("busy %1").arg(busy));
            return 0;
        }
        if (what == QLatin1String("attempt") && args.size() == 6) {
            TextFile::SetFirstNewFileWay(TextFile::TNewFileWay(args[5].toInt()));
            const QDateTime begin =
                QDateTime::fromString(args[4], QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            TStudentVictorina attempt;
            attempt.Clock = [begin] { return begin; };
            attempt.StudentID = args[3].toInt();
            attempt.TeacherID = 0;
            attempt.Tema = QStringLiteral("Физика");
            attempt.Podtema = QStringLiteral("Оптика");
            attempt.BeginTime = begin;
            attempt.Begining = true;
            Say(QStringLiteral("ready"));
            WaitForGo();
            attempt.EndVictorina();
            Say(QStringLiteral("file ") + attempt.ResultFileName());
            return 0;
        }
        if (what == QLatin1String("check") && args.size() == 3) {
            try {
                CheckStorageRoot(args[1]);
                Say(QStringLiteral("ok"));
            } catch (const TStorageError& e) {
                Say(e.Message() + QLatin1Char(' ') + e.Detail());
            }
            return 0;
        }
        if (what == QLatin1String("time") && args.size() == 4) {
            const int n = args[3].toInt();
            TStudents students;
            students.Load();
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < n; ++i)
                students.AddAndSave(QStringLiteral("Т-%1").arg(i), QStringLiteral("1"), QStringLiteral("7А"));
            Say(QStringLiteral("change %1").arg(double(clock.nsecsElapsed()) / 1e6 / n, 0, 'f', 2));
            const QDateTime begin(QDate(2025, 3, 5), QTime(14, 7, 9));
            clock.restart();
            for (int i = 0; i < n; ++i) {
                TStudentVictorina attempt;
                attempt.Clock = [begin, i] { return begin.addSecs(i); };
                attempt.StudentID = i;
                attempt.Tema = QStringLiteral("Физика");
                attempt.BeginTime = begin.addSecs(i);
                attempt.Begining = true;
                attempt.EndVictorina();
            }
            Say(QStringLiteral("result %1").arg(double(clock.nsecsElapsed()) / 1e6 / n, 0, 'f', 2));
            const QByteArray bytes(int(QFileInfo(TStudents::FileName()).size()), 'x');
            const QString plain = args[1] + QStringLiteral("/plain");
            clock.restart();
            for (int i = 0; i < n; ++i) {
                QFile f(plain);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
                    throw TStorageError(plain, QStringLiteral("Не удалось записать файл"), f.errorString());
                f.close();
            }
            Say(QStringLiteral("plain %1").arg(double(clock.nsecsElapsed()) / 1e6 / n, 0, 'f', 2));
            QFile::remove(plain);
            return 0;
        }
        if (what == QLatin1String("hold") && args.size() == 3) {
            TStudents students;
            students.Change([](QList<TStudent>&) {
                Say(QStringLiteral("locked"));
                for (;;) QThread::sleep(1);
                return false;
            });
            return 0;
        }
    } catch (const TStorageError& e) {
        std::fprintf(stderr, "%s (%s)\n", e.what(), e.Detail().toUtf8().constData());
        return 1;
    }
    std::fprintf(stderr, "usage: lab_writer ROOT register|attempt|hold ...\n");
    return 2;
}
