// The event pump of the SDL backend: SDL events become the window messages
// the programs handle, and the key state is kept from key events.
#include <algorithm>

#include "backend.h"
#include "common/input_mouse.h"
#include "sdl/sdl_internal.h"
#include "sdl/sdl_script_hook.h"

namespace plat {
namespace {

// Drains SDL's queue and turns events into window messages, key state and mouse state. PeekMessage
// and GetMessage take a queued message first and pump only when there is none; TranslateEvent then
// sorts events by type, sending window events on to TranslateWindowEvent and keys to
// UpdateKeyFromEvent. Activation is sent directly, while mouse and close messages are posted and
// come out of a later take. A left press on a menu title runs the menu loop inside the pump, so
// the program's own loop stands still until the menu closes.
std::uint8_t VirtualKeyOf(const SDL_Keysym& key) {
    SDL_Keycode code = key.sym;
    // SDL's codes for letters, digits and F1 to F12 each run in sequence, so an offset is enough:
    // SDLK_c is SDLK_a + 2 and gives 'C'.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<std::uint8_t>('A' + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<std::uint8_t>('0' + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<std::uint8_t>(VK_F1 + (code - SDLK_F1));
    switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_SLASH:
        case SDLK_QUESTION: return VK_OEM_2;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        // 0 means the key has no virtual key; UpdateKeyFromEvent drops such events.
        default: return 0;
    }
}

// Key events pushed by PushKeyEvent carry window id 0, which is no SDL window's id, so an unknown
// id falls back to the first window. The result is null when that one is not a live window either.
Window* EventWindow(std::uint32_t id) {
    Window* window = sdl::detail::WindowFromId(id);
    return window != nullptr ? window : (IsWindow(detail::FirstWindow()) ? detail::FirstWindow() : nullptr);
}

void SendActivate(Window* window, bool active) {
    SendMessage(window, MSG_ACTIVATE,
                static_cast<WParam>(MakeLParam(active ? ACTIVE_ACTIVE : ACTIVE_NONE, window->minimised ? 1 : 0)), 0);
}

// A new size from the window manager; full screen sizes are the video code's business.
void TakeSdlSize(Window* window) {
    // A full-screen or minimised window must not overwrite the windowed rectangle kept in placed.
    if (window->native == nullptr || sdl::detail::ShowsFullScreen(window) || window->minimised) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->native->sdl, &x, &y);
    SDL_GetWindowSize(window->native->sdl, &w, &h);
    // SDL gives position and size, the rectangle wants edges: 640x480 at (100, 50) becomes {100,
    // 50, 740, 530}.
    window->native->placed = Rect{x, y, x + w, y + h};
    if (detail::SetOuterRect(window, window->native->placed)) detail::SendSize(window);
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    Window* window = sdl::detail::WindowFromId(event.windowID);
    if (window == nullptr) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: sdl::detail::RequestQuit(window); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SendActivate(window, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Dropped before the program hears of the deactivation, so a handler that reads a
            // window-bound controller already gets InputLost.
            sdl::detail::DropControllerAcquisition();
            SendActivate(window, false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            window->minimised = true;
            detail::SendSize(window);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Cleared before TakeSdlSize, which returns at once for a minimised window.
            window->minimised = false;
            window->maximised = true;
            detail::SendSize(window);
            TakeSdlSize(window);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // A window that was neither minimised nor maximised gets no size message here, only
            // the check in TakeSdlSize.
            if (window->minimised || window->maximised) {
                window->minimised = false;
                window->maximised = false;
                detail::SendSize(window);
            }
            TakeSdlSize(window);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: TakeSdlSize(window); break;
        default: break;
    }
}

// Each client coordinate is packed as 16 bits and may be negative left of or above the client
// area: -5 travels as 0xFFFB, so a reader has to sign-extend it. The wParam is 0 and carries no
// button or modifier flags.
void PostMouseMessage(Window* window, std::uint32_t message, int wx, int wy) {
    std::int32_t cx = 0, cy = 0;
    sdl::detail::WindowToClient(window, wx, wy, &cx, &cy);
    PostMessage(window, message, 0,
                MakeLParam(static_cast<std::uint16_t>(static_cast<std::int16_t>(cx)),
                           static_cast<std::uint16_t>(static_cast<std::int16_t>(cy))));
}

}  // namespace

