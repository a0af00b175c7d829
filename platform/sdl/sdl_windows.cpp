// Top-level windows of the SDL backend: each record gets an SDL window with an
// OpenGL 3.3 core context. In a window the SDL window is the client area with
// the menu bar above it; full screen it covers the desktop and the menu bar,
// when attached, is drawn over the top of the picture.
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend.h"
#include "sdl/picture_fit.h"
#include "sdl/sdl_internal.h"
#include "sdl/sdl_window.h"

namespace plat {
namespace {

std::vector<Window*> g_NativeWindows;  // windows that own an SDL window (until the program ends)

void DestroyNatives() {
    for (Window* window : g_NativeWindows) {
        WindowNative* native = window->native;
        if (native == nullptr) continue;
        sdl::detail::ShutdownUiFor(window);
        if (native->gl != nullptr) {
            SDL_GL_MakeCurrent(native->sdl, native->gl);
            if (native->lastFrame != 0) glDeleteTextures(1, &native->lastFrame);
            SDL_GL_DeleteContext(native->gl);
        }
        SDL_DestroyWindow(native->sdl);
        delete native;
        window->native = nullptr;
    }
    g_NativeWindows.clear();
}

Rect DesktopBounds() {
    SDL_Rect bounds{0, 0, 1920, 1080};
    if (sdl::detail::EnsureVideo()) SDL_GetDisplayBounds(0, &bounds);
    return Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

bool Borderless(std::uint32_t style) { return (style & STYLE_POPUP) != 0 && (style & STYLE_CAPTION) != STYLE_CAPTION; }

// Full screen on a desktop with a window manager is its business: it keeps
// the frame's rectangle and puts it back when the window returns. Without one
// the window covers the desktop itself and is put back by us.
void EnterFullScreen(WindowNative* native) {
    native->fullScreen = true;
    const sdl::detail::DesktopPoint pointer = sdl::detail::PointerOnDesktop(native->sdl);
    if (sdl::detail::DesktopHasWindowManager(native->sdl)) {
        SDL_SetWindowFullscreen(native->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        const Rect desktop = DesktopBounds();
        SDL_SetWindowBordered(native->sdl, SDL_FALSE);
        SDL_SetWindowPosition(native->sdl, desktop.left, desktop.top);
        SDL_SetWindowSize(native->sdl, desktop.right - desktop.left, desktop.bottom - desktop.top);
        SDL_RaiseWindow(native->sdl);
    }
    sdl::detail::KeepPointerThroughSwitch(native->sdl, pointer);
}

// Back from full screen the window should stand where it was placed. A
// window manager puts the frame back itself (SDL may still report the full
// size for a moment); where nobody does, the rectangle is set again. The
// window is moved only when it is elsewhere: a move asks the window manager
// to place the frame, and a frame whose borders are not yet known again
// would land a border's width off.
void LeaveFullScreen(WindowNative* native) {
    native->fullScreen = false;
    const sdl::detail::DesktopPoint pointer = sdl::detail::PointerOnDesktop(native->sdl);
    if ((SDL_GetWindowFlags(native->sdl) & SDL_WINDOW_FULLSCREEN) != 0) SDL_SetWindowFullscreen(native->sdl, 0);
    const Rect& r = native->placed;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowSize(native->sdl, &w, &h);
    if (w != r.right - r.left || h != r.bottom - r.top) {
        SDL_SetWindowSize(native->sdl, std::max(r.right - r.left, 1), std::max(r.bottom - r.top, 1));
    }
    SDL_GetWindowPosition(native->sdl, &x, &y);
    if (x != r.left || y != r.top) SDL_SetWindowPosition(native->sdl, r.left, r.top);
    sdl::detail::KeepPointerThroughSwitch(native->sdl, pointer);
}

// Makes the SDL window show what the record says; it is moved or resized
// only when the record's rectangle differs from where it was placed.
void Apply(Window* window) {
    WindowNative* native = window->native;
    if (native == nullptr) return;
    bool fullScreen = detail::IsFullScreen(window, DesktopBounds());
    if (fullScreen && !native->fullScreen) EnterFullScreen(native);
    if (!fullScreen && native->fullScreen) LeaveFullScreen(native);
    if (!fullScreen) {
        SDL_SetWindowBordered(native->sdl, Borderless(window->style) ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowResizable(native->sdl, (window->style & STYLE_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
        const Rect& r = window->outer;
        const Rect& was = native->placed;
        if (r.right - r.left != was.right - was.left || r.bottom - r.top != was.bottom - was.top) {
            SDL_SetWindowSize(native->sdl, std::max(r.right - r.left, 1), std::max(r.bottom - r.top, 1));
        }
        if (r.left != was.left || r.top != was.top) SDL_SetWindowPosition(native->sdl, r.left, r.top);
        native->placed = r;
    }
    SDL_SetWindowAlwaysOnTop(native->sdl, window->topmost ? SDL_TRUE : SDL_FALSE);
    if (window->visible) {
        SDL_ShowWindow(native->sdl);
    } else {
        SDL_HideWindow(native->sdl);
    }
}

// The GL driver is unloaded when the display closes at exit, which leaves
// its own allocations without a module name in leak reports. Pinning the
// driver modules once a context exists keeps them (and their names) until the
// process ends, as they would stay anyway.
void PinGlDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// The program's icon, when it carries one, in the title bar and task list.
void SetIcon(SDL_Window* sdlWindow) {
    const unsigned char* rgba = GetResources(CurrentInstance()).iconRgba;
    if (rgba == nullptr) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), ICON_SIZE, ICON_SIZE, 32,
                                                           ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(sdlWindow, icon);
    SDL_FreeSurface(icon);
}

void CreateNative(Window* window) {
    if (!sdl::detail::EnsureVideo()) return;
    std::uint32_t flags = SDL_WINDOW_HIDDEN;
    if (Borderless(window->style)) flags |= SDL_WINDOW_BORDERLESS;
    if ((window->style & STYLE_THICKFRAME) != 0) flags |= SDL_WINDOW_RESIZABLE;
    int width = std::max(window->outer.right - window->outer.left, 1);
    int height = std::max(window->outer.bottom - window->outer.top, 1);
    auto* native = new WindowNative;
    if (!sdl::detail::OpenGlWindow(window->title.c_str(), window->outer.left, window->outer.top, width, height, flags,
                                   native)) {
        delete native;
        return;
    }
    SetIcon(native->sdl);
    native->placed =
        Rect{window->outer.left, window->outer.top, window->outer.left + width, window->outer.top + height};
    window->native = native;
    if (g_NativeWindows.empty()) std::atexit(DestroyNatives);
    g_NativeWindows.push_back(window);
}

}  // namespace

Window* CreateWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height, const Instance*) {
    Window* window = detail::NewWindow(className, title, style, x, y, width, height, DesktopBounds());
    if (window == nullptr) return nullptr;
    CreateNative(window);
    Apply(window);
    detail::SendSize(window);
    return window;
}

// The SDL window and its GL context stay until the program ends (hidden), so
// that video objects released after the message loop still have their context.
bool DestroyWindow(Window* window) {
    if (!IsWindow(window)) return false;
    SendMessage(window, MSG_DESTROY, 0, 0);
    detail::RetireWindow(window);
    if (window->native != nullptr) SDL_HideWindow(window->native->sdl);
    return true;
}

bool SetWindowStyle(Window* window, std::uint32_t style) {
    if (!IsWindow(window)) return false;
    window->style = style;
    window->visible = (style & STYLE_VISIBLE) != 0;
    Apply(window);
    return true;
}

bool SetWindowPos(Window* window, ZOrder z, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::uint32_t flags) {
    if (!IsWindow(window)) return false;
    if ((flags & SWP_NOZORDER) == 0 && z == ZOrder::Top && window->native != nullptr) {
        SDL_RaiseWindow(window->native->sdl);
    }
    bool resized = detail::PlaceWindow(window, z, x, y, w, h, flags);
    Apply(window);
    if (resized) detail::SendSize(window);
    return true;
}

bool ShowWindow(Window* window, int showCommand) {
    if (!IsWindow(window)) return false;
    bool wasVisible = window->visible;
    window->visible = showCommand != SHOW_HIDE;
    Apply(window);
    if (window->native != nullptr) {
        if (showCommand == SHOW_MINIMIZED) SDL_MinimizeWindow(window->native->sdl);
        if (showCommand == SHOW_MAXIMIZED) SDL_MaximizeWindow(window->native->sdl);
        if ((showCommand == SHOW_NORMAL || showCommand == SHOW_DEFAULT) && (window->minimised || window->maximised)) {
            SDL_RestoreWindow(window->native->sdl);
        }
    }
    return wasVisible;
}

Rect GetDesktopRect() { return DesktopBounds(); }

bool SetMenu(Window* window, const Menu* menu) {
    if (!IsWindow(window)) return false;
    // A menu attached is drawn, also over a full-screen picture.
    if (menu != nullptr && window->native != nullptr) window->native->menuCovered = false;
    bool resized = detail::ApplyMenu(window, menu);
    Apply(window);
    if (resized) detail::SendSize(window);
    return true;
}

namespace {
// The program has one main window: the pointer shows or hides for it.
void ApplyPointer() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(PointerShown(detail::FirstWindow()) ? SDL_ENABLE : SDL_DISABLE);
}
}  // namespace

int ShowCursor(bool show) {
    int count = detail::AdjustCursorCount(show);
    ApplyPointer();
    return count;
}

const Cursor* SetCursor(const Cursor* cursor) {
    detail::SetNoCursor(cursor == nullptr);
    ApplyPointer();
    return nullptr;
}

// ---------------------------------------------------------------- for the video code
namespace sdl {

SDL_Window* SdlWindowOf(Window* window) {
    return window != nullptr && window->native != nullptr ? window->native->sdl : nullptr;
}

bool MakeCurrent(Window* window) {
    if (window == nullptr || window->native == nullptr || window->native->gl == nullptr) return false;
    return SDL_GL_MakeCurrent(window->native->sdl, window->native->gl) == 0;
}

Viewport ClientViewport(Window* window) {
    if (window == nullptr || window->native == nullptr) return {};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window->native->sdl, &ww, &wh);
    SDL_GL_GetDrawableSize(window->native->sdl, &dw, &dh);
    if (ww <= 0 || wh <= 0) return {};
    SDL_Rect client = detail::ClientAreaInWindow(window);
    double sx = static_cast<double>(dw) / ww, sy = static_cast<double>(dh) / wh;
    Viewport v;
    v.x = static_cast<int>(client.x * sx);
    v.width = static_cast<int>(client.w * sx);
    v.height = static_cast<int>(client.h * sy);
    v.y = dh - static_cast<int>((client.y + client.h) * sy);  // GL counts rows from the bottom
    return v;
}

void SetLogicalSize(Window* window, int width, int height) {
    if (window == nullptr) return;
    window->logicalWidth = std::max(width, 0);
    window->logicalHeight = std::max(height, 0);
}

void SetFullScreen(Window* window, bool fullScreen) {
    if (!IsWindow(window)) return;
    if (fullScreen) {
        if (window->native != nullptr) window->native->leaveFullScreen = false;
        window->forcedFullScreen = true;
        Apply(window);
    } else if (window->forcedFullScreen) {
        // The shell puts its window's style and rectangle back after the
        // switch; the window returns once that is done, at the next present.
        if (window->native != nullptr) {
            window->native->leaveFullScreen = true;
        } else {
            window->forcedFullScreen = false;
        }
    }
}

void CoverMenuBar(Window* window, bool covered) {
    if (IsWindow(window) && window->native != nullptr) window->native->menuCovered = covered;
}

void SettleScreenMode(Window* window) {
    if (!IsWindow(window) || window->native == nullptr || !window->native->leaveFullScreen) return;
    window->native->leaveFullScreen = false;
    window->forcedFullScreen = false;
    Apply(window);
}

Viewport PictureViewport(Window* window, int width, int height) {
    const Viewport area = ClientViewport(window);
    // Rows of the fitted rectangle count from the area's top, GL's from its bottom.
    const detail::PixelRect r = detail::FitPicture(detail::PixelRect{0, 0, area.width, area.height}, width, height);
    return Viewport{area.x + r.x, area.y + (area.height - r.y - r.height), r.width, r.height};
}

namespace detail {
namespace {

bool VideoDriverRequested(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked == nullptr) return false;
    // A comma-separated list of driver names, as SDL reads it.
    const std::size_t length = std::strlen(driver);
    for (const char* p = asked; *p != '\0';) {
        const char* end = std::strchr(p, ',');
        const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (n == length && strncasecmp(p, driver, n) == 0) return true;
        if (end == nullptr) break;
        p = end + 1;
    }
    return false;
}

[[noreturn]] void RefuseWithoutDisplay(const char* error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "No display found (DISPLAY=%s, WAYLAND_DISPLAY=%s)%s%s; the program needs a desktop to show "
                 "its window.\n",
                 x11 != nullptr && *x11 != '\0' ? x11 : "unset",
                 wayland != nullptr && *wayland != '\0' ? wayland : "unset", error != nullptr ? ": " : "",
                 error != nullptr ? error : "");
    std::exit(EXIT_FAILURE);
}

// Whether a Wayland compositor could be reached at all: its socket is named
// by WAYLAND_SOCKET, by an absolute WAYLAND_DISPLAY, or lies in
// XDG_RUNTIME_DIR. Where none can, the Wayland library complains on stderr
// when it is tried, before the program can say that no display was found.
bool WaylandReachable() {
    const char* socket = std::getenv("WAYLAND_SOCKET");
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return (socket != nullptr && *socket != '\0') || (name != nullptr && name[0] == '/') ||
           (runtime != nullptr && runtime[0] == '/');
}

// Unless SDL_VIDEODRIVER chooses, SDL tries its drivers in its own order;
// the Wayland driver is left out where it cannot connect.
void ChooseVideoDrivers() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr || WaylandReachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver == nullptr || std::strcmp(driver, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // Closing a window is the program's business (a close message), and a
    // box's own window closes without ending anything.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    ChooseVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) RefuseWithoutDisplay(SDL_GetError());
    // SDL falls back to drivers that show nothing; a player would wait for
    // a window that never comes. Tests and tools ask for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !VideoDriverRequested(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RefuseWithoutDisplay(nullptr);
    }
    EndWhenDisplayLost();
    return true;
}

bool OpenGlWindow(const char* title, int x, int y, int width, int height, std::uint32_t flags, WindowNative* native) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Every picture with depth is drawn off screen; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* sdlWindow =
        SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdlWindow == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return false;
    }
    native->sdl = sdlWindow;
    native->sdlId = SDL_GetWindowID(sdlWindow);
    native->gl = SDL_GL_CreateContext(sdlWindow);
    if (native->gl == nullptr) {
        std::fprintf(stderr, "OpenGL 3.3 core context: %s\n", SDL_GetError());
    } else {
        PinGlDriverModules();
    }
    return true;
}

