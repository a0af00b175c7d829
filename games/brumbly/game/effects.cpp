// The effects' frame by kind, the bombs' bursts and smoke, and the wind and
// its streaks.
#include "effects.h"

#include <cmath>

#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "platform/core.h"

// Moves the pooled effects and the wind streaks on by one frame. UpdateEffects sends each used
// slot to the step for its kind, which clears the state once the life has run out. SetWind fills
// the shared wind values; SpawnWindStreak uses the direction to start a streak upwind, and
// BlowStreak adds the vector to its motion. A streak switches between blowing and curling until
// its age frees it.
WindStreak g_WindStreaks[WIND_STREAK_COUNT];
Vec3 g_WindVector;
Vec3 g_WindDirection;
double g_WindStrength = 0.0;
double g_WindAngle = 0.0;

namespace {

constexpr double kCurlTurn = 0.5235986666666667;

// The first step of most kinds: one frame of life less; an effect whose life
// was already below 0 ends without moving.
bool Expired(Effect& e) {
    // Tests the life from before the decrement, so a life of 2 gives three moving frames (2, 1, 0)
    // and the fourth call ends the effect.
    const int before = e.life--;
    if (before >= 0) return false;
    e.state = 0;
    return true;
}

void UpdateDust(Effect& e) {
    if (Expired(e)) return;
    e.position = e.position + e.velocity;
    e.velocity = Vec3(e.velocity.x * 0.98, e.velocity.y * 0.98 - 0.02, e.velocity.z * 0.98);
    // Life 32 gives sprite 40, 7 gives 47 and 3 gives 48. On the last moving frame life is -1, and
    // -1 / 4 is 0, so the sprite stays 48.
    e.sprite = e.life <= 32 ? 48 - e.life / 4 : 40;  // 48 is empty: the last frames show nothing
}

void UpdateSparkle(Effect& e) {
    if (--e.life < 0) e.state = 0;  // the step still runs
    e.position = e.position + e.velocity;
    e.velocity = e.velocity * 0.99 - g_Gravity * 0.1;
}

void UpdateSmoke(Effect& e) {
    // A puff starts at life 100, so it is stepped 50 times, its scale falling from 0.98 to 0, and
    // is freed on the next call.
    e.life -= 2;
    if (e.life < 0) {
        e.state = 0;
        return;
    }
    e.velocity = e.velocity * 0.98;
    e.position = e.position + e.velocity;
    e.rotation += e.spin;
    e.scale = e.life * 0.01;
}

void UpdateEffect(Effect& e) {
    switch (e.kind) {
        case EFFECT_DEBRIS:
            if (Expired(e)) return;
            e.velocity = e.velocity + g_Gravity;
            e.position = e.position + e.velocity;
            e.rotation += e.spin;
            break;
        case EFFECT_DUST: UpdateDust(e); break;
        case EFFECT_FRAGMENT:
            if (Expired(e)) return;
            e.position = e.position + e.velocity;
            e.rotation += e.spin;
            e.scale = e.life * 0.01;
            break;
        case EFFECT_SPARKLE: UpdateSparkle(e); break;
        case EFFECT_SMOKE: UpdateSmoke(e); break;
        // The sprite field of a pop-up holds the number that the drawing prints, so this step must
        // not animate it.
        case EFFECT_SCORE:
            if (Expired(e)) return;
            e.position.y -= 0.2;
            break;
        default: break;
    }
}

void BlowStreak(WindStreak& s) {
    const int f = g_FrameCount;
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-whole-number-frames]
    s.tipVelocity = Vec3(std::cos(f / 8) + g_WindVector.x, std::sin(f / 8) + g_WindVector.y, s.tipVelocity.z);
    if (plat::rand() % 100 != 0) return;
    s.state = STREAK_CURLING;
    s.curlCountdown = 12;
    s.curlTurn = plat::rand() % 2 == 0 ? kCurlTurn : -kCurlTurn;
}

