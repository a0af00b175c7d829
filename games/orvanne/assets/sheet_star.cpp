// The player's star with its glow and its fall, sparks and their trails,
// the items, the stars of the star field, sparkles and what a caught spark
// leaves behind.
#include <algorithm>
#include <cmath>

#include "sheet.h"

namespace sheet {

namespace {

// Draws the star in its poses and each small light around it at fixed cells of the sheet, all
// through Paint. Each helper computes its cell's corner and paints relative to it, usually at
// pixel centres measured from a middle point. Most helpers set the clip themselves and release it
// with NoClip, but StarBody leaves that to its caller. DrawStarAndSparks is the entry point and
// holds the layout, so moving a picture means changing the cell numbers there.
constexpr double kPi = 3.14159265358979323846;

// Corners alternate between the outer and inner radius, 36 degrees apart, starting straight up
// when turn is 0. y grows downwards, so a positive turn is clockwise.
bool InStar(double x, double y, double cx, double cy, double outer, double inner, double turn) {
    // Point-in-polygon over the ten corners of a five-pointed star.
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const double a = turn - kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    // Even-odd rule: each edge crossed to the right of the point flips the result. j starts at 9
    // to close the polygon, and the first test also rules out level edges, whose division would be
    // by zero.
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
    return in;
}

// The golden star: facets lit from the top-left, a rim, then the face.
enum class Face { Left, Right, Dizzy };

// The centre and the radius of 13.6 keep the tips within 30.1 pixels of the top at any turn, which
// leaves room for the outline inside the 32-pixel box.
void StarBody(Paint& p, int x0, int y0, double turn, Face face, bool pale) {
    const double cx = x0 + 16.0, cy = y0 + 16.5;
    const std::vector<Colour> gold =
        pale ? std::vector<Colour>{Hex(0xB86A30), Hex(0xF0A860), Hex(0xFFE0A8), kWhite}
             : std::vector<Colour>{Hex(0xC06A10), Hex(0xF8B428), Hex(0xFFE670), Hex(0xFFFCE0)};
    p.Shape(
        x0, y0, 32, 32, [&](double x, double y) { return InStar(x, y, cx, cy, 13.6, 6.0, turn); },
        [&](double x, double y) {
            const double dx = x - cx, dy = y - cy;
            // Each arm is two facets: the one turned to the light is bright.
            const double a = std::atan2(dy, dx) - turn + kPi / 2;
            // Counts 36-degree facets from the first tip; below 1 is the clockwise flank of an
            // arm. The + 20 keeps the value positive, since fmod keeps the sign of its first
            // argument.
            const double sector = std::fmod(a / (kPi / 5) + 20.0, 2.0);
            // Leaves `turn` out, so the light stays at the upper left while the body spins.
            // Towards it, 10 pixels out on an unturned star, t is 0.45 + 0.35 + 0.12 - 0.12 = 0.8.
            const double facing = std::cos(std::atan2(dy, dx) + 2.3);
            const double t = 0.45 + 0.35 * facing + (sector < 1.0 ? 0.12 : -0.12) - 0.012 * std::hypot(dx, dy);
            return Gradient(gold, t);
        });
    p.Outline(x0, y0, 32, 32, kInk);
    const int ex = static_cast<int>(cx), ey = static_cast<int>(cy);
    // Crossed eyes and a small square mouth. Their places do not depend on `turn`, so the face
    // stays upright while the body spins.
    if (face == Face::Dizzy) {
        for (int side : {-1, 1})
            for (int k = -1; k <= 1; ++k) {
                p.Set(ex + side * 3 + k, ey - 1 + k, kInk);
                p.Set(ex + side * 3 + k, ey - 1 - k, kInk);
            }
        p.Set(ex, ey + 4, kInk);
        p.Set(ex - 1, ey + 4, kInk);
        p.Set(ex, ey + 3, kInk);
        p.Set(ex - 1, ey + 3, kInk);
        return;
    }
    const int look = face == Face::Left ? -1 : 1;
    for (int side : {-1, 1}) {
        const int x = ex + side * 3 + (side == look ? 0 : 0);
        p.Rect(x - 1, ey - 3, 2, 4, kInk);
        p.Set(x + (look < 0 ? -1 : 0), ey - 3, kWhite);
    }
    p.Set(ex - 6 + (look > 0 ? 1 : 0), ey + 2, Hex(0xFF9C8C));
    p.Set(ex + 5 + (look > 0 ? 1 : 0), ey + 2, Hex(0xFF9C8C));
    p.Set(ex - 1 + look, ey + 3, kInk);
    p.Set(ex + look, ey + 3, kInk);
}

// The glow around the star: a soft dithered halo with four long rays,
// turning a little from frame to frame.
void StarGlow(Paint& p, int k) {
    const int x0 = (4 + 4 * k) * C, y0 = 0;
    const double cx = x0 + 32.0, cy = y0 + 31.0;
    // The rays turn 11.25 degrees per frame, and the size goes 1.0, 1.08, 1.0, 0.92 over the four
    // frames.
    const double turn = k * kPi / 16.0, breathe = 1.0 + 0.08 * std::sin(k * kPi / 2.0);
    p.Clip(x0, y0, 4 * C, 4 * C);
    for (int y = y0; y < y0 + 64; ++y)
        for (int x = x0; x < x0 + 64; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            const double a = std::atan2(dy, dx) + turn;
            // The cosine of the doubled angle peaks four times round the circle, and the 24th
            // power narrows each peak to a thin ray.
            const double ray = std::pow(std::fabs(std::cos(2.0 * a)), 24.0);
            const double halo = std::max(0.0, 1.0 - d / (19.0 * breathe));
            const double beam = ray * std::max(0.0, 1.0 - d / (31.0 * breathe));
            const double v = std::max(halo * halo * 0.85, beam * 0.9);
            // Without this cut, a strength of 0.01 would give 2.56 in Glow, still above the lowest
            // threshold of 2, and leave stray specks far from the star.
            if (v <= 0.02) continue;
            p.Glow(x, y, Mix(Hex(0xFFB840), Hex(0xFFF8D0), std::min(1.0, v * 1.3)), v);
        }
    p.NoClip();
}

// A round light with a four-pointed glint.
void Orb(Paint& p, int cellX, int cellY, double r, Colour dark, Colour mid, Colour glint) {
    const int x0 = cellX * C, y0 = cellY * C;
    const double cx = x0 + 7.5, cy = y0 + 7.5;
    p.Clip(x0, y0, C, C);
    for (int y = y0; y < y0 + C; ++y)
        for (int x = x0; x < x0 + C; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            // Pixel centres lie at whole distances from the middle, so a limit of 0.6 leaves just
            // the row and column through it: arms one pixel wide.
            const double cross = std::min(std::fabs(dx), std::fabs(dy));
            if (d <= r)
                p.Set(x, y, Gradient({glint, mid, dark}, d / r));
            else if (cross < 0.6 && d <= r + 3.5)
                p.Set(x, y, Mix(mid, glint, 0.3));
            else if (d <= r + 1.6)
                p.Glow(x, y, dark, 0.6);
        }
    p.NoClip();
}

// Shape's majority rule decides these tiny discs: radius 1.5 gives a plus of five pixels, because
// the corner pixels collect exactly 8 of 16 samples, and radius 0.9 gives a single pixel.
void Dot(Paint& p, int cellX, int cellY, double r, Colour c) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, C, C);
    p.Disc(x0 + 7.5, y0 + 7.5, r, c);
    p.NoClip();
}

