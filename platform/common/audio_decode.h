// Reading the two kinds of sound file into what the mixer plays: WAV decoded
// to the mixer's format, Standard MIDI Files checked and measured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::detail {

// The most bytes a sound file, or a program's own soundfont, may have.
constexpr std::size_t MAX_SOUND_FILE = std::size_t{64} << 20;

// Interleaved stereo float samples at the mixer's rate.
struct WavData {
    std::vector<float> samples;
    std::size_t frames = 0;
};

// The file's bytes as read (FluidSynth's player reads them), its ticks per
// quarter note and the tick of its last event over all tracks.
struct MidiData {
    std::vector<std::uint8_t> bytes;
    int division = 0;
    std::int32_t endTick = 0;
};

// The longest a WAV file may play once decoded (the programs' longest effect
// lasts 0.85 s): a minute at the mixer's rate costs 21 MB.
constexpr int WAV_MAX_SECONDS = 60;

enum class WavDecode {
    Ok,
    Unplayable,  // not a WAV file SDL can decode
    TooLong,     // more than WAV_MAX_SECONDS once decoded, by its header; nothing was decoded
};
WavDecode DecodeWav(const std::uint8_t* data, std::size_t size, WavData* out);
// The most events a song may send within any 100 ms of its time, its loops
// counted, so that the synthesizer plays it in real time with room to spare
// (the programs' songs send at most 37).
constexpr double MIDI_WINDOW_MICROS = 100000;
constexpr std::size_t MIDI_MAX_EVENTS = 1024;
// The most bytes and events a song may hold (over all its tracks), 257 and
// 72 times the programs' largest song (16270 bytes, 3611 events): the
// synthesizer's player copies the song and keeps every event, with its data,
// whenever it starts or loops it.
constexpr std::size_t MIDI_MAX_FILE = std::size_t{4} << 20;
constexpr std::int64_t MIDI_MAX_SONG_EVENTS = 262144;

enum class MidiParse {
    Ok,
    // Not a well-formed Standard MIDI File with a metrical (ticks per quarter
    // note) time base, at least one track, and an event that a player keeps
    // (a channel message, a system-exclusive message, a tempo, a text, a
    // lyric or an end of track) after its first tick.
    Malformed,
    TooBusy,        // more than MIDI_MAX_EVENTS within some MIDI_WINDOW_MICROS
    TooLarge,       // more than MIDI_MAX_FILE bytes; not read
    TooManyEvents,  // more than MIDI_MAX_SONG_EVENTS; read no further than that
};
// Checks and measures the file's bytes; a song taken keeps them in out.
MidiParse ParseMidi(std::vector<std::uint8_t> bytes, MidiData* out);

}  // namespace plat::detail
