// The creatures on the grid lines: chasers run at the star, edge walkers race
// along lit edges leaving afterimages, wanderers stroll and can be stunned
// from behind; and the test of the star against them all.
#include <cstdlib>

#include "orvanne.h"
#include "platform/core.h"
#include "sound_slots.h"

namespace {

// Moves each creature by one step per update call and tests the star against them. On a node a
// creature chooses a direction and enters an edge; on an edge its progress runs until it reaches
// the next node. Chasers and wanderers share StepAlong and stop at each node, while walkers carry
// their speed across. The timer of an object means age for a walker and stun for a wanderer, and a
// walker's extra is its speed.
constexpr int WALKER_LIFE = 800;
constexpr int WANDERER_STUN = 800;

// Which way a figure faces in its sprite rows: 0 down or none, 1 left, 2 right, 3 up.
int Facing(int d) {
    switch (d) {
        case DIR_LEFT: return 1;
        case DIR_RIGHT: return 2;
        case DIR_UP: return 3;
        default: return 0;
    }
}

// One step along an edge for a figure that simply stops at the next node.
void StepAlong(GameObject& o, int step) {
    const bool forward = o.direction == DIR_RIGHT || o.direction == DIR_DOWN;
    o.progress += forward ? step : -step;
    // The odd coordinate is the one that runs along the edge. Progress beyond the end is not
    // carried over, since EnterEdge sets it anew.
    int& pos = o.x % 2 != 0 ? o.x : o.y;
    if (o.progress <= 0)
        --pos;
    else if (o.progress >= 256)
        ++pos;
}

bool OnNode(const GameObject& o) { return o.x % 2 == 0 && o.y % 2 == 0; }

// A chaser notices the star when it is within 3 grid steps on at least one axis, then heads along
// the longer distance; a tie goes sideways. With the star 2 to the right and 8 below it wants
// down; at 6 and 6 it wants nothing.
int ChaserWish(const GameObject& o) {
    const int dx = std::abs(o.x - g_PlayerX), dy = std::abs(o.y - g_PlayerY);
    if (dx > 3 && dy > 3) return DIR_NONE;
    if (dx < dy) return o.y < g_PlayerY ? DIR_DOWN : DIR_UP;
    return o.x < g_PlayerX ? DIR_RIGHT : DIR_LEFT;
}

void TakeDirection(GameObject& o, int d) {
    o.direction = d;
    EnterEdge(&o.x, &o.y, &o.progress, d);
}

void WriteTrail(int index) {
    const GameObject& o = g_Objects[index];
    WalkerTrail& t = g_WalkerTrails[index];
    // Overwrites the oldest entry once the buffer has gone round.
    t.entries[t.next] = TrailEntry{o.x, o.y, o.direction, 4, o.progress};
    t.next = (t.next + 1) % TRAIL_LENGTH;
}

void StartTrail(int index) {
    WalkerTrail& t = g_WalkerTrails[index];
    // The slot may still hold the afterimages of an earlier walker.
    for (TrailEntry& e : t.entries) e.life = 0;
    t.next = 0;
    WriteTrail(index);
    t.next = 0;
    t.active = 1;
}

void WalkerBursts(GameObject& o) {
    o.kind = OBJ_POP;
    o.timer = 0;
}

// At a node: the first frame picks the way out, later ones turn when blocked.
// False when the walker burst.
bool WalkerAtNode(int index) {
    GameObject& o = g_Objects[index];
    // A result other than 0 means the walker has already moved onto the edge, so the code below
    // must not step again.
    const int r = WalkerStep(index, o.direction);
    if (o.timer == 1) {
        o.extra = 1;
        StartTrail(index);
        // Kept on purpose: KEPT-AND-MENDED.md [orvanne-walker-burst]
        if (r == 0) {
            WalkerBursts(o);
            return false;
        }
        PlaySoundSlot(SOUND_HATCH);
        o.direction = r;
        return true;
    }
    if (r != 0) return true;
    o.extra = 1;
    // The two sideways turns: direction 4 gives 1 and 3. Going back is not tried, so a walker with
    // no lit way ahead or aside bursts.
    const int cw = o.direction % 4 + 1, ccw = (o.direction + 2) % 4 + 1;
    const bool clockwiseFirst = plat::rand() % 2 == 0;
    int taken = WalkerStep(index, clockwiseFirst ? cw : ccw);
    if (taken == 0) taken = WalkerStep(index, clockwiseFirst ? ccw : cw);
    if (taken == 0) {
        WalkerBursts(o);
        o.direction = DIR_NONE;
        return false;
    }
    o.direction = taken;
    return true;
}

// Whether the node at (x, y) lets a walker run straight on in direction d.
bool PassesNode(int x, int y, int d) {
    switch (d) {
        case DIR_LEFT: return x > 0 && g_Board[x - 1][y] != EDGE_UNLIT;
        case DIR_UP: return y > 0 && g_Board[x][y - 1] != EDGE_UNLIT;
        case DIR_RIGHT: return x < BOARD_W - 1 && g_Board[x + 1][y] != EDGE_UNLIT;
        case DIR_DOWN: return y < BOARD_H - 1 && g_Board[x][y + 1] != EDGE_UNLIT;
        default: return false;
    }
}

void WalkerOnEdge(GameObject& o) {
    // One faster on each fourth scene frame, up to 12; a start or a turn sets it back to 1.
    if (g_SceneFrame % 4 == 0 && o.extra < 12) ++o.extra;
    const bool forward = o.direction == DIR_RIGHT || o.direction == DIR_DOWN;
    o.progress += forward ? o.extra : -o.extra;
    int& pos = o.x % 2 != 0 ? o.x : o.y;
    const int step = forward ? 1 : -1;
    const bool past = forward ? o.progress > 256 : o.progress < 0;
    const bool onNode = forward ? o.progress == 256 : o.progress == 0;
    if (past) {
        const int nx = o.x % 2 != 0 ? o.x + step : o.x, ny = o.y % 2 != 0 ? o.y + step : o.y;
        if (PassesNode(nx, ny, o.direction)) {
            // Jumps over the node onto the next edge and keeps the surplus: going right, 260
            // becomes 4; going left, -4 becomes 252.
            pos += 2 * step;
            o.progress += forward ? -256 : 256;
        } else {
            // The way ahead is closed, so it stops on the node and WalkerAtNode turns it in the
            // next update.
            pos += step;
        }
    } else if (onNode) {
        pos += step;
    }
}

}  // namespace

