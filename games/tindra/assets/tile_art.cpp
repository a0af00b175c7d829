// The stage's pieces: the block, bouncy block and grate faces (62-texel
// squares on the cubes), the grate's frame, spikes, ladder, winds, jump pads,
// the no-hook mark, tufts and the floating island of the background.
#include <cmath>
#include <vector>

#include "art.h"
#include "sketch.h"

namespace art {

namespace {

// A small repeatable noise in 0..1 for stone speckles.
double Grain(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                 static_cast<unsigned>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 65535.0;
}

// A square face with a bevel: light on the top and left, shade on the bottom
// and right, `inset` pixels wide, around a body filled by `body`.
template <typename Body>
void BevelFace(Canvas24& c, int x, int y, int size, int inset, Rgb light, Rgb shade, Rgb edge, Body body) {
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const int fromLeft = px, fromTop = py, fromRight = size - 1 - px, fromBottom = size - 1 - py;
            const int nearest = std::min(std::min(fromLeft, fromTop), std::min(fromRight, fromBottom));
            Rgb col;
            if (nearest == 0) {
                col = edge;
            } else if (nearest < inset) {
                // Which side of the bevel: the one nearest.
                const bool lit =
                    (fromTop == nearest || fromLeft == nearest) && !(fromBottom == nearest) && !(fromRight == nearest);
                col = lit ? light : shade;
                if (nearest == 1) col = Mix(col, WHITE, lit ? 0.25 : 0.0);
            } else {
                col = body(px, py);
            }
            c.Put(x + px, y + py, col);
        }
}

}  // namespace

void PaintBlockFace(Canvas24& c, int x, int y) {
    // Warm sandstone with a carved panel and four rivets.
    const Rgb base = Hex(0xF0A860), dark = Hex(0xC06A34), light = Hex(0xFFDCA0);
    BevelFace(c, x, y, 62, 6, light, Hex(0xB05A2E), Hex(0x5A2414), [&](int px, int py) {
        const double g = Grain(px, py, 1);
        Rgb col = base;
        if (g > 0.86) col = Mix(base, light, 0.5);
        if (g < 0.1) col = Mix(base, dark, 0.45);
        // The carved panel: a groove square.
        const int d = std::max(std::abs(px - 30) - 1, std::abs(py - 30) - 1);
        if (d == 14) col = dark;
        if (d == 15 && (px < 30 || py < 30)) col = Mix(base, dark, 0.5);
        if (d == 13 && (px > 31 || py > 31)) col = Mix(base, light, 0.6);
        return col;
    });
    for (int k = 0; k < 4; ++k) {
        const double rx = x + (k % 2 == 0 ? 11.5 : 50.5), ry = y + (k < 2 ? 11.5 : 50.5);
        Disc(c, rx, ry, 2.6, Hex(0x7A3A1E));
        Disc(c, rx - 0.4, ry - 0.4, 1.8, Hex(0xFFE6B8));
    }
}

void PaintBouncyFace(Canvas24& c, int x, int y) {
    // A glossy pink jelly block with a spring coil on its face.
    const Rgb light = Hex(0xFFC4DC), shade = Hex(0xC8306E);
    BevelFace(c, x, y, 62, 5, light, shade, Hex(0x5A0C2E), [&](int px, int py) {
        const double t = static_cast<double>(py) / 61.0;
        Rgb col = Mix(Hex(0xFF8ABC), Hex(0xF0508E), t);
        // Soft diagonal shine.
        const int s = px + py;
        if (s > 18 && s < 26) col = Mix(col, WHITE, 0.35);
        return col;
    });
    // A spring seen from the front: stacked ovals.
    for (int k = 0; k < 4; ++k) {
        const double cy = y + 19.5 + k * 8.0;
        for (int px = 0; px < 62; ++px)
            for (int py = 0; py < 62; ++py) {
                const double u = (x + px + 0.5 - (x + 31.0)) / 14.0, v = (y + py + 0.5 - cy) / 4.2;
                const double d = u * u + v * v;
                if (d <= 1.0 && d >= 0.45) c.Put(x + px, y + py, v < 0 ? Hex(0xFFF0F6) : Hex(0xA02058));
            }
    }
}

