// Sprite table, glyph text and numbers, per program variant.
#include <cstring>

#include "test_support.h"

namespace {

// An 8x8 sprite at its own place on the sheet for every id, hot spot (0, 0),
// so that glyphs drawn 10 pixels apart do not overlap.
SpriteDef TestRow(int id) {
    // 80 columns of 8 pixels fill the 640-pixel sheet, and the grid starts 8 pixels down, which
    // leaves the top strip with the key corner unused. Id 85 gives sx = 5 * 8 = 40 and sy = 1 * 8
    // + 8 = 16.
    const int sx = (id % 80) * 8, sy = (id / 80) * 8 + 8;
    return SpriteDef{sx, sx + 8, sy, sy + 8, 0, 0};
}
// The hot spot of a test row is (0, 0), so x and y pass through unchanged. The result only matches
// a drawn sprite after UseTestRows() has filled the table.
Stamp StampOf(int id, int x, int y) {
    const SpriteDef r = TestRow(id);
    return Stamp{x, y, r.left, r.top, r.right, r.bottom};
}

class SpriteTest : public Shell2DTest {
protected:
    void SetUp() override {
        // The base set-up resets the platform and picks the sheet that StartVideo() loads, so it
        // has to come first. The clear at the end matches ExpectedBackBuffer(), which starts from
        // all zeros.
        Shell2DTest::SetUp();
        ASSERT_TRUE(StartVideo());
        ClearBackBuffer();
    }
    void UseTestRows() {
        for (int id = 0; id < SPRITE_COUNT; ++id) g_SpriteTable[id] = TestRow(id);
    }
    void ExpectBackBuffer(const std::vector<Stamp>& stamps, plat::Rect clip = {0, 0, 640, 480}) {
        const auto got = BackBufferPixels();
        const auto want = ExpectedBackBuffer(stamps, clip);
        // Compared as one bool so that a failure prints only the first differing pixel instead of
        // two dumps of 307200 bytes.
        EXPECT_TRUE(got == want) << FirstDifference(got, want, 640);
    }
};

TEST_F(SpriteTest, DefineSpriteScalesCellsButNotTheHotSpot) {
    // Columns run from 2 to 2 + 4 = 6 and rows from 3 to 3 + 5 = 8, in cells; the hot spot (6, 9)
    // stays in pixels.
    DefineSprite(7, 2, 3, 4, 5, 6, 9);
    const int c = SHELL2D_CELL_SIZE;
    const SpriteDef& row = g_SpriteTable[7];
    EXPECT_EQ(row.left, 2 * c);
    EXPECT_EQ(row.right, 6 * c);
    EXPECT_EQ(row.top, 3 * c);
    EXPECT_EQ(row.bottom, 8 * c);
    EXPECT_EQ(row.hotX, 6);
    EXPECT_EQ(row.hotY, 9);
}

TEST_F(SpriteTest, IdsOutsideTheTableChangeAndDrawNothing) {
    // 999 is the last valid id. It is defined before the snapshot, so the comparison covers only
    // the two refused calls, and the draw at the end proves that the last row works.
    DefineSprite(999, 1, 1, 1, 1, 0, 0);
    SpriteDef before[SPRITE_COUNT];
    std::memcpy(before, g_SpriteTable, sizeof before);
    DefineSprite(1000, 1, 1, 1, 1, 0, 0);
    DefineSprite(-1, 1, 1, 1, 1, 0, 0);
    EXPECT_EQ(std::memcmp(before, g_SpriteTable, sizeof before), 0);
    DrawSprite(1000, 10, 10);
    DrawSprite(-1, 10, 10);
    ExpectBackBuffer({});
    DrawSprite(999, 100, 50);
    const int c = SHELL2D_CELL_SIZE;
    ExpectBackBuffer({{100, 50, c, c, 2 * c, 2 * c}});
}

TEST_F(SpriteTest, HotSpotIsPlacedOnThePoint) {
    g_SpriteTable[3] = SpriteDef{16, 40, 24, 56, 5, 7};
    DrawSprite(3, 100, 200);
    // 100 - 5 = 95 and 200 - 7 = 193 give the top-left corner.
    ExpectBackBuffer({{95, 193, 16, 24, 40, 56}});
}

TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    // Sprite 4 has no width and sprite 5 no height; either alone must be enough to draw nothing.
    DefineSprite(4, 3, 3, 0, 2, 0, 0);
    DefineSprite(5, 3, 3, 2, 0, 0, 0);
    DrawSprite(4, 50, 50);
    DrawSprite(5, 50, 50);
    DrawSprite(6, 50, 50);  // never defined
    ExpectBackBuffer({});
}

