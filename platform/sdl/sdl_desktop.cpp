// What the desktop the windows live on can do and where its pointer is. On
// X11 a full-screen request is carried out by the window manager; when none
// runs, nobody answers it and the window has to cover the desktop by itself.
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

namespace {

// The pointer on the desktop as the display server has it now. SDL's own
// global position is refreshed on raw device motion only, so a pointer
// warped by another client (xdotool, a remote desktop) would read stale.
void DesktopPointer(SDL_Window* sdlWindow, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        ::Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        if (XQueryPointer(info.info.x11.display, DefaultRootWindow(info.info.x11.display), &root, &child, &rootX,
                          &rootY, &windowX, &windowY, &mask) != 0) {
            *x = rootX;
            *y = rootY;
            return;
        }
    }
#else
    (void)sdlWindow;
#endif
    SDL_GetGlobalMouseState(x, y);
}

}  // namespace

// Mended: KEPT-AND-MENDED.md [platform-pointer-anywhere]
void PointerInWindow(SDL_Window* sdlWindow, int* x, int* y) {
    int px = 0, py = 0;
    SDL_Window* over = SDL_GetMouseFocus();
    if (over != nullptr) {
        SDL_GetMouseState(&px, &py);
        if (over == sdlWindow) {
            *x = px;
            *y = py;
            return;
        }
        int ox = 0, oy = 0;
        SDL_GetWindowPosition(over, &ox, &oy);
        px += ox;
        py += oy;
    } else {
        DesktopPointer(sdlWindow, &px, &py);
    }
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdlWindow, &wx, &wy);
    *x = px - wx;
    *y = py - wy;
}

}  // namespace plat::sdl::detail