namespace sdl::detail {

namespace {
bool g_QuitRequested = false;
}  // namespace

// A live window gets a close message it can answer itself; with a null or dead target the quit
// message is posted directly, which makes GetMessage return 0.
void RequestQuit(Window* target) {
    g_QuitRequested = true;
    if (IsWindow(target)) {
        PostMessage(target, MSG_CLOSE, 0, 0);
    } else {
        PostQuitMessage(0);
    }
}

bool QuitRequested() { return g_QuitRequested; }

// With post set the key goes to a window, along with its repeat flag. The modal loops pass false,
// so only LoopKeyEvent hears of the key and no window is involved.
void UpdateKeyFromEvent(const SDL_Event& event, bool post) {
    std::uint8_t vk = VirtualKeyOf(event.key.keysym);
    if (vk == 0) return;
    bool down = event.type == SDL_KEYDOWN;
    if (post) {
        plat::detail::KeyEvent(EventWindow(event.key.windowID), vk, down, event.key.repeat != 0);
    } else {
        plat::detail::LoopKeyEvent(vk, down);
    }
}

void TranslateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: RequestQuit(plat::detail::FirstWindow()); break;
        case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: UpdateKeyFromEvent(event, true); break;
        case SDL_MOUSEMOTION: {
            // Relative motion is counted even when the event's window is unknown; only the move
            // message needs a window.
            plat::detail::AddMouseMotion(event.motion.xrel, event.motion.yrel, 0);
            Window* window = WindowFromId(event.motion.windowID);
            if (window != nullptr) PostMouseMessage(window, MSG_MOUSEMOVE, event.motion.x, event.motion.y);
            break;
        }
        // One wheel step counts as 120, so a y of -2 adds -240.
        case SDL_MOUSEWHEEL: plat::detail::AddMouseMotion(0, 0, event.wheel.y * 120); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Buttons other than left and right become -1 and change neither the button state nor
            // the message queue.
            int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
            Window* window = WindowFromId(event.button.windowID);
            // Tested before the button state is set, so a press that opens a menu never shows up
            // as a held button.
            if (window != nullptr && down && button == 0) {
                int popup = MenuTitleAt(window, event.button.x, event.button.y);
                if (popup >= 0) {
                    RunMenuLoop(window, popup);  // the press is the menu's, not the program's
                    break;
                }
            }
            if (button >= 0) plat::detail::SetMouseButtonState(button, down);
            if (window == nullptr || button < 0) break;
            std::uint32_t message =
                button == 0 ? (down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP) : (down ? MSG_RBUTTONDOWN : MSG_RBUTTONUP);
            PostMouseMessage(window, message, event.button.x, event.button.y);
            break;
        }
        default: break;
    }
}

void PumpEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Runs before the queue is read, so keys the hook pushes are handled in this same pass.
    // Without SDL video the hook is not run from here.
    sdl::detail::RunPumpHook();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) TranslateEvent(event);
}

}  // namespace sdl::detail

// Messages already waiting go out before new input is read; SDL is pumped only when the first take
// finds nothing.
bool PeekMessage(Message* msg, bool remove) {
    if (detail::TakeMessage(msg, remove)) return true;
    sdl::detail::PumpEvents();
    return detail::TakeMessage(msg, remove);
}

int GetMessage(Message* msg) {
    Message taken;
    while (!PeekMessage(&taken, true)) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            SDL_Delay(10);  // nothing can arrive but posted messages
            continue;
        }
        SDL_Event event;
        // SDL has already removed this event from its queue, so it must be translated here or it
        // is lost. The 100 ms limit brings the loop back to PeekMessage, and so to the pump hook,
        // even when no input arrives.
        if (SDL_WaitEventTimeout(&event, 100) != 0) sdl::detail::TranslateEvent(event);
    }
    if (msg != nullptr) *msg = taken;
    return taken.message == MSG_QUIT ? 0 : 1;
}

LResult DefWindowProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
    int popup = -1;
    LResult result = detail::DefaultProc(window, message, wParam, lParam, &popup);
    // The menu runs after the default handling has finished, and the result of that handling is
    // returned unchanged.
    if (popup >= 0) sdl::detail::RunMenuLoop(window, popup);
    return result;
}

bool GetKeyboardState(std::uint8_t keys[256]) {
    if (keys == nullptr) return false;
    detail::ReadKeyState(keys);
    return true;
}

}  // namespace plat
