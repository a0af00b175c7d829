// The corner rules of the heroine's collision in the air and on the ground.
#include "world_fixture.h"

namespace {

using CollideTest = WorldTest;

struct AirCase {
    const char* what;
    std::vector<std::string> rows;  // the top rows of a 10 x 10 stage
    float oldX, oldY, x, y;         // the frame's move
    int hold;                       // a play input held, or 0
    float wantX, wantY, wantVx, wantVy;
    int wantMode;
};

TEST_F(CollideTest, AirMovesAreCutBackByTheCornerThatMeetsABlock) {
    // clang-format off
    const AirCase cases[] = {
        // BL and BR: landing at the last quarter point before the floor, facing the move.
        {"floor", {"", "", "", "", "", "0000000000"}, 200, 290, 202, 306, 0, 201.5f, 302, 0, 0, PLAYER_GROUND},
        // TR and BR at speed 10: half the speed back, x at the last free quarter point.
        {"wall", {"     0", "     0", "     0", "     0", "     0"}, 296, 200, 306, 200, 0, 303.5f, 200, -5, 0,
         PLAYER_AIR},
        // A slow touch of a wall only stops the sideways speed.
        {"slow wall", {"     0", "     0", "     0", "     0", "     0"}, 304, 200, 307, 200, 0, 304, 200, 0, 0,
         PLAYER_AIR},
        // Head hit in the last quarter of an 8 px rise: the second, single-corner
        // ceiling response works from P's height: vy 0.5 x 6.
        {"ceiling late", {"", "", "0000000000"}, 200, 214, 200, 206, 0, 200, 208, 0, 3, PLAYER_AIR},
        // In the first quarter P is the start: no rebound at all.
        {"ceiling early", {"", "", "0000000000"}, 200, 198, 200, 190, 0, 200, 198, 0, 0, PLAYER_AIR},
        // TL, TR and one bottom corner: back to P, stopped.
        {"pocket", {"", "", "  00", "   0"}, 200, 200, 200, 200, 0, 200, 200, 0, 0, PLAYER_AIR},
        // TL and BR only with ground under the centre: stopped, and standing.
        {"diagonal on ground", {"", "", "  0", "   0"}, 200, 200, 200, 200, 0, 200, 200, 0, 0, PLAYER_GROUND},
        // TR and BL only with nothing under the centre: stopped in the air.
        {"diagonal in the air", {"", "", "   0", "  0"}, 200, 200, 200, 200, 0, 200, 200, 0, 0, PLAYER_AIR},
        // A bottom corner that did not cross into a new column: she lands on it.
        {"corner under", {"", "", "", "", "", "  0"}, 200, 300, 200, 310, 0, 200, 302.5f, 0, 0, PLAYER_GROUND},
        // A bottom corner crossing into the block's column without the key
        // towards it is a wall: back to P's x, half the speed back.
        {"corner side", {"", "", "", "", "", "  0"}, 212, 316, 204, 324, 0, 208, 324, 4, 8, PLAYER_AIR},
        // A top corner crossing into a block's column is a wall too.
        {"top corner side", {"", "", "   0"}, 168, 212, 176, 204, 0, 174, 204, -4, -8, PLAYER_AIR},
    };
    // clang-format on
    for (const AirCase& c : cases) {
        SCOPED_TRACE(c.what);
        BuildStage(TenByTen(c.rows));
        Place(c.x, c.y, PLAYER_AIR);
        g_Player.oldX = c.oldX;
        g_Player.oldY = c.oldY;
        g_Player.vx = c.x - c.oldX;
        g_Player.vy = c.y - c.oldY;
        if (c.hold)
            Hold({c.hold});
        else
            Release();
        CollideAir();
        EXPECT_FLOAT_EQ(g_Player.x, c.wantX);
        EXPECT_FLOAT_EQ(g_Player.y, c.wantY);
        EXPECT_FLOAT_EQ(g_Player.vx, c.wantVx);
        EXPECT_FLOAT_EQ(g_Player.vy, c.wantVy);
        EXPECT_EQ(g_Player.mode, c.wantMode);
    }
}

TEST_F(CollideTest, InsideABlockOnAllFourCornersNothingMoves) {
    BuildStage(TenByTen({"", "", "  00", "  00"}));
    Place(192, 192, PLAYER_AIR);
    g_Player.vx = 30;
    g_Player.vy = -25;
    CollideAir();
    EXPECT_EQ(g_Player.x, 192);
    EXPECT_EQ(g_Player.y, 192);
    EXPECT_EQ(g_Player.vx, 20);  // only the clamp
    EXPECT_EQ(g_Player.vy, -20);
}

TEST_F(CollideTest, LandingFacesTheWayOfTheMove) {
    for (float dx : {-2.0f, 2.0f, 0.0f}) {
        BuildStage(TenByTen({"", "", "", "", "", "0000000000"}));
        Place(200 + dx, 306, PLAYER_AIR);
        g_Player.oldX = 200;
        g_Player.oldY = 290;
        g_Player.vx = dx;
        g_Player.vy = 16;
        CollideAir();
        EXPECT_EQ(g_Player.facing, dx > 0 ? 1 : -1) << dx;
    }
}

TEST_F(CollideTest, ABouncyCeilingRebounds1Point5TimesAndSpeedsUpSidewaysTwice) {
    SoundProbe probe({SOUND_BOUNCE});
    BuildStage(TenByTen({"", "", "bbbbbbbbbb"}));
    Place(204, 206, PLAYER_AIR);
    g_Player.oldX = 200;
    g_Player.oldY = 214;
    g_Player.vx = 4;
    g_Player.vy = -8;
    CollideAir();
    // The pair: vy 8 x 1.5, vx 4 x 1.5; then the leading corner alone from P's
    // height: vy 6 x 1.5, vx 6 x 1.5.
    EXPECT_EQ(g_Player.vy, 9);
    EXPECT_EQ(g_Player.vx, 9);
    EXPECT_EQ(g_Player.y, 208);
    EXPECT_EQ(g_StageGrid[LAYER_BUMP][2][2], BUMP_FRAMES);
    EXPECT_EQ(g_StageGrid[LAYER_BUMP][3][2], BUMP_FRAMES);
    EXPECT_EQ(g_StageGrid[LAYER_BUMP][4][2], 0);
    EXPECT_EQ(probe.Playing(), 2);  // both responses sound
}

TEST_F(CollideTest, WallHitsSoundOnlyWhenFast) {
    SoundProbe probe({SOUND_HIT});
    BuildStage(TenByTen({"     0", "     0", "     0", "     0", "     0"}));
    Place(307, 200, PLAYER_AIR);
    g_Player.oldX = 304;
    g_Player.vx = 3;
    CollideAir();
    EXPECT_EQ(probe.Playing(), 0);
    Place(306, 200, PLAYER_AIR);
    g_Player.oldX = 296;
    g_Player.vx = 10;
    CollideAir();
    EXPECT_EQ(probe.Playing(), 1);
}

TEST_F(CollideTest, FallingPastABlocksTopCornerHoldingTowardsItGrabsTheLedge) {
    // Block (2, 5): x 128..192, y 320..384. With her middle beside the block
    // she hangs (step 0); with it still above the top she starts at step 3.
    const struct {
        float oldY, y;
        int wantStep;
    } cases[] = {{316, 324, 0}, {300, 308, 3}};
    for (const auto& c : cases) {
        BuildStage(TenByTen({"", "", "", "", "", "  0"}));
        Place(204, c.y, PLAYER_AIR);
        g_Player.oldX = 212;
        g_Player.oldY = c.oldY;
        g_Player.vx = -8;
        g_Player.vy = 8;
        Hold({PLAY_LEFT});
        CollideAir();
        EXPECT_EQ(g_Player.mode, PLAYER_LEDGE);
        EXPECT_EQ(g_Player.ledgeSide, 1);
        EXPECT_EQ(g_Player.ledgeCellX, 2);
        EXPECT_EQ(g_Player.ledgeCellY, 5);
        EXPECT_EQ(g_Player.ledgeStep, c.wantStep);
        EXPECT_EQ(g_Player.ledgeCount, 0);
    }
}

TEST_F(CollideTest, OnTheGroundAWallAtHeadHeightStopsTheStep) {
    BuildStage(TenByTen({"", "", "", "", "     0", "0000000000"}));
    // Standing at 304 (feet on row 5), the block (5, 4) is at head height.
    Place(300, 304, PLAYER_GROUND);
    Hold({PLAY_RIGHT});
    Frames(3);
    EXPECT_EQ(g_Player.mode, PLAYER_GROUND);
    EXPECT_LE(g_Player.x + 16, 320);
    EXPECT_EQ(g_Player.vx, 0);
}

}  // namespace
