// What the 2D video objects offer the backend that shows them. (What they
// need from it, showing the primary and full screen, is in backend.h.) Only
// platform sources include this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/video2d.h"

namespace plat::detail {

// ---- shared (video2d_objects.cpp)
// The most recently created display object that is still alive.
DisplayDevice* LiveDevice();
}  // namespace plat::detail

namespace plat {
// Marks every surface of the device lost and spoils its content, as when
// another program takes the display (headless::LoseDisplay).
void LoseAllSurfaces(DisplayDevice* device);
}  // namespace plat

namespace plat::detail {

// ---- shared (video2d_convert.cpp): palette conversion for presenting
// A lookup of 256 RGBA pixels (bytes red, green, blue, 255 in memory order).
void BuildRgbaLookup(const PaletteEntry* palette, std::uint32_t lookup[256]);
// Converts count palette indices to RGBA through the lookup.
void ConvertIndicesToRgba(const std::uint8_t* indices, std::size_t count, const std::uint32_t lookup[256],
                          std::uint32_t* out);
// The palette a primary is shown through: the attached one, else the
// device's most recently created one, else null (shown as grey levels).
const PaletteEntry* PresentPalette(DisplayDevice* device, Surface* primary);

}  // namespace plat::detail
