#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QDateTime>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/Application.h"
#include "ScriptedDialogs.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

TEST(ApplicationTest, EscapedErrorBecomesAMessage) {
    ScopedDialogs dialogs;
    EXPECT_FALSE(RunGuarded([]() -> bool { throw TStorageError("/x/урок.d", "Неверный формат файла"); }));
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(RunGuarded([] { return true; }));
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(dialogs.Messages[0].contains("/x/урок.d"));
    EXPECT_EQ(dialogs.Messages[1], QStringLiteral("Действие не выполнено: непредвиденная ошибка программы."));
}

// Whatever escapes a handler is said in Russian, naming the action and what
// failed; an error's own text (English, from a library) never shows.
TEST(ApplicationTest, TheLastResortSaysWhatFailedInRussian) {
    const struct {
        const char* name;
        std::function<bool()> handler;
        QString action;
        QString message;
    } cases[] = {
        {"out of memory in a click", []() -> bool { throw std::bad_alloc(); }, QStringLiteral("Сохранить в файл"),
         QStringLiteral("Не удалось выполнить действие \"Сохранить в файл\": недостаточно памяти.")},
        {"out of memory in a timer", []() -> bool { throw std::bad_alloc(); }, QString(),
         QStringLiteral("Действие не выполнено: недостаточно памяти.")},
        {"a library's error", []() -> bool { throw std::length_error("basic_string::_M_create"); },
         QStringLiteral("Распечатать"),
         QStringLiteral("Не удалось выполнить действие \"Распечатать\": непредвиденная ошибка программы.")},
        {"not an exception at all", []() -> bool { throw 42; }, QString(),
         QStringLiteral("Действие не выполнено: непредвиденная ошибка программы.")},
        {"a fault of the stored data", []() -> bool {
             throw TStorageFault(QStringLiteral("Не удалось зашифровать пароль: недостаточно памяти"));
         },
         QStringLiteral("Меню"), QStringLiteral("Не удалось зашифровать пароль: недостаточно памяти")},
    };
    for (const auto& c : cases) {
        ScopedDialogs dialogs;
        EXPECT_FALSE(RunGuarded(c.handler, c.action)) << c.name;
        EXPECT_EQ(dialogs.Messages, QStringList{c.message}) << c.name;
    }
}

// The action a click stands for is the hint of the control clicked, or of
// the nearest control around it that has one.
TEST(ApplicationTest, TheActionOfAClickIsTheNearestHint) {
    QWidget window;
    QWidget* box = new QWidget(&window);
    box->setToolTip(QStringLiteral("Выбрать аудио файл"));
    QWidget* inner = new QWidget(box);
    QPushButton* own = new QPushButton(box);
    own->setToolTip(QStringLiteral("Громкость"));
    QWidget* bare = new QWidget(&window);
    QObject timer;
    EXPECT_EQ(UserActionName(inner), QStringLiteral("Выбрать аудио файл"));
    EXPECT_EQ(UserActionName(own), QStringLiteral("Громкость"));
    EXPECT_EQ(UserActionName(bare), QString());
    EXPECT_EQ(UserActionName(&timer), QString());
    EXPECT_EQ(UserActionName(nullptr), QString());
}

}  // namespace

namespace {

TEST(ApplicationTest, QtSpeaksRussian) {
    ASSERT_TRUE(InstallRussianTranslations());
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
    // what Qt's own catalogue lacks: the file dialog's name for a folder
    QFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(QDir::tempPath())), QStringLiteral("Папка"));
    // installing twice keeps one translator
    EXPECT_TRUE(InstallRussianTranslations());
}

TEST(ApplicationTest, EscapedStorageErrorGivesTheSystemReasonInRussian) {
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    EXPECT_FALSE(RunGuarded([&]() -> bool {
        TextFile::ReadLines(dir.filePath("нет.d"));
        return true;
    }));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains("нет.d"));
    // the system's reason, on its own line, in Russian (Qt's own words or the program's)
    const QString reason = dialogs.Messages[0].section('\n', -1);
    EXPECT_NE(reason, dialogs.Messages[0]);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reason.contains(QRegularExpression("[A-Za-z]"))) << reason.toStdString();
}

}  // namespace

namespace {

// A lab's shared folder that is not there (the share not mounted) is said at
// start, naming it and where it was chosen, and nothing is created.
TEST(ApplicationTest, AnUnreachableChosenRootIsSaidAndNothingIsWritten) {
    ScopedDialogs dialogs;
    QTemporaryDir tmp;
    const QString missing = tmp.path() + QStringLiteral("/share/lektavia");
    EXPECT_FALSE(
        StorageRootReachable({missing, QStringLiteral("переменная окружения LEKTAVIA_ROOT")}));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    const QString m = dialogs.Messages[0];
    EXPECT_TRUE(m.startsWith(QStringLiteral("Папка данных программы недоступна: ") + missing))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Папку задает переменная окружения LEKTAVIA_ROOT.")))
        << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("Программа будет закрыта."))) << m.toStdString();
    EXPECT_EQ(dialogs.Errors, QStringList{m});  // an error that ends the program
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/share")));

    EXPECT_TRUE(StorageRootReachable({tmp.path(), QStringLiteral("параметр запуска --root")}));
    EXPECT_TRUE(StorageRootReachable({}));
    EXPECT_EQ(dialogs.Messages.size(), 1);
}

// The program itself takes the root of its start option over the
// environment's: its start-up sweep clears an old leftover there and nowhere
// else.
TEST(ApplicationTest, TheProgramKeepsItsDataInTheChosenRoot) {
    QTemporaryDir tmp;
    const QString chosen = tmp.path() + QStringLiteral("/общая папка");
    const QString other = tmp.path() + QStringLiteral("/env");
    for (const QString& root : {chosen, other}) {
        ASSERT_TRUE(QDir().mkpath(root));
        QFile f(root + QStringLiteral("/teachers.AbCdEf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LEKTAVIA_EXIT_WHEN_STARTED"), QStringLiteral("1"));
    env.insert(QStringLiteral("LEKTAVIA_ROOT"), other);
    env.insert(QStringLiteral("HOME"), tmp.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LEKTAVIA_EXE), {QStringLiteral("--root"), chosen});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(chosen + QStringLiteral("/teachers.AbCdEf")));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/teachers.AbCdEf")));
}

}  // namespace
