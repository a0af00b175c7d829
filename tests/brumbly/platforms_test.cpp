// Regions and platforms: the window's pivot and reach, slides and turns,
// the transforms, and the wall query with platforms in it.
#include "platforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "balls.h"
#include "game_state.h"
#include "player.h"
#include "stage.h"
#include "world_fixture.h"

namespace {

class PlatformsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }

    // A 15 x 7 play area (rows 0..6, with the given rows written at row 0)
    // and, below it at rows 10..12, a window holding a three-cell bar whose
    // middle cell (2, 11) is the pivot. One turning platform stands at cell
    // position (7.5, 4): the bar spans x 201.5..279.5, y 121.5..135.5.
    // A longer bar turns about its own middle cell the same way.
    static void BuildBarStage(std::initializer_list<const char*> rows, double speed, const char* bar = "000") {
        ClearStage();
        int row = 0;
        for (const char* text : rows) SetStageRow(1, row++, text);
        SetStageRow(1, 11, bar);
        g_StageWidth = 15;
        g_StageHeight = 6;
        SetStageBounds();
        const int middle = 1 + static_cast<int>(std::strlen(bar)) / 2;
        SetRegionWindow(g_Regions[0], 0, 10, 2 * middle, 12, Vec3(32 * middle + 16, 48, 0));
        CreatePlatform(0, PLATFORM_TURN, 7.5, 4, speed, 0, 0);
        SetTheme(1);
        BuildStage();
    }
};

TEST_F(PlatformsTest, RegionWindowPivotAndReach) {
    SetRegionWindow(g_Regions[0], 0, 20, 12, 29, Vec3(224, 160, 0));
    const RotatingRegion& r = g_Regions[0];
    EXPECT_EQ(r.pivot.x, 224);
    EXPECT_EQ(r.pivot.y, 800);
    EXPECT_EQ(r.width, 13);
    EXPECT_EQ(r.height, 10);
    EXPECT_DOUBLE_EQ(r.radius, std::sqrt(224.0 * 224 + 160.0 * 160));
    SetRegionWindow(g_Regions[1], -1, -2, 120, 125, Vec3(0, 0, 0));
    EXPECT_EQ(g_Regions[1].firstColumn, 0);
    EXPECT_EQ(g_Regions[1].firstRow, 0);
    EXPECT_EQ(g_Regions[1].lastColumn, 119);
    EXPECT_EQ(g_Regions[1].lastRow, 119);
    EXPECT_EQ(g_Regions[1].width, 122);  // from the values as given
}

TEST_F(PlatformsTest, SlidesStopOnTheirLimitsAndTurnBackTheNextFrame) {
    CreatePlatform(0, PLATFORM_SLIDE_X, 0, 2, 12, 0, 1);  // x between 0 and 32, 12 per frame
    CreatePlatform(0, PLATFORM_SLIDE_Y, 3, 0, 12, 0, 1);
    const Platform& px = g_Platforms[1];
    const Platform& py = g_Platforms[2];
    const double expected[][2] = {{0, -12}, {12, 12}, {24, 12}, {32, 12}, {20, -12}, {8, -12}, {0, -12}, {12, 12}};
    for (const auto& e : expected) {
        UpdatePlatforms();
        EXPECT_EQ(px.position.x, e[0]);
        EXPECT_EQ(px.velocity.x, e[1]);
        EXPECT_EQ(px.position.y, 64);
        EXPECT_EQ(py.position.y, e[0]);
        EXPECT_EQ(py.velocity.y, e[1]);
    }
}

TEST_F(PlatformsTest, PoolOf29) {
    for (int i = 0; i < 35; ++i) CreatePlatform(0, PLATFORM_TURN, i, 0, 0.02f, 0, 0);
    EXPECT_EQ(g_Platforms[0].state, 0);
    EXPECT_EQ(g_Platforms[29].state, 1);
    EXPECT_EQ(g_Platforms[29].position.x, 28 * 32);
    EXPECT_EQ(FindFreePlatform(), 0);
    ClearStage();
    EXPECT_EQ(FindFreePlatform(), 1);
}

TEST_F(PlatformsTest, TransformsTurnAboutThePivot) {
    BuildBarStage({}, static_cast<double>(0.02f));
    Platform& p = g_Platforms[1];
    EXPECT_EQ(p.spin.z, static_cast<double>(0.02f));
    for (int f = 0; f < 10; ++f) UpdatePlatforms();
    EXPECT_NEAR(p.orientation.z, 0.2, 1e-6);
    p.orientation.z = 1.5707963267948966;
    const Vec3 tip = RegionToWorld(p, Vec3(80 + 39.5, 368, 0));  // the bar's east end turns to the south
    EXPECT_NEAR(tip.x, 240, 1e-9);
    EXPECT_NEAR(tip.y, 128 + 39.5, 1e-9);
    const Vec3 back = WorldToRegion(p, tip);
    EXPECT_NEAR(back.x, 119.5, 1e-9);
    EXPECT_NEAR(back.y, 368, 1e-9);
}