Window* WindowFromId(std::uint32_t id) {
    for (Window* window : g_NativeWindows) {
        if (window->native != nullptr && window->native->sdlId == id) return IsWindow(window) ? window : nullptr;
    }
    return nullptr;
}

bool HasInputFocus(const Window* window) {
    if (window == nullptr || window->native == nullptr) return false;
    return (SDL_GetWindowFlags(window->native->sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool ShowsFullScreen(const Window* window) { return window->native != nullptr && window->native->fullScreen; }

bool MenuBarShows(const Window* window) {
    return window->menu != nullptr && !(ShowsFullScreen(window) && window->native->menuCovered);
}

SDL_Rect ClientAreaInWindow(const Window* window) {
    int ww = 0, wh = 0;
    if (window->native != nullptr) SDL_GetWindowSize(window->native->sdl, &ww, &wh);
    if (ShowsFullScreen(window)) return SDL_Rect{0, 0, ww, wh};
    int bar = std::min(plat::detail::MenuBarHeight(window), wh);
    return SDL_Rect{0, bar, ww, wh - bar};
}

namespace {

// Where the program's picture lies in the window (window pixels); without a
// picture size of its own, the client area at scale 1.
ShownPicture PictureOf(const Window* window) {
    const SDL_Rect client = ClientAreaInWindow(window);
    const PixelRect area{client.x, client.y, client.w, client.h};
    const int lw = window->logicalWidth, lh = window->logicalHeight;
    if (lw <= 0 || lh <= 0 || client.w <= 0 || client.h <= 0) return {area, client.w, client.h};
    return {FitPicture(area, lw, lh), lw, lh};
}

}  // namespace

int MenuBarBottom(const Window* window) {
    if (!ShowsFullScreen(window)) return plat::detail::MENU_BAR_HEIGHT;
    // Mended: KEPT-AND-MENDED.md [platform-menu-bar-scaled]
    const ShownPicture p = PictureOf(window);
    return FirstWindowPixelFrom(plat::detail::MENU_BAR_HEIGHT, p.shown.y, p.shown.height, p.height);
}

void WindowToClient(const Window* window, int wx, int wy, std::int32_t* cx, std::int32_t* cy) {
    const ShownPicture p = PictureOf(window);
    // Where the pointer was put on a client pixel and has stayed, it reads as
    // that pixel: a picture scaled down has pixels that no window pixel shows.
    if (const WindowNative* native = window->native) {
        const PlacedPointer& placed = native->placedPointer;
        if (placed.set && placed.wx == wx && placed.wy == wy && placed.picture == p) {
            *cx = placed.cx;
            *cy = placed.cy;
            return;
        }
    }
    *cx = PicturePixelAt(wx, p.shown.x, p.shown.width, p.width);
    *cy = PicturePixelAt(wy, p.shown.y, p.shown.height, p.height);
}

void ClientToWindow(const Window* window, std::int32_t cx, std::int32_t cy, int* wx, int* wy) {
    const ShownPicture p = PictureOf(window);
    *wx = WindowPixelOf(cx, p.shown.x, p.shown.width, p.width);
    *wy = WindowPixelOf(cy, p.shown.y, p.shown.height, p.height);
}

void PlacePointer(Window* window, std::int32_t cx, std::int32_t cy) {
    if (window->native == nullptr) return;
    int wx = 0, wy = 0;
    ClientToWindow(window, cx, cy, &wx, &wy);
    window->native->placedPointer = PlacedPointer{true, wx, wy, cx, cy, PictureOf(window)};
    SDL_WarpMouseInWindow(window->native->sdl, wx, wy);
}

}  // namespace detail
}  // namespace sdl
}  // namespace plat
