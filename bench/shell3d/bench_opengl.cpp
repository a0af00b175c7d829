// A screen of 3D text and 200 cubes through the OpenGL device under SDL's
// offscreen driver (Mesa's software renderer here), whole frames read back (so
// the renderer has finished them), unpaced; beside it the same vertices and
// camera drawn by a plain OpenGL program (the peer). Then a frame as a
// side-view stage draws it: 1,500 textured quads, each its own draw with its
// own world matrix, and 300 screen sprites, next to the same quads drawn by
// the peer from one buffer. Each runs in a process of its own (run_alone.cpp).
// Besides the wall-clock time per frame, the processor time is that of all
// the process's threads (the driver draws on several) and "faults" counts the
// process's minor page faults per frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench_scene.h"
#include "peer_gl.h"
#include "platform/core.h"
#include "platform/sdl_backend.h"
#include "platform/video3d_sprite.h"

namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Counts the process's minor page faults from its making to Report: memory
// given back to the kernel and touched again shows here, whatever the load.
class FaultCounter {
public:
    void Report(benchmark::State& state) const {
        state.counters["faults"] =
            benchmark::Counter(static_cast<double>(MinorFaults() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    long start_ = MinorFaults();
};

struct GlDevice {
    GlDevice() {
        static const plat::ProgramResources resources{};
        plat::Instance* instance = plat::StartProgram(resources, 0, nullptr);
        plat::WindowClass cls;
        cls.className = "bench3d";
        cls.proc = plat::DefWindowProc;
        plat::RegisterClass(instance, cls);
        window = plat::CreateWindow("bench3d", "bench3d", plat::STYLE_OVERLAPPEDWINDOW, 0, 0, 640, 480, instance);
        ResetShellGlobals();
        g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        g_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, window, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &g_d3dpp,
                             &g_pd3dDevice);
        SetRenderStates();
        bench3d::SetCamera();
        plat::sdl::SetPresentPacing3D(false);
    }
    ~GlDevice() {
        plat::sdl::CaptureFrames3D(false);
        g_pd3dDevice->Release();
        g_pD3D->Release();
        ResetShellGlobals();
        plat::DestroyWindow(window);
    }
    plat::Window* window = nullptr;
};

// The device and the font and cube that the frame of text and cubes draws;
// not ready when there is no OpenGL device.
struct TextAndCubes {
    GlDevice device;
    GlyphModel font;
    VoxelModel cube;
    bool ready = false;
    TextAndCubes() {
        if (g_pd3dDevice == nullptr) return;
        bench3d::BuildFont(&font);
        bench3d::BuildCube(&cube);
        ready = true;
    }
};

void BM_FrameOpenGL(benchmark::State& state) {
    TextAndCubes scene;
    if (!scene.ready) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // With capture on, each present reads the frame back and so waits for it.
    plat::sdl::CaptureFrames3D(true);
    int frame = 0;
    const FaultCounter faults;
    for (auto _ : state) benchmark::DoNotOptimize(bench3d::DrawFrame(&scene.font, &scene.cube, frame++));
    faults.Report(state);
    state.SetLabel("640x480, 120 glyphs + 200 cubes, read back, unpaced");
}
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The same frame from the plain OpenGL peer: each draw's matrix and vertices,
// one GL draw each. The models are built without a device (their vertices
// are made on the CPU before they would go to one), so this process holds
// no device of the project.
void BM_FramePeer(benchmark::State& state) {
    ResetShellGlobals();
    GlyphModel font;
    VoxelModel cube;
    bench3d::BuildFont(&font);
    bench3d::BuildCube(&cube);
    peer::GlPeer gl;
    if (!gl.Ready()) {
        state.SkipWithError("no OpenGL peer");
        return;
    }
    plat::D3DXMATRIX view, projection, viewProjection;
    bench3d::Camera(&view, &projection);
    plat::D3DXMatrixMultiply(&viewProjection, &view, &projection);
    const auto* glyphs = reinterpret_cast<const peer::ColourVertex*>(font.vertices);
    const auto* cubes = reinterpret_cast<const peer::ColourVertex*>(cube.vertices);
    std::vector<peer::Draw> draws;
    int frame = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        draws.clear();
        bench3d::ForEachDraw(frame++, [&](int g, const plat::D3DXMATRIX& world) {
            if (g >= 0)
                draws.push_back({glyphs + font.firstVertex[g], 3 * font.triangleCount[g], world});
            else
                draws.push_back({cubes, cube.vertexCount, world});
        });
        gl.DrawFrame(draws, viewProjection);
    }
    faults.Report(state);
    state.SetLabel("the same frame, plain GL: one stream buffer, minimal shader");
}
BENCHMARK(BM_FramePeer)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// ---------------------------------------------------------------- a side-view stage's frame
constexpr int kQuads = 1500, kSprites = 300, kAtlas = 512;

struct QuadVertex {
    float x, y, z;
    plat::D3DCOLOR colour;
    float u, v;
};
constexpr std::uint32_t kQuadFvf = plat::D3DFVF_XYZ | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX1;

std::vector<std::uint32_t> AtlasTexels() {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(kAtlas) * kAtlas);
    std::uint32_t seed = 1;
    for (auto& t : texels) {
        seed = seed * 214013u + 2531011u;
        t = (seed >> 16) % 7 == 0 ? 0x00000000u : 0xFF000000u | (seed & 0x00FFFFFFu);
    }
    return texels;
}

