// The painting helpers for the 3D programs' atlases: tones, shapes by pixel
// centres, outlines and lit spheres.
#include "assetgen/paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen::paint {

// Paints shaded and flat shapes, outlines, shadows and bitmap text straight into pixel canvases,
// treating the colour KEY as empty background. Shapes test each pixel at its centre, x + 0.5 and y
// + 0.5, so fractional centres and radii work; ForEllipse hands its hits to callbacks that Ellipse
// and Sphere supply. Outline, Rim and DropShadow run after the art is drawn, since they tell art
// from background by KEY. They gather pixels first and write them in a second pass, so a result
// never feeds back into the test. Tone::At turns a brightness into a colour through Mix.
Rgb Tone::At(double t) const {
    // Brightness outside 0..1 is pinned to the end tones, so callers may add up lighting terms
    // freely.
    t = std::clamp(t, 0.0, 1.0);
    // Two straight blends that meet at base: t = 0.25 is halfway from dark to base, 0.5 is base
    // itself, 0.75 is halfway from base to light.
    return t < 0.5 ? Mix(dark, base, t * 2.0) : Mix(base, light, (t - 0.5) * 2.0);
}

bool IsKey(const Canvas24& c, int x, int y) { return c.Get(x, y) == KEY; }

// Calls f for each canvas pixel whose centre lies in the ellipse, with (u, v) as its offset in
// radii, so u * u + v * v stays at or below 1. Sphere relies on that to rebuild a surface normal.
void ForEllipse(const Canvas24& c, double cx, double cy, double rx, double ry,
                const std::function<void(int, int, double, double)>& f) {
    // A zero radius would divide by zero below, so such an ellipse draws nothing.
    if (rx <= 0 || ry <= 0) return;
    // The box is one pixel wider than the ellipse and then cut to the canvas, so f never gets a
    // coordinate outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx - 1)));
    const int x1 = std::min(c.Width() - 1, static_cast<int>(std::ceil(cx + rx + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry - 1)));
    const int y1 = std::min(c.Height() - 1, static_cast<int>(std::ceil(cy + ry + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            // With centre (4, 4) and both radii 2, pixel (2, 3) gives u = -0.75, v = -0.25 and a
            // sum of 0.625, so it is in; corner (2, 2) gives 1.125 and is out.
            if (u * u + v * v <= 1.0) f(x, y, u, v);
        }
}

void Ellipse(Canvas24& c, double cx, double cy, double rx, double ry, Rgb colour) {
    ForEllipse(c, cx, cy, rx, ry, [&](int x, int y, double, double) { c.Put(x, y, colour); });
}

void Disc(Canvas24& c, double cx, double cy, double r, Rgb colour) { Ellipse(c, cx, cy, r, r, colour); }

// Even-odd rule: counts the edges that a ray going right from (x, y) crosses, and an odd count
// means inside. Where a self-crossing outline overlaps itself twice, the area is therefore a hole.
bool InPolygon(const std::vector<Point>& points, double x, double y) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline without repeating
    // the first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // The y test is half-open, so a vertex shared by two edges is not counted twice on the way
        // through. It also rejects level edges before the division, where b.y - a.y would be zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

void Polygon(Canvas24& c, const std::vector<Point>& points, Rgb colour) {
    // Fewer than three points enclose no area, and the line below needs points[0] to exist.
    if (points.size() < 3) return;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The box follows the points alone and is not cut to the canvas, so Put may be handed
    // coordinates beyond it.
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x)
            if (InPolygon(points, x + 0.5, y + 0.5)) c.Put(x, y, colour);
}

// Paints pixels whose centre is within width / 2 of the segment, which gives the line round ends.
void ThickLine(Canvas24& c, double x0, double y0, double x1, double y1, double width, Rgb colour) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    const double half = width * 0.5;
    // The box grows by half the width plus one pixel so that the round ends fit inside it.
    const int xa = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    const int xb = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    const int ya = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    const int yb = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // t is where the pixel projects onto the segment, 0 at the start and 1 at the end. A
            // segment of zero length keeps t at 0 and comes out as a disc.
            double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0.0;
            // Without the clamp the distance would be measured to the endless line, and the ends
            // would not close at the two points.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= half * half) c.Put(x, y, colour);
        }
}

