// gribbet's two tunes as the mixer renders them: the play theme runs across
// its loop point without a gap and without clipping; the game-over tune
// plays once and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"

namespace {

namespace hl = plat::headless;

constexpr double kThemeTempo = 152.0;  // quarter notes per minute, as the theme's notes say
constexpr int kTicksPerQuarter = 768;  // music time of a segment's length

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ASSERT_TRUE(plat::AudioInitialize());
        music = plat::CreatePerformance();
        ASSERT_TRUE(music && music->InitAudio(nullptr, 64));
        loader = plat::CreateLoader();
        ASSERT_TRUE(loader && loader->SetSearchDirectory(GRIBBET_DATA_DIR));
    }
    void TearDown() override {
        segments.clear();
        music.reset();
        plat::AudioUninitialize();
        hl::Reset();
    }

    plat::Segment* Load(const char* name, bool loop) {
        auto seg = loader->LoadSegmentFromFile(name);
        if (!seg) return nullptr;
        EXPECT_TRUE(seg->SetStandardMidiFile());
        EXPECT_TRUE(seg->Download(music.get()));
        if (loop) {
            EXPECT_TRUE(seg->SetRepeats(plat::REPEAT_INFINITE));
        }
        segments.push_back(std::move(seg));
        return segments.back().get();
    }

    // Loudness of consecutive windows of `ms` milliseconds of stereo samples.
    static std::vector<double> Loudness(const std::vector<std::int16_t>& s, int ms) {
        const std::size_t window = static_cast<std::size_t>(hl::AUDIO_RATE) * ms / 1000 * 2;
        std::vector<double> out;
        for (std::size_t at = 0; at + window <= s.size(); at += window) {
            double sum = 0;
            for (std::size_t i = at; i < at + window; ++i) sum += static_cast<double>(s[i]) * s[i];
            out.push_back(std::sqrt(sum / static_cast<double>(window)));
        }
        return out;
    }

    std::unique_ptr<plat::Performance> music;
    std::unique_ptr<plat::Loader> loader;
    std::vector<std::unique_ptr<plat::Segment>> segments;
};

TEST_F(Music, TheThemeRunsAcrossItsLoopPointWithoutAGap) {
    plat::Segment* theme = Load("gribbet.mid", true);
    ASSERT_TRUE(theme);
    std::int32_t length = 0;
    ASSERT_TRUE(theme->GetLength(&length));
    const double seconds = static_cast<double>(length) / kTicksPerQuarter * 60.0 / kThemeTempo;
    ASSERT_GT(seconds, 20.0);
    ASSERT_TRUE(music->PlaySegment(theme, false));

    // Up to two seconds before the join, then the two seconds around it.
    const std::size_t before = static_cast<std::size_t>((seconds - 2.0) * hl::AUDIO_RATE);
    const std::vector<std::int16_t> song = hl::MixAudio(before);
    const std::vector<std::int16_t> join = hl::MixAudio(4 * hl::AUDIO_RATE);
    EXPECT_EQ(hl::PlayingVoices(), 1);

    std::vector<double> body = Loudness(song, 50);
    std::sort(body.begin(), body.end());
    const double median = body[body.size() / 2];
    const std::vector<double> around = Loudness(join, 50);
    const double quietest = *std::min_element(around.begin(), around.end());
    std::printf("theme %.2f s, median loudness %.0f, quietest 50 ms around the join %.0f\n", seconds, median, quietest);
    EXPECT_GT(quietest, 0.25 * median);  // the beat goes on through the join

    std::int16_t peak = 0;
    for (const std::vector<std::int16_t>* part : {&song, &join})
        for (std::int16_t v : *part) peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(v)));
    EXPECT_LT(peak, 32000) << "the theme clips";
}

TEST_F(Music, TheGameOverTunePlaysOnceAndEnds) {
    plat::Segment* tune = Load("gameover.mid", false);
    ASSERT_TRUE(tune);
    ASSERT_TRUE(music->PlaySegment(tune, true));
    const std::vector<std::int16_t> first = hl::MixAudio(hl::AUDIO_RATE);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 1000);
    for (int second = 0; second < 10 && hl::PlayingVoices() > 0; ++second) hl::MixAudio(hl::AUDIO_RATE);
    EXPECT_EQ(hl::PlayingVoices(), 0);
}

}  // namespace
