// Music: a note-text format compiled into a Standard MIDI File (format 1).
// The text form (the .notes files) is described in tools/assetgen/FORMATS.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct MidiEvent {
    std::uint32_t tick = 0;
    // Status byte and data (no running status); meta events as FF type len data.
    std::vector<std::uint8_t> bytes;
};

struct MidiTrack {
    std::string name;
    std::vector<MidiEvent> events;  // sorted by tick, End Of Track not included
};

struct Song {
    int ticksPerQuarter = 480;      // 480 or 768
    double tempo = 120.0;           // quarter notes per minute
    int beatsPerBar = 4;            // time signature numerator
    int beatUnit = 4;               // time signature denominator (power of two)
    std::string title;              // name of the conductor track (may be empty)
    bool loop = false;              // the file is meant to repeat seamlessly
    std::uint32_t length = 0;       // ticks; End Of Track of every track sits here
    std::vector<MidiTrack> tracks;  // music tracks (the conductor track is made by EncodeSmf)
    std::uint32_t TicksPerBar() const {
        return static_cast<std::uint32_t>(ticksPerQuarter * 4 * beatsPerBar / beatUnit);
    }
};

// Parses note text; on failure gives nullopt and "line N: reason".
std::optional<Song> ParseNotes(const std::string& text, std::string* error = nullptr);

// Format 1 file: track 0 holds tempo, time signature and the title; then one
// track per music track. Every track ends with End Of Track at song.length.
std::vector<std::uint8_t> EncodeSmf(const Song& song);

}  // namespace assetgen
