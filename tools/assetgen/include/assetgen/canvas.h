// Drawing surfaces for generated art: Canvas8 holds palette indices (the 2D
// programs' sheets), Canvas24 holds RGB (the 3D programs' atlases).
//
// Coordinates are pixels, x to the right and y down, (0, 0) top-left. Every
// primitive clips to the canvas and to the clip rectangle (SetClip), so art
// drawn into one sprite cell never bleeds into its neighbours.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assetgen/palette.h"

namespace assetgen {

// How a blit turns its source: mirrored, or rotated clockwise.
enum class Transform { None, FlipX, FlipY, Rot90, Rot180, Rot270 };

// Pixel-art text: each string is one row, each character one pixel; the
// legend maps characters to colours. '.' and ' ' are always transparent; any
// other character missing from the legend makes PixelArt throw
// std::invalid_argument, so a typo in the art is caught at build time.
using Legend8 = std::map<char, std::uint8_t>;
using Legend24 = std::map<char, Rgb>;
using PixelRows = std::vector<std::string>;

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Canvas8 {
public:
    Canvas8(int width, int height, std::uint8_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row-major, top row first.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    Palette& Colours() { return palette_; }
    const Palette& Colours() const { return palette_; }

    // Named colours: SetColour stores the entry and remembers its name;
    // Colour looks a name up (throws std::out_of_range when unknown).
    void SetColour(std::uint8_t index, Rgb rgb, const std::string& name = {});
    std::uint8_t Colour(const std::string& name) const;
    // Fills entries first .. first+n-1 with a ramp from `from` to `to`, names
    // them name0, name1, ... and returns their indices (dark to light when
    // `from` is the darker colour).
    Ramp AddRamp(const std::string& name, std::uint8_t first, Rgb from, Rgb to, int n);

    void SetClip(int x, int y, int w, int h);
    void ResetClip();
    ClipRect Clip() const { return clip_; }

    void Put(int x, int y, std::uint8_t c);
    // Index at (x, y); 0 outside the canvas.
    std::uint8_t Get(int x, int y) const;
    void Clear(std::uint8_t c);
    void FillRect(int x, int y, int w, int h, std::uint8_t c);
    void Rect(int x, int y, int w, int h, std::uint8_t c);
    void HLine(int x0, int x1, int y, std::uint8_t c);
    void VLine(int x, int y0, int y1, std::uint8_t c);
    void Line(int x0, int y0, int x1, int y1, std::uint8_t c);
    void FillCircle(int cx, int cy, int r, std::uint8_t c);
    void Circle(int cx, int cy, int r, std::uint8_t c);
    void FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t c);
    void Ellipse(int cx, int cy, int rx, int ry, std::uint8_t c);
    // A lit sphere: light from the top-left, ramp from shadow to highlight,
    // with a small specular spot in the ramp's last entry. Bands are
    // dithered so a short ramp still looks round.
    void ShadedBall(int cx, int cy, int r, const Ramp& ramp);
    // Top row in ramp.front(), bottom row in ramp.back(), ordered (4x4
    // Bayer) dithering between neighbouring entries.
    void GradientV(int x, int y, int w, int h, const Ramp& ramp);
    // Mixes two indices with a 4x4 Bayer pattern: level 0 is all `a`,
    // 16 all `b`, 8 a checkerboard.
    void DitherFill(int x, int y, int w, int h, std::uint8_t a, std::uint8_t b, int level);
    // Draws pixel art with its top-left corner at (x, y), each art pixel as
    // a scale x scale block, turned by t.
    void PixelArt(int x, int y, const PixelRows& rows, const Legend8& legend, Transform t = Transform::None,
                  int scale = 1);
    // A one-colour pattern (any character but '.' and ' ' is set) blown up
    // by `scale`, with a one-pixel outline around it in `outline` (pass
    // -1 for none). Good for big title letters and digits.
    void Pattern(int x, int y, const PixelRows& rows, int scale, std::uint8_t fill, int outline = -1);
    // Copies src's rectangle (sx, sy, w, h) to (dx, dy), turned by t;
    // pixels equal to `transparent` are skipped (pass -1 to copy all).
    void Blit(const Canvas8& src, int sx, int sy, int w, int h, int dx, int dy, Transform t = Transform::None,
              int transparent = -1);

private:
    bool Inside(int x, int y) const;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    Palette palette_{};
    std::map<std::string, std::uint8_t> names_;
    ClipRect clip_;
};

class Canvas24 {
public:
    Canvas24(int width, int height, Rgb fill = KEY_GREEN);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Rgb>& Pixels() const { return pixels_; }
    std::vector<Rgb>& Pixels() { return pixels_; }

    void SetClip(int x, int y, int w, int h);
    void ResetClip();

    void Put(int x, int y, Rgb c);
    // Blends c over the pixel: alpha 0 keeps it, 1 replaces it.
    void Blend(int x, int y, Rgb c, double alpha);
    // Colour at (x, y); black outside the canvas.
    Rgb Get(int x, int y) const;
    void Clear(Rgb c);
    void FillRect(int x, int y, int w, int h, Rgb c);
    void Rect(int x, int y, int w, int h, Rgb c);
    void Line(int x0, int y0, int x1, int y1, Rgb c);
    void FillCircle(int cx, int cy, int r, Rgb c);
    void Circle(int cx, int cy, int r, Rgb c);
    void FillEllipse(int cx, int cy, int rx, int ry, Rgb c);
    // Lit sphere from `dark` (shadow) over `base` to `light` (highlight),
    // light from the top-left.
    void ShadedBall(int cx, int cy, int r, Rgb dark, Rgb base, Rgb light);
    void GradientV(int x, int y, int w, int h, Rgb top, Rgb bottom);
    void PixelArt(int x, int y, const PixelRows& rows, const Legend24& legend, Transform t = Transform::None,
                  int scale = 1);
    void Pattern(int x, int y, const PixelRows& rows, int scale, Rgb fill, const Rgb* outline = nullptr);
    // Pixels equal to *transparent are skipped (null copies all).
    void Blit(const Canvas24& src, int sx, int sy, int w, int h, int dx, int dy, Transform t = Transform::None,
              const Rgb* transparent = nullptr);
    // Number of pixels in the key colour (pure green): lets a generator
    // check that art meant to be opaque has no see-through holes.
    int CountKey() const;
    // Number of pixels of the rectangle not in the key colour (a pixel
    // outside the canvas reads as drawn): lets a generator check that a
    // picture was painted at all.
    int CountDrawn(int x, int y, int w, int h) const;

private:
    bool Inside(int x, int y) const;
    int width_, height_;
    std::vector<Rgb> pixels_;
    ClipRect clip_;
};

}  // namespace assetgen
