// What a backend defines: implement the functions below for your platform.
//
// The platform layer is platform/common (everything that is not a device)
// plus one backend (platform/sdl for the real programs, platform/headless for
// tests and tools), linked into one archive. A backend defines everything
// this header declares (besides controls of its own for tests and tools, such
// as headless.h and sdl_backend.h), and common code defines none of it. Where
// a function is also declared in a public header (core.h, input.h, audio.h,
// video3d.h, which game code reads), the line here repeats it unchanged.
// Every backend source that defines one of these includes this header, and
// the backends are built with missing-declaration warnings (errors under
// ARCADE_WERROR), so a definition whose signature drifts from its
// declaration fails to compile instead of failing to link.
//
// In return a backend calls common code for all bookkeeping: window records,
// the message queue and the key state (common/core_internal.h), the mouse
// state (common/input_mouse.h), controller scaling (common/input_controller.h),
// the mixer (common/audio_engine.h), palette conversion
// (common/video2d_internal.h) and the 3D device (common/video3d_device.h).
// Test-only failure switches are not part of this contract: the headless
// backend registers them (common/fault_switches.h).
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/audio.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/video2d.h"
#include "platform/video3d.h"

namespace plat {

// ---------------------------------------------------------------- core: windows
// What the backend keeps per window (its native window, GL context, ...).
// Defined by a backend that needs one and set into Window::native when it
// makes the window; the backend owns and frees it. Common code never looks
// inside; a backend without native windows leaves it undefined and null.
struct WindowNative;

// Make the record (detail::NewWindow), and the native window if any; send MSG_SIZE.
Window* CreateWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height, const Instance* instance);
// Send MSG_DESTROY, retire the record (detail::RetireWindow) and hide the native window.
bool DestroyWindow(Window* window);
// Show, hide, minimise or maximise; send MSG_SIZE when the client size changes. Returns whether it was visible.
bool ShowWindow(Window* window, int showCommand);
// Move and size the record (detail::PlaceWindow) and the native window with it.
bool SetWindowPos(Window* window, ZOrder z, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::uint32_t flags);
// Apply the style: a captionless popup covering the desktop shows full screen.
bool SetWindowStyle(Window* window, std::uint32_t style);
// Attach or remove the menu bar (detail::ApplyMenu); send MSG_SIZE when the client size changes.
bool SetMenu(Window* window, const Menu* menu);
// The desktop's rectangle, in desktop coordinates.
Rect GetDesktopRect();
// Adjust the show count (detail::AdjustCursorCount) and show or hide the pointer to match.
int ShowCursor(bool show);
// Hide the pointer over a window whose class has no cursor (null), or not (detail::SetNoCursor).
const Cursor* SetCursor(const Cursor* cursor);

// ---------------------------------------------------------------- core: messages, boxes, debugging
// Turn pending native events into messages, then take one (detail::TakeMessage).
bool PeekMessage(Message* msg, bool remove);
// As PeekMessage, but wait for a message; 0 when it is MSG_QUIT.
int GetMessage(Message* msg);
// detail::DefaultProc, then run the menu loop for the pop-up it asks for.
LResult DefWindowProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam);
// Run a modal dialog until EndDialog; window-system events still reach the program meanwhile.
std::intptr_t DialogBox(const Instance* instance, const DialogTemplate& tmpl, Window* owner, DialogProc proc);
// Show a modal message box until it is closed; returns ID_OK.
int MessageBox(Window* owner, const char* text, const char* caption, std::uint32_t type);
// Debugger output.
void OutputDebugString(const char* text);

// ---------------------------------------------------------------- clock
std::uint32_t timeGetTime();  // milliseconds, wrapping at 2^32
void Sleep(std::uint32_t milliseconds);
std::time_t Time();  // calendar time in seconds

// ---------------------------------------------------------------- input
// Copy the key state (detail::KeyState) that the backend keeps from its key events.
bool GetKeyboardState(std::uint8_t keys[256]);
// The game controller: the first attached one, axes scaled by detail::FillJoystickState.
Controller* OpenFirstController(Window* window);
bool GetControllerCaps(Controller* c, std::uint32_t* axes, std::uint32_t* buttons);
bool SetAxisRange(Controller* c, int axis, std::int32_t min, std::int32_t max);
int GetAxisCount(Controller* c);
DeviceResult AcquireController(Controller* c);  // only for the window in front
DeviceResult UnacquireController(Controller* c);
DeviceResult PollController(Controller* c);
DeviceResult GetControllerState(Controller* c, std::uint32_t size, JoystickState* out);
void CloseController(Controller* c);
// The pointer's position in the window's client coordinates. (Mouse motion
// and buttons go to detail::AddMouseMotion and detail::SetMouseButtonState.)
bool GetCursorPos(Window* window, std::int32_t* x, std::int32_t* y);

namespace detail {
// Whether the program's window has the input (the mouse device reads only then).
bool MouseInFront();
}  // namespace detail

// ---------------------------------------------------------------- audio output
// Call detail::ServiceStart and detail::ServiceStop (common/audio_engine.h);
// defined here so that linking the sound service brings its output along.
bool AudioInitialize();
void AudioUninitialize();

namespace detail {
// Open the output once the first performance connects, and close it; the
// output renders with detail::MixerRender. Opening may find no device: the
// service then plays into nothing.
void AudioDeviceOpen();
void AudioDeviceClose();
// Keep the output from mixing while the main thread changes the mixer.
void AudioDeviceLock();
void AudioDeviceUnlock();
}  // namespace detail

// ---------------------------------------------------------------- 2D present
namespace detail {
// The primary surface has new content in `written` (its pixels): show it
// through its palette (detail::PresentPalette), in the device's window or over
// the whole display.
void ShowPrimary(DisplayDevice* device, Surface* primary, const Rect& written);
// Exclusive full screen taken (true) or given back (false) for the window.
void SetVideoFullScreen(Window* window, bool fullScreen);
}  // namespace detail

// ---------------------------------------------------------------- 3D device
// The 3D service, or null when there is none. Its devices are
// detail::CommonDevice (common/video3d_device.h), which keeps the state and
// the lost/reset cycle, each over one of the backend's Video3DBackend below.
Direct3D* Direct3DCreate9(std::uint32_t sdkVersion);

namespace detail {

struct DeviceState3D;  // common/video3d_device.h
struct DrawData;       // common/video3d_device.h

// Where a 3D device's pixels go; the common device calls it with its state.
class Video3DBackend {
public:
    virtual ~Video3DBackend() = default;
    // Size of the window's client area, for a back buffer of size 0.
    virtual void ClientSize(Window* window, std::uint32_t* width, std::uint32_t* height) = 0;
    // Makes the back buffer the size in params; false when that fails.
    virtual bool ResizeBackBuffer(const D3DPRESENT_PARAMETERS& params) = 0;
    virtual void Clear(const DeviceState3D& state, std::uint32_t flags, D3DCOLOR color, float z,
                       std::uint32_t stencil) = 0;
    virtual void Draw(const DeviceState3D& state, const DrawData& draw) = 0;
    virtual void Present(const DeviceState3D& state) = 0;
    // A texture is being released: whatever the backend keeps for it goes.
    virtual void ForgetTexture(std::uint64_t /*textureId*/) {}
};

}  // namespace detail
}  // namespace plat
