// brumbly's renderer on the recording device: a frame of 500 sprites and a
// full 20,000-vertex batch, with every call recorded and with recording off
// (the cost of the renderer and the device's bookkeeping alone).
#include <benchmark/benchmark.h>

#include "bare_window.h"
#include "bench_frame.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"

namespace {

struct HeadlessRenderer {
    HeadlessRenderer() {
        plat::headless::Reset();
        bench_brumbly::EnterProgramFolder();
        g_pRenderer = new Renderer;
        ok = plat::Succeeded(g_pRenderer->Init(OpenBareWindow("bench brumbly").window, false, 800, 600));
        bench_brumbly::DefineSprites();
    }
    ~HeadlessRenderer() {
        delete g_pRenderer;
        g_pRenderer = nullptr;
        plat::headless::RecordCalls3D(true);
    }
    bool ok = false;
};

void Frame(benchmark::State& state, bool record) {
    HeadlessRenderer renderer;
    if (!renderer.ok) {
        state.SkipWithError("no renderer");
        return;
    }
    plat::headless::RecordCalls3D(record);
    int frame = 0;
    for (auto _ : state) {
        plat::headless::ClearCalls3D();
        bench_brumbly::DrawFrame(frame++);
    }
    state.SetLabel("500 sprites in their own Begin/End + 20,000 vertices");
}

void BM_FrameRecorded(benchmark::State& state) { Frame(state, true); }
void BM_FrameNotRecorded(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_FrameRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNotRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
