// The heroine's collision steps: the frame's move is examined at quarter
// points, on the ground for her feet and head, in the air for the four
// corners of her box.
#include <cmath>

#include "game_state.h"
#include "player.h"
#include "replay.h"
#include "rope.h"
#include "sound_slots.h"
#include "stage.h"

namespace {

struct Point {
    float x, y;
};

// The point a fraction k/4 of the way from (oldX, oldY) to the current position.
Point QuarterPoint(int k) {
    const PlayerState& p = g_Player;
    const float t = static_cast<float>(k) * 0.25f;
    return {p.oldX + (p.x - p.oldX) * t, p.oldY + (p.y - p.oldY) * t};
}

int Column(float x) { return static_cast<int>(x / CELL_SIZE); }

bool Held(int flag) { return GetPlayInput(flag) != 0; }

}  // namespace

void CollideGround() {
    PlayerState& p = g_Player;
    Point previous = QuarterPoint(0);
    for (int k = 1; k <= 4; ++k) {
        const Point q = QuarterPoint(k);
        const bool leftFoot = IsSolidAt(q.x - 16, q.y + 17);
        const bool rightFoot = IsSolidAt(q.x + 16, q.y + 17);
        if (!leftFoot && !rightFoot) {  // walks off
            p.vx = 0.0f;
            p.mode = p.mode == PLAYER_GROUND ? PLAYER_AIR : PLAYER_AIR_ROPE;
            p.x = q.x;
            p.y = q.y;
            return;
        }
        if (IsSolidAt(q.x - 16, q.y - 16) || IsSolidAt(q.x + 16, q.y - 16)) {  // a wall at head height
            p.x = previous.x;
            p.y = previous.y;
            p.vx = 0.0f;
            return;
        }
        if (!Held(PLAY_LEFT) && !Held(PLAY_RIGHT) && !IsSolidAt(q.x, q.y + 17) && leftFoot != rightFoot) {
            // Standing still over an edge with one foot on the block.
            p.mode = PLAYER_LEDGE;
            p.ledgeStep = 6;
            p.ledgeCount = 0;
            p.ledgeSide = rightFoot ? -1 : 1;
            p.ledgeCellX = static_cast<int>((rightFoot ? p.x + 16 : p.x - 16) / CELL_SIZE);
            p.ledgeCellY = static_cast<int>((p.y + 17) / CELL_SIZE);
            return;
        }
        previous = q;
    }
}

