// The platform's 8-bit video objects: fast copies, fills, keys, loss and
// restore, and presenting through the palette.
#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "platform/headless_video2d.h"
#include "test_support.h"

namespace {

class Video2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        // A failed assertion leaves SetUp() early with null pointers, which is why TearDown()
        // tests each one.
        ASSERT_EQ(plat::CreateDisplayDevice(&dd_), plat::V_OK);
        src_ = Offscreen(8, 8);
        dst_ = Offscreen(16, 16);
        // Pixel (x, y) holds y * 8 + x + 1, so the values 1 to 64 occur once each and none equals
        // a cleared destination.
        for (int i = 0; i < 64; ++i) src_->Pixels()[i] = static_cast<std::uint8_t>(i + 1);
    }
    void TearDown() override {
        // Surfaces go before the device that made them, and the platform is reset last.
        if (src_) src_->Release();
        if (dst_) dst_->Release();
        if (dd_) dd_->Release();
        plat::headless::Reset();
    }
    // The caller owns the surface and must release it. EXPECT is used because ASSERT cannot return
    // from a function with a result.
    plat::Surface* Offscreen(int w, int h) {
        plat::SurfaceDesc d;
        d.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
        d.caps = plat::SCAPS_OFFSCREENPLAIN;
        d.width = w;
        d.height = h;
        plat::Surface* s = nullptr;
        EXPECT_EQ(dd_->CreateSurface(d, &s), plat::V_OK);
        return s;
    }
    plat::DisplayDevice* dd_ = nullptr;
    plat::Surface* src_ = nullptr;
    plat::Surface* dst_ = nullptr;
};

TEST_F(Video2DTest, FastCopyRefusesEmptyAndOffSurfaceRectangles) {
    struct Case {
        const char* what;
        plat::Rect src;
        int x, y;
        plat::VResult result;
    } const cases[] = {
        {"whole source", {0, 0, 8, 8}, 8, 8, plat::V_OK},
        {"empty width", {3, 0, 3, 8}, 0, 0, plat::V_INVALIDRECT},
        {"empty height", {0, 5, 8, 5}, 0, 0, plat::V_INVALIDRECT},
        {"inverted", {6, 0, 2, 8}, 0, 0, plat::V_INVALIDRECT},
        {"source past its right edge", {4, 0, 9, 8}, 0, 0, plat::V_INVALIDRECT},
        {"source above its top", {0, -1, 8, 8}, 0, 0, plat::V_INVALIDRECT},
        {"destination past the right edge", {0, 0, 8, 8}, 9, 0, plat::V_INVALIDRECT},
        {"destination past the bottom edge", {0, 0, 8, 8}, 0, 9, plat::V_INVALIDRECT},
        {"destination left of the surface", {0, 0, 8, 8}, -1, 0, plat::V_INVALIDRECT},
    };
    // Rectangles are half-open: 8 pixels placed at 8 end exactly at 16 and fit, while at 9 they
    // would end at 17. Such a copy is refused as a whole, not clipped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 256 is the whole 16x16 destination. Clearing it for each case lets the loop below catch
        // even a partly written copy.
        std::memset(dst_->Pixels(), 0, 256);
        EXPECT_EQ(dst_->BltFast(c.x, c.y, src_, &c.src, plat::BLTFAST_NOCOLORKEY), c.result);
        if (c.result != plat::V_OK) {
            for (int i = 0; i < 256; ++i) ASSERT_EQ(dst_->Pixels()[i], 0);  // a refused copy writes nothing
        }
    }
    // The accepted copy lands where asked.
    std::memset(dst_->Pixels(), 0, 256);
    // A null source rectangle means the whole surface. Its first pixel, 1, lands at (8, 8), its
    // last, 64, at (15, 15), and (7, 7) just outside stays 0.
    ASSERT_EQ(dst_->BltFast(8, 8, src_, nullptr, plat::BLTFAST_NOCOLORKEY), plat::V_OK);
    EXPECT_EQ(dst_->Pixels()[8 * 16 + 8], 1);
    EXPECT_EQ(dst_->Pixels()[15 * 16 + 15], 64);
    EXPECT_EQ(dst_->Pixels()[7 * 16 + 7], 0);
}

