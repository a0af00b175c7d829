// Canvas8: the palette-index drawing surface, with its named colours, clip
// and drawing operations.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assetgen/canvas.h"
#include "raster.h"

namespace assetgen {

// Keeps one palette index per pixel and turns each shape into calls of Put, which drops whatever
// lies outside the clip rectangle, so shapes may hang over an edge without checks of their own.
// The curved, dithered and sprite operations hand a callback to the raster helpers and choose
// there which index to write. Negative sizes become 0, and width_ and height_ have to be
// initialised before pixels_ and clip_, which are built from them.
Canvas8::Canvas8(int width, int height, std::uint8_t fill)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      clip_{0, 0, width_, height_} {}

// A name given again moves to the new index, while older names of an index stay valid. An empty
// name sets the colour alone.
void Canvas8::SetColour(std::uint8_t index, Rgb rgb, const std::string& name) {
    palette_[index] = rgb;
    if (!name.empty()) names_[name] = index;
}

std::uint8_t Canvas8::Colour(const std::string& name) const {
    auto it = names_.find(name);
    if (it == names_.end()) throw std::out_of_range("no colour named '" + name + "'");
    return it->second;
}

// Checks the whole range before touching the palette: first 250 with n 6 just fits, n 7 throws.
// The entries are named name0, name1 and so on, and the returned ramp holds indices, so later
// palette changes show through it.
Ramp Canvas8::AddRamp(const std::string& name, std::uint8_t first, Rgb from, Rgb to, int n) {
    if (n < 1 || first + n > 256) throw std::out_of_range("ramp '" + name + "' does not fit the palette");
    Ramp ramp;
    std::vector<Rgb> colours = MakeRamp(from, to, n);
    for (int i = 0; i < n; ++i) {
        auto index = static_cast<std::uint8_t>(first + i);
        SetColour(index, colours[static_cast<std::size_t>(i)], name + std::to_string(i));
        ramp.push_back(index);
    }
    return ramp;
}

void Canvas8::SetClip(int x, int y, int w, int h) { clip_ = raster::ClipTo(x, y, w, h, width_, height_); }

void Canvas8::ResetClip() { clip_ = ClipRect{0, 0, width_, height_}; }

bool Canvas8::Inside(int x, int y) const { return raster::Contains(clip_, x, y); }

// Has no check against the canvas size, so clip_ must never reach beyond the canvas.
void Canvas8::Put(int x, int y, std::uint8_t c) {
    if (Inside(x, y)) pixels_[raster::PixelIndex(x, y, width_)] = c;
}

// Reads ignore the clip, and the 0 for a point off the canvas looks the same as a real index 0.
std::uint8_t Canvas8::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[raster::PixelIndex(x, y, width_)];
}

// Fills through the clip, so pixels outside it keep their old index.
void Canvas8::Clear(std::uint8_t c) { FillRect(0, 0, width_, height_, c); }

void Canvas8::FillRect(int x, int y, int w, int h, std::uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, c);
}

void Canvas8::Rect(int x, int y, int w, int h, std::uint8_t c) {
    // HLine and VLine swap reversed ends, so without this a width of 0 would still draw columns x
    // - 1 and x.
    if (w <= 0 || h <= 0) return;
    HLine(x, x + w - 1, y, c);
    HLine(x, x + w - 1, y + h - 1, c);
    VLine(x, y, y + h - 1, c);
    VLine(x + w - 1, y, y + h - 1, c);
}

void Canvas8::HLine(int x0, int x1, int y, std::uint8_t c) {
    if (x1 < x0) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) Put(x, y, c);
}

void Canvas8::VLine(int x, int y0, int y1, std::uint8_t c) {
    if (y1 < y0) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) Put(x, y, c);
}

void Canvas8::Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    raster::Line(x0, y0, x1, y1, [&](int x, int y) { Put(x, y, c); });
}

void Canvas8::FillCircle(int cx, int cy, int r, std::uint8_t c) { FillEllipse(cx, cy, r, r, c); }
void Canvas8::Circle(int cx, int cy, int r, std::uint8_t c) { Ellipse(cx, cy, r, r, c); }

