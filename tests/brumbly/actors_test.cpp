// The actors: targets, the four enemies, bombs and shots, in a small walled
// box of our own.
#include "actors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actor_pool.h"
#include "balls.h"
#include "effect_pool.h"
#include "game_fixture.h"
#include "game_state.h"
#include "play.h"
#include "player.h"
#include "stage.h"
#include "transitions.h"
#include "world_fixture.h"

namespace {

// Steps the actor update by hand and checks how targets, enemies, bombs and shots meet the hero,
// the parasol and the walls. SetUp builds a closed box and spawns the hero in it; a test then
// fills free actor slots, sets the frame counters and the hero's position or speed, and calls
// UpdateActors. The tests don't run the game loop, so a frame counter changes when a test writes
// it. Outcomes are read back from the shared globals, so tables whose cases can knock the hero out
// rebuild the whole game per case.
class ActorsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BuildTestStage({
            "000000000000000000000000000000",
            "0                            0",
            "0                            0",
            "0                            0",
            "0                            0",
            "0                            0",
            "0                            0",
            "0                            0",
            "0                            0",
            "0                            0",
            "000000000000000000000000000000",
        });
        g_Scene = SCENE_PLAY;
        g_SceneFrame = 1;
        g_Lives = 2;
        Ball& hero = g_Balls[PLAYER_BALL];
        hero.position = Vec3(500, 200, 0);
        PlayerSpawn();
    }
    // Needs a free slot: FindFreeActor answers 0 when there is none. The slot is cleared first so
    // nothing of its last occupant remains, and the whole body trail starts at p, so no part of a
    // new actor lies at the origin.
    static int Place(int kind, Vec3 p) {
        const int slot = FindFreeActor();
        Actor& a = g_Actors[slot];
        a = Actor{};
        a.state = ACTOR_ACTIVE;
        a.kind = kind;
        a.position = a.home = p;
        for (int i = 0; i < ACTOR_BODY; ++i) a.bodyPositions[i] = p;
        return slot;
    }
    static bool HeroOut() { return g_Balls[PLAYER_BALL].state == BALL_DORMANT; }
    static int CountKind(int kind) {
        int n = 0;
        // Starts at 1 because slot 0 is the "none free" answer. The state is tested too, since a
        // freed slot keeps its old kind.
        for (int i = 1; i < ACTOR_COUNT; ++i) n += g_Actors[i].state == ACTOR_ACTIVE && g_Actors[i].kind == kind;
        return n;
    }
    // The open parasol's shaft laid from a to b.
    static void OpenParasolAlong(Vec3 a, Vec3 b) {
        g_bButtonHeld = 1;
        g_ShaftBase = a;
        g_ShaftTip = b;
    }
};

