// The fourteen nights as the game sets them up, checked against what the
// nights are meant to hold: headers, clue counts, fixed edges on the board,
// the random draws of the board build, and, with a small solver, that every
// clue of every night can be solved by a loop the board allows.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "loop_plan.h"
#include "orvanne.h"
#include "platform/core.h"
#include "platform/headless.h"

namespace {

// Compares the game's night tables and the boards built from them with expected values written out
// here. Each test starts from reset game data; those that need a board go through BuildNightBoard,
// which works on globals, so the night and the random seed are set before it is called. The last
// test goes furthest: it takes the smallest rectangle from PlansFor, lays its border as chains on
// the board and lets TestLoop decide whether the clue counts as solved.
struct NightFacts {
    int night;
    int eggKind[3];
    int background, darkness;
    int fixedCount;
    int clueCells, clueSum;
};

// Night n sits at index n - 1 here, while kFixed and the game's own tables are indexed by n
// itself.
const NightFacts kFacts[LAST_NIGHT] = {
    {1, {0, 0, 0}, 0, 0, 0, 1, 4},    {2, {0, 0, 0}, 0, 0, 4, 4, 16},    {3, {0, 0, 0}, 0, 0, 8, 8, 18},
    {4, {0, 0, 0}, 0, 1, 8, 9, 24},   {5, {0, 0, 1}, 1, 0, 6, 10, 24},   {6, {1, 1, 1}, 1, 0, 24, 6, 12},
    {7, {0, 0, 4}, 1, 0, 16, 8, 16},  {8, {4, 4, 4}, 1, 0, 0, 10, 24},   {9, {2, 2, 2}, 1, 0, 2, 12, 26},
    {10, {0, 1, 2}, 2, 0, 7, 24, 42}, {11, {0, 1, 2}, 2, 0, 0, 12, 60},  {12, {0, 1, 2}, 2, 1, 9, 10, 25},
    {13, {0, 1, 2}, 2, 0, 18, 5, 8},  {14, {0, 4, 2}, 2, 0, 16, 16, 40},
};

// The fixed edges of each night in doubled board coordinates.
// clang-format off
const std::vector<std::pair<int, int>> kFixed[LAST_NIGHT + 1] = {
    {},
    {},
    {{8, 5}, {7, 6}, {9, 6}, {8, 7}},
    {{7, 0}, {9, 0}, {0, 5}, {16, 5}, {0, 7}, {16, 7}, {7, 12}, {9, 12}},
    {{9, 0}, {8, 1}, {10, 1}, {9, 2}, {5, 6}, {4, 7}, {6, 7}, {5, 8}},
    {{3, 0}, {7, 0}, {11, 0}, {5, 12}, {9, 12}, {13, 12}},
    {{3, 2},  {5, 2},  {11, 2}, {13, 2}, {2, 3},  {6, 3},  {10, 3}, {14, 3}, {3, 4},  {5, 4},  {11, 4}, {13, 4},
     {3, 8},  {5, 8},  {11, 8}, {13, 8}, {2, 9},  {6, 9},  {10, 9}, {14, 9}, {3, 10}, {5, 10}, {11, 10}, {13, 10}},
    {{1, 0}, {3, 0}, {13, 0}, {15, 0}, {0, 1}, {16, 1}, {0, 3}, {16, 3},
     {0, 9}, {16, 9}, {0, 11}, {16, 11}, {1, 12}, {3, 12}, {13, 12}, {15, 12}},
    {},
    {{1, 6}, {15, 6}},
    {{8, 3}, {3, 4}, {13, 4}, {5, 6}, {11, 6}, {4, 7}, {8, 9}},
    {},
    {{6, 3}, {9, 4}, {15, 4}, {8, 5}, {3, 6}, {13, 6}, {6, 9}, {3, 10}, {9, 10}},
    {{10, 1}, {12, 1}, {10, 3}, {12, 3}, {5, 4}, {7, 4}, {9, 4}, {4, 5}, {12, 5},
     {4, 7}, {12, 7}, {7, 8}, {9, 8}, {11, 8}, {4, 9}, {6, 9}, {4, 11}, {6, 11}},
    {{5, 2}, {7, 2}, {9, 2}, {11, 2}, {4, 3}, {12, 3}, {4, 5}, {12, 5},
     {4, 7}, {12, 7}, {4, 9}, {12, 9}, {5, 10}, {7, 10}, {9, 10}, {11, 10}},
};
// clang-format on

class Nights : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        InitGameData();
    }

    // The board of night n as BuildNightBoard leaves it for seed 1.
    static void Build(int n) {
        // BuildNightBoard takes no argument and reads the night from g_Night; the fixed seed makes
        // its random edges repeatable.
        g_Night = n;
        plat::srand(1);
        BuildNightBoard();
    }
};

TEST_F(Nights, HeadersAndCluesAreTheNightsOwn) {
    for (const NightFacts& f : kFacts) {
        SCOPED_TRACE(f.night);
        const NightHeader& h = g_NightHeaders[f.night];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(h.eggKind[k], f.eggKind[k]);
        EXPECT_EQ(h.background, f.background);
        EXPECT_EQ(h.darkness, f.darkness);
        int cells = 0, sum = 0;
        for (int v : g_NightClues[f.night]) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 5);
            // Counts the cells that hold a clue. Together with the sum this pins night 11
            // completely: 12 cells adding up to 60, none above 5, must all be 5.
            cells += v != 0;
            sum += v;
        }
        EXPECT_EQ(cells, f.clueCells);
        EXPECT_EQ(sum, f.clueSum);
    }
}

