// Hooks between the parts of the headless backend. headless::Reset() calls one
// reset function per device area; each area defines its own in its source file.
#pragma once

namespace plat::detail {

void ResetAudio();    // forget buses, segments and voices
void ResetVideo2D();  // forget surfaces, palettes and captured frames
void ResetVideo3D();  // forget devices, textures and recorded calls
void ResetFaults();   // clear every failure switch of the common code's steps

}  // namespace plat::detail
