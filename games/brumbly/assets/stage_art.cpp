// Floor pieces of the stage and the tiled backgrounds (every background tile
// is 128 x 128, opaque and seamless).
#include <algorithm>
#include <cmath>

#include "painters.h"

namespace art {

namespace {

// Paints the 32-pixel floor cells and 128-pixel background tiles pixel by pixel into the caller's
// canvas. Floor pieces start from a full base, a bevelled plate or a brick wall, and lay their
// marks over it, so the later drawing wins. Backgrounds compute a colour for each offset inside
// the tile, and some then add small marks on top. Their large patterns join at the edges because
// the periods, 32 or 64, divide 128, or because distances are measured around the tile.
constexpr double kPi = 3.14159265358979;

// Distance between two points on a 128-pixel torus.
double WrapDistance(double ax, double ay, double bx, double by) {
    // Each axis takes the shorter way round: x of 2 and 126 differ by 124, so 128 - 124 = 4 is
    // used. Both points are expected inside the tile.
    double dx = std::fabs(ax - bx), dy = std::fabs(ay - by);
    dx = std::min(dx, 128.0 - dx);
    dy = std::min(dy, 128.0 - dy);
    return std::sqrt(dx * dx + dy * dy);
}

// A plate filling a 32-pixel floor cell, with a bevel.
void Plate(Canvas24& c, int x, int y, Rgb base) {
    // The order makes the bevel. The light layer covers 1..30, the dark one 2..30 and the base
    // 2..29, so light survives along the top and left, dark along the bottom and right.
    RoundRect(c, x, y, 32, 32, 5, INK);
    RoundRect(c, x + 1, y + 1, 30, 30, 4, Mix(base, WHITE, 0.25));
    RoundRect(c, x + 2, y + 2, 29, 29, 4, Mix(base, INK, 0.35));
    RoundRect(c, x + 2, y + 2, 28, 28, 3, base);
}

}  // namespace

void PaintForceFloor(Canvas24& c, int x, int y, Heading heading) {
    // Drawn pointing right on a scratch canvas, then turned into place.
    Canvas24 s(32, 32);
    Plate(s, 0, 0, Hex(0x145058));
    for (int k = 0; k < 2; ++k) {
        // The chevrons start at 6.5 and 16, so their tips reach 17.5 and 27 and stay inside the
        // plate.
        const double x0 = 6.5 + k * 9.5;
        const std::vector<Point> chevron = {{x0, 7.0},        {x0 + 4.0, 7.0}, {x0 + 11.0, 16.0},
                                            {x0 + 4.0, 25.0}, {x0, 25.0},      {x0 + 7.0, 16.0}};
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px)
                if (InPolygon(chevron, px + 0.5, py + 0.5)) s.Put(px, py, py < 16 ? Hex(0x8CFFF4) : Hex(0x3ED8CC));
    }
    // Indexed by Heading, so the entries must keep the order Left, Right, Up, Down. The bevel and
    // two-tone shading turn with the arrow, since the whole cell is transformed.
    const assetgen::Transform turn[] = {assetgen::Transform::FlipX, assetgen::Transform::None,
                                        assetgen::Transform::Rot270, assetgen::Transform::Rot90};
    c.Blit(s, 0, 0, 32, 32, x, y, turn[static_cast<int>(heading)]);
}

void PaintNoParasolFloor(Canvas24& c, int x, int y) {
    Plate(c, x, y, Hex(0x4C1626));
    const double cx = x + 16.0, cy = y + 16.0;
    // A small parasol...
    ForEllipse(c, cx, cy - 1.0, 8.5, 6.5, [&](int px, int py, double, double v) {
        // Keeps only the upper half of the ellipse, which leaves a dome; the two lines below add
        // the stick and its hooked handle.
        if (v <= 0.05) c.Put(px, py, Hex(0xF6F0E0));
    });
    ThickLine(c, cx, cy - 1.0, cx, cy + 8.0, 1.4, Hex(0xF6F0E0));
    ThickLine(c, cx, cy + 8.0, cx + 2.5, cy + 8.0, 1.4, Hex(0xF6F0E0));
    // ... crossed out.
    ForEllipse(c, cx, cy, 12.5, 12.5, [&](int px, int py, double u, double v) {
        if (u * u + v * v > 0.68) c.Put(px, py, Hex(0xFF4038));
    });
    // The bar reaches 8 * sqrt(2), about 11.3 pixels, from the centre, so its ends merge into the
    // ring, which spans roughly 10.3 to 12.5.
    ThickLine(c, cx - 8.0, cy - 8.0, cx + 8.0, cy + 8.0, 2.6, Hex(0xFF4038));
}

