// Game controller and mouse of the SDL backend. The first controller is taken
// through SDL's game-controller mapping when it has one (axes x, y = left
// stick, z = left trigger, rx, ry = right stick, rz = right trigger; buttons in
// SDL's order A, B, X, Y, Back, Guide, Start, sticks, shoulders, d-pad, ...),
// otherwise as a plain joystick with its own axis and button numbering.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "backend.h"
#include "common/input_controller.h"
#include "common/input_mouse.h"
#include "sdl/sdl_internal.h"

namespace plat {

// Reads a game controller through one of two SDL interfaces and gives the pointer's place in
// client pixels. OpenFirstController keeps each Controller in g_Controllers and hands out a plain
// pointer that stays valid until CloseController. A caller acquires the controller, polls it to
// refresh SDL's values and then reads its state, scaled with the ranges from SetAxisRange. Losing
// the focus ends the acquisition of window-bound controllers, which must then be acquired again.
struct Controller {
    SDL_GameController* pad = nullptr;
    SDL_Joystick* joystick = nullptr;  // the pad's joystick, or the plain joystick
    Window* window = nullptr;          // foreground-only for this window; null = always
    detail::AxisRanges ranges;
    int axes = 0;
    int buttons = 0;
    bool acquired = false;
};

namespace {

// Held by pointer so that a Controller keeps its address when the vector grows or another entry is
// erased.
std::vector<std::unique_ptr<Controller>> g_Controllers;

bool EnsureControllers() {
    constexpr std::uint32_t kSystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
    // Both subsystems must be up: SDL_WasInit returns the bits that are, so joystick support alone
    // does not equal the mask and the init call still runs.
    return SDL_WasInit(kSystems) == kSystems || SDL_InitSubSystem(kSystems) == 0;
}

// An unplugged controller fails this test but stays in g_Controllers until it is closed.
bool Attached(const Controller* c) {
    return c != nullptr && c->joystick != nullptr && SDL_JoystickGetAttached(c->joystick) == SDL_TRUE;
}

bool InFront(const Controller* c) { return c->window == nullptr || sdl::detail::HasInputFocus(c->window); }

// Writes only the first c->axes and c->buttons entries; the caller supplies arrays of the maximum
// sizes and clears them beforehand.
void ReadRaw(const Controller* c, std::int32_t* axes, bool* buttons) {
    if (c->pad != nullptr) {
        static const SDL_GameControllerAxis kAxes[detail::MAX_CONTROLLER_AXES] = {
            SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,  SDL_CONTROLLER_AXIS_TRIGGERLEFT,
            SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
        for (int a = 0; a < c->axes; ++a) axes[a] = SDL_GameControllerGetAxis(c->pad, kAxes[a]);
        for (int b = 0; b < c->buttons; ++b) {
            buttons[b] = SDL_GameControllerGetButton(c->pad, static_cast<SDL_GameControllerButton>(b)) != 0;
        }
        return;
    }
    for (int a = 0; a < c->axes; ++a) axes[a] = SDL_JoystickGetAxis(c->joystick, a);
    for (int b = 0; b < c->buttons; ++b) buttons[b] = SDL_JoystickGetButton(c->joystick, b) != 0;
}

}  // namespace

Controller* OpenFirstController(Window* window) {
    if (!EnsureControllers()) return nullptr;
    SDL_JoystickUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        auto c = std::make_unique<Controller>();
        c->window = window;
        if (SDL_IsGameController(index) == SDL_TRUE) {
            c->pad = SDL_GameControllerOpen(index);
            // A device that cannot be opened is passed over and the next index is tried.
            if (c->pad == nullptr) continue;
            // This joystick belongs to the pad and goes away with it, so it is never closed on its
            // own.
            c->joystick = SDL_GameControllerGetJoystick(c->pad);
            c->axes = detail::MAX_CONTROLLER_AXES;
            c->buttons = std::min<int>(SDL_CONTROLLER_BUTTON_MAX, detail::MAX_CONTROLLER_BUTTONS);
        } else {
            c->joystick = SDL_JoystickOpen(index);
            if (c->joystick == nullptr) continue;
            // The limits keep ReadRaw inside the fixed arrays of GetControllerState; SDL's
            // negative error result becomes 0 axes.
            c->axes = std::clamp(SDL_JoystickNumAxes(c->joystick), 0, detail::MAX_CONTROLLER_AXES);
            c->buttons = std::clamp(SDL_JoystickNumButtons(c->joystick), 0, detail::MAX_CONTROLLER_BUTTONS);
        }
        g_Controllers.push_back(std::move(c));
        // c is empty after the move, so the pointer is taken from the vector.
        return g_Controllers.back().get();
    }
    return nullptr;
}

// Either output may be null when the caller does not want it; a detached controller leaves both
// untouched.
bool GetControllerCaps(Controller* c, std::uint32_t* axes, std::uint32_t* buttons) {
    if (!Attached(c)) return false;
    if (axes != nullptr) *axes = static_cast<std::uint32_t>(c->axes);
    if (buttons != nullptr) *buttons = static_cast<std::uint32_t>(c->buttons);
    return true;
}

// The axis must be one the device has: with 2 axes only 0 and 1 are accepted. The range is used
// from the next state read on.
bool SetAxisRange(Controller* c, int axis, std::int32_t min, std::int32_t max) {
    if (!Attached(c) || axis < 0 || axis >= c->axes) return false;
    c->ranges.min[axis] = min;
    c->ranges.max[axis] = max;
    return true;
}

int GetAxisCount(Controller* c) { return Attached(c) ? c->axes : 0; }

DeviceResult AcquireController(Controller* c) {
    // A window-bound controller cannot be acquired while its window lacks the input focus, so the
    // program has to try again once it is in front.
    if (!Attached(c) || !InFront(c)) return DeviceResult::Failed;
    c->acquired = true;
    return DeviceResult::Ok;
}

// Works on a detached controller too, since it only clears the flag.
DeviceResult UnacquireController(Controller* c) {
    if (c == nullptr) return DeviceResult::Failed;
    c->acquired = false;
    return DeviceResult::Ok;
}

DeviceResult PollController(Controller* c) {
    if (!Attached(c)) return DeviceResult::InputLost;
    if (!c->acquired) return DeviceResult::NotAcquired;
    // GetControllerState does not refresh SDL's values itself, so they are brought up to date
    // here.
    SDL_JoystickUpdate();
    return DeviceResult::Ok;
}

DeviceResult GetControllerState(Controller* c, std::uint32_t size, JoystickState* out) {
    if (out == nullptr || size != JOYSTICK_STATE_SIZE) return DeviceResult::Failed;
    // A controller that is unplugged, not acquired or behind another window gives the same result;
    // PollController tells the first two apart.
    if (!Attached(c) || !c->acquired || !InFront(c)) return DeviceResult::InputLost;
    std::int32_t axes[detail::MAX_CONTROLLER_AXES] = {};
    bool buttons[detail::MAX_CONTROLLER_BUTTONS] = {};
    ReadRaw(c, axes, buttons);
    detail::FillJoystickState(axes, c->axes, buttons, c->buttons, c->ranges, out);
    return DeviceResult::Ok;
}

void CloseController(Controller* c) {
    // The pointer is looked up before it is used, so null or an already closed controller is
    // simply not found and nothing happens.
    auto it = std::find_if(g_Controllers.begin(), g_Controllers.end(), [c](const auto& p) { return p.get() == c; });
    if (it == g_Controllers.end()) return;
    if (c->pad != nullptr) {
        SDL_GameControllerClose(c->pad);
    } else if (c->joystick != nullptr) {
        SDL_JoystickClose(c->joystick);
    }
    // Frees the Controller, so the caller's pointer is dead from here on.
    g_Controllers.erase(it);
}

// ---------------------------------------------------------------- mouse
namespace detail {
// With no live window there is nothing to be behind, so the mouse counts as in front.
bool MouseInFront() {
    Window* window = FirstWindow();
    return !IsWindow(window) || sdl::detail::HasInputFocus(window);
}
}  // namespace detail

// Gives false and leaves the outputs alone without a live native window or with a null output.
// With a logical width of 640, an x of -12 reads as 0 and 700 as 639.
bool GetCursorPos(Window* window, std::int32_t* x, std::int32_t* y) {
    if (!IsWindow(window) || window->native == nullptr || x == nullptr || y == nullptr) return false;
    int wx = 0, wy = 0;
    sdl::detail::PointerInWindow(window->native->sdl, &wx, &wy);
    sdl::detail::WindowToClient(window, wx, wy, x, y);
    // Kept on purpose: KEPT-AND-MENDED.md [platform-pointer-clamped]
    // A picture of the program's own size (a back buffer shown scaled):
    // the pointer stays within it, on the bars too.
    if (window->logicalWidth > 0 && window->logicalHeight > 0) {
        *x = std::clamp(*x, 0, window->logicalWidth - 1);
        *y = std::clamp(*y, 0, window->logicalHeight - 1);
    }
    return true;
}

namespace sdl::detail {

void DropControllerAcquisition() {
    for (auto& c : g_Controllers) {
        // Clears every window-bound controller, whichever window lost the focus; those opened
        // without a window stay acquired.
        if (c->window != nullptr) c->acquired = false;
    }
}

}  // namespace sdl::detail
}  // namespace plat
