// Key flags of one program (its variant chosen at compile time).
#include "key_flags.h"

#include <cstring>

// Turns the keyboard and one game controller into the one-byte flags that GetInputFlag reads.
// PollInput clears the flags, sets those whose keys are held and then lets ReadController add the
// controller's, so within a frame neither source clears what the other set. The chosen controller
// is kept in a global between frames, and a null g_pController means that only the keyboard is
// read. InitDirectInput must succeed before a controller takes part.
struct KeyFlagInputService {
    plat::Instance* instance = nullptr;
};

std::uint8_t g_InputFlags[INPUT_FLAG_COUNT];
std::uint8_t g_KeyState[256];
KeyFlagInputService* g_pDirectInput = nullptr;
plat::Controller* g_pController = nullptr;
ControllerCaps g_ControllerCaps;

namespace {

#if INPUT_ENTER_ON_11
constexpr int kEnterFlag = 11;
#else
constexpr int kEnterFlag = INPUT_ENTER;
#endif

// PollInput uses flag as an index without a check, so every entry must stay below
// INPUT_FLAG_COUNT; vk cannot run past the 256 key states.
struct KeyMapping {
    std::uint8_t vk;
    int flag;
};

// In the order the keys are tested.
constexpr KeyMapping kKeyMap[] = {
    {plat::VK_SPACE, INPUT_BUTTON1},
    {plat::VK_RETURN, kEnterFlag},
    {plat::VK_UP, INPUT_UP},
    {plat::VK_LEFT, INPUT_LEFT},
    {plat::VK_RIGHT, INPUT_RIGHT},
    {plat::VK_DOWN, INPUT_DOWN},
#if !INPUT_ENTER_ON_11
    {'Z', INPUT_BUTTON1},
    {'X', INPUT_BUTTON2},
    {'C', INPUT_BUTTON3},
#endif
#if INPUT_HAS_LETTER_KEYS
    {'M', INPUT_KEY_M},
    {'K', INPUT_KEY_K},
    {'Q', INPUT_KEY_Q},
#endif
};

// Half of the range set by SetAxisRanges, compared strictly: x = 500 sets nothing, x = 501 sets
// INPUT_RIGHT.
constexpr std::int32_t kAxisLimit = 500;
constexpr int kEnterButtons = 9;  // buttons 0 to 8

// Takes the first attached controller if it answers its capability query.
bool ChooseController(plat::Window* window) {
    g_pController = plat::OpenFirstController(window);
    if (g_pController == nullptr) return false;
    g_ControllerCaps = ControllerCaps{};
    g_ControllerCaps.size = 44;
    if (plat::GetControllerCaps(g_pController, &g_ControllerCaps.axes, &g_ControllerCaps.buttons)) return true;
    // The controller is already open here, so it is closed and forgotten; otherwise PollInput
    // would go on to read it.
    plat::CloseController(g_pController);
    g_pController = nullptr;
    return false;
}

// Gives every axis the range -1000..1000, stopping at the first axis that
// refuses; the controller stays chosen either way.
// Kept on purpose: KEPT-AND-MENDED.md [runtime-axis-refused]
void SetAxisRanges() {
    int count = plat::GetAxisCount(g_pController);
    for (int axis = 0; axis < count; ++axis) {
        if (!plat::SetAxisRange(g_pController, axis, -1000, 1000)) return;
    }
}

void ReadController() {
    // The result of the acquire is not looked at; the state read below decides whether this frame
    // has controller input.
    if (plat::PollController(g_pController) != plat::DeviceResult::Ok) plat::AcquireController(g_pController);
    plat::JoystickState state;
    plat::DeviceResult result = plat::GetControllerState(g_pController, plat::JOYSTICK_STATE_SIZE, &state);
    // Reacquiring serves a later frame; this one keeps just its keyboard flags.
    if (result == plat::DeviceResult::InputLost) {
        plat::AcquireController(g_pController);
        return;
    }
    if (result != plat::DeviceResult::Ok) return;
    if (state.x < -kAxisLimit) g_InputFlags[INPUT_LEFT] = 1;
    if (state.x > kAxisLimit) g_InputFlags[INPUT_RIGHT] = 1;
    if (state.y < -kAxisLimit) g_InputFlags[INPUT_UP] = 1;
    if (state.y > kAxisLimit) g_InputFlags[INPUT_DOWN] = 1;
    // With INPUT_ENTER_ON_11 at 0 these buttons overlap those below: button 0 sets both flag 13
    // and flag 5.
    for (int b = 0; b < kEnterButtons; ++b) {
        if ((state.buttons[b] & 0x80) != 0) g_InputFlags[kEnterFlag] = 1;
    }
#if !INPUT_ENTER_ON_11
    if ((state.buttons[0] & 0x80) != 0) g_InputFlags[INPUT_BUTTON1] = 1;
    if ((state.buttons[1] & 0x80) != 0) g_InputFlags[INPUT_BUTTON2] = 1;
    if ((state.buttons[2] & 0x80) != 0) g_InputFlags[INPUT_BUTTON3] = 1;
#endif
}

}  // namespace

bool InitDirectInput(plat::Instance* instance, plat::Window* window) {
    if (instance == nullptr || window == nullptr) return false;
    g_pDirectInput = new KeyFlagInputService{instance};
    if (!ChooseController(window)) {
        // No controller is held at this point, so this only drops the service object made above.
        ReleaseDirectInput();
        return false;
    }
    SetAxisRanges();
    plat::AcquireController(g_pController);
    return true;
}

void ReleaseDirectInput() {
    if (g_pController != nullptr) {
        plat::UnacquireController(g_pController);
        plat::CloseController(g_pController);
        g_pController = nullptr;
    }
    delete g_pDirectInput;
    g_pDirectInput = nullptr;
}

void PollInput() {
    // Clearing comes first so that a failed keyboard read leaves no flag from the last frame; the
    // controller is then skipped too.
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    if (!plat::GetKeyboardState(g_KeyState)) return;
    for (const KeyMapping& key : kKeyMap) {
        if ((g_KeyState[key.vk] & 0x80) != 0) g_InputFlags[key.flag] = 1;
    }
    if (g_pController == nullptr) return;
    ReadController();
}

int GetInputFlag(int index) {
    if (index < 0 || index >= INPUT_FLAG_COUNT) return 0;
    return g_InputFlags[index] != 0 ? 1 : 0;
}
