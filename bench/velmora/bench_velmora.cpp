// One frame of play with a long string: the game's logic and its draw calls,
// first into the recording device of the headless backend, then through the
// OpenGL device of the window backend (run under SDL's offscreen driver).
//
// bench_velmora_headless: BM_PlayFrameRecording, BM_PlayFrameNotRecording.
// bench_velmora_gl: BM_PlayFrameOpenGL; each iteration also presents and
// reads the frame back, so the software renderer has finished it. Between
// iterations the benchmark waits out one display period (untimed), so the
// device's own pacing to the display never adds to the measured time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game.h"
#include "platform/core.h"

#if defined(VELMORA_BENCH_HEADLESS)
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#else
#include "platform/sdl_backend.h"
#endif

namespace {

// A serpentine string of up to 400 nodes over rows 2 to 11 in another
// colour, and the arrow running right along row 0, where it never meets it.
void SetUpLongString(int nodes) {
    Game& g = g_Game;
    g.state = STATE_PLAY;
    g.frame = 200;  // past the start banner
    g.colour = 2;
    int laid = 0;
    for (int band = 0; band < 10 && laid < nodes; ++band) {
        const float y = 2.0f + static_cast<float>(band) * 0.95f;
        for (int k = 0; k < 40 && laid < nodes; ++k, ++laid) {
            const float t = 0.5f + static_cast<float>(k) * 0.27f;
            const float x = band % 2 == 0 ? t : 11.5f - (t - 0.5f);
            if (laid > 0) {
                StringSegment& s = g.segments[g.currentSegment];
                s.end = Vec3(x, y, -1.0f);
                UpdateSegmentBox(s);
            }
            g.position = Vec3(x, y, -1.0f);
            AddNodeAndSegment(x, y);
        }
    }
    g.segments[g.currentSegment].state = 0;
    g.nodes[g.newestNode].outgoing = 0;
    g.currentSegment = g.previousSegment = g.newestNode = 0;
    g.framesSinceTurn = 100;
    g.colour = 1;
    g.position = g.prevPosition = Vec3(0.5f, 0.5f, -1.0f);
    g.direction = DIR_RIGHT;
    g.velocity = Vec3(g.speed, 0.0f, 0.0f);
}

void CheckStillPlaying(benchmark::State& state) {
    if (g_Game.state != STATE_PLAY) state.SkipWithError("the arrow hit something");
    int nodes = 0;
    for (const StringNode& n : g_Game.nodes) nodes += n.active ? 1 : 0;
    state.counters["nodes"] = nodes;
}

}  // namespace

#if defined(VELMORA_BENCH_HEADLESS)

namespace {

namespace hl = plat::headless;

void StartHeadless(int nodes) {
    hl::Reset();
    ClearGame();
    g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    plat::D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    g_pD3D->CreateDevice(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, nullptr,
                         plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &g_pd3dDevice);
    plat::srand(1);
    InitGame();
    SetupLightsAndCamera();
    SetUpLongString(nodes);
}

void StopHeadless() {
    ClearGame();
    g_pd3dDevice->Release();
    g_pD3D->Release();
    g_pd3dDevice = nullptr;
    g_pD3D = nullptr;
    hl::Reset();
}

void BM_PlayFrameRecording(benchmark::State& state) {
    StartHeadless(static_cast<int>(state.range(0)));
    std::size_t calls = 0;
    for (auto _ : state) {
        hl::ClearCalls3D();
        GameFrame();
        calls = hl::Calls3D().size();
    }
    state.counters["device_calls"] = static_cast<double>(calls);
    CheckStillPlaying(state);
    StopHeadless();
}
BENCHMARK(BM_PlayFrameRecording)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameNotRecording(benchmark::State& state) {
    StartHeadless(static_cast<int>(state.range(0)));
    hl::RecordCalls3D(false);
    for (auto _ : state) GameFrame();
    hl::RecordCalls3D(true);
    CheckStillPlaying(state);
    StopHeadless();
}
BENCHMARK(BM_PlayFrameNotRecording)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

#else

namespace {

void BM_PlayFrameOpenGL(benchmark::State& state) {
    g_pGame3D = &VelmoraGame();  // the device resets call the game's hooks
    plat::Instance* instance = plat::StartProgram(VelmoraResources(), 0, nullptr);
    plat::LoadString(instance, IDS_APP_TITLE, g_TitleText, sizeof g_TitleText);
    plat::LoadString(instance, IDC_PROGRAM, g_ClassName, sizeof g_ClassName);
    RegisterWindowClass(instance);
    if (!CreateMainWindow(instance, plat::SHOW_DEFAULT) || !InitDirect3D()) {
        state.SkipWithError("no window or no 3D device");
        return;
    }
    if (g_ResizeRequested == 1) ResizeDevice();
    plat::srand(1);
    InitGame();
    SetupLightsAndCamera();
    SetUpLongString(static_cast<int>(state.range(0)));
    plat::sdl::CaptureFrames3D(true);
    double submitMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g_pd3dDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER | plat::D3DCLEAR_STENCIL,
                            0x00000080u, 1.0f, 0);
        g_pd3dDevice->BeginScene();
        GameFrame();
        g_pd3dDevice->EndScene();
        submitMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
        state.PauseTiming();
        plat::Sleep(17);
        state.ResumeTiming();
    }
    CheckStillPlaying(state);
    state.counters["submit_ms"] = submitMs / static_cast<double>(state.iterations());
    ClearGame();
    g_pd3dDevice->Release();
    g_pD3D->Release();
    g_pd3dDevice = nullptr;
    g_pD3D = nullptr;
    plat::DestroyWindow(g_hWnd);
}
BENCHMARK(BM_PlayFrameOpenGL)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

#endif

BENCHMARK_MAIN();
