// Reading back what the OpenGL 3D device presented, for tools that write
// frames as pictures (the snapshot tool) and for rendering tests.
#pragma once

#include <cstdint>
#include <vector>

namespace plat::sdl {

// From now on every Present keeps a copy of the back buffer (or stops doing so).
void CaptureFrames3D(bool on);
// The last presented back buffer as RGBA bytes, top row first; false when no
// frame has been captured since capturing was switched on.
bool LastFrame3D(int* width, int* height, std::vector<std::uint8_t>* rgba);
// Present normally waits for the display; tools and benchmarks that want
// every frame at once can switch that off (on by default).
void SetPresentPacing3D(bool on);
// Number of frames presented by the 3D device so far.
std::uint64_t PresentCount3D();

}  // namespace plat::sdl