TEST_F(Nights, FixedEdgesLieOnTheBoardWhereTheNightPutsThem) {
    for (int n = 1; n <= LAST_NIGHT; ++n) {
        SCOPED_TRACE(n);
        const std::set<std::pair<int, int>> expected(kFixed[n].begin(), kFixed[n].end());
        // The set merges equal pairs, so an edge listed twice in kFixed would fail here.
        EXPECT_EQ(static_cast<int>(expected.size()), kFacts[n - 1].fixedCount);
        // Even rows hold horizontal edges, eight across against nine vertical ones in odd rows, so
        // their ninth entry has no edge on the board and must be 0.
        for (int y = 0; y < FIXED_ROWS; y += 2) EXPECT_EQ(g_NightFixedEdges[n][y][8], 0) << "row " << y;
        Build(n);
        int fixed = 0;
        for (int x = 0; x < BOARD_W; ++x)
            for (int y = 0; y < BOARD_H; ++y) {
                const int v = g_Board[x][y];
                // Equal parity means a node (both even) or a cell (both odd); an edge has exactly
                // one odd coordinate.
                if (x % 2 == y % 2) {
                    EXPECT_EQ(v, 0) << x << "," << y;  // nodes and cells hold nothing
                    continue;
                }
                // Checks both directions: a listed edge must be fixed, and an unlisted one must
                // not be.
                EXPECT_EQ(v == EDGE_FIXED, expected.count({x, y}) == 1) << x << "," << y;
                EXPECT_TRUE(v == EDGE_FIXED || v == EDGE_UNLIT || v == EDGE_LIT) << x << "," << y;
                fixed += v == EDGE_FIXED;
            }
        EXPECT_EQ(fixed, kFacts[n - 1].fixedCount);
    }
}

TEST_F(Nights, TheBuildDrawsOneValuePerFreeEdgeAndStartsTheNightAfresh) {
    struct Case {
        int night, draws;
    };
    // The board has 8 * 7 horizontal and 9 * 6 vertical edges, 110 in all. Fixed edges draw
    // nothing, so night 6 with 24 of them draws 86 and night 3 with 8 draws 102.
    for (const Case& c : {Case{1, 110}, Case{8, 110}, Case{11, 110}, Case{6, 86}, Case{3, 102}}) {
        SCOPED_TRACE(c.night);
        plat::srand(5);
        for (int i = 0; i < c.draws; ++i) plat::rand();
        // The value that follows exactly c.draws draws. After reseeding, the build must leave the
        // generator at this same point; one draw more or fewer would shift it.
        const int next = plat::rand();
        // Leftovers from an earlier night, put in so that the checks below can tell what the build
        // clears from what it leaves alone.
        g_Objects[3].kind = OBJ_CHASER;
        g_Popups[2].state = 1;
        g_Sparks[4].state = 3;
        g_LoopScore = 70;
        g_LinkCount = 3;
        g_Night = c.night;
        plat::srand(5);
        BuildNightBoard();
        EXPECT_EQ(plat::rand(), next);
        EXPECT_EQ(g_PlayerX, 8);
        EXPECT_EQ(g_PlayerY, 6);
        EXPECT_EQ(g_PlayerDir, DIR_NONE);
        EXPECT_EQ(g_TimeLeft, 20000);
        EXPECT_EQ(g_Objects[3].kind, OBJ_NONE);
        EXPECT_EQ(g_Popups[2].state, 0);
        EXPECT_EQ(g_LoopScore, 0);
        EXPECT_EQ(g_Sparks[4].state, 3);  // sparks carry over
        EXPECT_EQ(g_LinkCount, 3);        // and so does the link count
    }
}

TEST_F(Nights, EveryClueOfEveryNightCanBeSolvedByALoop) {
    for (int n = 1; n <= LAST_NIGHT; ++n) {
        for (int c = 0; c < CELL_COLUMNS; ++c)
            for (int r = 0; r < CELL_ROWS; ++r) {
                const int clue = g_NightClues[n][r * CELL_COLUMNS + c];
                if (clue == 0) continue;
                SCOPED_TRACE(testing::Message() << "night " << n << " cell " << c << "," << r << " clue " << clue);
                // Rebuilt for each clue, because the previous round overwrote the free edges, and
                // PlansFor needs this night's fixed edges in g_Board.
                Build(n);
                const auto plans = PlansFor(c, r, clue);
                // Must stop the test on failure, since plans.front() below needs at least one
                // plan.
                ASSERT_FALSE(plans.empty());
                // Close the smallest loop on the real board and let the game judge it.
                for (int x = 0; x < BOARD_W; ++x)
                    for (int y = 0; y < BOARD_H; ++y)
                        if (x % 2 != y % 2 && g_Board[x][y] != EDGE_FIXED) g_Board[x][y] = EDGE_UNLIT;
                const auto edges = PlanEdges(plans.front());
                for (const auto& e : edges) g_Board[e.first][e.second] = EDGE_CHAIN;
                g_Night = n;
                // TestLoop marks solved clues in g_Clues, so the night's clues are loaded before
                // it runs.
                LoadNightClues();
                const auto last = edges.front();
                // Rounds the odd coordinate up, which puts the star on the node at the edge's far
                // end: edge (7, 4) gives node (8, 4).
                g_PlayerX = last.first + (last.first % 2);
                g_PlayerY = last.second + (last.second % 2);
                // The previous round left the scene at SCENE_CAPTURE; without this the check below
                // could pass with no loop found.
                g_FrameNo = SCENE_PLAY;
                TestLoop(last.first, last.second);
                EXPECT_EQ(g_FrameNo, SCENE_CAPTURE);
                // A solved clue is marked by adding 10, so a 4 reads 14.
                EXPECT_EQ(g_Clues[CellIndex(c, r)], clue + 10);
            }
    }
}

}  // namespace