void PaintGrateBars(Canvas24& c, int x, int y) {
    // A steel lattice: a rim around a grid of bars, the gaps see-through.
    const Rgb steel = Hex(0x9AA8C8), lit = Hex(0xE4EAFA), shade = Hex(0x56607E), edge = Hex(0x1E2238);
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            const bool rim = px < 5 || py < 5 || px > 56 || py > 56;
            const int gx = (px - 5) % 13, gy = (py - 5) % 13;
            const bool bar = rim || gx < 0 || gy < 0 || gx >= 9 || gy >= 9;
            if (!bar) continue;
            Rgb col = steel;
            if (rim) {
                if (px == 0 || py == 0 || px == 63 || py == 63 || px == 61 || py == 61)
                    col = edge;
                else if (px == 1 || py == 1)
                    col = lit;
                else if (px == 60 || py == 60)
                    col = shade;
            } else {
                // Bars: light on the upper and left sides of each.
                if (gx == 9 || gy == 9) col = lit;
                if (gx == 12 || gy == 12) col = shade;
            }
            c.Put(x + px, y + py, col);
        }
    // Rivets at the crossings.
    for (int gy = 0; gy < 4; ++gy)
        for (int gx = 0; gx < 4; ++gx) {
            const int cx = x + 5 + 9 + gx * 13 + 1, cy = y + 5 + 9 + gy * 13 + 1;
            if (cx > x + 58 || cy > y + 58) continue;
            c.Put(cx, cy, lit);
            c.Put(cx + 1, cy + 1, shade);
        }
}

void PaintGrateEdge(Canvas24& c, int x, int y, int side) {
    // A rounded steel rail along the side of the grate cluster; the rail lies
    // against the block (the right of a left edge, the bottom of a top edge in
    // the atlas, which is the block's side once drawn).
    const int length = 64;
    for (int a = 0; a < length; ++a)
        for (int b = 0; b < 16; ++b) {
            // b counts away from the block: 0 touches it.
            int px, py;
            if (side == 0)
                px = 15 - b, py = a;
            else if (side == 2)
                px = b, py = a;
            else if (side == 1)
                px = a, py = 15 - b;
            else
                px = a, py = b;
            if (b >= 9) continue;
            // Round ends so clusters read as framed shapes.
            const double across = (b - 4.0) / 4.5;
            Rgb col = Mix(Hex(0xB8C4E0), Hex(0x4A5472), (across + 1.0) * 0.5);
            if (b == 8) col = Hex(0x1E2238);
            if (b == 2) col = Hex(0xEEF2FF);
            if ((a + 4) % 16 == 0 && b >= 3 && b <= 5) col = Hex(0x2E3450);
            c.Put(x + px, y + py, col);
        }
}

void PaintSpikes(Canvas24& c, int x, int y) {
    Sketch s(63, 63);
    const Paint steel = MakePaint(Hex(0xC8D2E6), 0.4, 0.5);
    const Paint tip = MakePaint(Hex(0xFF5A5A), 0.35, 0.4);
    for (int k = 0; k < 4; ++k) {
        const float cx = 8.0f + k * 15.5f;
        s.Shape({{cx - 7.0, 60.0}, {cx, 14.0}, {cx + 7.0, 60.0}}, steel, 1.0f);
        s.Shape({{cx - 2.2, 29.0}, {cx, 14.0}, {cx + 2.2, 29.0}}, tip, 0.0f);
        s.Stroke(cx - 1.5f, 56.0f, cx - 0.6f, 32.0f, 1.2f, Hex(0xF4F8FF));
    }
    s.Limb(1.5f, 60.0f, 61.5f, 60.0f, 2.2f, 2.2f, MakePaint(Hex(0x5A6280)), 0.8f);
    s.Resolve(c, x, y);
}

void PaintLadder(Canvas24& c, int x, int y) {
    Sketch s(64, 64);
    const Paint wood = MakePaint(Hex(0xC98A4A), 0.38, 0.35);
    for (int k = 0; k < 4; ++k) {
        const float ry = 8.0f + k * 16.0f;
        s.Limb(13.0f, ry, 51.0f, ry, 2.2f, 2.2f, wood, 0.9f);
    }
    s.Limb(13.0f, -2.0f, 13.0f, 66.0f, 3.2f, 3.2f, wood, 0.9f);
    s.Limb(51.0f, -2.0f, 51.0f, 66.0f, 3.2f, 3.2f, wood, 0.9f);
    s.Resolve(c, x, y, false);
}

