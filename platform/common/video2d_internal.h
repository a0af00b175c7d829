// What the 2D video objects share with the backend that shows them. Only
// platform sources include this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/headless_video2d.h"
#include "platform/video2d.h"

namespace plat::detail {

// ---- defined by each backend
// The primary surface has new content: show it (the client area of the
// device's window, or the whole display in full screen).
void ShowPrimary(DisplayDevice* device, Surface* primary);
// Exclusive full screen taken (true) or given back (false) for the window.
void SetVideoFullScreen(Window* window, bool fullScreen);

// Whether this call of a checked step of the 2D video is to fail, and whether
// restoring a lost surface fails now: the window backend answers no, the
// headless backend from its switches (platform/headless_video2d.h). The
// first counts the call.
bool VideoStepFails(headless::Video2DStep step);
bool RestoreFails();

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
