// Building the glyph model, and a screen of 3D text and 200 cubes through the
// recording device.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"

namespace {

struct HeadlessDevice {
    HeadlessDevice() {
        plat::headless::Reset();
        ResetShellGlobals();
        g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        g_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &g_d3dpp,
                             &g_pd3dDevice);
        SetRenderStates();
        bench3d::SetCamera();
    }
    // The device is released before the Direct3D object that made it, and the globals are reset
    // last because both releases go through them.
    ~HeadlessDevice() {
        g_pd3dDevice->Release();
        g_pD3D->Release();
        ResetShellGlobals();
    }
};

void BM_BuildGlyphModel(benchmark::State& state) {
    HeadlessDevice device;
    // Recording is off, so the time is that of building the model and not of storing calls.
    plat::headless::RecordCalls3D(false);
    for (auto _ : state) {
        // A new model for each iteration, so its construction and destruction are timed along with
        // the build.
        GlyphModel font;
        bench3d::BuildFont(&font);
        benchmark::DoNotOptimize(font.vertexCount);
    }
}
BENCHMARK(BM_BuildGlyphModel)->Unit(benchmark::kMicrosecond);

void BM_FrameRecordingDevice(benchmark::State& state) {
    HeadlessDevice device;
    GlyphModel font;
    VoxelModel cube;
    bench3d::BuildFont(&font);
    bench3d::BuildCube(&cube);
    const bool record = state.range(0) != 0;
    plat::headless::RecordCalls3D(record);
    int frame = 0;
    for (auto _ : state) {
        // Drops the calls of the frame before, so that with recording on the list holds one frame
        // and does not grow with the iteration count.
        plat::headless::ClearCalls3D();
        benchmark::DoNotOptimize(bench3d::DrawFrame(&font, &cube, frame++));
    }
    state.SetLabel(record ? "every call recorded with its vertices" : "recording off");
}
// Argument 1 runs with recording on, 0 with it off; the difference between the two is the cost of
// recording.
BENCHMARK(BM_FrameRecordingDevice)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
