// BMP files: what the writers put in the headers, the row layout, and that
// the readers give back exactly what was written and refuse damaged files.
#include "assetgen/bmp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace assetgen;

// Checks the BMP encoders byte by byte at fixed header offsets, then decodes the same bytes and
// compares pixels. Sheet supplies a patterned 8-bit picture and U32At reads the little-endian
// header fields. The later tests alter encoded files by hand, to a top-down layout or to damaged
// ones, and the last goes through a real file.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned first: as a promoted int, a value of 0x80 or more would
    // be shifted into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The three channels of a palette entry follow different formulas, so a swapped channel order
// shows: entry 10 is red 10, green 245, blue 70. Pixel values wrap at 256, and neighbouring pixels
// differ.
Canvas8 Sheet(int w, int h) {
    Canvas8 c(w, h);
    for (int i = 0; i < 256; ++i)
        c.SetColour(static_cast<std::uint8_t>(i), Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                                      static_cast<std::uint8_t>(i * 7)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.Put(x, y, static_cast<std::uint8_t>(x * 3 + y * 5));
    return c;
}

TEST(Bmp8, FullSheetHeadersAndRoundTrip) {
    Canvas8 sheet = Sheet(640, 480);
    std::vector<std::uint8_t> file = EncodeBmp8(sheet, {7872});
    // An ASSERT, since the fixed offsets read below need a file of this size.
    ASSERT_EQ(file.size(), 308278u);  // 14 + 40 + 1024 + 307200
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32At(file, 2), 308278u);
    EXPECT_EQ(U32At(file, 10), 1078u);  // pixel offset
    EXPECT_EQ(U32At(file, 14), 40u);    // BITMAPINFOHEADER
    EXPECT_EQ(U32At(file, 18), 640u);
    EXPECT_EQ(U32At(file, 22), 480u);  // positive: bottom-up
    EXPECT_EQ(file[26] | (file[27] << 8), 1);
    EXPECT_EQ(file[28] | (file[29] << 8), 8);
    EXPECT_EQ(U32At(file, 30), 0u);  // uncompressed
    EXPECT_EQ(U32At(file, 34), 307200u);
    EXPECT_EQ(U32At(file, 38), 7872u);
    EXPECT_EQ(U32At(file, 42), 7872u);
    EXPECT_EQ(U32At(file, 46), 0u);
    // Colour table entries are blue, green, red, 0.
    EXPECT_EQ(file[54 + 4 * 10 + 0], 70);
    EXPECT_EQ(file[54 + 4 * 10 + 1], 245);
    EXPECT_EQ(file[54 + 4 * 10 + 2], 10);
    EXPECT_EQ(file[54 + 4 * 10 + 3], 0);
    // The first stored row is the bottom one.
    EXPECT_EQ(file[1078], sheet.Get(0, 479));
    // The top row is stored last, 479 rows of 640 bytes in. This pixel is 1 * 3 = 3, while the
    // bottom row starts with 479 * 5 modulo 256 = 91.
    EXPECT_EQ(file[1078 + 640 * 479 + 1], sheet.Get(1, 0));

    BmpInfo info;
    std::string error;
    auto back = DecodeBmp8(file, &info, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Pixels(), sheet.Pixels());
    EXPECT_EQ(back->Colours(), sheet.Colours());
    EXPECT_EQ(info.xPixelsPerMetre, 7872);
}

// BMP rows are filled up to a multiple of 4 bytes, so 13 pixels take 16 bytes and the 7 rows take
// 112.
TEST(Bmp8, OddWidthRowsArePadded) {
    Canvas8 c = Sheet(13, 7);
    std::vector<std::uint8_t> file = EncodeBmp8(c);
    EXPECT_EQ(file.size(), 14u + 40u + 1024u + 16u * 7u);
    EXPECT_EQ(U32At(file, 38), 2834u);  // default resolution
    EXPECT_EQ(file[1078 + 13], 0);      // padding byte after the first row
    auto back = DecodeBmp8(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), c.Pixels());
}

