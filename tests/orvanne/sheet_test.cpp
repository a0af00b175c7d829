// The sprite table and the compiled-in sheet "GAMEBMP" together: every
// defined rectangle has a picture, the pictures sit on their hot spots,
// letters fit their 10-pixel advance, and the shade tiles thin out in order.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "assetgen/bmp.h"
#include "orvanne.h"
#include "platform/headless.h"
#include "shell2d.h"

// The bitmap's raw bytes and their length. The fixture decodes them once, and the tests measure
// the pixels inside the rectangles of g_SpriteTable, so picture and table are checked against each
// other.
extern const unsigned char orvanne_sheet[];
extern const std::size_t orvanne_sheet_size;

namespace {

class Sheet : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share a single decoded sheet. On a failed decode
    // ASSERT_TRUE leaves the function before canvas is dereferenced, and sheet_ stays null.
    static void SetUpTestSuite() {
        const std::vector<std::uint8_t> bytes(orvanne_sheet, orvanne_sheet + orvanne_sheet_size);
        std::string error;
        auto canvas = assetgen::DecodeBmp8(bytes, &info_, &error);
        ASSERT_TRUE(canvas) << error;
        // The copy lives on the heap because canvas ends with this function, while the tests need
        // the pixels until TearDownTestSuite.
        sheet_ = new assetgen::Canvas8(*canvas);
    }
    static void TearDownTestSuite() {
        delete sheet_;
        sheet_ = nullptr;
    }
    void SetUp() override {
        plat::headless::Reset();
        InitGameData();
    }

    // Compares palette indices, not colours. That is enough only because the first test checks
    // that no other entry repeats the key's colour.
    static bool Opaque(int x, int y) { return sheet_->Get(x, y) != sheet_->Get(0, 0); }

    struct Box {
        int count = 0;
        // Start values that a pixel on the sheet replaces at once. With no opaque pixel maxX stays
        // -1 and would pass an upper limit, so emptiness has to be read from count.
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    };
    static Box OpaqueBox(const SpriteDef& d) {
        Box b;
        // right and bottom are exclusive. Positions are kept relative to the rectangle's corner,
        // so they compare directly with hotX and hotY: with left at 100, an opaque pixel at x 103
        // is stored as 3.
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x)
                if (Opaque(x, y)) {
                    ++b.count;
                    b.minX = std::min(b.minX, x - d.left);
                    b.maxX = std::max(b.maxX, x - d.left);
                    b.minY = std::min(b.minY, y - d.top);
                    b.maxY = std::max(b.maxY, y - d.top);
                }
        return b;
    }

    static inline assetgen::BmpInfo info_;
    static inline assetgen::Canvas8* sheet_ = nullptr;
};

bool Defined(const SpriteDef& d) { return d.right > d.left && d.bottom > d.top; }

TEST_F(Sheet, IsA640By480EightBitPictureKeyedByItsTopLeftColour) {
    EXPECT_EQ(info_.width, 640);
    // A BMP height is negative when the rows run top-down, so only its size is checked.
    EXPECT_EQ(std::abs(info_.height), 480);
    EXPECT_EQ(info_.bitsPerPixel, 8);
    EXPECT_EQ(info_.xPixelsPerMetre, 7872);
    EXPECT_EQ(info_.coloursUsed, 0u);
    const auto& palette = sheet_->Colours();
    const auto key = palette[sheet_->Get(0, 0)];
    for (int i = 0; i < 256; ++i)
        if (i != sheet_->Get(0, 0)) {
            EXPECT_FALSE(palette[static_cast<std::size_t>(i)] == key) << "entry " << i;
        }
}

