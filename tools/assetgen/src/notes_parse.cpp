// Note text -> Song. Each source line is split into tokens that keep their
// line number; patterns are pasted in, repeats are played out, and the token
// stream of each track is turned into timed MIDI events.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "assetgen/midi.h"
#include "text_lines.h"

namespace assetgen {

namespace {

using text::ParseError;

// Compiles note text in stages. ReadSections gathers header, tracks and patterns from the whole
// source first, so a track may use a pattern defined further down; Compile then plays one track at
// a time against a moving cursor, tick_, and Finish compares where the tracks ended. Note state
// such as octave, length and velocity is reset for each track, while the event and step counters
// run on through the song. Bad input is thrown as ParseError with a line number, and ParseNotes
// turns that into text.
constexpr int MAX_PATTERN_DEPTH = 16;
// Nested repeats multiply: four levels of x99 would make about 96 million passes, so both the
// events and the steps are capped.
constexpr std::size_t MAX_EVENTS = 100000;
constexpr std::size_t MAX_STEPS = 1000000;       // tokens and repeat passes played
constexpr std::uint32_t MAX_TICKS = 0x0FFFFFFF;  // largest delta a MIDI file can hold

// Tokens pasted from a pattern keep the pattern's own line, so an error points at where the text
// was written.
struct Tok {
    std::string s;
    int line;
};

// A program, reverb or chorus of -1 means no event is written for it; volume and pan are sent for
// every track.
struct TrackSource {
    std::string name;
    int line = 0;
    int channel = 0;  // 1..16, 0 = not given
    int program = -1, volume = 100, pan = 64, reverb = -1, chorus = -1;
    // Set by the first line of notes; from then on TrackSetting refuses changes. Velocity,
    // transpose and gate lines do not set it.
    bool sawNotes = false;
    std::vector<Tok> body;
};

// Names are lower case because Compile lowers the tokens before they are looked up. Pitch compares
// iterators from two calls, which needs the same map both times.
const std::map<std::string, int>& Drums() {
    static const std::map<std::string, int> drums = {
        {"kick", 36},      {"kick2", 35},   {"rim", 37},        {"snare", 38},     {"clap", 39},       {"snare2", 40},
        {"tom1", 50},      {"tom2", 47},    {"tom3", 45},       {"tom4", 43},      {"tom5", 41},       {"hat", 42},
        {"pedalhat", 44},  {"openhat", 46}, {"crash", 49},      {"crash2", 57},    {"ride", 51},       {"ridebell", 53},
        {"china", 52},     {"splash", 55},  {"tambourine", 54}, {"cowbell", 56},   {"bongo", 60},      {"bongo2", 61},
        {"conga", 63},     {"conga2", 64},  {"timbale", 65},    {"agogo", 67},     {"cabasa", 69},     {"shaker", 70},
        {"whistle", 72},   {"guiro", 74},   {"claves", 75},     {"woodblock", 76}, {"woodblock2", 77}, {"triangle", 81},
        {"triangle2", 80},
    };
    return drums;
}

int FirstWordEnd(const std::string& l) {
    std::size_t sp = l.find_first_of(" \t");
    return static_cast<int>(sp == std::string::npos ? l.size() : sp);
}

// Both bounds are allowed values. The key appears in the message only, so short forms such as 'v'
// and 'x' can share the check.
long IntArg(int line, const std::string& key, const std::string& value, long lo, long hi) {
    auto v = text::Integer(value);
    if (!v || *v < lo || *v > hi)
        throw ParseError(line, "'" + key + "' needs a whole number from " + std::to_string(lo) + " to " +
                                   std::to_string(hi) + ", got '" + value + "'");
    return *v;
}

// Splits one line of note text into tokens.
void Scan(const std::string& l, int line, std::vector<Tok>& out) {
    std::size_t i = 0;
    // These characters end a word, so tokens need no spaces between them: "c4|d4" becomes "c4",
    // "|" and "d4".
    auto stop = [&](char c) { return c == ' ' || c == '\t' || c == '[' || c == ']' || c == '|' || c == ':'; };
    while (i < l.size()) {
        char c = l[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '[') {
            out.push_back({"[", line});
            ++i;
        } else if (c == '|') {
            bool open = i + 1 < l.size() && l[i + 1] == ':';
            out.push_back({open ? "|:" : "|", line});
            i += open ? 2 : 1;
        } else if (c == ':' && i + 1 < l.size() && l[i + 1] == '|') {
            // Starts behind ":|", whose characters are stops themselves, and keeps a count
            // attached, so ":|x3" is one token.
            std::size_t j = i + 2;
            while (j < l.size() && !stop(l[j])) ++j;
            out.push_back({l.substr(i, j - i), line});
            i = j;
        } else {
            // Takes the first character unchecked, so the scan moves on even at a ']' or a lone
            // ':'. A chord's length stays with its bracket: "[c4 e4]/2" gives "[", "c4", "e4" and
            // "]/2".
            std::size_t j = i + 1;
            while (j < l.size() && !stop(l[j])) ++j;
            // '%' marks the setting lines' tokens; it never starts a written one.
            if (c == '%') throw ParseError(line, "cannot read '" + l.substr(i, j - i) + "'");
            out.push_back({l.substr(i, j - i), line});
            i = j;
        }
    }
}

// Good for one run: the song, tracks and patterns are added to as the source is read and are not
// cleared afterwards.
class Parser {
public:
    explicit Parser(const std::string& source) : lines_(text::Lines(source)) {}

