// What the desktop the windows live on can do. On X11 a full-screen request is
// carried out by the window manager; when none runs, nobody answers it and
// the window has to cover the desktop by itself.
// clang-format off
#include "sdl/sdl_internal.h"

#include <SDL_syswm.h>  // after our headers: Xlib defines macros such as None and Bool
// clang-format on

#include <cstring>

namespace plat::sdl::detail {

bool DesktopHasWindowManager(SDL_Window* sdlWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    // The window manager is the one client that redirects the root window's children.
    XWindowAttributes root;
    if (XGetWindowAttributes(info.info.x11.display, DefaultRootWindow(info.info.x11.display), &root) == 0) return true;
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
#else
    (void)sdlWindow;
    return true;
#endif
}

}  // namespace plat::sdl::detail
