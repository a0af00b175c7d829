// Canvas24: the RGB drawing surface, with its clip and drawing operations.
#include <algorithm>
#include <stdexcept>

#include "assetgen/canvas.h"
#include "raster.h"

namespace assetgen {

// Holds a row-by-row array of RGB pixels and draws on it, with the shape geometry left to the
// raster helpers, which call back for each pixel. Drawing ends in Put, which drops pixels outside
// the clip, while Get ignores the clip and tests only the canvas bounds. Negative sizes become
// zero, and the clip starts as the whole canvas.
Canvas24::Canvas24(int width, int height, Rgb fill)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      clip_{0, 0, width_, height_} {}

// Put tests nothing but the clip before indexing pixels_, so the clip must never reach past the
// canvas; that is why the canvas size is passed along.
void Canvas24::SetClip(int x, int y, int w, int h) { clip_ = raster::ClipTo(x, y, w, h, width_, height_); }

void Canvas24::ResetClip() { clip_ = ClipRect{0, 0, width_, height_}; }

bool Canvas24::Inside(int x, int y) const { return raster::Contains(clip_, x, y); }

void Canvas24::Put(int x, int y, Rgb c) {
    if (Inside(x, y)) pixels_[raster::PixelIndex(x, y, width_)] = c;
}

void Canvas24::Blend(int x, int y, Rgb c, double alpha) {
    // Alpha is clamped, so 0 or less keeps the old colour and 1 or more replaces it.
    if (Inside(x, y)) Put(x, y, Mix(Get(x, y), c, std::clamp(alpha, 0.0, 1.0)));
}

Rgb Canvas24::Get(int x, int y) const {
    // Reads off the canvas give black instead of failing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{};
    return pixels_[raster::PixelIndex(x, y, width_)];
}

// Goes through Put, so with a clip set only the clipped part is cleared.
void Canvas24::Clear(Rgb c) { FillRect(0, 0, width_, height_, c); }

void Canvas24::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, c);
}

void Canvas24::Rect(int x, int y, int w, int h, Rgb c) {
    // Without this, a zero width would still draw the side columns, at x and x - 1.
    if (w <= 0 || h <= 0) return;
    for (int i = x; i < x + w; ++i) {
        Put(i, y, c);
        Put(i, y + h - 1, c);
    }
    for (int j = y; j < y + h; ++j) {
        Put(x, j, c);
        Put(x + w - 1, j, c);
    }
}

void Canvas24::Line(int x0, int y0, int x1, int y1, Rgb c) {
    raster::Line(x0, y0, x1, y1, [&](int x, int y) { Put(x, y, c); });
}

void Canvas24::FillCircle(int cx, int cy, int r, Rgb c) { FillEllipse(cx, cy, r, r, c); }

void Canvas24::Circle(int cx, int cy, int r, Rgb c) {
    raster::Ellipse(cx, cy, r, r, false, [&](int x, int y) { Put(x, y, c); });
}

void Canvas24::FillEllipse(int cx, int cy, int rx, int ry, Rgb c) {
    raster::Ellipse(cx, cy, rx, ry, true, [&](int x, int y) { Put(x, y, c); });
}

void Canvas24::ShadedBall(int cx, int cy, int r, Rgb dark, Rgb base, Rgb light) {
    if (r < 0) return;
    raster::Ellipse(cx, cy, r, r, true, [&](int x, int y) {
        double diffuse = 0.0, specular = 0.0;
        raster::BallLight(x - cx, y - cy, r, &diffuse, &specular);
        // Two ramps meet at the base colour: diffuse 0.375 is halfway from dark to base, 0.75 is
        // base, and 1.0 goes only 0.35 of the way to light, leaving the rest to the specular step.
        Rgb c = diffuse < 0.75 ? Mix(dark, base, diffuse / 0.75) : Mix(base, light, (diffuse - 0.75) * 1.4);
        Put(x, y, Mix(c, light, specular));
    });
}

void Canvas24::GradientV(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int j = 0; j < h; ++j) {
        // A single row takes the top colour, avoiding 0 / 0. With h = 3 the blends are 0, 0.5 and
        // 1, so both end colours appear.
        Rgb c = Mix(top, bottom, h == 1 ? 0.0 : static_cast<double>(j) / (h - 1));
        for (int i = 0; i < w; ++i) Put(x + i, y + j, c);
    }
}

void Canvas24::PixelArt(int x, int y, const PixelRows& rows, const Legend24& legend, Transform t, int scale) {
    raster::Art(x, y, rows, t, scale, [&](int px, int py, char ch) {
        auto it = legend.find(ch);
        // Thrown in the middle of drawing, so pixels already placed stay on the canvas.
        if (it == legend.end())
            throw std::invalid_argument(std::string("pixel art uses '") + ch + "', which the legend lacks");
        Put(px, py, it->second);
    });
}

void Canvas24::Pattern(int x, int y, const PixelRows& rows, int scale, Rgb fill, const Rgb* outline) {
    // The outline pointer may be null; the flag passed here tells the helper whether there is an
    // outline colour to use.
    raster::Pattern(x, y, rows, scale, outline != nullptr,
                    [&](int px, int py, bool isOutline) { Put(px, py, isOutline ? *outline : fill); });
}

void Canvas24::Blit(const Canvas24& src, int sx, int sy, int w, int h, int dx, int dy, Transform t,
                    const Rgb* transparent) {
    // Source pixels beyond src read as black and are copied as such, unless black is the
    // transparent colour.
    raster::CopyBlock(
        w, h, dx, dy, t, [&](int u, int v) { return src.Get(sx + u, sy + v); },
        [&](Rgb c) { return transparent == nullptr || c != *transparent; }, [&](int x, int y, Rgb c) { Put(x, y, c); });
}

int Canvas24::CountKey() const { return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), KEY_GREEN)); }

int Canvas24::CountDrawn(int x, int y, int w, int h) const {
    int n = 0;
    // Keep the rectangle on the canvas: outside it Get returns black, which is not the key and so
    // counts as drawn.
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) n += Get(px, py) == KEY_GREEN ? 0 : 1;
    return n;
}

}  // namespace assetgen
