// A frame the window backend's 3D device presented, kept once capturing is
// on (plat::sdl::CaptureFrames3D): written as PNG for a look, and counted for
// pixels near a colour.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl_backend.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The last presented frame.
inline void Grab(Picture* p) { plat::sdl::LastFrame3D(&p->width, &p->height, &p->rgba); }

// Written opaque: the clear colour's alpha is 0, which a viewer would show as a hole.
inline void SavePng(const Picture& p, const char* name) {
    if (p.rgba.empty()) return;
    std::vector<std::uint8_t> opaque = p.rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 0xff;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return;
    IMG_SavePNG(s, name);
    SDL_FreeSurface(s);
}

// Pixels of the rectangle (x0, y0)-(x1, y1) of the picture within a tolerance of an RGB colour.
inline int CountNear(const Picture& p, int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1 && y < p.height; ++y)
        for (int x = x0; x < x1 && x < p.width; ++x) {
            const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            if (std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance)
                ++n;
        }
    return n;
}

// The same over the whole picture.
inline int CountNear(const Picture& p, int r, int g, int b, int tolerance) {
    return CountNear(p, 0, 0, p.width, p.height, r, g, b, tolerance);
}
