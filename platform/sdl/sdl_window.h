// What the SDL backend's window offers to the video code of the same backend:
// its OpenGL 3.3 core context and the finishing of a displayed frame (the menu
// bar and any open menu or dialog drawn over the picture, then the swap).
#pragma once

#include <SDL.h>

#include "platform/core.h"

namespace plat::sdl {

SDL_Window* SdlWindowOf(Window* window);
// Makes the window's GL context current; false when there is none.
bool MakeCurrent(Window* window);
// The drawable rectangle (GL pixels, origin bottom-left as GL has it) that
// shows the client area: the whole drawable less the menu bar when one is attached.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};
Viewport ClientViewport(Window* window);
// Draws the menu bar (and an open menu or dialog) over what the frame drew,
// then swaps buffers. Every present of a 2D or 3D picture ends here.
void FinishFrame(Window* window);
// Video code that can draw its last presented picture again (into the current
// frame, over the whole drawable) registers that here; modal loops then call it
// behind a menu or a box. Without one, FinishFrame keeps a copy of every frame.
using FrameRedraw = void (*)(Window* window);
void SetFrameRedraw(Window* window, FrameRedraw redraw);
// The size of the picture the program draws into the client area (e.g. 640x480);
// mouse positions are mapped back through the scaled, letterboxed picture.
// Until it is set, the client size is taken.
void SetLogicalSize(Window* window, int width, int height);
// The GL-pixel rectangle in which a picture of that size is shown: scaled into
// the client viewport with its aspect kept and centred (black bars around).
Viewport PictureViewport(Window* window, int width, int height);
// Shows the window over the whole desktop, whatever its record's rectangle,
// at once. Going back waits for the next present (SettleScreenMode), so that
// the shell has put back the window's style and rectangle by then and the
// window returns straight to them.
void SetFullScreen(Window* window, bool fullScreen);
// Called by every present before it draws: carries out a pending return from full screen.
void SettleScreenMode(Window* window);
// In full screen the menu bar, when attached, is drawn over the top of the
// picture. A present that writes the picture's rows under the bar covers it
// (true): the bar is not drawn until a present leaves those rows alone or
// the menu is attached again.
void CoverMenuBar(Window* window, bool covered);

}  // namespace plat::sdl
