// Drawing the play scene (the layers behind the maze, the world, the effects
// and actors, then the HUD and the banner) and the cursor that every scene
// shows over everything.
#include <cmath>
#include <cstdio>

#include "actors.h"
#include "ball_draw.h"
#include "balls.h"
#include "block_text.h"
#include "decorations.h"
#include "effects.h"
#include "game_state.h"
#include "platforms.h"
#include "play.h"
#include "player.h"
#include "renderer.h"
#include "round_select.h"
#include "stage.h"
#include "stage_draw.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRecord = 0xFFC0C0FF;

// Sixteen marks round the maze at radius 240, two of them left out for the
// signs: the long ones where gravity pulls and against it.
void DrawHudRing() {
    g_pRenderer->ClearVertices();
    for (int n = 0; n < 16; ++n) {
        if (n == 4 || n == 12) continue;
        const double angle = g_WorldAngle + n * 0.392699;
        const double d = n % 4 == 0 ? 20 : 5;
        const double c = std::cos(angle), s = std::sin(angle);
        const double ix = 400 + c * (240 - d), iy = 300 + s * (240 - d);
        const double ox = 400 + c * (240 + d), oy = 300 + s * (240 + d);
        const double px = 2 * s, py = -2 * c;
        const double corners[6][2] = {{ix + px, iy + py}, {ox + px, oy + py}, {ix - px, iy - py},
                                      {ix - px, iy - py}, {ox + px, oy + py}, {ox - px, oy - py}};
        for (const auto& p : corners)
            g_pRenderer->AddVertex(static_cast<float>(p[0]), static_cast<float>(p[1]), 0.0f, kWhite);
    }
    g_pRenderer->FlushPrimitives(plat::D3DPT_TRIANGLELIST, 28);
    const double a1 = g_WorldAngle + 4.712388, a2 = g_WorldAngle + 1.570796;
    g_pRenderer->DrawSprite(13, static_cast<int>(400 + 240 * std::cos(a1)), static_cast<int>(300 + 240 * std::sin(a1)),
                            static_cast<float>(a1));
    g_pRenderer->DrawSprite(14, static_cast<int>(400 + 240 * std::cos(a2)), static_cast<int>(300 + 240 * std::sin(a2)),
                            static_cast<float>(a2));
}

void HudText(const char* format, int value, int x, int y, double size, double angle, std::uint32_t colour) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    DrawBlockText(text, x, y, size, angle, colour);
}

void DrawHudTexts() {
    HudText("%3d\n", g_TimeSeconds, 300, 32, 6, 0, kBlack);
    HudText("%3d\n", g_TimeSeconds, 301, 33, 6, 0, kWhite);
    HudText(".%1d\n", g_TimeTenths, 440, 46, 4, 0, kBlack);
    HudText(".%1d\n", g_TimeTenths, 441, 47, 4, 0, kWhite);
    char record[32];
    std::snprintf(record, sizeof record, "RECORD %3d:%1d\n", g_RecordSeconds, g_RecordTenths);
    DrawBlockText(record, 315, 86, 2, 0, kRecord);
    HudText("%2d\n", g_TargetsLeft, 113, 46, 3.2f, 0.1f, 0xFFFF5D52);
    HudText("%2d\n", g_Round, 650, 500, 5.8f, -0.14f, kBlack);
    HudText("SCORE: %7d\n", g_Score, 550, 16, 2, 0, kWhite);
    HudText("RECORD:%7d\n", g_RecordTotal, 550, 36, 2, 0, kRecord);
    for (int j = 0; j < g_Lives; ++j) g_pRenderer->DrawSprite(12, 48 + 32 * j, 552, 0.0f);
}

// Fades out over 100 frames: the timer counts down by 2 and is the alpha.
void DrawBanner() {
    if (g_BannerKind == BANNER_NONE) return;
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-drawing-changes-state]
    g_BannerTimer -= 2;
    if (g_BannerTimer < 0) {
        g_BannerKind = BANNER_NONE;
        return;
    }
    const char* text = g_BannerKind == BANNER_ROUND_START ? "ROUNDSTART" : "  CLEAR!! ";
    const std::uint32_t colour = static_cast<std::uint32_t>(g_BannerTimer) << 24 | 0xFFFFFF;
    DrawBlockText(text, 240, 276, 4, 0, colour);
}

}  // namespace

void PlayDraw() {
    DrawBackground();
    DrawDecorations();
    DrawWindStreaks();
    DrawEffectsBack();
    DrawWalls();
    DrawPlatforms();
    DrawCellSprites();
    DrawLooseBalls();
    DrawPlayer();
    DrawActors();
    DrawParasol();
    DrawEffectsFront();
    DrawHudRing();
    DrawBorder(0);
    g_pRenderer->DrawSpriteEx(7, 32, 20, 0.0f, 1, 1, 255, 255, 255, 255);
    g_pRenderer->DrawSpriteEx(9, 608, 456, 0.0f, 1, 1, 255, 255, 255, 255);
    DrawHudTexts();
    DrawBanner();
}

// Five fixed slots of the trail as shrinking ghosts, then the cursor; both
// turn with the maze.
void DrawCursor() {
    const auto angle = static_cast<float>(g_WorldAngle);
    for (int i = 5; i < CURSOR_TRAIL; i += 5) {
        const int life = g_CursorTrailLife[i];
        if (life <= 0) continue;
        const float s = static_cast<float>(life) * 0.033333335f;
        g_pRenderer->DrawSpriteEx(10, static_cast<int>(g_CursorTrail[i].x), static_cast<int>(g_CursorTrail[i].y), angle,
                                  s, s, 255, 255, 255, 255);
    }
    g_pRenderer->DrawSprite(10, static_cast<int>(g_CursorPos.x), static_cast<int>(g_CursorPos.y), angle);
}
