// The painting canvas of the sheet generator and its reduction to 8 bits.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "sheet.h"

namespace sheet {

// Paints in floating-point RGB on a canvas whose pixels are either on or off, then reduces it to
// an indexed image of 256 colours. rgb_ and on_ are parallel arrays indexed by y * w_ + x, and a
// pixel counts as painted only where on_ is set. Shapes, art and copies all end in Set, so the
// current clip rectangle bounds every one of them, while Opaque and Get read the whole canvas
// regardless of it. Reduce belongs at the end: it reads both arrays, gives four fixed colours the
// first indices and lets MedianCut choose the rest.
const Colour kNight = Hex(0x06050F);
const Colour kKey = Hex(0xFF00FF);
const Colour kInk = Hex(0x0C0918);
const Colour kWhite = Hex(0xFFFFFF);

Colour Hex(std::uint32_t rgb) {
    return Colour{static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
                  static_cast<double>(rgb & 0xFF)};
}

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour a, double k) {
    return Colour{std::clamp(a.r * k, 0.0, 255.0), std::clamp(a.g * k, 0.0, 255.0), std::clamp(a.b * k, 0.0, 255.0)};
}

// Needs at least one stop. A single stop returns early because size() - 2 would wrap around. With
// four stops, t = 0.5 scales to 1.5 and mixes stops 1 and 2 half and half; t = 1 scales to 3, and
// the min holds i at 2 so that stops[i + 1] still exists.
Colour Gradient(const std::vector<Colour>& stops, double t) {
    if (stops.size() == 1) return stops[0];
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    const std::size_t i = std::min(stops.size() - 2, static_cast<std::size_t>(t));
    return Mix(stops[i], stops[i + 1], t - static_cast<double>(i));
}