TEST_F(Sheet, TheTableDefinesTheGamesSpritesAndNothingElse) {
    int defined = 0;
    for (int id = 0; id < SPRITE_COUNT; ++id) defined += Defined(g_SpriteTable[id]);
    EXPECT_EQ(defined, 299);
    // The count alone would miss a sprite moved from its own id to one of these gaps, since the
    // total would still be 299.
    for (int id : {36,  37,  42,  54,  59,  76,  79,  91,  99,  108, 109, 116, 118, 128, 142, 149, 156,
                   159, 165, 179, 191, 199, 205, 209, 212, 229, 249, 257, 259, 264, 269, 276, 279, 301,
                   309, 336, 339, 357, 359, 366, 399, 416, 419, 422, 429, 445, 449, 465, 469, 472, 999})
        EXPECT_FALSE(Defined(g_SpriteTable[id])) << id;
}

TEST_F(Sheet, EveryRectangleHasAPictureOnItsHotSpot) {
    for (int id = 0; id < SPRITE_COUNT; ++id) {
        const SpriteDef& d = g_SpriteTable[id];
        if (!Defined(d)) continue;
        SCOPED_TRACE(id);
        // Asserted, not expected: OpaqueBox would otherwise read pixels outside the sheet.
        ASSERT_LE(d.right, 640);
        ASSERT_LE(d.bottom, 480);
        const Box b = OpaqueBox(d);
        EXPECT_GT(b.count, 0);
        // A hot spot at the corner says nothing about centring, so such a sprite only has to
        // contain a picture.
        if (d.hotX == 0 && d.hotY == 0) continue;
        const bool vertical = id == 43 || (id >= 45 && id <= 48), horizontal = id == 44 || (id >= 49 && id <= 52);
        // Edges run from their first node and are centred across the line on
        // the hot spot, as the node post is; everything else sits about it.
        const double near = vertical || horizontal || id == 53 ? 1.0 : 6.0;
        if (!horizontal) {
            // The middle of the opaque box is compared, with 2.0 keeping the half: columns 4 to 11
            // give 7.5, which passes for hotX 8 even at a tolerance of 1.0.
            EXPECT_NEAR((b.minX + b.maxX) / 2.0, d.hotX, near);
        }
        if (!vertical) {
            EXPECT_NEAR((b.minY + b.maxY) / 2.0, d.hotY, near);
        }
    }
}

TEST_F(Sheet, LettersFitTheirAdvance) {
    std::vector<int> glyphs;
    for (int id = 0; id <= 35; ++id) glyphs.push_back(id);
    for (int id = 230; id <= 237; ++id) glyphs.push_back(id);
    glyphs.push_back(239);
    for (int id : glyphs) {
        const Box b = OpaqueBox(g_SpriteTable[id]);
        // maxX counts from 0, so the last column allowed is 9.
        EXPECT_LT(b.maxX, 10) << id;  // text advances 10 pixels
    }
    for (int id = 280; id <= 289; ++id) EXPECT_LT(OpaqueBox(g_SpriteTable[id]).maxX, 8) << id;  // pop-up digits: 8
}

TEST_F(Sheet, ShadeTilesThinOutInTheColourOfTheClearedScreen) {
    // One more than a full 16 by 16 tile, so that tile 310 passes the strict comparison below with
    // its 256 pixels.
    int last = 16 * 16 + 1;
    for (int id = 310; id <= 335; ++id) {
        const SpriteDef& d = g_SpriteTable[id];
        int count = 0;
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x)
                if (Opaque(x, y)) {
                    ++count;
                    EXPECT_EQ(sheet_->Get(x, y), 0) << id;  // ClearBackBuffer's colour
                }
        EXPECT_LT(count, last) << id;
        last = count;
    }
    EXPECT_EQ(OpaqueBox(g_SpriteTable[310]).count, 256);
    // Sprite 180 has to start at the same corner as the full tile 310; its width and height are
    // not compared.
    const SpriteDef& flash = g_SpriteTable[180];
    EXPECT_EQ(flash.left, g_SpriteTable[310].left);
    EXPECT_EQ(flash.top, g_SpriteTable[310].top);
}

}  // namespace
