// The sound service on the headless output: primary and secondary play,
// looping, stopping, volume, the voice limit, MIDI through FluidSynth, the
// loader's checks and each step's injected failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/audio.h"
#include "platform/headless.h"
#include "sound_fixtures.h"

namespace {

using namespace sound_fixtures;
namespace hl = plat::headless;

constexpr std::size_t WAV_FRAMES = 1000;

bool Silent(const std::vector<std::int16_t>& s) {
    return std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; });
}

// Left channel of frame k of mixed output equals the ramp's frame at `from + k`
// for every frame (times `copies` overlapping instances).
::testing::AssertionResult FollowsRamp(const std::vector<std::int16_t>& s, std::size_t from, std::size_t length,
                                       int copies = 1) {
    for (std::size_t k = 0; k < s.size() / 2; ++k) {
        const std::size_t f = (from + k) % length;
        if (s[2 * k] != copies * RampLeft(f) || s[2 * k + 1] != copies * RampRight(f))
            return ::testing::AssertionFailure() << "frame " << k << " is not ramp frame " << f;
    }
    return ::testing::AssertionSuccess();
}

// A track of `events` controller events (volume, channel 0), `apart` ticks
// apart, then a note a quarter long; `tempo` microseconds a quarter. With its
// tempo, the note's two events and its end, it holds events + 4 events.
std::vector<std::uint8_t> ControllerTrack(std::uint32_t events, std::uint32_t apart, std::uint32_t tempo) {
    std::vector<std::uint8_t> track = {0x00, 0xFF, 0x51, 0x03};
    PutBig(track, tempo, 3);
    for (std::uint32_t i = 0; i < events; ++i) {
        PutVlq(track, i == 0 ? 0 : apart);
        track.insert(track.end(), {0xB0, 7, 100});
    }
    track.insert(track.end(), {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00});
    return track;
}

// A Standard MIDI File of 96 ticks a quarter holding the tracks (format 0
// for one track, else format 1).
std::vector<std::uint8_t> SongOf(const std::vector<std::vector<std::uint8_t>>& tracks) {
    std::vector<std::uint8_t> m = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBig(m, tracks.size() > 1 ? 1 : 0, 2);
    PutBig(m, static_cast<std::uint32_t>(tracks.size()), 2);
    PutBig(m, 96, 2);
    for (const auto& track : tracks) {
        PutTag(m, "MTrk");
        PutBig(m, static_cast<std::uint32_t>(track.size()), 4);
        m.insert(m.end(), track.begin(), track.end());
    }
    return m;
}

class AudioEngine : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        dir.Write("ramp.wav", Wav(Ramp(WAV_FRAMES)));
        dir.Write("other.wav", Wav(Ramp(WAV_FRAMES * 3)));
        dir.Write("jingle.mid", Jingle());
        ASSERT_TRUE(plat::AudioInitialize());
        music = plat::CreatePerformance();
        effects = plat::CreatePerformance();
        ASSERT_TRUE(music && effects);
        ASSERT_TRUE(music->InitAudio(nullptr, 64));
        ASSERT_TRUE(effects->InitAudio(nullptr, 64));
        loader = plat::CreateLoader();
        ASSERT_TRUE(loader && loader->SetSearchDirectory(dir.path().string()));
    }
    void TearDown() override {
        segments.clear();
        music.reset();
        effects.reset();
        plat::AudioUninitialize();
        hl::Reset();
    }

    // Loads and downloads a file; repeats forever when loop is set.
    plat::Segment* Load(const char* name, bool loop = false) {
        auto seg = loader->LoadSegmentFromFile(name);
        if (!seg) return nullptr;
        std::string n = name;
        if (n.ends_with(".mid")) {
            EXPECT_TRUE(seg->SetStandardMidiFile());
        }
        EXPECT_TRUE(seg->Download(music.get()));
        if (loop) {
            EXPECT_TRUE(seg->SetRepeats(plat::REPEAT_INFINITE));
        }
        segments.push_back(std::move(seg));
        return segments.back().get();
    }

    // Writes the file and loads it: whether it loaded, and what stderr said meanwhile.
    bool LoadWritten(const char* name, const std::vector<std::uint8_t>& bytes, std::string* said) {
        dir.Write(name, bytes);
        ::testing::internal::CaptureStderr();
        const bool loaded = loader->LoadSegmentFromFile(name) != nullptr;
        *said = ::testing::internal::GetCapturedStderr();
        return loaded;
    }
    // The loader's line for a file of the folder that it refuses.
    std::string Refusal(const char* name, const std::string& problem) const {
        return "sound file " + (dir.path() / name).string() + problem + "\n";
    }

    TempDir dir;
    std::unique_ptr<plat::Performance> music, effects;
    std::unique_ptr<plat::Loader> loader;
    std::vector<std::unique_ptr<plat::Segment>> segments;
};