    Song Run() {
        // Has to finish before any Compile, which needs all patterns and the header's ticks per
        // quarter. The ends are kept in track order because Finish uses one index for both lists.
        ReadSections();
        std::vector<std::uint32_t> ends;
        for (TrackSource& t : tracks_) ends.push_back(Compile(t));
        Finish(ends);
        return song_;
    }

private:
    // ---------------------------------------------------------- sections
    void ReadSections() {
        enum class Where { Header, Track, Pattern } where = Where::Header;
        std::vector<Tok>* patternBody = nullptr;
        // Bit n stands for channel n, counted from 1 to 16.
        int usedChannels = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const int line = static_cast<int>(i) + 1;
            const std::string& l = lines_[i];
            if (l.empty()) continue;
            const int w = FirstWordEnd(l);
            // The key is lowered but the argument is not, so titles and names keep their case.
            const std::string key = text::Lower(l.substr(0, static_cast<std::size_t>(w)));
            const std::string arg(text::Trim(std::string_view(l).substr(static_cast<std::size_t>(w))));
            if (key == "track" || key == "pattern") {
                // Scan would cut "@name" at a space, bracket, bar or colon, so a pattern with such
                // a name could not be called.
                if (arg.empty() || arg.find_first_of(" \t@[]|:") != std::string::npos)
                    throw ParseError(line, "'" + key + "' needs a one-word name");
                if (key == "track") {
                    TrackSource t;
                    t.name = arg;
                    t.line = line;
                    tracks_.push_back(std::move(t));
                    where = Where::Track;
                } else {
                    if (patterns_.count(arg)) throw ParseError(line, "pattern '" + arg + "' is defined twice");
                    patterns_[arg];
                    // The pointer stays good while more patterns are added, since a std::map does
                    // not move its entries.
                    patternBody = &patterns_[arg];
                    where = Where::Pattern;
                }
                continue;
            }
            // Header words are tested before notes in every section, so one that starts a line in
            // a track is an error and never reaches Scan.
            if (IsHeaderKey(key)) {
                if (where != Where::Header)
                    throw ParseError(line, "'" + key + "' belongs at the top, before the first track or pattern");
                Header(line, key, arg);
                continue;
            }
            if (where == Where::Header) throw ParseError(line, "notes before the first 'track' or 'pattern' line");
            if (key == "channel" || key == "program" || key == "volume" || key == "pan" || key == "reverb" ||
                key == "chorus") {
                if (where != Where::Track)
                    throw ParseError(line, "'" + key + "' is a track setting, not allowed in a pattern");
                TrackSetting(line, key, arg, tracks_.back());
                continue;
            }
            std::vector<Tok>& body = where == Where::Track ? tracks_.back().body : *patternBody;
            if (key == "velocity" || key == "transpose" || key == "gate") {
                // Stored in the body as a key marked with '%' followed by its value, so the
                // setting takes effect at this place in the music and again on each pass of a
                // repeat around it.
                body.push_back({"%" + key, line});
                body.push_back({arg, line});
                continue;
            }
            if (where == Where::Track) tracks_.back().sawNotes = true;
            Scan(l, line, body);
        }
        // Tracks without a channel take the next free one, skipping the drum channel.
        for (const TrackSource& t : tracks_)
            if (t.channel) usedChannels |= 1 << t.channel;
        // Channels given in the text are collected first, so an earlier track cannot take one that
        // a later track names. If three tracks give none, 1 and none, the first gets 2 and the
        // last gets 3.
        int next = 1;
        for (TrackSource& t : tracks_) {
            if (t.channel) continue;
            while (next <= 16 && (next == 10 || (usedChannels & (1 << next)))) ++next;
            if (next > 16) throw ParseError(t.line, "no free MIDI channel left for track '" + t.name + "'");
            t.channel = next;
            usedChannels |= 1 << next;
        }
        // Finish names the first track in its message and so needs at least one.
        if (tracks_.empty()) throw ParseError(static_cast<int>(lines_.size()), "no 'track' in the file");
    }

