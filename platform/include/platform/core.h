// Window, messages, menus, dialogs, message boxes, clock and the C library's
// random generator: the window-system services the program shells are written
// against. The shapes follow the window system the games were designed for, so a
// shell reads as a sequence of familiar steps; the names are our own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace plat {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};
inline bool SetRect(Rect* rect, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (rect == nullptr) return false;
    *rect = Rect{left, top, right, bottom};
    return true;
}
struct Point {
    std::int32_t x = 0, y = 0;
};

inline std::uint16_t LowWord(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
inline std::uint16_t HighWord(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
inline LParam MakeLParam(std::uint16_t lo, std::uint16_t hi) {
    return static_cast<LParam>(static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16));
}

// ---------------------------------------------------------------- messages
enum : std::uint32_t {
    MSG_NULL = 0x0000,
    MSG_DESTROY = 0x0002,
    MSG_SIZE = 0x0005,      // wParam: SIZE_*; lParam: client width (low), height (high)
    MSG_ACTIVATE = 0x0006,  // wParam low: ACTIVE_*; high: non-zero when minimised
    MSG_PAINT = 0x000F,
    MSG_CLOSE = 0x0010,
    MSG_QUIT = 0x0012,     // wParam: exit code
    MSG_KEYDOWN = 0x0100,  // wParam: virtual key
    MSG_KEYUP = 0x0101,
    MSG_CHAR = 0x0102,
    MSG_SYSKEYDOWN = 0x0104,  // key pressed with Alt held
    MSG_SYSKEYUP = 0x0105,
    MSG_INITDIALOG = 0x0110,
    MSG_COMMAND = 0x0111,    // wParam low: command id
    MSG_MOUSEMOVE = 0x0200,  // lParam: client x (low), y (high), in the program's own coordinates,
                             // each a signed 16-bit number (negative left of or above the picture)
    MSG_LBUTTONDOWN = 0x0201,
    MSG_LBUTTONUP = 0x0202,
    MSG_RBUTTONDOWN = 0x0204,
    MSG_RBUTTONUP = 0x0205,
};
enum : std::uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : std::uint32_t { ACTIVE_NONE = 0, ACTIVE_ACTIVE = 1, ACTIVE_CLICK = 2 };
enum : int { ID_OK = 1, ID_CANCEL = 2 };

struct Window;    // opaque; owned by the platform
struct Instance;  // the running program and its resources
struct Dialog;    // an open modal dialog

using WindowProc = LResult (*)(Window*, std::uint32_t msg, WParam, LParam);
using DialogProc = bool (*)(Dialog*, std::uint32_t msg, WParam, LParam);

// Which of Shift, Ctrl and Alt were held when a key message was queued.
enum : std::uint8_t { KEYMOD_SHIFT = 0x01, KEYMOD_CONTROL = 0x02, KEYMOD_ALT = 0x04 };

struct Message {
    Window* window = nullptr;
    std::uint32_t message = MSG_NULL;
    WParam wParam = 0;
    LParam lParam = 0;
    // Key messages: KEYMOD_* as they were when the key's event came, so that
    // a chord is translated as it was pressed however soon it is let go.
    std::uint8_t keyModifiers = 0;
};

// ---------------------------------------------------------------- resources
// What a program carries compiled in: its strings, menu, accelerators, about
// box and pictures. A program fills one table; its main passes it to
// StartProgram and receives the Instance that WinMain takes.
struct MenuItem {
    std::uint32_t id = 0;
    std::string text;  // UTF-8, with '&' marking the mnemonic as written
};
struct MenuPopup {
    std::string title;  // UTF-8, with '&' before the mnemonic letter
    std::vector<MenuItem> items;
};
struct Menu {
    std::vector<MenuPopup> popups;
};

enum : std::uint8_t { ACCEL_VIRTKEY = 0x01, ACCEL_SHIFT = 0x04, ACCEL_CONTROL = 0x08, ACCEL_ALT = 0x10 };
struct Accelerator {
    std::uint8_t flags = 0;  // ACCEL_*; without ACCEL_VIRTKEY the key is a character
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};
struct AcceleratorTable {
    std::vector<Accelerator> entries;
};

// A modal box with an icon, a few static lines and one default button.
struct DialogTemplate {
    std::string caption;
    std::vector<std::string> lines;
    std::string button = "OK";
    int buttonId = ID_OK;
};

struct StringEntry {
    int id;
    const char* text;  // UTF-8
};
struct BinaryResource {
    const char* name;  // e.g. "GAMEBMP"
    const unsigned char* data;
    std::size_t size;
};

struct ProgramResources {
    std::vector<StringEntry> strings;
    const Menu* menu = nullptr;  // menu 109 of the program, or none
    const AcceleratorTable* accelerators = nullptr;
    const DialogTemplate* aboutBox = nullptr;
    std::vector<BinaryResource> bitmaps;      // bitmaps by name, e.g. the sheet "GAMEBMP"
    const unsigned char* iconRgba = nullptr;  // optional 32x32 RGBA icon (window and about box)
};

// An icon drawn as 32 rows of 32 characters; each character names a colour of
// the legend, any other character is transparent.
struct IconColour {
    char ch;
    std::uint32_t argb;
};
constexpr int ICON_SIZE = 32;
using IconImage = std::array<unsigned char, ICON_SIZE * ICON_SIZE * 4>;  // RGBA, rows top-down
IconImage BuildIcon(const char* const rows[ICON_SIZE], const IconColour* legend, std::size_t count);

// Called by every program's main before WinMain.
Instance* StartProgram(const ProgramResources& resources, int argc, char** argv);
const ProgramResources& GetResources(const Instance* instance);
// Copies string id into buf (at most size - 1 bytes, always terminated); returns the length.
int LoadString(const Instance* instance, int id, char* buf, int size);
// The bitmap resource of that name, or null.
const BinaryResource* FindBitmapResource(const Instance* instance, const char* name);
Instance* CurrentInstance();

// ---------------------------------------------------------------- windows
enum : std::uint32_t {
    STYLE_POPUP = 0x80000000u,
    STYLE_VISIBLE = 0x10000000u,
    STYLE_CAPTION = 0x00C00000u,
    STYLE_SYSMENU = 0x00080000u,
    STYLE_THICKFRAME = 0x00040000u,
    STYLE_MINIMIZEBOX = 0x00020000u,
    STYLE_MAXIMIZEBOX = 0x00010000u,
    STYLE_OVERLAPPEDWINDOW = 0x00CF0000u,
};
constexpr std::int32_t USE_DEFAULT = static_cast<std::int32_t>(0x80000000u);

struct WindowClass {
    std::string className;
    WindowProc proc = nullptr;
    const Menu* menu = nullptr;  // attached to every window of the class
    bool blackBackground = true;
    bool arrowCursor = true;  // false: the class has no cursor, so SetCursor(nullptr) hides the pointer
};
bool RegisterClass(const Instance* instance, const WindowClass& cls);
// Removes a class; false when there is none of that name or a window made
// with it still exists (it stays registered then).
bool UnregisterClass(const char* className, const Instance* instance);

// Creates a top-level window; x/y/width/height may be USE_DEFAULT. The window
// procedure receives MSG_SIZE (restored, client size) while the window is made.
Window* CreateWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height, const Instance* instance);
bool DestroyWindow(Window* window);  // sends MSG_DESTROY
bool IsWindow(const Window* window);

