// What a texture file may ask of its decoder: a JPEG's scans are counted in
// the blocks they cover and refused past a budget, as is a JPEG past its byte
// cap or coded arithmetically, before anything is decoded; and a PNG is
// decoded from the chunks that make its picture alone, failing with our one
// line and no line of the PNG library's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_device.h"
#include "platform/video3d.h"

namespace {

using PictureBytes = std::vector<std::uint8_t>;

void Append(PictureBytes* to, const PictureBytes& more) { to->insert(to->end(), more.begin(), more.end()); }

void PutBig(PictureBytes* to, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) to->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A JPEG segment: its marker, its length and what it holds.
PictureBytes Segment(std::uint8_t marker, const PictureBytes& holds) {
    PictureBytes s = {0xFF, marker};
    PutBig(&s, static_cast<std::uint32_t>(holds.size() + 2), 2);
    Append(&s, holds);
    return s;
}

// The start of a progressive JPEG of w x h with `components` components of
// one block each to a unit, every quantizer 1, and one Huffman code in each
// table: a DC difference of 0, and `ac`, by default a run of 16384 or more
// blocks that end their band at once. `frame` is the frame header's marker.
PictureBytes ProgressiveStart(std::uint16_t w, std::uint16_t h, int components, std::uint8_t frame = 0xC2,
                              std::uint8_t ac = 0xE0) {
    PictureBytes b = {0xFF, 0xD8};
    PictureBytes quantizers = {0};
    quantizers.insert(quantizers.end(), 64, 1);
    Append(&b, Segment(0xDB, quantizers));
    PictureBytes header = {8};
    PutBig(&header, h, 2);
    PutBig(&header, w, 2);
    header.push_back(static_cast<std::uint8_t>(components));
    for (int c = 1; c <= components; ++c) header.insert(header.end(), {static_cast<std::uint8_t>(c), 0x11, 0});
    Append(&b, Segment(frame, header));
    for (std::uint8_t table : {0x00, 0x10}) {
        PictureBytes huffman = {table, 1};
        huffman.insert(huffman.end(), 15, 0);
        huffman.push_back(table == 0 ? 0x00 : ac);
        Append(&b, Segment(0xC4, huffman));
    }
    return b;
}

// A scan of every component's DC coefficients with no coded data: the
// decoder reads zeros, a difference of 0 for each block.
PictureBytes DcScan(int components) {
    PictureBytes holds = {static_cast<std::uint8_t>(components)};
    for (int c = 1; c <= components; ++c) holds.insert(holds.end(), {static_cast<std::uint8_t>(c), 0x00});
    holds.insert(holds.end(), {0, 0, 0});
    return Segment(0xDA, holds);
}

// A scan of the first component's AC coefficients that ends the band of
// each of its `blocks` at once: runs of 32767 blocks, a one-bit code and 14
// bits each, with a zero byte after each 0xFF as coded data has.
PictureBytes SkippingAcScan(std::size_t blocks) {
    PictureBytes b = Segment(0xDA, {1, 1, 0x00, 1, 63, 0});
    std::vector<bool> bits;
    for (std::size_t run = 0; run < blocks / 32767 + 1; ++run) {
        bits.push_back(false);
        bits.insert(bits.end(), 14, true);
    }
    while (bits.size() % 8 != 0) bits.push_back(true);
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        std::uint8_t byte = 0;
        for (std::size_t j = 0; j < 8; ++j) byte = static_cast<std::uint8_t>(byte << 1 | (bits[i + j] ? 1 : 0));
        b.push_back(byte);
        if (byte == 0xFF) b.push_back(0);
    }
    return b;
}

PictureBytes Repeated(const PictureBytes& part, int times) {
    PictureBytes b;
    for (int i = 0; i < times; ++i) Append(&b, part);
    return b;
}

