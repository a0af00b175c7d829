// The object table: eggs that appear on the nodes, wobble and hatch, the
// bursts, and the pass that updates every slot once per play frame.
#include "orvanne.h"
#include "platform/core.h"
#include "sound_slots.h"

// Runs each object slot as a small state machine driven by its kind. SpawnEggs claims a free slot,
// UpdateNewEgg later gives the egg its final kind, and UpdateEgg ages it until it hatches into
// creatures or bursts under the player. A burst egg plays out in UpdatePop, which frees the slot.
// UpdateObjects picks the handler from the kind a slot has when the pass reaches it.
GameObject g_Objects[OBJECT_COUNT] = {};
WalkerTrail g_WalkerTrails[OBJECT_COUNT] = {};

namespace {

// The 0 for other kinds doubles as "not an egg" in IsEggKind, so an egg kind needs a nonzero base.
// OBJ_EGG_NEW has none, which is why SpawnEggs tests for it separately.
int EggBase(int kind) {
    switch (kind) {
        case OBJ_EGG_CHASER: return 110;
        case OBJ_EGG_WALKERS: return 270;
        case OBJ_EGG_WANDERER: return 360;
        case OBJ_EGG_SLOW_CHASER: return 430;
        case OBJ_EGG_FAST_CHASER: return 450;
        default: return 0;
    }
}

int EggKindObject(int eggKind) {
    switch (eggKind) {
        case EGG_KIND_CHASER: return OBJ_EGG_CHASER;
        case EGG_KIND_WALKERS: return OBJ_EGG_WALKERS;
        case EGG_KIND_WANDERER: return OBJ_EGG_WANDERER;
        case EGG_KIND_SLOW: return OBJ_EGG_SLOW_CHASER;
        case EGG_KIND_FAST: return OBJ_EGG_FAST_CHASER;
        default: return OBJ_NONE;
    }
}

void Burst(GameObject& o) {
    o.kind = OBJ_POP;
    o.timer = 0;
}

void Hatch(int index) {
    GameObject& o = g_Objects[index];
    PlaySoundSlot(SOUND_HATCH);
    // Must precede the switch, which overwrites the kind that EggBase reads.
    o.sprite = EggBase(o.kind) + 5;
    switch (o.kind) {
        case OBJ_EGG_CHASER:
        case OBJ_EGG_SLOW_CHASER:
        case OBJ_EGG_FAST_CHASER:
            o.kind = o.kind == OBJ_EGG_CHASER ? OBJ_CHASER
                                              : (o.kind == OBJ_EGG_SLOW_CHASER ? OBJ_SLOW_CHASER : OBJ_FAST_CHASER);
            o.points = 50;
            o.direction = DIR_NONE;
            break;
        case OBJ_EGG_WANDERER:
            o.kind = OBJ_WANDERER;
            o.points = 70;
            o.timer = 0;
            o.direction = DIR_NONE;
            break;
        case OBJ_EGG_WALKERS: {
            const int x = o.x, y = o.y;
            // Freeing the egg's slot first lets a walker reuse it, so even a full table yields one
            // walker, the one heading left. Walkers placed in slots above this one are still
            // updated in the same pass.
            o.kind = OBJ_NONE;
            static const int kDirections[4] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};
            for (int d : kDirections) {
                const int slot = FindFreeObject();
                if (slot == 0) break;
                GameObject& w = g_Objects[slot];
                w.x = x;
                w.y = y;
                w.kind = OBJ_WALKER;
                w.points = 80;
                w.timer = 0;
                w.direction = d;
            }
            break;
        }
        default: break;
    }
}

}  // namespace

bool IsEggKind(int kind) { return EggBase(kind) != 0; }

// Returns 0 when the table is full, so slot 0 is never handed out.
int FindFreeObject() {
    for (int i = 1; i < OBJECT_COUNT; ++i)
        if (g_Objects[i].kind == OBJ_NONE) return i;
    return 0;
}

