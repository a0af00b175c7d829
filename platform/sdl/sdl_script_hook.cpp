// The scripted-input hook of the event pump and the key events it pushes.
#include "sdl/sdl_script_hook.h"

#include <SDL.h>

#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

// Lets a script drive the program through the normal input path. The registered hook runs before
// the event queue is read, in the pump and in modal loops, and can push keys as SDL events that
// are then translated like real ones. The pointer is moved rather than sent as an event.
PumpHook g_PumpHook = nullptr;
std::uint64_t g_ModalPasses = 0;

// The keyboard key that sends a virtual key (the inverse of the event pump's map).
SDL_Keycode SdlKeyOf(std::uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
    if (vk >= VK_F1 && vk < VK_F1 + 12) return SDLK_F1 + (vk - VK_F1);
    switch (vk) {
        case VK_RETURN: return SDLK_RETURN;
        case VK_LEFT: return SDLK_LEFT;
        case VK_UP: return SDLK_UP;
        case VK_RIGHT: return SDLK_RIGHT;
        case VK_DOWN: return SDLK_DOWN;
        case VK_SPACE: return SDLK_SPACE;
        case VK_ESCAPE: return SDLK_ESCAPE;
        case VK_TAB: return SDLK_TAB;
        case VK_BACK: return SDLK_BACKSPACE;
        // Where several keys share a virtual key one is picked: the slash here, the left key for
        // shift, control and alt.
        case VK_OEM_2: return SDLK_SLASH;
        case VK_SHIFT: return SDLK_LSHIFT;
        case VK_CONTROL: return SDLK_LCTRL;
        case VK_MENU: return SDLK_LALT;
        default: return SDLK_UNKNOWN;
    }
}

}  // namespace

void SetPumpHook(PumpHook hook) { g_PumpHook = hook; }

std::uint64_t ModalPassCount() { return g_ModalPasses; }

bool CanPushKey(std::uint8_t vk) { return SdlKeyOf(vk) != SDLK_UNKNOWN; }

bool PushKeyEvent(std::uint8_t vk, bool down) {
    const SDL_Keycode key = SdlKeyOf(vk);
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    // The rest of the event stays zero: no repeat, and window id 0, which the pump resolves to the
    // first window.
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a negative
    // value is an error.
    return SDL_PushEvent(&e) == 1;
}

// Takes client pixels of the first window and fails while that has no SDL window.
bool PushPointer(std::int32_t x, std::int32_t y) {
    Window* window = plat::detail::FirstWindow();
    if (window == nullptr || window->native == nullptr || window->native->sdl == nullptr) return false;
    detail::PlacePointer(window, x, y);
    return true;
}

namespace detail {
void RunPumpHook() {
    if (g_PumpHook != nullptr) g_PumpHook();
}

void RunModalPassHook() {
    // Counted before the hook runs, so a hook that asks ModalPassCount sees the current pass
    // included.
    ++g_ModalPasses;
    RunPumpHook();
}
}  // namespace detail

}  // namespace plat::sdl