void CurlStreak(WindStreak& s) {
    // The state changes back before the last turn, which still runs. The 12 turns of about 30
    // degrees thus make one full loop.
    if (--s.curlCountdown == 0) s.state = STREAK_BLOWING;
    s.tipVelocity = RotateZ(s.tipVelocity.x, s.tipVelocity.y, s.tipVelocity.z, s.curlTurn);
}

void UpdateStreak(WindStreak& s) {
    if (s.state == STREAK_BLOWING) BlowStreak(s);
    if (s.state == STREAK_CURLING) CurlStreak(s);  // a curl begins in the frame it is drawn
    if (++s.ringIndex == STREAK_SEGMENTS) s.ringIndex = 0;
    ++s.age;
    // Each segment starts where the tip stood and ends where it goes, so neighbours in the ring
    // join into one line.
    s.segmentStart[s.ringIndex] = s.tipPosition;
    s.tipPosition = s.tipPosition + s.tipVelocity;
    s.segmentEnd[s.ringIndex] = s.tipPosition;
    s.segmentLife[s.ringIndex] = 255;
    if (s.age > STREAK_AGE) s.state = STREAK_FREE;
}

}  // namespace

void SetWind(int degrees, double strength) {
    const double a = degrees * 0.005555555555555556 * 3.141592;
    g_WindDirection = Vec3(std::cos(a), std::sin(a), 0);
    // Only the vector carries the strength; the direction stays at length 1 because
    // SpawnWindStreak scales it by the screen's size.
    g_WindVector = g_WindDirection * strength;
    g_WindAngle = a;
    g_WindStrength = strength;
}

void SpawnBombBurst(int x, int y) {
    for (int i = 0; i < 4; ++i) SpawnDust(x, y);
}

void SpawnSmoke(double x, double y, double angle, double speed) {
    Effect* e = TakeEffect(EFFECT_SMOKE);
    if (!e) return;
    e->position = Vec3(x, y, 0);
    // Cutting each part toward zero slows slanting puffs: speed 2 at 1 radian gives (1, 1) instead
    // of (1.08, 1.68).
    e->velocity = Vec3(std::trunc(speed * std::cos(angle)), std::trunc(speed * std::sin(angle)), 0);
    e->spin = angle;
    e->life = 100;
    e->sprite = plat::rand() % 2 != 0 ? 83 : 85;
}

void UpdateEffects() {
    for (int i = 1; i < EFFECT_COUNT; ++i)
        if (g_Effects[i].state != 0) UpdateEffect(g_Effects[i]);
}

void SpawnWindStreak() {
    if (g_FrameCount % 40 != 0) return;
    int slot = 0;
    for (int i = 1; i < WIND_STREAK_COUNT && slot == 0; ++i)
        if (g_WindStreaks[i].state == STREAK_FREE) slot = i;
    // With no free slot this turn is skipped, and the next try comes 40 frames later.
    if (slot == 0) return;
    WindStreak& s = g_WindStreaks[slot];
    const Vec3& hero = g_Balls[PLAYER_BALL].position;
    s.state = STREAK_BLOWING;
    const int rx = plat::rand() % 800;
    const int ry = plat::rand() % 600;
    // A random point on a screen centred on the hero, moved one screen against the wind. With
    // direction (1, 0), x lies 1200 to 401 px left of him.
    s.tipPosition = Vec3(rx - 400 + hero.x - 800 * g_WindDirection.x, ry - 300 + hero.y - 600 * g_WindDirection.y, 0);
    s.tipVelocity = Vec3();
    s.ringIndex = 0;
    s.age = 0;
}

void UpdateWindStreaks() {
    for (int i = 1; i < WIND_STREAK_COUNT; ++i)
        if (g_WindStreaks[i].state != STREAK_FREE) UpdateStreak(g_WindStreaks[i]);
}
