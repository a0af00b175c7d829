// The headless sound output: no device; tests mix on demand and count voices.
#include "backend.h"
#include "common/audio_engine.h"
#include "common/audio_synth.h"
#include "headless/headless_internal.h"
#include "platform/audio.h"
#include "platform/headless_audio.h"

namespace plat {
namespace detail {

void AudioDeviceOpen() {}
void AudioDeviceClose() {}
void AudioDeviceLock() {}
void AudioDeviceUnlock() {}

void ResetAudio() { AudioServiceReset(); }

}  // namespace detail

namespace headless {

void SetSoundFont(const char* path) { detail::SetSoundFontPath(path); }

std::vector<std::int16_t> MixAudio(std::size_t frames) {
    std::vector<std::int16_t> out(frames * detail::MIX_CHANNELS);
    detail::MixerRender(out.data(), frames);
    return out;
}

int PlayingVoices() { return detail::MixerPlayingVoices(); }

}  // namespace headless
}  // namespace plat

namespace plat {

bool AudioInitialize() { return detail::ServiceStart(); }
void AudioUninitialize() { detail::ServiceStop(); }

}  // namespace plat
