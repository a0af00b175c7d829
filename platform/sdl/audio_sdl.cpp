// The SDL sound output: one device at 44100 Hz stereo whose callback runs the
// mixer. Without a device it says so once and plays into SDL's silent driver.
#include <SDL.h>

#include <cstdio>

#include "backend.h"
#include "common/audio_engine.h"
#include "platform/audio.h"

namespace plat::detail {
namespace {

SDL_AudioDeviceID g_device = 0;
bool g_opened = false;  // opening was tried (a missing device is not retried)
bool g_ownsSubsystem = false;
bool g_silentDriver = false;  // SDL's silent driver stands in for a missing device

void SDLCALL FillAudio(void*, Uint8* stream, int len) {
    MixerRender(reinterpret_cast<std::int16_t*>(stream),
                static_cast<std::size_t>(len) / (sizeof(std::int16_t) * MIX_CHANNELS));
}

// Opens the output of the audio driver SDL has chosen; false when there is none.
bool OpenOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    g_ownsSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = MIX_CHANNELS;
    want.samples = 1024;
    want.callback = FillAudio;
    SDL_AudioSpec have{};
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device != 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_ownsSubsystem = false;
    return false;
}

}  // namespace

void AudioDeviceOpen() {
    if (g_opened) return;
    g_opened = true;
    if (OpenOutput()) {
        SDL_PauseAudioDevice(g_device, 0);
        return;
    }
    std::fprintf(stderr, "audio: no sound device (%s); playing without sound\n", SDL_GetError());
    // SDL's silent driver runs the mixer in real time and drops what it makes,
    // so sounds still start, advance and end as they would with a device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    g_silentDriver = true;
    if (OpenOutput()) SDL_PauseAudioDevice(g_device, 0);
}

void AudioDeviceClose() {
    if (g_device != 0) SDL_CloseAudioDevice(g_device);
    g_device = 0;
    if (g_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_ownsSubsystem = false;
    if (g_silentDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    g_silentDriver = false;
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
