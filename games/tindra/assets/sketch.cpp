// The characters' vector painter: shapes filled and shaded at four samples
// per pixel, inked, and resolved into the atlas as pixel art.
#include "sketch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

namespace {

// Draws shapes into a grid of colour samples, sixteen to a pixel, and turns that grid into atlas
// pixels. A drawing call moves its points and sizes through the current placement, then hands a
// box and an inside test to Fill, which overwrites the samples the test accepts, so later shapes
// cover earlier ones. Round bodies take one of a few tones from Shade, by how an invented surface
// normal faces the light. Resolve reads the grid as it stands, so it belongs after the drawing.
constexpr int kSub = 4;  // samples per pixel along each axis
// Light from the upper left and a little in front.
constexpr double kLightX = -0.52, kLightY = -0.62, kLightZ = 0.59;

// lit is the dot product of a surface normal and the light vector, whose length is close to 1, so
// it runs from about -1 to 1. Hard thresholds keep each shape to a few flat tones, which gives
// Resolve clear majorities to choose from.
Rgb Shade(const Paint& p, double lit, double y) {
    if (p.gradient) {
        double t = (y - p.y0) / (p.y1 - p.y0);
        t = std::clamp(t, 0.0, 1.0);
        // Snaps t to bands: with 8 steps, t = 0.5 gives floor(4) / 7 = 0.571, and t = 1 gives 8 /
        // 7, which the min below cuts to 1. Dividing by steps - 1 lets the last band reach the
        // full bottom colour; the max guards the division when steps is 1.
        t = std::floor(t * p.steps) / std::max(1, p.steps - 1);
        const Rgb base = Mix(p.top, p.bottom, std::min(1.0, t));
        if (lit < 0.18) return Mix(base, Hex(0x281838), 0.28);
        if (lit > 0.9) return Mix(base, WHITE, 0.45);
        return base;
    }
    if (lit < 0.22) return p.dark;
    if (lit > 0.86) return p.light;
    return p.base;
}

}  // namespace

Paint MakePaint(Rgb base, double shade, double shine) {
    const Rgb dark = Mix(base, Hex(0x281838), shade);
    return Paint{dark, base, Mix(base, WHITE, shine), Mix(base, Hex(0x1A1028), 0.62)};
}

// The three flat tones are filled in but go unread while gradient is true. y0 and y1 must differ,
// since Shade divides by their difference.
Paint MakeGradient(Rgb top, Rgb bottom, float y0, float y1, Rgb ink, int steps) {
    Paint p{top, top, top, ink};
    p.gradient = true;
    p.top = top;
    p.bottom = bottom;
    p.y0 = y0;
    p.y1 = y1;
    p.steps = steps;
    return p;
}

Sketch::Sketch(int width, int height)
    : width_(width), height_(height), samples_(static_cast<std::size_t>(width * kSub * height * kSub)) {}

// The order matters: scale and turn about the pivot, then mirror, then shift, so that dx moves a
// mirrored figure the same way as a plain one. With y down a positive angle is clockwise: at 90
// degrees the offset (1, 0) becomes (0, 1), below the pivot.
Point Sketch::Apply(float x, float y) const {
    const double c = std::cos(place_.angle), s = std::sin(place_.angle);
    const double ox = (x - place_.px) * place_.scale, oy = (y - place_.py) * place_.scale;
    double rx = place_.px + ox * c - oy * s;
    const double ry = place_.py + ox * s + oy * c;
    if (place_.mirror) rx = 2.0 * place_.mirrorX - rx;
    return Point{rx + place_.dx, ry + place_.dy};
}

// Mirroring reverses the sense of rotation, so both angles are added first and negated together.
// Oval and Spot need this because only their centre goes through Apply.
float Sketch::Turned(float angle) const {
    const float a = angle + place_.angle;
    return place_.mirror ? -a : a;
}

// The box is in placed sketch pixels and is clipped to the grid, so shapes may hang over the
// border. It must enclose the whole shape, as samples beyond it are not tested, and inside must
// write the colour whenever it returns true.
template <typename Inside>
void Sketch::Fill(float x0, float y0, float x1, float y1, Inside inside) {
    const int sx0 = std::max(0, static_cast<int>(std::floor(x0 * kSub)));
    const int sy0 = std::max(0, static_cast<int>(std::floor(y0 * kSub)));
    const int sx1 = std::min(width_ * kSub - 1, static_cast<int>(std::ceil(x1 * kSub)));
    const int sy1 = std::min(height_ * kSub - 1, static_cast<int>(std::ceil(y1 * kSub)));
    for (int sy = sy0; sy <= sy1; ++sy)
        for (int sx = sx0; sx <= sx1; ++sx) {
            const double px = (sx + 0.5) / kSub, py = (sy + 0.5) / kSub;
            Rgb colour;
            if (inside(px, py, &colour)) {
                Sample& s = samples_[static_cast<std::size_t>(sy * width_ * kSub + sx)];
                s.colour = colour;
                s.set = true;
            }
        }
}

