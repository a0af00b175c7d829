// The fixed-function pipeline on the OpenGL device: fog by each pixel's depth,
// the depth test, screen-pixel vertices on the pixels the device's rule gives,
// a keyed texture by point sampling, alpha test and alpha blending, frames
// larger than the vertex stream and single draws of thousands of primitives.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "gl_fixture.h"

namespace {

using PipelineGl = GlDeviceTest;

struct ScreenVertex {
    float x, y, z, rhw;
    plat::D3DCOLOR colour;
};
struct TexturedScreenVertex {
    float x, y, z, rhw;
    plat::D3DCOLOR colour;
    float u, v;
};
struct WorldVertex {
    float x, y, z;
    plat::D3DCOLOR colour;
};
constexpr std::uint32_t kScreenFvf = plat::D3DFVF_XYZRHW | plat::D3DFVF_DIFFUSE;
constexpr std::uint32_t kTexturedFvf = plat::D3DFVF_XYZRHW | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX1;

void Quad(plat::Device* d, float x0, float y0, float x1, float y1, plat::D3DCOLOR c, float z = 0) {
    const ScreenVertex v[4] = {{x0, y0, z, 1, c}, {x1, y0, z, 1, c}, {x1, y1, z, 1, c}, {x0, y1, z, 1, c}};
    d->SetFVF(kScreenFvf);
    d->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex));
}

// A floor one unit below the eye from depth 2 to 50, fogged from 5 to 15: the
// fog of each row follows that row's own depth.
TEST_F(PipelineGl, LinearFogFollowsTheDepthOfEachPixel) {
    plat::D3DXMATRIX projection;
    plat::D3DXMatrixPerspectiveFovLH(&projection, 1.5707964f, 4.0f / 3.0f, 1.0f, 100.0f);
    device_->SetTransform(plat::D3DTS_PROJECTION, &projection);
    device_->SetRenderState(plat::D3DRS_LIGHTING, 0);
    device_->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
    device_->SetRenderState(plat::D3DRS_FOGENABLE, 1);
    device_->SetRenderState(plat::D3DRS_FOGTABLEMODE, plat::D3DFOG_LINEAR);
    device_->SetRenderState(plat::D3DRS_FOGSTART, plat::FloatToState(5.0f));
    device_->SetRenderState(plat::D3DRS_FOGEND, plat::FloatToState(15.0f));
    device_->SetRenderState(plat::D3DRS_FOGCOLOR, 0xFFFFFFFF);
    const plat::D3DCOLOR black = 0xFF000000;
    const WorldVertex floor[4] = {{-40, -1, 2, black}, {40, -1, 2, black}, {40, -1, 50, black}, {-40, -1, 50, black}};
    BeginFrame(0xFF0000FF);
    device_->SetFVF(plat::D3DFVF_XYZ | plat::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, floor, sizeof(WorldVertex));
    EndFrame();
    // Row r shows the floor at depth 1 / ((r + 0.5) / 240 - 1).
    for (int row : {245, 256, 264, 280, 300}) {
        const double depth = 1.0 / ((row + 0.5) / 240.0 - 1.0);
        const double f = std::clamp((15.0 - depth) / 10.0, 0.0, 1.0);
        const int grey = static_cast<int>(std::lround(255.0 * (1.0 - f)));
        EXPECT_TRUE(Near(At(320, row), Rgb{grey, grey, grey}, 2))
            << "row " << row << " depth " << depth << ": " << At(320, row) << " for " << grey;
    }
}

// The device's depth buffer decides, not the order of drawing: a nearer quad
// drawn first stays in front of a farther one drawn over it.
TEST_F(PipelineGl, TheNearerPictureStaysInFrontWhateverTheOrder) {
    BeginFrame(0xFF000000);
    Quad(device_, 100, 100, 200, 200, 0xFFFF0000, 0.25f);
    Quad(device_, 150, 150, 250, 250, 0xFF00FF00, 0.75f);
    EndFrame();
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    EXPECT_EQ(At(175, 175), red);
    EXPECT_EQ(At(120, 120), red);
    EXPECT_EQ(At(225, 225), green);
}

