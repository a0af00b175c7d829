// The hero (a round ladybird that rolls), his parasol and the loose balls.
// Balls are drawn flat: their shading is the two overlays (shade and glint)
// that the game draws unturned over every rolling ball.
#include <cmath>

#include "painters.h"

namespace art {

namespace {

constexpr Rgb kShell = Hex(0xE43A3C);
constexpr Rgb kShellLine = Hex(0xA8202C);
constexpr Rgb kCap = Hex(0x2A2034);
constexpr Rgb kCapSheen = Hex(0x463A58);
constexpr Rgb kSpot = Hex(0x2A2034);
constexpr Rgb kPink = Hex(0xFF8C9A);
constexpr Rgb kMouth = Hex(0x6A0E1E);
constexpr Rgb kEyeWhite = Hex(0xFFFFFF);
constexpr Rgb kStalk = Hex(0x3A2E4C);
const Tone kRed{Hex(0x6E0C1C), kShell, Hex(0xFFA494)};
const Tone kWood{Hex(0x4A2A12), Hex(0x9A6232), Hex(0xE0A868)};
const Tone kGold{Hex(0x7A4A00), Hex(0xF2B22C), Hex(0xFFF2B8)};

// Where the black cap of the head ends, for a pixel column.
double CapEdge(double px, double cx, double top) { return top + 0.022 * (px - cx) * (px - cx); }

void Antenna(Canvas24& c, double x0, double y0, double x1, double y1, double x2, double y2, double knob) {
    // A quadratic curve through (x1, y1) toward (x2, y2), ending in a red knob.
    double px = x0, py = y0;
    for (int i = 1; i <= 12; ++i) {
        const double t = i / 12.0;
        const double qx = (1 - t) * (1 - t) * x0 + 2 * (1 - t) * t * x1 + t * t * x2;
        const double qy = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * y1 + t * t * y2;
        ThickLine(c, px, py, qx, qy, 1.6, kStalk);
        px = qx;
        py = qy;
    }
    Sphere(c, x2, y2, knob, kRed);
}

// The ladybird's face on its cap: eyes as the face asks, and a mouth.
void Face(Canvas24& c, double cx, double eyeY, double spread, double scale, int face) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * spread;
        if (face == 0) {
            Ellipse(c, ex, eyeY, 3.6 * scale, 4.4 * scale, kEyeWhite);
            Ellipse(c, ex - side * 1.1 * scale, eyeY + 0.9 * scale, 1.9 * scale, 2.5 * scale, INK);
            c.Put(static_cast<int>(std::floor(ex - side * 1.1 * scale - 0.8 * scale)),
                  static_cast<int>(std::floor(eyeY - 0.4 * scale)), kEyeWhite);
        } else if (face == 1) {
            // Closed lids: a smile-shaped line.
            ThickLine(c, ex - 3.2 * scale, eyeY + 0.6, ex, eyeY + 2.0 * scale, 1.4, kEyeWhite);
            ThickLine(c, ex, eyeY + 2.0 * scale, ex + 3.2 * scale, eyeY + 0.6, 1.4, kEyeWhite);
        } else {
            // Joy: eyes squeezed into arches.
            ThickLine(c, ex - 3.2 * scale, eyeY + 2.0 * scale, ex, eyeY - 1.2 * scale, 1.6, kEyeWhite);
            ThickLine(c, ex, eyeY - 1.2 * scale, ex + 3.2 * scale, eyeY + 2.0 * scale, 1.6, kEyeWhite);
        }
    }
}