TEST_F(AudioEngine, SecondaryWavPlaysItsSamplesOnceThenEnds) {
    plat::Segment* ramp = Load("ramp.wav");
    ASSERT_TRUE(ramp);
    ASSERT_TRUE(effects->PlaySegment(ramp, true));
    EXPECT_EQ(hl::PlayingVoices(), 1);
    const auto out = hl::MixAudio(WAV_FRAMES);
    EXPECT_TRUE(FollowsRamp(out, 0, WAV_FRAMES));
    EXPECT_EQ(hl::PlayingVoices(), 0);
    EXPECT_TRUE(Silent(hl::MixAudio(64)));
}

TEST_F(AudioEngine, LoopingPrimaryRunsAcrossItsEndWithoutAGap) {
    plat::Segment* ramp = Load("ramp.wav", true);
    ASSERT_TRUE(effects->PlaySegment(ramp, false));
    // Odd mix sizes put the loop point inside a mix call and inside a block.
    std::vector<std::int16_t> all;
    for (std::size_t n : {333u, 700u, 1500u, 17u}) {
        const auto part = hl::MixAudio(n);
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_TRUE(FollowsRamp(all, 0, WAV_FRAMES));
    EXPECT_EQ(hl::PlayingVoices(), 1);
}

TEST_F(AudioEngine, NewPrimaryReplacesTheOldOneEvenItselfAndSecondariesStay) {
    plat::Segment* ramp = Load("ramp.wav", true);
    plat::Segment* other = Load("other.wav", true);
    plat::Segment* effect = Load("other.wav");
    ASSERT_TRUE(effects->PlaySegment(ramp, false));
    ASSERT_TRUE(effects->PlaySegment(effect, true));
    hl::MixAudio(300);
    // The same primary again starts over from its first frame.
    ASSERT_TRUE(effects->PlaySegment(ramp, false));
    EXPECT_EQ(hl::PlayingVoices(), 2);
    ASSERT_TRUE(effects->StopSegment(effect));
    EXPECT_TRUE(FollowsRamp(hl::MixAudio(200), 0, WAV_FRAMES));
    ASSERT_TRUE(effects->PlaySegment(effect, true));
    ASSERT_TRUE(effects->PlaySegment(other, false));
    EXPECT_EQ(hl::PlayingVoices(), 2);  // the other primary and the effect
    // A primary on another bus does not touch this bus's primary.
    ASSERT_TRUE(music->PlaySegment(ramp, false));
    EXPECT_EQ(hl::PlayingVoices(), 3);
}

TEST_F(AudioEngine, SecondariesOverlap) {
    plat::Segment* ramp = Load("ramp.wav");
    ASSERT_TRUE(effects->PlaySegment(ramp, true));
    ASSERT_TRUE(effects->PlaySegment(ramp, true));
    EXPECT_EQ(hl::PlayingVoices(), 2);
    EXPECT_TRUE(FollowsRamp(hl::MixAudio(100), 0, WAV_FRAMES, 2));
}

// Loud effects started close together add up beyond full scale: the mix is
// limited so that no wave is flattened at the ceiling or reaches a rail, stays
// loud, and once the burst has passed a lone voice comes through unchanged
// again.
TEST_F(AudioEngine, DenseOverlapNeverClipsAndALoneVoiceComesBackWhole) {
    constexpr std::size_t kToneFrames = 4410;
    std::vector<std::int16_t> tone;
    for (std::size_t f = 0; f < kToneFrames; ++f) {
        const auto s = static_cast<std::int16_t>(30000.0 * std::sin(2.0 * 3.14159265358979 * 441.0 * f / 44100.0));
        tone.push_back(s);
        tone.push_back(static_cast<std::int16_t>(-s));
    }
    dir.Write("tone.wav", Wav(tone));
    plat::Segment* loud = Load("tone.wav");
    plat::Segment* ramp = Load("ramp.wav");
    ASSERT_TRUE(loud && ramp);
    std::vector<std::int16_t> all;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(effects->PlaySegment(loud, true));
        const auto part = hl::MixAudio(37);
        all.insert(all.end(), part.begin(), part.end());
    }
    const auto rest = hl::MixAudio(kToneFrames);
    all.insert(all.end(), rest.begin(), rest.end());
    int loudest = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        loudest = std::max(loudest, std::abs(static_cast<int>(all[k])));
        const bool atCeiling = all[k] >= 32766 || all[k] <= -32767;
        ASSERT_FALSE(atCeiling && k >= 2 && all[k - 2] == all[k]) << "flattened at the ceiling, sample " << k;
    }
    EXPECT_GT(loudest, 30000);
    EXPECT_LE(*std::max_element(all.begin(), all.end()), 32766);  // never at a rail
    EXPECT_GE(*std::min_element(all.begin(), all.end()), -32767);
    EXPECT_EQ(hl::PlayingVoices(), 0);
    hl::MixAudio(44100);  // the limiter's gain comes back
    ASSERT_TRUE(effects->PlaySegment(ramp, true));
    EXPECT_TRUE(FollowsRamp(hl::MixAudio(WAV_FRAMES), 0, WAV_FRAMES));
}

