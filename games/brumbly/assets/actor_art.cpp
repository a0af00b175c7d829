// Targets, enemies, their shots and the small effects.
#include <algorithm>
#include <array>
#include <cmath>

#include "painters.h"

namespace art {

namespace {

// Draws sprite cells pixel by pixel into a shared canvas; x and y are a cell's top left corner, y
// grows downwards, and `frame` or `shape` picks the pose. Painters work from back to front, since
// later pixels replace earlier ones, and the solid figures are outlined once their parts are in
// place, while sparkle and dust have no outline. The helpers in the unnamed namespace build stars,
// spikes, eyes and puffs from a Tone, whose At turns a computed light value into a colour. Nothing
// is kept between calls except constant tables.
constexpr double kPi = 3.14159265358979;
const Tone kGold{Hex(0x8A4E00), Hex(0xF5B62A), Hex(0xFFF4B8)};
const Tone kPurple{Hex(0x2E0C46), Hex(0x8A32C4), Hex(0xE8B2FF)};
const Tone kMagenta{Hex(0x4E0A32), Hex(0xD2347E), Hex(0xFFA8D2)};
const Tone kSmoke{Hex(0x5E5E6C), Hex(0xA6A6B4), Hex(0xF2F2F8)};
const Tone kIron{Hex(0x161220), Hex(0x3A344E), Hex(0x9A96B8)};
const Tone kPot{Hex(0x221A32), Hex(0x5C4C7C), Hex(0xC0B0E0)};
constexpr Rgb kYellow = Hex(0xFFD23C);

// A star with n points; each point is split into a lit and a shaded facet.
void FacetStar(Canvas24& c, double cx, double cy, int n, double outer, double inner, double turn, const Tone& tone) {
    // The outline alternates between outer tips and inner notches, pi / n apart: for n = 5 that is
    // ten corners, 36 degrees from one to the next.
    std::vector<Point> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = turn + i * kPi / n;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    const int x0 = static_cast<int>(cx - outer - 1), x1 = static_cast<int>(cx + outer + 1);
    const int y0 = static_cast<int>(cy - outer - 1), y1 = static_cast<int>(cy + outer + 1);
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            // Pixels are tested and shaded at their centres, hence the 0.5.
            const double fx = px + 0.5 - cx, fy = py + 0.5 - cy;
            if (!InPolygon(pts, px + 0.5, py + 0.5)) continue;
            // Which side of its point's ridge the pixel lies on.
            double a = std::atan2(fy, fx) - turn;
            // fmod keeps the sign of its argument, so ten whole turns are added to keep it
            // positive. They are a multiple of the 2 pi / n sector and change nothing else. For n
            // = 5 the result runs from 0 to 72 degrees: below 36 the pixel lies just past a ridge,
            // above 36 it lies before the next one.
            a = std::fmod(a + 20 * kPi, 2 * kPi / n);
            const bool litSide = a > kPi / n;
            // Rounds the pixel's angle to the nearest point, so both facets of a point share one
            // brightness. The cosine peaks for a point at -2.2 radians, about 126 degrees
            // anticlockwise from +x on screen, which puts the light at the upper left.
            const double ridgeLight =
                std::cos(turn + std::round((std::atan2(fy, fx) - turn) / (2 * kPi / n)) * 2 * kPi / n + 2.2);
            double t = litSide ? 0.72 + 0.2 * ridgeLight : 0.36 + 0.2 * ridgeLight;
            // A flat bright middle hides the place where the facets meet. Its radius is about 0.59
            // of `inner`, so roughly 3 pixels for a star with an inner radius of 5.3.
            if (fx * fx + fy * fy < inner * inner * 0.35) t = 0.8;
            c.Put(px, py, tone.At(t));
        }
}

// Draws n evenly spaced spikes, each as two triangles that share the line from base to tip.
// `width` is half the spike's angle at the base, in radians. The base stays open, so the caller
// has to paint a body over it.
void Spikes(Canvas24& c, double cx, double cy, int n, double base, double tip, double width, double turn,
            const Tone& tone) {
    for (int i = 0; i < n; ++i) {
        const double a = turn + i * 2 * kPi / n;
        const std::vector<Point> left = {{cx + base * std::cos(a - width), cy + base * std::sin(a - width)},
                                         {cx + tip * std::cos(a), cy + tip * std::sin(a)},
                                         {cx + base * std::cos(a), cy + base * std::sin(a)}};
        const std::vector<Point> right = {{cx + base * std::cos(a), cy + base * std::sin(a)},
                                          {cx + tip * std::cos(a), cy + tip * std::sin(a)},
                                          {cx + base * std::cos(a + width), cy + base * std::sin(a + width)}};
        // Same upper left light as in FacetStar. The fixed offsets keep a spike's two halves 0.35
        // apart whichever way it points, so the ridge stays visible.
        const double lit = 0.5 + 0.35 * std::cos(a + 2.2);
        Polygon(c, left, tone.At(lit + 0.15));
        Polygon(c, right, tone.At(lit - 0.2));
    }
}

// Both eyes come from one description mirrored by `side`. The pupils sit towards the middle, and
// the brows are lower at their inner ends, which makes the frown. `size` scales the shapes but not
// the brow's thickness of 1.5.
void AngryEyes(Canvas24& c, double cx, double cy, double spread, double size, Rgb white) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * spread;
        Ellipse(c, ex, cy, 2.3 * size, 2.7 * size, white);
        Ellipse(c, ex - side * 0.5 * size, cy + 0.6 * size, 1.2 * size, 1.6 * size, INK);
        ThickLine(c, ex - side * 3.0 * size, cy - 1.8 * size, ex + side * 1.8 * size, cy - 3.8 * size, 1.5, INK);
    }
}

