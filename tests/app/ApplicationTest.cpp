#include <gtest/gtest.h>


#include "app/Application.h"
#include "ScriptedDialogs.h"
#include "storage/StorageError.h"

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
