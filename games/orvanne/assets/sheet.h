// orvanne's sheet generator: the art is painted in full colour with hard
// sprite edges on a 640x480 canvas, then reduced to one 256-colour palette.
// Each group of pictures has its own source file; every function draws the
// sprites of one group into the rectangles the game's sprite table names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/canvas.h"

namespace sheet {

struct Colour {
    double r = 0, g = 0, b = 0;
};
Colour Hex(std::uint32_t rgb);
Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour a, double k);  // brightness
// A colour along stops spread evenly over 0..1.
Colour Gradient(const std::vector<Colour>& stops, double t);

// Fixed palette entries: what ClearBackBuffer shows (0), the key (1).
extern const Colour kNight;  // entry 0: the cleared screen and every covering tile
extern const Colour kKey;    // entry 1: transparent
extern const Colour kInk;    // outlines
extern const Colour kWhite;

// 0..255 in an 8x8 or 16x16 ordered pattern.
int Bayer8(int x, int y);
int Bayer16(int x, int y);
// A tileable smooth noise in 0..1 with the given period (pixels) and cell size.
double TileNoise(double x, double y, int period, int cells, unsigned seed);

class Paint {
public:
    Paint(int width, int height);
    int Width() const { return w_; }
    int Height() const { return h_; }

    void Set(int x, int y, Colour c);
    void Erase(int x, int y);
    bool Opaque(int x, int y) const;
    Colour Get(int x, int y) const;
    // Paints c over an opaque pixel with weight a (0..1); a transparent pixel
    // becomes c when a >= threshold.
    void Blend(int x, int y, Colour c, double a, double threshold = 2.0);
    // A halo pixel: opaque where a beats the ordered pattern (dithered glow).
    void Glow(int x, int y, Colour c, double a);

    // Everything drawn is limited to the clip rectangle (one sprite's cell).
    void Clip(int x, int y, int w, int h);
    void NoClip();

    // A shape given by a test at sub-pixel points (4x4 per pixel); pixels
    // more than half covered are painted with colour(x, y) at their centre.
    void Shape(int x0, int y0, int w, int h, const std::function<bool(double, double)>& inside,
               const std::function<Colour(double, double)>& colour);
    void Disc(double cx, double cy, double r, Colour c);
    void Ellipse(double cx, double cy, double rx, double ry, Colour c);
    // A thick line with round ends.
    void Stroke(double x0, double y0, double x1, double y1, double width, Colour c);
    void Rect(int x, int y, int w, int h, Colour c);
    // A body lit from the top-left: shadow, base and light over the ellipse.
    void Ball(double cx, double cy, double rx, double ry, Colour dark, Colour base, Colour light);
    // A one-pixel outline of ink around the opaque pixels of a rectangle,
    // on transparent pixels only; diagonal neighbours too when `corners`.
    void Outline(int x, int y, int w, int h, Colour ink, bool corners = false);
    // Pixel art: '.' transparent, other characters from the legend.
    void Art(int x, int y, const std::vector<std::string>& rows, const std::vector<std::pair<char, Colour>>& legend);
    // Copies a rectangle (opaque pixels only), mirrored left-right when asked.
    void Copy(int sx, int sy, int w, int h, int dx, int dy, bool mirror = false);
    // Copies a rectangle turned about its centre by `angle` radians.
    void CopyRotated(int sx, int sy, int w, int h, int dx, int dy, double angle);

    // The 8-bit sheet: entry 0 kNight, 1 the key, 2 ink, 3 white, the rest
    // chosen from the painted colours.
    assetgen::Canvas8 Reduce() const;

private:
    bool InClip(int x, int y) const;
    int w_, h_;
    std::vector<Colour> rgb_;
    std::vector<std::uint8_t> on_;
    int cx_ = 0, cy_ = 0, cw_ = 0, ch_ = 0;
};

// Sprite cell rectangles, in pixels, from 16-pixel cells.
constexpr int C = 16;

// The groups (one source each).
void DrawFont(Paint& p);           // glyphs, pop-up digits and words, copyright mark
void DrawLogo(Paint& p);           // title logo, its strip, the all-clear banner and plate
void DrawBoard(Paint& p);          // nodes, edges, ring fire, clue digits, flashes, solved cells
void DrawBackdrops(Paint& p);      // background tiles, result tile, wipe and shade tiles
void DrawStarAndSparks(Paint& p);  // the player's star and glow, sparks, stars, sparkles
void DrawEggs(Paint& p);           // eggs of the five kinds, appearing and bursting
void DrawCreatures(Paint& p);      // chasers, walkers and their trails, wanderers

// 7 x 9 letter patterns shared by the font and the logo ('X' set).
const std::vector<std::string>& GlyphRows(char ch);

}  // namespace sheet
