// One frame of each kind of object: flyers, shooters, wall saws, bullets
// and bouncers.
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "game_state.h"
#include "objects.h"
#include "platform/core.h"
#include "player.h"
#include "rope.h"
#include "sound_slots.h"
#include "stage.h"

namespace {

struct Box {
    float halfWidth, halfHeight;
};
constexpr Box FLYER_BOX = {768, 576};
constexpr Box BULLET_BOX = {768, 576};
constexpr Box BOUNCER_BOX = {960, 720};
constexpr Box SHOOTER_BOX = {1152, 864};
constexpr Box SHOOTER_RESPAWN_BOX = {1920, 1440};

bool OutsideBox(float x, float y, Box box) {
    return std::fabs(g_Player.x - x) > box.halfWidth || std::fabs(g_Player.y - y) > box.halfHeight;
}

// Enemies act only near the heroine. One that is far away or dead comes back
// to its spawn point once that point is far from her too; until then a dead
// one waits. True when the update goes on this frame (an enemy that is alive
// but far still moves when `movesWhenFar`).
bool TakeActiveTurn(StageObject& o, Box box, Box respawnBox, bool movesWhenFar) {
    const bool far = OutsideBox(o.x, o.y, box);
    if (!far && o.dead == 0.0f) return true;
    if (OutsideBox(o.spawnX, o.spawnY, respawnBox)) {
        o.dead = 0.0f;
        o.x = o.spawnX;
        o.y = o.spawnY;
        if (o.type == OBJECT_FLYER) o.angle = o.spawnAngle;
        return false;
    }
    if (o.dead != 0.0f) return false;
    return movesWhenFar;
}

// Now and then the eyes close for 8 frames.
void Blink(StageObject& o, int open, int closing, int closed) {
    if (o.blinkTimer == 0.0f) {
        if (plat::rand() % 100 == 0) o.blinkTimer = 8.0f;
    } else {
        o.blinkTimer -= 1.0f;
    }
    o.sprite = o.blinkTimer == 0.0f ? open : (o.blinkTimer < 4.0f ? closing : closed);
}

// True when rope node i (2 .. nodeCount - 2 of an attached rope) lies within
// `reach` of the point on both axes.
bool RopeNodeNear(int i, float x, float y, float reach) {
    const RopeNode& n = g_Rope.nodes[i];
    return x - reach < n.x && n.x < x + reach && y - reach < n.y && n.y < y + reach;
}

void Kill(StageObject& o) {
    SpawnRingBurst(o.x, o.y);
    PlaySoundSlot(SOUND_ENEMY_DOWN);
    o.dead = 1.0f;
}

// The attached rope kills what its inner nodes touch; every touching node
// counts again unless `firstOnly`. True when it killed.
bool RopeKills(StageObject& o, bool firstOnly) {
    if (g_Player.ropeMode != ROPE_ATTACHED) return false;
    bool killed = false;
    for (int i = 2; i <= g_Player.nodeCount - 2; ++i) {
        if (!RopeNodeNear(i, o.x, o.y, 10.0f)) continue;
        Kill(o);
        killed = true;
        if (firstOnly) break;
    }
    return killed;
}

// The second and third bullet of a spread: the velocity turned by a.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-full-bullet-pool]
void TurnBullet(int slot, float a) {
    if (slot == 0) return;
    StageObject& b = g_Objects[slot];
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float vx = b.vx;
    const float vy = b.vy;
    b.vx = vx * c + vy * s;
    b.vy = vy * c - vx * s;
    b.angle += a;
}

}  // namespace

void UpdateFlyer(int slot) {
    StageObject& o = g_Objects[slot];
    if (!TakeActiveTurn(o, FLYER_BOX, FLYER_BOX, true)) return;
    o.oldX = o.x;
    o.oldY = o.y;
    const float c = std::cos(o.angle) * (g_Player.y - o.y) - std::sin(o.angle) * (g_Player.x - o.x);
    if (c >= 0.0f)
        o.angle += 0.02f;
    else
        o.angle -= 0.02f;
    o.x += 2.0f * std::cos(o.angle);
    o.y += 2.0f * std::sin(o.angle);
    BounceFlyer(slot);
    RopeKills(o, false);
    Blink(o, 160, 163, 164);
}

