// Checking a picture file's header before it is decoded: the size it claims,
// for the kinds whose header gives it at a place we can find (BMP, PNG,
// JPEG), against the most a texture may cost.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::detail {

// The largest side of a texture, and the most pixels one may hold (the
// programs' largest pictures, the skies, are 1024 x 1024).
constexpr std::uint32_t PICTURE_MAX_SIDE = 8192;
constexpr std::uint64_t PICTURE_MAX_PIXELS = std::uint64_t{4096} * 4096;

// Why a picture of that size cannot be made a texture ("is larger than 8192
// pixels a side", "holds more than 4096 x 4096 pixels"); null when it can.
const char* PictureSizeProblem(std::uint64_t width, std::uint64_t height);

// Why the picture cannot be decoded within the limits, for a line that names
// the file before it; null when it may be decoded, or when its kind is not
// one whose header this reads.
const char* PictureProblem(const std::uint8_t* data, std::size_t size);

}  // namespace plat::detail