namespace {

enum Corner : int { TL = 0, TR = 1, BL = 2, BR = 3 };

// The corners of the box at a point: solid and bouncy.
struct Corners {
    Point at[4];
    bool solid[4];
    bool bouncy[4];
};

Corners CornersAt(Point q) {
    Corners c;
    c.at[TL] = {q.x - 16, q.y - 16};
    c.at[TR] = {q.x + 16, q.y - 16};
    c.at[BL] = {q.x - 16, q.y + 16};
    c.at[BR] = {q.x + 16, q.y + 16};
    for (int i = 0; i < 4; ++i) {
        c.solid[i] = IsSolidAt(c.at[i].x, c.at[i].y);
        c.bouncy[i] = GetBlockKindAt(c.at[i].x, c.at[i].y) == 2;
    }
    return c;
}

// A set of one or two corners that a response acts on.
struct CornerSet {
    int first, second;  // second < 0 for a single corner
};

// Bouncy when every corner of the set is bouncy; a bouncy hit bumps them all.
bool BouncyAndBump(const Corners& c, CornerSet set) {
    const bool bouncy = c.bouncy[set.first] && (set.second < 0 || c.bouncy[set.second]);
    if (bouncy) {
        BumpCellAt(c.at[set.first].x, c.at[set.first].y);
        if (set.second >= 0) BumpCellAt(c.at[set.second].x, c.at[set.second].y);
    }
    return bouncy;
}

void Land(Point p0) {
    PlayerState& p = g_Player;
    if (p.ropeMode == ROPE_SNAPPED) p.ropeMode = ROPE_NONE;
    p.x = p0.x;
    p.y = p0.y;
    p.vx = 0.0f;
    p.vy = 0.0f;
    p.mode = p.mode == PLAYER_AIR ? PLAYER_GROUND : PLAYER_GROUND_ROPE;
}

void StopAt(Point p0) {
    g_Player.x = p0.x;
    g_Player.y = p0.y;
    g_Player.vx = 0.0f;
    g_Player.vy = 0.0f;
}

// A head hit: she rebounds at half the frame's rise, or at 1.5 times it from
// a bouncy block, and goes back to P's height.
void CeilingResponse(const Corners& c, CornerSet set, Point p0) {
    PlayerState& p = g_Player;
    if (BouncyAndBump(c, set)) {
        p.vy = (p.oldY - p.y) * 1.5f;
        p.vx = p.vx * 1.5f;
        if (std::fabs(p.vy) > 4.0f) PlaySoundSlot(SOUND_BOUNCE);
    } else {
        p.vy = (p.oldY - p.y) * 0.5f;
        if (std::fabs(p.vy) > 4.0f) PlaySoundSlot(SOUND_HIT);
    }
    p.y = p0.y;
}

// A side hit: slow ones stop, faster ones rebound like a head hit.
void WallResponse(const Corners& c, CornerSet set, Point p0) {
    PlayerState& p = g_Player;
    if (std::fabs(p.vx) < 4.0f) {
        p.vx = 0.0f;
    } else if (BouncyAndBump(c, set)) {
        p.vx = (p.oldX - p.x) * 1.5f;
        p.vy = p.vy * 1.5f;
        PlaySoundSlot(SOUND_BOUNCE);
    } else {
        p.vx = (p.oldX - p.x) * 0.5f;
        PlaySoundSlot(SOUND_HIT);
    }
    p.x = p0.x;
}

// True when the corner's outer edge moved into a new cell column from P to Q.
bool CrossedColumn(int corner, Point p0, Point q) {
    if (corner == TL || corner == BL) return Column(p0.x - 16) > Column(q.x - 16);
    return Column(p0.x + 16) < Column(q.x + 16);
}

void SingleTopCorner(const Corners& c, int corner, Point p0, Point q) {
    if (CrossedColumn(corner, p0, q))
        WallResponse(c, {corner, -1}, p0);
    else
        CeilingResponse(c, {corner, -1}, p0);
}

void GrabLedge(int corner, Point q) {
    PlayerState& p = g_Player;
    const float edgeX = corner == BL ? q.x - 16 : q.x + 16;
    p.mode = PLAYER_LEDGE;
    p.ledgeCount = 0;
    p.ledgeSide = corner == BL ? 1 : -1;
    p.ledgeCellX = static_cast<int>(edgeX / CELL_SIZE);
    p.ledgeCellY = static_cast<int>((q.y + 16) / CELL_SIZE);
    p.ledgeStep = IsSolidAt(edgeX, q.y) ? 0 : 3;
}

enum class Outcome { Clear, Responded, Stop };

// One examination of the move from P to Q.
Outcome Examine(Point p0, Point q) {
    PlayerState& p = g_Player;
    const Corners c = CornersAt(q);
    const bool tl = c.solid[TL], tr = c.solid[TR], bl = c.solid[BL], br = c.solid[BR];
    const int count = tl + tr + bl + br;
    if (count == 0) return Outcome::Clear;
    if (count == 4) return Outcome::Stop;
    if (tl && tr && count == 3) {
        StopAt(p0);
        return Outcome::Stop;
    }
    if (bl && br && count == 3) {
        Land(p0);
        return Outcome::Stop;
    }
    if (count == 2 && ((tl && br) || (tr && bl))) {
        StopAt(p0);
        if (IsSolidAt(q.x, q.y + 16)) Land(p0);
        return Outcome::Stop;
    }
    if (count == 2 && (tl == bl)) {  // a wall on one side
        WallResponse(c, tl ? CornerSet{TL, BL} : CornerSet{TR, BR}, p0);
        return Outcome::Responded;
    }
    if (count == 2 && tl && tr) {  // a ceiling
        CeilingResponse(c, {TL, TR}, p0);
        // Kept on purpose: KEPT-AND-MENDED.md [tindra-ceiling-pair]
        SingleTopCorner(c, q.x > p0.x ? TR : TL, p0, q);
        return Outcome::Responded;
    }
    if (count == 2) {  // a floor
        // Kept on purpose: KEPT-AND-MENDED.md [tindra-landing-facing]
        p.facing = p.vx > 0.0f ? 1 : -1;
        Land(p0);
        return Outcome::Stop;
    }
    if (tl || tr) {
        SingleTopCorner(c, tl ? TL : TR, p0, q);
        return Outcome::Responded;
    }
    const int corner = bl ? BL : BR;
    if (!CrossedColumn(corner, p0, q)) {
        Land(p0);
        return Outcome::Stop;
    }
    if (q.y >= p0.y && Held(corner == BL ? PLAY_LEFT : PLAY_RIGHT)) {
        GrabLedge(corner, q);
        return Outcome::Stop;
    }
    WallResponse(c, {corner, -1}, p0);
    return Outcome::Responded;
}

float Clamp(float v) { return v < -AIR_SPEED_CLAMP ? -AIR_SPEED_CLAMP : (v > AIR_SPEED_CLAMP ? AIR_SPEED_CLAMP : v); }

constexpr int MAX_EXAMINATIONS = 10;

}  // namespace

// The move is walked in quarters; a response that sends her back shortens it,
// and the walk resumes at the second quarter of the shortened move.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-air-quarters]
void CollideAir() {
    PlayerState& p = g_Player;
    int k = 0;
    for (int n = 0; n < MAX_EXAMINATIONS && k < 4; ++n) {
        const Outcome o = Examine(QuarterPoint(k), QuarterPoint(k + 1));
        if (o == Outcome::Stop) break;
        k = o == Outcome::Responded ? 1 : k + 1;
    }
    p.vx = Clamp(p.vx);
    p.vy = Clamp(p.vy);
}
