// A picture file's header read before the decoder sees the file: a lying
// header must cost nothing.
#include "common/picture_header.h"

#include <cstring>

namespace plat::detail {
namespace {

std::uint32_t Little(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
std::int32_t Signed32(const std::uint8_t* p) { return static_cast<std::int32_t>(Little(p, 4)); }
std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Why a BMP file's header cannot be decoded within the limits: sides beyond
// the limit, or (uncompressed) more rows of pixels than the file holds. Null
// when it may be decoded.
const char* BmpProblem(const std::uint8_t* b, std::size_t size) {
    if (size < 30) return nullptr;  // too short to say: the decoder refuses it
    const std::uint32_t info = Little(&b[14], 4);
    const bool core = info == 12;  // the old header of unsigned 16-bit sides
    // Mended: KEPT-AND-MENDED.md [platform-picture-signed-sides]
    // Each side is widened on its own: a conditional over the unsigned 16-bit
    // read and the signed 32-bit one made a top-down height about 4.29 billion.
    const std::int64_t width = core ? std::int64_t{Little(&b[18], 2)} : std::int64_t{Signed32(&b[18])};
    const std::int64_t rawHeight = core ? std::int64_t{Little(&b[20], 2)} : std::int64_t{Signed32(&b[22])};
    const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) return "is larger than 8192 pixels a side";
    const std::uint32_t bits = Little(&b[core ? 24 : 28], 2);
    const std::uint32_t compression = core || size < 34 ? 0 : Little(&b[30], 4);
    if (width <= 0 || (compression != 0 && compression != 3)) return nullptr;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t pixelsAt = Little(&b[10], 4);
    if (pixelsAt + stride * static_cast<std::uint64_t>(height) > size) return "holds fewer pixels than it claims";
    return nullptr;
}

}  // namespace

// Mended: KEPT-AND-MENDED.md [platform-picture-size]
const char* PictureProblem(const std::uint8_t* b, std::size_t size) {
    if (size >= 2 && b[0] == 'B' && b[1] == 'M') return BmpProblem(b, size);
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::memcmp(b, png, sizeof png) == 0 && std::memcmp(&b[12], "IHDR", 4) == 0 &&
        (Big32(&b[16]) > PICTURE_MAX_SIDE || Big32(&b[20]) > PICTURE_MAX_SIDE))
        return "is larger than 8192 pixels a side";
    return nullptr;
}

}  // namespace plat::detail
