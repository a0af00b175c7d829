// Eggs: the light that gathers into an egg (and bursts out of one), and the
// eggs of the five kinds in six stages each: new, glowing, cracked, more
// cracked, wobbling, hatching.
#include <algorithm>
#include <cmath>

#include "sheet.h"

namespace sheet {

namespace {

// Paints the frames of gathering light and then a row of six pictures for each kind of egg.
// DrawEggs hands each EggKind to Egg, which lays down a shell with EggShell and adds cracks with
// Crack, or reworks the shell for hatching. Several steps read the canvas back: the glow fills
// only empty pixels, cracks mark only opaque ones, and the wobble copies the picture before it.
// The shell must therefore come first and the stages must run in ascending order.
constexpr double kPi = 3.14159265358979323846;

struct EggKind {
    int cellX, cellY;  // the first of six cells, two apart
    // `spot` also tints the glowing shell and colours its halo; `inside` is seen only at the
    // hatching stage.
    Colour spot, spotDark, inside;
};

// Egg outline: rounder at the bottom.
bool InEgg(double x, double y, double cx, double cy) {
    const double v = (y - cy) / 10.5;
    // The half width grows from 7.2 at the top, where v = -1, to 8.4 at the middle, where it meets
    // the constant lower half without a step.
    const double rx = v < 0 ? 7.2 + 1.2 * (1.0 + v) : 8.4;
    const double u = (x - cx) / rx;
    return u * u + v * v <= 1.0;
}

void EggShell(Paint& p, int x0, int y0, const EggKind& k, bool glowing) {
    const double cx = x0 + 17.0, cy = y0 + 19.0;
    static const double kSpots[4][3] = {{-3.0, -4.0, 2.2}, {3.5, 1.0, 2.6}, {-2.5, 5.0, 2.0}, {2.0, -7.0, 1.4}};
    p.Shape(
        x0, y0, 32, 32, [&](double x, double y) { return InEgg(x, y, cx, cy); },
        [&](double x, double y) {
            const double u = (x - cx) / 8.4, v = (y - cy) / 10.5;
            // Light comes from the upper left. At the centre this is 0.62; at u = v = 0.5 it drops
            // to 0.12, and at u = v = -0.5 it would be 1.12 and is clamped.
            const double lit = std::clamp(0.62 - 0.55 * u - 0.45 * v, 0.0, 1.0);
            Colour shell = Gradient({Hex(0x8C8498), Hex(0xD8D0E0), Hex(0xFFFCF4)}, lit);
            for (const auto& s : kSpots)
                if (std::hypot(x - cx - s[0], y - cy - s[1]) < s[2]) shell = Mix(k.spotDark, k.spot, lit);
            return glowing ? Mix(shell, k.spot, 0.18) : shell;
        });
    p.Outline(x0, y0, 32, 32, kInk);
    // Runs after the outline, so the ink counts as opaque and is not tinted.
    if (glowing)
        for (int y = y0; y < y0 + 32; ++y)
            for (int x = x0; x < x0 + 32; ++x)
                if (!p.Opaque(x, y)) {
                    const double d = std::hypot((x + 0.5 - cx) / 11.0, (y + 0.5 - cy) / 13.0);
                    if (d < 1.25) p.Glow(x, y, k.spot, (1.25 - d) * 1.6);
                }
}

void Crack(Paint& p, const std::vector<std::pair<int, int>>& points, int x0, int y0) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [ax, ay] = points[i];
        const auto [bx, by] = points[i + 1];
        const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
        for (int s = 0; s <= steps; ++s) {
            // The division rounds toward the starting point: from (13, 13) to (15, 16) x goes 13,
            // 13, 14, 15. The max guards against dividing by zero when two points coincide.
            const int x = ax + (bx - ax) * s / std::max(1, steps), y = ay + (by - ay) * s / std::max(1, steps);
            if (p.Opaque(x0 + x, y0 + y)) p.Set(x0 + x, y0 + y, kInk);
        }
    }
}