    // Keep this list in step with Header: a key known here but not handled there would be accepted
    // and do nothing.
    static bool IsHeaderKey(const std::string& key) {
        return key == "title" || key == "tempo" || key == "time" || key == "ppq" || key == "loop";
    }

    void Header(int line, const std::string& key, const std::string& arg) {
        // A repeated header key is refused, whereas a repeated track setting replaces the earlier
        // value.
        if (!headerSeen_.insert(key).second) throw ParseError(line, "'" + key + "' given twice");
        if (key == "title") {
            song_.title = arg;
        } else if (key == "tempo") {
            auto v = text::Number(arg);
            if (!v || *v < 20.0 || *v > 400.0) throw ParseError(line, "tempo must be 20 to 400 quarter notes a minute");
            song_.tempo = *v;
        } else if (key == "time") {
            std::size_t slash = arg.find('/');
            auto num = slash == std::string::npos ? std::nullopt : text::Integer(arg.substr(0, slash));
            auto den = slash == std::string::npos ? std::nullopt : text::Integer(arg.substr(slash + 1));
            // The last test lets through powers of two only: 8 & 7 is 0, but 6 & 5 is 4.
            if (!num || !den || *num < 1 || *num > 32 || *den < 1 || *den > 32 || (*den & (*den - 1)) != 0)
                throw ParseError(line, "time signature must look like 4/4, 3/4 or 6/8");
            song_.beatsPerBar = static_cast<int>(*num);
            song_.beatUnit = static_cast<int>(*den);
        } else if (key == "ppq") {
            // The wide range serves to reject text that is not a whole number; the next line
            // allows the two real choices.
            long v = IntArg(line, key, arg, 0, 100000);
            if (v != 480 && v != 768) throw ParseError(line, "ppq must be 480 or 768");
            song_.ticksPerQuarter = static_cast<int>(v);
        } else if (key == "loop") {
            if (!arg.empty()) throw ParseError(line, "'loop' takes no value");
            song_.loop = true;
        }
    }

    void TrackSetting(int line, const std::string& key, const std::string& arg, TrackSource& t) {
        // The settings become events at tick 0, so they could not take effect in the middle of a
        // track.
        if (t.sawNotes) throw ParseError(line, "track settings go before the track's notes");
        if (key == "channel") t.channel = static_cast<int>(IntArg(line, key, arg, 1, 16));
        if (key == "program") t.program = static_cast<int>(IntArg(line, key, arg, 0, 127));
        if (key == "volume") t.volume = static_cast<int>(IntArg(line, key, arg, 0, 127));
        if (key == "pan") t.pan = static_cast<int>(IntArg(line, key, arg, 0, 127));
        if (key == "reverb") t.reverb = static_cast<int>(IntArg(line, key, arg, 0, 127));
        if (key == "chorus") t.chorus = static_cast<int>(IntArg(line, key, arg, 0, 127));
    }

