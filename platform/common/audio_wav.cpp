// WAV files: their decoded length checked from the header, then SDL decodes
// them and converts them once, at load, to the mixer's interleaved stereo
// float at its rate.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "common/audio_decode.h"
#include "common/audio_engine.h"
#include "common/byte_order.h"

namespace plat::detail {
namespace {

// The most mixer frames the file can decode to, by its header: the bytes of
// its first data chunk (no more than the file holds) at the bits per sample
// and channels of its first format chunk (4 bits for ADPCM, whose blocks hold
// no more samples than that), brought to the mixer's rate. 0 when the header
// does not say; SDL refuses such a file.
std::uint64_t MostDecodedFrames(const std::uint8_t* b, std::size_t size) {
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return 0;
    std::uint64_t channels = 0, rate = 0, bits = 0, dataBytes = 0;
    bool format = false, data = false;
    for (std::uint64_t at = 12; at + 8 <= size && !(format && data);) {
        const std::uint64_t length = LittleEndian(b + at + 4, 4);
        const std::uint64_t body = at + 8;
        if (!format && std::memcmp(b + at, "fmt ", 4) == 0 && length >= 16 && body + 16 <= size) {
            channels = LittleEndian(b + body + 2, 2);
            rate = LittleEndian(b + body + 4, 4);
            bits = LittleEndian(b + body + 14, 2);
            format = true;
        } else if (!data && std::memcmp(b + at, "data", 4) == 0) {
            dataBytes = std::min<std::uint64_t>(length, size - body);
            data = true;
        }
        at = body + length + (length & 1);
    }
    if (!format || !data || channels == 0 || rate == 0) return 0;
    const std::uint64_t frames = dataBytes * 8 / (std::max<std::uint64_t>(bits, 4) * channels);
    return (frames * MIX_RATE + rate - 1) / rate;
}

}  // namespace

WavDecode DecodeWav(const std::uint8_t* data, std::size_t size, WavData* out) {
    if (size > static_cast<std::size_t>(INT_MAX)) return WavDecode::Unplayable;
    // Mended: KEPT-AND-MENDED.md [platform-wav-length]
    if (MostDecodedFrames(data, size) > std::uint64_t{MIX_RATE} * WAV_MAX_SECONDS) return WavDecode::TooLong;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return WavDecode::Unplayable;
    SDL_AudioSpec source{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &source, &buf, &len)) return WavDecode::Unplayable;

    SDL_AudioCVT cvt{};
    const int built =
        SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, MIX_CHANNELS, MIX_RATE);
    if (built < 0 || len > static_cast<Uint32>(INT_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        SDL_FreeWAV(buf);
        return WavDecode::Unplayable;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
    if (len > 0) std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    std::size_t bytes = len;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) != 0) return WavDecode::Unplayable;
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::size_t frameBytes = sizeof(float) * MIX_CHANNELS;
    out->frames = bytes / frameBytes;
    out->samples.resize(out->frames * MIX_CHANNELS);
    if (out->frames > 0) std::memcpy(out->samples.data(), work.data(), out->frames * frameBytes);
    return WavDecode::Ok;
}

}  // namespace plat::detail
