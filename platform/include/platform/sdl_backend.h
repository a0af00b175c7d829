// Controls of the window backend for tools and tests that run a real program
// on it (the snapshot tool, smoke tests, rendering tests, benchmarks): keys
// pushed through the event queue, a hook in the event pump, a fixed clock,
// and reading back what the 3D device presented. Only code linked against
// platform_sdl may include this header; game code never does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::sdl {

// ---------------------------------------------------------------- scripted input
// Pushes a key press or release (a virtual-key code) into the event queue as
// the keyboard would; false for a key the backend has no keyboard key for.
bool PushKeyEvent(std::uint8_t vk, bool down);
// Whether PushKeyEvent knows a keyboard key for the virtual key.
bool CanPushKey(std::uint8_t vk);
// Moves the pointer to (x, y) in the client coordinates of the program's first
// window, as the mouse would; false when there is no window.
bool PushPointer(std::int32_t x, std::int32_t y);

using PumpHook = void (*)();
// The event pump calls the hook each time before it reads the event queue, so
// that the events it pushes reach the program the way a player's keys do,
// within the same pump. A modal loop (a menu being tracked, a box or dialog
// over a window, or in a window of its own once shown) calls it too, once per
// pass: after the pass has drawn the menu or box and before it reads the
// queue. nullptr removes it.
void SetPumpHook(PumpHook hook);
// Number of passes modal loops have made so far (each draws one picture and
// reads the queue once); while a modal loop runs, the 3D device presents
// nothing.
std::uint64_t ModalPassCount();

// ---------------------------------------------------------------- clock
// From now on the program's clock is fixed: timeGetTime answers startMs and
// then moves only by what the program sleeps, Sleep returns at once, and Time
// answers a fixed date that moves with it; so a program that seeds its
// random numbers from the clock runs the same way every time.
void FixClock(std::uint32_t startMs);

// ---------------------------------------------------------------- 3D frames
// From now on every Present keeps a copy of the back buffer (or stops doing
// so), and so does every pass of a modal loop over the device's window, when
// the back buffer still holds the last presented picture.
void CaptureFrames3D(bool on);
// The last presented back buffer as RGBA bytes, top row first; false when no
// frame has been captured since capturing was switched on.
bool LastFrame3D(int* width, int* height, std::vector<std::uint8_t>* rgba);
// Present normally waits for the display; tools and benchmarks that want
// every frame at once can switch that off (on by default).
void SetPresentPacing3D(bool on);
// Number of frames presented by the 3D device so far.
std::uint64_t PresentCount3D();
// Number of textures the live 3D device keeps in GL (one per texture drawn
// and not yet released).
std::size_t TextureCount3D();

}  // namespace plat::sdl
