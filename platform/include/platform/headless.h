// Controls of the headless backend, for tests and tools that run a program
// without a window or an audio device. Only code linked against
// platform_headless may include this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/headless_audio.h"

namespace plat::headless {

// Forgets every window, message, key, controller, mouse, clock, box, debugger
// line and sound of the previous run and resets the random generator.
void Reset();

// ---------------------------------------------------------------- clock
// The virtual clock moves only when told; Sleep is recorded and moves it by
// the slept time.
void SetClock(std::uint32_t ms);
void AdvanceClock(std::uint32_t ms);
const std::vector<std::uint32_t>& Sleeps();
void ClearSleeps();

// ---------------------------------------------------------------- the program's loop
// Called each time the program's message loop finds no message waiting, just
// before its idle step: a script can post messages, press keys or stop the run.
void SetIdleHook(std::function<void()> hook);
// Number of times the message queue was found empty so far.
std::uint64_t IdleCount();
Window* MainWindow();  // the first window created, or null

// ---------------------------------------------------------------- keyboard and windows
// Sets a key's state and, with post, also sends the key message to the main
// window as the window system would (MSG_SYSKEYDOWN while Alt is held).
void SetKey(std::uint8_t vk, bool down, bool post = true);
void ReleaseAllKeys();
void FailKeyboardSnapshot(bool fail);
// Sends MSG_ACTIVATE to the main window as the window system would.
void Activate(bool active, bool minimised);
void SetForeground(bool front);  // controllers report lost input while false
// Chooses a menu item as if the player had picked it.
void ChooseMenuItem(std::uint32_t command);
// Titles of the menu pop-ups that DefWindowProc opened (Alt+mnemonic), in order.
const std::vector<std::string>& OpenedMenus();

// ---------------------------------------------------------------- controller
void AttachController(int axes = 2, int buttons = 12);
void DetachController();
void SetControllerAxis(int axis, std::int32_t value);  // raw value in -32768..32767
void SetControllerButton(int button, bool down);
void FailControllerState(bool fail);         // the next state reads fail with a plain error
void FailControllerAxisRange(int fromAxis);  // axes from this one on refuse a range; -1: none

// ---------------------------------------------------------------- mouse
void SetMousePosition(std::int32_t x, std::int32_t y);
void MoveMouse(std::int32_t dx, std::int32_t dy);
void SetMouseButton(int button, bool down);

// ---------------------------------------------------------------- captured output
struct BoxRecord {
    std::string caption;
    std::string text;
    bool owned = false;
};
const std::vector<BoxRecord>& MessageBoxes();
const std::vector<std::string>& DebugOutput();
struct DialogRecord {
    std::string caption;
    std::vector<std::string> lines;
};
const std::vector<DialogRecord>& Dialogs();
// Cursor show count as the programs see it.
int CursorCount();

}  // namespace plat::headless
