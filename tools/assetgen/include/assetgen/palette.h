// Colours and palettes shared by the picture writers and the canvases.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// 0xRRGGBB -> Rgb.
constexpr Rgb Hex(std::uint32_t rgb) {
    return Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb)};
}

// Pure green: the transparent colour of the 3D programs' texture atlases.
constexpr Rgb KEY_GREEN{0, 255, 0};

using Palette = std::array<Rgb, 256>;

// A ramp is a list of palette indices ordered from dark to light (or, for
// gradients, from the first colour to the last).
using Ramp = std::vector<std::uint8_t>;

// n colours from `from` to `to`, both ends included (n == 1 gives `from`).
std::vector<Rgb> MakeRamp(Rgb from, Rgb to, int n);

// Linear blend: t = 0 gives a, t = 1 gives b (rounded to nearest).
Rgb Mix(Rgb a, Rgb b, double t);

// Index of the entry in [first, first + count) closest to c (squared RGB
// distance); the lowest index wins a tie.
std::uint8_t NearestColour(const Palette& palette, Rgb c, int first = 0, int count = 256);

// Makes palette[keyIndex] the only entry with its colour by nudging every
// other entry equal to it by one step in its blue channel.
// Returns the number of entries changed.
int EnsureKeyUnique(Palette& palette, std::uint8_t keyIndex);

}  // namespace assetgen
