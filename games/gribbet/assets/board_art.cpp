// The board's art: five floors and the wall interior, the stone wall bars,
// the numbered blocks with their hole, bonus block, blinks and trail, the
// items, and the small interface pieces (wipe tiles, tile cursor, grab sign).
#include <algorithm>
#include <cmath>

#include "sheet.h"
#include "sprite_table.h"

namespace sheet {

namespace {

constexpr double PI = 3.14159265358979;

// ---------------------------------------------------------------- floors
// A paving slab edge: lighter on the top and left rows, darker on the
// bottom and right, so the tiles of the board read as a grid.
void SlabEdges(Canvas8& c, const Box& b, const Ramp& r, int light, int dark) {
    for (int i = 0; i < 32; ++i) {
        c.Put(b.x + i, b.y, r[static_cast<std::size_t>(light)]);
        c.Put(b.x, b.y + i, r[static_cast<std::size_t>(light)]);
        c.Put(b.x + i, b.y + 31, r[static_cast<std::size_t>(dark)]);
        c.Put(b.x + 31, b.y + i, r[static_cast<std::size_t>(dark)]);
    }
}

void GrassFloor(Canvas8& c, const Box& b) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double wave = 0.5 + 0.12 * std::sin((x + y * 0.6) * 0.4) + 0.1 * std::sin(y * 0.9 - x * 0.3);
            double t = wave + ((Hash(x, y, 1) % 100) - 50) / 260.0;
            // Blades: short vertical strokes of lighter and darker green.
            const std::uint32_t h = Hash(x, y / 3, 2) % 19;
            if (h == 0) t += 0.3;
            if (h == 1) t -= 0.3;
            c.Put(b.x + x, b.y + y, RampAt(g.grass, t * 0.85, x, y));
        }
    // A few flowers.
    const int flowers[3][3] = {{8, 9, 0}, {22, 20, 1}, {13, 26, 2}};
    for (const auto& f : flowers) {
        const std::uint8_t petal = f[2] == 0 ? g.pink[6] : f[2] == 1 ? g.yellow[6] : WHITE;
        const int fx = b.x + f[0], fy = b.y + f[1];
        c.Put(fx - 1, fy, petal);
        c.Put(fx + 1, fy, petal);
        c.Put(fx, fy - 1, petal);
        c.Put(fx, fy + 1, petal);
        c.Put(fx, fy, g.yellow[4]);
        c.Put(fx + 1, fy + 2, g.grass[1]);
    }
    SlabEdges(c, b, g.grass, 6, 1);
}

void SandFloor(Canvas8& c, const Box& b) {
    // Four bricks of sandstone in a running bond.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int row = y / 16;
            const int shift = row == 0 ? 0 : 16;
            const int bx = (x + shift) % 32, by = y % 16;
            const int brick = ((x + shift) / 32 + row * 3) % 4;
            double t = 0.55 + 0.05 * brick + ((Hash(x, y, 3) % 100) - 50) / 400.0;
            if (by == 0 || bx % 32 == 0)
                t = 0.95;  // lit joint edge
            else if (by == 15 || bx % 32 == 31)
                t = 0.12;  // mortar shadow
            else if (by == 1 || bx % 32 == 1)
                t += 0.12;
            if (Hash(x, y, 4) % 47 == 0) t -= 0.25;  // pits
            c.Put(b.x + x, b.y + y, RampAt(g.sand, t, x, y));
        }
}

void IceFloor(Canvas8& c, const Box& b) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A glassy diagonal sheen over a cool blue slab.
            const double sheen = std::max(0.0, 1.0 - std::abs((x + y) - 22.0) / 5.0) * 0.35;
            double t = 0.48 + 0.15 * y / 31.0 - 0.1 * x / 31.0 + sheen;
            c.Put(b.x + x, b.y + y, RampAt(g.ice, t, x, y));
        }
    // Hairline cracks.
    c.Line(b.x + 5, b.y + 24, b.x + 11, b.y + 18, g.ice[6]);
    c.Line(b.x + 11, b.y + 18, b.x + 14, b.y + 19, g.ice[6]);
    c.Line(b.x + 20, b.y + 6, b.x + 25, b.y + 9, g.ice[2]);
    c.Put(b.x + 26, b.y + 26, WHITE);
    c.Put(b.x + 7, b.y + 6, WHITE);
    SlabEdges(c, b, g.ice, 7, 1);
}

