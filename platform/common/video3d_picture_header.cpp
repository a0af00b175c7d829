// A picture file's header read before the decoder sees the file: a lying
// header, or a small file that decodes to a huge picture, must cost nothing.
#include "common/video3d_picture_header.h"

#include <algorithm>
#include <cstring>

#include "common/byte_order.h"

namespace plat::detail {
namespace {

std::int32_t Signed32(const std::uint8_t* p) { return static_cast<std::int32_t>(LittleEndian(p, 4)); }

// Why a BMP file's header cannot be decoded within the limits: a size beyond
// them (whatever the coding: a run-length file may hold almost nothing), or
// (uncompressed) more rows of pixels than the file holds. Null when it may be
// decoded.
const char* BmpProblem(const std::uint8_t* b, std::size_t size) {
    if (size < 30) return nullptr;  // too short to say: the decoder refuses it
    const std::uint32_t info = LittleEndian(&b[14], 4);
    const bool core = info == 12;  // the old header of unsigned 16-bit sides
    // Mended: KEPT-AND-MENDED.md [platform-picture-signed-sides]
    // Each side is widened on its own: a conditional over the unsigned 16-bit
    // read and the signed 32-bit one made a top-down height about 4.29 billion.
    const std::int64_t width = core ? std::int64_t{LittleEndian(&b[18], 2)} : std::int64_t{Signed32(&b[18])};
    const std::int64_t rawHeight = core ? std::int64_t{LittleEndian(&b[20], 2)} : std::int64_t{Signed32(&b[22])};
    const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    // A width of 0 or less is the decoder's to refuse; the height may still be too large.
    const std::uint64_t shownWidth = width > 0 ? static_cast<std::uint64_t>(width) : 0;
    if (const char* problem = PictureSizeProblem(shownWidth, static_cast<std::uint64_t>(height))) return problem;
    const std::uint32_t bits = LittleEndian(&b[core ? 24 : 28], 2);
    const std::uint32_t compression = core || size < 34 ? 0 : LittleEndian(&b[30], 4);
    if (width <= 0 || (compression != 0 && compression != 3)) return nullptr;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t pixelsAt = LittleEndian(&b[10], 4);
    if (pixelsAt + stride * static_cast<std::uint64_t>(height) > size) return "holds fewer pixels than it claims";
    return nullptr;
}

// A JPEG's size is in its frame header, the first start-of-frame segment
// (markers C0 to CF but for C4, C8 and CC), which comes before the scan. The
// segments before it are walked as the decoder walks them: fill bytes (0xFF)
// may come before a marker, and the standalone markers (TEM, RST0 to RST7,
// SOI) have no length. False when no frame header comes before the scan, or
// when bytes that are no marker stand where one belongs (the decoder passes
// over them to the next marker, where a walk by lengths would not look).
// Mended: KEPT-AND-MENDED.md [platform-jpeg-markers]
bool JpegSize(const std::uint8_t* b, std::size_t size, std::uint32_t* width, std::uint32_t* height) {
    std::size_t at = 2;  // past the start of image
    while (at + 2 <= size) {
        if (b[at] != 0xFF) return false;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // standalone
            at += 2;
            continue;
        }
        if (marker == 0x00 || marker == 0xD9 || marker == 0xDA) return false;  // no marker, the end, the scan
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size) return false;
            *height = BigEndian(&b[at + 5], 2);
            *width = BigEndian(&b[at + 7], 2);
            return true;
        }
        if (at + 4 > size) return false;
        const std::uint32_t length = BigEndian(&b[at + 2], 2);
        if (length < 2) return false;  // a broken segment
        at += 2 + length;
    }
    return false;
}

// Calls `visit(marker, at)` for each marker of a JPEG that has a segment, with
// `at` at the segment's length, found as the decoder finds them up to the end
// of image: between segments and inside a scan's coded data it passes over
// anything to the next marker (0xFF, any fill bytes, then a byte that is
// neither 0 nor 0xFF), and the standalone markers (TEM, RST0 to RST7, SOI)
// have no length. Stops when `visit` returns false.
template <typename Visit>
void WalkJpegSegments(const std::uint8_t* b, std::size_t size, Visit visit) {
    std::size_t at = 2;  // past the start of image
    while (at < size) {
        const void* next = std::memchr(&b[at], 0xFF, size - at);
        if (next == nullptr) return;
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - b) + 1;
        while (at < size && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return;
        const std::uint8_t marker = b[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // data, standalone
        if (marker == 0xD9 || at + 2 > size) return;  // the end of image, or of the file
        if (!visit(marker, at)) return;
        at += BigEndian(&b[at], 2);  // past the segment: a scan's header, then its data to the next marker
    }
}

// What a JPEG asks of its decoder, from one walk of its markers.
struct JpegWork {
    bool arithmetic = false;   // a frame of arithmetic coding, or conditioning for it
    bool progressive = false;  // its frame (the first) is progressive
    std::uint64_t blocks = 0;  // what its scans ask, as JPEG_SCAN_BLOCKS counts
};

// The work a JPEG asks: each scan counts as many blocks for each component it
// holds as a full-size component has (at least JPEG_SCAN_MIN_BLOCKS). The
// walk stops at the first scan past JPEG_SCAN_BLOCKS or at arithmetic coding
// (markers C9 to CB, CD to CF, or conditioning, CC), so it costs little
// whatever the file holds.
// Mended: KEPT-AND-MENDED.md [platform-jpeg-scans]
// Mended: KEPT-AND-MENDED.md [platform-jpeg-arithmetic]
// The texture loader was written against a JPEG library that decoded Huffman
// coding alone, and no picture of ours is coded otherwise; the decoder here
// reads arithmetic coding at several times the cost (22 scans in 16 MB cost
// 3 s, a 2048 x 2048 picture of noise 1.7 s where its Huffman coding costs
// 0.5 s), so such a file is not decoded.
JpegWork JpegWorkOf(const std::uint8_t* b, std::size_t size, std::uint32_t width, std::uint32_t height) {
    const std::uint64_t full = (std::uint64_t{width} + 7) / 8 * ((std::uint64_t{height} + 7) / 8);
    const std::uint64_t perComponent = std::max(full, JPEG_SCAN_MIN_BLOCKS);
    JpegWork work;
    bool framed = false;
    WalkJpegSegments(b, size, [&](std::uint8_t marker, std::size_t at) {
        if (marker >= 0xC9 && marker <= 0xCF) work.arithmetic = true;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !framed) work.progressive = marker == 0xC2 || marker == 0xC6;
        framed = framed || frame;
        if (marker == 0xDA) {
            const std::uint64_t components = at + 2 < size ? std::max<std::uint64_t>(b[at + 2], 1) : 1;
            work.blocks += components * perComponent;
        }
        return !work.arithmetic && work.blocks <= JPEG_SCAN_BLOCKS;
    });
    return work;
}

}  // namespace

