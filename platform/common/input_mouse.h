// The mouse state both backends keep: motion summed since the last read and
// the buttons held or pressed since the last read. Each backend feeds it from where its mouse events come
// from; GetMouseState reads it (only while detail::MouseInFront, backend.h).
#pragma once

namespace plat::detail {

void AddMouseMotion(int dx, int dy, int dz);
// Button 0 and 1 also set the key state of VK_LBUTTON and VK_RBUTTON.
void SetMouseButtonState(int button, bool down);
void ResetMouseState();

}  // namespace plat::detail
