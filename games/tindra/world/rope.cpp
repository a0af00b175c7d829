// The rope's steps in a frame of the heroine: aim, hook test, release,
// throw, the rope's own update, sparks in grates and the node velocities.
#include "rope.h"

#include <cmath>

#include "effects.h"
#include "game_state.h"
#include "objects.h"
#include "platform/core.h"
#include "player.h"
#include "replay.h"
#include "sound_slots.h"
#include "stage.h"

Rope g_Rope;

void SaveRopeNodePositions() {
    for (int i = 0; i < ROPE_NODES - 1; ++i) {
        g_Rope.nodes[i].oldX = g_Rope.nodes[i].x;
        g_Rope.nodes[i].oldY = g_Rope.nodes[i].y;
    }
}

namespace {

// True when the aim ray's box at (x, y) meets a wall.
bool RayHitsWall(float x, float y) {
    return IsRopeSolidAt(x - 8, y - 8) || IsRopeSolidAt(x + 8, y - 8) || IsRopeSolidAt(x + 8, y + 8) ||
           IsRopeSolidAt(x - 8, y + 8);
}

// True when a live flyer, shooter or plain bouncer holds (x, y).
bool RayHitsEnemy(float x, float y) {
    for (const StageObject& o : g_Objects) {
        if (o.type != OBJECT_BOUNCER && o.type != OBJECT_FLYER && o.type != OBJECT_SHOOTER) continue;
        if (o.dead != 0.0f) continue;
        if (o.x - 16 < x && x < o.x + 16 && o.y - 16 < y && y < o.y + 16) return true;
    }
    return false;
}

}  // namespace

// The ray runs 20 steps from her in the stored direction and stops at the
// first wall or enemy; the rope's length follows from where it stopped.
void AimRope() {
    PlayerState& p = g_Player;
    if (p.inX != 0 || p.inY != 0) {
        p.aimX = p.inX;
        p.aimY = p.inY;
    }
    const float o = (p.aimX == 0 || p.aimY == 0) ? 8.0f : ROPE_DIAGONAL_STEP;
    int i = 1;
    float rx = p.x, ry = p.y;
    for (; i <= ROPE_RAY_STEPS; ++i) {
        rx = p.x + static_cast<float>(i * 19 * p.aimX) * o * ROPE_STEP_FACTOR;
        ry = p.y + static_cast<float>(i * 19 * p.aimY) * o * ROPE_STEP_FACTOR;
        if (RayHitsWall(rx, ry) || RayHitsEnemy(rx, ry)) break;
    }
    g_Rope.anchorX = rx;
    g_Rope.anchorY = ry;
    const int n = i < ROPE_MIN_NODES ? ROPE_MIN_NODES : i;
    p.ropeLength = static_cast<float>(n * 172 / 20);
    p.nodeCount = n;
}

void TestRopeHook() { g_Rope.noHook = IsNoHookAt(g_Rope.anchorX, g_Rope.anchorY) ? 1 : 0; }

void ReleaseRope() {
    PlayerState& p = g_Player;
    if (p.ropeMode != ROPE_ATTACHED || GetPlayInput(PLAY_ROPE)) return;
    p.ropeMode = ROPE_RETRACTING;
    p.ropeTimer = 0;
    if (p.mode == PLAYER_GROUND_ROPE) p.mode = PLAYER_GROUND;
    if (p.mode == PLAYER_AIR_ROPE) p.mode = PLAYER_AIR;
    PlaySoundSlot(SOUND_DRAW);
}

void ThrowRope() {
    PlayerState& p = g_Player;
    if (p.ropeMode != ROPE_NONE && p.ropeMode != ROPE_RETRACTING) return;
    if (!GetPlayInput(PLAY_ROPE) || p.ropeLatch != 0 || g_Rope.noHook != 0) return;
    p.ropeLatch = 1;
    for (RopeNode& node : g_Rope.nodes) {
        node.x = node.oldX = p.x;
        node.y = node.oldY = p.y;
    }
    const float dx = g_Rope.anchorX - p.x;
    const float dy = g_Rope.anchorY - p.y;
    for (int j = 0; j < p.nodeCount; ++j) {
        RopeNode& node = g_Rope.nodes[j];
        node.x = node.oldX = p.x + dx * static_cast<float>(j) / static_cast<float>(p.nodeCount - 1);
        node.y = node.oldY = p.y + dy * static_cast<float>(j) / static_cast<float>(p.nodeCount - 1);
        node.vx = 0.0f;
        node.vy = 0.0f;
    }
    p.ropeMode = ROPE_ATTACHED;
    p.ropeTimer = 0;
    p.segLength = p.lastSegLength = p.ropeLength / static_cast<float>(p.nodeCount);
    if (p.mode == PLAYER_GROUND) {
        p.mode = PLAYER_GROUND_ROPE;
    } else if (p.mode == PLAYER_AIR || p.mode == PLAYER_LADDER) {
        p.mode = PLAYER_AIR_ROPE;
    }
    PlaySoundSlot(SOUND_THROW);
}

void UpdateRope() {
    PlayerState& p = g_Player;
    p.ropeTimer += 1;
    p.taut = 0;
    if (p.ropeMode == ROPE_RETRACTING) {
        if (p.ropeTimer >= ROPE_RETRACT_FRAMES) p.ropeMode = ROPE_NONE;
        UpdateRopeRetract();
    } else if (p.ropeMode == ROPE_ATTACHED || p.ropeMode == ROPE_SNAPPED) {
        UpdateRopeSwing();
        ThrowRopeSparks();
    }
}

// Nodes that sweep fast through a grate throw a spark now and then.
void ThrowRopeSparks() {
    for (int j = g_Player.nodeCount - 1; j >= 1; --j) {
        const RopeNode& node = g_Rope.nodes[j];
        if (GetBlockKindAt(node.x, node.y) != 3) continue;
        if (plat::rand() % 10 != 0) continue;
        if (std::fabs(node.vx) + std::fabs(node.vy) > 8.0f) SpawnSpark(node.x, node.y, node.vx * 0.8f, node.vy * 0.8f);
    }
}

void UpdateRopeNodeVelocities() {
    for (int j = 0; j < g_Player.nodeCount; ++j) {
        RopeNode& node = g_Rope.nodes[j];
        node.vx = node.x - node.oldX;
        node.vy = node.y - node.oldY;
    }
}

void RunRopeSteps(bool climbingLedge) {
    if (!climbingLedge) {
        const int ropeMode = g_Player.ropeMode;
        // Kept on purpose: KEPT-AND-MENDED.md [tindra-aim-every-frame]
        if (ropeMode == ROPE_NONE || ropeMode == ROPE_RETRACTING) AimRope();
        TestRopeHook();
        ReleaseRope();
        ThrowRope();
    }
    UpdateRope();
    UpdateRopeNodeVelocities();
}
