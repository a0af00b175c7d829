// Standard MIDI Files: checked event by event before FluidSynth's player sees
// them, measured (the last event's tick) so that the mixer knows where a song
// ends, held to a size, a number of events and what the synthesizer plays in
// real time: the tracks are walked together, in time, as the player sends
// their events.
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "common/audio_decode.h"
#include "common/byte_order.h"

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
        *v = BigEndian(data + pos, bytes);
        pos += static_cast<std::size_t>(bytes);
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

struct Event {
    std::int64_t tick = 0;
    bool kept = false;        // one the player keeps
    std::int64_t tempo = -1;  // microseconds a quarter note, for a tempo event
};

// One track's events in order, each checked as it is read.
class Track {
public:
    Track(const std::uint8_t* data, std::size_t size) : r_{data, size} {}

    // The next event, false at the track's end (its end-of-track event was
    // the last one, or its bytes are over) and, with *bad set, on anything
    // malformed.
    bool Next(Event* event, bool* bad) {
        if (ended_ || r_.pos >= r_.size) return false;
        std::uint32_t delta = 0;
        std::uint8_t status = 0;
        if (!r_.Vlq(&delta) || !r_.Byte(&status)) return Bad(bad);
        tick_ += delta;
        *event = Event{tick_, false, -1};
        if (!(status & 0x80u)) {  // running status: this byte is the first data byte
            if (!running_) return Bad(bad);
            status = running_;
            --r_.pos;
        }
        if (status == 0xFF) return Meta(event, bad);
        if (status == 0xF0 || status == 0xF7) {
            std::uint32_t len = 0;
            if (!r_.Vlq(&len) || !r_.Skip(len)) return Bad(bad);
            event->kept = len > 0;
            return true;
        }
        if (status >= 0xF0) return Bad(bad);  // system common and real-time messages do not belong in a file
        const std::uint8_t kind = status & 0xF0u;
        if (!r_.Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2)) return Bad(bad);
        running_ = status;
        event->kept = true;
        return true;
    }
    std::int64_t LastTick() const { return tick_; }

private:
    bool Meta(Event* event, bool* bad) {
        std::uint8_t type = 0;
        std::uint32_t len = 0;
        if (!r_.Byte(&type) || !r_.Vlq(&len) || !r_.Has(len)) return Bad(bad);
        if (type == 0x51 && len == 3) event->tempo = BigEndian(r_.data + r_.pos, 3);
        r_.pos += len;
        event->kept = KeptMeta(type);
        ended_ = type == 0x2F;
        return true;
    }
    static bool Bad(bool* bad) {
        *bad = true;
        return false;
    }

    Reader r_;
    std::int64_t tick_ = 0;
    std::uint8_t running_ = 0;
    bool ended_ = false;
};

// The song's time in microseconds at a tick, as the player reckons it: from
// the last tempo event on, at that tempo (half a second a quarter before any).
class SongClock {
public:
    explicit SongClock(int division) : division_(division) {}
    double At(std::int64_t tick) const {
        return baseMicros_ + static_cast<double>(tick - baseTick_) * static_cast<double>(tempo_) / division_;
    }
    void SetTempo(std::int64_t tick, std::int64_t tempo) {
        baseMicros_ = At(tick);
        baseTick_ = tick;
        tempo_ = tempo;
    }

private:
    int division_;
    std::int64_t baseTick_ = 0;
    double baseMicros_ = 0;
    std::int64_t tempo_ = 500000;
};

// Counts the events of the last window of song time; over the limit when a
// window holds more than MIDI_MAX_EVENTS.
class BusiestWindow {
public:
    bool Add(double micros) {
        times_.push_back(micros);
        while (times_.front() <= micros - MIDI_WINDOW_MICROS) times_.pop_front();
        return times_.size() <= MIDI_MAX_EVENTS;
    }

private:
    std::deque<double> times_;
};

// The tracks' chunks, each its bytes; false on a broken chunk.
bool FindTracks(Reader& r, std::uint32_t tracks, std::vector<Track>* out) {
    while (out->size() < tracks && r.Has(8)) {
        const bool isTrack = std::memcmp(r.data + r.pos, "MTrk", 4) == 0;
        r.pos += 4;
        std::uint32_t len = 0;
        if (!r.Big(4, &len) || !r.Has(len)) return false;
        if (isTrack) out->emplace_back(r.data + r.pos, len);
        r.pos += len;
    }
    return !out->empty();
}

