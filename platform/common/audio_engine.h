// Internal to the platform layer: what the sound service's common code needs
// from a backend (the output device and its lock, whether a checked step
// fails) and what it offers the backends (mixing, counting voices).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/headless_audio.h"

namespace plat::detail {

constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;

// ---- provided by each backend
// Whether this call of a checked step of the service is to fail: the window
// backend answers no, the headless backend from its switches
// (platform/headless_audio.h). Counts the call.
bool AudioStepFails(headless::AudioStep step);
// plat::AudioInitialize and plat::AudioUninitialize live in the backend's
// output source, so that linking the service always brings its output along;
// they call these.
bool ServiceStart();
void ServiceStop();
// Opens the output once the first performance is connected; false is not an
// error (the service then plays into nothing).
void AudioDeviceOpen();
void AudioDeviceClose();
// Excludes the output's mixing while the main thread changes the mixer.
void AudioDeviceLock();
void AudioDeviceUnlock();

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
