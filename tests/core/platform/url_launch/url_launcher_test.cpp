/*
 * Sends addresses through openExternalUrl with a recording launcher installed, which shows both
 * the result passed back and which addresses reached the launcher at all.
 */
#include "core/platform/url_launch/url_launcher.h"

#include "core/async/run_to_completion.h"
#include "support/platform/recording_url_launcher.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::RecordingUrlLauncher;

TEST(OpenExternalUrl, opensValidAddressesAndRefusesOthersBeforeOpeningAnything) {
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    setUrlLauncher(launcher);
    EXPECT_TRUE(async::runToCompletion(openExternalUrl(QStringLiteral("https://example.com/training?x=1"))));
    // A launcher that answers false makes the call return false; an exception is kept for invalid
    // addresses.
    launcher->answer = false;
    EXPECT_FALSE(async::runToCompletion(openExternalUrl(QStringLiteral("mailto:site@example.com"))));
    // Empty, blank, without a scheme, and with a space in the host: each must throw and leave the
    // recorded list at the two valid addresses.
    for (const QString& bad : {QString(), QStringLiteral("   "), QStringLiteral("not an address"), QStringLiteral("http://exa mple.com")}) {
        EXPECT_THROW(async::runToCompletion(openExternalUrl(bad)), InvalidUrlError) << bad.toStdString();
    }
    EXPECT_EQ(launcher->opened,
              (QList<QUrl>{QUrl(QStringLiteral("https://example.com/training?x=1")), QUrl(QStringLiteral("mailto:site@example.com"))}));
    // The launcher is shared by all callers, so the recorder is taken out again.
    setUrlLauncher(nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