void WoodFloor(Canvas8& c, const Box& b) {
    // Three planks across the tile, with grain and nails.
    const int edges[4] = {0, 11, 21, 32};
    for (int p = 0; p < 3; ++p)
        for (int y = edges[p]; y < edges[p + 1]; ++y)
            for (int x = 0; x < 32; ++x) {
                const double grain = 0.5 + 0.18 * std::sin(x * 0.35 + p * 2.0 + std::sin((y + p * 5) * 0.9) * 1.6);
                double t = grain - 0.05 * p;
                if (y == edges[p]) t = 0.9;
                if (y == edges[p + 1] - 1) t = 0.08;
                c.Put(b.x + x, b.y + y, RampAt(g.wood, t, x, y));
            }
    for (int p = 0; p < 3; ++p) {
        const int ny = (edges[p] + edges[p + 1]) / 2;
        c.Put(b.x + 3, b.y + ny, g.wood[1]);
        c.Put(b.x + 28, b.y + ny, g.wood[1]);
    }
    for (int y = 0; y < 32; ++y) c.Put(b.x + 31, b.y + y, g.wood[0]);
}

void DuskFloor(Canvas8& c, const Box& b) {
    // Rounded cobbles in a 2 x 2 arrangement, lit from the upper left.
    const double stones[5][4] = {{8, 8, 7, 6.5}, {24, 7, 6.5, 6}, {8, 24, 6.5, 6.5}, {24, 24, 7, 6.5}, {16, 16, 3, 3}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) c.Put(b.x + x, b.y + y, RampAt(g.dusk, 0.1 + (Hash(x, y, 5) % 100) / 900.0, x, y));
    for (const auto& s : stones) ShadedEllipse(c, b.x + s[0], b.y + s[1], s[2], s[3], g.dusk, -0.18);
    SlabEdges(c, b, g.dusk, 3, 0);
}

void WallInterior(Canvas8& c, const Box& b) {
    // The dark ground deep between the walls, with a few pebbles.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double t =
                0.35 + 0.25 * std::sin(x * 0.5 + y * 0.3) * std::sin(y * 0.45) + (Hash(x, y, 6) % 100) / 500.0;
            c.Put(b.x + x, b.y + y, RampAt(g.voids, t, x, y));
        }
    const int pebbles[4][2] = {{6, 7}, {21, 12}, {12, 24}, {26, 27}};
    for (const auto& p : pebbles) {
        c.Put(b.x + p[0], b.y + p[1], g.voids[5]);
        c.Put(b.x + p[0] + 1, b.y + p[1], g.voids[4]);
        c.Put(b.x + p[0], b.y + p[1] + 1, g.voids[3]);
    }
}

// ---------------------------------------------------------------- walls
// Signed distance from (x, y) to a w x h box with corners rounded by r:
// negative inside.
double BoxDistance(double x, double y, double w, double h, double r) {
    const double qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// A slate bar `tiles` long, drawn into a scratch area at (ox, oy): its top
// face fills its tiles, and the raised stone shows a side 8 pixels deep to
// the right and below. The bottom-right corner of the side stays open.
void WallBar(Canvas8& c, int ox, int oy, int tiles, bool vertical) {
    const int w = vertical ? 32 : 32 * tiles, h = vertical ? 32 * tiles : 32;
    const double radius = 6.0;
    auto dist = [&](int x, int y) { return BoxDistance(x + 0.5, y + 0.5, w, h, radius); };
    auto inTop = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && dist(x, y) <= 0.0; };
    // The sides: the top face pushed right (its right face) and down (its front).
    for (int y = 0; y < h + 8; ++y)
        for (int x = 0; x < w + 8; ++x) {
            if (inTop(x, y)) continue;
            int front = 0, right = 0;
            for (int t = 1; t <= 8 && !front; ++t)
                if (inTop(x, y - t)) front = t;
            for (int t = 1; t <= 8 && !right; ++t)
                if (inTop(x - t, y)) right = t;
            if (!front && !right) continue;
            // Deeper is darker; the front catches more light than the right side.
            double t = front ? 0.44 - 0.025 * front : 0.3 - 0.015 * right;
            if (front && right) t = std::min(0.44 - 0.025 * front, 0.3 - 0.015 * right);
            if (front == 1 || (!front && right == 1)) t += 0.1;  // the lit lip under the edge
            c.Put(ox + x, oy + y, RampAt(g.stone, t, x, y));
        }
    // The top: a smooth slab lit from the upper left, bevelled at its rim,
    // with a groove between the tiles of a bar and a few chips.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = -dist(x, y);
            if (d < 0) continue;
            const double gx = dist(x + 1, y) - dist(x - 1, y), gy = dist(x, y + 1) - dist(x, y - 1);
            const double len = std::max(1e-6, std::sqrt(gx * gx + gy * gy));
            const double facing = -(gx * 0.6 + gy * 0.8) / len;  // > 0 on the upper and left rims
            const int along = vertical ? y : x, across = vertical ? x : y;
            double t = 0.66 - 0.12 * (across / 31.0) - 0.06 * ((along % 32) / 31.0);
            if (d < 2.5)
                t = facing > 0 ? 0.95 : 0.42;
            else if (d < 4.0)
                t += facing > 0 ? 0.12 : -0.08;
            if (d >= 2.5 && along % 32 == 0 && along > 0) t = 0.44;
            if (d >= 2.5 && along % 32 == 1 && along > 1) t = 0.82;
            const std::uint32_t h1 = Hash(x / 3, y / 3, 8) % 23;
            if (d >= 4.0 && h1 == 0 && Hash(x, y, 9) % 2 == 0) t -= 0.12;
            c.Put(ox + x, oy + y, RampAt(g.stone, t, x, y));
        }
}

