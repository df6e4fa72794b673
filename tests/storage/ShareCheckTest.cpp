// The check of what a storage root's file system gives the programs sharing
// it.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "storage/ShareCheck.h"
#include "storage/StorageError.h"

namespace {

// A local folder gives everything, and the probe leaves nothing behind.
TEST(ShareCheckTest, ALocalFolderGivesEverythingAndKeepsNoProbeFile) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const TShareRules r = ProbeShareRules(tmp.path());
    EXPECT_TRUE(r.ExclusiveCreate);
    EXPECT_TRUE(r.RemoveClosed);
    EXPECT_TRUE(r.ReplaceByRename);
    EXPECT_TRUE(r.Link || r.RenameNoReplace);
    EXPECT_TRUE(r.NotExclusiveClient.isEmpty());
    EXPECT_TRUE(MissingForSharing(r).isEmpty());
    EXPECT_NO_THROW(CheckShareRules(tmp.path()));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ShareCheckTest, AFolderThatCannotBeWrittenIsNamed) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString missing = tmp.path() + QStringLiteral("/нет");
    try {
        ProbeShareRules(missing);
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.FileName(), missing);
    }
}

// What each file system lacks, and what it can do without: an SMB server's
// missing links and rename that never replaces are made up for by the
// exclusive create and the replace; a client whose exclusive create holds on
// one computer only is named.
TEST(ShareCheckTest, WhatIsMissingForSharing) {
    struct Case {
        const char* name;
        TShareRules rules;
        QStringList missing;  // a word of each phrase
    };
    const QString client = QStringLiteral("smbnetfs");
    const Case cases[] = {
        {"local", {true, true, true, true, true, {}}, {}},
        {"smb", {true, true, true, false, false, {}}, {}},
        {"nfs without links", {true, true, true, false, true, {}}, {}},
        {"smbnetfs", {false, true, true, false, false, client}, {QStringLiteral("smbnetfs"), QStringLiteral("переименовывать")}},
        {"no exclusive create", {false, true, true, true, false, {}}, {QStringLiteral("отказывать")}},
        {"open files only", {true, false, false, false, false, {}},
         {QStringLiteral("удалять"), QStringLiteral("заменять"), QStringLiteral("переименовывать")}},
    };
    for (const Case& c : cases) {
        const QStringList missing = MissingForSharing(c.rules);
        ASSERT_EQ(missing.size(), c.missing.size()) << c.name << ": " << missing.join("; ").toStdString();
        for (qsizetype i = 0; i < missing.size(); ++i)
            EXPECT_TRUE(missing[i].contains(c.missing[i])) << c.name << ": " << missing[i].toStdString();
    }
}

TEST(ShareCheckTest, TheFileSystemTypeComesFromTheMountTable) {
    EXPECT_EQ(FileSystemTypeOf(QStringLiteral("/proc/self")), QStringLiteral("proc"));
    EXPECT_EQ(FileSystemTypeOf(QStringLiteral("/no/such/folder")), QString());
}

}  // namespace
