// Keyboard, scripted game controller and mouse of the headless backend.
#include <algorithm>
#include <utility>

#include "backend.h"
#include "common/core_internal.h"
#include "common/input_controller.h"
#include "common/input_mouse.h"
#include "headless/headless_state.h"
#include "platform/headless.h"

namespace plat {

// Stands in for the keyboard, one game controller and the mouse: control functions script a single
// global state, and the program's calls read it back. Each opened controller is a handle with its
// own axis ranges and acquired flag, while the stick and button values belong to the one port. A
// program opens a handle, sets ranges, acquires it and then reads. Mouse input takes two routes,
// as messages posted to the main window and as state held by the common code.
struct Controller {
    detail::AxisRanges ranges;
    bool acquired = false;
    bool closed = false;
};

namespace {

// The scripted hardware: one controller port.
struct ControllerPort {
    bool attached = false;
    int axes = 0;
    int buttons = 0;
    std::int32_t raw[detail::MAX_CONTROLLER_AXES] = {};
    bool pressed[detail::MAX_CONTROLLER_BUTTONS] = {};
    bool failState = false;
    int failRangeFrom = -1;  // axes from this one on refuse a range; -1: none
};

struct InputState {
    ControllerPort device;
    bool foreground = true;
    bool failKeyboard = false;
    std::int32_t mouseX = 0, mouseY = 0;
};
InputState g_Input;

// Opened controllers live until closed; a reset only unplugs them, so a
// pointer kept by the program stays safe to use.
std::vector<std::unique_ptr<Controller>> g_Opened;

// A handle is not tied to one plugging-in: after a detach and a new attach, an older handle works
// again with its ranges and acquired flag unchanged.
bool Usable(const Controller* c) { return c != nullptr && !c->closed && g_Input.device.attached; }

void PostMouse(std::uint32_t message) {
    Window* window = headless::MainWindow();
    if (!IsWindow(window)) return;
    // Each coordinate is cut to 16 bits, so an x of -1 travels as 65535.
    PostMessage(window, message, 0,
                MakeLParam(static_cast<std::uint16_t>(g_Input.mouseX), static_cast<std::uint16_t>(g_Input.mouseY)));
}

}  // namespace

// ---------------------------------------------------------------- keyboard
bool GetKeyboardState(std::uint8_t keys[256]) {
    // Checked before anything is written, so a failed snapshot leaves the caller's buffer
    // untouched.
    if (g_Input.failKeyboard || keys == nullptr) return false;
    detail::ReadKeyState(keys);
    return true;
}

// ---------------------------------------------------------------- controller
Controller* OpenFirstController(Window*) {
    if (!g_Input.device.attached) return nullptr;
    // Held by pointer so that a handle's address stays the same when the vector grows. Every open
    // adds a new, unacquired handle.
    g_Opened.push_back(std::make_unique<Controller>());
    return g_Opened.back().get();
}

bool GetControllerCaps(Controller* c, std::uint32_t* axes, std::uint32_t* buttons) {
    if (!Usable(c)) return false;
    if (axes != nullptr) *axes = static_cast<std::uint32_t>(g_Input.device.axes);
    if (buttons != nullptr) *buttons = static_cast<std::uint32_t>(g_Input.device.buttons);
    return true;
}

bool SetAxisRange(Controller* c, int axis, std::int32_t min, std::int32_t max) {
    if (!Usable(c) || axis < 0 || axis >= g_Input.device.axes) return false;
    // With failRangeFrom at 2, axes 0 and 1 accept a range and axis 2 onward refuses; 0 refuses
    // them all.
    if (g_Input.device.failRangeFrom >= 0 && axis >= g_Input.device.failRangeFrom) return false;
    c->ranges.min[axis] = min;
    c->ranges.max[axis] = max;
    return true;
}

int GetAxisCount(Controller* c) { return Usable(c) ? g_Input.device.axes : 0; }

DeviceResult AcquireController(Controller* c) {
    // Needs the foreground as well as an attached device, so a background program fails here until
    // SetForeground(true).
    if (!Usable(c) || !g_Input.foreground) return DeviceResult::Failed;
    c->acquired = true;
    return DeviceResult::Ok;
}

DeviceResult UnacquireController(Controller* c) {
    // Does not ask for an attached device, so a program can still release a handle after the
    // controller is unplugged.
    if (c == nullptr || c->closed) return DeviceResult::Failed;
    c->acquired = false;
    return DeviceResult::Ok;
}

DeviceResult PollController(Controller* c) {
    // Tells an unplugged device (InputLost) from one not acquired (NotAcquired).
    // GetControllerState answers InputLost for both.
    if (!Usable(c)) return DeviceResult::InputLost;
    return c->acquired ? DeviceResult::Ok : DeviceResult::NotAcquired;
}

DeviceResult GetControllerState(Controller* c, std::uint32_t size, JoystickState* out) {
    if (out == nullptr || size != JOYSTICK_STATE_SIZE) return DeviceResult::Failed;
    if (!Usable(c) || !c->acquired) return DeviceResult::InputLost;
    // Tested after the acquired check, so the scripted failure shows up just on a handle that
    // could otherwise be read.
    if (g_Input.device.failState) return DeviceResult::Failed;
    // The raw values are shared but the ranges are the handle's own, so two handles can report the
    // same stick differently.
    detail::FillJoystickState(g_Input.device.raw, g_Input.device.axes, g_Input.device.pressed, g_Input.device.buttons,
                              c->ranges, out);
    return DeviceResult::Ok;
}

void CloseController(Controller* c) {
    auto it = std::find_if(g_Opened.begin(), g_Opened.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing frees the handle, so the pointer must not be used afterwards. A null or unknown
    // pointer matches nothing and is ignored.
    if (it != g_Opened.end()) g_Opened.erase(it);
}

// ---------------------------------------------------------------- mouse
namespace detail {
bool MouseInFront() { return g_Input.foreground; }
}  // namespace detail

bool GetCursorPos(Window* window, std::int32_t* x, std::int32_t* y) {
    if (!IsWindow(window) || x == nullptr || y == nullptr) return false;
    *x = g_Input.mouseX;
    *y = g_Input.mouseY;
    return true;
}

// ---------------------------------------------------------------- controls
namespace headless {

void SetKey(std::uint8_t vk, bool down, bool post) {
    if (post) {
        Window* window = MainWindow();
        plat::detail::KeyEvent(IsWindow(window) ? window : nullptr, vk, down);
    } else {
        // Changes the key state without a message, for programs that read the keyboard by
        // snapshot.
        plat::detail::SetKeyDown(vk, down);
    }
}

void ReleaseAllKeys() { plat::detail::ClearKeys(); }
void FailKeyboardSnapshot(bool fail) { g_Input.failKeyboard = fail; }

void Activate(bool active, bool minimised) {
    // Sent directly, so the handler has run when this returns. The foreground flag is not touched;
    // use SetForeground for that.
    SendMessage(MainWindow(), MSG_ACTIVATE,
                static_cast<WParam>(MakeLParam(active ? ACTIVE_ACTIVE : ACTIVE_NONE, minimised ? 1 : 0)), 0);
}

void SetForeground(bool front) {
    g_Input.foreground = front;
    // The window system takes foreground-only devices away from a background window.
    if (!front) {
        // Returning to the front does not give the devices back: the program has to acquire them
        // again.
        for (auto& c : g_Opened) c->acquired = false;
    }
}

void AttachController(int axes, int buttons) {
    // A fresh port drops earlier axis values, pressed buttons and failure settings, so script
    // those after attaching.
    g_Input.device = ControllerPort{};
    g_Input.device.attached = true;
    // The clamp keeps the count within the raw array, and SetAxisRange relies on it as its upper
    // bound.
    g_Input.device.axes = std::clamp(axes, 0, plat::detail::MAX_CONTROLLER_AXES);
    g_Input.device.buttons = std::clamp(buttons, 0, plat::detail::MAX_CONTROLLER_BUTTONS);
}

void DetachController() { g_Input.device = ControllerPort{}; }

void SetControllerAxis(int axis, std::int32_t value) {
    if (axis < 0 || axis >= plat::detail::MAX_CONTROLLER_AXES) return;
    // Held to the signed 16-bit range: 40000 is stored as 32767.
    g_Input.device.raw[axis] = std::clamp<std::int32_t>(value, -32768, 32767);
}

void SetControllerButton(int button, bool down) {
    if (button < 0 || button >= plat::detail::MAX_CONTROLLER_BUTTONS) return;
    g_Input.device.pressed[button] = down;
}

void FailControllerState(bool fail) { g_Input.device.failState = fail; }
void FailControllerAxisRange(int fromAxis) { g_Input.device.failRangeFrom = fromAxis; }

void SetMousePosition(std::int32_t x, std::int32_t y) {
    g_Input.mouseX = x;
    g_Input.mouseY = y;
    // Posted after the position is stored, because PostMouse reads the coordinates from there.
    PostMouse(MSG_MOUSEMOVE);
}

// Relative motion goes to the common mouse state; the position that GetCursorPos returns stays as
// it was.
void MoveMouse(std::int32_t dx, std::int32_t dy) { plat::detail::AddMouseMotion(dx, dy, 0); }

void SetMouseButton(int button, bool down) {
    // The state call is made for any button number, but messages follow for buttons 0 and 1 alone.
    plat::detail::SetMouseButtonState(button, down);
    if (button == 0) PostMouse(down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP);
    if (button == 1) PostMouse(down ? MSG_RBUTTONDOWN : MSG_RBUTTONUP);
}

namespace detail {
void ResetInput() {
    g_Input = InputState{};
    plat::detail::ResetMouseState();
    // Handles outlive the reset, so the flag is cleared here; otherwise an old handle would count
    // as acquired once a later test attaches a controller.
    for (auto& c : g_Opened) c->acquired = false;
    plat::detail::ClearKeys();
}
}  // namespace detail

}  // namespace headless
}  // namespace plat
