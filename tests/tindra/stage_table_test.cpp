// The thirty stages against the stage table: size, start, theme, items in the
// rows and added directly, spawner codes and counts in call order; and the
// stages the table describes in more detail.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "world_fixture.h"

namespace {

using StageTableTest = WorldTest;

// One stage's expected shape. Width and height count cells, while startX and startY are pixels:
// stage 5 is 33 cells high and starts at y 2048, the top of row 32 (32 * 64). The table fills the
// fields by position, so a new int must go in the same place here and in every row.
struct TableRow {
    int stage, theme, width, height, startX, startY, rowItems, directItems;
    std::vector<std::pair<int, int>> spawns;  // (code, calls), in call order
};

// Built once, on the first call, and shared by reference afterwards. Keep one row per stage: the
// test looks a stage up by the row's own number, not by its position.
const std::vector<TableRow>& StageTable() {
    static const std::vector<TableRow> table = {
        {1, 0, 16, 16, 64, 960, 1, 0, {}},
        {2, 0, 16, 16, 64, 960, 7, 0, {}},
        {3, 1, 15, 16, 832, 64, 10, 0, {}},
        {4, 1, 64, 16, 192, 320, 1, 0, {{SPAWN_FLYER, 2}}},
        {5, 2, 15, 33, 192, 2048, 15, 0, {}},
        {6, 2, 32, 16, 64, 960, 9, 1, {}},
        {7, 3, 16, 16, 256, 960, 1, 3, {{SPAWN_BOUNCER, 11}}},
        {8, 3, 32, 24, 1024, 64, 8, 0, {}},
        {9, 0, 32, 24, 512, 64, 6, 0, {{SPAWN_BOUNCER, 8}, {SPAWN_WALL_SAW, 2}}},
        {10, 0, 32, 28, 992, 32, 10, 0, {}},
        {11, 1, 16, 16, 64, 64, 4, 0, {}},
        {12, 1, 16, 24, 64, 64, 10, 0, {}},
        {13, 2, 24, 16, 704, 64, 4, 0, {}},
        {14, 2, 24, 16, 768, 960, 0, 8, {{SPAWN_SHOOTER_4, 6}, {SPAWN_SHOOTER_5, 1}}},
        {15, 3, 33, 16, 64, 960, 7, 0, {{SPAWN_NOHOOK, 12}}},
        {16, 3, 64, 27, 416, 64, 0, 1, {{SPAWN_FLYER, 6}, {SPAWN_SHOOTER_4, 1}}},
        {17, 0, 32, 16, 64, 64, 14, 0, {}},
        {18, 0, 27, 24, 128, 1472, 10, 0, {{SPAWN_BOUNCER, 16}}},
        {19, 1, 24, 13, 64, 768, 7, 0, {}},
        {20, 1, 24, 16, 768, 960, 0, 21, {{SPAWN_SPIKE, 3}}},
        {21, 2, 19, 15, 64, 896, 5, 0, {{SPAWN_WALL_SAW, 8}}},
        {22, 2, 25, 32, 192, 1984, 1, 0, {{SPAWN_SHOOTER_4, 6}, {SPAWN_SHOOTER_6, 6}}},
        {23, 3, 24, 16, 768, 960, 0, 8, {{SPAWN_SHOOTER_6, 6}, {SPAWN_SHOOTER_5, 1}, {SPAWN_FLYER, 6}}},
        {24, 3, 32, 28, 1056, 64, 10, 3, {{SPAWN_FLYER, 2}}},
        {25, 0, 64, 34, 1760, 96, 12, 0, {{SPAWN_FLYER, 6}}},
        {26, 1, 32, 16, 64, 960, 8, 0, {{SPAWN_FLYER, 12}}},
        {27, 2, 64, 27, 128, 128, 19, 3, {{SPAWN_SHOOTER_5, 5}}},
        {28, 3, 32, 16, 960, 960, 10, 0, {{SPAWN_SHOOTER_5, 6}}},
        {29, 4, 47, 29, 1504, 448, 10, 0, {{SPAWN_FLYER, 6}}},
        {30, 4, 64, 27, 64, 1664, 60, 0, {}},
    };
    return table;
}

// Reads each row up to its terminator, so the count does not depend on the stage's width. Items
// added directly are not in the rows and are compared separately through itemCount.
int ItemsInRows(const StageData& d) {
    int n = 0;
    for (int row = 0; row < d.height; ++row)
        for (const char* c = d.rows[row]; *c != '\0'; ++c) n += *c == '$';
    return n;
}

// Run-length encodes the spawn list without sorting it. Codes A, A, B, A give {A,2}, {B,1}, {A,1},
// so a changed call order fails the comparison just as a changed count does.
std::vector<std::pair<int, int>> SpawnGroups(const StageData& d) {
    std::vector<std::pair<int, int>> groups;
    for (int i = 0; i < d.spawnCount; ++i) {
        if (groups.empty() || groups.back().first != d.spawns[i].code)
            groups.push_back({d.spawns[i].code, 1});
        else
            ++groups.back().second;
    }
    return groups;
}

// Whether any corner or the middle of her 32 x 32 box is solid.
bool BodySolidAt(float x, float y) {
    // Offsets of 15 keep the samples just inside the box, so a block that merely touches its edge
    // at 16 does not count. Samples 15 px apart cannot step over a 64 px cell.
    for (float dx : {-15.0f, 0.0f, 15.0f})
        for (float dy : {-15.0f, 0.0f, 15.0f})
            if (IsSolidAt(x + dx, y + dy)) return true;
    return false;
}

TEST_F(StageTableTest, EachStageIsBuiltToTheTable) {
    // The loop below visits only what the table lists, so a missing row would otherwise leave its
    // stage untested without a failure.
    ASSERT_EQ(StageTable().size(), static_cast<std::size_t>(STAGE_COUNT));
    for (const TableRow& t : StageTable()) {
        SCOPED_TRACE("stage " + std::to_string(t.stage));
        const StageData* d = GetStageData(t.stage);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(StageTheme(t.stage), t.theme);
        EXPECT_EQ(ItemsInRows(*d), t.rowItems);
        EXPECT_EQ(d->itemCount, t.directItems);
        EXPECT_EQ(SpawnGroups(*d), t.spawns);

        ClearObjects();
        g_Player.stage = t.stage;
        LoadStage();
        EXPECT_EQ(g_StageInfo.width, t.width);
        EXPECT_EQ(g_StageInfo.height, t.height);
        EXPECT_EQ(g_StageInfo.startX, t.startX);
        EXPECT_EQ(g_StageInfo.startY, t.startY);
        // Both sources of items must add up after loading: stage 7 has 1 in its rows and 3 added
        // directly, so 4.
        EXPECT_EQ(g_StageInfo.itemsAdded, t.rowItems + t.directItems);
        EXPECT_FALSE(BodySolidAt(static_cast<float>(t.startX), static_cast<float>(t.startY)));
        for (int i = 0; i < d->spawnCount; ++i) {
            const StageSpawn& s = d->spawns[i];
            // Spikes, no-hook spawns and wall saws are left out; the saw has its own placement
            // check below.
            const bool enemy = s.code == SPAWN_FLYER || s.code == SPAWN_SHOOTER_4 || s.code == SPAWN_SHOOTER_5 ||
                               s.code == SPAWN_SHOOTER_6 || s.code == SPAWN_BOUNCER || s.code == SPAWN_CUTTING_BOUNCER;
            if (enemy) {
                // Tests the cell's centre: cell 3 gives 3 * 64 + 32 = 224.
                EXPECT_FALSE(IsSolidAt(s.cellX * 64 + 32, s.cellY * 64 + 32)) << "spawn " << i << " in a block";
            }
            // What the field a means depends on the spawn code: a heading for a flyer, a position
            // along the edge for a saw.
            if (s.code == SPAWN_FLYER) {
                EXPECT_EQ(s.a, 0.0f) << "flyer " << i << " heads right";
            } else if (s.code == SPAWN_WALL_SAW) {
                EXPECT_EQ(s.a, 0.0f) << "saw " << i << " starts at edge position 0";
                // One row below the blocks it runs on: it starts on their top-left corner.
                EXPECT_TRUE(IsSolidAt(s.cellX * 64 + 1, s.cellY * 64 - 63)) << "saw " << i;
                // With cellY 5 the block row spans y 256..319: the line above probes 257, just
                // inside it, and this one 255, just over its top edge.
                EXPECT_FALSE(IsSolidAt(s.cellX * 64 + 1, s.cellY * 64 - 65)) << "saw " << i;
            }
        }
        // Every item slot is stored: 1..99 items.
        EXPECT_GE(g_StageInfo.itemsAdded, 1);
        EXPECT_LE(g_StageInfo.itemsAdded, ITEM_SLOTS - 1);
    }
}

// Stage 20 has no block at all: only 'n' cells in rows 0..8, columns 6..18;
// its 21 items at cells (9..15, 1..3); spikes at (11..13, 7).
TEST_F(StageTableTest, StageTwentyIsAirAndSpikes) {
    g_Player.stage = 20;
    LoadStage();
    for (int x = 0; x < g_StageInfo.width; ++x) {
        for (int y = 0; y < g_StageInfo.height; ++y) {
            const bool spike = y == 7 && x >= 11 && x <= 13;
            // The grid is indexed column first, unlike the row strings. An 'n' cell leaves this
            // layer empty and shows only in the no-hook layer, so the two layers are checked
            // apart.
            EXPECT_EQ(g_StageGrid[LAYER_TILES][x][y], spike ? TILE_SPIKE : TILE_EMPTY) << x << ", " << y;
            const bool nohook = x >= 6 && x <= 18 && y <= 8;
            EXPECT_EQ(g_StageGrid[LAYER_NOHOOK][x][y], nohook ? NOHOOK_FLAG : 0) << x << ", " << y;
        }
    }
    const StageData& d = *GetStageData(20);
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < d.itemCount; ++i) cells.push_back({d.items[i].cellX, d.items[i].cellY});
    // Sorting by column, then row, matches the order in which the expected list is built, so the
    // order of the items in the stage data does not matter. Comparing whole vectors still catches
    // a missing, extra or doubled item among the 7 * 3 = 21.
    std::sort(cells.begin(), cells.end());
    std::vector<std::pair<int, int>> expected;
    for (int x = 9; x <= 15; ++x)
        for (int y = 1; y <= 3; ++y) expected.push_back({x, y});
    EXPECT_EQ(cells, expected);
}

}  // namespace