TEST_F(Video2DTest, SourceKeyByValueAndRange) {
    // A keyed copy from a surface without a key is an error; it does not fall back to a plain
    // copy.
    EXPECT_EQ(dst_->BltFast(0, 0, src_, nullptr, plat::BLTFAST_SRCCOLORKEY), plat::V_NOCOLORKEY);
    plat::ColorKey key{5, 5};
    ASSERT_EQ(src_->SetColorKey(plat::CKEY_SRCBLT, &key), plat::V_OK);
    // 200 lies outside the source values 1 to 64, so a pixel that still holds it was skipped.
    std::memset(dst_->Pixels(), 200, 256);
    ASSERT_EQ(dst_->BltFast(0, 0, src_, nullptr, plat::BLTFAST_SRCCOLORKEY), plat::V_OK);
    EXPECT_EQ(dst_->Pixels()[3], 4);
    EXPECT_EQ(dst_->Pixels()[4], 200);  // source value 5: transparent
    EXPECT_EQ(dst_->Pixels()[5], 6);

    // Both ends of the range count: 10 to 20 are 11 values, each present once in the source, so 64
    // - 11 = 53 pixels are copied.
    key = plat::ColorKey{10, 20};
    src_->SetColorKey(plat::CKEY_SRCBLT, &key);
    std::memset(dst_->Pixels(), 200, 256);
    dst_->BltFast(0, 0, src_, nullptr, plat::BLTFAST_SRCCOLORKEY);
    int copied = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) copied += dst_->Pixels()[y * 16 + x] != 200;
    EXPECT_EQ(copied, 64 - 11);
    // A plain copy ignores the key.
    dst_->BltFast(0, 0, src_, nullptr, plat::BLTFAST_NOCOLORKEY);
    // Pixel (1, 1) takes source value 10, which lies in the key range and was skipped by the keyed
    // copy before.
    EXPECT_EQ(dst_->Pixels()[16 + 1], 10);
}

TEST_F(Video2DTest, ColourFillCoversTheWholeSurfaceOrARectangle) {
    plat::FillEffects fx;
    fx.fillColor = 0x1234;  // only the pixel's 8 bits count
    ASSERT_EQ(dst_->Blt(nullptr, nullptr, nullptr, plat::BLT_COLORFILL | plat::BLT_WAIT, &fx), plat::V_OK);
    // 0x1234 cut to 8 bits is 0x34.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(dst_->Pixels()[i], 0x34);
    fx.fillColor = 9;
    // Covers columns 2 and 3 and rows 3 and 4. The checks take two opposite corners and the first
    // row below, which must keep the earlier fill.
    const plat::Rect r{2, 3, 4, 5};
    ASSERT_EQ(dst_->Blt(&r, nullptr, nullptr, plat::BLT_COLORFILL, &fx), plat::V_OK);
    EXPECT_EQ(dst_->Pixels()[3 * 16 + 2], 9);
    EXPECT_EQ(dst_->Pixels()[4 * 16 + 3], 9);
    EXPECT_EQ(dst_->Pixels()[5 * 16 + 3], 0x34);
    // The right edge 20 exceeds the width of 16; a fill is refused like a copy, not cut to size.
    const plat::Rect outside{10, 10, 20, 12};
    EXPECT_EQ(dst_->Blt(&outside, nullptr, nullptr, plat::BLT_COLORFILL, &fx), plat::V_INVALIDRECT);
}

TEST_F(Video2DTest, LostSurfacesRefuseWorkUntilRestored) {
    // One call loses the source and the destination alike, so both need their own Restore() before
    // a copy works again.
    plat::headless::LoseDisplay();
    EXPECT_EQ(src_->IsLost(), plat::V_SURFACELOST);
    EXPECT_EQ(dst_->BltFast(0, 0, src_, nullptr, 0), plat::V_SURFACELOST);
    plat::SurfaceDesc d;
    EXPECT_EQ(src_->Lock(nullptr, &d, 0), plat::V_SURFACELOST);
    // A restore may fail while the display is still away; the surface then stays lost and a later
    // attempt can succeed.
    plat::headless::FailRestore(true);
    EXPECT_EQ(src_->Restore(), plat::V_SURFACELOST);
    plat::headless::FailRestore(false);
    EXPECT_EQ(src_->Restore(), plat::V_OK);
    EXPECT_EQ(dst_->Restore(), plat::V_OK);
    EXPECT_EQ(dst_->BltFast(0, 0, src_, nullptr, 0), plat::V_OK);
}

