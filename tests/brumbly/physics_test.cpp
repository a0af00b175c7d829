// The ball physics as tables of cases: resting under turned gravity, bounces,
// squeezes, force floors, breakable blocks, ball pairs, sleep and wake.
#include <gtest/gtest.h>

#include <cmath>

#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "player.h"
#include "stage.h"
#include "world_fixture.h"

namespace {

// A closed box: floor surface at y = 137.5, ceiling at 23.5, walls at x = 41.5 and 297.5.
const std::initializer_list<const char*> kBox = {
    "000000000",  //
    "0       0",  //
    "0       0",  //
    "0       0",  //
    "000000000",  //
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }

    // The position is set before PlayerSpawn and the velocity after it, so the speed a test asks
    // for is the one left standing whatever the spawn writes. The reference points into g_Balls
    // and follows the hero through later steps.
    static Ball& PlaceHero(double x, double y, double vx = 0, double vy = 0) {
        Ball& hero = g_Balls[PLAYER_BALL];
        hero.position = Vec3(x, y, 0);
        PlayerSpawn();
        hero.velocity = Vec3(vx, vy, 0);
        return hero;
    }

    // The spawn cell (0, 0) is only a placeholder: position and home are both overwritten, so a
    // ball that is put to sleep and wakes again returns to where the test placed it.
    static Ball& PlaceLoose(int slot, double x, double y, double vx = 0, double vy = 0) {
        SpawnLooseBall(slot, 0, 0);
        Ball& b = g_Balls[slot];
        b.position = b.home = Vec3(x, y, 0);
        b.velocity = Vec3(vx, vy, 0);
        return b;
    }

    // Setting the mouse angle alone turns nothing; UpdateControls has to run for the maze to take
    // it up.
    static void TurnMaze(double angle) {
        g_MouseAngle = angle;
        UpdateControls();
    }

    static int CountEffects(int kind) {
        int n = 0;
        for (const Effect& e : g_Effects) n += e.state == 1 && e.kind == kind;
        return n;
    }
};

TEST_F(PhysicsTest, BallComesToRestOnTheFloorOfTheTurnedMaze) {
    // A resting centre stands one radius, 16, from the surface: on the floor that is 137.5 - 16 =
    // 121.5. The other coordinate stays as it started, since gravity pulls straight at the
    // surface.
    const struct {
        double angle;
        double startX, startY;
        double restX, restY;
    } cases[] = {
        {0.0, 160, 100, 160, 137.5 - 16},       // floor below
        {1.5707963, 250, 80, 297.5 - 16, 80},   // gravity along +x: the east wall
        {3.14159265, 160, 60, 160, 23.5 + 16},  // upside down: the ceiling
    };
    for (const auto& c : cases) {
        ResetWorld();
        BuildTestStage(kBox);
        Ball& hero = PlaceHero(c.startX, c.startY);
        TurnMaze(c.angle);
        // Gravity is already on at frame 101, so the ball starts falling with the first step.
        g_SceneFrame = 101;
        // 400 steps leave time for the bounces to die out. The speed limit of 0.2 below stays
        // above one frame's pull of 0.12, so a ball still being pressed against the surface
        // passes.
        for (int f = 0; f < 400; ++f) StepWorld();
        EXPECT_EQ(hero.state, BALL_ACTIVE) << c.angle;
        EXPECT_NEAR(hero.position.x, c.restX, 0.5) << c.angle;
        EXPECT_NEAR(hero.position.y, c.restY, 0.5) << c.angle;
        EXPECT_LT(Length(hero.velocity), 0.2) << c.angle;
    }
}

TEST_F(PhysicsTest, NothingFallsInTheFirstHundredFrames) {
    BuildTestStage(kBox);
    Ball& hero = PlaceHero(160, 60);
    TurnMaze(0);
    // Frame 100 is the last without gravity and 101 the first with it; one step from rest then
    // shows the pull of a whole frame.
    g_SceneFrame = 100;
    StepWorld();
    EXPECT_EQ(hero.velocity.y, 0);
    g_SceneFrame = 101;
    StepWorld();
    EXPECT_NEAR(hero.velocity.y, 0.12, 1e-6);
}