void Egg(Paint& p, const EggKind& k) {
    for (int stage = 0; stage < 6; ++stage) {
        const int x0 = (k.cellX + 2 * stage) * C, y0 = k.cellY * C;
        p.Clip(x0, y0, 2 * C, 2 * C);
        if (stage == 5) {
            // Hatching: the lower shell with jagged rim, the creature's eyes
            // looking out, the cap tossed aside.
            EggShell(p, x0, y0, k, true);
            for (int y = y0; y < y0 + 19; ++y)
                for (int x = x0; x < x0 + 32; ++x) {
                    // Gives 0, 2, 3, 2 for x % 4 = 0 to 3, so the teeth of the rim repeat every
                    // four pixels, between 14 and 17 rows down.
                    const int zig = (x % 4 < 2) ? (x % 2) * 2 : 3 - (x % 2);
                    if (y < y0 + 14 + zig) p.Erase(x, y);
                }
            p.Ellipse(x0 + 17, y0 + 15, 6.5, 3.5, k.inside);
            p.Rect(x0 + 13, y0 + 13, 2, 3, kWhite);
            p.Rect(x0 + 19, y0 + 13, 2, 3, kWhite);
            p.Set(x0 + 14, y0 + 14, kInk);
            p.Set(x0 + 20, y0 + 14, kInk);
            p.Ellipse(x0 + 8, y0 + 7, 5.0, 3.0, Hex(0xEDE6F0));
            // Cutting the shell removed its upper outline; this second pass inks the new rim and
            // the tossed cap.
            p.Outline(x0, y0, 32, 32, kInk);
            p.NoClip();
            continue;
        }
        if (stage == 4) {
            // The wobble: the cracked egg of the stage before, tipped to one side.
            p.CopyRotated(x0 - 2 * C, y0, 2 * C, 2 * C, x0, y0, 0.26);
            p.NoClip();
            continue;
        }
        EggShell(p, x0, y0, k, stage >= 1);
        if (stage >= 2) Crack(p, {{13, 13}, {15, 16}, {14, 18}, {17, 20}, {16, 23}}, x0, y0);
        if (stage >= 3) Crack(p, {{21, 12}, {19, 15}, {21, 17}, {19, 19}}, x0, y0);
        p.NoClip();
    }
}

// Light gathering into a point (frames 100..107), played backwards for a burst.
void Gathering(Paint& p) {
    for (int k = 0; k < 8; ++k) {
        const int x0 = (5 + 2 * k) * C, y0 = 10 * C;
        const double cx = x0 + 18.0, cy = y0 + 18.0;
        // The ring shrinks from 13 to 2.5 while the core grows from 0.8 to 3.95. Only in the last
        // frame is the ring smaller than the core, which then covers the centres of the eight
        // lights.
        const double ring = 13.0 - 1.5 * k, core = 0.8 + 0.45 * k;
        p.Clip(x0, y0, 2 * C, 2 * C);
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4 + k * 0.18;
            const double sx = cx + ring * std::cos(a), sy = cy + ring * std::sin(a);
            p.Disc(sx, sy, 1.1 + 0.1 * k, Mix(Hex(0x9CE4FF), kWhite, k / 7.0));
        }
        for (int y = y0; y < y0 + 32; ++y)
            for (int x = x0; x < x0 + 32; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d < core)
                    p.Set(x, y, kWhite);
                else if (d < core + 3.0 + 0.6 * k)
                    p.Glow(x, y, Hex(0xA8E8FF), (core + 3.0 + 0.6 * k - d) / 4.0);
            }
        if (k == 7)
            for (int a = -7; a <= 7; ++a) {
                p.Set(static_cast<int>(cx) + a, static_cast<int>(cy), Mix(kWhite, Hex(0x9CE4FF), std::abs(a) / 7.0));
                p.Set(static_cast<int>(cx), static_cast<int>(cy) + a, Mix(kWhite, Hex(0x9CE4FF), std::abs(a) / 7.0));
            }
        p.NoClip();
    }
}

}  // namespace

void DrawEggs(Paint& p) {
    Gathering(p);
    // The first two numbers give the leftmost cell, and the six stages take twelve columns. The
    // last two kinds meet on row 26, at columns 12 to 23 and 24 to 35, so a seventh stage would
    // run into its neighbour.
    Egg(p, EggKind{2, 14, Hex(0xF0405A), Hex(0x801028), Hex(0xD02840)});   // chaser
    Egg(p, EggKind{28, 5, Hex(0x50E070), Hex(0x1A7030), Hex(0x30A050)});   // walkers
    Egg(p, EggKind{6, 18, Hex(0xC090F0), Hex(0x5A2C90), Hex(0x8C6040)});   // wanderer
    Egg(p, EggKind{24, 26, Hex(0x5C8CFF), Hex(0x1C2C90), Hex(0x3C64E0)});  // slow chaser
    Egg(p, EggKind{12, 26, Hex(0xFFA030), Hex(0x9A4000), Hex(0xFF9020)});  // fast chaser
}

}  // namespace sheet
