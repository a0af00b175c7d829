// The stage grid: the point queries, the row decoder, the spawner, the loader
// and the stage data.
#include <cstring>
#include <set>
#include <string>

#include "world_fixture.h"

namespace {

using StageTest = WorldTest;

// The four queries and the block kind are held to one table because they must agree on where the
// stage ends. A point outside answers true to all of them and kind 1, so a caller that probes past
// an edge meets a wall, a ladder, a spike and a no-hook cell at once.
TEST_F(StageTest, PointQueriesAnswerByCodeAndTreatTheOutsideAsEverything) {
    // Four columns by three rows of 64 units make the inside 0 <= x < 256 and 0 <= y < 192. The
    // point (160, 96) falls in column 160 / 64 = 2 and row 96 / 64 = 1, the '$'. The cases at
    // -0.01 guard the sign: plain truncation would turn them into cell 0 and count them as inside.
    BuildStage({"0bg*", "mn$u", "    "});
    struct Case {
        float x, y;
        bool solid, ropeSolid;
        int kind;
        bool ladder, spike, noHook;
    } const cases[] = {
        {32, 32, true, true, 1, false, false, false},       // block
        {96, 32, true, true, 2, false, false, false},       // bouncy
        {160, 32, true, false, 3, false, false, false},     // grate: the rope passes
        {224, 32, false, false, 0, false, true, false},     // spike
        {32, 96, false, false, 0, true, false, false},      // ladder
        {96, 96, false, false, 0, false, false, true},      // no-hook flag
        {160, 96, false, false, 0, false, false, false},    // an item's cell is empty
        {63.9f, 0, true, true, 1, false, false, false},     // still the first cell
        {-0.01f, 96, true, true, 1, true, true, true},      // negative x: outside
        {96, -0.01f, true, true, 1, true, true, true},      // negative y
        {256, 96, true, true, 1, true, true, true},         // x at the width
        {96, 192, true, true, 1, true, true, true},         // y at the height
        {255 * 64.0f, 0, true, true, 1, true, true, true},  // beyond the grid itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(IsSolidAt(c.x, c.y), c.solid);
        EXPECT_EQ(IsRopeSolidAt(c.x, c.y), c.ropeSolid);
        EXPECT_EQ(GetBlockKindAt(c.x, c.y), c.kind);
        EXPECT_EQ(IsLadderAt(c.x, c.y), c.ladder);
        EXPECT_EQ(IsSpikeAt(c.x, c.y), c.spike);
        EXPECT_EQ(IsNoHookAt(c.x, c.y), c.noHook);
    }
}

// The row is decoded over cells that already hold values, and it is longer than the stage is wide,
// so both the clearing and the handling of extra bytes show in one call.
TEST_F(StageTest, DecoderWritesEveryByteAndClearsEachCellFirst) {
    BuildStage({"     ", "     "});
    // Stale values in two layers, indexed by layer, column, row. The 'n' or 't' bytes never write
    // the bump layer, so only a clear of the whole cell across the layers can bring this 7 back to
    // 0; the block below sits under a space and must go the same way.
    g_StageGrid[LAYER_BUMP][1][0] = 7;
    g_StageGrid[LAYER_TILES][0][0] = TILE_BLOCK;
    // Longer than the width, a tuft, a no-hook cell, an item, the two bytes of a
    // full-width space, and every tile character.
    // clang-format off
    DecodeStageRow(0, " tn$\xE3\x80\x80" "0*udlrmbgULRDqwas.9");
    // One entry per byte, not per character: the bytes E3 80 80 fill cells 4 to 6, so the '0'
    // lands in cell 7. The literal is split after \x80 because a hex escape would otherwise take
    // the following 0 as one more digit. The unknown '.' and '9' at the end decode to empty cells.
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, TILE_BLOCK, TILE_SPIKE, TILE_WIND_UP, TILE_WIND_DOWN, TILE_WIND_LEFT,
                            TILE_WIND_RIGHT, TILE_LADDER, TILE_BOUNCY, TILE_GRATE, TILE_PAD_UP, TILE_PAD_LEFT,
                            TILE_PAD_RIGHT, TILE_PAD_DOWN, TILE_PAD_UP_LEFT, TILE_PAD_UP_RIGHT, TILE_PAD_DOWN_LEFT,
                            TILE_PAD_DOWN_RIGHT, 0, 0};
    // clang-format on
    for (int i = 0; i < 26; ++i) EXPECT_EQ(g_StageGrid[LAYER_TILES][i][0], expected[i]) << "cell " << i;
    EXPECT_EQ(g_StageGrid[LAYER_BUMP][1][0], 0);
    EXPECT_EQ(g_StageGrid[LAYER_DECOR][1][0], DECOR_TUFT);
    EXPECT_EQ(g_StageGrid[LAYER_NOHOOK][2][0], NOHOOK_FLAG);
    // The item lies at its cell's centre; it is one of exactly one.
    EXPECT_EQ(g_StageInfo.itemsAdded, 1);
    // Items fill the table from slot 1; slot 0 stays unused.
    EXPECT_EQ(g_Items[1].present, 1);
    EXPECT_EQ(g_Items[1].x, 3 * 64 + 32);
    EXPECT_EQ(g_Items[1].y, 32);
    // Cells beyond the width are written but never asked: the queries see outside.
    EXPECT_EQ(g_StageGrid[LAYER_TILES][7][0], TILE_BLOCK);
    // The stage is 5 cells wide, so it ends at x = 320. Here x is 384, which is outside and solid,
    // while x = 256 on the next line is column 4, the last one inside, and is judged by its own
    // empty cell.
    EXPECT_TRUE(IsSolidAt(6 * 64, 0));
    EXPECT_FALSE(IsSpikeAt(4 * 64, 32));
}