PictureBytes Ended(PictureBytes b) {
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// `b` with comments after its first segment (its tables), so that it is
// `total` bytes long, 4 or more bytes longer than it was.
PictureBytes PaddedTo(const PictureBytes& b, std::size_t total) {
    PictureBytes comments;
    std::size_t left = total - b.size();
    while (left > 0) {
        std::size_t n = std::min<std::size_t>(left, 0xFFFF + 2);
        if (left - n > 0 && left - n < 4) n -= 4;  // a comment takes 4 bytes at least
        Append(&comments, Segment(0xFE, PictureBytes(n - 4, 'c')));
        left -= n;
    }
    PictureBytes padded = b;
    const std::size_t firstEnd = 4 + (std::size_t{b[4]} << 8 | b[5]);
    padded.insert(padded.begin() + static_cast<std::ptrdiff_t>(firstEnd), comments.begin(), comments.end());
    return padded;
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG chunk, with a wrong checksum when `goodCrc` is false.
PictureBytes Chunk(const char* type, const PictureBytes& data, bool goodCrc = true) {
    const std::size_t n = data.size();
    PictureBytes c(4 + 4 + n + 4);
    auto putBigAt = [&c](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) c[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    putBigAt(0, static_cast<std::uint32_t>(n));
    std::copy(type, type + 4, c.begin() + 4);
    std::copy(data.begin(), data.end(), c.begin() + 8);
    putBigAt(8 + n, Crc32(c.data() + 4, 4 + n) ^ (goodCrc ? 0u : 1u));
    return c;
}

// A zlib stream holding `raw` in one stored block.
PictureBytes Stored(const PictureBytes& raw) {
    PictureBytes z = {0x78, 0x01, 0x01};
    const auto n = static_cast<std::uint16_t>(raw.size());
    z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                       static_cast<std::uint8_t>(~n >> 8)});
    Append(&z, raw);
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    PutBig(&z, b << 16 | a, 4);
    return z;
}

// A 4 x 4 PNG of 8-bit samples, `kind` 2 (RGB, three samples a pixel) or 3
// (palette, one), its chunks `beforePixels` between its header and its
// pixels, of which `row` gives each row; pixels that do not inflate (a block
// of the reserved type) when `inflates` is false.
PictureBytes Png(std::uint8_t kind, const PictureBytes& beforePixels, const PictureBytes& row, bool inflates = true) {
    PictureBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PictureBytes header;
    PutBig(&header, 4, 4);
    PutBig(&header, 4, 4);
    header.insert(header.end(), {8, kind, 0, 0, 0});
    Append(&b, Chunk("IHDR", header));
    Append(&b, beforePixels);
    PictureBytes raw;
    for (int y = 0; y < 4; ++y) {
        raw.push_back(0);  // no filter
        Append(&raw, row);
    }
    Append(&b, Chunk("IDAT", inflates ? Stored(raw) : PictureBytes{0x78, 0x01, 0x07, 0, 0}));
    Append(&b, Chunk("IEND", {}));
    return b;
}

PictureBytes Text(const std::string& keyword, const std::string& text) {
    PictureBytes t(keyword.begin(), keyword.end());
    t.push_back(0);
    t.insert(t.end(), text.begin(), text.end());
    return t;
}

class TextureCost : public HeadlessDeviceTest {
protected:
    void SetUp() override {
        HeadlessDeviceTest::SetUp();
        path_ = (std::filesystem::temp_directory_path() / ("texture_cost_" + std::to_string(::getpid()))).string();
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        HeadlessDeviceTest::TearDown();
    }

    // Loads `bytes` as a texture file, without a colour key. What it said on
    // stderr goes to `said`; null when it was refused.
    plat::Texture* Load(const PictureBytes& bytes, std::string* said) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f == nullptr) return nullptr;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        plat::Texture* texture = nullptr;
        ::testing::internal::CaptureStderr();
        const plat::HResult hr = plat::D3DXCreateTextureFromFileA(device_, path_.c_str(), &texture);
        *said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(hr == plat::S_OK, texture != nullptr);
        return texture;
    }

    std::string path_;
};

