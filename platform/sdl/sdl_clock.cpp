// Clock, sleep and debugger output of the SDL backend, and the fixed clock
// that tools can ask for (platform/sdl_backend.h).
#include <SDL.h>

#include <cstdio>

#include "backend.h"
#include "platform/sdl_backend.h"

namespace plat {
namespace {

// The fixed clock: while on, timeGetTime answers g_FixedClock, which only
// the program's sleeps move.
bool g_ClockFixed = false;
std::uint32_t g_FixedClock = 0;

}  // namespace

std::uint32_t timeGetTime() { return g_ClockFixed ? g_FixedClock : static_cast<std::uint32_t>(SDL_GetTicks64()); }

void Sleep(std::uint32_t milliseconds) {
    if (g_ClockFixed) {
        g_FixedClock += milliseconds;
        return;
    }
    SDL_Delay(milliseconds);
}

// Under the fixed clock, a fixed calendar date that moves with it.
std::time_t Time() {
    return g_ClockFixed ? static_cast<std::time_t>(1000000000) + g_FixedClock / 1000 : std::time(nullptr);
}

void OutputDebugString(const char* text) {
    if (text == nullptr) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

namespace sdl {

void FixClock(std::uint32_t startMs) {
    g_ClockFixed = true;
    g_FixedClock = startMs;
}

}  // namespace sdl
}  // namespace plat
