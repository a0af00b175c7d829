// What sound costs: mixing a dense song with eight effects over it (as a
// fraction of real time), and setting up the sound module with sixteen
// loaded slots, five of them music, from a cold start (soundfont included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"
#include "sound_fixtures.h"
#include "sound_slots.h"

namespace {

using namespace sound_fixtures;
namespace hl = plat::headless;

// Half a second of a decaying tone with a little noise, like a game's effect.
std::vector<std::int16_t> Effect(double pitch) {
    std::vector<std::int16_t> s;
    // The fixed seed makes the noise the same on each call, and unsigned arithmetic lets the
    // multiplication wrap without undefined behaviour.
    unsigned noise = 1;
    for (int i = 0; i < 22050; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = i / 44100.0;
        // The top 16 bits of noise scale to a value from -1 up to just under 1. The sum therefore
        // stays within 0.6 either way, and 0.6 * 20000 = 12000 fits a 16-bit sample without
        // clamping.
        const double v =
            std::exp(-6 * t) * (0.5 * std::sin(6.2831853 * pitch * t) + 0.1 * ((noise >> 16) / 32768.0 - 1));
        // Each time step gives a pair of values, the second at nine tenths of the first, so the
        // result holds 44,100 values.
        s.push_back(static_cast<std::int16_t>(v * 20000));
        s.push_back(static_cast<std::int16_t>(v * 18000));
    }
    return s;
}

void BM_MixSongWithEightEffects(benchmark::State& state) {
    hl::Reset();
    TempDir dir;
    dir.Write("song.mid", DenseSong(8));
    dir.Write("fx.wav", Wav(Effect(440)));
    plat::AudioInitialize();
    auto music = plat::CreatePerformance();
    auto effects = plat::CreatePerformance();
    music->InitAudio(nullptr, 64);
    effects->InitAudio(nullptr, 64);
    auto loader = plat::CreateLoader();
    loader->SetSearchDirectory(dir.path().string());
    auto song = loader->LoadSegmentFromFile("song.mid");
    auto fx = loader->LoadSegmentFromFile("fx.wav");
    if (!song || !fx) {
        state.SkipWithError("fixtures did not load");
        return;
    }
    song->SetStandardMidiFile();
    song->Download(music.get());
    // A song that ended during the timed loop would make later iterations cheaper and fail the
    // voice count below.
    song->SetRepeats(plat::REPEAT_INFINITE);
    fx->Download(effects.get());
    fx->SetRepeats(plat::REPEAT_INFINITE);  // eight effects that never run out
    music->PlaySegment(song.get(), false);
    for (int i = 0; i < 8; ++i) effects->PlaySegment(fx.get(), true);
    hl::MixAudio(hl::AUDIO_RATE);  // into the song
    for (auto _ : state) {
        // Whole blocks and then the remainder add up to exactly one second of audio per iteration.
        // At a rate of 44,100 that would be 43 blocks of 1024 and then 68 frames.
        for (int block = 0; block < hl::AUDIO_RATE / 1024; ++block) benchmark::DoNotOptimize(hl::MixAudio(1024));
        benchmark::DoNotOptimize(hl::MixAudio(hl::AUDIO_RATE % 1024));
    }
    // One song and eight effects make nine. A lower count would mean that the timing covered a
    // lighter mix than intended.
    if (hl::PlayingVoices() != 9) state.SkipWithError("voices went missing");
    // Seconds of work per second of audio.
    state.counters["fraction_of_real_time"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Reset by hand, because at the end of the scope these four would be destroyed only after
    // AudioUninitialize.
    song.reset();
    fx.reset();
    music.reset();
    effects.reset();
    plat::AudioUninitialize();
}
BENCHMARK(BM_MixSongWithEightEffects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SetUpAndLoadSixteenSlots(benchmark::State& state) {
    hl::Reset();
    TempDir dir;
    for (int i = 0; i < 5; ++i) dir.Write("data/m" + std::to_string(i) + ".mid", DenseSong(4 + i));
    for (int i = 0; i < 11; ++i) dir.Write("data/e" + std::to_string(i) + ".wav", Wav(Effect(220 + 40 * i)));
    // The order matters: the load loop treats the first five slots as music by index alone, so the
    // .mid names must stay in front.
    static const char* const names[16] = {"data/m0.mid", "data/m1.mid", "data/m2.mid", "data/m3.mid",
                                          "data/m4.mid", "data/e0.wav", "data/e1.wav", "data/e2.wav",
                                          "data/e3.wav", "data/e4.wav", "data/e5.wav", "data/e6.wav",
                                          "data/e7.wav", "data/e8.wav", "data/e9.wav", "data/e10.wav"};
    char old[4096];
    // The slot names are relative, so the process has to work from the temporary folder. The old
    // path is kept for the return at the end.
    if (!getcwd(old, sizeof old) || chdir(dir.path().c_str()) != 0) {
        state.SkipWithError("no folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        plat::headless::SetSoundFont(nullptr);  // a cold start loads the soundfont again
        state.ResumeTiming();
        InitDirectMusic(nullptr);
        for (int slot = 0; slot < 16; ++slot) LoadSoundSlot(names[slot], slot, slot < 5, slot < 2);
        state.PauseTiming();
        if (!hl::MessageBoxes().empty()) state.SkipWithError("a load failed");
        // Released while the clock is stopped, so that tear-down is not counted and the next
        // iteration starts without a sound module.
        ReleaseDirectMusic();
        state.ResumeTiming();
    }
    if (chdir(old) != 0) state.SkipWithError("cannot go back");
}
// The count is fixed at ten cold starts, so the library does not search for an iteration count of
// its own.
BENCHMARK(BM_SetUpAndLoadSixteenSlots)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