// The wooden shaft from top to bottom along x = cx - 0.5, and the red hook
// that ends it.
void ShaftAndHook(Canvas24& c, double cx, double top, double bottom) {
    const double pi = 3.14159265358979;
    ThickLine(c, cx - 0.5, top, cx - 0.5, bottom, 2.2, kWood.base);
    for (int py = static_cast<int>(top); py < static_cast<int>(bottom); ++py)
        c.Put(static_cast<int>(cx) - 1, py, kWood.light);
    const Rgb lacquer = Hex(0xB2322C);
    const double hx = cx + 3.5, hy = bottom + 2.0;
    for (int i = 0; i <= 16; ++i) {
        const double a = pi * i / 16.0;
        const double px = hx - 4.0 * std::cos(a), py = hy + 4.0 * std::sin(a);
        ThickLine(c, px, py, px, py, 3.0, lacquer);
    }
    ThickLine(c, cx - 0.5, bottom - 2.0, cx - 0.5, hy, 3.0, lacquer);
    ThickLine(c, hx + 4.0, hy, hx + 4.0, hy - 2.5, 3.0, lacquer);
}

}  // namespace

void PaintHero(Canvas24& c, int x, int y, int face) {
    // 32 x 48; the ball's centre (16, 32) is the sprite's centre, the
    // antennae stand in the 16 pixels above it.
    const double cx = x + 16.0, cy = y + 32.0;
    Antenna(c, cx - 4.5, cy - 13.0, cx - 6.0, cy - 22.0, cx - 10.5, cy - 26.5, 2.6);
    Antenna(c, cx + 4.5, cy - 13.0, cx + 6.0, cy - 22.0, cx + 10.5, cy - 26.5, 2.6);
    Outline(c, x, y, 32, 17);

    const double capTop = cy - 2.0;
    ForEllipse(c, cx, cy, 15.5, 15.5, [&](int px, int py, double u, double v) {
        const double d = std::sqrt(u * u + v * v) * 15.5;
        Rgb col = kShell;
        if (py + 0.5 < CapEdge(px + 0.5, cx, capTop)) col = kCap;
        if (d > 14.5) col = INK;
        c.Put(px, py, col);
    });
    // A sheen along the cap and the line between the wing cases.
    ForEllipse(c, cx, cy - 9.0, 9.0, 3.0, [&](int px, int py, double, double v) {
        if (v < -0.3 && c.Get(px, py) == kCap) c.Put(px, py, kCapSheen);
    });
    for (int py = static_cast<int>(capTop) + 1; py < y + 47; ++py)
        if (c.Get(x + 16, py) == kShell) c.Put(x + 16, py, kShellLine);
    static const double spots[][3] = {{8.2, 37.0, 2.7},  {23.8, 37.5, 2.7}, {11.0, 43.4, 2.1},
                                      {21.2, 43.8, 2.1}, {4.6, 31.6, 1.7},  {27.4, 31.6, 1.7}};
    for (const auto& s : spots)
        ForEllipse(c, x + s[0], y + s[1], s[2], s[2], [&](int px, int py, double, double) {
            if (c.Get(px, py) == kShell) c.Put(px, py, kSpot);
        });

    Face(c, cx, cy - 6.5, 4.5, 1.0, face);
    if (face == 2) {
        ForEllipse(c, cx, cy - 1.2, 3.2, 3.0, [&](int px, int py, double, double v) {
            if (v > -0.1) c.Put(px, py, v > 0.45 ? kPink : kMouth);
        });
        Ellipse(c, cx - 10.5, cy - 0.5, 2.4, 1.5, kPink);
        Ellipse(c, cx + 10.5, cy - 0.5, 2.4, 1.5, kPink);
    } else {
        ThickLine(c, cx - 2.2, cy - 1.6, cx, cy - 0.6, 1.2, kPink);
        ThickLine(c, cx, cy - 0.6, cx + 2.2, cy - 1.6, 1.2, kPink);
    }
}

