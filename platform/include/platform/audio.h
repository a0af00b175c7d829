// The sound service: performances (buses with a master volume), a loader that
// finds files below a search directory, and segments (a loaded WAV or Standard
// MIDI File) played as a bus's one primary segment or as any number of
// secondary ones. WAV is decoded once at load; MIDI is synthesised live.
//
// Every step that the program's sound module checks is a call of its own, so
// the module can report each failing step; the headless backend can make any
// of them fail (see platform/headless_audio.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

struct Window;
class Segment;
class SegmentState;
class AudioEngine;

// Master volume in hundredths of a decibel: 0 is full, -20000 silence.
constexpr std::int32_t VOLUME_FULL = 0;
constexpr std::int32_t VOLUME_SILENT = -20000;
constexpr std::uint32_t REPEAT_INFINITE = 0xFFFFFFFFu;

// Brings the sound service up for this thread (the first step of the sound
// module's set-up) and takes it down again.
bool AudioInitialize();
void AudioUninitialize();

class Performance {
public:
    virtual ~Performance() = default;
    // Connects the performance to the output with the given number of channels.
    virtual bool InitAudio(Window* window, int channels) = 0;
    // True when the performance has its default path to the output.
    virtual bool GetDefaultAudioPath() = 0;
    virtual bool SetMasterVolume(std::int32_t hundredthsOfDb) = 0;
    // Primary: stops the current primary and starts this one (flags 0).
    // Secondary: starts a new instance over everything else.
    virtual bool PlaySegment(Segment* segment, bool secondary) = 0;
    // Stops every playing instance of the segment at once.
    virtual bool StopSegment(Segment* segment) = 0;
    // Stops everything that plays on this performance at once.
    virtual bool Stop() = 0;
    virtual bool CloseDown() = 0;
};
// Null when the performance object cannot be created.
std::unique_ptr<Performance> CreatePerformance();

class Segment {
public:
    virtual ~Segment() = default;
    // Length in music time (ticks of 768 per quarter note; WAVs count their milliseconds).
    virtual bool GetLength(std::int32_t* length) = 0;
    // Marks the segment as a Standard MIDI File (required before Download for MIDI).
    virtual bool SetStandardMidiFile() = 0;
    // Makes the segment playable on a performance: for MIDI this takes the
    // General MIDI soundfont; fails when it cannot be loaded.
    virtual bool Download(Performance* performance) = 0;
    virtual bool Unload(Performance* performance) = 0;
    virtual bool SetRepeats(std::uint32_t repeats) = 0;
};

class Loader {
public:
    virtual ~Loader() = default;
    virtual bool SetSearchDirectory(const std::string& directory) = 0;
    // Reads a WAV or Standard MIDI File below the search directory; null when
    // the file is missing or cannot be read.
    virtual std::unique_ptr<Segment> LoadSegmentFromFile(const std::string& name) = 0;
};
std::unique_ptr<Loader> CreateLoader();

// The current directory, whatever the length of its path; false when it
// cannot be had.
bool GetCurrentDirectory(std::string* directory);

// The state of one playing instance of a segment; no call of the service hands
// one out yet, so holders only ever free it.
class SegmentState {
public:
    virtual ~SegmentState() = default;
};

}  // namespace plat
