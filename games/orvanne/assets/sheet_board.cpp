// The board on the sheet: node posts, lit threads, golden chains and iron
// rails (drawn from their first node, hot spot 9, 9), the fire of the ring,
// the clue medallions, the flash of enclosed cells and the solved-cell flare.
#include <algorithm>
#include <cmath>

#include "sheet.h"

namespace sheet {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Edge pictures run from the node at (9, 9) of the sprite to the next node 64
// pixels on; `across` is the offset from the line's centre, `along` the
// distance from the first node.
using EdgeColour = std::function<bool(double along, double across, Colour* out)>;

void Edge(Paint& p, int x0, int y0, bool horizontal, const EdgeColour& look, bool outline) {
    const int w = horizontal ? 80 : 16, h = horizontal ? 16 : 80;
    p.Clip(x0, y0, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double along = (horizontal ? x : y) + 0.5 - 9.0, across = (horizontal ? y : x) + 0.5 - 9.0;
            Colour c;
            if (look(along, across, &c)) p.Set(x0 + x, y0 + y, c);
        }
    if (outline) p.Outline(x0, y0, w, h, kInk);
    p.NoClip();
}

// A thread of moonlight: a pale core with soft blue flanks, from post to
// post, its outer rim dithered so it sits lightly on the night.
bool LitLook(double along, double across, Colour* out) {
    if (along < 6.0 || along > 58.0 || std::fabs(across) > 2.6) return false;
    const double a = std::fabs(across);
    const double pulse = 0.5 + 0.5 * std::cos(along * 2.0 * kPi / 16.0);
    if (a < 0.6)
        *out = Mix(Hex(0xB8DCFF), Hex(0xF0F8FF), pulse);
    else if (a < 1.6)
        *out = Mix(Hex(0x4A7CD0), Hex(0x6A9CE8), pulse);
    else if ((static_cast<int>(along + 10.0) + (across > 0 ? 1 : 0)) % 2 == 0)
        *out = Hex(0x24408A);
    else
        return false;
    return true;
}

// Golden chain: links seen face-on (a ring) alternate with links edge-on (a bar).
bool ChainLook(double along, double across, Colour* out, const std::vector<Colour>& gold) {
    if (along < 5.0 || along > 59.0) return false;
    const double period = 9.0, start = 5.0;
    const double t = along - start, k = std::floor(t / period), u = t - k * period;
    const double a = std::fabs(across);
    const bool face = static_cast<int>(k) % 2 == 0;
    if (face) {
        // An oval ring 11 long and 9 wide, its hole 5 x 3.
        const double cu = (u - 4.5) / 5.6, cv = across / 4.6;
        const double r = cu * cu + cv * cv;
        const double hu = (u - 4.5) / 2.6, hv = across / 1.7;
        if (r > 1.0 || hu * hu + hv * hv < 1.0) {
            if (a <= 1.1 && (u < 0.8 || u > 8.2)) {  // the bar of the neighbour links reaching in
                *out = gold[2];
                return true;
            }
            return false;
        }
        const double lit = std::clamp(0.55 - 0.5 * across / 4.6 - 0.3 * (u - 4.5) / 5.6, 0.0, 1.0);
        *out = Gradient(gold, lit * (1.0 - 0.35 * r) + 0.25 * (1.0 - r));
        return true;
    }
    if (a > 1.6 || u < -0.5 || u > 9.5) return false;
    *out = across < -0.4 ? gold[4] : (across < 0.6 ? gold[3] : gold[1]);
    return true;
}

// An iron rail with rivets: slow to run on.
bool FixedLook(double along, double across, Colour* out) {
    if (along < 5.0 || along > 59.0 || std::fabs(across) > 2.6) return false;
    const double rivet = std::fmod(along - 5.0, 13.5);
    if (std::hypot(rivet - 6.75, across) < 1.6) {
        *out = across < 0 ? Hex(0xE6E0F4) : Hex(0x8C84A8);
        return true;
    }
    if (across < -1.5)
        *out = Hex(0xA49CC0);
    else if (across < -0.5)
        *out = Hex(0x7C7498);
    else if (across < 1.5)
        *out = Hex(0x5A5276);
    else
        *out = Hex(0x3A3454);
    return true;
}

void Node(Paint& p) {
    const int x0 = 0, y0 = 3 * C;
    p.Clip(x0, y0, C, C);
    p.Disc(x0 + 9, y0 + 9, 5.2, kInk);
    p.Ball(x0 + 9, y0 + 9, 4.3, 4.3, Hex(0x283E78), Hex(0x7C9CE0), Hex(0xEEF6FF));
    p.Set(x0 + 7, y0 + 7, kWhite);
    p.NoClip();
}

void Edges(Paint& p) {
    const std::vector<Colour> gold = {Hex(0x6A3A0C), Hex(0xB0700E), Hex(0xE8A820), Hex(0xFFD85A), Hex(0xFFF6C8)};
    const std::vector<Colour> brightGold = {Hex(0xA06010), Hex(0xE8A020), Hex(0xFFD040), Hex(0xFFF090), kWhite};
    const auto chain = [&](double a, double c, Colour* o) { return ChainLook(a, c, o, gold); };
    const auto bright = [&](double a, double c, Colour* o) { return ChainLook(a, c, o, brightGold); };
    const auto goldThread = [&](double a, double c, Colour* o) {
        if (!LitLook(a, c, o)) return false;
        *o = Mix(*o, Hex(0xFFD060), 0.6);
        return true;
    };
    Edge(p, 0, 4 * C, false, LitLook, false);    // 43
    Edge(p, 0, 9 * C, true, LitLook, false);     // 44
    Edge(p, 1 * C, 4 * C, false, chain, true);   // 45
    Edge(p, 2 * C, 4 * C, false, bright, true);  // 46
    Edge(p, 3 * C, 4 * C, false, goldThread, false);
    Edge(p, 4 * C, 4 * C, false, FixedLook, true);  // 48
    Edge(p, 0, 10 * C, true, chain, true);          // 49
    Edge(p, 0, 11 * C, true, bright, true);
    Edge(p, 0, 12 * C, true, goldThread, false);
    Edge(p, 0, 13 * C, true, FixedLook, true);  // 52
}

// The ring's fire, eight stages from the first spark to the last embers.
void Fire(Paint& p) {
    static const double kRadius[8] = {3.0, 6.0, 9.0, 11.0, 10.0, 8.0, 6.0, 4.0};
    static const double kHeat[8] = {1.0, 0.95, 0.85, 0.7, 0.55, 0.4, 0.25, 0.12};
    const std::vector<Colour> flame = {Hex(0x400808), Hex(0xA01808), Hex(0xF04810),
                                       Hex(0xFF9C20), Hex(0xFFE870), kWhite};
    for (int k = 0; k < 8; ++k) {
        const int x0 = (5 + 2 * k) * C, y0 = 4 * C;
        const double cx = x0 + 17.0, cy = y0 + 17.0, r = kRadius[k], heat = kHeat[k];
        p.Clip(x0, y0, 2 * C, 2 * C);
        for (int y = y0; y < y0 + 32; ++y)
            for (int x = x0; x < x0 + 32; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double wobble = 1.0 + 0.28 * (TileNoise(x * 1.0, y * 1.0 + 7 * k, 64, 8, 11 + k) - 0.5) * 2.0;
                // Flames lean upward: the shape reaches higher than it is wide.
                const double d = std::hypot(dx, dy > 0 ? dy * 1.25 : dy * 0.8) / (r * wobble);
                if (d > 1.0) {
                    if (d < 1.35 && k > 0) p.Glow(x, y, Gradient(flame, heat * 0.55), (1.35 - d) * 1.6 * heat);
                    continue;
                }
                const double t = std::clamp(heat * (1.15 - d * 0.75), 0.0, 1.0);
                if (k >= 5 && Bayer8(x, y) < static_cast<int>(d * 180)) continue;  // dying fire breaks up
                p.Set(x, y, Gradient(flame, t));
            }
        p.NoClip();
    }
}

// A clue medallion: a dark disc with a silver rim and a glowing numeral.
void ClueDigit(Paint& p, int cellX, int cellY, char digit) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, 2 * C, 2 * C);
    const double cx = x0 + 16.0, cy = y0 + 16.0;
    p.Disc(cx, cy, 13.5, kInk);
    p.Shape(
        x0, y0, 32, 32, [&](double x, double y) { return std::hypot(x - cx, y - cy) <= 12.5; },
        [&](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > 11.0) return Mix(Hex(0x9AB4E8), Hex(0xE8F0FF), std::clamp((cy - y) / 12.0 + 0.4, 0.0, 1.0));
            return Mix(Hex(0x10163A), Hex(0x24306A), std::clamp((cy - y) / 14.0 + 0.5, 0.0, 1.0));
        });
    // The numeral: the 7 x 9 pattern at two pixels a dot, rounded, glowing.
    const auto& rows = GlyphRows(digit);
    const double gx = cx - 7.0, gy = cy - 9.0;
    auto on = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < 7 && j < 9 &&
               rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] == 'X';
    };
    for (int y = y0; y < y0 + 32; ++y)
        for (int x = x0; x < x0 + 32; ++x) {
            const int i = static_cast<int>(std::floor((x + 0.5 - gx) / 2.0)),
                      j = static_cast<int>(std::floor((y + 0.5 - gy) / 2.0));
            if (on(i, j)) {
                const double t = (y + 0.5 - gy) / 18.0;
                p.Set(x, y, Gradient({kWhite, Hex(0xC8F4FF), Hex(0x64CCFF)}, t));
            } else if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 11.0) {
                bool near = false;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di)
                        near = near || on(static_cast<int>(std::floor((x + 0.5 + di - gx) / 2.0)),
                                          static_cast<int>(std::floor((y + 0.5 + dj - gy) / 2.0)));
                if (near) p.Set(x, y, Hex(0x1E4C9C));
            }
        }
    p.NoClip();
}

