// WAV files: SDL decodes them and converts them once, at load, to the
// mixer's interleaved stereo float at its rate.
#include <SDL.h>

#include <climits>
#include <cstring>

#include "common/audio_decode.h"
#include "common/audio_engine.h"

namespace plat::detail {

bool DecodeWav(const std::uint8_t* data, std::size_t size, WavData* out) {
    if (size > static_cast<std::size_t>(INT_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_AudioSpec source{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &source, &buf, &len)) return false;

    SDL_AudioCVT cvt{};
    const int built =
        SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, MIX_CHANNELS, MIX_RATE);
    if (built < 0 || len > static_cast<Uint32>(INT_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        SDL_FreeWAV(buf);
        return false;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
    if (len > 0) std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    std::size_t bytes = len;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::size_t frameBytes = sizeof(float) * MIX_CHANNELS;
    out->frames = bytes / frameBytes;
    out->samples.resize(out->frames * MIX_CHANNELS);
    if (out->frames > 0) std::memcpy(out->samples.data(), work.data(), out->frames * frameBytes);
    return true;
}

}  // namespace plat::detail
