// Test controls of the headless backend's 2D video: the last picture shown,
// display loss and failing set-up steps. Only code linked against
// platform_headless may include this header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video2d.h"

namespace plat::headless {

// The last picture the primary surface showed: width x height pixels, each
// four bytes red, green, blue, alpha in memory order. Empty before the first.
struct Frame2D {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t serial = 0;  // how many times the primary was shown so far
};
const Frame2D& LastFrame2D();
// The picture under the primary right now (palette indices).
std::vector<std::uint8_t> PrimaryIndices();

// The display object alive now (the most recently created one), or null.
DisplayDevice* LiveDisplayDevice();
// Another program takes the display: every surface of the live device is lost.
void LoseDisplay();
// Makes Restore fail while set.
void FailRestore(bool fail);

// Every checked step of the 2D video, each of which a test can make fail (the
// video asks before each; the window backend has no switches and never fails one).
enum class Video2DStep {
    Create,
    CooperativeLevel,
    DisplayMode,
    RestoreDisplayMode,
    CreateSurface,
    CreatePalette,
    SetPalette,
    SetClipper,
    Count
};
// Makes the step fail from its nth call on (1 = the first call); 0 clears it.
void FailVideo2DStep(Video2DStep step, int fromCall = 1);

}  // namespace plat::headless
