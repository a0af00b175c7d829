// The block letters, top row first.
#include "block_text.h"

#include <cmath>

#include "game_state.h"
#include "renderer.h"

namespace {

// Glyphs 0-9, A-Z, then ! . : * =.
const char* const kGlyphRows[GLYPH_COUNT][7] = {
    {"qxxxxxe", "xx    x", "xx    x", "xx    x", "xx    x", "xx    x", "zxxxxxc"},  // 0
    {"   xx  ", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "   xx  "},  // 1
    {"qxxxxxe", "xx   xx", "     xx", "qxxxxxc", "xx     ", "xx     ", "xxxxxxx"},  // 2
    {"qxxxxxe", "xx   xx", "     xx", "  xxxx ", "     xx", "xx   xx", "zxxxxxc"},  // 3
    {"xx   xx", "xx   xx", "xx   xx", "xxxxxxx", "     xx", "     xx", "     xx"},  // 4
    {"xxxxxxx", "xx     ", "xx     ", "xxxxxxe", "     xx", "     xx", "xxxxxxc"},  // 5
    {"qxxxxxx", "xx     ", "xx     ", "xxxxxxe", "xx    x", "xx    x", "zxxxxxc"},  // 6
    {"xxxxxxx", "xx   xx", "     xx", "     xx", "     xx", "     xx", "     xx"},  // 7
    {"qxxxxxe", "xx    x", "xx    x", " xxxxx ", "xx    x", "xx    x", "zxxxxxc"},  // 8
    {"qxxxxxe", "xx    x", "xx    x", "zxxxxxx", "     xx", "     xx", "xxxxxxc"},  // 9
    {"qxxxxxx", "xx    x", "xx    x", "xxxxxxx", "xx    x", "xx    x", "xx    x"},  // A
    {"xxxxxxe", "xx    x", "xx    x", "xxxxxx ", "xx    x", "xx    x", "xxxxxxc"},  // B
    {"qxxxxxe", "xx    x", "xx     ", "xx     ", "xx     ", "xx    x", "zxxxxxc"},  // C
    {"xxxxxxe", "xx    x", "xx    x", "xx    x", "xx    x", "xx    x", "xxxxxxc"},  // D
    {"xxxxxxx", "xx     ", "xx     ", "xxxxxxx", "xx     ", "xx     ", "xxxxxxx"},  // E
    {"xxxxxxx", "xx     ", "xx     ", "xxxxxx ", "xx     ", "xx     ", "xx     "},  // F
    {"qxxxxxe", "xx    x", "xx     ", "xx  xxx", "xx    x", "xx    x", "zxxxxxc"},  // G
    {"xx    x", "xx    x", "xx    x", "xxxxxxx", "xx    x", "xx    x", "xx    x"},  // H
    {"  xxxx ", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "  xxxx "},  // I
    {"  xxxx ", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "x  xx  ", "zxxxc  "},  // J
    {"xx    x", "xx   qx", "xx  qxc", "xxxxx  ", "xx  zxe", "xx   zx", "xx    x"},  // K
    {"xx     ", "xx     ", "xx     ", "xx     ", "xx     ", "xx     ", "xxxxxxx"},  // L
    {"xx   xx", "xxx x x", "xxx x x", "xxx x x", "xx x  x", "xx x  x", "xx x  x"},  // M
    {"xxxx  x", "xx x  x", "xx x  x", "xx x  x", "xx x  x", "xx x  x", "xx xxxx"},  // N
    {"qxxxxxe", "xx    x", "xx    x", "xx    x", "xx    x", "xx    x", "zxxxxxc"},  // O
    {"qxxxxxe", "xx    x", "xx    x", "xxxxxxc", "xx     ", "xx     ", "xx     "},  // P
    {"qxxxxxe", "xx    x", "xx    x", "xx qxxx", "xx x  x", "xx x  x", "zxxxxxc"},  // Q
    {"xxxxxxe", "xx    x", "xx    x", "xxxxxx ", "xx    x", "xx    x", "xx    x"},  // R
    {"qxxxxxx", "xx     ", "xx     ", "zxxxxxe", "     xx", "     xx", "xxxxxxc"},  // S
    {"xxxxxxx", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "   xx  ", "   xx  "},  // T
    {"xx    x", "xx    x", "xx    x", "xx    x", "xx    x", "xx    x", "zxxxxxc"},  // U
    {"xx    x", "xx    x", "xx    x", "xx   x ", "xx  x  ", "xx x   ", "xxx    "},  // V
    {"xx x  x", "xx x  x", "xx x  x", "xx x  x", "xx x  x", "xxx x x", " x   x "},  // W
    {"xx    x", " xx  x ", "  xxx  ", "   xx  ", "  x xx ", " x   xx", "x     x"},  // X
    {"xx    x", "xx    x", "xx    x", "zxxxxxc", "   xx  ", "   xx  ", "   xx  "},  // Y
    {"xxxxxxx", "     xx", "    xx ", "   xx  ", "  xx   ", " xx    ", "xxxxxxx"},  // Z
    {"   xx  ", "   xx  ", "   xx  ", "   xx  ", "       ", "   xx  ", "   xx  "},  // !
    {"       ", "       ", "       ", "       ", "       ", "   xx  ", "   xx  "},  // .
    {"       ", "   xx  ", "   xx  ", "       ", "   xx  ", "   xx  ", "       "},  // :
    {"       ", " x   x ", "  x x  ", "   x   ", "  x x  ", " x   x ", "       "},  // *
    {"       ", "       ", "xxxxxxx", "       ", "xxxxxxx", "       ", "       "},  // =
};

}  // namespace