void PaintBreakableBlock(Canvas24& c, int x, int y) {
    const Rgb mortar = Hex(0x5A2A18), brick = Hex(0xC8683A), top = Hex(0xEC9A66), bottom = Hex(0x8A3E1E);
    c.FillRect(x, y, 32, 32, mortar);
    for (int row = 0; row < 4; ++row) {
        const int offset = row % 2 == 0 ? 0 : -8;
        // Odd rows shift left by 8, so their bricks start at -7, 9 and 25 and a third is needed to
        // reach the right edge. In even rows the third starts at 33 and is skipped entirely by the
        // column test.
        for (int k = 0; k < 3; ++k) {
            const int bx = x + offset + k * 16 + 1, by = y + row * 8 + 1;
            for (int py = by; py < by + 7; ++py)
                for (int px = bx; px < bx + 15; ++px) {
                    if (px < x || px >= x + 32) continue;
                    const Rgb col = py == by ? top : py == by + 6 ? bottom : brick;
                    c.Put(px, py, (px + py) % 7 == 0 ? Mix(col, bottom, 0.3) : col);
                }
        }
    }
    // Cracks.
    const Rgb crack = Hex(0x2E1208);
    ThickLine(c, x + 6, y + 0, x + 13, y + 10, 1.1, crack);
    ThickLine(c, x + 13, y + 10, x + 10, y + 19, 1.1, crack);
    ThickLine(c, x + 10, y + 19, x + 15, y + 24, 1.0, crack);
    ThickLine(c, x + 31, y + 13, x + 24, y + 18, 1.1, crack);
    ThickLine(c, x + 24, y + 18, x + 21, y + 31, 1.1, crack);
    // Drawn last so that the outline covers the crack ends and the cut bricks at the border.
    c.Rect(x, y, 32, 32, INK);
}

void PaintBackgroundPaper(Canvas24& c, int x, int y) {
    // Warm paper quilted in diamonds, a tiny flower in each.
    const Rgb paper = Hex(0xDACBA2), seam = Hex(0xC8B78A), petal = Hex(0xEEE1BC), heart = Hex(0xB89E68);
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 128; ++px) {
            // px - py can fall to -127, and a negative remainder would miss the tests below;
            // adding 128, a multiple of 32, keeps it positive without moving the pattern.
            const int a = (px + py) % 32, b = (px - py + 128) % 32;
            Rgb col = paper;
            if (a == 0 || b == 0)
                col = seam;
            else if (a == 1 || b == 1)
                col = Mix(paper, WHITE, 0.25);
            if (((px / 2 + py) % 5) == 0 && ((px + py / 3) % 7) == 0) col = Mix(col, seam, 0.5);
            c.Put(x + px, y + py, col);
        }
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const int fx = x + 32 * i + 16, fy = y + 32 * j;
            // Seams cross at (0, 0) and (16, 16) of each 32-pixel square, so the diamond centres
            // are (16, 0) and (0, 16), one for each k.
            for (int k = 0; k < 2; ++k) {
                const int px = k == 0 ? fx : fx - 16, py = k == 0 ? fy : fy + 16;
                const int wx = x + ((px - x + 128) % 128), wy = y + ((py - y + 128) % 128);
                c.Put(wx, wy, heart);
                // A flower centred on column 0 puts its left petal in column 127, where the
                // neighbouring tile completes it. The other petals follow the same rule.
                c.Put(wx - 1 < x ? wx + 127 : wx - 1, wy, petal);
                c.Put(wx + 1 >= x + 128 ? wx - 127 : wx + 1, wy, petal);
                c.Put(wx, wy - 1 < y ? wy + 127 : wy - 1, petal);
                c.Put(wx, wy + 1 >= y + 128 ? wy - 127 : wy + 1, petal);
            }
        }
}

