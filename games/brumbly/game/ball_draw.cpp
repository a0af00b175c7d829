// Drawing what rolls: the loose balls, the hero with his trail, and the
// parasol. The shade and glint overlays do not turn with the ball, so the
// light seems to stay put while the ball rolls under it.
#include "ball_draw.h"

#include "balls.h"
#include "game_state.h"
#include "player.h"
#include "renderer.h"
#include "world_view.h"

namespace {

constexpr int SPRITE_HERO = 11, SPRITE_HERO_BLINK = 17, SPRITE_HERO_JOY = 18;
constexpr int SPRITE_PARASOL_CLOSED = 20, SPRITE_PARASOL_OPEN = 21;
constexpr int SPRITE_LOOSE_BALL = 60, SPRITE_BALL_SHADE = 61, SPRITE_BALL_GLINT = 62;

void DrawBallOverlays(const Vec3& p) {
    DrawWorldSpriteEx(SPRITE_BALL_SHADE, p.x, p.y, 0.0, 1.0, 1.0, 255, 255, 255, 80);
    DrawWorldSpriteEx(SPRITE_BALL_GLINT, p.x, p.y, 0.0, 1.0, 1.0, 255, 255, 255, 255);
}

// The hero's trail: where he was 9, 6 and 3 frames ago, fading in.
struct Ghost {
    int framesBack;
    int red, green, blue, alpha;
};
constexpr Ghost kGhosts[] = {{9, 0, 0, 255, 32}, {6, 0, 64, 192, 64}, {3, 64, 128, 128, 128}};

}  // namespace

void DrawLooseBalls() {
    for (int i = 2; i < BALL_COUNT; ++i) {
        const Ball& b = g_Balls[i];
        if (b.state != BALL_ACTIVE || b.kind != BALL_LOOSE) continue;
        DrawWorldSprite(SPRITE_LOOSE_BALL, b.position.x, b.position.y, b.orientation.z);
        DrawBallOverlays(b.position);
    }
}

void DrawPlayer() {
    const Ball& hero = g_Balls[PLAYER_BALL];
    if (hero.state != BALL_ACTIVE) return;
    for (const Ghost& g : kGhosts) {
        Vec3 position, orientation;
        GetHistory(PLAYER_BALL, g.framesBack, position, orientation);
        DrawWorldSpriteEx(SPRITE_HERO, position.x, position.y, orientation.z, 1.0, 1.0, g.red, g.green, g.blue,
                          g.alpha);
    }
    const int face = g_BlinkState == 0 ? SPRITE_HERO : g_BlinkState == 1 ? SPRITE_HERO_BLINK : SPRITE_HERO_JOY;
    DrawWorldSprite(face, hero.position.x, hero.position.y, hero.orientation.z);
    DrawBallOverlays(hero.position);
}

void DrawParasol() {
    if (g_Balls[PLAYER_BALL].state != BALL_ACTIVE) return;
    double x = g_ShaftMiddle.x, y = g_ShaftMiddle.y, angle = g_ParasolWorldAngle;
    WorldToScreen(x, y, angle);
    const int sprite = g_bButtonHeld == 0 ? SPRITE_PARASOL_CLOSED : SPRITE_PARASOL_OPEN + (g_FrameCount / 4) % 2;
    g_pRenderer->DrawSprite(sprite, static_cast<int>(x), static_cast<int>(y), static_cast<float>(angle));
}
