// Note text compiled to a Standard MIDI File, checked by reading the written
// bytes back: chunk layout, note timing, loop length, and parse errors.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "assetgen/midi.h"

namespace {

using namespace assetgen;

// Compiles note text to MIDI bytes and reads them back with a separate small parser, so the
// encoder is judged by its output. Compile runs ParseNotes, EncodeSmf and Read; Read returns
// tracks of events whose ticks are absolute, and Notes pairs them into notes with a start and an
// end. Track 0 holds the tempo and time signature, and the tracks of the text follow from 1.
// Unless ppq says otherwise a quarter note is 480 ticks. The last test covers text that must be
// refused, with its line number.
struct Ev {
    std::uint32_t tick;
    std::vector<std::uint8_t> bytes;
};
struct Smf {
    int format = 0, division = 0;
    std::vector<std::vector<Ev>> tracks;
};

// MIDI files store numbers with the high byte first: the bytes 0x01 0xE0 give 480. Up to 4 bytes
// fit the result.
std::uint32_t Be(const std::vector<std::uint8_t>& f, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | f[at + static_cast<std::size_t>(i)];
    return v;
}

// A strict reader: every chunk must fit the file exactly and every track must
// end with End Of Track as its last bytes.
Smf Read(const std::vector<std::uint8_t>& f) {
    Smf smf;
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_GE(f.size(), 14u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "MThd");
    // The header's 6 bytes are format, track count and division, 2 bytes each.
    EXPECT_EQ(Be(f, 4, 4), 6u);
    smf.format = static_cast<int>(Be(f, 8, 2));
    const std::uint32_t count = Be(f, 10, 2);
    smf.division = static_cast<int>(Be(f, 12, 2));
    std::size_t at = 14;
    for (std::uint32_t t = 0; t < count; ++t) {
        EXPECT_EQ(
            std::string(f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(at) + 4),
            "MTrk");
        // The chunk length does not count its own 8 bytes of tag and length, so they are added.
        const std::size_t end = at + 8 + Be(f, at + 4, 4);
        EXPECT_LE(end, f.size());
        at += 8;
        std::vector<Ev> evs;
        std::uint32_t tick = 0;
        bool ended = false;
        while (at < end && !ended) {
            // Delta times come in groups of 7 bits, and a set top bit means another byte follows:
            // 0x83 0x60 is 3 * 128 + 96 = 480. The loop body reads the byte and the condition
            // steps past it.
            std::uint32_t delta = 0;
            do delta = (delta << 7) | (f[at] & 0x7F);
            while (f[at++] & 0x80);
            // Deltas are summed so that each event carries its time from the start of the track.
            tick += delta;
            Ev e{tick, {}};
            std::uint8_t status = f[at];
            std::size_t len = 0;
            if (status == 0xFF) {
                // A meta event is 0xFF, a type, a length and the data, so the name Tune takes 3 +
                // 4 = 7 bytes. The length is read as a single byte, which holds for data shorter
                // than 128 bytes.
                len = 3 + f[at + 2];
                ended = f[at + 1] == 0x2F;
            } else {
                // Program change and channel pressure carry one data byte; the other channel
                // messages handled here carry two. Each event must bring its own status byte, as
                // running status is not decoded.
                len = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
            }
            e.bytes.assign(f.begin() + static_cast<std::ptrdiff_t>(at),
                           f.begin() + static_cast<std::ptrdiff_t>(at + len));
            at += len;
            evs.push_back(e);
        }
        EXPECT_TRUE(ended) << "track " << t << " has no End Of Track";
        EXPECT_EQ(at, end) << "bytes after End Of Track in track " << t;
        at = end;
        smf.tracks.push_back(evs);
    }
    EXPECT_EQ(at, f.size());
    return smf;
}

Smf Compile(const std::string& text) {
    std::string error;
    auto song = ParseNotes(text, &error);
    EXPECT_TRUE(song) << error;
    // An empty result has no tracks, so tests that index tracks check the count first.
    if (!song) return {};
    return Read(EncodeSmf(*song));
}

// An off of 0 means the note is still sounding. That works because a note with any length ends
// after tick 0.
struct Note {
    std::uint32_t on, off;
    int key, velocity, channel;
    bool operator==(const Note&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Note& n) {
    return o << "{" << n.on << "," << n.off << ",key " << n.key << ",vel " << n.velocity << ",ch " << n.channel << "}";
}

// Pairs note-ons with their note-offs, in order of the note-ons.
std::vector<Note> Notes(const std::vector<Ev>& evs) {
    std::vector<Note> out;
    for (const Ev& e : evs) {
        int type = e.bytes[0] & 0xF0, ch = e.bytes[0] & 0x0F;
        if (type == 0x90 && e.bytes[2] > 0) out.push_back({e.tick, 0, e.bytes[1], e.bytes[2], ch});
        if (type == 0x80) {
            bool matched = false;
            // The oldest open note with the same key and channel takes the note-off, so repeated
            // notes close in the order they began.
            for (Note& n : out)
                if (n.key == e.bytes[1] && n.channel == ch && n.off == 0) {
                    n.off = e.tick;
                    matched = true;
                    break;
                }
            EXPECT_TRUE(matched) << "note-off without a note-on at " << e.tick;
        }
    }
    return out;
}

// Read stops at End Of Track, so the last event is the end of the track. The list must not be
// empty.
std::uint32_t EndTick(const std::vector<Ev>& evs) { return evs.back().tick; }

TEST(Notes, FileLayoutConductorAndSettings) {
    Smf smf = Compile(
        "title Tune\ntempo 150\nloop\n"
        "track lead\nprogram 80\nvolume 90\npan 20\nreverb 40\n"
        "c4/4 e g c5 |\n");
    ASSERT_EQ(smf.tracks.size(), 2u);
    EXPECT_EQ(smf.format, 1);
    EXPECT_EQ(smf.division, 480);
    const auto& conductor = smf.tracks[0];
    // Name, time signature, tempo and End Of Track. No time line is given, so 4/4 is written, with
    // the lower 4 stored as the power of two 2. Tempo 150 is 60000000 / 150 = 400000 microseconds
    // per quarter, or 0x061A80.
    ASSERT_EQ(conductor.size(), 4u);
    EXPECT_EQ(conductor[0].bytes, (std::vector<std::uint8_t>{0xFF, 0x03, 4, 'T', 'u', 'n', 'e'}));
    EXPECT_EQ(conductor[1].bytes, (std::vector<std::uint8_t>{0xFF, 0x58, 4, 4, 2, 24, 8}));
    EXPECT_EQ(conductor[2].bytes, (std::vector<std::uint8_t>{0xFF, 0x51, 3, 0x06, 0x1A, 0x80}));  // 400000 us
    EXPECT_EQ(EndTick(conductor), 1920u);
    const auto& lead = smf.tracks[1];
    EXPECT_EQ(lead[0].bytes, (std::vector<std::uint8_t>{0xFF, 0x03, 4, 'l', 'e', 'a', 'd'}));
    EXPECT_EQ(lead[1].bytes, (std::vector<std::uint8_t>{0xC0, 80}));
    // The settings become a program change and controllers 7 for volume, 10 for pan and 91 for
    // reverb.
    EXPECT_EQ(lead[2].bytes, (std::vector<std::uint8_t>{0xB0, 7, 90}));
    EXPECT_EQ(lead[3].bytes, (std::vector<std::uint8_t>{0xB0, 10, 20}));
    EXPECT_EQ(lead[4].bytes, (std::vector<std::uint8_t>{0xB0, 91, 40}));
    EXPECT_EQ(Notes(lead),
              (std::vector<Note>{
                  {0, 480, 60, 100, 0}, {480, 960, 64, 100, 0}, {960, 1440, 67, 100, 0}, {1440, 1920, 72, 100, 0}}));
    EXPECT_EQ(EndTick(lead), 1920u);
}

TEST(Notes, Timing) {
    struct Case {
        const char* body;  // the notes of one track
        std::vector<Note> expect;
    };
    // A whole note is 1920 ticks, so /8 is 240 and /12 is 160. Each dot adds half of the previous
    // part: /4. is 480 + 240 = 720 and /2.. is 960 + 480 + 240 = 1680. Length, octave and velocity
    // carry over to later notes, across line ends too. A tie adds lengths into one note, 960 + 240
    // = 1200. A repeat without a count plays twice. Gate 50 halves the sounding time but leaves
    // the start of the next note where it was.
    const Case cases[] = {
        {"c4/8 d e/4 f",
         {{0, 240, 60, 100, 0}, {240, 480, 62, 100, 0}, {480, 960, 64, 100, 0}, {960, 1440, 65, 100, 0}}},
        {"c4/4. d/8 e*1 f/2..",
         {{0, 720, 60, 100, 0}, {720, 960, 62, 100, 0}, {960, 2880, 64, 100, 0}, {2880, 4560, 65, 100, 0}}},
        {"r/8 c4/8 r c/12", {{240, 480, 60, 100, 0}, {720, 880, 60, 100, 0}}},
        {"c#4/4 bb3 e##4 n100 C5",
         {{0, 480, 61, 100, 0},
          {480, 960, 58, 100, 0},
          {960, 1440, 66, 100, 0},
          {1440, 1920, 100, 100, 0},
          {1920, 2400, 72, 100, 0}}},
        {"c4/2~ c4/8 d/8", {{0, 1200, 60, 100, 0}, {1200, 1440, 62, 100, 0}}},
        {"[c4 e]/2~ [c4 e]/4 g/4", {{0, 1440, 60, 100, 0}, {0, 1440, 64, 100, 0}, {1440, 1920, 67, 100, 0}}},
        {"[c4 e g]/2 c5/4",
         {{0, 960, 60, 100, 0}, {0, 960, 64, 100, 0}, {0, 960, 67, 100, 0}, {960, 1440, 72, 100, 0}}},
        {"|: c4/8 d :|x3",
         {{0, 240, 60, 100, 0},
          {240, 480, 62, 100, 0},
          {480, 720, 60, 100, 0},
          {720, 960, 62, 100, 0},
          {960, 1200, 60, 100, 0},
          {1200, 1440, 62, 100, 0}}},
        {"|: |: c4/8 :| d/8\n :|",
         {{0, 240, 60, 100, 0},
          {240, 480, 60, 100, 0},
          {480, 720, 62, 100, 0},
          {720, 960, 60, 100, 0},
          {960, 1200, 60, 100, 0},
          {1200, 1440, 62, 100, 0}}},
        {"velocity 70\nc4/4 v20 d\ntranspose -12\ne4",
         {{0, 480, 60, 70, 0}, {480, 960, 62, 20, 0}, {960, 1440, 52, 20, 0}}},
        {"gate 50\nc4/4 c c5/8 # comment c4", {{0, 240, 60, 100, 0}, {480, 720, 60, 100, 0}, {960, 1080, 72, 100, 0}}},
        {"c4/16 c c c\nc/4",
         {{0, 120, 60, 100, 0},
          {120, 240, 60, 100, 0},
          {240, 360, 60, 100, 0},
          {360, 480, 60, 100, 0},
          {480, 960, 60, 100, 0}}},
    };
    for (const Case& c : cases) {
        Smf smf = Compile(std::string("track t\n") + c.body + "\n");
        ASSERT_EQ(smf.tracks.size(), 2u) << c.body;
        EXPECT_EQ(Notes(smf.tracks[1]), c.expect) << c.body;
    }
}

// At tick 240 the note-off must come before the new note-on; the other way round it would silence
// the note just started. The mask 0xE0 lets both 0x80 and 0x90 through.
TEST(Notes, RepeatedNoteStopsBeforeItRestarts) {
    Smf smf = Compile("track t\nc4/8 c4/8\n");
    std::vector<std::pair<std::uint32_t, int>> order;  // tick, status
    for (const Ev& e : smf.tracks[1])
        if ((e.bytes[0] & 0xE0) == 0x80) order.push_back({e.tick, e.bytes[0]});
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, int>>{{0, 0x90}, {240, 0x80}, {240, 0x90}, {480, 0x80}}));
}

