// The one window of a white-box test of the window backend on the X server:
// a program started with no resources, its class registered and its window
// made, and the keyboard focus given to that window.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/core.h"
#include "sdl/sdl_window.h"
#include "x_server.h"

namespace xvfb {

// Starts the program and makes its window of class and title `name`; null
// when the class or the window cannot be made.
inline plat::Window* OpenTestWindow(const std::string& name, plat::WindowProc proc, const plat::Menu* menu,
                                    std::uint32_t style, int x, int y, int width, int height) {
    plat::Instance* instance = plat::StartProgram(plat::ProgramResources{}, 0, nullptr);
    if (!plat::RegisterClass(instance, plat::WindowClass{name, proc, menu})) return nullptr;
    return plat::CreateWindow(name.c_str(), name.c_str(), style | plat::STYLE_VISIBLE, x, y, width, height, instance);
}

// Gives the window the keyboard focus; whether SDL has seen it take it
// within 2 s, pumping with `pump` meanwhile.
inline bool FocusTestWindow(plat::Window* window, const std::function<void()>& pump) {
    SDL_Window* sdlWindow = plat::sdl::SdlWindowOf(window);
    SDL_SetWindowInputFocus(sdlWindow);
    return WaitFor([sdlWindow] { return SDL_GetKeyboardFocus() == sdlWindow; }, 2000, pump);
}

}  // namespace xvfb
