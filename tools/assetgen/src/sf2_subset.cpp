// Cutting an SF2 soundfont down to some of its presets. The hydra (pdta) is a
// set of flat tables chained by indices: presets -> preset zones (pbag) ->
// generators and modulators (pgen, pmod), a preset zone's last generator
// naming an instrument -> instrument zones (ibag) -> igen, imod, an instrument
// zone's last generator naming a sample (shdr) -> sample points in smpl. Each
// table ends with a terminal record whose index marks the previous record's
// end. The kept records are copied unchanged except for those indices. A
// sample keeps the points up to 46 past its end (the synth may read into that
// guard), so the kept font renders every note exactly as the whole one.
#include <algorithm>
#include <cstring>
#include <map>

#include "assetgen/soundfont.h"
#include "bytes.h"

namespace assetgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t GEN_INSTRUMENT = 41;
constexpr std::uint16_t GEN_SAMPLE_ID = 53;
constexpr std::uint32_t SAMPLE_GUARD = 46;
constexpr std::uint16_t SAMPLE_MONO = 1;
constexpr std::uint16_t SAMPLE_ROM = 0x8000;

// Thrown by the readers and copiers below when the font breaks a rule. SubsetSoundFont catches it
// and hands `what` to the caller as the error text.
struct Fail {
    std::string what;
};

// One table of the hydra: fixed-size records, the terminal one included.
struct Table {
    // Borrowed from the input vector, not owned, so that vector must stay alive and unchanged
    // while the table is in use.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;  // record size
    std::size_t count = 0;
    // Each record access goes through this check, so a bad index in the font ends as a Fail
    // instead of a read outside the table. Only the record number is checked. The field offsets
    // passed to U16 and U32 are constants that must lie within the record size.
    const std::uint8_t* Record(std::size_t i) const {
        if (i >= count) throw Fail{"an index runs past its table"};
        return data + i * size;
    }
    // Fields are little-endian and are put together byte by byte, so alignment does not matter:
    // bytes 34 12 give 0x1234.
    std::uint16_t U16(std::size_t i, std::size_t at) const {
        const std::uint8_t* r = Record(i);
        return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t i, std::size_t at) const {
        return U16(i, at) | (static_cast<std::uint32_t>(U16(i, at + 2)) << 16);
    }
};