TEST(Notes, PatternsDrumsAndChannels) {
    Smf smf = Compile(
        "pattern riff\n  e4/8 f\n"
        "track a\n@riff @riff\n"
        "track b\n@riff\n"
        "track beat\nchannel 10\ntranspose 5   # drums ignore it\nkick/8 [snare hat]/8\n");
    // The three tracks of the text and the conductor; the pattern does not become a track.
    ASSERT_EQ(smf.tracks.size(), 4u);
    EXPECT_EQ(Notes(smf.tracks[1]),
              (std::vector<Note>{
                  {0, 240, 64, 100, 0}, {240, 480, 65, 100, 0}, {480, 720, 64, 100, 0}, {720, 960, 65, 100, 0}}));
    // Channels are handed out in order, skipping the drum channel.
    EXPECT_EQ(Notes(smf.tracks[2]), (std::vector<Note>{{0, 240, 64, 100, 1}, {240, 480, 65, 100, 1}}));
    // Channel 10 in the text is 9 in the bytes, which count from 0. The kick stays at key 36
    // although the track transposes by 5.
    EXPECT_EQ(Notes(smf.tracks[3]),
              (std::vector<Note>{{0, 240, 36, 100, 9}, {240, 480, 38, 100, 9}, {240, 480, 42, 100, 9}}));
}