void PaintWind(Canvas24& c, int x, int y, int dx, int dy) {
    // Three gusts streaming towards (dx, dy), drawn for "up" and turned.
    Sketch s(32, 32);
    Sketch::Placement place;
    place.px = 16.0f;
    place.py = 16.0f;
    place.angle = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(-dy)));
    s.Place(place);
    const Paint gust = MakePaint(Hex(0xDFF6FF), 0.25, 0.0);
    const Paint head = MakePaint(Hex(0xFFFFFF), 0.2, 0.0);
    for (int k = -1; k <= 1; ++k) {
        const float gx = 16.0f + k * 8.0f;
        const float top = k == 0 ? 6.0f : 11.0f;
        s.Limb(gx, top + 4.0f, gx + 1.5f * (k == 0 ? 1 : -1), 28.0f, 1.4f, 0.6f, gust, 0.7f);
        s.Shape({{gx - 4.0, top + 6.0}, {gx, top}, {gx + 4.0, top + 6.0}}, head, 0.7f);
    }
    s.Resolve(c, x, y);
}

void PaintPad(Canvas24& c, int x, int y, int dx, int dy) {
    // A round bumper with a bold arrow.
    Sketch s(32, 32);
    s.Oval(16.0f, 16.0f, 13.5f, 13.5f, MakeGradient(Hex(0xFFD04A), Hex(0xFF7A1E), 2.5f, 29.5f, colour::kInk, 5), 1.0f);
    s.Oval(16.0f, 16.0f, 10.0f, 10.0f, MakeGradient(Hex(0xFFF6C8), Hex(0xFFC84A), 6.0f, 26.0f, Hex(0xD86A1E), 4), 0.9f);
    Sketch::Placement place;
    place.px = 16.0f;
    place.py = 16.0f;
    place.angle = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(-dy)));
    s.Place(place);
    const Paint arrow = MakePaint(Hex(0xE8305E), 0.3, 0.4);
    s.Shape({{16.0, 7.5}, {23.0, 15.5}, {19.0, 15.5}, {19.0, 24.0}, {13.0, 24.0}, {13.0, 15.5}, {9.0, 15.5}}, arrow,
            0.8f);
    s.Resolve(c, x, y);
}

void PaintNoHookCell(Canvas24& c, int x, int y) {
    // Dashes around the cell and a small crossed-out hook in its middle.
    for (int k = 0; k < 64; ++k) {
        if ((k / 4) % 2 != 0) continue;
        for (int t = 1; t <= 2; ++t) {
            c.Put(x + k, y + t, Hex(0xFF4A6A));
            c.Put(x + k, y + 63 - t, Hex(0xFF4A6A));
            c.Put(x + t, y + k, Hex(0xFF4A6A));
            c.Put(x + 63 - t, y + k, Hex(0xFF4A6A));
        }
    }
    Sketch s(64, 64);
    s.Oval(32.0f, 32.0f, 11.0f, 11.0f, MakePaint(Hex(0xFFE8EC), 0.1, 0.0), 1.5f);
    s.Limb(32.0f, 24.0f, 32.0f, 36.0f, 1.4f, 1.4f, MakePaint(Hex(0x6A7490)), 0.0f);
    s.Limb(32.0f, 36.0f, 27.0f, 33.0f, 1.4f, 1.4f, MakePaint(Hex(0x6A7490)), 0.0f);
    s.Limb(32.0f, 36.0f, 37.0f, 33.0f, 1.4f, 1.4f, MakePaint(Hex(0x6A7490)), 0.0f);
    s.Limb(24.5f, 24.5f, 39.5f, 39.5f, 1.8f, 1.8f, MakePaint(Hex(0xFF3A5A)), 0.0f);
    s.Resolve(c, x, y);
}

