// The board of edges, grid positions on the screen, and the star's run along
// the grid lines.
#include "key_flags.h"
#include "orvanne.h"
#include "shell2d.h"
#include "sound_slots.h"

// Moves the star one step per RunPlayer call and keeps the edge states it changes. With two even
// coordinates it stands on a node, where RunOnNode picks a direction; with one odd coordinate
// RunOnEdge moves the progress between 0 and 256, and FinishEdge then changes the edge just run.
// The creatures use the same grid and progress through MoveAllowed, EnterEdge and GridToScreen, so
// a change to either convention reaches them too.
std::int32_t g_Board[BOARD_W][BOARD_H] = {};
int g_PlayerX = 0, g_PlayerY = 0;
int g_PlayerProgress = 0;
int g_PlayerDir = DIR_NONE;
int g_PlayerTurn = DIR_NONE;
int g_PlayerSprite = 0;

namespace {

// Two places on in a circle of four: 1 gives 3 and 4 gives 2.
int Opposite(int d) { return d == DIR_NONE ? DIR_NONE : (d + 1) % 4 + 1; }

bool BorderAllows(int x, int y, int d) {
    switch (d) {
        case DIR_LEFT: return x > 0;
        case DIR_UP: return y > 0;
        case DIR_RIGHT: return x < BOARD_W - 1;
        case DIR_DOWN: return y < BOARD_H - 1;
        default: return false;
    }
}

void StartMove(int d) {
    g_PlayerDir = d;
    EnterEdge(&g_PlayerX, &g_PlayerY, &g_PlayerProgress, d);
    g_PlayerTurn = DIR_NONE;
}

// A held key wins over the remembered turn, and the turn over running straight on. At the border
// the star halts with DIR_NONE, which has no opposite, so it may then leave either way.
void RunOnNode() {
    static const int kKeys[4] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};
    for (int d : kKeys)
        if (GetInputFlag(d) && MoveAllowed(g_PlayerX, g_PlayerY, d, g_PlayerDir)) {
            StartMove(d);
            return;
        }
    if (MoveAllowed(g_PlayerX, g_PlayerY, g_PlayerTurn, g_PlayerDir)) {
        StartMove(g_PlayerTurn);
        return;
    }
    if (BorderAllows(g_PlayerX, g_PlayerY, g_PlayerDir)) {
        StartMove(g_PlayerDir);
        return;
    }
    g_PlayerDir = g_PlayerTurn = DIR_NONE;
}

// One step along an edge. `pos` is the coordinate along it, `forward` the
// direction of growing progress (right or down), the brake keys are the two
// directions of the edge and the turn keys the two across it.
void RunOnEdge(int* pos, int back, int forward, int turnA, int turnB) {
    // pos points at g_PlayerX or g_PlayerY, so the edge's place is saved before the step changes
    // it.
    const int ex = g_PlayerX, ey = g_PlayerY;
    int speed = g_PlayerDir == forward ? 6 : (g_PlayerDir == back ? -6 : 0);
    if (g_Board[ex][ey] == EDGE_FIXED) speed /= 3;
    if (GetInputFlag(back) && g_PlayerDir == forward)
        speed = 1;
    else if (GetInputFlag(forward) && g_PlayerDir == back)
        speed = -1;

    g_PlayerProgress += speed;
    if (g_PlayerProgress <= 0) {
        --*pos;
        FinishEdge(ex, ey);
    } else if (g_PlayerProgress >= 256) {
        ++*pos;
        FinishEdge(ex, ey);
    }
    if (GetInputFlag(turnA)) g_PlayerTurn = turnA;
    if (GetInputFlag(turnB)) g_PlayerTurn = turnB;
}

}  // namespace

bool MoveAllowed(int x, int y, int d, int current) {
    return d != DIR_NONE && BorderAllows(x, y, d) && d != Opposite(current);
}

// Left and up start at 256 because their progress runs down to 0.
void EnterEdge(int* x, int* y, int* progress, int d) {
    switch (d) {
        case DIR_LEFT: --*x; break;
        case DIR_UP: --*y; break;
        case DIR_RIGHT: ++*x; break;
        case DIR_DOWN: ++*y; break;
        default: return;
    }
    *progress = d == DIR_LEFT || d == DIR_UP ? 256 : 0;
}

void RunPlayer() {
    const bool xOdd = g_PlayerX % 2 != 0, yOdd = g_PlayerY % 2 != 0;
    if (!xOdd && !yOdd)
        RunOnNode();
    else if (xOdd && !yOdd)
        RunOnEdge(&g_PlayerX, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN);
    else if (!xOdd && yOdd)
        RunOnEdge(&g_PlayerY, DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT);
    g_PlayerSprite = g_PlayerDir == DIR_RIGHT || g_PlayerDir == DIR_DOWN ? 155 : 154;
}

// An edge goes from unlit to lit to chain and back to unlit; a fixed one stays. The chain is
// stored before TestLoop is called.
void FinishEdge(int x, int y) {
    int& edge = g_Board[x][y];
    switch (edge) {
        case EDGE_UNLIT: edge = EDGE_LIT; break;
        case EDGE_LIT:
            edge = EDGE_CHAIN;
            PlaySoundSlot(SOUND_CHAIN);
            TestLoop(x, y);
            break;
        case EDGE_CHAIN:
            edge = EDGE_UNLIT;
            PlaySoundSlot(SOUND_UNCHAIN);
            break;
        default: break;
    }
}

// Nodes lie 64 pixels apart and progress / 4 spans the gap: edge (1, 0) at progress 128 gives x =
// 64 + 32 = 96. With two odd coordinates the outputs stay untouched.
bool GridToScreen(int gx, int gy, int progress, int* sx, int* sy) {
    const bool xOdd = gx % 2 != 0, yOdd = gy % 2 != 0;
    if (!xOdd && !yOdd) {
        *sx = (gx + 2) * 32;
        *sy = gy * 32 + 48;
    } else if (xOdd && !yOdd) {
        *sx = (gx + 1) * 32 + progress / 4;
        *sy = gy * 32 + 48;
    } else if (!xOdd && yOdd) {
        *sx = (gx + 2) * 32;
        *sy = gy * 32 + 16 + progress / 4;
    } else {
        return false;
    }
    return true;
}

void DrawAtGrid(int sprite, int gx, int gy, int progress) { DrawAtGridOffset(sprite, gx, gy, progress, 0, 0); }

void DrawAtGridOffset(int sprite, int gx, int gy, int progress, int dx, int dy) {
    int sx = 0, sy = 0;
    if (GridToScreen(gx, gy, progress, &sx, &sy)) DrawSprite(sprite, sx + dx, sy + dy);
}