TEST(Notes, EndOfTrackSitsAtTheLoopLength) {
    Smf smf = Compile(
        "ppq 768\ntime 3/4\nloop\n"
        "track a\ngate 90\n|: c4/4 d e | :|\n"
        "track b\nc3/2. | r/2. |\n");
    ASSERT_EQ(smf.tracks.size(), 3u);
    EXPECT_EQ(smf.division, 768);
    // Two passes of a 3/4 bar, 2 * 3 * 768 = 4608 ticks. Track b reaches the same length through
    // its closing rest, and the conductor must end there as well.
    const std::uint32_t loop = 2 * 3 * 768;
    for (const auto& t : smf.tracks) EXPECT_EQ(EndTick(t), loop);
    // The last note of track a stops before the end (gate), but the track does not.
    auto a = Notes(smf.tracks[1]);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a.back().on, loop - 768);
    // Gate 90 leaves a tenth of 768 silent, 76.8 ticks, of which 76 are taken.
    EXPECT_EQ(a.back().off, loop - 76);
    // A tune without loop ends with its longest track.
    Smf once = Compile("track a\nc4/4\ntrack b\nc3/1 c3/8\n");
    // The longest track is a whole note and an eighth; the shorter track and the conductor are
    // extended to it.
    for (const auto& t : once.tracks) EXPECT_EQ(EndTick(t), 1920u + 240u);
}

