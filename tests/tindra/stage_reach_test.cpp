// No soft-lock: every item of a stage can be taken from its start, and no
// place the heroine can get to leaves an item behind for good (a place with no
// way on to it and no way to a miss, which would start the stage anew). The
// search walks, jumps, climbs and throws the rope through the world's own
// rules, enemies left out; small stages of its own show that it catches a pit
// with no way out and an item walled in.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "reach.h"
#include "world_fixture.h"

namespace {

using StageReachTest = WorldTest;

// The search over all thirty stages takes many minutes in this build
// (`tindra_map --all --reach` runs it whole); here: stage 1, five stages whose
// first designs left items out of reach or behind for good (ladders and a
// spiked pit, the zigzag, the bouncing floors, the spike pits under hookless
// ceilings, the low hall), and the last tower.
TEST_F(StageReachTest, EveryItemCanBeTakenAndNoPlaceLeadsNowhere) {
    for (int stage : {1, 11, 12, 13, 15, 19, 29}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const tindra_sim::ReachMap map = tindra_sim::SearchReach(stage);
        EXPECT_FALSE(map.outOfBudget);
        EXPECT_EQ(map.UnreachedItems(), std::vector<int>{});
        EXPECT_EQ(map.StuckNodes(), std::vector<int>{});
    }
}

// Ten by nine cells, no hook anywhere: she starts on the left, a pit three
// cells deep and two wide lies between her and the item on the right (a
// running jump clears it).
struct PitStage {
    const char* rows[9];
    std::vector<int> unreached;
    bool stuckInPit;
};

TEST_F(StageReachTest, FindsAPitWithNoWayOutAndAnItemWalledIn) {
    const PitStage cases[] = {
        // A ladder up out of the pit: no dead end.
        {{"nnnnnnnnnn", "nnnnnnnnnn", "nnnnnnnnnn", "nnnnnnnnnn", "nnnnmnnn$n", "0000mn0000", "0000mn0000",
          "0000mn0000", "0000000000"},
         {},
         false},
        // No ladder: once she drops in, the item is out of reach for good.
        {{"nnnnnnnnnn", "nnnnnnnnnn", "nnnnnnnnnn", "nnnnnnnnnn", "nnnnnnnn$n", "0000nn0000", "0000nn0000",
          "0000nn0000", "0000000000"},
         {},
         true},
        // The ladder again, and a second item sealed in blocks over the floor.
        {{"nnnnnnnnnn", "nnnnnn000n", "nnnnnn0$0n", "nnnnnn000n", "nnnnmnnn$n", "0000mn0000", "0000mn0000",
          "0000mn0000", "0000000000"},
         {1},
         false},
    };
    for (const PitStage& c : cases) {
        SCOPED_TRACE(c.rows[4]);
        const StageData data = {10, 9, 96, 224, c.rows, nullptr, 0, nullptr, 0};
        tindra_sim::ReachOptions options;
        options.data = &data;
        const tindra_sim::ReachMap map = tindra_sim::SearchReach(1, options);
        ASSERT_FALSE(map.outOfBudget);
        EXPECT_EQ(map.UnreachedItems(), c.unreached);
        const std::vector<int> stuck = map.StuckNodes();
        EXPECT_EQ(!stuck.empty(), c.stuckInPit);
        for (int n : stuck) {
            const int col = static_cast<int>(std::floor(map.nodes[n].x / CELL_SIZE));
            const int row = static_cast<int>(std::floor(map.nodes[n].y / CELL_SIZE));
            EXPECT_TRUE((col == 4 || col == 5) && row >= 5 && row <= 7) << "stuck at " << col << ", " << row;
        }
    }
}

}  // namespace