bool GetWindowRect(const Window* window, Rect* out);  // outer rectangle in desktop coordinates
bool GetClientRect(const Window* window, Rect* out);  // 0, 0, client width, client height
bool ClientToScreen(const Window* window, Point* p);
// Outer rectangle for a client rectangle under a style (with a menu bar when hasMenu).
bool AdjustWindowRect(Rect* rect, std::uint32_t style, bool hasMenu);
std::uint32_t GetWindowStyle(const Window* window);
// Popup styles without a caption make a borderless window; a popup covering the
// whole desktop is shown full screen.
bool SetWindowStyle(Window* window, std::uint32_t style);

enum class ZOrder { Unchanged, Top, Topmost, NoTopmost };
enum : std::uint32_t {
    SWP_NOSIZE = 0x1,
    SWP_NOMOVE = 0x2,
    SWP_NOZORDER = 0x4,
    SWP_NOACTIVATE = 0x10,
    SWP_SHOWWINDOW = 0x40
};
bool SetWindowPos(Window* window, ZOrder z, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::uint32_t flags);
enum : int { SHOW_HIDE = 0, SHOW_NORMAL = 1, SHOW_MINIMIZED = 2, SHOW_MAXIMIZED = 3, SHOW_DEFAULT = 10 };
bool ShowWindow(Window* window, int showCommand);
bool UpdateWindow(Window* window);
Rect GetDesktopRect();

