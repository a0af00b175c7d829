#include "sdl/sdl_script_hook.h"

namespace plat::sdl {
namespace {
PumpHook g_PumpHook = nullptr;
}  // namespace

void SetPumpHook(PumpHook hook) { g_PumpHook = hook; }

namespace detail {
void RunPumpHook() {
    if (g_PumpHook != nullptr) g_PumpHook();
}
}  // namespace detail

}  // namespace plat::sdl
