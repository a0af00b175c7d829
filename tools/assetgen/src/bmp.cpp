// Writing and reading BMP files: 8-bit with a colour table and 24-bit,
// bottom-up with padded rows.
#include "assetgen/bmp.h"

#include <cstdlib>

#include "assetgen/files.h"
#include "bytes.h"

namespace assetgen {

namespace {

// Turns canvases into BMP bytes and back, with ParseHeaders and Stride as the shared base for both
// depths. Encoding writes the headers, then the colour table for 8-bit, then the rows from the
// bottom up with padding. Decoding goes the other way: ParseHeaders validates everything the row
// reading depends on, and only then is a canvas made and filled through ForEachRow. The Write and
// Read functions just join these steps to whole-file access, so format errors and file errors
// arrive through the same error string.
constexpr std::uint32_t FILE_HEADER = 14;
constexpr std::uint32_t INFO_HEADER = 40;
constexpr std::int32_t MAX_SIDE = 32768;

// Bytes per row, rounded up to a multiple of four. At 24 bits a width of 5 needs 15 bytes, and (15
// + 3) & ~3 gives 16. The division by 8 is exact for the 8 and 24 bits used here.
std::uint32_t Stride(int width, int bitsPerPixel) {
    return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) / 8u + 3u) & ~3u;
}