// Two steady voices whose sum lands on or next to a rail: a sum that reaches
// a rail is held one step inside it, one that stays inside passes as it is,
// also right after a case that was held back (the gain comes back to 1).
TEST_F(AudioEngine, TheLimiterHoldsItsCeilingOneStepInsideEachRail) {
    const struct {
        std::int16_t a, b;
        std::int16_t out;
    } cases[] = {
        {16383, 16383, 32766},    {16384, 16383, 32766},    {16384, 16384, 32766},
        {-16383, -16384, -32767}, {-16384, -16384, -32767}, {-20000, -20000, -32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        hl::MixAudio(hl::AUDIO_RATE);  // the gain of the case before comes back
        dir.Write("a.wav", Wav(std::vector<std::int16_t>(2000, c.a)));
        dir.Write("b.wav", Wav(std::vector<std::int16_t>(2000, c.b)));
        auto a = loader->LoadSegmentFromFile("a.wav");
        auto b = loader->LoadSegmentFromFile("b.wav");
        ASSERT_TRUE(a && b && a->Download(effects.get()) && b->Download(effects.get()));
        ASSERT_TRUE(effects->PlaySegment(a.get(), true));
        ASSERT_TRUE(effects->PlaySegment(b.get(), true));
        const auto out = hl::MixAudio(1000);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::int16_t v) { return v == c.out; }))
            << "first sample " << out[0];
    }
}

TEST_F(AudioEngine, MutedBusKeepsAdvancingAndStartsSilent) {
    plat::Segment* loop = Load("ramp.wav", true);
    plat::Segment* effect = Load("ramp.wav");
    ASSERT_TRUE(effects->PlaySegment(loop, false));
    hl::MixAudio(100);
    ASSERT_TRUE(effects->SetMasterVolume(plat::VOLUME_SILENT));
    ASSERT_TRUE(effects->PlaySegment(effect, true));  // started while muted
    EXPECT_TRUE(Silent(hl::MixAudio(250)));
    EXPECT_EQ(hl::PlayingVoices(), 2);
    ASSERT_TRUE(effects->StopSegment(effect));
    ASSERT_TRUE(effects->SetMasterVolume(plat::VOLUME_FULL));
    EXPECT_TRUE(FollowsRamp(hl::MixAudio(100), 350, WAV_FRAMES));
}

