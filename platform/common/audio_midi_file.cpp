// Standard MIDI Files: checked event by event before FluidSynth's player sees
// them, and measured (the last event's tick) so that the mixer knows where a
// song ends.
#include <algorithm>
#include <cstring>

#include "common/audio_decode.h"

namespace plat::detail {
namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;

    bool Has(std::size_t n) const { return n <= size - pos; }
    bool Byte(std::uint8_t* v) {
        if (!Has(1)) return false;
        *v = data[pos++];
        return true;
    }
    bool Big(int bytes, std::uint32_t* v) {
        if (!Has(static_cast<std::size_t>(bytes))) return false;
        std::uint32_t r = 0;
        for (int i = 0; i < bytes; ++i) r = (r << 8) | data[pos++];
        *v = r;
        return true;
    }
    // Variable-length quantity of at most four bytes.
    bool Vlq(std::uint32_t* v) {
        std::uint32_t r = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!Byte(&b)) return false;
            r = (r << 7) | (b & 0x7Fu);
            if (!(b & 0x80u)) {
                *v = r;
                return true;
            }
        }
        return false;
    }
    bool Skip(std::uint32_t n) {
        if (!Has(n)) return false;
        pos += n;
        return true;
    }
};

// Whether FluidSynth's player keeps a meta event of this type as an event of
// the song (names, markers and signatures it reads past).
bool KeptMeta(std::uint8_t type) { return type == 0x01 || type == 0x05 || type == 0x2F || type == 0x51; }

// Walks one track's events, noting the tick of the last one the player
// keeps; false on anything malformed.
bool MeasureTrack(const std::uint8_t* data, std::size_t size, std::int64_t* endTick, std::int64_t* keptEnd) {
    Reader r{data, size};
    std::int64_t tick = 0;
    std::uint8_t running = 0;
    while (r.pos < r.size) {
        std::uint32_t delta = 0;
        if (!r.Vlq(&delta)) return false;
        tick += delta;
        std::uint8_t status = 0;
        if (!r.Byte(&status)) return false;
        if (!(status & 0x80u)) {  // running status: this byte is the first data byte
            if (!running) return false;
            status = running;
            --r.pos;
        }
        if (status == 0xFF) {
            std::uint8_t type = 0;
            std::uint32_t len = 0;
            if (!r.Byte(&type) || !r.Vlq(&len) || !r.Skip(len)) return false;
            if (KeptMeta(type)) *keptEnd = std::max(*keptEnd, tick);
            if (type == 0x2F) break;  // end of track
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t len = 0;
            if (!r.Vlq(&len) || !r.Skip(len)) return false;
            if (len > 0) *keptEnd = std::max(*keptEnd, tick);
        } else if (status >= 0xF0) {
            return false;  // system common and real-time messages do not belong in a file
        } else {
            const std::uint8_t kind = status & 0xF0u;
            if (!r.Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2)) return false;
            running = status;
            *keptEnd = std::max(*keptEnd, tick);
        }
    }
    *endTick = std::max(*endTick, tick);
    return true;
}

}  // namespace

bool ParseMidi(const std::uint8_t* data, std::size_t size, MidiData* out) {
    Reader r{data, size};
    std::uint32_t headerLen = 0, format = 0, tracks = 0, division = 0;
    if (!r.Has(4) || std::memcmp(data, "MThd", 4) != 0) return false;
    r.pos = 4;
    if (!r.Big(4, &headerLen) || headerLen < 6 || !r.Big(2, &format) || !r.Big(2, &tracks) || !r.Big(2, &division) ||
        !r.Skip(headerLen - 6))
        return false;
    if (format > 2 || tracks == 0 || division == 0 || (division & 0x8000u)) return false;

    std::int64_t endTick = 0;
    std::uint32_t found = 0;
    std::int64_t keptEnd = 0;
    while (found < tracks && r.Has(8)) {
        const bool isTrack = std::memcmp(data + r.pos, "MTrk", 4) == 0;
        r.pos += 4;
        std::uint32_t len = 0;
        if (!r.Big(4, &len) || !r.Has(len)) return false;
        if (isTrack) {
            if (!MeasureTrack(data + r.pos, len, &endTick, &keptEnd)) return false;
            ++found;
        }
        r.pos += len;
    }
    // A song that is over at its first tick (no event the player keeps after
    // tick 0) would have FluidSynth's looping player read it again and again
    // for ever without a pause.
    if (found == 0 || keptEnd == 0 || endTick > INT32_MAX) return false;
    out->bytes.assign(data, data + size);
    out->division = static_cast<int>(division);
    out->endTick = static_cast<std::int32_t>(endTick);
    return true;
}

}  // namespace plat::detail
