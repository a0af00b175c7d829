// The renderer's pre-transformed vertex: screen pixels, rhw 1, one ARGB colour
// (20 bytes, the position-rhw-diffuse layout).
#pragma once

#include <cstdint>

struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
};
static_assert(sizeof(ScreenVertex) == 20);
