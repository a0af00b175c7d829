// Drawing on the canvases: clipping, the turned copies, dithering levels,
// shading direction, outlines, and the palette helpers.
#include "assetgen/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace assetgen;

// Draws small pictures whose result can be worked out by hand and compares them pixel by pixel or
// by counts. Dump turns an area of an 8-bit canvas into text, one digit per palette index and one
// line per row, which is readable for indices 0 to 9. Larger pictures are checked by properties
// instead, such as row sums, mean brightness or the neighbours of a pixel. The palette helpers and
// the 24-bit canvas with its key colour come last.
std::string Dump(const Canvas8& c, int x, int y, int w, int h) {
    std::string s;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) s += static_cast<char>('0' + c.Get(i, j));
        s += '\n';
    }
    return s;
}

// The clip covers columns 4 to 7 and rows 1 to 4. The circle of radius 9 would reach the whole
// canvas without it, so a 3 outside the cell means a leak. Once the clip is reset, the last
// rectangle leaves just its two pixels on the canvas, at (10, 5) and (11, 5).
TEST(Canvas8, ClipRectangleKeepsDrawingInsideACell) {
    Canvas8 c(12, 6);
    c.SetClip(4, 1, 4, 4);
    c.FillRect(-10, -10, 100, 100, 1);
    c.Line(0, 0, 11, 5, 2);
    c.FillCircle(6, 3, 9, 3);
    c.ResetClip();
    c.FillRect(10, 5, 5, 5, 4);  // off the canvas edge: clipped, no crash
    EXPECT_EQ(Dump(c, 0, 0, 12, 6),
              "000000000000\n"
              "000033330000\n"
              "000033330000\n"
              "000033330000\n"
              "000033330000\n"
              "000000000044\n");
}

TEST(Canvas8, PixelArtTransforms) {
    // The clear column makes the art lopsided, so the six transforms give six different pictures.
    // Under Rot270 it becomes the top row, which is why that case starts with 000.
    const PixelRows art = {"12.", "34."};  // 3 wide (last column clear), 2 high
    const Legend8 legend{{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}};
    struct Case {
        Transform t;
        const char* expect;  // 3x3 area at (0, 0)
    };
    const Case cases[] = {
        {Transform::None, "120\n340\n000\n"},
        {Transform::FlipX, "021\n043\n000\n"},
        {Transform::FlipY, "340\n120\n000\n"},
        {Transform::Rot90, "310\n420\n000\n"},  // clockwise: left column becomes the top row
        {Transform::Rot180, "043\n021\n000\n"},
        {Transform::Rot270, "000\n240\n130\n"},
    };
    for (const Case& k : cases) {
        Canvas8 c(3, 3);
        c.PixelArt(0, 0, art, legend, k.t);
        EXPECT_EQ(Dump(c, 0, 0, 3, 3), k.expect) << static_cast<int>(k.t);
        // A blit with the same transform gives the same picture.
        Canvas8 src(3, 2);
        src.PixelArt(0, 0, art, legend);
        Canvas8 b(3, 3);
        // The size is that of the source before turning, 3 by 2, for the quarter turns too.
        b.Blit(src, 0, 0, 3, 2, 0, 0, k.t, 0);
        EXPECT_EQ(Dump(b, 0, 0, 3, 3), k.expect) << static_cast<int>(k.t);
    }
}

// At scale 2 the one set character covers 2 by 2 pixels. Rows may differ in length or be empty,
// but a character missing from the legend throws instead of being skipped.
TEST(Canvas8, PixelArtScaleAndUnknownCharacter) {
    Canvas8 c(4, 2);
    c.PixelArt(0, 0, {"1.", "..", ""}, {{'1', 7}}, Transform::None, 2);
    EXPECT_EQ(Dump(c, 0, 0, 4, 2), "7700\n7700\n");
    EXPECT_THROW(c.PixelArt(0, 0, {"1x"}, {{'1', 7}}), std::invalid_argument);
}