// A soft puff: overlapping lit discs.
void Puff(Canvas24& c, const std::vector<std::array<double, 3>>& blobs, const Tone& tone) {
    for (const auto& b : blobs)
        ForEllipse(c, b[0], b[1], b[2], b[2], [&](int px, int py, double u, double v) {
            // Treats the disc as a hemisphere: w is the height at (u, v), and max keeps rounding
            // at the rim from giving a negative root. The weights act as a light from the upper
            // left and front; the middle gets 0.35 + 0.45 * 0.6 = 0.62.
            const double w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
            c.Put(px, py, tone.At(0.35 + 0.45 * (-0.5 * u - 0.6 * v + 0.6 * w)));
        });
}

}  // namespace

void PaintTarget(Canvas24& c, int x, int y, int frame) {
    const double cx = x + 16.0, cy = y + 16.5;
    // A dotted halo that turns between the frames.
    for (int i = 0; i < 12; ++i) {
        // The dots are 30 degrees apart and frame 1 turns them by 15, so they land midway between
        // those of frame 0. Every third dot is larger.
        const double a = i * kPi / 6 + frame * kPi / 12;
        Disc(c, cx + 14.0 * std::cos(a), cy + 14.0 * std::sin(a), i % 3 == 0 ? 1.1 : 0.8, Hex(0xFFF0A0));
    }
    const double outer = frame == 0 ? 11.5 : 12.3;
    // A turn of -pi / 2 makes the first point face up.
    FacetStar(c, cx, cy, 5, outer, outer * 0.46, -kPi / 2, kGold);
    // A little face.
    c.Put(x + 13, y + 16, INK);
    c.Put(x + 13, y + 17, INK);
    c.Put(x + 18, y + 16, INK);
    c.Put(x + 18, y + 17, INK);
    c.Put(x + 15, y + 19, Hex(0xB4541A));
    c.Put(x + 16, y + 19, Hex(0xB4541A));
    Outline(c, x, y, 32, 32);
    if (frame == 1) {
        // A glint on the upper right point.
        const int gx = x + 23, gy = y + 9;
        // Drawn after the outline, so the glint's five-pixel cross keeps its bare white edges.
        for (int k = -2; k <= 2; ++k) {
            c.Put(gx + k, gy, WHITE);
            c.Put(gx, gy + k, WHITE);
        }
    }
}