// Only `info` is a copy. `smpl` and the tables point into the bytes given to ReadFont, and
// `points` counts 16-bit samples, not bytes.
struct Font {
    Bytes info;  // the whole INFO list, header included
    const std::uint8_t* smpl = nullptr;
    std::uint32_t points = 0;
    Table phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

// `body` is an offset into the whole input, just past the 8-byte header, and `size` leaves out the
// pad byte.
struct Chunk {
    std::uint32_t tag;
    std::size_t body, size;
};

// Loads the characters in memory order, as Chunks does with a chunk's tag, so the two compare
// equal whatever the host's byte order.
std::uint32_t Tag(const char* four) {
    std::uint32_t v;
    std::memcpy(&v, four, 4);
    return v;
}

// The chunks inside [from, to).
std::vector<Chunk> Chunks(const Bytes& in, std::size_t from, std::size_t to) {
    std::vector<Chunk> out;
    // Fewer than 8 bytes left over cannot hold a header and are ignored. The condition also keeps
    // the subtraction in the size check below from wrapping.
    while (from + 8 <= to) {
        const std::uint32_t size = bytes::GetU32(in, from + 4);
        if (size > to - from - 8) throw Fail{"a chunk runs past its parent"};
        std::uint32_t tag;
        std::memcpy(&tag, &in[from], 4);
        out.push_back({tag, from + 8, size});
        // Chunks start on even offsets, so an odd body is followed by one pad byte that its size
        // does not count: a size of 5 advances 8 + 5 + 1 = 14.
        from += 8 + size + (size & 1);
    }
    return out;
}

// Expects a list of at least 4 bytes, which ReadFont has checked, because the first 4 hold the
// list's kind and are skipped. Unknown chunks are passed over, and if a table occurs twice the
// later one is used.
void ReadHydra(const Bytes& in, const Chunk& list, Font& f) {
    const struct {
        const char* tag;
        Table* table;
        std::size_t size;
    } tables[] = {{"phdr", &f.phdr, 38}, {"pbag", &f.pbag, 4},  {"pmod", &f.pmod, 10},
                  {"pgen", &f.pgen, 4},  {"inst", &f.inst, 22}, {"ibag", &f.ibag, 4},
                  {"imod", &f.imod, 10}, {"igen", &f.igen, 4},  {"shdr", &f.shdr, 46}};
    for (const Chunk& c : Chunks(in, list.body + 4, list.body + list.size))
        for (const auto& t : tables)
            if (c.tag == Tag(t.tag)) *t.table = {&in[c.body], t.size, c.size / t.size};
    // A table that never appeared still has its default count of 0, and one shorter than a single
    // record divides to 0, so this one test catches both.
    for (const auto& t : tables)
        if (t.table->count == 0) throw Fail{std::string("no ") + t.tag + " records"};
}

Font ReadFont(const Bytes& in) {
    if (in.size() < 12 || bytes::GetU32(in, 0) != Tag("RIFF") || bytes::GetU32(in, 8) != Tag("sfbk"))
        throw Fail{"not an SF2 soundfont"};
    Font f;
    // The walk ends at the declared RIFF size or the end of the data, whichever comes first, so
    // bytes after the RIFF chunk are ignored. The sum is done in size_t so that a huge declared
    // size is not cut to 32 bits first.
    for (const Chunk& c : Chunks(in, 12, std::min<std::size_t>(in.size(), 8 + std::size_t{bytes::GetU32(in, 4)}))) {
        if (c.tag != Tag("LIST") || c.size < 4) continue;
        const std::uint32_t kind = bytes::GetU32(in, c.body);
        // Starts 8 bytes before the body to take the LIST header along, which lets Riff write the
        // list back as it is. A pad byte is not included; Riff adds it.
        if (kind == Tag("INFO"))
            f.info.assign(in.begin() + static_cast<std::ptrdiff_t>(c.body - 8),
                          in.begin() + static_cast<std::ptrdiff_t>(c.body + c.size));
        if (kind == Tag("sdta")) {
            for (const Chunk& s : Chunks(in, c.body + 4, c.body + c.size)) {
                if (s.tag == Tag("sm24")) throw Fail{"24-bit samples are not supported"};
                if (s.tag == Tag("smpl")) {
                    f.smpl = &in[s.body];
                    f.points = static_cast<std::uint32_t>(s.size / 2);
                }
            }
        }
        if (kind == Tag("pdta")) ReadHydra(in, c, f);
    }
    // ReadHydra throws on any empty table, so testing phdr alone shows whether a pdta list was
    // read.
    if (f.info.empty() || !f.smpl || f.phdr.count == 0) throw Fail{"INFO, smpl or pdta missing"};
    return f;
}

// The kept records of the zone tables, written as they are collected.
struct Out {
    Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr, smpl;
};

void Append(Bytes& to, const Table& t, std::size_t i) {
    const std::uint8_t* r = t.Record(i);
    to.insert(to.end(), r, r + t.size);
}

// The number of whole records already in `table`, which is the index the next one will get.
// Callers must therefore ask before they append: 12 bytes of 4-byte records give 3.
std::uint16_t Index(const Bytes& table, std::size_t recordSize) {
    const std::size_t n = table.size() / recordSize;
    if (n > 0xFFFF) throw Fail{"too many records for a 16-bit index"};
    return static_cast<std::uint16_t>(n);
}

// Copies zones [first, last) of a preset or an instrument with their
// generators and modulators; the generator `link` gets its target renumbered.
template <class Renumber>
void CopyZones(const Table& bag, const Table& gen, const Table& mod, std::size_t first, std::size_t last, Bytes& outBag,
               Bytes& outGen, Bytes& outMod, std::uint16_t link, Renumber renumber) {
    for (std::size_t z = first; z < last; ++z) {
        // The zone's start indices are taken before its generators and modulators are appended, so
        // they point at the first of them.
        bytes::U16(outBag, Index(outGen, 4));
        bytes::U16(outBag, Index(outMod, 10));
        // A zone has no length of its own; it runs up to the next zone's start. Starts of 5 and 8
        // give generators 5, 6 and 7. Reading z + 1 is why the terminal record must be there for
        // the last zone.
        for (std::size_t g = bag.U16(z, 0); g < bag.U16(z + 1, 0); ++g) {
            const std::uint16_t oper = gen.U16(g, 0);
            bytes::U16(outGen, oper);
            // `renumber` may copy a whole instrument or sample right here. That keeps the lists
            // intact because it appends to other tables than the ones this call is filling: a
            // preset's copy leads to the instrument tables, an instrument's to shdr and smpl.
            bytes::U16(outGen, oper == link ? renumber(gen.U16(g, 2)) : gen.U16(g, 2));
        }
        for (std::size_t m = bag.U16(z, 2); m < bag.U16(z + 1, 2); ++m) Append(outMod, mod, m);
    }
}

// Walks from the chosen presets down to the samples and copies each item when it is first referred
// to. The output builds up in `out_` and the terminals are appended at the end, so an object
// serves for one Run. The Font must outlive it.
class Subsetter {
public:
    explicit Subsetter(const Font& f) : f_(f) {}

