// The headless sound output: no device; tests mix on demand, count voices
// and make the service's steps fail.
#include <array>

#include "common/audio_engine.h"
#include "common/audio_synth.h"
#include "headless/headless_internal.h"
#include "platform/audio.h"
#include "platform/headless_audio.h"

namespace plat {
namespace {

using headless::AudioStep;

struct FailRule {
    int fromCall = 0;  // 0: never fails
    int calls = 0;     // calls of the step since the rule was set
};
std::array<FailRule, static_cast<std::size_t>(AudioStep::Count)> g_failRules;

}  // namespace

namespace detail {

bool AudioStepFails(AudioStep step) {
    const auto index = static_cast<std::size_t>(step);
    if (index >= g_failRules.size()) return false;
    FailRule& rule = g_failRules[index];
    if (rule.fromCall <= 0) return false;
    return ++rule.calls >= rule.fromCall;
}

void AudioDeviceOpen() {}
void AudioDeviceClose() {}
void AudioDeviceLock() {}
void AudioDeviceUnlock() {}

void ResetAudio() {
    AudioServiceReset();
    g_failRules = {};
}

}  // namespace detail

namespace headless {

void FailAudioStep(AudioStep step, int fromCall) {
    const auto index = static_cast<std::size_t>(step);
    if (index >= g_failRules.size()) return;
    g_failRules[index] = FailRule{fromCall < 0 ? 0 : fromCall, 0};
}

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
