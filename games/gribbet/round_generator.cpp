// The round generator: a floor ring round a solid interior, fifteen L-shaped
// corridors carved into it, the walls joined into straight bars, and numbered
// blocks scattered on the floor so that none of them is solved already.
#include "gribbet.h"
#include "platform/core.h"

namespace {

void ClearBoard() {
    for (int c = 0; c < g_BoardWidth; ++c)
        for (int r = 0; r < g_BoardHeight; ++r) {
            g_FloorMap[c][r] = FLOOR;
            g_BlockMap[c][r] = 0;
            g_BusyMap[c][r] = BUSY_FREE;
        }
    for (int c = 1; c < g_BoardWidth - 1; ++c)
        for (int r = 1; r < g_BoardHeight - 1; ++r) g_FloorMap[c][r] = WALL_SINGLE;
}

// The two directions of an L-shaped corridor pair, by a draw mod 4.
constexpr int kCorridorTurns[4][2] = {
    {DIR_LEFT, DIR_UP}, {DIR_UP, DIR_RIGHT}, {DIR_RIGHT, DIR_DOWN}, {DIR_DOWN, DIR_LEFT}};

void CarveCorridors(int pairs) {
    for (int i = 0; i < pairs; ++i) {
        const int a = plat::rand();
        const int c = plat::rand();
        const int r = plat::rand();
        const int x = 2 + 2 * (a % ((g_BoardWidth - 4) / 2));
        const int y = 2 + 2 * (c % ((g_BoardHeight - 4) / 2));
        CarveCorridor(x, y, kCorridorTurns[r % 4][0]);
        CarveCorridor(x, y, kCorridorTurns[r % 4][1]);
    }
}

bool FloorAround(int column, int row) {
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if (g_FloorMap[column + dc][row + dr] == FLOOR) return true;
    return false;
}

void MarkWallInteriors() {
    for (int r = 2; r <= g_BoardHeight - 3; ++r)
        for (int c = 2; c <= g_BoardWidth - 3; ++c)
            if (!FloorAround(c, r)) g_FloorMap[c][r] = WALL_INTERIOR;
}

void ShapeWalls() {
    for (int r = 1; r <= g_BoardHeight - 2; ++r)
        for (int c = 1; c <= g_BoardWidth - 2; ++c) ShapeWall(c, r, plat::rand() % 2, SHAPE_JOIN);
}

void PlaceBlocks(int divisor) {
    for (int r = 0; r < g_BoardHeight; ++r)
        for (int c = 0; c < g_BoardWidth; ++c) {
            if (g_FloorMap[c][r] != FLOOR) continue;
            if (plat::rand() % divisor <= 1) g_BlockMap[c][r] = plat::rand() % 6;
        }
}

int NeighbourSum(int c, int r) {
    return NumberAt(c - 1, r) + NumberAt(c, r - 1) + NumberAt(c + 1, r) + NumberAt(c, r + 1);
}

// Empties every block its neighbours already solve, pass after pass, until a
// pass removes nothing. Returns how many unsolved blocks the passes met.
int RemoveSolvedBlocks() {
    int unsolved = 0;
    for (;;) {
        int removed = 0;
        for (int r = 0; r < g_BoardHeight; ++r)
            for (int c = 0; c < g_BoardWidth; ++c) {
                const int value = g_BlockMap[c][r];
                if (value < 1 || value > 9) continue;
                if (NeighbourSum(c, r) == value) {
                    g_BlockMap[c][r] = 0;
                    ++removed;
                } else {
                    ++unsolved;
                }
            }
        if (removed == 0) return unsolved;
    }
}

// A cell's piece after a join: an end that was linked on the other side
// becomes a middle, a middle stays one, anything else becomes the new end.
int Joined(int piece, int linkedEnd, int middle, int newEnd) {
    return piece == linkedEnd || piece == middle ? middle : newEnd;
}

bool OnBoard(int x, int y) { return x >= 0 && x < g_BoardWidth && y >= 0 && y < g_BoardHeight; }

}  // namespace

