// Block-letter text in 3D: the 40-glyph font, the mapping of characters to
// glyphs, and drawing a text or a single glyph at every visible wrap copy.
#include <cstring>

#include "game.h"

// Seven rows per glyph, top row first; x full cell, q e z c bevelled corners.
const char* const g_FontRows[40][7] = {
    {"qxxxxxe", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "zxxxxxc"},  // 0 0
    {"...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "...xx.."},  // 1 1
    {"qxxxxxe", "xx...xx", ".....xx", "qxxxxxc", "xx.....", "xx.....", "xxxxxxx"},  // 2 2
    {"qxxxxxe", "xx...xx", ".....xx", "..xxxx.", ".....xx", "xx...xx", "zxxxxxc"},  // 3 3
    {"xx...xx", "xx...xx", "xx...xx", "xxxxxxx", ".....xx", ".....xx", ".....xx"},  // 4 4
    {"xxxxxxx", "xx.....", "xx.....", "xxxxxxe", ".....xx", ".....xx", "xxxxxxc"},  // 5 5
    {"qxxxxxx", "xx.....", "xx.....", "xxxxxxe", "xx....x", "xx....x", "zxxxxxc"},  // 6 6
    {"xxxxxxx", "xx...xx", ".....xx", ".....xx", ".....xx", ".....xx", ".....xx"},  // 7 7
    {"qxxxxxe", "xx....x", "xx....x", ".xxxxx.", "xx....x", "xx....x", "zxxxxxc"},  // 8 8
    {"qxxxxxe", "xx....x", "xx....x", "zxxxxxx", ".....xx", ".....xx", "xxxxxxc"},  // 9 9
    {"qxxxxxx", "xx....x", "xx....x", "xxxxxxx", "xx....x", "xx....x", "xx....x"},  // 10 A
    {"xxxxxxe", "xx....x", "xx....x", "xxxxxx.", "xx....x", "xx....x", "xxxxxxc"},  // 11 B
    {"qxxxxxe", "xx....x", "xx.....", "xx.....", "xx.....", "xx....x", "zxxxxxc"},  // 12 C
    {"xxxxxxe", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "xxxxxxc"},  // 13 D
    {"xxxxxxx", "xx.....", "xx.....", "xxxxxxx", "xx.....", "xx.....", "xxxxxxx"},  // 14 E
    {"xxxxxxx", "xx.....", "xx.....", "xxxxxx.", "xx.....", "xx.....", "xx....."},  // 15 F
    {"qxxxxxe", "xx....x", "xx.....", "xx..xxx", "xx....x", "xx....x", "zxxxxxc"},  // 16 G
    {"xx....x", "xx....x", "xx....x", "xxxxxxx", "xx....x", "xx....x", "xx....x"},  // 17 H
    {"..xxxx.", "...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "..xxxx."},  // 18 I
    {"..xxxx.", "...xx..", "...xx..", "...xx..", "...xx..", "x..xx..", "zxxxc.."},  // 19 J
    {"xx....x", "xx...qx", "xx..qxc", "xxxxx..", "xx..zxe", "xx...zx", "xx....x"},  // 20 K
    {"xx.....", "xx.....", "xx.....", "xx.....", "xx.....", "xx.....", "xxxxxxx"},  // 21 L
    {"xx...xx", "xxx.x.x", "xxx.x.x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x"},  // 22 M
    {"xxxx..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.xxxx"},  // 23 N
    {"qxxxxxe", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "zxxxxxc"},  // 24 O
    {"qxxxxxe", "xx....x", "xx....x", "xxxxxxc", "xx.....", "xx.....", "xx....."},  // 25 P
    {"qxxxxxe", "xx....x", "xx....x", "xx.qxxx", "xx.x..x", "xx.x..x", "zxxxxxc"},  // 26 Q
    {"xxxxxxe", "xx....x", "xx....x", "xxxxxx.", "xx....x", "xx....x", "xx....x"},  // 27 R
    {"qxxxxxx", "xx.....", "xx.....", "zxxxxxe", ".....xx", ".....xx", "xxxxxxc"},  // 28 S
    {"xxxxxxx", "...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "...xx.."},  // 29 T
    {"xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "zxxxxxc"},  // 30 U
    {"xx....x", "xx....x", "xx....x", "xx...x.", "xx..x..", "xx.x...", "xxx...."},  // 31 V
    {"xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xxx.x.x", ".x...x."},  // 32 W
    {"xx....x", ".xx..x.", "..xxx..", "...xx..", "..x.xx.", ".x...xx", "x.....x"},  // 33 X
    {"xx....x", "xx....x", "xx....x", "zxxxxxc", "...xx..", "...xx..", "...xx.."},  // 34 Y
    {"xxxxxxx", ".....xx", "....xx.", "...xx..", "..xx...", ".xx....", "xxxxxxx"},  // 35 Z
    {"...xx..", "...xx..", "...xx..", "...xx..", ".......", "...xx..", "...xx.."},  // 36 !
    {".......", ".......", ".......", ".......", ".......", "...xx..", "...xx.."},  // 37 .
    {".......", "...xx..", "...xx..", ".......", "...xx..", "...xx..", "......."},  // 38 :
    {".......", ".x...x.", "..x.x..", "...x...", "..x.x..", ".x...x.", "......."},  // 39 *
};

// All 24 characters are capitals or spaces, which GlyphForChar accepts, so DrawText3D runs through
// to the end. A lower-case letter or a comma here would cut the line short at that point.
const char* const g_CreditLine = "MADE BY THE VELMORA CREW";

// Returns the row of g_FontRows for a character, from 0 to 39, or one of two negative codes: -1
// for a space, which takes up room but draws nothing, and -2 for a character the font lacks.
// DrawText3D treats the two differently, so they must stay distinct.
int GlyphForChar(char c) {
    if (c == ' ') return -1;
    if (c >= '0' && c <= '9') return c - '0';
    // Letters follow the ten digits in the table: 'A' gives 10, 'H' gives 17 and 'Z' gives 35.
    // Reordering the font rows means changing these offsets too.
    if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
    switch (c) {
        case '!': return 36;
        case '.': return 37;
        case ':': return 38;
        case '*': return 39;
        // Lower-case letters end up here as well, since nothing folds case.
        default: return -2;
    }
}

// Lays the text out along x in steps of 0.8 * size and leaves wrapping and culling to DrawGlyph3D.
// The angle turns each glyph about its own position, not the line as a whole, so the glyph
// positions stay on a straight row.
void DrawText3D(const char* text, float x, float y, float z, float size, float angle) {
    const int n = static_cast<int>(std::strlen(text));
    // Half the total advance, n * 0.8 * size / 2, goes to the left of x. With 24 characters at
    // size 0.5 the steps add up to 9.6, so the first glyph is placed at x - 4.8 and the last at x
    // + 4.4.
    float gx = x - static_cast<float>(n) * size * 0.4f;
    for (int i = 0; i < n; ++i) {
        const int glyph = GlyphForChar(text[i]);
        if (glyph == -2) return;  // any other character ends the text
        if (glyph >= 0) DrawGlyph3D(glyph, gx, y, z, size, angle);
        // Spaces advance too, which keeps the later letters in step with the length used for the
        // starting position.
        gx += size * 0.8f;
    }
}

// Expects a glyph index from 0 to 39, not the negative codes of GlyphForChar, and a position in
// board coordinates. It tries the glyph at its own place and shifted by one board length in each
// direction, so text near one edge also shows to a viewer looking across the opposite edge.
void DrawGlyph3D(int glyph, float x, float y, float z, float size, float angle) {
    const Game& g = g_Game;
    const float board = static_cast<float>(BOARD_SIZE);
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            const float dx = static_cast<float>(ox) * board, dy = static_cast<float>(oy) * board;
            // The test uses board coordinates, before g.position is subtracted, and each copy is
            // tested separately, so one call may draw no copy or several.
            if (!IsOnScreen(x - 0.4f + dx, y + 0.4f + dy, x + 0.4f + dx, y - 0.4f + dy)) continue;
            D3DXMATRIX scaling, rotation, translation;
            plat::D3DXMatrixScaling(&scaling, size, size, 1.0f);
            plat::D3DXMatrixRotationY(&rotation, angle);
            // Only x and y become relative to g.position; z is used as given. On a board 40 wide,
            // a glyph at x = 1 seen from x = 39 has its ox = 1 copy at 41, which lands 2 units to
            // the right.
            plat::D3DXMatrixTranslation(&translation, x + dx - g.position.x, y + dy - g.position.y, z);
            // Direct3D multiplies row vectors from the left, so the order is scale, turn, then
            // move. With the translation earlier, the glyph would swing around the origin instead
            // of turning in place. The product is built in the shared g_Camera.world, which keeps
            // the last drawn copy's matrix after the call.
            plat::D3DXMatrixMultiply(&g_Camera.world, &scaling, &rotation);
            plat::D3DXMatrixMultiply(&g_Camera.world, &g_Camera.world, &translation);
            // Must come before Draw, because the device applies the world matrix that is current
            // when the model is drawn.
            g_pd3dDevice->SetTransform(plat::D3DTS_WORLD, &g_Camera.world);
            g_Game.glyphModel.Draw(glyph);
        }
}