// Ordered-dither threshold that repeats every 8 pixels both ways. Entries 0 to 63 become 2 to 254
// in steps of 4, so against a level of 0 to 256 a level of 0 passes nowhere and 256 passes
// everywhere.
int Bayer8(int x, int y) {
    static const int m[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    return m[y & 7][x & 7] * 4 + 2;
}

int Bayer16(int x, int y) {
    // Each 8x8 entry split once more, in the same order as the 2x2 base.
    static const int k2[2][2] = {{0, 2}, {3, 1}};
    // Dividing by 4 drops the + 2 and gives back the table entry, so the result covers 0 to 255.
    // At (3, 1) Bayer8(1, 0) is 130, inner is 32, and the result is 32 * 4 + 1 = 129.
    const int inner = Bayer8(x / 2, y / 2) / 4;
    return inner * 4 + k2[y & 1][x & 1];
}

namespace {

unsigned Hash(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so the same x, y and seed give the same value on
    // every run.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Eases 0..1 with zero slope at both ends, so neighbouring noise cells meet without a visible
// crease.
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

// Value noise from 0 to 1 that repeats every `period` pixels: hashed values on a lattice of
// `cells` points per period, blended across x and then y. With period 64 and cells 4, x = 8 gives
// fx = 0.5 and x = 72 gives 4.5; column 4 wraps to 0, so both read the same values. Both period
// and cells must be positive.
double TileNoise(double x, double y, int period, int cells, unsigned seed) {
    const double s = static_cast<double>(cells) / period;
    const double fx = x * s, fy = y * s;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
    auto v = [&](int i, int j) {
        // The second modulo is for negative indices: with 4 cells, -1 % 4 is -1 in C++, and adding
        // 4 gives 3.
        const int a = ((i % cells) + cells) % cells, b = ((j % cells) + cells) % cells;
        return static_cast<double>(Hash(a, b, seed) & 0xFFFF) / 65535.0;
    };
    const double top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
    const double bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

Paint::Paint(int width, int height)
    : w_(width),
      h_(height),
      rgb_(static_cast<std::size_t>(width * height)),
      on_(static_cast<std::size_t>(width * height)) {
    // The vectors start zeroed, so the canvas is fully transparent, and the clip must cover it
    // before Set can paint anything.
    NoClip();
}

bool Paint::InClip(int x, int y) const { return x >= cx_ && y >= cy_ && x < cx_ + cw_ && y < cy_ + ch_; }

// The clip test doubles as the bounds check: Clip and NoClip keep the rectangle within the canvas,
// so a pixel that passes has a valid index.
void Paint::Set(int x, int y, Colour c) {
    if (!InClip(x, y)) return;
    const std::size_t i = static_cast<std::size_t>(y * w_ + x);
    rgb_[i] = c;
    on_[i] = 1;
}

// Only the on_ flag is cleared. The old colour stays in rgb_ and Get still returns it, so ask
// Opaque whether a pixel is painted.
void Paint::Erase(int x, int y) {
    if (InClip(x, y)) on_[static_cast<std::size_t>(y * w_ + x)] = 0;
}

bool Paint::Opaque(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && on_[static_cast<std::size_t>(y * w_ + x)];
}

Colour Paint::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kKey;
    return rgb_[static_cast<std::size_t>(y * w_ + x)];
}

// There is no partial transparency to store. Over a painted pixel c is mixed in by a; over an
// empty one c goes in at full strength, or not at all when a is below the threshold.
void Paint::Blend(int x, int y, Colour c, double a, double threshold) {
    if (!InClip(x, y)) return;
    if (Opaque(x, y))
        Set(x, y, Mix(Get(x, y), c, a));
    else if (a >= threshold)
        Set(x, y, c);
}

// Fills only empty pixels, so a glow drawn after a body never covers it. The strength becomes
// density: a = 0.5 gives 128, which beats 32 of the 64 Bayer8 thresholds, so half the pixels are
// set.
void Paint::Glow(int x, int y, Colour c, double a) {
    if (!InClip(x, y) || Opaque(x, y)) return;
    if (a * 256.0 > Bayer8(x, y)) Set(x, y, c);
}

// Replaces the previous rectangle; clips do not nest. Clip(-4, 0, 16, 16) moves the left edge to 0
// and leaves a width of 12, so the right edge stays at 12. A rectangle wholly off the canvas ends
// with a size of zero or less, and InClip then rejects every pixel.
void Paint::Clip(int x, int y, int w, int h) {
    cx_ = std::max(0, x);
    cy_ = std::max(0, y);
    cw_ = std::min(w_, x + w) - cx_;
    ch_ = std::min(h_, y + h) - cy_;
}

void Paint::NoClip() {
    cx_ = cy_ = 0;
    cw_ = w_;
    ch_ = h_;
}

// Tests 16 sample points per pixel and paints it whole when at least nine are inside, so edges are
// hard and exact half coverage stays empty. `inside` receives sample positions; `colour` is called
// once per painted pixel, at its centre.
void Paint::Shape(int x0, int y0, int w, int h, const std::function<bool(double, double)>& inside,
                  const std::function<Colour(double, double)>& colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (!InClip(x, y)) continue;
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0);
            if (hits > 8) Set(x, y, colour(x + 0.5, y + 0.5));
        }
}

// The box passed to Shape is deliberately loose: the casts cut off fractions, and the extra pixels
// make up for that on both sides. Shape's sampling decides the real edge.
void Paint::Disc(double cx, double cy, double r, Colour c) {
    Shape(
        static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(2 * r) + 3,
        static_cast<int>(2 * r) + 3, [&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; },
        [&](double, double) { return c; });
}

void Paint::Ellipse(double cx, double cy, double rx, double ry, Colour c) {
    Shape(
        static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1, static_cast<int>(2 * rx) + 3,
        static_cast<int>(2 * ry) + 3,
        [&](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        },
        [&](double, double) { return c; });
}

void Paint::Stroke(double x0, double y0, double x1, double y1, double width, Colour c) {
    const double r = width / 2.0;
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    const int left = static_cast<int>(std::min(x0, x1) - r) - 1, top = static_cast<int>(std::min(y0, y1) - r) - 1;
    const int w = static_cast<int>(std::fabs(dx) + 2 * r) + 3, h = static_cast<int>(std::fabs(dy) + 2 * r) + 3;
    Shape(
        left, top, w, h,
        [&](double x, double y) {
            // Projects the point onto the segment and clamps to its ends, which gives round caps.
            // From (0, 0) to (10, 0), the point (13, 4) has t = 1.3, clamped to 1, and lies
            // hypot(3, 4) = 5 away. A zero-length stroke keeps t = 0 and becomes a disc, avoiding
            // a division by zero.
            double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= r;
        },
        [&](double, double) { return c; });
}

void Paint::Rect(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Paint::Ball(double cx, double cy, double rx, double ry, Colour dark, Colour base, Colour light) {
    Shape(
        static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1, static_cast<int>(2 * rx) + 3,
        static_cast<int>(2 * ry) + 3,
        [&](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        },
        [&](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            // Height of the sphere's surface towards the viewer; the max keeps rounding at the rim
            // from putting a negative number under the root.
            const double z = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
            const double lit = std::clamp(-0.55 * u - 0.65 * v + 0.55 * z, -1.0, 1.0);
            // Light comes from the upper left and the front. Both ramps reach `base` at lit = 0.2,
            // so they join without a step. At the centre lit is 0.55, which is 0.35 / 0.8, or
            // about 44 percent of the way from base to light.
            return lit < 0.2 ? Mix(dark, base, (lit + 1.0) / 1.2) : Mix(base, light, (lit - 0.2) / 0.8);
        });
}

// Inks the empty pixels that touch a painted one: four neighbours count without `corners`, eight
// with it. Neighbours outside the rectangle are ignored, so art in the next cell cannot cause ink
// here.
void Paint::Outline(int x, int y, int w, int h, Colour ink, bool corners) {
    std::vector<std::pair<int, int>> marks;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (Opaque(i, j)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    if (!corners && dx != 0 && dy != 0) continue;
                    const int nx = i + dx, ny = j + dy;
                    if (nx < x || ny < y || nx >= x + w || ny >= y + h) continue;
                    near = Opaque(nx, ny);
                }
            if (near) marks.emplace_back(i, j);
        }
    // Ink goes down only after the scan. Set during the scan, it would count as painted and the
    // outline would keep growing.
    for (const auto& [i, j] : marks) Set(i, j, ink);
}

// Dots and blanks leave the canvas as it was. Any other character must be in the legend, even
// where the clip would hide it; otherwise this throws, with the earlier pixels already painted.
void Paint::Art(int x, int y, const std::vector<std::string>& rows,
                const std::vector<std::pair<char, Colour>>& legend) {
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; i < rows[j].size(); ++i) {
            const char ch = rows[j][i];
            if (ch == '.' || ch == ' ') continue;
            const auto it = std::find_if(legend.begin(), legend.end(), [&](const auto& e) { return e.first == ch; });
            if (it == legend.end()) throw std::invalid_argument(std::string("no colour for '") + ch + "'");
            Set(x + static_cast<int>(i), y + static_cast<int>(j), it->second);
        }
}

