// The hero: controls, parasol, spawn, per-frame floor rules, blinking and
// sparkles, and being lost.
#include "player.h"

#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "platform/core.h"
#include "sound_slots.h"
#include "stage.h"

// Turns the pointer into either a turning maze or an open parasol, and applies what follows for
// the hero. While the button is up, UpdateControls lets the pointer set the world angle and
// gravity; while the parasol is open both stay frozen and ParasolStep brakes the hero. ParasolStep
// reads the angles and button state left by UpdateControls, and FloorRules sets the flag that
// makes UpdateControls treat the button as released. PlayerOut starts a countdown that PlayerRules
// runs down to a lost life.
double g_AngleOffset = 0.0;
double g_PrevMouseAngle = 0.0;
int g_bButtonHeld = 0;
double g_ParasolAngle = 0.0;
double g_ParasolWorldAngle = 0.0;
std::uint8_t g_bNoParasol = 0;

Vec3 g_ShaftBase, g_ShaftTip, g_ShaftMiddle;
Vec3 g_CanopyLeft, g_CanopyRight;
Vec3 g_SweepBases[SWEEP_STEPS], g_SweepTips[SWEEP_STEPS];

int g_BallSparkleTimer = 0, g_ParasolSparkleTimer = 0;
int g_BlinkState = 0;
int g_BlinkTimer = 0;

namespace {

Ball& Hero() { return g_Balls[PLAYER_BALL]; }
bool HeroOut() { return Hero().state == BALL_DORMANT; }

// A point at distance d from the hero in the parasol's direction a.
Vec3 AlongParasol(const Vec3& hero, double a, double d) {
    return Vec3(hero.x + d * std::sin(a), hero.y - d * std::cos(a), 0);
}

}  // namespace

void UpdateControls() {
    g_ParasolAngle = 3.141592 - g_MouseAngle;
    if (g_bMouseLeft && !g_bNoParasol) {
        // Open: the maze and gravity stay as they are.
        if (g_bButtonHeld == 0 && !HeroOut()) {
            PlaySoundSlot(SOUND_OPEN_PARASOL);
            g_PrevMouseAngle = g_AngleOffset + g_MouseAngle;
        }
        g_bButtonHeld = 1;
        if (!g_bTransitionActive) g_bFinePlay = 0;
        return;
    }
    if (g_bButtonHeld == 1 && !HeroOut()) {
        PlaySoundSlot(SOUND_OPEN_PARASOL);
        // The world angle resumes where it stopped, however far the pointer moved meanwhile.
        // Opened with offset 0.5 and pointer 1.0, the stored angle is 1.5; closed at pointer 2.0,
        // the offset becomes -0.5 and the sum is 1.5 again.
        g_AngleOffset = g_PrevMouseAngle - g_MouseAngle;  // turn on from the frozen angle
    }
    g_WorldAngle = g_AngleOffset + g_MouseAngle;
    // Gravity turns against the maze, so in maze coordinates it keeps pointing down the screen.
    g_Gravity = RotateZ(0, static_cast<double>(0.12f), 0, -g_WorldAngle);
    g_bButtonHeld = 0;
}

void ParasolStep() {
    const double a = g_ParasolWorldAngle = g_ParasolAngle - g_WorldAngle;
    Ball& hero = Hero();
    const Vec3 h = hero.position;
    const Vec3 base = AlongParasol(h, a, 48), tip = AlongParasol(h, a, 96);
    // Must run before the shaft is overwritten below, while it still holds last frame's ends. Step
    // 0 is the old shaft and step 4 lies four fifths of the way to the new one.
    for (int k = 0; k < SWEEP_STEPS; ++k) {
        g_SweepBases[k] = (base * k + g_ShaftBase * (SWEEP_STEPS - k)) / SWEEP_STEPS;
        g_SweepTips[k] = (tip * k + g_ShaftTip * (SWEEP_STEPS - k)) / SWEEP_STEPS;
    }
    g_ShaftBase = base;
    g_ShaftTip = tip;
    g_CanopyLeft = base;
    g_CanopyRight = tip;
    const Vec3 u = (base - tip) / Length(base - tip);
    if (g_bButtonHeld == 1) {
        // Motion across the shaft keeps 0.99 of its speed and motion along it 0.74: falling at 4
        // with the parasol straight up leaves 3.96 - 1 = 2.96.
        hero.velocity = hero.velocity * static_cast<double>(0.99f) - u * Dot(hero.velocity, u) * 0.25;
        g_CanopyLeft = h + RotateZ(-42, -80, 0, a);
        g_CanopyRight = h + RotateZ(42, -80, 0, a);
    }
    g_ShaftMiddle = (g_ShaftBase + g_ShaftTip) / 2;
}

bool ParasolHit(Vec3 point, double radius) {
    if (Hero().state != BALL_ACTIVE) return false;
    if (g_bButtonHeld == 1) return DistanceToSegment(g_ShaftBase, g_ShaftTip, point) < radius;
    // A closed parasol is tested at five positions of its swing, so a quick turn is less likely to
    // skip over a target.
    for (int k = 0; k < SWEEP_STEPS; ++k)
        if (DistanceToSegment(g_SweepBases[k], g_SweepTips[k], point) < radius) return true;
    return false;
}

