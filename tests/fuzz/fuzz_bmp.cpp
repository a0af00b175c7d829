// Fuzz entry: the 2D BMP reader and the texture loader's header check (BMP,
// PNG and JPEG headers read, a JPEG's scans walked, any other kind refused)
// over arbitrary bytes. A file the 2D reader takes within the texture limits
// must pass the header check too: both read the same header, signs included.
#include <cstddef>
#include <cstdint>

#include "common/video3d_picture_header.h"
#include "platform/video2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* problem = plat::detail::PictureProblem(data, size);
    plat::Bitmap bmp;
    if (plat::ReadBmp(data, size, &bmp)) {
        // Whatever is accepted must be whole.
        if (bmp.pixels.size() != static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height))
            __builtin_trap();
        if (bmp.colors.size() > 256) __builtin_trap();
        const bool isFile = size >= 2 && data[0] == 'B' && data[1] == 'M';
        const bool withinLimits = plat::detail::PictureSizeProblem(static_cast<std::uint64_t>(bmp.width),
                                                                   static_cast<std::uint64_t>(bmp.height)) == nullptr;
        if (isFile && withinLimits && problem != nullptr) __builtin_trap();
    }
    return 0;
}