TEST_F(AudioEngine, StopSegmentAndStopReachOnlyTheirTargets) {
    plat::Segment* a = Load("ramp.wav", true);
    plat::Segment* b = Load("other.wav");
    ASSERT_TRUE(effects->PlaySegment(b, true));
    ASSERT_TRUE(effects->PlaySegment(b, true));
    ASSERT_TRUE(effects->PlaySegment(a, false));
    ASSERT_TRUE(music->PlaySegment(b, true));
    ASSERT_TRUE(effects->StopSegment(b));  // both instances on this bus, not the music's
    EXPECT_EQ(hl::PlayingVoices(), 2);
    ASSERT_TRUE(effects->Stop());
    EXPECT_EQ(hl::PlayingVoices(), 1);
    ASSERT_TRUE(music->Stop());
    EXPECT_EQ(hl::PlayingVoices(), 0);
    EXPECT_TRUE(Silent(hl::MixAudio(64)));
}

TEST_F(AudioEngine, BurstOfEffectsDropsTheOldestButKeepsThePrimary) {
    plat::Segment* loop = Load("ramp.wav", true);
    plat::Segment* effect = Load("other.wav");
    plat::Segment* last = Load("ramp.wav");
    ASSERT_TRUE(effects->PlaySegment(loop, false));
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(effects->PlaySegment(effect, true));
    ASSERT_TRUE(effects->PlaySegment(last, true));
    EXPECT_EQ(hl::PlayingVoices(), 32);
    ASSERT_TRUE(effects->StopSegment(loop));
    ASSERT_TRUE(effects->StopSegment(last));
    EXPECT_EQ(hl::PlayingVoices(), 30);
}

TEST_F(AudioEngine, SegmentPlaysOnlyWhenDownloadedAndOnceWithoutRepeats) {
    auto raw = loader->LoadSegmentFromFile("ramp.wav");
    ASSERT_TRUE(raw);
    EXPECT_FALSE(effects->PlaySegment(raw.get(), false));
    EXPECT_EQ(hl::PlayingVoices(), 0);
    ASSERT_TRUE(raw->Download(effects.get()));
    ASSERT_TRUE(effects->PlaySegment(raw.get(), false));  // primary, but never told to repeat
    hl::MixAudio(WAV_FRAMES);
    EXPECT_EQ(hl::PlayingVoices(), 0);
}

TEST_F(AudioEngine, LengthInMusicTimeOrMilliseconds) {
    dir.Write("second.wav", Wav(std::vector<std::int16_t>(44100, 5), 1));
    dir.Write("slow.mid", Midi({{0, 480, 0, 60}}, 480));
    std::int32_t length = 0;
    auto wav = loader->LoadSegmentFromFile("second.wav");
    ASSERT_TRUE(wav && wav->GetLength(&length));
    EXPECT_EQ(length, 1000);
    auto jingle = loader->LoadSegmentFromFile("jingle.mid");
    ASSERT_TRUE(jingle && jingle->GetLength(&length));
    EXPECT_EQ(length, 378 * 768 / 96);  // last note-off at tick 378 of 96 per quarter
    auto slow = loader->LoadSegmentFromFile("slow.mid");
    ASSERT_TRUE(slow && slow->GetLength(&length));
    EXPECT_EQ(length, 768);
}

TEST_F(AudioEngine, MonoAndOtherRatesAreConvertedToStereoAtTheMixRate) {
    dir.Write("mono.wav", Wav(std::vector<std::int16_t>(22050, 8000), 1, 22050));
    plat::Segment* mono = Load("mono.wav");
    ASSERT_TRUE(mono);
    std::int32_t length = 0;
    ASSERT_TRUE(mono->GetLength(&length));
    EXPECT_NEAR(length, 1000, 2);
    ASSERT_TRUE(effects->PlaySegment(mono, true));
    const auto out = hl::MixAudio(1000);
    EXPECT_NEAR(out[1000], 8000, 40);
    EXPECT_EQ(out[1000], out[1001]);
}

