// Checking a picture file's header before it is decoded: its kind, the size
// it claims against the most a texture may cost, and for a JPEG the work its
// scans ask of the decoder. Only the kinds whose header gives their size at a
// place we can find (BMP, PNG, JPEG) are decoded at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::detail {

// The largest side of a texture, and the most pixels one may hold (the
// programs' largest pictures, the skies, are 1024 x 1024).
constexpr std::uint32_t PICTURE_MAX_SIDE = 8192;
constexpr std::uint64_t PICTURE_MAX_PIXELS = std::uint64_t{4096} * 4096;

// Why a picture of that size cannot be made a texture ("is larger than 8192
// pixels a side", "holds more than 4096 x 4096 pixels"); null when it can.
const char* PictureSizeProblem(std::uint64_t width, std::uint64_t height);

enum class PictureKind { Bmp, Png, Jpeg, Other };

// The kind the file's first bytes say it is.
PictureKind PictureKindOf(const std::uint8_t* data, std::size_t size);

// The most work a JPEG's scans may ask of the decoder, in blocks of 8 x 8
// pixels: each scan counts, for each component it holds, the blocks of a
// full-size component (at least JPEG_SCAN_MIN_BLOCKS), since a scan that skips
// every block still costs the decoder a step for each. As much as 32 scans of
// one component of a 4096 x 4096 picture (tools write about ten scans).
constexpr std::uint64_t JPEG_SCAN_BLOCKS = std::uint64_t{32} * 512 * 512;
constexpr std::uint64_t JPEG_SCAN_MIN_BLOCKS = 256;

// The most bytes a progressive JPEG may have. Its scans cost the decoder by
// the byte besides the blocks the scan budget counts (refinement scans about
// 0.055 s a MB: 22 of them in 58 MB cost 3.8 s); the costliest 16 MiB we made
// costs 1.2 s more than a single scan of a 4096 x 4096 picture, and an encoder
// writes at most 3.1 MB for 1024 x 1024 pixels of noise at its best quality
// (noise of 4096 x 4096 at that quality, 17.8 MB and more, is refused). A
// sequential JPEG decodes each block once whatever its bytes hold, so it may
// have as many bytes as any data file: 62 MB of noise cost 0.5 s more than a
// plain picture of its size.
constexpr std::size_t JPEG_MAX_PROGRESSIVE_BYTES = std::size_t{16} << 20;

// Why the picture cannot be decoded within the limits, for a line that names
// the file before it: a kind that is not read ("is not a BMP, PNG or JPEG
// picture"), a PNG or JPEG header that does not give the size, a size beyond
// the limits, a progressive JPEG of more than
// JPEG_MAX_PROGRESSIVE_BYTES, an arithmetic-coded JPEG, or
// a JPEG whose scans ask more than JPEG_SCAN_BLOCKS. Null when it may be
// decoded.
const char* PictureProblem(const std::uint8_t* data, std::size_t size);

// A PNG file's bytes cut to what its decoder needs for the picture, in place:
// the signature, every critical chunk and the first tRNS (the transparency
// the picture is read with), in their order up to the end chunk; any other
// ancillary chunk (text, compressed text, colour profiles, private chunks) is
// dropped. A chunk that runs past the end, and all after the end chunk, stay
// as they are for the decoder to judge.
void KeepPngPictureChunks(std::vector<std::uint8_t>* bytes);

}  // namespace plat::detail