// ---------------------------------------------------------------- blocks
// A 24 x 24 block: a rounded top face 24 x 20 and a front face below it.
bool InBlockTop(int x, int y) {
    if (x < 0 || x > 23 || y < 0 || y > 19) return false;
    const double cx = std::clamp(x + 0.5, 4.0, 20.0), cy = std::clamp(y + 0.5, 4.0, 16.0);
    return (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= 16.0;
}
bool InBlock(int x, int y) { return InBlockTop(x, y) || InBlockTop(x, y - 4); }

void BlockBody(Canvas8& c, int x0, int y0, const Ramp& r, double lift = 0.0) {
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InBlock(x, y)) continue;
            double t;
            if (!InBlockTop(x, y))
                t = 0.32 - 0.1 * (y - 19) / 4.0;  // front face
            else if (!InBlockTop(x, y - 1) || !InBlockTop(x - 1, y))
                t = 1.0;
            else if (!InBlockTop(x, y + 1) || !InBlockTop(x + 1, y))
                t = 0.5;
            else
                t = 0.78 - 0.18 * (x + y) / 44.0;
            c.Put(x0 + x, y0 + y, RampAt(r, t + lift, x0 + x, y0 + y));
        }
}

const std::vector<std::string> kBlockDigits[5] = {
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},
    {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},
};

// A numbered block: a glossy tile in its number's colour (1 red, 2 orange,
// 3 teal, 4 blue, 5 violet) with the digit in white, cut in with a shadow.
void NumberedBlock(Canvas8& c, const Box& b, int value) {
    static const Ramp* kBody[5] = {&g.red, &g.fire, &g.cyan, &g.blue, &g.dusk};
    const Ramp& r = *kBody[value - 1];
    BlockBody(c, b.x, b.y, r, -0.08);
    const std::vector<std::string>& rows = kBlockDigits[value - 1];
    const int dx = b.x + 6, dy = b.y + 3;
    auto on = [&](int row, int i) {
        if (row < 0 || row >= 14 || i < 0 || i >= 6) return false;
        return rows[static_cast<std::size_t>(row * 9 / 14)][static_cast<std::size_t>(i)] == '#';
    };
    for (int row = 0; row < 14; ++row)
        for (int i = 0; i < 6; ++i)
            if (on(row, i)) c.Put(dx + i + 1, dy + row + 1, r[1]);  // the cut's shadow
    for (int row = 0; row < 14; ++row)
        for (int i = 0; i < 6; ++i)
            if (on(row, i)) c.Put(dx + i, dy + row, row < 7 ? WHITE : r[7]);
    // A glint on the upper left corner.
    c.Put(b.x + 3, b.y + 2, WHITE);
    c.Put(b.x + 2, b.y + 3, WHITE);
    c.Put(b.x + 4, b.y + 2, r[7]);
    Outline(c, b.x, b.y, b.w, b.h);
}