TEST_F(PlatformsTest, WallQueryFindsThePlatformsWalls) {
    BuildBarStage({}, 0);
    WallContact q{};
    q.position = Vec3(240, 121.5 - 10, 0);  // 10 above the bar
    q.radius = 16;
    const Vec3 c = QueryWallContact(q);
    EXPECT_EQ(q.source, 1);
    EXPECT_NEAR(c.x, 240, 1e-9);
    EXPECT_NEAR(c.y, 121.5, 1e-9);
    EXPECT_EQ(q.segmentType, SEG_WALL);
    EXPECT_EQ(q.contactVelocity.x, 0);
    // Its window itself lies outside the bounds: nothing collides there in place.
    WallContact inPlace{};
    inPlace.position = Vec3(80, 361.5 - 10, 0);
    inPlace.radius = 16;
    QueryWallContact(inPlace);
    EXPECT_EQ(inPlace.source, 0);
}

TEST_F(PlatformsTest, PlatformCandidateTakenOnlyWhenNearer) {
    // A grid wall whose underside (y = 87.5) lies 6 px above the point and
    // the bar's top (y = 121.5) 10 px below it... then the other way round.
    const struct {
        const char* name;
        double y;
        int source;
        double contactY;
    } cases[] = {
        {"grid wall nearer", 93.5, -1, 87.5},
        {"platform nearer", 108.5, 1, 121.5},
    };
    for (const auto& c : cases) {
        ResetWorld();
        BuildBarStage({"", "", "      0"}, 0);
        WallContact q{};
        q.position = Vec3(240, c.y, 0);
        q.radius = 16;
        const Vec3 contact = QueryWallContact(q);
        EXPECT_EQ(q.source, c.source) << c.name;
        EXPECT_NEAR(contact.y, c.contactY, 1e-9) << c.name;
        if (c.source == -1) {
            EXPECT_EQ(q.column, 7) << c.name;
            EXPECT_EQ(q.row, 2) << c.name;
        }
    }
}

TEST_F(PlatformsTest, TurningBarCarriesTheBallAlong) {
    BuildBarStage({}, static_cast<double>(0.02f));
    Ball& hero = g_Balls[PLAYER_BALL];
    hero.position = Vec3(215, 121.5 - 16, 0);  // resting on the west arm, which rises
    PlayerSpawn();
    g_SceneFrame = 0;  // no gravity
    const Vec3 start = WorldToRegion(g_Platforms[1], hero.position);
    for (int f = 0; f < 20; ++f) {
        UpdatePlatforms();
        StepWorld();
    }
    EXPECT_EQ(hero.state, BALL_ACTIVE);
    EXPECT_LT(hero.position.y, 121.5 - 16 - 5);  // lifted
    // Still on the bar, 16 px above its top, seen from the platform; it slides outward along it.
    const Vec3 now = WorldToRegion(g_Platforms[1], hero.position);
    EXPECT_NEAR(now.y, 361.5 - 16, 1.0);
    EXPECT_LT(now.x, start.x);
    EXPECT_GT(now.x, 41.5);
}

TEST_F(PlatformsTest, BallCaughtBetweenTurningBarAndWallIsSqueezed) {
    // A pocket north-west of the pivot, closed by a ceiling (underside at
    // y = 55.5) and a wall (west face at x = 233.5): the long west arm rises
    // into it and presses the ball against them.
    BuildBarStage({"", "    000", "      0"}, static_cast<double>(0.02f), "00000");
    g_Balls[PLAYER_BALL].position = Vec3(100, 150, 0);
    PlayerSpawn();
    SpawnLooseBall(2, 0, 0);
    g_Balls[2].position = Vec3(210, 75, 0);
    g_SceneFrame = 0;
    int frames = 0;
    for (; frames < 100 && g_Balls[2].state == BALL_ACTIVE; ++frames) {
        UpdatePlatforms();
        StepWorld();
    }
    EXPECT_EQ(g_Balls[2].state, BALL_DORMANT);
    EXPECT_GT(frames, 30);  // only once the arm has turned up into the pocket
    EXPECT_EQ(g_Balls[PLAYER_BALL].state, BALL_ACTIVE);
}

}  // namespace