// Enclosed cells flash: 180 is the covering dark tile, 181..190 light
// thinning out, so the cycle reads as pulses of light.
void Flashes(Paint& p) {
    for (int k = 0; k <= 10; ++k) {
        const int x0 = (5 + k) * C, y0 = 12 * C;
        p.Clip(x0, y0, C, C);
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x) {
                if (k == 0) {
                    p.Set(x0 + x, y0 + y, kNight);
                    continue;
                }
                const double density = 1.0 - (k - 1) / 10.0;
                const double diag = ((x + y) % 16) / 15.0;
                if (Bayer16(x, y) >= density * 256.0 - 1.0) continue;
                p.Set(x0 + x, y0 + y, Mix(Hex(0xFFF4C0), kWhite, std::fabs(diag - 0.5) * 2.0 * density));
            }
        p.NoClip();
    }
}

// A star flare over a solved cell: rays grow, a ring spreads, all fades.
void SolvedFlare(Paint& p) {
    static const int kCells[7][2] = {{22, 8}, {24, 8}, {26, 8}, {22, 10}, {22, 12}, {22, 14}, {22, 16}};
    for (int k = 0; k < 7; ++k) {
        const int x0 = kCells[k][0] * C, y0 = kCells[k][1] * C;
        const double cx = x0 + 17.0, cy = y0 + 17.0;
        const double ray = 5.0 + 2.2 * k, ring = 3.0 + 2.0 * k, fade = 1.0 - k / 7.0;
        p.Clip(x0, y0, 2 * C, 2 * C);
        for (int y = y0; y < y0 + 32; ++y)
            for (int x = x0; x < x0 + 32; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
                const double cross = std::min(std::fabs(dx), std::fabs(dy));
                const double diag = std::fabs(std::fabs(dx) - std::fabs(dy)) / std::sqrt(2.0);
                double a = 0.0;
                if (d < ray) a = std::max(a, (1.0 - d / ray) * (cross < 1.0 ? 1.4 : 0.0));
                if (d < ray * 0.6) a = std::max(a, (1.0 - d / (ray * 0.6)) * (diag < 0.8 ? 1.2 : 0.0));
                if (std::fabs(d - ring) < 1.2) a = std::max(a, 0.9 * fade);
                if (d < 3.0 - 0.3 * k) a = 1.0;
                a *= fade + 0.3;
                if (a <= 0.0) continue;
                const Colour c = Mix(Hex(0x7CE0FF), kWhite, std::min(1.0, a));
                if (a >= 0.55)
                    p.Set(x, y, c);
                else
                    p.Glow(x, y, c, a * 1.6);
            }
        p.NoClip();
    }
}

}  // namespace

void DrawBoard(Paint& p) {
    Node(p);
    Edges(p);
    Fire(p);
    ClueDigit(p, 22, 0, '0');
    ClueDigit(p, 24, 0, '1');
    ClueDigit(p, 26, 0, '2');
    ClueDigit(p, 22, 2, '3');
    ClueDigit(p, 24, 2, '4');
    Flashes(p);
    SolvedFlare(p);
}

}  // namespace sheet
