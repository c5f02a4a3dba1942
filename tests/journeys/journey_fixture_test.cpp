// The journeys' own tools: the mail reader stays on this machine and the second Corvane starts,
// answers and is driven through its widgets.
#include "journeys/support/journey_test.h"
#include "journeys/support/mail_reader.h"
#include "journeys/support/second_corvane.h"

#include <QDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using JourneyFixture = testing::JourneyTest;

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
    EXPECT_NE(other.home(), QDir::homePath());
    ASSERT_TRUE(other.waitFor(QStringLiteral("loginEmail"))) << other.log().toStdString();
    EXPECT_TRUE(other.type(QStringLiteral("loginEmail"), QStringLiteral("nobody@example.com")));
    EXPECT_EQ(other.text(QStringLiteral("loginEmail")), QStringLiteral("nobody@example.com"));
    EXPECT_FALSE(other.click(QStringLiteral("no such button")));
    EXPECT_EQ(other.quit(), 0) << other.log().toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