void Sketch::Oval(float cx, float cy, float rx, float ry, const Paint& paint, float ring, float tilt) {
    const Point c = Apply(cx, cy);
    rx *= place_.scale;
    ry *= place_.scale;
    ring *= RingScale();
    const double a = Turned(tilt);
    const double ca = std::cos(a), sa = std::sin(a);
    const float reach = std::max(rx, ry) + ring + 1.0f;
    // The ring first, then the shaded body over it.
    for (int pass = 0; pass < 2; ++pass) {
        const double ex = pass == 0 ? rx + ring : rx, ey = pass == 0 ? ry + ring : ry;
        if (pass == 0 && ring <= 0.0f) continue;
        Fill(static_cast<float>(c.x) - reach, static_cast<float>(c.y) - reach, static_cast<float>(c.x) + reach,
             static_cast<float>(c.y) + reach, [&](double px, double py, Rgb* out) {
                 const double dx = px - c.x, dy = py - c.y;
                 // Turns the offset by -a into the ellipse's own axes, where dividing by the radii
                 // reduces the test to a unit circle.
                 const double lx = dx * ca + dy * sa, ly = -dx * sa + dy * ca;
                 const double u = lx / ex, v = ly / ey;
                 const double d2 = u * u + v * v;
                 if (d2 > 1.0) return false;
                 if (pass == 0) {
                     *out = paint.ink;
                     return true;
                 }
                 // Normal in screen terms: the local offset turned back.
                 const double nx = u * ca - v * sa, ny = u * sa + v * ca;
                 // Treats the ellipse as a ball facing the viewer. At the centre nz is 1, so lit
                 // is 0.59 and the base tone is used; at the lower right rim the normal points
                 // away from the light, lit is negative and the dark tone follows.
                 const double nz = std::sqrt(std::max(0.0, 1.0 - d2));
                 *out = Shade(paint, nx * kLightX + ny * kLightY + nz * kLightZ, py);
                 return true;
             });
    }
}

void Sketch::Limb(float x0, float y0, float x1, float y1, float r0, float r1, const Paint& paint, float ring) {
    const Point a = Apply(x0, y0), b = Apply(x1, y1);
    r0 *= place_.scale;
    r1 *= place_.scale;
    ring *= RingScale();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const float reach = std::max(r0, r1) + ring + 1.0f;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && ring <= 0.0f) continue;
        const double grow = pass == 0 ? ring : 0.0;
        Fill(static_cast<float>(std::min(a.x, b.x)) - reach, static_cast<float>(std::min(a.y, b.y)) - reach,
             static_cast<float>(std::max(a.x, b.x)) + reach, static_cast<float>(std::max(a.y, b.y)) + reach,
             [&](double px, double py, Rgb* out) {
                 // Position of the nearest point on the axis, 0 at the first end and 1 at the
                 // second. Clamping it gives round caps, and equal end points give a disc of
                 // radius r0. With r0 = 2 and r1 = 4, the radius halfway is 3.
                 double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
                 t = std::clamp(t, 0.0, 1.0);
                 const double qx = a.x + t * dx, qy = a.y + t * dy;
                 const double ox = px - qx, oy = py - qy;
                 const double r = r0 + (r1 - r0) * t + grow;
                 const double d = std::sqrt(ox * ox + oy * oy);
                 if (d > r) return false;
                 if (pass == 0) {
                     *out = paint.ink;
                     return true;
                 }
                 const double u = r > 0 ? d / r : 0.0;
                 double nx = 0, ny = 0;
                 if (d > 1e-9) {
                     nx = ox / d * u;
                     ny = oy / d * u;
                 }
                 const double nz = std::sqrt(std::max(0.0, 1.0 - u * u));
                 *out = Shade(paint, nx * kLightX + ny * kLightY + nz * kLightZ, py);
                 return true;
             });
    }
}