// The results must follow the order of kGlyphRows: 'C' gives 10 + 2 = 12, the thirteenth pattern.
// Both special results are negative, so they can't collide with a glyph slot.
int GlyphIndex(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'Z') return 10 + (ch - 'A');
    switch (ch) {
        case '!': return 36;
        case '.': return 37;
        case ':': return 38;
        case '*': return 39;
        case '=': return 40;
        case ' ': return GLYPH_BLANK;
        default: return GLYPH_END;
    }
}

// Writes into the renderer's slots, so g_pRenderer must be set before this is called.
void BuildGlyphs() {
    // Patterns are stored top row first while SetGlyphRow counts from the bottom, so row 0 is
    // passed as 6.
    for (int glyph = 0; glyph < GLYPH_COUNT; ++glyph)
        for (int row = 0; row < 7; ++row) SetGlyphRow(glyph, 6 - row, kGlyphRows[glyph][row]);
}

// Only cells marked 'x' are written. Others keep their previous triangle count, so blank cells
// rely on it being 0 beforehand. The row must lie in 0..6.
void SetGlyphRow(int glyph, int rowFromBottom, const char* text) {
    Glyph& g = g_pRenderer->m_Glyphs[glyph];
    // Glyph space has y growing downwards from the top edge, so row 6 from the bottom becomes y =
    // 0.
    const int y = 6 - rowFromBottom;
    for (int i = 0; i < 8 && text[i] != '\0'; ++i) {
        if (text[i] != 'x') continue;
        Vec3* v = g.vertices[i][y];
        const double x0 = i, x1 = i + 1, y0 = y, y1 = y + 1;
        // The two triangles share the diagonal from (x0, y0) to (x1, y1) and wind the same way.
        // For i = 2, y = 0 they cover the square from (2, 0) to (3, 1).
        v[0] = Vec3(x0, y1, 0);
        v[1] = Vec3(x0, y0, 0);
        v[2] = Vec3(x1, y1, 0);
        v[3] = Vec3(x1, y1, 0);
        v[4] = Vec3(x0, y0, 0);
        v[5] = Vec3(x1, y0, 0);
        g.triangleCount[i][y] = 2;
    }
}

void DrawBlockGlyph(int glyph, double x, double y, double size, double angle, std::uint32_t colour) {
    // Also turns away GLYPH_BLANK and GLYPH_END, which would otherwise index before the slots.
    if (glyph < 0 || glyph >= GLYPH_SLOTS) return;
    Renderer& r = *g_pRenderer;
    const Glyph& g = r.m_Glyphs[glyph];
    // The batch is shared, so it is emptied first; the flush below must count just this glyph's
    // triangles.
    r.ClearVertices();
    // Screen y grows downwards, so the angle is negated to turn counterclockwise. At a quarter
    // turn and size 2, the corner (7, 0) lands 14 pixels above (x, y).
    const double c = std::cos(-angle), s = std::sin(-angle);
    int triangles = 0;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row) {
            const int n = g.triangleCount[column][row];
            // Three vertices per triangle; an empty cell has a count of 0 and adds nothing. The
            // flush takes triangles, not vertices.
            for (int k = 0; k < 3 * n; ++k) {
                const Vec3& v = g.vertices[column][row][k];
                r.AddVertex(static_cast<float>(x + size * (c * v.x - s * v.y)),
                            static_cast<float>(y + size * (s * v.x + c * v.y)), 0.0f, colour);
            }
            triangles += n;
        }
    r.FlushPrimitives(plat::D3DPT_TRIANGLELIST, triangles);
}

void DrawBlockText(const char* text, int x, int y, double size, double angle, std::uint32_t colour) {
    // The pen holds whole pixels and each step is cut towards zero, so fractions don't accumulate:
    // at size 1.2 and angle 0 a step of 9.6 moves it by 9.
    int penX = x, penY = y;
    for (const char* p = text; *p != '\0'; ++p) {
        const int glyph = GlyphIndex(*p);
        if (glyph == GLYPH_END) return;
        // A blank skips only the drawing; the pen still advances below.
        if (glyph != GLYPH_BLANK) DrawBlockGlyph(glyph, penX, penY, size, angle, colour);
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-pen-truncation]
        penX += static_cast<int>(std::cos(angle) * size * 8);
        // The minus sign matches the negated angle in DrawBlockGlyph, so the line of letters
        // climbs in the direction in which each letter is turned.
        penY += static_cast<int>(std::sin(angle) * size * -8);
    }
}

void DrawWavyText(const char* text, double x, double y, int offset) {
    for (int i = 0; text[i] != '\0'; ++i) {
        // Each letter is drawn as a text of its own because its height differs. A character
        // without a glyph therefore ends only its own text, and the letters after it still appear.
        const char letter[2] = {text[i], '\0'};
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-wavy-float]
        const double bob = std::sin(g_FrameCount * 0.125 + static_cast<float>(i) * 0.3f) * 8;
        // The sine advances 0.125 per frame, so a full bob takes about 50 frames, and neighbouring
        // letters are 0.3 radians apart. The position is cut to whole pixels.
        DrawBlockText(letter, static_cast<int>(x + 20 * i), static_cast<int>(y + offset + bob), 2, 0, 0xFFFFFFFF);
    }
}