void Canvas8::FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t c) {
    raster::Ellipse(cx, cy, rx, ry, true, [&](int x, int y) { Put(x, y, c); });
}

void Canvas8::Ellipse(int cx, int cy, int rx, int ry, std::uint8_t c) {
    raster::Ellipse(cx, cy, rx, ry, false, [&](int x, int y) { Put(x, y, c); });
}

void Canvas8::ShadedBall(int cx, int cy, int r, const Ramp& ramp) {
    if (ramp.empty() || r < 0) return;
    const int n = static_cast<int>(ramp.size());
    // The last entry is kept for the specular spot when the ramp is long enough.
    const int diffuseTop = n >= 3 ? n - 2 : n - 1;
    raster::Ellipse(cx, cy, r, r, true, [&](int x, int y) {
        double diffuse = 0.0, specular = 0.0;
        raster::BallLight(x - cx, y - cy, r, &diffuse, &specular);
        // With 5 ramp entries diffuseTop is 3, so a diffuse of 0.5 gives t 1.5: base 1, and pixels
        // whose Bayer value is 7 or less step up to 2.
        double t = diffuse * diffuseTop;
        int base = static_cast<int>(std::floor(t));
        double frac = t - base;
        int index = base + ((frac * 16.0) > raster::Bayer(x, y) + 0.5 ? 1 : 0);
        if (specular > 0.7 && n >= 3) index = n - 1;
        index = std::clamp(index, 0, n - 1);
        Put(x, y, ramp[static_cast<std::size_t>(index)]);
    });
}

void Canvas8::GradientV(int x, int y, int w, int h, const Ramp& ramp) {
    if (ramp.empty() || h <= 0) return;
    const int n = static_cast<int>(ramp.size());
    for (int j = 0; j < h; ++j) {
        // Maps the first row to entry 0 and the last to n - 1; with 3 entries and 5 rows, row 1
        // gets 0.5. A single row would divide by zero.
        double t = h == 1 ? 0.0 : static_cast<double>(j) * (n - 1) / (h - 1);
        int base = static_cast<int>(std::floor(t));
        double frac = t - base;
        for (int i = 0; i < w; ++i) {
            int index = base + ((frac * 16.0) > raster::Bayer(x + i, y + j) + 0.5 ? 1 : 0);
            index = std::clamp(index, 0, n - 1);
            Put(x + i, y + j, ramp[static_cast<std::size_t>(index)]);
        }
    }
}

void Canvas8::DitherFill(int x, int y, int w, int h, std::uint8_t a, std::uint8_t b, int level) {
    // Level 4 gives b to pixels whose Bayer value is below 4. The pattern follows canvas
    // coordinates, so neighbouring fills line up.
    level = std::clamp(level, 0, 16);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, raster::Bayer(i, j) < level ? b : a);
}

void Canvas8::PixelArt(int x, int y, const PixelRows& rows, const Legend8& legend, Transform t, int scale) {
    raster::Art(x, y, rows, t, scale, [&](int px, int py, char ch) {
        // An unknown character throws from inside the callback, so pixels already drawn stay.
        auto it = legend.find(ch);
        if (it == legend.end())
            throw std::invalid_argument(std::string("pixel art uses '") + ch + "', which the legend lacks");
        Put(px, py, it->second);
    });
}

void Canvas8::Pattern(int x, int y, const PixelRows& rows, int scale, std::uint8_t fill, int outline) {
    raster::Pattern(x, y, rows, scale, outline >= 0, [&](int px, int py, bool isOutline) {
        Put(px, py, isOutline ? static_cast<std::uint8_t>(outline) : fill);
    });
}

void Canvas8::Blit(const Canvas8& src, int sx, int sy, int w, int h, int dx, int dy, Transform t, int transparent) {
    // Reads go through Get, so the source's clip plays no part and places beyond its edges come
    // back as 0. A negative transparent copies every index.
    raster::CopyBlock(
        w, h, dx, dy, t, [&](int u, int v) { return src.Get(sx + u, sy + v); },
        [&](std::uint8_t c) { return transparent < 0 || c != transparent; },
        [&](int x, int y, std::uint8_t c) { Put(x, y, c); });
}

}  // namespace assetgen
