// Palette conversion of an 8-bit picture to RGBA for presenting.
#include <cstring>

#include "common/video2d_internal.h"

namespace plat::detail {

void BuildRgbaLookup(const PaletteEntry* palette, std::uint32_t lookup[256]) {
    for (int i = 0; i < 256; ++i) {
        std::uint8_t px[4];
        if (palette) {
            px[0] = palette[i].red;
            px[1] = palette[i].green;
            px[2] = palette[i].blue;
        } else {
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(i);
        }
        px[3] = 255;
        std::memcpy(&lookup[i], px, 4);
    }
}

void ConvertIndicesToRgba(const std::uint8_t* indices, std::size_t count, const std::uint32_t lookup[256],
                          std::uint32_t* out) {
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        out[i] = lookup[indices[i]];
        out[i + 1] = lookup[indices[i + 1]];
        out[i + 2] = lookup[indices[i + 2]];
        out[i + 3] = lookup[indices[i + 3]];
    }
    for (; i < count; ++i) out[i] = lookup[indices[i]];
}

const PaletteEntry* PresentPalette(DisplayDevice* device, Surface* primary) {
    if (primary && primary->AttachedPalette()) return primary->AttachedPalette()->Entries();
    if (device && device->LastPalette()) return device->LastPalette()->Entries();
    return nullptr;
}

}  // namespace plat::detail
