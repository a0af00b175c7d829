// Two small tables: short-lived effects that only decorate (debris, rings,
// sparkles, sparks) and the stage's items, which clear it when all are taken.
#pragma once

#include <cstdint>

constexpr int EFFECT_SLOTS = 100;  // slot 0 is never used
constexpr int ITEM_SLOTS = 100;    // items take slots 1..99

enum EffectKind : int { EFFECT_NONE = 0, EFFECT_DEBRIS = 1, EFFECT_SPARKLE = 2, EFFECT_RING = 3, EFFECT_SPARK = 4 };

struct Effect {
    std::int32_t kind;
    float x, y;
    float vx, vy;
    float spin;
    float life;   // age (debris, ring, spark) or frames left (sparkle)
    float scale;  // drawing scale (debris, ring); a spark's wobble phase
};

struct Item {
    std::int32_t present;
    float x, y;
};

extern Effect g_Effects[EFFECT_SLOTS];
extern Item g_Items[ITEM_SLOTS];

constexpr int SPARKLE_LIFE = 20;
constexpr float EFFECT_GRAVITY = 0.32666668f;

// ---------------------------------------------------------------- effects.cpp
void ClearEffects();
int FindFreeEffect();  // first free slot 1..99, or 0
void SpawnDebrisBurst();
void SpawnRingBurst(float x, float y);
void SpawnSpark(float x, float y, float vx, float vy);
void UpdateEffects();

// ---------------------------------------------------------------- items.cpp
void ClearItems();
// One item at the centre of cell (cellX, cellY) moved by (dx, dy).
void AddItem(int cellX, int cellY, int dx, int dy);
