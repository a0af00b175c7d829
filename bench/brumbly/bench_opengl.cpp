// brumbly's renderer on the OpenGL device under SDL's offscreen driver
// (Mesa's software renderer here): the frame of 500 sprites, each in its own
// sprite Begin/End, and a full 20,000-vertex batch; submission alone, and
// whole frames read back (so the renderer has finished them), unpaced.
#include <benchmark/benchmark.h>

#include "bare_window.h"
#include "bench_frame.h"
#include "platform/core.h"
#include "platform/sdl_backend.h"

namespace {

struct GlRenderer {
    GlRenderer() {
        bench_brumbly::EnterProgramFolder();
        window = OpenBareWindow("bench brumbly gl", plat::STYLE_POPUP | plat::STYLE_VISIBLE).window;
        g_pRenderer = new Renderer;
        ok = plat::Succeeded(g_pRenderer->Init(window, false, 800, 600));
        bench_brumbly::DefineSprites();
        plat::sdl::SetPresentPacing3D(false);
    }
    ~GlRenderer() {
        plat::sdl::CaptureFrames3D(false);
        delete g_pRenderer;
        g_pRenderer = nullptr;
        plat::DestroyWindow(window);
    }
    plat::Window* window = nullptr;
    bool ok = false;
};

void Frame(benchmark::State& state, bool readBack) {
    GlRenderer renderer;
    if (!renderer.ok) {
        state.SkipWithError("no renderer on the OpenGL device");
        return;
    }
    // With capture on, each present reads the frame back and so waits for it.
    plat::sdl::CaptureFrames3D(readBack);
    int frame = 0;
    for (auto _ : state) bench_brumbly::DrawFrame(frame++);
    state.SetLabel(readBack ? "800x600, 500 sprites + 20,000 vertices, read back, unpaced"
                            : "800x600, 500 sprites + 20,000 vertices, submitted, unpaced");
}

void BM_FrameOpenGL(benchmark::State& state) { Frame(state, true); }
void BM_FrameSubmitOpenGL(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameSubmitOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
