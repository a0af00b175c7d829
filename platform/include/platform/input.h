// Keyboard state by virtual-key code, the first game controller and the mouse.
#pragma once

#include <cstdint>

namespace plat {

struct Window;

// Virtual-key codes used by the programs.
enum : std::uint8_t {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,  // Return and keypad Enter
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,  // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_F1 = 0x70,
    VK_OEM_2 = 0xBF,  // '/' and '?'
    // '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A
};

// ---------------------------------------------------------------- keyboard
// A snapshot of the 256 key states; bit 7 set = key down. False when no
// snapshot can be taken (the headless backend can be told to fail it).
bool GetKeyboardState(std::uint8_t keys[256]);

// ---------------------------------------------------------------- game controller
// The extended joystick state: axes scaled to -1000..1000, buttons with bit 7 set when down.
struct JoystickState {
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t rx = 0, ry = 0, rz = 0;
    std::uint8_t buttons[32] = {};
};
constexpr std::uint32_t JOYSTICK_STATE_SIZE = 272;  // size of the state the programs ask for

enum class DeviceResult { Ok, Failed, InputLost, NotAcquired };

struct Controller;  // opaque
// The first attached controller that can be opened, or null.
Controller* OpenFirstController(Window* window);
// The device's capability query (what makes it the chosen one).
bool GetControllerCaps(Controller* c, std::uint32_t* axes, std::uint32_t* buttons);
bool SetAxisRange(Controller* c, int axis, std::int32_t min, std::int32_t max);
int GetAxisCount(Controller* c);
// Only for the window in front; a controller used in the background reports InputLost.
DeviceResult AcquireController(Controller* c);
DeviceResult UnacquireController(Controller* c);
DeviceResult PollController(Controller* c);
DeviceResult GetControllerState(Controller* c, std::uint32_t size, JoystickState* out);
void CloseController(Controller* c);

// ---------------------------------------------------------------- mouse
struct MouseState {
    std::int32_t dx = 0, dy = 0, dz = 0;  // relative motion since the last read
    std::uint8_t buttons[8] = {};         // bit 7 set when down
};
bool GetMouseState(MouseState* out);
// The cursor's client position in the program's own coordinates.
bool GetCursorPos(Window* window, std::int32_t* x, std::int32_t* y);

}  // namespace plat
