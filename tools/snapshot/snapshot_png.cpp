// Writing one captured frame as OUT/PROGRAM_FRAME.png.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "snapshot_job.h"

// Refuses a buffer that is not exactly width * height * 4 bytes, then encodes a copy of it through
// SDL into a file opened relative to job.outFolder. The path is printed only after the encoder
// reports success.
bool SaveFramePng(const SnapshotJob& job, int frame, int width, int height, const std::vector<std::uint8_t>& rgba,
                  bool opaque) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    std::vector<std::uint8_t> pixels = rgba;
    if (opaque)
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xff;
    // The surface borrows the bytes of pixels, so the vector must outlive it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "_%04d.png", frame);
    const std::string name = job.program + suffix;
    // Made by name in the open folder, whatever the length of the folder's path.
    const int fd =
        job.outFolder < 0 ? -1 : openat(job.outFolder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    FILE* file = fd < 0 ? nullptr : fdopen(fd, "wb");
    // Ownership passes from fd to file to rw: a failed step closes what the one before opened, and
    // IMG_SavePNG_RW's last argument closes the rest.
    if (file == nullptr && fd >= 0) close(fd);
    SDL_RWops* rw = file != nullptr ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (rw == nullptr && file != nullptr) std::fclose(file);
    const bool ok = rw != nullptr && IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (ok) std::printf("%s\n", (job.out / name).string().c_str());
    return ok;
}