void UpdateChaser(int index) {
    GameObject& o = g_Objects[index];
    const int speed = o.kind == OBJ_CHASER ? 4 : (o.kind == OBJ_SLOW_CHASER ? 2 : 7);
    const int base = o.kind == OBJ_CHASER ? 120 : (o.kind == OBJ_SLOW_CHASER ? 437 : 457);
    const int wish = ChaserWish(o);
    if (OnNode(o)) {
        if (MoveAllowed(o.x, o.y, wish, o.direction)) {
            TakeDirection(o, wish);
        } else {
            // One random try per update; if it is refused, the chaser waits on the node.
            const int d = plat::rand() % 4 + 1;
            if (MoveAllowed(o.x, o.y, d, o.direction)) TakeDirection(o, d);
        }
    } else {
        // A chain slows each kind of chaser to 1.
        StepAlong(o, g_Board[o.x][o.y] == EDGE_CHAIN ? 1 : speed);
    }
    o.sprite = base + (g_SceneFrame / 8) % 2 + (o.direction == DIR_RIGHT || o.direction == DIR_DOWN ? 2 : 0);
}

void UpdateWanderer(int index) {
    GameObject& o = g_Objects[index];
    if (o.timer != 0) {
        // CheckCollisions starts the stun at 1, so it ends after 799 updates.
        if (++o.timer >= WANDERER_STUN) o.timer = 0;
        o.sprite = 353 + Facing(o.direction);
        return;
    }
    if (OnNode(o)) {
        const int d = plat::rand() % 4 + 1;
        if (MoveAllowed(o.x, o.y, d, o.direction)) {
            o.direction = d;
            EnterEdge(&o.x, &o.y, &o.progress, d);
            o.progress = d == DIR_LEFT || d == DIR_UP ? 255 : 1;
        }
    } else if (g_SceneFrame % 2 == 0 && !(std::abs(o.x - g_PlayerX) < 5 && std::abs(o.y - g_PlayerY) < 5)) {
        // A wanderer on an edge moves on even scene frames, and stands still while the star is
        // less than 5 grid steps away on both axes.
        StepAlong(o, 1);
    }
    o.sprite = 341 + (g_SceneFrame / 8) % 2 + 2 * Facing(o.direction);
}

void UpdateWalker(int index) {
    GameObject& o = g_Objects[index];
    if (++o.timer > WALKER_LIFE) {
        WalkerBursts(o);
        return;
    }
    if (OnNode(o)) {
        // The walker has burst, so it gets no new sprite or trail entry.
        if (!WalkerAtNode(index)) return;
    } else {
        WalkerOnEdge(o);
    }
    o.sprite = 130 + (g_SceneFrame / 8) % 2 + 2 * Facing(o.direction);
    if (g_SceneFrame % 3 == 0) WriteTrail(index);
}

// Tries to leave the node in direction d: on success the walker is moved and d returned, otherwise
// nothing changes and the result is 0.
int WalkerStep(int index, int d) {
    GameObject& o = g_Objects[index];
    if (!PassesNode(o.x, o.y, d)) return 0;
    EnterEdge(&o.x, &o.y, &o.progress, d);
    return d;
}

void CheckCollisions() {
    int px = 0, py = 0;
    GridToScreen(g_PlayerX, g_PlayerY, g_PlayerProgress, &px, &py);
    for (GameObject& o : g_Objects) {
        if (o.kind != OBJ_CHASER && o.kind != OBJ_SLOW_CHASER && o.kind != OBJ_FAST_CHASER && o.kind != OBJ_WALKER &&
            o.kind != OBJ_WANDERER)
            continue;
        // Skips distant objects before the pixel test.
        if (std::abs(o.x - g_PlayerX) > 1 || std::abs(o.y - g_PlayerY) > 1) continue;
        int sx = 0, sy = 0;
        if (!GridToScreen(o.x, o.y, o.progress, &sx, &sy)) continue;
        if (std::abs(sx - px) >= 10 || std::abs(sy - py) >= 10) continue;
        if (o.kind == OBJ_WANDERER) {
            // A stunned or standing wanderer can't hurt the star.
            if (o.timer != 0 || o.direction == DIR_NONE) continue;
            // Behind means on the side it is walking away from: for one going left, the star is
            // level with it or to its right.
            const bool behind = (o.direction == DIR_LEFT && sx <= px) || (o.direction == DIR_UP && sy <= py) ||
                                (o.direction == DIR_RIGHT && sx >= px) || (o.direction == DIR_DOWN && sy >= py);
            if (behind) {
                o.timer = 1;
                PlaySoundSlot(SOUND_STUN);
                continue;
            }
        }
        SetFrame(SCENE_MISS);
    }
}
