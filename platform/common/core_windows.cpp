// Window classes and window records with their geometry. The frame model is
// fixed and the same in both backends: the outer rectangle is the client area
// plus the menu bar when one is attached; caption and borders belong to the
// desktop's window manager and are not counted.
#include <algorithm>
#include <map>
#include <vector>

#include "common/core_internal.h"

namespace plat {
namespace {
// Map entries do not move when others are added, so a pointer from FindClass holds until its class
// is unregistered or ForgetWindows runs.
std::map<std::string, WindowClass> g_Classes;
// In order of creation. Each record is allocated on its own, so a Window* stays good while the
// vector grows; retired records stay in it too.
std::vector<std::unique_ptr<Window>> g_Windows;
}  // namespace

// A name already taken is refused and the first registration stays as it was. The empty name is
// never registered, which NewWindow relies on.
bool RegisterClass(const Instance*, const WindowClass& cls) {
    if (cls.className.empty() || cls.proc == nullptr) return false;
    if (g_Classes.count(cls.className) != 0) return false;
    g_Classes[cls.className] = cls;
    return true;
}

bool UnregisterClass(const char* className, const Instance*) {
    if (className == nullptr) return false;
    const auto it = g_Classes.find(className);
    if (it == g_Classes.end()) return false;
    // A live window keeps its class registered, since the class is looked up by name later
    // (PointerShown does so); retired windows do not hold it back.
    for (const auto& w : g_Windows)
        if (!w->destroyed && w->className == className) return false;
    g_Classes.erase(it);
    return true;
}

// Compares addresses and reads only records in the list, so a pointer that is not in it gives
// false without being followed.
bool IsWindow(const Window* window) {
    if (window == nullptr) return false;
    for (const auto& w : g_Windows) {
        if (w.get() == window) return !w->destroyed;
    }
    return false;
}

bool GetWindowRect(const Window* window, Rect* out) {
    if (!IsWindow(window) || out == nullptr) return false;
    *out = window->outer;
    return true;
}

bool GetClientRect(const Window* window, Rect* out) {
    if (!IsWindow(window) || out == nullptr) return false;
    *out = Rect{0, 0, window->clientWidth, window->clientHeight};
    return true;
}

// The client area starts below the menu bar: with the outer corner at (100, 50) and a menu, client
// (0, 0) is (100, 70) on the desktop.
bool ClientToScreen(const Window* window, Point* p) {
    if (!IsWindow(window) || p == nullptr) return false;
    p->x += window->outer.left;
    p->y += window->outer.top + detail::MenuBarHeight(window);
    return true;
}

// Turns a wanted client rectangle into an outer one by growing it upwards: 0,0,640,480 with a menu
// becomes 0,-20,640,480. Its height of 500 gives a client height of 480 again in NewWindow.
bool AdjustWindowRect(Rect* rect, std::uint32_t, bool hasMenu) {
    if (rect == nullptr) return false;
    if (hasMenu) rect->top -= detail::MENU_BAR_HEIGHT;
    return true;
}

std::uint32_t GetWindowStyle(const Window* window) { return IsWindow(window) ? window->style : 0; }

const Menu* GetMenu(const Window* window) { return IsWindow(window) ? window->menu : nullptr; }

// Nothing is painted or sent; the result only tells whether the window is live.
bool UpdateWindow(Window* window) { return IsWindow(window); }

int GetSystemMetrics(int index) {
    Rect desktop = GetDesktopRect();
    switch (index) {
        case METRIC_CXSCREEN: return desktop.right - desktop.left;
        case METRIC_CYSCREEN: return desktop.bottom - desktop.top;
        case METRIC_CYMENU: return detail::MENU_BAR_HEIGHT;
        // Kept on purpose: KEPT-AND-MENDED.md [platform-frame-metrics]
        case METRIC_CYCAPTION:
        case METRIC_CXDLGFRAME:
        case METRIC_CYDLGFRAME: return 0;
        default: return 0;
    }
}

namespace detail {

const WindowClass* FindClass(const std::string& name) {
    auto it = g_Classes.find(name);
    return it == g_Classes.end() ? nullptr : &it->second;
}

// Procedure and menu are taken from the class at creation. A null class name is looked up as the
// empty one, which is never found, so it gives null as well.
Window* NewWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height, const Rect& desktop) {
    const WindowClass* cls = FindClass(className != nullptr ? className : "");
    if (cls == nullptr) return nullptr;
    auto window = std::make_unique<Window>();
    window->className = cls->className;
    window->title = title != nullptr ? title : "";
    window->proc = cls->proc;
    window->style = style;
    window->menu = cls->menu;
    window->visible = (style & STYLE_VISIBLE) != 0;
    // As the window system does: a default x places the window at a default
    // spot (and then y is ignored); a default width gives the default size.
    if (x == USE_DEFAULT) {
        // Each record made so far shifts the spot by 24 pixels, retired ones included: with two in
        // the list and the desktop at 0,0 the new window goes to 88,88.
        x = desktop.left + 40 + static_cast<std::int32_t>(g_Windows.size()) * 24;
        y = desktop.top + 40 + static_cast<std::int32_t>(g_Windows.size()) * 24;
    }
    if (width == USE_DEFAULT) {
        width = DEFAULT_WINDOW_WIDTH;
        height = DEFAULT_WINDOW_HEIGHT;
    }
    window->outer = Rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    window->clientWidth = std::max(width, 0);
    // Needs the menu set above, because MenuBarHeight reads it: an outer height of 600 leaves 580
    // with a menu. A height below the bar's gives 0, not a negative size.
    window->clientHeight = std::max(height - MenuBarHeight(window.get()), 0);
    g_Windows.push_back(std::move(window));
    return g_Windows.back().get();
}

// The record stays in the list, so IsWindow turns false while code still holding the pointer can
// read the fields.
void RetireWindow(Window* window) { window->destroyed = true; }

// Frees the records, so every Window* handed out before is dangling afterwards.
void ForgetWindows() {
    g_Windows.clear();
    g_Classes.clear();
}

// The oldest record, which may be a retired one; IsWindow tells.
Window* FirstWindow() { return g_Windows.empty() ? nullptr : g_Windows.front().get(); }

int MenuBarHeight(const Window* window) { return window->menu != nullptr ? MENU_BAR_HEIGHT : 0; }

namespace {
// Derives the client size from the outer rectangle and the menu, so it must run after a change to
// either. The result lets the caller tell whether the size really changed.
bool RecomputeClient(Window* window) {
    int width = std::max(window->outer.right - window->outer.left, 0);
    int height = std::max(window->outer.bottom - window->outer.top - MenuBarHeight(window), 0);
    bool changed = width != window->clientWidth || height != window->clientHeight;
    window->clientWidth = width;
    window->clientHeight = height;
    return changed;
}
}  // namespace

bool SetOuterRect(Window* window, const Rect& outer) {
    window->outer = outer;
    return RecomputeClient(window);
}

// The move comes first and keeps the size, then the new size is measured from the moved corner:
// 10,10,110,60 placed at 30,40 with size 200 by 100 passes through 30,40,130,90 to 30,40,230,140.
bool PlaceWindow(Window* window, ZOrder z, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::uint32_t flags) {
    Rect outer = window->outer;
    if ((flags & SWP_NOMOVE) == 0) outer = Rect{x, y, x + (outer.right - outer.left), y + (outer.bottom - outer.top)};
    if ((flags & SWP_NOSIZE) == 0) outer = Rect{outer.left, outer.top, outer.left + w, outer.top + h};
    // Other ZOrder values leave the topmost flag as it is.
    if ((flags & SWP_NOZORDER) == 0) {
        if (z == ZOrder::Topmost) window->topmost = true;
        if (z == ZOrder::NoTopmost) window->topmost = false;
    }
    if ((flags & SWP_SHOWWINDOW) != 0) window->visible = true;
    return SetOuterRect(window, outer);
}

// The outer rectangle stays, so the client area pays for the bar: 600 high becomes 580 when a menu
// is attached to a window without one.
bool ApplyMenu(Window* window, const Menu* menu) {
    window->menu = menu;
    return RecomputeClient(window);
}

bool IsFullScreen(const Window* window, const Rect& desktop) {
    if (window->forcedFullScreen) return true;
    // The caption style is compared as a whole mask, so a window with only part of its bits does
    // not count as captioned.
    if ((window->style & STYLE_POPUP) == 0 || (window->style & STYLE_CAPTION) == STYLE_CAPTION) return false;
    return window->outer.left <= desktop.left && window->outer.top <= desktop.top &&
           window->outer.right >= desktop.right && window->outer.bottom >= desktop.bottom;
}

void SendSize(Window* window) {
    // Minimised wins over maximised when both are set, and then 0 by 0 is sent although the record
    // keeps its client size.
    std::uint32_t kind = window->minimised ? SIZE_MINIMIZED : window->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED;
    int width = window->minimised ? 0 : window->clientWidth;
    int height = window->minimised ? 0 : window->clientHeight;
    // Width goes in the low word and height in the high word, each cut to 16 bits.
    SendMessage(window, MSG_SIZE, kind,
                MakeLParam(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)));
}

}  // namespace detail
}  // namespace plat
