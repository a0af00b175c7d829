// What ends an attempt or counts towards it: spikes, enemies, items and the
// stage clock; and the idle counter.
#include "world_fixture.h"

namespace {

using OutcomeTest = WorldTest;

const std::vector<std::string> kOpen = TenByTen({});

TEST_F(OutcomeTest, ItemsAreTakenInsideTheirBoxAroundHer) {
    const struct {
        float dx, dy;  // item minus heroine
        bool taken;
    } cases[] = {
        {0, 0, true},   {23.9f, 0, true}, {-23.9f, 0, true}, {0, -31.9f, true}, {0, 23.9f, true},
        {24, 0, false}, {-24, 0, false},  {0, -32, false},   {0, 24, false},    {23.9f, 23.9f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        BuildStage(kOpen);
        Place(300, 300, PLAYER_AIR);
        g_Player.itemsLeft = 2;
        g_Items[1] = {1, 300 + c.dx, 300 + c.dy};
        CollectItems();
        EXPECT_EQ(g_Items[1].present, c.taken ? 0 : 1);
        EXPECT_EQ(g_Player.itemsLeft, c.taken ? 1 : 2);
        EXPECT_EQ(g_Player.sparkleCount, c.taken ? 20 : 0);
        EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    }
}

TEST_F(OutcomeTest, SpikesTouchTheInnerTwelvePixelBox) {
    // Spike cell (5, 5): x 320..384, y 320..384.
    const struct {
        float x, y;
        bool miss;
    } cases[] = {{313.9f, 352, false}, {314, 352, true},    {352, 313.9f, false},
                 {352, 314, true},     {389.9f, 352, true}, {390, 352, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        BuildStage(TenByTenWith(5, 5, '*'));
        Place(c.x, c.y, PLAYER_AIR);
        CheckMissContacts();
        EXPECT_EQ(g_Player.mode, c.miss ? PLAYER_MISS : PLAYER_AIR);
    }
}

TEST_F(OutcomeTest, EnemiesTouchWithinTheirRadiusOfHerBodyCentre) {
    // The contact point is 8 px above her centre.
    const struct {
        int type;
        float dx, dy;
        bool dead;
        bool miss;
    } cases[] = {
        {OBJECT_FLYER, 15.9f, 0, false, true},
        {OBJECT_FLYER, 16, 0, false, false},
        {OBJECT_FLYER, 0, 15.9f, false, true},
        {OBJECT_FLYER, 0, 0, true, false},
        {OBJECT_SHOOTER, -15.9f, -15.9f, false, true},
        {OBJECT_BOUNCER, 0, -16, false, false},
        {OBJECT_CUTTING_BOUNCER, 10, 10, false, true},
        {OBJECT_WALL_SAW, 59.9f, -59.9f, false, true},
        {OBJECT_WALL_SAW, 60, 0, false, false},
        {OBJECT_WALL_SAW, 0, 0, true, true},
        {OBJECT_BULLET, 9.9f, 9.9f, false, true},
        {OBJECT_BULLET, 10, 0, false, false},
        {OBJECT_BULLET, 0, 0, true, true},
        {5, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dx << ", " << c.dy);
        BuildStage(kOpen);
        ClearObjects();
        Place(300, 300, PLAYER_AIR);
        const int slot = AddObject(c.type, 300 + c.dx, 292 + c.dy);
        g_Objects[slot].dead = c.dead ? 1.0f : 0.0f;
        CheckMissContacts();
        EXPECT_EQ(g_Player.mode, c.miss ? PLAYER_MISS : PLAYER_AIR);
    }
    // Slot 0 is never handed out, but it is looked at.
    ClearObjects();
    Place(300, 300, PLAYER_AIR);
    g_Objects[0].type = OBJECT_WALL_SAW;
    g_Objects[0].x = 300;
    g_Objects[0].y = 292;
    CheckMissContacts();
    EXPECT_EQ(g_Player.mode, PLAYER_MISS);
}

TEST_F(OutcomeTest, TheLastItemTakenOnASpikeClearsTheStageAndTheClearHolds) {
    BuildStage(TenByTenWith(5, 5, '*'));
    Place(352, 352, PLAYER_AIR);
    g_Player.itemsLeft = 1;
    g_Items[1] = {1, 352, 352};
    Frame();
    EXPECT_EQ(g_Player.mode, PLAYER_CLEAR);
    EXPECT_EQ(g_Player.stateFrames, 0);
    // She is still on the spike in the frames that follow: a clear stays a clear.
    Frames(3);
    EXPECT_EQ(g_Player.mode, PLAYER_CLEAR);
}

TEST_F(OutcomeTest, ClockTicksATenthEverySixthFrameAndRunsOutFromOnePointZero) {
    BuildStage(kOpen);
    // clang-format off
    struct Case {
        int mode, seconds, tenths, counter;
        int wantMode, wantSeconds, wantTenths;
    } const cases[] = {
        {PLAYER_AIR, 42, 5, 12, PLAYER_AIR, 42, 4},
        {PLAYER_AIR, 42, 5, 13, PLAYER_AIR, 42, 5},     // not a sixth frame
        {PLAYER_AIR, 42, 0, 6, PLAYER_AIR, 41, 9},
        {PLAYER_AIR, 1, 0, 6, PLAYER_MISS, 0, 0},       // 0.9 is never shown
        {PLAYER_MISS, 1, 0, 6, PLAYER_MISS, 0, 0},      // a time-out during a miss restarts it
        {PLAYER_AIR, 0, 0, 6, PLAYER_AIR, 0, 0},        // stopped at 0.0
        {PLAYER_CLEAR, 42, 5, 6, PLAYER_CLEAR, 42, 5},  // a clear stops the clock
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "." << c.tenths << " at " << c.counter);
        Place(300, 300, c.mode);
        g_Player.timeSeconds = c.seconds;
        g_Player.timeTenths = c.tenths;
        g_Player.stateFrames = 17;
        g_RecordCounter = c.counter;
        TickStageClock();
        EXPECT_EQ(g_Player.mode, c.wantMode);
        EXPECT_EQ(g_Player.timeSeconds, c.wantSeconds);
        EXPECT_EQ(g_Player.timeTenths, c.wantTenths);
        const bool timedOut = c.seconds == 1 && c.wantSeconds == 0;
        EXPECT_EQ(g_Player.stateFrames, timedOut ? 0 : 17);
    }
}

// The clock follows the attempt's own frames, which stand still while the
// game is paused; the scene's frames go on. A run paused for three frames
// reads the same time as the same run unpaused, so its playback does too.
TEST_F(OutcomeTest, APauseDoesNotMoveTheClock) {
    int readings[2];
    for (int paused = 0; paused < 2; ++paused) {
        BuildStage(kOpen);
        Place(300, 300, PLAYER_AIR);
        g_RecordCounter = 0;
        g_SceneFrames = 1;
        Frames(4);
        if (paused) g_SceneFrames += 3;  // three paused frames: only the scene counter moves
        Frames(8);
        readings[paused] = g_Player.timeSeconds * 10 + g_Player.timeTenths;
    }
    EXPECT_EQ(readings[0], 1798);  // ticks at the attempt's frames 6 and 12
    EXPECT_EQ(readings[1], readings[0]);
}

TEST_F(OutcomeTest, IdleFramesCountFramesWithoutInputOrLatch) {
    BuildStage(kOpen);
    Place(300, 300, PLAYER_AIR);
    g_IdleFrames = 0;
    Frames(3);
    EXPECT_EQ(g_IdleFrames, 3);
    Hold({PLAY_JUMP});
    g_Player.jumpLatch = 1;
    Frame();
    EXPECT_EQ(g_IdleFrames, 0);
    Release();
    Frames(2);
    EXPECT_EQ(g_IdleFrames, 2);
}

}  // namespace