void StarShape(Canvas8& c, double cx, double cy, double outer, double inner, std::uint8_t fill) {
    for (int y = static_cast<int>(cy - outer) - 1; y <= static_cast<int>(cy + outer) + 1; ++y)
        for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx) + PI / 2;
            const double seg = std::fmod(a + 4 * PI, 2 * PI / 5) / (2 * PI / 5);
            const double r = inner + (outer - inner) * std::abs(1.0 - 2.0 * seg);
            if (std::sqrt(dx * dx + dy * dy) <= r) c.Put(x, y, fill);
        }
}

void BonusBlock(Canvas8& c, const Box& b) {
    BlockBody(c, b.x, b.y, g.gold);
    StarShape(c, b.x + 12, b.y + 10.5, 7.5, 3.2, g.gold[1]);
    StarShape(c, b.x + 11.5, b.y + 9.5, 7, 3, g.gold[7]);
    StarShape(c, b.x + 11.5, b.y + 9.5, 4.5, 2, WHITE);
    c.Put(b.x + 4, b.y + 3, WHITE);
    Outline(c, b.x, b.y, b.w, b.h);
}

void Hole(Canvas8& c, const Box& b) {
    // A round pit: earth rim lit on its far side, dark inside.
    const double cx = b.x + 12, cy = b.y + 12;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const double dx = (b.x + x + 0.5 - cx) / 11.5, dy = (b.y + y + 0.5 - cy) / 10.5;
            const double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            double t;
            if (d > 0.62)
                t = 0.55 + 0.45 * (dy > 0 ? dy : -0.3 * dy);  // rim, lighter toward the viewer
            else
                t = 0.08 + 0.25 * std::max(0.0, dy + 0.4);  // depth: the near wall catches light
            c.Put(b.x + x, b.y + y, RampAt(g.earth, t, b.x + x, b.y + y));
        }
    Outline(c, b.x, b.y, b.w, b.h);
}

void BlinkFlash(Canvas8& c, const Box& b) {
    // The whole block lit white: knocked blocks and opening bonus blocks flash.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (InBlock(x, y))
                c.Put(b.x + x, b.y + y, InBlockTop(x, y) ? (Bayer8(x, y) < 48 ? WHITE : g.yellow[7]) : g.yellow[6]);
    Outline(c, b.x, b.y, b.w, b.h, g.yellow[4]);
}

void ClearGlow(Canvas8& c, const Box& b) {
    // A bright frame round the block and sparkles on it: the block is clearing.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InBlock(x, y)) continue;
            const bool rim = !InBlock(x - 1, y) || !InBlock(x + 1, y) || !InBlock(x, y - 1) || !InBlock(x, y + 1) ||
                             !InBlock(x - 2, y) || !InBlock(x + 2, y) || !InBlock(x, y - 2) || !InBlock(x, y + 2);
            if (rim) c.Put(b.x + x, b.y + y, (x + y) % 4 < 2 ? WHITE : g.cyan[6]);
        }
    const int sparks[3][2] = {{7, 7}, {16, 12}, {10, 15}};
    for (const auto& s : sparks) {
        c.Put(b.x + s[0], b.y + s[1], WHITE);
        c.Put(b.x + s[0] - 1, b.y + s[1], g.cyan[6]);
        c.Put(b.x + s[0] + 1, b.y + s[1], g.cyan[6]);
        c.Put(b.x + s[0], b.y + s[1] - 1, g.cyan[6]);
        c.Put(b.x + s[0], b.y + s[1] + 1, g.cyan[6]);
    }
}

void NewBlockGhost(Canvas8& c, const Box& b) {
    // The outline of a block forming over the hole.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InBlock(x, y)) continue;
            const bool rim = !InBlock(x - 1, y) || !InBlock(x + 1, y) || !InBlock(x, y - 1) || !InBlock(x, y + 1);
            if (rim && (x + y) % 3 != 0)
                c.Put(b.x + x, b.y + y, g.cyan[5]);
            else if (!rim && Bayer8(x, y) < 10)
                c.Put(b.x + x, b.y + y, g.cyan[7]);
        }
    c.Put(b.x + 12, b.y + 9, WHITE);
    c.Put(b.x + 11, b.y + 9, g.cyan[6]);
    c.Put(b.x + 13, b.y + 9, g.cyan[6]);
    c.Put(b.x + 12, b.y + 8, g.cyan[6]);
    c.Put(b.x + 12, b.y + 10, g.cyan[6]);
}

