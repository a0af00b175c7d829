// tindra's play frame headless: one busy stage frame (the heroine swinging on
// her rope, 100 objects near her, a pool of effects: the world's step and
// every draw submitted to the recording device with recording off), and
// whole attempts played through the simulator.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "busy_stage.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "tindra_sim.h"
#include "world.h"

namespace {

void MakeBusyHeadless() {
    plat::headless::Reset();
    MakeBusyStage([] { tindra_sim::StartPlayback(21); }, tindra_sim::PlayFrame);
}

constexpr int BATCH = 60;

void BM_BusyStageFrame(benchmark::State& state) {
    MakeBusyHeadless();
    tindra_sim::WorldSnapshot saved;
    tindra_sim::SaveWorld(&saved);
    int objects = 0;
    for (const StageObject& o : g_Objects) objects += o.type != OBJECT_FREE;
    for (auto _ : state) {
        state.PauseTiming();
        tindra_sim::RestoreWorld(saved);
        state.ResumeTiming();
        for (int i = 0; i < BATCH; ++i) tindra_sim::PlayFrame();
    }
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * BATCH,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = objects;
    state.counters["rope"] = g_Player.ropeMode;
}
BENCHMARK(BM_BusyStageFrame)->Unit(benchmark::kMicrosecond);

// A whole attempt of three minutes: stage 21 without input, until the clock
// runs out (10,746 frames), and the same with the busy stage's 100 objects.
void BM_ThreeMinuteAttempt(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (busy) {
            MakeBusyHeadless();
            std::memset(g_ReplayBlock.slots[21].run, 0, RECORD_BUFFER_SIZE);
        }
        state.ResumeTiming();
        if (busy) {
            while (g_Player.mode != PLAYER_MISS || g_Player.timeSeconds + g_Player.timeTenths != 0) {
                tindra_sim::PlayFrame();
                if (g_RecordCounter >= RECORD_BUFFER_SIZE - 1) break;
            }
            frames = g_RecordCounter;
        } else {
            tindra_sim::Options options;
            options.stage = 21;
            frames = tindra_sim::Simulate(options, {}).frame;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ThreeMinuteAttempt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Stage 21's stored run (1,781 frames of rope swings among eight wall saws)
// through the simulator, as the stage tests play it.
void BM_StoredRunStage21(benchmark::State& state) {
    std::ifstream f(TINDRA_RUNS_DIR "/stage21.run");
    std::stringstream text;
    text << f.rdbuf();
    tindra_sim::InputRun run;
    std::string error;
    if (!tindra_sim::ParseRun(text.str(), &run, &error) || run.empty()) {
        state.SkipWithError("no stored run");
        return;
    }
    tindra_sim::Options options;
    options.stage = 21;
    int frames = 0;
    for (auto _ : state) frames = tindra_sim::Simulate(options, run).frame;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StoredRunStage21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