// A WAV file is refused, with one line, when it would decode to more than a
// minute at the mixer's rate (60 x 44100 stereo frames of float, 21 MB): a
// 64 MiB file cost 1.6 GB once converted, and a low rate in a small file
// multiplies its samples. A minute or less loads.
TEST_F(AudioEngine, AWavOfMoreThanAMinuteOnceDecodedIsRefused) {
    const std::string longer = " is a WAV file of more than a minute once decoded";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string line;  // empty: it loads
    } cases[] = {
        {"60s_at_100Hz.wav", Wav(std::vector<std::int16_t>(6000), 1, 100), ""},
        {"59s_at_8kHz.wav", Wav(std::vector<std::int16_t>(59 * 8000), 1, 8000), ""},
        {"61s_at_100Hz.wav", Wav(std::vector<std::int16_t>(6100), 1, 100), longer},
        {"61s_at_8kHz.wav", Wav(std::vector<std::int16_t>(61 * 8000), 1, 8000), longer},
        {"61s_stereo_at_11kHz.wav", Wav(std::vector<std::int16_t>(2 * 61 * 11025), 2, 11025), longer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        EXPECT_EQ(LoadWritten(c.name, c.bytes, &said), c.line.empty());
        EXPECT_EQ(said, c.line.empty() ? "" : Refusal(c.name, c.line));
    }
}

// Each refusal is one line on stderr that names the file and what kind of
// file it was taken for.
TEST_F(AudioEngine, LoaderRejectsWhatItCannotPlay) {
    auto midi = Jingle();
    auto wav = Wav(Ramp(10));
    const char* notMidi = "is no playable MIDI file";
    const char* notWav = "is no playable WAV file";
    const char* neither = "is neither a WAV nor a MIDI file";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"garbage.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'}, neither},
        {"junk.mid", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'n', 'g'}, neither},
        {"empty.wav", {}, neither},
        {"cut.wav", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30), notWav},
        {"cut.mid", std::vector<std::uint8_t>(midi.begin(), midi.end() - 10), notMidi},
        {"header.mid", std::vector<std::uint8_t>(midi.begin(), midi.begin() + 14), notMidi},
        {"smpte.mid",
         [&] {
             auto m = midi;
             m[12] = 0xE7;
             m[13] = 0x28;
             return m;
         }(),
         notMidi},
        {"no_status.mid",
         [&] {
             auto m = midi;
             m[22] = 0x00;
             m[23] = 0x40;
             return m;
         }(),
         notMidi},
    };
    for (const Case& c : cases) {
        dir.Write(c.name, c.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(loader->LoadSegmentFromFile(c.name), nullptr) << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "sound file " + (dir.path() / c.name).string() + " " + c.problem + "\n");
    }
    EXPECT_EQ(loader->LoadSegmentFromFile("missing.wav"), nullptr);
    dir.Write("data/inner.wav", Wav(Ramp(10)));
    EXPECT_NE(loader->LoadSegmentFromFile("data\\inner.wav"), nullptr);  // Windows separators
}

