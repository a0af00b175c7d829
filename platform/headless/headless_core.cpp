// Windows, message loop, dialogs, boxes, debugger output and the virtual clock
// of the headless backend. Windows are records only; modal loops end at once.
#include <cstdio>
#include <cstdlib>

#include "backend.h"
#include "common/core_internal.h"
#include "headless/headless_internal.h"
#include "headless/headless_state.h"
#include "platform/headless.h"

namespace plat {

namespace {

// Plays the window system for a program under test. Window calls update records and report sizes
// through the shared common code, while dialogs, message boxes, debug text, sleeps and opened
// menus are appended to one global state that the control functions at the end hand back to the
// test. The clock stands still until a sleep or a control call changes it. A message read that
// finds the queue empty runs the idle hook, which is the script's chance to post the next input.
const Rect kDesktop{0, 0, 1920, 1080};

// ResetCore clears this by assigning a fresh value, so a new field needs a default that is its
// start state.
struct CoreState {
    std::uint32_t clock = 0;
    std::vector<std::uint32_t> sleeps;
    std::function<void()> idleHook;
    std::uint64_t idleCount = 0;
    std::vector<headless::BoxRecord> boxes;
    std::vector<std::string> debugLines;
    std::vector<headless::DialogRecord> dialogs;
    std::vector<std::string> openedMenus;
};
CoreState g_Core;

// The queue was found empty: the script gets its turn before the idle step.
void QueueFoundEmpty() {
    // Counted before the hook runs, so a hook that reads IdleCount sees 1 on its first turn.
    ++g_Core.idleCount;
    if (g_Core.idleHook) g_Core.idleHook();
}

}  // namespace

// ---------------------------------------------------------------- windows
Window* CreateWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height, const Instance*) {
    Window* window = detail::NewWindow(className, title, style, x, y, width, height, kDesktop);
    // The size is reported before the caller has received the pointer, so a handler must not rely
    // on the program having stored it yet.
    if (window != nullptr) detail::SendSize(window);
    return window;
}

bool DestroyWindow(Window* window) {
    if (!IsWindow(window)) return false;
    // The handler runs before the window is retired, so it still works on a live record.
    SendMessage(window, MSG_DESTROY, 0, 0);
    detail::RetireWindow(window);
    return true;
}

bool SetWindowStyle(Window* window, std::uint32_t style) {
    if (!IsWindow(window)) return false;
    window->style = style;
    // Visibility follows the new style: a style without STYLE_VISIBLE hides a window that
    // ShowWindow had shown.
    window->visible = (style & STYLE_VISIBLE) != 0;
    return true;
}

bool SetWindowPos(Window* window, ZOrder z, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::uint32_t flags) {
    if (!IsWindow(window)) return false;
    if (detail::PlaceWindow(window, z, x, y, w, h, flags)) detail::SendSize(window);
    return true;
}

// The result is the visibility before the call, not success: false means a hidden window or no
// valid window.
bool ShowWindow(Window* window, int showCommand) {
    if (!IsWindow(window)) return false;
    bool wasVisible = window->visible;
    bool wasMinimised = window->minimised, wasMaximised = window->maximised;
    window->visible = showCommand != SHOW_HIDE;
    // Each call sets both flags anew, so hiding or plainly showing a maximised window also ends
    // its maximised state and causes a size report.
    window->minimised = showCommand == SHOW_MINIMIZED;
    window->maximised = showCommand == SHOW_MAXIMIZED;
    // Done before the size report, so that SendSize runs with the desktop rectangle already in
    // place.
    if (window->maximised && !wasMaximised) detail::SetOuterRect(window, kDesktop);
    if (window->minimised != wasMinimised || window->maximised != wasMaximised) detail::SendSize(window);
    return wasVisible;
}

Rect GetDesktopRect() { return kDesktop; }

bool SetMenu(Window* window, const Menu* menu) {
    if (!IsWindow(window)) return false;
    if (detail::ApplyMenu(window, menu)) detail::SendSize(window);
    return true;
}

int ShowCursor(bool show) { return detail::AdjustCursorCount(show); }

const Cursor* SetCursor(const Cursor* cursor) {
    // Just the presence of a cursor is kept, so there is no previous one to return.
    detail::SetNoCursor(cursor == nullptr);
    return nullptr;
}

// ---------------------------------------------------------------- message loop
bool PeekMessage(Message* msg, bool remove) {
    if (detail::TakeMessage(msg, remove)) return true;
    QueueFoundEmpty();
    return false;
}