// The count and the table part ways once the slots run out: the count goes on to 101 while the
// stored items stay as they were.
TEST_F(StageTest, ItemsCountPastTheTableWithoutStoringMore) {
    BuildStage({" "});
    for (int i = 0; i < 101; ++i) AddItem(0, 0, i, -i);
    EXPECT_EQ(g_StageInfo.itemsAdded, 101);
    EXPECT_EQ(g_Items[0].present, 0);
    EXPECT_EQ(g_Items[99].present, 1);
    // Add number i goes to slot i + 1, so slot 99 keeps i = 98 with its offsets from the cell
    // centre: x = 32 + 98 = 130 and y = 32 - 98 = -66. The two later adds must not overwrite it.
    EXPECT_EQ(g_Items[99].x, 32 + 98);
    EXPECT_EQ(g_Items[99].y, 32 - 98);
}

// The two last arguments mean something different for each spawn number: an angle for the flyer, a
// velocity for the cutting bouncer. The shooter's kind comes from the spawn number itself.
TEST_F(StageTest, SpawnerPlacesObjectsAndCells) {
    BuildStage({"     ", "     ", "     "});
    SpawnStageObject(SPAWN_FLYER, 1, 2, 0.5f, 0);
    SpawnStageObject(SPAWN_SHOOTER_5, 0, 0, 0, 0);
    SpawnStageObject(SPAWN_CUTTING_BOUNCER, 4, 1, 3, -2);
    SpawnStageObject(SPAWN_NOHOOK, 2, 1, 0, 0);
    SpawnStageObject(SPAWN_SPIKE, 3, 1, 0, 0);
    SpawnStageObject(SPAWN_DECOR, 1, 1, 0, 0);
    // A number the spawner does not know must leave the pool alone. The three cell spawns above
    // write only to the grid, so the objects occupy slots 1 to 3 and slot 4 is still free below.
    SpawnStageObject(99, 1, 1, 0, 0);
    const StageObject& flyer = g_Objects[1];
    EXPECT_EQ(flyer.type, OBJECT_FLYER);
    // Objects start at the centre of their cell: 1 * 64 + 32 = 96 and 2 * 64 + 32 = 160. The spawn
    // fields repeat the position and the angle.
    EXPECT_EQ(flyer.x, 96);
    EXPECT_EQ(flyer.y, 160);
    EXPECT_EQ(flyer.spawnX, 96);
    EXPECT_EQ(flyer.spawnY, 160);
    EXPECT_EQ(flyer.angle, 0.5f);
    EXPECT_EQ(flyer.spawnAngle, 0.5f);
    EXPECT_EQ(g_Objects[2].type, OBJECT_SHOOTER);
    EXPECT_EQ(g_Objects[2].kind, 5);
    EXPECT_EQ(g_Objects[3].type, OBJECT_CUTTING_BOUNCER);
    EXPECT_EQ(g_Objects[3].vx, 3);
    EXPECT_EQ(g_Objects[3].vy, -2);
    EXPECT_EQ(g_Objects[4].type, OBJECT_FREE);
    EXPECT_TRUE(IsNoHookAt(2 * 64 + 1, 64 + 1));
    EXPECT_TRUE(IsSpikeAt(3 * 64 + 1, 64 + 1));
    EXPECT_EQ(g_StageGrid[LAYER_DECOR][1][1], DECOR_TUFT);
}

