// Drawing the world on the recording device: the walls in the corners of a
// turned screen, a full vertex batch drawn and continued, platforms turned
// about their pivot, the floor sprites, the balls, the hero and the parasol.
#include <cmath>
#include <string>
#include <vector>

#include "ball_draw.h"
#include "balls.h"
#include "game_state.h"
#include "platforms.h"
#include "player.h"
#include "renderer_fixture.h"
#include "stage.h"
#include "stage_draw.h"
#include "world_fixture.h"
#include "world_view.h"

using plat::headless::Call3D;
using plat::headless::Record3D;
using plat::headless::RecordedDiffuse;
using plat::headless::RecordedPosition;
using plat::headless::RecordedVertexCount;

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

class WorldDrawTest : public RendererTest {
protected:
    void SetUp() override {
        ResetWorld();  // before the window: it resets the headless platform
        RendererTest::SetUp();
        InitRenderer();
    }
    void TearDown() override {
        g_CameraPos = CameraPosition();
        g_CameraPixel = CameraPixel();
        RendererTest::TearDown();
    }
    // Sprites told apart by their size (16-px cells), drawn from their top-left corner.
    static void DefineSized(int id, int cellsWide, int cellsHigh) {
        g_pRenderer->DefineSprite(id, 0, 0, cellsWide, cellsHigh, 0.0f, 0.0f, 0);
    }
    static std::vector<Record3D> Batches() { return Calls(Call3D::DrawPrimitive); }
    static std::vector<Record3D> Sprites() { return Calls(Call3D::DrawPrimitiveUP); }
};

bool OnScreen(const plat::D3DXVECTOR3& p) { return p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 600; }

// ---------------------------------------------------------------- walls

struct CornerCase {
    const char* what;
    char wall;                // the one row of walls: '0' or '*'
    int offset;               // its row minus the camera's row
    bool teeth;               // look at the teeth, not the fill
    double cornerX, cornerY;  // a screen point just inside a corner
};

// Turned by asin(0.8), about 53 degrees, the screen's bottom-left corner
// shows the world straight below its centre, 500 px away, and the top-right
// corner the world straight above it. The camera puts the vertex of the row
// that reaches furthest toward the corner on the corner point: that row must
// be drawn. (A bar's fill stops 8.5 px short of its cell's edge; spike teeth
// poke up to 7 px out of theirs.)
TEST_F(WorldDrawTest, WallsInTheCornersOfATurnedScreenAreDrawn) {
    const CornerCase cases[] = {
        {"fill of a row 25 below the camera's, bottom-left", '0', 25, false, 3, 595},
        {"teeth of a spike row 26 below, poking into row 25, bottom-left", '*', 26, true, 1, 598},
        {"teeth of a spike row 7 above, poking into row 6, top-right", '*', -7, true, 798, 1},
    };
    const double w = std::asin(0.8);
    for (const CornerCase& k : cases) {
        SCOPED_TRACE(k.what);
        const int wallRow = k.offset > 0 ? 40 : 3;
        const std::string bar(60, k.wall);
        ClearStage();
        SetStageRow(1, wallRow, bar.c_str());
        g_StageWidth = 61;
        g_StageHeight = wallRow + 1;
        SetStageBounds();
        SetTheme(1);
        BuildStage();

        bool found = false;
        ScreenVertex v{};
        for (int c = 1; c <= 60; ++c) {
            const StageCell& cell = g_StageGrid[c][wallRow];
            const ScreenVertex* list = k.teeth ? cell.edges : cell.fill;
            for (int i = 0; i < (k.teeth ? cell.edgeCount : cell.fillCount); ++i)
                if (!found || (k.offset > 0 ? list[i].y < v.y : list[i].y > v.y)) v = list[i], found = true;
        }
        ASSERT_TRUE(found);
        // The camera C that shows v at the corner point s: v = C + m + R(-w)(s - m),
        // m being the screen's middle.
        const double sx = k.cornerX - 400, sy = k.cornerY - 300;
        g_CameraPos.x = v.x - 400 - (sx * std::cos(w) + sy * std::sin(w));
        g_CameraPos.y = v.y - 300 - (-sx * std::sin(w) + sy * std::cos(w));
        g_WorldAngle = w;
        ASSERT_EQ(static_cast<int>(g_CameraPos.y / 32), wallRow - k.offset);

        plat::headless::ClearCalls3D();
        DrawWalls();
        const std::uint32_t colour = k.teeth ? 0xFFFFFFFFu : g_WallColour;
        bool seen = false;
        for (const Record3D& draw : Batches())
            for (std::size_t i = 0; i < RecordedVertexCount(draw); ++i)
                seen = seen || (RecordedDiffuse(draw, i) == colour && OnScreen(RecordedPosition(draw, i)));
        EXPECT_TRUE(seen);
    }
}