TEST_F(PhysicsTest, SpeedIsCappedAt32) {
    BuildTestStage(kBox);
    // The speed is 40 along (0.6, 0.8). Capped to 32 it keeps its direction, so one frame moves
    // the ball 19.2 across and 25.6 down, to y = 105.6, still clear of the floor. Frame 0 keeps
    // gravity out of the sum.
    Ball& hero = PlaceHero(160, 80, 40 * 0.6, 40 * 0.8);
    g_SceneFrame = 0;
    StepWorld();  // the first sub-step caps it before moving
    EXPECT_NEAR(hero.position.x, 160 + 32 * 0.6, 1e-9);
}

TEST_F(PhysicsTest, WallBounceTable) {
    // The hero overlaps the floor by one pixel, moving into it.
    const struct {
        double vx, vy;
        double expectVx, expectVy, expectSpin;
    } cases[] = {
        {0, 4, 0, 0.998 * 4 - 1.5 * 4, 0},                                           // straight down: half comes back
        {1, 4, 0.998 - 0.3 * 4 / std::sqrt(17.0), 0.998 * 4 - 6,                     // friction along the floor,
         (0.998 - 0.3 * 4 / std::sqrt(17.0)) / 16},                                  // and it rolls
        {-2, 0.5, -2 * 0.998 + 0.3 * 0.5 * 2 / std::sqrt(4.25), 0.998 * 0.5 - 0.75,  // friction opposes
         (-2 * 0.998 + 0.3 * 0.5 * 2 / std::sqrt(4.25)) / 16},
    };
    for (const auto& c : cases) {
        ResetWorld();
        BuildTestStage(kBox);
        Ball& hero = PlaceHero(160, 137.5 - 15, c.vx, c.vy);
        EXPECT_EQ(CollideWithWalls(PLAYER_BALL, 0.25), 1) << c.vx << "," << c.vy;
        EXPECT_NEAR(hero.position.y, 137.5 - 16, 1e-9);
        EXPECT_NEAR(hero.velocity.x, c.expectVx, 1e-6) << c.vx << "," << c.vy;
        EXPECT_NEAR(hero.velocity.y, c.expectVy, 1e-6) << c.vx << "," << c.vy;
        EXPECT_NEAR(hero.spin.z, c.expectSpin, 1e-6) << c.vx << "," << c.vy;
    }
    // Moving away from the wall: put back to touch it, no bounce.
    ResetWorld();
    BuildTestStage(kBox);
    Ball& hero = PlaceHero(160, 137.5 - 15, 0, -1);
    // The return value tells a bounce from a mere correction: 0 here although the ball was moved.
    // The speed stays exactly -1, so the damping of 0.998 is not applied either.
    EXPECT_EQ(CollideWithWalls(PLAYER_BALL, 0.25), 0);
    EXPECT_NEAR(hero.position.y, 137.5 - 16, 1e-9);
    EXPECT_EQ(hero.velocity.y, -1);
}

TEST_F(PhysicsTest, SqueezedPastTwelvePixels) {
    // The overlap is 16 - depth: 4.1 leaves 11.9 and the ball survives, 3.9 makes 12.1 and it is
    // squeezed.
    const struct {
        double depth;  // how far the centre stands from the floor's surface
        bool squeezed;
    } cases[] = {{4.1, false}, {3.9, true}, {1.0, true}};
    for (const auto& c : cases) {
        // A loose ball goes dormant with a burst; the hero is out.
        ResetWorld();
        BuildTestStage(kBox);
        // The hero stands far more than 32 px from the loose ball, so only the floor can end that
        // one.
        PlaceHero(100, 60);
        Ball& loose = PlaceLoose(2, 200, 137.5 - c.depth);
        StepWorld();
        EXPECT_EQ(loose.state, c.squeezed ? BALL_DORMANT : BALL_ACTIVE) << c.depth;
        EXPECT_EQ(CountEffects(EFFECT_FRAGMENT), c.squeezed ? 8 : 0) << c.depth;

        ResetWorld();
        BuildTestStage(kBox);
        Ball& hero = PlaceHero(200, 137.5 - c.depth);
        StepWorld();
        EXPECT_EQ(hero.state, c.squeezed ? BALL_DORMANT : BALL_ACTIVE) << c.depth;
        // The countdown starts at 100 in the step that puts the hero out, and a hero still in play
        // keeps it at 0.
        EXPECT_EQ(hero.outCountdown, c.squeezed ? 100 : 0) << c.depth;
    }
}