// Songs that the synthesizer's looping player would read again and again
// for ever, inside the mixing call: one it cannot read, or one that is over
// at its first tick. Each is refused at load with one line, so it stays silent, and
// where it loaded a looping play of it must not hold up the mix (the child
// process comes back).
TEST_F(AudioEngine, ASongTheSynthesizerCannotLoopIsRefusedWithOneLine) {
    auto song = [](std::vector<std::uint8_t> events) {
        std::vector<std::uint8_t> m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
        PutBig(m, static_cast<std::uint32_t>(events.size()), 4);
        m.insert(m.end(), events.begin(), events.end());
        return m;
    };
    const std::vector<std::uint8_t> note = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64};
    auto with = [&](std::vector<std::uint8_t> first) {
        first.insert(first.end(), note.begin(), note.end());
        first.insert(first.end(), {0x00, 0xFF, 0x2F, 0x00});
        return song(first);
    };
    const std::string cannot = " is a MIDI file the synthesizer cannot play: ";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string problem;  // empty: it plays
    } cases[] = {
        {"tempo.mid", with({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}), ""},
        {"end_later.mid", song({0x00, 0xFF, 0x03, 0x01, 'n', 0x01, 0xFF, 0x2F, 0x00}), ""},
        {"empty_tempo.mid", with({0x00, 0xFF, 0x51, 0x00}), cannot + "Invalid length for SetTempo meta event"},
        {"long_end.mid", song({0x00, 0x90, 60, 100, 0x60, 0xFF, 0x2F, 0x01, 0x00}),
         cannot + "Invalid length for EndOfTrack event"},
        {"no_event.mid", song({}), " is no playable MIDI file"},
        {"name_only.mid", song({0x00, 0xFF, 0x03, 0x04, 'n', 'a', 'm', 'e'}), " is no playable MIDI file"},
        {"end_only.mid", song({0x00, 0xFF, 0x2F, 0x00}), " is no playable MIDI file"},
        {"chord_at_0.mid", song({0x00, 0x90, 60, 100, 0x00, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00}),
         " is no playable MIDI file"},
        {"name_later.mid", song({0x00, 0x90, 60, 100, 0x60, 0xFF, 0x03, 0x01, 'n'}), " is no playable MIDI file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        EXPECT_EQ(LoadWritten(c.name, c.bytes, &said), c.problem.empty());
        if (!c.problem.empty()) {
            EXPECT_EQ(said, Refusal(c.name, c.problem));
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            alarm(10);
            plat::Segment* looped = Load(c.name, true);
            if (looped != nullptr && music->PlaySegment(looped, false)) hl::MixAudio(hl::AUDIO_RATE / 10);
            _exit(0);
        }
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the mix did not come back";
    }
}

// A song with more events in some 100 ms than the synthesizer plays in real
// time with room to spare (1024: the programs' songs have at most 37) is
// refused at load, with one line, as an unplayable one is: a million events
// at one tick made 3.6 s of sound in 25 s. Its loops count: a song over
// within a few ticks of a 1 microsecond tempo repeats every millisecond.
TEST_F(AudioEngine, ASongTooBusyToPlayInRealTimeIsRefusedWithOneLine) {
    auto song = [](std::uint32_t events, std::uint32_t apart, std::uint32_t tempo) {
        return SongOf({ControllerTrack(events, apart, tempo)});
    };
    const std::string busy =
        " is a MIDI file the synthesizer cannot play in real time: more than 1024 events within 100 ms";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool loads;
    } cases[] = {
        {"dense.mid", DenseSong(8), true},
        {"1000_at_0.mid", song(1000, 0, 500000), true},
        {"20000_every_10ms.mid", song(20000, 2, 500000), true},  // 96 ticks a half second: 2 ticks, 10.4 ms
        {"2000_at_0.mid", song(2000, 0, 500000), false},
        {"2000_within_100ms.mid", song(2000, 1, 4800), false},  // 50 microseconds a tick
        {"200_at_1us.mid", song(200, 1, 1), false},             // the whole song lasts 3 microseconds
        {"20_at_1ms.mid", song(20, 1, 1000), false},            // the song lasts 1.2 ms, and loops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        EXPECT_EQ(LoadWritten(c.name, c.bytes, &said), c.loads);
        EXPECT_EQ(said, c.loads ? "" : Refusal(c.name, busy));
    }
}

