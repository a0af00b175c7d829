// The stages cleared by their stored input runs through the simulator, and
// golden traces of two of them.
#include <cstdio>

#include "replay_fixture.h"
#include "tindra_sim.h"

namespace {

using StagesTest = WorldTest;

TEST_F(StagesTest, EachStoredRunClearsItsStage) {
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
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

// Any change in the rules shows here first: the world's state at even steps
// of a stored run, and where it clears. Stage 1 is a walk and a ladder; stage
// 21 is rope swings from mid-air anchors timed around wall saws.
TEST_F(StagesTest, StoredRunsFollowTheirGoldenTraces) {
    struct Case {
        int stage;
        const char* run;
        int hashEvery, frame, clockTenths;
        std::vector<std::uint64_t> golden;
    };
    const Case cases[] = {
        {1,
         "stage01.run",
         60,
         551,
         1709,
         {0x1c78da3ac552352dull, 0x6e3bbb58d1898ed0ull, 0x45158931a1627d71ull, 0x65279e038e650469ull,
          0x43000fc01bb14f80ull, 0x4d7d0fcf339c1901ull, 0x6294fc574c7e5a3eull, 0x01aac9dd039548a0ull,
          0x6101cfbc231a118aull}},
        {21,
         "stage21.run",
         120,
         1781,
         1504,
         {0xc23eacfef60ba3c3ull, 0xb9450fb3b52f7e08ull, 0xf45f13ded2ff58b5ull, 0x9ee8a038d9709e7full,
          0xbd140bb799d5e159ull, 0x08fb22df72538d70ull, 0x9ba1a78e7849974aull, 0x2e66ab417d5b648cull,
          0x69ab8dedbdb69426ull, 0xda4bfed098591667ull, 0x72100dfb936c1d0eull, 0x90fabdae6afec806ull,
          0x243049a94f8cf5b4ull, 0xa72da0e8034ae0f5ull}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        tindra_sim::Options options;
        options.stage = c.stage;
        options.hashEvery = c.hashEvery;
        const tindra_sim::Result r = tindra_sim::Simulate(options, LoadRun(c.run));
        EXPECT_EQ(r.outcome, tindra_sim::Outcome::Cleared);
        EXPECT_EQ(r.frame, c.frame);
        EXPECT_EQ(r.seconds * 10 + r.tenths, c.clockTenths);
        EXPECT_EQ(r.hashes, c.golden);
    }
}

}  // namespace