// Here a picks the place along the edges in steps of 16 units, and b picks the direction: 1
// reverses the velocity and is also kept as the kind. Cell (3, 4) has its corner at (192, 256). So
// a = 5 gives y = 256 + 16 = 272 on the right edge, a = 9 gives x = 256 - 16 = 240 at y 320, and a
// = 13 gives y = 320 - 16 = 304 on the left. For a = 0 and 2 the y is 192, one row above the
// cell's top.
TEST_F(StageTest, WallSawsStartOnTheirSquareByEdgePosition) {
    BuildStage({" "});
    struct Case {
        float a, b;
        float x, y, vx, vy;
        int kind;
    } const cases[] = {
        {0, 0, 192, 192, 2, 0, 0}, {0, 1, 192, 192, -2, 0, 1},  {2, 0, 224, 192, 2, 0, 0},
        {5, 0, 256, 272, 0, 2, 0}, {5, 1, 256, 272, 0, -2, 1},  {9, 0, 240, 320, -2, 0, 0},
        {9, 1, 240, 320, 2, 0, 1}, {13, 0, 192, 304, 0, -2, 0}, {13, 1, 192, 304, 0, 2, 1},
    };
    for (const Case& c : cases) {
        // Empties the pool so that each case finds its saw in slot 1 again.
        ClearObjects();
        SpawnStageObject(SPAWN_WALL_SAW, 3, 4, c.a, c.b);
        const StageObject& o = g_Objects[1];
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b);
        EXPECT_EQ(o.type, OBJECT_WALL_SAW);
        EXPECT_EQ(o.x, c.x);
        EXPECT_EQ(o.y, c.y);
        EXPECT_EQ(o.vx, c.vx);
        EXPECT_EQ(o.vy, c.vy);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.spawnX, c.x);
        EXPECT_EQ(o.spawnY, c.y);
    }
}

TEST_F(StageTest, LoaderSetsTheThemeAndBuildsByStageNumber) {
    struct Case {
        int stage;
        int width, height, items;
        int decorSprite, musicSlot;
    } const cases[] = {
        {1, 16, 16, 1, 111, 1},    // the first stage
        {21, 19, 15, 5, 114, 13},  // the given rope stage
        {0, 0, 0, 0, 0, 0},        // nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        g_Player.stage = c.stage;
        // A cell far outside all three stages and a leftover item, planted before each load. The
        // loader has to wipe the whole grid and item table, not just the part the new stage
        // covers, and it must do so for stage 0 too, where it builds nothing.
        g_StageGrid[LAYER_TILES][200][200] = TILE_BLOCK;
        g_Items[50].present = 1;
        LoadStage();
        EXPECT_EQ(g_StageInfo.width, c.width);
        EXPECT_EQ(g_StageInfo.height, c.height);
        EXPECT_EQ(g_StageInfo.itemsAdded, c.items);
        EXPECT_EQ(g_StageInfo.decorSprite, c.decorSprite);
        EXPECT_EQ(g_StageInfo.musicSlot, c.musicSlot);
        EXPECT_EQ(g_StageInfo.gravity, c.stage >= 1 ? 0.98f : 0.0f);
        EXPECT_EQ(g_StageGrid[LAYER_TILES][200][200], 0);
        EXPECT_EQ(g_Items[50].present, 0);
    }
}

TEST_F(StageTest, NumbersAboveThirtyLoadStageThirty) {
    g_Player.stage = 30;
    LoadStage();
    const StageInfo thirty = g_StageInfo;
    // Loading adds to the object pool without emptying it, so the first load's objects are removed
    // before the second.
    ClearObjects();
    g_Player.stage = 31;
    LoadStage();
    EXPECT_EQ(std::memcmp(&thirty, &g_StageInfo, sizeof thirty), 0);
    EXPECT_EQ(g_StageInfo.decorSprite, 111);  // theme 4
    EXPECT_EQ(g_StageInfo.musicSlot, 16);
}

// The loader starts the items afresh but leaves the object pool to its caller: two loads give 2 *
// 8 = 16 saws but still 5 items. Code that reloads a stage must call ClearObjects first.
TEST_F(StageTest, LoadingTwiceWithoutClearingAddsTheObjectsTwice) {
    g_Player.stage = 21;
    LoadStage();
    LoadStage();
    int saws = 0;
    for (const StageObject& o : g_Objects) saws += o.type == OBJECT_WALL_SAW;
    EXPECT_EQ(saws, 16);
    EXPECT_EQ(g_StageInfo.itemsAdded, 5);
}

