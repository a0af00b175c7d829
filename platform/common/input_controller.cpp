// Axis scaling and state building for game controllers.
#include "common/input_controller.h"

#include <algorithm>

namespace plat::detail {

// The ends may come in either order. The arithmetic is 64-bit because raw times half can pass 32
// bits. For 0..65535 both centre and half are 32767, so raw 32767 gives 65534, and raw -32768
// gives -1, which the clamp lifts to 0.
std::int32_t ScaleAxis(std::int32_t raw, std::int32_t min, std::int32_t max) {
    std::int64_t lo = std::min(min, max), hi = std::max(min, max);
    std::int64_t centre = (lo + hi) / 2;
    std::int64_t half = (hi - lo) / 2;
    std::int64_t value = centre + static_cast<std::int64_t>(raw) * half / 32767;
    return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

void FillJoystickState(const std::int32_t* rawAxes, int axisCount, const bool* buttons, int buttonCount,
                       const AxisRanges& ranges, JoystickState* out) {
    *out = JoystickState{};
    std::int32_t* axes[MAX_CONTROLLER_AXES] = {&out->x, &out->y, &out->z, &out->rx, &out->ry, &out->rz};
    for (int a = 0; a < MAX_CONTROLLER_AXES; ++a) {
        // A missing axis rests at the centre of its range, 32767 by default, not at zero.
        std::int32_t raw = a < axisCount ? rawAxes[a] : 0;
        *axes[a] = ScaleAxis(raw, ranges.min[a], ranges.max[a]);
    }
    for (int b = 0; b < std::min(buttonCount, MAX_CONTROLLER_BUTTONS); ++b) {
        out->buttons[b] = buttons[b] ? 0x80 : 0x00;
    }
}

}  // namespace plat::detail