TEST_F(Video2DTest, LockGivesTheSurfaceMemoryOnce) {
    plat::SurfaceDesc d;
    ASSERT_EQ(src_->Lock(nullptr, &d, 0), plat::V_OK);
    EXPECT_EQ(d.width, 8);
    EXPECT_EQ(d.height, 8);
    EXPECT_EQ(d.bitCount, 8u);
    // Index 9 is pixel (1, 1) of the 8-wide source, value 1 * 8 + 1 + 1 = 10.
    EXPECT_EQ(d.pixels[9], 10);
    plat::SurfaceDesc again;
    // Until Unlock() a second lock is refused, and so is a copy that merely reads the locked
    // surface.
    EXPECT_EQ(src_->Lock(nullptr, &again, 0), plat::V_SURFACEBUSY);
    EXPECT_EQ(dst_->BltFast(0, 0, src_, nullptr, 0), plat::V_SURFACEBUSY);
    EXPECT_EQ(src_->Unlock(nullptr), plat::V_OK);
}

TEST_F(Video2DTest, FullScreenChainPresentsThroughThePalette) {
    // No window holds the display exclusively yet, so changing the mode must fail. The same call
    // succeeds further down, after SetCooperativeLevel().
    EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8, 0, 0), plat::V_NOEXCLUSIVEMODE);
    plat::headless::Reset();  // forget nothing of ours but have a window to own the display
    plat::ProgramResources res;
    plat::Instance* inst = plat::StartProgram(res, 0, nullptr);
    plat::WindowClass cls;
    cls.className = "v";
    cls.proc = plat::DefWindowProc;
    plat::RegisterClass(inst, cls);
    plat::Window* w = plat::CreateWindow("v", "v", plat::STYLE_POPUP, 0, 0, 640, 480, inst);
    // The order is fixed: exclusive level first, then the display mode, then the flip chain, which
    // is refused without exclusive full screen.
    ASSERT_EQ(dd_->SetCooperativeLevel(w, plat::COOP_EXCLUSIVE | plat::COOP_FULLSCREEN | plat::COOP_ALLOWREBOOT),
              plat::V_OK);
    ASSERT_EQ(dd_->SetDisplayMode(640, 480, 8, 0, 0), plat::V_OK);
    plat::SurfaceDesc d;
    // No width or height is given: the chain takes its size from the display mode set above.
    d.flags = plat::SD_CAPS | plat::SD_BACKBUFFERCOUNT;
    d.caps = plat::SCAPS_PRIMARYSURFACE | plat::SCAPS_FLIP | plat::SCAPS_COMPLEX;
    d.backBufferCount = 1;
    plat::Surface* primary = nullptr;
    plat::Surface* back = nullptr;
    ASSERT_EQ(dd_->CreateSurface(d, &primary), plat::V_OK);
    ASSERT_EQ(primary->GetAttachedSurface(plat::SCAPS_BACKBUFFER, &back), plat::V_OK);
    plat::PaletteEntry entries[256] = {};
    // Only entry 7 has a colour; the others stay black, which the check of pixel (0, 0) relies on.
    entries[7] = plat::PaletteEntry{10, 20, 30, 0};
    plat::Palette* pal = nullptr;
    ASSERT_EQ(dd_->CreatePalette(plat::PCAPS_8BIT, entries, &pal), plat::V_OK);
    ASSERT_EQ(primary->SetPalette(pal), plat::V_OK);
    // Pixel (3, 2) of the 640-wide back buffer.
    back->Pixels()[640 * 2 + 3] = 7;
    // Copying to the primary is what presents; LastFrame2D() then holds the picture already turned
    // into colours by the palette.
    ASSERT_EQ(primary->BltFast(0, 0, back, nullptr, plat::BLTFAST_NOCOLORKEY), plat::V_OK);
    const plat::headless::Frame2D& f = plat::headless::LastFrame2D();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 480);
    // Four bytes per pixel in the order red, green, blue, alpha. Alpha is 255 although the palette
    // entry's flags are 0.
    const std::uint8_t* px = &f.rgba[(640 * 2 + 3) * 4];
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 20);
    EXPECT_EQ(px[2], 30);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(f.rgba[0 + 3], 255);
    EXPECT_EQ(f.rgba[0], 0);
    pal->Release();
    back->Release();
    primary->Release();
}

