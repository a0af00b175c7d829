// The title logo (ORVANNE under a crescent moon, see-through so the night
// tiles drift behind it), the strip above it, the all-clear banner, its
// plate, and the small moon pictures.
#include <algorithm>
#include <cmath>

#include "sheet.h"

namespace sheet {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Big letters from the 7 x 9 patterns: each dot `scale` pixels, outer
// corners rounded, lit as if bevelled; returns the width drawn.
int BigLetter(Paint& p, int x0, int y0, char ch, double scale, const std::vector<Colour>& shades) {
    const auto& rows = GlyphRows(ch);
    const double round = 0.5;
    auto dotAt = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < 7 && j < 9 &&
               rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] == 'X';
    };
    // A dot square with its outer corners rounded off and the inner corners
    // between two set neighbours filled in.
    auto inside = [&](double x, double y) {
        const double u = (x - x0) / scale, v = (y - y0) / scale;
        const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        const double fu = u - i, fv = v - j;
        const int sx = fu < 0.5 ? -1 : 1, sy = fv < 0.5 ? -1 : 1;
        const double cu = sx < 0 ? round : 1.0 - round, cv = sy < 0 ? round : 1.0 - round;
        const bool inCorner = (sx < 0 ? fu < cu : fu > cu) && (sy < 0 ? fv < cv : fv > cv);
        const bool beyond = std::hypot(fu - cu, fv - cv) > round;
        const bool side = dotAt(i + sx, j), vert = dotAt(i, j + sy), diag = dotAt(i + sx, j + sy);
        if (dotAt(i, j)) return !(inCorner && beyond && !side && !vert && !diag);
        // An empty square: filled in its corner when both neighbours there are set.
        return side && vert && inCorner && beyond;
    };
    const int w = static_cast<int>(7 * scale) + 2, h = static_cast<int>(9 * scale) + 2;
    p.Shape(x0 - 1, y0 - 1, w, h, inside, [&](double x, double y) {
        Colour c = Gradient(shades, (y - y0) / (9 * scale));
        if (!inside(x - 1.6, y - 1.6))
            c = Mix(c, kWhite, 0.7);  // lit rim
        else if (!inside(x + 1.6, y + 1.6))
            c = Mix(c, shades.back(), 0.6);  // shaded rim
        return c;
    });
    return static_cast<int>(7 * scale);
}

void Crescent(Paint& p, double cx, double cy, double r, double bite) {
    p.Shape(
        static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(2 * r) + 3,
        static_cast<int>(2 * r) + 3,
        [&](double x, double y) {
            return std::hypot(x - cx, y - cy) <= r && std::hypot(x - cx - bite, y - cy + bite * 0.6) > r * 0.9;
        },
        [&](double x, double y) {
            const double t = std::clamp(0.5 - (x - cx) / (2 * r) + (y - cy) / (3 * r), 0.0, 1.0);
            return Gradient({Hex(0xFFFCE8), Hex(0xFFF0B0), Hex(0xE8C870)}, t);
        });
}

void Glint(Paint& p, int x, int y, int arm, Colour c) {
    p.Set(x, y, kWhite);
    for (int k = 1; k <= arm; ++k) {
        const Colour t = Mix(kWhite, c, static_cast<double>(k) / arm);
        p.Set(x - k, y, t);
        p.Set(x + k, y, t);
        p.Set(x, y - k, t);
        p.Set(x, y + k, t);
    }
}

// A line of the 7 x 9 font at `advance` pixels a letter, with an outline.
void Words(Paint& p, int x, int y, const char* text, int advance, const std::vector<Colour>& shades) {
    for (int i = 0; text[i]; ++i) {
        if (text[i] == ' ') continue;
        const auto& rows = GlyphRows(text[i]);
        for (int r = 0; r < 9; ++r)
            for (int k = 0; k < 7; ++k)
                if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] == 'X')
                    p.Set(x + advance * i + k, y + r, Gradient(shades, r / 8.0));
    }
}

void Logo(Paint& p) {
    const int x0 = 25 * C, y0 = 11 * C, w = 240, h = 112;
    p.Clip(x0, y0, w, h);
    const std::vector<Colour> gold = {Hex(0xFFFFF0), Hex(0xFFE890), Hex(0xFFB838), Hex(0xD86A18), Hex(0x8A2C10)};
    const char* word = "ORVANNE";
    const double scale = 4.0;
    int x = x0 + 12;
    for (int i = 0; word[i]; ++i) x += BigLetter(p, x, y0 + 30, word[i], scale, gold) + 3;
    // The moon resting on the first letter, and stars about the word.
    Crescent(p, x0 + 28, y0 + 17, 13.0, 6.0);
    p.Outline(x0, y0, w, h, kInk, true);
    p.Outline(x0, y0, w, h, Hex(0x2A1860), false);
    Glint(p, x0 + 200, y0 + 14, 4, Hex(0x9CC8FF));
    Glint(p, x0 + 224, y0 + 28, 2, Hex(0xFFD8F8));
    Glint(p, x0 + 62, y0 + 10, 2, Hex(0xFFE8A0));
    Glint(p, x0 + 150, y0 + 20, 3, Hex(0xC8E0FF));
    // The subtitle on a dark ribbon.
    const char* subtitle = "FOURTEEN NIGHTS";
    const int tw = 8 * 15, tx = x0 + (w - tw) / 2, ty = y0 + 86;
    p.Rect(tx - 10, ty - 4, tw + 20, 17, Hex(0x1A1040));
    p.Rect(tx - 10, ty - 4, tw + 20, 1, Hex(0x8C6CE0));
    p.Rect(tx - 10, ty + 12, tw + 20, 1, Hex(0x4C3498));
    Words(p, tx, ty, subtitle, 8, {kWhite, Hex(0xD8CCFF), Hex(0xA898F0)});
    p.Outline(tx - 12, ty - 6, tw + 24, 21, kInk, false);
    p.NoClip();
}