// The source is buffered first, so source and target may overlap. Empty source pixels leave the
// target alone, and only the target is clipped.
void Paint::Copy(int sx, int sy, int w, int h, int dx, int dy, bool mirror) {
    std::vector<std::pair<bool, Colour>> buf;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) buf.emplace_back(Opaque(sx + i, sy + j), Get(sx + i, sy + j));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const auto& [on, c] = buf[static_cast<std::size_t>(j * w + (mirror ? w - 1 - i : i))];
            if (on) Set(dx + i, dy + j, c);
        }
}

// Walks the target and looks up the source pixel for each, so rotation leaves no holes. The angle
// is in radians, and positive turns clockwise on screen: with a 16 x 16 block and a quarter turn,
// target (15, 0) reads source (0, 0).
void Paint::CopyRotated(int sx, int sy, int w, int h, int dx, int dy, double angle) {
    std::vector<std::pair<bool, Colour>> buf;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) buf.emplace_back(Opaque(sx + i, sy + j), Get(sx + i, sy + j));
    const double c = std::cos(angle), s = std::sin(angle), mx = w / 2.0, my = h / 2.0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const double u = i + 0.5 - mx, v = j + 0.5 - my;
            // floor and not a bare cast, which would turn -0.4 into 0 and let a point outside the
            // block pass the range test below.
            const int si = static_cast<int>(std::floor(c * u + s * v + mx));
            const int sj = static_cast<int>(std::floor(-s * u + c * v + my));
            if (si < 0 || sj < 0 || si >= w || sj >= h) continue;
            const auto& [on, col] = buf[static_cast<std::size_t>(sj * w + si)];
            if (on) Set(dx + i, dy + j, col);
        }
}

namespace {

struct Box {
    std::vector<std::array<int, 4>> items;  // r, g, b, count
    int Spread(int k) const {
        int lo = 255, hi = 0;
        for (const auto& c : items) {
            lo = std::min(lo, c[static_cast<std::size_t>(k)]);
            hi = std::max(hi, c[static_cast<std::size_t>(k)]);
        }
        return hi - lo;
    }
    long Weight() const {
        long n = 0;
        for (const auto& c : items) n += c[3];
        return n;
    }
};

// Median cut over the painted colours: splits the box with the widest
// channel (weighted by its pixel count) until there are n boxes.
std::vector<assetgen::Rgb> MedianCut(const std::map<std::array<int, 3>, int>& counts, std::size_t n) {
    std::vector<Box> boxes(1);
    for (const auto& [c, k] : counts) boxes[0].items.push_back({c[0], c[1], c[2], k});
    while (boxes.size() < n) {
        std::size_t best = boxes.size();
        double bestScore = 0;
        int bestChannel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].items.size() < 2) continue;
            for (int k = 0; k < 3; ++k) {
                // The square root tempers the pixel count: a spread of 100 over 400 pixels scores
                // 2000 and beats a spread of 200 over 64 pixels, which scores 1600.
                const double score = boxes[i].Spread(k) * std::sqrt(static_cast<double>(boxes[i].Weight()));
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestChannel = k;
                }
            }
        }
        // Two distinct colours always differ in some channel and score above 0, so no candidate
        // means every box is down to one colour. The palette is then shorter than n and keeps
        // those colours exactly.
        if (best == boxes.size()) break;
        auto& items = boxes[best].items;
        std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
            return a[static_cast<std::size_t>(bestChannel)] < b[static_cast<std::size_t>(bestChannel)];
        });
        const long half = boxes[best].Weight() / 2;
        long acc = 0;
        std::size_t cut = 1;
        // Stops at half the pixels, but leaves at least one colour on each side. Sorted counts 1,
        // 1, 10 have a half of 6, never reached before the last item, so the cut falls at 2.
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            acc += items[i][3];
            cut = i + 1;
            if (acc >= half) break;
        }
        // `items` refers into `boxes`, so it must be finished with before push_back, which may
        // move the boxes.
        Box other;
        other.items.assign(items.begin() + static_cast<long>(cut), items.end());
        items.resize(cut);
        boxes.push_back(std::move(other));
    }
    std::vector<assetgen::Rgb> out;
    for (const Box& b : boxes) {
        double r = 0, g = 0, bl = 0, n2 = 0;
        for (const auto& c : b.items) {
            r += c[0] * static_cast<double>(c[3]);
            g += c[1] * static_cast<double>(c[3]);
            bl += c[2] * static_cast<double>(c[3]);
            n2 += c[3];
        }
        out.push_back(assetgen::Rgb{static_cast<std::uint8_t>(std::lround(r / n2)),
                                    static_cast<std::uint8_t>(std::lround(g / n2)),
                                    static_cast<std::uint8_t>(std::lround(bl / n2))});
    }
    return out;
}

