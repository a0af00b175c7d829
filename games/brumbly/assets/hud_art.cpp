// The pointer, the HUD pieces, the round-select dial's face, caption and
// button, the splash and the big signs.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;
const Tone kRed{Hex(0x6E0C1C), Hex(0xE43A3C), Hex(0xFFB4A4)};
const Tone kGold{Hex(0x8A4E00), Hex(0xF5B62A), Hex(0xFFF4B8)};
constexpr Rgb kCream = Hex(0xFFF3DA);
constexpr Rgb kBrown = Hex(0x583B30);

// A raised label: a rounded plate with a light top edge and a dark bottom.
void RaisedPlate(Canvas24& c, int x, int y, int w, int h, int r, const Tone& tone) {
    RoundRect(c, x, y, w, h, r, INK);
    for (int py = y + 1; py < y + h - 1; ++py)
        for (int px = x + 1; px < x + w - 1; ++px) {
            if (!InRoundRect(x + 1, y + 1, w - 2, h - 2, r - 1, px, py)) continue;
            const double t = static_cast<double>(py - y) / h;
            Rgb col = tone.At(0.78 - 0.5 * t);
            if (!InRoundRect(x + 2, y + 2, w - 4, h - 4, r - 2, px, py))
                col = py < y + h / 2 ? tone.At(0.95) : tone.At(0.15);
            c.Put(px, py, col);
        }
}

// Text centred in a box, with a one-pixel shadow below.
void CentredText(Canvas24& c, int x, int y, int w, const std::string& text, int scale, Rgb colour, Rgb shadow) {
    const int tx = x + (w - TextWidth5(text, scale)) / 2;
    Text5(c, tx, y + scale, text, scale, shadow);
    Text5(c, tx, y, text, scale, colour);
}

// A tiny deterministic generator for the dial face's maze.
std::uint32_t Next(std::uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
}

}  // namespace

void PaintCursor(Canvas24& c, int x, int y) {
    const double cx = x + 16.0, cy = y + 16.0;
    ForEllipse(c, cx, cy, 10.0, 10.0, [&](int px, int py, double u, double v) {
        if (u * u + v * v >= 0.56) c.Put(px, py, u + v < -0.2 ? WHITE : Hex(0xD8ECFF));
    });
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2;
        ThickLine(c, cx + 11.5 * std::cos(a), cy + 11.5 * std::sin(a), cx + 14.2 * std::cos(a), cy + 14.2 * std::sin(a),
                  2.2, WHITE);
    }
    Disc(c, cx, cy, 2.2, Hex(0xFF4A48));
    Outline(c, x, y, 32, 32);
}

void PaintRingSign(Canvas24& c, int x, int y, bool gravity) {
    // Drawn turned so that +x points away from the screen centre: the sign
    // on the side gravity pulls to is a heavy red arrow, the other a light
    // blue chevron.
    const double cx = x + 16.0, cy = y + 16.0;
    if (gravity) {
        const std::vector<Point> arrow = {{cx + 10.5, cy},      {cx - 1.0, cy - 10.5}, {cx - 1.0, cy - 5.0},
                                          {cx - 9.5, cy - 5.0}, {cx - 9.5, cy + 5.0},  {cx - 1.0, cy + 5.0},
                                          {cx - 1.0, cy + 10.5}};
        for (int py = y; py < y + 32; ++py)
            for (int px = x; px < x + 32; ++px)
                if (InPolygon(arrow, px + 0.5, py + 0.5)) c.Put(px, py, kRed.At(py + 0.5 < cy ? 0.75 : 0.42));
    } else {
        const std::vector<Point> chevron = {{cx + 9.5, cy}, {cx - 1.5, cy - 11.0}, {cx - 6.5, cy - 6.0},
                                            {cx + 0.5, cy}, {cx - 6.5, cy + 6.0},  {cx - 1.5, cy + 11.0}};
        for (int py = y; py < y + 32; ++py)
            for (int px = x; px < x + 32; ++px)
                if (InPolygon(chevron, px + 0.5, py + 0.5))
                    c.Put(px, py, py + 0.5 < cy ? Hex(0xB4E8FF) : Hex(0x5AAEE8));
    }
    Outline(c, x, y, 32, 32);
}