void Heart(Paint& p, int cellX, int cellY) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, C, C);
    p.Art(x0 + 2, y0 + 3,
          {".kk..kk..", "kwpkkrrk.", "kppprrrrk", "kpprrrrrk", ".kprrrdk.", "..krrdk..", "...kdk...", "....k...."},
          {{'k', kInk}, {'w', kWhite}, {'p', Hex(0xFFA0C8)}, {'r', Hex(0xF04080)}, {'d', Hex(0xA01850)}});
    p.NoClip();
}

void Hourglass(Paint& p, int cellX, int cellY) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, C, C);
    p.Art(x0 + 3, y0 + 2,
          {"kkkkkkkkk", "kgggggggk", ".kcwwwck.", "..kcwck..", "...kck...", "..kc.ck..", ".kcsssck.", "kgggggggk",
           "kkkkkkkkk"},
          {{'k', kInk}, {'g', Hex(0xE8B040)}, {'c', Hex(0x7CE0FF)}, {'w', Hex(0xE8FCFF)}, {'s', Hex(0xFFE070)}});
    p.NoClip();
}

// A twinkle: a cross of light whose arms grow and shrink over the cycle.
void Twinkle(Paint& p, int cellX, int cellY, double arm, bool diagonal, Colour c) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, C, C);
    const double cx = x0 + 7.5, cy = y0 + 7.5;
    for (int y = y0; y < y0 + C; ++y)
        for (int x = x0; x < x0 + C; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (diagonal) {
                // Measures along the two diagonals instead, which turns the cross by 45 degrees;
                // dividing by the root of 2 keeps lengths unchanged.
                const double u = (dx + dy) / std::sqrt(2.0), v = (dx - dy) / std::sqrt(2.0);
                dx = u;
                dy = v;
            }
            const double along = std::max(std::fabs(dx), std::fabs(dy)),
                         across = std::min(std::fabs(dx), std::fabs(dy));
            // Covers the middle pixel and its four direct neighbours, since diagonal ones are 1.41
            // away.
            if (std::hypot(dx, dy) < 1.3)
                p.Set(x, y, kWhite);
            else if (across < 0.75 && along < arm)
                p.Set(x, y, Mix(kWhite, c, along / arm));
        }
    p.NoClip();
}

