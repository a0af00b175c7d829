// The actors' frame: targets touched, enemies moving and firing, knock-outs
// by the parasol and revivals at home.
#include "actors.h"

#include <cmath>

#include "actor_pool.h"
#include "balls.h"
#include "effect_pool.h"
#include "effects.h"
#include "game_state.h"
#include "platform/core.h"
#include "play.h"
#include "player.h"
#include "sound_slots.h"
#include "stage.h"
#include "transitions.h"

namespace {

// Steps the actors through one frame by kind and brings knocked-out enemies back. UpdateActors
// walks the slots from 1: an active slot goes to its kind's update, a destroyed one to
// ReviveActor. Touch reports contact with the hero, while KnockedOut tests the parasol and leaves
// the slot destroyed through KillActor; bombs, shots and targets free their slots instead. Bombers
// and shooters fill free slots during that same walk, so a bomb or shot placed in a higher slot
// than its owner's gets its first update in the frame it is fired.
constexpr double kFlierSpeed = 1.6;
constexpr double kFlierTurn = 0.02;
constexpr int kTailBack = 40;  // the flier's deadly tail, frames behind its head
constexpr double kTouch = 16;
constexpr double kParasolReach = 24;
constexpr double kTargetTouch = 28;
constexpr double kFarAway = 800;
constexpr double kReviveDistance = 700;

const Vec3& HeroPosition() { return g_Balls[PLAYER_BALL].position; }

// Tests each axis by itself, so the limit is a square about the hero, not a circle: 700 px across
// and 700 px down still counts as near, though about 990 px away.
bool FarFromHero(const Vec3& p) {
    const Vec3& h = HeroPosition();
    return std::fabs(h.x - p.x) > kFarAway || std::fabs(h.y - p.y) > kFarAway;
}

void Touch(const Vec3& p) { PlayerTouch(p.x, p.y, p.z, kTouch); }

// Knocked out by the parasol: a burst and 10 points.
bool KnockedOut(int index) {
    Actor& a = g_Actors[index];
    if (!ParasolHit(a.position, kParasolReach)) return false;
    SpawnEnemyBurst(static_cast<int>(a.position.x), static_cast<int>(a.position.y));
    KillActor(index);
    return true;
}

void UpdateFlier(int index) {
    Actor& a = g_Actors[index];
    if (WallBounce(a.position, a.velocity, a.heading, 16) == 99) {
        SpawnEnemyBurst(static_cast<int>(a.position.x), static_cast<int>(a.position.y));
        KillActor(index);
        return;
    }
    const Vec3 d = HeroPosition() - a.position;
    a.heading += Cross2D(d, a.velocity) >= 0 ? -kFlierTurn : kFlierTurn;
    // Rebuilt from the heading at a fixed speed, so a bounce lives on only through the heading
    // WallBounce set. At 1.6 px and 0.02 radians a frame the flier circles with a radius of 80 px.
    a.velocity = Vec3(kFlierSpeed * std::cos(a.heading), kFlierSpeed * std::sin(a.heading), a.velocity.z);
    a.position = a.position + a.velocity;
    if (a.counter >= 0 && a.counter < ACTOR_BODY) {
        // The entry is written before the counter moves on, so afterwards one step back from the
        // counter is the current position. BodyIndex relies on this.
        a.bodyPositions[a.counter] = a.position;
        a.bodyHeadings[a.counter] = a.heading;
        if (++a.counter == ACTOR_BODY) a.counter = 0;
    }
    Touch(a.position);
    Touch(a.bodyPositions[BodyIndex(a.counter, kTailBack)]);  // head and tail are deadly
    KnockedOut(index);
}

void UpdateStatic(int index) {
    Touch(g_Actors[index].position);
    KnockedOut(index);
}

void UpdateBomber(int index) {
    Actor& a = g_Actors[index];
    Touch(a.position);
    KnockedOut(index);
    --a.counter;
    if (g_SceneFrame % 90 != 0) return;
    // Set after the decrement above, so the drawing sees 20 down to 1. Below that the counter just
    // runs on downwards until the next firing.
    a.counter = 20;  // the firing pose
    // Slot 0 means that no actor is free; the bomb is then skipped until the next firing frame.
    if (const int slot = FindFreeActor())
        SpawnBomb(slot, static_cast<int>(a.position.x), static_cast<int>(a.position.y));
}

void UpdateShooter(int index) {
    Actor& a = g_Actors[index];
    const Vec3& hero = HeroPosition();
    const double dx = a.position.x - hero.x, dy = a.position.y - hero.y;
    const double b = Length(dx, dy, 0);
    // The test keeps a shooter exactly on the hero from dividing 0 by 0; it then keeps its old
    // heading.
    if (b != 0) a.heading = std::atan2(dx / b, -(dy / b));  // facing the hero
    if (b < 200 && g_FrameCount % 20 == 0)
        if (const int slot = FindFreeActor())
            SpawnShot(slot, static_cast<int>(a.position.x), static_cast<int>(a.position.y), hero.x, hero.y, 0);
    KnockedOut(index);
}

// Once a bomb is gone (far away, burst on a wall or by the parasol) its
// update ends.
// Kept on purpose: KEPT-AND-MENDED.md [brumbly-bomb-ends]
void UpdateBomb(int index) {
    Actor& a = g_Actors[index];
    // Drawn before the early returns, so each update of a bomb uses up one random number even when
    // it makes no smoke. Moving it would shift the numbers later callers get.
    const int r0 = plat::rand();
    a.position = a.position + a.velocity;
    // SpawnBomb starts at 1 px a frame. After 36 steps the speed is about 5.79, still under the
    // limit, so one more step takes it to about 6.08, where it stays.
    if (Length(a.velocity) < BOMB_TOP_SPEED) a.velocity = a.velocity * 1.05;
    if (FarFromHero(a.position)) {
        a.state = ACTOR_FREE;
        return;
    }
    if (WallBounce(a.position, a.velocity, a.heading, 4) != 0) {
        SpawnBombBurst(static_cast<int>(a.position.x), static_cast<int>(a.position.y));
        a.state = ACTOR_FREE;
        return;
    }
    Touch(a.position);
    if (ParasolHit(a.position, kParasolReach)) {
        SpawnBombBurst(static_cast<int>(a.position.x), static_cast<int>(a.position.y));
        PlaySoundSlot(SOUND_BOMB);
        // Freed directly rather than through KillActor, so a bomb brings no points and is not
        // revived.
        a.state = ACTOR_FREE;
        return;
    }
    if (g_FrameCount % 4 == 0) {
        // Points back along the flight, spread by -0.5 to just under 0.5 radians. A bomb flying
        // right has heading pi/2, so the middle of the spread is -pi, to the left.
        const double angle = ((plat::rand() % 32) - 16) * 0.03125 - (a.heading + 1.570796);
        SpawnSmoke(a.position.x, a.position.y, angle, (r0 % 4) + 2);
    }
}

void UpdateShot(int index) {
    Actor& a = g_Actors[index];
    // The shot hangs still for its first four updates and moves from the fifth. It can already
    // touch the hero while waiting.
    if (++a.counter > 4) a.position = a.position + a.velocity;
    if (FarFromHero(a.position)) {
        a.state = ACTOR_FREE;
        return;
    }
    Touch(a.position);
}

// A target cannot be taken while the screen is being covered: after a
// time-out, a game over or a quit the round is already over.
void UpdateTarget(int index) {
    Actor& a = g_Actors[index];
    if (g_Balls[PLAYER_BALL].state != BALL_ACTIVE) return;
    // Mended: KEPT-AND-MENDED.md [brumbly-no-target-in-wipe]
    if (g_bTransitionActive && g_TransitionState == TRANS_CLOSING) return;
    int* sparkles = nullptr;
    if (Length(a.position - HeroPosition()) < kTargetTouch)
        sparkles = &g_BallSparkleTimer;
    else if (ParasolHit(a.position, kParasolReach))
        sparkles = &g_ParasolSparkleTimer;
    else
        return;
    // Freed before the scoring, so the target cannot be counted again; TargetTouched still reads
    // its position from the slot.
    a.state = ACTOR_FREE;
    TargetTouched(index);
    *sparkles = 40;
}

void UpdateActor(int index) {
    switch (g_Actors[index].kind) {
        case ACTOR_FLIER: UpdateFlier(index); break;
        case ACTOR_STATIC: UpdateStatic(index); break;
        case ACTOR_TARGET: UpdateTarget(index); break;
        case ACTOR_BOMBER: UpdateBomber(index); break;
        case ACTOR_BOMB: UpdateBomb(index); break;
        case ACTOR_SHOOTER: UpdateShooter(index); break;
        case ACTOR_SHOT: UpdateShot(index); break;
        default: break;
    }
}

// The unit vector from (x, y) toward t, or (1, 0, 0) when they coincide.
Vec3 Toward(int x, int y, const Vec3& t) {
    const Vec3 d = t - Vec3(x, y, 0);
    const double len = Length(d);
    return len != 0 ? d / len : Vec3(1, 0, 0);
}

// Fills in what bombs and shots share. Velocity and heading keep the slot's old values until the
// caller sets them.
Actor& Launch(int slot, int kind, int x, int y) {
    Actor& a = g_Actors[slot];
    a.state = ACTOR_ACTIVE;
    a.kind = kind;
    a.counter = 0;
    a.position = Vec3(x, y, 0);
    a.home = a.position;
    return a;
}

}  // namespace

