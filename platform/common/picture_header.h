// Checking a picture file's header before it is decoded: the size it claims,
// for the kinds whose header gives it at a fixed place (BMP, PNG).
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::detail {

// The largest side of a texture.
constexpr std::uint32_t PICTURE_MAX_SIDE = 8192;

// Why the picture cannot be decoded within the limits, for a line that names
// the file before it ("is larger than 8192 pixels a side"...); null when it
// may be decoded, or when its kind is not one whose header this reads.
const char* PictureProblem(const std::uint8_t* data, std::size_t size);

}  // namespace plat::detail
