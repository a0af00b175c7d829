// The controls, the parasol, the hero's rules and his loss.
#include "player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "stage.h"
#include "world_fixture.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        g_Balls[PLAYER_BALL].position = Vec3(300, 300, 0);
        PlayerSpawn();
    }

    static void Frame(double mouseAngle, bool button) {
        g_MouseAngle = mouseAngle;
        g_bMouseLeft = button ? 1 : 0;
        UpdateControls();
        ParasolStep();
    }
};

TEST_F(PlayerTest, ParasolFreezesTheMazeAndClosingTurnsOnFromThere) {
    const struct {
        double mouse;
        bool button;
        double worldAngle;
        int held;
    } steps[] = {
        {0.3, false, 0.3, 0},  // the maze follows the pointer
        {0.3, true, 0.3, 1},   // opened: frozen where it was
        {1.5, true, 0.3, 1},   // moving while held turns nothing
        {1.5, false, 0.3, 0},  // released: goes on from the frozen angle
        {1.7, false, 0.5, 0},  // and turns with the pointer from there
        {1.7, true, 0.5, 1},   // press and release without moving
        {1.7, false, 0.5, 0},  // leaves it unchanged
    };
    for (const auto& s : steps) {
        Frame(s.mouse, s.button);
        EXPECT_NEAR(g_WorldAngle, s.worldAngle, 1e-12) << s.mouse << s.button;
        EXPECT_EQ(g_bButtonHeld, s.held);
        EXPECT_NEAR(g_Gravity.x, 0.12 * std::sin(g_WorldAngle), 1e-8);
        EXPECT_NEAR(g_Gravity.y, 0.12 * std::cos(g_WorldAngle), 1e-8);
    }
    EXPECT_EQ(g_bFinePlay, 0);
}

TEST_F(PlayerTest, OpeningDuringATransitionKeepsFinePlay) {
    g_bTransitionActive = 1;
    Frame(0, true);
    EXPECT_EQ(g_bFinePlay, 1);
    g_bTransitionActive = 0;
    Frame(0, true);
    EXPECT_EQ(g_bFinePlay, 0);
}

TEST_F(PlayerTest, WhileOutTheFrozenAngleIsNotRecorded) {
    Frame(0.2, false);
    g_Balls[PLAYER_BALL].state = BALL_DORMANT;
    g_PrevMouseAngle = 7;
    Frame(0.9, true);
    EXPECT_EQ(g_PrevMouseAngle, 7);
    Frame(0.9, false);
    EXPECT_NEAR(g_AngleOffset, 0, 1e-12);  // closing did not move the offset either
    EXPECT_NEAR(g_WorldAngle, 0.9, 1e-12);
}

TEST_F(PlayerTest, ShaftAndCanopy) {
    // Pointer straight above the centre: the parasol points up the screen.
    Frame(3.141592, false);
    const double a = g_ParasolWorldAngle;
    EXPECT_NEAR(a, g_ParasolAngle - g_WorldAngle, 1e-12);
    EXPECT_NEAR(g_ParasolAngle, 0, 1e-12);
    EXPECT_NEAR(g_ShaftBase.x, 300 + 48 * std::sin(a), 1e-9);
    EXPECT_NEAR(g_ShaftBase.y, 300 - 48 * std::cos(a), 1e-9);
    EXPECT_NEAR(Length(g_ShaftTip - g_Balls[1].position), 96, 1e-9);
    EXPECT_NEAR(g_ShaftMiddle.x, (g_ShaftBase.x + g_ShaftTip.x) / 2, 1e-12);
    EXPECT_NEAR(Length(g_CanopyLeft - g_ShaftBase), 0, 1e-12);  // closed: the shaft's ends
    Frame(3.141592, true);
    EXPECT_NEAR(Length(g_CanopyLeft - g_Balls[1].position), std::hypot(42.0, 80.0), 1e-9);
    EXPECT_NEAR(Length(g_CanopyRight - g_CanopyLeft), 84, 1e-9);
}

