// The effect pool's storage, its free-slot search and the spawners of score
// pop-ups, bursts, sparkles, dust and debris.
#include "effect_pool.h"

#include "game_state.h"
#include "platform/core.h"
#include "sound_slots.h"

// Hands out short-lived effects from one fixed array. The spawners go through TakeEffect, which
// finds a free slot, clears it and marks it used, and they then fill in motion, life and sprite.
// When the pool is full it returns null and the effect is dropped, so game logic must not depend
// on an effect appearing.
Effect g_Effects[EFFECT_COUNT];

int FindFreeEffect() {
    for (int i = 1; i < EFFECT_COUNT; ++i)
        if (g_Effects[i].state == 0) return i;
    return 0;
}

// Kept on purpose: KEPT-AND-MENDED.md [brumbly-effect-zeroed]
Effect* TakeEffect(int kind) {
    const int slot = FindFreeEffect();
    if (slot == 0) return nullptr;
    Effect& e = g_Effects[slot];
    // Must come before state and kind are set. The spawners rely on it for the fields they leave
    // alone.
    e = Effect{};
    e.state = 1;
    e.kind = kind;
    return &e;
}

void AddScore(int points, int x, int y) {
    // Counted before a slot is sought, so a full pool costs only the pop-up.
    g_Score += points;
    if (Effect* e = TakeEffect(EFFECT_SCORE)) {
        e->position = Vec3(x, y, 0);
        e->life = 100;
        // For this kind the sprite field carries the points, not a sprite id.
        e->sprite = points;
    }
}

void SpawnDust(int x, int y) {
    Effect* e = TakeEffect(EFFECT_DUST);
    if (!e) return;
    const int u = plat::rand() % 32 - 16;
    const int v = plat::rand() % 32 - 16;
    // The same u and v shift the start, so dust flies outwards: u = 8 starts 8 pixels to the side
    // and moves 0.5 the same way.
    e->velocity = Vec3(u * 0.0625, v * 0.0625, 0);
    e->position = Vec3(x + u, y + v, 0);
    e->life = plat::rand() % 16 + 32;
    e->sprite = 40;
}

void SpawnPlayerBurst(int x, int y) {
    for (int i = 0; i < 10; ++i) {
        Effect* e = TakeEffect(EFFECT_DEBRIS);
        if (!e) continue;
        e->spin = (plat::rand() % 32 - 16) * 0.03125;
        const double vx = (plat::rand() % 32 - 16) * 0.25;
        // From -8 to -0.25, so y velocity is always negative, while x goes either way.
        const double vy = (plat::rand() % 32 - 32) * 0.25;
        e->velocity = Vec3(vx, vy, 0);
        e->position = Vec3(x, y, 0);
        e->life = 100;
        e->sprite = 38;
    }
    for (int i = 0; i < 8; ++i) SpawnDust(x, y);
}

void SpawnEnemyBurst(int x, int y) {
    for (int i = 0; i < 8; ++i) {
        Effect* e = TakeEffect(EFFECT_FRAGMENT);
        if (!e) continue;
        e->spin = (plat::rand() % 32 - 16) * 0.03125;
        const double vx = (plat::rand() % 32 - 16) * 0.0625;
        const double vy = (plat::rand() % 32 - 16) * 0.0625;
        e->velocity = Vec3(vx, vy, 0);
        e->position = Vec3(x, y, 0);
        e->life = 100;
        e->sprite = 76;
    }
    for (int i = 0; i < 8; ++i) SpawnDust(x, y);
    // Plays once per burst, even if no effect found a slot.
    PlaySoundSlot(SOUND_ATTACK);
}

void SpawnSparkle(double x, double y) {
    Effect* e = TakeEffect(EFFECT_SPARKLE);
    if (!e) return;
    const double px = x + plat::rand() % 16 - 8;
    const double py = y + plat::rand() % 16 - 8;
    e->position = Vec3(px, py, 0);
    const double vx = (plat::rand() % 32 - 16) * 0.125;
    const double vy = (plat::rand() % 32 - 16) * 0.125;
    e->velocity = Vec3(vx, vy, e->velocity.z);
    e->life = plat::rand() % 50 + 50;
    e->sprite = 37;
}
