// The game's drawing on the recording device: the wipe's rings and their
// alpha, the spare lives, the blobs near the hero only, the banner's fade,
// and the dial's choice, colours and sound.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "balls.h"
#include "bare_window.h"
#include "block_text.h"
#include "decorations.h"
#include "game_fixture.h"
#include "game_state.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "play.h"
#include "play_data.h"
#include "renderer.h"
#include "round_select.h"
#include "transitions.h"

using plat::headless::Call3D;
using plat::headless::Record3D;
using plat::headless::RecordedDiffuse;
using plat::headless::RecordedPosition;
using plat::headless::RecordedVertexCount;

namespace {

class GameDrawTest : public GameTest {
protected:
    // The game as a fresh start leaves it, in a folder with the program's
    // sheets, and a renderer on the recording device.
    void SetUp() override {
        GameTest::SetUp();
        for (const char* sheet : {"tex1.bmp", "tex2.bmp"})
            std::filesystem::copy_file(previous_ / "data" / sheet, std::filesystem::path("data") / sheet);
        g_pRenderer = new Renderer;
        ASSERT_GE(g_pRenderer->Init(OpenBareWindow("game draw test").window, false, 800, 600), 0);
        BuildGlyphs();
        plat::headless::ClearCalls3D();
    }
    void TearDown() override {
        delete g_pRenderer;
        g_pRenderer = nullptr;
        GameTest::TearDown();
    }
    static std::vector<Record3D> Draws(Call3D kind, plat::D3DPRIMITIVETYPE type = plat::D3DPT_TRIANGLELIST) {
        std::vector<Record3D> out;
        for (const Record3D& r : plat::headless::Calls3D())
            if (r.kind == kind && (kind != Call3D::DrawPrimitive || r.a == static_cast<std::uint32_t>(type)))
                out.push_back(r);
        return out;
    }
    // Sprites told apart by their size in cells, drawn from their top-left corner.
    static void DefineSized(int id, int cellsWide, int cellsHigh) {
        g_pRenderer->DefineSprite(id, 0, 0, cellsWide, cellsHigh, 0.0f, 0.0f, 0);
    }
};

// Ring k shows once the counter passes 6k and is opaque 32 frames later.
TEST_F(GameDrawTest, TheWipesRingsFadeInFromTheEdge) {
    const struct {
        int counter;
        std::vector<std::uint32_t> alphas;  // ring 0 outward first
    } cases[] = {
        {0, {}},
        {1, {8}},
        {32, {255, 208, 160, 112, 64, 16}},
        {64, {255, 255, 255, 255, 255, 255, 224, 176, 128, 80}},
    };
    StartTransition(SCENE_ROUND_SELECT, MSG_NONE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        plat::headless::ClearCalls3D();
        g_TransitionCounter = c.counter;
        TransitionDraw();
        const std::vector<Record3D> draws = Draws(Call3D::DrawPrimitive);
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0].c, 8 * c.alphas.size());
        for (std::size_t k = 0; k < c.alphas.size(); ++k)
            EXPECT_EQ(RecordedDiffuse(draws[0], 24 * k), c.alphas[k] << 24 | 0x7F7B5Bu) << "ring " << k;
    }
}

TEST_F(GameDrawTest, OneLifeIconPerSpareLife) {
    EnterRound(1);
    DefineSized(12, 3, 3);  // 48 px: no other sprite of play has this size
    for (int lives : {-1, 0, 1, 2}) {
        SCOPED_TRACE(lives);
        g_Lives = lives;
        plat::headless::ClearCalls3D();
        PlayDraw();
        std::vector<int> left;
        for (const Record3D& d : Draws(Call3D::DrawPrimitiveUP)) {
            float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
            for (std::size_t i = 0; i < RecordedVertexCount(d); ++i) {
                const plat::D3DXVECTOR3 p = RecordedPosition(d, i);
                l = std::min(l, p.x);
                t = std::min(t, p.y);
                r = std::max(r, p.x);
                b = std::max(b, p.y);
            }
            if (std::lround(r - l) == 48 && std::lround(b - t) == 48 && std::lround(t) == 552)
                left.push_back(static_cast<int>(std::lround(l)));
        }
        std::vector<int> expected;
        for (int j = 0; j < lives; ++j) expected.push_back(48 + 32 * j);
        EXPECT_EQ(left, expected);
    }
}

TEST_F(GameDrawTest, OnlyBlobsWithin600PxOfTheHeroAreDrawn) {
    EnterRound(1);
    for (Decoration& d : g_Decorations) d.state = 0;
    const Vec3 hero = g_Balls[PLAYER_BALL].position;
    const double distances[] = {0, 599.9, 600, 900};
    for (int n = 0; n < 4; ++n) {
        Decoration& d = g_Decorations[n + 1];
        d.state = 1;
        d.centre = hero + Vec3(distances[n] * 0.6, distances[n] * 0.8, 0);
        d.triangleCount = DECORATION_TRIANGLES;
    }
    DrawDecorations();
    EXPECT_EQ(Draws(Call3D::DrawPrimitive, plat::D3DPT_TRIANGLEFAN).size(), 2u);
}

// The banner's timer is its alpha; it runs down by 2 per drawn frame.
TEST_F(GameDrawTest, TheBannerFadesOutInAHundredFrames) {
    EnterRound(1);
    ASSERT_EQ(g_BannerKind, BANNER_ROUND_START);
    ASSERT_EQ(g_BannerTimer, 200);
    int drawn = 0;
    while (g_BannerKind != BANNER_NONE && drawn < 200) {
        PlayDraw();
        ++drawn;
    }
    EXPECT_EQ(drawn, 101);  // 198 .. 0 are shown, the next draw ends it
    EXPECT_EQ(g_BannerTimer, -2);
}

// The number in the window is chosen as the dial is drawn, sounding once per
// change; locked numbers and a locked choice are drawn dark.
TEST_F(GameDrawTest, TheDialChoosesAsItDrawsAndDarkensLockedRounds) {
    g_PlayData[PLAY_DATA_UNLOCKED] = 3;
    DrawDial(0);  // the first draw after start-up shows round 1 anew
    ASSERT_EQ(g_Round, 1);
    EXPECT_EQ(g_DialShownRound, 1);
    const auto colours = [] {
        std::vector<std::uint32_t> out;
        for (const Record3D& d : Draws(Call3D::DrawPrimitive)) out.push_back(RecordedDiffuse(d, 0));
        return out;
    };
    plat::headless::ClearCalls3D();
    DrawDial(0);
    std::vector<std::uint32_t> drawn = colours();
    // The ring, then 23 numbers ("%2i": one glyph for 2..9, two for 10..24), then the chosen one.
    EXPECT_EQ(drawn.front(), 0xFF583B30u);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0xFF9D6841u), 2);  // 2 and 3
    EXPECT_EQ(drawn.back(), 0xFFFFFFFFu);                               // 1, open

    g_DialAngle += 4 * DIAL_STEP;  // as a drag of four numbers' width would turn it
    plat::headless::ClearCalls3D();
    DrawDial(0);
    EXPECT_EQ(g_Round, 21);
    drawn = colours();
    EXPECT_EQ(drawn.back(), 0xFF504821u);  // locked
}

}  // namespace