void Sphere(Canvas24& c, double cx, double cy, double r, const Tone& tone, bool glint) {
    // Light from the upper left and in front.
    const double lx = -0.48, ly = -0.62, lz = 0.62;
    ForEllipse(c, cx, cy, r, r, [&](int x, int y, double u, double v) {
        // (u, v, w) is the unit normal of the sphere facing the viewer. The max guards the root
        // against a slightly negative value from rounding at the edge.
        const double w = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
        const double diffuse = std::max(0.0, u * lx + v * ly + w * lz);
        // A faint second light from the lower right; 1 - w is zero at the centre and one at the
        // silhouette, so it shows only towards the edge.
        const double rim = std::max(0.0, 0.55 * (u * 0.6 + v * 0.8)) * (1.0 - w);
        // At the centre diffuse is 0.62 and rim 0, so t is about 0.60, a little above base. At u =
        // 0.6, v = 0.8 diffuse is 0 and rim 0.55, so t is 0.395 instead of the bare 0.12.
        double t = 0.12 + 0.78 * diffuse + rim * 0.5;
        Rgb col = tone.At(t);
        if (glint) {
            // Reflection of the light: half vector between light and eye.
            const double hx = lx, hy = ly, hz = lz + 1.0;
            const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            // The high power keeps the glint small. It peaks where the normal meets the half
            // vector, near u = -0.27, v = -0.34.
            const double spec = std::pow(std::max(0.0, (u * hx + v * hy + w * hz) / hl), 40.0);
            // The factor 1.2 makes the core of the glint pure white wherever spec is above about
            // 0.83; min stops the blend there.
            col = Mix(col, WHITE, std::min(1.0, spec * 1.2));
        }
        c.Put(x, y, col);
    });
}

namespace {

// Both canvases' outline: every key pixel found first, then inked, so that
// new ink never counts as a neighbour.
template <typename Canvas, typename Colour>
void OutlineOnKey(Canvas& c, int x0, int y0, int w, int h, Colour key, Colour ink, bool corners) {
    std::vector<std::pair<int, int>> marks;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (c.Get(x, y) != key) continue;
            bool near = false;
            for (int oy = -1; oy <= 1 && !near; ++oy)
                for (int ox = -1; ox <= 1 && !near; ++ox) {
                    // Skips the pixel itself and, without corners, the four diagonals, which
                    // leaves a thinner outline with stepped corners.
                    if ((ox == 0 && oy == 0) || (!corners && ox != 0 && oy != 0)) continue;
                    const int nx = x + ox, ny = y + oy;
                    // Neighbours outside the rectangle are ignored, so art in an adjoining atlas
                    // cell does not cause ink in this one.
                    if (nx < x0 || ny < y0 || nx >= x0 + w || ny >= y0 + h) continue;
                    const Colour v = c.Get(nx, ny);
                    // Ink already on the canvas does not count as art, so outlining again with the
                    // same ink does not thicken the line.
                    if (v != key && v != ink) near = true;
                }
            if (near) marks.emplace_back(x, y);
        }
    for (auto [x, y] : marks) c.Put(x, y, ink);
}

}  // namespace

void Outline(Canvas24& c, int x0, int y0, int w, int h, Rgb ink, bool corners) {
    OutlineOnKey(c, x0, y0, w, h, KEY, ink, corners);
}

void Outline(Canvas8& c, int x0, int y0, int w, int h, std::uint8_t key, std::uint8_t ink, bool corners) {
    OutlineOnKey(c, x0, y0, w, h, key, ink, corners);
}

// Tints the outermost pixels of the art itself, whereas Outline inks the background around it.
void Rim(Canvas24& c, int x0, int y0, int w, int h, Rgb ink, double amount) {
    std::vector<std::pair<int, int>> marks;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (IsKey(c, x, y)) continue;
            // Pixels on the rectangle's border count as edge whatever lies beyond. Those tests
            // come first, so the neighbour reads stay inside the rectangle.
            const bool edge = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1 || IsKey(c, x - 1, y) ||
                              IsKey(c, x + 1, y) || IsKey(c, x, y - 1) || IsKey(c, x, y + 1);
            if (edge) marks.emplace_back(x, y);
        }
    for (auto [x, y] : marks) c.Put(x, y, Mix(c.Get(x, y), ink, amount));
}