// A thin golden rule with a star in its middle.
void Strip(Paint& p) {
    const int x0 = 25 * C, y0 = 10 * C;
    p.Clip(x0, y0, 240, C);
    for (int x = 8; x < 232; ++x) {
        const double t = 1.0 - std::fabs(x - 120.0) / 112.0;
        if (Bayer8(x, 0) < 256 * std::min(1.0, t * 1.6)) p.Set(x0 + x, y0 + 7, Mix(Hex(0x8A5A18), Hex(0xFFE070), t));
    }
    Glint(p, x0 + 120, y0 + 7, 5, Hex(0xFFC040));
    p.NoClip();
}

// The all-clear banner: a midnight ribbon with golden edges and tails.
void Banner(Paint& p) {
    const int x0 = 0, y0 = 28 * C, w = 224, h = 32;
    p.Clip(x0, y0, w, h);
    for (int side : {-1, 1}) {  // the folded tails
        const int tx = side < 0 ? x0 + 2 : x0 + w - 24;
        p.Shape(
            tx, y0 + 8, 22, 22,
            [&](double x, double y) {
                const double u = side < 0 ? x - tx : tx + 22 - x, v = y - y0 - 8;
                return v >= 0 && v <= 20 && u >= std::fabs(v - 10) * 0.6;
            },
            [&](double, double y) { return Mix(Hex(0x2C1C70), Hex(0x140C3C), (y - y0 - 8) / 20.0); });
    }
    p.Shape(
        x0 + 16, y0 + 2, w - 32, 24, [&](double, double) { return true; },
        [&](double, double y) { return Mix(Hex(0x3C2C94), Hex(0x1C1250), (y - y0 - 2) / 24.0); });
    p.Rect(x0 + 16, y0 + 3, w - 32, 2, Hex(0xFFD860));
    p.Rect(x0 + 16, y0 + 23, w - 32, 2, Hex(0xC08A28));
    const char* text = "CONGRATULATIONS";
    const int tw = 9 * 15 - 2;
    Words(p, x0 + (w - tw) / 2, y0 + 9, text, 9, {Hex(0xFFFFF0), Hex(0xFFE890), Hex(0xFFB838)});
    Glint(p, x0 + 30, y0 + 14, 3, Hex(0xFFD860));
    Glint(p, x0 + w - 31, y0 + 14, 3, Hex(0xFFD860));
    p.Outline(x0, y0, w, h, kInk, false);
    p.NoClip();
}

// A small plate: a line of thanks in gold on midnight blue.
void Plate(Paint& p) {
    const int x0 = 14 * C, y0 = 28 * C;
    p.Clip(x0, y0, 6 * C, 2 * C);
    p.Rect(x0 + 2, y0 + 4, 92, 24, Hex(0x1C1250));
    p.Rect(x0 + 2, y0 + 4, 92, 1, Hex(0xFFD860));
    p.Rect(x0 + 2, y0 + 27, 92, 1, Hex(0xC08A28));
    Words(p, x0 + 12, y0 + 12, "THANK YOU", 8, {Hex(0xFFFFF0), Hex(0xFFE890), Hex(0xFFB838)});
    p.Outline(x0, y0, 6 * C, 2 * C, kInk, false);
    p.NoClip();
}

void Moons(Paint& p) {
    // 260: a crescent moon of its own; 38: the moon behind a wisp of cloud.
    p.Clip(16 * C, 12 * C, 2 * C, 2 * C);
    Crescent(p, 16 * C + 16.0, 12 * C + 16.0, 11.0, 5.0);
    p.Outline(16 * C, 12 * C, 2 * C, 2 * C, kInk, false);
    p.Clip(2 * C, 18 * C, 4 * C, 2 * C);
    Crescent(p, 2 * C + 22.0, 18 * C + 14.0, 10.0, 4.5);
    p.Shape(
        2 * C, 18 * C, 64, 32,
        [&](double x, double y) {
            const double u = x - 2 * C, v = y - 18 * C;
            return std::hypot((u - 36) / 20.0, (v - 22) / 5.0) <= 1.0 ||
                   std::hypot((u - 26) / 9.0, (v - 19) / 5.0) <= 1.0;
        },
        [&](double, double y) { return Mix(Hex(0x8C84C8), Hex(0x4C4488), (y - 18 * C - 15) / 12.0); });
    p.Outline(2 * C, 18 * C, 4 * C, 2 * C, kInk, false);
    p.NoClip();
}

}  // namespace

void DrawLogo(Paint& p) {
    Logo(p);
    Strip(p);
    Banner(p);
    Plate(p);
    Moons(p);
}

}  // namespace sheet