// A four-pointed star that grows from radius 5.2 to 6.4; at the larger size 1.6 pixels remain to
// the cell's edge for the outline.
void PaintTargetPointer(Canvas24& c, int x, int y, int frame) {
    const double r = frame == 0 ? 5.2 : 6.4;
    FacetStar(c, x + 8.0, y + 8.0, 4, r, r * 0.42, -kPi / 2, kGold);
    if (frame == 1) c.Put(x + 7, y + 7, WHITE);
    Outline(c, x, y, 16, 16);
}

void PaintSparkle(Canvas24& c, int x, int y) {
    const double cx = x + 16.0, cy = y + 16.0;
    for (int py = y; py < y + 32; ++py)
        for (int px = x; px < x + 32; ++px) {
            const double dx = std::fabs(px + 0.5 - cx), dy = std::fabs(py + 0.5 - cy);
            // Two crossed arms whose half width falls from 2.4 at the centre to 0 at 15 pixels
            // out. At dx = 7.5 it is 1.2, so a pixel with dy = 0.5 is painted and one with dy =
            // 1.5 is not.
            const double arm =
                std::max(std::max(0.0, 1.0 - dx / 15.0) * 2.4 - dy, std::max(0.0, 1.0 - dy / 15.0) * 2.4 - dx);
            // Shorter rays along the diagonals, gone where dx + dy reaches 13, that is 6.5 pixels
            // out on each axis.
            const double diag = std::max(0.0, 1.0 - (dx + dy) / 13.0) * 1.6 - std::fabs(dx - dy) * 0.8;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The distance test keeps a solid core of radius 3.2 whatever the arms and rays give.
            if (arm <= 0 && diag <= 0 && d > 3.2) continue;
            c.Put(px, py, d < 2.5 ? WHITE : d < 6.0 ? Hex(0xFFF8C8) : Hex(0xFFD84A));
        }
}

void PaintDebris(Canvas24& c, int x, int y) {
    const std::vector<Point> chip = {{x + 3.0, y + 6.0},   {x + 8.0, y + 2.5},  {x + 13.0, y + 5.0},
                                     {x + 12.5, y + 11.0}, {x + 6.0, y + 13.5}, {x + 2.5, y + 10.0}};
    // The whole chip is filled first. The three facets below meet at (8, 7.5) and do not cover it
    // fully, so this colour stays as a further face and no gaps show at the seams.
    Polygon(c, chip, Hex(0xB8642E));
    Polygon(c, {{x + 3.0, y + 6.0}, {x + 8.0, y + 2.5}, {x + 13.0, y + 5.0}, {x + 8.0, y + 7.5}}, Hex(0xF0A868));
    Polygon(c, {{x + 8.0, y + 7.5}, {x + 13.0, y + 5.0}, {x + 12.5, y + 11.0}}, Hex(0xD27E44));
    Polygon(c, {{x + 2.5, y + 10.0}, {x + 8.0, y + 7.5}, {x + 6.0, y + 13.5}}, Hex(0x7A3618));
    Outline(c, x, y, 16, 16);
}

void PaintDust(Canvas24& c, int x, int y, int frame) {
    // Grows and thins out over the eight frames.
    const Tone dust{Hex(0xA8987C), Hex(0xDCCDAC), Hex(0xFFF8E6)};
    const double g = 0.45 * frame;
    // The share of pixels kept: 64 of 64 thresholds in frame 0, 11 of 64 in frame 7.
    const double keep = 1.0 - frame / 8.5;
    const std::vector<std::array<double, 3>> blobs = {
        {x + 5.6, y + 9.0, 3.4 + g}, {x + 10.4, y + 9.2, 3.0 + g}, {x + 8.0, y + 6.2, 3.5 + g}};
    for (const auto& b : blobs)
        ForEllipse(c, b[0], b[1], std::min(b[2], 7.4), std::min(b[2], 7.4), [&](int px, int py, double u, double v) {
            // The threshold depends only on the pixel's place, so a hole in one blob is also a
            // hole in the blobs that overlap it, and the cloud thins evenly.
            if (Bayer8(px, py) >= static_cast<int>(keep * 64)) return;
            c.Put(px, py, dust.At(0.5 - 0.35 * v - 0.15 * u + frame * 0.04));
        });
}

