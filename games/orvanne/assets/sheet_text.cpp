// Text on the sheet: the 16 x 16 glyphs of letters, digits and symbols, the
// copyright mark, the small pop-up digits and the pop-up words.
#include <cmath>
#include <map>

#include "sheet.h"

namespace sheet {

namespace {

// Letters in moonlight, digits in lamplight: a top-to-bottom gradient.
const std::vector<Colour> kLetterShades = {Hex(0xFFFFFF), Hex(0xE4ECFF), Hex(0xAEBFFF), Hex(0x8094F0)};
// Built with Hex and not from kWhite, because constants in different source files have no fixed
// order of initialisation and kWhite might not be set yet.
const std::vector<Colour> kDigitShades = {Hex(0xFFFFF0), Hex(0xFFF0A8), Hex(0xFFCC50), Hex(0xF09A28)};

// A glyph in its 16 x 16 cell: dots from (1, 3), outlined all round.
void Glyph(Paint& p, int cellX, int cellY, char ch, const std::vector<Colour>& shades) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, C, C);
    // The loops below index nine rows of seven characters, so every entry of GlyphRows must be at
    // least that large.
    const auto& rows = GlyphRows(ch);
    for (int r = 0; r < 9; ++r)
        for (int k = 0; k < 7; ++k)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] == 'X')
                p.Set(x0 + 1 + k, y0 + 3 + r, Gradient(shades, r / 8.0));
    // Dots fill columns 1 to 7, which leaves column 0 and column 8 for the ink. The scan is only
    // 10 wide, so the rest of the cell stays empty.
    p.Outline(x0, y0, 10, C, kInk, true);
    p.NoClip();
}

// Two shapes around one centre: a ring between radii 3.9 and 5.4, then a smaller arc inside it for
// the letter. Both shade by height, with 2 pixels down as the first shade and 13 as the last, to
// match the letters.
void CopyrightMark(Paint& p) {
    const int x0 = 37 * C, y0 = 2 * C;
    p.Clip(x0, y0, 2 * C, C);
    const double cx = x0 + 5.5, cy = y0 + 7.5;
    p.Shape(
        x0, y0, 12, C,
        [&](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            return d >= 3.9 && d <= 5.4;
        },
        [&](double, double y) { return Gradient(kLetterShades, (y - y0 - 2) / 11.0); });
    p.Shape(
        x0, y0, 12, C,
        [&](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            // The angle is 0 to the right, so dropping everything within 0.9 radians of it, about
            // 52 degrees up and down, opens the letter on that side.
            const double a = std::atan2(y - cy, x - cx);
            return d >= 1.4 && d <= 2.7 && std::fabs(a) > 0.9;
        },
        [&](double, double y) { return Gradient(kLetterShades, (y - y0 - 2) / 11.0); });
    // Runs once both shapes are in place, so the ink also fills the narrow gap between ring and
    // letter.
    p.Outline(x0, y0, 2 * C, C, kInk, true);
    p.NoClip();
}