void SpawnEggs() {
    // The first egg comes one frame into the night, then one at each multiple of the interval: 770
    // frames in night 1, 380 in night 14.
    if (g_TimeLeft % (800 - 30 * g_Night) != 0 && g_TimeLeft != NIGHT_FRAMES - 1) return;
    const int slot = FindFreeObject();
    if (slot == 0) return;
    GameObject& o = g_Objects[slot];
    o.x = 2 * (plat::rand() % 8);
    o.y = 2 * (plat::rand() % 6);
    // The claimed slot is still OBJ_NONE, so it cannot match itself. If an egg already sits on the
    // node, the slot stays free and there is no second try.
    for (const GameObject& other : g_Objects)
        if ((other.kind == OBJ_EGG_NEW || IsEggKind(other.kind)) && other.x == o.x && other.y == o.y) return;
    PlaySoundSlot(SOUND_EGG);
    o.kind = OBJ_EGG_NEW;
    o.timer = 0;
    o.captured = 0;
}

void UpdateObjects() {
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        switch (g_Objects[i].kind) {
            case OBJ_EGG_NEW: UpdateNewEgg(i); break;
            case OBJ_EGG_CHASER:
            case OBJ_EGG_WALKERS:
            case OBJ_EGG_WANDERER:
            case OBJ_EGG_SLOW_CHASER:
            case OBJ_EGG_FAST_CHASER: UpdateEgg(i); break;
            case OBJ_CHASER:
            case OBJ_SLOW_CHASER:
            case OBJ_FAST_CHASER: UpdateChaser(i); break;
            case OBJ_WALKER: UpdateWalker(i); break;
            case OBJ_POP: UpdatePop(i); break;
            case OBJ_WANDERER: UpdateWanderer(i); break;
            default: break;
        }
    }
}

void UpdateNewEgg(int index) {
    GameObject& o = g_Objects[index];
    o.sprite = 100 + o.timer / 8;
    if (o.timer++ <= 63) return;
    const int kind = EggKindObject(CurrentNight().eggKind[plat::rand() % 3]);
    // A table value outside the EGG_KIND_* range restarts the wobble and draws again after it.
    if (kind == OBJ_NONE) {
        o.timer = 0;
        return;
    }
    o.kind = kind;
    o.sprite = EggBase(kind);
    o.points = 5;
    o.extra = 100;
    o.timer = 0;
}

void UpdateEgg(int index) {
    GameObject& o = g_Objects[index];
    const int t = ++o.timer;
    // Tested before the age, so a player on the node bursts the egg even on the frame it would
    // hatch.
    if (g_PlayerX == o.x && g_PlayerY == o.y) {
        PlaySoundSlot(SOUND_BURST);
        Burst(o);
        return;
    }
    const int d = o.extra, b = EggBase(o.kind);
    // Oldest stage first. With the delay of 100 from UpdateNewEgg, the sprite first changes at t =
    // 101, alternates every 10 frames from 301, and the egg hatches at 411.
    if (t > d + 310)
        Hatch(index);
    else if (t > d + 300)
        o.sprite = b + 5;
    else if (t > d + 200)
        o.sprite = b + 3 + (t / 10) % 2;
    else if (t > d + 150)
        o.sprite = b + 3;
    else if (t > d + 100)
        o.sprite = b + 2;
    else if (t > d)
        o.sprite = b + 1;
    else
        o.sprite = b;
}

void UpdatePop(int index) {
    GameObject& o = g_Objects[index];
    if (o.timer++ > 31) o.kind = OBJ_NONE;
    o.sprite = 107 - o.timer / 4;
}

// Leaves points and extra as they were; UpdateNewEgg sets both when it picks an egg's kind.
void ClearNightPools() {
    for (GameObject& o : g_Objects) {
        o.x = o.y = o.progress = 0;
        o.kind = OBJ_NONE;
        o.sprite = o.direction = o.timer = o.captured = 0;
    }
    for (WalkerTrail& t : g_WalkerTrails) t.active = 0;
    for (Popup& p : g_Popups) p.timer = p.state = 0;
    for (Sparkle& s : g_Sparkles) s.timer = s.active = 0;
}