TEST_F(PipelineGl, ScreenPixelsCoverWhatTheirWholeNumberCornersSay) {
    BeginFrame(0xFF000000);
    Quad(device_, 10, 10, 20, 15, 0xFFFF0000);
    // A line from (30, 40) to (40, 40) lights 30..39: its last pixel stays dark.
    const ScreenVertex line[2] = {{30, 40, 0, 1, 0xFF00FF00}, {40, 40, 0, 1, 0xFF00FF00}};
    device_->SetFVF(kScreenFvf);
    device_->DrawPrimitiveUP(plat::D3DPT_LINELIST, 1, line, sizeof(ScreenVertex));
    EndFrame();
    const Rgb red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
    EXPECT_EQ(At(10, 10), red);
    EXPECT_EQ(At(19, 14), red);
    EXPECT_EQ(At(9, 10), black);
    EXPECT_EQ(At(20, 10), black);
    EXPECT_EQ(At(10, 9), black);
    EXPECT_EQ(At(10, 15), black);
    EXPECT_EQ(At(30, 40), green);
    EXPECT_EQ(At(39, 40), green);
    EXPECT_EQ(At(40, 40), black);
    EXPECT_EQ(At(35, 39), black);
    EXPECT_EQ(At(35, 41), black);
}

TEST_F(PipelineGl, KeyedTextureByPointSamplingWithAlphaTestAndBlending) {
    // Texels: red, keyed (transparent), half-transparent blue, quarter-transparent white.
    plat::Texture* texture = MakeTexture(2, 2, {0xFFFF0000, 0x00000000, 0x800000FF, 0x40FFFFFF});
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
    device_->SetTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_DIFFUSE);
    device_->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    device_->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    device_->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATER);
    device_->SetRenderState(plat::D3DRS_ALPHAREF, 0x50);  // drops the quarter-transparent white
    // The 2x2 texture over 8x8 pixels: each texel covers a 4x4 block.
    const float x0 = 100, y0 = 100, x1 = 108, y1 = 108;
    const TexturedScreenVertex v[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0, 0},
                                       {x1, y0, 0, 1, 0xFFFFFFFF, 1, 0},
                                       {x1, y1, 0, 1, 0xFFFFFFFF, 1, 1},
                                       {x0, y1, 0, 1, 0xFFFFFFFF, 0, 1}};
    BeginFrame(0xFF00FF00);
    device_->SetFVF(kTexturedFvf);
    device_->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, v, sizeof(TexturedScreenVertex));
    EndFrame();
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int texel = (y / 4) * 2 + x / 4;
            const Rgb got = At(100 + x, 100 + y);
            const Rgb expected = texel == 0 ? red : texel == 2 ? Rgb{0, 127, 128} : green;
            EXPECT_TRUE(Near(got, expected, 1)) << x << "," << y << ": " << got << " for " << expected;
        }
    }
    device_->SetTexture(0, nullptr);
    texture->Release();
}

// Eight strips in eight batches of about 0.7 MB of vertices each (a quad and
// thousands of empty triangles), frame after frame: the vertex stream goes
// round several times a frame and in the middle of batches, and every strip
// still shows.
TEST_F(PipelineGl, FramesLargerThanTheStreamDrawEveryBatch) {
    constexpr int kStrips = 8, kWidth = 80, kTriangles = 6000;
    std::vector<ScreenVertex> v(static_cast<std::size_t>(kTriangles) * 3);
    const auto colourOf = [](int strip) {
        return 0xFF000000u | (strip & 1 ? 0xFF0000u : 0x3F0000u) | (strip & 2 ? 0xFF00u : 0x3F00u) |
               (strip & 4 ? 0xFFu : 0x3Fu);
    };
    for (int frame = 0; frame < 5; ++frame) {
        BeginFrame(0xFF000000);
        device_->SetFVF(kScreenFvf);
        for (int strip = 0; strip < kStrips; ++strip) {
            const float x0 = static_cast<float>(strip * kWidth), x1 = x0 + kWidth;
            const plat::D3DCOLOR c = colourOf(strip);
            std::fill(v.begin(), v.end(), ScreenVertex{x0, 0, 0, 1, c});
            const ScreenVertex quad[6] = {{x0, 0, 0, 1, c}, {x1, 0, 0, 1, c},   {x1, 480, 0, 1, c},
                                          {x0, 0, 0, 1, c}, {x1, 480, 0, 1, c}, {x0, 480, 0, 1, c}};
            std::copy(std::begin(quad), std::end(quad), v.begin() + 3 * (strip * 700));
            // A different state each strip ends the batch.
            device_->SetRenderState(plat::D3DRS_ZWRITEENABLE, strip & 1);
            device_->DrawPrimitiveUP(plat::D3DPT_TRIANGLELIST, kTriangles, v.data(), sizeof(ScreenVertex));
        }
        EndFrame();
        for (int strip = 0; strip < kStrips; ++strip) {
            const plat::D3DCOLOR c = colourOf(strip);
            const Rgb expected{static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                               static_cast<int>(c & 0xFF)};
            EXPECT_EQ(At(strip * kWidth + kWidth / 2, 240), expected) << "frame " << frame << ", strip " << strip;
        }
    }
}