// What a caught spark leaves: a ring that spreads and breaks into specks.
void Vanish(Paint& p) {
    // Entry k is the cell for phase k, so the order of this table decides which stage of the ring
    // each cell shows.
    static const int kCells[11][2] = {{17, 15}, {17, 14}, {16, 15}, {15, 15}, {14, 15}, {16, 14},
                                      {15, 14}, {14, 14}, {15, 13}, {14, 13}, {13, 13}};
    for (int k = 0; k < 11; ++k) {
        const int x0 = kCells[k][0] * C, y0 = kCells[k][1] * C;
        const double cx = x0 + 7.5, cy = y0 + 7.5, r = 1.5 + 0.6 * k, fade = 1.0 - k / 11.0;
        p.Clip(x0, y0, C, C);
        for (int y = y0; y < y0 + C; ++y)
            for (int x = x0; x < x0 + C; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // The ring thins out by dithering as it grows from radius 1.5 to 7.5. At k = 10,
                // fade is 1/11 and the limit about 23, so 6 of 64 thresholds still pass.
                if (std::fabs(d - r) < 0.8 && Bayer8(x, y) < 256 * fade) p.Set(x, y, Mix(Hex(0x80D8FF), kWhite, fade));
            }
        if (k < 4) p.Disc(cx, cy, 1.6 - 0.35 * k, kWhite);
        p.NoClip();
    }
}

}  // namespace

void DrawStarAndSparks(Paint& p) {
    for (int k = 0; k < 4; ++k) StarGlow(p, k);
    // StarBody does not clip, so each pose sets its own rectangle. Every Clip replaces the last,
    // and one NoClip after the loop is enough.
    p.Clip(20 * C, 0, 2 * C, 2 * C);
    StarBody(p, 20 * C, 0, 0.0, Face::Left, false);  // 154
    p.Clip(20 * C, 2 * C, 2 * C, 2 * C);
    StarBody(p, 20 * C, 2 * C, 0.0, Face::Right, false);  // 155
    // Steps of 18 degrees: a fifth frame would stand at 72, where a five-pointed star looks the
    // same as at 0, so the four frames loop smoothly.
    for (int k = 0; k < 4; ++k) {                         // 240..243: the missed star spins
        p.Clip((13 + 2 * k) * C, 16 * C, 2 * C, 2 * C);
        StarBody(p, (13 + 2 * k) * C, 16 * C, k * kPi / 10.0, Face::Dizzy, true);
    }
    p.NoClip();

    // Sparks: 80 a level-2 head (and a star), 81 and 82 the trail, 83 spare,
    // 84..88 the heads of levels 3 to 7, 89 the 1UP, 90 the time bonus.
    Twinkle(p, 0, 16, 4.5, false, Hex(0xFFE890));
    Dot(p, 0, 17, 1.5, Hex(0xFFF0B0));
    Dot(p, 1, 17, 0.9, Hex(0xC8A860));
    Twinkle(p, 1, 16, 3.5, true, Hex(0xFFD8A0));
    Orb(p, 2, 17, 2.6, Hex(0x1C7CC8), Hex(0x60D8FF), kWhite);
    Orb(p, 3, 17, 2.9, Hex(0x1C9030), Hex(0x70F070), kWhite);
    Orb(p, 4, 17, 3.2, Hex(0xB01C70), Hex(0xFF70C0), kWhite);
    Orb(p, 4, 16, 3.5, Hex(0x5020B0), Hex(0xB080FF), kWhite);
    Orb(p, 3, 16, 3.8, Hex(0xB01010), Hex(0xFF6030), Hex(0xFFF0A0));
    Heart(p, 34, 18);
    Hourglass(p, 34, 19);
    Twinkle(p, 35, 18, 6.5, false, Hex(0x9CC8FF));  // 420
    Twinkle(p, 35, 19, 3.0, true, Hex(0xC8D8FF));   // 421

    // Sparkles of the bonus: five phases of a turning glint.
    static const int kSparkleCells[5][2] = {{0, 14}, {0, 15}, {2, 16}, {1, 15}, {1, 14}};
    // Arm length per phase, matched by index to kSparkleCells; odd phases are drawn diagonally.
    static const double kArm[5] = {3.0, 5.5, 7.0, 5.0, 2.5};
    for (int k = 0; k < 5; ++k)
        Twinkle(p, kSparkleCells[k][0], kSparkleCells[k][1], kArm[k], k % 2 == 1, Hex(0xFFD860));
    Vanish(p);
}

}  // namespace sheet