void PaintTuft(Canvas24& c, int x, int y) {
    // A low tuft of grass with two flowers, growing from the bottom row. It
    // is drawn in front of the heroine at twice its size, so it stays short
    // and sparse: her feet go into it, the rest of her shows above.
    Sketch s(56, 64);
    const Paint blade = MakePaint(Hex(0x6ADB62), 0.38, 0.35);
    const Paint bladeDark = MakePaint(Hex(0x3FA652), 0.38, 0.3);
    struct Blade {
        float root, lean, height;
        bool dark;
    };
    const Blade blades[] = {{8, -5, 9, true},   {12, -3, 14, false}, {17, -1, 11, true}, {21, 1, 17, false},
                            {26, -2, 12, true}, {30, 2, 19, false},  {34, 4, 13, true},  {38, 3, 16, false},
                            {43, 6, 11, true},  {47, 7, 8, false}};
    for (const Blade& b : blades) {
        const float top = 63.5f - b.height;
        const Paint& p = b.dark ? bladeDark : blade;
        s.Limb(b.root, 63.8f, b.root + b.lean * 0.4f, 63.5f - b.height * 0.5f, 1.6f, 1.0f, p, 0.6f);
        s.Limb(b.root + b.lean * 0.4f, 63.5f - b.height * 0.5f, b.root + b.lean, top, 1.0f, 0.35f, p, 0.6f);
    }
    auto flower = [&](float fx, float fy, Rgb petal) {
        s.Limb(fx, fy + 2.0f, fx - 0.5f, 63.5f, 0.6f, 0.7f, bladeDark, 0.5f);
        for (int k = 0; k < 5; ++k) {
            const float a = k * 1.2566f;
            s.Oval(fx + 2.0f * std::cos(a), fy + 2.0f * std::sin(a), 1.6f, 1.6f, MakePaint(petal, 0.3, 0.4), 0.5f);
        }
        s.Oval(fx, fy, 1.2f, 1.2f, MakePaint(Hex(0xFFF6D0)), 0.3f);
    };
    flower(16.0f, 44.0f, Hex(0xFF8AC0));
    flower(40.0f, 41.0f, Hex(0xFFE46A));
    s.Resolve(c, x, y);
}

void PaintDecoration(Canvas24& c, int x, int y) {
    // A floating island: grass on a rock that tapers to a point, two round
    // trees and a little waterfall.
    Sketch s(256, 95);
    const Paint rock = MakePaint(Hex(0xB0907A), 0.38, 0.3);
    const Paint rockDark = MakePaint(Hex(0x80604E), 0.38, 0.25);
    s.Shape({{20.0, 42.0},
             {236.0, 42.0},
             {206.0, 62.0},
             {168.0, 74.0},
             {140.0, 92.0},
             {120.0, 80.0},
             {82.0, 72.0},
             {46.0, 60.0}},
            rockDark, 1.0f);
    s.Shape({{24.0, 42.0}, {232.0, 42.0}, {198.0, 58.0}, {150.0, 66.0}, {96.0, 64.0}, {52.0, 56.0}}, rock, 0.0f);
    s.Limb(18.0f, 41.0f, 238.0f, 41.0f, 5.0f, 5.0f, MakePaint(Hex(0x6ED86A), 0.35, 0.35), 1.0f);
    // Trees.
    const Paint trunk = MakePaint(Hex(0x8A5A3A));
    const Paint crown = MakePaint(Hex(0x4EC25E), 0.38, 0.38);
    s.Limb(70.0f, 38.0f, 70.0f, 20.0f, 3.0f, 2.4f, trunk, 0.8f);
    s.Oval(70.0f, 16.0f, 15.0f, 12.0f, crown, 1.0f);
    s.Limb(184.0f, 38.0f, 184.0f, 26.0f, 2.6f, 2.0f, trunk, 0.8f);
    s.Oval(184.0f, 22.0f, 11.0f, 9.0f, crown, 1.0f);
    s.Oval(118.0f, 32.0f, 9.0f, 6.0f, MakePaint(Hex(0x6ED86A), 0.35, 0.35), 0.8f);
    // Water falling from the edge.
    s.Limb(214.0f, 48.0f, 214.0f, 92.0f, 3.2f, 1.2f, MakePaint(Hex(0xA8E2FF), 0.2, 0.5), 0.8f);
    s.Resolve(c, x, y);
}

}  // namespace art
