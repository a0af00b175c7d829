// The heroine's moves: running and jumping, edges and ledges, ladders, pads
// and winds, spikes, enemies, items and the stage clock.
#include <cmath>

#include "world_fixture.h"

namespace {

using PlayerTest = WorldTest;

// Ten by ten cells with a floor of blocks: standing height 560.
const std::vector<std::string> kFloor = {
    "          ", "          ", "          ", "          ", "          ",
    "          ", "          ", "          ", "          ", "0000000000",
};
constexpr float STAND_Y = 560;

struct JumpFlight {
    float rise = 0;      // highest point above the take-off height
    float distance = 0;  // horizontal distance when she is back on the ground
    int frames = 0;      // frames from the jump to the landing
};

// A jump from standing (or running) on the floor, holding `dir` throughout.
JumpFlight Jump(PlayerTest& t, int dir) {
    t.Place(64, STAND_Y, PLAYER_GROUND);
    if (dir) {
        t.Hold({dir});
        t.Frames(3);
    }
    const float x0 = g_Player.x;
    if (dir)
        t.Hold({dir, PLAY_JUMP});
    else
        t.Hold({PLAY_JUMP});
    JumpFlight f;
    for (f.frames = 1; f.frames < 200; ++f.frames) {
        t.Frame();
        f.rise = std::max(f.rise, STAND_Y - g_Player.y);
        if (g_Player.mode == PLAYER_GROUND) break;
    }
    f.distance = std::fabs(g_Player.x - x0);
    return f;
}

TEST_F(PlayerTest, JumpRisesAbout102PixelsAndLandsAfter50Frames) {
    BuildStage(kFloor);
    const JumpFlight still = Jump(*this, 0);
    EXPECT_NEAR(still.rise, 102, 1);
    EXPECT_EQ(still.frames, 50);
    EXPECT_EQ(still.distance, 0);
    EXPECT_GT(g_Player.y, STAND_Y - 3);  // landed at the last quarter point above the floor
    Frame();
    EXPECT_EQ(g_Player.y, STAND_Y);  // and stands on it in the next frame

    // At run speed the air keeps the 3 px per frame: about 150 px across.
    const JumpFlight running = Jump(*this, PLAY_RIGHT);
    EXPECT_NEAR(running.rise, 102, 1);
    EXPECT_EQ(running.frames, 50);
    EXPECT_NEAR(running.distance, 150, 3);
}

TEST_F(PlayerTest, RunsThreePixelsAFrameAndWalksOffEdgesStraightDown) {
    BuildStage({"          ", "          ", "          ", "          ", "          ", "          ", "          ",
                "          ", "          ", "000       "});
    Place(100, STAND_Y, PLAYER_GROUND);
    Hold({PLAY_RIGHT});
    Frame();
    EXPECT_EQ(g_Player.x, 103);
    EXPECT_EQ(g_Player.vx, 3);
    while (g_Player.mode == PLAYER_GROUND) Frame();
    // Off the edge: the last quarter point where both feet were free, no speed.
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    EXPECT_GE(g_Player.x - 16, 192);
    EXPECT_LT(g_Player.x - 16, 192 + 3);
    EXPECT_EQ(g_Player.vx, 0);
    const float x = g_Player.x;
    Release();
    Frames(5);
    EXPECT_EQ(g_Player.x, x);  // straight down
}

TEST_F(PlayerTest, StandingStillOverAnEdgeStartsTheLedgeClimbOnTop) {
    struct Case {
        float x;
        int side, cellX;
    } const cases[] = {
        {200, 1, 2},   // right foot beyond the right edge of block (2, 9)
        {310, -1, 5},  // left foot off the left edge of block (5, 9)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        BuildStage({"          ", "          ", "          ", "          ", "          ", "          ", "          ",
                    "          ", "          ", "000  00000"});
        g_Player = PlayerState{};
        Place(c.x, STAND_Y, PLAYER_GROUND);
        Release();
        Frame();
        EXPECT_EQ(g_Player.mode, PLAYER_LEDGE);
        EXPECT_EQ(g_Player.ledgeStep, 6);
        EXPECT_EQ(g_Player.ledgeSide, c.side);
        EXPECT_EQ(g_Player.ledgeCellX, c.cellX);
        EXPECT_EQ(g_Player.ledgeCellY, 9);
        // Holding towards the block stands her up on it again, facing away from the edge.
        Hold({c.side == 1 ? PLAY_LEFT : PLAY_RIGHT});
        Frames(5);
        EXPECT_EQ(g_Player.mode, PLAYER_GROUND);
        const int edge = c.side == 1 ? (c.cellX + 1) * 64 : c.cellX * 64;
        EXPECT_EQ(g_Player.x, edge - 8 * c.side);
        EXPECT_EQ(g_Player.y, STAND_Y);
        EXPECT_EQ(g_Player.facing, -c.side);
    }
    // Holding a direction walks off instead.
    BuildStage({"          ", "          ", "          ", "          ", "          ", "          ", "          ",
                "          ", "          ", "000  00000"});
    Place(200, STAND_Y, PLAYER_GROUND);
    Hold({PLAY_RIGHT});
    Frames(3);
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
}

