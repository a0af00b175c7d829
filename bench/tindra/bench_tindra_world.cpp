// tindra's world without drawing: one busy stage frame (the heroine swinging
// on her rope, 100 objects near her, a pool of effects), and whole attempts
// played headless through the simulator.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core.h"
#include "platform/headless.h"
#include "tindra_sim.h"
#include "world.h"

namespace {

void Place(int type, float x, float y, float vx, float vy, int kind) {
    const int slot = FindFreeObject();
    StageObject& o = g_Objects[slot];
    o = StageObject{};
    o.type = type;
    o.kind = kind;
    o.x = o.spawnX = x;
    o.y = o.spawnY = y;
    o.vx = vx;
    o.vy = vy;
}

// Stage 21 (8 wall saws) with 92 more objects around the heroine, who hangs
// from a rope thrown up in mid-air and pumps a swing; 60 effects in the air.
void MakeBusyStage() {
    plat::headless::Reset();
    std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
    tindra_sim::StartPlayback(21);  // input from the slot below: throw up, then pump right
    ReplaySlot& slot = g_ReplayBlock.slots[21];
    for (int n = 1; n < RECORD_BUFFER_SIZE; ++n) slot.run[n] = INPUT_BIT_ROPE | INPUT_BIT_RIGHT;
    slot.run[1] = slot.run[2] = INPUT_BIT_JUMP;
    slot.run[3] = INPUT_BIT_UP | INPUT_BIT_ROPE;
    g_Player.x = g_Player.oldX = 600;
    g_Player.y = g_Player.oldY = 944;
    for (int i = 0; i < 40; ++i) tindra_sim::PlayFrame();  // on the rope, swinging
    for (int i = 0; i < 92; ++i) {
        const float x = 200 + 9.0f * i;
        const float y = 120 + 60.0f * (i % 12);
        switch (i % 6) {
            case 0: Place(OBJECT_FLYER, x, y, 0, 0, 0); break;
            case 1: Place(OBJECT_SHOOTER, x, y, 0, 0, 4 + i % 3); break;
            case 2: Place(OBJECT_BOUNCER, x, y, 3, -2, 0); break;
            case 3: Place(OBJECT_CUTTING_BOUNCER, x, y, -2, 3, 0); break;
            default: Place(OBJECT_BULLET, x, y, 1, 1, 0); break;
        }
    }
    for (int i = 0; i < 60; ++i) g_Effects[FindFreeEffect()] = Effect{EFFECT_SPARK, 600, 800, 1, -1, 0, 0, 0};
}

constexpr int BATCH = 60;

void BM_BusyStageFrame(benchmark::State& state) {
    MakeBusyStage();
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
            MakeBusyStage();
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
