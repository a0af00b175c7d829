// Default no-op resets for device areas that a test does not link; the real
// definitions in the audio and video sources replace these at link time.
#include "headless/headless_internal.h"

namespace plat::detail {

__attribute__((weak)) void ResetAudio() {}
__attribute__((weak)) void ResetVideo2D() {}
__attribute__((weak)) void ResetVideo3D() {}

}  // namespace plat::detail
