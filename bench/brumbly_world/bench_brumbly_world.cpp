// The world's share of a play frame: the controls, the parasol, the
// platforms, the ball physics and the hero's floor rules, on the headless
// backend. Round 6 is the busy round (its hero in a field of 32
// targets); round 20 adds 19 loose balls to every sub-step, round 23 five
// turning platforms to every wall query.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "actor_pool.h"
#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "platform/headless.h"
#include "platforms.h"
#include "player.h"
#include "stage.h"

namespace {

void StartRound(int round) {
    plat::headless::Reset();
    for (Ball& b : g_Balls) b = Ball{};
    for (Actor& a : g_Actors) a.state = 0;
    for (Effect& e : g_Effects) e.state = 0;
    g_Round = round;
    LoadStage();
    PlayerSpawn();
    g_SceneFrame = 0;
    g_FrameCount = 0;
    g_bTransitionActive = 0;
}

// One frame of the world, the pointer swinging slowly round so that the
// hero keeps rolling from wall to wall.
void WorldFrame() {
    ++g_SceneFrame;
    ++g_FrameCount;
    g_MouseAngle = std::sin(g_FrameCount * 0.01) * 3.0;
    g_bMouseLeft = 0;
    UpdateControls();
    ParasolStep();
    UpdatePlatforms();
    StepWorld();
    PlayerRules();
    if (g_Balls[PLAYER_BALL].state != BALL_ACTIVE) PlayerSpawn();  // keep the hero in play
    if (g_FrameCount % 200 == 0)
        for (Effect& e : g_Effects) e.state = 0;
}

void BM_WorldFrame(benchmark::State& state) {
    StartRound(static_cast<int>(state.range(0)));
    for (int f = 0; f < 200; ++f) WorldFrame();  // past the still start
    for (auto _ : state) WorldFrame();
    int balls = 0;
    for (const Ball& b : g_Balls) balls += b.state == BALL_ACTIVE;
    state.counters["active balls"] = balls;
}
BENCHMARK(BM_WorldFrame)->Arg(6)->Arg(20)->Arg(23)->Unit(benchmark::kMicrosecond);

// A whole round's time of physics: 7,200 frames (120 s), from the round start.
void BM_WholeRound(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        StartRound(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int f = 0; f < 7200; ++f) WorldFrame();
    }
}
BENCHMARK(BM_WholeRound)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