TEST_F(PhysicsTest, SpikesKillTheHeroOnlyWhenMovingIn) {
    // CollideWithWalls returns 99 for a hero killed by spikes, 0 when it is moving away, and 1 for
    // a loose ball, which bounces off spikes as off a plain wall.
    const struct {
        double vy;
        bool hero;
        int expect;
    } cases[] = {{1, true, 99}, {-1, true, 0}, {1, false, 1}};
    for (const auto& c : cases) {
        ResetWorld();
        BuildTestStage({"   ", " * ", "   "});
        // The spike octagon's top at y = 32 + 1.5.
        if (c.hero)
            PlaceHero(80, 33.5 - 15, 0, c.vy);
        else
            PlaceLoose(2, 80, 33.5 - 15, 0, c.vy);
        EXPECT_EQ(CollideWithWalls(c.hero ? PLAYER_BALL : 2, 0.25), c.expect) << c.vy << c.hero;
    }
}

TEST_F(PhysicsTest, BreakableBlockBreaksAboveNormalSpeedSeven) {
    // The limit is strict: 7.0 exactly still bounces. A loose ball breaks nothing, even at 9.
    const struct {
        double vy;
        bool hero;
        bool breaks;
    } cases[] = {{7.5, true, true}, {7.0, true, false}, {9.0, false, false}};
    for (const auto& c : cases) {
        ResetWorld();
        // The first character of a row lands in grid column 1, so this 'w' is cell (2, 2),
        // spanning x = 64 to 96 with its middle at 80, where the ball comes down.
        BuildTestStage({"   ", "   ", " w "});
        const int slot = c.hero ? PLAYER_BALL : 2;
        Ball& b = c.hero ? PlaceHero(80, 64 - 15, 0, c.vy) : PlaceLoose(2, 80, 64 - 15, 0, c.vy);
        const int result = CollideWithWalls(slot, 0.25);
        EXPECT_EQ(result, c.breaks ? 0 : 1) << c.vy;
        EXPECT_EQ(g_StageGrid[2][2].hasSprite, c.breaks ? 0 : 1) << c.vy;
        // The collision segments have to go together with the sprite, or the ball would still hit
        // a block that is no longer drawn.
        EXPECT_EQ(CellSegments(2, 2).empty(), c.breaks) << c.vy;
        // Broken: it goes on through without a bounce.
        EXPECT_EQ(b.velocity.y > 0, c.breaks) << c.vy;
        EXPECT_EQ(CountEffects(EFFECT_DEBRIS), c.breaks ? 4 : 0) << c.vy;
    }
}

