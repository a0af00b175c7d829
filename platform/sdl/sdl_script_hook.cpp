// The scripted-input hook of the event pump and the key events it pushes.
#include "sdl/sdl_script_hook.h"

namespace plat::sdl {
namespace {
PumpHook g_PumpHook = nullptr;
}  // namespace

void SetPumpHook(PumpHook hook) { g_PumpHook = hook; }

void PushKeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

namespace detail {
void RunPumpHook() {
    if (g_PumpHook != nullptr) g_PumpHook();
}
}  // namespace detail

}  // namespace plat::sdl
