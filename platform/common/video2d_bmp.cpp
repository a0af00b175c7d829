// Our own reader of palettised BMP pictures: a whole file ("BM" first) or a
// bitmap resource (the info header first). Every size and offset is checked
// against the bytes given before it is used.
#include <cstring>

#include "common/byte_order.h"
#include "common/data_file.h"
#include "platform/video2d.h"

namespace plat {

namespace {

using detail::LittleEndian;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoSize = 40;
constexpr std::uint32_t kMaxInfoSize = 124;
constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
constexpr std::size_t kMaxFileSize = std::size_t{1} << 28;

}  // namespace

bool ReadBmp(const std::uint8_t* data, std::size_t size, Bitmap* out) {
    if (!data || !out) return false;
    const bool isFile = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const std::size_t infoAt = isFile ? kFileHeaderSize : 0;
    if (size < infoAt + kMinInfoSize) return false;
    const std::uint8_t* info = data + infoAt;
    const std::uint32_t infoSize = LittleEndian(info, 4);
    if (infoSize < kMinInfoSize || infoSize > kMaxInfoSize || infoAt + infoSize > size) return false;
    const auto width = static_cast<std::int32_t>(LittleEndian(info + 4, 4));
    const auto rawHeight = static_cast<std::int32_t>(LittleEndian(info + 8, 4));
    const std::uint32_t planes = LittleEndian(info + 12, 2);
    const std::uint32_t bits = LittleEndian(info + 14, 2);
    const std::uint32_t compression = LittleEndian(info + 16, 4);
    const std::uint32_t colorsUsed = LittleEndian(info + 32, 4);
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8) || compression != 0) return false;
    const std::int64_t height = rawHeight < 0 ? -std::int64_t{rawHeight} : std::int64_t{rawHeight};
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || std::int64_t{width} * height > kMaxPixels)
        return false;

    // The colour table follows the info header; its length is colours-used,
    // or every colour of the bit count when that field is 0.
    const std::uint64_t tableCount = colorsUsed != 0 ? colorsUsed : (std::uint64_t{1} << bits);
    const std::uint64_t tableAt = infoAt + infoSize;
    const std::uint64_t keptCount = tableCount < (1u << bits) ? tableCount : (1u << bits);
    if (tableAt + keptCount * 4 > size) return false;

    std::uint64_t pixelsAt = tableAt + tableCount * 4;
    if (isFile) {
        pixelsAt = LittleEndian(data + 10, 4);  // the file header says where the pixels start
        if (pixelsAt < tableAt) return false;
    }
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    if (pixelsAt > size || stride * static_cast<std::uint64_t>(height) > size - pixelsAt) return false;

    Bitmap bmp;
    bmp.width = width;
    bmp.height = static_cast<std::int32_t>(height);
    bmp.bitCount = bits;
    bmp.colorsUsed = colorsUsed;
    bmp.colors.resize(keptCount);
    for (std::uint64_t i = 0; i < keptCount; ++i) {
        const std::uint8_t* q = data + tableAt + i * 4;  // blue, green, red, reserved
        bmp.colors[i] = PaletteEntry{q[2], q[1], q[0], q[3]};
    }
    bmp.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool bottomUp = rawHeight > 0;
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t fileRow = bottomUp ? height - 1 - y : y;
        const std::uint8_t* row = data + pixelsAt + static_cast<std::uint64_t>(fileRow) * stride;
        std::uint8_t* dst = bmp.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (bits == 8) {
            std::memcpy(dst, row, static_cast<std::size_t>(width));
        } else {
            const int perByte = 8 / bits;
            const int mask = (1 << bits) - 1;
            for (std::int32_t x = 0; x < width; ++x) {
                const int shift = (perByte - 1 - x % perByte) * bits;
                dst[x] = static_cast<std::uint8_t>((row[x / perByte] >> shift) & mask);
            }
        }
    }
    *out = std::move(bmp);
    return true;
}

bool ReadBmpFile(const char* path, Bitmap* out) {
    if (!path || !out) return false;
    std::vector<std::uint8_t> bytes;
    if (detail::ReadDataFile(path, kMaxFileSize, &bytes) != detail::DataRead::Ok || bytes.size() < 2) return false;
    if (bytes[0] != 'B' || bytes[1] != 'M') return false;  // a file always has its file header
    return ReadBmp(bytes.data(), bytes.size(), out);
}

}  // namespace plat