void PaintStartButton(Canvas24& c, int x, int y, int state) {
    // 192 x 48; its centre line lies on x + 96.
    const Tone green{Hex(0x2E1A06), Hex(0xFFC23A), Hex(0xFFF6C8)};
    const Tone grey{Hex(0x2A2830), Hex(0x6E6A78), Hex(0xC8C4D0)};
    if (state == 1) {
        RoundRect(c, x, y, 192, 48, 14, Hex(0xFFF2A8));
        RaisedPlate(c, x + 3, y + 3, 186, 42, 12, green);
        CentredText(c, x, y + 14, 192, "START", 3, Hex(0x8A1A14), Hex(0xFFF6C8));
        for (int side = -1; side <= 1; side += 2) {
            const double ax = x + 96 + side * 66.0, ay = y + 24.0;
            Polygon(c, {{ax - side * 6.0, ay - 7.0}, {ax + side * 5.0, ay}, {ax - side * 6.0, ay + 7.0}},
                    Hex(0x8A1A14));
        }
    } else if (state == 2) {
        RaisedPlate(c, x + 3, y + 3, 186, 42, 12, grey);
        CentredText(c, x + 14, y + 14, 192, "LOCKED", 3, Hex(0xE8E4EC), Hex(0x2A2830));
        // A padlock left of the word.
        const double lx = x + 34.0, ly = y + 26.0;
        ForEllipse(c, lx, ly - 6.0, 5.0, 5.5, [&](int px, int py, double u, double v) {
            if (u * u + v * v > 0.42 && v < 0.2) c.Put(px, py, Hex(0xE8E4EC));
        });
        c.FillRect(static_cast<int>(lx) - 7, static_cast<int>(ly) - 3, 14, 11, Hex(0xF2C440));
        c.FillRect(static_cast<int>(lx) - 7, static_cast<int>(ly) - 3, 14, 1, Hex(0xFFF0A8));
        c.FillRect(static_cast<int>(lx) - 1, static_cast<int>(ly) + 0, 2, 4, INK);
    } else {
        RaisedPlate(c, x + 3, y + 3, 186, 42, 12, kRed);
        CentredText(c, x, y + 14, 192, "START", 3, WHITE, Hex(0x6E0C1C));
    }
}

void PaintDialFace(Canvas24& c, int x, int y) {
    // 368 x 256 drawn at (224, 132): the dial's centre (400, 300) is at
    // (176, 168). A round face inside the turning ring, cut straight where
    // the caption plate begins, a circular maze on it and the hub to click.
    const double cx = x + 176.0, cy = y + 168.0, r = 166.0;
    const Rgb face = Hex(0xF0E2C0), edge = Hex(0xD6C096), maze = Hex(0xD2BC90), mazeHi = Hex(0xFBF2DC);
    ForEllipse(c, cx, cy, r, r, [&](int px, int py, double u, double v) {
        const double d = std::sqrt(u * u + v * v) * r;
        Rgb col = Mix(face, edge, std::clamp((d - 100.0) / 60.0, 0.0, 1.0));
        if (d > 158.0) col = d > 163.5 ? INK : d > 160.0 ? Hex(0x7A5444) : Hex(0x4A3024);
        c.Put(px, py, col);
    });
    // The maze: four rings with gaps, joined by short spokes.
    std::uint32_t seed = 7;
    const double rings[] = {64.0, 88.0, 112.0, 136.0};
    for (int k = 0; k < 4; ++k) {
        const int gaps = 3 + k;
        double gapAt[8];
        for (int g = 0; g < gaps; ++g) gapAt[g] = (g + (Next(seed) % 100) / 140.0) * 2 * kPi / gaps;
        ForEllipse(c, cx, cy, rings[k] + 1.6, rings[k] + 1.6, [&](int px, int py, double u, double v) {
            const double d = std::sqrt(u * u + v * v) * (rings[k] + 1.6);
            if (d < rings[k] - 1.6) return;
            const double a = std::fmod(std::atan2(v, u) + 2 * kPi, 2 * kPi);
            for (int g = 0; g < gaps; ++g)
                if (std::fabs(a - gapAt[g]) < 9.0 / rings[k]) return;
            c.Put(px, py, d < rings[k] - 0.6 ? mazeHi : maze);
        });
        if (k == 3) break;
        for (int s = 0; s < 2 + k; ++s) {
            const double a = (Next(seed) % 628) / 100.0;
            ThickLine(c, cx + (rings[k] + 1.0) * std::cos(a), cy + (rings[k] + 1.0) * std::sin(a),
                      cx + (rings[k + 1] - 1.0) * std::cos(a), cy + (rings[k + 1] - 1.0) * std::sin(a), 3.2, maze);
        }
    }
    // The hub: a red button the size of the area that starts a round.
    Disc(c, cx + 2.0, cy + 3.0, 47.0, edge);
    Disc(c, cx, cy, 47.0, INK);
    ForEllipse(c, cx, cy, 45.5, 45.5, [&](int px, int py, double u, double v) {
        const double w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        const double t = 0.25 + 0.6 * std::max(0.0, -0.35 * u - 0.5 * v + 0.8 * w);
        c.Put(px, py, u * u + v * v > 0.86 ? kRed.At(t + 0.2) : kRed.At(t));
    });
    CentredText(c, static_cast<int>(cx) - 60, static_cast<int>(cy) - 14, 120, "GO", 4, WHITE, Hex(0x6E0C1C));
    // Cut level with the caption plate below the face.
    for (int py = y + 254; py < y + 256; ++py)
        for (int px = x; px < x + 368; ++px)
            if (!IsKey(c, px, py)) c.Put(px, py, INK);
}