TEST(Canvas8, DitherLevels) {
    Canvas8 c(8, 8);
    // The level counts sixteenths of the second colour: level 4 of 64 pixels gives 16. Both
    // colours are written on each call, so earlier fills do not add to the count.
    auto countB = [&](int level) {
        c.DitherFill(0, 0, 8, 8, 1, 2, level);
        return std::count(c.Pixels().begin(), c.Pixels().end(), 2);
    };
    EXPECT_EQ(countB(0), 0);
    EXPECT_EQ(countB(4), 16);
    EXPECT_EQ(countB(16), 64);
    EXPECT_EQ(countB(99), 64);  // clamped
    c.DitherFill(0, 0, 4, 2, 1, 2, 8);
    EXPECT_EQ(Dump(c, 0, 0, 4, 2), "2121\n1212\n");  // half: a checkerboard
}

TEST(Canvas8, GradientRunsFromFirstToLastEntry) {
    Canvas8 c(16, 20);
    const Ramp ramp = {10, 11, 12, 13};
    c.GradientV(0, 0, 16, 20, ramp);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(c.Get(x, 0), 10);
        EXPECT_EQ(c.Get(x, 19), 13);
    }
    // Rows never step backwards on average, and only ramp entries appear.
    int last = 0;
    for (int y = 0; y < 20; ++y) {
        // Dithering mixes entries within a row, so single pixels may step back; the row sum may
        // not. It runs from 16 * 10 = 160 in the first row to 16 * 13 = 208 in the last.
        int sum = 0;
        for (int x = 0; x < 16; ++x) {
            EXPECT_TRUE(c.Get(x, y) >= 10 && c.Get(x, y) <= 13);
            sum += c.Get(x, y);
        }
        EXPECT_GE(sum, last);
        last = sum;
    }
}

// The two 5 by 5 samples lie opposite each other about the centre (20, 20), at offsets -10 to -6
// and 6 to 10. Comparing mean indices works as brightness because the ball uses higher ramp
// entries for lighter parts.
TEST(Canvas8, ShadedBallIsLitFromTheTopLeft) {
    Canvas8 c(41, 41);
    const Ramp ramp = {20, 21, 22, 23, 24, 25};
    c.ShadedBall(20, 20, 18, ramp);
    auto mean = [&](int x0, int y0) {
        int sum = 0;
        for (int y = y0; y < y0 + 5; ++y)
            for (int x = x0; x < x0 + 5; ++x) sum += c.Get(x, y);
        return sum / 25.0;
    };
    EXPECT_GT(mean(10, 10), mean(26, 26) + 2.0);
    EXPECT_EQ(c.Get(0, 0), 0);   // outside the ball untouched
    EXPECT_EQ(c.Get(20, 1), 0);  // radius 18: row 1 is outside
    EXPECT_NE(c.Get(20, 2), 0);  // row 2 is its top
    EXPECT_TRUE(std::find(c.Pixels().begin(), c.Pixels().end(), 25) != c.Pixels().end()) << "no highlight";
}

TEST(Canvas8, CircleOutlineIsTheRimOfTheFilledCircle) {
    Canvas8 filled(21, 21), rim(21, 21);
    filled.FillCircle(10, 10, 7, 1);
    rim.Circle(10, 10, 7, 1);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            // A rim pixel is a filled one with at least one of its four direct neighbours empty.
            // The circle spans 3 to 17, so the neighbours read stay on the canvas.
            bool edge = filled.Get(x, y) && (!filled.Get(x - 1, y) || !filled.Get(x + 1, y) || !filled.Get(x, y - 1) ||
                                             !filled.Get(x, y + 1));
            EXPECT_EQ(rim.Get(x, y) != 0, edge) << x << "," << y;
        }
    EXPECT_EQ(filled.Get(3, 10), 1);
    EXPECT_EQ(filled.Get(2, 10), 0);
}

// Each x becomes a 2 by 2 block of colour 5, ringed by colour 9 with diagonals included. The
// blocks touch at a corner, where each lies in the other's ring: (2, 2) and (3, 3) stay 5, so the
// outline does not cover the pattern.
TEST(Canvas8, PatternWithOutline) {
    Canvas8 c(8, 6);
    c.Pattern(1, 1, {"x.", ".x"}, 2, 5, 9);
    EXPECT_EQ(Dump(c, 0, 0, 8, 6),
              "99990000\n"
              "95590000\n"
              "95599900\n"
              "99955900\n"
              "00955900\n"
              "00999900\n");
}

