// The stages cleared by their stored input runs through the simulator, and a
// golden trace of one of them.
#include <cstdio>

#include "replay_fixture.h"
#include "tindra_sim.h"

namespace {

using StagesTest = WorldTest;

TEST_F(StagesTest, EachStoredRunClearsItsStage) {
    const int stages[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                          15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30};
    for (int stage : stages) {
        char run[16];
        std::snprintf(run, sizeof run, "stage%02d.run", stage);
        SCOPED_TRACE(run);
        tindra_sim::Options options;
        options.stage = stage;
        const tindra_sim::Result r = tindra_sim::Simulate(options, LoadRun(run));
        EXPECT_EQ(r.outcome, tindra_sim::Outcome::Cleared) << r.cause;
        EXPECT_EQ(r.itemsLeft, 0);
        EXPECT_GE(r.seconds, 20);
        RecordProperty(std::string("stage") + std::to_string(stage) + "_clock",
                       std::to_string(r.seconds) + "." + std::to_string(r.tenths));
    }
}

// Any change in the rules shows here first: the world's state every 60 frames
// of stage 1's stored run, and where it clears.
TEST_F(StagesTest, StageOneFollowsItsGoldenTrace) {
    const std::vector<std::uint64_t> golden = {
        0x1c78da3ac552352dull, 0x6e3bbb58d1898ed0ull, 0x45158931a1627d71ull,
        0x65279e038e650469ull, 0x43000fc01bb14f80ull, 0x4d7d0fcf339c1901ull,
        0x6294fc574c7e5a3eull, 0x01aac9dd039548a0ull, 0x6101cfbc231a118aull,
    };
    tindra_sim::Options options;
    options.stage = 1;
    options.hashEvery = 60;
    const tindra_sim::Result r = tindra_sim::Simulate(options, LoadRun("stage01.run"));
    EXPECT_EQ(r.outcome, tindra_sim::Outcome::Cleared);
    EXPECT_EQ(r.frame, 551);
    EXPECT_EQ(r.seconds * 10 + r.tenths, 1709);
    EXPECT_EQ(r.hashes, golden);
}

}  // namespace
