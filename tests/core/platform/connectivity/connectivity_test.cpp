// The network route check that saves use: an answer within 3 s, reused for 2 s, a route assumed
// when the check itself fails or stalls.
#include "core/async/run_to_completion.h"
#include "core/platform/connectivity/connectivity.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace std::chrono_literals;

namespace {
namespace CORVANE_UNIT_ID {

// The 5 s allowed here is longer than the 3 s after which the probe gives up by itself, so a
// result comes from the probe and not from this limit.
bool ask(NetworkRouteProbe& probe, bool force = false) {
    return async::runToCompletion(probe.hasNetworkRoute(force), 5s);
}

TEST(NetworkRouteProbeTest, anAnswerIsReusedForTwoSecondsUnlessForced) {
    corvane::testing::FakeClock clock;
    FakeConnectivity connectivity;
    NetworkRouteProbe probe(connectivity);

    connectivity.setKinds({ConnectionKind::None});
    EXPECT_FALSE(ask(probe));
    connectivity.setKinds({ConnectionKind::Ethernet});
    // At 1900 ms the held answer is still inside its two seconds, so the old false comes back
    // although Ethernet is now present, and the count stays at 1. Forcing skips the held answer
    // and raises it to 2.
    clock.advance(1900ms);
    EXPECT_FALSE(ask(probe));
    EXPECT_EQ(connectivity.checks(), 1);
    EXPECT_TRUE(ask(probe, true));
    EXPECT_EQ(connectivity.checks(), 2);

    connectivity.setKinds({ConnectionKind::None, ConnectionKind::Vpn});
    // The forced answer is now exactly 2000 ms old, which already counts as expired. It was true
    // as well, so only the count of 3 shows that a new check ran.
    clock.advance(2000ms);
    EXPECT_TRUE(ask(probe)) << "any kind other than none is a route";
    EXPECT_EQ(connectivity.checks(), 3);
}

TEST(NetworkRouteProbeTest, aFailingCheckAssumesARouteAndHoldsNothing) {
    corvane::testing::FakeClock clock;
    FakeConnectivity connectivity;
    NetworkRouteProbe probe(connectivity);

    connectivity.setKinds({ConnectionKind::None});
    // The kinds stay at None, so a true answer can only come from the failure itself.
    connectivity.setFailing(true);
    EXPECT_TRUE(ask(probe));
    connectivity.setFailing(false);
    // The clock has not moved since the failure; had the assumed true been held, it would be
    // returned here.
    EXPECT_FALSE(ask(probe)) << "the failed check left no answer to reuse";
    EXPECT_EQ(connectivity.checks(), 2);
}

TEST(NetworkRouteProbeTest, aStalledCheckIsGivenUpAfterThreeSeconds) {
    corvane::testing::FakeClock clock;
    FakeConnectivity connectivity;
    NetworkRouteProbe probe(connectivity);
    connectivity.setKinds({ConnectionKind::None});
    connectivity.setStalled(true);

    auto answer = probe.hasNetworkRoute();
    // The question is asked before the clock moves, and the two steps bring the wait to exactly
    // 3000 ms.
    clock.advance(2999ms);
    clock.advance(1ms);
    EXPECT_TRUE(async::runToCompletion(std::move(answer), 1s));

    connectivity.setStalled(false);
    EXPECT_FALSE(ask(probe)) << "nothing was held after the stalled check";
}

} // namespace CORVANE_UNIT_ID
} // namespace
