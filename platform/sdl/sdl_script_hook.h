// A hook for tools that drive a program on the window backend with scripted
// input: the event pump calls it each time before it reads SDL's event queue,
// so that the events it pushes (SDL_PushEvent) reach the program the same way
// a player's keys do, within the same pump.
#pragma once

#include <SDL.h>

namespace plat::sdl {

// Pushes a key press or release into SDL's event queue as the keyboard would.
void PushKeyEvent(SDL_Keycode key, bool down);

using PumpHook = void (*)();
// Installs the hook (nullptr removes it).
void SetPumpHook(PumpHook hook);

namespace detail {
// Called by the event pump.
void RunPumpHook();
}  // namespace detail

}  // namespace plat::sdl