TEST_F(StageTest, StagesAsGivenLoadExactly) {
    g_Player.stage = 1;
    LoadStage();
    EXPECT_EQ(g_StageInfo.startX, 64);
    // The start stands on a cell corner: 960 = 15 * 64, the bottom row of the 16.
    EXPECT_EQ(g_StageInfo.startY, 960);
    EXPECT_EQ(g_StageGrid[LAYER_TILES][0][15], TILE_LADDER);
    EXPECT_EQ(g_StageGrid[LAYER_TILES][4][15], TILE_BLOCK);
    EXPECT_EQ(g_StageGrid[LAYER_TILES][15][15], TILE_SPIKE);
    EXPECT_EQ(g_StageGrid[LAYER_TILES][14][5], TILE_WIND_UP);
    EXPECT_EQ(g_StageGrid[LAYER_DECOR][2][15], DECOR_TUFT);
    EXPECT_EQ(g_Items[1].x, 12 * 64 + 32);
    EXPECT_EQ(g_Items[1].y, 2 * 64 + 32);

    // Needed for the slot numbers below, which count on the first saw being in slot 1.
    ClearObjects();
    g_Player.stage = 21;
    LoadStage();
    EXPECT_EQ(g_StageInfo.startX, 64);
    EXPECT_EQ(g_StageInfo.startY, 896);
    EXPECT_EQ(g_StageGrid[LAYER_TILES][3][3], TILE_GRATE);
    EXPECT_EQ(g_StageGrid[LAYER_TILES][8][3], 0);
    // The eight saws in call order, each on the top-left corner of the grate above its cell.
    const float saws[8][3] = {{192, 192, 2},  {448, 192, -2}, {704, 192, 2}, {960, 192, 2},
                              {704, 448, -2}, {960, 448, 2},  {448, 704, 2}, {704, 704, -2}};
    for (int i = 0; i < 8; ++i) {
        const StageObject& o = g_Objects[i + 1];
        EXPECT_EQ(o.type, OBJECT_WALL_SAW) << i;
        EXPECT_EQ(o.x, saws[i][0]) << i;
        EXPECT_EQ(o.y, saws[i][1]) << i;
        EXPECT_EQ(o.vx, saws[i][2]) << i;
        // Saws ride on the grate's upper side, so the cell one unit below must be solid. A y of
        // exactly 192 already belongs to row 3, the grate's own row.
        EXPECT_TRUE(IsSolidAt(o.x, o.y + 1)) << i;
    }
}

// The decoder and the spawner trust the compiled data; this holds it to the
// grid: every row exactly the stage's width, the size within 255 x 255, the
// start and every spawned cell inside the stage, and only the known characters.
TEST_F(StageTest, EveryStagesDataFitsItsGrid) {
    const std::string known = " 0*udlrmbgULRDqwastn$.";
    int authored = 0;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        // A missing stage is skipped here, so that the loop can go on to the others, but the count
        // at the end then falls short of STAGE_COUNT and the test fails.
        const StageData* d = GetStageData(stage);
        if (d == nullptr) continue;
        ++authored;
        SCOPED_TRACE(stage);
        // Size checks are fatal because the loops below index the rows by them.
        ASSERT_GE(d->width, 1);
        ASSERT_LE(d->width, STAGE_MAX_CELLS);
        ASSERT_GE(d->height, 1);
        ASSERT_LE(d->height, STAGE_MAX_CELLS);
        for (int row = 0; row < d->height; ++row) {
            const std::string text = d->rows[row];
            // Measured in bytes, as the decoder counts cells. A multi-byte character would make
            // the row too long as well as fail the character check.
            EXPECT_EQ(static_cast<int>(text.size()), d->width) << "row " << row;
            EXPECT_EQ(text.find_first_not_of(known), std::string::npos) << "row " << row;
        }
        // The start is given in units and the item and spawn cells in cells, hence the factor 64
        // only here.
        EXPECT_TRUE(d->startX >= 0 && d->startX < d->width * 64 && d->startY >= 0 && d->startY < d->height * 64);
        for (int i = 0; i < d->itemCount; ++i) {
            EXPECT_TRUE(d->items[i].cellX >= 0 && d->items[i].cellX < d->width);
            EXPECT_TRUE(d->items[i].cellY >= 0 && d->items[i].cellY < d->height);
        }
        for (int i = 0; i < d->spawnCount; ++i) {
            const StageSpawn& s = d->spawns[i];
            EXPECT_TRUE(s.cellX >= 0 && s.cellX < d->width && s.cellY >= 0 && s.cellY < d->height) << "spawn " << i;
            // Spawn cells are stored as floats but have to be whole: 2.5 would come back from the
            // cast as 2 and fail.
            EXPECT_EQ(s.cellX, static_cast<float>(static_cast<int>(s.cellX))) << "spawn " << i;
            EXPECT_EQ(s.cellY, static_cast<float>(static_cast<int>(s.cellY))) << "spawn " << i;
        }
    }
    EXPECT_EQ(authored, STAGE_COUNT);
}

}  // namespace
