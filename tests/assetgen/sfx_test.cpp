// WAV files and the effect synthesiser: file layout, determinism, that the
// parameters audibly do what they say, and errors that name their line.
#include "assetgen/sfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "assetgen/wav.h"

namespace {

using namespace assetgen;

// Root mean square over samples from up to, but not including, to. Clamping to lets the default
// SIZE_MAX mean the end of the sound. An empty range gives 0.0 instead of a division by zero, so a
// result of 0 means either silence or a range that starts past the end.
double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Upward zero crossings per second in a stretch of samples: the pitch of a plain wave.
double Pitch(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
    // Neither bound is clamped here, so callers must pass a range that lies inside s. The answer
    // moves in steps of rate / (to - from): 5 Hz for 4410 samples at 22050, which is why the tests
    // allow a tolerance.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

// A parse failure is recorded without ending the test; the caller then goes on with a default Sfx.
Sfx Parse(const std::string& text) {
    std::string error;
    auto sfx = ParseSfx(text, &error);
    EXPECT_TRUE(sfx) << error;
    return sfx ? *sfx : Sfx{};
}

TEST(Wav, LayoutAndRoundTrip) {
    Wav w{44100, 2, {0, 1, -1, 32767, -32768, 5}};
    std::vector<std::uint8_t> file = EncodeWav(w);
    ASSERT_EQ(file.size(), 44u + 12u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 52 - 8 = 48, small enough to check in its low
    // byte alone.
    EXPECT_EQ(file[4], 36 + 12);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(file[22], 2);                                               // channels
    EXPECT_EQ(file[24] | (file[25] << 8), 44100);                         // rate
    // 176400 does not fit in 16 bits, so three bytes are joined here where the rate needed two.
    EXPECT_EQ(file[28] | (file[29] << 8) | (file[30] << 16), 44100 * 4);  // bytes per second
    EXPECT_EQ(file[32], 4);                                               // block align
    EXPECT_EQ(file[34], 16);                                              // bits
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    auto back = DecodeWav(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 44100);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, w.samples);

    EXPECT_THROW(EncodeWav(Wav{48000, 1, {}}), std::invalid_argument);
    // Three samples cannot be shared out between two channels as whole frames.
    EXPECT_THROW(EncodeWav(Wav{22050, 2, {1, 2, 3}}), std::invalid_argument);
    // 44 header bytes leave 6 of the 12 data bytes.
    file.resize(50);  // data chunk claims more than is there
    EXPECT_FALSE(DecodeWav(file));
}

TEST(Wav, FloatToPcmClampsAndRounds) {
    // The scale is 32767 on both sides, so -1.0 gives -32767, and only a value beyond it is
    // clamped to -32768. 0.5 gives 16383.5, which rounds to 16384.
    EXPECT_EQ(ToPcm16({0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f}),
              (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32768, 16384}));
}

TEST(Sfx, SameParametersGiveTheSameSamples) {
    const std::string text =
        "wave = noise\nfrequency = 800\nslide = -12\nsustain = 0.05\ndecay = 0.1\nlowpass = 3000\n";
    Sfx a = Parse(text), b = Parse(text);
    EXPECT_EQ(RenderSfx(a), RenderSfx(b));
    Sfx c = Parse(text + "seed = 7\n");
    EXPECT_NE(RenderSfx(a), RenderSfx(c));
}

TEST(Sfx, LengthLoudnessAndPitch) {
    Sfx s = Parse("wave = square\nfrequency = 441\nattack = 0\nsustain = 0.2\ndecay = 0.1\nvolume = 0.5\n");
    std::vector<float> out = RenderSfx(s);
    EXPECT_NEAR(static_cast<double>(out.size()), 0.3 * 22050, 1.0);
    // A square wave's RMS equals its amplitude, and 4410 samples are exactly the 0.2 s sustain.
    EXPECT_NEAR(Rms(out, 0, 4410), 0.5, 0.05);    // full square wave at volume 0.5
    EXPECT_LT(Rms(out, out.size() - 200), 0.05);  // decayed to nearly nothing
    EXPECT_NEAR(Pitch(out, 0, 4410, 22050), 441.0, 10.0);

    // A rising slide of 12 semitones a second doubles the pitch after a second.
    Sfx up = Parse("wave = sine\nfrequency = 200\nslide = 12\nsustain = 1.1\ndecay = 0\n");
    std::vector<float> u = RenderSfx(up);
    // Pitch averages over the window: in the first 0.1 s the slide goes from 200 to about 214 Hz.
    EXPECT_NEAR(Pitch(u, 0, 2205, 22050), 208.0, 12.0);
    // From 1.0 to 1.1 s the slide goes from 400 to about 429 Hz.
    EXPECT_NEAR(Pitch(u, 22050, 24255, 22050), 410.0, 20.0);

    // The arpeggio jumps an octave at 0.1 s.
    Sfx arp = Parse("wave = triangle\nfrequency = 300\narp_time = 0.1\narp_semitones = 12\nsustain = 0.2\ndecay = 0\n");
    std::vector<float> a = RenderSfx(arp);
    // The jump falls at sample 2205; both windows keep clear of it.
    EXPECT_NEAR(Pitch(a, 0, 2000, 22050), 300.0, 15.0);
    EXPECT_NEAR(Pitch(a, 2400, 4400, 22050), 600.0, 25.0);
}

TEST(Sfx, FallingPitchEndsTheLayerAtMinFrequency) {
    Sfx s = Parse("wave = saw\nfrequency = 400\nslide = -24\nmin_frequency = 200\nsustain = 2\ndecay = 0\n");
    std::vector<float> out = RenderSfx(s);
    // 400 Hz falls to 200 Hz after half a second; after that only silence.
    EXPECT_GT(Rms(out, 0, 10000), 0.1);
    // 24 semitones a second is one octave in half a second, so the layer ends near sample 11025,
    // shortly before this range.
    EXPECT_EQ(Rms(out, 11300), 0.0);
}

TEST(Sfx, LayersInheritTopKeysAndMixWithDelay) {
    Sfx s = Parse(
        "rate = 44100\n"
        "wave = sine   # every layer's default\n"
        "attack = 0\n"
        "sustain = 0.1\n"
        "decay = 0\n"
        "[layer]\n"
        "frequency = 300\n"
        "[layer second]\n"
        "delay = 0.2\n"
        "volume = 0.8\n");
    ASSERT_EQ(s.layers.size(), 2u);
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_EQ(s.layers[1].wave, Wave::Sine);
    // Layers inherit from the keys above the first section, not from each other: the first layer's
    // 300 does not carry over.
    EXPECT_EQ(s.layers[1].frequency, 440.0);
    std::vector<float> out = RenderSfx(s);
    EXPECT_NEAR(static_cast<double>(out.size()), 0.3 * 44100, 1.0);
    EXPECT_GT(Rms(out, 0, 4000), 0.2);
    // The first layer ends at sample 4410 and the second starts at 8820.
    EXPECT_EQ(Rms(out, 4500, 8800), 0.0);  // the gap between the layers
    EXPECT_GT(Rms(out, 9000, 12000), 0.4);
    Wav w = RenderSfxWav(s);
    EXPECT_EQ(w.sampleRate, 44100);
    EXPECT_EQ(w.samples.size(), out.size());
}

TEST(Sfx, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"wave = square\nfrequncy = 3\n", "line 2: unknown key 'frequncy'"},
        {"\n\nwave = organ\n", "line 3: unknown wave"},
        {"volume = 2\n", "line 1: 'volume' must lie in 0 .. 1"},
        {"decay = fast\n", "line 1: 'decay' needs a number"},
        {"decay = 0.1\ndecay = 0.2\n", "line 2: 'decay' given twice"},
        {"[layer]\nrate = 44100\n", "line 2: 'rate' applies to the whole sound"},
        {"rate = 48000\n", "line 1: rate must be 22050 or 44100"},
        {"wave square\n", "line 1: expected 'key = value'"},
        {"[sound]\n", "line 1: unknown section"},
        {"attack = 0\nsustain = 0\ndecay = 0\n", "line 1: layer has no length"},
        {"sustain = 1\n[layer]\n[layer]\ndelay = 9.5\n", "line 3: layer lasts beyond 10 seconds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSfx(c.text, &error)) << c.text;
        // rfind from position 0 tests for a prefix, so a message may say more after the expected
        // text.
        EXPECT_EQ(error.rfind(c.expect, 0), 0u) << "got: " << error;
    }
}

}  // namespace