void CrumbleFrame(Canvas8& c, const Box& b, int step) {
    // A cream block breaking apart, step 0..2 (frames the table keeps ready).
    BlockBody(c, b.x, b.y, g.cream, -0.1 * step);
    const int cracks[3][4] = {{12, 0, 10, 12}, {10, 12, 16, 22}, {10, 12, 2, 16}};
    for (int i = 0; i <= step; ++i)
        c.Line(b.x + cracks[i][0], b.y + cracks[i][1], b.x + cracks[i][2], b.y + cracks[i][3], g.cream[1]);
    if (step == 2)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (Hash(x, y, 11) % 5 == 0) c.Put(b.x + x, b.y + y, KEY);
    Outline(c, b.x, b.y, b.w, b.h);
}

void Sparkle(Canvas8& c, const Box& b, int step) {
    // A star of light that shrinks and fades over ten frames.
    const double cx = b.x + 12, cy = b.y + 11;
    const double arm = 10.0 - 0.85 * step, core = std::max(0.6, 3.2 - 0.3 * step);
    const Ramp& r = g.cyan;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const double dx = std::abs(b.x + x + 0.5 - cx), dy = std::abs(b.y + y + 0.5 - cy);
            const double d = std::sqrt(dx * dx + dy * dy);
            bool on = d <= core;
            if (!on && (dx < 1.0 || dy < 1.0) && std::max(dx, dy) <= arm) on = true;        // the cross
            if (!on && std::abs(dx - dy) < 0.8 && dx <= arm * 0.45 && step < 7) on = true;  // diagonals
            if (!on) continue;
            const double t = 1.0 - std::min(1.0, d / (arm + 0.01)) * 0.8 - 0.04 * step;
            if (step >= 6 && Bayer8(x, y) < (step - 5) * 10 && d > core) continue;
            c.Put(b.x + x, b.y + y, d <= core * 0.6 ? WHITE : RampAt(r, t, b.x + x, b.y + y));
        }
}

// ---------------------------------------------------------------- items
void Coin(Canvas8& c, const Box& b, int frame) {
    const double rx = std::max(1.0, 6.5 * std::abs(std::cos(frame * PI / 6.0)));
    const double cx = b.x + 8, cy = b.y + 8;
    if (rx < 2.0) {  // edge on
        c.FillRect(b.x + 7, b.y + 2, 2, 13, g.gold[3]);
        c.VLine(b.x + 7, b.y + 2, b.y + 14, g.gold[6]);
    } else {
        ShadedEllipse(c, cx, cy, rx, 6.5, g.gold, 0.05);
        if (rx > 4.0) {
            // The embossed star on the face.
            StarShape(c, cx, cy, 3.5 * rx / 6.5 + 0.5, 1.5, g.gold[3]);
            c.Put(b.x + 6, b.y + 4, WHITE);
        }
    }
    Outline(c, b.x, b.y, b.w, b.h);
}

void Gem(Canvas8& c, const Box& b, int frame) {
    // A cut ruby; a glint travels across its facets.
    const std::vector<std::string> rows = {
        "...aabbaa...", "..abbcbbba..", ".abbcccbbba.", "addddddddddd", ".deeeffeeed.",
        "..deeffeed..", "...deffed...", "....deed....", ".....dd.....",
    };
    Rows(c, b.x + 2, b.y + 3, rows,
         {{'a', g.red[6]}, {'b', g.red[5]}, {'c', g.red[7]}, {'d', g.red[2]}, {'e', g.red[4]}, {'f', g.red[3]}});
    const int gx = b.x + 3 + frame * 2, gy = b.y + 5;
    c.Put(gx, gy, WHITE);
    if (frame % 3 == 0) {
        c.Put(gx - 1, gy, g.red[7]);
        c.Put(gx + 1, gy, g.red[7]);
        c.Put(gx, gy - 1, g.red[7]);
    }
    Outline(c, b.x, b.y, b.w, b.h);
}

void Clock(Canvas8& c, const Box& b) {
    const double cx = b.x + 8, cy = b.y + 8.5;
    ShadedEllipse(c, cx, cy, 7, 7, g.blue, 0.1);
    c.FillCircle(b.x + 8, b.y + 8, 5, WHITE);
    c.Circle(b.x + 8, b.y + 8, 5, g.blue[6]);
    c.VLine(b.x + 8, b.y + 4, b.y + 8, INK);
    c.HLine(b.x + 8, b.x + 11, b.y + 8, INK);
    c.Put(b.x + 8, b.y + 8, g.red[4]);
    c.FillRect(b.x + 6, b.y + 0, 4, 2, g.blue[5]);  // the winding crown
    Outline(c, b.x, b.y, b.w, b.h);
}

