// The lettering of the sheet: the glyph font (7 x 10 bold letters with an
// outline, 10 pixels apart in the game), the pop-up digits, the large banner
// digits, ROUND, CLEAR and the title logo.
#include <cmath>

#include "sheet.h"
#include "sprite_table.h"

namespace sheet {

using Glyph = std::vector<std::string>;

namespace {

const Glyph kLetters[26] = {
    {".#####.", "##...##", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##", "##...##"},
    {"######.", "##...##", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "##...##", "######."},
    {".#####.", "##...##", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##...##", ".#####."},
    {"#####..", "##..##.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##..##.", "#####.."},
    {"#######", "##.....", "##.....", "##.....", "######.", "##.....", "##.....", "##.....", "##.....", "#######"},
    {"#######", "##.....", "##.....", "##.....", "######.", "##.....", "##.....", "##.....", "##.....", "##....."},
    {".#####.", "##...##", "##.....", "##.....", "##.####", "##...##", "##...##", "##...##", "##...##", ".######"},
    {"##...##", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##", "##...##", "##...##"},
    {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},
    {"....###", ".....##", ".....##", ".....##", ".....##", ".....##", ".....##", "##...##", "##...##", ".#####."},
    {"##...##", "##..##.", "##.##..", "####...", "###....", "####...", "##.##..", "##..##.", "##...##", "##...##"},
    {"##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "#######"},
    {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##"},
    {"##...##", "###..##", "####.##", "##.####", "##..###", "##...##", "##...##", "##...##", "##...##", "##...##"},
    {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {"######.", "##...##", "##...##", "##...##", "######.", "##.....", "##.....", "##.....", "##.....", "##....."},
    {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##.#.##", "##..##.", ".###.##"},
    {"######.", "##...##", "##...##", "##...##", "######.", "####...", "##.##..", "##..##.", "##...##", "##...##"},
    {".#####.", "##...##", "##.....", "##.....", ".#####.", ".....##", ".....##", ".....##", "##...##", ".#####."},
    {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."},
    {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".##.##.", ".##.##.", "..###..", "..###.."},
    {"##...##", "##...##", "##...##", "##...##", "##...##", "##.#.##", "##.#.##", "#######", "###.###", "##...##"},
    {"##...##", "##...##", ".##.##.", "..###..", "..###..", "..###..", ".##.##.", "##...##", "##...##", "##...##"},
    {"##...##", "##...##", "##...##", ".##.##.", "..###..", "..##...", "..##...", "..##...", "..##...", "..##..."},
    {"#######", ".....##", "....##.", "...##..", "...##..", "..##...", "..##...", ".##....", "##.....", "#######"},
};

// Entry n is the digit n. The font and the large banner digits share these patterns, so a change
// here shows in both.
const Glyph kDigits[10] = {
    {".#####.", "##...##", "##..###", "##.####", "####.##", "###..##", "##...##", "##...##", "##...##", ".#####."},
    {"..##...", ".###...", "####...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "######."},
    {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....", "##.....", "#######"},
    {".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##", "##...##", ".#####."},
    {"...###.", "..####.", ".##.##.", "##..##.", "##..##.", "#######", "....##.", "....##.", "....##.", "....##."},
    {"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", ".....##", "##...##", ".#####."},
    {".#####.", "##...##", "##.....", "##.....", "######.", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {"#######", ".....##", ".....##", "....##.", "...##..", "..##...", "..##...", "..##...", "..##...", "..##..."},
    {".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##", "##...##", ".#####."},
};

// In sprite-id order from 50: ? ! _ . / + * = (c apart) :
const Glyph kSymbols[10] = {
    {".#####.", "##...##", ".....##", "....##.", "...##..", "..##...", "..##...", ".......", "..##...", "..##..."},
    {"..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", ".......", "..##...", "..##..."},
    {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......", "#######"},
    {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......", "..##...", "..##..."},
    {".....##", ".....##", "....##.", "....##.", "...##..", "..##...", ".##....", ".##....", "##.....", "##....."},
    {".......", ".......", "..##...", "..##...", "######.", "######.", "..##...", "..##...", ".......", "......."},
    {".......", "##.#.##", ".#####.", "..###..", "#######", "..###..", ".#####.", "##.#.##", ".......", "......."},
    {".......", ".......", ".......", "#######", "#######", ".......", "#######", "#######", ".......", "......."},
    {},
    {".......", ".......", "..##...", "..##...", ".......", ".......", "..##...", "..##...", ".......", "......."},
};

// SmallDigit reads exactly seven rows of five characters from each entry without asking for its
// size, so none may be shorter.
const Glyph kSmallDigits[10] = {
    {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."},
    {".##..", "###..", ".##..", ".##..", ".##..", ".##..", "####."},
    {".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"},
    {"####.", "...##", "...##", ".###.", "...##", "...##", "####."},
    {"...#.", "..##.", ".###.", "##.#.", "#####", "...#.", "...#."},
    {"#####", "##...", "####.", "...##", "...##", "##.##", ".###."},
    {".###.", "##...", "####.", "##.##", "##.##", "##.##", ".###."},
    {"#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##.."},
    {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."},
    {".###.", "##.##", "##.##", ".####", "...##", "...##", ".###."},
};

// A glyph of the font into its 16 x 16 cell: a white-to-lime gradient with a
// shadow one pixel down and right and an ink outline.
void FontGlyph(Canvas8& c, const Box& b, const Glyph& rows) {
    // The margin leaves room for the outline. A letter of seven columns fills columns 1 to 7 of
    // the box, its shadow reaches column 8 and the outline takes columns 0 and 9.
    const int x0 = b.x + 1, y0 = b.y + 2;
    // The shadow goes down before the face, which then covers it wherever the two overlap.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int i = 0; i < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++i)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] == '#')
                c.Put(x0 + i + 1, y0 + r + 1, g.text[0]);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int i = 0; i < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++i)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] == '#') {
                // Dividing by 12 rather than by the ten rows keeps the foot of the letter from
                // fading too far: row 0 asks the ramp for 1.0, and row 9 has t = 0.25 and asks for
                // 0.4375.
                const double t = 1.0 - r / 12.0;
                c.Put(x0 + i, y0 + r, RampAt(g.text, 0.25 + 0.75 * t, x0 + i, y0 + r));
            }
    // The outline comes last because it grows from whatever is already painted, face and shadow
    // alike, into the key pixels around it.
    Outline(c, b.x, b.y, b.w, b.h);
}

// Sprite 58 has no pattern rows, so its sign is built from two circles and an arc. Radius 6 around
// (7, 7) stays one pixel inside the left and top edges of the box, which leaves the outline its
// place.
void CopyrightMark(Canvas8& c, const Box& b) {
    const int cx = b.x + 7, cy = b.y + 7;
    c.Circle(cx, cy, 6, g.text[6]);
    c.Circle(cx, cy, 5, g.text[5]);
    // The arc runs from 45 to 315 degrees and so leaves the right side open, like a C. Steps of 6
    // degrees at radius 2.5 move about a quarter of a pixel, so the stroke has no gaps. They also
    // miss 90, 180 and 270 degrees, where 2.5 would round to 3: at 177 degrees the offset is
    // -2.497, which rounds to -2.
    for (int a = 45; a <= 315; a += 6) {
        const double t = a * 3.14159265358979 / 180.0;
        c.Put(cx + static_cast<int>(std::lround(2.5 * std::cos(t))),
              cy - static_cast<int>(std::lround(2.5 * std::sin(t))), WHITE);
    }
    Outline(c, b.x, b.y, b.w, b.h);
}

void SmallDigit(Canvas8& c, const Box& b, const Glyph& rows) {
    // One pixel is kept free on the left and at the top for the outline. The upper three rows take
    // one yellow and the lower four another, without dithering.
    for (int r = 0; r < 7; ++r)
        for (int i = 0; i < 5; ++i)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] == '#')
                c.Put(b.x + 1 + i, b.y + 1 + r, r < 3 ? g.yellow[7] : g.yellow[5]);
    Outline(c, b.x, b.y, b.w, b.h);
}

// A big letter: the glyph pattern blown up by `scale`, with a lit top edge,
// a dark lower edge, a drop shadow and an outline.
void BigGlyph(Canvas8& c, int x0, int y0, const Glyph& rows, int scale, const Ramp& ramp) {
    // Tells whether a pixel of the enlarged letter lies on a '#' of the pattern. Everything
    // outside the pattern counts as empty, which is what gives the letter's outer edges their
    // light and rim below. Negative positions need their own test because division rounds towards
    // zero: -1 / 5 is 0 and would read as the first cell.
    auto filled = [&](int px, int py) {
        if (px < 0 || py < 0) return false;
        const int r = py / scale, i = px / scale;
        if (r >= static_cast<int>(rows.size()) || i >= static_cast<int>(rows[static_cast<std::size_t>(r)].size()))
            return false;
        return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] == '#';
    };
    // Eight columns are scanned although the patterns have at most seven; filled() turns down the
    // surplus.
    const int w = 8 * scale, h = static_cast<int>(rows.size()) * scale;
    // Two copies shifted down and right give the letter its thickness. Where they overlap, the
    // nearer copy's ramp[1] is painted later and wins, so ramp[0] remains just along the far edge.
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (filled(px, py))
                for (int d = 1; d <= 2; ++d) c.Put(x0 + px + d, y0 + py + d, ramp[d == 1 ? 1 : 0]);  // depth
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            if (!filled(px, py)) continue;
            // The face darkens from 0.78 at the top to about 0.37 at the foot. The product with
            // 0.42 is formed first, so the division by h is not an integer one; py / h alone would
            // be 0 on every row.
            double t = 0.78 - 0.42 * py / h;
            if (!filled(px, py - 1))
                t = 1.0;  // lit top
            else if (!filled(px - 1, py))
                t += 0.12;                                             // lit left
            // This test comes after the lit edges and overrides them, so a pixel on both the top
            // and the right edge turns dark. The edges are one pixel wide at any scale.
            if (!filled(px, py + 1) || !filled(px + 1, py)) t = 0.16;  // dark rim
            c.Put(x0 + px, y0 + py, RampAt(ramp, t, x0 + px, y0 + py));
        }
}

// The word may hold only digits and capitals A to Z, since any other character would index outside
// the tables. The ramps are used in turn and start again when the word is longer than the list,
// which must not be empty.
void BigWord(Canvas8& c, int x, int y, const char* word, int scale, int gap, const std::vector<const Ramp*>& ramps) {
    for (int i = 0; word[i]; ++i) {
        const char ch = word[i];
        const Glyph& rows = ch >= '0' && ch <= '9' ? kDigits[ch - '0'] : kLetters[ch - 'A'];
        BigGlyph(c, x, y, rows, scale, *ramps[static_cast<std::size_t>(i) % ramps.size()]);
        // At scale 5 with a gap of 4, a seven-column letter advances 39 pixels and an I 34. The T
        // of GRIBBET thus starts at 66 + 229 = 295, its face ends at 324, its depth at 326 and its
        // outline at 327, the last column of the logo.
        x += static_cast<int>(rows[0].size()) * scale + gap;
    }
}

// The title: GRIBBET in big glossy letters, the frog sitting beside them and
// a row of blocks below, 328 x 96.
void TitleLogo(Canvas8& c, const Box& b) {
    // The clip keeps the logo's art off neighbouring sprites. It belongs to the shared canvas, so
    // it has to be reset before the next sprite is drawn.
    c.SetClip(b.x, b.y, b.w, b.h);
    BigWord(c, b.x + 66, b.y + 2, "GRIBBET", 5, 4, {&g.red, &g.fire, &g.frog, &g.blue, &g.dusk, &g.red, &g.fire});
    Outline(c, b.x, b.y, b.w, b.h);
    // The second pass treats the ink line as art and adds a black line around it. Both passes run
    // before the frog and the blocks are placed, so they go round the letters alone.
    Outline(c, b.x, b.y, b.w, b.h, BLACK);
    // The frog, twice his size in the game.
    Canvas8 frog(32, 32, KEY);
    frog.Colours() = c.Colours();
    FrogFace(frog, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Halving the coordinates doubles the frog: its pixel (5, 3) fills columns 10 and 11
            // of rows 6 and 7. Key pixels are skipped and leave the logo as it was.
            const std::uint8_t v = frog.Get(x / 2, y / 2);
            if (v != KEY) c.Put(b.x + x, b.y + 30 + y, v);
        }
    // Blocks under the letters: a 3 between a 1 and a 2, the rule of the game.
    const int values[7] = {1, 3, 2, 0, 5, 4, 1};
    // A step of 32 leaves 8 pixels between blocks of 24. The last one starts at 84 + 192 = 276,
    // and the row ends at 91 of the logo's 96 pixels in height.
    for (int i = 0; i < 7; ++i) BlockAt(c, b.x + 84 + 32 * i, b.y + 68, values[i]);
    c.ResetClip();
}

}  // namespace

void DrawFont(Canvas8& c) {
    for (int k = 0; k < 26; ++k) FontGlyph(c, Spr(20 + k), kLetters[k]);
    for (int k = 0; k < 10; ++k) {
        FontGlyph(c, Spr(90 + k), kDigits[k]);
        if (k != 8) FontGlyph(c, Spr(50 + k), kSymbols[k]);
        // AddScorePopup adds a decimal digit to SPR_SMALL_DIGIT to choose its sprite, so these ten
        // must stay in order from 0.
        SmallDigit(c, Spr(SPR_SMALL_DIGIT + k), kSmallDigits[k]);
    }
    CopyrightMark(c, Spr(58));
}

void DrawBanners(Canvas8& c) {
    // With a single ramp in the list, BigWord gives it to every letter of ROUND.
    const std::vector<const Ramp*> gold = {&g.gold};
    for (int k = 0; k < 10; ++k) {
        const Box& b = Spr(SPR_LARGE_DIGIT + k);
        c.SetClip(b.x, b.y, b.w, b.h);
        // At scale 3 a digit needs up to 25 x 34 pixels: 21 x 30 for the face, two more each way
        // for the depth and one all round for the outline.
        BigGlyph(c, b.x + 1, b.y + 1, kDigits[k], 3, g.gold);
        Outline(c, b.x, b.y, b.w, b.h);
        c.ResetClip();
    }
    {
        const Box& b = Spr(SPR_ROUND_BANNER);
        c.SetClip(b.x, b.y, b.w, b.h);
        BigWord(c, b.x + 4, b.y + 1, "ROUND", 3, 3, gold);
        Outline(c, b.x, b.y, b.w, b.h);
        c.ResetClip();
    }
    // TitleLogo sets and resets the clip itself, so it is called between the banners' own clips.
    TitleLogo(c, Spr(SPR_TITLE_LOGO));
    {
        const Box& b = Spr(SPR_CLEAR_LOGO);
        c.SetClip(b.x, b.y, b.w, b.h);
        // CLEAR has five letters and five ramps, so no colour repeats. Its letters are all seven
        // columns wide and start 7 * 3 + 3 = 24 pixels apart.
        BigWord(c, b.x + 4, b.y + 1, "CLEAR", 3, 3, {&g.red, &g.yellow, &g.frog, &g.blue, &g.dusk});
        Outline(c, b.x, b.y, b.w, b.h);
        c.ResetClip();
    }
}

}  // namespace sheet
