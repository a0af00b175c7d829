// Small sound files made on the spot for the sound tests and the benchmark:
// 16-bit PCM WAV files with known samples and Standard MIDI Files built from
// notes.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sound_fixtures {

inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutBig(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (; *tag; ++tag) b.push_back(static_cast<std::uint8_t>(*tag));
}
inline void PutVlq(std::vector<std::uint8_t>& b, std::uint32_t v) {
    std::uint8_t tmp[4];
    int n = 0;
    do {
        tmp[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v && n < 4);
    while (n > 1) b.push_back(static_cast<std::uint8_t>(tmp[--n] | 0x80));
    b.push_back(tmp[0]);
}

// A WAV file of interleaved 16-bit samples.
inline std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, int channels = 2, int rate = 44100) {
    std::vector<std::uint8_t> b;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    PutTag(b, "RIFF");
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<std::uint32_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint32_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

// The stereo sample pair of frame i of a ramp: every frame is told apart from
// its neighbours, so a skipped or repeated frame shows.
inline std::int16_t RampLeft(std::size_t i) { return static_cast<std::int16_t>(100 + (i * 7) % 20000); }
inline std::int16_t RampRight(std::size_t i) {
    return static_cast<std::int16_t>(-100 - static_cast<int>((i * 3) % 20000));
}
inline std::vector<std::int16_t> Ramp(std::size_t frames) {
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i < frames; ++i) {
        s.push_back(RampLeft(i));
        s.push_back(RampRight(i));
    }
    return s;
}

struct Note {
    std::uint32_t start;  // ticks
    std::uint32_t length;
    std::uint8_t channel;
    std::uint8_t key;
};

// A format-0 Standard MIDI File at 120 beats per minute; programs[c] is
// channel c's instrument.
inline std::vector<std::uint8_t> Midi(const std::vector<Note>& notes, int division = 96,
                                      const std::vector<std::uint8_t>& programs = {0}) {
    struct Event {
        std::uint32_t tick;
        int order;  // note-offs before note-ons at the same tick
        std::uint8_t bytes[3];
    };
    std::vector<Event> events;
    for (const Note& n : notes) {
        events.push_back({n.start, 1, {static_cast<std::uint8_t>(0x90 | n.channel), n.key, 100}});
        events.push_back({n.start + n.length, 0, {static_cast<std::uint8_t>(0x80 | n.channel), n.key, 64}});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    for (std::size_t c = 0; c < programs.size(); ++c) {
        PutVlq(track, 0);
        track.push_back(static_cast<std::uint8_t>(0xC0 | c));
        track.push_back(programs[c]);
    }
    std::uint32_t now = 0;
    for (const Event& e : events) {
        PutVlq(track, e.tick - now);
        now = e.tick;
        track.insert(track.end(), e.bytes, e.bytes + 3);
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> b = {'M', 'T', 'h', 'd'};
    PutBig(b, 6, 4);
    PutBig(b, 0, 2);
    PutBig(b, 1, 2);
    PutBig(b, static_cast<std::uint32_t>(division), 2);
    PutTag(b, "MTrk");
    PutBig(b, static_cast<std::uint32_t>(track.size()), 4);
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

// A short tune: four quarter notes on a piano (one bar at 120 bpm).
inline std::vector<std::uint8_t> Jingle() {
    return Midi({{0, 90, 0, 60}, {96, 90, 0, 64}, {192, 90, 0, 67}, {288, 90, 0, 72}});
}

// A dense song as busy as a game's: nine channels each striking a note on
// every eighth note (a bass, chords, a lead and more), `bars` bars long.
inline std::vector<std::uint8_t> DenseSong(int bars) {
    std::vector<Note> notes;
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(bars) * 384; t += 48)
        for (std::uint8_t c = 0; c < 9; ++c)
            notes.push_back({t, 40, c, static_cast<std::uint8_t>(40 + c * 5 + (t / 48) % 8)});
    return Midi(notes, 96, {33, 0, 0, 48, 56, 73, 24, 11, 81});
}

// A fresh folder under the system's temporary folder, removed with its files.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "arcade_sound_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace sound_fixtures