// Five pixels of 3 bytes make 15, padded to 16 per row. A 24-bit file has no colour table, so the
// pixels start at 14 + 40 = 54.
TEST(Bmp24, RoundTripWithPadding) {
    Canvas24 c(5, 3);
    c.Put(0, 0, Rgb{1, 2, 3});
    c.Put(4, 2, Rgb{250, 128, 7});
    c.Put(2, 1, Rgb{9, 8, 7});
    std::vector<std::uint8_t> file = EncodeBmp24(c);
    ASSERT_EQ(file.size(), 54u + 16u * 3u);
    EXPECT_EQ(U32At(file, 10), 54u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(U32At(file, 34), 48u);
    // Bottom row first, stored blue, green, red: pixel (4, 2) is the fifth of the first row.
    EXPECT_EQ(file[54 + 12], 7);
    EXPECT_EQ(file[54 + 13], 128);
    EXPECT_EQ(file[54 + 14], 250);
    EXPECT_EQ(file[54 + 1], 255);  // (0, 2) is still the key green
    auto back = DecodeBmp24(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), c.Pixels());
}

// A negative height marks rows stored from the top down. The width of 4 needs no padding, so the
// row stride in the copy loop is exactly 4 bytes.
TEST(Bmp, TopDownFileIsReadTheRightWayUp) {
    Canvas8 c = Sheet(4, 3);
    std::vector<std::uint8_t> file = EncodeBmp8(c);
    // Turn it into a top-down file: negative height, rows reversed.
    std::int32_t h = -3;
    std::memcpy(&file[22], &h, 4);
    // A separate copy of the rows is needed: reversing in place would overwrite stored row 0
    // before it is read for the last one.
    std::vector<std::uint8_t> rows(file.begin() + 1078, file.end());
    for (int r = 0; r < 3; ++r) std::memcpy(&file[1078 + r * 4], &rows[(2 - r) * 4], 4);
    auto back = DecodeBmp8(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), c.Pixels());
}

TEST(Bmp, DamagedFilesAreRefused) {
    const std::vector<std::uint8_t> good = EncodeBmp8(Sheet(8, 8));
    struct Case {
        const char* name;
        std::size_t at;  // byte to overwrite, or the new size when truncating
        std::uint8_t value;
        bool truncate;
    };
    // The good file is 1078 + 64 = 1142 bytes. Byte 25 is the high byte of the height, giving
    // 0x7F000008. Byte 11 turns the pixel offset 0x0436 into 0x4036, or 16438, beyond the end. The
    // first truncation leaves the pixels 4 bytes short; the second cuts inside the 40-byte info
    // header.
    const Case cases[] = {
        {"signature", 0, 'X', false},
        {"bits per pixel", 28, 24, false},
        {"compressed", 30, 1, false},
        {"zero width", 18, 0, false},
        {"huge height", 25, 0x7F, false},
        {"pixel offset past the end", 11, 0x40, false},
        {"truncated pixels", 1078 + 60, 0, true},
        {"truncated header", 40, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        if (c.truncate)
            bad.resize(c.at);
        else
            bad[c.at] = c.value;
        std::string error;
        EXPECT_FALSE(DecodeBmp8(bad, nullptr, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    EXPECT_FALSE(DecodeBmp24(good)) << "an 8-bit file is not a 24-bit one";
}

// The path has two folder levels below the temporary directory, so the writer must create the ones
// that do not exist yet.
TEST(Bmp, WriteAndReadFile) {
    std::string path = ::testing::TempDir() + "assetgen_bmp/sub/x.bmp";
    Canvas8 c = Sheet(9, 4);
    std::string error;
    ASSERT_TRUE(WriteBmp8(path, c, {}, &error)) << error;
    auto back = ReadBmp8(path, nullptr, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Pixels(), c.Pixels());
    EXPECT_FALSE(ReadBmp8(path + ".missing", nullptr, &error));
}

}  // namespace
