// Samples -> 16-bit PCM, WAV file bytes written and read back, and the file
// written.
#include "assetgen/wav.h"

#include <cmath>
#include <stdexcept>

#include "assetgen/files.h"
#include "bytes.h"

namespace assetgen {

// Converts float samples to 16-bit PCM and moves a Wav to and from RIFF bytes. EncodeWav builds
// the whole file in memory and throws std::invalid_argument for settings it does not take, and
// WriteWav lets that exception pass, so its false result only reports the file write. DecodeWav
// reports trouble by returning nullopt with a message instead. It takes whatever sample rate the
// file states, so a decoded Wav can still be refused by EncodeWav.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (float s : samples) {
        // lround rounds halves away from zero: 0.5 becomes 16383.5 and then 16384, and -1.0
        // becomes -32767.
        double v = std::lround(static_cast<double>(s) * 32767.0);
        // Clamping has to come before the narrowing cast: 1.5 gives 49151, which does not fit 16
        // bits and is stored as 32767.
        if (v > 32767.0) v = 32767.0;
        if (v < -32768.0) v = -32768.0;
        out.push_back(static_cast<std::int16_t>(v));
    }
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Wav& wav) {
    if (wav.sampleRate != 22050 && wav.sampleRate != 44100)
        throw std::invalid_argument("sample rate must be 22050 or 44100");
    if (wav.channels != 1 && wav.channels != 2) throw std::invalid_argument("channels must be 1 or 2");
    if (wav.samples.size() % static_cast<std::size_t>(wav.channels) != 0)
        throw std::invalid_argument("sample count is not a whole number of frames");
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2u);
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(wav.channels) * 2u;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    bytes::Tag(out, "RIFF");
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header, then the samples.
    bytes::U32(out, 36 + dataBytes);
    bytes::Tag(out, "WAVE");
    bytes::Tag(out, "fmt ");
    bytes::U32(out, 16);
    bytes::U16(out, 1);  // PCM
    bytes::U16(out, static_cast<std::uint32_t>(wav.channels));
    bytes::U32(out, static_cast<std::uint32_t>(wav.sampleRate));
    bytes::U32(out, static_cast<std::uint32_t>(wav.sampleRate) * blockAlign);
    bytes::U16(out, blockAlign);
    bytes::U16(out, 16);
    bytes::Tag(out, "data");
    bytes::U32(out, dataBytes);
    for (std::int16_t s : wav.samples) bytes::U16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& path, const Wav& wav, std::string* error) {
    return WriteFileBytes(path, EncodeWav(wav), error);
}

std::optional<Wav> DecodeWav(const std::vector<std::uint8_t>& in, std::string* error) {
    auto fail = [&](const char* text) -> std::optional<Wav> {
        if (error) *error = text;
        return std::nullopt;
    };
    auto tagAt = [&](std::size_t at, const char* tag) {
        return in[at] == tag[0] && in[at + 1] == tag[1] && in[at + 2] == tag[2] && in[at + 3] == tag[3];
    };
    if (in.size() < 12 || !tagAt(0, "RIFF") || !tagAt(8, "WAVE")) return fail("not a RIFF WAVE file");
    Wav wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        std::uint32_t size = bytes::GetU32(in, at + 4);
        std::size_t body = at + 8;
        // The loop condition keeps body within the input, so this subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > in.size() - body) return fail("WAV chunk runs past the end of the file");
        if (tagAt(at, "fmt ")) {
            if (size < 16) return fail("WAV format chunk too short");
            if (bytes::GetU16(in, body) != 1) return fail("WAV is not PCM");
            wav.channels = bytes::GetU16(in, body + 2);
            wav.sampleRate = static_cast<int>(bytes::GetU32(in, body + 4));
            if (bytes::GetU16(in, body + 14) != 16) return fail("WAV is not 16-bit");
            if (wav.channels != 1 && wav.channels != 2) return fail("WAV must be mono or stereo");
            haveFormat = true;
        } else if (tagAt(at, "data")) {
            if (!haveFormat) return fail("WAV data chunk before its format chunk");
            // An odd last byte is dropped: a size of 5 reads the samples at 0 and 2.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(bytes::GetU16(in, body + i)));
            return wav;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return fail("WAV has no data chunk");
}

}  // namespace assetgen
