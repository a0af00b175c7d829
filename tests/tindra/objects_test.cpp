// The object pool: each kind of enemy, the bullets, the rope against them,
// and the effect pool.
#include <cmath>

#include "world_fixture.h"

namespace {

using ObjectTest = WorldTest;

std::vector<std::string> Open(int size = 20) { return std::vector<std::string>(size, std::string(size, ' ')); }

// An attached rope whose nodes `first`..`last` lie on (x, y).
void RopeThrough(float x, float y, int first, int last) {
    g_Player.ropeMode = ROPE_ATTACHED;
    g_Player.nodeCount = 21;
    for (RopeNode& n : g_Rope.nodes) n = RopeNode{-1000, -1000, 0, 0, -1000, -1000};
    for (int i = first; i <= last; ++i) {
        g_Rope.nodes[i].x = x;
        g_Rope.nodes[i].y = y;
    }
}

int CountType(int type) {
    int n = 0;
    for (const StageObject& o : g_Objects) n += o.type == type;
    return n;
}

TEST_F(ObjectTest, FlyersTurnTowardsHerAndMoveTwoPixels) {
    for (float playerY : {500.0f, 100.0f}) {
        BuildStage(Open());
        ClearObjects();
        Place(300, playerY, PLAYER_AIR);
        const int slot = AddObject(OBJECT_FLYER, 300, 300);
        UpdateFlyer(slot);
        const float turn = playerY > 300 ? 0.02f : -0.02f;  // she is below: clockwise on screen
        EXPECT_EQ(g_Objects[slot].angle, turn);
        EXPECT_EQ(g_Objects[slot].x, 300 + 2 * std::cos(turn));
        EXPECT_EQ(g_Objects[slot].y, 300 + 2 * std::sin(turn));
    }
}

TEST_F(ObjectTest, ARopeKillStaysUntilSheIsFarFromTheSpawnPoint) {
    SoundProbe probe({SOUND_ENEMY_DOWN});
    BuildStage(Open(40));
    Place(300, 400, PLAYER_AIR);
    const int slot = AddObject(OBJECT_FLYER, 300, 300);
    g_Objects[slot].spawnAngle = 1.5f;
    RopeThrough(300, 300, 5, 6);  // two nodes on it: two bursts
    UpdateFlyer(slot);
    EXPECT_EQ(g_Objects[slot].dead, 1.0f);
    EXPECT_EQ(LiveEffects(EFFECT_RING), 16);
    EXPECT_EQ(probe.Playing(), 2);
    // Dead and near: nothing, and harmless.
    g_Player.ropeMode = ROPE_NONE;
    const float x = g_Objects[slot].x;
    UpdateFlyer(slot);
    EXPECT_EQ(g_Objects[slot].x, x);
    CheckMissContacts();
    EXPECT_NE(g_Player.mode, PLAYER_MISS);
    // Just inside 768 px of the spawn point it waits; beyond, it comes back.
    g_Player.x = 300 + 768;
    UpdateFlyer(slot);
    EXPECT_EQ(g_Objects[slot].dead, 1.0f);
    g_Player.x = 300 + 768.5f;
    UpdateFlyer(slot);
    EXPECT_EQ(g_Objects[slot].dead, 0.0f);
    EXPECT_EQ(g_Objects[slot].x, 300);
    EXPECT_EQ(g_Objects[slot].y, 300);
    EXPECT_EQ(g_Objects[slot].angle, 1.5f);
}

TEST_F(ObjectTest, TheRopesEndNodesKillNothing) {
    BuildStage(Open());
    Place(300, 400, PLAYER_AIR);
    for (int node : {0, 1, 20, 19}) {
        ClearObjects();
        const int slot = AddObject(OBJECT_BOUNCER, 300, 300);
        RopeThrough(300, 300, node, node);
        UpdateBouncer(slot);
        EXPECT_EQ(g_Objects[slot].dead, node == 19 ? 1.0f : 0.0f) << node;  // nodes 2 .. nodeCount - 2
    }
}

// Bullets a shooter of each kind has fired after n updates.
TEST_F(ObjectTest, ShootersFireInTheirPatterns) {
    const struct {
        int kind;
        int updates;
        int bullets;
    } cases[] = {
        {4, 80, 0},  {4, 81, 1},  {4, 161, 1}, {4, 162, 2}, {5, 127, 0}, {5, 128, 1}, {5, 183, 7},
        {5, 184, 8}, {5, 311, 8}, {5, 312, 9}, {6, 100, 0}, {6, 101, 3}, {6, 202, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.updates << " updates");
        BuildStage(Open());
        ClearObjects();
        Place(600, 300, PLAYER_AIR);
        const int slot = AddObject(OBJECT_SHOOTER, 300, 300, 0, 0, c.kind);
        for (int i = 0; i < c.updates; ++i) UpdateShooter(slot);
        EXPECT_EQ(CountType(OBJECT_BULLET), c.bullets);
    }
}

TEST_F(ObjectTest, ASpreadTurnsItsOuterBulletsThirtyDegrees) {
    BuildStage(Open());
    Place(600, 300, PLAYER_AIR);  // straight to the right of the shooter
    const int slot = AddObject(OBJECT_SHOOTER, 300, 300, 0, 0, 6);
    g_Objects[slot].fireTimer = 100;
    UpdateShooter(slot);
    ASSERT_EQ(CountType(OBJECT_BULLET), 3);
    const StageObject* b = &g_Objects[slot + 1];
    EXPECT_EQ(b[0].vx, 4);
    EXPECT_EQ(b[0].vy, 0);
    EXPECT_NEAR(b[1].vx, 4 * std::cos(0.5235987f), 1e-5);
    EXPECT_NEAR(b[1].vy, -4 * std::sin(0.5235987f), 1e-5);  // up on screen
    EXPECT_NEAR(b[1].angle, 0.5235987f, 1e-6);
    EXPECT_NEAR(b[2].vy, 4 * std::sin(0.5235987f), 1e-5);
    EXPECT_NEAR(b[2].angle, -0.5235987f, 1e-6);
    EXPECT_EQ(g_Objects[slot].fireTimer, 0);
}

TEST_F(ObjectTest, WithThePoolFullShootersKeepTimeAndTurnNothing) {
    for (int freeSlots : {0, 1}) {
        SCOPED_TRACE(freeSlots);
        BuildStage(Open());
        ClearObjects();
        Place(600, 300, PLAYER_AIR);
        const int slot = AddObject(OBJECT_SHOOTER, 300, 300, 0, 0, 6);
        for (int i = 2; i < OBJECT_SLOTS - freeSlots; ++i) g_Objects[i].type = 5;  // placeholders
        g_Objects[slot].fireTimer = 100;
        UpdateShooter(slot);
        EXPECT_EQ(g_Objects[slot].fireTimer, 0);
        EXPECT_EQ(CountType(OBJECT_BULLET), freeSlots);
        if (freeSlots) {
            EXPECT_EQ(g_Objects[OBJECT_SLOTS - 1].vx, 4);  // not turned
        }
        EXPECT_EQ(g_Objects[0].type, OBJECT_FREE);
        EXPECT_EQ(g_Objects[0].vx, 0);
        EXPECT_EQ(g_Objects[0].vy, 0);
        EXPECT_EQ(g_Objects[0].angle, 0);
    }
}

TEST_F(ObjectTest, AShooterFarFromHerDoesNothing) {
    BuildStage(Open(40));
    Place(300 + 1152.5f, 300, PLAYER_AIR);
    const int slot = AddObject(OBJECT_SHOOTER, 300, 300, 0, 0, 4);
    for (int i = 0; i < 100; ++i) UpdateShooter(slot);
    EXPECT_EQ(g_Objects[slot].fireTimer, 0);
    g_Player.x = 300 + 1152;
    UpdateShooter(slot);
    EXPECT_EQ(g_Objects[slot].fireTimer, 1);
}

TEST_F(ObjectTest, BulletsEndAtWallsAtTheRopeAndFarAway) {
    struct Case {
        const char* what;
        float playerX;
        bool wall, rope;
        bool gone;
    } const cases[] = {
        {"flying", 600, false, false, false},
        {"into a wall", 600, true, false, true},
        {"into the rope", 600, false, true, true},
        {"far from her", 300 + 768.5f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = Open(40);
        if (c.wall) rows[4][4] = '0';  // x 256..320: the next step lands inside
        BuildStage(rows);
        ClearObjects();
        Place(c.playerX, 300, PLAYER_AIR);
        const int slot = AddObject(OBJECT_BULLET, 254, 300, 4, 0);
        if (c.rope) RopeThrough(262, 305, 5, 5);
        UpdateBullet(slot);
        EXPECT_EQ(g_Objects[slot].type, c.gone ? OBJECT_FREE : OBJECT_BULLET);
    }
}

// Where a saw turns while it runs once around the single block (5, 5).
std::vector<std::pair<float, float>> SawTurns(int kind, int frames) {
    std::vector<std::pair<float, float>> turns;
    SpawnStageObject(SPAWN_WALL_SAW, 5, 6, 0, static_cast<float>(kind));
    StageObject& saw = g_Objects[1];
    for (int i = 0; i < frames; ++i) {
        const float vx = saw.vx;
        UpdateWallSaw(1);
        if (saw.vx != vx) turns.push_back({saw.x, saw.y});
    }
    return turns;
}

TEST_F(ObjectTest, WallSawsCircleABlockTurningExactlyAtItsCorners) {
    std::vector<std::string> rows = Open();
    rows[5][5] = '0';  // x 320..384, y 320..384
    BuildStage(rows);
    using Turns = std::vector<std::pair<float, float>>;
    EXPECT_EQ(SawTurns(0, 130), (Turns{{384, 320}, {384, 384}, {320, 384}, {320, 320}}));
    EXPECT_EQ(g_Objects[1].vx, 2);  // back on the top, running right
    EXPECT_EQ(g_Objects[1].vy, 0);
    ClearObjects();
    EXPECT_EQ(SawTurns(1, 131), (Turns{{320, 320}, {320, 384}, {384, 384}, {384, 320}, {320, 320}}));
}

struct BounceCase {
    const char* what;
    std::vector<std::string> rows;
    float oldX, x;  // the move; y stays 200
    float wantVx, wantVy;
};

TEST_F(ObjectTest, BouncersReflectOffTheCornersTheyTouchAndStayPut) {
    // The box at (200, 200) has its corners in cells (2, 2), (3, 2), (2, 3), (3, 3).
    const BounceCase cases[] = {
        {"floor", {"", "", "", "  00"}, 200, 200, 3, -2},
        {"ceiling", {"", "", "  00"}, 200, 200, 3, -2},
        {"left wall", {"", "", "  0", "  0"}, 200, 200, -3, 2},
        {"diagonal", {"", "", "  0", "   0"}, 200, 200, -3, -2},
        {"three", {"", "", "  00", "  0"}, 200, 200, -3, -2},
        {"corner crossed", {"", "", "", "   0"}, 170, 200, -3, 2},
        {"corner from above", {"", "", "", "   0"}, 200, 200, 3, -2},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.what);
        BuildStage(TenByTen(c.rows));
        ClearObjects();
        Place(500, 500, PLAYER_AIR);
        const int slot = AddObject(OBJECT_BOUNCER, c.x, 200, 3, 2);
        g_Objects[slot].oldX = c.oldX;
        EXPECT_TRUE(BounceBouncer(slot));
        EXPECT_EQ(g_Objects[slot].vx, c.wantVx);
        EXPECT_EQ(g_Objects[slot].vy, c.wantVy);
    }
    // In the open nothing happens; the update moves it, and a bounce puts it back.
    BuildStage(TenByTenWith(3, 3, '0'));
    ClearObjects();
    Place(500, 500, PLAYER_AIR);
    const int slot = AddObject(OBJECT_BOUNCER, 200, 175, 0, 3);
    EXPECT_FALSE(BounceBouncer(slot));
    UpdateBouncer(slot);  // down to 178: only its bottom-right corner meets the block (3, 3)
    EXPECT_EQ(g_Objects[slot].y, 175);
    EXPECT_EQ(g_Objects[slot].vy, -3);
}

TEST_F(ObjectTest, ACuttingBouncerCutsTheRopeAtEveryNodeItTouches) {
    BuildStage(Open());
    Place(300, 400, PLAYER_AIR_ROPE);
    const int slot = AddObject(OBJECT_CUTTING_BOUNCER, 300, 300);
    RopeThrough(300, 300, 5, 6);
    UpdateBouncer(slot);
    EXPECT_EQ(g_Player.ropeMode, ROPE_SNAPPED);
    EXPECT_EQ(g_Player.mode, PLAYER_AIR);
    EXPECT_EQ(LiveEffects(EFFECT_DEBRIS), 16);
    EXPECT_EQ(g_Objects[slot].dead, 0.0f);  // it never dies
}

TEST_F(ObjectTest, AFullEffectPoolTakesNoBurst) {
    BuildStage(Open());
    Place(300, 300, PLAYER_AIR);
    for (int i = 1; i < EFFECT_SLOTS; ++i) g_Effects[i].kind = EFFECT_SPARKLE;
    SpawnRingBurst(10, 10);
    SpawnDebrisBurst();
    SpawnSpark(10, 10, 1, 1);
    EXPECT_EQ(LiveEffects(EFFECT_SPARKLE), 99);
    EXPECT_EQ(g_Effects[0].kind, EFFECT_NONE);
    // With three free slots a burst fills them and drops the rest.
    g_Effects[5].kind = g_Effects[50].kind = g_Effects[99].kind = EFFECT_NONE;
    SpawnRingBurst(10, 10);
    EXPECT_EQ(LiveEffects(EFFECT_RING), 3);
}

TEST_F(ObjectTest, EffectsLiveTheirCountedFrames) {
    // Debris launched straight up at 8 px per frame rises, falls, and is gone after 51 updates.
    ClearEffects();
    const int slot = FindFreeEffect();
    g_Effects[slot] = Effect{EFFECT_DEBRIS, 100, 100, 0, -8, 0, 0, 1};
    float top = 100;
    int updates = 0;
    while (g_Effects[slot].kind != EFFECT_NONE && updates < 100) {
        UpdateEffects();
        ++updates;
        top = std::min(top, g_Effects[slot].y);
    }
    EXPECT_EQ(updates, 51);
    EXPECT_NEAR(100 - top, 8 * 25 - 0.32666668f * 24 * 25 / 2, 0.5f);
    // A sparkle written with life 20 is counted down in the same frame: it is
    // there after 19 updates and gone with the 20th.
    g_Effects[slot] = Effect{EFFECT_SPARKLE, 0, 0, 0, 0, 0, 20, 0};
    for (int i = 0; i < 19; ++i) UpdateEffects();
    EXPECT_EQ(g_Effects[slot].kind, EFFECT_SPARKLE);
    UpdateEffects();
    EXPECT_EQ(g_Effects[slot].kind, EFFECT_NONE);
    // A ring burst: eight pieces at 4 px per frame on the odd sixteenths of a turn.
    SpawnRingBurst(0, 0);
    int pieces = 0;
    for (const Effect& e : g_Effects) {
        if (e.kind != EFFECT_RING) continue;
        EXPECT_NEAR(std::hypot(e.vx, e.vy), 4, 1e-5);
        const float sixteenths = std::atan2(e.vy, e.vx) / (3.14159265f / 8);
        EXPECT_NEAR(std::fabs(std::fmod(sixteenths, 2.0f)), 1, 1e-4);
        ++pieces;
    }
    EXPECT_EQ(pieces, 8);
}

}  // namespace
