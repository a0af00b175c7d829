// State shared by both backends: window records, window classes, the message
// queue and the key state. Only platform sources include this header. Nothing
// here touches a device; each backend owns the public functions that do and
// calls these helpers for the bookkeeping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core.h"
#include "platform/input.h"

namespace plat {

// An open modal dialog: ended by EndDialog with its result.
struct Dialog {
    bool ended = false;
    std::intptr_t result = 0;
};

struct WindowNative;  // what a backend keeps per window (backend.h)

struct Window {
    std::string className;
    std::string title;
    WindowProc proc = nullptr;
    std::uint32_t style = 0;
    const Menu* menu = nullptr;
    Rect outer;           // desktop coordinates
    int clientWidth = 0;  // outer less the menu bar
    int clientHeight = 0;
    bool visible = false;
    bool minimised = false;
    bool maximised = false;
    bool topmost = false;
    bool destroyed = false;
    bool forcedFullScreen = false;  // asked for by the video code
    int logicalWidth = 0;           // the program's own picture size, 0 = client size
    int logicalHeight = 0;
    WindowNative* native = nullptr;
};

namespace detail {

// Height of the menu bar in program pixels (also METRIC_CYMENU).
constexpr int MENU_BAR_HEIGHT = 20;
// Size given to a window created with USE_DEFAULT for its width.
constexpr int DEFAULT_WINDOW_WIDTH = 800;
constexpr int DEFAULT_WINDOW_HEIGHT = 600;

// ---- windows
const WindowClass* FindClass(const std::string& name);
// A new window record with its geometry worked out; null for an unknown class.
Window* NewWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height, const Rect& desktop);
// Marks the record destroyed (the record itself lives until ForgetWindows).
void RetireWindow(Window* window);
void ForgetWindows();  // also forgets the classes
Window* FirstWindow();
// Height of the menu bar that the window's outer rectangle holds.
int MenuBarHeight(const Window* window);
// Moves/resizes the outer rectangle; true when the client size changed.
bool SetOuterRect(Window* window, const Rect& outer);
// The record's side of SetWindowPos (rectangle, topmost flag, shown flag);
// true when the client size changed.
bool PlaceWindow(Window* window, ZOrder z, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::uint32_t flags);
// Applies a new menu; true when the client size changed.
bool ApplyMenu(Window* window, const Menu* menu);
// A popup without a caption that covers the desktop, or a forced full screen.
bool IsFullScreen(const Window* window, const Rect& desktop);
// Sends MSG_SIZE with the window's current state and client size.
void SendSize(Window* window);

// ---- the message queue of the calling thread
void QueueMessage(const Message& msg);
// The next message (posted ones first, then the quit request); false when none.
bool TakeMessage(Message* msg, bool remove);
bool QueueEmpty();
void ClearQueue();

// ---- default window procedure
// Everything DefWindowProc does that needs no device. When the message asks
// for a menu pop-up, *popup is set to its index (else -1) and the backend runs
// its menu loop.
LResult DefaultProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam, int* popup);
// The index of the pop-up whose '&' mnemonic is the letter of vk, or -1.
int PopupForMnemonic(const Menu* menu, std::uint8_t vk);
// The text as shown: '&' marks removed, "&&" shown as one '&'.
std::string MenuDisplayText(const std::string& text);

// ---- key state
std::uint8_t* KeyState();  // 256 entries, bit 7 = down
void SetKeyDown(std::uint8_t vk, bool down);
// The key state as the program reads it (GetKeyboardState): a key pressed
// since the last read reads as down even when it is already up again, so a
// press shorter than a frame is not lost.
void ReadKeyState(std::uint8_t keys[256]);
void ClearKeys();
// Updates the key state and posts the key message the window system would:
// MSG_SYSKEYDOWN/UP while Alt is held without Ctrl (and for F10), else MSG_KEYDOWN/UP.
// `repeat`: the key's auto-repeat while held.
void KeyEvent(Window* target, std::uint8_t vk, bool down, bool repeat = false);
// A key pressed or released while a modal loop (a menu, a box, a dialog)
// runs. The key is the loop's: it counts as up for the program until it is
// released, so the Enter that chose a menu item or closed a box does not
// also reach the game; its release brings no message.
void LoopKeyEvent(std::uint8_t vk, bool down);

// ---- cursor show count
int AdjustCursorCount(bool show);
int CursorShowCount();
void ResetCursorCount();  // also forgets SetCursor
void SetNoCursor(bool none);
bool NoCursor();

}  // namespace detail
}  // namespace plat
