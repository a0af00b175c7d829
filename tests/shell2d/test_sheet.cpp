// The test pictures: BMP files with the header variants picture tools write,
// and the 640x480 test sheet.
#include "test_sheet.h"

namespace {

// BMP fields are little-endian, so the low byte goes first. Nothing grows the vector: at + 1 must
// already lie inside it.
void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    v[at] = static_cast<std::uint8_t>(x);
    v[at + 1] = static_cast<std::uint8_t>(x >> 8);
}
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    Put16(v, at, x & 0xFFFF);
    Put16(v, at + 2, x >> 16);
}

}  // namespace

std::vector<std::uint8_t> MakeBmp(int width, int height, const std::vector<std::uint8_t>& pixels,
                                  const std::vector<plat::PaletteEntry>& palette, const BmpOptions& o) {
    // The resource form has no 14-byte file header, so the info header's fields are addressed
    // relative to head.
    const std::size_t head = o.fileHeader ? 14 : 0;
    const std::size_t tableAt = head + o.infoSize;
    // The offset follows the quads really written, not colorsUsed, so a header may state a
    // different number than the table holds.
    const std::size_t pixelsAt = tableAt + o.tableEntries * 4;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 8 bits give (40 + 31) / 32 = 2 words,
    // so 8 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * o.bits + 31) / 32) * 4;
    std::vector<std::uint8_t> out(pixelsAt + stride * static_cast<std::size_t>(height), 0);
    if (o.fileHeader) {
        out[0] = 'B';
        out[1] = 'M';
        Put32(out, 2, static_cast<std::uint32_t>(out.size()));
        Put32(out, 10, static_cast<std::uint32_t>(pixelsAt));
    }
    Put32(out, head + 0, o.infoSize);
    Put32(out, head + 4, static_cast<std::uint32_t>(width));
    // A negative height is how a BMP marks rows stored top-down; the cast keeps its two's
    // complement bits.
    Put32(out, head + 8, static_cast<std::uint32_t>(o.topDown ? -height : height));
    Put16(out, head + 12, 1);
    Put16(out, head + 14, o.bits);
    Put32(out, head + 16, o.compression);
    Put32(out, head + 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    Put32(out, head + 24, 7872);
    Put32(out, head + 28, 7872);
    Put32(out, head + 32, o.colorsUsed);
    // Quads beyond the end of the palette stay zero. The file order is blue, green, red.
    for (std::size_t i = 0; i < o.tableEntries && i < palette.size(); ++i) {
        out[tableAt + i * 4 + 0] = palette[i].blue;
        out[tableAt + i * 4 + 1] = palette[i].green;
        out[tableAt + i * 4 + 2] = palette[i].red;
        out[tableAt + i * 4 + 3] = palette[i].flags;
    }
    for (int y = 0; y < height; ++y) {
        // The input is top-down, while a plain BMP starts with the bottom row: with height 3, row
        // 0 goes to file row 2.
        const int fileRow = o.topDown ? y : height - 1 - y;
        std::uint8_t* row = out.data() + pixelsAt + static_cast<std::size_t>(fileRow) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t p =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            if (o.bits == 8) {
                row[x] = p;
            } else {
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The bytes start at zero, so OR is enough, but an index must fit in the
                // bit count or it spills into its neighbour.
                const int perByte = 8 / o.bits;
                const int shift = (perByte - 1 - x % perByte) * o.bits;
                row[x / perByte] = static_cast<std::uint8_t>(row[x / perByte] | (p << shift));
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> TestSheetPixels() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSheetWidth) * kSheetHeight);
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            // Gives 1 to 254, so the pattern itself never yields 0, the cleared background, or
            // 255, the key. Pixel (1, 0) becomes 8, and (1, 4) becomes a hole because 3 + 20 = 23.
            std::uint8_t v = static_cast<std::uint8_t>(1 + (x * 7 + y * 13) % 254);
            if ((x * 3 + y * 5) % 23 == 0) v = kSheetKey;  // transparent holes inside the sprites
            px[static_cast<std::size_t>(y) * kSheetWidth + static_cast<std::size_t>(x)] = v;
        }
    }
    px[0] = kSheetKey;
    return px;
}

std::vector<plat::PaletteEntry> TestPalette() {
    std::vector<plat::PaletteEntry> pal(256);
    for (int i = 0; i < 256; ++i) {
        // The first component equals the index, so no two entries share a colour: entry 100 is
        // (100, 44, 155), as 300 wraps to 44.
        pal[static_cast<std::size_t>(i)] =
            plat::PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 3) & 0xFF),
                               static_cast<std::uint8_t>(255 - i), 0};
    }
    pal[0] = plat::PaletteEntry{0, 0, 0, 0};
    return pal;
}

const std::vector<std::uint8_t>& TestSheetBmp() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    // Callers who want another sheet change their own copy.
    static const std::vector<std::uint8_t> bmp = MakeBmp(kSheetWidth, kSheetHeight, TestSheetPixels(), TestPalette());
    return bmp;
}