void PaintLifeIcon(Canvas24& c, int x, int y) {
    // A small hero in the 32 x 32 cell, lit as a standing icon.
    const double cx = x + 16.0, cy = y + 19.5;
    Antenna(c, cx - 3.0, cy - 8.0, cx - 4.5, cy - 13.0, cx - 7.5, cy - 15.5, 2.0);
    Antenna(c, cx + 3.0, cy - 8.0, cx + 4.5, cy - 13.0, cx + 7.5, cy - 15.5, 2.0);
    Sphere(c, cx, cy, 11.0, kRed);
    ForEllipse(c, cx, cy, 11.0, 11.0, [&](int px, int py, double u, double v) {
        if (py + 0.5 < CapEdge(px + 0.5, cx, cy - 1.0) * 1.0 - 0.0) {
            const double t = 0.35 - 0.35 * (u * 0.5 + v * 0.6);
            c.Put(px, py, Mix(kCap, kCapSheen, t));
        }
    });
    for (const auto& s : {std::pair{-6.0, 4.5}, std::pair{6.0, 4.5}, std::pair{0.0, 8.0}})
        Disc(c, cx + s.first, cy + s.second, 1.8, kSpot);
    Face(c, cx, cy - 4.5, 3.4, 0.75, 0);
    Outline(c, x, y, 32, 32);
}

void PaintParasolOpen(Canvas24& c, int x, int y, int frame) {
    // 96 x 80, centre (48, 32) on the shaft's middle; the hero sits 72
    // pixels below the centre, the canopy's rim 80 pixels above him.
    const double cx = x + 48.0, cy = y + 27.0, rx = 44.0, ry = 24.0;
    const double pi = 3.14159265358979;
    const double phase = frame * pi / 16.0;
    const Rgb blue = Hex(0x4FB4EC), cream = Hex(0xF6F0E0);
    // Shaft and hook first; the canopy covers the shaft's top.
    ShaftAndHook(c, cx, cy, y + 66.0);
    // Rib tips along the rim.
    std::vector<double> ribs;
    for (int k = -1; k <= 9; ++k) {
        const double lon = -pi / 2 + k * pi / 8 + phase;
        if (lon >= -pi / 2 && lon <= pi / 2) ribs.push_back(cx + rx * std::sin(lon));
    }
    auto rimAt = [&](double px) {
        // The fabric sags up between two rib tips.
        double left = cx - rx, right = cx + rx;
        for (double r : ribs) {
            if (r <= px) left = std::max(left, r);
            if (r >= px) right = std::min(right, r);
        }
        if (right - left < 0.5) return cy;
        return cy - 3.2 * std::sin(pi * (px - left) / (right - left));
    };
    ForEllipse(c, cx, cy, rx, ry, [&](int px, int py, double u, double v) {
        if (py + 0.5 > rimAt(px + 0.5) + 3.0 || v > 0.12) return;
        const double h = std::sqrt(std::max(1e-6, 1.0 - v * v));
        const double lon = std::asin(std::clamp(u / h, -1.0, 1.0));
        const int gore = static_cast<int>(std::floor((lon + pi / 2 - phase) / (pi / 8) + 16.0));
        const bool underside = py + 0.5 > rimAt(px + 0.5);
        const double light =
            std::clamp(0.55 - 0.45 * u - 0.4 * v + 0.25 * std::sqrt(std::max(0.0, 1 - u * u - v * v)), 0.0, 1.0);
        Rgb col = gore % 2 == 0 ? blue : cream;
        col = light < 0.5 ? Mix(Mix(col, Hex(0x1A3A6A), 0.55), col, light * 2.0) : Mix(col, WHITE, (light - 0.5) * 0.5);
        if (underside) col = Mix(col, Hex(0x1A2A4A), 0.55);
        c.Put(px, py, col);
    });
    // Rib tips and the finial.
    for (double r : ribs) {
        const double ry0 = rimAt(r);
        Disc(c, r, ry0 + 0.3, 1.3, Hex(0x2A3A5A));
    }
    Disc(c, cx, y + 2.6, 2.0, kGold.base);
    c.Put(x + 47, y + 1, kGold.light);
    Outline(c, x, y, 96, 80);
}

