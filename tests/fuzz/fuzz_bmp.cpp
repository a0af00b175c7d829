// Fuzz entry: the BMP reader and the sheet palette reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "platform/video2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::Bitmap bmp;
    if (plat::ReadBmp(data, size, &bmp)) {
        // Whatever is accepted must be whole.
        if (bmp.pixels.size() != static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height))
            __builtin_trap();
        if (bmp.colors.size() > 256) __builtin_trap();
    }
    return 0;
}
