#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/Application.h"
#include "ScriptedDialogs.h"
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
    EXPECT_EQ(dialogs.Messages[1], "boom");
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
