// The 24 maps against the round table: size, theme, rows, the count of every
// kind of cell, one start, a sealed outline, room around the loose balls,
// the turning windows below the playable area, and walls that fit the
// vertex batch wherever the camera stands.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "map_rows.h"
#include "platforms.h"
#include "stage.h"
#include "world_fixture.h"

namespace {

struct RoundRow {
    int width, height, theme;
    int firstRow, lastRow;        // rows written for the stage
    int windowFirst, windowLast;  // rows of a turning window (0, -1: none)
    std::map<char, int> counts;   // every character but '0' and the empty ones
};

// Counts of 't', 'N', 'F', 'G', 'M', 'B', '*', 'w' and the force floors, and the one 's'.
const RoundRow kRoundTable[24] = {
    {30, 9, 1, 0, 9, 0, -1, {{'s', 1}, {'t', 1}}},
    {30, 30, 1, 0, 30, 0, -1, {{'s', 1}, {'t', 1}, {'N', 3}}},
    {33, 33, 1, 0, 32, 0, -1, {{'s', 1}, {'t', 11}, {'F', 3}}},
    {16, 17, 1, 0, 16, 0, -1, {{'s', 1}, {'t', 4}, {'*', 10}}},
    {21, 17, 2, 0, 16, 20, 29, {{'s', 1}, {'t', 1}, {'u', 8}}},
    {51, 53, 2, 0, 51, 0, -1, {{'s', 1}, {'t', 32}}},
    {17, 17, 2, 0, 16, 0, -1, {{'s', 1}, {'t', 3}, {'F', 3}, {'*', 8}}},
    {52, 34, 2, 0, 33, 0, -1, {{'s', 1}, {'t', 10}, {'F', 1}, {'N', 12}, {'*', 22}}},
    {34, 33, 3, 1, 32, 0, -1, {{'s', 1}, {'t', 1}, {'w', 54}, {'l', 12}, {'r', 9}, {'u', 9}, {'d', 9}}},
    {32, 31, 3, 0, 30, 0, -1, {{'s', 1}, {'t', 1}, {'M', 12}}},
    {31, 32, 3, 0, 31, 0, -1, {{'s', 1}, {'t', 4}, {'*', 88}}},
    {31, 31, 3, 0, 31, 0, -1, {{'s', 1}, {'t', 8}, {'M', 1}, {'*', 20}}},
    {34, 34, 1, 1, 32, 0, -1, {{'s', 1}, {'t', 1}, {'F', 3}, {'N', 8}, {'B', 9}, {'*', 33}}},
    {33, 33, 1, 0, 32, 0, -1, {{'s', 1}, {'t', 1}, {'M', 8}}},
    {31, 31, 1, 0, 30, 0, -1, {{'s', 1}, {'t', 5}, {'N', 2}, {'M', 2}, {'*', 14}}},
    {35, 34, 1, 0, 33, 0, -1, {{'s', 1}, {'t', 6}, {'F', 4}, {'N', 23}, {'*', 126}}},
    {27, 27, 2, 0, 27, 0, -1, {{'s', 1}, {'t', 3}, {'F', 8}, {'N', 4}, {'G', 3}, {'*', 17}}},
    {35, 34, 2, 0, 33, 0, -1, {{'s', 1}, {'t', 8}, {'F', 4}, {'N', 27}, {'*', 60}}},
    {31, 33, 2, 0, 32, 0, -1, {{'s', 1}, {'t', 8}, {'G', 8}}},
    {41, 33, 2, 0, 32, 0, -1, {{'s', 1}, {'t', 11}, {'B', 19}, {'*', 16}}},
    {35, 34, 3, 0, 33, 0, -1, {{'s', 1}, {'t', 6}, {'F', 4}, {'N', 2}, {'G', 4}, {'w', 3}, {'r', 4}, {'*', 34}}},
    {25, 25, 3, 0, 24, 0, -1, {{'s', 1}, {'t', 1}, {'*', 12}}},
    {51, 33, 3, 0, 32, 40, 49, {{'s', 1}, {'t', 7}, {'*', 4}}},
    {35, 34, 3, 0, 33, 0, -1, {{'s', 1}, {'t', 4}, {'F', 2}, {'G', 12}, {'*', 34}}},
};

bool Empty(char c) { return c == ' ' || c == '.' || c == '@' || c == 0; }

class MapsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetWorld();
        round = GetParam();
        row = kRoundTable[round - 1];
        map = kMaps[round - 1];
    }
    int round = 0;
    RoundRow row;
    MapRows map{};
};

