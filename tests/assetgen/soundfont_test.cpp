// A program's cut-down soundfont: which presets a song can sound with, and
// every program's songs rendered through the sound service with the whole
// installed soundfont and with the cut-down one, sample for sample.
#include "assetgen/soundfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assetgen/files.h"
#include "assetgen/midi.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "sound_fixtures.h"

namespace {

using assetgen::PresetId;
namespace hl = plat::headless;

using Events = std::vector<std::vector<std::uint8_t>>;  // one event per tick, in order

std::vector<std::uint8_t> Smf(const std::vector<Events>& tracks) {
    assetgen::Song song;
    for (const Events& events : tracks) {
        assetgen::MidiTrack t;
        std::uint32_t tick = 0;
        for (const auto& e : events) t.events.push_back({tick++, e});
        song.length = std::max(song.length, tick);
        song.tracks.push_back(t);
    }
    return assetgen::EncodeSmf(song);
}

TEST(SoundFontSubset, PresetsASongCanSoundWith) {
    const std::vector<std::uint8_t> on1 = {0x90, 60, 100}, off1 = {0x80, 60, 0}, drum = {0x99, 36, 100};
    const struct {
        const char* what;
        std::vector<Events> tracks;
        std::set<PresetId> presets;
    } cases[] = {
        {"program, then notes", {{{0xC0, 80}, on1, off1}}, {{0, 80}}},
        {"notes without a program", {{on1, off1}}, {{0, 0}}},
        {"a note before the program", {{on1, {0xC0, 80}, on1}}, {{0, 0}, {0, 80}}},
        {"a note-on of velocity 0 is a note-off", {{{0x90, 60, 0}, {0xC0, 80}, on1}}, {{0, 80}}},
        {"two programs in turn", {{{0xC0, 80}, on1, {0xC0, 33}, on1}}, {{0, 80}, {0, 33}}},
        {"a program but no notes", {{{0xC1, 80}}, {on1}}, {{0, 0}}},
        {"drum channel", {{drum}}, {{128, 0}}},
        {"drum kit chosen", {{{0xC9, 16}, drum}}, {{128, 16}}},
        {"program set by another track", {{{0xC0, 80}}, {on1}}, {{0, 0}, {0, 80}}},
        {"each track its own channel", {{{0xC0, 80}, on1}, {{0xC1, 33}, {0x91, 40, 90}}}, {{0, 80}, {0, 33}}},
        {"running status", {{{0xC0, 80}, on1, {61, 100}}}, {{0, 80}}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto presets = assetgen::PresetsPlayedBy(Smf(c.tracks), &error);
        ASSERT_TRUE(presets) << c.what << ": " << error;
        EXPECT_EQ(*presets, c.presets) << c.what;
    }
    std::string error;
    EXPECT_FALSE(assetgen::PresetsPlayedBy(Smf({{{0xB0, 0, 1}, {0xC0, 80}, on1}}), &error));
    EXPECT_NE(error.find("bank select"), std::string::npos) << error;
    EXPECT_FALSE(assetgen::PresetsPlayedBy(
        {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0x90, 60}, &error));
}

// The first frames of song.mid in `folder` played from its start through a
// freshly set-up sound service with a soundfont; empty when it cannot play.
std::vector<std::int16_t> Render(const std::string& folder, const char* soundFont, std::size_t frames) {
    hl::Reset();
    hl::SetSoundFont(soundFont);
    std::vector<std::int16_t> samples;
    if (plat::AudioInitialize()) {
        auto music = plat::CreatePerformance();
        auto loader = plat::CreateLoader();
        auto song = loader && loader->SetSearchDirectory(folder) ? loader->LoadSegmentFromFile("song.mid") : nullptr;
        if (music && music->InitAudio(nullptr, 64) && song && song->SetStandardMidiFile() &&
            song->Download(music.get()) && music->PlaySegment(song.get(), false))
            samples = hl::MixAudio(frames);
    }
    plat::AudioUninitialize();
    hl::Reset();
    return samples;
}

// A program's own cut-down soundfont (data/soundfont.sf2 where it runs) is
// loaded before the installed one: a song whose piano the own font lacks is
// silent with it, and sounds once it is gone.
TEST(SoundFontSubset, AProgramsOwnFontComesBeforeTheInstalledOne) {
    auto full = assetgen::ReadFileBytes(ARCADE_SOUNDFONT);
    if (!full) GTEST_SKIP() << "no installed soundfont at " << ARCADE_SOUNDFONT;
    auto flute = assetgen::SubsetSoundFont(*full, {{0, 73}});
    ASSERT_TRUE(flute);
    sound_fixtures::TempDir dir;
    dir.Write("song.mid", sound_fixtures::Jingle());  // a piano
    dir.Write("data/soundfont.sf2", *flute);
    const auto was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    auto loud = [](const std::vector<std::int16_t>& s) {
        return std::any_of(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
    };
    const auto withOwn = Render(".", nullptr, hl::AUDIO_RATE / 2);
    std::filesystem::remove(dir.path() / "data/soundfont.sf2");
    const auto withInstalled = Render(".", nullptr, hl::AUDIO_RATE / 2);
    std::filesystem::current_path(was);
    ASSERT_EQ(withOwn.size(), withInstalled.size());
    EXPECT_FALSE(loud(withOwn));
    EXPECT_TRUE(loud(withInstalled));
}

// The tick at which the last of the song's tracks plays its first note.
std::uint32_t LastEntry(const assetgen::Song& song) {
    std::uint32_t last = 0;
    for (const auto& track : song.tracks) {
        auto note = std::find_if(track.events.begin(), track.events.end(), [](const assetgen::MidiEvent& e) {
            return e.bytes.size() == 3 && (e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] > 0;
        });
        if (note != track.events.end()) last = std::max(last, note->tick);
    }
    return last;
}

TEST(SoundFontSubset, EveryProgramsSongsSoundTheSameWithTheirCutDownFont) {
    auto full = assetgen::ReadFileBytes(ARCADE_SOUNDFONT);
    if (!full) GTEST_SKIP() << "no installed soundfont at " << ARCADE_SOUNDFONT;
    int songs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ARCADE_GAMES_DIR)) {
        if (entry.path().extension() != ".notes") continue;
        SCOPED_TRACE(entry.path().string());
        auto text = assetgen::ReadFileText(entry.path().string());
        auto song = text ? assetgen::ParseNotes(*text) : std::nullopt;
        ASSERT_TRUE(song);
        const auto smf = assetgen::EncodeSmf(*song);
        auto presets = assetgen::PresetsPlayedBy(smf);
        ASSERT_TRUE(presets);
        auto subset = assetgen::SubsetSoundFont(*full, *presets);
        ASSERT_TRUE(subset);
        EXPECT_LT(subset->size(), full->size() / 4);

        sound_fixtures::TempDir dir;
        dir.Write("song.mid", smf);
        dir.Write("subset.sf2", *subset);
        // Until the last track has come in, and 3 s on: by then every preset
        // of the cut-down font has sounded (the whole of every song would
        // take minutes under the sanitizers).
        const double seconds = 3.0 + 60.0 * LastEntry(*song) / song->ticksPerQuarter / song->tempo;
        const auto frames = static_cast<std::size_t>(seconds * hl::AUDIO_RATE);
        const auto whole = Render(dir.path().string(), ARCADE_SOUNDFONT, frames);
        const auto cut = Render(dir.path().string(), (dir.path() / "subset.sf2").c_str(), frames);
        ASSERT_EQ(whole.size(), frames * 2);
        EXPECT_TRUE(std::any_of(whole.begin(), whole.end(), [](std::int16_t s) { return s != 0; }));
        const auto differ = std::mismatch(whole.begin(), whole.end(), cut.begin(), cut.end());
        EXPECT_TRUE(differ.first == whole.end() && differ.second == cut.end())
            << "first differs at sample " << (differ.first - whole.begin()) << " of " << whole.size();
        ++songs;
    }
    EXPECT_GT(songs, 0);
}

}  // namespace
