// Sound-effect layers -> samples: oscillators, pitch slide, envelope and
// filters, oversampled and mixed.
#include <algorithm>
#include <cmath>

#include "assetgen/sfx.h"

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int OVERSAMPLE = 4;       // sub-steps per output sample, averaged: tames aliasing
constexpr int NOISE_STEPS = 16;     // new noise values per period of the layer's frequency
constexpr double FADE_OUT = 0.003;  // seconds of fade where a layer is cut short

// A xorshift generator: the same seed gives the same sequence, so a sound renders with the same
// noise each time.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // Xorshift never leaves a state of 0, which would turn the noise into a constant.
        if (state_ == 0) state_ = 1;
    }
    double Next() {  // uniform in -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The divisor is half of 4294967295, so the largest state maps to 2 - 1 = 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

double Length(const SfxLayer& l) { return l.duration > 0.0 ? l.duration : l.attack + l.sustain + l.decay; }

// Takes t >= 0. A stage of length 0 fails its `<` test and is skipped, so nothing is divided by 0.
// Punch lifts the start of the sustain: 0.5 begins at 1.5 and falls evenly to 1.
double Envelope(const SfxLayer& l, double t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.sustain) return 1.0 + l.punch * (1.0 - t / l.sustain);
    t -= l.sustain;
    if (t < l.decay) return 1.0 - t / l.decay;
    return 0.0;
}

// Sums all offsets in semitones and converts once. A slide of 12 takes 440 Hz to 880 Hz after one
// second. Only the upper limit is applied here; RenderLayer handles the lower one by ending the
// layer.
double Pitch(const SfxLayer& l, double t) {
    double semis = l.slide * t + 0.5 * l.slideAccel * t * t;
    if (l.vibratoDepth > 0.0) semis += l.vibratoDepth * std::sin(2.0 * PI * l.vibratoSpeed * t);
    if (l.arpTime > 0.0 && t >= l.arpTime) semis += l.arpSemitones;
    return std::min(l.frequency * std::pow(2.0, semis / 12.0), l.maxFrequency);
}

// Renders one layer (without its delay) into out, added at offset.
void RenderLayer(const SfxLayer& l, int rate, std::vector<double>& out, std::size_t offset) {
    const double dt = 1.0 / rate;
    const double sub = dt / OVERSAMPLE;
    const std::size_t count = static_cast<std::size_t>(std::ceil(Length(l) * rate));
    Noise noise(l.seed);
    double phase = 0.0, noiseValue = noise.Next();
    int noiseStep = 0;
    // With no low-pass the factor is 1, so `lp` simply follows the input.
    const double lpA = l.lowPass > 0.0 ? 1.0 - std::exp(-2.0 * PI * l.lowPass / rate) : 1.0;
    const double hpRc = l.highPass > 0.0 ? 1.0 / (2.0 * PI * l.highPass) : 0.0;
    const double hpA = l.highPass > 0.0 ? hpRc / (hpRc + dt) : 0.0;
    double lp = 0.0, hpIn = 0.0, hp = 0.0;
    double endTime = Length(l);  // moves earlier when the pitch falls below min_frequency
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        if (t >= endTime + FADE_OUT) break;
        double freq = Pitch(l, t);
        // Holds for the first time the pitch drops too low. Later samples have t > endTime, so the
        // end stays put even if the pitch rises again.
        if (freq < l.minFrequency && endTime > t) endTime = t;
        double acc = 0.0;
        for (int s = 0; s < OVERSAMPLE; ++s) {
            double v = 0.0;
            switch (l.wave) {
                case Wave::Square: v = phase < l.duty ? 1.0 : -1.0; break;
                case Wave::Saw: v = 2.0 * phase - 1.0; break;
                case Wave::Triangle: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
                case Wave::Sine: v = std::sin(2.0 * PI * phase); break;
                case Wave::Noise: v = noiseValue; break;
            }
            acc += v;
            phase += freq * sub;
            while (phase >= 1.0) phase -= 1.0;
            // The phase lies in 0..1, so this gives 0 to 15, and a new noise value is drawn when
            // it changes. That ties the noise's colour to the frequency.
            int step = static_cast<int>(phase * NOISE_STEPS);
            if (step != noiseStep) {
                noiseStep = step;
                noiseValue = noise.Next();
            }
        }
        double x = acc / OVERSAMPLE;
        lp += lpA * (x - lp);
        x = lp;
        if (l.highPass > 0.0) {
            // The high-pass needs the previous input and output, so `hpIn` is updated only after
            // this line.
            hp = hpA * (hp + x - hpIn);
            hpIn = x;
            x = hp;
        }
        double env = Envelope(l, t);
        if (t > endTime) env *= std::max(0.0, 1.0 - (t - endTime) / FADE_OUT);
        // A layer cut short by `duration` fades out over its last moment, without a click.
        const double left = Length(l) - t;
        if (left < FADE_OUT) env *= std::max(0.0, left / FADE_OUT);
        out[offset + i] += x * env * l.volume;
    }
}

}  // namespace

// The buffer is as long as the layer that ends last. Offsets and lengths are rounded the same way
// as in the rendering, so no layer writes past it: at 44100 Hz, a delay of 0.5 and a length of
// 0.25 end at 22050 + 11025 = 33075.
std::vector<float> RenderSfx(const Sfx& sfx) {
    const int rate = sfx.sampleRate;
    std::size_t total = 0;
    for (const SfxLayer& l : sfx.layers) {
        std::size_t end = static_cast<std::size_t>(std::lround(l.delay * rate)) +
                          static_cast<std::size_t>(std::ceil(Length(l) * rate));
        total = std::max(total, end);
    }
    std::vector<double> mix(total, 0.0);
    for (const SfxLayer& l : sfx.layers)
        RenderLayer(l, rate, mix, static_cast<std::size_t>(std::lround(l.delay * rate)));
    std::vector<float> out;
    out.reserve(total);
    // Clamped only after mixing and gain, since overlapping layers may add up to more than 1 in
    // between.
    for (double v : mix) out.push_back(static_cast<float>(std::clamp(v * sfx.gain, -1.0, 1.0)));
    return out;
}

Wav RenderSfxWav(const Sfx& sfx) {
    Wav wav;
    wav.sampleRate = sfx.sampleRate;
    wav.channels = 1;
    wav.samples = ToPcm16(RenderSfx(sfx));
    return wav;
}

}  // namespace assetgen
