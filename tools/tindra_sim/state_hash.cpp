// A hash of the world's state, field by field (never over padding).
#include "state_hash.h"

#include "tindra_sim.h"
#include "world.h"

namespace tindra_sim {
namespace {

// Folds the world's state into one 64-bit value, so that two playthroughs can be compared frame by
// frame. HashWorldState feeds a single Fnv through the helpers in a fixed order, then adds the
// bumps, counters, camera trail and decorations. Adding, dropping or reordering a field changes
// the results, so hashes kept from before no longer match.
void AddPlayer(Fnv& f) {
    const PlayerState& p = g_Player;
    f.Add(p.x, p.y, p.vx, p.vy, p.oldX, p.oldY, p.mode, p.ropeMode, p.ropeTimer, p.facing, p.walkIdle, p.inX, p.inY);
    f.Add(p.jumpLatch, p.ropeLatch, p.upHeld, p.aimX, p.aimY, p.ropeLength, p.nodeCount, p.ropeDirX, p.ropeDirY);
    f.Add(p.taut, p.lastSegLength, p.segLength, p.ledgeCellX, p.ledgeCellY, p.stage, p.ledgeStep, p.ledgeCount);
    f.Add(p.ledgeSide, p.stateFrames, p.sparkleCount, p.padLatch, p.timeSeconds, p.timeTenths, p.itemsLeft);
}

void AddRope(Fnv& f) {
    f.Add(g_Rope.anchorX, g_Rope.anchorY, g_Rope.noHook);
    for (const RopeNode& n : g_Rope.nodes) f.Add(n.x, n.y, n.vx, n.vy, n.oldX, n.oldY);
}

void AddObjects(Fnv& f) {
    for (int i = 0; i < OBJECT_SLOTS; ++i) {
        const StageObject& o = g_Objects[i];
        // Skips free slots, so leftovers in them do not count. The index is hashed with the rest,
        // so the same object in another slot gives a different hash.
        if (o.type == OBJECT_FREE) continue;
        f.Add(i, o.type, o.kind, o.sprite, o.x, o.y, o.oldX, o.oldY, o.vx, o.vy, o.spawnX, o.spawnY);
        f.Add(o.spawnAngle, o.angle, o.fireTimer, o.blinkTimer, o.dead);
    }
}

void AddEffectsAndItems(Fnv& f) {
    for (int i = 0; i < EFFECT_SLOTS; ++i) {
        const Effect& e = g_Effects[i];
        if (e.kind != EFFECT_NONE) f.Add(i, e.kind, e.x, e.y, e.vx, e.vy, e.spin, e.life, e.scale);
    }
    for (const Item& item : g_Items) f.Add(item.present, item.x, item.y);
}

}  // namespace

std::uint64_t HashWorldState() {
    Fnv f;
    AddPlayer(f);
    AddRope(f);
    AddObjects(f);
    AddEffectsAndItems(f);
    // Covers only the stage's own width and height; bumps outside them have no effect.
    for (int x = 0; x < g_StageInfo.width; ++x)
        for (int y = 0; y < g_StageInfo.height; ++y) f.Add(g_StageGrid[LAYER_BUMP][x][y]);
    f.Add(g_RecordCounter, g_IdleFrames, g_SceneFrames);
    for (const TrailPoint& t : g_CameraTrail) f.Add(t.x, t.y);
    for (const Decoration& d : g_Decorations) f.Add(d.x, d.y, d.depth);
    return f.h;
}

}  // namespace tindra_sim
