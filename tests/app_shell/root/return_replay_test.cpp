#include "app_shell/root/return_replay.h"

#include "core/backend/backend_reachability.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;

struct Replays {
    testing::FakeClock clock;
    std::shared_ptr<backend::BackendReachability> reachability = std::make_shared<backend::BackendReachability>();
    int passes = 0;
    bool waiting = true;
    ReturnReplay replay{reachability, {[this]() { ++passes; }, [this]() { return waiting; }}};

    Replays() { reachability->noteNoRoute(); }
};

TEST(ReturnReplay, aPassThatLeavesTheWritesWaitingAfterTheBackendReturnsIsStartedAgainEveryTwoSecondsForAboutTwentySeconds) {
    Replays replays;
    replays.reachability->noteAnswered();
    EXPECT_EQ(replays.passes, 1);
    replays.clock.advance(2s);
    EXPECT_EQ(replays.passes, 2);
    replays.clock.advance(18s);
    EXPECT_EQ(replays.passes, 1 + ReturnReplay::kRetries);
    replays.clock.advance(60s);
    EXPECT_EQ(replays.passes, 1 + ReturnReplay::kRetries);
}

TEST(ReturnReplay, onceNothingWaitsOrTheBackendIsLostAgainNoFurtherPassStarts) {
    {
        Replays landed;
        landed.reachability->noteAnswered();
        landed.waiting = false;
        landed.clock.advance(30s);
        EXPECT_EQ(landed.passes, 1);
    }
    Replays lost;
    lost.reachability->noteAnswered();
    lost.reachability->noteNoRoute();
    lost.clock.advance(30s);
    EXPECT_EQ(lost.passes, 1);
    // Back once more: the count starts again.
    lost.reachability->noteAnswered();
    lost.clock.advance(4s);
    EXPECT_EQ(lost.passes, 4);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