void PaintDialCaption(Canvas24& c, int x, int y) {
    // 224 x 80 drawn at (288, 390); the start button covers (16, 24)-(208, 72).
    RoundRect(c, x, y, 224, 80, 12, INK);
    RoundRect(c, x + 1, y + 1, 222, 78, 11, Hex(0x7A5444));
    RoundRect(c, x + 2, y + 2, 220, 76, 10, kBrown);
    RoundRect(c, x + 13, y + 21, 198, 54, 9, Hex(0x3A241C));
    RoundRect(c, x + 14, y + 22, 196, 52, 8, Hex(0x2A1812));
    CentredText(c, x, y + 7, 224, "CLICK THE CENTER", 1, Hex(0xF2DCB2), Hex(0x2A1812));
    for (int side = -1; side <= 1; side += 2) Disc(c, x + 112 + side * 100.0, y + 11.0, 2.2, kGold.base);
}

void PaintTargetPanel(Canvas24& c, int x, int y) {
    // 176 x 80 at (32, 20): the targets left are written in red at (81, 26)
    // of it, slightly turned.
    RoundRect(c, x + 3, y + 4, 170, 74, 14, Hex(0x2A1E36));
    RoundRect(c, x, y, 170, 74, 14, INK);
    RoundRect(c, x + 2, y + 2, 166, 70, 12, kCream);
    RoundRect(c, x + 70, y + 12, 88, 46, 9, Hex(0xE9D8B4));
    RoundRect(c, x + 71, y + 14, 86, 43, 8, Hex(0xF8EBCF));
    // The target star.
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? 24.0 : 11.0;
        star.push_back({x + 37.0 + rr * std::cos(a), y + 39.0 + rr * std::sin(a)});
    }
    for (int py = y; py < y + 80; ++py)
        for (int px = x; px < x + 70; ++px)
            if (InPolygon(star, px + 0.5, py + 0.5)) c.Put(px, py, kGold.At(0.85 - (py - y - 15) / 60.0));
    for (int py = y + 10; py < y + 68; ++py)
        for (int px = x + 8; px < x + 68; ++px) {
            if (!IsKey(c, px, py) && c.Get(px, py) != kCream) continue;
            bool near = false;
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) near = near || InPolygon(star, px + ox + 0.5, py + oy + 0.5);
            if (near && !InPolygon(star, px + 0.5, py + 0.5)) c.Put(px, py, INK);
        }
    c.FillRect(x + 33, y + 39, 2, 3, INK);
    c.FillRect(x + 40, y + 39, 2, 3, INK);
    Text3(c, x + 92, y + 62, "TARGETS", Hex(0x8A6A4A));
}

void PaintRoundPanel(Canvas24& c, int x, int y) {
    // 176 x 128 at (608, 456): the round number is written in black at
    // (42, 44) of it, 5.8 times the glyph size and turned a little.
    RoundRect(c, x + 4, y + 5, 170, 121, 16, Hex(0x2A1E36));
    RoundRect(c, x, y, 170, 121, 16, INK);
    RoundRect(c, x + 2, y + 2, 166, 117, 14, kCream);
    for (int py = y + 2; py < y + 30; ++py)
        for (int px = x + 2; px < x + 168; ++px)
            if (InRoundRect(x + 2, y + 2, 166, 117, 14, px, py))
                c.Put(px, py, py == y + 29 ? INK : kRed.At(0.7 - (py - y) / 60.0));
    CentredText(c, x, y + 9, 170, "ROUND", 2, WHITE, Hex(0x6E0C1C));
    RoundRect(c, x + 26, y + 36, 118, 70, 10, Hex(0xE9D8B4));
    RoundRect(c, x + 27, y + 38, 116, 67, 9, Hex(0xF8EBCF));
    // Spots like the hero's in the corners.
    Disc(c, x + 14.0, y + 110.0, 3.0, Hex(0x2A2034));
    Disc(c, x + 156.0, y + 110.0, 3.0, Hex(0x2A2034));
}

void PaintSplash(Canvas24& c, int x, int y) {
    // 96 x 16: the name, red to gold, outlined.
    Text5(c, x + 7, y + 1, "BRUMBLY", 2, [](int, int ty) { return ty < 7 ? kRed.At(0.62) : kGold.At(0.6); });
    Outline(c, x, y, 96, 16);
}

void PaintBigSign(Canvas24& c, int x, int y, char sign) {
    // 32 x 48: one big gold character.
    const std::string text(1, sign);
    Text5(c, x + 6, y + 9, text, 4, [](int, int ty) { return kGold.At(0.95 - ty / 34.0); });
    Outline(c, x, y, 32, 48);
    DropShadow(c, x, y, 32, 48, 2, 2, Hex(0x2A1E36));
}

}  // namespace art
