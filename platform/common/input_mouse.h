// The mouse state both backends keep: motion summed since the last read and
// the buttons held. Each backend feeds it from where its mouse events come
// from; GetMouseState reads it.
#pragma once

#include "platform/headless_mouse.h"

namespace plat::detail {

void AddMouseMotion(int dx, int dy, int dz);
// Button 0 and 1 also set the key state of VK_LBUTTON and VK_RBUTTON.
void SetMouseButtonState(int button, bool down);
void ResetMouseState();

// ---- provided by each backend
// Whether the program's window has the input (the mouse is read only then).
bool MouseInFront();
// Asked by the mouse device before each checked step: whether it is to fail
// (the window backend answers no, the headless one from its switches).
bool MouseStepFails(headless::MouseStep step);

}  // namespace plat::detail
