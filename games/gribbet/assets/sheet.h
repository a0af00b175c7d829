// Shared parts of gribbet's sheet generator: the palette, the sprite
// rectangles, and the painting helpers the art files draw with.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assetgen/canvas.h"
#include "assetgen/paint.h"
#include "assetgen/palette.h"

namespace sheet {

using assetgen::Canvas8;
using assetgen::Ramp;
using assetgen::paint::Bayer8;  // 0..63

// Fixed palette entries.
constexpr std::uint8_t BLACK = 0, KEY = 1, INK = 2, WHITE = 3;

struct Colours {
    Ramp red, yellow, blue, frog, stone, voids, grass, sand, ice, wood, dusk, gold, text, pink, fire, cyan, cream,
        earth, shade;
};
extern Colours g;

// The palette of the whole sheet; fills `g`.
void BuildPalette(Canvas8& c);

// A sprite's rectangle on the sheet, in pixels.
struct Box {
    int x, y, w, h;
    int hotX, hotY;
};
// Every rectangle of the game's sprite table, by id.
const std::map<int, Box>& Sprites();
const Box& Spr(int id);

// ---------------------------------------------------------------- painting helpers (paint.cpp)
std::uint32_t Hash(int x, int y, int seed);  // deterministic noise
// Ramp entry for t in 0..1 with ordered dithering at (x, y).
std::uint8_t RampAt(const Ramp& r, double t, int x, int y);
// A lit ellipsoid: light from the upper left, shade by the ramp, dithered.
// `lift` brightens the whole shape (-1..1).
void ShadedEllipse(Canvas8& c, double cx, double cy, double rx, double ry, const Ramp& r, double lift = 0.0);
// Outline: every key pixel next (8-neighbourhood, or 4 with `diagonals` false)
// to a pixel that is neither key nor `ink` becomes `ink`, inside the box (the
// generator library's outline on this sheet's key).
void Outline(Canvas8& c, int x0, int y0, int w, int h, std::uint8_t ink = INK, bool diagonals = true);
// A shadow in a dithered checkerboard of `ink` over key pixels.
void DitherEllipse(Canvas8& c, double cx, double cy, double rx, double ry, std::uint8_t ink, int level);
// Pixel rows: characters from the legend; '.' and ' ' leave the pixel alone.
void Rows(Canvas8& c, int x, int y, const std::vector<std::string>& rows, const std::map<char, std::uint8_t>& legend,
          bool mirror = false);
// Copies a rectangle of the canvas, optionally mirrored left to right.
void CopyBox(Canvas8& c, int sx, int sy, int w, int h, int dx, int dy, bool mirror);
bool AllKey(const Canvas8& c, int x, int y, int w, int h);

// ---------------------------------------------------------------- the art
void DrawFont(Canvas8& c);       // glyphs, digits, pop-up digits (text.cpp)
void DrawBanners(Canvas8& c);    // ROUND, CLEAR, large digits, the title logo (text.cpp)
void DrawFloors(Canvas8& c);     // five floors and the wall interior (board_art.cpp)
void DrawWalls(Canvas8& c);      // the seven wall pieces (board_art.cpp)
void DrawBlocks(Canvas8& c);     // blocks, hole, bonus, blinks, trail (board_art.cpp)
void DrawItems(Canvas8& c);      // items, debris, shadows, item texts (board_art.cpp)
void DrawPlayer(Canvas8& c);     // the frog, his shadow, rings, caught and dying (player_art.cpp)
void DrawEnemies(Canvas8& c);    // three kinds, appearing, popped, bursts (enemy_art.cpp)
void DrawShots(Canvas8& c);      // shots and charges (enemy_art.cpp)
void DrawInterface(Canvas8& c);  // wipe tiles, tile cursor, grab sign (board_art.cpp)

// Pieces the title logo borrows.
void FrogFace(Canvas8& c, int x0, int y0);            // the frog from the front into a 32 x 32 box
void BlockAt(Canvas8& c, int x0, int y0, int value);  // a 24 x 24 block: 1..5, or 0 for the bonus block

}  // namespace sheet
