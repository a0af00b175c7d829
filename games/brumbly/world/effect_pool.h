// The effect pool and the spawners that the world calls: score pop-ups,
// bursts, sparkles, and the dust and debris that walls and blocks throw up.
// How each kind moves and is drawn is the effects' own business.
#pragma once

#include "vector_math.h"

constexpr int EFFECT_COUNT = 800;  // slot 0 is never used

enum EffectKind : int {
    EFFECT_DEBRIS = 1,
    EFFECT_DUST = 2,
    EFFECT_FRAGMENT = 4,
    EFFECT_SPARKLE = 5,
    EFFECT_SMOKE = 7,
    EFFECT_SCORE = 8,
};

struct Effect {
    int state;
    int kind;
    int life;
    int sprite;  // for a score pop-up, the points shown
    Vec3 position;
    Vec3 velocity;
    Vec3 trail[10];
    double rotation;
    double spin;
    double scale;
};

extern Effect g_Effects[EFFECT_COUNT];

// The lowest free slot 1..799, or 0 when the pool is full.
int FindFreeEffect();
// Takes the lowest free slot, zeroes it and makes it active with the kind;
// null when the pool is full (the spawner then makes nothing).
Effect* TakeEffect(int kind);

// Adds the points always; shows them as a pop-up when an effect is free.
void AddScore(int points, int x, int y);
void SpawnPlayerBurst(int x, int y);  // 10 debris and 8 dust
void SpawnEnemyBurst(int x, int y);   // 8 fragments and 8 dust, and the attack sound
void SpawnSparkle(double x, double y);
void SpawnDust(int x, int y);  // one puff about (x, y)
