// The play scene's drawing: the window of visible cells at the stage's
// edges, the head-up display's numbers and lives, the map overlay, the
// rope's angles and the "REPLAY" line.
#include <cmath>

#include "graphics.h"
#include "platform/headless_video3d.h"
#include "platform/input.h"
#include "program_fixture.h"
#include "scenes.h"

namespace {

namespace hl = plat::headless;

class DrawTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        LoadToSelect();
        g_Player.mode = 1;
        Hold({plat::VK_RETURN});
        Frame();
        Hold({});
        ASSERT_EQ(g_Scene, SCENE_PLAY);
    }
    // The heroine still at (x, y): the camera trail holds her place.
    static void StandAt(float x, float y) {
        g_Player.x = g_Player.oldX = x;
        g_Player.y = g_Player.oldY = y;
        for (TrailPoint& t : g_CameraTrail) t = {x, y};
    }
    static void Draw(void (*draw)()) {
        hl::ClearCalls3D();
        g_pd3dDevice->BeginScene();
        draw();
        g_pd3dDevice->EndScene();
    }
};

struct Cell {
    int i, j;
};

// The cells at which block cubes were drawn (world translation back to cells).
std::vector<Cell> CubeCells() {
    std::vector<Cell> cells;
    plat::D3DXMATRIX world;
    for (const hl::Record3D& r : hl::Calls3D()) {
        if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_WORLD) world = r.matrix;
        if (r.kind == hl::Call3D::DrawPrimitiveUP && r.fvf == CUBE_FVF) {
            const float x = world.m[3][0] + g_Player.x - 32, y = -world.m[3][1] + g_Player.y - 32;
            cells.push_back({static_cast<int>(std::lround(x / 64)), static_cast<int>(std::lround(y / 64))});
        }
    }
    return cells;
}

// A still camera looks straight at her from 600 units: the view meets the
// stage plane in a rectangle 600 tan 22 degrees high each way, 4/3 of that wide.
TEST_F(DrawTest, ViewWindowAtTheStageEdgesReachesTheRingAroundIt) {
    const float halfH = 600.0f * std::tan(0.38397244612375897f), halfW = halfH * 4.0f / 3.0f;
    const float w = static_cast<float>(g_StageInfo.width) * 64, h = static_cast<float>(g_StageInfo.height) * 64;
    const struct {
        const char* name;
        float x, y;
    } cases[] = {{"top left", 40, 40}, {"bottom right", w - 40, h - 40}, {"top right", w - 40, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt(c.x, c.y);
        hl::ClearCalls3D();
        RenderView(DrawPlayScene);
        EXPECT_EQ(g_StageInfo.viewMinX, static_cast<int>((c.x - halfW) / 64));
        EXPECT_EQ(g_StageInfo.viewMaxX, static_cast<int>((c.x + halfW) / 64));
        EXPECT_EQ(g_StageInfo.viewMinY, static_cast<int>((c.y - halfH) / 64));
        EXPECT_EQ(g_StageInfo.viewMaxY, static_cast<int>((c.y + halfH) / 64));
        int minI = 999, maxI = -999, minJ = 999, maxJ = -999;
        for (const Cell& cell : CubeCells()) {
            minI = std::min(minI, cell.i), maxI = std::max(maxI, cell.i);
            minJ = std::min(minJ, cell.j), maxJ = std::max(maxJ, cell.j);
        }
        // Cubes stand on the ring one cell outside the stage and never beyond it.
        EXPECT_EQ(minI, std::max(-1, g_StageInfo.viewMinX - 1));
        EXPECT_EQ(maxI, std::min(g_StageInfo.width, g_StageInfo.viewMaxX + 1));
        EXPECT_EQ(minJ, std::max(-1, g_StageInfo.viewMinY - 1));
        EXPECT_EQ(maxJ, std::min(g_StageInfo.height, g_StageInfo.viewMaxY + 1));
    }
}

TEST_F(DrawTest, NumbersAreRightAlignedDigitSpritesWithoutLeadingZeros) {
    const struct {
        int value, maxDigits;
        std::vector<int> sprites;  // right to left
    } cases[] = {
        {0, 3, {140}}, {1234, 3, {144, 143, 142}}, {42, 6, {142, 144}}, {100, 3, {140, 140, 141}}, {-7, 3, {133}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        hl::ClearCalls3D();
        DrawNumberSprites(c.value, c.maxDigits, 300, 45, 0.5f, 1.0f);
        const auto drawn = Drawn2D();
        ASSERT_EQ(drawn.size(), c.sprites.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].id, c.sprites[k]);
            const SpriteQuad& q = g_SpriteQuads[c.sprites[k]];
            // Each digit 22 pixels (44 x 0.5) left of the one before; the
            // pivot is not scaled.
            EXPECT_FLOAT_EQ(drawn[k].x, 300 - 22.0f * static_cast<float>(k) - q.pivotX);
            EXPECT_FLOAT_EQ(drawn[k].y, 45 - q.pivotY);
        }
    }
}