    Bytes Run(const std::set<PresetId>& wanted) {
        const std::set<std::size_t> presets = Chosen(wanted);
        // The set holds table positions, so presets keep their order from the source font,
        // whatever the order of the ids.
        for (std::size_t p : presets) {
            Append(out_.phdr, f_.phdr, p);
            // Points at the zone index, 24 bytes into the 38-byte record just appended. It is used
            // at once, since the next append to phdr may move the buffer.
            std::uint8_t* bagIndex = &out_.phdr[out_.phdr.size() - 38 + 24];
            const std::uint16_t n = Index(out_.pbag, 4);
            bagIndex[0] = static_cast<std::uint8_t>(n);
            bagIndex[1] = static_cast<std::uint8_t>(n >> 8);
            CopyZones(f_.pbag, f_.pgen, f_.pmod, f_.phdr.U16(p, 24), f_.phdr.U16(p + 1, 24), out_.pbag, out_.pgen,
                      out_.pmod, GEN_INSTRUMENT, [this](std::uint16_t i) { return Instrument(i); });
        }
        Terminals();
        return Riff();
    }

private:
    std::set<std::size_t> Chosen(const std::set<PresetId>& wanted) const {
        std::map<PresetId, std::size_t> index;
        // Stops before the terminal record, which is no preset. If two presets share bank and
        // program, the later one replaces the earlier in the map.
        for (std::size_t p = 0; p + 1 < f_.phdr.count; ++p) index[{f_.phdr.U16(p, 22), f_.phdr.U16(p, 20)}] = p;
        std::set<std::size_t> chosen;
        for (PresetId id : wanted) {
            auto it = index.find(id);
            // A missing drum kit falls back to kit 0 of bank 128, and any other missing preset to
            // the same program in bank 0: bank 8 program 24 becomes bank 0 program 24.
            if (it == index.end()) it = index.find(id.bank == 128 ? PresetId{128, 0} : PresetId{0, id.program});
            // An id whose fallback is missing too is left out without an error. Ids that fall back
            // to the same preset add it once.
            if (it != index.end()) chosen.insert(it->second);
        }
        return chosen;
    }