// Hanging at step 0 on the right side of block (2, 5): its edge is x 192.
const std::vector<std::string> kLedgeStage = TenByTen({"", "", "", "", "", "  0", "", "", "", "0000000000"});

class LedgeTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildStage(kLedgeStage);
        Place(0, 0, PLAYER_LEDGE);
        g_Player.ledgeSide = 1;
        g_Player.ledgeCellX = 2;
        g_Player.ledgeCellY = 5;
    }
};

TEST_F(LedgeTest, StepsMoveOnTheFifthQualifyingFrameWhicheverWayItPoints) {
    Release();
    Frame();
    EXPECT_EQ(g_Player.x, 192 + 12);  // hanging pose
    EXPECT_EQ(g_Player.y, 320 + 16);
    Hold({PLAY_LEFT});  // towards the block: up
    Frames(4);
    EXPECT_EQ(g_Player.ledgeStep, 0);
    Frame();
    EXPECT_EQ(g_Player.ledgeStep, 1);
    Hold({PLAY_DOWN});
    Frames(5);
    EXPECT_EQ(g_Player.ledgeStep, 0);
    // The counter counts frames of either direction: three up, then two down.
    Hold({PLAY_UP});
    Frames(3);
    Hold({PLAY_RIGHT});  // away from the block: down
    Frames(1);
    EXPECT_EQ(g_Player.ledgeStep, 0);
    EXPECT_EQ(g_Player.mode, PLAYER_LEDGE);
    Frames(1);
    // The fifth frame acts downwards from step 0: she lets go.
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    EXPECT_EQ(g_Player.oldX, 192 + 12);
}

TEST_F(LedgeTest, ClimbingUpWalksThroughEveryPoseAndStandsOnTop) {
    const float poses[7][2] = {{204, 336}, {204, 332}, {200, 328}, {192, 324}, {191, 324}, {189, 321}, {186, 313}};
    Hold({PLAY_UP});
    for (int step = 0; step < 7; ++step) {
        Frame();
        EXPECT_EQ(g_Player.ledgeStep, step);
        EXPECT_EQ(g_Player.x, poses[step][0]) << step;
        EXPECT_EQ(g_Player.y, poses[step][1]) << step;
        Frames(4);
    }
    EXPECT_EQ(g_Player.mode, PLAYER_GROUND);
    EXPECT_EQ(g_Player.x, 192 - 8);
    EXPECT_EQ(g_Player.y, 320 - 16);
}

// A ladder column at x 128..192 from row 2 to row 8, above the floor.
const std::vector<std::string> kLadder = {
    "          ", "          ", "  m       ", "  m       ", "  m       ",
    "  m       ", "  m       ", "  m       ", "  m       ", "0000000000",
};

TEST_F(PlayerTest, LadderClimbsThreePixelsAFrameToItsTopAndDownToTheFloor) {
    BuildStage(kLadder);
    Place(160, STAND_Y, PLAYER_GROUND);
    Hold({PLAY_UP});
    Frame();
    EXPECT_EQ(g_Player.mode, PLAYER_LADDER);
    EXPECT_EQ(g_Player.y, STAND_Y);  // the frame that catches the ladder does not move
    Frame();
    EXPECT_EQ(g_Player.y, STAND_Y - 3);
    Frames(200);
    EXPECT_EQ(g_Player.mode, PLAYER_LADDER);
    EXPECT_EQ(g_Player.y, 128);  // the centre cannot leave the top ladder cell
    Hold({PLAY_DOWN});
    Frames(200);
    EXPECT_EQ(g_Player.mode, PLAYER_GROUND);
    EXPECT_EQ(g_Player.y, STAND_Y);
}

TEST_F(PlayerTest, LadderLetsGoSidewaysAndJumpsOff) {
    BuildStage(kLadder);
    Place(160, 400, PLAYER_LADDER);
    Hold({PLAY_RIGHT});
    Frames(10);
    EXPECT_EQ(g_Player.mode, PLAYER_LADDER);
    EXPECT_EQ(g_Player.x, 190);
    Frame();
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);  // the centre left the ladder cells after three sub-steps
    EXPECT_EQ(g_Player.oldX, 190);

    Place(160, 400, PLAYER_LADDER);
    g_Player.jumpLatch = 0;
    Hold({PLAY_JUMP});
    Frame();
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    EXPECT_EQ(g_Player.vy, -8);
}

