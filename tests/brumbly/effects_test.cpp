// What each kind of effect does per frame, the bomb's bursts and smoke, the
// full pool, and the wind streaks.
#include "effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "balls.h"
#include "effect_pool.h"
#include "game_fixture.h"
#include "game_state.h"
#include "platform/core.h"

namespace {

class EffectsTest : public GameTest {
protected:
    static Effect& Make(int kind, int life, Vec3 velocity, double spin = 0) {
        Effect* e = TakeEffect(kind);
        e->life = life;
        e->position = Vec3(100, 100, 0);
        e->velocity = velocity;
        e->spin = spin;
        return *e;
    }
    // Frames an effect stays active after it is made.
    static int Lifetime(const Effect& e) {
        int n = 0;
        while (e.state != 0 && n < 1000) {
            UpdateEffects();
            ++n;
        }
        return n;
    }
    static int Active() {
        int n = 0;
        for (const Effect& e : g_Effects) n += e.state != 0;
        return n;
    }
};

TEST_F(EffectsTest, EachKindMovesAndEndsInItsOwnWay) {
    g_Gravity = Vec3(0, 0.12, 0);
    struct Case {
        int kind;
        Vec3 velocity;
        double spin;
        Vec3 positionAfterTwo;
        double rotationAfterTwo, scaleAfterTwo;
        int lifetime;  // frames until the effect is freed, from life 100
    };
    const Case cases[] = {
        // debris falls with the gravity and spins
        {EFFECT_DEBRIS, Vec3(1, -2, 0), 0.5, Vec3(102, 100 - 4 + 0.12 * 3, 0), 1.0, 0, 102},
        // fragments fly on, spin and shrink with their life
        {EFFECT_FRAGMENT, Vec3(1, -2, 0), 0.5, Vec3(102, 96, 0), 1.0, 0.98, 102},
        // smoke slows by 2 % and loses two of life a frame
        {EFFECT_SMOKE, Vec3(1, 0, 0), 0.25, Vec3(100 + 0.98 + 0.98 * 0.98, 100, 0), 0.5, 0.96, 51},
        // a score pop-up rises 0.2 px a frame
        {EFFECT_SCORE, Vec3(), 0, Vec3(100, 99.6, 0), 0, 0, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Effect& e = Make(c.kind, 100, c.velocity, c.spin);
        UpdateEffects();
        UpdateEffects();
        EXPECT_NEAR(e.position.x, c.positionAfterTwo.x, 1e-9);
        EXPECT_NEAR(e.position.y, c.positionAfterTwo.y, 1e-9);
        EXPECT_NEAR(e.rotation, c.rotationAfterTwo, 1e-12);
        EXPECT_NEAR(e.scale, c.scaleAfterTwo, 1e-12);
        EXPECT_EQ(Lifetime(e) + 2, c.lifetime);
    }
}

TEST_F(EffectsTest, DustSlowsRisesAndFadesThroughItsSprites) {
    const struct { int life, sprite; } cases[] = {{41, 40}, {33, 40}, {32, 41}, {21, 43}, {20, 44}, {3, 48}, {0, 48}};
    for (const auto& c : cases) {
        Effect& e = Make(EFFECT_DUST, c.life, Vec3(1, 1, 0));
        UpdateEffects();
        EXPECT_EQ(e.sprite, c.sprite) << "life " << c.life - 1;
        EXPECT_NEAR(e.velocity.y, 0.98 - 0.02, 1e-12);  // toward the world's -y whatever the maze
        EXPECT_NEAR(e.velocity.x, 0.98, 1e-12);
        e.state = 0;
    }
}

TEST_F(EffectsTest, SparklesFloatAgainstTheTurnedGravity) {
    for (double angle : {0.0, 3.141592653589793}) {
        g_Gravity = RotateZ(0, 0.12, 0, -angle);
        Effect& e = Make(EFFECT_SPARKLE, 60, Vec3());
        for (int i = 0; i < 30; ++i) UpdateEffects();
        // Against the gravity: up on the screen whichever way the maze is turned.
        EXPECT_LT(Dot(e.position - Vec3(100, 100, 0), g_Gravity), 0) << angle;
        e.state = 0;
    }
    Effect& last = Make(EFFECT_SPARKLE, 0, Vec3(1, 0, 0));
    UpdateEffects();  // its life falls below 0: freed, but it still moved
    EXPECT_EQ(last.state, 0);
    EXPECT_EQ(last.position.x, 101);
}

TEST_F(EffectsTest, SmokeMovesWholePixelsAndPicksItsPuff) {
    plat::srand(7);
    int odd = 0, even = 0;
    for (int i = 0; i < 20; ++i) {
        SpawnSmoke(50.5, 60.5, 2.0, 3);
        const Effect* e = nullptr;
        for (const Effect& f : g_Effects)
            if (f.state && f.kind == EFFECT_SMOKE) e = &f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->velocity.x, std::trunc(3 * std::cos(2.0)));
        EXPECT_EQ(e->velocity.y, std::trunc(3 * std::sin(2.0)));
        EXPECT_EQ(e->spin, 2.0);
        EXPECT_TRUE(e->sprite == 83 || e->sprite == 85);
        (e->sprite == 83 ? odd : even) += 1;
        const_cast<Effect*>(e)->state = 0;
    }
    EXPECT_GT(odd, 0);
    EXPECT_GT(even, 0);
}

TEST_F(EffectsTest, AFullPoolMakesNothingButPointsStillCount) {
    for (int i = 1; i < EFFECT_COUNT; ++i) TakeEffect(EFFECT_DUST)->life = 50;
    ASSERT_EQ(FindFreeEffect(), 0);
    g_Score = 5;
    AddScore(300, 10, 10);
    EXPECT_EQ(g_Score, 305);
    plat::srand(1);
    SpawnSmoke(0, 0, 0, 2);
    SpawnBombBurst(0, 0);
    EXPECT_EQ(plat::rand(), 41);  // no draw was made for what could not be spawned
    EXPECT_EQ(Active(), EFFECT_COUNT - 1);
}

TEST_F(EffectsTest, AStreakBlowsAlongTheWindAndLastsFiveHundredFrames) {
    // SetWind(-80, 16) at start-up: about 16 px a frame along -80 degrees.
    EXPECT_NEAR(g_WindVector.x, 16 * std::cos(-80 * 3.141592 / 180), 1e-9);
    EXPECT_NEAR(g_WindVector.y, 16 * std::sin(-80 * 3.141592 / 180), 1e-9);
    g_FrameCount = 40;
    SpawnWindStreak();
    WindStreak& s = g_WindStreaks[1];
    ASSERT_EQ(s.state, STREAK_BLOWING);
    const Vec3& hero = g_Balls[PLAYER_BALL].position;
    // Somewhere on a screen's breadth upwind of the hero.
    EXPECT_LE(std::fabs(s.tipPosition.x - (hero.x - 800 * g_WindDirection.x)), 400);
    EXPECT_LE(std::fabs(s.tipPosition.y - (hero.y - 600 * g_WindDirection.y)), 300);
    int frames = 0, blown = 0;
    while (s.state != STREAK_FREE && frames < 1000) {
        const Vec3 tip = s.tipPosition;
        const bool blowing = s.state == STREAK_BLOWING;
        UpdateWindStreaks();
        ++g_FrameCount;
        ++frames;
        if (blowing && s.state == STREAK_BLOWING) {  // a frame without a curl
            const int f = g_FrameCount - 1;
            EXPECT_NEAR(s.tipPosition.x - tip.x, std::cos(f / 8) + g_WindVector.x, 1e-9);
            EXPECT_NEAR(s.tipPosition.y - tip.y, std::sin(f / 8) + g_WindVector.y, 1e-9);
            ++blown;
        }
        EXPECT_GE(s.ringIndex, 0);
        EXPECT_LT(s.ringIndex, STREAK_SEGMENTS);
    }
    EXPECT_EQ(frames, 501);
    EXPECT_GT(blown, 300);
    g_FrameCount = 41;
    SpawnWindStreak();  // only every 40 frames
    EXPECT_EQ(g_WindStreaks[1].state, STREAK_FREE);
}

}  // namespace
