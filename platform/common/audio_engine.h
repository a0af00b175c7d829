// Internal to the platform layer: what the sound service's common code
// offers the backends (starting the service, mixing, counting voices). What
// it needs from them, the output device and its lock, is in backend.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend.h"

namespace plat::detail {

constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;

// ---- provided by the common service
// plat::AudioInitialize and plat::AudioUninitialize live in the backend's
// output source, so that linking the service always brings its output along;
// they call these.
bool ServiceStart();
void ServiceStop();

// Holds the backend's output lock (AudioDeviceLock) for a scope.
struct AudioLock {
    AudioLock() { AudioDeviceLock(); }
    ~AudioLock() { AudioDeviceUnlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// ---- provided by the common mixer
// Mixes the next frames (interleaved stereo) of every bus into out. Called by
// the output with the lock held; never allocates.
void MixerRender(std::int16_t* out, std::size_t frames);
// Instances that sound now, on every bus.
int MixerPlayingVoices();
// Stops every voice, forgets every bus and frees the synths' players (main thread).
void MixerReset();
// Forgets the service's state as a new run finds it (the synths stay loaded).
void AudioServiceReset();

}  // namespace plat::detail