TEST_F(PlayerTest, InTheAirOnlyANewPressOfUpCatchesALadder) {
    BuildStage(kLadder);
    Place(160, 300, PLAYER_AIR);
    Hold({PLAY_UP});
    g_Player.upHeld = 1;
    Frames(3);
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    Release();
    Frame();
    Hold({PLAY_UP});
    Frame();
    EXPECT_EQ(g_Player.mode, PLAYER_LADDER);
}

TEST_F(PlayerTest, LadderStepBlockedByOneCornerSlidesAroundIt) {
    // A block right of the ladder (x 320..384, y 256..320). Stepping right at
    // y 330 only her top corner meets it: each sub-step slides her 0.75 down
    // instead, unless she holds up, which climbs while the sideways step stays refused.
    BuildStage({"          ", "          ", "   mm     ", "   mm     ", "   mm0    ", "   mm     ", "   mm     ",
                "   mm     ", "   mm     ", "0000000000"});
    Place(303.5f, 330, PLAYER_LADDER);
    Hold({PLAY_RIGHT});
    Frame();
    EXPECT_EQ(g_Player.x, 303.5f);
    EXPECT_EQ(g_Player.y, 333);
    Frames(2);  // clear of the corner at y 336, the steps to the right go on
    EXPECT_GT(g_Player.x, 303.5f);

    Place(303.5f, 330, PLAYER_LADDER);
    Hold({PLAY_RIGHT, PLAY_UP});
    Frame();
    EXPECT_EQ(g_Player.x, 303.5f);
    EXPECT_EQ(g_Player.y, 327);
}

struct PadCase {
    char tile;
    float vx, vy;
};

TEST_F(PlayerTest, PadsSetTheSpeedAndSoundOnceWhileSheStaysOnThem) {
    const PadCase cases[] = {
        {'U', 0, -20},         {'L', -20, 0},        {'R', 20, 0},         {'D', 0, 20},
        {'q', -14.1f, -14.1f}, {'w', 14.1f, -14.1f}, {'a', -14.1f, 14.1f}, {'s', 14.1f, 14.1f},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.tile);
        BuildStage(TenByTenWith(4, 4, c.tile));
        Place(288, 288, PLAYER_AIR);
        UpdateAirMove();
        EXPECT_EQ(g_Player.vx, c.vx);
        EXPECT_EQ(g_Player.vy, c.vy);
        EXPECT_EQ(g_Player.padLatch, 1);
    }
    SoundProbe probe({SOUND_PAD});
    BuildStage(TenByTenWith(4, 4, 'U'));
    Place(288, 288, PLAYER_AIR);
    for (int i = 0; i < 3; ++i) {
        g_Player.vy = 0;
        g_Player.x = 288;
        g_Player.y = 288;
        UpdateAirMove();
    }
    EXPECT_EQ(probe.Playing(), 1);
    // A straight pad that finds her already faster does nothing and clears the latch.
    g_Player.x = 288;
    g_Player.y = 288;
    g_Player.vy = -25;
    UpdateAirMove();
    EXPECT_EQ(g_Player.padLatch, 0);
    EXPECT_EQ(g_Player.vy, -25);
}

TEST_F(PlayerTest, WindsPushUpToTwelvePixelsAFrame) {
    const struct {
        char tile;
        float vx, vy;          // before
        float wantVx, wantVy;  // after
    } cases[] = {
        {'u', 0, 0, 0, -0.8f}, {'u', 0, -11.5f, 0, -12.3f}, {'u', 0, -12, 0, -12},
        {'l', 0, 0, -0.8f, 0}, {'r', 11.9f, 0, 12.7f, 0},   {'d', 0, 12, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        BuildStage(TenByTenWith(4, 4, c.tile));
        Place(288, 288, PLAYER_AIR);
        g_Player.vx = c.vx;
        g_Player.vy = c.vy;
        UpdateAirMove();
        EXPECT_FLOAT_EQ(g_Player.vx, c.wantVx);
        EXPECT_FLOAT_EQ(g_Player.vy, c.wantVy);
    }
}

TEST_F(PlayerTest, AirControlAddsAFifthUpToOnePointSix) {
    BuildStage(kFloor);
    Place(300, 100, PLAYER_AIR);
    Hold({PLAY_RIGHT});
    Frame();
    EXPECT_NEAR(g_Player.vx, 0.2f, 1e-4f);
    Frames(12);
    const float top = g_Player.vx;
    EXPECT_GE(top, 1.6f);
    EXPECT_LT(top, 1.8f + 1e-4f);
    Frames(5);
    EXPECT_EQ(g_Player.vx, top);  // no drag, no more speed
}

}  // namespace
