// Shared by the sources of the SDL backend's window side.
#pragma once

#include <SDL.h>

#include "common/core_internal.h"
#include "sdl/picture_fit.h"

namespace plat {

// The pointer as last put on a client pixel by the program's side: the window
// pixel it went to, the client pixel and where the picture was shown then.
struct PlacedPointer {
    bool set = false;
    int wx = 0, wy = 0;
    std::int32_t cx = 0, cy = 0;
    sdl::detail::ShownPicture picture;
};

struct WindowNative {
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    unsigned int lastFrame = 0;  // GL texture holding the last presented picture
    int lastFrameWidth = 0, lastFrameHeight = 0;
    std::uint32_t sdlId = 0;
    bool fullScreen = false;       // the SDL window covers the desktop now
    bool leaveFullScreen = false;  // back to the window at the next present
    bool menuCovered = false;      // full screen: the last picture covers the menu bar's rows
    Rect placed;                   // the windowed rectangle the SDL window has, as placed or reported
    PlacedPointer placedPointer;
};

namespace sdl::detail {

bool EnsureVideo();  // initialises SDL's video once; false when there is no display
// From now on a lost display connection ends the program at once, with a
// failure status and one line on stderr.
void EndWhenDisplayLost();
// Whether a window manager carries out full-screen requests on this desktop.
bool DesktopHasWindowManager(SDL_Window* sdlWindow);
// Where the pointer is, in the SDL window's pixels, whatever moved it. Over
// one of the program's windows it is where the pointer events read so far put
// it, so a button press is seen with the position it was pressed at;
// elsewhere the display server is asked.
void PointerInWindow(SDL_Window* sdlWindow, int* x, int* y);
// Where the pointer is on the desktop, as the display server has it now.
struct DesktopPoint {
    int x = 0, y = 0;
};
DesktopPoint PointerOnDesktop(SDL_Window* sdlWindow);
// After the window has switched to or from full screen with the pointer
// `before` where it was: SDL puts the pointer back on the window pixel it was
// over (so it moves on the screen as far as the window moved), and the motion
// read up to the switch is in the old layout. The pointer goes back where the
// player left it, and the motion read so far is dropped: the pointer's next
// motion, in the new layout, is the one that counts.
void KeepPointerThroughSwitch(SDL_Window* sdlWindow, const DesktopPoint& before);
// An SDL window (OpenGL, high-DPI aware, plus the given flags) and its GL 3.3
// core context into native; false when there is no window (a window whose
// context failed is kept, without GL).
bool OpenGlWindow(const char* title, int x, int y, int width, int height, std::uint32_t flags, WindowNative* native);
Window* WindowFromId(std::uint32_t id);
bool HasInputFocus(const Window* window);
// Whether the window shows full screen now.
bool ShowsFullScreen(const Window* window);
// Whether its menu bar is to be drawn: a menu is attached, and no
// full-screen picture covers it (CoverMenuBar).
bool MenuBarShows(const Window* window);
// The window-pixel rectangle of the client area inside the SDL window.
SDL_Rect ClientAreaInWindow(const Window* window);
// The menu bar's bottom edge (window pixels). In a window the bar stands
// above the client area; full screen it lies over the picture and covers its
// top METRIC_CYMENU rows at the scale the picture is shown, down to the
// window pixel where the next row begins (and the black bar above a
// letterboxed picture).
int MenuBarBottom(const Window* window);
// Maps a window-pixel position into the program's client coordinates: the
// client pixel shown there (outside the client area or the picture, beyond it).
void WindowToClient(const Window* window, int wx, int wy, std::int32_t* cx, std::int32_t* cy);
// The window pixel that shows the centre of a client pixel.
void ClientToWindow(const Window* window, std::int32_t cx, std::int32_t cy, int* wx, int* wy);
// Moves the pointer onto a client pixel; while it stays there, it reads as
// that pixel again, even where the picture is scaled down.
void PlacePointer(Window* window, std::int32_t cx, std::int32_t cy);
// The popup of the menu bar at window x (within the bar), or -1.
int MenuTitleAt(const Window* window, int wx, int wy);

// Reads pending SDL events and turns them into messages.
void PumpEvents();
// Handles one event for the window side; true when it was used.
void TranslateEvent(const SDL_Event& event);
void UpdateKeyFromEvent(const SDL_Event& event, bool post);

// A quit request (SDL's quit event, a program window closed): the close is
// posted as during play, and from then on boxes and dialogs end at once.
void RequestQuit(Window* target);
bool QuitRequested();

// ---- modal loops
enum class LoopEvent { None, Quit };
// Hands one event of a modal loop on: window-system events still reach the
// program (as in any modal loop) and Quit tells that the loop should end;
// keys pressed meanwhile are the loop's (up for the program until released).
LoopEvent HandleLoopEvent(const SDL_Event& event);

// ---- Dear ImGui overlay
bool EnsureUi(Window* window);
void ShutdownUiFor(Window* window);
void RunMenuLoop(Window* window, int popup);
void KeepLastFrame(Window* window);

// ---- input side
void DropControllerAcquisition();  // focus lost

}  // namespace sdl::detail
}  // namespace plat
