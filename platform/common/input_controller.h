// The device-free part of a game controller, shared by both backends: axis
// ranges and the scaling of raw axis values into them.
#pragma once

#include <cstdint>

#include "platform/input.h"

namespace plat::detail {

constexpr int MAX_CONTROLLER_AXES = 6;  // x, y, z, rx, ry, rz
constexpr int MAX_CONTROLLER_BUTTONS = 32;

struct AxisRanges {
    // Kept on purpose: KEPT-AND-MENDED.md [platform-axis-range]
    // Until a range is set, an axis reports 0..65535 as the original service did.
    std::int32_t min[MAX_CONTROLLER_AXES] = {0, 0, 0, 0, 0, 0};
    std::int32_t max[MAX_CONTROLLER_AXES] = {65535, 65535, 65535, 65535, 65535, 65535};
};

// Maps a raw axis value (-32768..32767, 0 = centre) into min..max: the centre
// of the range plus raw * half-width / 32767, truncated toward zero and clamped.
// For -1000..1000 that is raw * 1000 / 32767: -32768 -> -1000, 16384 -> 500, 16417 -> 501.
std::int32_t ScaleAxis(std::int32_t raw, std::int32_t min, std::int32_t max);

// Builds the extended joystick state from raw axes and button states.
void FillJoystickState(const std::int32_t* rawAxes, int axisCount, const bool* buttons, int buttonCount,
                       const AxisRanges& ranges, JoystickState* out);

}  // namespace plat::detail
