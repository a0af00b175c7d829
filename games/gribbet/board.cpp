// The board's three maps, the sum rule and what a clear sets off: score and
// debris, knocks on the neighbours, bonus blocks opening, the round clear.
#include <algorithm>
#include <cstdlib>

#include "gribbet.h"
#include "platform/core.h"
#include "sound_slots.h"
#include "sprite_table.h"

int g_BoardWidth = 0, g_BoardHeight = 0;
int g_FloorMap[MAP_COLUMNS][MAP_ROWS];
int g_BlockMap[MAP_COLUMNS][MAP_ROWS];
int g_BusyMap[MAP_COLUMNS][MAP_ROWS];
const int g_ChainScores[16] = {0, 1, 2, 3, 5, 8, 13, 21, 33, 54, 87, 141, 228, 369, 597, 765};
Effect g_Effects[EFFECT_ROWS];

namespace {

bool OnBoard(int column, int row) { return column >= 0 && column < g_BoardWidth && row >= 0 && row < g_BoardHeight; }

// Left, upper, right and lower neighbour, in that order.
constexpr int kNeighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// A tile effect of `kind` at (column, row), or 0 when the pool is full.
int StartTileEffect(int kind, int column, int row, int chain) {
    const int index = FindFreeEffect();
    if (index == 0) return 0;
    Effect& e = StartEffect(index, kind);
    e.x = TILE * column;
    e.y = TILE * row;
    e.column = column;
    e.row = row;
    e.chain = chain;
    return index;
}

// A clear, a knock and an opening work on the block they started on, whose
// busy value is theirs; a new block works on its tile.
bool WorksOnItsBlock(const Effect& e) {
    return e.kind == FX_CLEARING || e.kind == FX_KNOCKED || e.kind == FX_BONUS_OPENING;
}

void MoveEffectTo(Effect& e, int column, int row) {
    e.column = column;
    e.row = row;
    e.x = TILE * column;
    e.y = TILE * row;
}

}  // namespace

Tile PixelToTile(int x, int y) { return Tile{x >= 0 ? x / TILE : x / TILE - 1, y >= 0 ? y / TILE : y / TILE - 1}; }

bool IsWallTile(int column, int row) {
    if (!OnBoard(column, row)) return true;
    const int floor = g_FloorMap[column][row];
    return floor >= WALL_SINGLE && floor <= WALL_RIGHT;
}

int NumberAt(int column, int row) {
    if (!OnBoard(column, row)) return 0;
    const int value = g_BlockMap[column][row];
    return value >= 1 && value <= 9 ? value : 0;
}

int NumberOrBonusAt(int column, int row) {
    if (!OnBoard(column, row)) return 0;
    const int value = g_BlockMap[column][row];
    return (value >= 1 && value <= 9) || value == BLOCK_BONUS ? value : 0;
}

bool IsBonusAt(int column, int row) { return OnBoard(column, row) && g_BlockMap[column][row] == BLOCK_BONUS; }

bool IsBoardCleared() {
    for (int c = 0; c < g_BoardWidth; ++c)
        for (int r = 0; r < g_BoardHeight; ++r)
            if (NumberAt(c, r) != 0) return false;
    return true;
}

int FindFreeEffect() {
    for (int i = 1; i < EFFECT_ROWS; ++i)
        if (g_Effects[i].kind == FX_FREE) return i;
    return 0;
}

// Kept on purpose: KEPT-AND-MENDED.md [gribbet-zeroed-rows]
Effect& StartEffect(int row, int kind) {
    Effect& e = g_Effects[row];
    e = Effect{};
    e.kind = kind;
    return e;
}

