// brumbly's renderer on the OpenGL device under SDL's offscreen driver
// (Mesa's software renderer): a frame with a sprite, a turned and scaled
// sprite, a text line and a flushed triangle batch, read back and checked at
// pixels where the result is exact; and full screen, letterboxed, with the
// pointer read in back-buffer pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "assetgen/bmp.h"
#include "bare_window.h"
#include "block_text.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "renderer.h"
#include "sprite_table.h"

namespace {

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << p.r << "," << p.g << "," << p.b; }
bool Near(const Pixel& a, const Pixel& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
constexpr Pixel kClear{0x73, 0x96, 0x34};

class RenderGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = OpenBareWindow("brumbly gl", plat::STYLE_POPUP | plat::STYLE_VISIBLE).window;
        g_pRenderer = new Renderer;
        if (plat::Failed(g_pRenderer->Init(window_, false, 800, 600))) return;
        DefineGameSprites();
        BuildGlyphs();
        plat::sdl::SetPresentPacing3D(false);
        plat::sdl::CaptureFrames3D(true);
        ready_ = true;
    }
    static void TearDownTestSuite() {
        plat::sdl::CaptureFrames3D(false);
        delete g_pRenderer;
        g_pRenderer = nullptr;
        plat::DestroyWindow(window_);
    }
    void SetUp() override { ASSERT_TRUE(ready_) << "no renderer on the OpenGL device"; }
    void EndFrame() {
        ASSERT_GE(g_pRenderer->EndFrame(), 0);
        ASSERT_TRUE(plat::sdl::LastFrame3D(&width_, &height_, &rgba_));
        ASSERT_EQ(width_, 800);
        ASSERT_EQ(height_, 600);
    }
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)) * 4;
        return Pixel{rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    // A texel of sheet 0 as the file holds it.
    static Pixel Texel(int x, int y) {
        static const auto sheet = assetgen::ReadBmp24("data/tex2.bmp");
        const assetgen::Rgb c = sheet->Get(x, y);
        return Pixel{c.r, c.g, c.b};
    }

    static inline plat::Window* window_ = nullptr;
    static inline bool ready_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

TEST_F(RenderGlTest, SpritesTextAndBatch) {
    Renderer& r = *g_pRenderer;
    ASSERT_GE(r.BeginFrame(), 0);
    // The breakable block (32 x 32 at (80, 96) of sheet 0, centre at its
    // corner) texel for texel at (100, 100).
    r.DrawSprite(100, 100, 100, 0.0f);
    // The pointer (centre (16, 16)): its keyed corners show the clear colour.
    r.DrawSprite(10, 300, 100, 0.0f);
    // The block doubled in x, then turned a quarter: it covers x 368..399, y 300..363.
    r.DrawSpriteEx(100, 400, 300, 1.5707963f, 2.0f, 1.0f, 255, 255, 255, 255);
    // One triangle of the batch, clockwise on the screen.
    r.ClearVertices();
    r.AddVertex(500, 400, 0, 0xFF2040C0);
    r.AddVertex(600, 400, 0, 0xFF2040C0);
    r.AddVertex(500, 500, 0, 0xFF2040C0);
    r.FlushTriangles();
    // Block letters and the text line.
    DrawBlockText("E", 600, 100, 4, 0, 0xFFFFFF00);
    r.DrawTextLine(20, 560, "BRUMBLY");
    EndFrame();

    for (const auto& p : {std::pair{0, 0}, std::pair{10, 10}, std::pair{31, 31}, std::pair{17, 5}})
        EXPECT_EQ(At(100 + p.first, 100 + p.second), Texel(80 + p.first, 96 + p.second)) << p.first << "," << p.second;
    EXPECT_EQ(At(99, 99), kClear);
    EXPECT_EQ(At(132, 132), kClear);

    EXPECT_EQ(At(300 - 16, 100 - 16), kClear);
    EXPECT_EQ(At(300, 100), Texel(160 + 16, 32 + 16));

    EXPECT_NE(At(384, 332), kClear);
    EXPECT_NE(At(369, 301), kClear);
    EXPECT_EQ(At(365, 330), kClear);
    EXPECT_EQ(At(402, 330), kClear);
    EXPECT_EQ(At(384, 366), kClear);

    EXPECT_EQ(At(510, 410), (Pixel{0x20, 0x40, 0xC0}));
    EXPECT_EQ(At(590, 490), kClear);

    // 'E' at size 4: its top bar fills x 600..627, y 100..103.
    EXPECT_EQ(At(610, 101), (Pixel{0xFF, 0xFF, 0x00}));
    EXPECT_EQ(At(610, 106), kClear);

    int lit = 0;
    for (int y = 560; y < 580; ++y)
        for (int x = 20; x < 120; ++x) lit += Near(At(x, y), Pixel{255, 255, 255}, 60) ? 1 : 0;
    EXPECT_GT(lit, 20);
}

TEST_F(RenderGlTest, BlendedBatchOverTheClearColour) {
    Renderer& r = *g_pRenderer;
    ASSERT_GE(r.BeginFrame(), 0);
    r.ClearVertices();
    r.AddVertex(100, 100, 0, 0x80FF0000);
    r.AddVertex(200, 100, 0, 0x80FF0000);
    r.AddVertex(100, 200, 0, 0x80FF0000);
    r.FlushPrimitives(plat::D3DPT_TRIANGLELIST, 1);
    EndFrame();
    // Half red over the clear colour.
    EXPECT_TRUE(Near(At(110, 110), Pixel{(255 + 0x73) / 2, 0x96 / 2, 0x34 / 2}, 2)) << At(110, 110);
}

}  // namespace

