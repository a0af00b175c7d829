// The loop test: a new chain's two sides are flood-filled through the cells;
// a side that meets only chains and never leaves the board is a closed loop,
// which starts the capture with its burning ring.
#include <cstring>

#include "orvanne.h"

std::int32_t g_FillFlags[CELL_COUNT] = {};
std::int32_t g_Enclosed[CELL_COUNT] = {};
std::int32_t g_Clues[CELL_COUNT] = {};
std::int32_t g_Ring[RING_W][RING_H] = {};

namespace {

bool OnBoard(int c, int r) { return c >= 0 && c < CELL_COLUMNS && r >= 0 && r < CELL_ROWS; }

// The two cells on either side of edge (x, y); off the board at the border.
void EdgeSides(int x, int y, int* ac, int* ar, int* bc, int* br) {
    if (x % 2 != 0) {  // horizontal: above and below
        *ac = *bc = (x - 1) / 2;
        *ar = (y - 2) / 2;
        *br = *ar + 1;
    } else {  // vertical: left and right
        *ac = (x - 2) / 2;
        *bc = *ac + 1;
        *ar = *br = (y - 1) / 2;
    }
}

// The player's node is where the fire starts.
void SeedRing() { g_Ring[2 * g_PlayerX][2 * g_PlayerY] = 2; }

}  // namespace

void TestLoop(int x, int y) {
    ClearFillFlags();
    ClearEnclosed();
    int ac = 0, ar = 0, bc = 0, br = 0;
    EdgeSides(x, y, &ac, &ar, &bc, &br);
    if (!FillRegion(ac, ar, ac, ar)) {
        ClearFillFlags();
        if (FillRegion(bc, br, bc, br)) {
            SetEnclosedCells();
            StartCapture();
        }
        return;
    }
    SetEnclosedCells();
    StartCapture();
    ClearFillFlags();
    if (FillRegion(bc, br, bc, br)) {
        BuildRing();
        SeedRing();
    }
}

int FillRegion(int cx, int cy, int fromX, int fromY) {
    if (!OnBoard(fromX, fromY)) return 0;
    if (cx != fromX || cy != fromY) {
        if (g_Board[cx + fromX + 1][cy + fromY + 1] == EDGE_CHAIN) return 1;
        if (!OnBoard(cx, cy)) return 0;
        if (g_FillFlags[CellIndex(cx, cy)] == 1) return 1;
    }
    g_FillFlags[CellIndex(cx, cy)] = 1;
    static const int kNeighbours[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (const auto& n : kNeighbours)
        if (!FillRegion(cx + n[0], cy + n[1], cx, cy)) return 0;
    return 1;
}

void SetEnclosedCells() {
    for (int i = 0; i < CELL_COUNT; ++i)
        if (g_FillFlags[i] == 1) g_Enclosed[i] = 2;
}

void ClearFillFlags() { std::memset(g_FillFlags, 0, sizeof g_FillFlags); }
void ClearEnclosed() { std::memset(g_Enclosed, 0, sizeof g_Enclosed); }
void ClearRing() { std::memset(g_Ring, 0, sizeof g_Ring); }

void BuildRing() {
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            if (g_FillFlags[CellIndex(c, r)] != 1) continue;
            for (int k = 0; k <= 4; ++k) {
                if (g_Board[2 * c + 1][2 * r] == EDGE_CHAIN) g_Ring[4 * c + k][4 * r] = 1;
                if (g_Board[2 * c][2 * r + 1] == EDGE_CHAIN) g_Ring[4 * c][4 * r + k] = 1;
                if (g_Board[2 * c + 2][2 * r + 1] == EDGE_CHAIN) g_Ring[4 * c + 4][4 * r + k] = 1;
                if (g_Board[2 * c + 1][2 * r + 2] == EDGE_CHAIN) g_Ring[4 * c + k][4 * r + 4] = 1;
            }
        }
}

void StartCapture() {
    ClearRing();
    BuildRing();
    SeedRing();
    SetFrame(SCENE_CAPTURE);
}

void CheckClues() {
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            const int i = CellIndex(c, r);
            const int clue = g_Clues[i];
            if (clue < 1 || clue > 5 || g_Enclosed[i] != 2) continue;
            const int chains =
                (g_Board[2 * c + 1][2 * r] == EDGE_CHAIN) + (g_Board[2 * c + 1][2 * r + 2] == EDGE_CHAIN) +
                (g_Board[2 * c][2 * r + 1] == EDGE_CHAIN) + (g_Board[2 * c + 2][2 * r + 1] == EDGE_CHAIN);
            if (chains == clue || (clue == 5 && chains == 0)) g_Clues[i] += 10;
        }
}