void LifeFrog(Canvas8& c, const Box& b) {
    // A little frog head: an extra life.
    ShadedEllipse(c, b.x + 8, b.y + 9.5, 7, 5.5, g.frog, 0.1);
    ShadedEllipse(c, b.x + 4.5, b.y + 4.5, 3, 3, g.frog, 0.15);
    ShadedEllipse(c, b.x + 11.5, b.y + 4.5, 3, 3, g.frog, 0.15);
    for (int ex : {4, 11}) {
        c.Put(b.x + ex, b.y + 4, WHITE);
        c.Put(b.x + ex + 1, b.y + 4, WHITE);
        c.Put(b.x + ex, b.y + 5, INK);
        c.Put(b.x + ex + 1, b.y + 5, WHITE);
    }
    c.HLine(b.x + 5, b.x + 10, b.y + 11, g.frog[1]);
    c.Put(b.x + 4, b.y + 10, g.frog[1]);
    c.Put(b.x + 11, b.y + 10, g.frog[1]);
    c.Put(b.x + 3, b.y + 9, g.pink[5]);
    c.Put(b.x + 12, b.y + 9, g.pink[5]);
    Outline(c, b.x, b.y, b.w, b.h);
}

const std::map<char, std::vector<std::string>> kTinyLetters = {
    {'1', {".#.", "##.", ".#.", ".#.", "###"}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
};

// Letters of 3 x 5 dots drawn 2 x 2 wide (1UP) or plain (TIME), pink to white.
void TinyWord(Canvas8& c, int x, int y, const char* word, int scale) {
    for (int i = 0; word[i]; ++i) {
        const auto& rows = kTinyLetters.at(word[i]);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++k)
                if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] == '#')
                    c.FillRect(x + k * scale, y + r * scale, scale, scale, r < 2 ? WHITE : g.pink[6]);
        x += (static_cast<int>(rows[0].size()) + 1) * scale;
    }
}

}  // namespace

void DrawFloors(Canvas8& c) {
    GrassFloor(c, Spr(61));
    SandFloor(c, Spr(71));
    IceFloor(c, Spr(63));
    WoodFloor(c, Spr(64));
    DuskFloor(c, Spr(62));
    WallInterior(c, Spr(SPR_WALL_INTERIOR));
}

void DrawWalls(Canvas8& c) {
    // Bars are drawn whole into an unused corner of a scratch canvas and cut
    // into their pieces, so the pieces join without seams.
    Canvas8 s(200, 200, KEY);
    s.Colours() = c.Colours();
    WallBar(s, 0, 0, 1, false);    // single, 40 x 40 at (0, 0)
    WallBar(s, 48, 0, 3, true);    // vertical, 40 x 104 at (48, 0)
    WallBar(s, 0, 112, 3, false);  // horizontal, 104 x 40 at (0, 112)
    auto cut = [&](int id, int sx, int sy) {
        const Box& b = Spr(id);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) c.Put(b.x + x, b.y + y, s.Get(sx + x, sy + y));
    };
    cut(SPR_WALL_SINGLE, 0, 0);
    cut(73, 48, 0);
    cut(74, 48, 32);
    cut(75, 48, 64);
    cut(76, 0, 112);
    cut(77, 32, 112);
    cut(78, 64, 112);
}

void BlockAt(Canvas8& c, int x0, int y0, int value) {
    const Box b{x0, y0, 24, 24, 0, 0};
    if (value == 0)
        BonusBlock(c, b);
    else
        NumberedBlock(c, b, value);
}

void DrawBlocks(Canvas8& c) {
    for (int v = 1; v <= 5; ++v) NumberedBlock(c, Spr(SPR_BLOCK + v), v);
    BonusBlock(c, Spr(SPR_BONUS));
    Hole(c, Spr(SPR_HOLE));
    BlinkFlash(c, Spr(SPR_BLINK));
    ClearGlow(c, Spr(SPR_CLEAR_BLINK));
    NewBlockGhost(c, Spr(SPR_NEW_BLOCK_BLINK));
    for (int k = 0; k < 3; ++k) CrumbleFrame(c, Spr(696 + k), k);
    for (int k = 0; k < 10; ++k) Sparkle(c, Spr(SPR_TRAIL + k), k);
}