namespace {

// Full screen: the renderer asks for an 800 x 600 back buffer not in a
// window; the window covers the desktop and shows it scaled with its aspect
// kept, and the pointer reads in back-buffer pixels, inside the picture.
TEST(BrumblyFullScreen, LetterboxAndPointer) {
    plat::Window* window =
        OpenBareWindow("brumbly full screen", plat::STYLE_POPUP, plat::USE_DEFAULT, plat::USE_DEFAULT).window;
    g_pRenderer = new Renderer;
    ASSERT_GE(g_pRenderer->Init(window, false, 800, 600), 0);
    plat::ShowWindow(window, plat::SHOW_DEFAULT);
    EXPECT_EQ(g_pRenderer->m_PresentParams.BackBufferWidth, 800u);
    EXPECT_EQ(g_pRenderer->m_PresentParams.BackBufferHeight, 600u);

    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_Rect desktop{};
    SDL_GetDisplayBounds(0, &desktop);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    EXPECT_EQ(w, desktop.w);
    EXPECT_EQ(h, desktop.h);

    // The picture's place on the desktop: scaled to fit, centred.
    const double scale = std::min(w / 800.0, h / 600.0);
    const int left = static_cast<int>((w - 800 * scale) / 2), top = static_cast<int>((h - 600 * scale) / 2);
    const struct {
        int windowX, windowY;
        int x, y;
    } cases[] = {
        {left + static_cast<int>(400 * scale), top + static_cast<int>(300 * scale), 400, 300},
        {left, top, 0, 0},
        {w - 1, h - 1, 799, 599},  // the far corner, on a bar when there is one
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SDL_WarpMouseInWindow(sdlWindow, c.windowX, c.windowY);
        SDL_PumpEvents();
        std::int32_t x = -1, y = -1;
        ASSERT_TRUE(plat::GetCursorPos(window, &x, &y));
        EXPECT_NEAR(x, c.x, 1) << c.windowX << "," << c.windowY;
        EXPECT_NEAR(y, c.y, 1) << c.windowX << "," << c.windowY;
    }
    delete g_pRenderer;
    g_pRenderer = nullptr;
    plat::DestroyWindow(window);
}

}  // namespace
