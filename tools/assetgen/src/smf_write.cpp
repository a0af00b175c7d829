// Song -> Standard MIDI File bytes (format 1): the header and one track
// chunk per track.
#include <algorithm>
#include <cmath>

#include "assetgen/midi.h"

namespace assetgen {

namespace {

// Keeps the low 16 bits; anything above them is dropped.
void Be16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Be16(out, v >> 16);
    Be16(out, v & 0xFFFFu);
}

// Variable-length quantity: 7 bits a byte, most significant first.
void Vlq(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Five groups of 7 bits cover all 32 bits.
    std::uint8_t buf[5];
    int n = 0;
    // The groups are gathered lowest first and written out in reverse. The lowest has no
    // continuation bit because it ends up last: 300 = 2 * 128 + 44 becomes 82 2C.
    buf[n++] = static_cast<std::uint8_t>(v & 0x7F);
    while ((v >>= 7) != 0) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(buf[--n]);
}

std::vector<std::uint8_t> Meta(std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> m{0xFF, type};
    Vlq(m, static_cast<std::uint32_t>(data.size()));
    m.insert(m.end(), data.begin(), data.end());
    return m;
}

std::vector<std::uint8_t> Name(const std::string& name) {
    return Meta(0x03, std::vector<std::uint8_t>(name.begin(), name.end()));
}

// One MTrk chunk: the events in time order, then End Of Track at `end`.
void Chunk(std::vector<std::uint8_t>& out, std::vector<MidiEvent> events, std::uint32_t end) {
    // The sort is stable, so events on the same tick keep the order they were given in, and a
    // track name put first stays first.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const MidiEvent& e : events) {
        // Each event stores its distance from the previous one. The subtraction is unsigned and
        // relies on the sort above to not wrap.
        Vlq(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // If the last event lies beyond `end`, the track ends right at that event instead.
    Vlq(body, end > now ? end - now : 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Be32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeSmf(const Song& song) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    Be32(out, 6);
    Be16(out, 1);
    // One more than the song's tracks, for the conductor track that carries title, time signature
    // and tempo.
    Be16(out, static_cast<std::uint32_t>(song.tracks.size() + 1));
    Be16(out, static_cast<std::uint32_t>(song.ticksPerQuarter));

    std::vector<MidiEvent> conductor;
    if (!song.title.empty()) conductor.push_back({0, Name(song.title)});
    std::uint8_t denomPower = 0;
    // The time signature stores the beat unit as a power of two: 4 gives 2 and 8 gives 3.
    for (int d = song.beatUnit; d > 1; d >>= 1) ++denomPower;
    // Time signature: clocks per metronome click 24, 8 32nds per quarter.
    conductor.push_back({0, Meta(0x58, {static_cast<std::uint8_t>(song.beatsPerBar), denomPower, 24, 8})});
    // Tempo is stored as microseconds per quarter note in three bytes: 120 gives 500000, written
    // 07 A1 20.
    auto usPerQuarter = static_cast<std::uint32_t>(std::lround(60000000.0 / song.tempo));
    conductor.push_back(
        {0, Meta(0x51, {static_cast<std::uint8_t>(usPerQuarter >> 16), static_cast<std::uint8_t>(usPerQuarter >> 8),
                        static_cast<std::uint8_t>(usPerQuarter)})});
    Chunk(out, conductor, song.length);

    for (const MidiTrack& track : song.tracks) {
        std::vector<MidiEvent> events;
        events.reserve(track.events.size() + 1);
        if (!track.name.empty()) events.push_back({0, Name(track.name)});
        events.insert(events.end(), track.events.begin(), track.events.end());
        // All tracks, the conductor included, get the song's length as their end, so shorter ones
        // are filled out with silence.
        Chunk(out, std::move(events), song.length);
    }
    return out;
}

}  // namespace assetgen