void DrawItems(Canvas8& c) {
    for (int k = 0; k < 6; ++k) {
        Coin(c, Spr(SPR_POINTS20 + k), k);
        Gem(c, Spr(SPR_POINTS200 + k), k);
    }
    Clock(c, Spr(SPR_TIME_ITEM));
    LifeFrog(c, Spr(SPR_1UP_ITEM));
    {
        const Box& b = Spr(SPR_DEBRIS);
        Rows(c, b.x + 5, b.y + 6, {".abb.", "abbbc", "bbbcc", ".ccc."},
             {{'a', g.cream[9]}, {'b', g.cream[6]}, {'c', g.cream[3]}});
        Outline(c, b.x, b.y, b.w, b.h);
    }
    {
        const Box& b = Spr(SPR_ITEM_SHADOW);
        DitherEllipse(c, b.x + 8, b.y + 9, 6, 2.5, INK, 40);
    }
    {
        const Box& b = Spr(SPR_1UP_TEXT);
        c.SetClip(b.x, b.y, b.w, b.h);
        TinyWord(c, b.x + 1, b.y + 5, "1UP", 1);
        Outline(c, b.x, b.y, b.w, b.h);
        c.ResetClip();
    }
    {
        const Box& b = Spr(SPR_TIME_TEXT);
        c.SetClip(b.x, b.y, b.w, b.h);
        TinyWord(c, b.x + 2, b.y + 3, "+TIME", 2);
        Outline(c, b.x, b.y, b.w, b.h);
        c.ResetClip();
    }
}

void DrawInterface(Canvas8& c) {
    // Wipe tiles: 650 solid to 657 a small diamond; 658 and 659 stay clear.
    for (int k = 0; k < 8; ++k) {
        const Box& b = Spr(SPR_WIPE + k);
        const double reach = 16.0 * (8 - k) / 8.0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const double d = std::abs(x - 7.5) + std::abs(y - 7.5);
                if (d <= reach) c.Put(b.x + x, b.y + y, d > reach - 1.0 && k > 0 ? g.frog[1] : BLACK);
            }
    }
    // Tile cursor: four corner brackets breathing in and out.
    const int inset[4] = {0, 1, 2, 1};
    for (int k = 0; k < 4; ++k) {
        const Box& b = Spr(SPR_CURSOR + k);
        const int i = inset[k], len = 8;
        const std::uint8_t hi = k == 2 ? WHITE : g.yellow[7], lo = g.yellow[5];
        auto corner = [&](int cx, int cy, int sx, int sy) {
            for (int t = 0; t < len; ++t) {
                c.Put(cx + sx * t, cy, hi);
                c.Put(cx, cy + sy * t, hi);
                c.Put(cx + sx * t, cy + sy, lo);
                c.Put(cx + sx, cy + sy * t, lo);
            }
        };
        corner(b.x + 1 + i, b.y + 1 + i, 1, 1);
        corner(b.x + 30 - i, b.y + 1 + i, -1, 1);
        corner(b.x + 1 + i, b.y + 30 - i, 1, -1);
        corner(b.x + 30 - i, b.y + 30 - i, -1, -1);
        Outline(c, b.x, b.y, b.w, b.h);
    }
    // Grab sign: a ring of dashes two pixels wide running round the grabbed
    // tile, with a bright dot in each corner.
    for (int k = 0; k < 5; ++k) {
        const Box& b = Spr(SPR_GRAB + k);
        int n = 0;
        auto dash = [&](int x, int y, int ix, int iy) {
            const bool on = (n / 2 + k) % 5 < 3;
            c.Put(b.x + x, b.y + y, on ? g.pink[6] : g.pink[3]);
            c.Put(b.x + x + ix, b.y + y + iy, on ? WHITE : g.pink[4]);
            ++n;
        };
        for (int x = 2; x <= 29; ++x) dash(x, 1, 0, 1);
        for (int y = 2; y <= 29; ++y) dash(30, y, -1, 0);
        for (int x = 29; x >= 2; --x) dash(x, 30, 0, -1);
        for (int y = 29; y >= 2; --y) dash(1, y, 1, 0);
        for (int cx : {2, 29})
            for (int cy : {2, 29}) c.Put(b.x + cx, b.y + cy, WHITE);
        Outline(c, b.x, b.y, b.w, b.h);
    }
}

}  // namespace sheet