// Every cell of a view full of walls holds 48 vertices: 38 x 34 cells make
// 62,016 vertices per list, three batches' worth. Fill the cells of a window
// directly, at their own cells, teeth white and fill in the wall colour.
void FillCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            StageCell& cell = g_StageGrid[c][r];
            cell.fillCount = cell.edgeCount = CELL_VERTICES;
            for (int i = 0; i < CELL_VERTICES; ++i) {
                const float x = 32.0f * c + static_cast<float>(i % 3) * 8, y = 32.0f * r + static_cast<float>(i / 3);
                cell.edges[i] = ScreenVertex{x, y, 0, 0, 0xFFFFFFFFu};
                cell.fill[i] = ScreenVertex{x, y, 0, 0, g_WallColour};
            }
        }
    }
}

struct OverflowCase {
    const char* what;
    void (*setUp)();
    void (*draw)();
};

TEST_F(WorldDrawTest, AFullBatchIsDrawnAndContinued) {
    const OverflowCase cases[] = {
        {"walls of the cells in view",
         [] {
             g_StageWidth = g_StageHeight = 80;
             SetStageBounds();
             g_CameraPos = CameraPosition{320.5, 320.5};  // cells 4..41 x 3..36 in view
             FillCells(4, 3, 41, 36);
         },
         DrawWalls},
        {"walls of a platform's window",
         [] {
             SetRegionWindow(g_Regions[0], 0, 50, 37, 83, Vec3(16, 16, 0));
             CreatePlatform(0, PLATFORM_TURN, 20, 10, 0.02, 0, 0);
             FillCells(0, 50, 37, 83);
         },
         DrawPlatforms},
    };
    const int trianglesPerList = 38 * 34 * CELL_VERTICES / 3;  // 20,672
    for (const OverflowCase& k : cases) {
        SCOPED_TRACE(k.what);
        ClearStage();
        SetTheme(1);
        k.setUp();
        plat::headless::ClearCalls3D();
        k.draw();
        int teeth = 0, fill = 0, batches = 0;
        bool fillStarted = false;
        for (const Record3D& d : Batches()) {
            ++batches;
            EXPECT_LE(d.c, 6666u);
            const bool isFill = RecordedDiffuse(d, 0) == g_WallColour;
            EXPECT_TRUE(isFill || !fillStarted) << "teeth after the fill";
            fillStarted = fillStarted || isFill;
            for (std::size_t i = 0; i < RecordedVertexCount(d); ++i)
                ASSERT_EQ(RecordedDiffuse(d, i), RecordedDiffuse(d, 0)) << "a batch mixes the lists";
            (isFill ? fill : teeth) += static_cast<int>(d.c);
        }
        EXPECT_EQ(teeth, trianglesPerList);
        EXPECT_EQ(fill, trianglesPerList);
        EXPECT_EQ(batches, 8);  // 6666 + 6666 + 6666 + 674 per list
    }
}

