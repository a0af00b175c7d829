// A program's own soundfont: the General MIDI soundfont cut down at build time
// to the presets the program's songs play, so that the synth loads a fraction
// of the samples and renders the songs exactly as the whole font does.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

struct PresetId {
    int bank = 0;     // 0 for melodic channels, 128 for the drum channel 10
    int program = 0;  // 0..127
    auto operator<=>(const PresetId&) const = default;
};

// The presets a Standard MIDI File can sound with: each program a channel is
// set to, and the channel's starting preset (bank 0 or 128, program 0) when a
// note may play before the first program change. Songs with bank selects are
// refused (the synth's answer would depend on the font's banks).
std::optional<std::set<PresetId>> PresetsPlayedBy(const std::vector<std::uint8_t>& smf, std::string* error = nullptr);

// An SF2 file holding only the wanted presets of `sf2` and the instruments,
// modulators and samples they reach, with every index renumbered. A wanted
// preset the font lacks is replaced as the synth replaces it: a drum kit by
// kit 0, a melodic program of another bank by bank 0's.
std::optional<std::vector<std::uint8_t>> SubsetSoundFont(const std::vector<std::uint8_t>& sf2,
                                                         const std::set<PresetId>& wanted,
                                                         std::string* error = nullptr);

}  // namespace assetgen
