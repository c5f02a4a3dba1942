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
    bool running = false;
    ReturnReplay replay{reachability, {[this]() { ++passes; }, [this]() { return waiting; }, [this]() { return running; }}};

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

TEST(ReturnReplay, aPassStillRunningSpendsNoRetryAndTheWritesItLeftWaitingAreTriedAgainOnceItEnds) {
    Replays replays;
    replays.reachability->noteAnswered();
    ASSERT_EQ(replays.passes, 1);
    // The pass meets slow answers for longer than all the retries would last.
    replays.running = true;
    replays.clock.advance(40s);
    EXPECT_EQ(replays.passes, 1) << "no start while the pass runs";
    // It ends with the write still waiting (its request timed out): tried again within seconds.
    replays.running = false;
    replays.clock.advance(2s);
    EXPECT_EQ(replays.passes, 2);
    replays.clock.advance(2s);
    EXPECT_EQ(replays.passes, 3);
    // Lost again while a pass runs: no more starts, and none once the pass ends.
    replays.running = true;
    replays.reachability->noteNoRoute();
    replays.clock.advance(10s);
    replays.running = false;
    replays.clock.advance(30s);
    EXPECT_EQ(replays.passes, 3);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
