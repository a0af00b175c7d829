// One frame of kappelo's play on a busy board: the frame's logic and its
// drawing into the back buffer, without presenting. Runs inside the real
// program on the headless backend, so the video objects and the sheet are the
// ones the game uses.
#include <benchmark/benchmark.h>

#include "kappelo.h"
#include "key_flags.h"
#include "play_frame_bench.h"

namespace {

// A board three quarters full, all of it open, a ball in the air, sparks,
// bursts, petals and pop-ups: about the most a frame of play ever draws.
void MakeBusyBoard() {
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            g_OpenMap[x][y] = 1;
            g_BallMap[x][y] = (x + 2 * y) % 4 == 3 ? 0 : (x + y) % 3 + 1;
        }
    g_BallMap[5][5] = 0;
    g_CursorX = g_CursorY = g_LastX = g_LastY = 5;
    for (QueueBall& b : g_Queue)
        if (b.state == QB_QUEUED && b.index == 8) b.state = QB_FLYING;
    for (int i = 0; i < 10; ++i) {
        for (int s = 0; s < 30; ++s) AddSpark(200 + 24 * i, 150 + 12 * i, 0, 0);
        AddBurst(200 + 24 * i, 150);
        g_PendingScore = 100 * (i + 1);
        AddScorePopup(250 + 10 * i, 300);
    }
    for (int i = 0; i < 30; ++i) AddPetal(16 * i);
    SetFrame(7);
}

void KeepBusy() {
    g_QueueTimer = 0;  // the queue stands still
    for (QueueBall& b : g_Queue)
        if (b.state == QB_FLYING) b.step = 15;
    int sparks = 0;
    for (const Particle& p : g_Particles) sparks += p.kind == PK_SPARK;
    for (; sparks < 300; ++sparks) AddSpark(320, 200, 0, 0);
}

void BM_PlayFrame(benchmark::State& state) {
    // The boot, the game's first frame, made the board's geometry and the petals.
    MeasurePlayFrame(state, KappeloGame(), MakeBusyBoard, [] {
        KeepBusy();
        PollInput();
        GameScene();
        ++g_FrameCount;
        ++g_SceneFrame;
    });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