const char* PictureSizeProblem(std::uint64_t width, std::uint64_t height) {
    if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) return "is larger than 8192 pixels a side";
    // Mended: KEPT-AND-MENDED.md [platform-picture-pixels]
    if (width * height > PICTURE_MAX_PIXELS) return "holds more than 4096 x 4096 pixels";
    return nullptr;
}

PictureKind PictureKindOf(const std::uint8_t* b, std::size_t size) {
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 2 && b[0] == 'B' && b[1] == 'M') return PictureKind::Bmp;
    if (size >= sizeof png && std::memcmp(b, png, sizeof png) == 0) return PictureKind::Png;
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xD8) return PictureKind::Jpeg;
    return PictureKind::Other;
}

// Mended: KEPT-AND-MENDED.md [platform-picture-size]
const char* PictureProblem(const std::uint8_t* b, std::size_t size) {
    constexpr const char* kNoSize = "does not give its size in its header";
    std::uint32_t width = 0, height = 0;
    switch (PictureKindOf(b, size)) {
        case PictureKind::Bmp: return BmpProblem(b, size);
        case PictureKind::Png:
            // The header chunk comes first, as the decoder requires.
            if (size < 24 || std::memcmp(&b[12], "IHDR", 4) != 0) return kNoSize;
            return PictureSizeProblem(BigEndian(&b[16], 4), BigEndian(&b[20], 4));
        case PictureKind::Jpeg: {
            if (!JpegSize(b, size, &width, &height)) return kNoSize;
            if (const char* problem = PictureSizeProblem(width, height)) return problem;
            const JpegWork work = JpegWorkOf(b, size, width, height);
            if (work.arithmetic) return "is an arithmetic-coded JPEG, which is not read";
            // Mended: KEPT-AND-MENDED.md [platform-jpeg-bytes]
            if (size > JPEG_MAX_PROGRESSIVE_BYTES && work.progressive)
                return "is a progressive JPEG of more than 16 MiB";
            return work.blocks <= JPEG_SCAN_BLOCKS ? nullptr : "holds more scans than its size allows";
        }
        case PictureKind::Other: break;
    }
    // Mended: KEPT-AND-MENDED.md [platform-picture-kinds]
    // Any other kind may say its size nowhere before its pixels (an SVG), or
    // be decoded whole before its size could be checked (a 35-byte GIF cost
    // 959 MB): it is not decoded at all.
    return "is not a BMP, PNG or JPEG picture";
}

// The decoder reads every text chunk, inflating each compressed one up to
// 8 MB, and warns on stderr of each ancillary chunk it cannot take (1,100
// compressed text chunks cost 20 s and 999 lines): it is handed only what
// the picture is made of.
// Mended: KEPT-AND-MENDED.md [platform-png-chunks]
void KeepPngPictureChunks(std::vector<std::uint8_t>* bytes) {
    std::uint8_t* b = bytes->data();
    const std::size_t size = bytes->size();
    if (size < 8) return;
    std::size_t at = 8, kept = 8;  // past the signature
    bool transparency = false;
    while (at + 12 <= size) {
        const std::size_t length = BigEndian(&b[at], 4);
        if (length > size - at - 12) break;  // cut short
        const std::uint8_t* type = &b[at + 4];
        // A type of four letters whose first is lower case is ancillary; any
        // other is the decoder's to take or refuse.
        const bool letters = std::all_of(
            type, type + 4, [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
        const bool trns = std::memcmp(type, "tRNS", 4) == 0;
        const bool end = std::memcmp(type, "IEND", 4) == 0;
        const bool keep = !letters || (type[0] & 0x20) == 0 || (trns && !transparency);
        transparency = transparency || trns;
        if (keep) {
            std::memmove(&b[kept], &b[at], 12 + length);
            kept += 12 + length;
        }
        at += 12 + length;
        if (end) break;
    }
    std::memmove(&b[kept], &b[at], size - at);
    bytes->resize(kept + (size - at));
}

}  // namespace plat::detail
