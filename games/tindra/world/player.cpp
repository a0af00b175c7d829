// One frame of the heroine, with what follows her move: spikes and enemies,
// items, sparkles and the stage clock.
#include "player.h"

#include "effects.h"
#include "game_state.h"
#include "objects.h"
#include "platform/core.h"
#include "replay.h"
#include "rope.h"
#include "sound_slots.h"
#include "stage.h"

PlayerState g_Player;

// Kept on purpose: KEPT-AND-MENDED.md [tindra-held-is-flag]
void ReadPlayerInput() {
    PlayerState& p = g_Player;
    p.inX = GetPlayInput(PLAY_RIGHT) - GetPlayInput(PLAY_LEFT);
    p.inY = GetPlayInput(PLAY_DOWN) - GetPlayInput(PLAY_UP);
    if (!GetPlayInput(PLAY_JUMP)) p.jumpLatch = 0;
    if (!GetPlayInput(PLAY_ROPE)) p.ropeLatch = 0;
    if (p.inX == 0 && p.inY == 0 && p.jumpLatch == 0 && p.ropeLatch == 0)
        ++g_IdleFrames;
    else
        g_IdleFrames = 0;
}

void StartMiss() {
    PlaySoundSlot(SOUND_MISS);
    g_Player.mode = PLAYER_MISS;
    g_Player.stateFrames = 0;
}

namespace {

// Touch radius of an object, or 0 when it cannot be touched.
float TouchRadius(const StageObject& o) {
    switch (o.type) {
        case OBJECT_FLYER:
        case OBJECT_SHOOTER:
        case OBJECT_BOUNCER:
        case OBJECT_CUTTING_BOUNCER: return o.dead == 0.0f ? 16.0f : 0.0f;
        case OBJECT_WALL_SAW: return 60.0f;
        case OBJECT_BULLET: return 10.0f;
        default: return 0.0f;
    }
}

}  // namespace

// Spikes under the inner 12 x 12 box, then every object she touches. Neither
// applies once the stage is cleared or missed, so the frame after a clear on
// a spike stays a clear.
// Mended: KEPT-AND-MENDED.md [tindra-no-spikes-after-clear]
void CheckMissContacts() {
    PlayerState& p = g_Player;
    if (p.mode == PLAYER_MISS || p.mode == PLAYER_CLEAR) return;
    if (IsSpikeAt(p.x - 6, p.y - 6) || IsSpikeAt(p.x - 6, p.y + 6) || IsSpikeAt(p.x + 6, p.y - 6) ||
        IsSpikeAt(p.x + 6, p.y + 6)) {
        StartMiss();
        return;
    }
    for (const StageObject& o : g_Objects) {
        const float r = TouchRadius(o);
        if (r == 0.0f) continue;
        const float feetY = p.y - 8;
        if (o.x - r < p.x && p.x < o.x + r && o.y - r < feetY && feetY < o.y + r) StartMiss();
    }
}

void CollectItems() {
    PlayerState& p = g_Player;
    for (int i = 1; i < ITEM_SLOTS; ++i) {
        Item& item = g_Items[i];
        if (!item.present) continue;
        if (p.x - 24 < item.x && item.x < p.x + 24 && p.y - 32 < item.y && item.y < p.y + 24) {
            item.present = 0;
            PlaySoundSlot(SOUND_ITEM);
            p.sparkleCount = 20;
            p.itemsLeft -= 1;
            if (p.itemsLeft <= 0) {
                p.mode = PLAYER_CLEAR;
                p.stateFrames = 0;
            }
        }
    }
}

// One sparkle every other scene frame while some are due; its offsets are
// drawn only when the pool has room for it.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-effects-need-slot]
void EmitSparkle() {
    PlayerState& p = g_Player;
    if (p.sparkleCount <= 0 || g_SceneFrames % 2 != 0) return;
    p.sparkleCount -= 1;
    const int slot = FindFreeEffect();
    if (slot == 0) return;
    Effect& e = g_Effects[slot];
    e.kind = EFFECT_SPARKLE;
    e.x = p.x + static_cast<float>(plat::rand() % 40) - 20;
    e.y = p.y + static_cast<float>(plat::rand() % 40) - 20;
    e.life = SPARKLE_LIFE;
}

// A tenth goes every sixth frame of the attempt (the record counter, which
// stands still while the game is paused). From 1.0 the next tick is the time-out.
// Mended: KEPT-AND-MENDED.md [tindra-clock-attempt-frames]
void TickStageClock() {
    PlayerState& p = g_Player;
    if (p.mode == PLAYER_CLEAR || g_RecordCounter % 6 != 0) return;
    if (p.timeSeconds == 0 && p.timeTenths == 0) return;
    p.timeTenths -= 1;
    if (p.timeTenths < 0) {
        p.timeTenths = 9;
        p.timeSeconds -= 1;
        if (p.timeSeconds <= 0) {
            p.mode = PLAYER_MISS;
            p.stateFrames = 0;
            p.timeSeconds = 0;
            p.timeTenths = 0;
        }
    }
}

void UpdatePlayer() {
    PlayerState& p = g_Player;
    p.oldX = p.x;
    p.oldY = p.y;
    SaveRopeNodePositions();
    ReadPlayerInput();

    switch (p.mode) {
        case PLAYER_AIR:
        case PLAYER_AIR_ROPE: UpdateAirMove(); break;
        case PLAYER_GROUND:
        case PLAYER_GROUND_ROPE: UpdateGroundMove(); break;
        case PLAYER_LEDGE: UpdateLedgeClimb(); break;
        case PLAYER_LADDER: UpdateLadderMove(); break;
        default: break;
    }
    p.vx = p.x - p.oldX;
    p.vy = p.y - p.oldY;

    RunRopeSteps(p.mode == PLAYER_LEDGE);

    switch (p.mode) {
        case PLAYER_AIR:
        case PLAYER_AIR_ROPE: CollideAir(); break;
        case PLAYER_GROUND:
        case PLAYER_GROUND_ROPE: CollideGround(); break;
        default: break;
    }

    CheckMissContacts();
    CollectItems();
    EmitSparkle();
    TickStageClock();
}
