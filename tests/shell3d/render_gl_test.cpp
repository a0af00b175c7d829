// The OpenGL device under SDL's offscreen driver (Mesa's software renderer):
// a glyph, a cube and two single triangles drawn through the shell's models
// with velmora's camera, read back and checked at known pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "models.h"
#include "platform/core.h"
#include "platform/sdl_backend.h"
#include "shell3d.h"

namespace {

// The channels are ints, not bytes, so that a failed check prints them as numbers instead of
// characters. Alpha is left out of the comparison.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
// GoogleTest finds this beside Pixel and uses it to show both colours when a probe fails.
std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << p.r << "," << p.g << "," << p.b; }

// Board units to pixels for the camera at z -8.5 (55 degrees, 4:3) on 640 x 480, at z near 0.
constexpr float kPixelsPerUnit = 54.24f;
// Board x 0 is column 320. For example, x 2.0 gives 320 + 108.48, cut to column 428.
int PixelX(float x) { return static_cast<int>(320.0f + x * kPixelsPerUnit); }
// Rows count downwards, so y is subtracted: y 2.75 gives 240 - 149.16, cut to row 90.
int PixelY(float y) { return static_cast<int>(240.0f - y * kPixelsPerUnit); }

// Scales first and then moves, so the offset stays in board units: with scale 3 and x -3, a model
// point at 0.65 lands at 1.95 - 3 = -1.05. Depth is not scaled.
void SetWorld(float scale, float x, float y, float z) {
    plat::D3DXMATRIX s, t, w;
    plat::D3DXMatrixScaling(&s, scale, scale, 1.0f);
    plat::D3DXMatrixTranslation(&t, x, y, z);
    plat::D3DXMatrixMultiply(&w, &s, &t);
    g_pd3dDevice->SetTransform(plat::D3DTS_WORLD, &w);
}

