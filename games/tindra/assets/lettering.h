// Round letters and digits for tindra's titles, labels and HUD numbers: each
// glyph is a few strokes on a grid 4 units wide and 6 high, drawn as tubes
// with round ends, so the words look soft and bubbly.
#pragma once

#include <string>

#include "sketch.h"

namespace art {

struct Lettering {
    float unit = 4.0f;    // pixels per grid unit
    float radius = 2.0f;  // half the stroke's width, pixels
    float gap = 2.0f;     // grid units from one letter to the next (plus its width)
    float slant = 0.0f;   // x shift per pixel of height (italic)
};

// Width in pixels of a text drawn with `style` (strokes included).
float TextWidth(const std::string& text, const Lettering& style);
// Draws text with the top-left of its first grid cell at (x, y).
void DrawText(Sketch& s, float x, float y, const std::string& text, const Lettering& style, const Paint& paint);
// The same, centred on x.
void DrawTextCentred(Sketch& s, float cx, float y, const std::string& text, const Lettering& style, const Paint& paint);
// Grid width of one glyph (4 for most, 0 for a space's ink).
float GlyphWidth(char c);

}  // namespace art