// Each scan asks the decoder for a step for every block of each component it
// holds, coded or skipped: a 4096 x 4096 picture of 30,000 scans that skip
// every block cost 51 s. A scan counts as many blocks for each of its
// components as a full-size component has (at least 256), and a picture whose
// scans count more than 32 x 512 x 512 blocks (512 scans of one component at
// 1024 x 1024) is refused with one line before it is decoded. The scans are
// found as the decoder finds them, up to the end of image. Scans that carry
// data cost the decoder by the byte (22 refinement scans in 58 MB cost 3.8 s):
// a progressive JPEG of more than 16 MiB is refused (a sequential one decodes
// each block once, and is not), and an arithmetic-coded one (its frame, or a
// conditioning segment) is not decoded at all.
TEST_F(TextureCost, AJpegIsRefusedPastItsScanBudgetOrItsBytesOrWhenArithmeticCoded) {
    const std::size_t blocks = 128 * 128;  // a 1024 x 1024 component
    const PictureBytes grey = ProgressiveStart(1024, 1024, 1);
    const PictureBytes colour = ProgressiveStart(1024, 1024, 3);
    const PictureBytes skip = SkippingAcScan(blocks);
    auto greyWith = [&](int scans, const PictureBytes& before = {}) {
        PictureBytes b = grey;
        Append(&b, DcScan(1));
        for (int i = 1; i < scans; ++i) Append(&b, before), Append(&b, skip);
        return b;
    };
    // A comment's bytes are passed over by its length, whatever they hold.
    const PictureBytes comment = Segment(0xFE, {'a', 0xFF, 0xDA, 0, 8, 1, 1, 0, 1, 63, 0});
    PictureBytes withComment = greyWith(512);
    withComment.insert(withComment.begin() + static_cast<std::ptrdiff_t>(grey.size()), comment.begin(), comment.end());
    // Nothing after the end of image is read.
    PictureBytes afterTheEnd = Ended(greyWith(512));
    Append(&afterTheEnd, Repeated(skip, 100));
    auto colourWith = [&](int dcScans, int acScans) {
        PictureBytes b = colour;
        Append(&b, Repeated(DcScan(3), dcScans));
        Append(&b, Repeated(skip, acScans));
        return b;
    };
    // A small picture's scans count 256 blocks each.
    auto smallWith = [&](int scans) {
        PictureBytes b = ProgressiveStart(16, 16, 1);
        Append(&b, DcScan(1));
        Append(&b, Repeated(SkippingAcScan(4), scans - 1));
        return b;
    };
    // A picture coded arithmetically: its frame header's marker.
    auto arithmetic = [](std::uint8_t frame) {
        PictureBytes b = ProgressiveStart(16, 16, 1, frame);
        Append(&b, DcScan(1));
        return Ended(b);
    };
    // A Huffman-coded picture with arithmetic conditioning before its second scan.
    PictureBytes conditioned = ProgressiveStart(16, 16, 1);
    Append(&conditioned, DcScan(1));
    Append(&conditioned, Segment(0xCC, {0x10, 0x01}));
    Append(&conditioned, SkippingAcScan(4));
    // A sequential picture of one component: each block a DC difference of 0
    // and the end of its coefficients, a one-bit code each.
    PictureBytes sequential = ProgressiveStart(1024, 1024, 1, 0xC0, 0x00);
    Append(&sequential, Segment(0xDA, {1, 1, 0x00, 0, 63, 0}));
    sequential.insert(sequential.end(), blocks * 2 / 8, 0);
    const std::size_t mib16 = std::size_t{16} << 20;
    const std::string tooMany = "holds more scans than its size allows";
    const std::string arithmeticCoded = "is an arithmetic-coded JPEG, which is not read";
    const std::string tooLarge = "is a progressive JPEG of more than 16 MiB";
    const struct {
        const char* what;
        PictureBytes bytes;
        std::string problem;  // empty: it loads
        std::uint32_t side;
    } cases[] = {
        {"ten scans, as tools write", Ended(greyWith(10)), "", 1024},
        {"512 scans of one component", Ended(greyWith(512)), "", 1024},
        {"513 scans of one component", Ended(greyWith(513)), tooMany, 0},
        {"513 scans, each behind fill bytes and a restart marker", Ended(greyWith(513, {0xFF, 0xFF, 0xFF, 0xD3})),
         tooMany, 0},
        {"512 scans and a comment holding a scan's marker", Ended(withComment), "", 1024},
        {"512 scans, the end of image, then 100 more", afterTheEnd, "", 1024},
        {"170 scans of three components and two of one", Ended(colourWith(170, 2)), "", 1024},
        {"171 scans of three components", Ended(colourWith(171, 0)), tooMany, 0},
        {"a 16 x 16 picture of 32768 scans", Ended(smallWith(32768)), "", 16},
        {"a 16 x 16 picture of 32769 scans", Ended(smallWith(32769)), tooMany, 0},
        {"an arithmetic frame, baseline", arithmetic(0xC9), arithmeticCoded, 0},
        {"an arithmetic frame, progressive", arithmetic(0xCA), arithmeticCoded, 0},
        {"an arithmetic frame, lossless", arithmetic(0xCB), arithmeticCoded, 0},
        {"an arithmetic frame, differential", arithmetic(0xCD), arithmeticCoded, 0},
        {"an arithmetic frame, differential progressive", arithmetic(0xCE), arithmeticCoded, 0},
        {"an arithmetic frame, differential lossless", arithmetic(0xCF), arithmeticCoded, 0},
        {"arithmetic conditioning after a Huffman frame", Ended(conditioned), arithmeticCoded, 0},
        {"ten scans in 16 MiB", PaddedTo(Ended(greyWith(10)), mib16), "", 1024},
        {"ten scans in 16 MiB and a byte", PaddedTo(Ended(greyWith(10)), mib16 + 1), tooLarge, 0},
        {"a sequential picture in 16 MiB and a byte", PaddedTo(Ended(sequential), mib16 + 1), "", 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        plat::Texture* texture = Load(c.bytes, &said);
        if (c.problem.empty()) {
            ASSERT_NE(texture, nullptr) << said;
            EXPECT_EQ(said, "");
            EXPECT_EQ(texture->Width(), c.side);
            EXPECT_EQ(texture->Height(), c.side);
            texture->Release();
            continue;
        }
        EXPECT_EQ(texture, nullptr);
        EXPECT_EQ(said, "picture file " + path_ + " " + c.problem + "\n");
        if (texture != nullptr) texture->Release();
    }
}

// The PNG library reads every text chunk, inflating each compressed one, and
// prints a line of its own for each chunk it cannot take: 1,100 compressed
// text chunks of 8 MiB each cost 21 s and 999 lines. A PNG is decoded from
// its header, palette, first transparency, pixels and end alone, so such a
// picture loads at no cost and in silence, its transparency kept; and one
// that cannot be decoded gets our one line alone, not the library's too.
TEST_F(TextureCost, APngIsDecodedFromItsPictureChunksAloneAndRefusedWithOneLine) {
    const PictureBytes rgb = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0};
    const PictureBytes palette = Chunk("PLTE", {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    const PictureBytes indices = {0, 1, 1, 0};
    PictureBytes texts;
    for (int i = 0; i < 3; ++i) Append(&texts, Chunk("tEXt", Text("Comment", "made by hand " + std::to_string(i))));
    // Compressed text that does not inflate: the library warns of each.
    PictureBytes squeezed = Text("Comment", "");
    squeezed.insert(squeezed.end(), {0, 0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF});
    const PictureBytes brokenTexts = Repeated(Chunk("zTXt", squeezed), 1100);
    const PictureBytes badChecksums = Repeated(Chunk("prVt", {1, 2, 3}, false), 1000);
    // One transparent entry, kept; a second tRNS, as the library does, ignored.
    PictureBytes transparency = palette;
    Append(&transparency, texts);
    Append(&transparency, Chunk("tRNS", {0}));
    Append(&transparency, Chunk("tRNS", {0xFF, 0}));
    PictureBytes cutShort = Png(2, texts, rgb);
    cutShort.resize(cutShort.size() - 20);
    const std::string cannot = "picture file " + path_ + " cannot be loaded: ";
    const struct {
        const char* what;
        PictureBytes bytes;
        bool loads;
        std::uint32_t first, second;  // the first two texels
    } cases[] = {
        {"three text chunks", Png(2, texts, rgb), true, 0xFF102030, 0xFF405060},
        {"1,100 compressed text chunks that do not inflate", Png(2, brokenTexts, rgb), true, 0xFF102030, 0xFF405060},
        {"1,000 private chunks with wrong checksums", Png(2, badChecksums, rgb), true, 0xFF102030, 0xFF405060},
        {"a palette with one transparent entry", Png(3, transparency, indices), true, 0x00112233, 0xFF445566},
        {"pixels that do not inflate", Png(2, texts, rgb, false), false, 0, 0},
        {"a file cut short in its pixels", cutShort, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        plat::Texture* texture = Load(c.bytes, &said);
        if (!c.loads) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_EQ(said.rfind(cannot, 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            if (texture != nullptr) texture->Release();
            continue;
        }
        ASSERT_NE(texture, nullptr) << said;
        EXPECT_EQ(said, "");
        ASSERT_EQ(texture->Width(), 4u);
        EXPECT_EQ(texture->Texels()[0], c.first);
        EXPECT_EQ(texture->Texels()[1], c.second);
        texture->Release();
    }
}

}  // namespace