// Quad q: a 32x48 cell of the atlas, turned and placed on a grid around the origin.
void QuadWorld(int q, int frame, plat::D3DXMATRIX* world) {
    plat::D3DXMATRIX r, s, t;
    plat::D3DXMatrixRotationZ(&r, 0.01f * static_cast<float>((q + frame) % 64));
    plat::D3DXMatrixScaling(&s, 1.0f, 1.0f, 1.0f);
    plat::D3DXMatrixTranslation(&t, -480.0f + 20.0f * static_cast<float>(q % 50),
                                -300.0f + 20.0f * static_cast<float>(q / 50), static_cast<float>(q % 3));
    plat::D3DXMatrixMultiply(world, &r, &s);
    plat::D3DXMatrixMultiply(world, world, &t);
}

void QuadCorners(int q, QuadVertex out[4]) {
    const float u0 = static_cast<float>(32 * (q % 16)) / kAtlas, v0 = static_cast<float>(48 * (q % 10)) / kAtlas;
    const float u1 = u0 + 32.0f / kAtlas, v1 = v0 + 48.0f / kAtlas;
    out[0] = {-16, -16, 0, 0xFFFFFFFF, u0, v1};
    out[1] = {-16, 32, 0, 0xFFFFFFFF, u0, v0};
    out[2] = {16, 32, 0, 0xFFFFFFFF, u1, v0};
    out[3] = {16, -16, 0, 0xFFFFFFFF, u1, v1};
}

void StageCamera(plat::D3DXMATRIX* view, plat::D3DXMATRIX* projection) {
    const plat::D3DXVECTOR3 eye(0, 0, -800), at(0, 0, 0), up(0, 1, 0);
    plat::D3DXMatrixLookAtLH(view, &eye, &at, &up);
    plat::D3DXMatrixPerspectiveFovLH(projection, 0.7853982f, 4.0f / 3.0f, 1.0f, 10000.0f);
}

