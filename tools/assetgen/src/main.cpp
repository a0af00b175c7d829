// assetgen: builds the programs' sound, music and embedded data files.
//   assetgen sfx IN.sfx OUT.wav
//   assetgen music IN.notes OUT.mid
//   assetgen embed IN.bin SYMBOL OUT.cpp
//   assetgen soundfont FULL.sf2 OUT.sf2 SONG.mid...
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "assetgen/files.h"
#include "assetgen/midi.h"
#include "assetgen/sfx.h"
#include "assetgen/soundfont.h"
#include "assetgen/wav.h"

namespace {

// Runs one command per call and turns its input files into one output file. main picks the command
// by its word and the number of arguments; the command then reads its input, converts it in memory
// and writes last, leaving at the first step that fails. The steps hand back the reason as text in
// one error string, which Fail prints behind a path. The exit status is 0 for success, 1 for a
// failed step and 2 for a wrong command line.
int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen sfx IN.sfx OUT.wav\n"
                 "       assetgen music IN.notes OUT.mid\n"
                 "       assetgen embed IN.bin SYMBOL OUT.cpp\n"
                 "       assetgen soundfont FULL.sf2 OUT.sf2 SONG.mid...\n");
    return 2;
}

// The first argument is the path of the input or output being handled, except that Embed passes
// the rejected symbol.
int Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

int Sfx(const std::string& in, const std::string& out) {
    std::string error;
    auto text = assetgen::ReadFileText(in, &error);
    if (!text) return Fail(in, error);
    auto sfx = assetgen::ParseSfx(*text, &error);
    if (!sfx) return Fail(in, error);
    if (!assetgen::WriteWav(out, assetgen::RenderSfxWav(*sfx), &error)) return Fail(out, error);
    return 0;
}

int Music(const std::string& in, const std::string& out) {
    std::string error;
    auto text = assetgen::ReadFileText(in, &error);
    if (!text) return Fail(in, error);
    auto song = assetgen::ParseNotes(*text, &error);
    if (!song) return Fail(in, error);
    if (!assetgen::WriteFileBytes(out, assetgen::EncodeSmf(*song), &error)) return Fail(out, error);
    return 0;
}

int Embed(const std::string& in, const std::string& symbol, const std::string& out) {
    // The symbol is pasted as it stands into the generated source, so it is checked before the
    // input is read.
    if (!assetgen::IsIdentifier(symbol)) return Fail(symbol, "not a valid C++ identifier");
    std::string error;
    auto data = assetgen::ReadFileBytes(in, &error);
    if (!data) return Fail(in, error);
    std::string cpp = assetgen::EmbedCpp(*data, symbol);
    if (!assetgen::WriteFileBytes(out, std::vector<std::uint8_t>(cpp.begin(), cpp.end()), &error))
        return Fail(out, error);
    return 0;
}

// The presets every song plays, cut out of the full soundfont.
int SoundFont(const std::string& full, const std::string& out, const std::vector<std::string>& songs) {
    std::string error;
    // A set, so a preset that several songs play is asked for once.
    std::set<assetgen::PresetId> wanted;
    for (const std::string& song : songs) {
        auto smf = assetgen::ReadFileBytes(song, &error);
        if (!smf) return Fail(song, error);
        auto presets = assetgen::PresetsPlayedBy(*smf, &error);
        if (!presets) return Fail(song, error);
        wanted.insert(presets->begin(), presets->end());
    }
    // Read after the songs, so a song that cannot be used ends the run before the font is loaded.
    auto font = assetgen::ReadFileBytes(full, &error);
    if (!font) return Fail(full, error);
    auto subset = assetgen::SubsetSoundFont(*font, wanted, &error);
    if (!subset) return Fail(full, error);
    if (!assetgen::WriteFileBytes(out, *subset, &error)) return Fail(out, error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "sfx") return Sfx(args[1], args[2]);
    if (args.size() == 3 && args[0] == "music") return Music(args[1], args[2]);
    if (args.size() == 4 && args[0] == "embed") return Embed(args[1], args[2], args[3]);
    // The least is the command, two font paths and one song; further arguments are more songs.
    if (args.size() >= 4 && args[0] == "soundfont")
        return SoundFont(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    return Usage();
}