const Menu* GetMenu(const Window* window);
bool SetMenu(Window* window, const Menu* menu);  // null removes the menu bar

// The Win32 show count: the cursor is visible while the count is >= 0.
// Returns the new count.
int ShowCursor(bool show);
// The pointer's shape over the program's window. Only "none" exists: with
// nullptr the pointer is hidden over a window whose class has no cursor
// (over one with the arrow, the next movement brings the arrow back).
struct Cursor;
const Cursor* SetCursor(const Cursor* cursor);
// Whether the pointer shows over the window: the show count is not negative
// and no SetCursor(nullptr) hides it there.
bool PointerShown(const Window* window);

// Caption and frame are drawn by the desktop outside the window's rectangle,
// so their metrics are 0: a window's rectangle is its client area plus the
// menu bar (METRIC_CYMENU) when it has one.
enum : int {
    METRIC_CXSCREEN = 0,
    METRIC_CYSCREEN = 1,
    METRIC_CYCAPTION = 4,
    METRIC_CXDLGFRAME = 7,
    METRIC_CYDLGFRAME = 8,
    METRIC_CYMENU = 15,
};
int GetSystemMetrics(int index);

// ---------------------------------------------------------------- message loop
bool PeekMessage(Message* msg, bool remove);
int GetMessage(Message* msg);  // 0 when the message was MSG_QUIT, else 1
void TranslateMessage(const Message& msg);
LResult DispatchMessage(const Message& msg);
bool PostMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam);
LResult SendMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam);
void PostQuitMessage(int exitCode);
// Default handling: MSG_CLOSE destroys the window; Alt+letter and clicks on the
// menu bar open its pop-ups in a modal menu loop that posts MSG_COMMAND.
LResult DefWindowProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam);

const AcceleratorTable* LoadAccelerators(const Instance* instance);
bool TranslateAccelerator(Window* window, const AcceleratorTable* table, const Message& msg);

// Runs a modal dialog owned by the window until EndDialog; returns its result.
// While it runs, no idle step of the program's loop runs.
std::intptr_t DialogBox(const Instance* instance, const DialogTemplate& tmpl, Window* owner, DialogProc proc);
bool EndDialog(Dialog* dialog, std::intptr_t result);

// ---------------------------------------------------------------- boxes and debugging
enum : std::uint32_t { MB_OK = 0x0, MB_ICONERROR = 0x10 };
// Shows a modal message box; UTF-8 text and caption as given.
int MessageBox(Window* owner, const char* text, const char* caption, std::uint32_t type);
// Debugger output: written to stderr as given.
void OutputDebugString(const char* text);

// ---------------------------------------------------------------- time and randomness
std::uint32_t timeGetTime();  // milliseconds, wrapping at 2^32
void Sleep(std::uint32_t milliseconds);
std::time_t Time();  // calendar time in seconds

// The C library generator of the original platform:
// state = state * 214013 + 2531011 (mod 2^32), value = bits 16..30; first state 1.
void srand(unsigned int seed);
int rand();
constexpr int RAND_MAX_VALUE = 0x7FFF;

}  // namespace plat
