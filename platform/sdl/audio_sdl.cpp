// The SDL sound output: one device at 44100 Hz stereo whose callback runs the
// mixer. Without a device the service plays into nothing and says so once.
#include <SDL.h>

#include <cstdio>

#include "common/audio_engine.h"
#include "platform/audio.h"

namespace plat::detail {
namespace {

SDL_AudioDeviceID g_device = 0;
bool g_opened = false;      // opening was tried (a missing device is not retried)
bool g_ownsSubsystem = false;

void SDLCALL FillAudio(void*, Uint8* stream, int len) {
    MixerRender(reinterpret_cast<std::int16_t*>(stream),
                static_cast<std::size_t>(len) / (sizeof(std::int16_t) * MIX_CHANNELS));
}

}  // namespace

void AudioDeviceOpen() {
    if (g_opened) return;
    g_opened = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing without sound\n", SDL_GetError());
        return;
    }
    g_ownsSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = MIX_CHANNELS;
    want.samples = 1024;
    want.callback = FillAudio;
    SDL_AudioSpec have{};
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing without sound\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(g_device, 0);
}

void AudioDeviceClose() {
    if (g_device != 0) SDL_CloseAudioDevice(g_device);
    g_device = 0;
    if (g_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_ownsSubsystem = false;
    g_opened = false;
}

void AudioDeviceLock() {
    if (g_device != 0) SDL_LockAudioDevice(g_device);
}

void AudioDeviceUnlock() {
    if (g_device != 0) SDL_UnlockAudioDevice(g_device);
}

}  // namespace plat::detail

namespace plat {

bool AudioInitialize() { return detail::ServiceStart(); }
void AudioUninitialize() { detail::ServiceStop(); }

}  // namespace plat
