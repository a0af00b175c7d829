// The stage builder against segment sets worked out by hand, the fill and
// the spike teeth, masks, blocks and round 1.
#include "stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actor_pool.h"
#include "balls.h"
#include "game_state.h"
#include "world_fixture.h"

namespace {

constexpr int WALL = SEG_WALL, SPIKE = SEG_SPIKE, BREAK = SEG_BREAKABLE;

struct CellCase {
    const char* name;
    std::initializer_list<const char*> rows;
    int column, row;
    std::vector<LocalSegment> expected;
};

class StageTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
};

TEST_F(StageTest, SegmentsOfHandWorkedCells) {
    const CellCase cases[] = {
        {"lone wall: the octagon, rows 21-28",
         {"0"},
         1,
         0,
         {{13.5, 9.5, 9.5, 13.5, WALL},
          {19.5, 9.5, 13.5, 9.5, WALL},
          {23.5, 13.5, 19.5, 9.5, WALL},
          {23.5, 19.5, 23.5, 13.5, WALL},
          {19.5, 23.5, 23.5, 19.5, WALL},
          {13.5, 23.5, 19.5, 23.5, WALL},
          {9.5, 19.5, 13.5, 23.5, WALL},
          {9.5, 13.5, 9.5, 19.5, WALL}}},
        {"lone spike: the octagon grown by 8",
         {"*"},
         1,
         0,
         {{13.5, 1.5, 1.5, 13.5, SPIKE},
          {19.5, 1.5, 13.5, 1.5, SPIKE},
          {31.5, 13.5, 19.5, 1.5, SPIKE},
          {31.5, 19.5, 31.5, 13.5, SPIKE},
          {19.5, 31.5, 31.5, 19.5, SPIKE},
          {13.5, 31.5, 19.5, 31.5, SPIKE},
          {1.5, 19.5, 13.5, 31.5, SPIKE},
          {1.5, 13.5, 1.5, 19.5, SPIKE}}},
        {"middle of a row: bridges both ways, rows 7-10",
         {"000"},
         2,
         0,
         {{0, 23.5, 19.5, 23.5, WALL},
          {19.5, 9.5, 0, 9.5, WALL},
          {32, 9.5, 13.5, 9.5, WALL},
          {13.5, 23.5, 32, 23.5, WALL}}},
        {"west end of a row: rows 9, 10, 21, 27, 28",
         {"000"},
         1,
         0,
         {{32, 9.5, 13.5, 9.5, WALL},
          {13.5, 23.5, 32, 23.5, WALL},
          {13.5, 9.5, 9.5, 13.5, WALL},
          {9.5, 19.5, 13.5, 23.5, WALL},
          {9.5, 13.5, 9.5, 19.5, WALL}}},
        {"corner of an L: two walls make the SE bit",
         {"00", "0 "},
         1,
         0,
         {{32, 9.5, 13.5, 9.5, WALL}, {9.5, 13.5, 9.5, 32, WALL}, {13.5, 9.5, 9.5, 13.5, WALL}}},
        {"east arm of an L: its inner side is the diagonal, row 11",
         {"00", "0 "},
         2,
         0,
         {{19.5, 9.5, 0, 9.5, WALL},
          {11, 32, 23.5, 19.5, WALL},
          {23.5, 13.5, 19.5, 9.5, WALL},
          {23.5, 19.5, 23.5, 13.5, WALL}}},
        {"south arm of an L: row 6 meets the corner cell's cut",
         {"00", "0 "},
         1,
         1,
         {{9.5, 0, 9.5, 19.5, WALL},
          {19.5, 23.5, 32, 11, WALL},
          {13.5, 23.5, 19.5, 23.5, WALL},
          {9.5, 19.5, 13.5, 23.5, WALL}}},
        {"inside of an L: a corner cell with bit 1", {"00", "0 "}, 2, 1, {{0, 11, 11, 0, WALL}}},
        {"diagonal pair, lower cell: rows 1, 2, 24, 25, 26",
         {"0 ", " 0"},
         2,
         1,
         {{0, 10, 13.5, 23.5, WALL},
          {23.5, 13.5, 10, 0, WALL},
          {23.5, 19.5, 23.5, 13.5, WALL},
          {19.5, 23.5, 23.5, 19.5, WALL},
          {13.5, 23.5, 19.5, 23.5, WALL}}},
        {"diagonal pair, upper cell: rows 15, 16, 21, 22, 28",
         {"0 ", " 0"},
         1,
         0,
         {{32, 22, 19.5, 9.5, WALL},
          {9.5, 19.5, 22, 32, WALL},
          {13.5, 9.5, 9.5, 13.5, WALL},
          {19.5, 9.5, 13.5, 9.5, WALL},
          {9.5, 13.5, 9.5, 19.5, WALL}}},
        {"corner next to a spike wall: the longer spike cut", {" 0", "* "}, 2, 1, {{0, 19, 19, 0, SPIKE}}},
        {"corner cells, each bit",
         {" 0 ", "0 0", " 0 "},
         2,
         1,
         {{0, 11, 11, 0, WALL}, {22, 0, 32, 10, WALL}, {0, 22, 10, 32, WALL}, {23, 32, 32, 23, WALL}}},
        {"a hard diagonal stops the corner", {"10", "0 "}, 2, 1, {}},
        {"breakable block: four sides",
         {"w"},
         1,
         0,
         {{0, 0, 32, 0, BREAK}, {32, 0, 32, 32, BREAK}, {32, 32, 0, 32, BREAK}, {0, 32, 0, 0, BREAK}}},
    };
    for (const CellCase& c : cases) {
        BuildTestStage(c.rows);
        EXPECT_EQ(Describe(CellSegments(c.column, c.row)), Describe(c.expected)) << c.name;
    }
}