TEST_F(PhysicsTest, ForceFloorsPushAlongTheWorldAxesHoweverTheMazeTurns) {
    // The pushes are single-precision constants widened to double: 0.4f is about 6e-9 away from
    // 0.4, far more than the tolerance of 1e-12 allows.
    const struct {
        const char* row;
        double dvx, dvy;
        bool noParasol;
    } cases[] = {
        {"l", -0.4f, 0, true}, {"r", 0.4f, 0, true}, {"u", 0, -0.4f, true},
        {"d", 0, 0.4f, true},  {"x", 0, 0, true},    {" ", 0, 0, false},
    };
    for (double angle : {0.0, 2.0}) {
        for (const auto& c : cases) {
            ResetWorld();
            BuildTestStage({c.row});
            Ball& hero = PlaceHero(48, 16, 1, 1);
            g_MouseAngle = angle;
            g_bMouseLeft = 1;
            // The flag is cleared before the button goes down, since a set flag keeps the parasol
            // shut. PlayerRules then runs with the button released, applying the push and setting
            // the flag from the cell under the hero.
            g_bNoParasol = 0;
            UpdateControls();  // the parasol opens off the floor
            g_bMouseLeft = 0;
            UpdateControls();
            PlayerRules();
            EXPECT_NEAR(hero.velocity.x, 1 + c.dvx, 1e-12) << c.row << angle;
            EXPECT_NEAR(hero.velocity.y, 1 + c.dvy, 1e-12) << c.row << angle;
            EXPECT_EQ(g_bNoParasol, c.noParasol ? 1 : 0) << c.row;
            // With the button held on such a floor the parasol stays shut and the maze turns on.
            g_bMouseLeft = 1;
            g_MouseAngle = angle + 0.5;
            UpdateControls();
            // On an ordinary floor the held button freezes the maze at angle; on a force floor the
            // press is ignored and the maze follows the pointer to angle + 0.5.
            EXPECT_EQ(g_bButtonHeld, c.noParasol ? 0 : 1) << c.row;
            EXPECT_NEAR(g_WorldAngle, c.noParasol ? angle + 0.5 : angle, 1e-12) << c.row;
        }
    }
}

TEST_F(PhysicsTest, BallPairs) {
    // Two balls touch at 32 px: 100 and 131 overlap by one pixel, 100 and 133 leave a gap of one.
    // The closing speed decides the rest: 2 exchanges the normal parts, 0.2 stops them both.
    const struct {
        const char* name;
        double ax, avx, bx, bvx;
        int expect;
        double expectAvx, expectBvx;
    } cases[] = {
        {"closing fast: normal parts exchange", 100, 1, 131, -1, 1, -1, 1},
        {"closing slowly: both stop", 100, 0.1, 131, -0.1, 1, 0, 0},
        {"parting: left alone", 100, -1, 131, 1, 0, -1, 1},
        {"apart: left alone", 100, 1, 133, -1, 0, 1, -1},
    };
    for (const auto& c : cases) {
        ResetWorld();
        Ball& a = PlaceLoose(2, c.ax, 50, c.avx, 0.3);
        Ball& b = PlaceLoose(3, c.bx, 50, c.bvx, 0.3);
        EXPECT_EQ(CollideBalls(2, 3, 0.25), c.expect) << c.name;
        EXPECT_NEAR(a.velocity.x, c.expectAvx, 1e-12) << c.name;
        EXPECT_NEAR(b.velocity.x, c.expectBvx, 1e-12) << c.name;
        EXPECT_NEAR(a.velocity.y, 0.3, 1e-12) << c.name;  // the tangential parts stay
        // Only a handled contact moves the balls, to exactly 32 px apart; the parting pair keeps
        // its overlap.
        if (c.expect == 1) {
            EXPECT_NEAR(b.position.x - a.position.x, 32, 1e-9) << c.name;
        }
    }
    // Overlapping balls push each other apart by 5 x overlap / distance.
    ResetWorld();
    Ball& a = PlaceLoose(2, 100, 50);
    Ball& b = PlaceLoose(3, 130, 50);
    PushApart(2, 3);
    // The centres are 30 apart, so the overlap is 2 and each ball gains 5 * 2 / 30 = 0.333 away
    // from the other.
    EXPECT_NEAR(a.velocity.x, -5 * 2.0 / 30, 1e-12);
    EXPECT_NEAR(b.velocity.x, 5 * 2.0 / 30, 1e-12);
    // Coincident centres are left alone by both.
    Ball& c = PlaceLoose(4, 100, 50, 1, 0);
    // With both centres at (100, 50) there is no direction to push along and the distance to
    // divide by is 0; a NaN would show up in the speed checked below.
    PushApart(2, 4);
    EXPECT_EQ(CollideBalls(2, 4, 0.25), 0);
    EXPECT_EQ(c.velocity.x, 1);
}

