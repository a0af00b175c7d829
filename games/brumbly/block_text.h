// brumbly's block letters: 41 characters, each a pattern of 7 x 7 cells
// built into flat triangles in the renderer's glyph slots and drawn at any
// size and angle through the vertex batch.
//
// Characters: '0'-'9', 'A'-'Z', '!', '.', ':', '*', '='; a blank moves the
// pen without drawing; any other character (lower case, '-', a newline) ends
// the text.
#pragma once

#include <cstdint>

constexpr int GLYPH_COUNT = 41;
constexpr int GLYPH_BLANK = -1;
constexpr int GLYPH_END = -2;

// The glyph index of a character, GLYPH_BLANK or GLYPH_END.
int GlyphIndex(char ch);

// Fills glyph slots 0..40 from the patterns: each 'x' is a filled cell; the
// corner marks 'q', 'e', 'z', 'c' of the patterns leave their cells empty.
void BuildGlyphs();
// Row 6 is the top row; each 'x' of the text fills its cell with two triangles.
void SetGlyphRow(int glyph, int rowFromBottom, const char* text);
// One glyph with its top-left corner at (x, y), turned counterclockwise on
// the screen by angle about that corner; it covers 7 size x 7 size pixels.
void DrawBlockGlyph(int glyph, double x, double y, double size, double angle, std::uint32_t colour);
// A text from (x, y); letters stand 8 size apart along the angle.
void DrawBlockText(const char* text, int x, int y, double size, double angle, std::uint32_t colour);
// One letter every 20 pixels at size 2, white, each bobbing 8 pixels on its
// own phase of the frame counter.
void DrawWavyText(const char* text, double x, double y, int offset);