TEST_F(WorldDrawTest, APlatformDrawsItsWindowTurnedAboutItsPivot) {
    // A spiked bar of three cells in a window below the stage; the platform
    // stands its pivot (the bar's middle) at (400, 300) and turns a quarter.
    BuildTestStage({"", "", " *** "});
    g_StageHeight = 1;
    SetStageBounds();
    SetRegionWindow(g_Regions[0], 0, 2, 6, 2, Vec3(112, 16, 0));
    CreatePlatform(0, PLATFORM_TURN, 12.5, 9.375, 0.02, 0, 0);
    g_Platforms[1].orientation.z = kQuarterTurn;
    g_WallColour = 0xFF123456;  // the fill takes the colour of the moment
    DrawPlatforms();
    const auto draws = Batches();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(RecordedDiffuse(draws[0], 0), 0xFFFFFFFFu);  // teeth first
    EXPECT_EQ(RecordedDiffuse(draws[1], 0), 0xFF123456u);
    // The bar lies along x in its window; turned, it stands along y through (400, 300).
    const Box bar = BoxOf(draws[1]);
    EXPECT_NEAR(bar.CentreX(), 400.0f, 1.0f);
    EXPECT_NEAR(bar.CentreY(), 300.0f, 1.0f);
    EXPECT_GT(bar.Height(), 2 * bar.Width());
    const Box teeth = BoxOf(draws[0]);  // the teeth stick out all round
    EXPECT_LT(teeth.top, bar.top);
    EXPECT_GT(teeth.right, bar.right);
    // Nothing of the window is drawn in place: the stage ends above it.
    plat::headless::ClearCalls3D();
    DrawWalls();
    EXPECT_TRUE(Batches().empty());
}

// ---------------------------------------------------------------- sprites

TEST_F(WorldDrawTest, FloorSpritesAtTheirCellsCornersTurnWithTheMaze) {
    BuildTestStage({" l w x", "000000"});
    for (int id : {50, 54, 100}) DefineSized(id, 2, 2);
    g_CameraPos = CameraPosition{-100.75, -50.25};
    DrawCellSprites();
    auto draws = Sprites();
    ASSERT_EQ(draws.size(), 3u);  // 'l', 'w', 'x'; columns 2, 4, 6 of row 0
    for (int i = 0; i < 3; ++i) {
        const Box b = BoxOf(draws[i]);
        EXPECT_NEAR(b.left, 32.0f * (2 + 2 * i) + 100, 0.51f);
        EXPECT_NEAR(b.top, 50.0f, 0.51f);
        EXPECT_EQ(RecordedDiffuse(draws[i], 0), 0xC0FFFFFFu);
    }
    // A broken block leaves no sprite. Half a turn about the screen's middle
    // (whose world point is (299.25, 249.75)) puts the corners of columns 2
    // and 6 at (634, 549) and (506, 549), the sprites hanging up and left of them.
    BreakBlock(4, 0);
    g_WorldAngle = 2 * kQuarterTurn;
    plat::headless::ClearCalls3D();
    DrawCellSprites();
    draws = Sprites();
    ASSERT_EQ(draws.size(), 2u);
    const float corners[2] = {634, 506};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(BoxOf(draws[i]).right, corners[i], 0.51f);
        EXPECT_NEAR(BoxOf(draws[i]).bottom, 549.0f, 0.51f);
    }
}

TEST_F(WorldDrawTest, LooseBallsWithTheirLightThatDoesNotTurn) {
    DefineSized(60, 2, 1);  // the ball: 32 x 16, so its turn shows
    DefineSized(61, 3, 3);
    DefineSized(62, 1, 1);
    g_CameraPos = CameraPosition{0, 0};
    SpawnLooseBall(2, 10, 5);
    SpawnLooseBall(3, 12, 5);
    SpawnLooseBall(4, 14, 5);
    g_Balls[3].state = BALL_DORMANT;  // not drawn
    g_Balls[2].orientation.z = kQuarterTurn;
    g_Balls[PLAYER_BALL] = g_Balls[4];  // the hero is no loose ball
    g_Balls[PLAYER_BALL].kind = BALL_PLAYER;
    DrawLooseBalls();
    const auto draws = Sprites();
    ASSERT_EQ(draws.size(), 6u);
    const Box ball = BoxOf(draws[0]);
    EXPECT_NEAR(ball.Width(), 16.0f, 1e-3);  // turned a quarter
    EXPECT_NEAR(ball.Height(), 32.0f, 1e-3);
    EXPECT_NEAR(BoxOf(draws[1]).Width(), 48.0f, 1e-3);  // the shade, unturned
    EXPECT_NEAR(BoxOf(draws[1]).left, 320.0f, 0.51f);
    EXPECT_EQ(RecordedDiffuse(draws[1], 0), 0x50FFFFFFu);
    EXPECT_EQ(RecordedDiffuse(draws[2], 0), 0xFFFFFFFFu);
    EXPECT_NEAR(BoxOf(draws[3]).left, 448.0f, 0.51f);  // the third ball
}

