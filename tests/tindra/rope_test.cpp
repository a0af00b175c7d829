// The rope: the aim ray and its reach, hooks refused, the throw, hanging in
// mid-air, the snap, the release and the retraction.
#include <cmath>

#include "world_fixture.h"

namespace {

using RopeTest = WorldTest;

// An open 20 x 20 stage (1280 x 1280 px).
std::vector<std::string> Open(int size = 20) { return std::vector<std::string>(size, std::string(size, ' ')); }

void Aim(int inX, int inY) {
    g_Player.inX = inX;
    g_Player.inY = inY;
    AimRope();
}

TEST_F(RopeTest, TheAimRayStopsAtWallsAndEnemiesAndReaches152Pixels) {
    const float diagonal = 20 * 19 * 5.656854f * 0.05f;  // 107.48 per axis
    struct Case {
        const char* what;
        int inX, inY;
        float x;          // where she is
        int blockColumn;  // a wall column, or 0
        float enemyDx;    // a flyer this far right, or 0
        float wantDx, wantDy;
        int wantNodes;
        float wantLength;
    } const cases[] = {
        {"right, nothing", 1, 0, 640, 0, 0, 152, 0, 21, 180},
        {"up, nothing", 0, -1, 640, 0, 0, 0, -152, 21, 180},
        {"up-left, nothing", -1, -1, 640, 0, 0, -diagonal, -diagonal, 21, 180},
        {"down-right, nothing", 1, 1, 640, 0, 0, diagonal, diagonal, 21, 180},
        // The face 40 px away: step 4 tests x + 38.4 (free), step 5 x + 46.
        {"block 40 px right", 1, 0, 664, 11, 0, 38, 0, 10, 86},
        {"block 140 px right", 1, 0, 628, 12, 0, 7.6f * 18, 0, 18, 154},
        {"flyer 50 px right", 1, 0, 640, 0, 50, 38, 0, 10, 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = Open();
        if (c.blockColumn > 0)
            for (std::string& row : rows) row[c.blockColumn] = '0';
        BuildStage(rows);
        ClearObjects();
        if (c.enemyDx > 0) AddObject(OBJECT_FLYER, c.x + c.enemyDx, 600);
        Place(c.x, 600, PLAYER_AIR);
        Aim(c.inX, c.inY);
        EXPECT_NEAR(g_Rope.anchorX - c.x, c.wantDx, 1e-3);
        EXPECT_NEAR(g_Rope.anchorY - 600, c.wantDy, 1e-3);
        EXPECT_EQ(g_Player.nodeCount, c.wantNodes);
        EXPECT_EQ(g_Player.ropeLength, c.wantLength);
    }
}

TEST_F(RopeTest, AfterAJumpWithoutADirectionTheRopeHooksWhereSheIs) {
    BuildStage({"          ", "          ", "          ", "          ", "          ", "          ", "          ",
                "          ", "          ", "0000000000"});
    Place(300, 560, PLAYER_GROUND);
    g_Player.aimX = 1;  // an aim kept from before
    Hold({PLAY_JUMP});
    Frame();
    EXPECT_EQ(g_Player.aimX, 0);
    Hold({PLAY_JUMP, PLAY_ROPE});
    Frame();
    EXPECT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
    EXPECT_EQ(g_Player.nodeCount, 21);
    EXPECT_EQ(g_Rope.anchorX, g_Player.x);  // where the frame's move took her
    EXPECT_EQ(g_Rope.anchorY, g_Player.y);
}

TEST_F(RopeTest, ANoHookAnchorRefusesTheThrowUntilTheAimLeavesIt) {
    SoundProbe probe({SOUND_THROW});
    std::vector<std::string> rows = Open();
    rows[7] = "nnnnnnnnnnnnnnnnnnnn";  // y 448..512
    BuildStage(rows);
    Place(640, 600, PLAYER_AIR);
    Hold({PLAY_UP, PLAY_ROPE});
    Frame();  // the anchor 152 px up lies in the 'n' row
    EXPECT_EQ(g_Rope.noHook, 1);
    EXPECT_EQ(g_Player.ropeMode, ROPE_NONE);
    EXPECT_EQ(g_Player.ropeLatch, 0);
    EXPECT_EQ(probe.Playing(), 0);
    // Still holding the key, aiming sideways: the throw happens at once.
    Hold({PLAY_RIGHT, PLAY_ROPE});
    Frame();
    EXPECT_EQ(g_Rope.noHook, 0);
    EXPECT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
    EXPECT_EQ(g_Player.ropeLatch, 1);
    EXPECT_EQ(probe.Playing(), 1);
}

TEST_F(RopeTest, OnePressThrowsOnceAndAThrowWorksWhileTheRopeRetracts) {
    BuildStage(Open());
    Place(640, 600, PLAYER_AIR);
    Hold({PLAY_UP, PLAY_ROPE});
    Frame();
    ASSERT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
    Hold({PLAY_UP});
    Frame();  // released: drawn back
    EXPECT_EQ(g_Player.ropeMode, ROPE_RETRACTING);
    Hold({PLAY_UP, PLAY_ROPE});
    Frame();
    EXPECT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
    EXPECT_EQ(g_Player.ropeTimer, 1);
}

TEST_F(RopeTest, ThrownInMidAirSheHangsTheRopesLengthBelowItsAnchor) {
    BuildStage(Open());
    Place(640, 600, PLAYER_AIR);
    Hold({PLAY_UP, PLAY_ROPE});
    Frame();
    ASSERT_EQ(g_Player.mode, PLAYER_AIR_ROPE);
    const float anchorY = g_Rope.anchorY;
    EXPECT_NEAR(anchorY, 600 - 152, 1.0f);
    Hold({PLAY_ROPE});
    Frames(120);
    EXPECT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
    EXPECT_NEAR(g_Player.x, 640, 0.01f);
    EXPECT_NEAR(g_Player.y - anchorY, 180, 2.0f);
    EXPECT_NEAR(g_Player.vy, 0, 0.1f);
}

// Moving straight out along a taut rope: at 14 px per frame the rope snaps
// and she bounces back inwards at a fifth of that; at 13 it holds her.
TEST_F(RopeTest, ASharpOutwardPullSnapsTheRope) {
    SoundProbe probe({SOUND_DRAW});
    for (float speed : {14.0f, 13.0f}) {
        SCOPED_TRACE(speed);
        BuildStage(Open());
        ClearEffects();
        Place(640, 600, PLAYER_AIR);
        Hold({PLAY_UP, PLAY_ROPE});
        ReadPlayerInput();
        AimRope();
        TestRopeHook();
        ThrowRope();
        ASSERT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
        const float anchorY = g_Rope.anchorY;
        g_Player.y = anchorY + 182;
        g_Player.oldY = g_Player.y - speed;
        UpdateRopeSwing();
        if (speed == 14.0f) {
            EXPECT_EQ(g_Player.ropeMode, ROPE_SNAPPED);
            EXPECT_EQ(g_Player.mode, PLAYER_AIR);
            EXPECT_NEAR(g_Player.vy, -2.8f, 0.01f);
            EXPECT_EQ(LiveEffects(EFFECT_DEBRIS), 8);
            EXPECT_NEAR(g_Player.y - anchorY, 180, 0.5f);
        } else {
            EXPECT_EQ(g_Player.ropeMode, ROPE_ATTACHED);
            EXPECT_EQ(g_Player.taut, 1);
            EXPECT_NEAR(g_Player.vy, 0, 0.01f);  // the outward part is taken away
            EXPECT_EQ(LiveEffects(EFFECT_DEBRIS), 0);
        }
    }
    EXPECT_EQ(probe.Playing(), 0);  // a snap is not a release
}

TEST_F(RopeTest, ReleasingKeepsTheSwingsSpeedAndTheRopeIsGoneAfterTenFrames) {
    SoundProbe probe({SOUND_DRAW});
    BuildStage(Open());
    Place(640, 600, PLAYER_AIR);
    Hold({PLAY_UP, PLAY_ROPE});
    Frame();
    Hold({PLAY_ROPE, PLAY_RIGHT});
    Frames(40);  // pumping a swing
    ASSERT_EQ(g_Player.mode, PLAYER_AIR_ROPE);
    const float vx = g_Player.vx;
    ASSERT_GT(std::fabs(vx), 1.0f);
    Release();
    ReadPlayerInput();
    ReleaseRope();
    EXPECT_EQ(g_Player.ropeMode, ROPE_RETRACTING);
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    EXPECT_EQ(g_Player.vx, vx);
    EXPECT_EQ(probe.Playing(), 1);
    g_Player.ropeTimer = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        EXPECT_EQ(g_Player.ropeMode, frame < 10 ? ROPE_RETRACTING : ROPE_NONE) << frame;
    }
}

TEST_F(RopeTest, TheLedgeClimbDrawsTheRopeBackSilentlyAndLandingEndsASnappedRope) {
    SoundProbe probe({SOUND_DRAW});
    BuildStage(TenByTen({"", "", "", "", "", "  0", "", "", "", "0000000000"}));
    Place(0, 0, PLAYER_LEDGE);
    g_Player.ledgeSide = 1;
    g_Player.ledgeCellX = 2;
    g_Player.ledgeCellY = 5;
    g_Player.ropeMode = ROPE_ATTACHED;
    g_Player.nodeCount = 10;
    Hold({PLAY_ROPE});
    Frame();
    EXPECT_EQ(g_Player.ropeMode, ROPE_RETRACTING);
    EXPECT_EQ(g_Player.ropeTimer, 1);
    EXPECT_EQ(probe.Playing(), 0);

    Place(300, 540, PLAYER_AIR);
    g_Player.ropeMode = ROPE_SNAPPED;
    g_Player.nodeCount = 10;
    Release();
    FramesUntilGround(30);
    EXPECT_EQ(g_Player.ropeMode, ROPE_NONE);
}

}  // namespace