// One draw of over a thousand primitives, each tiny, so that a primitive lost,
// repeated or turned the wrong way on its way to GL leaves a hole: a band as a
// strip of one-pixel-wide triangles, a disc as a fan, a line strip running
// along a row and back along another.
TEST_F(PipelineGl, LongStripsFansAndLineStripsDrawEveryPrimitive) {
    constexpr plat::D3DCOLOR kColour = 0xFFFFFF00;
    constexpr float kPi = 3.14159265f;
    struct Case {
        const char* name;
        plat::D3DPRIMITIVETYPE type;
        std::uint32_t primitives;
        std::function<std::array<float, 2>(int)> corner;  // x, y of vertex i
        std::vector<std::pair<int, int>> lit, dark;
    };
    const Case cases[] = {
        {"strip",
         plat::D3DPT_TRIANGLESTRIP,
         1200,
         [](int i) {
             return std::array{20.0f + static_cast<float>(i / 2), i % 2 == 0 ? 300.0f : 100.0f};
         },
         {{20, 100}, {170, 200}, {330, 299}, {480, 150}, {619, 299}},
         {{19, 200}, {620, 200}, {300, 99}, {300, 300}}},
        {"fan",
         plat::D3DPT_TRIANGLEFAN,
         1200,
         [=](int i) {
             if (i == 0) return std::array{320.0f, 240.0f};
             const float a = 2.0f * kPi * static_cast<float>(i - 1) / 1200.0f;
             return std::array{320 + 200 * std::cos(a), 240 + 200 * std::sin(a)};
         },
         {{500, 240}, {320, 420}, {140, 240}, {320, 60}, {450, 370}, {190, 110}},
         {{540, 240}, {320, 460}, {100, 240}, {320, 20}}},
        {"line strip",
         plat::D3DPT_LINESTRIP,
         1201,
         [](int i) {
             return i <= 600 ? std::array{20.0f + static_cast<float>(i), 300.0f}
                             : std::array{620.0f - static_cast<float>(i - 601), 310.0f};
         },
         {{20, 300}, {319, 300}, {619, 300}, {500, 310}, {300, 310}, {100, 310}},
         {{19, 300}, {621, 305}, {300, 305}, {300, 311}}},
    };
    for (const Case& c : cases) {
        std::vector<ScreenVertex> v;
        const std::uint32_t count = c.type == plat::D3DPT_LINESTRIP ? c.primitives + 1 : c.primitives + 2;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto [x, y] = c.corner(static_cast<int>(i));
            v.push_back(ScreenVertex{x, y, 0, 1, kColour});
        }
        BeginFrame(0xFF000000);
        device_->SetFVF(kScreenFvf);
        device_->DrawPrimitiveUP(c.type, c.primitives, v.data(), sizeof(ScreenVertex));
        EndFrame();
        for (auto [x, y] : c.lit) EXPECT_EQ(At(x, y), (Rgb{255, 255, 0})) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_EQ(At(x, y), (Rgb{0, 0, 0})) << c.name << " at " << x << "," << y;
    }
}

}  // namespace
