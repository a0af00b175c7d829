// The sheet's palette, its sprite rectangles, and the painting helpers.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sheet.h"
#include "sprite_table.h"

namespace sheet {

// The art code indexes straight into these ramps, so BuildPalette has to run before anything is
// painted.
Colours g;

namespace {

using assetgen::Hex;
using assetgen::Mix;
using assetgen::Rgb;

// n shades: the first half from `dark` to `mid`, the rest on to `light`.
Ramp Ramp3(Canvas8& c, const std::string& name, int first, std::uint32_t dark, std::uint32_t mid, std::uint32_t light,
           int n) {
    const int half = n / 2;
    Ramp lo = c.AddRamp(name + "_lo", static_cast<std::uint8_t>(first), Hex(dark), Hex(mid), half);
    // The upper half starts one step past mid, so mid is not stored twice. With n = 8 each half
    // has 4 shades, and the upper one runs from a quarter of the way to light up to light itself.
    Ramp hi = c.AddRamp(name + "_hi", static_cast<std::uint8_t>(first + half),
                        Mix(Hex(mid), Hex(light), 1.0 / (n - half)), Hex(light), n - half);
    // Joined into one ramp, index 0 is the darkest shade and n - 1 the lightest, which RampAt and
    // the fixed picks such as r[7] count on.
    lo.insert(lo.end(), hi.begin(), hi.end());
    return lo;
}

}  // namespace

void BuildPalette(Canvas8& c) {
    // Every slot gets a colour first, so those no ramp claims are plain black.
    for (int i = 0; i < 256; ++i) c.SetColour(static_cast<std::uint8_t>(i), Hex(0x000000));
    c.SetColour(BLACK, Hex(0x000000), "black");
    // KEY marks an empty pixel: Outline, DitherEllipse and AllKey all test for it, so no figure
    // should be painted with it.
    c.SetColour(KEY, Hex(0xFF00FF), "key");
    c.SetColour(INK, Hex(0x160E1E), "ink");
    c.SetColour(WHITE, Hex(0xFFFFFF), "white");
    // The number after the name is the ramp's first slot, and the last argument its length. The
    // ramps sit end to end from 4 to 155, so lengthening one means moving all that follow: frog
    // starts at 28 with 10 shades, hence stone at 38. Red, yellow and blue need at least 8 shades,
    // because the creatures and rings read r[7].
    g.red = Ramp3(c, "red", 4, 0x420816, 0xE23A48, 0xFFD8DC, 8);
    g.yellow = Ramp3(c, "yellow", 12, 0x583000, 0xF6C41C, 0xFFFAD8, 8);
    g.blue = Ramp3(c, "blue", 20, 0x0A1450, 0x2E74EE, 0xD8ECFF, 8);
    g.frog = Ramp3(c, "frog", 28, 0x0C3014, 0x46B83C, 0xE6FFC8, 10);
    g.stone = Ramp3(c, "stone", 38, 0x141826, 0x5E6A88, 0xE4EAF6, 12);
    g.voids = c.AddRamp("void", 50, Hex(0x05060C), Hex(0x1C2236), 6);
    g.grass = Ramp3(c, "grass", 56, 0x173C16, 0x4E9834, 0xB4E070, 8);
    g.sand = Ramp3(c, "sand", 64, 0x5C3A1E, 0xCC9A5A, 0xFFEEC4, 8);
    g.ice = Ramp3(c, "ice", 72, 0x1A3462, 0x5EA6D6, 0xE8FAFF, 8);
    g.wood = Ramp3(c, "wood", 80, 0x341808, 0x985A2A, 0xEEC088, 8);
    g.dusk = Ramp3(c, "dusk", 88, 0x1E0E34, 0x6C4CA0, 0xE2D6FF, 8);
    g.gold = Ramp3(c, "gold", 96, 0x563000, 0xEEAE1E, 0xFFF8CC, 8);
    g.text = Ramp3(c, "text", 104, 0x3A8A2C, 0xB6F060, 0xFFFFFF, 8);
    g.pink = Ramp3(c, "pink", 112, 0x5A0A2C, 0xEE6AA0, 0xFFE4F0, 8);
    g.fire = Ramp3(c, "fire", 120, 0x7A1400, 0xFF8A10, 0xFFFFB8, 8);
    g.cyan = Ramp3(c, "cyan", 128, 0x004A5C, 0x2CD6F4, 0xE8FFFF, 8);
    g.cream = Ramp3(c, "cream", 136, 0x5E4C3C, 0xD8C8A8, 0xFFFFF2, 10);
    g.earth = c.AddRamp("earth", 146, Hex(0x0C0604), Hex(0x5A3A22), 6);
    g.shade = c.AddRamp("shade", 152, Hex(0x0A0810), Hex(0x383446), 4);
    // Comes last so that it is given the finished palette.
    assetgen::EnsureKeyUnique(c.Colours(), KEY);
}

// Built on the first call and never changed afterwards, so references handed out by Spr stay valid
// until the program ends.
const std::map<int, Box>& Sprites() {
    static const std::map<int, Box> boxes = [] {
        std::map<int, Box> m;
        ForEachSprite([&](int id, int x, int y, int w, int h, int hotX, int hotY) {
            // The table counts position and size in 8-pixel tiles, so a width of 4 becomes 32
            // pixels; the hot spot is taken over unscaled. If an id came twice, the later entry
            // would win.
            m[id] = Box{8 * x, 8 * y, 8 * w, 8 * h, hotX, hotY};
        });
        return m;
    }();
    return boxes;
}

// Callers build ids by adding offsets to a base, so a wrong offset ends in this exception and not
// in an empty box.
const Box& Spr(int id) {
    const auto it = Sprites().find(id);
    if (it == Sprites().end()) throw std::out_of_range("sprite " + std::to_string(id) + " is not in the table");
    return it->second;
}

// Repeatable noise: the same x, y and seed give the same value, so the art comes out alike on each
// run. The casts come before the multiplications because unsigned overflow wraps, while signed
// overflow is undefined.
std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Picks a shade for t from 0 (darkest) to 1 (lightest), dithering between neighbours. The ramp
// must not be empty.
std::uint8_t RampAt(const Ramp& r, double t, int x, int y) {
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(r.size() - 1);
    const int base = static_cast<int>(std::floor(t));
    const double frac = t - base;
    // With 8 shades, t = 0.5 lands on 3.5: base is 3 and frac * 64 is 32, so pixels with a Bayer
    // value up to 31 take shade 4 and the other half shade 3.
    const int i = std::min(static_cast<int>(r.size()) - 1, base + (frac * 64.0 > Bayer8(x, y) + 0.5 ? 1 : 0));
    return r[static_cast<std::size_t>(i)];
}

void ShadedEllipse(Canvas8& c, double cx, double cy, double rx, double ry, const Ramp& r, double lift) {
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    // Light from the upper left and a little from the front.
    const double lx = -0.5, ly = -0.62, lz = 0.6;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured from the pixel's centre and scaled by the radii, so the ellipse becomes a
            // unit circle and d > 1 is outside.
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            const double d = nx * nx + ny * ny;
            if (d > 1.0) continue;
            // Treats the shape as a ball: nz is how far the surface bulges toward the viewer, 1 in
            // the middle and 0 at the rim.
            const double nz = std::sqrt(1.0 - d);
            const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ln);
            // 0.12 is the light that reaches even the side turned away. In the middle diffuse is
            // about 0.6, so t is about 0.65. lift brightens or darkens the whole shape, and RampAt
            // clamps whatever goes past either end.
            const double t = 0.12 + 0.88 * diffuse + lift;
            c.Put(x, y, RampAt(r, t, x, y));
        }
}

