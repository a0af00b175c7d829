// Controls of the headless backend's sound service: the checked steps that a
// test can make fail, mixing on demand, counting voices and the soundfont.
// Only code linked against platform_headless may include this header; game
// code never does. The service asks before each step
// (detail::AudioStepFails), answered from these switches; the window backend
// has none, so it never fails one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::headless {

// Every checked step of the sound service.
enum class AudioStep {
    Initialize,
    CreatePerformance,
    InitAudio,
    DefaultAudioPath,
    CreateLoader,
    CurrentDirectory,
    SearchDirectory,
    LoadSegment,
    GetLength,
    SetMidiParam,
    Download,
    SetRepeats,
    CloseDown,
    Count
};
// Makes the step fail from its nth call on (1 = the first call); 0 clears it.
void FailAudioStep(AudioStep step, int fromCall = 1);
// Mixes the next frames of stereo 16-bit audio at 44100 Hz and returns them
// interleaved (left, right).
std::vector<std::int16_t> MixAudio(std::size_t frames);
int PlayingVoices();  // instances that sound now, on every bus
constexpr int AUDIO_RATE = 44100;
// The General MIDI soundfont that the next MIDI Download loads, null for the
// program's own (data/soundfont.sf2) or else the installed one (stops every
// MIDI instance and drops the synths loaded from the old one).
void SetSoundFont(const char* path);

}  // namespace plat::headless