void Sketch::Arc(float cx, float cy, float r, float width, float a0, float a1, const Paint& paint, float ring) {
    const Point c = Apply(cx, cy);
    r *= place_.scale;
    width *= place_.scale;
    ring *= RingScale();
    const double turn = Turned(0.0f);
    const double mirror = place_.mirror ? -1.0 : 1.0;
    const float reach = r + width + ring + 1.0f;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && ring <= 0.0f) continue;
        const double half = width * 0.5 + (pass == 0 ? ring : 0.0);
        // The ring must also stick out past the two ends, so its width becomes an angle: 0.8
        // pixels at radius 8 is 0.1 radians. The max limits that angle for tiny radii.
        const double grow = pass == 0 ? ring / std::max(1.0f, r) : 0.0;
        Fill(static_cast<float>(c.x) - reach, static_cast<float>(c.y) - reach, static_cast<float>(c.x) + reach,
             static_cast<float>(c.y) + reach, [&](double px, double py, Rgb* out) {
                 const double dx = px - c.x, dy = py - c.y;
                 const double d = std::sqrt(dx * dx + dy * dy);
                 if (std::abs(d - r) > half) return false;
                 // The angle in the shape's own frame.
                 double a = std::atan2(dy, dx * mirror) - turn;
                 while (a < a0 - grow) a += 6.283185307179586;
                 while (a > a0 - grow + 6.283185307179586) a -= 6.283185307179586;
                 // a now lies within one turn counted from a0 - grow, so a single upper limit is
                 // enough even across atan2's jump at pi. For an unplaced arc from 3 to 4, a raw
                 // angle of -2.78 has become 3.5 and is kept.
                 if (a > a1 + grow) return false;
                 if (pass == 0) {
                     *out = paint.ink;
                     return true;
                 }
                 // Runs from -1 at the inner rim to 1 at the outer one. The sign turns the normal
                 // towards the centre on the inner half, so the band is shaded like a bent tube.
                 const double u = (d - r) / (width * 0.5);
                 const double nx = dx / std::max(d, 1e-9) * u, ny = dy / std::max(d, 1e-9) * u;
                 const double nz = std::sqrt(std::max(0.0, 1.0 - u * u));
                 *out = Shade(paint, nx * kLightX + ny * kLightY + nz * kLightZ, py);
                 return true;
             });
    }
}

// One pass is enough: a sample inside the polygon is body, one outside but within ring of an edge
// is ink. The light is fixed at 0.5, between Shade's thresholds, so the body shows its base colour
// or gradient bands without shadow or highlight.
void Sketch::Shape(const std::vector<Point>& points, const Paint& paint, float ring) {
    if (points.size() < 3) return;
    ring *= RingScale();
    std::vector<Point> placed;
    placed.reserve(points.size());
    for (const Point& p : points) placed.push_back(Apply(static_cast<float>(p.x), static_cast<float>(p.y)));
    double minX = placed[0].x, maxX = minX, minY = placed[0].y, maxY = minY;
    for (const Point& p : placed) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    auto edgeDistance = [&](double px, double py) {
        double best = 1e9;
        for (std::size_t i = 0, j = placed.size() - 1; i < placed.size(); j = i++) {
            const double ax = placed[j].x, ay = placed[j].y, bx = placed[i].x, by = placed[i].y;
            const double ex = bx - ax, ey = by - ay;
            const double l2 = ex * ex + ey * ey;
            double t = l2 > 0 ? ((px - ax) * ex + (py - ay) * ey) / l2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double qx = ax + t * ex - px, qy = ay + t * ey - py;
            best = std::min(best, std::sqrt(qx * qx + qy * qy));
        }
        return best;
    };
    const double reach = ring + 1.0;
    Fill(static_cast<float>(minX - reach), static_cast<float>(minY - reach), static_cast<float>(maxX + reach),
         static_cast<float>(maxY + reach), [&](double px, double py, Rgb* out) {
             const bool in = InPolygon(placed, px, py);
             if (!in) {
                 if (ring <= 0.0f || edgeDistance(px, py) > ring) return false;
                 *out = paint.ink;
                 return true;
             }
             *out = Shade(paint, 0.5, py);
             return true;
         });
}

void Sketch::Spot(float cx, float cy, float rx, float ry, Rgb colour, float tilt) {
    const Point c = Apply(cx, cy);
    rx *= place_.scale;
    ry *= place_.scale;
    const double a = Turned(tilt);
    const double ca = std::cos(a), sa = std::sin(a);
    const float reach = std::max(rx, ry) + 1.0f;
    Fill(static_cast<float>(c.x) - reach, static_cast<float>(c.y) - reach, static_cast<float>(c.x) + reach,
         static_cast<float>(c.y) + reach, [&](double px, double py, Rgb* out) {
             const double dx = px - c.x, dy = py - c.y;
             const double lx = dx * ca + dy * sa, ly = -dx * sa + dy * ca;
             if ((lx / rx) * (lx / rx) + (ly / ry) * (ly / ry) > 1.0) return false;
             *out = colour;
             return true;
         });
}