TEST_F(Video2DTest, WindowedPrimaryKeepsThePictureSizeInALargerClientArea) {
    // The present scales the picture to the client area; the primary keeps it
    // at the back buffer's size, and a destination short of the whole client
    // area is mapped onto the picture.
    plat::ProgramResources res;
    plat::Instance* inst = plat::StartProgram(res, 0, nullptr);
    plat::WindowClass cls;
    cls.className = "v";
    cls.proc = plat::DefWindowProc;
    plat::RegisterClass(inst, cls);
    // The client area is twice the picture's 640x480 in both directions, and the window stands
    // away from the screen corner so that a missing offset shows.
    plat::Window* w = plat::CreateWindow("v", "v", plat::STYLE_POPUP, 100, 50, 1280, 960, inst);
    plat::Rect client;
    ASSERT_TRUE(plat::GetClientRect(w, &client));
    ASSERT_EQ(client, (plat::Rect{0, 0, 1280, 960}));
    // Blt destinations on a windowed primary are screen coordinates, so the rectangles below start
    // from the client area's screen origin.
    plat::Point origin;
    plat::ClientToScreen(w, &origin);
    ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, plat::COOP_NORMAL), plat::V_OK);
    plat::SurfaceDesc d;
    d.flags = plat::SD_CAPS;
    d.caps = plat::SCAPS_PRIMARYSURFACE;
    plat::Surface* primary = nullptr;
    ASSERT_EQ(dd_->CreateSurface(d, &primary), plat::V_OK);
    plat::Clipper* clipper = nullptr;
    // The clipper ties the primary to the window, whose client area the destinations are mapped
    // from.
    ASSERT_EQ(dd_->CreateClipper(0, &clipper), plat::V_OK);
    ASSERT_EQ(clipper->SetHWnd(w), plat::V_OK);
    ASSERT_EQ(primary->SetClipper(clipper), plat::V_OK);
    plat::Surface* back = Offscreen(640, 480);
    // Each row starts 129 higher than the one above, modulo 256, so a picture shifted by a row or
    // a column does not compare equal.
    for (int i = 0; i < 640 * 480; ++i) back->Pixels()[i] = static_cast<std::uint8_t>((i * 7 + i / 640) & 0xFF);

    const plat::Rect whole{origin.x, origin.y, origin.x + 1280, origin.y + 960};
    const plat::Rect src{0, 0, 640, 480};
    ASSERT_EQ(primary->Blt(&whole, back, &src, plat::BLT_WAIT, nullptr), plat::V_OK);
    ASSERT_EQ(plat::headless::LastFrame2D().width, 640);
    ASSERT_EQ(plat::headless::LastFrame2D().height, 480);
    // The indices must match one to one: the 1280x960 destination enlarges only what is shown, not
    // the stored picture.
    EXPECT_EQ(plat::headless::PrimaryIndices(), std::vector<std::uint8_t>(back->Pixels(), back->Pixels() + 640 * 480));

    // The lower half of the client area is the lower half of the picture.
    plat::FillEffects fx;
    fx.fillColor = 5;
    // Client row 480 of 960 maps to picture row 240. Row 239 therefore keeps the copied pixel, and
    // rows 240 to 479 hold the fill value.
    const plat::Rect lower{origin.x, origin.y + 480, origin.x + 1280, origin.y + 960};
    ASSERT_EQ(primary->Blt(&lower, nullptr, nullptr, plat::BLT_COLORFILL, &fx), plat::V_OK);
    const auto shown = plat::headless::PrimaryIndices();
    ASSERT_EQ(shown.size(), 640u * 480u);
    EXPECT_EQ(shown[239 * 640 + 17], back->Pixels()[239 * 640 + 17]);
    EXPECT_EQ(shown[240 * 640 + 17], 5);
    EXPECT_EQ(shown[479 * 640 + 639], 5);
    back->Release();
    clipper->Release();
    primary->Release();
}