void PaintStaticEnemy(Canvas24& c, int x, int y, int frame) {
    // A purple urchin whose spikes breathe in and out.
    const double cx = x + 16.0, cy = y + 16.0;
    // Gives 0, 1, 0, -1 over four frames, so the tips reach 13, 14.2, 13 and 11.8. With the turn
    // of 4.5 degrees a frame, the spikes are back in the same pose after eight frames, one spacing
    // of 36 degrees on.
    const double breath = std::sin(frame * kPi / 2);
    Spikes(c, cx, cy, 10, 7.5, 13.0 + 1.2 * breath, 0.3, frame * kPi / 40, kPurple);
    // The radius stays between 8.5 and 9.5, beyond the spikes' base at 7.5, so the body covers
    // their open ends. It shrinks a little as the spikes stretch.
    Sphere(c, cx, cy, 9.0 - 0.5 * breath, kPurple);
    AngryEyes(c, cx, cy - 0.5, 3.6, 1.0, Hex(0xFFF46A));
    ThickLine(c, cx - 2.5, cy + 4.5, cx + 2.5, cy + 4.5, 1.2, INK);
    Outline(c, x, y, 32, 32);
}

void PaintFlierHead(Canvas24& c, int x, int y, int frame) {
    // Seen from above, flying toward +x; the wings beat over the three frames.
    const double cx = x + 14.0, cy = y + 16.0;
    const Rgb wing = Hex(0xD2F0FF), vein = Hex(0x8EB4E0);
    const double spread[] = {1.0, 0.72, 0.45};
    // `frame` must be 0, 1 or 2. A smaller s draws the wings nearer to the body and narrower:
    // their centres lie 11.5, about 10 and about 8.5 from the axis.
    const double s = spread[frame];
    for (int side = -1; side <= 1; side += 2) {
        const double wx = cx - 5.0, wy = cy + side * (6.0 + 5.5 * s);
        ForEllipse(c, wx, wy, 6.5, 2.2 + 1.6 * s, [&](int px, int py, double u, double) {
            c.Put(px, py, std::fabs(u) < 0.12 || std::fabs(u - 0.5) < 0.1 ? vein : wing);
        });
    }
    // Outlined before the head exists, so the wings have a contour of their own where the head
    // later overlaps them. The second call at the end takes in the finished figure.
    Outline(c, x, y, 32, 32);
    // Mandibles.
    for (int side = -1; side <= 1; side += 2) {
        ThickLine(c, cx + 6.0, cy + side * 4.0, cx + 11.0, cy + side * 5.0, 2.4, kYellow);
        ThickLine(c, cx + 11.0, cy + side * 5.0, cx + 14.5, cy + side * 2.5, 2.0, kYellow);
    }
    ForEllipse(c, cx, cy, 9.5, 8.5, [&](int px, int py, double u, double v) {
        const double w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        c.Put(px, py, kMagenta.At(0.15 + 0.75 * std::max(0.0, -0.45 * u - 0.55 * v + 0.65 * w)));
    });
    // A yellow crest and two eyes looking ahead.
    Ellipse(c, cx - 4.0, cy, 3.0, 1.4, kYellow);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(c, cx + 3.0, cy + side * 4.2, 3.1, 2.8, WHITE);
        Ellipse(c, cx + 4.6, cy + side * 4.0, 1.5, 1.6, INK);
    }
    Outline(c, x, y, 32, 32);
}

