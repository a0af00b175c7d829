// Draws kappelo's sheet "GAMEBMP": 640x480, 8 bits, 256 colours. Every
// rectangle the game's sprite table names gets its art here; the comments
// give each piece's sheet rectangle in pixels.
//
// Usage: kappelo_sheetgen OUTDIR  (writes OUTDIR/GAMEBMP)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "assetgen/bmp.h"
#include "assetgen/canvas.h"
#include "assetgen/paint.h"
#include "assetgen/palette.h"

using assetgen::Canvas8;
using assetgen::Hex;
using assetgen::PixelRows;
using assetgen::Ramp;
using assetgen::paint::Bayer8;

namespace {

// Paints a palette-indexed picture piece by piece and saves it as one bitmap file. main sets up
// the canvas, has BuildPalette fill the palette and the shared colour ramps, calls one drawing
// function after another, and writes the result. The ramps hold palette indices and are empty
// until BuildPalette has run, so nothing may be drawn before it. KEY marks empty pixels
// throughout: Outline puts ink only on key pixels next to art, so it is called after the art it
// should surround. All functions share the one canvas, and whatever is drawn later replaces what
// lies under it.
constexpr int W = 640, H = 480;

// Palette indices.
constexpr std::uint8_t BLACK = 0, KEY = 1, INK = 2, WHITE = 3;
// Filled once by BuildPalette and only read afterwards. The drawing code indexes these with
// literal numbers, so their lengths matter: g_sky has 12 shades, g_leaf and g_cyan 6, the others
// 8. Shortening a ramp would send uses such as g_sky[11] or g_cyan[5] past its end.
Ramp g_red, g_blue, g_yellow, g_grey, g_sky, g_wood, g_felt, g_mint, g_pink, g_leaf, g_text, g_cyan, g_fire, g_glass;

// Gives out the palette by hand: 0 to 3 are the fixed colours and the ramps follow without gaps
// from 4 to 115. A ramp that grows must push every later first index up, or it would overwrite its
// neighbour's shades.
void BuildPalette(Canvas8& c) {
    // Makes every entry black first, so the indices from 116 up, which no ramp claims, still have
    // a defined colour. It has to precede the other calls, as it would wipe them.
    for (int i = 0; i < 256; ++i) c.SetColour(static_cast<std::uint8_t>(i), Hex(0x000000));
    c.SetColour(BLACK, Hex(0x000000), "black");
    c.SetColour(KEY, Hex(0xFF00FF), "key");
    c.SetColour(INK, Hex(0x2A1433), "ink");
    c.SetColour(WHITE, Hex(0xFFFFFF), "white");
    auto ramp3 = [&](const char* name, int first, std::uint32_t a, std::uint32_t b, std::uint32_t d, int n) {
        // n shades from a over b to d (dark, mid, light).
        Ramp r;
        // With n = 8, lo takes four indices and hi the next four; with n = 6, as for cyan, each
        // takes three.
        const int half = n / 2;
        Ramp lo = c.AddRamp(std::string(name) + "_lo", static_cast<std::uint8_t>(first), Hex(a), Hex(b), half);
        // The upper half starts one step beyond b instead of at b, so the middle colour is not
        // repeated. For n = 8 that first step is a quarter of the way from b to d.
        Ramp hi = c.AddRamp(std::string(name) + "_hi", static_cast<std::uint8_t>(first + half),
                            assetgen::Mix(Hex(b), Hex(d), 1.0 / (n - half)), Hex(d), n - half);
        // Joins both halves into one ramp, dark to light, so callers can index it without knowing
        // about the split.
        r.insert(r.end(), lo.begin(), lo.end());
        r.insert(r.end(), hi.begin(), hi.end());
        return r;
    };
    g_red = ramp3("red", 4, 0x4A0818, 0xE0283C, 0xFFE0E0, 8);
    g_blue = ramp3("blue", 12, 0x0A1450, 0x2C6CE8, 0xE0F0FF, 8);
    g_yellow = ramp3("yellow", 20, 0x583000, 0xF4B818, 0xFFFBE0, 8);
    g_grey = ramp3("grey", 28, 0x0C0C14, 0x50505E, 0xE8E8F4, 8);
    g_sky = c.AddRamp("sky", 36, Hex(0x120C30), Hex(0x4C2460), 12);
    g_wood = ramp3("wood", 48, 0x3A1A0E, 0xA4642E, 0xF6CF98, 8);
    g_felt = c.AddRamp("felt", 56, Hex(0x10202A), Hex(0x34505A), 8);
    g_mint = ramp3("mint", 64, 0x1E5A3A, 0x7CC890, 0xE8FFE8, 8);
    g_pink = ramp3("pink", 72, 0x5C0A30, 0xF070A8, 0xFFE8F4, 8);
    g_leaf = c.AddRamp("leaf", 80, Hex(0x0E2E16), Hex(0x58B048), 6);
    g_text = c.AddRamp("text", 86, Hex(0xFFFFFF), Hex(0xFFC040), 8);
    g_cyan = ramp3("cyan", 94, 0x00465A, 0x30D8F8, 0xE8FFFF, 6);
    g_fire = ramp3("fire", 100, 0x7A1800, 0xFF8810, 0xFFFFB0, 8);
    g_glass = c.AddRamp("glass", 108, Hex(0x1A2A40), Hex(0x8AA8C8), 8);
    // Comes after all ramps, since a colour added later would not be compared with the key.
    assetgen::EnsureKeyUnique(c.Colours(), KEY);
}

// ---------------------------------------------------------------- helpers
// Draws a one-pixel ink outline around every non-key pixel of the rectangle,
// onto key pixels only (8-neighbourhood): the generator library's outline on
// this sheet's key.
void Outline(Canvas8& c, int x0, int y0, int w, int h, std::uint8_t ink = INK) {
    assetgen::paint::Outline(c, x0, y0, w, h, KEY, ink);
}

// Colour of ramp position t in 0..1 with ordered dithering at (x, y).
std::uint8_t RampAt(const Ramp& r, double t, int x, int y) {
    // Scales t to a fractional shade number. The clamp lets callers pass values slightly outside
    // 0..1, as PetalShape's shading can do. The ramp must not be empty, because size() - 1 would
    // then wrap round.
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(r.size() - 1);
    const int base = static_cast<int>(std::floor(t));
    const double frac = t - base;
    // The fraction decides what share of pixels gets the next shade. For 8 shades and t = 0.5 the
    // position is 3.5, so frac * 64 is 32: pixels with a Bayer value up to 31 take shade 4 and the
    // rest shade 3, an even mix. A whole position gives one flat shade.
    const int i = std::min(static_cast<int>(r.size()) - 1, base + (frac * 64.0 > Bayer8(x, y) + 0.5 ? 1 : 0));
    return r[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------- fonts
// 7x7 bold letters; drawn 1 pixel wide and 2 pixels tall per dot.
const char* const kLetters[26][7] = {
    {"..XXX..", ".XX.XX.", "XX...XX", "XX...XX", "XXXXXXX", "XX...XX", "XX...XX"},  // A
    {"XXXXXX.", "XX...XX", "XX...XX", "XXXXXX.", "XX...XX", "XX...XX", "XXXXXX."},  // B
    {"..XXXX.", ".XX..XX", "XX.....", "XX.....", "XX.....", ".XX..XX", "..XXXX."},  // C
    {"XXXXX..", "XX..XX.", "XX...XX", "XX...XX", "XX...XX", "XX..XX.", "XXXXX.."},  // D
    {"XXXXXXX", "XX.....", "XX.....", "XXXXXX.", "XX.....", "XX.....", "XXXXXXX"},  // E
    {"XXXXXXX", "XX.....", "XX.....", "XXXXXX.", "XX.....", "XX.....", "XX....."},  // F
    {"..XXXXX", ".XX....", "XX.....", "XX..XXX", "XX...XX", ".XX..XX", "..XXXXX"},  // G
    {"XX...XX", "XX...XX", "XX...XX", "XXXXXXX", "XX...XX", "XX...XX", "XX...XX"},  // H
    {"XXXXXX.", "..XX...", "..XX...", "..XX...", "..XX...", "..XX...", "XXXXXX."},  // I
    {"....XXX", ".....XX", ".....XX", ".....XX", "XX...XX", "XX...XX", ".XXXXX."},  // J
    {"XX...XX", "XX..XX.", "XX.XX..", "XXXX...", "XXXXX..", "XX..XX.", "XX...XX"},  // K
    {"XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XXXXXXX"},  // L
    {"XX...XX", "XXX.XXX", "XXXXXXX", "XXXXXXX", "XX.X.XX", "XX...XX", "XX...XX"},  // M
    {"XX...XX", "XXX..XX", "XXXX.XX", "XXXXXXX", "XX.XXXX", "XX..XXX", "XX...XX"},  // N
    {".XXXXX.", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XXXXX."},  // O
    {"XXXXXX.", "XX...XX", "XX...XX", "XX...XX", "XXXXXX.", "XX.....", "XX....."},  // P
    {".XXXXX.", "XX...XX", "XX...XX", "XX...XX", "XX.XXXX", "XX..XX.", ".XXXX.X"},  // Q
    {"XXXXXX.", "XX...XX", "XX...XX", "XX..XXX", "XXXXX..", "XX.XXX.", "XX..XXX"},  // R
    {".XXXXX.", "XX...XX", "XX.....", ".XXXXX.", ".....XX", "XX...XX", ".XXXXX."},  // S
    {"XXXXXX.", "..XX...", "..XX...", "..XX...", "..XX...", "..XX...", "..XX..."},  // T
    {"XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XXXXX."},  // U
    {"XX...XX", "XX...XX", "XX...XX", "XXX.XXX", ".XXXXX.", "..XXX..", "...X..."},  // V
    {"XX...XX", "XX...XX", "XX.X.XX", "XXXXXXX", "XXXXXXX", "XXX.XXX", "XX...XX"},  // W
    {"XX...XX", "XXX.XXX", ".XXXXX.", "..XXX..", ".XXXXX.", "XXX.XXX", "XX...XX"},  // X
    {"XX..XX.", "XX..XX.", "XX..XX.", ".XXXX..", "..XX...", "..XX...", "..XX..."},  // Y
    {"XXXXXXX", "....XXX", "...XXX.", "..XXX..", ".XXX...", "XXX....", "XXXXXXX"},  // Z
};
// Indexed by the digit's value. Rows must be exactly seven characters long, as Glyph and TinyText
// read seven columns without looking for the end of the string.
const char* const kDigits[10][7] = {
    {"..XXX..", ".X..XX.", "XX...XX", "XX...XX", "XX...XX", ".XX..X.", "..XXX.."},  // 0
    {"..XX...", ".XXX...", "..XX...", "..XX...", "..XX...", "..XX...", "XXXXXX."},  // 1
    {".XXXXX.", "XX...XX", ".....XX", "...XXX.", ".XXX...", "XX.....", "XXXXXXX"},  // 2
    {"XXXXXXX", "....XX.", "...XX..", "..XXXX.", ".....XX", "XX...XX", ".XXXXX."},  // 3
    {"...XXX.", "..XXXX.", ".XX.XX.", "XX..XX.", "XXXXXXX", "....XX.", "....XX."},  // 4
    {"XXXXXX.", "XX.....", "XXXXXX.", ".....XX", ".....XX", "XX...XX", ".XXXXX."},  // 5
    {"..XXXX.", ".XX....", "XX.....", "XXXXXX.", "XX...XX", "XX...XX", ".XXXXX."},  // 6
    {"XXXXXXX", "XX...XX", "....XX.", "...XX..", "..XX...", "..XX...", "..XX..."},  // 7
    {".XXXX..", "XX...X.", "XXX..X.", ".XXXX..", "X..XXXX", "X....XX", ".XXXXX."},  // 8
    {".XXXXX.", "XX...XX", "XX...XX", ".XXXXXX", ".....XX", "....XX.", ".XXXX.."},  // 9
};
// In sprite id order after the letters: ? ! _ . / + * = (c drawn apart) :
const char* const kSymbols[10][7] = {
    {".XXXXX.", "XX...XX", ".....XX", "...XXX.", "..XX...", ".......", "..XX..."},  // ?
    {"..XX...", "..XX...", "..XX...", "..XX...", "..XX...", ".......", "..XX..."},  // !
    {".......", ".......", ".......", ".......", ".......", ".......", "XXXXXXX"},  // _
    {".......", ".......", ".......", ".......", ".......", "..XX...", "..XX..."},  // .
    {".....XX", "....XX.", "...XX..", "..XX...", ".XX....", "XX.....", "X......"},  // /
    {".......", "..XX...", "..XX...", "XXXXXX.", "..XX...", "..XX...", "......."},  // +
    {".......", ".X.X.X.", "..XXX..", "XXXXXXX", "..XXX..", ".X.X.X.", "......."},  // *
    {".......", ".......", "XXXXXX.", ".......", "XXXXXX.", ".......", "......."},  // =
    {".......", ".......", ".......", ".......", ".......", ".......", "......."},  // c
    {".......", "..XX...", "..XX...", ".......", "..XX...", "..XX...", "......."},  // :
};
// Also indexed by the digit's value, but only five columns wide. These rows go through DrawFont's
// own five-column loop and must not be handed to Glyph, which would read past their ends.
const char* const kSmallDigits[10][7] = {
    {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."},
    {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."},
    {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"},
    {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."},
    {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."},
    {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."},
    {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."},
    {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."},
    {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."},
    {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."},
};

// A 16x16 glyph cell: dots 1 x 2 pixels from (x0 + 1, y0 + 1), a vertical
// white-to-gold gradient and an ink outline.
void Glyph(Canvas8& c, int x0, int y0, const char* const rows[7], const Ramp& ramp) {
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 7; ++k)
            if (rows[r][k] == 'X')
                for (int j = 0; j < 2; ++j) {
                    // Each dot row covers two pixel rows, so py runs from 0 to 13 and the letter's
                    // height is 14.
                    const int py = 2 * r + j;
                    // Spreads the ramp over the 14 pixel rows by integer division. With 8 shades,
                    // row 0 gives shade 0, row 6 gives 42 / 13 = 3 and row 13 gives 7.
                    c.Put(x0 + 1 + k, y0 + 1 + py, ramp[static_cast<std::size_t>(py * (ramp.size() - 1) / 13)]);
                }
    // The dots start one pixel inside the cell and end at row 14 of 0..15, which leaves room for
    // the ink above, below and on both sides.
    Outline(c, x0, y0, 16, 16);
}

// Small text for the logo's subtitle: 1 x 1 dots, 8 pixels apart.
void TinyText(Canvas8& c, int x, int y, const char* text, std::uint8_t colour) {
    // Advances 8 pixels for each character of the string, whether or not it is drawn.
    for (int i = 0; text[i]; ++i) {
        const char ch = text[i];
        const char* const* rows = nullptr;
        if (ch >= 'A' && ch <= 'Z')
            rows = kLetters[ch - 'A'];
        else if (ch >= '0' && ch <= '9')
            rows = kDigits[ch - '0'];
        // Anything but a capital letter or a digit is skipped, yet i still moves on, so a space
        // leaves an 8-pixel gap, as in the logo's "BALL PUZZLE".
        if (!rows) continue;
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 7; ++k)
                if (rows[r][k] == 'X') c.Put(x + 8 * i + k, y + r, colour);
    }
}

// Positions are written as 8-pixel cells times 8, and a glyph takes two cells each way. Letter k
// of the first row thus starts at x = (56 + 2k) * 8: A at 448, B at 464. The places have to agree
// with the rectangles of the game's sprite table.
void DrawFont(Canvas8& c) {
    for (int k = 0; k < 12; ++k) {
        Glyph(c, (56 + 2 * k) * 8, 0, kLetters[k], g_text);
        Glyph(c, (56 + 2 * k) * 8, 16, kLetters[12 + k], g_text);
    }
    Glyph(c, 56 * 8, 32, kLetters[24], g_text);
    Glyph(c, 58 * 8, 32, kLetters[25], g_text);
    for (int k = 0; k < 10; ++k) Glyph(c, (56 + 2 * k) * 8, 48, kDigits[k], g_text);
    Glyph(c, 62 * 8, 32, kSymbols[0], g_text);  // ?
    Glyph(c, 60 * 8, 32, kSymbols[1], g_text);  // !
    for (int k = 0; k < 5; ++k) Glyph(c, (64 + 2 * k) * 8, 32, kSymbols[2 + k], g_text);
    Glyph(c, 78 * 8, 32, kSymbols[7], g_text);  // =
    Glyph(c, 76 * 8, 48, kSymbols[9], g_text);  // :

    // The copyright mark: a ring with a c inside, in the left half of its 32x16 cell.
    const int cx = 74 * 8 + 7, cy = 32 + 8;
    // With its centre 7 pixels into the cell and a radius of 6, the ring starts at column 1, so
    // column 0 stays free for the outline.
    c.Circle(cx, cy, 6, g_text[2]);
    c.Circle(cx, cy, 5, g_text[1]);
    // Sweeping from 40 to 320 degrees leaves the arc open around 0 degrees, on the right, which
    // makes it a c and not a full circle.
    for (int a = 40; a <= 320; a += 8) {
        const double t = a * 3.14159265 / 180.0;
        c.Put(cx + static_cast<int>(std::lround(2.6 * std::cos(t))),
              cy - static_cast<int>(std::lround(2.6 * std::sin(t))), WHITE);
    }
    Outline(c, 74 * 8, 32, 32, 16);

    // Pop-up digits: 5x7, bold by a second dot to the right, yellow, outlined.
    for (int k = 0; k < 10; ++k) {
        const int x0 = (56 + 2 * k) * 8, y0 = 64;
        for (int r = 0; r < 7; ++r)
            for (int i = 0; i < 5; ++i)
                if (kSmallDigits[k][r][i] == 'X') {
                    // Shades the digit in three bands: rows 0 to 2 take shade 7, rows 3 to 5 shade
                    // 6 and row 6 shade 5.
                    const std::uint8_t col = g_yellow[static_cast<std::size_t>(7 - r / 3)];
                    c.Put(x0 + 1 + i, y0 + 1 + r, col);
                    // The doubled dot widens the digit from five to six pixels, columns 1 to 6,
                    // and the ink then takes column 7.
                    c.Put(x0 + 2 + i, y0 + 1 + r, col);
                }
        Outline(c, x0, y0, 16, 16);
    }
}

// ---------------------------------------------------------------- balls and small sprites
void Ball(Canvas8& c, int x0, int y0, const Ramp& ramp) {
    // The ink disc is one pixel larger in radius than the shaded ball laid over it, and the
    // visible ring is the ball's edge. Radius 11 around (12, 12) stays inside the 24x24 cell, so
    // Outline is not needed here.
    c.FillCircle(x0 + 12, y0 + 12, 11, INK);
    c.ShadedBall(x0 + 12, y0 + 12, 10, ramp);
    // A soft rim light on the lower right.
    for (int a = 20; a <= 70; a += 5) {
        // Sheet y grows downwards, so angles from 20 to 70 degrees lie below and to the right of
        // the centre.
        const double t = a * 3.14159265 / 180.0;
        c.Put(x0 + 12 + static_cast<int>(std::lround(8.5 * std::cos(t))),
              y0 + 12 + static_cast<int>(std::lround(8.5 * std::sin(t))), ramp[4]);
    }
    c.Put(x0 + 8, y0 + 7, WHITE);
    c.Put(x0 + 9, y0 + 7, WHITE);
    c.Put(x0 + 8, y0 + 8, WHITE);
}

// Built like Ball, but smaller and two pixels lower, which makes room for the cap and fuse above
// it. The fuse and its flame get no ink edge.
void Bomb(Canvas8& c, int x0, int y0) {
    c.FillCircle(x0 + 12, y0 + 14, 9, INK);
    c.ShadedBall(x0 + 12, y0 + 14, 8, g_grey);
    c.FillRect(x0 + 14, y0 + 4, 4, 3, g_grey[3]);  // cap
    c.Rect(x0 + 13, y0 + 3, 6, 5, INK);
    c.FillRect(x0 + 14, y0 + 4, 4, 3, g_grey[4]);
    c.Put(x0 + 18, y0 + 2, g_wood[5]);  // fuse
    c.Put(x0 + 19, y0 + 1, g_wood[5]);
    c.Put(x0 + 20, y0 + 1, g_fire[5]);
    c.Put(x0 + 21, y0 + 0, g_fire[7]);
    c.Put(x0 + 20, y0 + 0, g_fire[4]);
    c.Put(x0 + 22, y0 + 1, g_fire[4]);
    c.Put(x0 + 21, y0 + 2, g_fire[3]);
    c.Put(x0 + 9, y0 + 10, WHITE);
    c.Put(x0 + 10, y0 + 10, g_grey[6]);
}

void Ring(Canvas8& c, int x0, int y0) {
    // The flight's shadow: a dark dithered disc with a bright target ring.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Stretching dy by 1.35 before taking the distance flattens the circles into ellipses,
            // so the ring's outer edge at 11.6 lies only about 8.6 rows from the centre. Using
            // 11.5 puts the centre between pixels 11 and 12, in the exact middle of the 24-pixel
            // cell.
            const double dx = x - 11.5, dy = (y - 11.5) * 1.35;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < 8.0 && ((x + y) & 1) == 0)
                c.Put(x0 + x, y0 + y, INK);
            else if (d >= 9.0 && d < 10.6)
                c.Put(x0 + x, y0 + y, g_cyan[3]);
            else if (d >= 10.6 && d < 11.6)
                c.Put(x0 + x, y0 + y, INK);
        }
}

// The frame runs along rows and columns 2 and 21, two pixels in from each side. The corner ticks
// are drawn after the dots because they share those lines and must cover them.
void MoveSign(Canvas8& c, int x0, int y0) {
    // Where the cursor may go: a dotted frame with bright corner ticks.
    const std::uint8_t dots = g_cyan[2], col = g_cyan[4];
    for (int i = 2; i <= 21; i += 2) {
        c.Put(x0 + i, y0 + 2, dots);
        c.Put(x0 + i, y0 + 21, dots);
        c.Put(x0 + 2, y0 + i, dots);
        c.Put(x0 + 21, y0 + i, dots);
    }
    for (int i = 0; i < 5; ++i) {
        c.Put(x0 + 2 + i, y0 + 2, col);
        c.Put(x0 + 2, y0 + 2 + i, col);
        c.Put(x0 + 21 - i, y0 + 2, col);
        c.Put(x0 + 21, y0 + 2 + i, col);
        c.Put(x0 + 2 + i, y0 + 21, col);
        c.Put(x0 + 2, y0 + 21 - i, col);
        c.Put(x0 + 21 - i, y0 + 21, col);
        c.Put(x0 + 21, y0 + 21 - i, col);
    }
}

void Cursor(Canvas8& c, int x0, int y0) {
    // Thick corner brackets around the 24x24 cell that starts at (4, 4).
    const std::uint8_t hi = g_cyan[5], mid = g_cyan[3];
    // sx and sy are +1 or -1 and mirror one bracket into all four corners, growing inwards from
    // (cx, cy). Line t = 0 is the outermost and gets the bright shade.
    auto corner = [&](int cx, int cy, int sx, int sy) {
        for (int i = 0; i < 10; ++i)
            for (int t = 0; t < 3; ++t) {
                const std::uint8_t col = t == 0 ? hi : mid;
                c.Put(cx + sx * i, cy + sy * t, col);
                c.Put(cx + sx * t, cy + sy * i, col);
            }
    };
    // The arms are three pixels thick and fill 1 to 3 and 28 to 30, so they stay clear of the
    // 24x24 cell at 4 to 27. Rows and columns 0 and 31 remain for the outer ink, while the inner
    // ink falls on the cell's edge.
    corner(x0 + 1, y0 + 1, 1, 1);
    corner(x0 + 30, y0 + 1, -1, 1);
    corner(x0 + 1, y0 + 30, 1, -1);
    corner(x0 + 30, y0 + 30, -1, -1);
    Outline(c, x0, y0, 32, 32);
}

void Spark(Canvas8& c, int x0, int y0) {
    c.Put(x0 + 3, y0 + 1, g_fire[5]);
    c.Put(x0 + 3, y0 + 5, g_fire[5]);
    c.Put(x0 + 1, y0 + 3, g_fire[5]);
    c.Put(x0 + 5, y0 + 3, g_fire[5]);
    c.Put(x0 + 3, y0 + 2, g_fire[7]);
    c.Put(x0 + 3, y0 + 4, g_fire[7]);
    c.Put(x0 + 2, y0 + 3, g_fire[7]);
    c.Put(x0 + 4, y0 + 3, g_fire[7]);
    c.Put(x0 + 3, y0 + 3, WHITE);
}

// The letters a to d go from the lightest pink to the darkest. The drawing serves twice, as a
// sprite of its own and as the ornament on both sides of the logo's subtitle.
void Petal(Canvas8& c, int x0, int y0) {
    static const PixelRows art = {
        "........", "..aab...", ".abbbc..", ".bbbbcc.", "..bbccd.", "...ccdd.", ".....dd.", "........",
    };
    c.PixelArt(x0, y0, art, {{'a', g_pink[7]}, {'b', g_pink[5]}, {'c', g_pink[4]}, {'d', g_pink[2]}});
}

void Bursts(Canvas8& c) {
    // Nine frames of a ring of light flying apart, 32x32 each at (32k, 96).
    for (int k = 0; k < 9; ++k) {
        const int x0 = 32 * k, y0 = 96;
        // The ring widens by 1.6 pixels a frame while it gets thinner and sparser. In frame 4 its
        // radius is 10.4, its half thickness 2, and level is 40, so 40 of every 64 dither
        // positions are drawn.
        const double r = 4.0 + 1.6 * k;
        const double th = k < 3 ? 3.0 : (k < 6 ? 2.0 : 1.2);
        const int level = 64 - 6 * k;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double dx = x - 15.5, dy = y - 15.5;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (std::fabs(d - r) > th) continue;
                if (Bayer8(x, y) >= level) continue;
                // Moves down the fire ramp from its light end as the frames go on; frame 4 uses t
                // = 0.5.
                const double t = 1.0 - k / 8.0;
                c.Put(x0 + x, y0 + y, k < 2 ? WHITE : RampAt(g_fire, t, x, y));
            }
        if (k < 4) c.FillCircle(x0 + 16, y0 + 16, 4 - k, k < 2 ? WHITE : g_fire[7]);
        // Fragments along eight rays.
        for (int a = 0; a < 8; ++a) {
            const double t = (a * 45 + 22.5) * 3.14159265 / 180.0;
            // The fragments fly ahead of the ring and gain on it: the lead is 2 pixels in frame 0
            // and 5.2 in frame 4.
            const double rr = r + 2.0 + k * 0.8;
            const int px = 16 + static_cast<int>(std::lround(rr * std::cos(t)));
            const int py = 16 + static_cast<int>(std::lround(rr * std::sin(t)));
            // Drops fragments that leave the frame, which would otherwise land in a neighbouring
            // one. In frame 4, rr is 15.6 and the longer offset rounds to 14, giving at most pixel
            // 30, which passes. In frame 5, rr is 18 and the offset is 17, so all eight are
            // dropped.
            if (px >= 1 && px < 31 && py >= 1 && py < 31 && k < 8) c.Put(x0 + px, y0 + py, g_fire[std::max(2, 7 - k)]);
        }
    }
}

void Wipes(Canvas8& c) {
    // 22 tiles of 8x8, from solid ink (220) to clear (241), by an 8x8 ordered dither.
    for (int t = 0; t < 22; ++t) {
        // Eleven tiles to a row, 16 pixels apart although each is 8 wide: tile 12 lies at (16,
        // 216).
        const int x0 = 16 * (t % 11), y0 = t < 11 ? 200 : 216;
        // Number of inked pixels out of 64: tile 0 gives 64, tile 10 gives 64 * 11 / 21 = 33 and
        // tile 21 gives 0. As all tiles use the same dither pattern, each step only takes ink away
        // and never adds a pixel, so the wipe runs without flicker.
        const int cover = 64 * (21 - t) / 21;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (Bayer8(x, y) < cover) c.Put(x0 + x, y0 + y, INK);
    }
}

// ---------------------------------------------------------------- open area: nine pieces of 24x24
void OpenPieces(Canvas8& c) {
    // Piece k at (24 * (k / 3), 24 + 24 * (k % 3)); k / 3 is the column
    // (left, middle, right), k % 3 the row (top, middle, bottom).
    for (int k = 0; k < 9; ++k) {
        const int x0 = 24 * (k / 3), y0 = 24 + 24 * (k % 3);
        const bool left = k / 3 == 0, right = k / 3 == 2, top = k % 3 == 0, bottom = k % 3 == 2;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Soft tiles with a lighter upper-left bevel in every cell.
                std::uint8_t col = ((x / 12 + y / 12) & 1) ? g_mint[4] : g_mint[5];
                if (x == 0 || y == 0) col = g_mint[6];
                // Tested after the light edge, so the two corners the edges share, (23, 0) and (0,
                // 23), come out dark.
                if (x == 23 || y == 23) col = g_mint[3];
                c.Put(x0 + x, y0 + y, col);
            }
        // A wooden rim on the open area's outer sides.
        auto rim = [&](int x, int y, int w, int h, bool light) {
            // Light wood on the top and left and dark wood on the bottom and right make the rim
            // look lit from the upper left.
            c.FillRect(x0 + x, y0 + y, w, h, light ? g_wood[6] : g_wood[3]);
        };
        if (top) {
            rim(0, 0, 24, 4, true);
            c.HLine(x0, x0 + 23, y0, INK);
        }
        if (bottom) {
            rim(0, 20, 24, 4, false);
            c.HLine(x0, x0 + 23, y0 + 23, INK);
        }
        if (left) {
            // Painted after the top and bottom rims, so at a corner the side rim covers the first
            // four pixels of their ink line. The rounded corner below repaints that place.
            rim(0, 0, 4, 24, true);
            c.VLine(x0, y0, y0 + 23, INK);
        }
        if (right) {
            rim(20, 0, 4, 24, false);
            c.VLine(x0 + 23, y0, y0 + 23, INK);
        }
        // Rounded outer corners.
        auto corner = [&](int cx, int cy, int sx, int sy) {
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) {
                    // Distance from the centre of a 6-pixel arc. Pixel (0, 0) is 7.8 away and
                    // becomes key, (4, 0) is 5.7 away and becomes ink, and (5, 5) is 0.7 away and
                    // keeps its wood.
                    const double dx = 5.5 - x, dy = 5.5 - y;
                    const double d = std::sqrt(dx * dx + dy * dy);
                    const int px = cx + sx * x, py = cy + sy * y;
                    if (d > 6.0)
                        c.Put(px, py, KEY);
                    else if (d > 5.0)
                        c.Put(px, py, INK);
                }
        };
        // Corners have to follow all four rims, as they cut into the finished wood. Only the four
        // corner pieces satisfy one of these tests; the signs mirror the arc for each.
        if (top && left) corner(x0, y0, 1, 1);
        if (top && right) corner(x0 + 23, y0, -1, 1);
        if (bottom && left) corner(x0, y0 + 23, 1, -1);
        if (bottom && right) corner(x0 + 23, y0 + 23, -1, -1);
    }
}

void Frame100(Canvas8& c) {
    // A plain wooden frame (72x72 at (72, 24)); the table defines it but the game never draws it.
    c.FillRect(72, 24, 72, 72, g_wood[4]);
    // The key-coloured hole lets whatever is behind the frame show through. The inner ink line
    // below runs one pixel outside it, on the wood.
    c.FillRect(78, 30, 60, 60, KEY);
    c.Rect(72, 24, 72, 72, INK);
    c.Rect(77, 29, 62, 62, INK);
}

// ---------------------------------------------------------------- big pieces
void BackgroundStrip(Canvas8& c) {
    // 48x480 at (256, 0), tiled across the screen: a night sky with a lattice.
    const int x0 = 256;
    c.GradientV(x0, 0, 48, 480, g_sky);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 48; ++x) {
            // Both diagonals repeat every 48 pixels, and the strip is 48 wide and 480 high, so
            // copies join without a break in the lattice. Adding 480, ten full periods, keeps x -
            // y from going negative without shifting the pattern.
            const int u = (x + y) % 48, v = (x - y + 480) % 48;
            if (u == 0 || v == 0) {
                const std::uint8_t cur = c.Get(x0 + x, y);
                // Turns the pixel's colour back into its place in the sky ramp, so the lattice can
                // be lighter than the gradient wherever it crosses it. This relies on the gradient
                // having been painted first.
                const auto it = std::find(g_sky.begin(), g_sky.end(), cur);
                // Two shades lighter, held at the ramp's last entry: shade 5 becomes 7, and shade
                // 11 stays 11.
                const long i = std::min<long>(static_cast<long>(g_sky.size()) - 1, (it - g_sky.begin()) + 2);
                // Marks only even rows, which turns the diagonals into dotted lines.
                if ((y & 1) == 0) c.Put(x0 + x, y, g_sky[static_cast<std::size_t>(i)]);
            }
        }
    // Little stars in the lattice's diamonds.
    static const int stars[][2] = {{24, 30}, {8, 95}, {35, 150}, {20, 222}, {40, 300}, {12, 370}, {30, 440}};
    for (const auto& s : stars) {
        // The arms reach one pixel to each side, so a star's x must stay within 1 to 46 to remain
        // inside the strip.
        c.Put(x0 + s[0], s[1], g_pink[7]);
        c.Put(x0 + s[0] - 1, s[1], g_sky[11]);
        c.Put(x0 + s[0] + 1, s[1], g_sky[11]);
        c.Put(x0 + s[0], s[1] - 1, g_sky[11]);
        c.Put(x0 + s[0], s[1] + 1, g_sky[11]);
    }
}

void QueueColumn(Canvas8& c) {
    // 56x328 at (304, 0), drawn at screen (104, 0). The balls pass at local
    // x 16..39; the front one stops at local y 283..306, above "NEXT".
    const int x0 = 304;
    // The glass tube, lit from the left.
    for (int y = 0; y < 312; ++y)
        for (int x = 11; x < 45; ++x) {
            // Brightest at x = 22, left of the tube's middle, and falling off to both sides: t is
            // 0.54 at x = 11 and 0.08 at x = 44. The factor 0.7 below holds back the top shades
            // for the two highlight lines.
            const double t = 1.0 - std::fabs((x - 22.0) / 24.0);
            c.Put(x0 + x, y, RampAt(g_glass, t * 0.7, x, y));
        }
    c.VLine(x0 + 10, 0, 311, INK);
    c.VLine(x0 + 45, 0, 311, INK);
    c.VLine(x0 + 11, 0, 311, g_glass[7]);
    c.VLine(x0 + 14, 0, 311, g_glass[6]);
    // Rings marking the nine places' rests.
    static const int rests[] = {73, 103, 133, 163, 193, 223, 253};
    for (int r : rests) {
        c.HLine(x0 + 11, x0 + 44, r, g_glass[2]);
        c.HLine(x0 + 11, x0 + 44, r + 1, g_glass[5]);
    }
    // The cup where the next ball waits.
    c.FillRect(x0 + 6, 278, 44, 34, g_wood[4]);
    // The cup is laid over the lower end of the tube, which was painted down to row 311, so it has
    // to come later. The hollow covers rows 280 to 308 and takes in the waiting ball's 283 to 306.
    c.FillRect(x0 + 10, 280, 36, 29, g_felt[2]);
    c.Rect(x0 + 6, 278, 44, 34, INK);
    c.Rect(x0 + 9, 279, 38, 31, g_wood[6]);
    c.HLine(x0 + 7, x0 + 48, 278 + 1, g_wood[6]);
    // The plate with NEXT.
    c.FillRect(x0 + 2, 312, 52, 16, g_wood[3]);
    c.FillRect(x0 + 3, 313, 50, 14, g_wood[5]);
    c.Rect(x0 + 2, 312, 52, 16, INK);
    // The same word in ink, one pixel right and down, serves as a drop shadow; the white copy must
    // come second to stay on top.
    TinyText(c, x0 + 12, 316, "NEXT", INK);
    TinyText(c, x0 + 11, 315, "NEXT", WHITE);
}

void BoardBack(Canvas8& c) {
    // 280x272 at (360, 208), drawn at screen (180, 104): a wooden tray with
    // 11x11 sunken cells from (8, 4). Its top row (sheet row 208) is solid
    // ink: the game-over circle paints with it.
    const int x0 = 360, y0 = 208;
    for (int y = 0; y < 272; ++y)
        for (int x = 0; x < 280; ++x) {
            // The inner sine bends the vertical grain lines as y changes. The value stays within
            // 0.25 to 0.75, and after the factor 0.8 the wood keeps to the ramp's middle shades.
            const double grain = 0.5 + 0.25 * std::sin(x * 0.21 + std::sin(y * 0.05) * 3.0);
            c.Put(x0 + x, y0 + y, RampAt(g_wood, grain * 0.8, x, y));
        }
    c.Rect(x0, y0, 280, 272, INK);
    c.HLine(x0, x0 + 279, y0, INK);
    // The highlight sits on the second row because the first must remain pure ink.
    c.HLine(x0 + 1, x0 + 278, y0 + 1, g_wood[6]);
    for (int cy = 0; cy < 11; ++cy)
        for (int cx = 0; cx < 11; ++cx) {
            // Eleven cells of 24 pixels span 264, which leaves 8 pixels of wood at the left and
            // right and 4 at the top and bottom.
            const int px = x0 + 8 + 24 * cx, py = y0 + 4 + 24 * cy;
            c.FillRect(px, py, 24, 24, g_felt[2]);
            c.FillRect(px + 1, py + 1, 22, 22, g_felt[3]);
            c.HLine(px + 1, px + 22, py + 1, g_felt[0]);
            c.VLine(px + 1, py + 1, py + 22, g_felt[0]);
            // Dark lines at the top and left and light ones at the bottom and right make the cell
            // look sunken. The light lines start one pixel further in, so the corners where the
            // two meet stay dark.
            c.HLine(px + 2, px + 22, py + 22, g_felt[5]);
            c.VLine(px + 22, py + 2, py + 22, g_felt[5]);
            c.Put(px + 12, py + 12, g_felt[1]);
        }
    // Lies one pixel outside the cells on all sides, so it covers wood only.
    c.Rect(x0 + 7, y0 + 3, 266, 266, INK);
}

void Logo(Canvas8& c) {
    // 192x64 at (0, 128): KAPPELO in tall chunky letters, one ball colour each.
    const int x0 = 0, y0 = 128;
    const char* word = "KAPPELO";
    // One entry per letter of the word, read by the same index; a longer word needs more entries.
    const Ramp* ramps[] = {&g_red, &g_blue, &g_yellow, &g_red, &g_blue, &g_yellow, &g_red};
    for (int i = 0; i < 7; ++i) {
        const char* const* rows = kLetters[word[i] - 'A'];
        // A letter is 7 dots of 3 pixels, 21 wide, in steps of 24. The 3-pixel gaps are fully
        // taken up by the outlines where neighbouring letters both reach their edge.
        const int lx = x0 + 12 + 24 * i, ly = y0 + 6;
        const Ramp& r = *ramps[i];
        for (int row = 0; row < 7; ++row)
            for (int k = 0; k < 7; ++k) {
                if (rows[row][k] != 'X') continue;
                for (int j = 0; j < 5; ++j)
                    for (int q = 0; q < 3; ++q) {
                        const int py = 5 * row + j;
                        // Shades each letter from light to dark: t is 0.95 in the top row and 0.1
                        // in row 34, the last.
                        const double t = 0.95 - py / 40.0;
                        c.Put(lx + 3 * k + q, ly + py, RampAt(r, t, lx + 3 * k + q, ly + py));
                    }
            }
        // A glint on each letter's first dot.
        for (int k = 0; k < 7; ++k)
            if (rows[0][k] == 'X') {
                c.Put(lx + 3 * k, ly, WHITE);
                c.Put(lx + 3 * k + 1, ly, WHITE);
                c.Put(lx + 3 * k, ly + 1, WHITE);
                // Stops at the first dot, so each letter gets one glint. For A, whose top row
                // begins with two blanks, it sits 6 pixels in.
                break;
            }
    }
    Outline(c, x0, y0, 192, 64);
    // The first outline is no longer key, so this second pass forms a black ring around the ink
    // one. Subtitle and petals are drawn afterwards and therefore get neither.
    Outline(c, x0, y0, 192, 64, BLACK);
    // Subtitle and two petals.
    TinyText(c, x0 + 53, y0 + 49, "BALL PUZZLE", g_pink[6]);
    Petal(c, x0 + 38, y0 + 48);
    Petal(c, x0 + 146, y0 + 48);
}

// Draws a filled ellipse whose one end sits at (cx, cy) and which points along angle, in radians.
// len is its full length, but wid is only half its width. The box scanned reaches len + 2 in every
// direction, enough for any angle as long as wid is no more than len / 2.
void PetalShape(Canvas8& c, int cx, int cy, double angle, double len, double wid) {
    for (int y = -static_cast<int>(len) - 2; y <= static_cast<int>(len) + 2; ++y)
        for (int x = -static_cast<int>(len) - 2; x <= static_cast<int>(len) + 2; ++x) {
            // Turns the pixel into the petal's own axes: u runs from base to tip, v across.
            const double u = x * std::cos(angle) + y * std::sin(angle);
            const double v = -x * std::sin(angle) + y * std::cos(angle);
            if (u < 0) continue;
            // Ellipse test with the centre at u = len / 2; values up to 1 are inside.
            const double e = ((u - len / 2) / (len / 2)) * ((u - len / 2) / (len / 2)) + (v / wid) * (v / wid);
            if (e > 1.0) continue;
            // Brightens from 0.35 at the base to 0.95 at the tip along the middle line, and makes
            // the side with negative v lighter than the other.
            const double t = 0.35 + 0.6 * (u / len) - 0.2 * (v / wid);
            c.Put(cx + x, cy + y, RampAt(g_pink, t, cx + x, cy + y));
        }
}

void Flower(Canvas8& c) {
    // 144x120 at (0, 232), drawn at the screen's lower-left corner (0, 360).
    // The upper right stays clear for the LEVEL and SCORE lines.
    const int x0 = 0, y0 = 232;
    // Limits drawing to the flower's rectangle, so a leaf or petal that reaches over its edge
    // cannot mark other pieces of the sheet.
    c.SetClip(x0, y0, 144, 120);
    // Stems and leaves.
    c.Line(x0 + 46, y0 + 78, x0 + 40, y0 + 119, g_leaf[2]);
    c.Line(x0 + 47, y0 + 78, x0 + 41, y0 + 119, g_leaf[3]);
    c.Line(x0 + 112, y0 + 100, x0 + 108, y0 + 119, g_leaf[3]);
    c.FillEllipse(x0 + 24, y0 + 108, 16, 6, g_leaf[4]);
    c.FillEllipse(x0 + 66, y0 + 110, 18, 6, g_leaf[3]);
    c.FillEllipse(x0 + 92, y0 + 114, 12, 5, g_leaf[4]);
    c.HLine(x0 + 12, x0 + 36, y0 + 108, g_leaf[5]);
    c.HLine(x0 + 52, x0 + 80, y0 + 110, g_leaf[5]);
    // The big flower.
    for (int i = 0; i < 5; ++i) PetalShape(c, x0 + 46, y0 + 74, -1.5708 + i * 1.2566, 34, 13);
    // The petals start 72 degrees apart (1.2566 radians), the first pointing straight up, and all
    // meet at this point. The centre is drawn after them to cover the join.
    c.FillCircle(x0 + 46, y0 + 74, 9, g_yellow[4]);
    c.ShadedBall(x0 + 46, y0 + 74, 8, g_yellow);
    // A small one and a bud.
    for (int i = 0; i < 5; ++i) PetalShape(c, x0 + 112, y0 + 98, -1.2 + i * 1.2566, 17, 7);
    c.ShadedBall(x0 + 112, y0 + 98, 5, g_yellow);
    PetalShape(c, x0 + 132, y0 + 116, -1.9, 12, 5);
    // Without this, the pieces main draws next would still be confined to the flower's rectangle.
    c.ResetClip();
    // One pass at the end inks the outer edge of the whole plant; where leaves, stems and petals
    // overlap there is no key left, so no ink runs between them.
    Outline(c, x0, y0, 144, 120);
}

}  // namespace

// Returns 0 on success, 1 if the sheet can't be written and 2 if the output directory argument is
// missing. Arguments after the first are ignored.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    Canvas8 c(W, H, KEY);
    // Must come before the first drawing call, as it fills the ramps all of them index.
    BuildPalette(c);
    c.Clear(KEY);

    Ball(c, 0, 0, g_red);      // 160
    Ball(c, 24, 0, g_blue);    // 180
    Ball(c, 48, 0, g_yellow);  // 170
    Ring(c, 72, 0);            // 190
    MoveSign(c, 96, 0);        // 201
    Spark(c, 120, 0);          // 205
    Petal(c, 120, 8);          // 206
    Cursor(c, 144, 0);         // 200
    Bomb(c, 176, 0);           // 191
    OpenPieces(c);             // 150..158
    Frame100(c);               // 100
    Bursts(c);                 // 210..218
    Logo(c);                   // 104
    Wipes(c);                  // 220..241
    Flower(c);                 // 105
    BackgroundStrip(c);        // 101
    QueueColumn(c);            // 102
    BoardBack(c);              // 103
    DrawFont(c);               // 0..59

    // Set after all drawing, so no piece can leave another colour there.
    c.Put(0, 0, KEY);  // the key colour is the top-left pixel's
    assetgen::BmpOptions options;
    options.pixelsPerMetre = 7872;
    std::string error;
    const std::string out = std::string(argv[1]) + "/GAMEBMP";
    // On failure the reason comes back through error and is printed under the tool's name; the
    // non-zero exit code lets a build stop.
    if (!assetgen::WriteBmp8(out, c, options, &error)) {
        std::fprintf(stderr, "kappelo_sheetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