// A song holds at most 4 MiB and 262144 events over all its tracks, 257 and
// 72 times the programs' largest (orvanne's, 16270 bytes and 3611 events):
// the synthesizer's player copies the song and keeps every event with its
// data whenever it reads it, at load, at play and at every loop. 22 million
// controller events one tick apart, within the real-time limit, cost 1.3 GB
// and 6 s of processor time. A song over either bound is refused at load
// with one line, as a too busy one is.
TEST_F(AudioEngine, ASongOfMoreThan4MiBOr262144EventsIsRefusedWithOneLine) {
    constexpr std::uint32_t EVENTS = 262144;
    constexpr std::size_t BYTES = 4 << 20;
    // 100 microseconds a tick: one track an event a tick, or two tracks an
    // event every two ticks, send 1000 events in 100 ms.
    const std::uint32_t tempo = 9600;
    // A song of `bytes` bytes: a note after one system-exclusive message that
    // fills the rest.
    auto filled = [](std::size_t bytes) {
        std::vector<std::uint8_t> track = {0x00, 0xF0};
        const std::size_t data = bytes - 22 - 2 - 4 - 12;  // header, delta and status, length, the note and end
        PutVlq(track, static_cast<std::uint32_t>(data));
        track.insert(track.end(), data - 1, 0x7F);
        track.insert(track.end(), {0xF7, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00});
        return SongOf({track});
    };
    ASSERT_EQ(filled(BYTES).size(), BYTES);
    const std::string tooMany = " is a MIDI file of more than 262144 events";
    const std::string tooLarge = " is a MIDI file of more than 4 MiB";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string problem;  // empty: it loads
    } cases[] = {
        {"events_at_the_bound.mid", SongOf({ControllerTrack(EVENTS - 4, 1, tempo)}), ""},
        {"one_event_over.mid", SongOf({ControllerTrack(EVENTS - 3, 1, tempo)}), tooMany},
        {"two_tracks_at_the_bound.mid",
         SongOf({ControllerTrack(EVENTS / 2 - 4, 2, tempo), ControllerTrack(EVENTS / 2 - 4, 2, tempo)}), ""},
        {"two_tracks_one_over.mid",
         SongOf({ControllerTrack(EVENTS / 2 - 4, 2, tempo), ControllerTrack(EVENTS / 2 - 3, 2, tempo)}), tooMany},
        {"4_MiB.mid", filled(BYTES), ""},
        {"one_byte_over.mid", filled(BYTES + 1), tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said;
        EXPECT_EQ(LoadWritten(c.name, c.bytes, &said), c.problem.empty());
        EXPECT_EQ(said, c.problem.empty() ? "" : Refusal(c.name, c.problem));
    }
}

TEST_F(AudioEngine, MidiSoundsAndAJingleEndsAfterItsLastNote) {
    plat::Segment* jingle = Load("jingle.mid");
    ASSERT_TRUE(jingle);
    ASSERT_TRUE(music->PlaySegment(jingle, true));
    const auto first = hl::MixAudio(hl::AUDIO_RATE / 2);
    EXPECT_FALSE(Silent(first));
    EXPECT_EQ(hl::PlayingVoices(), 1);
    hl::MixAudio(hl::AUDIO_RATE * 3);  // the rest of the bar, its release and a little more
    EXPECT_EQ(hl::PlayingVoices(), 0);
}

TEST_F(AudioEngine, PrimaryAndSecondaryMidiSoundTogether) {
    dir.Write("song.mid", DenseSong(1));
    plat::Segment* song = Load("song.mid", true);
    plat::Segment* jingle = Load("jingle.mid");
    ASSERT_TRUE(music->PlaySegment(song, false));
    ASSERT_TRUE(music->PlaySegment(jingle, true));
    ASSERT_TRUE(music->PlaySegment(jingle, true));
    EXPECT_EQ(hl::PlayingVoices(), 3);
    hl::MixAudio(hl::AUDIO_RATE * 4);
    EXPECT_EQ(hl::PlayingVoices(), 1);  // the looping song goes on
    EXPECT_FALSE(Silent(hl::MixAudio(4096)));
    ASSERT_TRUE(music->SetMasterVolume(plat::VOLUME_SILENT));
    EXPECT_TRUE(Silent(hl::MixAudio(4096)));
    ASSERT_TRUE(music->SetMasterVolume(plat::VOLUME_FULL));
    ASSERT_TRUE(music->Stop());  // at once, without the notes' release
    EXPECT_TRUE(Silent(hl::MixAudio(64)));
}

TEST_F(AudioEngine, MissingSoundFontFailsMidiDownloadOnly) {
    plat::headless::SetSoundFont("/nonexistent/font.sf2");
    auto midi = loader->LoadSegmentFromFile("jingle.mid");
    auto wav = loader->LoadSegmentFromFile("ramp.wav");
    ASSERT_TRUE(midi && wav);
    ASSERT_TRUE(midi->SetStandardMidiFile());
    EXPECT_FALSE(midi->Download(music.get()));
    EXPECT_TRUE(wav->Download(effects.get()));
    EXPECT_FALSE(music->PlaySegment(midi.get(), true));
    plat::headless::SetSoundFont(nullptr);
    EXPECT_TRUE(midi->Download(music.get()));
}

