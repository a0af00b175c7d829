// The strokes of tindra's round letters and digits, their widths, and text
// drawn with them.
#include "lettering.h"

#include <map>
#include <vector>

namespace art {

namespace {

using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

// Strokes are centre lines on a grid where x runs right from 0 to 4 and y runs down from 0 at the
// top to 6 at the baseline; DrawText adds the thickness. The table is built once, on the first
// call, and shared by reference after that. A character with no entry here, such as 'J', 'Z' or
// any lower-case letter, draws nothing but still takes up its width.
const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = [] {
        // Repeats its first point at the end, since strokes are not closed automatically. 'O', 'Q'
        // and '0' share it, so a change here alters all three.
        const Stroke ring = {{1.2, 0}, {2.8, 0}, {4, 1.2}, {4, 4.8}, {2.8, 6}, {1.2, 6}, {0, 4.8}, {0, 1.2}, {1.2, 0}};
        // Runs up the stem from the baseline, round the bowl and back to the stem at 3.3; the leg
        // of 'R' starts on that lower edge.
        const Stroke pBowl = {{0, 6}, {0, 0}, {2.9, 0}, {4, 1.0}, {4, 2.3}, {2.9, 3.3}, {0, 3.3}};
        std::map<char, Glyph> g;
        g['A'] = {{{0, 6}, {0, 2.4}, {1.1, 0.5}, {2, 0}, {2.9, 0.5}, {4, 2.4}, {4, 6}}, {{0, 3.7}, {4, 3.7}}};
        // One stroke: up from the middle, round the upper bowl, down the stem and round the lower
        // bowl, ending on the middle bar.
        g['B'] = {{{0, 3},
                   {0, 0},
                   {2.7, 0},
                   {3.7, 0.8},
                   {3.7, 2.2},
                   {2.7, 3},
                   {0, 3},
                   {0, 6},
                   {2.9, 6},
                   {4, 5.1},
                   {4, 3.9},
                   {2.9, 3}}};
        g['C'] = {{{4, 1.1}, {2.9, 0}, {1.2, 0}, {0, 1.2}, {0, 4.8}, {1.2, 6}, {2.9, 6}, {4, 4.9}}};
        g['D'] = {{{0, 0}, {0, 6}, {2.4, 6}, {4, 4.4}, {4, 1.6}, {2.4, 0}, {0, 0}}};
        g['E'] = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3.2, 3}}};
        g['F'] = {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3.2, 3}}};
        g['G'] = {
            {{4, 1.1}, {2.9, 0}, {1.2, 0}, {0, 1.2}, {0, 4.8}, {1.2, 6}, {2.9, 6}, {4, 4.9}, {4, 3.3}, {2.2, 3.3}}};
        g['H'] = {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        g['I'] = {{{2, 0}, {2, 6}}, {{0.8, 0}, {3.2, 0}}, {{0.8, 6}, {3.2, 6}}};
        g['K'] = {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.4, 2.5}, {4, 6}}};
        g['L'] = {{{0, 0}, {0, 6}, {4, 6}}};
        g['M'] = {{{0, 6}, {0, 0}, {2, 3.2}, {4, 0}, {4, 6}}};
        g['N'] = {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
        g['O'] = {ring};
        g['P'] = {pBowl};
        g['Q'] = {ring, {{2.4, 4.4}, {4.2, 6.2}}};
        g['R'] = {pBowl, {{2.0, 3.3}, {4, 6}}};
        g['S'] = {
            {{4, 1.0}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 2.9}, {3, 3.1}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
        g['T'] = {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
        g['U'] = {{{0, 0}, {0, 4.8}, {1.2, 6}, {2.8, 6}, {4, 4.8}, {4, 0}}};
        g['V'] = {{{0, 0}, {2, 6}, {4, 0}}};
        g['W'] = {{{0, 0}, {0.9, 6}, {2, 2.4}, {3.1, 6}, {4, 0}}};
        g['X'] = {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
        g['Y'] = {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
        // The slash keeps zero distinct from 'O', which is the same ring.
        g['0'] = {ring, {{2.9, 1.6}, {1.1, 4.4}}};
        g['1'] = {{{0.8, 1.2}, {2.2, 0}, {2.2, 6}}, {{0.8, 6}, {3.6, 6}}};
        g['2'] = {{{0.1, 1.2}, {1.2, 0}, {2.8, 0}, {4, 1.2}, {4, 2.3}, {0, 6}, {4, 6}}};
        g['3'] = {{{0.1, 0.9}, {1.1, 0}, {2.9, 0}, {3.9, 0.9}, {3.9, 2.1}, {2.9, 3}, {1.5, 3}},
                  {{2.9, 3}, {4, 3.9}, {4, 5.1}, {2.9, 6}, {1.1, 6}, {0, 5.1}}};
        // The crossbar reaches 4.4, past the 4 units GlyphWidth reports, so the overhang eats into
        // the gap after it.
        g['4'] = {{{3.2, 6}, {3.2, 0}, {0, 4.2}, {4.4, 4.2}}};
        g['5'] = {{{4, 0}, {0.4, 0}, {0.2, 2.8}, {2.9, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {1, 6}, {0, 5.1}}};
        g['6'] = {{{3.7, 0.4},
                   {2.8, 0},
                   {1.2, 0},
                   {0, 1.2},
                   {0, 4.8},
                   {1.2, 6},
                   {2.8, 6},
                   {4, 4.8},
                   {4, 4.0},
                   {2.9, 2.9},
                   {1.1, 2.9},
                   {0, 3.8}}};
        g['7'] = {{{0, 0}, {4, 0}, {1.5, 6}}};
        g['8'] = {{{2, 2.9},
                   {0.9, 2.9},
                   {0.2, 2.1},
                   {0.2, 0.9},
                   {1.1, 0},
                   {2.9, 0},
                   {3.8, 0.9},
                   {3.8, 2.1},
                   {3.1, 2.9},
                   {2, 2.9},
                   {0.9, 3.0},
                   {0, 3.9},
                   {0, 5.0},
                   {1.0, 6},
                   {3.0, 6},
                   {4, 5.0},
                   {4, 3.9},
                   {3.1, 3.0},
                   {2, 2.9}}};
        g['9'] = {{{0.3, 5.6},
                   {1.2, 6},
                   {2.8, 6},
                   {4, 4.8},
                   {4, 1.2},
                   {2.8, 0},
                   {1.2, 0},
                   {0, 1.2},
                   {0, 2.0},
                   {1.1, 3.1},
                   {2.9, 3.1},
                   {4, 2.2}}};
        g['!'] = {{{2, 0}, {2, 3.8}}, {{2, 6}, {2, 6}}};
        // Two equal points make a limb of no length, which leaves just a round dot. At x 0.6 it
        // sits in the middle of the 1.2 units GlyphWidth gives it.
        g['.'] = {{{0.6, 6}, {0.6, 6}}};
        g['-'] = {{{0.4, 3}, {3.6, 3}}};
        return g;
    }();
    return glyphs;
}

}  // namespace

// Measured in grid units, without stroke thickness or gap. TextWidth and DrawText both advance by
// it, so measured and drawn text stay in step.
float GlyphWidth(char c) {
    if (c == ' ') return 2.0f;
    if (c == '.') return 1.2f;
    if (c == 'I' || c == '1' || c == '!') return 4.0f;
    return 4.0f;
}

// Gaps count only between characters, and one radius is added at each end. "THE END" with gap 1.5,
// unit 4.6 and radius 3.4 gives (26 + 9) * 4.6 + 6.8 = 167.8 pixels. The one-pixel ink ring and
// the slant are not included, and an empty text still measures two radii.
float TextWidth(const std::string& text, const Lettering& style) {
    float units = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += GlyphWidth(text[i]);
        if (i + 1 < text.size()) units += style.gap;
    }
    return units * style.unit + 2.0f * style.radius;
}

void DrawText(Sketch& s, float x, float y, const std::string& text, const Lettering& style, const Paint& paint) {
    const auto& glyphs = Glyphs();
    // Moves the centre lines in by one radius so the fill's edge, not its middle, starts at x; the
    // ink ring reaches one pixel further out.
    float gx = x + style.radius;
    const float gy = y + style.radius;
    const float height = 6.0f * style.unit;
    // All rings first, then all fills, so letters that touch merge.
    for (int pass = 0; pass < 2; ++pass) {
        // Both passes must start from the same x, or the fills would not lie on their rings.
        float cx = gx;
        for (char ch : text) {
            const auto it = glyphs.find(ch);
            if (it != glyphs.end())
                for (const Stroke& stroke : it->second)
                    for (std::size_t k = 0; k + 1 < stroke.size() || (stroke.size() == 1 && k == 0); ++k) {
                        const Point a = stroke[k];
                        // A stroke of n points gives n - 1 limbs; a single point is joined to
                        // itself and drawn once as a dot.
                        const Point b = stroke.size() == 1 ? a : stroke[k + 1];
                        // The slant pivots on the baseline: y 6 is not shifted and y 0 moves most.
                        // With unit 4.6 and slant 0.1 the top shifts 27.6 * 0.1 = 2.76 pixels to
                        // the right.
                        auto px = [&](const Point& p) {
                            return cx + static_cast<float>(p.x) * style.unit +
                                   (height - static_cast<float>(p.y) * style.unit) * style.slant;
                        };
                        const float ay = gy + static_cast<float>(a.y) * style.unit;
                        const float by = gy + static_cast<float>(b.y) * style.unit;
                        if (pass == 0) {
                            // The ring is one flat colour, so the paint's ink fills all four
                            // members.
                            const Paint ink{paint.ink, paint.ink, paint.ink, paint.ink};
                            s.Limb(px(a), ay, px(b), by, style.radius + 1.0f, style.radius + 1.0f, ink, 0.0f);
                        } else {
                            s.Limb(px(a), ay, px(b), by, style.radius, style.radius, paint, 0.0f);
                        }
                    }
            // Runs for unknown characters and spaces too, and must match the sum in TextWidth for
            // centring to hold.
            cx += (GlyphWidth(ch) + style.gap) * style.unit;
        }
    }
}

void DrawTextCentred(Sketch& s, float cx, float y, const std::string& text, const Lettering& style,
                     const Paint& paint) {
    // Centres the unslanted width, so slanted letters lean to the right of cx at the top.
    DrawText(s, cx - TextWidth(text, style) * 0.5f, y, text, style, paint);
}

}  // namespace art