TEST_P(MapsTest, HeaderAndRowsFollowTheRoundTable) {
    EXPECT_EQ(map.width, row.width);
    EXPECT_EQ(map.height, row.height);
    EXPECT_EQ(map.theme, row.theme);
    EXPECT_EQ(map.main.firstRow, row.firstRow);
    EXPECT_EQ(map.main.firstRow + map.main.count - 1, row.lastRow);
    EXPECT_EQ(map.window.count > 0 ? map.window.firstRow : 0, row.windowFirst);
    EXPECT_EQ(map.window.firstRow + map.window.count - 1, row.windowLast);
    for (const MapBlock* block : {&map.main, &map.window})
        for (int i = 0; i < block->count; ++i)
            EXPECT_LE(static_cast<int>(std::string(block->rows[i]).size()), row.width)
                << "row " << block->firstRow + i << " runs past the last column";

    SelectStage(round);
    EXPECT_EQ(g_StageMaxCol, row.width);
    EXPECT_EQ(g_StageMaxRow, row.height);
    EXPECT_EQ(g_StageMinCol, 0);
    EXPECT_EQ(g_StageMinRow, 0);
}

TEST_P(MapsTest, CountsOfEveryKindOfCell) {
    std::map<char, int> counts;
    for (const MapBlock* block : {&map.main, &map.window})
        for (int i = 0; i < block->count; ++i)
            for (const char* p = block->rows[i]; *p; ++p)
                if (*p != '0' && !Empty(*p)) ++counts[*p];
    EXPECT_EQ(counts, row.counts);
}

TEST_P(MapsTest, OutlineIsSealedAroundTheStart) {
    SelectStage(round);
    // Flood fill through every cell a ball could pass (breakable blocks
    // included: they can be broken), never leaving the stage bounds.
    int sc = -1, sr = -1;
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r)
            if (GetCellChar(c, r) == 's') sc = c, sr = r;
    ASSERT_GE(sc, 0);
    std::vector<std::vector<bool>> seen(STAGE_SIZE + 2, std::vector<bool>(STAGE_SIZE + 2, false));
    std::deque<std::pair<int, int>> queue{{sc, sr}};
    seen[sc][sr] = true;
    int cells = 0;
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop_front();
        ++cells;
        ASSERT_TRUE(c >= g_StageMinCol && c <= g_StageMaxCol && r >= g_StageMinRow && r <= g_StageMaxRow)
            << "round " << round << ": open to the outside at column " << c << ", row " << r;
        // A corridor one cell wide between spike walls would kill whoever passes.
        const bool spikesWE = GetCellChar(c - 1, r) == '*' && GetCellChar(c + 1, r) == '*';
        const bool spikesNS = r > 0 && GetCellChar(c, r - 1) == '*' && GetCellChar(c, r + 1) == '*';
        EXPECT_FALSE(spikesWE || spikesNS)
            << "round " << round << ": spikes on both sides of column " << c << ", row " << r;
        const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : step) {
            const int nc = c + d[0], nr = r + d[1];
            if (nc < 0 || nr < 0 || nc >= STAGE_SIZE || nr >= STAGE_SIZE) continue;
            if (seen[nc][nr] || IsSolidChar(GetCellChar(nc, nr))) continue;
            seen[nc][nr] = true;
            queue.emplace_back(nc, nr);
        }
    }
    EXPECT_GT(cells, 1);
}

TEST_P(MapsTest, LooseBallsHaveRoomAtTheirCorner) {
    // A loose ball appears on its cell's top-left corner: the cells west,
    // north and north-west of it must be open.
    SelectStage(round);
    for (int c = 0; c < STAGE_SIZE; ++c) {
        for (int r = 0; r < STAGE_SIZE; ++r) {
            if (GetCellChar(c, r) != 'B') continue;
            for (const auto& [dc, dr] : {std::pair{-1, 0}, {0, -1}, {-1, -1}}) {
                const char n = GetCellChar(c + dc, r + dr);
                EXPECT_TRUE(!IsSolidChar(n) && n != 'w' && n != 'B')
                    << "round " << round << ": 'B' at column " << c << ", row " << r;
            }
        }
    }
}

TEST_P(MapsTest, TurningWindowsLieBelowThePlayableArea) {
    SelectStage(round);
    for (int i = 1; i < PLATFORM_COUNT; ++i) {
        if (g_Platforms[i].state == 0) continue;
        EXPECT_GT(g_Regions[g_Platforms[i].region].firstRow, g_StageMaxRow) << round;
    }
}