// Rounds to whole 8-bit channels, so blends that differ only in fractions count as one colour.
std::array<int, 3> Key(Colour c) {
    return {static_cast<int>(std::lround(std::clamp(c.r, 0.0, 255.0))),
            static_cast<int>(std::lround(std::clamp(c.g, 0.0, 255.0))),
            static_cast<int>(std::lround(std::clamp(c.b, 0.0, 255.0)))};
}

assetgen::Rgb ToRgb(Colour c) {
    const auto k = Key(c);
    return assetgen::Rgb{static_cast<std::uint8_t>(k[0]), static_cast<std::uint8_t>(k[1]),
                         static_cast<std::uint8_t>(k[2])};
}

}  // namespace

// Index 0 is kNight, 1 kKey, 2 kInk and 3 kWhite; the chosen colours start at 4 and unused entries
// repeat kNight. Pixels already in a fixed colour are left out of the counts, so they take no
// share of the other 252 places.
assetgen::Canvas8 Paint::Reduce() const {
    const Colour fixed[4] = {kNight, kKey, kInk, kWhite};
    std::map<std::array<int, 3>, int> counts;
    for (std::size_t i = 0; i < rgb_.size(); ++i) {
        if (!on_[i]) continue;
        const auto k = Key(rgb_[i]);
        bool isFixed = false;
        for (const Colour& f : fixed) isFixed = isFixed || Key(f) == k;
        if (!isFixed) ++counts[k];
    }
    const std::vector<assetgen::Rgb> chosen = MedianCut(counts, 256 - 4);

    assetgen::Canvas8 out(w_, h_, 1);
    for (int i = 0; i < 4; ++i) out.SetColour(static_cast<std::uint8_t>(i), ToRgb(fixed[i]));
    for (std::size_t i = 0; i < chosen.size(); ++i) out.SetColour(static_cast<std::uint8_t>(4 + i), chosen[i]);
    for (std::size_t i = 4 + chosen.size(); i < 256; ++i) out.SetColour(static_cast<std::uint8_t>(i), ToRgb(kNight));
    assetgen::EnsureKeyUnique(out.Colours(), 1);

    // Remembers the index for each rounded colour, so the palette search runs once per distinct
    // colour and not once per pixel.
    std::map<std::array<int, 3>, std::uint8_t> cache;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w_ + x);
            if (!on_[i]) {
                out.Put(x, y, 1);
                continue;
            }
            const auto k = Key(rgb_[i]);
            auto it = cache.find(k);
            if (it == cache.end()) {
                std::uint8_t idx = 0;
                bool found = false;
                // Index 1 marks unpainted pixels, so a painted pixel that happens to equal kKey is
                // not matched here and goes to NearestColour.
                for (int f = 0; f < 4 && !found; ++f)
                    if (Key(fixed[f]) == k && f != 1) {
                        idx = static_cast<std::uint8_t>(f);
                        found = true;
                    }
                if (!found)
                    idx = assetgen::NearestColour(out.Colours(), ToRgb(rgb_[i]), 4, static_cast<int>(chosen.size()));
                it = cache.emplace(k, idx).first;
            }
            out.Put(x, y, it->second);
        }
    // Comes after the loop so that the corner pixel holds index 1 whatever was painted there.
    out.Put(0, 0, 1);
    return out;
}

}  // namespace sheet
