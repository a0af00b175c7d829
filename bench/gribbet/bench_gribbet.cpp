// gribbet's figures: one busy frame of play at round 60 (every enemy row the
// round allows in use, the shot pool and much of the effect pool busy), its
// logic and its drawing into the back buffer without presenting; and how
// many rounds the generator makes per second. The frame runs inside the real
// program on the headless backend, so the video objects and the sheet are
// the ones the game uses.
#include <benchmark/benchmark.h>

#include "gribbet.h"
#include "key_flags.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "play_frame_bench.h"
#include "sprite_table.h"

namespace {

constexpr int kRound = 60;

// Walking enemies on every floor tile the round's rows can fill, a shot in
// every row, and items, debris and score digits in the effect pool.
void FillPools() {
    int row = 1;
    for (int pass = 0; row <= g_MaxEnemies; ++pass)
        for (int r = 0; r < g_BoardHeight && row <= g_MaxEnemies; ++r)
            for (int c = 0; c < g_BoardWidth && row <= g_MaxEnemies; ++c) {
                if (g_FloorMap[c][r] != FLOOR) continue;
                Enemy& e = g_Enemies[row];
                if (e.kind == 0)
                    e = Enemy{2 + row % 3,
                              ENEMY_WALKING,
                              TILE * c + 16 + 2 * (pass % 8),
                              TILE * r + 16,
                              1 + row % 2,
                              1 + row % 4,
                              0,
                              0,
                              0,
                              0,
                              0};
                ++row;
            }
    for (int s = 1; s < SHOT_ROWS; ++s) {
        Shot& shot = g_Shots[s];
        if (shot.kind != 0) continue;
        const int c = (s * 7) % g_BoardWidth, r = (s * 5) % g_BoardHeight;
        shot = Shot{5 + s % 3, SHOT_FLYING, TILE * c + 16, TILE * r + 16, 2, 1 + s % 4, 0, 0, SPR_SHOT5_H + 1};
    }
    for (int i = 0; i < 4; ++i) ScoreClearedBlock(3 + 3 * i, 3, 4);
    for (int i = FindFreeEffect(); i != 0 && i < 70; i = FindFreeEffect()) {
        Effect& item = StartEffect(i, FX_ITEM);
        item.x = TILE * (i % g_BoardWidth);
        item.y = TILE * (i % g_BoardHeight);
        item.sub = i % 4;
    }
}

void BM_PlayFrame(benchmark::State& state) {
    MeasurePlayFrame(
        state, GribbetGame(),
        [] {
            g_Round = kRound;
            StartNewGame();
            SetFrame(SCENE_PLAY);
            g_PlayerX = 16;  // in a corner, out of the crowd's reach
            g_PlayerY = 16;
            FillPools();
        },
        [] {
            FillPools();
            g_TimeLeft = ROUND_TIME;
            PollInput();
            PlayFrame();
            ++g_FrameCount;
        },
        [&] {
            int enemies = 0;
            for (const Enemy& e : g_Enemies) enemies += e.kind != 0;
            state.counters["enemies"] = enemies;
        });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_GenerateRound(benchmark::State& state) {
    plat::headless::Reset();
    ResetGameGlobals();
    plat::srand(1);
    for (auto _ : state) {
        g_Round = 1 + static_cast<int>(state.iterations() % 99);
        GenerateRound();
        benchmark::DoNotOptimize(g_BlockMap);
    }
    state.SetItemsProcessed(state.iterations());  // rounds per second
}
BENCHMARK(BM_GenerateRound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