TEST_F(StageTest, SpikeCellNextToWallStaysFreeStanding) {
    BuildTestStage({"0*"});
    EXPECT_EQ(g_StageGrid[2][0].neighbourMask, 0);
    EXPECT_EQ(CellSegments(2, 0).size(), 8u);
    // The '0' bridges toward it: rows 9 and 10 on its east side.
    EXPECT_TRUE(TestCellMask(1, 0, MASK_E));
}

TEST_F(StageTest, MaskQueries) {
    BuildTestStage({"00", "0 "});
    EXPECT_TRUE(TestCellMask(1, 0, MASK_E));
    EXPECT_TRUE(TestCellMask(1, 0, MASK_SE));
    EXPECT_FALSE(TestCellMask(-1, 5, 1));
    EXPECT_FALSE(TestCellMask(120, 0, 1));
    EXPECT_FALSE(TestCellMask(1, 0, 3));
    EXPECT_FALSE(TestCellMask(1, 0, 0));
    // 257, 258, 260 and 264 read as 1, 2, 4 and 8: cell (1,1) has N and NE.
    EXPECT_TRUE(TestCellMask(1, 1, 258));
    EXPECT_TRUE(TestCellMask(1, 1, 260));
    EXPECT_FALSE(TestCellMask(1, 1, 257));
    EXPECT_FALSE(TestCellMask(1, 1, 264));
    EXPECT_FALSE(TestCellMask(1, 0, 272));  // only 257..264 stand for a low bit
}

TEST_F(StageTest, FillOfLoneWallIsItsOctagonClockwise) {
    BuildTestStage({"0"});
    const StageCell& cell = g_StageGrid[1][0];
    ASSERT_EQ(cell.fillCount, 24);
    EXPECT_EQ(cell.edgeCount, 0);
    for (int t = 0; t < cell.fillCount; t += 3) {
        const ScreenVertex* v = &cell.fill[t];
        EXPECT_EQ(v[0].x, 48.5f);  // the centre comes first
        EXPECT_EQ(v[0].y, 16.5f);
        const double cross = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        EXPECT_GT(cross, 0) << "triangle " << t / 3 << " is not clockwise on the screen";
        EXPECT_EQ(v[0].diffuse, g_WallColour);
    }
}

