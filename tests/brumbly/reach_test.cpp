// Every round can be gone through: a search under the real ball physics
// (tools/brumbly_map), loose balls rolling, finds a string of maze turns that
// takes the hero past every target from the start, fits the round's time
// with room to spare, and does it again when played from a fresh start.
#include "reach.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "stage.h"
#include "world_fixture.h"

namespace {

class ReachTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetWorld(); }
};

TEST_P(ReachTest, EveryTargetIsReachedFromTheStart) {
    const int round = GetParam();
    const TourResult tour = PlanTour(round);
    const std::vector<Vec3> targets = TargetPositions();
    ASSERT_EQ(tour.targets, static_cast<int>(targets.size()));
    for (int t = 0; t < tour.targets; ++t)
        EXPECT_TRUE(tour.touched[t]) << "round " << round << ": target at column "
                                     << static_cast<int>(targets[t].x) / 32 << ", row "
                                     << static_cast<int>(targets[t].y) / 32 << " not reached";
    // 120 s of play; the way found leaves at least 20 s over.
    EXPECT_LE(tour.frames, 100 * 60) << "round " << round;
    // The way is a plain string of inputs: played again from the round's
    // start, it takes the hero past every target again.
    const ReplayResult replay = ReplayTour(round, tour.moves);
    EXPECT_EQ(replay.lostAtFrame, -1) << "round " << round;
    EXPECT_EQ(replay.touched, tour.touched) << "round " << round;
    std::printf("round %d: %d targets in %.1f s, %zu moves\n", round, tour.targets, tour.frames / 60.0,
                tour.moves.size());
}

INSTANTIATE_TEST_SUITE_P(Rounds, ReachTest, ::testing::Range(1, 25),
                         [](const auto& info) { return "Round" + std::to_string(info.param); });

}  // namespace