// What walking a song's tracks together in time finds: whether they are well
// formed and never too busy, the last tick of an event the player keeps, the
// number of events, and the song's length in ticks and in microseconds.
struct SongWalk {
    MidiParse result = MidiParse::Ok;
    std::int64_t keptEnd = 0, events = 0, endTick = 0;
    double micros = 0;
};

// Sends the tracks' events in time, as the synthesizer's player does, into
// the busiest-window count; stops at the first malformed event, at a window
// over the limit or at the first event over the song's bound.
// Mended: KEPT-AND-MENDED.md [platform-midi-real-time]
// Mended: KEPT-AND-MENDED.md [platform-midi-song-size]
SongWalk WalkInTime(std::vector<Track>& tracks, int division) {
    // Every track's next event, earliest first (the first track on a tie).
    using Next = std::pair<std::int64_t, std::size_t>;
    std::priority_queue<Next, std::vector<Next>, std::greater<Next>> due;
    std::vector<Event> pending(tracks.size());
    bool bad = false;
    for (std::size_t t = 0; t < tracks.size(); ++t)
        if (tracks[t].Next(&pending[t], &bad)) due.emplace(pending[t].tick, t);
    SongClock clock(division);
    BusiestWindow window;
    SongWalk walk;
    while (!due.empty() && !bad) {
        const std::size_t t = due.top().second;
        due.pop();
        const Event& e = pending[t];
        if (e.tempo >= 0) clock.SetTempo(e.tick, e.tempo);
        if (e.kept) walk.keptEnd = std::max(walk.keptEnd, e.tick);
        if (++walk.events > MIDI_MAX_SONG_EVENTS) {
            walk.result = MidiParse::TooManyEvents;
            return walk;
        }
        if (!window.Add(clock.At(e.tick))) {
            walk.result = MidiParse::TooBusy;
            return walk;
        }
        if (tracks[t].Next(&pending[t], &bad)) due.emplace(pending[t].tick, t);
    }
    for (const Track& track : tracks) walk.endTick = std::max(walk.endTick, track.LastTick());
    walk.micros = clock.At(walk.endTick);
    walk.result = bad ? MidiParse::Malformed : MidiParse::Ok;
    return walk;
}

}  // namespace

// Mended: KEPT-AND-MENDED.md [platform-midi-song-size]
MidiParse ParseMidi(std::vector<std::uint8_t> bytes, MidiData* out) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size > MIDI_MAX_FILE) return MidiParse::TooLarge;
    Reader r{data, size};
    std::uint32_t headerLen = 0, format = 0, trackCount = 0, division = 0;
    if (!r.Has(4) || std::memcmp(data, "MThd", 4) != 0) return MidiParse::Malformed;
    r.pos = 4;
    if (!r.Big(4, &headerLen) || headerLen < 6 || !r.Big(2, &format) || !r.Big(2, &trackCount) ||
        !r.Big(2, &division) || !r.Skip(headerLen - 6))
        return MidiParse::Malformed;
    if (format > 2 || trackCount == 0 || division == 0 || (division & 0x8000u)) return MidiParse::Malformed;
    std::vector<Track> tracks;
    if (!FindTracks(r, trackCount, &tracks)) return MidiParse::Malformed;
    const SongWalk walk = WalkInTime(tracks, static_cast<int>(division));
    if (walk.result != MidiParse::Ok) return walk.result;
    // A song that is over at its first tick (no event the player keeps after
    // tick 0) would have FluidSynth's looping player read it again and again
    // for ever without a pause.
    if (walk.keptEnd == 0 || walk.endTick > INT32_MAX) return MidiParse::Malformed;
    // Looped, a short song sends all its events again at every loop, no more
    // often than once a millisecond.
    const double loop = std::max(walk.micros, 1000.0);
    if (static_cast<double>(walk.events) * MIDI_WINDOW_MICROS > static_cast<double>(MIDI_MAX_EVENTS) * loop)
        return MidiParse::TooBusy;
    out->bytes = std::move(bytes);
    out->division = static_cast<int>(division);
    out->endTick = static_cast<std::int32_t>(walk.endTick);
    return MidiParse::Ok;
}

}  // namespace plat::detail
