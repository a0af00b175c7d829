// Sound-effect synthesiser: one or more layers, each a single oscillator with
// pitch slide, vibrato, an arpeggio jump, an attack/sustain/decay envelope
// with punch and a low-pass/high-pass filter, mixed into one mono sound.
// Rendering is deterministic: noise comes from a seeded generator.
//
// Text form (the .sfx files): see tools/assetgen/FORMATS.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/wav.h"

namespace assetgen {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct SfxLayer {
    Wave wave = Wave::Square;
    double duty = 0.5;              // square: fraction of the period spent high, 0.05..0.95
    double frequency = 440.0;       // start pitch, Hz
    double slide = 0.0;             // pitch change, semitones per second (negative falls)
    double slideAccel = 0.0;        // change of the slide, semitones per second per second
    double minFrequency = 20.0;     // the layer ends early once the pitch falls below this
    double maxFrequency = 10000.0;  // the pitch never rises above this
    double attack = 0.005;          // seconds from silence to full
    double sustain = 0.1;           // seconds held at full
    double punch = 0.0;             // extra loudness at the start of sustain, fading over it, 0..1
    double decay = 0.2;             // seconds from full to silence
    double vibratoDepth = 0.0;      // semitones
    double vibratoSpeed = 0.0;      // Hz
    double arpTime = 0.0;           // seconds after start of the pitch jump (0: none)
    double arpSemitones = 0.0;      // size of the jump
    double lowPass = 0.0;           // cutoff Hz, 0 = off
    double highPass = 0.0;          // cutoff Hz, 0 = off
    double volume = 0.5;            // 0..1
    double delay = 0.0;             // seconds of silence before this layer starts
    double duration = 0.0;          // seconds; 0 = attack + sustain + decay
    std::uint32_t seed = 1;         // noise generator seed
};

struct Sfx {
    int sampleRate = 22050;
    double gain = 1.0;  // applied to the mix of all layers
    std::vector<SfxLayer> layers;
};

// Parses the text form; on failure gives nullopt and "line N: reason".
std::optional<Sfx> ParseSfx(const std::string& text, std::string* error = nullptr);

// Mono samples in -1..1 (the mix is clamped); length is the longest layer.
std::vector<float> RenderSfx(const Sfx& sfx);
Wav RenderSfxWav(const Sfx& sfx);

}  // namespace assetgen
