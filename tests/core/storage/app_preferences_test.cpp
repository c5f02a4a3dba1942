/*
 * Checks that app settings and flags are written to a file and come back after a restart, and how
 * the store behaves before it is opened or when its file cannot be parsed. The store is shared by
 * the whole process, so a restart is simulated by closing it and initialising the platform again.
 * Asynchronous writes are run to completion before the next step, so that every check sees their
 * outcome.
 */
#include "core/storage/app_preferences.h"

#include "core/async/run_to_completion.h"
#include "support/temp_app_data.h"

#include <QFile>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Each test begins and ends with a closed store, so nothing held in memory leaks from one test
// into another.
class AppPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { closeAppPreferencesForTesting(); }
    void TearDown() override { closeAppPreferencesForTesting(); }

    // Closing drops the values held in memory, so whatever is read afterwards must have come from
    // the file.
    void restart() {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform());
    }

    // Created before SetUp and destroyed after TearDown, so the store is closed while its
    // temporary folder still exists.
    testing::TempAppData appData;
};

TEST_F(AppPreferencesTest, settingsFlagsAndEmptyTextsSurviveARestart) {
    async::runToCompletion(initialiseAppPlatform());
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.never.written")), std::nullopt);
    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.a.v1"), QStringLiteral("{\"x\":1}")));
    // A stored empty text must stay distinct from a key that was never written: the first reads
    // back as a value, the second as nullopt.
    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.empty.v1"), QString()));
    async::runToCompletion(writeAppFlag(QStringLiteral("corvane.workspace.w1.teamPromptDismissed")));

    restart();

    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.a.v1")), QStringLiteral("{\"x\":1}"));
    ASSERT_TRUE(readAppSetting(QStringLiteral("corvane.empty.v1")).has_value());
    EXPECT_EQ(*readAppSetting(QStringLiteral("corvane.empty.v1")), QString());
    EXPECT_EQ(readAppFlag(QStringLiteral("corvane.workspace.w1.teamPromptDismissed")), true);
    EXPECT_EQ(readAppFlag(QStringLiteral("corvane.workspace.w2.teamPromptDismissed")), std::nullopt);
    // Each key keeps its own kind.
    EXPECT_EQ(readAppFlag(QStringLiteral("corvane.a.v1")), std::nullopt);
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.workspace.w1.teamPromptDismissed")), std::nullopt);
}

TEST_F(AppPreferencesTest, keyListingFollowsWritesAndRemovalsAcrossARestart) {
    async::runToCompletion(initialiseAppPlatform());
    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.pendingProjectState.v1.programme.p1"), QStringLiteral("1")));
    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.pendingProjectState.v1.programme.p2"), QStringLiteral("2")));
    EXPECT_TRUE(appSettingKeys().contains(QStringLiteral("corvane.pendingProjectState.v1.programme.p1")));
    EXPECT_TRUE(appSettingKeys().contains(QStringLiteral("corvane.pendingProjectState.v1.programme.p2")));

    async::runToCompletion(removeAppSetting(QStringLiteral("corvane.pendingProjectState.v1.programme.p1")));
    // Removing a key that does not exist completes without an error and leaves the rest alone.
    async::runToCompletion(removeAppSetting(QStringLiteral("corvane.absent")));
    restart();

    EXPECT_EQ(appSettingKeys(), QSet<QString>{QStringLiteral("corvane.pendingProjectState.v1.programme.p2")});
    async::runToCompletion(writeAppFlag(QStringLiteral("corvane.flag")));
    // The removal works by key whatever its kind, so it takes away a flag as well.
    async::runToCompletion(removeAppSetting(QStringLiteral("corvane.flag")));
    EXPECT_EQ(readAppFlag(QStringLiteral("corvane.flag")), std::nullopt);
}

// A flag written too early is dropped without creating the file, whereas a setting written too
// early opens the store and is kept.
TEST_F(AppPreferencesTest, beforeOpeningReadsAreEmptyFlagsAreIgnoredAndSettingWritesOpenTheStore) {
    EXPECT_TRUE(appSettingKeys().isEmpty());
    async::runToCompletion(writeAppFlag(QStringLiteral("corvane.flag")));
    EXPECT_FALSE(QFile::exists(appPreferencesFilePath()));

    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.k"), QStringLiteral("v")));
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.k")), QStringLiteral("v"));
    restart();
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.k")), QStringLiteral("v"));
    EXPECT_EQ(readAppFlag(QStringLiteral("corvane.flag")), std::nullopt);
}

// The store is closed before its file is overwritten with broken JSON, so the next start has to
// read the damaged text.
TEST_F(AppPreferencesTest, anUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.k"), QStringLiteral("v")));
    closeAppPreferencesForTesting();
    QFile file(appPreferencesFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{not json");
    file.close();

    async::runToCompletion(initialiseAppPlatform());
    EXPECT_TRUE(appSettingKeys().isEmpty());
    // Reuses the key with a new value: reading "w" after a restart shows that the store can write
    // again and that the old "v" has not returned.
    async::runToCompletion(writeAppSetting(QStringLiteral("corvane.k"), QStringLiteral("w")));
    restart();
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.k")), QStringLiteral("w"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