    std::uint16_t Instrument(std::uint16_t old) {
        // An instrument shared by several zones or presets is copied once, and later references
        // get the same new index.
        if (auto it = instruments_.find(old); it != instruments_.end()) return it->second;
        // The last record is the terminal, so it is not a valid target either. This also ensures
        // that record old + 1, read below for the end of the zones, exists.
        if (old + 1u >= f_.inst.count) throw Fail{"a preset names a missing instrument"};
        const std::uint16_t now = Index(out_.inst, 22);
        instruments_[old] = now;
        Append(out_.inst, f_.inst, old);
        const std::uint16_t bag = Index(out_.ibag, 4);
        // The zone index fills the last two bytes of the 22-byte record, offsets 20 and 21.
        out_.inst[out_.inst.size() - 2] = static_cast<std::uint8_t>(bag);
        out_.inst[out_.inst.size() - 1] = static_cast<std::uint8_t>(bag >> 8);
        CopyZones(f_.ibag, f_.igen, f_.imod, f_.inst.U16(old, 20), f_.inst.U16(old + 1u, 20), out_.ibag, out_.igen,
                  out_.imod, GEN_SAMPLE_ID, [this](std::uint16_t s) { return Sample(s); });
        return now;
    }

    std::uint16_t Sample(std::uint16_t old) {
        if (auto it = samples_.find(old); it != samples_.end()) return it->second;
        if (old + 1u >= f_.shdr.count) throw Fail{"a zone names a missing sample"};
        const std::uint16_t type = f_.shdr.U16(old, 44);
        if (type & SAMPLE_ROM) throw Fail{"ROM samples are not supported"};
        const std::uint16_t now = Index(out_.shdr, 46);
        // Recorded before the partner is followed below. The halves of a stereo pair name each
        // other, so without this entry the two calls would recurse without end.
        samples_[old] = now;
        const std::uint32_t start = f_.shdr.U32(old, 20), end = f_.shdr.U32(old, 24);
        if (start > end || end > f_.points) throw Fail{"a sample lies outside the sample data"};
        // The loop points are moved by subtracting `start`, which would wrap around if one lay
        // before it.
        if (f_.shdr.U32(old, 28) < start || f_.shdr.U32(old, 32) < start) throw Fail{"a loop starts before its sample"};
        // The guard is cut off at the end of the sample data. With start 100, end 1100 and 1120
        // points in all, min(1120, 1146) - 100 = 1020 points are copied, 20 of them guard.
        const std::uint32_t copied = std::min(f_.points, end + SAMPLE_GUARD) - start;
        const std::uint32_t base = static_cast<std::uint32_t>(out_.smpl.size() / 2);
        out_.smpl.insert(out_.smpl.end(), f_.smpl + 2 * std::size_t{start},
                         f_.smpl + 2 * (std::size_t{start} + copied));
        // Fills the guard up to 46 points with zeros, 26 of them (52 bytes) in that example, so
        // the next sample's points never fall inside this one's guard.
        out_.smpl.resize(out_.smpl.size() + 2 * (SAMPLE_GUARD - std::min(SAMPLE_GUARD, copied - (end - start))));
        Append(out_.shdr, f_.shdr, old);
        // An offset rather than a pointer, because copying the partner appends to shdr and may
        // move the buffer.
        const std::size_t at = out_.shdr.size() - 46;
        for (int k = 0; k < 4; ++k) {  // start, end, loop start, loop end: moved to the new base
            // With start 1000, base 200 and a loop start of 1500, the new loop start is 1500 -
            // 1000 + 200 = 700.
            const std::uint32_t v = f_.shdr.U32(old, 20 + 4 * k) - start + base;
            for (int b = 0; b < 4; ++b) out_.shdr[at + 20 + 4 * k + b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
        if (type != SAMPLE_MONO) {  // a stereo half: its partner comes too
            const std::uint16_t partner = Sample(f_.shdr.U16(old, 42));
            out_.shdr[at + 42] = static_cast<std::uint8_t>(partner);
            out_.shdr[at + 43] = static_cast<std::uint8_t>(partner >> 8);
        }
        return now;
    }

    // Runs after the last preset is copied. Each terminal index must be the count of real records,
    // so a table's count is taken before its own terminal is appended: phdr and inst come before
    // the bags, and the bags before the generators and modulators.
    void Terminals() {
        auto named = [](Bytes& to, const char* name, std::size_t size, std::size_t indexAt, std::uint16_t index) {
            Bytes r(size, 0);
            std::memcpy(r.data(), name, std::strlen(name));
            // Offset 0 stands for "no index", as for shdr, whose terminal holds just the name.
            if (indexAt) {
                r[indexAt] = static_cast<std::uint8_t>(index);
                r[indexAt + 1] = static_cast<std::uint8_t>(index >> 8);
            }
            to.insert(to.end(), r.begin(), r.end());
        };
        named(out_.phdr, "EOP", 38, 24, Index(out_.pbag, 4));
        named(out_.inst, "EOI", 22, 20, Index(out_.ibag, 4));
        bytes::U16(out_.pbag, Index(out_.pgen, 4));
        bytes::U16(out_.pbag, Index(out_.pmod, 10));
        bytes::U16(out_.ibag, Index(out_.igen, 4));
        bytes::U16(out_.ibag, Index(out_.imod, 10));
        out_.pmod.resize(out_.pmod.size() + 10);
        out_.imod.resize(out_.imod.size() + 10);
        out_.pgen.resize(out_.pgen.size() + 4);
        out_.igen.resize(out_.igen.size() + 4);
        named(out_.shdr, "EOS", 46, 0, 0);
    }

    Bytes Riff() const {
        // Writes no pad byte, so bodies must have an even size. They do: samples are 2 bytes each,
        // every record size is even, and the INFO list is padded separately below.
        auto chunk = [](Bytes& to, const char* tag, const Bytes& body) {
            bytes::Tag(to, tag);
            bytes::U32(to, static_cast<std::uint32_t>(body.size()));
            to.insert(to.end(), body.begin(), body.end());
        };
        Bytes sdta, pdta, riff;
        bytes::Tag(sdta, "sdta");
        chunk(sdta, "smpl", out_.smpl);
        bytes::Tag(pdta, "pdta");
        // The SF2 format fixes the order of these nine chunks, so the array must keep it.
        const std::pair<const char*, const Bytes*> hydra[] = {
            {"phdr", &out_.phdr}, {"pbag", &out_.pbag}, {"pmod", &out_.pmod},
            {"pgen", &out_.pgen}, {"inst", &out_.inst}, {"ibag", &out_.ibag},
            {"imod", &out_.imod}, {"igen", &out_.igen}, {"shdr", &out_.shdr}};
        for (const auto& [tag, body] : hydra) chunk(pdta, tag, *body);
        Bytes body;
        bytes::Tag(body, "sfbk");
        body.insert(body.end(), f_.info.begin(), f_.info.end());
        // The copied INFO list came without its pad byte, and the next LIST has to start on an
        // even offset.
        if (f_.info.size() & 1) body.push_back(0);
        chunk(body, "LIST", sdta);
        chunk(body, "LIST", pdta);
        chunk(riff, "RIFF", body);
        return riff;
    }

    const Font& f_;
    Out out_;
    // Source index to new index, for what has been copied so far.
    std::map<std::uint16_t, std::uint16_t> instruments_, samples_;
};

}  // namespace

// Returns nothing on a malformed or unsupported font and then sets `error`, if given; on success
// `error` is left untouched. Other exceptions, such as running out of memory, pass through.
std::optional<Bytes> SubsetSoundFont(const Bytes& sf2, const std::set<PresetId>& wanted, std::string* error) {
    try {
        const Font font = ReadFont(sf2);
        return Subsetter(font).Run(wanted);
    } catch (const Fail& f) {
        if (error) *error = f.what;
        return std::nullopt;
    }
}

}  // namespace assetgen