void PaintParasolClosed(Canvas24& c, int x, int y) {
    // 32 x 80, centre (16, 32): the furled canopy above, the hook below.
    const double cx = x + 16.0;
    const Rgb blue = Hex(0x4FB4EC), cream = Hex(0xF6F0E0);
    ShaftAndHook(c, cx, y + 40.0, y + 66.0);
    const std::vector<Point> spindle = {{cx, y + 4.0},        {cx + 3.5, y + 16.0}, {cx + 5.2, y + 28.0},
                                        {cx + 4.2, y + 36.0}, {cx + 1.6, y + 44.0}, {cx - 1.6, y + 44.0},
                                        {cx - 4.2, y + 36.0}, {cx - 5.2, y + 28.0}, {cx - 3.5, y + 16.0}};
    for (int py = y; py < y + 46; ++py)
        for (int px = x; px < x + 32; ++px) {
            if (!InPolygon(spindle, px + 0.5, py + 0.5)) continue;
            const double twist = (px + 0.5 - cx) * 1.3 + (py - y) * 0.55;
            const bool stripe = static_cast<int>(std::floor(twist / 3.0 + 100.0)) % 2 == 0;
            const double light = std::clamp(0.6 - (px + 0.5 - cx) / 6.0, 0.0, 1.0);
            Rgb col = stripe ? blue : cream;
            col = Mix(Mix(col, Hex(0x1A3A6A), 0.5), col, light);
            c.Put(px, py, col);
        }
    // The strap that holds it shut.
    for (int px = x + 10; px < x + 22; ++px)
        for (int py = y + 25; py < y + 28; ++py)
            if (InPolygon(spindle, px + 0.5, py + 0.5)) c.Put(px, py, py == y + 25 ? Hex(0xF05A4A) : Hex(0xB2322C));
    Disc(c, cx + 1.0, y + 26.5, 1.2, kGold.light);
    Disc(c, cx, y + 3.0, 1.8, kGold.base);
    Outline(c, x, y, 32, 80);
}

void PaintLooseBall(Canvas24& c, int x, int y) {
    // An iron ball with a riveted band, so its rolling shows.
    const double cx = x + 16.0, cy = y + 16.0;
    const Rgb steel = Hex(0x56708E), band = Hex(0x37485E), rivet = Hex(0xA8BCD2), seam = Hex(0x44596F);
    ForEllipse(c, cx, cy, 15.5, 15.5, [&](int px, int py, double u, double v) {
        const double d = std::sqrt(u * u + v * v) * 15.5;
        Rgb col = std::fabs(py + 0.5 - cy) < 3.5 ? band : steel;
        if (std::fabs(px + 0.5 - cx) < 0.6 && std::fabs(py + 0.5 - cy) >= 3.5) col = seam;
        if (d > 14.5) col = INK;
        c.Put(px, py, col);
    });
    for (int k = -2; k <= 2; ++k) {
        const int px = x + 16 + k * 5 - (k > 0 ? 1 : 0);
        c.Put(px, y + 15, rivet);
        c.Put(px, y + 16, Hex(0x24303E));
    }
    // A bolt on the top pole.
    Disc(c, cx, cy - 9.0, 2.2, band);
    c.Put(x + 15, y + 6, rivet);
}

void PaintBallShade(Canvas24& c, int x, int y) {
    // Drawn at alpha 80 over a ball: darkens its lower right, dithered
    // where the shadow begins.
    const double cx = x + 16.0, cy = y + 16.0;
    ForEllipse(c, cx, cy, 15.5, 15.5, [&](int px, int py, double u, double v) {
        const double s = u * 0.6 + v * 0.8;
        if (s < 0.05) return;
        if (s < 0.3 && Bayer8(px, py) >= static_cast<int>((s - 0.05) / 0.25 * 64)) return;
        c.Put(px, py, s > 0.78 ? Hex(0x05020C) : s > 0.55 ? Hex(0x140A24) : Hex(0x2A1C40));
    });
}

void PaintBallGlint(Canvas24& c, int x, int y) {
    // Drawn opaque over a ball: the window's reflection, upper left.
    ForEllipse(c, x + 10.2, y + 9.0, 3.4, 2.4, [&](int px, int py, double u, double v) {
        c.Put(px, py, u * u + v * v > 0.55 ? Hex(0xE6F2FF) : WHITE);
    });
    c.Put(x + 14, y + 6, Hex(0xE6F2FF));
    c.Put(x + 6, y + 13, Hex(0xE6F2FF));
}

}  // namespace art