// All four tones are equal, so the line has one colour whatever Shade decides. Limb applies the
// placement's scale, so width must not be scaled here.
void Sketch::Stroke(float x0, float y0, float x1, float y1, float width, Rgb colour) {
    const Paint flat{colour, colour, colour, colour};
    Limb(x0, y0, x1, y1, width * 0.5f, width * 0.5f, flat, 0.0f);
}

bool Sketch::Bounds(float* x0, float* y0, float* x1, float* y1) const {
    // The maxima start at -1, so a negative maxX after the scan means no sample was set, and the
    // outputs stay untouched. The far edges include the whole last sample: a single one at column
    // 5 gives 1.25 to 1.5.
    int minX = width_ * kSub, minY = height_ * kSub, maxX = -1, maxY = -1;
    for (int sy = 0; sy < height_ * kSub; ++sy)
        for (int sx = 0; sx < width_ * kSub; ++sx) {
            if (!samples_[static_cast<std::size_t>(sy * width_ * kSub + sx)].set) continue;
            minX = std::min(minX, sx);
            maxX = std::max(maxX, sx);
            minY = std::min(minY, sy);
            maxY = std::max(maxY, sy);
        }
    if (maxX < 0) return false;
    *x0 = static_cast<float>(minX) / kSub;
    *y0 = static_cast<float>(minY) / kSub;
    *x1 = static_cast<float>(maxX + 1) / kSub;
    *y1 = static_cast<float>(maxY + 1) / kSub;
    return true;
}

void Sketch::Resolve(Canvas24& canvas, int x, int y, bool edge) const {
    std::vector<Rgb> pixels(static_cast<std::size_t>(width_ * height_), KEY);
    for (int py = 0; py < height_; ++py)
        for (int px = 0; px < width_; ++px) {
            std::array<Rgb, kSub * kSub> seen{};
            std::array<int, kSub * kSub> counts{};
            int kinds = 0, covered = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Sample& s =
                        samples_[static_cast<std::size_t>((py * kSub + sy) * width_ * kSub + px * kSub + sx)];
                    if (!s.set) continue;
                    ++covered;
                    int k = 0;
                    while (k < kinds && !(seen[static_cast<std::size_t>(k)] == s.colour)) ++k;
                    if (k == kinds) seen[static_cast<std::size_t>(kinds++)] = s.colour;
                    ++counts[static_cast<std::size_t>(k)];
                }
            // Eight of the sixteen samples are enough to make a pixel; with seven it stays empty.
            if (covered * 2 < kSub * kSub) continue;
            int best = 0;
            // The strict comparison gives a tie to the colour met first, scanning row by row.
            for (int k = 1; k < kinds; ++k)
                if (counts[static_cast<std::size_t>(k)] > counts[static_cast<std::size_t>(best)]) best = k;
            Rgb c = seen[static_cast<std::size_t>(best)];
            // KEY marks an empty pixel in this buffer, so a drawn colour equal to it has its green
            // changed; otherwise the figure would get a hole there.
            if (c == KEY) c.g = 254;
            pixels[static_cast<std::size_t>(py * width_ + px)] = c;
        }
    // This pass needs the finished buffer. It looks for neighbours in pixels and not on the
    // canvas, so edge pixels never grow edges of their own. The edge stays within the sketch's
    // rectangle: a figure touching the border gets none on that side.
    for (int py = 0; py < height_; ++py)
        for (int px = 0; px < width_; ++px) {
            const Rgb c = pixels[static_cast<std::size_t>(py * width_ + px)];
            if (!(c == KEY)) {
                canvas.Put(x + px, y + py, c);
                continue;
            }
            if (!edge) continue;
            // The darkest of the four neighbours that belong to the figure.
            bool near = false;
            Rgb darkest = WHITE;
            int lightest = 1 << 30;
            const int nx[4] = {px - 1, px + 1, px, px};
            const int ny[4] = {py, py, py - 1, py + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_) continue;
                const Rgb n = pixels[static_cast<std::size_t>(ny[k] * width_ + nx[k])];
                if (n == KEY) continue;
                const int lum = n.r * 3 + n.g * 6 + n.b;
                if (lum < lightest) {
                    lightest = lum;
                    darkest = n;
                }
                near = true;
            }
            if (near) canvas.Put(x + px, y + py, Mix(darkest, Hex(0x180E24), 0.78));
        }
}

}  // namespace art