TEST_F(PlayerTest, OpenParasolBrakesAlongItsShaft) {
    Ball& hero = g_Balls[PLAYER_BALL];
    Frame(0, false);  // world angle 0; the parasol (3.141592 - 0) points down
    hero.velocity = Vec3(2, 4, 0);
    Frame(0, true);
    const double k = static_cast<double>(0.99f);
    const double a = g_ParasolWorldAngle;
    const Vec3 u(-std::sin(a), std::cos(a), 0);  // along the shaft toward the hero
    const Vec3 v0(2, 4, 0);
    const Vec3 expected = v0 * k - u * Dot(v0, u) * 0.25;
    EXPECT_NEAR(hero.velocity.x, expected.x, 1e-9);
    EXPECT_NEAR(hero.velocity.y, expected.y, 1e-9);
    EXPECT_NEAR(hero.velocity.y, 4 * k - 1.0, 1e-5);  // a quarter of the speed along the shaft
}

TEST_F(PlayerTest, ParasolHitOpenAndClosedSweep) {
    // While closed the pointer turns the maze and the parasol with it: its
    // direction in the maze is 3.141592 - 2 x the pointer angle.
    Frame(1.570796, false);  // up: base (300, 252), tip (300, 204)
    Frame(2.356194, false);  // a quarter turn on: west, base (252, 300), tip (204, 300)
    // The closed parasol hits what its shaft swept over since the last frame:
    // the middle of the third of five sweeps lies at (271.2, 256.8).
    EXPECT_TRUE(ParasolHit(Vec3(271.2, 256.8, 0), 4));
    EXPECT_FALSE(ParasolHit(Vec3(300 + 70, 300, 0), 4));
    // Open: only the shaft as it stands.
    Frame(2.356194, true);
    EXPECT_FALSE(ParasolHit(Vec3(271.2, 256.8, 0), 4));
    EXPECT_TRUE(ParasolHit(Vec3(230, 300 - 3, 0), 4));
    EXPECT_FALSE(ParasolHit(Vec3(230, 300 - 5, 0), 4));
    // Nothing while the hero is out.
    g_Balls[PLAYER_BALL].state = BALL_DORMANT;
    EXPECT_FALSE(ParasolHit(Vec3(230, 300, 0), 4));
}

TEST_F(PlayerTest, SpawnSetsTheLongFirstShaftAndHistory) {
    EXPECT_NEAR(Length(g_ShaftTip - Vec3(300, 300, 0)), 112, 1e-9);
    for (int k = 0; k < SWEEP_STEPS; ++k) EXPECT_NEAR(Length(g_SweepTips[k] - g_ShaftTip), 0, 1e-12);
    Vec3 p, o;
    GetHistory(PLAYER_BALL, 37, p, o);
    EXPECT_EQ(p.x, 300);
}

TEST_F(PlayerTest, PlayerTouch) {
    const struct {
        double x, y;
        bool out;
    } cases[] = {
        {300 + 27.9, 300, true}, {300 + 28.1, 300, false}, {300 + 20, 300 + 20, false}, {300 + 19, 300 + 19, true}};
    for (const auto& c : cases) {
        SetUp();
        PlayerTouch(c.x, c.y, 0, 16);
        EXPECT_EQ(g_Balls[PLAYER_BALL].state, c.out ? BALL_DORMANT : BALL_ACTIVE) << c.x << "," << c.y;
    }
}

TEST_F(PlayerTest, OutDuringATransitionIsIgnored) {
    g_bTransitionActive = 1;
    PlayerOut();
    EXPECT_EQ(g_Balls[PLAYER_BALL].state, BALL_ACTIVE);
}

TEST_F(PlayerTest, OutCountdownTakesALifeAfterAHundredFrames) {
    for (int lives : {2, 0}) {
        SetUp();
        g_Lives = lives;
        PlayerOut();
        EXPECT_EQ(g_Balls[PLAYER_BALL].outCountdown, 100);
        int bursts = 0;
        for (const Effect& e : g_Effects) bursts += e.state == 1 && e.kind == EFFECT_DEBRIS;
        EXPECT_EQ(bursts, 10);
        for (int f = 0; f < 99; ++f) PlayerRules();
        EXPECT_EQ(g_bTransitionActive, 0) << lives;
        EXPECT_EQ(g_Lives, lives);
        PlayerRules();
        EXPECT_EQ(g_bTransitionActive, 1) << lives;
        EXPECT_EQ(g_Lives, lives - 1);
        EXPECT_EQ(g_TransitionScene, lives - 1 < 0 ? SCENE_ROUND_SELECT : SCENE_PLAY);
        EXPECT_EQ(g_TransitionMessage, lives - 1 < 0 ? MSG_GAME_OVER : MSG_MISSED);
    }
}

}  // namespace
