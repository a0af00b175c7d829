// Painting helpers for the 3D programs' atlases (Canvas24): colour ramps,
// shapes placed by pixel centres (so a disc of radius 15.5 about (16, 16)
// fills exactly a 32-pixel cell), outlines on the key colour (the 2D sheets'
// Canvas8 too), lit spheres and two small pixel fonts. Every shape clips to
// the canvas's clip rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/canvas.h"
#include "assetgen/palette.h"

namespace assetgen::paint {

using assetgen::Canvas24;
using assetgen::Hex;
using assetgen::Mix;
using assetgen::Rgb;

constexpr Rgb KEY = assetgen::KEY_GREEN;
constexpr Rgb INK = Hex(0x1C1226);  // the default outline
constexpr Rgb WHITE = Hex(0xFFFFFF);

// A colour ramp from shadow over base to highlight.
struct Tone {
    Rgb dark, base, light;
    // t = 0 dark, 0.5 base, 1 light.
    Rgb At(double t) const;
};

struct Point {
    double x, y;
};

bool IsKey(const Canvas24& c, int x, int y);

// Calls f(x, y, u, v) for every pixel whose centre lies in the disc or
// ellipse; (u, v) is the centre's offset divided by the radii (|(u, v)| <= 1).
void ForEllipse(const Canvas24& c, double cx, double cy, double rx, double ry,
                const std::function<void(int, int, double, double)>& f);
void Ellipse(Canvas24& c, double cx, double cy, double rx, double ry, Rgb colour);
void Disc(Canvas24& c, double cx, double cy, double r, Rgb colour);
// Pixels whose centre lies in the polygon (even-odd rule).
void Polygon(Canvas24& c, const std::vector<Point>& points, Rgb colour);
bool InPolygon(const std::vector<Point>& points, double x, double y);
// A line of the given width between pixel centres.
void ThickLine(Canvas24& c, double x0, double y0, double x1, double y1, double width, Rgb colour);

// A sphere lit from the upper left: shading ramp, a rim of reflected light
// on the lower right and a specular spot.
void Sphere(Canvas24& c, double cx, double cy, double r, const Tone& tone, bool glint = true);

// Puts `ink` on every key pixel of the rectangle that touches a drawn pixel
// of another colour (8 neighbours, or 4 with `corners` false); only pixels
// inside the rectangle count as neighbours.
void Outline(Canvas24& c, int x0, int y0, int w, int h, Rgb ink = INK, bool corners = true);
// The same on an 8-bit sheet, whose key is the palette entry `key`.
void Outline(assetgen::Canvas8& c, int x0, int y0, int w, int h, std::uint8_t key, std::uint8_t ink,
             bool corners = true);
// Darkens every drawn pixel next to the key colour toward `ink` by amount:
// a soft inner edge for shapes outlined afterwards.
void Rim(Canvas24& c, int x0, int y0, int w, int h, Rgb ink, double amount);
// Blends a drop shadow (dx, dy) below the drawn pixels of the rectangle onto
// key pixels, so the shadow stays inside the sprite's cells.
void DropShadow(Canvas24& c, int x0, int y0, int w, int h, int dx, int dy, Rgb shadow);
// Replaces every pixel of `from` in the rectangle by `to`.
void Recolour(Canvas24& c, int x0, int y0, int w, int h, Rgb from, Rgb to);

// Pixel fonts: 5x7 capitals, digits and a few signs; 3x5 for tiny labels.
// Width of a text in pixels at the given scale (advance 6 or 4 per letter).
int TextWidth5(const std::string& text, int scale = 1);
int TextWidth3(const std::string& text);
// Letters filled by colourAt(row of the letter 0..6 * scale .., ...): a
// vertical gradient through the text's height.
void Text5(Canvas24& c, int x, int y, const std::string& text, int scale,
           const std::function<Rgb(int x, int y)>& colourAt);
void Text5(Canvas24& c, int x, int y, const std::string& text, int scale, Rgb colour);
void Text3(Canvas24& c, int x, int y, const std::string& text, Rgb colour);

// Ordered 8x8 dither threshold in 0..63.
int Bayer8(int x, int y);
// A rounded rectangle (corner radius r) filled with colour.
void RoundRect(Canvas24& c, int x, int y, int w, int h, int r, Rgb colour);
bool InRoundRect(int x, int y, int w, int h, int r, int px, int py);

}  // namespace assetgen::paint