// Fills background pixels that have art at (x - dx, y - dy), which is the art's shape moved by
// (dx, dy) and kept behind it.
void DropShadow(Canvas24& c, int x0, int y0, int w, int h, int dx, int dy, Rgb shadow) {
    std::vector<std::pair<int, int>> marks;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (!IsKey(c, x, y)) continue;
            const int sx = x - dx, sy = y - dy;
            if (sx < x0 || sy < y0 || sx >= x0 + w || sy >= y0 + h) continue;
            if (!IsKey(c, sx, sy)) marks.emplace_back(x, y);
        }
    // Written only now, because a shadow pixel is no longer KEY and would cast a shadow of its
    // own, smearing along the offset.
    for (auto [x, y] : marks) c.Put(x, y, shadow);
}

void Recolour(Canvas24& c, int x0, int y0, int w, int h, Rgb from, Rgb to) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (c.Get(x, y) == from) c.Put(x, y, to);
}

// ---------------------------------------------------------------- fonts
namespace {

// Glyphs of seven rows by five columns, '#' being set. Text5 indexes these sizes without checking,
// so a new glyph must fill all of them. There are no lower-case letters and no space.
const std::map<char, std::vector<const char*>>& Font5() {
    static const std::map<char, std::vector<const char*>> font = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
        {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
        {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
        {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    };
    return font;
}

// Glyphs of five rows by three columns for Text3, capitals and digits only.
const std::map<char, std::vector<const char*>>& Font3() {
    static const std::map<char, std::vector<const char*>> font = {
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
        {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
        {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
        {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    };
    return font;
}

}  // namespace

int TextWidth5(const std::string& text, int scale) {
    // Each character takes six columns, five of glyph and one of gap, less the gap after the last:
    // "AB" at scale 2 is (12 - 1) * 2 = 22. Empty text would otherwise give a negative width.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

int TextWidth3(const std::string& text) { return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1; }

void Text5(Canvas24& c, int x, int y, const std::string& text, int scale,
           const std::function<Rgb(int, int)>& colourAt) {
    const auto& font = Font5();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto it = font.find(text[i]);
        // An unknown character draws nothing but still takes its cell, as gx comes from i; this is
        // how spaces work, and it agrees with TextWidth5.
        if (it == font.end()) continue;
        const int gx = x + static_cast<int>(i) * 6 * scale;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (it->second[static_cast<std::size_t>(row)][col] != '#') continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        c.Put(gx + col * scale + sx, y + row * scale + sy,
                              colourAt(col * scale + sx, row * scale + sy));
            }
    }
}

void Text5(Canvas24& c, int x, int y, const std::string& text, int scale, Rgb colour) {
    Text5(c, x, y, text, scale, [colour](int, int) { return colour; });
}

void Text3(Canvas24& c, int x, int y, const std::string& text, Rgb colour) {
    const auto& font = Font3();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto it = font.find(text[i]);
        if (it == font.end()) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (it->second[static_cast<std::size_t>(row)][col] == '#')
                    c.Put(x + static_cast<int>(i) * 4 + col, y + row, colour);
    }
}

// Ordered-dither threshold in 0..63, each value once per 8 x 8 tile, so testing Bayer8(x, y) < n
// sets n pixels in 64. The mask with 7 repeats the tile and also handles negative coordinates.
int Bayer8(int x, int y) {
    static const int m[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    return m[y & 7][x & 7];
}

bool InRoundRect(int x, int y, int w, int h, int r, int px, int py) {
    if (px < x || py < y || px >= x + w || py >= y + h) return false;
    const double fx = px + 0.5, fy = py + 0.5;
    // Nearest point of the inner rectangle, inset by r on each side. Along the straight sides it
    // is at most r away, so only corners get cut. r must not exceed half of w or h, since
    // std::clamp needs its low bound no higher than its high one.
    const double cx = std::clamp(fx, x + static_cast<double>(r), x + w - static_cast<double>(r));
    const double cy = std::clamp(fy, y + static_cast<double>(r), y + h - static_cast<double>(r));
    // For an 8 x 8 box with r = 3, pixel (0, 0) is at squared distance 12.5 and falls out, while
    // (1, 0) at 8.5 is within 9 and stays.
    return (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= r * r;
}

void RoundRect(Canvas24& c, int x, int y, int w, int h, int r, Rgb colour) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (InRoundRect(x, y, w, h, r, px, py)) c.Put(px, py, colour);
}

}  // namespace assetgen::paint