TEST_F(StageTest, FillBridgesAndCornersOfAnL) {
    BuildTestStage({"00", "0 "});
    // (2,0): the band to the west and the octagon's top-right cut and right side.
    EXPECT_EQ(g_StageGrid[2][0].fillCount, 6 + 3 * 2);
    // (1,1): the bands to the north and to the north-east (the L's inner
    // diagonal), and its octagon's bottom and bottom-left cut.
    EXPECT_EQ(g_StageGrid[1][1].fillCount, 6 + 6 + 3 * 2);
    // (1,0): no band of its own; the inner corner toward E and S, and its top-left cut.
    EXPECT_EQ(g_StageGrid[1][0].fillCount, 3 + 3);
    // Every triangle of every cell is clockwise on the y-down screen.
    for (int c = 1; c <= 2; ++c) {
        for (int r = 0; r <= 1; ++r) {
            const StageCell& cell = g_StageGrid[c][r];
            for (int t = 0; t < cell.fillCount; t += 3) {
                const ScreenVertex* v = &cell.fill[t];
                const double cross = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
                EXPECT_GT(cross, 0) << c << "," << r << " triangle " << t / 3;
            }
        }
    }
}

TEST_F(StageTest, SpikeTeethPointOutOfTheWall) {
    BuildTestStage({"*"});
    const StageCell& cell = g_StageGrid[1][0];
    // Sides of 6 pixels carry one tooth, cuts of about 17 pixels two: 12 teeth.
    ASSERT_EQ(cell.edgeCount, 36);
    for (int t = 0; t < cell.edgeCount; t += 3) {
        const ScreenVertex* v = &cell.edges[t];
        EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);
        auto fromCentre = [](const ScreenVertex& p) { return std::hypot(p.x - 48.5, p.y - 16.5); };
        EXPECT_GT(fromCentre(v[0]), fromCentre(v[1])) << "tooth " << t / 3;
        EXPECT_GT(fromCentre(v[0]), fromCentre(v[2])) << "tooth " << t / 3;
        EXPECT_GT(fromCentre(v[0]), 12.0) << "tooth " << t / 3 << " tip inside the octagon";
    }
    // A wall with no spike neighbours has no teeth; a corner's spike cut has two.
    BuildTestStage({" 0", "* "});
    EXPECT_EQ(g_StageGrid[2][1].edgeCount, 6);
    EXPECT_EQ(g_StageGrid[2][0].edgeCount, 0);
}

TEST_F(StageTest, SpawnsAndFloors) {
    BuildTestStage({"s tNF", "lrudx", "B GMw"});
    EXPECT_EQ(g_Balls[1].position.x, 48);
    EXPECT_EQ(g_Balls[1].position.y, 16);
    // Columns from the left, each from the top: target, enemy...
    EXPECT_EQ(g_Actors[1].kind, ACTOR_TARGET);
    EXPECT_EQ(g_Actors[2].kind, ACTOR_BOMBER);
    EXPECT_EQ(g_Actors[3].kind, ACTOR_STATIC);
    EXPECT_EQ(g_Actors[4].kind, ACTOR_SHOOTER);
    EXPECT_EQ(g_Actors[5].kind, ACTOR_FLIER);
    EXPECT_EQ(g_Actors[1].position.x, 3 * 32 + 16);
    EXPECT_EQ(g_TargetsLeft, 1);
    // The loose ball stands at the cell's top-left corner.
    EXPECT_EQ(g_Balls[2].state, BALL_ACTIVE);
    EXPECT_EQ(g_Balls[2].kind, BALL_LOOSE);
    EXPECT_EQ(g_Balls[2].position.x, 32);
    EXPECT_EQ(g_Balls[2].position.y, 64);
    const struct {
        int column, kind, sprite;
    } floors[] = {{1, CELL_FLOOR_LEFT, 50},
                  {2, CELL_FLOOR_RIGHT, 51},
                  {3, CELL_FLOOR_UP, 52},
                  {4, CELL_FLOOR_DOWN, 53},
                  {5, CELL_NO_PARASOL, 54}};
    for (const auto& f : floors) {
        const StageCell& cell = g_StageGrid[f.column][1];
        EXPECT_EQ(cell.kind, f.kind);
        EXPECT_EQ(cell.sprite, f.sprite);
        EXPECT_EQ(cell.hasSprite, 1);
    }
    EXPECT_EQ(g_StageGrid[5][2].kind, CELL_BREAKABLE);
    EXPECT_EQ(g_StageGrid[5][2].sprite, 100);
}