// Must be called on an empty buffer, and the caller must then append exactly paletteBytes of table
// and Stride() bytes per row, because the sizes and the pixel offset are written before that data
// exists. The offset comes to 54 for 24-bit and 1078 for 8-bit.
void Headers(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel, std::uint32_t paletteBytes,
             const BmpOptions& options) {
    std::uint32_t imageSize = Stride(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    std::uint32_t offset = FILE_HEADER + INFO_HEADER + paletteBytes;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    bytes::U32(out, offset + imageSize);
    bytes::U32(out, 0);  // two reserved words
    bytes::U32(out, offset);
    bytes::U32(out, INFO_HEADER);
    bytes::U32(out, static_cast<std::uint32_t>(width));
    // A positive height declares bottom-up rows, which is why both encoders loop from the last row
    // to the first.
    bytes::U32(out, static_cast<std::uint32_t>(height));
    bytes::U16(out, 1);  // planes
    bytes::U16(out, static_cast<std::uint32_t>(bitsPerPixel));
    bytes::U32(out, 0);  // uncompressed
    bytes::U32(out, imageSize);
    bytes::U32(out, static_cast<std::uint32_t>(options.pixelsPerMetre));
    bytes::U32(out, static_cast<std::uint32_t>(options.pixelsPerMetre));
    bytes::U32(out, 0);  // colours used: all of the table
    bytes::U32(out, 0);  // colours important: all
}

// Returns false so that a bool function can fail in one statement; a null error drops the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Checks the headers and fills *info; the pixel rows then lie at
// info->pixelOffset, Stride() bytes each.
bool ParseHeaders(const std::vector<std::uint8_t>& in, int wantBits, BmpInfo* info, std::string* error) {
    // Comes first because the fixed-offset reads below reach byte 49 and the byte getters do no
    // bounds checks.
    if (in.size() < FILE_HEADER + INFO_HEADER) return Fail(error, "file too short for a BMP header");
    if (in[0] != 'B' || in[1] != 'M') return Fail(error, "not a BMP file (no 'BM' signature)");
    info->fileSize = bytes::GetU32(in, 2);
    info->pixelOffset = bytes::GetU32(in, 10);
    std::uint32_t headerSize = bytes::GetU32(in, 14);
    // The subtraction cannot wrap, since the size check above guarantees at least 54 bytes. Longer
    // info headers are accepted, but only their first 40 bytes are interpreted.
    if (headerSize < INFO_HEADER || headerSize > in.size() - FILE_HEADER)
        return Fail(error, "unsupported BMP info header size " + std::to_string(headerSize));
    info->width = bytes::GetI32(in, 18);
    info->height = bytes::GetI32(in, 22);
    std::uint16_t planes = bytes::GetU16(in, 26);
    info->bitsPerPixel = bytes::GetU16(in, 28);
    info->compression = bytes::GetU32(in, 30);
    info->imageSize = bytes::GetU32(in, 34);
    info->xPixelsPerMetre = bytes::GetI32(in, 38);
    info->yPixelsPerMetre = bytes::GetI32(in, 42);
    info->coloursUsed = bytes::GetU32(in, 46);
    if (planes != 1) return Fail(error, "BMP plane count is not 1");
    if (info->bitsPerPixel != wantBits)
        return Fail(error, "BMP has " + std::to_string(info->bitsPerPixel) + " bits per pixel, expected " +
                               std::to_string(wantBits));
    if (info->compression != 0) return Fail(error, "compressed BMP files are not supported");
    // A negative height is allowed and means top-down rows. The range test has to precede
    // std::abs, which is undefined for the lowest int.
    if (info->width <= 0 || info->width > MAX_SIDE || info->height == 0 || info->height > MAX_SIDE ||
        info->height < -MAX_SIDE)
        return Fail(error, "BMP size out of range");
    std::uint32_t rows = static_cast<std::uint32_t>(std::abs(info->height));
    // Summed in 64 bits: a 32768 by 32768 image at 24 bits takes about 3.2 billion bytes, so
    // adding a large offset could wrap a 32-bit value and pass the test.
    std::uint64_t need = static_cast<std::uint64_t>(info->pixelOffset) +
                         static_cast<std::uint64_t>(Stride(info->width, wantBits)) * rows;
    // With this test passed, the decoders can index each pixel row without further checks.
    if (info->pixelOffset < FILE_HEADER + headerSize || need > in.size())
        return Fail(error, "BMP pixel data lies outside the file");
    return true;
}

// Calls put(y, at) once per stored row, with y the canvas row counted from the top and `at` the
// byte position where that row starts. The info must have passed ParseHeaders.
template <class Put>
void ForEachRow(const BmpInfo& info, int bits, Put put) {
    const int rows = std::abs(info.height);
    const std::uint32_t stride = Stride(info.width, bits);
    for (int r = 0; r < rows; ++r) {
        // For three bottom-up rows, stored rows 0, 1, 2 go to canvas rows 2, 1, 0.
        int y = info.height > 0 ? rows - 1 - r : r;  // bottom-up unless the height is negative
        put(y, info.pixelOffset + static_cast<std::size_t>(r) * stride);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp8(const Canvas8& canvas, const BmpOptions& options) {
    std::vector<std::uint8_t> out;
    const int w = canvas.Width(), h = canvas.Height();
    // The table size promised here has to match the loop below, which emits four bytes per colour:
    // blue, green, red and a zero.
    Headers(out, w, h, 8, 256 * 4, options);
    for (const Rgb& c : canvas.Colours()) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // Zero bytes that complete a row: a width of 5 has a stride of 8, hence 3.
    const std::uint32_t pad = Stride(w, 8) - static_cast<std::uint32_t>(w);
    for (int y = h - 1; y >= 0; --y) {
        auto row = canvas.Pixels().begin() + static_cast<std::ptrdiff_t>(y) * w;
        out.insert(out.end(), row, row + w);
        out.insert(out.end(), pad, 0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmp24(const Canvas24& canvas, const BmpOptions& options) {
    std::vector<std::uint8_t> out;
    const int w = canvas.Width(), h = canvas.Height();
    Headers(out, w, h, 24, 0, options);
    const std::uint32_t pad = Stride(w, 24) - static_cast<std::uint32_t>(w) * 3u;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgb c =
                canvas
                    .Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.insert(out.end(), pad, 0);
    }
    return out;
}

bool WriteBmp8(const std::string& path, const Canvas8& canvas, const BmpOptions& options, std::string* error) {
    return WriteFileBytes(path, EncodeBmp8(canvas, options), error);
}

bool WriteBmp24(const std::string& path, const Canvas24& canvas, const BmpOptions& options, std::string* error) {
    return WriteFileBytes(path, EncodeBmp24(canvas, options), error);
}

std::optional<Canvas8> DecodeBmp8(const std::vector<std::uint8_t>& in, BmpInfo* infoOut, std::string* error) {
    BmpInfo info;
    if (!ParseHeaders(in, 8, &info, error)) return std::nullopt;
    // Zero in the header stands for the full table of 256.
    const std::uint32_t colours = info.coloursUsed == 0 ? 256u : info.coloursUsed;
    // The table follows the info header, whose size varies, so it is read again instead of
    // assuming 40.
    const std::size_t tableAt = FILE_HEADER + bytes::GetU32(in, 14);
    // The table must end before the pixels, and ParseHeaders has already placed the pixels inside
    // the file, so the table reads below stay in range too.
    if (colours > 256 || tableAt + colours * 4u > info.pixelOffset) {
        Fail(error, "BMP colour table does not fit before the pixels");
        return std::nullopt;
    }
    Canvas8 canvas(info.width, std::abs(info.height));
    // Entries from `colours` upwards keep what the new canvas started with; pixel indices are
    // copied without being compared to the table size.
    for (std::uint32_t i = 0; i < colours; ++i) {
        std::size_t at = tableAt + i * 4u;
        canvas.Colours()[i] = Rgb{in[at + 2], in[at + 1], in[at]};
    }
    ForEachRow(info, 8, [&](int y, std::size_t at) {
        for (int x = 0; x < info.width; ++x) canvas.Put(x, y, in[at + static_cast<std::size_t>(x)]);
    });
    // Written only on success, so a caller's info is left alone when decoding fails.
    if (infoOut) *infoOut = info;
    return canvas;
}

std::optional<Canvas24> DecodeBmp24(const std::vector<std::uint8_t>& in, BmpInfo* infoOut, std::string* error) {
    BmpInfo info;
    if (!ParseHeaders(in, 24, &info, error)) return std::nullopt;
    Canvas24 canvas(info.width, std::abs(info.height));
    ForEachRow(info, 24, [&](int y, std::size_t at) {
        for (int x = 0; x < info.width; ++x) {
            std::size_t p = at + static_cast<std::size_t>(x) * 3u;
            // Pixels are stored blue first, so the bytes are picked in reverse order.
            canvas.Put(x, y, Rgb{in[p + 2], in[p + 1], in[p]});
        }
    });
    if (infoOut) *infoOut = info;
    return canvas;
}

std::optional<Canvas8> ReadBmp8(const std::string& path, BmpInfo* info, std::string* error) {
    // The reader gets the same error pointer, so its reason reaches the caller unchanged.
    auto data = ReadFileBytes(path, error);
    if (!data) return std::nullopt;
    return DecodeBmp8(*data, info, error);
}

std::optional<Canvas24> ReadBmp24(const std::string& path, BmpInfo* info, std::string* error) {
    auto data = ReadFileBytes(path, error);
    if (!data) return std::nullopt;
    return DecodeBmp24(*data, info, error);
}

}  // namespace assetgen