int GetMessage(Message* msg) {
    Message taken;
    if (!detail::TakeMessage(&taken, true)) {
        // The hook gets one turn and must post within it. PeekMessage differs: it returns false
        // even if its hook posted, and the message waits for the next read.
        QueueFoundEmpty();
        if (!detail::TakeMessage(&taken, true)) {
            // Nothing can ever arrive: a real program would wait forever.
            std::fprintf(stderr, "headless: GetMessage found no message and the idle hook posted none\n");
            std::abort();
        }
    }
    // The message is taken into a local first, so the quit test below works even when the caller
    // passes null.
    if (msg != nullptr) *msg = taken;
    return taken.message == MSG_QUIT ? 0 : 1;
}

LResult DefWindowProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
    int popup = -1;
    LResult result = detail::DefaultProc(window, message, wParam, lParam, &popup);
    // The index stays -1 unless DefaultProc reports an opened popup; its title is then logged for
    // OpenedMenus.
    if (popup >= 0) g_Core.openedMenus.push_back(GetMenu(window)->popups[static_cast<std::size_t>(popup)].title);
    return result;
}

std::intptr_t DialogBox(const Instance*, const DialogTemplate& tmpl, Window*, DialogProc proc) {
    // Recorded before the null check, so a dialog without a procedure is logged too.
    g_Core.dialogs.push_back(headless::DialogRecord{tmpl.caption, tmpl.lines});
    if (proc == nullptr) return -1;
    Dialog dialog;
    proc(&dialog, MSG_INITDIALOG, 0, 0);
    // Presses the template's button once, unless the procedure already ended the dialog during
    // initialisation. A dialog still open after that returns -1 instead of waiting.
    if (!dialog.ended) proc(&dialog, MSG_COMMAND, static_cast<WParam>(tmpl.buttonId), 0);
    return dialog.ended ? dialog.result : -1;
}

// ---------------------------------------------------------------- boxes and debugging
int MessageBox(Window* owner, const char* text, const char* caption, std::uint32_t) {
    // The record's last value tells whether the box had an owner. The answer is ID_OK whatever
    // buttons the style asked for.
    g_Core.boxes.push_back(
        headless::BoxRecord{caption != nullptr ? caption : "Error", text != nullptr ? text : "", owner != nullptr});
    return ID_OK;
}

void OutputDebugString(const char* text) { g_Core.debugLines.emplace_back(text != nullptr ? text : ""); }

// ---------------------------------------------------------------- time
std::uint32_t timeGetTime() { return g_Core.clock; }

void Sleep(std::uint32_t milliseconds) {
    // No real time passes: three calls with 16 log three entries and move the clock by 48.
    g_Core.sleeps.push_back(milliseconds);
    g_Core.clock += milliseconds;
}

// A fixed calendar date that moves with the virtual clock, so seeded runs repeat.
std::time_t Time() { return static_cast<std::time_t>(1000000000) + g_Core.clock / 1000; }

// ---------------------------------------------------------------- controls
namespace headless {

void Reset() {
    detail::ResetCore();
    detail::ResetInput();
    plat::detail::ResetAudio();
    plat::detail::ResetVideo2D();
    // This reset has no weak default, unlike those for audio and video, so the source defining it
    // must be linked along with this one.
    plat::detail::ResetFaults();
    plat::detail::ResetVideo3D();
}

void SetClock(std::uint32_t ms) { g_Core.clock = ms; }
void AdvanceClock(std::uint32_t ms) { g_Core.clock += ms; }
// This and the other record lists are references into the live state; copy one to keep it across a
// reset.
const std::vector<std::uint32_t>& Sleeps() { return g_Core.sleeps; }
void ClearSleeps() { g_Core.sleeps.clear(); }

void SetIdleHook(std::function<void()> hook) { g_Core.idleHook = std::move(hook); }
std::uint64_t IdleCount() { return g_Core.idleCount; }
Window* MainWindow() { return plat::detail::FirstWindow(); }

// Posted, not sent: the program sees the command when its loop reads the queue.
void ChooseMenuItem(std::uint32_t command) { PostMessage(MainWindow(), MSG_COMMAND, command, 0); }

const std::vector<BoxRecord>& MessageBoxes() { return g_Core.boxes; }
const std::vector<std::string>& DebugOutput() { return g_Core.debugLines; }
const std::vector<DialogRecord>& Dialogs() { return g_Core.dialogs; }
const std::vector<std::string>& OpenedMenus() { return g_Core.openedMenus; }
int CursorCount() { return plat::detail::CursorShowCount(); }

namespace detail {
void ResetCore() {
    // This also drops the idle hook and sets the clock to 0, so a test must install its hook after
    // the reset.
    g_Core = CoreState{};
    plat::detail::ClearQueue();
    plat::detail::ForgetWindows();
    plat::detail::ResetCursorCount();
    // Restarts the random sequence from a fixed seed, so runs after a reset can repeat.
    plat::srand(1);
}
}  // namespace detail

}  // namespace headless
}  // namespace plat
