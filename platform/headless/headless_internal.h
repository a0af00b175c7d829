// Hooks between the parts of the headless backend. headless::Reset() calls one
// reset function per device area; each area defines its own in its source file.
#pragma once

namespace plat::detail {

void ResetAudio();    // forget buses, segments, voices and failure settings
void ResetVideo2D();  // forget surfaces, palettes, captured frames and failure settings
void ResetVideo3D();  // forget devices, textures and recorded calls

}  // namespace plat::detail