TEST(Notes, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // Three quarters in a 4/4 bar make the 1440 ticks reported. g9 is key 127, so transposing it
    // up by 12 leaves the MIDI range. Four nested repeats of 99 would give over 96 million notes.
    // The five nested empty repeats produce no notes at all, so a limit on notes could not stop
    // them, and they have an error of their own.
    const Case cases[] = {
        {"tempo 120\nc4/4\n", "line 2: notes before the first"},
        {"track a\nc4/4 h4\n", "line 2: cannot read 'h4'"},
        {"track a\nc4/7\n", "line 2: 'c4/7': 1/7 of a whole note"},
        {"track a\nc4/4 d e |\n", "line 2: bar line 1440 ticks into bar 1"},
        {"track a\n|: c4/4\nd/4\n", "line 2: '|:' without ':|'"},
        {"track a\nc4/4 :|\n", "line 2: ':|' without '|:'"},
        {"track a\n[c4 e\n", "line 2: '[' without ']'"},
        {"track a\n[c4 e/4]\n", "line 2: 'e/4': give a chord's length after ']'"},
        {"track a\nc4/2~ d4/2\n", "line 2: a tie ('~') must be followed by the same note"},
        {"track a\nc4/2~\n", "line 2: the track ends inside a tie"},
        {"track a\nkick/4\n", "line 2: drum 'kick' outside the drum channel 10"},
        {"track a\ntranspose 12\ng9/4\n", "line 3: 'g9/4' falls outside the MIDI note range"},
        {"track a\n@nothing\n", "line 2: no pattern named 'nothing'"},
        {"pattern p\n@q\npattern q\n@p\ntrack a\n@p\n", "line 4: pattern 'p' uses itself"},
        {"loop\ntrack a\nc4/4\n", "line 2: a looping song must be whole bars long"},
        {"loop\ntrack a\nc4/1\ntrack b\nc4/2\n", "line 4: track 'b' lasts 960 ticks"},
        {"track a\nc4/4\nprogram 3\n", "line 3: track settings go before the track's notes"},
        {"track a\nprogram 128\n", "line 2: 'program' needs a whole number from 0 to 127"},
        {"track a\nc4\ntempo 100\n", "line 3: 'tempo' belongs at the top"},
        {"ppq 96\n", "line 1: ppq must be 480 or 768"},
        {"time 4/3\n", "line 1: time signature"},
        {"track a\nr/4\n", "line 1: the song has no notes"},
        {"\n\n", "line 3: no 'track' in the file"},
        {"track a\n|: |: |: |: c4/64 :|x99 :|x99 :|x99 :|x99\n", "line 2: the song has too many notes"},
        {"track a\nc4 |: |: |: |: |: :|x99 :|x99 :|x99 :|x99 :|x99\n", "line 2: the repeats run away"},
        {"track a\nc4 %gate\n", "line 2: cannot read '%gate'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseNotes(c.text, &error)) << c.text;
        // Searching backwards from position 0 matches at the start alone, so this compares the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(error.rfind(c.expect, 0), 0u) << "for:\n" << c.text << "got: " << error;
    }
}

}  // namespace
