// Clock, sleep and debugger output of the SDL backend.
#include <SDL.h>

#include <cstdio>

#include "backend.h"

namespace plat {

std::uint32_t timeGetTime() { return static_cast<std::uint32_t>(SDL_GetTicks64()); }

void Sleep(std::uint32_t milliseconds) { SDL_Delay(milliseconds); }

std::time_t Time() { return std::time(nullptr); }

void OutputDebugString(const char* text) {
    if (text == nullptr) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace plat