TEST_F(WorldDrawTest, TheHeroWithHisTrailAndFace) {
    DefineSized(11, 2, 2);
    DefineSized(17, 3, 3);
    DefineSized(18, 4, 4);
    DefineSized(61, 1, 1);
    DefineSized(62, 1, 1);
    Ball& hero = g_Balls[PLAYER_BALL];
    hero.state = BALL_ACTIVE;
    hero.kind = BALL_PLAYER;
    // Ten frames rolling right 10 px a frame: x = 100, 110, ..., 190.
    for (int f = 0; f < 10; ++f) {
        hero.position = Vec3(100.0 + 10 * f, 200, 0);
        RecordHistory(PLAYER_BALL);
    }
    struct FaceCase {
        int blinkState;
        float faceSize;
    };
    for (const FaceCase& k : {FaceCase{0, 32}, FaceCase{1, 48}, FaceCase{7, 64}}) {
        SCOPED_TRACE(k.blinkState);
        g_BlinkState = k.blinkState;
        plat::headless::ClearCalls3D();
        DrawPlayer();
        const auto draws = Sprites();
        ASSERT_EQ(draws.size(), 6u);
        // The ghosts 9, 6 and 3 entries back from the ring's next slot (1 back is this frame).
        const float ghostX[3] = {110, 140, 170};
        const std::uint32_t ghostColour[3] = {0x200000FFu, 0x400040C0u, 0x80408080u};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(BoxOf(draws[i]).left, ghostX[i], 0.51f);
            EXPECT_NEAR(BoxOf(draws[i]).Width(), 32.0f, 1e-3);
            EXPECT_EQ(RecordedDiffuse(draws[i], 0), ghostColour[i]);
        }
        EXPECT_NEAR(BoxOf(draws[3]).Width(), k.faceSize, 1e-3);
        EXPECT_NEAR(BoxOf(draws[3]).left, 190.0f, 0.51f);
        EXPECT_EQ(RecordedDiffuse(draws[4], 0), 0x50FFFFFFu);
        EXPECT_EQ(RecordedDiffuse(draws[5], 0), 0xFFFFFFFFu);
    }
    // Out: neither the hero nor his parasol.
    hero.state = BALL_DORMANT;
    plat::headless::ClearCalls3D();
    DrawPlayer();
    DrawParasol();
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(WorldDrawTest, TheParasolClosedAndOpenAtTheShaftsMiddle) {
    g_pRenderer->DefineSprite(20, 0, 0, 1, 4, 8.0f, 32.0f, 0);  // 16 x 64 about its middle, pointing up
    DefineSized(21, 2, 4);
    DefineSized(22, 3, 4);
    g_Balls[PLAYER_BALL].state = BALL_ACTIVE;
    g_ShaftMiddle = Vec3(500, 400, 0);
    g_CameraPos = CameraPosition{100, 50};
    struct ParasolCase {
        int held, frame;
        float width;  // of the sprite drawn, unturned
    };
    for (const ParasolCase& k : {ParasolCase{0, 5, 16}, ParasolCase{1, 3, 32}, ParasolCase{1, 4, 48},
                                 ParasolCase{1, 7, 48}, ParasolCase{1, 8, 32}}) {
        SCOPED_TRACE(testing::Message() << "held " << k.held << ", frame " << k.frame);
        g_bButtonHeld = k.held;
        g_FrameCount = k.frame;
        plat::headless::ClearCalls3D();
        DrawParasol();
        const auto draws = Sprites();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(BoxOf(draws[0]).Width(), k.width, 1e-3);
    }
    // Its angle in the maze plus the maze's own: a quarter in all lies it down,
    // still at the shaft's middle on the screen (the maze turns about it).
    g_bButtonHeld = 0;
    g_ParasolWorldAngle = -0.5;
    g_WorldAngle = kQuarterTurn + 0.5;
    g_CameraPos = CameraPosition{100, 100};
    plat::headless::ClearCalls3D();
    DrawParasol();
    const Box b = BoxOf(Sprites().at(0));
    EXPECT_NEAR(b.Width(), 64.0f, 1e-3);
    EXPECT_NEAR(b.CentreX(), 400.0f, 0.51f);
    EXPECT_NEAR(b.CentreY(), 300.0f, 0.51f);
}

}  // namespace
