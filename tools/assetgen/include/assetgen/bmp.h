// Windows BMP files: 8-bit with a 256-colour table and 24-bit, uncompressed,
// stored bottom-up with every row padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

struct BmpOptions {
    // Written to both the horizontal and vertical resolution fields.
    std::int32_t pixelsPerMetre = 2834;
};

// Header fields as read back from a file.
struct BmpInfo {
    std::uint32_t fileSize = 0;     // from the file header
    std::uint32_t pixelOffset = 0;  // from the file header
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for a top-down file
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
};

std::vector<std::uint8_t> EncodeBmp8(const Canvas8& canvas, const BmpOptions& options = {});
std::vector<std::uint8_t> EncodeBmp24(const Canvas24& canvas, const BmpOptions& options = {});

// Write the file whole; false (with a reason in *error) when it cannot be
// written. Missing parent folders are created.
bool WriteBmp8(const std::string& path, const Canvas8& canvas, const BmpOptions& options = {},
               std::string* error = nullptr);
bool WriteBmp24(const std::string& path, const Canvas24& canvas, const BmpOptions& options = {},
                std::string* error = nullptr);

// Readers for uncompressed 8-bit and 24-bit files (bottom-up or top-down).
// Every size and offset is checked against the data; anything malformed
// gives nullopt and a reason in *error.
std::optional<Canvas8> DecodeBmp8(const std::vector<std::uint8_t>& bytes, BmpInfo* info = nullptr,
                                  std::string* error = nullptr);
std::optional<Canvas24> DecodeBmp24(const std::vector<std::uint8_t>& bytes, BmpInfo* info = nullptr,
                                    std::string* error = nullptr);
std::optional<Canvas8> ReadBmp8(const std::string& path, BmpInfo* info = nullptr, std::string* error = nullptr);
std::optional<Canvas24> ReadBmp24(const std::string& path, BmpInfo* info = nullptr, std::string* error = nullptr);

}  // namespace assetgen
