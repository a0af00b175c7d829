// Backdrops: the three 64 x 64 night tiles that fill the play screen (and
// drift behind the logo), the 16 x 16 tiles of the result screen, and the
// 26 dithered tiles of the wipe, the border shade and the darkness.
#include <cmath>

#include "sheet.h"

namespace sheet {

namespace {

constexpr int TILE = 64;

struct Sky {
    std::vector<Colour> deep;  // dark to light, by cloud noise
    Colour star;
    unsigned seed;
};

// A tileable night: soft clouds from wrapping noise, a few pin stars and
// one four-pointed glint, all placed so the tile repeats without a seam.
void NightTile(Paint& p, int x0, int y0, const Sky& sky) {
    p.Clip(x0, y0, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double n = 0.65 * TileNoise(x, y, TILE, 4, sky.seed) + 0.35 * TileNoise(x, y, TILE, 8, sky.seed + 1);
            const double t = std::clamp((n - 0.3) * 1.1, 0.0, 0.8);
            // Two shades dithered by the cloud level keep it soft in few colours.
            const double scaled = t * static_cast<double>(sky.deep.size() - 1);
            const int i = static_cast<int>(scaled);
            const double f = scaled - i;
            const int j =
                std::min<int>(static_cast<int>(sky.deep.size()) - 1, i + (f * 64.0 > Bayer8(x, y) / 4.0 ? 1 : 0));
            p.Set(x0 + x, y0 + y, sky.deep[static_cast<std::size_t>(j)]);
        }
    static const int kPins[][2] = {{7, 11}, {40, 5}, {55, 29}, {21, 47}, {33, 26}, {3, 58}, {49, 52}, {14, 31}};
    for (int i = 0; i < 8; ++i) {
        const int x = (kPins[i][0] + static_cast<int>(sky.seed * 7)) % TILE,
                  y = (kPins[i][1] + static_cast<int>(sky.seed * 3)) % TILE;
        p.Set(x0 + x, y0 + y, i % 3 == 0 ? sky.star : Mix(sky.star, sky.deep.back(), 0.55));
    }
    const int gx = (44 + static_cast<int>(sky.seed * 5)) % 48 + 8, gy = (18 + static_cast<int>(sky.seed * 11)) % 48 + 8;
    p.Set(x0 + gx, y0 + gy, kWhite);
    for (int k = 1; k <= 2; ++k) {
        const Colour c = k == 1 ? sky.star : Mix(sky.star, sky.deep.back(), 0.6);
        p.Set(x0 + gx - k, y0 + gy, c);
        p.Set(x0 + gx + k, y0 + gy, c);
        p.Set(x0 + gx, y0 + gy - k, c);
        p.Set(x0 + gx, y0 + gy + k, c);
    }
    p.NoClip();
}

// The result screen's tile: a deep blue with a faint diamond lattice.
void ResultTile(Paint& p, int cellX, int cellY, Colour base, Colour line) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, C, C);
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            const bool lattice = (x + y) % 16 == 0 || (x - y + 16) % 16 == 0;
            p.Set(x0 + x, y0 + y, lattice && (x + y) % 2 == 0 ? line : base);
        }
    p.Set(x0 + 8, y0 + 0, Mix(line, kWhite, 0.5));
    p.NoClip();
}

// Tile k of 26 covers (26 - k) / 26 of its pixels with the night's darkness.
void ShadeTile(Paint& p, int cellX, int cellY, int k) {
    const int x0 = cellX * C, y0 = cellY * C;
    const int cover = 256 * (26 - k) / 26;
    p.Clip(x0, y0, C, C);
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x)
            if (Bayer16(x, y) < cover) p.Set(x0 + x, y0 + y, kNight);
    p.NoClip();
}

}  // namespace

void DrawBackdrops(Paint& p) {
    // 261: nights 10-14, a green-blue aurora night.
    NightTile(p, 0, 22 * C,
              Sky{{Hex(0x03101A), Hex(0x062030), Hex(0x0A3040), Hex(0x0E4048), Hex(0x16524C)}, Hex(0xC8FFF0), 3});
    // 262: nights 1-4, deep blue.
    NightTile(p, 4 * C, 22 * C,
              Sky{{Hex(0x040818), Hex(0x081028), Hex(0x0C1838), Hex(0x122248), Hex(0x1A2E5A)}, Hex(0xE8F0FF), 1});
    // 263: nights 5-9 and the title, violet.
    NightTile(p, 8 * C, 22 * C,
              Sky{{Hex(0x0A0618), Hex(0x140C2C), Hex(0x1E1240), Hex(0x2A1A54), Hex(0x382466)}, Hex(0xFFE8FF), 2});

    ResultTile(p, 1, 18, Hex(0x0A1030), Hex(0x1C2A64));  // 41
    ResultTile(p, 0, 18, Hex(0x100A2C), Hex(0x2C1C60));  // 40

    ShadeTile(p, 5, 12, 0);  // 310 (also the flash's dark tile)
    ShadeTile(p, 21, 16, 1);
    for (int i = 0; i < 3; ++i) ShadeTile(p, 1 + i, 0, 2 + i);
    for (int i = 0; i < 4; ++i) ShadeTile(p, i, 1, 5 + i);
    ShadeTile(p, 0, 2, 9);
    for (int i = 0; i < 8; ++i) ShadeTile(p, 5 + i, 13, 10 + i);
    for (int i = 0; i < 8; ++i) ShadeTile(p, 21, 11 - i, 18 + i);
}

}  // namespace sheet