    // ---------------------------------------------------------- patterns and repeats
    void Expand(const std::vector<Tok>& in, std::vector<Tok>& out, std::vector<std::string>& stack) {
        // The stack holds the names of the patterns being pasted at this moment, which catches a
        // pattern that leads back to itself through others. A name is popped when its pattern is
        // done, so using the same one twice in a row is fine.
        for (const Tok& t : in) {
            // The empty test is needed because a setting line without a value leaves an empty
            // token.
            if (t.s.empty() || t.s[0] != '@') {
                out.push_back(t);
                continue;
            }
            std::string name = t.s.substr(1);
            auto it = patterns_.find(name);
            if (it == patterns_.end()) throw ParseError(t.line, "no pattern named '" + name + "'");
            if (std::find(stack.begin(), stack.end(), name) != stack.end())
                throw ParseError(t.line, "pattern '" + name + "' uses itself");
            if (stack.size() >= MAX_PATTERN_DEPTH) throw ParseError(t.line, "patterns nest too deeply");
            stack.push_back(name);
            Expand(it->second, out, stack);
            stack.pop_back();
        }
    }

    // ---------------------------------------------------------- timing
    std::uint32_t Whole() const { return static_cast<std::uint32_t>(song_.ticksPerQuarter) * 4u; }

    // Parses a length suffix ("/8", "/4.", "*2", "") at s[pos..]; empty keeps the current length.
    std::uint32_t Length(const Tok& t, std::size_t pos) {
        const std::string& s = t.s;
        // At 480 ticks per quarter a whole note is 1920, so "/8" is 240 and "*2" is 3840.
        std::uint32_t len = len_;
        if (pos < s.size() && (s[pos] == '/' || s[pos] == '*')) {
            char op = s[pos++];
            std::size_t digits = pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
            if (digits == pos) throw ParseError(t.line, "'" + s + "': missing number after '" + op + "'");
            // Four digits at most keeps std::stoul well within range.
            if (pos - digits > 4) throw ParseError(t.line, "'" + s + "': length out of range");
            std::uint32_t n = static_cast<std::uint32_t>(std::stoul(s.substr(digits, pos - digits)));
            if (n == 0) throw ParseError(t.line, "'" + s + "': length of zero");
            if (op == '/') {
                // At 1920 ticks "/7" would leave a remainder of 2 and drift against the bars, so
                // it is refused instead of rounded.
                if (Whole() % n != 0)
                    throw ParseError(t.line, "'" + s + "': 1/" + std::to_string(n) +
                                                 " of a whole note is not a whole number of ticks");
                len = Whole() / n;
            } else {
                if (n > 64) throw ParseError(t.line, "'" + s + "': length out of range");
                len = Whole() * n;
            }
            // Each dot adds half of what was added before: "/4." is 480 + 240 = 720 and "/4.." is
            // 840. "/128." fails, because 15 ticks cannot be halved.
            std::uint32_t add = len;
            while (pos < s.size() && s[pos] == '.') {
                if (add % 2 != 0) throw ParseError(t.line, "'" + s + "': dotted length is not a whole number of ticks");
                add /= 2;
                len += add;
                ++pos;
            }
            // The dots are part of what is remembered, so a plain note after "/4." is dotted too.
            len_ = len;
        }
        // The tie mark comes last in a token and does not change the remembered length. Sound
        // picks up the flag.
        if (pos < s.size() && s[pos] == '~') {
            tie_ = true;
            ++pos;
        }
        // Anything left over is an error, which includes a dot without '/' or '*' before it.
        if (pos != s.size()) throw ParseError(t.line, "cannot read '" + s + "'");
        return len;
    }

