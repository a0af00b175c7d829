// The event pump's side of the scripted-input hook (platform/sdl_backend.h).
#pragma once

namespace plat::sdl::detail {
// Called by the event pump before it reads the event queue.
void RunPumpHook();
}  // namespace plat::sdl::detail
