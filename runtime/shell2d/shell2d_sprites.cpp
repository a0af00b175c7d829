// The sprite table and what is drawn from it: sprites by id with their hot
// spot, explicit sheet rectangles, glyph text with a 10-pixel advance and
// right-aligned numbers.
#include <cstring>

#include "shell2d.h"

SpriteDef g_SpriteTable[SPRITE_COUNT] = {};

namespace {

constexpr int kAdvance = 10;
constexpr char kSymbols[] = "?!_./+*=c:";  // glyph order of the ten symbols

bool ValidId(int id) { return id >= 0 && id < SPRITE_COUNT; }

}  // namespace

void DefineSprite(int id, int cellX, int cellY, int cellW, int cellH, int hotX, int hotY) {
    if (!ValidId(id)) return;
    constexpr int c = SHELL2D_CELL_SIZE;
    g_SpriteTable[id] = SpriteDef{cellX * c, (cellX + cellW) * c, cellY * c, (cellY + cellH) * c, hotX, hotY};
}

void DrawSprite(int id, int x, int y) {
    if (!ValidId(id)) return;
    const SpriteDef& s = g_SpriteTable[id];
    BlitClipped(x - s.hotX, y - s.hotY, s.left, s.top, s.right, s.bottom);
}

#if SHELL2D_HAS_DRAW_SHEET_RECT
void DrawSheetRect(int left, int top, int right, int bottom, int x, int y) {
    BlitClipped(x, y, left, top, right, bottom);
}
#endif

#if SHELL2D_HAS_SET_CLIP_RECT
void SetClipRect(int left, int top, int right, int bottom) { g_ClipRect = plat::Rect{left, top, right, bottom}; }
#endif

int GlyphId(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return SHELL2D_GLYPH_LETTERS + (ch - 'A');
    if (ch >= '0' && ch <= '9') return SHELL2D_GLYPH_DIGITS + (ch - '0');
    if (ch != 0) {
        if (const char* at = std::strchr(kSymbols, ch)) return SHELL2D_GLYPH_SYMBOLS + static_cast<int>(at - kSymbols);
    }
    return -1;
}

void DrawSpriteText(const char* text, int x, int y) {
    if (!text) return;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        const int id = GlyphId(static_cast<unsigned char>(text[i]));
        if (id >= 0) DrawSprite(id, x + kAdvance * static_cast<int>(i), y);
    }
}

namespace {

// The digits of value from the last one leftwards, at most digits of them.
void DrawDigits(int p, int y, int digits, int value) {
    int drawn = 0;
    do {
        DrawSprite(SHELL2D_NUMBER_DIGITS + value % 10, p, y);
        value /= 10;
        p -= kAdvance;
        ++drawn;
    } while (value != 0 && drawn < digits);
}

}  // namespace

#if SHELL2D_NUMBER_IN_CELLS
void DrawNumber(int column, int row, int digits, int value, int xOffset) {
    if (digits <= 0) return;
    DrawDigits(xOffset + kAdvance * (column + digits), 16 * row, digits, value);
}
#else
void DrawNumber(int x, int y, int digits, int value) {
    if (digits <= 0) return;
    DrawDigits(x + kAdvance * digits, y, digits, value);
}
#endif