// The two blocks change places, and each takes along its busy value and the
// clear, knock or opening under way on it, so that the effect finishes on its
// own block and a block that arrives on its tile meets the sum rule afresh.
// Mended: KEPT-AND-MENDED.md [gribbet-effect-follows-block]
void SwapBlocks(int columnA, int rowA, int columnB, int rowB) {
    int& a = g_BlockMap[columnA][rowA];
    int& b = g_BlockMap[columnB][rowB];
    std::swap(a, b);
    std::swap(g_BusyMap[columnA][rowA], g_BusyMap[columnB][rowB]);
    for (Effect& e : g_Effects) {
        if (!WorksOnItsBlock(e)) continue;
        if (e.column == columnA && e.row == rowA)
            MoveEffectTo(e, columnB, rowB);
        else if (e.column == columnB && e.row == rowB)
            MoveEffectTo(e, columnA, rowA);
    }
    const int distance = std::abs(columnA - columnB) + std::abs(rowA - rowB);
    if (distance >= 2) {
        // A hole thrown far away grows into a new block.
        if (a == BLOCK_HOLE && StartTileEffect(FX_NEW_BLOCK, columnA, rowA, 0)) PlaySoundSlot(SOUND_NEW_BLOCK);
        if (b == BLOCK_HOLE && StartTileEffect(FX_NEW_BLOCK, columnB, rowB, 0)) PlaySoundSlot(SOUND_NEW_BLOCK);
    }
    if (a == 0) a = BLOCK_HOLE;
    if (b == 0) b = BLOCK_HOLE;
}

void CheckSums(int chain) {
    for (int r = 0; r < g_BoardHeight; ++r)
        for (int c = 0; c < g_BoardWidth; ++c) {
            const int value = g_BlockMap[c][r];
            if (value < 1 || value > 5 || g_BusyMap[c][r] == BUSY_CLEARING) continue;
            const int sum = NumberAt(c - 1, r) + NumberAt(c, r - 1) + NumberAt(c + 1, r) + NumberAt(c, r + 1);
            if (sum != value) continue;
            // Mended: KEPT-AND-MENDED.md [gribbet-busy-when-started]
            // A tile is marked only when its effect could start: with a full
            // pool it would stay busy for good.
            if (StartTileEffect(FX_CLEARING, c, r, chain)) g_BusyMap[c][r] = BUSY_CLEARING;
        }
}

void ScoreClearedBlock(int column, int row, int chain) {
    const int points = 10 * g_ChainScores[std::min(chain, 15)];
    AddScorePopup(points, TILE * column + 16, TILE * row + 8);
    g_Score += points;
    static constexpr int kDebrisSpeed[8][2] = {{-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}};
    for (const auto& speed : kDebrisSpeed) {
        const int index = FindFreeEffect();
        if (index == 0) continue;
        Effect& e = StartEffect(index, FX_DEBRIS);
        e.sprite = SPR_DEBRIS;
        e.x = TILE * column;
        e.y = TILE * row;
        e.vz = plat::rand() % 5 + 8;
        e.column = speed[0];
        e.row = speed[1];
    }
}

void HitNeighbours(int column, int row, int chain) {
    if (IsBoardCleared() && g_BlockMap[0][0] != BLOCK_CLEAR_MARK) {
        const int index = FindFreeEffect();
        if (index != 0) {
            // Kept on purpose: KEPT-AND-MENDED.md [gribbet-clear-mark]
            g_BlockMap[0][0] = BLOCK_CLEAR_MARK;
            StartEffect(index, FX_CLEAR_DELAY);
        } else {
            SetFrame(SCENE_CLEAR);
        }
    }
    for (const auto& n : kNeighbours) {
        const int c = column + n[0], r = row + n[1];
        const int value = NumberOrBonusAt(c, r);
        if (value == 0 || g_BusyMap[c][r] != BUSY_FREE) continue;
        const int kind = value == BLOCK_BONUS ? FX_BONUS_OPENING : FX_KNOCKED;
        // Mended: KEPT-AND-MENDED.md [gribbet-busy-when-started]
        if (StartTileEffect(kind, c, r, chain + 1)) g_BusyMap[c][r] = BUSY_HIT;
    }
}

void OpenNeighbourBonus(int column, int row) {
    for (const auto& n : kNeighbours) {
        const int c = column + n[0], r = row + n[1];
        if (!IsBonusAt(c, r) || g_BusyMap[c][r] != BUSY_FREE) continue;
        // Mended: KEPT-AND-MENDED.md [gribbet-busy-when-started]
        if (StartTileEffect(FX_BONUS_OPENING, c, r, 0)) g_BusyMap[c][r] = BUSY_OPENING;
    }
}

void AddScorePopup(int value, int x, int y) {
    while (value != 0) {
        const int index = FindFreeEffect();
        if (index != 0) {
            Effect& e = StartEffect(index, FX_SCORE_DIGIT);
            e.sprite = SPR_SMALL_DIGIT + value % 10;
            e.x = x;
            e.y = y;
        }
        value /= 10;
        x -= 8;
    }
}