TEST(RenderGl, GlyphCubeAndCulling) {
    static const plat::ProgramResources resources{};
    plat::Instance* instance = plat::StartProgram(resources, 0, nullptr);
    plat::WindowClass cls;
    cls.className = "render3d";
    cls.proc = plat::DefWindowProc;
    ASSERT_TRUE(plat::RegisterClass(instance, cls));
    plat::Window* window =
        plat::CreateWindow("render3d", "render3d", plat::STYLE_OVERLAPPEDWINDOW, 0, 0, 640, 480, instance);
    ASSERT_NE(window, nullptr);
    ResetShellGlobals();
    g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    ASSERT_NE(g_pD3D, nullptr);
    ASSERT_EQ(g_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, window, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &g_d3dpp,
                                   &g_pd3dDevice),
              plat::S_OK);
    // The pixel helpers and the index in at_ are written for 640 x 480, so another size would make
    // every probe read the wrong place.
    ASSERT_EQ(g_d3dpp.BackBufferWidth, 640u);
    ASSERT_EQ(g_d3dpp.BackBufferHeight, 480u);
    SetRenderStates();
    plat::D3DXMATRIX view, projection;
    const plat::D3DXVECTOR3 eye(0, 0, -8.5f), at(0, 0, 0), up(0, 1, 0);
    plat::D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // 0.9599311 is 55 degrees in radians. Half the view's height at distance 8.5 is 8.5 * tan(27.5
    // degrees) = 4.425 units, and 240 / 4.425 gives kPixelsPerUnit; a change to the eye or the
    // angle must change that constant too.
    plat::D3DXMatrixPerspectiveFovLH(&projection, 0.9599311f, 4.0f / 3.0f, 0.01f, 100.0f);
    g_pd3dDevice->SetTransform(plat::D3DTS_VIEW, &view);
    g_pd3dDevice->SetTransform(plat::D3DTS_PROJECTION, &projection);

    GlyphModel glyph;
    ASSERT_EQ(glyph.Create(7, 7, 1, 1, 0.1f), plat::S_OK);
    for (int row = 0; row < 7; ++row) glyph.SetRow(0, row, "xxxxxxx");
    ASSERT_EQ(glyph.Build(), plat::S_OK);
    VoxelModel cube;
    ASSERT_EQ(cube.Create(1, 1, 1, 6, 1.0f), plat::S_OK);
    cube.SetRow(0, 0, "x");
    ASSERT_EQ(cube.Build(), plat::S_OK);
    // One triangle clockwise on screen (drawn), the same counter-clockwise (culled).
    const ModelVertex clockwise[3] = {
        {0, 3, 0, 0, 0, -1, 0xffff0000}, {1, 3, 0, 0, 0, -1, 0xffff0000}, {0, 2, 0, 0, 0, -1, 0xffff0000}};
    // Swapping the last two corners reverses the winding and keeps the shape.
    const ModelVertex counter[3] = {clockwise[0], clockwise[2], clockwise[1]};

    plat::sdl::CaptureFrames3D(true);
    g_pd3dDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER | plat::D3DCLEAR_STENCIL, 0x00000080,
                        1.0f, 0);
    g_pd3dDevice->BeginScene();
    SetWorld(3.0f, -3.0f, -1.0f, 0.0f);  // faces x -3.15 .. -1.05, shadow down to -3.3
    glyph.Draw(0);
    SetWorld(1.0f, 2.0f, 0.0f, 0.0f);  // x 1.5 .. 2.5, y -0.5 .. 0.5, z -0.5 .. 0.5
    cube.Draw();
    SetWorld(1.0f, 0.0f, 0.0f, 0.0f);
    // DrawPrimitiveUP takes its vertices straight from the arrays, so the format set here and the
    // stride passed must both match ModelVertex.
    g_pd3dDevice->SetFVF(MODEL_VERTEX_FVF);
    g_pd3dDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLELIST, 1, clockwise, sizeof(ModelVertex));
    // Three units left, the probe at -2.75 meets the same spot of the triangle as 0.25 does in the
    // clockwise one, so it would read red if culling failed.
    SetWorld(1.0f, -3.0f, 0.0f, 0.0f);
    g_pd3dDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLELIST, 1, counter, sizeof(ModelVertex));
    g_pd3dDevice->EndScene();
    ASSERT_EQ(g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr), plat::S_OK);

    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(plat::sdl::LastFrame3D(&w, &h, &rgba));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // Four bytes a pixel, rows from the top: board (0, 0) is pixel (320, 240), at byte (240 * 640
    // + 320) * 4 = 615680.
    auto at_ = [&](float x, float y) {
        const std::size_t i = (static_cast<std::size_t>(PixelY(y)) * 640 + static_cast<std::size_t>(PixelX(x))) * 4;
        return Pixel{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    const Pixel background{0, 0, 0x80}, amber{0xff, 0xc0, 0x40}, black{0, 0, 0}, yellow{0xff, 0xff, 0}, red{0xff, 0, 0};
    struct Probe {
        const char* what;
        float x, y;
        Pixel expected;
    };
    // Probes keep clear of edges. The cube's front is at z -0.5, only 8 units from the eye, so it
    // is drawn at about 57.6 pixels a unit: its right edge falls near column 464, and the probe at
    // 2.8 reads column 471.
    const Probe probes[] = {
        {"corner", -5.5f, 4.0f, background},
        {"glyph face", -2.1f, -0.1f, amber},
        {"glyph shadow", -3.225f, -1.225f, black},
        {"glyph shadow below", -2.0f, -1.225f, black},
        {"beside the shadow", -3.225f, 0.9f, background},
        {"cube front", 2.0f, 0.0f, yellow},
        {"right of cube", 2.8f, 0.0f, background},
        {"clockwise triangle", 0.25f, 2.75f, red},
        {"counter-clockwise triangle", -2.75f, 2.75f, background},
    };
    // EXPECT rather than ASSERT, so one wrong pixel neither hides the other probes nor skips the
    // releases below.
    for (const Probe& p : probes) EXPECT_EQ(at_(p.x, p.y), p.expected) << p.what;

    plat::sdl::CaptureFrames3D(false);
    // The device goes before the Direct3D object that made it, and both before the window they
    // draw to.
    g_pd3dDevice->Release();
    g_pD3D->Release();
    ResetShellGlobals();
    plat::DestroyWindow(window);
}

}  // namespace