int BlockChanceDivisor(int round) { return 4 + (round < 8) + (round < 6) + (round < 4) + (round == 1); }

void GenerateRound() {
    g_BoardWidth = BOARD_WIDTH;
    g_BoardHeight = BOARD_HEIGHT;
    ClearBoard();
    CarveCorridors(CORRIDOR_PAIRS);
    MarkWallInteriors();
    ShapeWalls();
    const int divisor = BlockChanceDivisor(g_Round);
    do PlaceBlocks(divisor);
    while (RemoveSolvedBlocks() == 0);
}

void CarveCorridor(int x, int y, int direction) {
    if (direction < DIR_LEFT || direction > DIR_DOWN || x >= g_BoardWidth || y < 0 || y >= g_BoardHeight) return;
    static constexpr int kStep[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    g_FloorMap[x][y] = FLOOR;
    for (;;) {
        x += kStep[direction][0];
        y += kStep[direction][1];
        if (x < 0 || x >= g_BoardWidth || y < 0 || y >= g_BoardHeight || g_FloorMap[x][y] <= FLOOR) return;
        g_FloorMap[x][y] = FLOOR;
    }
}

void ShapeWall(int x, int y, int orientation, bool cut) {
    // The scan stays inside the board; a position outside counts as wall
    // but is no cell to shape.
    if (!IsWallTile(x, y) || !OnBoard(x, y)) return;
    int& own = g_FloorMap[x][y];
    if (orientation == SHAPE_HORIZONTAL) {
        if (!IsWallTile(x + 1, y) || !OnBoard(x + 1, y)) return;
        int& partner = g_FloorMap[x + 1][y];
        if (cut) {
            if (own == WALL_LEFT)
                own = WALL_SINGLE;
            else if (own == WALL_HMIDDLE)
                own = WALL_RIGHT;
            if (partner == WALL_HMIDDLE)
                partner = WALL_LEFT;
            else if (partner == WALL_RIGHT)
                partner = WALL_SINGLE;
            return;
        }
        own = Joined(own, WALL_RIGHT, WALL_HMIDDLE, WALL_LEFT);
        partner = Joined(partner, WALL_LEFT, WALL_HMIDDLE, WALL_RIGHT);
        ShapeWall(x, y - 1, SHAPE_VERTICAL, SHAPE_CUT);
        ShapeWall(x + 1, y - 1, SHAPE_VERTICAL, SHAPE_CUT);
        ShapeWall(x, y, SHAPE_VERTICAL, SHAPE_CUT);
        ShapeWall(x + 1, y, SHAPE_VERTICAL, SHAPE_CUT);
        return;
    }
    if (!IsWallTile(x, y + 1) || !OnBoard(x, y + 1)) return;
    int& partner = g_FloorMap[x][y + 1];
    if (cut) {
        if (own == WALL_TOP)
            own = WALL_SINGLE;
        else if (own == WALL_VMIDDLE)
            own = WALL_BOTTOM;
        if (partner == WALL_VMIDDLE)
            partner = WALL_TOP;
        else if (partner == WALL_BOTTOM)
            partner = WALL_SINGLE;
        return;
    }
    own = Joined(own, WALL_BOTTOM, WALL_VMIDDLE, WALL_TOP);
    partner = Joined(partner, WALL_TOP, WALL_VMIDDLE, WALL_BOTTOM);
    ShapeWall(x - 1, y, SHAPE_HORIZONTAL, SHAPE_CUT);
    ShapeWall(x - 1, y + 1, SHAPE_HORIZONTAL, SHAPE_CUT);
    ShapeWall(x, y, SHAPE_HORIZONTAL, SHAPE_CUT);
    ShapeWall(x, y + 1, SHAPE_HORIZONTAL, SHAPE_CUT);
}