TEST_F(Video2DTest, InvalidSurfaceDescriptionsAreRefused) {
    plat::SurfaceDesc d;
    d.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
    d.caps = plat::SCAPS_OFFSCREENPLAIN;
    plat::Surface* s = nullptr;
    // An empty width, a negative height, one side too long, and 16384 x 16384, which would need
    // 268435456 bytes. The pointer must still be null after each refusal.
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {20000, 4}, {16384, 16384}}) {
        d.width = w;
        d.height = h;
        EXPECT_EQ(dd_->CreateSurface(d, &s), plat::V_INVALIDPARAMS) << w << "x" << h;
        EXPECT_EQ(s, nullptr);
    }
    // A flip chain needs exclusive full screen.
    d.flags = plat::SD_CAPS | plat::SD_BACKBUFFERCOUNT;
    d.caps = plat::SCAPS_PRIMARYSURFACE | plat::SCAPS_FLIP | plat::SCAPS_COMPLEX;
    d.backBufferCount = 1;
    EXPECT_EQ(dd_->CreateSurface(d, &s), plat::V_INVALIDPARAMS);
}

}  // namespace

// A same-size Blt copies whole rows; it must give what the pixel-by-pixel rule gives:
// destination (x, y) takes source (s.left + x - d.left, s.top + y - d.top) unless keyed out.
TEST_F(Video2DTest, SameSizeBltMatchesThePixelRule) {
    // self copies within dst_ instead of from src_; src and dst must have the same size, or the
    // rule above has no meaning.
    struct Case {
        const char* what;
        bool self;
        bool keyed;
        plat::ColorKey key;
        plat::Rect src, dst;
    } const cases[] = {
        {"plain", false, false, {0, 0}, {1, 2, 7, 8}, {5, 3, 11, 9}},
        {"one key value", false, true, {9, 9}, {0, 0, 8, 8}, {8, 8, 16, 16}},
        {"key range", false, true, {10, 30}, {2, 1, 8, 7}, {0, 10, 6, 16}},
        {"within one surface, overlapping", true, false, {0, 0}, {0, 0, 12, 12}, {3, 2, 15, 14}},
        {"within one surface, keyed", true, true, {20, 40}, {4, 4, 16, 16}, {0, 0, 12, 12}},
    };
    // In the first overlapping case the picture moves down and right by (3, 2), so copying rows
    // from the top would read rows already overwritten. The last case moves the other way, up and
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled for each case, since the case before has changed the surface.
        for (int i = 0; i < 256; ++i) dst_->Pixels()[i] = static_cast<std::uint8_t>((i * 7) % 251);
        plat::Surface* from = c.self ? dst_ : src_;
        // A key stays on the surface after its case, but it only takes effect when the copy asks
        // for it with BLT_KEYSRC.
        if (c.keyed) {
            ASSERT_EQ(from->SetColorKey(plat::CKEY_SRCBLT, &c.key), plat::V_OK);
        }
        const int sw = from->Width();
        // The source is saved before the copy, because with self the Blt overwrites part of it.
        // The row width sw is 8 for src_ and 16 for dst_.
        std::vector<std::uint8_t> before(from->Pixels(), from->Pixels() + sw * from->Height());
        std::vector<std::uint8_t> expected(dst_->Pixels(), dst_->Pixels() + 256);
        for (int y = c.dst.top; y < c.dst.bottom; ++y) {
            for (int x = c.dst.left; x < c.dst.right; ++x) {
                // In the plain case destination (5, 3) takes source (1, 2), which holds 2 * 8 + 1
                // + 1 = 18.
                const std::uint8_t v =
                    before[static_cast<std::size_t>((c.src.top + y - c.dst.top) * sw + (c.src.left + x - c.dst.left))];
                // Both key ends are inclusive, and a keyed pixel keeps what the destination had.
                // In the last case (7, 0) would take 23 from (11, 4), which lies in 20 to 40, so
                // it stays 49.
                if (c.keyed && v >= c.key.low && v <= c.key.high) continue;
                expected[static_cast<std::size_t>(y * 16 + x)] = v;
            }
        }
        ASSERT_EQ(dst_->Blt(&c.dst, from, &c.src, c.keyed ? plat::BLT_KEYSRC : 0u, nullptr), plat::V_OK);
        // The whole surface is compared, so a write outside the destination rectangle fails as
        // well.
        EXPECT_EQ(std::vector<std::uint8_t>(dst_->Pixels(), dst_->Pixels() + 256), expected);
    }
}