// The small font of the pop-ups: 5 x 7 (a few letters narrower).
const std::map<char, std::vector<std::string>>& SmallGlyphs() {
    // Each glyph needs seven rows of equal length, since SmallText takes the advance from the
    // first row alone. The table is built on the first call and shared afterwards.
    static const std::map<char, std::vector<std::string>> k = {
        {'0', {".XXX.", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", ".XXX."}},
        {'1', {".XX", "XXX", ".XX", ".XX", ".XX", ".XX", ".XX"}},
        {'2', {"XXXX.", "...XX", "...XX", ".XXX.", "XX...", "XX...", "XXXXX"}},
        {'3', {"XXXX.", "...XX", "...XX", ".XXX.", "...XX", "...XX", "XXXX."}},
        {'4', {"XX.XX", "XX.XX", "XX.XX", "XXXXX", "...XX", "...XX", "...XX"}},
        {'5', {"XXXXX", "XX...", "XXXX.", "...XX", "...XX", "...XX", "XXXX."}},
        {'6', {".XXX.", "XX...", "XXXX.", "XX.XX", "XX.XX", "XX.XX", ".XXX."}},
        {'7', {"XXXXX", "...XX", "..XX.", "..XX.", ".XX..", ".XX..", ".XX.."}},
        {'8', {".XXX.", "XX.XX", "XX.XX", ".XXX.", "XX.XX", "XX.XX", ".XXX."}},
        {'9', {".XXX.", "XX.XX", "XX.XX", ".XXXX", "...XX", "...XX", ".XXX."}},
        {'B', {"XXXX.", "XX.XX", "XX.XX", "XXXX.", "XX.XX", "XX.XX", "XXXX."}},
        {'C', {".XXXX", "XX...", "XX...", "XX...", "XX...", "XX...", ".XXXX"}},
        {'E', {"XXXXX", "XX...", "XX...", "XXXX.", "XX...", "XX...", "XXXXX"}},
        {'I', {"XX", "XX", "XX", "XX", "XX", "XX", "XX"}},
        {'K', {"XX.XX", "XX.XX", "XXXX.", "XXX..", "XXXX.", "XX.XX", "XX.XX"}},
        {'L', {"XX...", "XX...", "XX...", "XX...", "XX...", "XX...", "XXXXX"}},
        {'M', {"X...X", "XX.XX", "XXXXX", "XXXXX", "XX.XX", "XX.XX", "XX.XX"}},
        {'N', {"XX.XX", "XXXXX", "XXXXX", "XXXXX", "XX.XX", "XX.XX", "XX.XX"}},
        {'O', {".XXX.", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", ".XXX."}},
        {'P', {"XXXX", "XX.X", "XX.X", "XXXX", "XX..", "XX..", "XX.."}},
        {'S', {".XXXX", "XX...", "XX...", ".XXX.", "...XX", "...XX", "XXXX."}},
        {'T', {"XXXXX", ".XXX.", ".XXX.", ".XXX.", ".XXX.", ".XXX.", ".XXX."}},
        {'U', {"XX.X", "XX.X", "XX.X", "XX.X", "XX.X", "XX.X", ".XX."}},
    };
    return k;
}

// A word of the small font from (x, y), one dot between letters, `space`
// dots for a blank; returns the x after it.
int SmallText(Paint& p, int x, int y, const char* text, const std::vector<Colour>& shades, int space = 3) {
    for (const char* s = text; *s; ++s) {
        if (*s == ' ') {
            x += space;
            continue;
        }
        // at() throws std::out_of_range for a character without a glyph. Only the digits and the
        // letters used by the pop-up words are present, so a new word may need new entries.
        const auto& rows = SmallGlyphs().at(*s);
        for (int r = 0; r < 7; ++r)
            for (std::size_t k = 0; k < rows[static_cast<std::size_t>(r)].size(); ++k)
                if (rows[static_cast<std::size_t>(r)][k] == 'X')
                    p.Set(x + static_cast<int>(k), y + r, Gradient(shades, r / 6.0));
        // The extra dot also follows the last letter. "1UP" advances 4 + 5 + 5 = 14, so from x0 +
        // 1 its last dots are in column 13 and the outline in column 14, still inside one 16-pixel
        // cell.
        x += static_cast<int>(rows[0].size()) + 1;
    }
    return x;
}

// Starts one pixel in and two down, so the outline has room on the left and above. A word too long
// for cellsW cells is cut off by the clip without an error.
void PopupWord(Paint& p, int cellX, int cellY, int cellsW, const char* text, const std::vector<Colour>& shades) {
    const int x0 = cellX * C, y0 = cellY * C;
    p.Clip(x0, y0, cellsW * C, C);
    SmallText(p, x0 + 1, y0 + 2, text, shades);
    p.Outline(x0, y0, cellsW * C, C, kInk, true);
    p.NoClip();
}

}  // namespace

void DrawFont(Paint& p) {
    for (int i = 0; i < 12; ++i) {
        Glyph(p, 28 + i, 0, static_cast<char>('A' + i), kLetterShades);
        Glyph(p, 28 + i, 1, static_cast<char>('M' + i), kLetterShades);
    }
    Glyph(p, 28, 2, 'Y', kLetterShades);
    Glyph(p, 29, 2, 'Z', kLetterShades);
    for (int i = 0; i < 10; ++i) Glyph(p, 28 + i, 3, static_cast<char>('0' + i), kDigitShades);
    Glyph(p, 31, 2, '?', kLetterShades);
    Glyph(p, 30, 2, '!', kLetterShades);
    const char symbols[] = "_./+*";
    for (int i = 0; i < 5; ++i) Glyph(p, 32 + i, 2, symbols[i], kLetterShades);
    Glyph(p, 39, 2, '=', kLetterShades);
    Glyph(p, 38, 3, ':', kLetterShades);
    CopyrightMark(p);

    // Pop-up digits, 8 pixels apart on screen: 5 x 7 dots from (1, 2).
    static const std::vector<Colour> kPopDigits = {Hex(0xFFFFFF), Hex(0xFFF6B0), Hex(0xFFD24A), Hex(0xFF9A20)};
    for (int i = 0; i < 10; ++i) {
        // SmallText reads up to the terminating zero, so a single digit still has to be passed as
        // a string.
        const char digit[2] = {static_cast<char>('0' + i), '\0'};
        const int x0 = (28 + i) * C, y0 = 4 * C;
        p.Clip(x0, y0, C, C);
        // The 1 is three dots wide where the others are five; one extra pixel centres it on the
        // same column.
        SmallText(p, x0 + 1 + (i == 1 ? 1 : 0), y0 + 2, digit, kPopDigits);
        // Ink reaches column 6 at most, so a digit and its outline fit the 8-pixel spacing.
        p.Outline(x0, y0, 8, C, kInk, true);
        p.NoClip();
    }
    static const std::vector<Colour> kCombo = {Hex(0xFFFFFF), Hex(0xC8F4FF), Hex(0x5CD0FF), Hex(0x2C8CE8)};
    static const std::vector<Colour> kLink = {Hex(0xFFFFFF), Hex(0xFFD0F4), Hex(0xFF78D0), Hex(0xD03C9C)};
    static const std::vector<Colour> kOneUp = {Hex(0xFFFFFF), Hex(0xD8FFC8), Hex(0x78F060), Hex(0x30B040)};
    PopupWord(p, 28, 7, 2, "COMBO", kCombo);
    PopupWord(p, 30, 7, 2, "BONUS", kCombo);
    PopupWord(p, 32, 7, 2, "LINK", kLink);
    PopupWord(p, 28, 8, 1, "1UP", kOneUp);
    // The longest word: TIME takes 21 pixels, the blank 3 and BONUS 30, 54 in all, which is why it
    // gets four cells.
    PopupWord(p, 29, 8, 4, "TIME BONUS", kCombo);
}

}  // namespace sheet
