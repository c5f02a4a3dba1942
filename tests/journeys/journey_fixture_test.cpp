// The journeys' own tools: the mail reader stays on this machine and the second Corvane starts,
// answers and is driven through its widgets.
#include "journeys/support/journey_test.h"
#include "journeys/support/mail_reader.h"
#include "journeys/support/second_corvane.h"
#include "support/contrast_walk.h"

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using JourneyFixture = testing::JourneyTest;

// Checks the tools by their results: a link to another host comes back unvisited, with status 0,
// no hops and the address in stoppedAt, while one on this machine is fetched and leaves stoppedAt
// empty.
TEST_F(JourneyFixture, aMailReaderStaysOnThisMachineAndASecondCorvaneIsDrivenThroughItsSignInPage) {
    const testing::FollowedLink away = testing::followLink(QStringLiteral("https://mail.example.com/track?u=1"));
    EXPECT_EQ(away.status, 0);
    EXPECT_TRUE(away.hops.isEmpty());
    EXPECT_EQ(away.stoppedAt, QStringLiteral("https://mail.example.com/track?u=1"));

    const testing::FollowedLink health = testing::followLink(testing::BackendEnvironment::get().url + QStringLiteral("/health"));
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.stoppedAt, QString());

    testing::SecondCorvane other;
    ASSERT_TRUE(other.running()) << other.log().toStdString();
    // A home of its own keeps the second Corvane's files apart from those of the user running the
    // tests.
    EXPECT_NE(other.home(), QDir::homePath());
    ASSERT_TRUE(other.waitFor(QStringLiteral("loginEmail"))) << other.log().toStdString();
    EXPECT_TRUE(other.type(QStringLiteral("loginEmail"), QStringLiteral("nobody@example.com")));
    EXPECT_EQ(other.text(QStringLiteral("loginEmail")), QStringLiteral("nobody@example.com"));
    // An unknown name makes click return false and does not fail the test by itself, so callers
    // have to check the result.
    EXPECT_FALSE(other.click(QStringLiteral("no such button")));
    EXPECT_EQ(other.quit(), 0) << other.log().toStdString();
}

TEST_F(JourneyFixture, anUnreadableTextInASecondCorvaneFailsTheTestThatStartedItNamingTheTextAndItsPicture) {
    if (!testing::contrastWalkInstalled()) {
        GTEST_SKIP() << "the contrast walk is off in this run";
    }
    ::testing::TestPartResultArray failures;
    bool shown = false;
    int exitCode = -1;
    {
        // Collects failures instead of reporting them. Declared before the second Corvane, it is
        // still in place when that one is destroyed. The results are checked after the block,
        // since an EXPECT inside it would land in the collected list.
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        testing::SecondCorvane other;
        // Mid grey on a grey a step darker: about 1.25:1. The dialog is read as it closes at the end.
        shown = other.showSampleText(QStringLiteral("Faint words"), QStringLiteral("#8a8a8a"),
                                     QStringLiteral("#7a7a7a"));
        exitCode = other.quit();
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_THAT(message, ::testing::HasSubstr(
                             "in the second Corvane: unreadable text in QDialog \"sampleTextDialog\""));
    // Pins the ratio's leading digit only, so small differences in rendering do not matter.
    EXPECT_THAT(message, ::testing::HasSubstr("\"Faint words\" 1."));
    // The picture's path follows "its window: ", which is 12 characters long. chopped(1) drops the
    // one character after the path.
    const std::string picture = message.substr(message.rfind("its window: ") + 12);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(picture).chopped(1))) << message;
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
