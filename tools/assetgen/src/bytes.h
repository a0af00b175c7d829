// Little-endian byte packing for the file writers and readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::bytes {

// Appends integers low byte first and reads them back from a given offset, the 32-bit forms being
// built from two 16-bit halves. The getters do not check bounds, so callers must first make sure
// that `at` plus the value's width fits.
inline void U16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void U32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    U16(out, v & 0xFFFFu);
    U16(out, v >> 16);
}
inline void Tag(std::vector<std::uint8_t>& out, const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
}

inline std::uint16_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}
inline std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(GetU16(in, at)) | (static_cast<std::uint32_t>(GetU16(in, at + 2)) << 16);
}
// Reinterprets the same 32 bits as signed: 0xFFFFFFFF reads as -1, which is how a negative BMP
// height survives.
inline std::int32_t GetI32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::int32_t>(GetU32(in, at));
}

}  // namespace assetgen::bytes