TEST_F(SpriteTest, GlyphIdsOfTheProgram) {
    struct Case {
        char ch;
        int id;
    };
    const Case cases[] = {
        {'A', SHELL2D_GLYPH_LETTERS},
        {'Z', SHELL2D_GLYPH_LETTERS + 25},
        {'0', SHELL2D_GLYPH_DIGITS},
        {'9', SHELL2D_GLYPH_DIGITS + 9},
        {'?', SHELL2D_GLYPH_SYMBOLS},
        {'!', SHELL2D_GLYPH_SYMBOLS + 1},
        {'_', SHELL2D_GLYPH_SYMBOLS + 2},
        {'.', SHELL2D_GLYPH_SYMBOLS + 3},
        {'/', SHELL2D_GLYPH_SYMBOLS + 4},
        {'+', SHELL2D_GLYPH_SYMBOLS + 5},
        {'*', SHELL2D_GLYPH_SYMBOLS + 6},
        {'=', SHELL2D_GLYPH_SYMBOLS + 7},
        {'c', SHELL2D_GLYPH_SYMBOLS + 8},
        {':', SHELL2D_GLYPH_SYMBOLS + 9},
        {' ', -1},
        {'a', -1},
        {'C', SHELL2D_GLYPH_LETTERS + 2},
        {'-', -1},
        {'\x80', -1},
        {'\xFF', -1},
    };
    // The cast matters where char is signed: '\xFF' would otherwise arrive as -1 instead of 255.
    for (const Case& c : cases) EXPECT_EQ(GlyphId(static_cast<unsigned char>(c.ch)), c.id) << "character " << int(c.ch);
#if defined(ARCADE_PROGRAM_ORVANNE)
    // The table above uses the same macros as the program, so a wrong macro value would go
    // unnoticed there; these literal ids pin it down for each variant.
    EXPECT_EQ(GlyphId('A'), 10);
    EXPECT_EQ(GlyphId('0'), 0);
    EXPECT_EQ(GlyphId('?'), 230);
#elif defined(ARCADE_PROGRAM_GRIBBET)
    EXPECT_EQ(GlyphId('A'), 20);
    EXPECT_EQ(GlyphId('0'), 90);
    EXPECT_EQ(GlyphId('?'), 50);
#else
    EXPECT_EQ(GlyphId('A'), 20);
    EXPECT_EQ(GlyphId('0'), 0);
    EXPECT_EQ(GlyphId('?'), 50);
#endif
}

TEST_F(SpriteTest, TextAdvancesTenPixelsAndSkipsCharactersWithoutGlyph) {
    UseTestRows();
    // A character without a glyph still takes its 10 pixels: B lands at 120, and in "abc" only c
    // is drawn, at 300 + 20.
    DrawSpriteText("A B", 100, 40);
    DrawSpriteText("abc", 300, 40);
    DrawSpriteText("", 0, 0);
    ExpectBackBuffer({StampOf(GlyphId('A'), 100, 40), StampOf(GlyphId('B'), 120, 40), StampOf(GlyphId('c'), 320, 40)});
}

#if SHELL2D_NUMBER_IN_CELLS
TEST_F(SpriteTest, NumberInTextCellsIsRightAligned) {
    UseTestRows();
    // The last digit stands at (column + digits) * 10, the row at row * 16: (0 + 6) * 10 = 60 and
    // 1 * 16 = 16. The third call adds its offset of 7 to (1 + 3) * 10, and the value 0 still
    // draws one digit.
    DrawNumber(0, 1, 6, 123, 0);
    DrawNumber(2, 3, 0, 5, 0);  // no digits allowed: nothing
    DrawNumber(1, 4, 3, 0, 7);
    ExpectBackBuffer({StampOf(3, 60, 16), StampOf(2, 50, 16), StampOf(1, 40, 16), StampOf(0, 7 + 40, 64)});
}
#else
TEST_F(SpriteTest, NumberIsRightAlignedAndLosesLeadingDigits) {
    UseTestRows();
    const int d = SHELL2D_NUMBER_DIGITS;
    // The last digit stands at x + digits * 10, here 100 + 60 = 160. Two digits of 12345 leave 45,
    // a digit count of zero or less draws nothing, and the inner zeros of 1020 are kept.
    DrawNumber(100, 20, 6, 0);
    DrawNumber(100, 60, 2, 12345);
    DrawNumber(100, 100, 0, 7);
    DrawNumber(100, 140, -3, 7);
    DrawNumber(300, 20, 8, 1020);
    ExpectBackBuffer({StampOf(d + 0, 160, 20), StampOf(d + 5, 120, 60), StampOf(d + 4, 110, 60),
                      StampOf(d + 0, 380, 20), StampOf(d + 2, 370, 20), StampOf(d + 0, 360, 20),
                      StampOf(d + 1, 350, 20)});
}
#endif

#if SHELL2D_HAS_SET_CLIP_RECT
TEST_F(SpriteTest, ClipRectStaysForLaterCopies) {
    UseTestRows();
    // The left edge at 104 cuts the first four columns of sprite 1, which spans 100 to 108. Sprite
    // 2 is drawn without setting the clip again.
    SetClipRect(104, 0, 200, 480);
    DrawSprite(1, 100, 10);
    DrawSprite(2, 150, 10);
    ExpectBackBuffer({StampOf(1, 100, 10), StampOf(2, 150, 10)}, g_ClipRect);
    // The expected picture was built from g_ClipRect itself, so its value needs a check of its
    // own.
    EXPECT_EQ(g_ClipRect, (plat::Rect{104, 0, 200, 480}));
}
#endif

#if SHELL2D_HAS_DRAW_SHEET_RECT
TEST_F(SpriteTest, SheetRectIsDrawnFromItsCornerWithoutHotSpot) {
    // The source is 192 pixels wide and one high; the last two arguments are the destination.
    DrawSheetRect(40, 16, 232, 17, 232, 100);  // one line of a wide picture
    ExpectBackBuffer({{232, 100, 40, 16, 232, 17}});
}
#endif

}  // namespace