TEST_F(PhysicsTest, LooseBallKillsTheHeroOnlyWhileClosingIn) {
    // Here vx is the closing speed: the hero rests and the loose ball, overlapping it by one
    // pixel, moves at -vx.
    for (double vx : {1.0, -1.0}) {
        ResetWorld();
        Ball& hero = PlaceHero(100, 50);
        PlaceLoose(2, 131, 50, -vx, 0);
        CollideBalls(PLAYER_BALL, 2, 0.25);
        EXPECT_EQ(hero.state, vx > 0 ? BALL_DORMANT : BALL_ACTIVE) << vx;
    }
}

TEST_F(PhysicsTest, LooseBallsSleepFarAwayAndComeBackHome) {
    // The far ball stands 1300 px from the hero and falls asleep; the near one, at 1100, stays
    // awake.
    PlaceHero(100, 100);
    Ball& far = PlaceLoose(2, 1400, 100, 3, 0);
    Ball& near = PlaceLoose(3, 1200, 100);
    StepWorld();
    EXPECT_EQ(far.state, BALL_DORMANT);
    EXPECT_EQ(near.state, BALL_ACTIVE);
    // Dormant: back at home with no speed once the hero is more than 700 away from home.
    far.position = Vec3(1500, 50, 0);
    // A home at 790 is 690 px from the hero, too near to wake; 801 makes it 701, and the ball is
    // back there at rest in the same step.
    far.home = Vec3(790, 100, 0);
    StepWorld();
    EXPECT_EQ(far.state, BALL_DORMANT);
    far.home = Vec3(801, 100, 0);
    StepWorld();
    EXPECT_EQ(far.state, BALL_ACTIVE);
    EXPECT_EQ(far.position.x, 801);
    EXPECT_EQ(far.velocity.x, 0);
}

TEST_F(PhysicsTest, ParasolBurstsLooseBallsForTenPoints) {
    Ball& hero = PlaceHero(200, 200);
    g_MouseAngle = 3.141592;  // pointer above the centre: the parasol points up
    g_bMouseLeft = 1;
    UpdateControls();
    // The parasol is opened and stepped before any loose ball exists, so the bursts below come
    // from StepWorld. The two balls stand about 38 px from each other and farther still from the
    // hero, so no ball contact interferes.
    ParasolStep();
    Ball& hit = PlaceLoose(2, 200 + 15, 200 - 70);   // 15 px beside the shaft
    Ball& miss = PlaceLoose(3, 200 - 17, 200 - 90);  // 17 px beside it
    StepWorld();
    EXPECT_EQ(hit.state, BALL_DORMANT);
    EXPECT_EQ(miss.state, BALL_ACTIVE);
    EXPECT_EQ(g_Score, 10);
    EXPECT_EQ(CountEffects(EFFECT_SCORE), 1);
    EXPECT_EQ(hero.state, BALL_ACTIVE);
}

TEST_F(PhysicsTest, HistoryRing) {
    Ball& hero = PlaceHero(10, 20);
    for (int f = 1; f <= 105; ++f) {
        hero.position = Vec3(f, 0, 0);
        RecordHistory(PLAYER_BALL);
    }
    Vec3 p, o;
    // Entry 1 is the newest, so entry n holds frame 106 - n: 9 gives 97 and 100 gives 6. Recording
    // 105 frames goes past the deepest entry read.
    GetHistory(PLAYER_BALL, 1, p, o);
    EXPECT_EQ(p.x, 105);
    GetHistory(PLAYER_BALL, 9, p, o);
    EXPECT_EQ(p.x, 97);
    GetHistory(PLAYER_BALL, 100, p, o);
    EXPECT_EQ(p.x, 6);
}

}  // namespace