void PlayerTouch(double x, double y, double z, double radius) {
    const Ball& hero = Hero();
    if (hero.state != BALL_ACTIVE) return;
    const Vec3& h = hero.position;
    // The box is a cheap first test and wider than the circle, so it loses no hits. An object of
    // radius 16 counts below 28 pixels, not 32, which forgives a slight graze.
    if (std::fabs(x - h.x) <= radius + 16 && std::fabs(y - h.y) <= radius + 16 &&
        Length(x - h.x, y - h.y, z - h.z) < radius + 12)
        PlayerOut();
}

// Kept on purpose: KEPT-AND-MENDED.md [brumbly-no-loss-in-wipe]
void PlayerOut() {
    if (g_bTransitionActive) return;
    PlaySoundSlot(SOUND_PLAYER_OUT);
    Ball& hero = Hero();
    hero.state = BALL_DORMANT;
    hero.outCountdown = 100;
    SpawnPlayerBurst(static_cast<int>(hero.position.x), static_cast<int>(hero.position.y));
}

void PlayerSpawn() {
    Ball& hero = Hero();
    hero.state = BALL_ACTIVE;
    hero.kind = BALL_PLAYER;
    hero.radius = 16;
    hero.mass = 1.0;
    hero.inertia = 128;
    hero.spin = Vec3();
    // Fills the history with the present pose, so no entry is left from where the hero was before.
    for (int i = 0; i < BALL_HISTORY; ++i) {
        hero.positionHistory[i] = hero.position;
        hero.orientationHistory[i] = hero.orientation;
    }
    g_BallSparkleTimer = 0;
    g_ParasolSparkleTimer = 0;
    const double a = g_ParasolWorldAngle;
    g_ShaftBase = AlongParasol(hero.position, a, 48);
    g_ShaftTip = AlongParasol(hero.position, a, 112);
    for (int k = 0; k < SWEEP_STEPS; ++k) {
        g_SweepBases[k] = g_ShaftBase;
        g_SweepTips[k] = g_ShaftTip;
    }
}

static void FloorRules() {
    // Cleared on each call, so the parasol works again once the hero leaves such a floor.
    g_bNoParasol = 0;
    Ball& hero = Hero();
    const int c = static_cast<int>(hero.position.x / 32), r = static_cast<int>(hero.position.y / 32);
    if (c < g_StageMinCol || c > g_StageMaxCol || r < g_StageMinRow || r > g_StageMaxRow) return;
    // Stronger than the 0.12 of gravity, and along fixed maze axes however the maze is turned.
    constexpr double push = 0.4f;
    switch (g_StageGrid[c][r].kind) {
        case CELL_FLOOR_LEFT: hero.velocity.x -= push; break;
        case CELL_FLOOR_RIGHT: hero.velocity.x += push; break;
        case CELL_FLOOR_UP: hero.velocity.y -= push; break;
        case CELL_FLOOR_DOWN: hero.velocity.y += push; break;
        case CELL_NO_PARASOL: break;
        default: return;
    }
    g_bNoParasol = 1;
}

// Held while a transition runs: a life is taken only in play, so a hero
// lost just before a time-out or a quit costs nothing more once the wipe
// has begun, and cannot turn its message into MISSED.
// Mended: KEPT-AND-MENDED.md [brumbly-out-countdown-waits]
static void OutCountdown() {
    Ball& hero = Hero();
    if (hero.state != BALL_DORMANT || g_bTransitionActive) return;
    if (--hero.outCountdown != 0) return;
    --g_Lives;
    // Lives count spares: going from 1 to 0 replays the round, and going from 0 to -1 ends the
    // game.
    if (g_Lives < 0) {
        StopAllSounds();
        StartTransition(SCENE_ROUND_SELECT, MSG_GAME_OVER);
    } else {
        StartTransition(SCENE_PLAY, MSG_MISSED);
    }
}

void PlayerRules() {
    if (g_BallSparkleTimer > 0) {
        --g_BallSparkleTimer;
        if (g_FrameCount % 4 == 0) SpawnSparkle(Hero().position.x, Hero().position.y);
    }
    if (g_ParasolSparkleTimer > 0) {
        --g_ParasolSparkleTimer;
        if (g_FrameCount % 4 == 0) SpawnSparkle(g_ShaftMiddle.x, g_ShaftMiddle.y);
    }
    FloorRules();
    OutCountdown();
    --g_BlinkTimer;
    if (g_BlinkTimer < 0) g_BlinkState = 0;
    if (g_BlinkState != 0) return;
    // Tried every 8th frame with a chance of 1 in 8, so about one blink in 64 frames. The timer of
    // 8 runs below zero on the ninth call after this, which opens the eyes.
    if (g_FrameCount % 8 == 0 && plat::rand() % 8 == 0) {
        g_BlinkState = 1;
        g_BlinkTimer = 8;
    }
}