void PaintFlierBody(Canvas24& c, int x, int y) {
    // One segment, 16 along the flight and 32 across.
    ForEllipse(c, x + 8.0, y + 16.0, 6.8, 11.5, [&](int px, int py, double u, double v) {
        const double w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        const bool band = std::fabs(px + 0.5 - (x + 8.0)) < 1.6;
        // The conditional yields a temporary Tone in both cases; binding it to a const reference
        // keeps it alive until the end of this lambda call.
        const Tone& tone = band ? Tone{Hex(0x7A5200), kYellow, Hex(0xFFF6C0)} : kMagenta;
        c.Put(px, py, tone.At(0.15 + 0.75 * std::max(0.0, -0.3 * u - 0.6 * v + 0.7 * w)));
    });
    Outline(c, x, y, 16, 32);
}

void PaintFlierTail(Canvas24& c, int x, int y) {
    // A stinger pointing back (-x).
    const std::vector<Point> sting = {
        {x + 14.5, y + 7.0}, {x + 14.5, y + 25.0}, {x + 7.0, y + 20.5}, {x + 1.0, y + 16.0}, {x + 7.0, y + 11.5}};
    for (int py = y; py < y + 32; ++py)
        for (int px = x; px < x + 16; ++px) {
            if (!InPolygon(sting, px + 0.5, py + 0.5)) continue;
            // Runs from -1 at the top edge to 1 at the bottom, as the sting is 18 pixels tall at
            // its widest. The six columns at the tip are darkened further.
            const double v = (py + 0.5 - (y + 16.0)) / 9.0;
            Rgb col = kMagenta.At(0.7 - 0.5 * v - (px - x < 6 ? 0.25 : 0.0));
            if (std::fabs(px + 0.5 - (x + 10.0)) < 1.2) col = kYellow;
            c.Put(px, py, col);
        }
    Outline(c, x, y, 16, 32);
}

void PaintFragment(Canvas24& c, int x, int y) {
    Polygon(c, {{x + 2.5, y + 5.0}, {x + 11.0, y + 2.5}, {x + 13.5, y + 9.0}, {x + 6.0, y + 13.5}}, kPurple.base);
    Polygon(c, {{x + 2.5, y + 5.0}, {x + 11.0, y + 2.5}, {x + 8.0, y + 7.5}}, kPurple.light);
    Polygon(c, {{x + 8.0, y + 7.5}, {x + 13.5, y + 9.0}, {x + 6.0, y + 13.5}}, kPurple.dark);
    Outline(c, x, y, 16, 16);
}

void PaintBomber(Canvas24& c, int x, int y, int frame) {
    // A squat mortar that stays upright; frame 1 breathes, frame 2 fires.
    const double squash = frame == 0 ? 0.0 : frame == 1 ? 0.8 : 1.6;
    // The centre drops by half the squash while the vertical radius below shrinks by the same
    // half, so the body's bottom stays at y + 29.5: 21 + 8.5 in frame 0, 21.8 + 7.7 in frame 2.
    const double cx = x + 16.0, by = y + 21.0 + squash * 0.5;
    if (frame == 2) {
        // Muzzle flash above the mouth.
        std::vector<Point> flash;
        // A jagged fan reaching about 82 degrees to either side of straight up. It is drawn first
        // so that the neck and muzzle cover its lower part.
        for (int i = 0; i < 14; ++i) {
            const double a = -kPi / 2 + (i - 6.5) * 0.22;
            const double r = i % 2 == 0 ? 8.5 : 4.0;
            flash.push_back({cx + r * std::cos(a) * 1.2, y + 9.5 + r * std::sin(a)});
        }
        Polygon(c, flash, Hex(0xFF9A2A));
        Ellipse(c, cx, y + 6.5, 3.5, 2.6, Hex(0xFFF2A0));
    }
    Ellipse(c, cx - 7.5, y + 29.5, 3.2, 2.0, kIron.base);
    Ellipse(c, cx + 7.5, y + 29.5, 3.2, 2.0, kIron.base);
    // Neck and muzzle.
    ForEllipse(c, cx, y + 12.0 + squash, 6.5, 5.0,
               [&](int px, int py, double u, double) { c.Put(px, py, kPot.At(0.55 - 0.4 * u)); });
    ForEllipse(c, cx, by, 11.5, 8.5 - squash * 0.5, [&](int px, int py, double u, double v) {
        const double w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        c.Put(px, py, kPot.At(0.15 + 0.8 * std::max(0.0, -0.45 * u - 0.5 * v + 0.7 * w)));
    });
    Ellipse(c, cx, y + 9.0 + squash, 6.8, 2.6, kPot.light);
    Ellipse(c, cx, y + 9.2 + squash, 4.6, 1.6, frame == 2 ? Hex(0xFFB040) : INK);
    // A band and two glowing eyes.
    for (int px = x + 5; px < x + 27; ++px) {
        const int py = static_cast<int>(by + 4.0);
        // Pixels still holding the key colour are skipped, which trims the straight band to the
        // body's curved sides.
        if (!IsKey(c, px, py)) c.Put(px, py, kPot.dark);
    }
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * 4.2, ey = by - 1.0;
        if (frame == 2)
            Disc(c, ex, ey, 2.3, kYellow);
        else
            Ellipse(c, ex, ey, 2.4, 1.5, kYellow);
        ThickLine(c, ex - side * 2.8, ey - 1.6, ex + side * 2.0, ey - 3.4, 1.4, INK);
    }
    Outline(c, x, y, 32, 32);
}

