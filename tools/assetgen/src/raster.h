// What both canvases share: the clip rectangle and where a pixel is stored,
// a block copy, and pixel walks that call plot(x, y) for each pixel and
// leave colour and clipping to the caller.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "assetgen/canvas.h"

namespace assetgen::raster {

// 4x4 ordered-dither threshold for a pixel, in 0..15.
inline int Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return m[y & 3][x & 3];
}

template <class Plot>
void Line(int x0, int y0, int x1, int y1, Plot plot) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// True when offset (dx, dy) lies inside the ellipse of radii rx, ry (radii
// taken half a pixel wider so small circles come out round, not diamond).
inline bool InEllipse(int dx, int dy, int rx, int ry) {
    double ax = rx + 0.5, ay = ry + 0.5;
    return (dx * dx) / (ax * ax) + (dy * dy) / (ay * ay) <= 1.0;
}

// Filled ellipse, or only its one-pixel rim (pixels with a 4-neighbour
// outside).
template <class Plot>
void Ellipse(int cx, int cy, int rx, int ry, bool filled, Plot plot) {
    if (rx < 0 || ry < 0) return;
    for (int dy = -ry; dy <= ry; ++dy) {
        for (int dx = -rx; dx <= rx; ++dx) {
            if (!InEllipse(dx, dy, rx, ry)) continue;
            if (!filled && InEllipse(dx - 1, dy, rx, ry) && InEllipse(dx + 1, dy, rx, ry) &&
                InEllipse(dx, dy - 1, rx, ry) && InEllipse(dx, dy + 1, rx, ry))
                continue;
            plot(cx + dx, cy + dy);
        }
    }
}

// Size of a w x h source after transform t.
inline void TransformedSize(Transform t, int w, int h, int* tw, int* th) {
    bool swap = t == Transform::Rot90 || t == Transform::Rot270;
    *tw = swap ? h : w;
    *th = swap ? w : h;
}

// The part of the rectangle (x, y, w, h) that lies on a width x height canvas.
inline ClipRect ClipTo(int x, int y, int w, int h, int width, int height) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    return ClipRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

inline bool Contains(const ClipRect& clip, int x, int y) {
    return x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h;
}

// Where pixel (x, y) of a row-major canvas `width` pixels wide is stored.
inline std::size_t PixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Where source pixel (u, v) of a w x h source lands after transform t.
inline void MapPixel(Transform t, int w, int h, int u, int v, int* x, int* y) {
    switch (t) {
        case Transform::None:
            *x = u;
            *y = v;
            break;
        case Transform::FlipX:
            *x = w - 1 - u;
            *y = v;
            break;
        case Transform::FlipY:
            *x = u;
            *y = h - 1 - v;
            break;
        case Transform::Rot90:
            *x = h - 1 - v;
            *y = u;
            break;
        case Transform::Rot180:
            *x = w - 1 - u;
            *y = h - 1 - v;
            break;
        case Transform::Rot270:
            *x = v;
            *y = w - 1 - u;
            break;
    }
}

inline int ArtWidth(const PixelRows& rows) {
    std::size_t w = 0;
    for (const auto& r : rows) w = r.size() > w ? r.size() : w;
    return static_cast<int>(w);
}

inline bool IsClear(char c) { return c == '.' || c == ' '; }

// Visits every set art pixel as plot(destX, destY, ch) with each art pixel
// drawn as a scale x scale block, after transform t.
template <class Plot>
void Art(int x, int y, const PixelRows& rows, Transform t, int scale, Plot plot) {
    if (scale < 1) scale = 1;
    int w = ArtWidth(rows), h = static_cast<int>(rows.size());
    for (int v = 0; v < h; ++v) {
        const std::string& row = rows[static_cast<std::size_t>(v)];
        for (int u = 0; u < static_cast<int>(row.size()); ++u) {
            char ch = row[static_cast<std::size_t>(u)];
            if (IsClear(ch)) continue;
            int mx = 0, my = 0;
            MapPixel(t, w, h, u, v, &mx, &my);
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) plot(x + mx * scale + sx, y + my * scale + sy, ch);
        }
    }
}

// Copies a w x h block whose pixel (u, v) get(u, v) reads to (dx, dy),
// turned by t: put(x, y, c) for every pixel c that keep(c) lets through.
// The whole block is read first, so that a canvas can be copied onto itself.
template <class Get, class Keep, class Put>
void CopyBlock(int w, int h, int dx, int dy, Transform t, Get get, Keep keep, Put put) {
    std::vector<decltype(get(0, 0))> block;
    block.reserve(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)));
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) block.push_back(get(u, v));
    std::size_t k = 0;
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            const auto c = block[k++];
            if (!keep(c)) continue;
            int mx = 0, my = 0;
            MapPixel(t, w, h, u, v, &mx, &my);
            put(dx + mx, dy + my, c);
        }
}

// A pattern blown up by scale with a one-pixel outline: calls
// plot(x, y, isOutline) for the outline ring first, then for the fill.
template <class Plot>
void Pattern(int x, int y, const PixelRows& rows, int scale, bool outline, Plot plot) {
    if (scale < 1) scale = 1;
    int w = ArtWidth(rows) * scale, h = static_cast<int>(rows.size()) * scale;
    auto set = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h) return false;
        const std::string& row = rows[static_cast<std::size_t>(py / scale)];
        std::size_t col = static_cast<std::size_t>(px / scale);
        return col < row.size() && !IsClear(row[col]);
    };
    if (outline) {
        for (int py = -1; py <= h; ++py)
            for (int px = -1; px <= w; ++px) {
                if (set(px, py)) continue;
                bool near = false;
                for (int oy = -1; oy <= 1 && !near; ++oy)
                    for (int ox = -1; ox <= 1 && !near; ++ox) near = set(px + ox, py + oy);
                if (near) plot(x + px, y + py, true);
            }
    }
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (set(px, py)) plot(x + px, y + py, false);
}

// Lighting of a sphere pixel at offset (dx, dy) of radius r, light from the
// top-left and slightly in front: diffuse in 0..1 and a specular term in 0..1.
// Returns false outside the sphere.
inline bool BallLight(int dx, int dy, int r, double* diffuse, double* specular) {
    double rr = r + 0.5;
    double nx = (dx + 0.0) / rr, ny = (dy + 0.0) / rr;
    double d2 = nx * nx + ny * ny;
    if (d2 > 1.0) return false;
    double nz = std::sqrt(1.0 - d2);
    const double lx = -0.5, ly = -0.6, lz = 0.62;  // roughly unit length
    double l = std::sqrt(lx * lx + ly * ly + lz * lz);
    double dot = (nx * lx + ny * ly + nz * lz) / l;
    *diffuse = 0.18 + 0.82 * (dot > 0.0 ? dot : 0.0);
    // Half vector between the light and the viewer (0, 0, 1).
    double hx = lx / l, hy = ly / l, hz = lz / l + 1.0;
    double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    double sd = (nx * hx + ny * hy + nz * hz) / hl;
    *specular = sd > 0.0 ? std::pow(sd, 24.0) : 0.0;
    return true;
}

}  // namespace assetgen::raster
