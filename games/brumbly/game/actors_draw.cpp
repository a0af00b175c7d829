// Drawing the actors at their world positions through the view; a target
// also shows where it lies on the HUD ring.
#include <cmath>

#include "actor_pool.h"
#include "actors.h"
#include "balls.h"
#include "game_state.h"
#include "player.h"
#include "renderer.h"
#include "world_view.h"

namespace {

void DrawBodyEntry(int sprite, const Actor& a, int framesBack) {
    const int k = BodyIndex(a.counter, framesBack);
    DrawWorldSprite(sprite, a.bodyPositions[k].x, a.bodyPositions[k].y, a.bodyHeadings[k]);
}

// Tail, four segments, then the head.
void DrawFlier(const Actor& a, int f) {
    DrawBodyEntry(75, a, 40);
    for (int back = 32; back >= 8; back -= 8) DrawBodyEntry(74, a, back);
    DrawWorldSprite(70 + (f / 8) % 4, a.position.x, a.position.y, a.heading);
}

// Upright on the screen, with an arrow on the HUD ring in its direction
// from the hero as the screen shows it.
void DrawTarget(const Actor& a, int f) {
    DrawWorldSprite(30 + (f / 8) % 2, a.position.x, a.position.y, -g_WorldAngle);
    const Vec3& hero = g_Balls[PLAYER_BALL].position;
    const double phi = g_WorldAngle - std::atan2(hero.x - a.position.x, hero.y - a.position.y) - 1.570796;
    g_pRenderer->DrawSprite(28 + (f / 8) % 2, static_cast<int>(400 + 240 * std::cos(phi)),
                            static_cast<int>(300 + 240 * std::sin(phi)), 0.0f);
}

void DrawActor(const Actor& a, int f) {
    const Vec3& p = a.position;
    switch (a.kind) {
        case ACTOR_FLIER: DrawFlier(a, f); break;
        case ACTOR_STATIC: DrawWorldSprite(64 + (f / 4) % 4, p.x, p.y, a.heading); break;
        case ACTOR_TARGET: DrawTarget(a, f); break;
        case ACTOR_BOMBER:  // upright; the firing pose for 20 frames after a bomb
            DrawWorldSprite(a.counter < 1 ? 80 + (f / 16) % 2 : 82, p.x, p.y, -g_WorldAngle);
            break;
        case ACTOR_BOMB: DrawWorldSprite(86, p.x, p.y, -a.heading); break;
        case ACTOR_SHOOTER: DrawWorldSprite(90 + (f / 8) % 4, p.x, p.y, a.heading); break;
        case ACTOR_SHOT: DrawWorldSprite(101 + f % 6, p.x, p.y, a.heading); break;
        default: break;
    }
}

}  // namespace

void DrawActors() {
    const int f = g_FrameCount;
    for (int i = 1; i < ACTOR_COUNT; ++i)
        if (g_Actors[i].state == ACTOR_ACTIVE) DrawActor(g_Actors[i], f);
}