void PaintSmoke(Canvas24& c, int x, int y, int shape) {
    // Disc centres are relative to the cell and shifted to (x, y) below; `shape` must be 0, 1 or
    // 2. Later discs in a row overlap earlier ones.
    static const std::vector<std::array<double, 3>> shapes[3] = {
        {{9.5, 18.0, 6.5}, {19.0, 17.0, 7.5}, {14.0, 10.5, 6.5}, {21.5, 23.0, 4.5}},
        {{10.0, 12.0, 5.0}, {20.0, 11.0, 5.5}, {11.0, 21.0, 5.5}, {20.5, 21.0, 5.0}, {15.5, 16.0, 5.0}},
        {{12.0, 15.0, 8.5}, {20.5, 19.5, 7.0}, {10.0, 23.0, 4.5}},
    };
    std::vector<std::array<double, 3>> blobs;
    for (const auto& b : shapes[shape]) blobs.push_back({x + b[0], y + b[1], b[2]});
    Puff(c, blobs, kSmoke);
    Outline(c, x, y, 32, 32, Hex(0x4A4A5A));
}

void PaintBomb(Canvas24& c, int x, int y) {
    // It flies toward +y; the fuse burns at the back.
    const double cx = x + 16.0;
    ThickLine(c, cx, y + 8.0, cx + 1.5, y + 4.5, 1.6, Hex(0xC8A070));
    ThickLine(c, cx + 1.5, y + 4.5, cx + 3.5, y + 3.0, 1.6, Hex(0xC8A070));
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        ThickLine(c, cx + 4.5, y + 2.5, cx + 4.5 + 2.4 * std::cos(a), y + 2.5 + 2.4 * std::sin(a), 1.0,
                  k % 2 == 0 ? Hex(0xFFE060) : Hex(0xFF7A2A));
    }
    c.Put(x + 20, y + 2, WHITE);
    Sphere(c, cx, y + 19.0, 10.5, kIron);
    // The cap comes after the fuse and the ball because it hides the fuse's lower end at y + 8 and
    // the ball's top at y + 8.5.
    for (int px = x + 12; px < x + 20; ++px)
        for (int py = y + 7; py < y + 10; ++py) c.Put(px, py, py == y + 7 ? Hex(0xB8B4D0) : Hex(0x6A6688));
    Outline(c, x, y, 32, 32);
}

