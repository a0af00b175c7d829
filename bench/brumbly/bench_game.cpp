// brumbly's game on the headless backend, the whole program as the shell runs
// it: one busy play frame of round 6 with its 32 targets (logic and every
// draw, to the recording device with recording off), played on from round
// 6's stored run; and the time from the program's start to its first
// presented frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game_driver.h"
#include "game_state.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "play_data.h"
#include "program.h"
#include "run_file.h"
#include "stage.h"

namespace {

using Clock = std::chrono::steady_clock;

// A scratch folder with the program's data and a record file that opens
// every round, so that nothing is written into the program's own folder.
void EnterScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = std::filesystem::temp_directory_path() / "bench_brumbly_game";
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        std::filesystem::copy(std::filesystem::path(BRUMBLY_RUN_DIR) / "data", f / "data",
                              std::filesystem::copy_options::recursive);
        return f;
    }();
    std::filesystem::current_path(folder);
    for (std::int32_t& v : g_PlayData) v = 0;
    g_PlayData[PLAY_DATA_UNLOCKED] = ROUND_COUNT;
    WritePlayData();
}

Clock::time_point g_Start;  // just before the program starts

int RunProgram(void (*frame)()) {
    EnterScratchFolder();
    FreshProcess();
    plat::headless::RecordCalls3D(false);
    BrumblyGame game = BrumblyProgram();
    game.GameFrame = frame;
    char name[] = "brumbly";
    char* argv[] = {name, nullptr};
    g_Start = Clock::now();
    const int code = BrumblyMain(game, 1, argv);
    plat::headless::RecordCalls3D(true);
    return code;
}

// ---------------------------------------------------------------- busy frame
benchmark::State* g_State = nullptr;
Run g_Run;
int g_Frame = 0;
constexpr int kWarmFrames = 200;  // into play before the timing starts

void PlayFrame() {
    const RunStep in = FrameInput(g_Run, g_Frame++);
    plat::headless::SetMousePosition(in.x, in.y);
    plat::headless::SetMouseButton(0, in.left);
    BrumblyProgram().GameFrame();
}

void BusyFrames() {
    while (g_Scene != SCENE_PLAY || g_SceneFrame < kWarmFrames) PlayFrame();
    for (auto _ : *g_State) PlayFrame();
    plat::PostQuitMessage(0);
}

void BM_BusyPlayFrame(benchmark::State& state) {
    std::string error;
    if (!ReadRun(BRUMBLY_RUNS_DIR "/round06.run", g_Run, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    g_State = &state;
    g_Frame = 0;
    RunProgram(BusyFrames);
    g_State = nullptr;
    state.SetLabel("round 6, logic and drawing, recording off; 3% of 14 ms is 420 us");
}
// The stored run goes on for about 2,500 frames of play.
BENCHMARK(BM_BusyPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// ---------------------------------------------------------------- start-up
double g_StartSeconds = 0;

void FirstFrame() {
    BrumblyProgram().GameFrame();
    g_StartSeconds = std::chrono::duration<double>(Clock::now() - g_Start).count();
    plat::PostQuitMessage(0);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        RunProgram(FirstFrame);
        state.SetIterationTime(g_StartSeconds);
    }
    state.SetLabel("sounds, sheets, sprites, glyphs, set-up, one frame");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
