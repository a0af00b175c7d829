// What the desktop the windows live on can do, where its pointer is, and
// what happens when it goes away. On X11 a full-screen request is carried out
// by the window manager; when none runs, nobody answers it and the window has
// to cover the desktop by itself.
// clang-format off
#include "sdl/sdl_internal.h"

#include <SDL_syswm.h>  // after our headers: Xlib defines macros such as None and Bool
#include <unistd.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::sdl::detail {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The connection to the X server is gone (a logout, a dropped remote display,
// the server ended). Nothing on screen can be released any more, and Xlib's
// own handler would run the exit handlers, whose window teardown waits on the
// dead connection for ever: the program ends here, at once. Records are only
// ever written between frames on this thread, so none is half-written.
// Mended: KEPT-AND-MENDED.md [platform-display-lost]
int EndOnLostDisplay(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    std::fprintf(stderr, "The display %s was lost (its X server closed the connection); the program ends.\n",
                 name != nullptr && *name != '\0' ? name : "(unknown)");
    _exit(EXIT_FAILURE);
}

}  // namespace
#endif

void EndWhenDisplayLost() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(&EndOnLostDisplay);
#endif
}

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

// Mended: KEPT-AND-MENDED.md [platform-switch-pointer-kept]
void KeepPointerThroughSwitch(SDL_Window* sdlWindow, const DesktopPoint& before) {
    DesktopPoint now;
    DesktopPointer(sdlWindow, &now.x, &now.y);
    if (now.x != before.x || now.y != before.y) SDL_WarpMouseGlobal(before.x, before.y);
#if defined(SDL_VIDEO_DRIVER_X11)
    // All the server has sent up to here (the motion of both warps among it) into SDL's queue.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XSync(info.info.x11.display, False);
    }
#endif
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
}

DesktopPoint PointerOnDesktop(SDL_Window* sdlWindow) {
    DesktopPoint p;
    DesktopPointer(sdlWindow, &p.x, &p.y);
    return p;
}

}  // namespace plat::sdl::detail