TEST_F(DrawTest, LifeIconsLeaveOutTheLifeBeingPlayed) {
    for (int lives = 1; lives <= 3; ++lives) {
        SCOPED_TRACE(lives);
        g_Lives = lives;
        Draw(DrawHud);
        const auto icons = Only(Drawn2D(), 94);
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(lives - 1));
        for (std::size_t k = 0; k < icons.size(); ++k)
            EXPECT_FLOAT_EQ(icons[k].x, 32.0f * static_cast<float>(lives - 1 - static_cast<int>(k)) - 16);
    }
}

TEST_F(DrawTest, MapOverlayFadesInAfterAHundredIdleFramesOutsideMissAndClear) {
    const struct {
        int idle, mode;
        int alpha;  // -1: no overlay
    } cases[] = {{100, PLAYER_GROUND, -1},  {101, PLAYER_GROUND, 1},   {254, PLAYER_GROUND, 154},
                 {255, PLAYER_GROUND, 155}, {900, PLAYER_GROUND, 155}, {300, PLAYER_MISS, -1},
                 {300, PLAYER_CLEAR, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idle);
        g_IdleFrames = c.idle;
        g_Player.mode = c.mode;
        g_Player.stateFrames = 1;
        g_SceneFrames = 1;  // neither sequence takes a step
        Draw(DrawPlayScene);
        const auto panel = Only(Drawn3D(), 132);
        ASSERT_EQ(panel.size(), c.alpha < 0 ? 0u : 1u);
        if (c.alpha >= 0) {
            EXPECT_EQ(g_SpriteQuads[132].vertices[0].diffuse >> 24, static_cast<std::uint32_t>(c.alpha));
            EXPECT_FLOAT_EQ(g_SpriteQuads[132].vertices[2].x, 4.0f * static_cast<float>(g_StageInfo.width));
        }
    }
}

// Stage coordinates have y down, the world y up; a vector of no length (the
// rope's nodes in one place after a throw without direction) or one so short
// that rounding puts its cosine past 1 still gives a finite angle.
TEST_F(DrawTest, RopeAnglesTurnWithTheWorldAndStayFinite) {
    constexpr float PI = 3.14159265f;
    const struct {
        float dx, dy, angle;
    } cases[] = {{1, 0, 0}, {0, 1, -PI / 2}, {-1, 0, PI},      {0, -1, PI / 2},
                 {0, 0, 0}, {1e-20f, 0, 0},  {-1e-20f, 0, PI}, {2e-23f, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EXPECT_NEAR(RopeAngle(c.dx, c.dy), c.angle, 1e-5f);
    }

    // A rope whose nodes all lie in one place draws every link unturned.
    g_Player.ropeMode = ROPE_ATTACHED;
    g_Player.mode = PLAYER_AIR_ROPE;
    g_Player.nodeCount = 10;
    for (RopeNode& n : g_Rope.nodes) n.x = g_Player.x, n.y = g_Player.y;
    g_Rope.anchorX = g_Player.x, g_Rope.anchorY = g_Player.y;
    Draw([] {
        DrawRope();
        DrawRopeHook();
    });
    int links = 0;
    for (const hl::Record3D& r : hl::Calls3D())
        if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_WORLD) {
            ++links;
            EXPECT_FLOAT_EQ(r.matrix.m[0][0], 1.0f);
            EXPECT_FLOAT_EQ(r.matrix.m[0][1], 0.0f);
        }
    EXPECT_EQ(links, 9);  // eight links and the hook
}

TEST_F(DrawTest, ReplayLineOnlyDuringAPlayback) {
    for (int replay = 0; replay <= 1; ++replay) {
        g_ReplayFlag = replay;
        Draw(DrawHud);
        EXPECT_EQ(DrawnTexts().size(), static_cast<std::size_t>(replay));
    }
}

// Without the Mincho font the font is never made (its creation's result is
// not looked at): a playback draws the rest of its display without the line.
TEST_F(DrawTest, WithoutItsFontAPlaybackDrawsNoReplayLine) {
    g_ReplayFlag = 0;
    Draw(DrawHud);
    const std::size_t sprites = Drawn2D().size();  // the display without the line
    g_ReplayFlag = 1;
    g_pFont->Release();
    g_pFont = nullptr;
    Draw(DrawHud);
    EXPECT_TRUE(DrawnTexts().empty());
    EXPECT_EQ(Drawn2D().size(), sprites);
}

}  // namespace
