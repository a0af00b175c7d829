// PCM WAV files, 16-bit signed samples, mono or stereo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Wav {
    int sampleRate = 22050;             // 22050 or 44100
    int channels = 1;                   // 1 or 2
    std::vector<std::int16_t> samples;  // interleaved (left, right) for stereo
};

// Float samples in -1..1 to 16-bit, clamped, rounded to nearest.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

// Throws std::invalid_argument for a rate other than 22050/44100, a channel
// count other than 1/2, or a sample count that is not a whole number of frames.
std::vector<std::uint8_t> EncodeWav(const Wav& wav);
bool WriteWav(const std::string& path, const Wav& wav, std::string* error = nullptr);
// Reads a 16-bit PCM file (any rate, 1 or 2 channels); chunks other than
// "fmt " and "data" are skipped.
std::optional<Wav> DecodeWav(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

}  // namespace assetgen
