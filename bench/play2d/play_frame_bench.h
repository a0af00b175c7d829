// One frame of a 2D program's play, timed inside the real program on the
// headless backend, so that the video objects and the sheet are the ones the
// game uses. From the program's first idle step: the random seed 1, the
// game's first frame (its boot), `setUp`, then `frame` once per benchmark
// iteration; `report` then adds counters of its own before Escape ends the
// program. Every run reports pct_of_14ms, the share of the 14 ms frame step
// that one frame takes.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/core.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell2d.h"

template <class SetUp, class Frame, class Report>
void MeasurePlayFrame(benchmark::State& state, const Game2D& game, SetUp setUp, Frame frame, Report report) {
    std::string name;  // argv[0]: the program's name, its window title
    for (const plat::StringEntry& string : game.resources->strings)
        if (string.id == IDS_TITLE) name = string.text;
    char* argv[] = {name.data(), nullptr};
    plat::headless::Reset();
    bool done = false;
    plat::headless::SetIdleHook([&] {
        if (done) return;
        done = true;
        plat::srand(1);
        game.GameFrame(g_hWnd);  // boot
        setUp();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) frame();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (state.iterations() > 0)
            state.counters["pct_of_14ms"] = spent.count() / static_cast<double>(state.iterations()) / 0.014 * 100.0;
        report();
        plat::headless::SetKey(plat::VK_ESCAPE, true);
    });
    Shell2DMain(game, 1, argv);
    plat::headless::SetIdleHook(nullptr);
}

template <class SetUp, class Frame>
void MeasurePlayFrame(benchmark::State& state, const Game2D& game, SetUp setUp, Frame frame) {
    MeasurePlayFrame(state, game, setUp, frame, [] {});
}