void PaintShooter(Canvas24& c, int x, int y, int frame) {
    // A turret whose barrel points down (+y) at the hero; its eye glows
    // brighter over the three frames.
    const double cx = x + 24.0, cy = y + 21.0;
    // Barrel.
    for (int py = y + 28; py < y + 46; ++py)
        for (int px = x + 20; px < x + 28; ++px) c.Put(px, py, kIron.At(0.75 - (px - x - 20) * 0.07));
    for (int py = y + 41; py < y + 46; ++py)
        for (int px = x + 18; px < x + 30; ++px)
            c.Put(px, py, kIron.At(py == y + 41 ? 0.8 : 0.5 - (px - x - 18) * 0.03));
    // Octagonal base.
    std::vector<Point> oct;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees gives the octagon flat sides at top and bottom. The lower side
        // lies about 17.1 below the centre, near y + 38, so the base covers the barrel's upper
        // part and the wider muzzle stays visible.
        const double a = kPi / 8 + i * kPi / 4;
        oct.push_back({cx + 18.5 * std::cos(a), cy + 18.5 * std::sin(a)});
    }
    for (int py = y; py < y + 42; ++py)
        for (int px = x; px < x + 48; ++px)
            if (InPolygon(oct, px + 0.5, py + 0.5)) {
                const double fx = (px + 0.5 - cx) / 18.5, fy = (py + 0.5 - cy) / 18.5;
                c.Put(px, py, kPot.At(0.55 - 0.3 * fx - 0.35 * fy));
            }
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 8 + i * kPi / 4;
        Disc(c, cx + 15.0 * std::cos(a), cy + 15.0 * std::sin(a), 1.3, kPot.light);
    }
    const Tone glow[3] = {{Hex(0x3A0612), Hex(0x9A1830), Hex(0xFF7A8A)},
                          {Hex(0x5A0A18), Hex(0xD02840), Hex(0xFFA8B0)},
                          {Hex(0x8A1020), Hex(0xFF4A5A), Hex(0xFFE0E4)}};
    // One pixel larger than the eye, which leaves a dark ring around it.
    Disc(c, cx, cy, 11.8, INK);
    Sphere(c, cx, cy, 10.8, glow[frame]);
    Ellipse(c, cx, cy + 3.0, 2.6, 3.6, INK);
    Outline(c, x, y, 48, 48);
}

void PaintShot(Canvas24& c, int x, int y, int frame) {
    // A plasma bolt flying toward -y; the tail flickers.
    const double cx = x + 8.0;
    // The tail is 12, 15, 18 or 21 long over four frames, while the sway steps through -1.2, 0 and
    // 1.2 over three, so the pair repeats only after twelve frames.
    const double tail = 12.0 + 3.0 * ((frame * 5) % 4);
    const double sway = (frame % 3 - 1) * 1.2;
    for (int py = y; py < y + 32; ++py)
        for (int px = x; px < x + 16; ++px) {
            const double fy = py + 0.5 - (y + 8.0);
            if (fy < 0) continue;
            // Half the tail's width, falling from 3.6 at the head's centre to 0 at the tip. The
            // sway grows with the distance, so the tail stays joined to the head and only its end
            // swings.
            const double w = 3.6 * (1.0 - fy / tail);
            if (w <= 0) continue;
            const double fx = px + 0.5 - (cx + sway * fy / tail);
            if (std::fabs(fx) > w) continue;
            c.Put(px, py, std::fabs(fx) < w * 0.4 ? Hex(0xFF9AEA) : Hex(0xC02AB0));
        }
    ForEllipse(c, cx, y + 8.0, 4.2, 5.2, [&](int px, int py, double u, double v) {
        const double d = u * u + v * v;
        c.Put(px, py, d < 0.3 ? WHITE : d < 0.65 ? Hex(0xFFC4F4) : Hex(0xE246CC));
    });
    if (frame % 2 == 1) {
        c.Put(x + 3, y + 14 + frame, Hex(0xFF9AEA));
        c.Put(x + 12, y + 18 - frame, Hex(0xFF9AEA));
    }
    Outline(c, x, y, 16, 32, Hex(0x3A0636));
}

}  // namespace art
