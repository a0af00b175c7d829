// Drawing the effects in their two layers and the wind streaks, all through
// the view so that they turn with the maze.
#include <algorithm>
#include <cstdio>

#include "block_text.h"
#include "effect_pool.h"
#include "effects.h"
#include "player.h"
#include "renderer.h"
#include "world_view.h"

namespace {

void DrawScorePopUp(const Effect& e) {
    double x = e.position.x, y = e.position.y, angle = 0;
    WorldToScreen(x, y, angle);
    char text[16];
    std::snprintf(text, sizeof text, "%2i", e.sprite);
    DrawBlockText(text, static_cast<int>(x), static_cast<int>(y), 2, 0, 0xFFFFFFFF);
}

void AddStreakEnd(const Vec3& p, std::uint32_t colour) {
    double x = p.x, y = p.y, angle = 0;
    WorldToScreen(x, y, angle);
    g_pRenderer->AddVertex(static_cast<float>(x), static_cast<float>(y), 0.0f, colour);
}

}  // namespace

// Sparkles, upright on the screen and shrinking with their life.
void DrawEffectsBack() {
    for (int i = 1; i < EFFECT_COUNT; ++i) {
        const Effect& e = g_Effects[i];
        if (e.state == 0 || e.kind != EFFECT_SPARKLE) continue;
        const double scale = e.life * 0.02;
        DrawWorldSpriteEx(e.sprite, e.position.x, e.position.y, -g_WorldAngle, scale, scale, 255, 255, 255, 255);
    }
}

void DrawEffectsFront() {
    for (int i = 1; i < EFFECT_COUNT; ++i) {
        const Effect& e = g_Effects[i];
        if (e.state == 0) continue;
        switch (e.kind) {
            case EFFECT_DEBRIS:
            case EFFECT_DUST: DrawWorldSprite(e.sprite, e.position.x, e.position.y, e.rotation); break;
            case EFFECT_FRAGMENT:
            case EFFECT_SMOKE:
                DrawWorldSpriteEx(e.sprite, e.position.x, e.position.y, e.rotation, e.scale, e.scale, 255, 255, 255,
                                  255);
                break;
            case EFFECT_SCORE: DrawScorePopUp(e); break;
            default: break;
        }
    }
}

// Each streak's newest segments as lines; every segment fades a little each
// time it is drawn.
void DrawWindStreaks() {
    g_pRenderer->ClearVertices();
    int segments = 0;
    for (int i = 1; i < WIND_STREAK_COUNT; ++i) {
        WindStreak& s = g_WindStreaks[i];
        if (s.state == STREAK_FREE) continue;
        const int n = std::min(s.age, STREAK_SEGMENTS);
        for (int k = 0; k < n; ++k) {
            // Kept on purpose: KEPT-AND-MENDED.md [brumbly-drawing-changes-state]
            const int life = --s.segmentLife[k];
            const auto l = static_cast<std::uint32_t>(life);
            const plat::D3DCOLOR colour = plat::D3DCOLOR_ARGB(static_cast<std::uint32_t>(life / 4), l, l, l);
            AddStreakEnd(s.segmentStart[k], colour);
            AddStreakEnd(s.segmentEnd[k], colour);
            ++segments;
        }
    }
    g_pRenderer->FlushPrimitives(plat::D3DPT_LINELIST, segments);
}