void PaintBackgroundNight(Canvas24& c, int x, int y) {
    // A deep blue night with a faint lattice and stars.
    const Rgb sky = Hex(0x1C2248), line = Hex(0x242C58);
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 128; ++px) {
            const int a = (px + py) % 64, b = (px - py + 128) % 64;
            c.Put(x + px, y + py, (a == 0 || b == 0) && (px + py) % 2 == 0 ? line : sky);
        }
    // Each entry is x, y and kind: 0 dim, 1 bright, 2 white with four dim arms. The arms are not
    // wrapped, so a star of kind 2 must stay at least one pixel inside the tile.
    static const int stars[][3] = {{12, 9, 2},   {47, 22, 0},  {90, 6, 1},  {110, 40, 0}, {70, 51, 2},
                                   {22, 60, 1},  {5, 88, 0},   {52, 84, 0}, {99, 80, 2},  {120, 104, 1},
                                   {35, 112, 2}, {80, 118, 0}, {62, 30, 0}, {28, 36, 0}};
    for (const auto& s : stars) {
        const int px = x + s[0], py = y + s[1];
        if (s[2] == 0) {
            c.Put(px, py, Hex(0x8A92D0));
        } else if (s[2] == 1) {
            c.Put(px, py, Hex(0xE8ECFF));
        } else {
            c.Put(px, py, WHITE);
            c.Put(px - 1, py, Hex(0x7A84C8));
            c.Put(px + 1, py, Hex(0x7A84C8));
            c.Put(px, py - 1, Hex(0x7A84C8));
            c.Put(px, py + 1, Hex(0x7A84C8));
        }
    }
}

void PaintBackgroundSky(Canvas24& c, int x, int y) {
    // Pale sky with soft clouds that wrap across the tile's edges.
    const Rgb sky = Hex(0xA2D8EA), cloud = Hex(0xF6FCFF), shade = Hex(0xD4ECF4), haze = Hex(0xB8E2F0);
    // Each entry is centre x, centre y and radius. Where blobs overlap, the first in the table
    // decides between cloud and shade.
    static const double blobs[][3] = {{20, 30, 9},  {32, 26, 11},  {44, 31, 8},  {30, 34, 8},
                                      {92, 84, 8},  {102, 78, 10}, {114, 85, 7}, {100, 88, 7},
                                      {70, 118, 5}, {78, 115, 6},  {86, 119, 5}};
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 128; ++px) {
            Rgb col = (py / 2 + px / 3) % 9 == 0 && (py % 4 == 0) ? haze : sky;
            for (const auto& b : blobs) {
                const double d = WrapDistance(px + 0.5, py + 0.5, b[0], b[1]);
                if (d <= b[2]) {
                    const double dy = py + 0.5 - b[1];
                    col = dy > b[2] * 0.35 ? shade : cloud;
                    break;
                }
                // The one-pixel halo does not end the loop, because a later blob may still cover
                // this pixel with cloud.
                if (d <= b[2] + 1.0 && col == sky) col = haze;
            }
            c.Put(x + px, y + py, col);
        }
}

void PaintBackgroundDusk(Canvas24& c, int x, int y) {
    // Mauve dusk with rings spreading like ripples.
    const Rgb base = Hex(0x5E3E66), ring = Hex(0x6E4A76), dot = Hex(0x8C6294);
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 128; ++px) {
            const double d1 = WrapDistance(px + 0.5, py + 0.5, 64.0, 64.0);
            const double d2 = WrapDistance(px + 0.5, py + 0.5, 0.0, 0.0);
            const double d = std::min(d1, d2);
            // Rings start at 0, 12, 24 and 36 and are 1.5 wide. The limit of 44 drops the one at
            // 48, which would run into the rings of the other centre, about 90.5 away.
            const bool onRing = std::fmod(d, 12.0) < 1.5 && d < 44.0;
            c.Put(x + px, y + py, onRing ? ring : base);
        }
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        c.Put(x + 64 + static_cast<int>(std::lround(50 * std::cos(a))),
              y + 64 + static_cast<int>(std::lround(50 * std::sin(a))), dot);
    }
}

void PaintBackgroundSelect(Canvas24& c, int x, int y) {
    // Teal checks with a round stud in each, scrolling behind the dial.
    const Rgb a = Hex(0x1E4650), b = Hex(0x24525E), stud = Hex(0x2E6272), hi = Hex(0x3A7484);
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 128; ++px) {
            const int cx = px % 32, cy = py % 32;
            // Four checks fit along each side, an even number, so the colours still alternate
            // across the tile's edge.
            const bool dark = ((px / 32) + (py / 32)) % 2 == 0;
            Rgb col = dark ? a : b;
            const double d = std::hypot(cx + 0.5 - 16.0, cy + 0.5 - 16.0);
            if (d < 5.0) col = stud;
            // Only the stud's upper left part passes the sum test, and there only its rim, beyond
            // 3.5 pixels, is lit.
            if (d < 5.0 && cx + cy < 29) col = d > 3.5 ? hi : stud;
            if (cx == 0 || cy == 0) col = Mix(col, WHITE, 0.06);
            c.Put(x + px, y + py, col);
        }
}

}  // namespace art
