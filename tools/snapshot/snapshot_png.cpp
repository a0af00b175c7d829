// Writing one captured frame as OUT/PROGRAM_FRAME.png.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "snapshot_job.h"

bool SaveFramePng(const SnapshotJob& job, int frame, int width, int height, const std::vector<std::uint8_t>& rgba,
                  bool opaque) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    std::vector<std::uint8_t> pixels = rgba;
    if (opaque)
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xff;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    char name[64];
    std::snprintf(name, sizeof name, "_%04d.png", frame);
    const std::filesystem::path path = job.out / (job.program + name);
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) std::printf("%s\n", path.string().c_str());
    return ok;
}