void BM_StageFrameOpenGL(benchmark::State& state) {
    GlDevice device;
    if (g_pd3dDevice == nullptr) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    plat::Device* d = g_pd3dDevice;
    auto* atlas = new plat::Texture(kAtlas, kAtlas);
    const std::vector<std::uint32_t> texels = AtlasTexels();
    std::copy(texels.begin(), texels.end(), atlas->Texels());
    atlas->MarkChanged();
    plat::Sprite* sprite = nullptr;
    plat::D3DXCreateSprite(d, &sprite);
    plat::D3DXMATRIX view, projection;
    StageCamera(&view, &projection);
    d->SetTransform(plat::D3DTS_VIEW, &view);
    d->SetTransform(plat::D3DTS_PROJECTION, &projection);
    // A stage's states: depth, blending, linear filtering, no lighting (as the peer draws).
    d->SetRenderState(plat::D3DRS_LIGHTING, 0);
    d->SetRenderState(plat::D3DRS_ZENABLE, plat::D3DZB_TRUE);
    d->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
    d->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    d->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    d->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    d->SetSamplerState(0, plat::D3DSAMP_MINFILTER, plat::D3DTEXF_LINEAR);
    d->SetSamplerState(0, plat::D3DSAMP_MAGFILTER, plat::D3DTEXF_LINEAR);
    plat::sdl::CaptureFrames3D(true);
    QuadVertex corners[kQuads][4];
    for (int q = 0; q < kQuads; ++q) QuadCorners(q, corners[q]);
    int frame = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        d->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        d->BeginScene();
        d->SetFVF(kQuadFvf);
        d->SetTexture(0, atlas);
        for (int q = 0; q < kQuads; ++q) {
            plat::D3DXMATRIX world;
            QuadWorld(q, frame, &world);
            d->SetTransform(plat::D3DTS_WORLD, &world);
            d->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, corners[q], sizeof(QuadVertex));
        }
        for (int k = 0; k < kSprites; ++k) {
            const plat::Rect source{32 * (k % 16), 48 * (k % 10), 32 * (k % 16) + 32, 48 * (k % 10) + 48};
            const plat::D3DXVECTOR2 at(static_cast<float>(20 * (k % 30)), static_cast<float>(40 * (k / 30)));
            sprite->Draw(atlas, &source, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF);
        }
        d->EndScene();
        benchmark::DoNotOptimize(d->Present(nullptr, nullptr, nullptr, nullptr));
        ++frame;
    }
    faults.Report(state);
    sprite->Release();
    atlas->Release();
    state.SetLabel("1,500 quads with own world matrix + 300 screen sprites, read back, unpaced");
}
BENCHMARK(BM_StageFrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_StageFramePeer(benchmark::State& state) {
    peer::GlPeer gl;
    if (!gl.Ready()) {
        state.SkipWithError("no OpenGL peer");
        return;
    }
    const std::vector<std::uint32_t> texels = AtlasTexels();
    plat::D3DXMATRIX view, projection, viewProjection;
    StageCamera(&view, &projection);
    plat::D3DXMatrixMultiply(&viewProjection, &view, &projection);
    std::vector<peer::TexturedVertex> world, screen;
    int frame = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        world.clear();
        screen.clear();
        for (int q = 0; q < kQuads; ++q) {
            QuadVertex c[4];
            QuadCorners(q, c);
            plat::D3DXMATRIX m;
            QuadWorld(q, frame, &m);
            peer::TexturedVertex v[4];
            for (int i = 0; i < 4; ++i) {
                plat::D3DXVECTOR3 p(c[i].x, c[i].y, c[i].z), out;
                plat::D3DXVec3TransformCoord(&out, &p, &m);
                v[i] = {out.x, out.y, out.z, c[i].colour, c[i].u, c[i].v};
            }
            world.insert(world.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
        for (int k = 0; k < kSprites; ++k) {
            const float x = static_cast<float>(20 * (k % 30)), y = static_cast<float>(40 * (k / 30));
            const float u0 = static_cast<float>(32 * (k % 16)) / kAtlas,
                        v0 = static_cast<float>(48 * (k % 10)) / kAtlas;
            const float u1 = u0 + 32.0f / kAtlas, v1 = v0 + 48.0f / kAtlas;
            const peer::TexturedVertex a{x, y, 0, 0xFFFFFFFF, u0, v0}, b{x + 32, y, 0, 0xFFFFFFFF, u1, v0},
                c{x + 32, y + 48, 0, 0xFFFFFFFF, u1, v1}, e{x, y + 48, 0, 0xFFFFFFFF, u0, v1};
            screen.insert(screen.end(), {a, b, c, a, c, e});
        }
        gl.DrawTexturedFrame(world, viewProjection, screen, texels.data(), kAtlas);
        ++frame;
    }
    faults.Report(state);
    state.SetLabel("the same quads and sprites, plain GL: two buffers, two draws");
}
BENCHMARK(BM_StageFramePeer)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Presents paced to the display as a game has them: an almost empty frame
// still takes one display refresh.
void BM_EmptyFramePacedOpenGL(benchmark::State& state) {
    GlDevice device;
    if (g_pd3dDevice == nullptr) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    plat::sdl::SetPresentPacing3D(true);
    const FaultCounter faults;
    for (auto _ : state) {
        g_pd3dDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0x00000080, 1.0f, 0);
        g_pd3dDevice->BeginScene();
        g_pd3dDevice->EndScene();
        benchmark::DoNotOptimize(g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr));
    }
    faults.Report(state);
    plat::sdl::SetPresentPacing3D(false);
    state.SetLabel("clear + paced present");
}
BENCHMARK(BM_EmptyFramePacedOpenGL)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace
