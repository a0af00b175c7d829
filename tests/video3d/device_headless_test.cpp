// The 3D service on the recording backend: which versions it accepts and how
// texture files are read (the colour key compares the whole colour).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "headless_device.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/video3d.h"
#include "platform/video3d_font.h"

namespace {

TEST(Direct3DService, AcceptsTheCurrentVersionAndTheOneBefore) {
    plat::headless::Reset();
    const struct {
        std::uint32_t version;
        bool accepted;
    } cases[] = {{32, true}, {31, true}, {30, false}, {33, false}, {0, false}};
    for (const auto& c : cases) {
        plat::Direct3D* d3d = plat::Direct3DCreate9(c.version);
        EXPECT_EQ(d3d != nullptr, c.accepted) << c.version;
        if (d3d != nullptr) d3d->Release();
    }
}

// A 24-bit BMP of the given rows (0xRRGGBB, top row first), stored bottom-up
// as usual or, with a negative height in its header, top-down.
void WriteBmp24(const std::string& path, int width, const std::vector<std::vector<std::uint32_t>>& rows,
                bool topDown = false) {
    const int height = static_cast<int>(rows.size());
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(stride) * height, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(topDown ? -height : height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = file.data() + 54 + static_cast<std::size_t>(stride) * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rows[y][x];
            row[3 * x] = static_cast<std::uint8_t>(c);
            row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

class TextureFile : public HeadlessDeviceTest {
protected:
    void SetUp() override {
        HeadlessDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        path_ =
            (std::filesystem::temp_directory_path() / ("video3d_key_" + std::to_string(::getpid()) + ".bmp")).string();
        // Pure green, almost green, and their neighbours in the other channels.
        WriteBmp24(path_, 3, {{0x00FF00, 0x00FE00, 0x01FF00}, {0x000000, 0xFFFFFF, 0x00FF01}});
    }
    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
        HeadlessDeviceTest::TearDown();
    }
    std::string path_;
};

TEST_F(TextureFile, OnlyOpaquePureGreenBecomesTransparent) {
    plat::Texture* texture = nullptr;
    ASSERT_EQ(plat::D3DXCreateTextureFromFileExA(device_, path_.c_str(), plat::D3DX_DEFAULT, plat::D3DX_DEFAULT,
                                                 plat::D3DX_DEFAULT, 0, plat::D3DFMT_UNKNOWN, plat::D3DPOOL_DEFAULT,
                                                 plat::D3DX_DEFAULT, plat::D3DX_DEFAULT, 0xFF00FF00, nullptr, nullptr,
                                                 &texture),
              plat::S_OK);
    ASSERT_EQ(texture->Width(), 3u);
    ASSERT_EQ(texture->Height(), 2u);
    const std::uint32_t expected[] = {0x00000000, 0xFF00FE00, 0xFF01FF00, 0xFF000000, 0xFFFFFFFF, 0xFF00FF01};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(texture->Texels()[i], expected[i]) << i;
    texture->Release();
}

TEST_F(TextureFile, WithoutAKeyEveryTexelStaysOpaque) {
    plat::Texture* texture = nullptr;
    ASSERT_EQ(plat::D3DXCreateTextureFromFileA(device_, path_.c_str(), &texture), plat::S_OK);
    EXPECT_EQ(texture->Texels()[0], 0xFF00FF00u);
    texture->Release();
    EXPECT_EQ(plat::D3DXCreateTextureFromFileA(device_, "no/such/file.bmp", &texture), plat::D3DERR_NOTAVAILABLE);
    EXPECT_EQ(texture, nullptr);
}

// A picture the decoder reads within the limits is handed to it whatever the
// signs in its header: a top-down BMP (negative height) loads with its top row
// first, as its bottom-up twin does, and a negative width is the decoder's to
// refuse, not a picture "larger than" the limit.
TEST_F(TextureFile, SignedSidesReachTheDecoder) {
    std::vector<std::vector<std::uint32_t>> big(256, std::vector<std::uint32_t>(256, 0x102030));
    big[0][0] = 0xFF0000;
    big[255][255] = 0x0000FF;
    auto negativeWidth = [&] {
        WriteBmp24(path_, 3, {{0, 0, 0}});
        std::FILE* f = std::fopen(path_.c_str(), "r+b");
        const std::uint8_t minusThree[4] = {0xFD, 0xFF, 0xFF, 0xFF};
        std::fseek(f, 18, SEEK_SET);
        std::fwrite(minusThree, 1, 4, f);
        std::fclose(f);
    };
    const struct {
        const char* what;
        std::function<void()> write;
        std::uint32_t width, height;  // 0: refused by the decoder
        std::uint32_t first, last;    // the top-left and bottom-right texels
    } cases[] = {
        {"3 x -2",
         [&] {
             WriteBmp24(path_, 3, {{0x00FF00, 0x00FE00, 0x01FF00}, {0, 0xFFFFFF, 0x00FF01}}, true);
         },
         3, 2, 0x00000000, 0xFF00FF01},
        {"256 x -256", [&] { WriteBmp24(path_, 256, big, true); }, 256, 256, 0xFFFF0000, 0xFF0000FF},
        {"-3 x 1", negativeWidth, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        plat::Texture* texture = nullptr;
        ::testing::internal::CaptureStderr();
        const plat::HResult hr = plat::D3DXCreateTextureFromFileExA(
            device_, path_.c_str(), plat::D3DX_DEFAULT, plat::D3DX_DEFAULT, plat::D3DX_DEFAULT, 0, plat::D3DFMT_UNKNOWN,
            plat::D3DPOOL_DEFAULT, plat::D3DX_DEFAULT, plat::D3DX_DEFAULT, 0xFF00FF00, nullptr, nullptr, &texture);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.width == 0) {
            EXPECT_EQ(hr, plat::D3DERR_NOTAVAILABLE);
            EXPECT_EQ(said.rfind("picture file " + path_ + " cannot be loaded: ", 0), 0u) << said;
            continue;
        }
        ASSERT_EQ(hr, plat::S_OK) << said;
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
        EXPECT_EQ(texture->Texels()[0], c.first);
        EXPECT_EQ(texture->Texels()[std::size_t{c.width} * c.height - 1], c.last);
        texture->Release();
    }
}

// A picture whose header claims more than a texture may hold (8192 a side,
// 4096 x 4096 pixels), or more pixels than its file has, is refused from its
// header, before anything is decoded (a 16384 x 16384 header alone would
// otherwise cost the decoder 800 MB).
TEST_F(TextureFile, AHeaderClaimingTooMuchIsRefusedBeforeDecoding) {
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::uint8_t> good(4096);
    good.resize(std::fread(good.data(), 1, good.size(), f));
    std::fclose(f);
    auto withSize = [&](std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i) {
            b[18 + i] = static_cast<std::uint8_t>(w >> (8 * i));
            b[22 + i] = static_cast<std::uint8_t>(h >> (8 * i));
        }
        return b;
    };
    auto png = [](std::uint8_t sideHigh) {
        return std::vector<std::uint8_t>{0x89,     'P', 'N', 'G', '\r', '\n', 0x1A, '\n',     0, 0, 0,
                                         13,       'I', 'H', 'D', 'R',  0,    0,    sideHigh, 0, 0, 0,
                                         sideHigh, 0,   8,   6,   0,    0,    0,    0,        0, 0};
    };
    // A run-length BMP says its size in its header and may hold almost nothing.
    auto rle = [&](std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b = withSize(w, h);
        b[28] = 8;  // bits
        b[30] = 1;  // 8-bit run-length coding
        b.resize(1078 + 4);
        b[10] = 0x36;  // the pixels follow a full palette
        b[11] = 0x04;
        b[1078 + 1] = 1;  // the end of the picture
        return b;
    };
    // A JPEG's frame header: start of image, then a baseline frame of h x w.
    auto jpeg = [](std::uint16_t w, std::uint16_t h) {
        return std::vector<std::uint8_t>{0xFF,
                                         0xD8,
                                         0xFF,
                                         0xE0,
                                         0,
                                         4,
                                         0,
                                         0,
                                         0xFF,
                                         0xC0,
                                         0,
                                         11,
                                         8,
                                         static_cast<std::uint8_t>(h >> 8),
                                         static_cast<std::uint8_t>(h),
                                         static_cast<std::uint8_t>(w >> 8),
                                         static_cast<std::uint8_t>(w),
                                         1,
                                         1,
                                         0x11,
                                         0,
                                         0xFF,
                                         0xD9};
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"16384 a side", withSize(16384, 16384), "is larger than 8192 pixels a side"},
        {"16384 high, top-down", withSize(3, static_cast<std::uint32_t>(-16384)), "is larger than 8192 pixels a side"},
        {"more rows than the file holds", withSize(3, 8192), "holds fewer pixels than it claims"},
        {"a PNG of 16384 a side", png(0x40), "is larger than 8192 pixels a side"},
        // Within the side limit, but more than 4096 x 4096 pixels once decoded
        // (a 1 KB run-length BMP of 8192 a side cost 645 MB).
        {"a run-length BMP of 8192 a side", rle(8192, 8192), "holds more than 4096 x 4096 pixels"},
        {"a run-length BMP of 4097 x 4096", rle(4097, 4096), "holds more than 4096 x 4096 pixels"},
        {"a PNG of 8192 a side", png(0x20), "holds more than 4096 x 4096 pixels"},
        {"a JPEG of 8192 a side", jpeg(8192, 8192), "holds more than 4096 x 4096 pixels"},
        {"a JPEG of 16384 a side", jpeg(16384, 16384), "is larger than 8192 pixels a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f = std::fopen(path_.c_str(), "wb");
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        plat::Texture* texture = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(plat::D3DXCreateTextureFromFileA(device_, path_.c_str(), &texture), plat::D3DERR_NOTAVAILABLE);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "picture file " + path_ + " " + c.problem + "\n");
        EXPECT_EQ(texture, nullptr);
    }
}

// Pictures of other kinds, and JPEG and PNG headers that do not give the size
// where it is looked for, are refused with one line before anything is
// decoded: a 35-byte GIF of 30000 x 30000 cost 959 MB, an SVG of 20000 x
// 20000 kept the program rasterising, and a restart marker right after a
// JPEG's start hid its frame header of 20000 x 20000 (1.2 GB).
TEST_F(TextureFile, OnlyBmpPngAndJpegAreDecodedAndOnlyFromASizeInTheHeader) {
    using Bytes = std::vector<std::uint8_t>;
    auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    auto le16 = [](Bytes* b, std::uint32_t v) {
        b->push_back(static_cast<std::uint8_t>(v));
        b->push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // A GIF of two colours, one image of w x h, its pixels a few bytes of code.
    auto gif = [&](std::uint32_t w, std::uint32_t h) {
        Bytes b = text("GIF89a");
        le16(&b, w), le16(&b, h);
        b.insert(b.end(), {0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x2C, 0, 0, 0, 0});
        le16(&b, w), le16(&b, h);
        b.insert(b.end(), {0, 2, 2, 0x44, 1, 0, 0x3B});
        return b;
    };
    // An uncompressed grey TIFF of w x h with 16 bytes of pixels.
    auto tiff = [&](std::uint32_t w, std::uint32_t h) {
        Bytes b = text("II*");
        b.insert(b.end(), {0, 8, 0, 0, 0, 9, 0});
        const std::uint32_t entries[][3] = {{256, 4, w},   {257, 4, h}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                                            {273, 4, 122}, {277, 3, 1}, {278, 4, h}, {279, 4, 16}};
        for (const auto& e : entries) {
            le16(&b, e[0]), le16(&b, e[1]), le16(&b, 1), le16(&b, 0);
            le16(&b, e[2]), le16(&b, e[2] >> 16);
        }
        b.insert(b.end(), 4 + 16, 0x80);
        return b;
    };
    auto svg = [&](int side) {
        const std::string s = std::to_string(side);
        return text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
                    "\"><rect width=\"" + s + "\" height=\"" + s + "\" fill=\"#4080c0\"/></svg>");
    };
    Bytes ppm = text("P6\n20000 20000\n255\n");
    ppm.resize(83, 0x80);
    Bytes qoi = text("qoif");
    qoi.insert(qoi.end(), {0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1});  // 16000 a side
    // A whole grey JPEG of w x h, every block flat; `afterStart` comes right
    // after its start of image.
    auto jpeg = [](std::uint16_t w, std::uint16_t h, const Bytes& afterStart) {
        Bytes b(2 + afterStart.size());
        b[0] = 0xFF;
        b[1] = 0xD8;
        std::copy(afterStart.begin(), afterStart.end(), b.begin() + 2);
        b.insert(b.end(), {0xFF, 0xDB, 0, 67, 0});
        b.insert(b.end(), 64, 1);
        b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8, static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h),
                           static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w), 1, 1, 0x11, 0});
        for (std::uint8_t table : {0x00, 0x10}) {  // one code of one bit: a difference of 0, the end of a block
            b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
            b.insert(b.end(), 16, 0);
        }
        b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});
        const std::size_t blocks = static_cast<std::size_t>((w + 7) / 8) * ((h + 7) / 8);
        b.insert(b.end(), std::min<std::size_t>(blocks / 4 + 1, 16), 0);  // two bits a block; a huge one is cut short
        b.insert(b.end(), {0xFF, 0xD9});
        return b;
    };
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,
                       0,    0,   'I', 'E', 'N',  'D',  0xAE, 0x42, 0x60, 0x82};
    const std::string notRead = "is not a BMP, PNG or JPEG picture";
    const std::string noSize = "does not give its size in its header";
    const std::string tooLarge = "is larger than 8192 pixels a side";
    const struct {
        const char* what;
        Bytes bytes;
        std::string problem;  // empty: it loads
        std::uint32_t width, height;
    } cases[] = {
        {"a GIF of 2 x 2", gif(2, 2), notRead, 0, 0},
        {"a GIF of 30000 x 30000", gif(30000, 30000), notRead, 0, 0},
        {"an 83-byte PPM of 20000 x 20000", ppm, notRead, 0, 0},
        {"an SVG of 4 x 4", svg(4), notRead, 0, 0},
        {"an SVG of 20000 x 20000", svg(20000), notRead, 0, 0},
        {"a TIFF of 20000 x 20000", tiff(20000, 20000), notRead, 0, 0},
        {"a QOI of 16000 x 16000", qoi, notRead, 0, 0},
        {"an XPM of 1 x 1", text("/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #00FF00\", \"a\"};\n"), notRead, 0,
         0},
        {"a JPEG of 16 x 8", jpeg(16, 8, {}), "", 16, 8},
        {"a restart marker after a JPEG's start", jpeg(16, 8, {0xFF, 0xD0}), "", 16, 8},
        {"a restart marker, then a frame of 20000 x 20000", jpeg(20000, 20000, {0xFF, 0xD0}), tooLarge, 0, 0},
        {"fill bytes and a TEM marker, then a frame of 20000 x 20000", jpeg(20000, 20000, {0xFF, 0xFF, 0xFF, 0x01}),
         tooLarge, 0, 0},
        {"bytes that are no marker before a JPEG's frame", jpeg(16, 8, {0x00, 0x00, 0xFF, 0x00}), noSize, 0, 0},
        {"a JPEG whose scan comes before any frame", jpeg(16, 8, {0xFF, 0xDA, 0, 2}), noSize, 0, 0},
        {"a PNG whose first chunk is not its header", png, noSize, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        plat::Texture* texture = nullptr;
        ::testing::internal::CaptureStderr();
        const plat::HResult hr = plat::D3DXCreateTextureFromFileA(device_, path_.c_str(), &texture);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.problem.empty()) {
            ASSERT_EQ(hr, plat::S_OK) << said;
            EXPECT_EQ(texture->Width(), c.width);
            EXPECT_EQ(texture->Height(), c.height);
            texture->Release();
            continue;
        }
        EXPECT_EQ(hr, plat::D3DERR_NOTAVAILABLE);
        EXPECT_EQ(said, "picture file " + path_ + " " + c.problem + "\n");
        EXPECT_EQ(texture, nullptr);
        if (texture != nullptr) texture->Release();
    }
}

}  // namespace

namespace {

// A headless recording device and a 20-pixel bold font on it.
class FontRecording : public HeadlessDeviceTest {
protected:
    void SetUp() override {
        HeadlessDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        gdi_ = plat::CreateFontA(20, 10, 0, 0, 700, 0, 0, 0, 128, 0, 0, 0, 0, "Arial");
        ASSERT_EQ(plat::D3DXCreateFont(device_, gdi_, &font_), plat::S_OK);
        plat::headless::ClearCalls3D();
    }
    void TearDown() override {
        if (font_ != nullptr) font_->Release();
        plat::DeleteObject(gdi_);
        HeadlessDeviceTest::TearDown();
    }

    plat::GdiFont* gdi_ = nullptr;
    plat::Font* font_ = nullptr;
};

// The recording device writes down each text drawn, then the glyph rectangles
// as one draw of screen-pixel triangles.
TEST_F(FontRecording, TextIsRecordedWithItsRectangleAndItsGlyphs) {
    EXPECT_NE(font_->FaceFile().find("ipag.ttf"), std::string::npos);
    const plat::Rect rect{288, 264, 384, 248};
    font_->DrawTextA("REPLAY", -1, &rect, 0, 0xFFFFFFFF);
    const auto& calls = plat::headless::Calls3D();
    auto text = std::find_if(calls.begin(), calls.end(),
                             [](const auto& r) { return r.kind == plat::headless::Call3D::DrawText; });
    ASSERT_NE(text, calls.end());
    EXPECT_EQ(text->text, "REPLAY");
    EXPECT_EQ(text->b, 0xFFFFFFFFu);
    EXPECT_EQ(text->f[1], 264.0f);
    auto draw = std::find_if(text, calls.end(),
                             [](const auto& r) { return r.kind == plat::headless::Call3D::DrawPrimitiveUP; });
    ASSERT_NE(draw, calls.end());
    EXPECT_EQ(draw->fvf, plat::D3DFVF_XYZRHW | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX1);
    EXPECT_EQ(draw->c, 12u);  // six glyphs, two triangles each
    // Cut to the rectangle between y 248 and 264 (its sides swapped).
    // (Screen-pixel corners lie just under half a pixel above and left of the pixel edges.)
    for (std::size_t i = 0; i < plat::headless::RecordedVertexCount(*draw); ++i) {
        const plat::D3DXVECTOR3 p = plat::headless::RecordedPosition(*draw, i);
        EXPECT_GE(p.y, 248.0f - 0.5f);
        EXPECT_LE(p.y, 264.0f - 0.48f);
    }
}

// The font's atlas is as tall as its rows of glyphs need: a line of text
// takes one row, and more glyphs than a row holds double the height.
TEST_F(FontRecording, AtlasIsOnlyAsTallAsItsRowsOfGlyphs) {
    // The size of the atlas as the glyphs' draw sets it.
    auto atlasSize = [&](const char* text) {
        plat::headless::ClearCalls3D();
        plat::Rect corner;
        plat::SetRect(&corner, 0, 0, 0, 0);
        font_->DrawTextA(text, -1, &corner, plat::DT_NOCLIP, 0xFFFFFFFF);
        const auto& calls = plat::headless::Calls3D();
        auto set = std::find_if(calls.begin(), calls.end(),
                                [](const auto& r) { return r.kind == plat::headless::Call3D::SetTexture && r.b != 0; });
        return set == calls.end() ? std::pair<std::uint32_t, std::uint32_t>{0, 0}
                                  : std::pair<std::uint32_t, std::uint32_t>{set->b, set->c};
    };
    EXPECT_EQ(atlasSize("REPLAY"), (std::pair<std::uint32_t, std::uint32_t>{1024, 32}));
    // The 86 hiragana, 20 pixels wide each: a second row of glyphs.
    std::string hiragana;
    for (std::uint32_t cp = 0x3041; cp <= 0x3096; ++cp)
        hiragana += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (cp & 0x3F))};
    EXPECT_EQ(atlasSize(hiragana.c_str()), (std::pair<std::uint32_t, std::uint32_t>{1024, 64}));
}

}  // namespace

