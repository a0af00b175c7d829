// Colour mixing and ramps for the palettes.
#include "assetgen/palette.h"

#include <cmath>

namespace assetgen {

namespace {

// Blends colours and searches or adjusts palettes. Mix sends each channel through one step that
// clamps to 0..255 and rounds to nearest, so t outside 0..1 cannot wrap a channel. MakeRamp builds
// on Mix, while the palette functions compare entries directly.
std::uint8_t Lerp8(std::uint8_t a, std::uint8_t b, double t) {
    double v = a + (b - a) * t;
    if (v < 0.0) v = 0.0;
    if (v > 255.0) v = 255.0;
    return static_cast<std::uint8_t>(std::lround(v));
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{Lerp8(a.r, b.r, t), Lerp8(a.g, b.g, t), Lerp8(a.b, b.b, t)}; }

std::vector<Rgb> MakeRamp(Rgb from, Rgb to, int n) {
    std::vector<Rgb> out;
    if (n <= 0) return out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Both ends are included: n = 5 gives 0, 0.25, 0.5, 0.75 and 1. A single colour is just
        // from, avoiding 0 / 0.
        double t = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
        out.push_back(Mix(from, to, t));
    }
    return out;
}

std::uint8_t NearestColour(const Palette& palette, Rgb c, int first, int count) {
    if (first < 0) first = 0;
    int end = first + count;
    if (end > 256) end = 256;
    int best = first < 256 ? first : 0;
    long bestDist = -1;
    for (int i = first; i < end; ++i) {
        const Rgb& p = palette[static_cast<std::size_t>(i)];
        long dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
        long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie. An empty range leaves best at its
        // starting value.
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

int EnsureKeyUnique(Palette& palette, std::uint8_t keyIndex) {
    const Rgb key = palette[keyIndex];
    int changed = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The key entry keeps its colour; only its duplicates move.
        if (i == keyIndex || !(palette[i] == key)) continue;
        Rgb& p = palette[i];
        // One step in blue, away from the end of the range.
        p.b = static_cast<std::uint8_t>(key.b < 255 ? key.b + 1 : key.b - 1);
        ++changed;
    }
    return changed;
}

}  // namespace assetgen