// The box's top wall has its lower edge at y = 23.5.
TEST_F(ActorsTest, WallBounceMirrorsOnlyWhatMovesIntoTheWall) {
    struct Case {
        const char* name;
        Vec3 p, v;
        int result;
        Vec3 pAfter, vAfter;
        double heading;
    };
    const Case cases[] = {
        {"clear of the wall", Vec3(160, 60, 0), Vec3(0, -5, 0), 0, Vec3(160, 60, 0), Vec3(0, -5, 0), 9},
        {"into it", Vec3(160, 42, 0), Vec3(0, -5, 0), 1, Vec3(160, 39.5, 0), Vec3(0, 5, 0), std::atan2(5, 0)},
        {"moving away", Vec3(160, 38, 0), Vec3(0, 1, 0), 0, Vec3(160, 39.5, 0), Vec3(0, 1, 0), 9},
        {"squeezed", Vec3(160, 26, 0), Vec3(), 99, Vec3(160, 26, 0), Vec3(), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 p = c.p, v = c.v;
        // Lies outside the range of atan2, so a heading that was left alone can be told from one
        // that was set.
        double heading = 9;
        EXPECT_EQ(WallBounce(p, v, heading, 16), c.result);
        EXPECT_NEAR(p.x, c.pAfter.x, 1e-9);
        EXPECT_NEAR(p.y, c.pAfter.y, 1e-9);
        EXPECT_NEAR(v.x, c.vAfter.x, 1e-9);
        EXPECT_NEAR(v.y, c.vAfter.y, 1e-9);
        EXPECT_NEAR(heading, c.heading, 1e-12);
    }
}

// The speed is the length of the velocity, cut to a whole number before the multiplication: (3, 4)
// gives 5 and 500 points, 3.9 gives 300, and 0.99 gives none.
TEST_F(ActorsTest, ATargetScoresTheHerosSpeedInWholePixelsTimesAHundred) {
    const struct {
        Vec3 velocity;
        int points;
    } cases[] = {{Vec3(3.9, 0, 0), 300}, {Vec3(), 0}, {Vec3(3, 4, 0), 500}, {Vec3(0, -0.99, 0), 0}};
    for (const auto& c : cases) {
        g_Score = 0;
        // Two, so that taking one target does not clear the round.
        g_TargetsLeft = 2;
        g_Balls[PLAYER_BALL].velocity = c.velocity;
        const int t = Place(ACTOR_TARGET, g_Balls[PLAYER_BALL].position + Vec3(27, 0, 0));
        UpdateActors();
        EXPECT_EQ(g_Actors[t].state, ACTOR_FREE);
        EXPECT_EQ(g_Score, c.points);
        EXPECT_EQ(g_TargetsLeft, 1);
        EXPECT_EQ(g_BallSparkleTimer, 40);
        EXPECT_EQ(g_BlinkState, 2);
        EXPECT_FALSE(g_bTransitionActive);
    }
    // The last one clears the round with the time left.
    g_TimeSeconds = 87;
    g_TimeTenths = 3;
    g_TargetsLeft = 1;
    // Put right on the hero, as the last target left; the time 87.3 must be stored as the clear
    // time, 873 tenths.
    Place(ACTOR_TARGET, g_Balls[PLAYER_BALL].position);
    UpdateActors();
    EXPECT_TRUE(g_bTransitionActive);
    EXPECT_EQ(g_TransitionMessage, MSG_RESULT);
    EXPECT_EQ(g_ClearSeconds * 10 + g_ClearTenths, 873);
    EXPECT_EQ(g_BannerKind, BANNER_CLEAR);
}

// The shaft stands upright above the hero, so an actor's x offset is its distance from it: 23 px
// is a hit and 25 px a miss. The score of 20 is ten for each of the two enemies; the target taken
// by the parasol adds nothing here.
TEST_F(ActorsTest, TheParasolTakesTargetsAndKnocksOutEnemiesForTen) {
    const Vec3 hero = g_Balls[PLAYER_BALL].position;
    OpenParasolAlong(hero + Vec3(0, -48, 0), hero + Vec3(0, -96, 0));
    // High enough that losing one target does not end the round during the test.
    g_TargetsLeft = 5;
    const int target = Place(ACTOR_TARGET, hero + Vec3(20, -70, 0));
    const int enemy = Place(ACTOR_STATIC, hero + Vec3(-23, -90, 0));
    const int shooter = Place(ACTOR_SHOOTER, hero + Vec3(0, -60, 0));
    const int far = Place(ACTOR_STATIC, hero + Vec3(-25, -90, 0));
    g_FrameCount = 1;  // the shooter does not fire
    UpdateActors();
    EXPECT_EQ(g_Actors[target].state, ACTOR_FREE);
    EXPECT_EQ(g_ParasolSparkleTimer, 40);
    EXPECT_EQ(g_Actors[enemy].state, ACTOR_DESTROYED);
    EXPECT_EQ(g_Actors[shooter].state, ACTOR_DESTROYED);
    EXPECT_EQ(g_Actors[far].state, ACTOR_ACTIVE);
    EXPECT_EQ(g_Score, 20);
    EXPECT_FALSE(HeroOut());
}

TEST_F(ActorsTest, WhatTouchesTheHero) {
    // A copy, not a reference, so it outlives the TearDown in the loop; each SetUp puts the hero
    // back on the same spot.
    const Vec3 hero = g_Balls[PLAYER_BALL].position;
    const struct {
        const char* name;
        int kind;
        Vec3 offset;
        bool out;
    } cases[] = {
        {"a standing enemy", ACTOR_STATIC, Vec3(27, 0, 0), true},
        {"a standing enemy just apart", ACTOR_STATIC, Vec3(28, 0, 0), false},
        {"a shooter", ACTOR_SHOOTER, Vec3(10, 0, 0), false},
        {"a bomber", ACTOR_BOMBER, Vec3(0, 20, 0), true},
    };
    for (const auto& c : cases) {
        TearDown();  // a fresh game in a fresh folder for each case
        SetUp();
        const int a = Place(c.kind, hero + c.offset);
        g_SceneFrame = 7;  // the bomber does not fire
        g_FrameCount = 1;  // nor the shooter
        UpdateActors();
        EXPECT_EQ(HeroOut(), c.out) << c.name;
        g_Actors[a].state = ACTOR_FREE;
    }
}

// The flier covers 1.6 px a frame, so the tail, 40 frames back, trails the head by 64 px. The
// middle is 32 px from both, beyond the 28 px at which a standing enemy already misses.
TEST_F(ActorsTest, AFliersHeadAndTailAreDeadlyItsBodyIsNot) {
    const struct {
        int framesBack;
        bool out;
    } cases[] = {{0, true}, {40, true}, {20, false}};  // 20 frames back is 32 px from either end
    for (const auto& c : cases) {
        TearDown();  // a fresh game in a fresh folder for each case
        SetUp();
        const int f = Place(ACTOR_FLIER, Vec3(300, 150, 0));
        Actor& a = g_Actors[f];
        a.heading = 0;
        // More than 40 frames, so the tail reads a place really flown through and not the trail
        // Place filled in. At 1.6 px a frame this is 96 px, well short of the hero about 206 px
        // away.
        for (int i = 0; i < 60; ++i) UpdateActors();  // a body ring of the last 60 frames
        ASSERT_FALSE(HeroOut());
        // Move the hero onto that part of the flier as it will stand after the next frame.
        const Vec3 spot = a.bodyPositions[BodyIndex(a.counter + 1, c.framesBack + 1)];
        // The head's next place is not in the ring yet, so it is worked out from the position and
        // the velocity.
        g_Balls[PLAYER_BALL].position = c.framesBack == 0 ? a.position + a.velocity : spot;
        UpdateActors();
        EXPECT_EQ(HeroOut(), c.out) << c.framesBack;
    }
}

TEST_F(ActorsTest, AFlierSqueezedAgainstAWallDiesForTen) {
    // The same spot at which WallBounce answers 99 in the squeezed case above.
    const int f = Place(ACTOR_FLIER, Vec3(160, 26, 0));
    UpdateActors();
    EXPECT_EQ(g_Actors[f].state, ACTOR_DESTROYED);
    EXPECT_EQ(g_Score, 10);
    int fragments = 0;
    for (const Effect& e : g_Effects) fragments += e.state && e.kind == EFFECT_FRAGMENT;
    EXPECT_EQ(fragments, 8);
}

// The distance runs from home at x = 300 and must exceed 700: a hero at 1000 is still too near, at
// 1000.0001 far enough.
TEST_F(ActorsTest, AKnockedOutEnemyComesBackHomeOnlyWhenTheHeroIsFar) {
    const int e = Place(ACTOR_FLIER, Vec3(300, 150, 0));
    g_Actors[e].heading = 1.25;
    KillActor(e);
    EXPECT_EQ(g_Actors[e].bodyPositions[50].x, 0);
    // Moved away to show that home counts, not the place of death: from here the hero is already
    // 849 px off in the first step, yet the enemy must stay down.
    g_Actors[e].position = Vec3(999, 999, 0);
    const struct {
        double heroX;
        int state;
    } steps[] = {{1000, ACTOR_DESTROYED}, {1000.0001, ACTOR_ACTIVE}};
    for (const auto& s : steps) {
        g_Balls[PLAYER_BALL].position = Vec3(s.heroX, 150, 0);
        UpdateActors();
        EXPECT_EQ(g_Actors[e].state, s.state) << s.heroX;
    }
    // The return refills the trail that KillActor cleared, with home as the position.
    EXPECT_EQ(g_Actors[e].bodyHeadings[99], 1.25);  // the heading it had
    EXPECT_EQ(g_Actors[e].bodyPositions[99].x, 300);
}

// The aim is taken once, at the spawn, so the hero's later step down to y = 280 does not bend the
// path.
TEST_F(ActorsTest, AShotKeepsItsLineAndVanishesFarFromTheHero) {
    g_Balls[PLAYER_BALL].position = Vec3(450, 150, 0);
    const int s = FindFreeActor();
    SpawnShot(s, 300, 150, 450, 150, 0);
    Actor& shot = g_Actors[s];
    EXPECT_EQ(shot.velocity.x, 5);
    for (int i = 0; i < 4; ++i) UpdateActors();
    EXPECT_EQ(shot.position.x, 300);                    // it leaves from the fifth frame on
    g_Balls[PLAYER_BALL].position = Vec3(450, 280, 0);  // the hero steps aside
    UpdateActors();
    EXPECT_EQ(shot.position.x, 305);
    EXPECT_EQ(shot.position.y, 150);
    int frames = 0;
    while (shot.state == ACTOR_ACTIVE && frames < 1000) {
        UpdateActors();
        ++frames;
    }
    // The limit of 800 px is measured along x. In a straight line the shot would pass it at x =
    // 1240 (790 across and 130 down make 800.6), but it must live on to 1255, its first 5 px step
    // beyond 1250.
    EXPECT_GT(shot.position.x, 450 + 800);
    EXPECT_LE(shot.position.x, 450 + 805);
    EXPECT_FALSE(HeroOut());
}

TEST_F(ActorsTest, ABombSpeedsUpByFivePercentUntilFivePointEight) {
    g_Balls[PLAYER_BALL].position = Vec3(900, 150, 0);
    const int b = FindFreeActor();
    SpawnBomb(b, 100, 150);
    Actor& bomb = g_Actors[b];
    double speed = 1;
    for (int i = 0; i < 40 && bomb.state == ACTOR_ACTIVE; ++i) {
        UpdateActors();
        // Tests the limit before it multiplies, so the last step overshoots: 1.05 to the 36th is
        // 5.79, still below 5.8, and the 37th step gives 6.08, which then holds.
        if (speed < 5.8) speed *= 1.05;
        EXPECT_NEAR(Length(bomb.velocity), speed, 1e-9) << i;
    }
    // Fails if the bomb went before it reached full speed, as the loop would then have ended
    // early.
    EXPECT_GT(speed, 5.8);
    EXPECT_LT(speed, 5.8 * 1.05);
}

// The bomber goes by g_SceneFrame and the shooter by g_FrameCount, so both are set to a beat, then
// one past it. The bomber's counter jumps to 20 on its beat and runs down by one a frame.
TEST_F(ActorsTest, BombersAndShootersFireOnTheirBeatsWhileSlotsAreFree) {
    const int bomber = Place(ACTOR_BOMBER, Vec3(200, 250, 0));
    Place(ACTOR_SHOOTER, Vec3(600, 200, 0));
    g_Balls[PLAYER_BALL].position = Vec3(700, 200, 0);
    g_SceneFrame = 90;
    g_FrameCount = 20;
    UpdateActors();
    EXPECT_EQ(CountKind(ACTOR_BOMB), 1);
    EXPECT_EQ(CountKind(ACTOR_SHOT), 1);
    EXPECT_EQ(g_Actors[bomber].counter, 20);
    g_SceneFrame = 91;
    g_FrameCount = 21;
    UpdateActors();
    EXPECT_EQ(CountKind(ACTOR_BOMB), 1);
    EXPECT_EQ(CountKind(ACTOR_SHOT), 1);
    EXPECT_EQ(g_Actors[bomber].counter, 19);

    // With every slot taken they fire nothing.
    for (Actor& a : g_Actors)
        if (a.kind == ACTOR_BOMB || a.kind == ACTOR_SHOT) a.state = ACTOR_FREE;
    while (FindFreeActor() != 0) Place(ACTOR_TARGET, Vec3(100, 300, 0));
    g_SceneFrame = 180;
    g_FrameCount = 40;
    UpdateActors();
    EXPECT_EQ(CountKind(ACTOR_BOMB) + CountKind(ACTOR_SHOT), 0);
    EXPECT_EQ(g_Actors[bomber].counter, 20);  // the firing pose all the same
}

}  // namespace