namespace {

using plat::headless::Call3D;

// A program's device creation: tries (type, processing) in order until one
// works; returns the attempt that worked, or -1.
int CreateInOrder(plat::Direct3D* d3d, const std::pair<plat::D3DDEVTYPE, std::uint32_t> (&order)[3],
                  plat::Device** device) {
    for (int i = 0; i < 3; ++i) {
        plat::D3DPRESENT_PARAMETERS params{};
        params.Windowed = true;
        if (plat::Succeeded(d3d->CreateDevice(0, order[i].first, nullptr, order[i].second, &params, device))) return i;
    }
    return -1;
}

TEST(DeviceCreation, EachAttemptOfEitherFallbackOrderCanBeMadeToFail) {
    using P = std::pair<plat::D3DDEVTYPE, std::uint32_t>;
    const P tindra[3] = {{plat::D3DDEVTYPE_HAL, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING},
                         {plat::D3DDEVTYPE_HAL, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                         {plat::D3DDEVTYPE_REF, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING}};
    const P brumbly[3] = {{plat::D3DDEVTYPE_HAL, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING},
                          {plat::D3DDEVTYPE_HAL, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                          {plat::D3DDEVTYPE_REF, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING}};
    for (const auto* order : {&tindra, &brumbly}) {
        for (int failing = 0; failing <= 3; ++failing) {
            plat::headless::Reset();
            plat::Direct3D* d3d = plat::Direct3DCreate9(31);
            plat::headless::FailCreateDevice(failing);
            plat::Device* device = nullptr;
            const int worked = CreateInOrder(d3d, *order, &device);
            EXPECT_EQ(worked, failing < 3 ? failing : -1);
            EXPECT_EQ(device != nullptr, failing < 3);
            // The record names each attempt's type and processing with its result.
            int attempt = 0;
            for (const auto& r : plat::headless::Calls3D()) {
                if (r.kind != Call3D::CreateDevice) continue;
                ASSERT_LT(attempt, 3);
                EXPECT_EQ(r.e, (*order)[attempt].first);
                EXPECT_EQ(r.a, (*order)[attempt].second);
                EXPECT_EQ(plat::Failed(r.result), attempt < failing);
                ++attempt;
            }
            EXPECT_EQ(attempt, std::min(failing + 1, 3));
            if (device != nullptr) device->Release();
            d3d->Release();
        }
    }
}

TEST(DeviceCreation, CapabilityFieldsReportWhatTheSwitchSets) {
    plat::headless::Reset();
    plat::Direct3D* d3d = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    plat::D3DCAPS9 caps;
    ASSERT_EQ(d3d->GetDeviceCaps(0, plat::D3DDEVTYPE_HAL, &caps), plat::S_OK);
    // The device itself draws from one stream of up to 2^24 - 1 primitives and vertices.
    EXPECT_GE(caps.MaxStreams, 3u);
    EXPECT_GE(caps.MaxPrimitiveCount, 0xFFFFu);
    EXPECT_GE(caps.MaxVertexIndex, 0xFFFFu);
    plat::headless::Caps3D().MaxStreams = 2;
    plat::headless::Caps3D().MaxPrimitiveCount = 0xFFFE;
    plat::headless::Caps3D().MaxVertexIndex = 0xFFFE;
    ASSERT_EQ(d3d->GetDeviceCaps(0, plat::D3DDEVTYPE_HAL, &caps), plat::S_OK);
    EXPECT_EQ(caps.MaxStreams, 2u);
    EXPECT_EQ(caps.MaxPrimitiveCount, 0xFFFEu);
    EXPECT_EQ(caps.MaxVertexIndex, 0xFFFEu);
    plat::headless::FailGetDeviceCaps(true);
    EXPECT_TRUE(plat::Failed(d3d->GetDeviceCaps(0, plat::D3DDEVTYPE_HAL, &caps)));
    d3d->Release();
}

}  // namespace

namespace {

// The device's failure switches stand for the work itself failing: a call that
// its own checks refuse is refused as before and leaves the switch set.
TEST(DeviceSwitches, ActOnlyOnCallsThatPassTheirOwnChecks) {
    plat::headless::Reset();
    plat::Direct3D* d3d = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    plat::D3DPRESENT_PARAMETERS params{};
    params.Windowed = true;
    plat::Device* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                                &device),
              plat::S_OK);

    // Vertex buffers: a zero length is an invalid call, not memory running out.
    plat::VertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, plat::D3DFVF_XYZ, plat::D3DPOOL_MANAGED, &vb, nullptr), plat::S_OK);
    plat::VertexBuffer* kept = vb;
    plat::headless::FailVertexBufferCreation(true);
    EXPECT_EQ(device->CreateVertexBuffer(0, 0, plat::D3DFVF_XYZ, plat::D3DPOOL_MANAGED, &vb, nullptr),
              plat::D3DERR_INVALIDCALL);
    vb = kept;
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, plat::D3DFVF_XYZ, plat::D3DPOOL_MANAGED, &vb, nullptr),
              plat::E_OUTOFMEMORY);
    EXPECT_EQ(vb, nullptr);
    kept->Release();

    // Viewport: the call is written down and refused, the viewport stays.
    plat::headless::FailSetViewport(true);
    const plat::D3DVIEWPORT9 half{0, 0, 320, 240, 0.0f, 1.0f};
    plat::headless::ClearCalls3D();
    EXPECT_EQ(device->SetViewport(&half), plat::D3DERR_INVALIDCALL);
    ASSERT_EQ(plat::headless::Calls3D().size(), 1u);
    EXPECT_EQ(plat::headless::Calls3D()[0].kind, Call3D::SetViewport);
    EXPECT_EQ(plat::headless::Calls3D()[0].c, 320u);
    plat::D3DVIEWPORT9 viewport{};
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, params.BackBufferWidth);

    // Reset: refused while the device is lost without using up the failure,
    // which the first reset after the restore takes.
    plat::headless::FailReset(1);
    plat::headless::LoseDevice3D();
    EXPECT_EQ(device->Reset(&params), plat::D3DERR_DEVICELOST);
    plat::headless::RestoreDevice3D();
    EXPECT_EQ(device->Reset(&params), plat::E_FAIL);
    EXPECT_EQ(device->TestCooperativeLevel(), plat::D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&params), plat::S_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), plat::S_OK);
    device->Release();
    d3d->Release();
}

}  // namespace