// A program's own soundfont in data/ of the folder it runs in that cannot be
// loaded, or is larger than a sound file may be, gives way to the installed
// one, as a missing one does: the music plays either way. (That a good one comes first: assetgen_soundfont_test.)
TEST_F(AudioEngine, ABrokenOrMissingOwnSoundFontGivesWayToTheInstalledOne) {
    const auto was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::filesystem::path own = dir.path() / "data/soundfont.sf2";
    const std::string cannot = "soundfont data/soundfont.sf2 cannot be loaded; the installed one plays\n";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string line;  // the line naming it on stderr, if any
    } cases[] = {
        {"broken",
         [&] {
             dir.Write("data/soundfont.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
         },
         cannot},
        {"empty", [&] { dir.Write("data/soundfont.sf2", {}); }, cannot},
        {"missing", [] {}, ""},
        // A good one grown past the cap (sparse: it costs no disk) is not handed to the synthesizer.
        {"beyond 64 MiB",
         [&] {
             std::filesystem::copy_file(ARCADE_SOUNDFONT, own);
             std::filesystem::resize_file(own, (std::uintmax_t{64} << 20) + 1);
         },
         "soundfont data/soundfont.sf2 is too large; the installed one plays\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(own);
        c.make();
        plat::headless::SetSoundFont(nullptr);  // the next download loads it anew
        auto midi = loader->LoadSegmentFromFile("jingle.mid");
        ASSERT_TRUE(midi && midi->SetStandardMidiFile());
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(midi->Download(music.get()));
        const std::string said = ::testing::internal::GetCapturedStderr();  // FluidSynth adds lines of its own
        if (c.line.empty()) {
            EXPECT_EQ(said.find("soundfont data/soundfont.sf2"), std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(c.line), std::string::npos) << said;
        }
        ASSERT_TRUE(music->PlaySegment(midi.get(), true));
        EXPECT_FALSE(Silent(hl::MixAudio(hl::AUDIO_RATE / 2)));
        music->Stop();
    }
    std::filesystem::current_path(was);
}

TEST_F(AudioEngine, EachStepFailsOnRequestFromItsNthCall) {
    using S = hl::AudioStep;
    auto seg = loader->LoadSegmentFromFile("ramp.wav");
    ASSERT_TRUE(seg);
    std::int32_t length = 0;
    std::string folder;
    struct Case {
        S step;
        std::function<bool()> call;
    } cases[] = {
        {S::Initialize, [] { return plat::AudioInitialize(); }},
        {S::CreatePerformance, [] { return plat::CreatePerformance() != nullptr; }},
        {S::InitAudio, [&] { return effects->InitAudio(nullptr, 64); }},
        {S::DefaultAudioPath, [&] { return effects->GetDefaultAudioPath(); }},
        {S::CreateLoader, [] { return plat::CreateLoader() != nullptr; }},
        {S::CurrentDirectory, [&] { return plat::GetCurrentDirectory(&folder); }},
        {S::SearchDirectory, [&] { return loader->SetSearchDirectory(dir.path().string()); }},
        {S::LoadSegment, [&] { return loader->LoadSegmentFromFile("ramp.wav") != nullptr; }},
        {S::GetLength, [&] { return seg->GetLength(&length); }},
        {S::SetMidiParam, [&] { return seg->SetStandardMidiFile(); }},
        {S::Download, [&] { return seg->Download(effects.get()); }},
        {S::SetRepeats, [&] { return seg->SetRepeats(plat::REPEAT_INFINITE); }},
        {S::CloseDown, [] { return plat::CreatePerformance()->CloseDown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        hl::FailAudioStep(c.step, 2);
        EXPECT_TRUE(c.call());
        EXPECT_FALSE(c.call());
        EXPECT_FALSE(c.call());
        hl::FailAudioStep(c.step, 0);
        EXPECT_TRUE(c.call());
    }
    plat::AudioUninitialize();  // the extra successful initialisations
    plat::AudioUninitialize();
}

}  // namespace