void UpdateShooter(int slot) {
    StageObject& o = g_Objects[slot];
    if (!TakeActiveTurn(o, SHOOTER_BOX, SHOOTER_RESPAWN_BOX, false)) return;
    if (RopeKills(o, true)) return;
    if (o.kind >= 4 && o.kind <= 6) {
        const int base = 191 + (o.kind - 4) * 4;
        Blink(o, base + 2, base, base + 1);
    }
    o.fireTimer += 1.0f;
    switch (o.kind) {
        case 4:  // one shot every 81 frames
            if (o.fireTimer > 80.0f) {
                FireBullet(o.x, o.y);
                o.fireTimer = 0.0f;
            }
            break;
        case 5:  // eight shots 8 frames apart, then a pause
            if (o.fireTimer > 120.0f && static_cast<int>(o.fireTimer) % 8 == 0) {
                FireBullet(o.x, o.y);
                if (o.fireTimer > 180.0f) o.fireTimer = 0.0f;
            }
            break;
        case 6:  // a spread of three every 101 frames
            if (o.fireTimer > 100.0f) {
                FireBullet(o.x, o.y);
                TurnBullet(FireBullet(o.x, o.y), SHOT_SPREAD);
                TurnBullet(FireBullet(o.x, o.y), -SHOT_SPREAD);
                o.fireTimer = 0.0f;
            }
            break;
        default: break;
    }
}

// A saw keeps the block on one side of its path (side A for kind 0, which
// runs clockwise, side B for kind 1) and turns where that side runs out or
// a wall stands ahead, snapped to the cell grid.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-saw-corners]
void UpdateWallSaw(int slot) {
    StageObject& o = g_Objects[slot];
    o.oldX = o.x;
    o.oldY = o.y;
    o.x += o.vx;
    o.y += o.vy;
    const bool a = IsSolidAt(o.x - 2 * o.vy, o.y + 2 * o.vx);
    const bool b = IsSolidAt(o.x + 2 * o.vy, o.y - 2 * o.vx);
    const bool clockwise = o.kind == 0;
    int turn = 0;  // 1: (vx, vy) := (vy, -vx); -1: (vx, vy) := (-vy, vx)
    if (clockwise) {
        if (b)
            turn = 1;
        else if (!a)
            turn = -1;
    } else {
        if (a)
            turn = -1;
        else if (!b)
            turn = 1;
    }
    if (turn != 0) {
        o.x = static_cast<float>(CELL_SIZE * static_cast<int>(std::max(o.oldX, o.x) / CELL_SIZE));
        o.y = static_cast<float>(CELL_SIZE * static_cast<int>(std::max(o.oldY, o.y) / CELL_SIZE));
        const float vx = o.vx;
        o.vx = turn == 1 ? o.vy : -o.vy;
        o.vy = turn == 1 ? -vx : vx;
    }
    o.angle += clockwise ? 0.1f : -0.1f;
}

void UpdateBullet(int slot) {
    StageObject& o = g_Objects[slot];
    if (OutsideBox(o.x, o.y, BULLET_BOX)) {
        o.type = OBJECT_FREE;
        return;
    }
    o.oldX = o.x;
    o.oldY = o.y;
    o.x += o.vx;
    o.y += o.vy;
    if (IsSolidAt(o.x, o.y)) {
        o.type = OBJECT_FREE;
        return;
    }
    if (g_Player.ropeMode != ROPE_ATTACHED) return;
    for (int i = 2; i <= g_Player.nodeCount - 2; ++i) {
        if (RopeNodeNear(i, o.x, o.y, 8.0f)) {
            o.type = OBJECT_FREE;
            return;
        }
    }
}

void UpdateBouncer(int slot) {
    StageObject& o = g_Objects[slot];
    if (!TakeActiveTurn(o, BOUNCER_BOX, BOUNCER_BOX, true)) return;
    o.oldX = o.x;
    o.oldY = o.y;
    o.x += o.vx;
    o.y += o.vy;
    if (BounceBouncer(slot)) {
        o.x = o.oldX;
        o.y = o.oldY;
    }
    if (g_Player.ropeMode == ROPE_ATTACHED) {
        for (int i = 2; i <= g_Player.nodeCount - 2; ++i) {
            if (!RopeNodeNear(i, o.x, o.y, 10.0f)) continue;
            if (o.type == OBJECT_BOUNCER) {
                Kill(o);
                continue;
            }
            // A cutting bouncer cuts the rope from her.
            g_Player.ropeMode = ROPE_SNAPPED;
            if (g_Player.mode == PLAYER_GROUND_ROPE) g_Player.mode = PLAYER_GROUND;
            if (g_Player.mode == PLAYER_AIR_ROPE) g_Player.mode = PLAYER_AIR;
            SpawnDebrisBurst();
        }
    }
    if (o.type == OBJECT_BOUNCER)
        Blink(o, 205, 206, 207);
    else
        Blink(o, 230, 231, 232);
}
