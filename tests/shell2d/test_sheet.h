// Pictures for the 2D shell's tests: a BMP writer with the header variants
// picture tools produce, and the 640x480 test sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video2d.h"

struct BmpOptions {
    std::uint32_t infoSize = 40;       // 40, 108 or 124
    std::uint32_t colorsUsed = 0;      // the header field
    std::uint32_t tableEntries = 256;  // quads actually written
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    bool topDown = false;
    bool fileHeader = true;  // false: resource form, info header first
};
// pixels: top-down rows of indices (one byte per pixel whatever the bit count).
std::vector<std::uint8_t> MakeBmp(int width, int height, const std::vector<std::uint8_t>& pixels,
                                  const std::vector<plat::PaletteEntry>& palette, const BmpOptions& options = {});

constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 480;
constexpr std::uint8_t kSheetKey = 255;  // the top-left pixel; its colour is used by nothing else
std::vector<std::uint8_t> TestSheetPixels();
std::vector<plat::PaletteEntry> TestPalette();
const std::vector<std::uint8_t>& TestSheetBmp();
