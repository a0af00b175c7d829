// tindra's busy play frame through the OpenGL device under SDL's offscreen
// driver (Mesa's software renderer here): the program's own drawing layer on
// its 640 x 480 window with the generated atlases and sky, each frame
// presented and read back (so the renderer has finished it), unpaced. Run it
// in the program's run folder (build/run/tindra), where its data lies; the
// benchmark goes there itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "busy_stage.h"
#include "graphics.h"
#include "platform/core.h"
#include "platform/sdl_backend.h"
#include "program.h"
#include "scenes.h"

namespace {

void PlayFrame() {
    UpdatePlayScene();
    g_SceneFrames += 1;
}

void BM_BusyStageFrameOpenGL(benchmark::State& state) {
    if (chdir(TINDRA_RUN_DIR) != 0) {
        state.SkipWithError("no run folder");
        return;
    }
    plat::Instance* instance = plat::StartProgram(*TindraProgram().resources, 0, nullptr);
    plat::WindowClass cls;
    cls.className = "bench_tindra";
    cls.proc = plat::DefWindowProc;
    plat::RegisterClass(instance, cls);
    g_hWnd = plat::CreateWindow("bench_tindra", "bench_tindra", plat::STYLE_OVERLAPPEDWINDOW, 0, 0, 640, 480, instance);
    if (plat::Failed(InitGraphics(g_hWnd))) {
        ReleaseGraphics();
        state.SkipWithError("no OpenGL device or no atlases");
        return;
    }
    plat::sdl::SetPresentPacing3D(false);
    plat::sdl::CaptureFrames3D(true);
    DefineSprites();
    MakeBusyStage(StartBusyPlayback, PlayFrame);
    int objects = 0;
    for (const StageObject& o : g_Objects) objects += o.type != OBJECT_FREE;
    for (auto _ : state) PlayFrame();
    state.counters["objects"] = objects;
    plat::sdl::CaptureFrames3D(false);
    ReleaseGraphics();
    plat::DestroyWindow(g_hWnd);
    state.SetLabel("stage 21, 100 objects, rope, 60 effects; read back, unpaced");
}
BENCHMARK(BM_BusyStageFrameOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
