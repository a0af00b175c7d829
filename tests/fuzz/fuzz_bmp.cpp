// Fuzz entry: the 2D BMP reader and the texture loader's header check (BMP,
// PNG and JPEG headers read, a JPEG's scans walked, any other kind refused)
// over arbitrary bytes. A file the 2D reader takes within the texture limits
// must pass the header check too: both read the same header, signs included.
// A PNG's bytes cut to its picture chunks are no longer, keep its signature
// and header check, and are cut to themselves again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/video3d_picture_header.h"
#include "platform/video2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* problem = plat::detail::PictureProblem(data, size);
    if (plat::detail::PictureKindOf(data, size) == plat::detail::PictureKind::Png) {
        std::vector<std::uint8_t> kept(data, data + size);
        plat::detail::KeepPngPictureChunks(&kept);
        if (kept.size() > size || std::memcmp(kept.data(), data, 8) != 0) __builtin_trap();
        if (problem == nullptr && plat::detail::PictureProblem(kept.data(), kept.size()) != nullptr) __builtin_trap();
        std::vector<std::uint8_t> again = kept;
        plat::detail::KeepPngPictureChunks(&again);
        if (again != kept) __builtin_trap();
    }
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