void Outline(Canvas8& c, int x0, int y0, int w, int h, std::uint8_t ink, bool diagonals) {
    assetgen::paint::Outline(c, x0, y0, w, h, KEY, ink, diagonals);
}

void DitherEllipse(Canvas8& c, double cx, double cy, double rx, double ry, std::uint8_t ink, int level) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            const double d = nx * nx + ny * ny;
            if (d > 1.0) continue;
            // Denser in the middle, thinning toward the rim.
            const int threshold = static_cast<int>(level * (1.0 - 0.55 * d));
            // Only empty pixels are inked, so a shadow never covers a figure already there.
            if (Bayer8(x, y) < threshold && c.Get(x, y) == KEY) c.Put(x, y, ink);
        }
}

void Rows(Canvas8& c, int x, int y, const std::vector<std::string>& rows, const std::map<char, std::uint8_t>& legend,
          bool mirror) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            const char ch = row[static_cast<std::size_t>(i)];
            // Dots and blanks leave the canvas as it was, so a pattern can be laid over existing
            // art.
            if (ch == '.' || ch == ' ') continue;
            const auto it = legend.find(ch);
            if (it == legend.end()) throw std::invalid_argument(std::string("no colour for '") + ch + "'");
            // Mirroring uses each row's own length, so rows of unequal length would not flip about
            // a common axis.
            c.Put(x + (mirror ? n - 1 - i : i), y + static_cast<int>(r), it->second);
        }
    }
}

void CopyBox(Canvas8& c, int sx, int sy, int w, int h, int dx, int dy, bool mirror) {
    // Everything is read before anything is written, so source and target may overlap. KEY pixels
    // are copied too, so the target box is replaced, not overlaid.
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) copy[static_cast<std::size_t>(y * w + x)] = c.Get(sx + x, sy + y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.Put(dx + (mirror ? w - 1 - x : x), dy + y, copy[static_cast<std::size_t>(y * w + x)]);
}

// Stops at the first painted pixel. A box with no width or height counts as empty.
bool AllKey(const Canvas8& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (c.Get(x + i, y + j) != KEY) return false;
    return true;
}

}  // namespace sheet
