// Short-lived effects: debris, rings, sparkles and sparks. They decorate only.
#include "effects.h"

#include <cmath>
#include <cstring>

#include "platform/core.h"
#include "player.h"

// Runs a fixed pool of decorative particles in which a kind of EFFECT_NONE marks a free slot.
// Spawners take the lowest free slot, fill it and set its kind; the per-frame update moves each
// live one and frees it when its life runs out. Slot 0 stands for no slot, so a full pool just
// drops new effects.
Effect g_Effects[EFFECT_SLOTS];

void ClearEffects() { std::memset(g_Effects, 0, sizeof g_Effects); }

// The search reserves nothing: until the caller sets kind, a second call returns the same slot.
int FindFreeEffect() {
    for (int i = 1; i < EFFECT_SLOTS; ++i)
        if (g_Effects[i].kind == EFFECT_NONE) return i;
    return 0;
}

namespace {

// A random offset (rand() % 256 - 128) / divisor.
float RandomOffset(float divisor) { return static_cast<float>(plat::rand() % 256 - 128) / divisor; }

}  // namespace

// Kept on purpose: KEPT-AND-MENDED.md [tindra-effects-need-slot]
void SpawnDebrisBurst() {
    for (int n = 0; n < 8; ++n) {
        const int slot = FindFreeEffect();
        // Checked before the random draws, so a full pool leaves the shared random sequence
        // untouched.
        if (slot == 0) continue;
        Effect& e = g_Effects[slot];
        e.x = g_Player.x;
        e.y = g_Player.y;
        e.vx = RandomOffset(32.0f);
        // The offset runs from -4 to about 3.97, so vy starts between -8 and -0.03, always
        // upwards.
        e.vy = RandomOffset(32.0f) - 4.0f;
        e.life = 0.0f;
        e.scale = 1.0f;
        e.kind = EFFECT_DEBRIS;
    }
}

void SpawnRingBurst(float x, float y) {
    // The step is pi/8, so odd i gives eight directions 45 degrees apart, from 22.5 to 337.5, all
    // at speed 4.
    for (int i = 1; i <= 15; i += 2) {
        const int slot = FindFreeEffect();
        if (slot == 0) continue;
        Effect& e = g_Effects[slot];
        e.x = x;
        e.y = y;
        e.vx = 4.0f * std::cos(static_cast<float>(i) * 0.392699f);
        e.vy = 4.0f * std::sin(static_cast<float>(i) * 0.392699f);
        e.life = 0.0f;
        e.scale = 1.0f;
        e.kind = EFFECT_RING;
    }
}

// Kept on purpose: KEPT-AND-MENDED.md [tindra-effects-need-slot]
void SpawnSpark(float x, float y, float vx, float vy) {
    const int slot = FindFreeEffect();
    if (slot == 0) return;
    Effect& e = g_Effects[slot];
    e.x = x;
    e.y = y;
    e.vx = vx + RandomOffset(64.0f);
    e.vy = vy + RandomOffset(64.0f);
    e.life = 0.0f;
    e.scale = RandomOffset(64.0f);
    e.kind = EFFECT_SPARK;
}

void UpdateEffects() {
    for (int i = 1; i < EFFECT_SLOTS; ++i) {
        Effect& e = g_Effects[i];
        switch (e.kind) {
            case EFFECT_DEBRIS:
            case EFFECT_RING:
                e.x += e.vx;
                e.y += e.vy;
                e.vy += EFFECT_GRAVITY;
                e.spin += 0.05f;
                e.scale -= 0.02f;
                // Tested before the increment: starting at 0, life reaches 50 on the 51st update,
                // just after scale has shrunk from 1 to about 0.
                if (e.life >= 50.0f) e.kind = EFFECT_NONE;
                e.life += 1.0f;
                break;
            case EFFECT_SPARKLE:
                // Kept on purpose: KEPT-AND-MENDED.md [tindra-sparkle-life]
                e.life -= 1.0f;
                if (e.life <= 0.0f) e.kind = EFFECT_NONE;
                break;
            case EFFECT_SPARK:
                e.scale += 0.1f;
                // The phase advances 0.1 a frame, swaying x by up to 2 pixels while the launch
                // speed fades by a fifth each frame.
                e.x += 2.0f * std::sin(e.scale) + e.vx;
                e.y += e.vy + 0.3f;
                e.vx *= 0.8f;
                e.vy *= 0.8f;
                if (e.life >= 100.0f) e.kind = EFFECT_NONE;
                e.life += 1.0f;
                break;
            default: break;
        }
    }
}
