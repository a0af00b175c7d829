// The C library generator of the original platform, kept bit for bit so that
// seeded runs come out the same on every host.
#include "platform/core.h"

namespace plat {
namespace {
std::uint32_t g_RandState = 1;
}

void srand(unsigned int seed) { g_RandState = seed; }

int rand() {
    g_RandState = g_RandState * 214013u + 2531011u;
    return static_cast<int>((g_RandState >> 16) & 0x7FFF);
}

}  // namespace plat
