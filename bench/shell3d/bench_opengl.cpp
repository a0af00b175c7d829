// A screen of 3D text and 200 cubes through the OpenGL device under SDL's
// offscreen driver (Mesa's software renderer here): submission alone, and
// whole frames read back (so the renderer has finished them), unpaced.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "platform/core.h"
#include "platform/sdl_backend.h"

namespace {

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

void BM_FrameOpenGL(benchmark::State& state) {
    GlDevice device;
    if (g_pd3dDevice == nullptr) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    GlyphModel font;
    VoxelModel cube;
    bench3d::BuildFont(&font);
    bench3d::BuildCube(&cube);
    // With capture on, each present reads the frame back and so waits for it.
    plat::sdl::CaptureFrames3D(true);
    int frame = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench3d::DrawFrame(&font, &cube, frame++));
    state.SetLabel("640x480, 120 glyphs + 200 cubes, read back, unpaced");
}
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Presents paced to the display as a game has them: an almost empty frame
// still takes one display refresh.
void BM_EmptyFramePacedOpenGL(benchmark::State& state) {
    GlDevice device;
    if (g_pd3dDevice == nullptr) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    plat::sdl::SetPresentPacing3D(true);
    for (auto _ : state) {
        g_pd3dDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0x00000080, 1.0f, 0);
        g_pd3dDevice->BeginScene();
        g_pd3dDevice->EndScene();
        benchmark::DoNotOptimize(g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr));
    }
    plat::sdl::SetPresentPacing3D(false);
    state.SetLabel("clear + paced present");
}
BENCHMARK(BM_EmptyFramePacedOpenGL)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