void UpdateActors() {
    for (int i = 1; i < ACTOR_COUNT; ++i) {
        if (g_Actors[i].state == ACTOR_ACTIVE)
            UpdateActor(i);
        else if (g_Actors[i].state == ACTOR_DESTROYED)
            ReviveActor(i);
    }
}

void SpawnBomb(int slot, int x, int y) {
    Actor& a = Launch(slot, ACTOR_BOMB, x, y);
    a.velocity = Toward(x, y, HeroPosition());
    // Measured from straight down, with x first; the drawing negates it and UpdateBomb derives the
    // smoke's direction from it, so the three must change together.
    a.heading = std::atan2(a.velocity.x, a.velocity.y);
}

void SpawnShot(int slot, int x, int y, double tx, double ty, double tz) {
    Actor& a = Launch(slot, ACTOR_SHOT, x, y);
    a.velocity = Toward(x, y, Vec3(tx, ty, tz)) * SHOT_SPEED;
    // Heading 0 is straight up the world's y axis and pi/2 is to the right, unlike a bomb's
    // heading.
    a.heading = std::atan2(a.velocity.x, -a.velocity.y);
}

void KillActor(int index) {
    Actor& a = g_Actors[index];
    AddScore(10, static_cast<int>(a.position.x), static_cast<int>(a.position.y));
    a.state = ACTOR_DESTROYED;
    for (int i = 0; i < ACTOR_BODY; ++i) {
        a.bodyPositions[i] = Vec3();
        a.bodyHeadings[i] = 0;
    }
}

void ReviveActor(int index) {
    Actor& a = g_Actors[index];
    // Until the hero is far enough from home the slot stays destroyed, and UpdateActors asks again
    // next frame.
    if (Length(a.home - HeroPosition()) <= kReviveDistance) return;
    a.state = ACTOR_ACTIVE;
    a.position = a.home;
    for (int i = 0; i < ACTOR_BODY; ++i) {
        // KillActor zeroed the trail. Without this refill a revived flier's deadly tail would lie
        // at the world origin until the ring had filled again.
        a.bodyPositions[i] = a.home;
        a.bodyHeadings[i] = a.heading;
    }
}

void TargetTouched(int index) {
    const Actor& a = g_Actors[index];
    g_BlinkState = 2;  // joy
    g_BlinkTimer = 50;
    const double speed = Length(g_Balls[PLAYER_BALL].velocity);
    // The speed is cut to a whole number before it is multiplied: 3.9 gives 300 points, and
    // anything below 1 gives none.
    AddScore(static_cast<int>(speed) * 100, static_cast<int>(a.position.x), static_cast<int>(a.position.y));
    --g_TargetsLeft;
    PlaySoundSlot(SOUND_GET_TARGET);
    if (g_TargetsLeft != 0) return;
    g_BannerKind = BANNER_CLEAR;
    g_BannerTimer = 200;
    g_ClearSeconds = g_TimeSeconds;
    g_ClearTenths = g_TimeTenths;
    StartTransition(SCENE_PLAY, MSG_RESULT);
}

int WallBounce(Vec3& position, Vec3& velocity, double& heading, double radius) {
    WallContact query{};
    // Asks about the place the actor would reach next, while the distance below is measured from
    // where it is now.
    query.position = position + velocity;
    query.radius = radius;
    const Vec3 c = QueryWallContact(query);
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-origin-no-contact]
    if (c.x == 0 && c.y == 0) return 0;
    const Vec3 d = c - position;
    const double r = Length(d);
    // Leaves position, velocity and heading untouched, and also keeps the division below away from
    // a zero length.
    if (r < 4) return 99;
    const Vec3 n = d / r;
    // Puts the actor exactly one radius from the contact. This happens even when the result is 0
    // for moving away.
    position = c - n * radius;
    const Vec3 u = velocity - query.contactVelocity;
    const double un = Dot(u, n);
    if (un < 0) return 0;  // moving away
    // n points at the wall, so a positive un means approaching. With n = (1, 0) and u = (1.6, 0),
    // un is 1.6 and the result is (-1.6, 0).
    velocity = u - n * (2 * un);
    heading = velocity.x == 0 && velocity.y == 0 ? 0 : std::atan2(velocity.y, velocity.x);
    return 1;
}

int BodyIndex(int counter, int framesBack) {
    // The remainder keeps the sign of the difference: counter 10 and 40 back give -30, which the
    // next line lifts to ACTOR_BODY - 30 when the ring is longer than 30.
    int index = (counter - framesBack) % ACTOR_BODY;
    if (index < 0) index += ACTOR_BODY;
    return index;
}