TEST_F(StageTest, FullActorPoolSpawnsNothingAndTheCellStaysEmpty) {
    for (int i = 1; i < ACTOR_COUNT; ++i) g_Actors[i].state = ACTOR_ACTIVE;
    BuildTestStage({"00", "0t"});
    EXPECT_EQ(g_TargetsLeft, 0);
    EXPECT_EQ(g_StageGrid[2][1].mapChar, 't');
    EXPECT_TRUE(CellSegments(2, 1).empty());
}

TEST_F(StageTest, BrokenBlockKeepsItsKindButLosesSegmentsAndSprite) {
    BuildTestStage({"w"});
    BreakBlock(1, 0);
    const StageCell& cell = g_StageGrid[1][0];
    EXPECT_EQ(cell.kind, CELL_BREAKABLE);
    EXPECT_EQ(cell.hasSprite, 0);
    EXPECT_TRUE(CellSegments(1, 0).empty());
}

// ClearStage writes only the cells that hold something; every byte of the
// grid is zero afterwards, whatever a cell held: a map's cells, a broken
// block (its segments kept though unused), or a lone field anywhere.
TEST_F(StageTest, ClearStageZeroesEveryCellThatHeldAnything) {
    SelectStage(9);  // has breakable blocks
    int broken = 0;
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r)
            if (g_StageGrid[c][r].kind == CELL_BREAKABLE && broken++ == 0) BreakBlock(c, r);
    ASSERT_GT(broken, 0);
    g_StageGrid[119][119].edges[47].diffuse = 1;  // past the edge count
    g_StageGrid[0][119].segments[15].b.z = 1.0;   // an unused slot
    g_StageGrid[119][0].mapChar = 'x';
    ClearStage();
    const auto* bytes = reinterpret_cast<const unsigned char*>(g_StageGrid);
    const std::size_t nonZero =
        static_cast<std::size_t>(std::count_if(bytes, bytes + sizeof g_StageGrid, [](unsigned char b) { return b != 0; }));
    EXPECT_EQ(nonZero, 0u);
}

TEST_F(StageTest, SetStageRowClampsColumnsAt119) {
    ClearStage();
    SetStageRow(118, 3, "abc");
    EXPECT_EQ(GetCellChar(118, 3), 'a');
    EXPECT_EQ(GetCellChar(119, 3), 'c');
}

TEST_F(StageTest, RoundOneAsGiven) {
    for (int round : {1, 0, 25}) {
        ResetWorld();
        SelectStage(round);
        EXPECT_EQ(g_StageMaxCol, 30) << round;
        EXPECT_EQ(g_StageMaxRow, 9) << round;
        EXPECT_EQ(g_Balls[1].position.x, 7 * 32 + 16) << round;
        EXPECT_EQ(g_Balls[1].position.y, 3 * 32 + 16) << round;
        EXPECT_EQ(g_TargetsLeft, 1) << round;
        EXPECT_EQ(g_Actors[1].kind, ACTOR_TARGET) << round;
        EXPECT_EQ(g_Actors[1].position.x, 28 * 32 + 16) << round;
        EXPECT_EQ(g_Actors[1].position.y, 5 * 32 + 16) << round;
        EXPECT_EQ(g_WallColour, 0xFF96542Cu) << round;
    }
    // A wall in row 0 reads the row above as empty: its top is the octagon's side, no bridge.
    for (const LocalSegment& s : CellSegments(4, 0)) {
        EXPECT_GE(s.ay, 9.5) << Describe(CellSegments(4, 0));
        EXPECT_GE(s.by, 9.5) << Describe(CellSegments(4, 0));
    }
}

}  // namespace