    // Reads a pitch at the start of s; returns the MIDI note and sets *pos past it.
    int Pitch(const Tok& t, std::size_t* pos, bool allowDrums) {
        const std::string& s = t.s;
        std::size_t i = 0;
        while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= '0' && s[i] <= '9'))) ++i;
        // Drum names are tried before note letters, since "clap" or "crash" would otherwise start
        // out as the note c.
        auto drum = Drums().find(s.substr(0, i));
        if (drum != Drums().end() && s.size() > 1) {
            if (!allowDrums) throw ParseError(t.line, "drum '" + drum->first + "' outside the drum channel 10");
            *pos = i;
            return drum->second;
        }
        i = 0;
        // A note given by number, such as "n60", leaves the current octave alone.
        if (s[0] == 'n') {
            i = 1;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            if (i == 1 || i > 4) throw ParseError(t.line, "'" + s + "': 'n' needs a MIDI note number");
            int n = std::stoi(s.substr(1, i - 1));
            if (n > 127) throw ParseError(t.line, "'" + s + "': MIDI notes go up to 127");
            *pos = i;
            return n;
        }
        static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (s[0] < 'a' || s[0] > 'g') throw ParseError(t.line, "cannot read '" + s + "'");
        int pc = steps[s[0] - 'a'];
        // The first letter is the note and any 'b' after it is a flat, so "bb" is 11 - 1 = 10.
        i = 1;
        while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
        // An octave digit also sets the octave for later notes that have none.
        if (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            octave_ = s[i] - '0';
            ++i;
            if (i < s.size() && s[i] >= '0' && s[i] <= '9')
                throw ParseError(t.line, "'" + s + "': octave out of range 0..9");
        }
        *pos = i;
        // "c4" is 5 * 12 + 0 = 60 and "a4" is 69. Accidentals may cross the octave, "b#4" being
        // 72, or leave the MIDI range, "g#9" being 128, which Sounding rejects.
        return (octave_ + 1) * 12 + pc;
    }

    // Transposing is skipped on the drum channel, where the note number selects an instrument. The
    // range is tested after transposing, because that is what gets played.
    int Sounding(const Tok& t, int note) {
        int n = note + (drumTrack_ ? 0 : transpose_);
        if (n < 0 || n > 127) throw ParseError(t.line, "'" + t.s + "' falls outside the MIDI note range");
        return n;
    }

    // Events need not arrive in time order, since a note-off is queued together with its note-on;
    // Compile sorts them later.
    void Event(std::uint32_t tick, std::vector<std::uint8_t> bytes) {
        if (tick > MAX_TICKS) throw ParseError(curLine_, "the song is too long");
        if (++eventCount_ > MAX_EVENTS) throw ParseError(curLine_, "the song has too many notes (runaway repeats?)");
        events_.push_back({tick, std::move(bytes)});
    }

    // Starts or continues the notes of one note or chord of length len.
    void Sound(const Tok& t, const std::vector<int>& notes, std::uint32_t len) {
        // Length sets the flag for the token now being played, so it has to run before this.
        // Clearing it here keeps it from tying the next note as well.
        const bool tie = tie_;
        tie_ = false;
        std::map<int, std::uint32_t> stillOpen;
        for (int n : notes) {
            auto open = openTies_.find(n);
            bool continuing = open != openTies_.end();
            // A note held over by a tie is already sounding, so a second note-on would strike it
            // again.
            if (!continuing)
                Event(tick_, {static_cast<std::uint8_t>(0x90 | chan_), static_cast<std::uint8_t>(n),
                              static_cast<std::uint8_t>(velocity_)});
            if (tie) {
                stillOpen[n] = 0;
            } else {
                // Gate shortens the sounding part, not the time taken: 480 ticks at gate 80 cut
                // 96, so the note ends after 384 while the cursor moves 480. In a tied run just
                // the last note is cut. The product is formed in 64 bits because a long note times
                // 100 can exceed 32.
                std::uint32_t cut = static_cast<std::uint32_t>(static_cast<std::uint64_t>(len) * (100u - gate_) / 100u);
                std::uint32_t start = continuing ? open->second : tick_;
                std::uint32_t off = std::max(tick_ + len - cut, start + 1);
                Event(off, {static_cast<std::uint8_t>(0x80 | chan_), static_cast<std::uint8_t>(n), 64});
            }
        }
        // Every held note must come back now, or its note-off would never be written. New notes
        // may join: after a tied c and e, a chord of c, e and g is accepted.
        for (const auto& [n, start] : openTies_)
            if (std::find(notes.begin(), notes.end(), n) == notes.end())
                throw ParseError(t.line, "a tie ('~') must be followed by the same note");
        std::map<int, std::uint32_t> next;
        // A note tied again keeps the tick where its run began; a newly tied one starts at the
        // present tick.
        for (const auto& [n, unused] : stillOpen) {
            auto prev = openTies_.find(n);
            next[n] = prev != openTies_.end() ? prev->second : tick_;
        }
        openTies_ = std::move(next);
        Advance(len);
    }

    void Advance(std::uint32_t len) {
        // Adds in 64 bits so that the sum cannot wrap round before it is compared.
        if (static_cast<std::uint64_t>(tick_) + len > MAX_TICKS) throw ParseError(curLine_, "the song is too long");
        tick_ += len;
    }

    // Plays the tokens from begin up to but not including end. match and counts are indexed by the
    // position of a "|:" in the whole list, so the recursive calls pass them on unchanged.
    void Play(const std::vector<Tok>& toks, std::size_t begin, std::size_t end, const std::vector<std::size_t>& match,
              const std::vector<int>& counts) {
        for (std::size_t i = begin; i < end; ++i) {
            if (++steps_ > MAX_STEPS) throw ParseError(toks[i].line, "the repeats run away (too many passes)");
            if (toks[i].s == "|:") {
                for (int k = 0; k < counts[i]; ++k) {
                    // Passes are counted apart from tokens, so an empty repeat body uses up steps
                    // too.
                    if (++steps_ > MAX_STEPS) throw ParseError(toks[i].line, "the repeats run away (too many passes)");
                    // Octave, length, velocity and other note state carry over from one pass to
                    // the next, so a second pass can differ from the first where the text relies
                    // on them.
                    Play(toks, i + 1, match[i], match, counts);
                }
                // Lands on the closing ":|", which the loop's increment then steps over.
                i = match[i];
                continue;
            }
            if (toks[i].s == "[") {
                std::vector<int> notes;
                std::size_t j = i + 1;
                for (; j < end && toks[j].s[0] != ']'; ++j) {
                    std::size_t pos = 0;
                    // A chord may span several lines, so the line is updated for each note in it.
                    curLine_ = toks[j].line;
                    if (toks[j].s == "[" || toks[j].s[0] == '|' || toks[j].s[0] == ':')
                        throw ParseError(toks[j].line, "'" + toks[j].s + "' inside a chord");
                    // An octave given to one chord note holds for the notes after it.
                    int n = Pitch(toks[j], &pos, drumTrack_);
                    if (pos != toks[j].s.size())
                        throw ParseError(toks[j].line, "'" + toks[j].s + "': give a chord's length after ']'");
                    notes.push_back(Sounding(toks[j], n));
                }
                // The search stops at the end of the present range, so a chord cannot reach out of
                // the repeat it began in.
                if (j == end) throw ParseError(toks[i].line, "'[' without ']'");
                if (notes.empty()) throw ParseError(toks[i].line, "empty chord");
                curLine_ = toks[j].line;
                // Position 1 skips the ']' itself. One length and one tie mark serve the whole
                // chord.
                std::uint32_t len = Length(toks[j], 1);
                Sound(toks[j], notes, len);
                i = j;
                continue;
            }
            if (toks[i].s[0] == '%') {
                Setting(toks[i], toks[i + 1]);
                ++i;
                continue;
            }
            Token(toks[i]);
        }
    }

    void Setting(const Tok& key, const Tok& value) {
        std::string k = key.s.substr(1);
        // Velocity starts at 1 because MIDI reads a note-on with velocity 0 as a note-off.
        if (k == "velocity") velocity_ = static_cast<int>(IntArg(key.line, k, value.s, 1, 127));
        if (k == "transpose") transpose_ = static_cast<int>(IntArg(key.line, k, value.s, -48, 48));
        // The upper limit matters to Sound, where 100u - gate_ is unsigned and would wrap for a
        // larger value.
        if (k == "gate") gate_ = static_cast<std::uint32_t>(IntArg(key.line, k, value.s, 1, 100));
    }

    void Token(const Tok& t) {
        const std::string& s = t.s;
        curLine_ = t.line;
        if (s == "|") {
            // A bar line adds no time; it just checks the count. With a bar of 1920 ticks, a '|'
            // at tick 2400 is reported as 480 ticks into bar 2.
            std::uint32_t bar = song_.TicksPerBar();
            if (tick_ % bar != 0)
                throw ParseError(t.line, "bar line " + std::to_string(tick_ % bar) + " ticks into bar " +
                                             std::to_string(tick_ / bar + 1) + " (a bar is " + std::to_string(bar) +
                                             " ticks; the notes before it do not add up)");
            return;
        }
        if (s[0] == ']') throw ParseError(t.line, "']' without '['");
        if (s[0] == ':') throw ParseError(t.line, "':|' without '|:'");
        // Short form of the velocity setting for use among the notes, as in "v90".
        if (s[0] == 'v' && s.size() > 1 && s[1] >= '0' && s[1] <= '9') {
            velocity_ = static_cast<int>(IntArg(t.line, "v", s.substr(1), 1, 127));
            return;
        }
        // The second character is tested so that drum names such as "ride" and "rim" are not taken
        // for rests.
        if (s[0] == 'r' && (s.size() == 1 || s[1] == '/' || s[1] == '*')) {
            std::uint32_t len = Length(t, 1);
            if (tie_) throw ParseError(t.line, "a rest cannot be tied");
            // A rest never reaches Sound, so a tie left open by the note before it has to be
            // caught here.
            if (!openTies_.empty()) throw ParseError(t.line, "a tie ('~') must be followed by the same note");
            Advance(len);
            return;
        }
        std::size_t pos = 0;
        int n = Pitch(t, &pos, drumTrack_);
        // Continues where Pitch stopped reading, and must run before Sound because it also sets
        // the tie flag.
        std::uint32_t len = Length(t, pos);
        Sound(t, {Sounding(t, n)}, len);
    }

    // Returns the track's end tick.
    std::uint32_t Compile(TrackSource& t) {
        std::vector<Tok> toks;
        std::vector<std::string> stack;
        Expand(t.body, toks, stack);
        // Lowered after pasting, because pattern names are looked up in the case they were written
        // in.
        for (Tok& tok : toks)
            if (tok.s[0] != '%') tok.s = text::Lower(tok.s);
        // Match repeats.
        std::vector<std::size_t> match(toks.size(), 0);
        // Filled in at the positions of "|:" tokens. Matching works on the pasted list, so a
        // repeat may open in a pattern and close in the track that uses it.
        std::vector<int> counts(toks.size(), 0);
        std::vector<std::size_t> opens;
        for (std::size_t i = 0; i < toks.size(); ++i) {
            // Skips the value as well, so that its text is not mistaken for a repeat mark.
            if (toks[i].s == "%velocity" || toks[i].s == "%transpose" || toks[i].s == "%gate") {
                ++i;
                continue;
            }
            if (toks[i].s == "|:") opens.push_back(i);
            if (toks[i].s.rfind(":|", 0) == 0) {
                if (opens.empty()) throw ParseError(toks[i].line, "':|' without '|:'");
                // The count is the total number of passes: ":|" plays the body twice, ":|x3" three
                // times and ":|x1" once.
                int count = 2;
                if (toks[i].s.size() > 2) {
                    std::string c = toks[i].s.substr(2);
                    if (c[0] != 'x') throw ParseError(toks[i].line, "cannot read '" + toks[i].s + "'");
                    count = static_cast<int>(IntArg(toks[i].line, "x", c.substr(1), 1, 99));
                }
                // The latest open mark is the innermost one, which makes nested repeats pair up
                // correctly.
                match[opens.back()] = i;
                counts[opens.back()] = count;
                opens.pop_back();
            }
        }
        if (!opens.empty()) throw ParseError(toks[opens.back()].line, "'|:' without ':|'");

        // The text counts channels from 1, while the low four bits of a MIDI status byte count
        // from 0.
        chan_ = t.channel - 1;
        drumTrack_ = t.channel == 10;
        tick_ = 0;
        // Every track starts in octave 4 with quarter notes, whatever the track before it ended
        // with.
        octave_ = 4;
        len_ = Whole() / 4;
        velocity_ = 100;
        transpose_ = 0;
        gate_ = 100;
        tie_ = false;
        openTies_.clear();
        events_.clear();
        curLine_ = t.line;
        Play(toks, 0, toks.size(), match, counts);
        // A note still held here would have no note-off.
        if (tie_ || !openTies_.empty())
            throw ParseError(toks.empty() ? t.line : toks.back().line, "the track ends inside a tie");

        MidiTrack out;
        out.name = t.name;
        auto cc = [&](int controller, int value) {
            out.events.push_back({0,
                                  {static_cast<std::uint8_t>(0xB0 | chan_), static_cast<std::uint8_t>(controller),
                                   static_cast<std::uint8_t>(value)}});
        };
        if (t.program >= 0)
            out.events.push_back({0, {static_cast<std::uint8_t>(0xC0 | chan_), static_cast<std::uint8_t>(t.program)}});
        // Controllers 7, 10, 91 and 93 are MIDI's volume, pan, reverb and chorus levels.
        cc(7, t.volume);
        cc(10, t.pan);
        if (t.reverb >= 0) cc(91, t.reverb);
        if (t.chorus >= 0) cc(93, t.chorus);
        // At one tick, note-offs go before note-ons so a repeated note restarts cleanly.
        std::stable_sort(events_.begin(), events_.end(), [](const MidiEvent& a, const MidiEvent& b) {
            if (a.tick != b.tick) return a.tick < b.tick;
            // The mask removes the channel from the status byte. Events of the same kind compare
            // as equal, and the stable sort keeps them in the order played.
            return (a.bytes[0] & 0xF0) == 0x80 && (b.bytes[0] & 0xF0) == 0x90;
        });
        // The setup events go in front, so program and volume are in force before a note at tick
        // 0.
        out.events.insert(out.events.end(), events_.begin(), events_.end());
        song_.tracks.push_back(std::move(out));
        // The cursor, not the last event, marks the end, so closing rests count towards the
        // length.
        return tick_;
    }

    void Finish(const std::vector<std::uint32_t>& ends) {
        std::uint32_t length = 0;
        std::size_t longest = 0;
        for (std::size_t i = 0; i < ends.size(); ++i)
            if (ends[i] > length) {
                length = ends[i];
                longest = i;
            }
        // Counts note events alone; program and controller events bypass Event.
        if (eventCount_ == 0) throw ParseError(tracks_.front().line, "the song has no notes");
        const std::uint32_t bar = song_.TicksPerBar();
        if (song_.loop) {
            // The song starts again at its end, so a part bar would shift the beat on each round.
            if (length % bar != 0)
                throw ParseError(tracks_[longest].line, "a looping song must be whole bars long; track '" +
                                                            tracks_[longest].name + "' is " +
                                                            std::to_string(length / bar) + " bars and " +
                                                            std::to_string(length % bar) + " ticks");
            for (std::size_t i = 0; i < ends.size(); ++i)
                if (ends[i] != length)
                    throw ParseError(tracks_[i].line, "track '" + tracks_[i].name + "' lasts " +
                                                          std::to_string(ends[i]) + " ticks but the song loops after " +
                                                          std::to_string(length) + "; fill it up with rests");
        }
        // Without a loop the tracks may end at different ticks, and the longest one sets the
        // length.
        song_.length = length;
    }

    std::vector<std::string> lines_;
    Song song_;
    std::set<std::string> headerSeen_;
    std::vector<TrackSource> tracks_;
    std::map<std::string, std::vector<Tok>> patterns_;

    // Per-track state while compiling.
    int chan_ = 0;
    bool drumTrack_ = false;
    // gate_ is the percentage of a note's length that sounds.
    std::uint32_t tick_ = 0, len_ = 0, gate_ = 100;
    int octave_ = 4, velocity_ = 100, transpose_ = 0;
    // Raised by Length and taken by Sound, so it lives for one token.
    bool tie_ = false;
    std::map<int, std::uint32_t> openTies_;  // note -> tick where its tied run of notes began
    std::vector<MidiEvent> events_;
    std::size_t eventCount_ = 0;
    std::size_t steps_ = 0;
    // Line to blame in Event and Advance, which are not given a token.
    int curLine_ = 0;
};

}  // namespace

// Returns no song at the first error. The message is optional, and a successful run leaves it
// untouched.
std::optional<Song> ParseNotes(const std::string& source, std::string* error) {
    try {
        return Parser(source).Run();
    } catch (const ParseError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace assetgen