TEST_P(MapsTest, WallsInViewFitTheVertexBatch) {
    // The drawn window around the camera cell (cx, cy): columns cx - 6 .. cx + 31,
    // rows cy - 7 .. cy + 26, inside the bounds.
    SelectStage(round);
    int worst = 0;
    for (int cx = g_StageMinCol - 12; cx <= g_StageMaxCol; ++cx) {
        for (int cy = g_StageMinRow - 10; cy <= g_StageMaxRow; ++cy) {
            int fill = 0, edges = 0;
            for (int c = std::max(cx - 6, g_StageMinCol); c <= std::min(cx + 31, g_StageMaxCol); ++c) {
                for (int r = std::max(cy - 7, g_StageMinRow); r <= std::min(cy + 26, g_StageMaxRow); ++r) {
                    fill += g_StageGrid[c][r].fillCount;
                    edges += g_StageGrid[c][r].edgeCount;
                }
            }
            worst = std::max({worst, fill, edges});
        }
    }
    EXPECT_LE(worst, 20000) << round;
}

TEST_P(MapsTest, MovingPartsAsGiven) {
    // Rounds 5 and 23: region 0 is the window of columns 0-12 and ten rows,
    // turning about (224, 160) inside it; their platforms turn at 0.02 (single
    // precision), created in this order. No other round has a platform.
    struct Part {
        int firstRow;
        double pivotY;
        std::vector<Vec3> platforms;  // world pixels
    };
    const Part none{0, 0, {}};
    const Part round5{20, 800, {Vec3(336, 256, 0)}};
    const Part round23{
        40, 1440, {Vec3(912, 128, 0), Vec3(528, 320, 0), Vec3(368, 448, 0), Vec3(1328, 480, 0), Vec3(656, 768, 0)}};
    const Part& part = round == 5 ? round5 : round == 23 ? round23 : none;
    SelectStage(round);
    if (!part.platforms.empty()) {
        const RotatingRegion& r = g_Regions[0];
        EXPECT_EQ(r.firstColumn, 0);
        EXPECT_EQ(r.lastColumn, 12);
        EXPECT_EQ(r.firstRow, part.firstRow);
        EXPECT_EQ(r.lastRow, part.firstRow + 9);
        EXPECT_EQ(r.pivot.x, 224);
        EXPECT_EQ(r.pivot.y, part.pivotY);
    }
    for (int i = 1; i < PLATFORM_COUNT; ++i) {
        const Platform& p = g_Platforms[i];
        if (i > static_cast<int>(part.platforms.size())) {
            EXPECT_EQ(p.state, 0) << "platform " << i;
            continue;
        }
        const Vec3& at = part.platforms[i - 1];
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(p.region, 0);
        EXPECT_EQ(p.kind, PLATFORM_TURN);
        EXPECT_EQ(p.position.x, at.x) << "platform " << i;
        EXPECT_EQ(p.position.y, at.y) << "platform " << i;
        EXPECT_EQ(p.spin.z, static_cast<double>(0.02f));
        EXPECT_EQ(p.orientation.z, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, MapsTest, ::testing::Range(1, 25),
                         [](const auto& info) { return "Round" + std::to_string(info.param); });

TEST(ThemesTest, ThemeTableAsGiven) {
    struct Row {
        std::uint32_t decorA, decorB, wall;
        int background, music;
    };
    const Row rows[4] = {{0xFF7F7F55, 0xFF888D2F, 0xFF96542C, 2, 1},
                         {0xFF39327E, 0xFF745446, 0xFF0D72FB, 4, 2},
                         {0xFF4EA040, 0xFF878B25, 0xFF9FBB2D, 5, 3},
                         {0xFF587652, 0xFF948C62, 0xFFF7A20D, 3, 1}};
    for (int theme = 1; theme <= 4; ++theme) {
        SetTheme(theme);
        const Row& r = rows[theme - 1];
        EXPECT_EQ(g_DecorColourA, r.decorA) << theme;
        EXPECT_EQ(g_DecorColourB, r.decorB) << theme;
        EXPECT_EQ(g_WallColour, r.wall) << theme;
        EXPECT_EQ(g_BackgroundSprite, r.background) << theme;
        EXPECT_EQ(g_ThemeMusic, r.music) << theme;
    }
    // Any other number changes nothing.
    for (int theme : {0, 5, -1}) {
        SetTheme(theme);
        EXPECT_EQ(g_WallColour, 0xFFF7A20Du) << theme;
        EXPECT_EQ(g_BackgroundSprite, 3) << theme;
    }
}

}  // namespace