// Ramp names count from 0, so sea3 is entry 40 + 3. Four steps from 0 to 255 are 85 apart, which
// makes entry 42 blue 170. Eight entries from 250 would run past 255, hence the exception.
TEST(Canvas8, NamedColoursAndRamps) {
    Canvas8 c(1, 1);
    Ramp r = c.AddRamp("sea", 40, Hex(0x000000), Hex(0x0000FF), 4);
    EXPECT_EQ(r, (Ramp{40, 41, 42, 43}));
    EXPECT_EQ(c.Colour("sea3"), 43);
    EXPECT_EQ(c.Colours()[42], (Rgb{0, 0, 170}));
    EXPECT_THROW(c.Colour("land"), std::out_of_range);
    EXPECT_THROW(c.AddRamp("late", 250, Hex(0), Hex(0xFFFFFF), 8), std::out_of_range);
}

TEST(Palette, NearestAndKeyUniqueness) {
    Palette p{};
    p[0] = Hex(0xFF00FF);
    p[1] = Hex(0xFF00FF);
    p[2] = Hex(0xFF00FF);
    p[3] = Hex(0x808080);
    // The result is the number of entries moved off the key colour: 1 and 2 change, while entry 0
    // keeps it.
    EXPECT_EQ(EnsureKeyUnique(p, 0), 2);
    EXPECT_EQ(p[0], Hex(0xFF00FF));
    EXPECT_EQ(p[1], Hex(0xFF00FE));
    EXPECT_EQ(std::count(p.begin(), p.end(), Hex(0xFF00FF)), 1);
    EXPECT_EQ(NearestColour(p, Hex(0x707070)), 3);
    // The search starts at entry 1, which leaves out the exact match in entry 0.
    EXPECT_EQ(NearestColour(p, Hex(0xFF00FF), 1, 3), 1);  // first of the equally near entries in range
    auto ramp = MakeRamp(Hex(0x000000), Hex(0xFF0000), 3);
    ASSERT_EQ(ramp.size(), 3u);
    // The middle step is 127.5 and rounds up.
    EXPECT_EQ(ramp[1], (Rgb{128, 0, 0}));
}

// A new 24-bit canvas is filled with the key colour, so all 16 pixels count as key. The clockwise
// turn stands the pair upright with a on top.
TEST(Canvas24, KeyBackgroundAndTurnedCopy) {
    Canvas24 c(4, 4);
    EXPECT_EQ(c.CountKey(), 16);
    c.PixelArt(0, 0, {"ab"}, {{'a', Hex(0x112233)}, {'b', Hex(0x445566)}}, Transform::Rot90);
    EXPECT_EQ(c.Get(0, 0), Hex(0x112233));
    EXPECT_EQ(c.Get(0, 1), Hex(0x445566));
    EXPECT_EQ(c.CountKey(), 14);
    EXPECT_EQ(c.CountDrawn(0, 0, 4, 4), 2);
    EXPECT_EQ(c.CountDrawn(0, 1, 1, 3), 1);  // the first column from row 1: only (0, 1)
    EXPECT_EQ(c.CountDrawn(3, 3, 2, 1), 1);  // the pixel beyond the edge reads as drawn
    Canvas24 d(4, 4, Hex(0));
    d.Blit(c, 0, 0, 4, 4, 0, 0, Transform::FlipX, &KEY_GREEN);
    // The four-wide mirrored copy moves column 0 to column 3.
    EXPECT_EQ(d.Get(3, 1), Hex(0x445566));
    EXPECT_EQ(d.Get(0, 0), Hex(0));  // key pixels were skipped
    d.Blend(1, 1, Hex(0xFFFFFF), 0.5);
    EXPECT_EQ(d.Get(1, 1), (Rgb{128, 128, 128}));
}

}  // namespace
