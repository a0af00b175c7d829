// The mouse state both backends keep, and its reading.
#include "common/input_mouse.h"

#include <utility>

#include "backend.h"
#include "common/core_internal.h"
#include "platform/input.h"

namespace plat {
namespace {

constexpr int kButtons = 8;

struct MouseTotals {
    std::int32_t dx = 0, dy = 0, dz = 0;
    bool buttons[kButtons] = {};
    bool pressedSinceRead[kButtons] = {};  // went down since the program last read the mouse
};
MouseTotals g_Mouse;

}  // namespace

bool GetMouseState(MouseState* out) {
    if (out == nullptr || !detail::MouseInFront()) return false;
    *out = MouseState{};
    out->dx = std::exchange(g_Mouse.dx, 0);
    out->dy = std::exchange(g_Mouse.dy, 0);
    out->dz = std::exchange(g_Mouse.dz, 0);
    // Mended: KEPT-AND-MENDED.md [platform-short-press]
    // A press since the last read counts as held for this read, also when it
    // has been released already (a tap shorter than a frame).
    for (int b = 0; b < kButtons; ++b) {
        out->buttons[b] = g_Mouse.buttons[b] || g_Mouse.pressedSinceRead[b] ? 0x80 : 0x00;
        g_Mouse.pressedSinceRead[b] = false;
    }
    return true;
}

namespace detail {

void AddMouseMotion(int dx, int dy, int dz) {
    g_Mouse.dx += dx;
    g_Mouse.dy += dy;
    g_Mouse.dz += dz;
}

void SetMouseButtonState(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    g_Mouse.buttons[button] = down;
    if (down) g_Mouse.pressedSinceRead[button] = true;
    if (button == 0) SetKeyDown(VK_LBUTTON, down);
    if (button == 1) SetKeyDown(VK_RBUTTON, down);
}

void ResetMouseState() { g_Mouse = MouseTotals{}; }

}  // namespace detail
}  // namespace plat
