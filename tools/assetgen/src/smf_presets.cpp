// Which presets a Standard MIDI File can sound with, read from its channel
// messages. A player sends each track's events in turn, so across tracks the
// order of a program change and a note is not certain; a channel's starting
// preset counts unless the track that plays the note set the program itself
// before it and no other track changes that channel.
#include <array>
#include <map>

#include "assetgen/soundfont.h"

namespace assetgen {

namespace {

constexpr int DRUM_CHANNEL = 9;

struct Reader {
    const std::vector<std::uint8_t>& in;
    std::size_t at;
    std::size_t end;
    bool ok = true;

    std::uint8_t Byte() {
        if (at >= end) {
            ok = false;
            return 0;
        }
        return in[at++];
    }
    std::uint32_t Vlq() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = Byte();
            v = (v << 7) | (b & 0x7Fu);
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return v;
    }
    void Skip(std::uint32_t n) {
        if (n > end - at) ok = false;
        at = ok ? at + n : end;
    }
};

std::uint32_t Big32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) | (std::uint32_t{in[at + 2]} << 8) |
           in[at + 3];
}

// What one track does to each channel, in its own order.
struct ChannelUse {
    std::set<int> programs;
    bool changed = false;    // a program change came in this track
    bool noteFirst = false;  // a note sounded before this track's first program change
    bool notes = false;
};

using TrackUse = std::array<ChannelUse, 16>;

bool ReadTrack(Reader r, TrackUse& use, std::string* error) {
    std::uint8_t status = 0;
    while (r.ok && r.at < r.end) {
        r.Vlq();
        std::uint8_t b = r.Byte();
        if (b == 0xFF) {
            r.Byte();
            r.Skip(r.Vlq());
            continue;
        }
        if (b == 0xF0 || b == 0xF7) {
            r.Skip(r.Vlq());
            continue;
        }
        std::uint8_t first;
        if (b & 0x80) {
            status = b;
            first = r.Byte();
        } else {
            if (!status) break;
            first = b;
        }
        const int kind = status >> 4, ch = status & 0x0F;
        ChannelUse& c = use[ch];
        if (kind == 0xC || kind == 0xD) {
            if (kind == 0xC) {
                c.programs.insert(first);
                c.changed = true;
            }
            continue;
        }
        const std::uint8_t second = r.Byte();
        if (kind == 0x9 && second > 0) {
            if (!c.changed) c.noteFirst = true;
            c.notes = true;
        }
        if (kind == 0xB && (first == 0 || first == 32)) {
            if (error) *error = "bank select on channel " + std::to_string(ch + 1) + " is not supported";
            return false;
        }
    }
    if (!r.ok || r.at != r.end) {
        if (error) *error = "malformed track";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::set<PresetId>> PresetsPlayedBy(const std::vector<std::uint8_t>& smf, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = what;
        return std::nullopt;
    };
    if (smf.size() < 14 || Big32(smf, 0) != 0x4D546864u) return fail("not a Standard MIDI File");
    std::vector<TrackUse> tracks;
    std::size_t at = 8 + Big32(smf, 4);
    while (at + 8 <= smf.size()) {
        const std::uint32_t size = Big32(smf, at + 4);
        if (size > smf.size() - at - 8) return fail("a chunk runs past the end of the file");
        if (Big32(smf, at) == 0x4D54726Bu) {
            tracks.emplace_back();
            if (!ReadTrack(Reader{smf, at + 8, at + 8 + size}, tracks.back(), error)) return std::nullopt;
        }
        at += 8 + size;
    }
    std::set<PresetId> presets;
    for (int ch = 0; ch < 16; ++ch) {
        const int bank = ch == DRUM_CHANNEL ? 128 : 0;
        int changers = 0;
        bool notes = false, fromStart = false;
        for (const TrackUse& t : tracks) changers += t[ch].changed;
        for (const TrackUse& t : tracks) {
            const ChannelUse& c = t[ch];
            notes |= c.notes;
            if (c.notes && (c.noteFirst || changers > (c.changed ? 1 : 0))) fromStart = true;
        }
        if (!notes) continue;
        if (fromStart) presets.insert({bank, 0});
        for (const TrackUse& t : tracks)
            for (int p : t[ch].programs) presets.insert({bank, p});
    }
    return presets;
}

}  // namespace assetgen
