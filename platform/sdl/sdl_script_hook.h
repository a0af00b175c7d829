// The event pump's side of the scripted-input hook (platform/sdl_backend.h).
#pragma once

namespace plat::sdl::detail {
// Called by the event pump before it reads the event queue.
void RunPumpHook();
// Called by a modal loop once per pass, after it has drawn its picture and
// before it reads the event queue: counts the pass and runs the hook.
void RunModalPassHook();
}  // namespace plat::sdl::detail
