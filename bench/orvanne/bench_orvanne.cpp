// One frame of orvanne's play on a crowded board: the frame's logic and its
// drawing into the back buffer, without presenting. Runs inside the real
// program on the headless backend, so the video objects and the sheet are
// the ones the game uses.
#include <benchmark/benchmark.h>

#include "key_flags.h"
#include "orvanne.h"
#include "play_frame_bench.h"

namespace {

// Every edge lit or a chain, every clue shown, 29 creatures and eggs, 100
// sparks with their trails and 50 pop-ups: about the most a frame of play
// ever has. Night 10 draws the border shade; night 12 is dark, and with the
// star in a corner its light circle leaves the most of the screen to cover.
void MakeBusyNight(int night) {
    g_Night = night;
    g_Lives = 3;
    LoadNightClues();
    SetFrame(SCENE_READY);  // builds the board
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y)
            if (x % 2 != y % 2 && g_Board[x][y] != EDGE_FIXED) g_Board[x][y] = (x + y) % 3 == 0 ? EDGE_CHAIN : EDGE_LIT;
    for (int i = 0; i < SPARK_COUNT; ++i) SpawnSpark(2 + i % 6, i % 8, 200 + 9 * i, 160 + 6 * i);
    SetFrame(SCENE_PLAY);
    g_PlayerX = night == 12 ? 0 : 8;
    g_PlayerY = night == 12 ? 0 : 6;
}

void KeepBusy() {
    g_TimeLeft = 15000;
    g_FrameNo = SCENE_PLAY;
    static const int kKinds[] = {OBJ_CHASER,      OBJ_WALKER,      OBJ_WANDERER,
                                 OBJ_SLOW_CHASER, OBJ_FAST_CHASER, OBJ_EGG_CHASER};
    for (int i = 1; i < OBJECT_COUNT; ++i) {
        GameObject& o = g_Objects[i];
        if (o.kind != OBJ_NONE && o.kind != OBJ_POP) continue;
        o = GameObject{};
        o.kind = kKinds[i % 6];
        o.x = 2 + 2 * (i % 7);
        o.y = 2 + 2 * (i % 5);
        o.direction = 1 + i % 4;
        o.points = 50;
        o.extra = o.kind == OBJ_EGG_CHASER ? 100 : 4;
        o.timer = o.kind == OBJ_WALKER ? 2 : 0;
        if (o.kind == OBJ_WALKER) g_WalkerTrails[i].active = 1;
    }
    int popups = 0;
    for (const Popup& p : g_Popups) popups += p.state != 0;
    for (; popups < POPUP_COUNT; ++popups) AddPopup(100 + 8 * popups, 100 + 5 * popups, 1234 * popups, popups % 4);
    int sparks = 0;
    for (const Spark& s : g_Sparks) sparks += s.state >= 2;
    for (; sparks < SPARK_COUNT; ++sparks) SpawnSpark(3, sparks % 8, 640, 480);
}

void BM_PlayFrame(benchmark::State& state) {
    MeasurePlayFrame(
        state, OrvanneGame(), [&] { MakeBusyNight(static_cast<int>(state.range(0))); },
        [] {
            KeepBusy();
            PollInput();
            PlayFrame();
        });
}
BENCHMARK(BM_PlayFrame)->Arg(10)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
